/*
 * Runs a truck's two long actions, collecting a can and emptying the load, as a queue of steps
 * that each receive a continuation to call when done. CollectionTrash and ClearTrash start only
 * when actionState is None; they fill missionActionList and call NextMission, and the closing step
 * resets the state and calls the caller back. Init gathers the joint sequences in allSequence,
 * which is how a skip reaches them. While inSkip is set, Update finishes whatever is running in
 * each frame. TrashcanControl attaches the can to the truck and releases it, and TrashRandom
 * handles the load models.
 */
#include "play/Level/KelvorBehaviourControl.h"

#include "core/Main.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "play/Level/KelvorCarAnimator.h"
#include "play/Level/MissionInfo.h"
#include "play/Level/PathWalker.h"
#include "play/Level/TrashcanConnectInfo.h"
#include "play/ParkArea.h"

using engine::Ref;
using engine::Transform;
using JointItems::JointItemSequenceAction;

KELVOR_REGISTER_STRUCT(ClampFrameConfigure) {
  r.Field("carNames", &ClampFrameConfigure::carNames).Field("targetPosition", &ClampFrameConfigure::targetPosition);
}

KELVOR_REGISTER(TrashRandom) {
  r.Field("randomIndex", &TrashRandom::randomIndex)
      .Field("trashTypes", &TrashRandom::trashTypes)
      .Field("instanceTrash", &TrashRandom::instanceTrash);
  r.Method("SetTrashType", &TrashRandom::SetTrashType);
  r.Method("DestoryTrash", &TrashRandom::DestoryTrash);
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
      .Field("currentMissionInfo", &KelvorBehaviourControl::currentMissionInfo)
      .Field("trashRandom", &KelvorBehaviourControl::trashRandom)
      .Field("currentTargetTrashcan", &KelvorBehaviourControl::currentTargetTrashcan)
      .Field("currentConnectedTrashcan", &KelvorBehaviourControl::currentConnectedTrashcan)
      .Field("trashParent", &KelvorBehaviourControl::trashParent)
      .Field("connectedTrashcanParentTransform", &KelvorBehaviourControl::connectedTrashcanParentTransform)
      .Field("clampFrameTransform", &KelvorBehaviourControl::clampFrameTransform)
      .Field("carClampFrameConfigureList", &KelvorBehaviourControl::carClampFrameConfigureList)
      .Field("inSkip", &KelvorBehaviourControl::inSkip)
      .Field("workingAreaTrigger", &KelvorBehaviourControl::workingAreaTrigger);
  // ToggleArcShapeAction leaves the queue waiting, so NextMission must also be callable from
  // outside the queue.
  r.Method("NextMission", &KelvorBehaviourControl::NextMission);
  r.Method("Skip", &KelvorBehaviourControl::Skip);
  r.Method("FinishSkip", &KelvorBehaviourControl::FinishSkip);
  r.Method("ClearInSkip", &KelvorBehaviourControl::ClearInSkip);
  r.Method("SetTrash", &KelvorBehaviourControl::SetTrash);
  r.Method("FreshCollitionTrashInfo", &KelvorBehaviourControl::FreshCollitionTrashInfo);
  r.Method("FreshClearTrashInfo", &KelvorBehaviourControl::FreshClearTrashInfo);
  r.Method("ToggleAirWorkingAreaTrigger", &KelvorBehaviourControl::ToggleAirWorkingAreaTrigger);
  // The three state names are overloaded with a getter that takes no argument; the cast picks the
  // setter that takes a bool.
  r.Method("isOpenCapClampState", static_cast<void (KelvorBehaviourControl::*)(bool)>(&KelvorBehaviourControl::isOpenCapClampState));
  r.Method("isOpenArcShapedState", static_cast<void (KelvorBehaviourControl::*)(bool)>(&KelvorBehaviourControl::isOpenArcShapedState));
  r.Method("isOpenContainerState", static_cast<void (KelvorBehaviourControl::*)(bool)>(&KelvorBehaviourControl::isOpenContainerState));
}

