#pragma once
// The content root of a level template ("Level/Level" + number,
// "Level/FreeMode"): rebuilds the layout, lists the mission steps, starts the
// first one half a second later and tells when the last one is done. What the
// collect steps add (the level's garbage total) comes with those steps.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

class EasyPrefabNode;
class MissionNode;

class TrashcanCreator : public engine::Behaviour {
  KELVOR_TYPE(TrashcanCreator, engine::Behaviour)

 public:
  engine::Ref<EasyPrefabNode> prefabNodeParent;
  std::vector<engine::Ref<MissionNode>> missionList;
  engine::Ref<MissionNode> nowMissionNode;
  bool requireclearTrash = false;
  bool isDayTime = true;
  float TrashExitWeight = 0.0f;
  float trashInitWeight = 0.0f;
  static engine::Ref<TrashcanCreator> instance;

  float targetTrashWeight() const { return TrashExitWeight + trashInitWeight; }
  bool GetIsDayTime() const { return isDayTime; }
  // Rebuilds the layout, lists the steps and starts the first child's step
  // after 0.5 s of game time.
  void LevelInit();
  // True when the last listed step is done; false (logged once) for a layout
  // without steps.
  bool CheckMissionFinish();

  void Awake() override;

 private:
  engine::Tween start_;
  bool warnedEmpty_ = false;
};
