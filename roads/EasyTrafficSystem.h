#pragma once
// The NPC traffic spawner and its trigger points. Trigger points stand every
// `creatPointDistance` along every lane (placed while the city is authored);
// when the player's zone ("CarMainTrigger") reaches an empty point, the
// spawner makes one attempt there: at most one car a second, at probability
// `createProbality`, while fewer than `maxNpc` of its cars live.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"

class CreatCarTrigger;

class EasyTrafficSystem : public engine::Behaviour {
  KELVOR_TYPE(EasyTrafficSystem, engine::Behaviour)

 public:
  bool inActiveRoadAfterInit = false;
  engine::Ref<engine::Transform> roadsParent;
  std::vector<engine::Ref<engine::Spline>> roads;
  std::vector<engine::Ref<engine::GameObject>> npcPrefabLists;  // templates carrying an NpcCar
  std::vector<engine::Ref<engine::GameObject>> npcInstanceList;
  int maxNpc = 10;
  bool canUse = false;
  float creatPointDistance = 10.0f;
  engine::Ref<engine::Transform> carTriggerPointParent;
  float createProbality = 0.3f;
  float createCarIntervalLimit = 1.0f;
  float createCarLimitLeft = -1.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

  // One spawning attempt at a trigger point.
  void CreatCar(CreatCarTrigger* creatPoint);
  void SetCanUse() { canUse = true; }
  void SetAllRoadNoActive();

  // --- authoring (run while the city is built)
  void GetRoads();
  void ClearPoints();
  // Places the trigger points; a lane with fewer than two control points is
  // logged and gets none.
  void CreatPoints();

 private:
  // The templates that can make a car; broken ones are logged once and dropped.
  std::vector<engine::GameObject*> UsableTemplates();
  bool checkedTemplates_ = false;
};

class CreatCarTrigger : public engine::Behaviour {
  KELVOR_TYPE(CreatCarTrigger, engine::Behaviour)

 public:
  engine::Ref<EasyTrafficSystem> rootSystem;
  engine::Ref<engine::SplineControlPoint> target;
  std::vector<engine::Ref<engine::GameObject>> occupyCars;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The first control point of the road at or after tf; kept when none.
  void GetTarget(engine::Spline* road, float tf);
};
