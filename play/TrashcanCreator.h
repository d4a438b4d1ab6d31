#pragma once
// The content root of a level template ("Level/Level" + number,
// "Level/FreeMode"): rebuilds the layout, lists the mission steps, starts the
// first one half a second later and tells when the last one is done. What the
// collect steps add (the level's garbage total) comes with those steps.
#include <string>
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
  // The resource path the content came from, for messages ("Level/Level7";
  // the object's name when unset), and where the city keeps its can spots.
  std::string layoutName;
  std::string canSpotRoot = "City/CanSpots";
  // Set by Level mode before LevelInit: the layout must hold the truck's
  // start step (a level without one would never place the truck).
  bool needsStartStep = false;
  // The heaviest can a layout may set ("canWeight").
  static constexpr float kMaxCanWeight = 1000.0f;

  float targetTrashWeight() const { return TrashExitWeight + trashInitWeight; }
  bool GetIsDayTime() const { return isDayTime; }
  // Rebuilds the layout, lists the steps and starts the first child's step
  // after 0.5 s of game time. A broken layout (a record without a template,
  // no step at all, a can weight outside 0..kMaxCanWeight, an unknown car
  // type, no start step where one is needed, found at once; a can spot that the city lacks, found when
  // the first step is due, as the city loads with the scene) is logged once,
  // naming the layout, nothing starts, and the play scene's level fails:
  // LayoutError() tells why.
  void LevelInit();
  const std::string& LayoutError() const { return layoutError_; }
  // True when the last listed step is done; false (logged once) for a layout
  // without steps.
  bool CheckMissionFinish();

  void Awake() override;

 private:
  std::string CheckLayout(const EasyPrefabNode& holder) const;
  std::string CheckSpots();
  void Unplayable(const std::string& why);

  engine::Tween start_;
  bool warnedEmpty_ = false;
  std::string layoutError_;
};
