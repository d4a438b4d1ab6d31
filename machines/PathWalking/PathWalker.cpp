/*
 * Drives an object along a spline by chasing a moving target point instead of being placed on the
 * curve. WalkToPath sets the direction, the start and the callback and enables the behaviour;
 * doUpdate then advances mTF, pulls the object toward the matching point and turns it with a
 * ramped speed. mTF is the position on the spline from 0 to 1 whichever way the walk goes, while
 * process() measures progress in the walk's own direction. Both the natural end and Skip go
 * through FinishWalk, which disables the walker and runs the callback.
 */
#include "machines/PathWalking/PathWalker.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/runtime/Time.h"

using engine::Ref;
using engine::Transform;

namespace {
// Runs during static initialisation so that UpdateIn can be stored by name; the bool exists just
// to trigger the call.
[[maybe_unused]] const bool kEnums = [] {
  engine::RegisterEnum<PathWalkerUpdate>("PathWalkerUpdate", {{"Update", PathWalkerUpdate::Update},
                                                              {"LateUpdate", PathWalkerUpdate::LateUpdate},
                                                              {"FixedUpdate", PathWalkerUpdate::FixedUpdate}});
  return true;
}();

std::string V(const glm::vec3& v) { return engine::Format("({0}, {1}, {2})", v.x, v.y, v.z); }
}  // namespace

KELVOR_REGISTER(PathWalker) {
  r.Field("Spline", &PathWalker::Spline)
      .Field("Clamping", &PathWalker::Clamping)
      .Field("SetOrientation", &PathWalker::SetOrientation)
      .Field("adjustRotation", &PathWalker::adjustRotation)
      .Field("FastInterpolation", &PathWalker::FastInterpolation)
      .Field("MoveByWorldUnits", &PathWalker::MoveByWorldUnits)
      .Field("useWorldPosition", &PathWalker::useWorldPosition)
      .Field("ignoreHeigh", &PathWalker::ignoreHeigh)
      .Field("moveSpeed", &PathWalker::moveSpeed)
      .Field("maxMoveDelta", &PathWalker::maxMoveDelta)
      .Field("targetPosition", &PathWalker::targetPosition)
      .Field("rotationSpeed", &PathWalker::rotationSpeed)
      .Field("rotationAddSpeed", &PathWalker::rotationAddSpeed)
      .Field("InitialF", &PathWalker::InitialF)
      .Field("Speed", &PathWalker::Speed)
      .Field("Forward", &PathWalker::Forward)
      .Field("UpdateIn", &PathWalker::UpdateIn)
      .Field("showDebug", &PathWalker::showDebug)
      .Field("mTF", &PathWalker::mTF);
  r.Method("Skip", &PathWalker::Skip);
  r.Method("FinishWalk", &PathWalker::FinishWalk);
}

// ------------------------------------------------------------------ walker
float PathWalker::process() {
  // Reading the progress also clamps the stored mTF. With mTF 0.25 a forward walk reports 0.25 and
  // a backward one 0.75.
  mTF = std::clamp(mTF, 0.0f, 1.0f);
  return Forward ? mTF : 1.0f - mTF;
}
void PathWalker::process(float v) {
  float c = std::clamp(v, 0.0f, 1.0f);
  mTF = Forward ? c : 1.0f - c;
}

void PathWalker::WalkToPath(engine::Spline* path, bool forwardFlag, float initProcess, std::function<void()> callback,
                            bool initPos) {
  if (showDebug)
    engine::Debug::Log(engine::Format("{0} , {1}  Walk To Path {2} is forward {3} -Init tf :{4} --> Init Post {5} --> "
                                      "Time {6}",
                                      gameObject()->name(), V(transform()->position()),
                                      path ? path->gameObject()->name() : std::string("null"), forwardFlag, initProcess,
                                      initPos, engine::Time::time()),
                       this);
  // Replaces the callback of a walk still under way without running it.
  walkCallback = std::move(callback);
  enabled(true);
  Forward = forwardFlag;
  Spline = Ref<engine::Spline>(path);
  // initProcess counts along the walk, so a backward start of 0.2 becomes mTF 0.8.
  InitialF = mTF = forwardFlag ? initProcess : 1.0f - initProcess;
  if (initPos)
    InitPosAndRot();
  else
    targetPosition = transform()->position();
}

void PathWalker::Skip() {
  InitPosAndRot(Forward ? 1.0f : 0.0f);
  FinishWalk();
}

void PathWalker::FinishWalk() {
  // A disabled walker has already finished, so a second call cannot run the callback again.
  if (!enabled()) return;
  enabled(false);
  // The callback is moved out and the member cleared before the call, because the callback may
  // start another walk and store its own callback there.
  std::function<void()> cb = std::move(walkCallback);
  walkCallback = nullptr;
  if (cb) cb();
}

