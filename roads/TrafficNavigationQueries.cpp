// The route finder's network queries (special zones, near crossings, nearest
// roads and points) and the set-up operations run while the world is authored.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "roads/BrevanSplineAdapter.h"
#include "roads/TrafficNavigation.h"

using engine::Ref;
using engine::Spline;
using engine::SplineControlPoint;

// These buffers are static, so calls share them: a query overwrites what the previous one left,
// and two queries using the same buffer must not run at the same time.
TrafficNavigation::CrossList TrafficNavigation::tempCacheTrafficCrossList;
// GetNearstCross fills this list and the index list below in step: entry k of one belongs to entry
// k of the other, so every insert and removal has to touch both.
std::vector<float> TrafficNavigation::tempCacheCrossDistances;
std::vector<int> TrafficNavigation::tempCacheCrossIndexs;
// Each kind of zone has its own gathering list, handed to ZoneAt by the matching overload. The
// zones found stay referenced here until the next query of that kind.
std::vector<Ref<TrafficNavigationSpecialArea>> TrafficNavigation::cacheInRangeAreas;
std::vector<Ref<TrafficNavigationSpecialRoads>> TrafficNavigation::cacheInRangeRoads;
std::vector<Ref<TrafficCrossGroup>> TrafficNavigation::cacheInRangeCrossGroups;

namespace {

// Gathers the zones whose boxes hold the position (top ignored); of several,
// the first that holds it with its top, else the highest when the position
// is at least that high, else the lowest.
template <class Z>
Z* ZoneAt(const std::vector<Ref<Z>>& list, std::vector<Ref<Z>>& gathered, const glm::vec3& position) {
  // The gathered list must not be the one being searched, since this would empty it before the
  // loop reads it.
  gathered.clear();
  for (const auto& z : list)
    if (z && z->CheckInArea(position, true)) gathered.push_back(z);
  if (gathered.empty()) return nullptr;
  if (gathered.size() == 1) return gathered.front().get();
  for (const auto& z : gathered)
    if (z->CheckInArea(position, false)) return z.get();
  // Ascending by height, with zones of equal height left in list order. With zones at heights 0,
  // 10 and 20 and no box holding the position with its top, a position at 25 gets the zone at 20
  // and one at 12 gets the zone at 0.
  std::stable_sort(gathered.begin(), gathered.end(), [](const Ref<Z>& a, const Ref<Z>& b) {
    return a->transform()->position().y < b->transform()->position().y;
  });
  Z* highest = gathered.back().get();
  return position.y >= highest->transform()->position().y ? highest : gathered.front().get();
}

void LogErrorTf(const Spline* road) {
  engine::Debug::LogError(engine::Format("Error Tf{0} --> Time {1}", road->gameObject()->name(), engine::Time::time()),
                          road);
}

}  // namespace

TrafficNavigationSpecialArea* TrafficNavigation::CheckSpeicalAreaRange(
    const std::vector<Ref<TrafficNavigationSpecialArea>>& list, const glm::vec3& position) {
  return ZoneAt(list, cacheInRangeAreas, position);
}
TrafficNavigationSpecialRoads* TrafficNavigation::CheckSpeicalAreaRange(
    const std::vector<Ref<TrafficNavigationSpecialRoads>>& list, const glm::vec3& position) {
  return ZoneAt(list, cacheInRangeRoads, position);
}
TrafficCrossGroup* TrafficNavigation::CheckSpeicalAreaRange(const std::vector<Ref<TrafficCrossGroup>>& list,
                                                            const glm::vec3& position) {
  return ZoneAt(list, cacheInRangeCrossGroups, position);
}

