/*
 * Drives the truck's side of each action: it locks the truck, switches the camera and hands the
 * work to the sequencer in kelvor. The sequencer calls back into the matching end method, which
 * posts the outcome and runs the caller's callback, while the unload queue calls CarBackward and
 * CarForward for the moves. The lock set by ToggleCarRigidbodyIsKinematic is enforced by HoldLock
 * in both update loops until an end path releases it. The wheel classes turn the wheel models,
 * either at a speed derived from a move or at a constant one.
 */
#include "machines/LevelTruck/KelvorCarAnimator.h"

#include "core/ModeInfo.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/NotificationCenter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/vehicle/VehicleController.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/TrashcanWorker.h"
#include "ui/Overlays/BlackScreen.h"

using engine::Ref;
using engine::Transform;

KELVOR_REGISTER(WheelRotationAdjust) {
  r.Field("rotationValue", &WheelRotationAdjust::rotationValue)
      .Field("initRotationValue", &WheelRotationAdjust::initRotationValue)
      .Field("targetRotationValue", &WheelRotationAdjust::targetRotationValue)
      .Field("targetRotationDirection", &WheelRotationAdjust::targetRotationDirection)
      .Field("CorrespondingCollider", &WheelRotationAdjust::CorrespondingCollider)
      .Field("rotationAdjustSpeed", &WheelRotationAdjust::rotationAdjustSpeed);
}

KELVOR_REGISTER(WheelsControl) {
  r.Field("wheels", &WheelsControl::wheels)
      .Field("wheelDirection", &WheelsControl::wheelDirection)
      .Field("wheelRotationSpeed", &WheelsControl::wheelRotationSpeed);
}

KELVOR_REGISTER(KelvorCarAnimator) {
  r.Field("targetCar", &KelvorCarAnimator::targetCar)
      .Field("carRigidbody", &KelvorCarAnimator::carRigidbody)
      .Field("kelvorRoot", &KelvorCarAnimator::kelvorRoot)
      .Field("kelvor", &KelvorCarAnimator::kelvor)
      .Field("wheelRotationAdjustList", &KelvorCarAnimator::wheelRotationAdjustList)
      .Field("backwardPivotTransform", &KelvorCarAnimator::backwardPivotTransform)
      .Field("carMoveConfigure", &KelvorCarAnimator::carMoveConfigure)
      .Field("initOnStart", &KelvorCarAnimator::initOnStart);
  // The casts select the overloads without arguments; the versions defined below take a callback.
  r.Method("CollectionTrash", static_cast<void (KelvorCarAnimator::*)()>(&KelvorCarAnimator::CollectionTrash));
  r.Method("ClearTrash", static_cast<void (KelvorCarAnimator::*)()>(&KelvorCarAnimator::ClearTrash));
  r.Method("OpenCapClampAction", static_cast<void (KelvorCarAnimator::*)()>(&KelvorCarAnimator::OpenCapClampAction));
  r.Method("Init", &KelvorCarAnimator::Init);
  r.Method("GetRequireComponents", &KelvorCarAnimator::GetRequireComponents);
  r.Method("EndRotationWheel", &KelvorCarAnimator::EndRotationWheel);
}

namespace {
constexpr float kTwoPi = 6.2831855f;
std::string Now() { return std::to_string(engine::Time::time()); }
}  // namespace

// ------------------------------------------------------------------ wheels
void WheelRotationAdjust::AdjustRotation(float distance, float time) {
  // Distance divided by the wheel's circumference gives turns, which become degrees per second.
  // With radius 0.5, distance 6.2831855 and time 4 that is 2 turns, 720 degrees, so 180 per
  // second. A negative distance turns the wheel the other way.
  const float radius = CorrespondingCollider ? CorrespondingCollider->radius : 0.5f;
  // Either value at zero would divide by zero, so the wheel is stopped instead.
  if (radius <= 0.0f || time <= 0.0f) {
    rotationAdjustSpeed = 0.0f;
    return;
  }
  rotationAdjustSpeed = distance / (kTwoPi * radius) * 360.0f / time;
}