KELVOR_REGISTER(TrashcanControl) {
  r.Field("trashWeight", &TrashcanControl::trashWeight)
      .Field("arrowPosition", &TrashcanControl::arrowPosition)
      .Field("canBody", &TrashcanControl::canBody)
      .Field("canCap", &TrashcanControl::canCap)
      .Field("canCapHingeJointTempParent", &TrashcanControl::canCapHingeJointTempParent)
      .Field("canCapHingeJointTempParentTargetRotaiton", &TrashcanControl::canCapHingeJointTempParentTargetRotaiton)
      .Field("trashcanTriggerTransform", &TrashcanControl::trashcanTriggerTransform)
      .Field("trashcanConnectInfo", &TrashcanControl::trashcanConnectInfo)
      .Field("trashes", &TrashcanControl::trashes)
      .Field("currentTrash", &TrashcanControl::currentTrash)
      .Field("_hasClearFlag", &TrashcanControl::_hasClearFlag);
  // TrashcanControl::Start passes this name to Invoke as a string, so the two spellings must stay
  // the same.
  r.Method("AdjustCanCapHingeJoint", &TrashcanControl::AdjustCanCapHingeJoint);
  r.Method("FinishConnectTrashcan", &TrashcanControl::FinishConnectTrashcan);
  r.Method("FinishDisconnectTrashcan", &TrashcanControl::FinishDisconnectTrashcan);
}

namespace {
std::string Now() { return std::to_string(engine::Time::time()); }
}  // namespace

// ------------------------------------------------------------------ queue
void KelvorBehaviourControl::NextMission() {
  // An empty queue is the normal end: the closing steps do not call their continuation, and a
  // stray call from outside does nothing.
  if (missionActionList.empty()) return;
  // The step is moved out and erased before it runs, because it may call its continuation at once
  // and re-enter NextMission, or start an action that clears the list.
  Step step = std::move(missionActionList.front());
  missionActionList.erase(missionActionList.begin());
  // Each continuation advances the queue once, and only the queue it was
  // handed out for: a joint sequence started while it already ran calls both
  // its old and its new callback, and a late callback of an earlier action
  // must not move the present one on.
  const int gen = generation_;
  // Shared by all copies of the continuation, so a call through one copy also disarms the others.
  auto fired = std::make_shared<bool>(false);
  // The reference tests false once this object is destroyed, so a callback that arrives afterwards
  // does not touch it.
  Ref<KelvorBehaviourControl> self(this);
  step([self, gen, fired] {
    if (*fired || !self || self->generation_ != gen) return;
    *fired = true;
    self->NextMission();
  });
}

