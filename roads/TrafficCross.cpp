/*
 * Answers which lanes and crossings a crossing is joined to, and prepares the lists those answers
 * come from. A lane end counts as "in" where its lane starts, leaving the crossing, and as "out"
 * where the lane arrives; its inverse point is the lane's other end, which names the far crossing.
 * InitTrafficCross refreshes the inverse points, lets the arms collect their crossings and merges
 * the results into the crossing's own lists. Some queries read those merged lists and others walk
 * the arms, so the lists must be rebuilt after the arms change.
 */
#include "roads/TrafficCross.h"

#include <algorithm>
#include <cfloat>

#include "core/MorlanMethodLibrary.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

using engine::Ref;
using engine::Spline;
using Info = TrafficCrossPointInfo;

namespace {
bool Playing() { return engine::Application::isPlaying(); }

// The road of a lane end, or none for a missing end.
Spline* RoadOf(const Ref<Info>& end) {
  Info* i = end.get();
  return i ? i->road() : nullptr;
}

// Shortest first; equal lengths keep their order, so a route choice never
// depends on the sort.
void SortByLength(std::vector<TrafficCross::RoadRef>& roads) {
  std::stable_sort(roads.begin(), roads.end(), [](const TrafficCross::RoadRef& a, const TrafficCross::RoadRef& b) {
    // A missing road counts as the longest possible, so it sorts to the end instead of being
    // dereferenced.
    float la = a ? a->Length() : FLT_MAX, lb = b ? b->Length() : FLT_MAX;
    return la < lb;
  });
}
}  // namespace

// ---------------------------------------------------------------- arm

TrafficCross::RoadDirection::RoadDirection(std::vector<Ref<Info>> points) : allPoints(std::move(points)) {
  // The inverse points come first because ConnectedCross reads the far crossings through them.
  GetInversePoint();
  SortLanesIndex();
  ConnectedCross(false);
}