void WheelRotationAdjust::Update() {
  // The rotation is rebuilt from rotationValue on each frame, so changes made to it elsewhere are
  // overwritten. With initRotationValue (0, 90, 0), direction (1, 0, 0) and rotationValue 45 the
  // wheel is set to (45, 90, 0). The value advances afterwards and shows on the next frame.
  targetRotationValue = targetRotationDirection * rotationValue;
  const glm::vec3 e = targetRotationValue + initRotationValue;
  transform()->localRotation(engine::Quat::Euler(e.x, e.y, e.z));
  rotationValue += rotationAdjustSpeed * engine::Time::deltaTime();
}

void WheelsControl::Update() {
  // A step in degrees for this frame: speed 180 along a unit direction and a frame of 0.02 seconds
  // give 3.6. It is multiplied on the right, so it turns about the wheel's own axes.
  const glm::vec3 d = wheelDirection * wheelRotationSpeed * engine::Time::deltaTime();
  for (auto& w : wheels)
    if (w) w->localRotation(w->localRotation() * engine::Quat::Euler(d.x, d.y, d.z));
}

// ------------------------------------------------------------------ start
void KelvorCarAnimator::Start() {
  // With initOnStart off, Init has to be called from elsewhere before the sequencer knows this
  // truck.
  if (initOnStart) Init();
}

void KelvorCarAnimator::Init() {
  if (!kelvor) kelvor = Ref<KelvorBehaviourControl>(gameObject()->GetComponentInChildren<KelvorBehaviourControl>(true));
  // The sequencer needs this link for the moves of an unload; ClearTrash there copies it while
  // building its queue.
  if (kelvor) kelvor->carTarget = Ref<KelvorCarAnimator>(this);
  if (!kelvorRoot) kelvorRoot = Ref<Transform>(targetCar ? targetCar->transform() : transform());
  Ref<KelvorCarAnimator> self(this);
  // The clamp opens by itself about 3 seconds after Init, 1 plus 2, and only in a level with cans.
  // The scene is looked up after the first second, not when Init runs.
  engine::Tweens::DelayedCall(1.0f, [self] {
    if (!self) return;
    engine::Debug::Log("open cap clamp ---> " + Now(), self.get());
    MachinePlayScene* scene = MachinePlayScene::Current();
    if (scene && scene->LevelHasCans())
      engine::Tweens::DelayedCall(2.0f, [self] {
        if (self) self->OpenCapClampAction();
      }, true).SetId(self.get());
  }, true).SetId(this);
}

void KelvorCarAnimator::GetRequireComponents() {
  targetCar = Ref<engine::VehicleController>(GetComponent<engine::VehicleController>());
  carRigidbody = Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  // This may leave kelvorRoot empty; the moves and the lock then fall back to this object's own
  // transform.
  kelvorRoot = Ref<Transform>(targetCar ? targetCar->transform() : nullptr);
  GetWheelRotationAdjustList();
}

void KelvorCarAnimator::GetWheelRotationAdjustList() {
  // Cleared first so that repeated calls add no duplicates. The search starts at the top of the
  // hierarchy and so also finds wheels outside this object's branch.
  wheelRotationAdjustList.clear();
  for (auto* w : transform()->root()->gameObject()->GetComponentsInChildren<WheelRotationAdjust>(true))
    wheelRotationAdjustList.push_back(Ref<WheelRotationAdjust>(w));
}

// ---------------------------------------------------------------- helpers
bool KelvorCarAnimator::LevelWon() const {
  MachinePlayScene* scene = MachinePlayScene::Current();
  // Without a play scene the level counts as not won.
  return scene && scene->LevelWon();
}

void KelvorCarAnimator::View(ActionFlags flag, bool skip) {
  if (MachinePlayScene* scene = MachinePlayScene::Current()) scene->ToggleActionCameraView(flag, skip);
}

void KelvorCarAnimator::Post(const char* name) {
  engine::NotificationCenter::DefaultCenter().PostNotification(this, name);
}