// Builds the collecting queue and starts it. With actionFlag false it only opens the clamp, if
// closed, and ends. With it true the can is aligned, attached, clamped, shaken out and released,
// with the worker's walks in between when workerActionFlag is set. CheckNeedFlashBlackToInitWorker
// sets that flag, so it has to run before this.
void KelvorBehaviourControl::CollectionTrash(std::function<void()> callBack, bool actionFlag) {
  engine::Debug::Log(engine::Format("KelvorBehaviourControl Collection Trafsh: Action flat {0} -> TIme {1}", actionFlag,
                                    Now()),
                     this);
  // A call during a running action is dropped: its callback is neither stored nor called.
  if (actionState != ActionFlags::None) return;
  collectingTrashStateCallBack = std::move(callBack);
  actionState = ActionFlags::CollectTrashAction;
  missionActionList.clear();
  // Makes continuations of the former queue stale. If one was handed out at generation 4 and this
  // raises the count to 5, its late call is ignored by NextMission.
  ++generation_;
  if (workingAreaTrigger) workingAreaTrigger->SetActive(true);
  auto add = [this](void (KelvorBehaviourControl::*m)(std::function<void()>)) {
    missionActionList.push_back([this, m](std::function<void()> next) { (this->*m)(std::move(next)); });
  };
  // Worker steps hold their own reference and pass straight on if the worker has gone by the time
  // they run, so its removal does not stall the queue.
  auto walk = [this](void (TrashcanWorker::*m)(std::function<void()>)) {
    Ref<TrashcanWorker> w = Worker;
    missionActionList.push_back([w, m](std::function<void()> next) {
      if (TrashcanWorker* wk = w.get())
        (wk->*m)(std::move(next));
      else
        next();
    });
  };
  // Tested now, while the queue is built; OpenCapClampAction tests the state again when the step
  // runs.
  if (!isOpenCapClampState()) add(&KelvorBehaviourControl::OpenCapClampAction);
  if (actionFlag) {
    if (workerActionFlag && Worker) {
      Worker->Init(currentTargetTrashcan.get());
      walk(&TrashcanWorker::WalkToConnectPoint);
    }
    // The can must be aligned before ConnectTrashcan, which sets its local x and z to zero and
    // would otherwise make it jump by the remaining distance.
    add(&KelvorBehaviourControl::AdjustTrashCanTrasform);
    if (workerActionFlag && Worker) {
      walk(&TrashcanWorker::WalkToArcShapePoint);
      // Queued only with a worker. The queue stops at this step until NextMission is called from
      // outside.
      add(&KelvorBehaviourControl::ToggleArcShapeAction);
    }
    add(&KelvorBehaviourControl::ConnectTrashcan);
    // Order matters from here: the clamp grips before the hits and opens again after them, and the
    // arc part opens and closes while the can is still attached. DisConnectTrashcan comes last
    // because it needs currentConnectedTrashcan, which EndCollectionTrash clears.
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
  // Steps that finish at once run inside this call, so the whole action and its callback may be
  // over before CollectionTrash returns.
  NextMission();
}

// Builds the emptying queue. With actionFlag true: close the clamp if open, drive backward, open
// and close the container, drive forward. With it false: drive forward and close the clamp if it
// was open, otherwise go straight to the end. A call during another action is dropped, callback
// included.
void KelvorBehaviourControl::ClearTrash(std::function<void()> callBack, bool actionFlag) {
  if (actionState != ActionFlags::None) return;
  engine::Debug::Log("KelvorBehaviourControl Begin Clear Trash " + Now(), this);
  clearTrashStateCallBack = std::move(callBack);
  actionState = ActionFlags::ClearTrashAction;
  missionActionList.clear();
  ++generation_;
  auto add = [this](void (KelvorBehaviourControl::*m)(std::function<void()>)) {
    missionActionList.push_back([this, m](std::function<void()> next) { (this->*m)(std::move(next)); });
  };
  Ref<KelvorCarAnimator> car = carTarget;
  auto forward = [this, car] {
    missionActionList.push_back([car](std::function<void()> next) {
      if (car) car->CarForward(std::move(next));
      else next();
    });
  };
  if (isOpenCapClampState()) {
    // Without emptying, this is the only forward drive; with emptying, the drive is queued after
    // the container has closed, so it must not be added here too.
    if (!actionFlag) forward();
    add(&KelvorBehaviourControl::CloseCapClampAction);
  }
  if (actionFlag) {
    missionActionList.push_back([car](std::function<void()> next) {
      if (car) car->CarBackward(std::move(next));
      else next();
    });
    add(&KelvorBehaviourControl::OpenContainerAction);
    add(&KelvorBehaviourControl::CloseContainerAction);
    forward();
  }
  add(&KelvorBehaviourControl::EndClearTrash);
  NextMission();
}

// ------------------------------------------------------------- part steps
void KelvorBehaviourControl::Run(Ref<JointItemSequenceAction>& s, std::function<void()> next) {
  if (!s) {
    // A truck without this sequence: the step passes.
    next();
    return;
  }
  s->BeginSequenceAction(std::move(next), inSkip);
}

// The part steps look at the state when they run, not when they were queued. A part already in the
// wanted state calls next directly, so its sequence is not played twice.
void KelvorBehaviourControl::OpenCapClampAction(std::function<void()> next) {
  engine::Debug::LogError("open cap clamp in control", this);
  if (!isOpenCapClampState())
    Run(openCapClampSequence, std::move(next));
  else
    next();
}
void KelvorBehaviourControl::CloseCapClampAction(std::function<void()> next) {
  if (isOpenCapClampState())
    Run(closeCapClampSequence, std::move(next));
  else
    next();
}
void KelvorBehaviourControl::RepeatedlyHitCapClampAction(std::function<void()> next) {
  Run(repeatedlyHitCapClampSequence, std::move(next));
}
void KelvorBehaviourControl::OpenArcShapedAction(std::function<void()> next) {
  if (!isOpenArcShapedState()) {
    // The can is marked as emptied as the arc part starts to open, which hides its connect info
    // and arrow before the movement ends.
    if (currentConnectedTrashcan) currentConnectedTrashcan->HasClear(true);
    Run(openArcShapedSequence, std::move(next));
  } else {
    next();
  }
}
void KelvorBehaviourControl::CloseArcShapedAction(std::function<void()> next) {
  if (isOpenArcShapedState())
    Run(closeArcShapedSequence, std::move(next));
  else
    next();
}
void KelvorBehaviourControl::OpenContainerAction(std::function<void()> next) {
  if (!isOpenContainerState())
    Run(openContainerSequence, std::move(next));
  else
    next();
}
void KelvorBehaviourControl::CloseContainerAction(std::function<void()> next) {
  if (isOpenContainerState())
    Run(closeContainerSequence, std::move(next));
  else
    next();
}

// -------------------------------------------------------------- can steps
void KelvorBehaviourControl::AdjustTrashCanTrasform(std::function<void()> next) {
  TrashcanControl* can = currentTargetTrashcan.get();
  Transform* holder = connectedTrashcanParentTransform.get();
  if (!can || !holder) {
    next();
    return;
  }
  Transform* ct = can->transform();
  glm::vec3 point = ct->position();
  if (Transform* trig = can->trashcanTriggerTransform.get()) {
    // Only x and z are corrected; the can keeps its height. With the holder at x 5, z 2 and the
    // trigger at x 4.5, z 2.2, the can moves by 0.5 in x and -0.2 in z.
    const glm::vec3 d = holder->position() - trig->position();
    point.x += d.x;
    point.z += d.z;
  }
  // During a skip, or with no duration, the can is placed at once and the queue goes on in the
  // same call.
  if (inSkip || adjustTrashCanDuration <= 0.0f) {
    ct->rotation(holder->rotation());
    ct->position(point);
    next();
    return;
  }
  engine::TweenRotation(ct, holder->rotation(), adjustTrashCanDuration);
  // Only the position tween carries the continuation; giving it to both tweens would call it
  // twice. Both have the same duration.
  engine::TweenPosition(ct, point, adjustTrashCanDuration).OnComplete(std::move(next));
}

void KelvorBehaviourControl::ToggleArcShapeAction(std::function<void()>) {
  // Waits for the arm button: the controller calls NextMission.
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "ArcShapeAction");
}

