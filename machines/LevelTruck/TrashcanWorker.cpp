/*
 * Runs the worker's walks one at a time. Init binds a can and records its pose, SetWalkPath places
 * can and character, copies the path record and starts the walker, and FinishWalk passes control
 * to the stored callback, which can start the next walk. Meanwhile Update corrects heights and
 * fades IK weights from the copied record. ResetInit puts the can back at the recorded pose and
 * clears inited, which lets Init accept another can.
 */
#include "machines/LevelTruck/TrashcanWorker.h"

#include <algorithm>

#include "core/Helpers/RigHelpers.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/TrashcanControl.h"

using engine::Ref;
using engine::Transform;

namespace {
[[maybe_unused]] const bool kEnums = [] {
  // UpdateIKWeight compares these strings with the names of the IK target objects, so changing one
  // here also changes which goals become active.
  engine::RegisterEnum<TrashCanPathFlag>("TrashCanPathFlag",
                                         {{"ConnectTrashcanPath", TrashCanPathFlag::ConnectTrashcanPath},
                                          {"ArcShapePath", TrashCanPathFlag::ArcShapePath},
                                          {"DisConnectTrashcanPath", TrashCanPathFlag::DisConnectTrashcanPath},
                                          {"BackwardTrashcanPath", TrashCanPathFlag::BackwardTrashcanPath},
                                          {"ResetTrashcanPath", TrashCanPathFlag::ResetTrashcanPath},
                                          {"DriveForwardPath", TrashCanPathFlag::DriveForwardPath},
                                          {"None", TrashCanPathFlag::None}});
  return true;
}();
}  // namespace

KELVOR_REGISTER_STRUCT(TrashCanPathConfigure) {
  r.Field("pathName", &TrashCanPathConfigure::pathName)
      .Field("forwardFlag", &TrashCanPathConfigure::forwardFlag)
      .Field("withTrashCan", &TrashCanPathConfigure::withTrashCan)
      .Field("processIk", &TrashCanPathConfigure::processIk)
      .Field("endIk", &TrashCanPathConfigure::endIk)
      .Field("ikWeightSpeed", &TrashCanPathConfigure::ikWeightSpeed)
      .Field("initPos", &TrashCanPathConfigure::initPos)
      .Field("path", &TrashCanPathConfigure::path)
      .Field("delayFinish", &TrashCanPathConfigure::delayFinish);
}

KELVOR_REGISTER(TrashcanWorker) {
  r.Field("kelvor", &TrashcanWorker::kelvor)
      .Field("trashcan", &TrashcanWorker::trashcan)
      .Field("trashcanSetGroundPosition", &TrashcanWorker::trashcanSetGroundPosition)
      .Field("splineWalker", &TrashcanWorker::splineWalker)
      .Field("pathList", &TrashcanWorker::pathList)
      .Field("rotaionSpeed", &TrashcanWorker::rotaionSpeed)
      .Field("heightMoveSpeed", &TrashcanWorker::heightMoveSpeed)
      .Field("worker", &TrashcanWorker::worker)
      .Field("WalkingParametersName", &TrashcanWorker::WalkingParametersName)
      .Field("workerIKControl", &TrashcanWorker::workerIKControl)
      .Field("workSetGroundPosition", &TrashcanWorker::workSetGroundPosition)
      .Field("humanTargetPivot", &TrashcanWorker::humanTargetPivot)
      .Field("humanPivotlocalPosition", &TrashcanWorker::humanPivotlocalPosition)
      .Field("humanTrasncanPivotlocalPosition", &TrashcanWorker::humanTrasncanPivotlocalPosition)
      .Field("trashcanTargetPostiion", &TrashcanWorker::trashcanTargetPostiion)
      .Field("trashcanResetPivot", &TrashcanWorker::trashcanResetPivot)
      .Field("inited", &TrashcanWorker::inited);
  r.Method("ResetInit", &TrashcanWorker::ResetInit);
  r.Method("FinishWalk", &TrashcanWorker::FinishWalk);
}

// -------------------------------------------------------------- path record
engine::SplineControlPoint* TrashCanPathConfigure::startPoint() const {
  // With forwardFlag false the same curve is walked from its other end, so start and end swap;
  // without a curve both are null.
  if (!path) return nullptr;
  return forwardFlag ? path->FirstVisibleControlPoint() : path->LastVisibleControlPoint();
}
engine::SplineControlPoint* TrashCanPathConfigure::endPoint() const {
  if (!path) return nullptr;
  return forwardFlag ? path->LastVisibleControlPoint() : path->FirstVisibleControlPoint();
}