// ---------------------------------------------------------------- collect
void KelvorCarAnimator::CollectionTrash(std::function<void()> callback) {
  KelvorBehaviourControl* k = kelvor.get();
  if (!k) {
    engine::Debug::LogError(" kelvor is null", this);
    return;
  }
  engine::Debug::Log(engine::Format("KelvorBehaviourControlCollectionTrash: {0} -->  -> Time {1}", k->inActionState(),
                                    Now()),
                     this);
  // A refused request loses its callback, while the one stored for the running action stays in
  // place.
  if (k->inActionState()) return;
  kelvorCallBack = std::move(callback);
  // Locked before the black screen, so the truck cannot be driven while the fade plays.
  ToggleCarRigidbodyIsKinematic(true);
  // This check also sets workerActionFlag, which decides whether the sequencer queues the worker's
  // walks.
  if (k->CheckNeedFlashBlackToInitWorker()) {
    Ref<KelvorCarAnimator> self(this);
    BlackScreen::PlayBlack([self] {
      if (self) self->StartCollectTrashAfterCheckWorker();
    }, 1.0f);
  } else {
    StartCollectTrashAfterCheckWorker();
  }
}

void KelvorCarAnimator::StartCollectTrashAfterCheckWorker() {
  View(ActionFlags::CollectTrashAction, true);
  Ref<KelvorCarAnimator> self(this);
  if (kelvor) kelvor->CollectionTrash([self] {
    if (self) self->CheckTrashcanWorkerState();
  }, true);
}

void KelvorCarAnimator::CheckTrashcanWorkerState() {
  KelvorBehaviourControl* k = kelvor.get();
  TrashcanWorker* w = k ? k->Worker.get() : nullptr;
  Ref<KelvorCarAnimator> self(this);
  // During a skip the fade is left out, because FinishSkip resets the worker at the end.
  if (w && w->NeedFlashBlackToResetInit() && !k->inSkip) {
    Ref<TrashcanWorker> worker(w);
    BlackScreen::PlayBlack([worker] {
      if (worker) worker->ResetInit();
    }, 1.0f);
    // The rest of the action runs from its own half-second delay and does not depend on the fade's
    // callback.
    engine::Tweens::DelayedCall(0.5f, [self] {
      if (self) self->CheckCloseClamp([self] {
        if (self) self->EndCollectionTrash();
      });
    }, true).SetId(this);
  } else {
    CheckCloseClamp([self] {
      if (self) self->EndCollectionTrash();
    });
  }
}

void KelvorCarAnimator::CheckCloseClamp(std::function<void()> next) {
  View(ActionFlags::None, true);
  // The truck is released before the clamp closes, so a won level does not hold it for that
  // sequence.
  ToggleCarRigidbodyIsKinematic(false);
  ModeInfo* mode = ModeInfo::GetSington();
  // The clamp step is called directly here, outside the queue, whose action has already ended. If
  // the clamp is already shut it calls next at once.
  if (LevelWon() && mode && mode->IsInLevelMode() && kelvor)
    kelvor->CloseCapClampAction(std::move(next));
  else
    next();
}

void KelvorCarAnimator::EndCollectionTrash() {
  // Comes after the closing of the clamp, so that a skip also covers that sequence.
  if (kelvor) kelvor->FinishSkip();
  Post(LevelWon() ? "MissionComplete" : "CheckKelvorRemainCapacity");
  // Copied first, as the callback may start another action that replaces kelvorCallBack.
  if (auto cb = kelvorCallBack) cb();
}

// ----------------------------------------------------------------- unload
void KelvorCarAnimator::ClearTrash(std::function<void()> callback) {
  KelvorBehaviourControl* k = kelvor.get();
  if (!k) {
    engine::Debug::LogError(" kelvor is null", this);
    return;
  }
  engine::Debug::Log(engine::Format("KelvorBehaviourControl ClearTrash: {0} -->  -> Time {1}", k->inActionState(),
                                    Now()),
                     this);
  if (k->inActionState()) return;
  kelvorCallBack = std::move(callback);
  // Undone by the ShowCollier notification in EndClearTrash, which is posted only when the level
  // is not yet won.
  Post("HideCollider");
  View(ActionFlags::ClearTrashAction, true);
  ToggleCarRigidbodyIsKinematic(true);
  Ref<KelvorCarAnimator> self(this);
  k->ClearTrash([self] {
    if (self) self->EndClearTrash();
  }, true);
}