// Fills target with up to count crossings, nearest first, in one pass that keeps a short sorted
// list instead of sorting all candidates. Null candidates are skipped, so fewer may come back.
// Target and candidates must be different lists, because target is cleared before candidates is
// read.
TrafficNavigation::CrossList& TrafficNavigation::GetNearstCross(CrossList& target, const CrossList& candidates,
                                                                const glm::vec3& position, int count) {
  target.clear();
  // The count never drops below 1, so a request for 0 still gives the nearest crossing. With no
  // candidates the loop does nothing and the result is empty.
  count = std::max(1, std::min(count, static_cast<int>(candidates.size())));
  auto& dist = tempCacheCrossDistances;
  auto& idx = tempCacheCrossIndexs;
  dist.clear();
  idx.clear();
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (!candidates[i]) continue;
    float d = glm::length(candidates[i]->transform()->position() - position);
    // Once the list is full, only a crossing no farther than the last kept one goes on. With count
    // 2 and distances 5, 3, 4 the list becomes 5, then 3 5, then 3 4 after the 5 is pushed out. An
    // equal distance is inserted behind its equals and dropped again, so the earlier candidate
    // wins.
    if (static_cast<int>(dist.size()) >= count && d > dist.back()) continue;
    // Behind every kept entry of equal or smaller distance.
    size_t at = static_cast<size_t>(std::upper_bound(dist.begin(), dist.end(), d) - dist.begin());
    dist.insert(dist.begin() + static_cast<long>(at), d);
    idx.insert(idx.begin() + static_cast<long>(at), static_cast<int>(i));
    if (static_cast<int>(dist.size()) > count) {
      dist.pop_back();
      idx.pop_back();
    }
  }
  // The indexes refer to candidates, null entries included, so the list must stay unchanged up to
  // here.
  for (int i : idx) target.push_back(candidates[static_cast<size_t>(i)]);
  return target;
}

// Measures each road attached to the crossing's arms and returns the one whose nearest point lies
// closest to the position. With directionFlag set, a first pass considers just the roads heading
// toward the position. The outputs are written only when a road is found, so on null they keep the
// caller's values.
Spline* TrafficNavigation::GetNearstRoad(const TrafficCross* cross, const glm::vec3& position, glm::vec3& world,
                                         float& tf, bool directionFlag) {
  if (!cross) return nullptr;
  // Height is removed here and from the lane direction below, so the angle compares headings on
  // the ground and a slope cannot rule a road out.
  glm::vec3 toPos = position - cross->transform()->position();
  toPos.y = 0.0f;
  for (int pass = 0; pass < 2; ++pass) {
    // Without directionFlag the first pass is already the open search and returns. The second pass
    // is reached only when the tested one let no road through.
    bool test = directionFlag && pass == 0;
    Spline* best = nullptr;
    float bestD = FLT_MAX, bestTf = 0.0f;
    glm::vec3 bestP(0.0f);
    bool anyPassed = false;
    for (const auto& arm : cross->directions)
      for (const auto& end : arm.allPoints) {
        SplineControlPoint* cp = end ? end->controlPoint() : nullptr;
        Spline* road = cp ? cp->spline() : nullptr;
        if (!road) continue;
        if (test) {
          // A lane whose first visible point is this end starts at the crossing, so its tangent
          // there already points away from it. Any other lane arrives here, and its direction must
          // be turned round to compare the same way.
          bool leaves = road->FirstVisibleControlPoint() == cp;
          // Subtracting the transformed origin cancels the road's translation and leaves a pure
          // direction in world space.
          glm::vec3 dir = road->ToWorld(cp->GetTangent(0.0f)) - road->ToWorld(glm::vec3(0.0f));
          if (!leaves) {
            // The lane's direction at its last point, reversed.
            SplineControlPoint* prev = cp->PreviousControlPoint();
            dir = prev ? -(road->ToWorld(prev->GetTangent(1.0f)) - road->ToWorld(glm::vec3(0.0f))) : glm::vec3(0.0f);
          }
          dir.y = 0.0f;
          // The angle means nothing when either vector is almost zero, as for a position right at
          // the crossing or a lane without a previous point, so such a lane is kept. Otherwise,
          // with the position along (0,0,1), a lane along (1,0,1) is at 45 degrees and stays,
          // while one along (1,0,-1) is at 135 and is skipped.
          if (glm::length(dir) * glm::length(toPos) >= 1e-15f && engine::Vec::Angle(dir, toPos) > 90.0f) continue;
        }
        anyPassed = true;
        glm::vec3 p;
        float t = BrevanSplineAdapter::GetNearestPointTF(road, position, p);
        float d = glm::length(p - position);
        // The strict comparison lets the first of several equally near roads win.
        if (d < bestD) bestD = d, best = road, bestTf = t, bestP = p;
      }
    if (test && !anyPassed) continue;  // nothing heads toward the position: search again without the test
    if (best) {
      // A tf of -1 is logged, but the road and that tf still reach the caller, which is why
      // GetNearstPoint tests for a negative value.
      if (bestTf == -1.0f) LogErrorTf(best);
      world = bestP;
      tf = bestTf;
    }
    return best;
  }
  return nullptr;
}

