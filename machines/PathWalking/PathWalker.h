#pragma once
// Moves its object along a spline at a speed with smoothed steering and calls
// back once at the end: the Level truck's worker walks with it, and the
// station area backs the truck along a path with it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"

// When a walker steps: every frame, every late frame, every physics step.
enum class PathWalkerUpdate : int { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

class PathWalker : public engine::Behaviour {
  KELVOR_TYPE(PathWalker, engine::Behaviour)

 public:
  engine::Ref<engine::Spline> Spline;
  engine::SplineClamping Clamping = engine::SplineClamping::Clamp;
  bool SetOrientation = true;
  glm::vec3 adjustRotation{0.0f};
  bool FastInterpolation = false;
  bool MoveByWorldUnits = false;
  bool useWorldPosition = true;
  bool ignoreHeigh = false;
  float moveSpeed = 10.0f;
  float maxMoveDelta = 0.02f;
  glm::vec3 targetPosition{0.0f};
  float rotationSpeed = 180.0f;
  float rotationAddSpeed = 30.0f;
  float currentRotationSpeed = 0.0f;
  float rotationNowOffset = 0.0f;
  float InitialF = 0.0f;
  float Speed = 0.0f;
  bool Forward = true;
  PathWalkerUpdate UpdateIn = PathWalkerUpdate::Update;
  bool showDebug = false;
  float mTF = 0.0f;
  std::function<void()> walkCallback;

  float TF() const { return mTF; }
  void TF(float v) { mTF = v; }
  // Progress along the walk's direction, 0 to 1.
  float process();
  void process(float v);
  bool walking() const { return enabled(); }
  int Dir() const { return Forward ? 1 : -1; }
  void Dir(int v) { Forward = v >= 0; }

  void WalkToPath(engine::Spline* path, bool forwardFlag, float initProcess, std::function<void()> callback,
                  bool initPos);
  // Jumps to the walk's end and finishes it (callback once).
  void Skip();
  void FinishWalk();
  void InitPosAndRot();
  void InitPosAndRot(float targetTf);
  glm::vec3 GetSplinePosition(float tf) const;
  glm::quat GetSplineRotation(float tf) const;
  glm::vec3 FixWorldPosition(const glm::vec3& p) const;

  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  void doUpdate(float dt);
  glm::quat Facing(float tf) const;
};
