// The route finder's static utilities: point lists of world routes, route
// lengths, the U-turn cull, box tests, nearest elements of plain lists,
// forwards to the spline adapter, the straight-point thinning pass and the
// keyed store of crossing routes.
#include <cfloat>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/runtime/Runtime.h"
#include "roads/BrevanSplineAdapter.h"
#include "roads/TrafficNavigation.h"

using engine::Ref;
using engine::Spline;
using engine::SplineControlPoint;

namespace {
// Height is ignored, so a slope counts by its ground length only: from (0, 0, 0) to (3, 9, 4) is
// 5.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
// Degrees; 0 when |a|·|b| < 1e-15.
float AngleOf(const glm::vec3& a, const glm::vec3& b) { return engine::Vec::Angle(a, b); }
}  // namespace

// ---------------------------------------------------------------- point lists

void TrafficNavigation::AddPointToList(std::vector<glm::vec3>& list, const glm::vec3& p, float minOffset) {
  // Only the last point of the list is compared. With a minOffset of 1, a point 0.4 away is
  // dropped and one exactly 1 away is kept; an empty list takes any point.
  if (list.empty() || glm::length(p - list.back()) >= minOffset) list.push_back(p);
}

// Appends a lane to a route. Only the first live control point is tested against the tail of the
// list, so the joint between two roads gets no near-duplicate; the others go in unfiltered and
// keep the lane's shape. Null entries are skipped without using up that first test.
void TrafficNavigation::AddPointToList(std::vector<glm::vec3>& list, const std::vector<Ref<CP>>& cps) {
  bool first = true;
  for (const auto& cp : cps) {
    if (!cp) continue;
    if (first) AddPointToList(list, cp->position(), 1.0f);
    else list.push_back(cp->position());
    first = false;
  }
}

// Copies a run of control points, both ends included, walking backwards when endIndex is below
// startIndex. An index of -1 stands for the last point: on a road of five points, (-1, 0) adds 4,
// 3, 2, 1, 0. A start outside the road adds nothing, and an end outside it stops the walk at the
// last valid point.
void TrafficNavigation::AddPointToList(std::vector<Ref<CP>>& list, const Road* road, int startIndex, int endIndex) {
  try {
    // Thrown only to reach the handler below, so a null road is logged and the list stays as it
    // was.
    if (!road) throw std::runtime_error("no road");
    int last = road->ControlPointCount() - 1;
    if (last < 0) return;
    if (startIndex == -1) startIndex = last;
    if (endIndex == -1) endIndex = last;
    int step = endIndex >= startIndex ? 1 : -1;
    for (int i = startIndex; i >= 0 && i <= last; i += step) {
      list.push_back(road->ControlPoint(i));
      if (i == endIndex) break;
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Add Point List Error: ") + e.what());
  }
}

// ---------------------------------------------------------------- lengths

float TrafficNavigation::GetPathLenght(const std::vector<glm::vec3>& points) {
  float sum = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) sum += HorizontalDistance(points[i - 1], points[i]);
  return sum;
}

// Adds up one lane per pair of neighbouring crossings. Lanes found with the flag true are
// preferred, then those found with false, and only the first lane of the result is measured. A
// null crossing drops both pairs it belongs to.
float TrafficNavigation::GetPathLenght(const CrossList& crosses) {
  float sum = 0.0f;
  for (size_t i = 1; i < crosses.size(); ++i) {
    TrafficCross* a = crosses[i - 1].get();
    TrafficCross* b = crosses[i].get();
    if (!a || !b) continue;
    auto lanes = a->ConnectedRoads(b, true);
    if (lanes.empty()) lanes = a->ConnectedRoads(b, false);
    if (!lanes.empty() && lanes.front()) {
      lanes.front()->Refresh();
      sum += lanes.front()->Length();
    } else {
      // No lane joins the pair, so the ground distance between the two crossings stands in for the
      // road length.
      sum += HorizontalDistance(a->transform()->position(), b->transform()->position());
    }
  }
  return sum;
}

// ---------------------------------------------------------------- U-turn cull

