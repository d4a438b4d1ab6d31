/*
 * Turns a collect or unload request into a queue of asynchronous steps, each of which hands
 * control on through its continuation. CollectionTrash and ClearTrash claim actionState, build the
 * queue and start it; the closing step frees actionState and then runs the stored callback. The
 * steps read the open flags to decide whether a part must move, but leave changing them to the
 * registered setters. While inSkip is set, Update pushes whatever is running to its end on each
 * frame, using the sequence list that Init has to fill first.
 */
#include "machines/LevelTruck/KelvorBehaviourControl.h"

#include "core/Main.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "machines/LevelTruck/KelvorCarAnimator.h"
#include "machines/LevelTruck/TrashRandom.h"
#include "machines/LevelTruck/TrashcanControl.h"
#include "machines/LevelTruck/TrashcanWorker.h"

using engine::Ref;
using engine::Transform;
using JointItems::JointItemSequenceAction;

KELVOR_REGISTER_STRUCT(ClampFrameConfigure) {
  r.Field("carNames", &ClampFrameConfigure::carNames).Field("targetPosition", &ClampFrameConfigure::targetPosition);
}

KELVOR_REGISTER(KelvorBehaviourControl) {
  r.Field("carTarget", &KelvorBehaviourControl::carTarget)
      .Field("Worker", &KelvorBehaviourControl::Worker)
      .Field("workerActionFlag", &KelvorBehaviourControl::workerActionFlag)
      .Field("inTrashFactoryArea", &KelvorBehaviourControl::inTrashFactoryArea)
      .Field("actionState", &KelvorBehaviourControl::actionState)
      .Field("_isOpenCapClampState", &KelvorBehaviourControl::_isOpenCapClampState)
      .Field("openCapClampSequence", &KelvorBehaviourControl::openCapClampSequence)
      .Field("closeCapClampSequence", &KelvorBehaviourControl::closeCapClampSequence)
      .Field("repeatedlyHitCapClampSequence", &KelvorBehaviourControl::repeatedlyHitCapClampSequence)
      .Field("_isOpenArcShapedState", &KelvorBehaviourControl::_isOpenArcShapedState)
      .Field("openArcShapedSequence", &KelvorBehaviourControl::openArcShapedSequence)
      .Field("closeArcShapedSequence", &KelvorBehaviourControl::closeArcShapedSequence)
      .Field("_isOpenContainerState", &KelvorBehaviourControl::_isOpenContainerState)
      .Field("openContainerSequence", &KelvorBehaviourControl::openContainerSequence)
      .Field("closeContainerSequence", &KelvorBehaviourControl::closeContainerSequence)
      .Field("hideTranshcanInfoDistance", &KelvorBehaviourControl::hideTranshcanInfoDistance)
      .Field("adjustTrashCanDuration", &KelvorBehaviourControl::adjustTrashCanDuration)
      .Field("maxTrashcanConnectOffset", &KelvorBehaviourControl::maxTrashcanConnectOffset)
      .Field("trashRandom", &KelvorBehaviourControl::trashRandom)
      .Field("currentTargetTrashcan", &KelvorBehaviourControl::currentTargetTrashcan)
      .Field("currentConnectedTrashcan", &KelvorBehaviourControl::currentConnectedTrashcan)
      .Field("trashParent", &KelvorBehaviourControl::trashParent)
      .Field("connectedTrashcanParentTransform", &KelvorBehaviourControl::connectedTrashcanParentTransform)
      .Field("clampFrameTransform", &KelvorBehaviourControl::clampFrameTransform)
      .Field("carClampFrameConfigureList", &KelvorBehaviourControl::carClampFrameConfigureList)
      .Field("inSkip", &KelvorBehaviourControl::inSkip)
      .Field("workingAreaTrigger", &KelvorBehaviourControl::workingAreaTrigger);
  r.Method("Skip", &KelvorBehaviourControl::Skip);
  r.Method("FinishSkip", &KelvorBehaviourControl::FinishSkip);
  r.Method("SetTrash", &KelvorBehaviourControl::SetTrash);
  r.Method("FreshCollitionTrashInfo", &KelvorBehaviourControl::FreshCollitionTrashInfo);
  r.Method("FreshClearTrashInfo", &KelvorBehaviourControl::FreshClearTrashInfo);
  r.Method("ToggleAirWorkingAreaTrigger", &KelvorBehaviourControl::ToggleAirWorkingAreaTrigger);
  // The casts pick the bool setter, since the getter has the same name and a plain member pointer
  // would be ambiguous.
  r.Method("isOpenCapClampState", static_cast<void (KelvorBehaviourControl::*)(bool)>(&KelvorBehaviourControl::isOpenCapClampState));
  r.Method("isOpenArcShapedState", static_cast<void (KelvorBehaviourControl::*)(bool)>(&KelvorBehaviourControl::isOpenArcShapedState));
  r.Method("isOpenContainerState", static_cast<void (KelvorBehaviourControl::*)(bool)>(&KelvorBehaviourControl::isOpenContainerState));
}

