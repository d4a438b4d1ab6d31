#pragma once
// The route finder of the world scene: keeps every live navigation between
// two moving objects up to date once a frame, and answers nearest-road
// questions. It attaches each end to the road network, picks the best of four
// routes of the crossing path table (prepared with the scene; nothing is
// searched at run time) when the attachment changes, and hands the chosen
// route to the world path builder and the markers.
//
// The class also carries the network's static utilities (point lists,
// lengths, the U-turn cull, box tests, nearest elements) and the set-up
// operations run while the world is authored. Main thread only: the scratch
// lists are shared by every search.
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/spline/Spline.h"
#include "roads/TrafficCross.h"
#include "roads/TrafficCrossPath.h"
#include "roads/TrafficNavigationItems.h"
#include "roads/TrafficNavigationPath.h"
#include "roads/TrafficNavigationSpecialArea.h"
#include "roads/TrafficWorldPath.h"

class MiniMap;

enum class TrafficCrossSearchOption : int { AllCross = 0, NearCross = 1 };

class TrafficNavigation : public engine::Behaviour {
  KELVOR_TYPE(TrafficNavigation, engine::Behaviour)

 public:
  using Road = engine::Spline;
  using CP = engine::SplineControlPoint;
  using CrossList = std::vector<engine::Ref<TrafficCross>>;
  using NavigationRef = std::shared_ptr<TrafficNavigationPath>;

  // --- tuning (scene data)
  float closeDistanceThreshold = 10.0f;
  float cullInverseThreshold = 30.0f;
  float singleLaneWidth = 3.5f;
  int nearCrossCount = 10;
  bool showBlockToRoadPath = false;
  bool useInveRoadPoint = true;
  float pointRecaculateMoveOffset = 1.0f;
  bool supportInverse = true;
  bool cullInversePointFlag = true;
  TrafficWorldNavigationItems worldNavigationPathConfigure;
  TrafficMapNavigationItems mapNavigationPathConfigure;
  bool setDontDestory = false;
  bool autoInActiveRoads = false;
  float inactiveRoadDelay = 5.0f;
  // --- the network (scene data, filled at set-up)
  engine::Ref<engine::Transform> roadParent;
  std::vector<engine::Ref<Road>> trafficRoads;
  engine::Ref<engine::Transform> crossParent;
  CrossList crossList;
  engine::Ref<engine::Transform> specialAreaRoadParent;
  std::vector<engine::Ref<TrafficNavigationSpecialRoads>> specialAreaRoadList;
  engine::Ref<engine::Transform> specialNavigationAreaParent;
  std::vector<engine::Ref<TrafficNavigationSpecialArea>> specialNavigationAreaList;
  float forceAllCrossTimeInterval = 1.0f;
  float forceAllCrossTimeLeft = -1.0f;
  TrafficCrossSearchOption crossSearchType = TrafficCrossSearchOption::NearCross;
  // --- run time
  // The live navigations, updated in list order. A navigation taken out of
  // the list has its markers destroyed at the next update.
  std::vector<NavigationRef> targetNavigationList;
  std::map<int, std::map<int, std::unique_ptr<TrafficCrossPath>>> crossPathDictionary;  // by crossing instance id
  std::vector<TrafficCrossPath> crossPathList;  // the crossing path table, N x N

  // --- static copies of the tuning (refreshed at wake and after each update)
  static float staticDistanceThreshold;
  static float staticCullInverseThreshold;
  static float staticLaneWidth;
  static int staticNearCrossCount;
  static bool staticShowBlockToRoadPath;
  static bool staticUseInveRoadPoint;

  static TrafficNavigation* GetInstance();

  // --- lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- navigations
  TrafficNavigationPath* AddNavigation(engine::Transform* source, engine::Transform* target, NavigationOption option);
  TrafficNavigationPath* GetNavigationPath(const engine::Transform* source, const engine::Transform* target) const;
  TrafficNavigationPath* ChangeNavigationPoint(TrafficNavigationPath* navigation, engine::Transform* newSource,
                                               engine::Transform* newTarget);
  TrafficNavigationPath* ChangeNavigationMapParent(TrafficNavigationPath* navigation, MiniMap* map);
  void DeleteNavigation(const engine::Transform* source, const engine::Transform* target);
  void DeleteNavigation(TrafficNavigationPath* navigation);
  void ClearNavigations();
  void ToggleNavigation(bool flag);
  void ToggleNavigation();
  void UpdateNavigationPath(TrafficCrossSearchOption option);
  void UpdateNavigationPath(TrafficNavigationPath* navigation, TrafficCrossSearchOption option);
  bool CheckUseAllCrossList();
  void UpdateStaticConfigureValues();
  void InactiveRoads();