// ------------------------------------------------------------------ worker
namespace {
// The source takes the target's world pose; with setParent it goes under the
// target (the top level for none), keeping its world placement.
void SetToPosition(Transform* source, Transform* target, bool setParent) {
  if (!source) return;
  if (target) {
    source->position(target->position());
    source->rotation(target->rotation());
  }
  if (setParent) source->SetParent(target, true);
}
}  // namespace

void TrashcanWorker::Awake() {
  // A pivot that is already assigned is kept; otherwise one is created, so that Init has somewhere
  // to record the can's pose.
  if (!trashcanResetPivot) {
    auto* g = engine::GameObject::Create(gameObject()->name() + "ResetPivot");
    trashcanResetPivot = Ref<Transform>(g->transform());
  }
}

void TrashcanWorker::Start() { ResetInit(); }

void TrashcanWorker::Init(TrashcanControl* can) {
  // While inited is set another can is refused, which keeps the recorded pose that of the can in
  // work until ResetInit.
  if (inited || can == trashcan.get()) return;
  trashcan = Ref<TrashcanControl>(can);
  trashcanSetGroundPosition = Ref<SetGroundPosition>(can ? can->gameObject()->GetComponent<SetGroundPosition>() : nullptr);
  if (Transform* p = trashcanResetPivot.get(); p && can) {
    p->position(can->transform()->position());
    p->rotation(can->transform()->rotation());
    // At the top level the pivot does not move with the truck, so it still marks where the can
    // stood after the truck has driven on.
    p->SetParent(nullptr, true);
  }
  inited = true;
}

const TrashCanPathConfigure* TrashcanWorker::GetWalkPath(TrashCanPathFlag flag) const {
  // The first record with this name wins. The pointer leads into pathList and is valid only until
  // that list changes.
  for (const auto& p : pathList)
    if (p.pathName == flag) return &p;
  return nullptr;
}

void TrashcanWorker::SetWalkPath(TrashCanPathFlag flag, std::function<void()> callback) {
  SetWalkPath(GetWalkPath(flag), std::move(callback));
}

void TrashcanWorker::SetWalkPath(const TrashCanPathConfigure* path, std::function<void()> callback) {
  // A path that is not in the list counts as finished: the callback still runs, so a chain of
  // walks goes on, and clearing the flag stops the IK fading.
  if (!path) {
    hasTargetPath = false;
    if (callback) callback();
    return;
  }
  // The record is copied, so later changes to pathList cannot affect a walk that is under way.
  targetPathValue_ = *path;
  hasTargetPath = true;
  const TrashCanPathConfigure& p = targetPathValue_;
  Transform* can = trashcan ? trashcan->transform() : nullptr;
  if (p.withTrashCan) {
    SetToPosition(can, trashcanTargetPostiion.get(), true);
    if (humanTargetPivot) humanTargetPivot->localPosition(humanPivotlocalPosition);
  } else {
    if (can) can->SetParent(nullptr, true);
    // This has to come before the worker is snapped to humanTargetPivot below; afterwards his
    // position would be the pivot's and no longer the place where he stood.
    if (worker && splineWalker) splineWalker->transform()->position(worker->position());
    if (humanTargetPivot) humanTargetPivot->localPosition(humanTrasncanPivotlocalPosition);
  }
  SetToPosition(worker.get(), humanTargetPivot.get(), true);
  // Stored before any way to end the walk, because FinishWalk reads it, including in the error
  // branch below.
  walkCallBack = std::move(callback);
  ToggleWalkAnimationState(true);
  if (!splineWalker || !p.path) {
    // A walk without a walker or a curve cannot move: it ends at once, so
    // that the queue never waits for good.
    engine::Debug::LogError(engine::Format("TrashcanWorker: the path {0} of \"{1}\" has no {2}",
                                           engine::EnumName(p.pathName), gameObject()->name(),
                                           splineWalker ? "spline" : "path walker"),
                            this);
    FinishWalk();
    return;
  }
  // The callback holds a Ref and tests it, so a walk that ends after this component is gone does
  // nothing.
  splineWalker->WalkToPath(p.path.get(), p.forwardFlag, 0.0f, [self = Ref<TrashcanWorker>(this)] {
    if (self) self->FinishWalk();
  }, p.initPos);
  // Skipping comes last, when the callback, the path record and the walker are all set up for the
  // walk to end.
  if (kelvor && kelvor->inSkip) splineWalker->Skip();
}