namespace {
std::string Now() { return std::to_string(engine::Time::time()); }
}  // namespace

// ---------------------------------------------------------------- actions
void KelvorBehaviourControl::CollectionTrash(std::function<void()> callBack, bool actionFlag) {
  // With actionFlag true this queues the whole pick-up; with false it only opens the clamp, if
  // shut, and ends.
  engine::Debug::Log(engine::Format("KelvorBehaviourControl Collection Trafsh: Action flat {0} -> TIme {1}", actionFlag,
                                    Now()),
                     this);
  // A request made during another action is dropped before anything is stored, so its callback is
  // not called.
  if (actionState != ActionFlags::None) return;
  collectingTrashStateCallBack = std::move(callBack);
  actionState = ActionFlags::CollectTrashAction;
  if (workingAreaTrigger) workingAreaTrigger->SetActive(true);
  std::vector<Step> steps;
  auto add = [&](void (KelvorBehaviourControl::*m)(Continuation)) { steps.push_back(JointItems::BindStep(this, m)); };
  auto walk = [&](void (TrashcanWorker::*m)(Continuation)) {
    // The reference is tested when the step runs, not when it is queued: if the worker is gone by
    // then, the walk is passed over and the queue still moves on.
    Ref<TrashcanWorker> w = Worker;
    steps.push_back([w, m](Continuation next) {
      if (TrashcanWorker* wk = w.get())
        (wk->*m)(std::move(next));
      else
        next();
    });
  };
  if (!isOpenCapClampState()) add(&KelvorBehaviourControl::OpenCapClampAction);
  if (actionFlag) {
    // workerActionFlag comes from CheckNeedFlashBlackToInitWorker, which has to run before this
    // method. Without a worker, both the walks and the wait for the arm button are left out.
    if (workerActionFlag && Worker) {
      Worker->Init(currentTargetTrashcan.get());
      walk(&TrashcanWorker::WalkToConnectPoint);
    }
    add(&KelvorBehaviourControl::AdjustTrashCanTrasform);
    if (workerActionFlag && Worker) {
      walk(&TrashcanWorker::WalkToArcShapePoint);
      add(&KelvorBehaviourControl::ToggleArcShapeAction);
    }
    // Connecting must come before the arm steps, because it sets currentConnectedTrashcan, which
    // OpenArcShapedAction, FreshCollitionTrashInfo and DisConnectTrashcan read. Starting with a
    // shut clamp, the full queue has 10 steps without a worker and 16 with one.
    add(&KelvorBehaviourControl::ConnectTrashcan);
    add(&KelvorBehaviourControl::CloseCapClampAction);
    add(&KelvorBehaviourControl::RepeatedlyHitCapClampAction);
    add(&KelvorBehaviourControl::OpenCapClampAction);
    add(&KelvorBehaviourControl::OpenArcShapedAction);
    add(&KelvorBehaviourControl::CloseArcShapedAction);
    if (workerActionFlag && Worker) {
      walk(&TrashcanWorker::WalkToDisConnectTrashcanPath);
      walk(&TrashcanWorker::WalkToBackwardTrashcanPath);
      walk(&TrashcanWorker::WalkToResetTrashcanPath);
    }
    add(&KelvorBehaviourControl::DisConnectTrashcan);
  }
  add(&KelvorBehaviourControl::EndCollectionTrash);
  // State and callback are already set at this point because steps may finish at once. With
  // actionFlag false and the clamp open, the queue holds only EndCollectionTrash, so the whole
  // action can end inside NextMission.
  ReplaceQueue(std::move(steps));
  NextMission();
}