// Attaches the target can to the holder and records it as the connected one. Later steps use
// currentConnectedTrashcan, and DestroyTrash uses trashParent, so both are set before next runs.
void KelvorBehaviourControl::ConnectTrashcan(std::function<void()> next) {
  TrashcanControl* can = currentTargetTrashcan.get();
  if (!can) {
    EndConnectTrashcan();
    return;
  }
  // The trash models are taken out of the can first, so that they are no longer its children when
  // it is attached to the holder.
  can->SetTrashParent(nullptr);
  // The continuation, not NextMission, so that a late call stays one-shot.
  can->ConnectTrashcan(connectedTrashcanParentTransform.get(), [self = Ref<KelvorBehaviourControl>(this), next] {
    if (!self) return;
    if (TrashcanControl* c = self->currentTargetTrashcan.get()) {
      self->currentConnectedTrashcan = self->currentTargetTrashcan;
      self->trashParent = c->currentTrash;
    }
    next();
  });
}

// Path for a missing can. It holds no continuation and so advances the queue through NextMission
// directly.
void KelvorBehaviourControl::EndConnectTrashcan() {
  if (TrashcanControl* c = currentTargetTrashcan.get()) {
    currentConnectedTrashcan = currentTargetTrashcan;
    trashParent = c->currentTrash;
  }
  NextMission();
}