void TrashcanWorker::FinishWalk() {
  ToggleWalkAnimationState(false);
  // The callback may start the next walk and overwrite walkCallBack, so a copy is run.
  std::function<void()> cb = walkCallBack;
  if (!cb) return;
  const bool skipping = kelvor && kelvor->inSkip;
  // With delayFinish at 0.5 the callback comes half a second after the walk ends; during a skip it
  // comes at once.
  if (hasTargetPath && !skipping && targetPathValue_.delayFinish > 0.0f)
    engine::Tweens::DelayedCall(targetPathValue_.delayFinish, cb, true).SetId(this);
  else
    cb();
}

void TrashcanWorker::ToggleWalkAnimationState(bool flag) {
  if (splineWalker) splineWalker->enabled(flag);
  walkingState = flag;
}

void TrashcanWorker::ResetInit() {
  // At Start both flags are false, so the first reset goes through. After a walk hasTargetPath
  // stays set, so a repeated reset stops here until Init has bound another can.
  if (!inited && hasTargetPath) return;
  if (trashcan) {
    Transform* can = trashcan->transform();
    if (trashcanResetPivot) {
      can->position(trashcanResetPivot->position());
      can->rotation(trashcanResetPivot->rotation());
    }
  }
  // Parks the character far below the ground between collects.
  if (workerIKControl) workerIKControl->transform()->position({0.0f, -100.0f, 0.0f});
  inited = false;
}

bool TrashcanWorker::NeedFlashBlackToResetInit() const {
  // True at y = -10 or higher, and false around the parking height of -100 that ResetInit uses.
  return worker && worker->position().y >= -10.0f;
}

void TrashcanWorker::Update() {
  // Heights are corrected only during a walk, but IK weights also change after it, since endIk
  // applies once the walker has stopped.
  if (splineWalker && splineWalker->walking()) UpdateHeight();
  UpdateIKWeight();
}

void TrashcanWorker::UpdateHeight() {
  SetToGroundPosition(workSetGroundPosition.get());
  if (hasTargetPath && targetPathValue_.withTrashCan) SetToGroundPosition(trashcanSetGroundPosition.get());
}

void TrashcanWorker::SetToGroundPosition(SetGroundPosition* g) {
  if (!g) return;
  groundPosition = g->GetGroundPosition(false, false);
  Transform* t = g->transform();
  // Moves at most heightMoveSpeed times the frame time: a speed of 2 and a frame of 0.02 s allow
  // 0.04 units, and a speed of 0 leaves the height alone. groundPosition is shared, so after a
  // walk with the can it holds the can's ground point.
  t->position(engine::Vec::MoveTowards(t->position(), groundPosition, heightMoveSpeed * engine::Time::deltaTime()));
}

void TrashcanWorker::UpdateIKWeight() {
  AnimatorIKControl* ik = workerIKControl.get();
  if (!ik || !hasTargetPath || !targetPathValue_.path) return;
  const bool walking = splineWalker && splineWalker->walking();
  // A goal is active when its target's name contains this text. Walking ArcShapePath with
  // processIk on selects names containing "ArcShapePath"; with the flag off, the text is "None".
  const std::string active = (walking && targetPathValue_.processIk) || (!walking && targetPathValue_.endIk)
                                 ? engine::EnumName(targetPathValue_.pathName)
                                 : std::string("None");
  const float step = targetPathValue_.ikWeightSpeed * engine::Time::deltaTime();
  for (auto& goal : ik->iKConfigures) {
    if (!goal.targetTransform) continue;
    goal.ikActive = goal.targetTransform->gameObject()->name().find(active) != std::string::npos;
    // At an ikWeightSpeed of 2 a weight needs half a second from 0 to 1, so goals blend when the
    // path changes.
    goal.weight = engine::Maths::MoveTowards(goal.weight, goal.ikActive ? 1.0f : 0.0f, step);
  }
}