void KelvorBehaviourControl::ClearTrash(std::function<void()> callBack, bool actionFlag) {
  if (actionState != ActionFlags::None) return;
  engine::Debug::Log("KelvorBehaviourControl Begin Clear Trash " + Now(), this);
  clearTrashStateCallBack = std::move(callBack);
  actionState = ActionFlags::ClearTrashAction;
  std::vector<Step> steps;
  auto add = [&](void (KelvorBehaviourControl::*m)(Continuation)) { steps.push_back(JointItems::BindStep(this, m)); };
  Ref<KelvorCarAnimator> car = carTarget;
  auto move = [&](void (KelvorCarAnimator::*m)(Continuation)) {
    steps.push_back([car, m](Continuation next) {
      if (KelvorCarAnimator* c = car.get())
        (c->*m)(std::move(next));
      else
        next();
    });
  };
  // The clamp is shut before the truck reverses. With actionFlag true and the clamp open the order
  // is close clamp, backward, open container, close container, forward, end; with false it is
  // forward, close clamp, end.
  if (isOpenCapClampState()) {
    if (!actionFlag) move(&KelvorCarAnimator::CarForward);
    add(&KelvorBehaviourControl::CloseCapClampAction);
  }
  if (actionFlag) {
    move(&KelvorCarAnimator::CarBackward);
    add(&KelvorBehaviourControl::OpenContainerAction);
    add(&KelvorBehaviourControl::CloseContainerAction);
    move(&KelvorCarAnimator::CarForward);
  }
  add(&KelvorBehaviourControl::EndClearTrash);
  ReplaceQueue(std::move(steps));
  NextMission();
}

// ------------------------------------------------------------- part steps
void KelvorBehaviourControl::Run(const Sequence& s, const char* field, Continuation next) {
  // inSkip is read as the step starts, so a sequence begun during a skip is told of it straight
  // away.
  JointItems::RunSequenceStep(s, *gameObject(), field, std::move(next), inSkip);
}

void KelvorBehaviourControl::OpenCapClampAction(Continuation next) {
  engine::Debug::LogError("open cap clamp in control", this);
  // A part already in the wanted state calls next directly, which keeps the queue moving. The flag
  // is tested here, at the step's turn, and not written: a close step queued after an open one
  // passes through unless the setter has been called in between.
  if (!isOpenCapClampState())
    Run(openCapClampSequence, "openCapClampSequence", std::move(next));
  else
    next();
}
void KelvorBehaviourControl::CloseCapClampAction(Continuation next) {
  if (isOpenCapClampState())
    Run(closeCapClampSequence, "closeCapClampSequence", std::move(next));
  else
    next();
}
void KelvorBehaviourControl::RepeatedlyHitCapClampAction(Continuation next) {
  // There is no state test here, so the step relies on its place in the queue, right after the
  // clamp is closed.
  Run(repeatedlyHitCapClampSequence, "repeatedlyHitCapClampSequence", std::move(next));
}
void KelvorBehaviourControl::OpenArcShapedAction(Continuation next) {
  if (!isOpenArcShapedState()) {
    // The can is told before the arm sequence starts, and only when that sequence is really going
    // to run.
    if (currentConnectedTrashcan) currentConnectedTrashcan->HasClear(true);
    Run(openArcShapedSequence, "openArcShapedSequence", std::move(next));
  } else {
    next();
  }
}
void KelvorBehaviourControl::CloseArcShapedAction(Continuation next) {
  if (isOpenArcShapedState())
    Run(closeArcShapedSequence, "closeArcShapedSequence", std::move(next));
  else
    next();
}
void KelvorBehaviourControl::OpenContainerAction(Continuation next) {
  if (!isOpenContainerState())
    Run(openContainerSequence, "openContainerSequence", std::move(next));
  else
    next();
}
void KelvorBehaviourControl::CloseContainerAction(Continuation next) {
  if (isOpenContainerState())
    Run(closeContainerSequence, "closeContainerSequence", std::move(next));
  else
    next();
}

// -------------------------------------------------------------- can steps
void KelvorBehaviourControl::AdjustTrashCanTrasform(Continuation next) {
  // Shifts the can by the ground-plane distance from its trigger to the holder, keeping its
  // height. With the can at x 10, its trigger at 10.5 and the holder at 12, d.x is 1.5 and the can
  // goes to 11.5. Without a trigger only the rotation changes.
  TrashcanControl* can = currentTargetTrashcan.get();
  Transform* holder = connectedTrashcanParentTransform.get();
  if (!can || !holder) {
    next();
    return;
  }
  Transform* ct = can->transform();
  glm::vec3 point = ct->position();
  if (Transform* trig = can->trashcanTriggerTransform.get()) {
    const glm::vec3 d = holder->position() - trig->position();
    point.x += d.x;
    point.z += d.z;
  }
  if (inSkip || adjustTrashCanDuration <= 0.0f) {
    ct->rotation(holder->rotation());
    ct->position(point);
    next();
    return;
  }
  // Both tweens last equally long, but only the position tween carries the continuation, so the
  // queue advances once.
  engine::TweenRotation(ct, holder->rotation(), adjustTrashCanDuration);
  engine::TweenPosition(ct, point, adjustTrashCanDuration).OnComplete(std::move(next));
}

