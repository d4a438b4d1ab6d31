/*
 * Holds one route of crossings with its length, which TrafficNavigation measures and which is then
 * reused until it is forced, cleared or replaced by another route's.
 */
#include "roads/TrafficCrossPath.h"

#include "roads/TrafficCross.h"
#include "roads/TrafficNavigation.h"

TrafficCrossPath::TrafficCrossPath(std::vector<engine::Ref<TrafficCross>> crosses) : path(std::move(crosses)) {
  GetCrossPathLength(false);
}
TrafficCrossPath::TrafficCrossPath(const TrafficCrossPath* other) {
  // A null pointer gives an empty route. Inside this constructor Clear runs as the base version,
  // even for a derived object.
  if (other) ResetToPresetPath(*other);
}

TrafficCross* TrafficCrossPath::startCross() const { return path.empty() ? nullptr : path.front().get(); }
TrafficCross* TrafficCrossPath::endCross() const { return path.empty() ? nullptr : path.back().get(); }

float TrafficCrossPath::GetCrossPathLength(bool forceCaculate) {
  if (!forceCaculate && crossPathLength > 0.0f) return crossPathLength;
  crossPathLength = TrafficNavigation::GetPathLenght(path);
  return crossPathLength;
}

void TrafficCrossPath::ResetToPresetPath(const TrafficCrossPath& other) {
  // Clearing comes first, so other must not be this object, or its route would be lost before the
  // copy. Clear is virtual, so a derived path's override runs here too.
  Clear();
  path.insert(path.end(), other.path.begin(), other.path.end());
  crossPathLength = other.crossPathLength;
}

void TrafficCrossPath::Clear() {
  path.clear();
  crossPathLength = -1.0f;
}

bool TrafficCrossPath::CheckTrafficPath(const TrafficCross* source, const TrafficCross* target) const {
  return !path.empty() && path.front().get() == source && path.back().get() == target;
}

std::string TrafficCrossPath::GetCrossPathString() const {
  std::string s;
  // Crossings 3 and 7 give "3 -->7 -->"; a null entry shows as -1.
  for (const auto& c : path) s += std::to_string(c ? c->crossIndex : -1) + " -->";
  return s;
}

KELVOR_REGISTER_STRUCT(TrafficCrossPath) {
  r.Field("path", &TrafficCrossPath::path).Field("crossPathLength", &TrafficCrossPath::crossPathLength);
}