void KelvorCarAnimator::EndClearTrash() {
  // Taken before OpenCapClampAction(nullptr) below overwrites kelvorCallBack; otherwise the
  // caller's callback would be lost.
  std::function<void()> cb = kelvorCallBack;
  if (LevelWon()) {
    ToggleCarRigidbodyIsKinematic(false);
    View(ActionFlags::None, true);
    Post("MissionComplete");
  } else {
    Post("KelvorEmptyWarning");
    Post("ShowCollier");
    // The truck stays locked on this path until EndOpenCapClampAction releases it. The caller's
    // callback below does not wait for the clamp.
    OpenCapClampAction(nullptr);
  }
  if (cb) cb();
}

// ------------------------------------------------------------- open clamp
void KelvorCarAnimator::OpenCapClampAction(std::function<void()> callback) {
  KelvorBehaviourControl* k = kelvor.get();
  if (!k) {
    engine::Debug::LogError(" kelvor is null", this);
    return;
  }
  engine::Debug::Log(engine::Format("KelvorBehaviourControlOpenCapClampAction: {0} --> {1} -> Time {2}",
                                    k->inActionState(), k->isOpenCapClampState(), Now()),
                     this);
  if (k->inActionState()) return;
  // An open clamp needs no action: the callback runs at once, with no lock or camera change and
  // with kelvorCallBack left alone.
  if (k->isOpenCapClampState()) {
    engine::Debug::LogError("垃圾车 isOpenCapClampState 属性改变", this);
    if (callback) callback();
    return;
  }
  kelvorCallBack = std::move(callback);
  View(ActionFlags::CollectTrashAction, false);
  ToggleCarRigidbodyIsKinematic(true);
  Ref<KelvorCarAnimator> self(this);
  // Passing false makes the sequencer queue just the clamp opening and the closing step.
  k->CollectionTrash([self] {
    if (self) self->EndOpenCapClampAction();
  }, false);
}

void KelvorCarAnimator::EndOpenCapClampAction() {
  ToggleCarRigidbodyIsKinematic(false);
  View(ActionFlags::None, true);
  Post("CheckFirstLevelAnimation");
  if (auto cb = kelvorCallBack) cb();
}

// ------------------------------------------------------------------ moves
void KelvorCarAnimator::CarBackward(std::function<void()> next) {
  // carMoveConfigure holds the forward distance in x, the backward distance in y and the duration
  // of either move in z. With (4, 6, 3) the truck goes 4 forward or 6 back in 3 seconds.
  carBackwardCallBack = std::move(next);
  RotationWheel(-carMoveConfigure.y, carMoveConfigure.z);
  Transform* root = kelvorRoot ? kelvorRoot.get() : transform();
  Transform* pivot = backwardPivotTransform.get();
  if (pivot) {
    // Only the ground distance counts. A pivot offset by (3, 4) is exactly 5 away and is still
    // used; at (4, 4), about 5.66, the truck's own pose takes its place.
    glm::vec2 d(pivot->position().x - root->position().x, pivot->position().z - root->position().z);
    if (glm::length(d) > 5.0f) pivot = nullptr;
  }
  if (!pivot) pivot = root;
  // The flag and the end pose must be set before the skip test, because SkipCarBackward needs
  // them.
  carInBackward = true;
  backwardRotation_ = pivot->rotation();
  targetOpenContainerPosition = pivot->position() - pivot->forward() * carMoveConfigure.y;
  // Keeps the truck at its own height. With the pivot at (10, 2, 0) facing +z, a distance of 6 and
  // the truck at height 0.5, the target is (10, 0.5, -6).
  targetOpenContainerPosition.y = root->position().y;
  if (kelvor && kelvor->inSkip) {
    SkipCarBackward();
    return;
  }
  engine::TweenRotation(root, backwardRotation_, carMoveConfigure.z)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(engine::UpdateType::Fixed);
  Ref<KelvorCarAnimator> self(this);
  // Runs alongside the rotation for the same time; only this tween reports the end of the move.
  engine::TweenPosition(root, targetOpenContainerPosition, carMoveConfigure.z)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(engine::UpdateType::Fixed)
      .OnComplete([self] {
        if (self) self->FinishCarBackward();
      });
}

void KelvorCarAnimator::SkipCarBackward() {
  if (!carInBackward) return;
  Transform* root = kelvorRoot ? kelvorRoot.get() : transform();
  // Killed before the pose is set, or the running tweens would go on writing over it.
  engine::Tweens::Kill(root);
  root->rotation(backwardRotation_);
  root->position(targetOpenContainerPosition);
  FinishCarBackward();
}