// Releases the can recorded at connecting. If none was connected the step passes, so the queue
// still reaches its end.
void KelvorBehaviourControl::DisConnectTrashcan(std::function<void()> next) {
  TrashcanControl* can = currentConnectedTrashcan.get();
  if (!can) {
    next();
    return;
  }
  can->DisconnectTrashcan(std::move(next));
}

// Closing step of collecting; it ignores its continuation because nothing follows. It leaves
// inSkip as it is, unlike EndClearTrash.
void KelvorBehaviourControl::EndCollectionTrash(std::function<void()>) {
  // The state is released before the callback, so that the callback may start the next action;
  // otherwise ClearTrash would refuse it.
  actionState = ActionFlags::None;
  if (workingAreaTrigger) workingAreaTrigger->SetActive(false);
  DestroyTrash();
  currentConnectedTrashcan = Ref<TrashcanControl>();
  currentTargetTrashcan = Ref<TrashcanControl>();
  // Called through a copy, because the callback may start a new collection and so replace the
  // member while it is running.
  if (auto cb = collectingTrashStateCallBack) cb();
}

// Closing step of emptying. The skip ends here, before the callback, so an action started from the
// callback is not skipped as well.
void KelvorBehaviourControl::EndClearTrash(std::function<void()>) {
  actionState = ActionFlags::None;
  FinishSkip();
  if (auto cb = clearTrashStateCallBack) cb();
}

// Removes the collected trash and the copies made by TrashRandom. Both references are emptied, so
// it can be repeated, as it is in every frame of a skip.
void KelvorBehaviourControl::DestroyTrash() {
  if (trashParent) engine::Object::Destroy(trashParent.get());
  trashParent = Ref<engine::GameObject>();
  if (trashRandom) trashRandom->DestoryTrash();
}

// Decides whether the next collection uses the worker: both a target can and a worker are needed.
// The result is kept in workerActionFlag, which CollectionTrash reads while building its queue.
bool KelvorBehaviourControl::CheckNeedFlashBlackToInitWorker() {
  workerActionFlag = false;
  if (!currentTargetTrashcan) engine::Debug::LogError(" currentProximateTrashcan is null", this);
  if (!Worker) engine::Debug::LogError(" Worker is null", this);
  workerActionFlag = currentTargetTrashcan && Worker;
  return workerActionFlag;
}

// ------------------------------------------------------------------- skip
void KelvorBehaviourControl::Skip() {
  if (actionState == ActionFlags::None) return;
  engine::Debug::Log("Start Skip : " + Now(), this);
  inSkip = true;
  CheckSkipSequence();
}

void KelvorBehaviourControl::FinishSkip() {
  if (!inSkip) return;
  engine::Debug::Log("Finish Skip : " + Now(), this);
  inSkip = false;
  // The worker is reset only if it reports that it needs it.
  if (Worker && Worker->NeedFlashBlackToResetInit()) Worker->ResetInit();
}

