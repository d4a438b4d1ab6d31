#pragma once
// A Level-mode can: it keeps one of its trash models, is connected to the
// truck's arm, emptied (HasClear: its zone and arrow are hidden) and
// disconnected again.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

class TrashcanPickUpZone;

class TrashcanControl : public engine::Behaviour {
  KELVOR_TYPE(TrashcanControl, engine::Behaviour)

 public:
  float trashWeight = 10.0f;
  engine::Ref<engine::Transform> arrowPosition;
  engine::Ref<engine::Transform> canBody;
  engine::Ref<engine::Transform> canCap;
  engine::Ref<engine::Transform> canCapHingeJointTempParent;
  glm::vec3 canCapHingeJointTempParentTargetRotaiton{0.0f};
  engine::Ref<engine::Transform> trashcanTriggerTransform;
  engine::Ref<TrashcanPickUpZone> trashcanConnectInfo;  // the can's pick-up zone (a TrashcanConnectInfo)
  std::vector<engine::Ref<engine::GameObject>> trashes;
  engine::Ref<engine::GameObject> currentTrash;
  bool _hasClearFlag = false;
  std::function<void()> connectTrashcanCallBack, disconnectTrashcanCallBack;

  bool HasClear() const { return _hasClearFlag; }
  void HasClear(bool v);
  void RandomTrash();
  void AdjustCanCapHingeJoint();
  void SetTrashParent(engine::Transform* p);
  void ConnectTrashcan(engine::Transform* targetParent, std::function<void()> callback);
  void DisconnectTrashcan(std::function<void()> callback);
  void FinishConnectTrashcan();
  void FinishDisconnectTrashcan();

  void Start() override;
};
