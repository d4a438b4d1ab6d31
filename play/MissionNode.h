#pragma once
// Mission steps: settings-carrying layout objects that form a tree through
// the object hierarchy. Siblings run one after another through jumps (next,
// back, jump to an index); a parent step starts its children one at a time
// or all together. The concrete steps derive from MissionNode.
#include <string>
#include <vector>

#include "play/EasyPrefabNode.h"

class MissionNode : public EasyPrefabExData {
  KELVOR_TYPE(MissionNode, EasyPrefabExData)

 public:
  enum class MissionState : int { None = 0, Inited = 1, Running = 2, Done = 3 };
  enum class JumpType : int { NEXT = 0, BACK = 1, JUMP = 2 };

  bool isParent = false;
  bool isParallel = false;
  bool isAutoComplete = false;
  bool isCompleteParent = false;
  std::string nodeName;
  MissionState missionState = MissionState::None;
  JumpType jumpType = JumpType::NEXT;
  int JumpTo = 0;

  void GetExData() override;
  void SetExData(const std::vector<EasyPrefabsStringData>& list) override;
  virtual void MissionInit();
  virtual void MissionStart();
  virtual void MissionComplete();
  void MissionJump();
  void SetMissionState(MissionState state);
  void SetMissionName() {}  // authoring aid; nothing during play

  bool isActive() const { return missionState == MissionState::Running; }
  bool isCompleteted() const { return missionState == MissionState::Done; }

  void Start() override { MissionInit(); }

 private:
  void StartSibling(int index);
};

template <>
std::string EasyPrefabTypeName<MissionNode::JumpType>();

// A plain step without additions.
class MClickMissionNode : public MissionNode {
  KELVOR_TYPE(MClickMissionNode, MissionNode)
};

// The step that wins the level: posts "MissionComplete" (sender: itself)
// after the base start.
class SuccessNode : public MissionNode {
  KELVOR_TYPE(SuccessNode, MissionNode)

 public:
  void MissionStart() override;
};

// A component without behaviour.
class MissionCtrl : public engine::Behaviour {
  KELVOR_TYPE(MissionCtrl, engine::Behaviour)
};