void KelvorCarAnimator::FinishCarBackward() {
  EndRotationWheel();
  // Cleared before the callback, which runs the next queued step: a skip check made in there must
  // not take this move as still running.
  carInBackward = false;
  if (auto cb = std::move(carBackwardCallBack)) {
    // A moved-from std::function has no guaranteed value, so it is emptied explicitly before the
    // callback can store a new one.
    carBackwardCallBack = nullptr;
    cb();
  }
}

void KelvorCarAnimator::CarForward(std::function<void()> next) {
  carForwardCallBack = std::move(next);
  carInForward = true;
  Transform* root = kelvorRoot ? kelvorRoot.get() : transform();
  // The end point is fixed when the move starts, so finishing normally and skipping arrive at the
  // same place.
  forwardTarget_ = root->position() + root->forward() * carMoveConfigure.x;
  if (kelvor && kelvor->inSkip) {
    SkipCarForward();
    return;
  }
  RotationWheel(carMoveConfigure.x, carMoveConfigure.z);
  Ref<KelvorCarAnimator> self(this);
  // Unlike the backward move, this one leaves the rotation alone.
  engine::TweenPosition(root, forwardTarget_, carMoveConfigure.z)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .OnComplete([self] {
        if (self) self->FinishCarForward();
      });
}

void KelvorCarAnimator::SkipCarForward() {
  if (!carInForward) return;
  Transform* root = kelvorRoot ? kelvorRoot.get() : transform();
  engine::Tweens::Kill(root);
  // The move's own end point: a skip in mid-move must not go a full move
  // beyond the point reached.
  root->position(forwardTarget_);
  FinishCarForward();
}

void KelvorCarAnimator::FinishCarForward() {
  EndRotationWheel();
  carInForward = false;
  if (auto cb = std::move(carForwardCallBack)) {
    // Emptied before the call for the same reason as in FinishCarBackward.
    carForwardCallBack = nullptr;
    cb();
  }
}

void KelvorCarAnimator::RotationWheel(float distance, float time) {
  for (auto& w : wheelRotationAdjustList)
    if (w) w->AdjustRotation(distance, time);
}

void KelvorCarAnimator::EndRotationWheel() {
  // Only the speed is zeroed, so the wheels stay at the angle they have reached.
  for (auto& w : wheelRotationAdjustList)
    if (w) w->rotationAdjustSpeed = 0.0f;
}

// ------------------------------------------------------------------- lock
void KelvorCarAnimator::ToggleCarRigidbodyIsKinematic(bool flag) {
  // The pose is stored before the lock takes effect, since HoldLock would otherwise pull the truck
  // back to an older one. The rigidbody's own settings are not touched here; the lock consists of
  // HoldLock and canControl.
  if (flag) StoreTransformInfo();
  lockIsKinematicFlag = flag;
  if (targetCar) targetCar->canControl = !flag;
}

void KelvorCarAnimator::StoreTransformInfo() {
  Transform* root = kelvorRoot ? kelvorRoot.get() : transform();
  oldPosition = root->position();
  oldRotation = root->rotation();
}

void KelvorCarAnimator::ReplaceWithOldTransformInfo() {
  Transform* root = kelvorRoot ? kelvorRoot.get() : transform();
  root->position(oldPosition);
  root->rotation(oldRotation);
}

void KelvorCarAnimator::HoldLock() {
  if (!lockIsKinematicFlag) return;
  if (carRigidbody) {
    carRigidbody->velocity(glm::vec3(0.0f));
    carRigidbody->angularVelocity(glm::vec3(0.0f));
  }
  // During a scripted move the stored pose follows the truck; writing the old pose back would undo
  // the tween on each step.
  if (carInForward || carInBackward)
    StoreTransformInfo();
  else
    ReplaceWithOldTransformInfo();
}

// Held in the physics step as well as the frame step, so a shift caused by physics between two
// frames is also taken back.
void KelvorCarAnimator::FixedUpdate() { HoldLock(); }
void KelvorCarAnimator::Update() { HoldLock(); }
