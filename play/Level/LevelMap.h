#pragma once
// Level-building data and dressing: the level map's lists of can spawn points,
// station parking zones and start points (LevelMap, with its spawn points
// TrashMakerPoint), a component that snaps its object to one of two fixed
// places (AutoReviseCarPark), and marker components without behaviour.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

class ParkArea;
class TrashcanConnectInfo;
class TrashcanBarrier;

// A can spawn point of a level map.
class TrashMakerPoint : public engine::Behaviour {
  KELVOR_TYPE(TrashMakerPoint, engine::Behaviour)

 public:
  bool isBusyNow = false;
  engine::Ref<TrashcanConnectInfo> trashcanConnectInfo;
  engine::Ref<TrashcanBarrier> trashcanBarrier;  // a can without pick-up zone placed here

  // Replaces what stands here by a copy of `targetPrefab` at the point's pose.
  TrashcanConnectInfo* SetTrashcanConnect(engine::GameObject* targetPrefab);
};

class LevelMap : public engine::Behaviour {
  KELVOR_TYPE(LevelMap, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> carStartPointPrefab;
  std::vector<engine::Ref<engine::Transform>> carStartPointsList;
  engine::Ref<engine::Transform> trashfactoryTransform;
  engine::Ref<ParkArea> trashFactoryParkAreaPrefab;
  std::vector<engine::Ref<ParkArea>> trashFactoryParkAreaList;
  engine::Ref<TrashMakerPoint> trashPointPrefab;
  std::vector<engine::Ref<TrashMakerPoint>> trashPointList;
  engine::Ref<engine::Transform> root;
  std::string parentKeyStr;
  static engine::Ref<LevelMap> Instance;

  static LevelMap* GetInstance() { return Instance.get(); }
  std::vector<engine::Ref<TrashMakerPoint>>& GetTrashPointList();
  std::vector<engine::Ref<ParkArea>>& GetTrashFactoryParkAreaList();
  // The points of targetList within maxDistance (x and z) of targetTransform,
  // in order; empty for no list.
  static std::vector<engine::Ref<TrashMakerPoint>> GetAvailableTrashMakerPointList(
      float maxDistance, const std::vector<engine::Ref<TrashMakerPoint>>* targetList,
      const engine::Transform* targetTransform);
  void SearchChildrenTrashPointList();
  void SearchChildrenTrashPointList(engine::Transform* target, std::vector<engine::Ref<TrashMakerPoint>>& result);
  // `count` zones of the list at random, in list order; empty for count <= 0.
  std::vector<engine::Ref<ParkArea>> RandomTrashFactoryParkArea(int count) const;
  engine::Transform* RandomCarStartPoint() const;

  void Awake() override;
  void OnDestroy() override;
};

class AutoReviseCarPark : public engine::Behaviour {
  KELVOR_TYPE(AutoReviseCarPark, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> Rubbish_ctiy;
  engine::Ref<engine::Transform> Rubbish_country;
  glm::vec3 ctiypos{-758.76f, 20.56f, 547.36f};
  glm::vec3 countrypos{292.47f, 42.14f, -245.75f};

  void Start() override;
};

// Markers without behaviour.
class TrashFactoryPoint : public engine::Behaviour {
  KELVOR_TYPE(TrashFactoryPoint, engine::Behaviour)
};
class DoorTrigger : public engine::Behaviour {
  KELVOR_TYPE(DoorTrigger, engine::Behaviour)
};
class AssistDrop : public engine::Behaviour {
  KELVOR_TYPE(AssistDrop, engine::Behaviour)
};
class TaskArrowControl : public engine::Behaviour {
  KELVOR_TYPE(TaskArrowControl, engine::Behaviour)
};
class TaskArrowListControl : public engine::Behaviour {
  KELVOR_TYPE(TaskArrowListControl, engine::Behaviour)

 public:
  engine::Ref<TaskArrowControl> taskArrowControls;
};
