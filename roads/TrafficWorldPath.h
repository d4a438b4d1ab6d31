#pragma once
// Turns a crossing route and a navigation's two ends into the world polyline
// drawn by the markers and compared between candidate routes: trims the
// crossings the ends make unnecessary, collects the control points of the end
// roads and of the lanes between the remaining crossings, and adds the ends.
#include <vector>

#include <glm/glm.hpp>

#include "engine/spline/Spline.h"
#include "roads/TrafficCrossPath.h"

class TrafficNavigationPath;

class TrafficWorldPath : public TrafficCrossPath {
 public:
  using CP = engine::SplineControlPoint;

  float pathLength = -1.0f;
  std::vector<engine::Ref<TrafficCross>> availableCrossList;
  std::vector<engine::Ref<CP>> startSegmentPath;
  std::vector<engine::Ref<CP>> middleSegmentPath;
  std::vector<engine::Ref<CP>> endSegmentPath;
  std::vector<glm::vec3> worldPathPoints;

  // Shared scratch of every build (main thread only).
  static std::vector<engine::Ref<engine::Spline>> tempRoads;
  static bool inverseRoad;

  TrafficWorldPath() = default;
  explicit TrafficWorldPath(std::vector<engine::Ref<TrafficCross>> crosses) : TrafficCrossPath(std::move(crosses)) {}

  void Clear() override;
  void CaculatePath(TrafficNavigationPath& navigation, bool roadPathChanged);
  float GetWorldPathLength(bool forceCaculate);

 private:
  void Trim(TrafficNavigationPath& nav);
  void EndParts(TrafficNavigationPath& nav);
  void MiddlePart(TrafficNavigationPath& nav);
  void Points(TrafficNavigationPath& nav);
};