// One pass of a skip: joint sequences, the worker's walk, the truck's drive and the sliding can
// are each brought to their end. Finishing one may start the next step of the queue, so a single
// pass need not reach the end of the action.
void KelvorBehaviourControl::CheckSkipSequence() {
  if (!inSkip) return;
  // Copies: a skipped sequence may run the rest of the queue, which may end
  // the action and change these lists.
  auto sequences = allSequence;
  for (auto& s : sequences)
    if (s) s->Skip();
  // The sequences just skipped may have run the queue through EndClearTrash, which ends the skip;
  // nothing more may be forced then.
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

// ------------------------------------------------------------ load gauges
void KelvorBehaviourControl::FreshCollitionTrashInfo(float d) {
  if (!currentConnectedTrashcan || !currentMissionInfo) return;
  currentMissionInfo->SetTrashCurrentWeightChange(currentConnectedTrashcan->trashWeight, inSkip ? 0.0f : d, 0.0f);
}

// Moves the whole load from the truck to the mission total. The weight is read once before either
// change, so both sides use the same amount: a load of 3.5 gives -3.5 on the truck and +3.5 on the
// mission.
void KelvorBehaviourControl::FreshClearTrashInfo(float d) {
  if (!currentMissionInfo) return;
  const float w = currentMissionInfo->kelvorCurrentTrashWeightValue;
  const float dur = inSkip ? 0.0f : d;
  currentMissionInfo->SetTrashCurrentWeightChange(-w, dur, 0.0f);
  currentMissionInfo->SetMissionCurrentWeightChange(w, dur, 0.0f);
}

// Shows a random load model, but not during a skip or for a truck whose load is zero.
void KelvorBehaviourControl::SetTrash() {
  if (inSkip || !trashRandom || !currentMissionInfo) return;
  if (currentMissionInfo->kelvorCurrentTrashWeightValue <= 0.0f || trashRandom->trashTypes.empty()) return;
  trashRandom->SetTrashType(engine::Random::Range(0, static_cast<int>(trashRandom->trashTypes.size())));
}

void KelvorBehaviourControl::ToggleAirWorkingAreaTrigger(bool flag) {
  if (workingAreaTrigger) workingAreaTrigger->SetActive(flag);
}

// ------------------------------------------------------------ start, clamp
void KelvorBehaviourControl::Awake() {
  // The station's parking zone asks a truck for its load: the Level truck's
  // is its mission HUD's.
  ParkArea::truckLoad = [](engine::Behaviour* truck) -> float {
    // The cast gives null for another kind of truck, and the load is then reported as 0, as it is
    // without mission info.
    auto* k = dynamic_cast<KelvorBehaviourControl*>(truck);
    return k && k->currentMissionInfo ? k->currentMissionInfo->kelvorCurrentTrashWeightValue : 0.0f;
  };
}

void KelvorBehaviourControl::Start() {
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "RecivedKelvor");
  Init();
}

// Puts the truck in its idle state and rebuilds allSequence from the sequences it has. The list is
// cleared first, so calling this again adds no duplicates. A sequence left out of this list would
// not be reached by a skip.
void KelvorBehaviourControl::Init() {
  engine::Debug::Log("KelvorBehaviourControlInit:  -> Time " + Now(), this);
  actionState = ActionFlags::None;
  if (Main* m = Main::Sington()) AdjustClampFrameLocalPosition(m->GetUserData()->nowcar());
  allSequence.clear();
  for (auto* s : {&openCapClampSequence, &closeCapClampSequence, &repeatedlyHitCapClampSequence,
                  &openArcShapedSequence, &closeArcShapedSequence, &openContainerSequence, &closeContainerSequence}) {
    if (!*s) continue;
    (*s)->Init();
    allSequence.push_back(*s);
  }
  // Gives the worker its way back to this controller.
  if (Worker) Worker->kelvor = Ref<KelvorBehaviourControl>(this);
}

// The search does not stop at the first hit, so if two entries name the same car the later one
// wins. The result points into the list and is valid only while the list is unchanged; it is null
// for an unknown car, whose clamp frame then stays where it is.
const ClampFrameConfigure* KelvorBehaviourControl::GetClampFrameConfigure(const std::string& carName) const {
  const ClampFrameConfigure* found = nullptr;
  for (const auto& c : carClampFrameConfigureList)
    for (const auto& n : c.carNames)
      if (n == carName) found = &c;
  return found;
}

void KelvorBehaviourControl::AdjustClampFrameLocalPosition(const std::string& carName) {
  if (const ClampFrameConfigure* c = GetClampFrameConfigure(carName))
    if (clampFrameTransform) clampFrameTransform->localPosition(c->targetPosition);
}

// -------------------------------------------------------------- load models
void TrashRandom::SetTrashType(int targetIndex) {
  const int n = static_cast<int>(trashTypes.size());
  if (n == 0) return;
  // Wraps any index into the list, negative ones included. With 5 models, 7 becomes 2, and -1
  // becomes 4 where a plain remainder would stay at -1.
  randomIndex = ((targetIndex % n) + n) % n;
  engine::GameObject* model = trashTypes[randomIndex].get();
  if (!model) return;
  Transform* parent = transform()->parent();
  // Under a parent with "Factory" in its name the model itself is switched on. Elsewhere a copy is
  // made and the model stays as it was.
  if (parent && parent->gameObject()->name().find("Factory") != std::string::npos) {
    model->SetActive(true);
    return;
  }
  engine::GameObject* copy =
      engine::Instantiate(model, model->transform()->position(), model->transform()->rotation());
  if (!copy) return;
  copy->SetActive(true);
  // Remembered so that DestoryTrash can remove it. A model switched on in place is not in this
  // list and is not destroyed there.
  instanceTrash.push_back(Ref<engine::GameObject>(copy));
}