// Asks each crossing for its best road with the direction test on and keeps the closest answer.
// The distance is taken again from the returned point. When no crossing yields a road, world and
// tf are left untouched.
Spline* TrafficNavigation::GetNearstRoad(const CrossList& crosses, const glm::vec3& position, glm::vec3& world,
                                         float& tf) {
  Spline* best = nullptr;
  float bestD = FLT_MAX;
  for (const auto& c : crosses) {
    glm::vec3 p;
    float t = 0.0f;
    Spline* r = GetNearstRoad(c.get(), position, p, t, true);
    if (!r) continue;
    float d = glm::length(p - position);
    if (d < bestD) bestD = d, best = r, world = p, tf = t;
  }
  return best;
}

// Static entry to the scene's route finder. The outputs are zeroed first, so after a failure they
// hold the origin and tf 0, which look like a valid answer: callers must test the returned
// pointer.
SplineControlPoint* TrafficNavigation::GetNearstPointTraffic(const glm::vec3& position, glm::vec3& world, float& tf) {
  world = glm::vec3(0.0f);
  tf = 0.0f;
  TrafficNavigation* nav = GetInstance();
  if (!nav) {
    engine::Debug::LogError("TrafficNavigation.GetNearstPointTraffic: no route finder in the scene");
    return nullptr;
  }
  return nav->GetNearstPoint(position, world, tf);
}

// Works in two steps: the crossings give the nearest road, then the adapter finds the control
// point, position and tf on that road. Only roads attached to a crossing's arm can be found,
// whatever trafficRoads holds.
SplineControlPoint* TrafficNavigation::GetNearstPoint(const glm::vec3& position, glm::vec3& world, float& tf) const {
  world = glm::vec3(0.0f);
  tf = 0.0f;
  glm::vec3 p;
  float t = 0.0f;
  Spline* road = GetNearstRoad(crossList, position, p, t);
  SplineControlPoint* cp = road ? BrevanSplineAdapter::GetNearestPoint(road, position, p, t) : nullptr;
  if (!cp || t < 0.0f) {
    // No road to put anything on: say so instead of answering the origin.
    engine::Debug::LogError(
        engine::Format("TrafficNavigation '{0}': no road near ({1}, {2}, {3})", gameObject()->name(), position.x,
                       position.y, position.z),
        this);
    return nullptr;
  }
  world = p;
  tf = t;
  return cp;
}

// Turns the road's forward direction at the found tf into a heading about the vertical axis. Pitch
// and roll are set to 0, so a slope does not tilt the result. Both outputs stay unchanged when it
// returns false.
bool TrafficNavigation::GetNearstPoint(const glm::vec3& position, glm::vec3& targetPosition,
                                       glm::vec3& targetRotation) const {
  glm::vec3 p;
  float tf = 0.0f;
  SplineControlPoint* cp = GetNearstPoint(position, p, tf);
  if (!cp) return false;
  Spline* road = cp->spline();
  glm::vec3 fwd = road->ToWorld(BrevanSplineAdapter::TfToForward(road, tf)) - road->ToWorld(glm::vec3(0.0f));
  float heading = std::atan2(fwd.x, fwd.z) * engine::Maths::Rad2Deg;
  // Brings the heading into the range from 0 to 360: forward (1,0,0) gives 90, while (-1,0,0)
  // gives -90 and becomes 270.
  if (heading < 0.0f) heading += 360.0f;
  targetPosition = p;
  targetRotation = glm::vec3(0.0f, heading, 0.0f);
  return true;
}

