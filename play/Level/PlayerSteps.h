#pragma once
// Level steps that wait for the player: drive through a guide point, open or
// close a door (at once or when something enters its triggers), read a tip
// shown over a frozen game, and see an in-game tutorial.
#include <string>
#include <vector>

#include "play/InGameTutorial.h"
#include "play/MissionNode.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
}  // namespace engine

class GuidePointNode : public MissionNode {
  KELVOR_TYPE(GuidePointNode, MissionNode)

 public:
  engine::Ref<engine::GameObject> view;
  bool isOther = false;
  std::vector<engine::Ref<engine::Material>> materials;
  std::vector<engine::Ref<engine::MeshRenderer>> garbageCanMesh;

  void GetExData() override;
  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void MarkRed();
};

class DoorNode : public MissionNode {
  KELVOR_TYPE(DoorNode, MissionNode)

 public:
  bool isOpen = true;
  std::string doorName = "Door";
  std::string doorSoundName = "Door_Open";
  engine::Ref<engine::GameObject> view;
  std::vector<engine::Ref<engine::Collider>> triggerColliders;
  std::string specialKeyWord;
  // Every layer by default: a door step whose mask was never set still opens.
  uint32_t triggerLayers = 0xffffffffu;

  void ToggleCollider(bool flag);
  void ShowDoorTween();
  bool CheckTriggerCondition(engine::Collider& other) const;

  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

class TipNode : public MissionNode {
  KELVOR_TYPE(TipNode, MissionNode)

 public:
  bool readOver = false;
  float delayTime = 1.0f;
  engine::Ref<engine::GameObject> tip;

  void ShowTip();

  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;
  void Update() override;
};

class TutorialNode : public MissionNode {
  KELVOR_TYPE(TutorialNode, MissionNode)

 public:
  InGameTutorial::TutorialTarget target = InGameTutorial::TutorialTarget::None;
  bool allShowTutorialEveryTime = true;
  float delayTime = 1.0f;
  bool requireStaticState = false;
  bool hasStartTutorial = false;

  void StartTutorial();

  void GetExData() override;
  void MissionStart() override;
  void Update() override;
};