  // --- the update's steps
  void UpdateNavigationPoint(TrafficNavigationPoint& point,
                             const std::vector<engine::Ref<TrafficNavigationSpecialRoads>>& specialRoads,
                             TrafficCrossSearchOption option);
  void UpdateNearstPath(TrafficNavigationPath& navigation);
  TrafficCrossPath* GetNearstCrossPath(const TrafficCross* source, const TrafficCross* target);
  TrafficWorldPath* GetAndAddTrafficWorldPath(std::vector<std::unique_ptr<TrafficWorldPath>>& list, int index);
  static void GetNearstWorldPath(TrafficNavigationPath& navigation, std::vector<std::unique_ptr<TrafficWorldPath>>& list,
                                 bool clearFlag);
  static TrafficWorldPath* GetNearstPath(std::vector<std::unique_ptr<TrafficWorldPath>>& list);
  static int GetNearstPathIndex(std::vector<std::unique_ptr<TrafficWorldPath>>& list);
  static TrafficCrossPath* GetNearstPath(std::vector<TrafficCrossPath>& list);
  static int GetNearstPathIndex(std::vector<TrafficCrossPath>& list);
  void ClampTrafficCrossPath(std::vector<std::unique_ptr<TrafficWorldPath>>& list, int mostCount);

  // --- markers
  static void DrawNavigationPathItems(const std::vector<glm::vec3>& points, engine::Transform* parent,
                                      std::vector<engine::Ref<engine::GameObject>>& pool,
                                      const engine::GameObject* prefab, float lengthUnit, bool straightItemFlag);
  static void DrawNavigationPathItems(const std::vector<glm::vec3>& points, MiniMap* map, bool useMapScale,
                                      std::vector<engine::Ref<engine::ui::Image>>& pool,
                                      const engine::GameObject* prefab, float lengthUnit, bool straightItemFlag);
  static void ClampNavigationPathWorldItems(int pointCount, std::vector<engine::Ref<engine::GameObject>>& pool,
                                            bool straightItemFlag, bool destroyFlag);
  static void ClampNavigationPathItems(int pointCount, std::vector<engine::Ref<engine::ui::Image>>& pool,
                                       bool straightItemFlag, bool destroyFlag);

  // --- geometry utilities
  static void AddPointToList(std::vector<glm::vec3>& list, const glm::vec3& position, float minOffset);
  static void AddPointToList(std::vector<glm::vec3>& list, const std::vector<engine::Ref<CP>>& controlPoints);
  static void AddPointToList(std::vector<engine::Ref<CP>>& list, const Road* road, int startIndex, int endIndex);
  static float GetPathLenght(const std::vector<glm::vec3>& points);
  static float GetPathLenght(const CrossList& crosses);
  static bool IsInversePoint(const glm::vec3& first, const glm::vec3& second, const glm::vec3& third, float laneWidth,
                             float cullDistanceThreshold, bool detectCullDistance);
  static void CullInversePoint(std::vector<glm::vec3>& points, float laneWidth, float cullDistanceThreshold,
                               bool inNearRange, const glm::vec3& sourcePosition, const glm::vec3& targetPosition);
  static glm::vec3 GetNearstSegmentPoint(const glm::vec3& target, const glm::vec3& point1, const glm::vec3& point2);
  static bool CheckInRange(const engine::BoxCollider* box, const glm::vec3& position, bool ignoreUp);
  static bool CheckInRange(const glm::vec3& position, const glm::vec3& centerOffset, const glm::vec3& size,
                           bool ignoreUp);
  static bool CheckInRange(float coordinate, float centerOffset, float size, bool ignoreUpLimit, bool ignoreDownLimit);
  static TrafficCross* GetNearstCross(const CrossList& crosses, const glm::vec3& position);
  static Road* GetNearstRoad(const std::vector<engine::Ref<Road>>& roads, const glm::vec3& position,
                             glm::vec3& nearstWorldPosition, float& tf);
  static Road* GetNearstRoad(const std::vector<engine::Ref<Road>>& roads, const glm::vec3& position,
                             glm::vec3& nearstWorldPosition);
  static Road* GetNearstRoad(const std::vector<engine::Ref<Road>>& roads, const glm::vec3& position);
  static float GetNearestPointTF(const Road* road, const glm::vec3& world, glm::vec3& nearestWorld);
  static CP* GetNearestPoint(const Road* road, const glm::vec3& world, glm::vec3& nearestWorld, float& tf);
  static CP* RoadPathTfToSegment(const Road* road, float tf);
  static glm::vec3 RoadPathWorldPosition(const Road* road, float tf);
  static glm::vec3 RoadPathWorldPosition(const Road* road, const glm::vec3& localPosition);
  static glm::vec3 RoadPathLocalPosition(const Road* road, const glm::vec3& worldPosition);
  static glm::vec3 TfToUpward(const Road* road, float tf);
  static glm::vec3 TfToForward(const Road* road, float tf);
  static glm::vec3 TfToRightward(const Road* road, float tf);
  static void DestroyObject(engine::Object* object);
  static void RemoveStraightPoints(Road* road, float maxAngle);
  void RemoveStraightPoints();
  // Keyed store of crossing routes (authoring aid; a second filing of a pair
  // replaces the first).
  TrafficCrossPath* AddCrossPath(const CrossList& crosses, int index, int count, bool reverse);
  TrafficCrossPath* AddCrossPath(std::unique_ptr<TrafficCrossPath> route);
  TrafficCrossPath* AddInverseCrossPath(const TrafficCrossPath& route);
  TrafficCrossPath* GetDictionaryCrossPath(const TrafficCross* source, const TrafficCross* target);

