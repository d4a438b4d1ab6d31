#pragma once
// The play scene's follow-camera rig: a rig object that follows a target with
// damped angles and distance, and its child "AnchorPoint" that holds the
// camera at the preset's offset and distance. Named presets
// (SmoothFollowData) say what the rig does; vehicles carry named camera
// anchors (SpecialCameraView) to which the camera can be attached outright.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIEvent.h"

enum class CameraMotionType : int { Axle3LerpMode = 0, AxleSingleLerpMode = 1 };
enum class SmoothFollowUpdateType : int { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

struct SmoothFollowData {
  KELVOR_STRUCT(SmoothFollowData)
 public:
  std::string name = "Camera";
  CameraMotionType motionType = CameraMotionType::Axle3LerpMode;
  float distance = 10.0f;
  float distanceDamping = 5.0f;
  glm::vec3 rotationVec3Damping{1.0f, 1.0f, 1.0f};
  float singleRotationDamping = 1.0f;
  bool usePositionDamping = false;
  glm::vec3 positionDamping{0.0f};
  bool useJumpRoateEffect = false;
  bool useShake = false;
  bool useLineRotate = false;
  bool useLineMove = false;
  glm::vec3 rotateSpeed{0.0f};
  glm::vec3 lineMoveSpeed{0.0f};
  float jumpRotateValue = 1.0f;
  float jumpMaxAngle = 20.0f;
  float jumpMinAngle = -20.0f;
  float distanceScale = 1.0f;
  glm::vec3 angleOffset{0.0f};
  glm::vec3 positionOffset{0.0f};
  bool isDetectWall = false;
  uint32_t cullLayer = 0;
  engine::Ref<engine::Transform> singleTarget;
  bool isUselerp = true;

  SmoothFollowData Copy() const { return *this; }
};

class SmoothFollow : public engine::Behaviour {
  KELVOR_TYPE(SmoothFollow, engine::Behaviour)

 public:
  SmoothFollowUpdateType updateType = SmoothFollowUpdateType::Update;
  engine::Ref<engine::Transform> target;
  SmoothFollowData nowFollowData;
  glm::vec3 crossWallOffset{0.0f};
  std::vector<SmoothFollowData> cameraList;
  glm::vec3 wantAngle{0.0f};
  glm::vec3 wantPosition{0.0f};
  float jumpangleOffset = 0.0f;
  engine::Ref<engine::Transform> AnchorPoint;
  SmoothFollowData sfdsave;
  bool fixPosition = true;
  glm::vec3 oldSpeed{0.0f};
  glm::vec3 targetSpeed{0.0f};
  engine::Ref<engine::Transform> nextTarget;
  float oldDistance = 0.0f;
  float rayKeepTime = 0.0f;
  engine::ui::UIEvent<engine::Transform*, SmoothFollowData*> OnChangeTarget, OnChangeCamera;
  engine::Ref<engine::Transform> preTransform;
  bool isShaking = false;

  // The preset in use: the copy in nowFollowData, or after an override that
  // matched it, the list entry itself.
  SmoothFollowData& now();
  bool usesListEntry() const { return nowEntry_ >= 0; }

  void ChangeCameraByName(const std::string& getCameraName, bool smooth);
  void UpdateCamera(bool ignoreTimedeltaTime);
  // Applies a preset; null logs "没有这个名字的摄像头." and keeps the view.
  void GetCameraValue(SmoothFollowData* data, bool smooth);
  SmoothFollowData* ReturnCamera(const std::string& name);
  void ChangeCameraByNameWithFade(const std::string& name, float ftime, float keeptime);
  void FadeChange();
  void OverrideCamera(const SmoothFollowData& cdata, engine::Transform* ntarget);
  void OverrideCamera(const SmoothFollowData& cdata) { OverrideCamera(cdata, nullptr); }
  void FreashCameraData(const std::string& name, const SmoothFollowData& data);
  void GiveSingleTarget(engine::Transform* t);
  void ChangeTargetAtNext(engine::Transform* t) { nextTarget = engine::Ref<engine::Transform>(t); }
  void ChangeTargetNow(engine::Transform* t);
  void ShakeCamera(float duration, float strength, int vibrato, float randmness, bool snapping);
  void ShakeOver();
  void FixPosition(const glm::vec3& position);

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  int nowEntry_ = -1;
  engine::Tween shake_;
};

struct SpecialView {
  KELVOR_STRUCT(SpecialView)
 public:
  std::string viewName;
  engine::Ref<engine::Transform> targetTransform;
  std::string ToString() const;
};

class SpecialCameraView : public engine::Behaviour {
  KELVOR_TYPE(SpecialCameraView, engine::Behaviour)

 public:
  std::vector<SpecialView> specialViewList;
  // The first view of that name (with a transform when checkTransform), or null.
  SpecialView* SetSpecialView(const std::string& targetName, bool checkTransform);
  void AddSpecialView(const std::string& targetName, engine::Transform* targetTransform);
  // Editing tool: an empty entry for each name that no entry has.
  void FillSpecialView(const std::vector<std::string>& viewNames);
  // The same with the view names of the scene's play-scene controller.
  void FillSpecialView();
};

class AdditionSpecialView : public engine::Behaviour {
  KELVOR_TYPE(AdditionSpecialView, engine::Behaviour)

 public:
  engine::Ref<SpecialCameraView> specialCameraView;
  std::string targetName;
  void Start() override;
};

class OverrideVunoCamera : public engine::Behaviour {
  KELVOR_TYPE(OverrideVunoCamera, engine::Behaviour)

 public:
  bool isAuto = true;
  bool isAwalysEnable = false;
  bool useSelfToSingle = false;
  engine::Ref<SmoothFollow> nowCamera;
  std::vector<SmoothFollowData> changeDatas;
  std::string cameraName;
  engine::Ref<engine::Transform> cameraTarget;
  SmoothFollowData cameraData;

  void OverrideTargetDatas();
  void OverrideTargetData(SmoothFollow* camera);
  void ReadNowCameraData();
  void AddToChangdeData() { changeDatas.push_back(cameraData); }
  void OnEnable() override;
  void Start() override;
};

// Data-only pieces of the camera buttons.
class CarBackCameraDeal : public engine::Behaviour {
  KELVOR_TYPE(CarBackCameraDeal, engine::Behaviour)

 public:
  bool useAngel = false;
  engine::Ref<SmoothFollow> followcamera;
  void Start() override { followcamera = engine::Ref<SmoothFollow>(GetComponent<SmoothFollow>()); }
};

class CarCameraButton : public engine::Behaviour {
  KELVOR_TYPE(CarCameraButton, engine::Behaviour)

 public:
  std::string cameraName;
};

class UseCarBackCameraTrigger : public engine::Behaviour {
  KELVOR_TYPE(UseCarBackCameraTrigger, engine::Behaviour)
};
