/*
 * Places an object on a spline and then advances it from one engine hook chosen by UpdateIn. Start
 * sets mTF from InitialF and either places the object or leaves waitingForSpline_ set. Update
 * clears that flag once the spline is ready, so the late and fixed hooks depend on it too. While
 * playing, doUpdate hands mTF and the direction to the spline's move call; otherwise it puts the
 * object back at InitialF.
 */
#include "tools/spline/SplineWalker.h"

#include <cmath>

#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

void SplineWalker::Start() {
  mTF = InitialF;
  // Direction comes from Forward alone, so a negative Speed loses its sign here.
  Speed = std::fabs(Speed);
  mTransform = transform();
  // With no spline the flag stays false, and doUpdate returns early until one is assigned.
  if (!Spline) return;
  // Waits a frame at a time until the spline is ready.
  waitingForSpline_ = true;
  if (Spline->IsInitialized()) {
    waitingForSpline_ = false;
    InitPosAndRot();
  }
}

void SplineWalker::Update() {
  if (waitingForSpline_) {
    if (!Spline || !Spline->IsInitialized()) return;
    waitingForSpline_ = false;
    InitPosAndRot();
    // The frame that places the object does not also move it from this hook.
    return;
  }
  if (UpdateIn == SplineUpdateLocation::Update) doUpdate();
}
void SplineWalker::LateUpdate() {
  if (!waitingForSpline_ && UpdateIn == SplineUpdateLocation::LateUpdate) doUpdate();
}
void SplineWalker::FixedUpdate() {
  if (!waitingForSpline_ && UpdateIn == SplineUpdateLocation::FixedUpdate) doUpdate();
}

void SplineWalker::doUpdate() {
  if (!Spline || !Spline->IsInitialized()) return;
  if (!engine::Application::isPlaying()) {
    InitPosAndRot();
    return;
  }
  int d = Forward ? 1 : -1;
  float dt = UpdateIn == SplineUpdateLocation::FixedUpdate ? engine::Time::fixedDeltaTime() : engine::Time::deltaTime();
  // At Speed 5 and a time step of 0.02 the step is 0.1, in world units or curve parameter
  // depending on MoveByWorldUnits.
  float step = Speed * dt;
  glm::vec3 p = MoveByWorldUnits ? (FastInterpolation ? Spline->MoveByFast(mTF, d, step, Clamping)
                                                      : Spline->MoveBy(mTF, d, step, Clamping))
                                 : (FastInterpolation ? Spline->MoveFast(mTF, d, step, Clamping)
                                                      : Spline->Move(mTF, d, step, Clamping));
  transform()->position(FixWorldPosition(p));
  if (SetOrientation) transform()->rotation(Spline->GetOrientationFast(mTF));
  // Takes the direction back from d, so a sign changed by the move holds for the next step.
  Forward = d >= 0;
}

glm::vec3 SplineWalker::FixWorldPosition(const glm::vec3& p) const {
  return Spline && useWorldPosition ? Spline->ToWorld(p) : p;
}

void SplineWalker::InitPosAndRot() {
  if (!Spline) return;
  mTransform = transform();
  glm::vec3 target = FixWorldPosition(Spline->Interpolate(InitialF));
  glm::vec3 diff = transform()->position() - target;
  // Writes the transform if it is off by 0.00001 units or more, since outside play this runs again
  // and again.
  if (glm::dot(diff, diff) >= 1e-10f) transform()->position(target);
  if (SetOrientation) {
    glm::quat q = Spline->GetOrientationFast(InitialF);
    // q and -q are the same rotation, hence the absolute value. The limit corresponds to about
    // 0.16 degrees.
    if (std::fabs(glm::dot(q, transform()->rotation())) <= 0.999999f) transform()->rotation(q);
  }
}

void SplineWalker::InitPath(engine::Spline* path, bool forwardFlag, float tf) {
  Forward = forwardFlag;
  InitialF = forwardFlag ? tf : 1.0f - tf;
  Spline = path;
  // Samples the path at once, so it has to be initialized by now; a null path leaves the object
  // where it is.
  InitPosAndRot();
}

KELVOR_REGISTER(SplineWalker) {
  engine::RegisterEnum<SplineUpdateLocation>("SplineUpdateLocation", {{"Update", SplineUpdateLocation::Update},
                                                                      {"LateUpdate", SplineUpdateLocation::LateUpdate},
                                                                      {"FixedUpdate", SplineUpdateLocation::FixedUpdate}});
  r.Field("Spline", &SplineWalker::Spline)
      .Field("Clamping", &SplineWalker::Clamping)
      .Field("SetOrientation", &SplineWalker::SetOrientation)
      .Field("FastInterpolation", &SplineWalker::FastInterpolation)
      .Field("MoveByWorldUnits", &SplineWalker::MoveByWorldUnits)
      .Field("InitialF", &SplineWalker::InitialF)
      .Field("Speed", &SplineWalker::Speed)
      .Field("Forward", &SplineWalker::Forward)
      .Field("UpdateIn", &SplineWalker::UpdateIn)
      .Field("useWorldPosition", &SplineWalker::useWorldPosition)
      .Field("mTF", &SplineWalker::mTF);
}