bool TrafficNavigation::IsInversePoint(const glm::vec3& first, const glm::vec3& second, const glm::vec3& third,
                                       float laneWidth, float cull, bool detectCullDistance) {
  // Both vectors start at the middle point, so the angle between them is 180 degrees when the
  // route runs straight on and near 0 when it doubles back.
  glm::vec3 u = first - second, w = third - second;
  float lu = glm::length(u), lw = glm::length(w);
  float a = AngleOf(u, w);
  // A bend of 80 degrees or more is kept, unless the caller asks for the distance check and both
  // legs are shorter than cull. With cull at 30, a right angle with legs of 40 and 10 returns
  // false here, while one with legs of 10 and 10 goes on to the stricter tests below.
  if (lu * lw >= 1e-15f && a >= 80.0f) {
    if (!(detectCullDistance && lu < cull && lw < cull)) return false;
  }
  if (lu < laneWidth) return true;
  if (glm::length(third - second) > glm::length(third - first)) return true;
  if (lu * lw < 1e-15f) return true;
  // Sharp turns and short-legged bends end up here: the right angle with legs of 10 and 10 is
  // culled, while a gentle bend of 150 degrees is kept.
  return a < 135.0f;
}

// Trims each end of the route by at most one inner point, then pulls the end points towards the
// moving objects. The inner points go first, because the later steps need the final neighbours of
// the first and last point.
void TrafficNavigation::CullInversePoint(std::vector<glm::vec3>& p, float laneWidth, float cull, bool /*inNearRange*/,
                                         const glm::vec3& source, const glm::vec3& target) {
  if (p.size() > 2 && IsInversePoint(p[0], p[1], p[2], laneWidth, cull, true)) p.erase(p.begin() + 1);
  // The size is read again because the step above may have erased a point; a route of three points
  // that lost its middle is left alone here.
  if (p.size() > 2) {
    size_t n = p.size();
    if (IsInversePoint(p[n - 1], p[n - 2], p[n - 3], laneWidth, cull, true)) p.erase(p.begin() + static_cast<long>(n - 2));
  }
  // If going from the source to the first point means turning back, that point slides along the
  // first segment. With the source at (5, 0, 0) and a segment from (0, 0, 0) to (10, 0, 0), the
  // route then starts at (5, 0, 0). The distance check is off, so bends of 80 degrees or more
  // stay.
  if (p.size() > 1 && IsInversePoint(source, p[0], p[1], laneWidth, cull, false))
    p[0] = GetNearstSegmentPoint(source, p[0], p[1]);
  if (p.size() >= 2) {
    size_t n = p.size();
    if (IsInversePoint(target, p[n - 1], p[n - 2], laneWidth, cull, false))
      p[n - 1] = GetNearstSegmentPoint(target, p[n - 1], p[n - 2]);
  }
}

// Projects the target on the line from the nearer end. For a segment from (0, 0, 0) to (10, 0, 0)
// and a target at (3, 0, 4), the near end is 5 away and the cosine is 0.6, which gives (3, 0, 0).
glm::vec3 TrafficNavigation::GetNearstSegmentPoint(const glm::vec3& target, const glm::vec3& p1, const glm::vec3& p2) {
  float d1 = glm::length(target - p1), d2 = glm::length(target - p2);
  const glm::vec3& nearP = d1 <= d2 ? p1 : p2;
  const glm::vec3& farP = d1 <= d2 ? p2 : p1;
  float angle = AngleOf(target - nearP, farP - nearP);
  // The foot of the perpendicular lies outside the segment, so the end itself is nearest. The far
  // end needs no such test, being at least as far from the target.
  if (angle >= 90.0f) return nearP;
  glm::vec3 dir = engine::Vec::Normalize(farP - nearP);
  return nearP + dir * (glm::length(target - nearP) * std::cos(angle * engine::Maths::Deg2Rad));
}

// ---------------------------------------------------------------- boxes

bool TrafficNavigation::CheckInRange(const engine::BoxCollider* box, const glm::vec3& position, bool ignoreUp) {
  if (!box || !engine::IsAlive(box)) return false;
  // The centre and size are in the box's own space, so the position is brought there first; this
  // also covers rotated boxes.
  glm::vec3 local = box->transform()->InverseTransformPoint(position);
  return CheckInRange(local, box->center(), box->size(), ignoreUp);
}

