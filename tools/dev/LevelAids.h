#pragma once
// Level-building aids: a random level builder that keeps a few mission
// objects and removes the rest, a recorder and stamper of parking positions,
// self-removing road points that merge into chains, a daily-bonus aid that
// pretends a day has passed, the table of scene names and a scene batcher.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class LevelCreator : public engine::Behaviour {
  KELVOR_TYPE(LevelCreator, engine::Behaviour)
 public:
  std::vector<engine::Ref<engine::GameObject>> missionlist;
  std::vector<engine::Ref<engine::GameObject>> finallist;
  engine::Ref<engine::Transform> startpoint;
  int number = 4;
  // Refused (logged, nothing changed) unless missionlist holds more than
  // `number` entries and finallist at least one.
  void CreartLevel();
};

struct AutoCreatePosition {
  KELVOR_STRUCT(AutoCreatePosition)
 public:
  engine::Ref<engine::GameObject> createObject;
  std::vector<glm::vec3> positionInfo;
  std::vector<glm::quat> rotationInfo;
  std::vector<engine::Ref<engine::GameObject>> CreatePosition;
};

class CreateCarParkPosition : public engine::Behaviour {
  KELVOR_TYPE(CreateCarParkPosition, engine::Behaviour)
 public:
  int currentType = 0;
  std::vector<engine::Ref<engine::GameObject>> createObjectes;
  std::vector<AutoCreatePosition> autoGenerate;
  std::vector<engine::Ref<engine::Transform>> CurrentRecoverPos;
  std::vector<bool> SelectPos;
  bool isRandom = false;
  void RecoverPos();
  // Selections past the recorded slots are skipped.
  void CreatePos();
  void ClearPos();

 private:
  AutoCreatePosition* set();
};

class RoadPoint : public engine::Behaviour {
  KELVOR_TYPE(RoadPoint, engine::Behaviour)
 public:
  engine::Ref<RoadPoint> next;
  void LoadCar() {}
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

class DailyBonusExample : public engine::Behaviour {
  KELVOR_TYPE(DailyBonusExample, engine::Behaviour)
 public:
  int d = 0;
  void OnOpen();
  void OneDayLater();
  // The local day (since the epoch, as the daily bonus keeps it) `daysBack` days before today.
  static int LocalDay(int daysBack);
};

struct SceneKeyName {
  static constexpr const char* cover = "Cover";
  static constexpr const char* garage = "Garage";
  static constexpr const char* levelSelect = "LevelSelect";
  static constexpr const char* ingame = "ingame";
  static constexpr const char* day = "Day";
  static constexpr const char* night = "Night";
};

class MultiplePrefabsManager : public engine::Behaviour {
  KELVOR_TYPE(MultiplePrefabsManager, engine::Behaviour)
};
class ParseProjectSetting : public engine::Behaviour {
  KELVOR_TYPE(ParseProjectSetting, engine::Behaviour)
};

// Static geometry under the object: the renderer already groups equal
// meshes and materials into one draw, so the start only reports how many
// renderers the object holds; ClearPre has no editor links to remove in this
// engine's scenes and removes nothing.
class BatchScene : public engine::Behaviour {
  KELVOR_TYPE(BatchScene, engine::Behaviour)
 public:
  void Start() override;
  void ClearPre() {}
};
