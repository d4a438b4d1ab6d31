/*
 * Runs a tree of mission steps by direct calls: starting a step marks it Running and may start its
 * children, completing it marks it Done, may complete the parent and then jumps to a sibling.
 * Jumps work on sibling indexes, so the order of the children in the hierarchy is the order of the
 * mission. Start, complete and jump call each other on one call stack, so a chain of
 * auto-completing steps runs through without waiting for a frame.
 */
#include "play/MissionNode.h"

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "play/TrashcanCreator.h"

using engine::GameObject;
using engine::Transform;

static bool g_missionEnums = [] {
  engine::RegisterEnum<MissionNode::MissionState>("MissionNode+MissionState",
                                                  {{"None", MissionNode::MissionState::None},
                                                   {"Inited", MissionNode::MissionState::Inited},
                                                   {"Running", MissionNode::MissionState::Running},
                                                   {"Done", MissionNode::MissionState::Done}});
  engine::RegisterEnum<MissionNode::JumpType>("MissionNode+JumpType", {{"NEXT", MissionNode::JumpType::NEXT},
                                                                       {"BACK", MissionNode::JumpType::BACK},
                                                                       {"JUMP", MissionNode::JumpType::JUMP}});
  return true;
}();

KELVOR_REGISTER(MissionNode) {
  r.Field("isParent", &MissionNode::isParent);
  r.Field("isParallel", &MissionNode::isParallel);
  r.Field("isAutoComplete", &MissionNode::isAutoComplete);
  r.Field("isCompleteParent", &MissionNode::isCompleteParent);
  r.Field("nodeName", &MissionNode::nodeName);
  r.Field("missionState", &MissionNode::missionState);
  r.Field("jumpType", &MissionNode::jumpType);
  r.Field("JumpTo", &MissionNode::JumpTo);
  r.Method("MissionStart", &MissionNode::MissionStart);
  r.Method("MissionComplete", &MissionNode::MissionComplete);
}
KELVOR_REGISTER(MClickMissionNode) {}
KELVOR_REGISTER(MissionCtrl) {}
KELVOR_REGISTER(SuccessNode) {}

void SuccessNode::MissionStart() {
  MissionNode::MissionStart();
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "MissionComplete");
}

// Must return the same string under which JumpType is registered above.
template <>
std::string EasyPrefabTypeName<MissionNode::JumpType>() {
  return "MissionNode+JumpType";
}

void MissionNode::GetExData() {
  EasyPrefabExData::GetExData();
  // Taken from the object first, so that the nodeName registered at the end is the current name.
  nodeName = gameObject()->name();
  RegisterValue(jumpType, "jumpType");
  RegisterValue(JumpTo, "JumpTo");
  RegisterValue(isParent, "isParent");
  RegisterValue(isParallel, "isParallel");
  RegisterValue(isAutoComplete, "isAutoComplete");
  RegisterValue(isCompleteParent, "isCompleteParent");
  RegisterValue(nodeName, "nodeName");
}

void MissionNode::SetExData(const std::vector<EasyPrefabsStringData>& list) {
  EasyPrefabExData::SetExData(list);
  ApplyEnum(list, "jumpType", jumpType);
}

void MissionNode::MissionInit() { SetMissionState(MissionState::Inited); }

// Builds the name from nodeName instead of appending to the current one, so suffixes do not pile
// up: "Step1--Inited" becomes "Step1--Running". The old state is not checked, so a Done step can
// start again, as after a BACK jump.
void MissionNode::SetMissionState(MissionState state) {
  missionState = state;
  gameObject()->name(nodeName + "--" + engine::EnumName(state));
}

void MissionNode::MissionStart() {
  engine::Debug::Log(gameObject()->name() + " Mission Start", this);
  // Looks at the direct parent only; a step deeper in the tree leaves nowMissionNode alone.
  if (Transform* p = transform()->parent())
    if (auto* root = p->gameObject()->GetComponent<TrashcanCreator>()) root->nowMissionNode = engine::Ref<MissionNode>(this);
  SetMissionState(MissionState::Running);
  if (isParent) {
    Transform* t = transform();
    if (isParallel) {
      // Over a snapshot: a child's start may change the hierarchy.
      std::vector<engine::Ref<MissionNode>> kids;
      for (int i = 0; i < t->childCount(); ++i)
        if (auto* m = t->GetChild(i)->gameObject()->GetComponent<MissionNode>()) kids.emplace_back(m);
      for (auto& k : kids)
        if (MissionNode* m = k.get()) m->MissionStart();
    } else if (t->childCount() > 0) {
      // Only child 0 starts here; the later ones are reached through jumps.
      if (auto* m = t->GetChild(0)->gameObject()->GetComponent<MissionNode>()) m->MissionStart();
    }
  }
  // Does not wait for the children to finish, only for their start calls to return.
  if (isAutoComplete) MissionComplete();
}

void MissionNode::MissionComplete() {
  SetMissionState(MissionState::Done);
  // The parent completes, and makes its own jump, before this step jumps.
  if (isCompleteParent)
    if (Transform* p = transform()->parent())
      if (auto* parent = p->gameObject()->GetComponent<MissionNode>()) parent->MissionComplete();
  MissionJump();
}

void MissionNode::StartSibling(int index) {
  Transform* p = transform()->parent();
  if (!p || index < 0 || index >= p->childCount()) return;
  // A sibling without a MissionNode is not skipped over; the chain ends there.
  if (auto* m = p->GetChild(index)->gameObject()->GetComponent<MissionNode>()) m->MissionStart();
}

void MissionNode::MissionJump() {
  engine::Debug::Log(gameObject()->name() + " MissionJump : " + engine::EnumName(jumpType), this);
  Transform* p = transform()->parent();
  if (!p) return;
  const int i = transform()->GetSiblingIndex();
  const int n = p->childCount();
  // No wrap-around: with three siblings, NEXT from index 1 starts index 2, while NEXT from 2 and
  // BACK from 0 start nothing. JumpTo is a zero-based index among all children of the parent,
  // steps or not.
  switch (jumpType) {
    case JumpType::NEXT:
      if (i + 1 < n) StartSibling(i + 1);
      break;
    case JumpType::BACK:
      if (i > 0) StartSibling(i - 1);
      break;
    case JumpType::JUMP:
      if (JumpTo >= 0 && JumpTo < n) StartSibling(JumpTo);
      break;
  }
}