// ignoreUp lifts only the upper limit of y; the floor of the box and its sides still count.
bool TrafficNavigation::CheckInRange(const glm::vec3& p, const glm::vec3& c, const glm::vec3& size, bool ignoreUp) {
  return CheckInRange(p.x, c.x, size.x, false, false) && CheckInRange(p.y, c.y, size.y, ignoreUp, false) &&
         CheckInRange(p.z, c.z, size.z, false, false);
}

bool TrafficNavigation::CheckInRange(float v, float c, float size, bool ignoreUpLimit, bool ignoreDownLimit) {
  // The absolute value lets a negative size work: centre 2 and size -6 give the range -1 to 5,
  // limits included.
  float half = std::fabs(size / 2.0f);
  if (!ignoreDownLimit && v < c - half) return false;
  if (!ignoreUpLimit && v > c + half) return false;
  return true;
}

// ---------------------------------------------------------------- nearest elements

TrafficCross* TrafficNavigation::GetNearstCross(const CrossList& crosses, const glm::vec3& position) {
  TrafficCross* best = nullptr;
  float bestD = FLT_MAX;
  for (const auto& c : crosses) {
    if (!c) continue;
    float d = glm::length(c->transform()->position() - position);
    // The strict comparison lets the earlier of two equally near crossings win.
    if (d < bestD) bestD = d, best = c.get();
  }
  return best;
}

// world and tf are written only together with a new best road, so they keep the caller's values
// when null is returned.
Spline* TrafficNavigation::GetNearstRoad(const std::vector<Ref<Road>>& roads, const glm::vec3& position,
                                         glm::vec3& world, float& tf) {
  Spline* best = nullptr;
  float bestD = FLT_MAX;
  for (const auto& r : roads) {
    if (!r) continue;
    glm::vec3 p;
    float t = BrevanSplineAdapter::GetNearestPointTF(r.get(), position, p);
    // A negative tf is taken as no nearest point on this road.
    if (t < 0.0f) continue;
    float d = glm::length(p - position);
    if (d < bestD) bestD = d, best = r.get(), world = p, tf = t;
  }
  return best;
}
Spline* TrafficNavigation::GetNearstRoad(const std::vector<Ref<Road>>& roads, const glm::vec3& position,
                                         glm::vec3& world) {
  float tf = 0.0f;
  return GetNearstRoad(roads, position, world, tf);
}
Spline* TrafficNavigation::GetNearstRoad(const std::vector<Ref<Road>>& roads, const glm::vec3& position) {
  glm::vec3 w;
  return GetNearstRoad(roads, position, w);
}

// ---------------------------------------------------------------- adapter forwards

float TrafficNavigation::GetNearestPointTF(const Road* road, const glm::vec3& world, glm::vec3& nearestWorld) {
  return BrevanSplineAdapter::GetNearestPointTF(road, world, nearestWorld);
}
SplineControlPoint* TrafficNavigation::GetNearestPoint(const Road* road, const glm::vec3& world, glm::vec3& nearestWorld,
                                                       float& tf) {
  return BrevanSplineAdapter::GetNearestPoint(road, world, nearestWorld, tf);
}
SplineControlPoint* TrafficNavigation::RoadPathTfToSegment(const Road* road, float tf) {
  return BrevanSplineAdapter::TfToSegment(road, tf);
}
glm::vec3 TrafficNavigation::RoadPathWorldPosition(const Road* road, float tf) {
  return BrevanSplineAdapter::WorldPosition(road, tf);
}
glm::vec3 TrafficNavigation::RoadPathWorldPosition(const Road* road, const glm::vec3& local) {
  return BrevanSplineAdapter::WorldPosition(road, local);
}
glm::vec3 TrafficNavigation::RoadPathLocalPosition(const Road* road, const glm::vec3& world) {
  return BrevanSplineAdapter::LocalPosition(road, world);
}
glm::vec3 TrafficNavigation::TfToUpward(const Road* road, float tf) { return BrevanSplineAdapter::TfToUpward(road, tf); }
glm::vec3 TrafficNavigation::TfToForward(const Road* road, float tf) { return BrevanSplineAdapter::TfToForward(road, tf); }
glm::vec3 TrafficNavigation::TfToRightward(const Road* road, float tf) {
  return BrevanSplineAdapter::TfToRightward(road, tf);
}