void KelvorBehaviourControl::ToggleArcShapeAction(Continuation next) {
  // Waits for the arm button: the play scene keeps the continuation and runs
  // it when the button is pressed (at once without one).
  if (MachinePlayScene* scene = MachinePlayScene::Current()) scene->WaitForArm(std::move(next));
  // Posted after the continuation has been handed to the scene, so observers react once the wait
  // has been passed on.
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "ArcShapeAction");
}

void KelvorBehaviourControl::ConnectTrashcan(Continuation next) {
  TrashcanControl* can = currentTargetTrashcan.get();
  if (!can) {
    next();
    return;
  }
  can->SetTrashParent(nullptr);
  // The callback may arrive after this object is gone; it then returns without continuing the
  // queue.
  can->ConnectTrashcan(connectedTrashcanParentTransform.get(), [self = Ref<KelvorBehaviourControl>(this), next] {
    if (!self) return;
    if (TrashcanControl* c = self->currentTargetTrashcan.get()) {
      // Both references are set before next(), as the following steps depend on them. trashParent
      // is what DestroyTrash later removes.
      self->currentConnectedTrashcan = self->currentTargetTrashcan;
      self->trashParent = c->currentTrash;
    }
    next();
  });
}

void KelvorBehaviourControl::DisConnectTrashcan(Continuation next) {
  TrashcanControl* can = currentConnectedTrashcan.get();
  if (!can) {
    next();
    return;
  }
  can->DisconnectTrashcan(std::move(next));
}

void KelvorBehaviourControl::EndCollectionTrash(Continuation) {
  // Freed before the callback, which may start another action at once and would be refused while
  // the state is still set. The continuation is ignored because this step ends the queue.
  actionState = ActionFlags::None;
  if (workingAreaTrigger) workingAreaTrigger->SetActive(false);
  DestroyTrash();
  currentConnectedTrashcan = Ref<TrashcanControl>();
  currentTargetTrashcan = Ref<TrashcanControl>();
  // Called through a copy, since a new action started inside the callback replaces the stored
  // function.
  if (auto cb = collectingTrashStateCallBack) cb();
}

void KelvorBehaviourControl::EndClearTrash(Continuation) {
  actionState = ActionFlags::None;
  // Skip mode ends before the callback here, so the clamp reopening that
  // KelvorCarAnimator::EndClearTrash starts plays normally. After a collect, the animator calls
  // FinishSkip itself.
  FinishSkip();
  if (auto cb = clearTrashStateCallBack) cb();
}

void KelvorBehaviourControl::DestroyTrash() {
  if (trashParent) engine::Object::Destroy(trashParent.get());
  // Emptied so that the repeated calls made during a skip destroy the object only once.
  trashParent = Ref<engine::GameObject>();
  if (trashRandom) trashRandom->DestoryTrash();
}

bool KelvorBehaviourControl::CheckNeedFlashBlackToInitWorker() {
  workerActionFlag = false;
  if (!currentTargetTrashcan) engine::Debug::LogError(" currentProximateTrashcan is null", this);
  if (!Worker) engine::Debug::LogError(" Worker is null", this);
  workerActionFlag = currentTargetTrashcan && Worker;
  return workerActionFlag;
}

// ------------------------------------------------------------------- skip
void KelvorBehaviourControl::Skip() {
  // Refused when idle, because no closing step would follow to end skip mode.
  if (actionState == ActionFlags::None) return;
  engine::Debug::Log("Start Skip : " + Now(), this);
  inSkip = true;
  CheckSkipSequence();
}

void KelvorBehaviourControl::FinishSkip() {
  if (!inSkip) return;
  engine::Debug::Log("Finish Skip : " + Now(), this);
  inSkip = false;
  // The worker is reset here without a black screen; CheckTrashcanWorkerState leaves that reset
  // out while skipping.
  if (Worker && Worker->NeedFlashBlackToResetInit()) Worker->ResetInit();
}

