#pragma once
// Moves its object along a spline at a constant speed (curve parameter or
// world distance per second), optionally turning it with the curve; in the
// editor it only places the object at its start.
#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"

// Which engine hook moves the walker.
enum class SplineUpdateLocation : int { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

class SplineWalker : public engine::Behaviour {
  KELVOR_TYPE(SplineWalker, engine::Behaviour)

 public:
  engine::Ref<engine::Spline> Spline;
  engine::SplineClamping Clamping = engine::SplineClamping::Clamp;
  bool SetOrientation = true;
  bool FastInterpolation = false;
  bool MoveByWorldUnits = false;
  float InitialF = 0.0f;
  float Speed = 0.0f;
  bool Forward = true;
  SplineUpdateLocation UpdateIn = SplineUpdateLocation::Update;
  bool useWorldPosition = false;
  float mTF = 0.0f;
  engine::Ref<engine::Transform> mTransform;

  float TF() const { return mTF; }
  void TF(float v) { mTF = v; }
  int Dir() const { return Forward ? 1 : -1; }
  void Dir(int v) { Forward = v >= 0; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

  void doUpdate();
  glm::vec3 FixWorldPosition(const glm::vec3& splinePosition) const;
  void InitPosAndRot();
  // Sets the path, the direction and the start (1 - tf when going back) and
  // places the object; the walk goes on from mTF, which only Start sets.
  void InitPath(engine::Spline* path, bool forwardFlag, float tf);

 private:
  bool waitingForSpline_ = false;
};