void TrafficNavigation::DestroyObject(engine::Object* object) {
  if (engine::Application::isPlaying()) engine::Object::Destroy(object);
  else engine::Object::DestroyImmediate(object);
}

// ---------------------------------------------------------------- thinning

void TrafficNavigation::RemoveStraightPoints(Road* road, float maxAngle) {
  // Walks the inner points and removes those where the heading turns by maxAngle or less; the two
  // end points are never candidates. Coincident points give an angle of 0 and go too.
  if (!road) return;
  road->Refresh();
  for (int i = 1; i < road->ControlPointCount() - 1;) {
    glm::vec3 prev = road->ControlPoint(i - 1)->position(), here = road->ControlPoint(i)->position(),
              next = road->ControlPoint(i + 1)->position();
    // The index stays put after a removal, so the next point is measured from the last kept one
    // and small turns add up. With maxAngle 1 and equal segments heading 0, 0.8 and 1.6 degrees,
    // the first inner point goes, but the second then turns 1.2 from the joined chord and stays.
    if (AngleOf(here - prev, next - here) <= maxAngle) {
      // At once, so that the next look sees the new neighbours.
      engine::Object::DestroyImmediate(road->ControlPoint(i)->gameObject());
      road->Refresh();
    } else {
      ++i;
    }
  }
}

void TrafficNavigation::RemoveStraightPoints() {
  for (auto& r : trafficRoads) RemoveStraightPoints(r.get(), 1.0f);
}

// ---------------------------------------------------------------- keyed store

TrafficCrossPath* TrafficNavigation::AddCrossPath(const CrossList& crosses, int index, int count, bool reverse) {
  // Takes up to count crossings from index, stopping at the end of the list. A negative index or
  // one past the end gives an empty route, which the other overload refuses.
  CrossList copy;
  for (int i = index; i < index + count && i >= 0 && i < static_cast<int>(crosses.size()); ++i)
    copy.push_back(crosses[static_cast<size_t>(i)]);
  auto route = std::make_unique<TrafficCrossPath>(std::move(copy));
  // Turned before filing, because the keys are read from the finished route.
  if (reverse) std::reverse(route->path.begin(), route->path.end());
  return AddCrossPath(std::move(route));
}

// Takes ownership in every case: a refused route is destroyed on return. The result belongs to the
// dictionary, and filing the same pair again destroys the route that earlier pointers refer to.
TrafficCrossPath* TrafficNavigation::AddCrossPath(std::unique_ptr<TrafficCrossPath> route) {
  if (!route || route->path.empty() || !route->startCross() || !route->endCross()) return nullptr;
  auto& slot = crossPathDictionary[route->startCross()->GetInstanceID()][route->endCross()->GetInstanceID()];
  slot = std::move(route);
  return slot.get();
}

TrafficCrossPath* TrafficNavigation::AddInverseCrossPath(const TrafficCrossPath& route) {
  return AddCrossPath(route.path, 0, static_cast<int>(route.path.size()), true);
}

// Looks up one direction only; the way back has to be filed on its own, as AddInverseCrossPath
// does. The lookups use find, so a miss leaves no empty entry behind.
TrafficCrossPath* TrafficNavigation::GetDictionaryCrossPath(const TrafficCross* source, const TrafficCross* target) {
  if (source && target) {
    auto a = crossPathDictionary.find(source->GetInstanceID());
    if (a != crossPathDictionary.end()) {
      auto b = a->second.find(target->GetInstanceID());
      if (b != a->second.end()) return b->second.get();
    }
  }
  // Outside play a miss just returns null, without a log entry.
  if (engine::Application::isPlaying())
    engine::Debug::LogError(std::string("Didn't Contain Path :") + (source ? source->gameObject()->name() : "null") +
                                " --> " + (target ? target->gameObject()->name() : "null"),
                            source);
  return nullptr;
}