bool TrafficCross::RoadDirection::IsPointInConnect(const Road* road) const {
  for (const auto& e : allPoints)
    if (e && RoadOf(e) == road && e->IsRoadInPoint()) return true;
  return false;
}
bool TrafficCross::RoadDirection::IsPointOutConnect(const Road* road) const {
  for (const auto& e : allPoints)
    if (e && RoadOf(e) == road && !e->IsRoadInPoint()) return true;
  return false;
}
bool TrafficCross::RoadDirection::ContainsRoad(const Road* road) const {
  for (const auto& e : allPoints)
    if (e && RoadOf(e) == road) return true;
  return false;
}
bool TrafficCross::RoadDirection::ConnectedCross(const TrafficCross* next) const {
  for (const auto& c : crossList)
    if (c.get() == next) return true;
  return false;
}
bool TrafficCross::RoadDirection::IsNextCross(const TrafficCross* next) const {
  for (const auto& c : nextCrossList)
    if (c.get() == next) return true;
  return false;
}
std::vector<TrafficCross::RoadRef> TrafficCross::RoadDirection::GetRoads() const {
  std::vector<RoadRef> out;
  // A lane with both ends in this arm is still listed once.
  for (const auto& e : allPoints)
    if (Spline* r = RoadOf(e)) MorlanMethod::AddToListWithUniqueCheck(out, RoadRef(r));
  return out;
}
glm::vec3 TrafficCross::RoadDirection::RoadCenterPosition() const {
  // The centre is the middle of the bounding box, not the average: ends at x = 2, 5 and 6 give 4.
  // With no live end the two extremes cancel and the result is the zero vector.
  glm::vec3 lo(FLT_MAX), hi(-FLT_MAX);
  for (const auto& e : allPoints) {
    if (!e) continue;
    glm::vec3 p = e->transform()->position();
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return (lo + hi) * 0.5f;
}
std::vector<Ref<Info>> TrafficCross::RoadDirection::ClearAndGetPointInOrOutList(bool pointInFlag) const {
  std::vector<Ref<Info>> out;
  ClearAndGetPointInOrOutList(pointInFlag, out);
  return out;
}
void TrafficCross::RoadDirection::ClearAndGetPointInOrOutList(bool pointInFlag, std::vector<Ref<Info>>& list) const {
  list.clear();
  for (const auto& e : allPoints)
    if (e && e->IsRoadInPoint() == pointInFlag) list.push_back(e);
}
bool TrafficCross::RoadDirection::HasNullPoint() const {
  for (const auto& e : allPoints)
    if (!e) return true;
  return false;
}

void TrafficCross::RoadDirection::GetInversePoint() {
  for (size_t i = 0; i < allPoints.size(); ++i) {
    if (!allPoints[i]) {
      engine::Debug::LogError("has Null Point At " + std::to_string(i));
      continue;
    }
    allPoints[i]->GetPointInfos();
  }
}

const std::vector<Ref<TrafficCross>>& TrafficCross::RoadDirection::ConnectedCross(bool forceFresh) {
  // The cached list is reused only while the game runs and it has entries; in authoring the lists
  // are rebuilt whatever forceFresh says, so edits to the lanes show up.
  if (Playing() && !forceFresh && !crossList.empty()) return crossList;
  crossList.clear();
  nextCrossList.clear();
  for (const auto& e : allPoints) {
    Info* inv = e ? e->inversePoint() : nullptr;
    if (!inv) continue;
    Ref<TrafficCross> far = inv->targetTrafficCross;
    if (!far) continue;
    // The far end is where the lane arrives, so the lane leaves from here and its crossing can be
    // driven to. Lanes coming the other way add to crossList alone.
    if (inv->IsRoadOutPoint()) MorlanMethod::AddToListWithUniqueCheck(nextCrossList, far);
    MorlanMethod::AddToListWithUniqueCheck(crossList, far);
  }
  return crossList;
}

// Orders the ends by kind and then across the street. AddReturnConnect pairs ends by their
// position in this order. Missing ends sort among the arriving ones with key 0.
void TrafficCross::RoadDirection::SortLanesIndex() {
  if (allPoints.size() < 2) return;
  glm::vec3 center = RoadCenterPosition();
  auto key = [&](const Ref<Info>& e) { return e ? e->transform()->InverseTransformPoint(center).x : 0.0f; };
  std::stable_sort(allPoints.begin(), allPoints.end(), [&](const Ref<Info>& a, const Ref<Info>& b) {
    bool la = a && a->IsRoadInPoint(), lb = b && b->IsRoadInPoint();
    if (la != lb) return la;  // leaving ends first
    return key(a) > key(b);   // then the larger x of the arm centre in the end's frame
  });
}

bool TrafficCross::RoadDirection::CheckDirectionErrors(bool requieInAndOut) const {
  // Has to come before the count below, which dereferences the ends unchecked.
  if (HasNullPoint()) return true;
  if (!requieInAndOut) return false;
  int in = 0, out = 0;
  for (const auto& e : allPoints) (e->IsRoadInPoint() ? in : out)++;
  // Arriving and leaving lanes must match in number: two leaving and one arriving is an error.
  return in != out;
}

// Lets arriving lanes turn back within the same arm, the first onto the first leaving lane and so
// on. Surplus ends stay unpaired: with 3 arriving and 2 leaving, the third gets no return.
void TrafficCross::RoadDirection::AddReturnConnect() {
  auto leaving = ClearAndGetPointInOrOutList(true);
  auto arriving = ClearAndGetPointInOrOutList(false);
  for (size_t i = 0; i < arriving.size() && i < leaving.size(); ++i)
    arriving[i]->AddNextSegments(leaving[i]->controlPoint());
}

// ---------------------------------------------------------------- crossing queries

bool TrafficCross::IsPointInConnect(const Road* road) const {
  for (const auto& d : directions)
    if (d.IsPointInConnect(road)) return true;
  return false;
}
bool TrafficCross::IsPointOutConnect(const Road* road) const {
  for (const auto& d : directions)
    if (d.IsPointOutConnect(road)) return true;
  return false;
}
// Searches the merged list, so it finds nothing until InitTrafficCross has run or a stored scene
// has supplied the list.
bool TrafficCross::ConnectedCross(const TrafficCross* next) const {
  for (const auto& c : connectCrossList)
    if (c.get() == next) return true;
  return false;
}
bool TrafficCross::ConnectedCross(const TrafficCross* next, const Road* road) const {
  // The null test guards the call on next; the road is looked up among the roads of next, not of
  // this crossing.
  return next && ConnectedCross(next) && next->ConnectedRoads(road);
}
bool TrafficCross::ConnectedCross(const Road* road1, const Road* road2) const {
  for (const auto& d : directions)
    if (d.ContainsRoad(road1) && d.ContainsRoad(road2)) return true;
  return false;
}
TrafficCross* TrafficCross::ConnectedCross(const Road* road) const {
  // A road leaving here has its far crossing at its last point, hence the negation. A road that
  // does not touch this crossing is treated as arriving and yields the crossing at its first
  // point.
  return GetTrafficCross(road, !IsPointInConnect(road));
}
TrafficCross* TrafficCross::ConnectedCross(const Road* road, bool isCurrentPointIn) const {
  return GetTrafficCross(road, !isCurrentPointIn);
}
bool TrafficCross::AmbiguousConnectedCross(const TrafficCross* next) const {
  int n = 0;
  for (const auto& d : directions)
    if (d.ConnectedCross(next)) ++n;
  // Two or more arms lead to or from the same neighbour, so naming the neighbour does not settle
  // which arm is meant.
  return n >= 2;
}

bool TrafficCross::ConnectedRoads(const Road* target) const {
  for (const auto& r : roads)
    if (r.get() == target) return true;
  return false;
}

std::vector<TrafficCross::RoadRef> TrafficCross::ConnectedRoads(const TrafficCross* next, bool forward,
                                                                bool& ambiguous) const {
  std::vector<RoadRef> out;
  ambiguous = ConnectedRoads(next, out, forward);
  return out;
}
std::vector<TrafficCross::RoadRef> TrafficCross::ConnectedRoads(const TrafficCross* next, bool forward) const {
  bool ambiguous = false;
  return ConnectedRoads(next, forward, ambiguous);
}
bool TrafficCross::ConnectedRoads(const TrafficCross* next, std::vector<RoadRef>& list, bool forward) const {
  size_t before = list.size();
  for (const auto& d : directions)
    for (const auto& e : d.allPoints) {
      // forward selects lanes by the kind of their end here: true keeps those that start at this
      // crossing, false those that arrive.
      if (!e || e->IsRoadInPoint() != forward) continue;
      Info* inv = e->inversePoint();
      if (!inv || inv->targetTrafficCross.get() != next) continue;
      if (Spline* r = e->road()) list.push_back(r);
    }
  if (!list.empty()) SortByLength(list);
  // Entries the caller already had do not count: starting from 3, a result of 5 is ambiguous and a
  // result of 4 is not.
  return list.size() > before + 1;
}

// Finds the crossing at the road's far end, then asks for lanes to or from it in the opposite
// direction. The list is sorted, so its front is the shortest; ambiguous tells that there were
// others to choose from.
Spline* TrafficCross::GetInverseConnectedRoad(const Road* road, bool isCurrentPointIn, bool& ambiguous) const {
  // Reset up front so that the early return leaves a defined value.
  ambiguous = false;
  TrafficCross* far = GetTrafficCross(road, !isCurrentPointIn);
  if (!far) return nullptr;
  auto lanes = ConnectedRoads(far, !isCurrentPointIn, ambiguous);
  return lanes.empty() ? nullptr : lanes.front().get();
}
Spline* TrafficCross::GetInverseConnectedRoad(const Road* road, bool& ambiguous) const {
  return GetInverseConnectedRoad(road, IsPointInConnect(road), ambiguous);
}
Spline* TrafficCross::GetInverseConnectedRoad(const Road* road) const {
  bool ambiguous = false;
  return GetInverseConnectedRoad(road, ambiguous);
}

TrafficCross* TrafficCross::GetTrafficCross(const Road* road, bool pointInFlag) {
  if (!road) return nullptr;
  engine::SplineControlPoint* cp = pointInFlag ? road->FirstVisibleControlPoint() : road->LastVisibleControlPoint();
  Info* info = cp ? cp->GetComponent<Info>() : nullptr;
  if (!info) {
    // A query never changes the scene while the game runs: a missing lane
    // end is bad data, reported and answered with no crossing.
    if (cp && !Playing()) {
      Info::GetTrafficCrossPointInfo(cp, false);
    } else {
      engine::Debug::LogError(engine::Format("TrafficCross.GetTrafficCross: road '{0}' has no lane end at its {1} point",
                                             road->transform()->GetPath(), pointInFlag ? "first" : "last"),
                              road);
    }
    // The answer is null in authoring too, even after the lane-end call above.
    return nullptr;
  }
  return info->targetTrafficCross.get();
}

void TrafficCross::AddConnectedCross(std::vector<Ref<TrafficCross>>& list) const {
  MorlanMethod::AddRangeToListWithUniqueCheck(list, connectCrossList);
}

// Checks links in driving direction, since nextCrossList holds only crossings that can be driven
// to. For the path A, B, C, reverse asks that A lists B and B lists C; otherwise B must list A and
// C must list B. A path of fewer than two crossings has no link to fail.
bool TrafficCross::ErrorRoad(const std::vector<Ref<TrafficCross>>& path, bool reverse) {
  for (size_t i = 1; i < path.size(); ++i) {
    // reverse: each crossing but the last must list the next one; otherwise
    // each but the first must list the one before it.
    const TrafficCross* from = reverse ? path[i - 1].get() : path[i].get();
    const TrafficCross* to = reverse ? path[i].get() : path[i - 1].get();
    if (!from) return true;
    bool listed = false;
    for (const auto& c : from->nextCrossList) listed |= c.get() == to;
    if (!listed) return true;
  }
  return false;
}

// ---------------------------------------------------------------- preparation

void TrafficCross::InitTrafficCross() {
  // While the game runs, prepared lists are kept. A crossing whose roads or neighbours are empty
  // does not pass this test and is rebuilt on every call.
  if (Playing() && !roads.empty() && !connectCrossList.empty() && inited) return;
  nextCrossList.clear();
  connectCrossList.clear();
  roads.clear();
  for (auto& d : directions) {
    // Refreshed before the checks and ConnectedCross below, as both go through the inverse points.
    d.GetInversePoint();
    // Lane ends must name crossings: one that does not is bad data, reported
    // with the road, and its lane joins no crossing list.
    for (const auto& e : d.allPoints) {
      if (!e) continue;
      // Both ends are checked, because it is the far end's crossing that puts the lane into the
      // lists.
      for (const Info* end : {e.get(), e->inversePoint()})
        if (end && !end->targetTrafficCross)
          engine::Debug::LogError(engine::Format("TrafficCross '{0}': a lane end of road '{1}' names no crossing",
                                                 gameObject()->name(),
                                                 end->road() ? end->road()->gameObject()->name() : std::string("?")),
                                  end);
    }
    d.ConnectedCross(!Playing());
    MorlanMethod::AddRangeToListWithUniqueCheck(connectCrossList, d.crossList);
    MorlanMethod::AddRangeToListWithUniqueCheck(nextCrossList, d.nextCrossList);
    // Roads are gathered from the ends themselves, so a lane whose far end names no crossing is
    // still listed here.
    MorlanMethod::AddRangeToListWithUniqueCheck(roads, d.GetRoads());
  }
  inited = true;
}

bool TrafficCross::CheckDirectionsError() const {
  bool any = false;
  if (directions.empty()) {
    engine::Debug::LogError(gameObject()->name() + " --> has no arms", this);
    return true;
  }
  for (size_t i = 0; i < directions.size(); ++i) {
    // The balance of arriving and leaving lanes is demanded only of a crossing with a single arm,
    // where traffic has to go back the way it came. With more arms just missing ends are errors.
    if (directions[i].CheckDirectionErrors(directions.size() == 1)) {
      engine::Debug::LogError(gameObject()->name() + " --> Error At diretion " + std::to_string(i), this);
      any = true;
    }
  }
  return any;
}

void TrafficCross::SortLanesIndex() {
  for (auto& d : directions) d.SortLanesIndex();
}

bool TrafficCross::IsInRangePoint(const TrafficCrossPointInfo* point) const {
  if (!point) return false;
  // maxPointDistance acts as a diameter: the default 40 accepts points up to 20 away, the limit
  // included. Height counts towards the distance.
  return glm::length(point->transform()->position() - transform()->position()) <= maxPointDistance * 0.5f;
}

KELVOR_REGISTER_NAMED(TrafficCross::RoadDirection, "RoadDirection", kelvor_register_road_direction) {
  r.Field("allPoints", &TrafficCross::RoadDirection::allPoints)
      .Field("nextCrossList", &TrafficCross::RoadDirection::nextCrossList)
      .Field("crossList", &TrafficCross::RoadDirection::crossList);
}
KELVOR_REGISTER(TrafficCross) {
  // The derived lists and inited are registered along with the arms, so a loaded scene can bring
  // them ready-made and InitTrafficCross can return at once in play.
  r.Field("crossIndex", &TrafficCross::crossIndex)
      .Field("directions", &TrafficCross::directions)
      .Field("nextCrossList", &TrafficCross::nextCrossList)
      .Field("connectCrossList", &TrafficCross::connectCrossList)
      .Field("roads", &TrafficCross::roads)
      .Field("maxPointDistance", &TrafficCross::maxPointDistance)
      .Field("inited", &TrafficCross::inited);
}