  // --- network queries
  static TrafficNavigationSpecialArea* CheckSpeicalAreaRange(
      const std::vector<engine::Ref<TrafficNavigationSpecialArea>>& list, const glm::vec3& position);
  static TrafficNavigationSpecialRoads* CheckSpeicalAreaRange(
      const std::vector<engine::Ref<TrafficNavigationSpecialRoads>>& list, const glm::vec3& position);
  static TrafficCrossGroup* CheckSpeicalAreaRange(const std::vector<engine::Ref<TrafficCrossGroup>>& list,
                                                  const glm::vec3& position);
  static CrossList& GetNearstCross(CrossList& target, const CrossList& candidates, const glm::vec3& position, int count);
  static Road* GetNearstRoad(const TrafficCross* cross, const glm::vec3& position, glm::vec3& nearstWorldPosition,
                             float& tf, bool directionFlag);
  static Road* GetNearstRoad(const CrossList& crosses, const glm::vec3& position, glm::vec3& nearstWorldPosition,
                             float& tf);
  // The nearest point of the whole network; none (logged) without a road.
  static CP* GetNearstPointTraffic(const glm::vec3& position, glm::vec3& nearstWorldPosition, float& tf);
  CP* GetNearstPoint(const glm::vec3& position, glm::vec3& nearstWorldPosition, float& tf) const;
  // The nearest road point and the heading there; false (nothing written)
  // without a road.
  bool GetNearstPoint(const glm::vec3& position, glm::vec3& targetPosition, glm::vec3& targetRotation) const;
  bool SetToNavigationPosition(const glm::vec3& position, engine::Transform* target, bool rotationFlag) const;

  // --- set-up (authoring)
  void GetRoadsAndCross();
  void InitTraffic();

  // Shared scratch of the searches.
  static CrossList tempCacheTrafficCrossList;
  static std::vector<float> tempCacheCrossDistances;
  static std::vector<int> tempCacheCrossIndexs;
  static std::vector<engine::Ref<TrafficNavigationSpecialArea>> cacheInRangeAreas;
  static std::vector<engine::Ref<TrafficNavigationSpecialRoads>> cacheInRangeRoads;
  static std::vector<engine::Ref<TrafficCrossGroup>> cacheInRangeCrossGroups;

 private:
  void UpdateOne(TrafficNavigationPath& navigation, TrafficCrossSearchOption option);
  void DropUnlisted();
  void Fail(TrafficNavigationPath& navigation, const std::string& why);

  static engine::Ref<TrafficNavigation> instance_;
  std::vector<NavigationRef> known_;  // every navigation made here that still has markers
  int sceneLoadedId_ = 0;
};
