#pragma once
// One live navigation between two moving objects, and its two ends. An end
// follows a transform and records where it stands on the road network (its
// crossing, near crossings, road, nearest road point and tf, special zones)
// with the values of the previous resolution, so the route finder can tell
// what changed. The navigation holds the candidate routes, the chosen one, the
// drawing option and its two marker sets.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"
#include "roads/TrafficNavigationItems.h"
#include "roads/TrafficWorldPath.h"

class TrafficCross;
class TrafficNavigationSpecialArea;
class TrafficNavigationSpecialRoads;

// Where a route is drawn (bit flags).
enum class NavigationOption : int { None = 0, Map = 1, World = 2, Both = 3 };
inline bool HasOption(NavigationOption o, NavigationOption flag) {
  return (static_cast<int>(o) & static_cast<int>(flag)) != 0;
}

class TrafficNavigationPoint {
 public:
  float moveOffset = 1.0f;
  engine::Ref<engine::Transform> point;
  glm::vec3 prePosition{0.0f};
  engine::Ref<TrafficNavigationSpecialRoads> specialRoad;
  engine::Ref<TrafficNavigationSpecialArea> specialArea;
  engine::Ref<TrafficCross> nearstCross;
  engine::Ref<TrafficCross> oldNearstCross;
  std::vector<engine::Ref<TrafficCross>> nearRangeCrossList;
  engine::Ref<engine::Spline> nearstRoad;
  engine::Ref<engine::Spline> oldNearstRoad;
  engine::Ref<engine::SplineControlPoint> nearstControlPoint;
  glm::vec3 nearstWorldPosition{0.0f};
  float tf = 0.0f;

  explicit TrafficNavigationPoint(engine::Transform* followed = nullptr) : point(followed) {}

  glm::vec3 PointPosition() const;
  glm::vec3 navigationPosition() const;
  int pointIndexBackward() const;
  int pointIndexForward() const { return pointIndexBackward() + 1; }
  bool CheckPositionChange() const;
  void FreshInfo();
  bool CheckNavigationCrossChange() const;
  bool CheckNavigationRoadChange() const;
  bool IsPointInConnect() const;
  bool IsPointOutConnect() const;
  TrafficCross* ConnectedCross() const;
  bool ConnectedCross(const TrafficCross* nextCross) const;
  engine::Spline* GetInverseConnectedRoad() const;
  void FreshInverRoadInfo(engine::SplineControlPoint* controlPoint, const glm::vec3& worldPoint, float newTf);
};

class TrafficNavigationPath {
 public:
  NavigationOption navigationOption = NavigationOption::None;
  TrafficWorldNavigationItems worldNavigation;
  TrafficMapNavigationItems mapNavigation;
  TrafficNavigationPoint sourcePoint;
  TrafficNavigationPoint targetPoint;
  bool cullInversePointFlag = true;
  bool supportInverse = true;
  TrafficWorldPath* crossPath = nullptr;  // ownPath_ or one of matchPaths
  int matchPathCount = 5;
  std::vector<std::unique_ptr<TrafficWorldPath>> matchPaths;

  TrafficNavigationPath(engine::Transform* source, engine::Transform* target);
  TrafficNavigationPath(const TrafficNavigationPath&) = delete;
  TrafficNavigationPath& operator=(const TrafficNavigationPath&) = delete;

  bool IsNullPoint() const;
  // True when the chosen route does not start at the source's crossing (its
  // nearest, or the one at the far end of its road) or does not end at the
  // target's; false without a chosen route.
  bool CheckPointCrossError() const;
  bool CheckNavigationCrossChange() const;
  bool CheckNavigationRoadChange() const;
  void CaculatePath(bool roadPathChanged);
  // Adopts the route (a candidate of matchPaths, or none).
  void CaculatePath(TrafficWorldPath* route, bool caculateRoad);
  // Drops the candidates and the chosen route (after a failed update).
  void ResetRoute();

  // --- markers
  void FreshPathNavigation();
  void FreshPathNavigation_World();
  void FreshPathNavigation_Map();
  void ClearNavigationPath();

  bool internalFailing = false;  // the last update failed (logged once)

 private:
  TrafficWorldPath ownPath_;
};