void PathWalker::InitPosAndRot() {
  if (showDebug) engine::Debug::Log(engine::Format("Init Post{0} --> Time {1}", InitialF, engine::Time::time()), this);
  engine::Spline* s = Spline.get();
  if (!s) return;
  // An unbuilt spline is refreshed before it is sampled.
  if (!s->IsInitialized()) s->Refresh();
  InitPosAndRot(InitialF);
}

void PathWalker::InitPosAndRot(float targetTf) {
  mTF = targetTf;
  if (!Spline) return;
  transform()->position(GetSplinePosition(targetTf));
  targetPosition = transform()->position();
  if (SetOrientation) transform()->rotation(Facing(targetTf));
}

glm::vec3 PathWalker::FixWorldPosition(const glm::vec3& p) const {
  if (Spline && useWorldPosition) return Spline->transform()->TransformPoint(p);
  return p;
}

glm::vec3 PathWalker::GetSplinePosition(float tf) const {
  if (!Spline) return transform()->position();
  return FixWorldPosition(Spline->Interpolate(tf));
}

glm::quat PathWalker::GetSplineRotation(float tf) const {
  if (!Spline) return transform()->rotation();
  // The tangent follows rising tf and Forward is not consulted, so a backward walk moves in
  // reverse without turning round.
  return engine::Quat::LookRotation(Spline->transform()->TransformDirection(Spline->GetTangent(tf)));
}

glm::quat PathWalker::Facing(float tf) const {
  glm::quat q = GetSplineRotation(tf);
  // Multiplying on the right applies adjustRotation in the frame of the tangent, not in world
  // axes.
  return q * engine::Quat::Euler(adjustRotation.x, adjustRotation.y, adjustRotation.z);
}

void PathWalker::Update() {
  if (UpdateIn == PathWalkerUpdate::Update) doUpdate(engine::Time::deltaTime());
}
void PathWalker::LateUpdate() {
  if (UpdateIn == PathWalkerUpdate::LateUpdate) doUpdate(engine::Time::deltaTime());
}
void PathWalker::FixedUpdate() {
  if (UpdateIn == PathWalkerUpdate::FixedUpdate) doUpdate(engine::Time::deltaTime());
}

void PathWalker::doUpdate(float dt) {
  engine::Spline* s = Spline.get();
  if (!s || !s->IsInitialized()) return;
  Transform* t = transform();
  int dir = Forward ? 1 : -1;
  const glm::vec3 pos = t->position();
  // The target moves on while the object is within half of moveSpeed of it (5 units at the default
  // 10); farther away it waits at the current mTF for the object to catch up.
  if (glm::length(pos - targetPosition) < moveSpeed * 0.5f) {
    glm::vec3 p;
    const float step = Speed * dt;
    if (MoveByWorldUnits)
      p = FastInterpolation ? s->MoveByFast(mTF, dir, step, Clamping) : s->MoveBy(mTF, dir, step, Clamping);
    else
      p = FastInterpolation ? s->MoveFast(mTF, dir, step, Clamping) : s->Move(mTF, dir, step, Clamping);
    targetPosition = FixWorldPosition(p);
  } else {
    targetPosition = FixWorldPosition(s->Interpolate(mTF));
  }
  if (ignoreHeigh) targetPosition.y = pos.y;
  // maxMoveDelta limits one step, not one second: moveSpeed 10 at dt 0.016 gives 0.16, cut to the
  // default 0.02.
  const float delta = std::clamp(moveSpeed * dt, 0.0f, maxMoveDelta);
  if (showDebug)
    engine::Debug::Log(engine::Format(" pre position {0} --> Target Position :{1} --> Move Delta : {2} --> Time {3}",
                                      V(pos), V(targetPosition), delta, engine::Time::time()),
                       this);
  t->position(engine::Vec::MoveTowards(pos, targetPosition, delta));
  if (SetOrientation) {
    const glm::quat old = t->rotation();
    const glm::quat wanted = Facing(mTF);
    rotationNowOffset = engine::Quat::Angle(old, wanted);
    t->rotation(engine::Quat::RotateTowards(old, wanted, currentRotationSpeed * dt));
    // The allowed turn speed shrinks with the remaining angle, so the turn eases out: 30 degrees
    // left gives min(180, 60, 660) = 60. The new speed takes effect on the next step, as this step
    // has already turned.
    const float cap = std::min({rotationSpeed, 2.0f * rotationNowOffset, 2.0f * (360.0f - rotationNowOffset)});
    currentRotationSpeed = engine::Maths::MoveTowards(currentRotationSpeed, cap, rotationAddSpeed * dt);
  }
  Forward = dir >= 0;
  mTF = std::clamp(mTF, 0.0f, 1.0f);
  // Progress alone is not enough: the object itself must also have closed in, to under 0.01 at the
  // default maxMoveDelta.
  if (process() >= 1.0f && glm::length(t->position() - targetPosition) < maxMoveDelta * 0.5f) FinishWalk();
}
