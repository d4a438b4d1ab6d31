#pragma once
// A crossing route: the crossings from a source to a target, in driving
// order, and its length (-1 or any value not above 0: not computed). The
// entries of the crossing path table, and the base of the world path.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class TrafficCross;

class TrafficCrossPath {
  KELVOR_STRUCT(TrafficCrossPath)

 public:
  std::vector<engine::Ref<TrafficCross>> path;
  float crossPathLength = -1.0f;

  TrafficCrossPath() = default;
  // Takes the list as the route and measures it.
  explicit TrafficCrossPath(std::vector<engine::Ref<TrafficCross>> crosses);
  explicit TrafficCrossPath(const TrafficCrossPath* other);
  TrafficCrossPath(const TrafficCrossPath&) = default;
  TrafficCrossPath& operator=(const TrafficCrossPath&) = default;
  virtual ~TrafficCrossPath() = default;

  TrafficCross* startCross() const;
  TrafficCross* endCross() const;
  // The stored length unless forced or not computed (not above 0: a route of
  // fewer than two crossings is measured again at every request).
  float GetCrossPathLength(bool forceCaculate);
  void ResetToPresetPath(const TrafficCrossPath& crossTargetPath);
  virtual void Clear();
  bool CheckTrafficPath(const TrafficCross* sourceTraffic, const TrafficCross* targetTraffic) const;
  std::string GetCrossPathString() const;
};