void KelvorBehaviourControl::CheckSkipSequence() {
  // Runs on every frame of a skip, since finishing one part can start the next, which then has to
  // be jumped as well.
  if (!inSkip) return;
  // Copies: a skipped sequence may run the rest of the queue, which may end
  // the action and change these lists.
  auto sequences = allSequence;
  for (auto& s : sequences)
    if (s) s->Skip();
  // Skipping a sequence can run the queue to its end and clear inSkip; whatever the callback
  // started since then must not be jumped.
  if (!inSkip) return;
  if (Worker && Worker->splineWalker && Worker->splineWalker->walking()) Worker->splineWalker->Skip();
  if (KelvorCarAnimator* car = carTarget.get()) {
    if (car->carInForward) car->SkipCarForward();
    if (car->carInBackward) car->SkipCarBackward();
  }
  // A can sliding under the arm jumps there too.
  if (TrashcanControl* can = currentTargetTrashcan.get())
    if (engine::Tweens::IsTweening(can->transform())) engine::Tweens::Complete(can->transform());
  DestroyTrash();
}

void KelvorBehaviourControl::Update() { CheckSkipSequence(); }

void KelvorBehaviourControl::OnDestroy() { load.StopChange(); }

// ------------------------------------------------------------ load gauges
void KelvorBehaviourControl::FreshCollitionTrashInfo(float d) {
  if (!currentConnectedTrashcan) return;
  // In skip mode the duration becomes 0 instead of d.
  load.Change(currentConnectedTrashcan->trashWeight, inSkip ? 0.0f : d);
}

void KelvorBehaviourControl::FreshClearTrashInfo(float d) { load.Unload(inSkip ? 0.0f : d); }

void KelvorBehaviourControl::SetTrash() {
  if (inSkip || !trashRandom) return;
  if (load.value() <= 0.0f || trashRandom->trashTypes.empty()) return;
  // The test for an empty list above keeps the range from being 0 to 0, which would give no usable
  // index.
  trashRandom->SetTrashType(engine::Random::Range(0, static_cast<int>(trashRandom->trashTypes.size())));
}

void KelvorBehaviourControl::ToggleAirWorkingAreaTrigger(bool flag) {
  if (workingAreaTrigger) workingAreaTrigger->SetActive(flag);
}

// ------------------------------------------------------------ start, clamp
void KelvorBehaviourControl::Start() {
  // Observers hear this before Init has reset the state and collected the sequences. The name has
  // to match theirs as spelled.
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "RecivedKelvor");
  Init();
}

void KelvorBehaviourControl::Init() {
  engine::Debug::Log("KelvorBehaviourControlInit:  -> Time " + Now(), this);
  actionState = ActionFlags::None;
  if (Main* m = Main::Sington()) AdjustClampFrameLocalPosition(m->GetUserData()->nowcar());
  // Cleared so that a second Init does not list the sequences twice.
  allSequence.clear();
  for (auto* s : {&openCapClampSequence, &closeCapClampSequence, &repeatedlyHitCapClampSequence,
                  &openArcShapedSequence, &closeArcShapedSequence, &openContainerSequence, &closeContainerSequence}) {
    // Unassigned sequences are left out. CheckSkipSequence works from this list, so a new sequence
    // member has to be added to the loop above to be skippable.
    if (!*s) continue;
    (*s)->Init();
    allSequence.push_back(*s);
  }
  if (Worker) Worker->kelvor = Ref<KelvorBehaviourControl>(this);
}

const ClampFrameConfigure* KelvorBehaviourControl::GetClampFrameConfigure(const std::string& carName) const {
  const ClampFrameConfigure* found = nullptr;
  // The search does not stop at a match, so the last one wins: a name in entries 0 and 2 gives
  // entry 2. The result points into the list and is invalid once the list is changed; it is null
  // if no entry has the name.
  for (const auto& c : carClampFrameConfigureList)
    for (const auto& n : c.carNames)
      if (n == carName) found = &c;
  return found;
}

void KelvorBehaviourControl::AdjustClampFrameLocalPosition(const std::string& carName) {
  // A truck model without an entry leaves the clamp frame where it is.
  if (const ClampFrameConfigure* c = GetClampFrameConfigure(carName))
    if (clampFrameTransform) clampFrameTransform->localPosition(c->targetPosition);
}