void TrashRandom::DestoryTrash() {
  for (auto& g : instanceTrash)
    if (g) engine::Object::Destroy(g.get());
  instanceTrash.clear();
}

// The order of the children becomes the index used by SetTrashType.
void TrashRandom::AddTrashTypes() {
  trashTypes.clear();
  for (Transform* c : transform()->children()) trashTypes.push_back(Ref<engine::GameObject>(c->gameObject()));
}

// --------------------------------------------------------------------- can
void TrashcanControl::Start() {
  Invoke("AdjustCanCapHingeJoint", 0.05f);
  RandomTrash();
}

// Setting true also hides the connect info and shrinks the arrow to nothing. Setting false only
// stores the flag and does not bring them back.
void TrashcanControl::HasClear(bool v) {
  _hasClearFlag = v;
  if (!v) return;
  if (trashcanConnectInfo) trashcanConnectInfo->Hide();
  if (arrowPosition) arrowPosition->localScale(glm::vec3(0.0f));
}

// Keeps one of the trash models and destroys the others, so the choice is final for this can. An
// empty list leaves currentTrash unset.
void TrashcanControl::RandomTrash() {
  if (trashes.empty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(trashes.size()));
  for (int i = static_cast<int>(trashes.size()) - 1; i >= 0; --i) {
    engine::GameObject* g = trashes[i].get();
    if (!g) continue;
    if (i == pick) {
      currentTrash = trashes[i];
      g->SetActive(true);
    } else {
      engine::Object::Destroy(g);
    }
  }
}

void TrashcanControl::AdjustCanCapHingeJoint() {
  const glm::vec3& e = canCapHingeJointTempParentTargetRotaiton;
  if (canCapHingeJointTempParent) canCapHingeJointTempParent->localRotation(engine::Quat::Euler(e.x, e.y, e.z));
}

void TrashcanControl::SetTrashParent(Transform* p) {
  for (int i = static_cast<int>(trashes.size()) - 1; i >= 0; --i)
    if (engine::GameObject* g = trashes[i].get()) g->transform()->SetParent(p, true);
}

// Hangs the can on the holder, centred in x and z with its height kept and its rotation taken from
// the holder. The collider object of the connect info is off while the can is attached;
// DisconnectTrashcan turns it on again.
void TrashcanControl::ConnectTrashcan(Transform* targetParent, std::function<void()> callback) {
  Transform* t = transform();
  t->SetParent(targetParent, true);
  t->localPosition({0.0f, t->localPosition().y, 0.0f});
  t->localRotation(engine::Quat::identity());
  if (trashcanConnectInfo)
    if (engine::GameObject* c = trashcanConnectInfo->ColliderObject()) c->SetActive(false);
  connectTrashcanCallBack = std::move(callback);
  // The callback runs before this method returns. It is called through a copy, since the steps it
  // starts may store another one in the member.
  if (auto cb = connectTrashcanCallBack) cb();
}

void TrashcanControl::DisconnectTrashcan(std::function<void()> callback) {
  transform()->SetParent(nullptr, true);
  if (trashcanConnectInfo)
    if (engine::GameObject* c = trashcanConnectInfo->ColliderObject()) c->SetActive(true);
  disconnectTrashcanCallBack = std::move(callback);
  if (auto cb = disconnectTrashcanCallBack) cb();
}

// Calls the stored callback again if there is one. For a callback that comes from the queue this
// does not advance it twice, because NextMission's continuation works only once.
void TrashcanControl::FinishConnectTrashcan() {
  if (auto cb = connectTrashcanCallBack) cb();
}
void TrashcanControl::FinishDisconnectTrashcan() {
  if (auto cb = disconnectTrashcanCallBack) cb();
}
