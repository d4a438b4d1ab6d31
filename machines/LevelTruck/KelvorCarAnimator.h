#pragma once
// The root component of the Level-mode truck: the entry point of its three
// automatic actions (collect a can, unload at the station, open the clamp at
// the level start). It locks the truck, asks the play scene
// (MachinePlayScene) for the action camera view, starts the action on the
// sequencer and, at the end, gives the control back and posts what happened. It also moves the whole truck back
// to the unloading point and forward again, spinning the wheel meshes.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "machines/MachinePlayScene.h"

namespace engine {
class VehicleController;
class Rigidbody;
class WheelCollider;
}  // namespace engine
class KelvorBehaviourControl;

// Turns one wheel mesh as if the truck rolled.
class WheelRotationAdjust : public engine::Behaviour {
  KELVOR_TYPE(WheelRotationAdjust, engine::Behaviour)

 public:
  float rotationValue = 0.0f;
  glm::vec3 initRotationValue{0.0f};
  glm::vec3 targetRotationValue{0.0f};
  glm::vec3 targetRotationDirection{1.0f, 0.0f, 0.0f};
  engine::Ref<engine::WheelCollider> CorrespondingCollider;
  float rotationAdjustSpeed = 0.0f;

  // Degrees per second so that the wheel rolls `distance` in `time` seconds.
  void AdjustRotation(float distance, float time);
  void AdjustRotation(float adjustSpeed) { rotationAdjustSpeed = adjustSpeed; }
  void Update() override;
};

// Spins a set of wheel transforms at a fixed rate while enabled.
class WheelsControl : public engine::Behaviour {
  KELVOR_TYPE(WheelsControl, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Transform>> wheels;
  glm::vec3 wheelDirection{1.0f, 0.0f, 0.0f};
  float wheelRotationSpeed = 10.0f;
  void Update() override;
};

class KelvorCarAnimator : public engine::Behaviour {
  KELVOR_TYPE(KelvorCarAnimator, engine::Behaviour)

 public:
  engine::Ref<engine::VehicleController> targetCar;
  engine::Ref<engine::Rigidbody> carRigidbody;
  bool carInForward = false;
  bool carInBackward = false;
  bool lockIsKinematicFlag = false;
  glm::vec3 oldPosition{0.0f};
  glm::quat oldRotation{1, 0, 0, 0};
  engine::Ref<engine::Transform> kelvorRoot;
  engine::Ref<KelvorBehaviourControl> kelvor;
  std::function<void()> kelvorCallBack;
  std::vector<engine::Ref<WheelRotationAdjust>> wheelRotationAdjustList;
  engine::Ref<engine::Transform> backwardPivotTransform;
  glm::vec3 targetOpenContainerPosition{0.0f};
  glm::vec3 carMoveConfigure{3.0f, 3.0f, 1.0f};
  std::function<void()> carForwardCallBack, carBackwardCallBack;
  // The truck's set-up calls Init at start (off for tests that build the
  // truck piece by piece).
  bool initOnStart = true;

  float moveForwardOffset() const { return carMoveConfigure.x; }
  float moveBackwardOffset() const { return carMoveConfigure.y; }
  float moveDuration() const { return carMoveConfigure.z; }

  void CollectionTrash(std::function<void()> callback);
  void CollectionTrash() { CollectionTrash(nullptr); }
  void ClearTrash(std::function<void()> callback);
  void ClearTrash() { ClearTrash(nullptr); }
  void OpenCapClampAction(std::function<void()> callback);
  void OpenCapClampAction() { OpenCapClampAction(nullptr); }
  void Init();
  void GetRequireComponents();
  void GetWheelRotationAdjustList();

  void CarForward(std::function<void()> next);
  void CarBackward(std::function<void()> next);
  void SkipCarForward();
  void SkipCarBackward();
  void RotationWheel(float distance, float time);
  void EndRotationWheel();
  void ToggleCarRigidbodyIsKinematic(bool flag);

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void StartCollectTrashAfterCheckWorker();
  void CheckTrashcanWorkerState();
  void CheckCloseClamp(std::function<void()> next);
  void EndCollectionTrash();
  void EndClearTrash();
  void EndOpenCapClampAction();
  void FinishCarForward();
  void FinishCarBackward();
  void StoreTransformInfo();
  void ReplaceWithOldTransformInfo();
  void HoldLock();
  bool LevelWon() const;
  void View(ActionFlags flag, bool skip);
  void Post(const char* name);
  glm::vec3 forwardTarget_{0.0f};
  glm::quat backwardRotation_{1, 0, 0, 0};
};