// Looks the road point up before changing anything, so a failed lookup leaves position, velocity
// and rotation alone.
bool TrafficNavigation::SetToNavigationPosition(const glm::vec3& position, engine::Transform* target,
                                                bool rotationFlag) const {
  if (!target) return false;
  glm::vec3 p, e;
  if (!GetNearstPoint(position, p, e)) return false;  // no road: the object stays where it is
  target->position(p + glm::vec3(0.0f, 0.5f, 0.0f));
  // Without this a moving body would carry its old speed and spin on from the new place.
  if (auto* body = target->gameObject()->GetComponent<engine::Rigidbody>()) {
    body->velocity(glm::vec3(0.0f));
    body->angularVelocity(glm::vec3(0.0f));
  }
  if (rotationFlag) target->eulerAngles(e);
  return true;
}

// ---------------------------------------------------------------- set-up

void TrafficNavigation::GetRoadsAndCross() {
  // The last argument only carries the component type: its value is never read, so null pointers
  // serve below.
  auto collect = [](auto& list, const Ref<engine::Transform>& parent, auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    if (!parent) return;  // a list whose parent is unset keeps what was listed by hand
    list.clear();
    for (T* c : parent->gameObject()->template GetComponentsInChildren<T>()) list.emplace_back(c);
  };
  collect(trafficRoads, roadParent, static_cast<Spline*>(nullptr));
  // The order found here becomes the numbering that InitTraffic writes into names and crossIndex.
  collect(crossList, crossParent, static_cast<TrafficCross*>(nullptr));
  collect(specialAreaRoadList, specialAreaRoadParent, static_cast<TrafficNavigationSpecialRoads*>(nullptr));
  collect(specialNavigationAreaList, specialNavigationAreaParent, static_cast<TrafficNavigationSpecialArea*>(nullptr));
}

// Runs in dependency order: roads are refreshed first, then crossings are numbered and set up, and
// the special road zones come last because they search crossList and ask its crossings for lanes.
void TrafficNavigation::InitTraffic() {
  for (size_t i = 0; i < trafficRoads.size(); ++i) {
    Spline* r = trafficRoads[i].get();
    if (!r) continue;
    // Numbers follow the list position, so a null entry leaves a gap: road, null, road gives
    // TrafficRoad_0 and TrafficRoad_2.
    r->gameObject()->name("TrafficRoad_" + std::to_string(i));
    BrevanSplineAdapter::ForceRefresh(r);
    if (engine::Application::isPlaying()) r->enabled(false);
  }
  for (size_t i = 0; i < crossList.size(); ++i) {
    TrafficCross* c = crossList[i].get();
    if (!c) continue;
    c->gameObject()->name("TrafficCross_" + std::to_string(i));
    // From here crossIndex equals the position in crossList, so reordering or removing entries
    // calls for another run.
    c->crossIndex = static_cast<int>(i);
  }
  // Every crossing is named before any is checked, so the lines name them.
  for (auto& c : crossList) {
    if (!c) continue;
    c->InitTrafficCross();
    c->CheckDirectionsError();
  }
  for (size_t j = 0; j < specialAreaRoadList.size(); ++j) {
    if (!specialAreaRoadList[j]) continue;
    specialAreaRoadList[j]->gameObject()->name("SpecialRoads_" + std::to_string(j));
    specialAreaRoadList[j]->Init(crossList);
  }
  for (size_t k = 0; k < specialNavigationAreaList.size(); ++k)
    if (specialNavigationAreaList[k])
      specialNavigationAreaList[k]->gameObject()->name("SpecialNavigationAreas_" + std::to_string(k));
}
