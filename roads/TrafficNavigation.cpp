// The route finder: navigation management and the per-frame update.
#include "roads/TrafficNavigation.h"

#include <algorithm>
#include <cfloat>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "roads/BrevanSplineAdapter.h"
#include "roads/MiniMap.h"

using engine::Ref;
using engine::Spline;

engine::Ref<TrafficNavigation> TrafficNavigation::instance_;
// The values here hold until the first Awake. From then on UpdateStaticConfigureValues overwrites
// them with the component's fields, so tuning is changed through those fields. With two
// navigations, the one that ran last sets them.
float TrafficNavigation::staticDistanceThreshold = 10.0f;
float TrafficNavigation::staticCullInverseThreshold = 30.0f;
float TrafficNavigation::staticLaneWidth = 3.5f;
int TrafficNavigation::staticNearCrossCount = 10;
bool TrafficNavigation::staticShowBlockToRoadPath = false;
bool TrafficNavigation::staticUseInveRoadPoint = true;

TrafficNavigation* TrafficNavigation::GetInstance() { return instance_.get(); }

// ---------------------------------------------------------------- lifecycle

void TrafficNavigation::Awake() {
  instance_ = this;
  // The scene's tuning holds from the first navigation on, not only after
  // the first update.
  UpdateStaticConfigureValues();
  // A single scene load ends every navigation and clears its markers; an
  // additive load (the city scene) keeps the route.
  sceneLoadedId_ = engine::SceneManager::AddSceneLoaded([self = Ref<TrafficNavigation>(this)](engine::Scene&,
                                                                                             engine::LoadSceneMode mode) {
    if (self && mode == engine::LoadSceneMode::Single) self->ClearNavigations();
  });
}

void TrafficNavigation::Start() {
  if (setDontDestory) engine::Object::DontDestroyOnLoad(gameObject());
  // Invoke names the method by this string, which has to match the name registered at the end of
  // the file.
  if (autoInActiveRoads) Invoke("InactiveRoads", inactiveRoadDelay);
}

void TrafficNavigation::OnDestroy() {
  engine::SceneManager::RemoveSceneLoaded(sceneLoadedId_);
  // A navigation that woke later has taken over instance_; it must stay reachable when this older
  // one goes.
  if (instance_.get() == this) instance_.reset();
}

void TrafficNavigation::InactiveRoads() {
  for (auto& r : trafficRoads) {
    if (!r) continue;
    r->enabled(false);
    r->gameObject()->SetActive(false);
  }
}

void TrafficNavigation::Update() {
  // Runs before the early return, so that markers go even when the last navigation has been taken
  // out of the list.
  DropUnlisted();
  if (trafficRoads.empty() || targetNavigationList.empty()) return;
  TrafficCrossSearchOption option = crossSearchType;
  // The order of the two tests matters: CheckUseAllCrossList counts its timer down, so the timer
  // runs only in NearCross mode and only while Update gets this far.
  if (crossSearchType == TrafficCrossSearchOption::NearCross && CheckUseAllCrossList())
    option = TrafficCrossSearchOption::AllCross;
  UpdateNavigationPath(option);
  DropUnlisted();
  UpdateStaticConfigureValues();
}

bool TrafficNavigation::CheckUseAllCrossList() {
  if (forceAllCrossTimeLeft > 0.0f) forceAllCrossTimeLeft -= engine::Time::deltaTime();
  // With 0.3 s left and frames of 0.2 s, the first call leaves 0.1 and answers false; the second
  // reaches -0.1, reloads the full interval and answers true. The overshoot is not carried over.
  // Once an interval of 0 or less has been loaded, each call answers true.
  if (forceAllCrossTimeLeft <= 0.0f) {
    forceAllCrossTimeLeft = forceAllCrossTimeInterval;
    return true;
  }
  return false;
}

void TrafficNavigation::UpdateStaticConfigureValues() {
  staticDistanceThreshold = closeDistanceThreshold;
  staticCullInverseThreshold = cullInverseThreshold;
  staticLaneWidth = singleLaneWidth;
  staticNearCrossCount = nearCrossCount;
  staticShowBlockToRoadPath = showBlockToRoadPath;
  staticUseInveRoadPoint = useInveRoadPoint;
}

// Navigations taken out of the list (by the play scene or by a removal) get
// their markers destroyed, so hidden marker pools never pile up.
void TrafficNavigation::DropUnlisted() {
  // known_ holds its own reference to the navigations made by AddNavigation, so one removed from
  // targetNavigationList still exists to be cleared. The index moves on only when nothing was
  // erased, since erase shifts the next entry into place i.
  for (size_t i = 0; i < known_.size();) {
    const auto& n = known_[i];
    if (std::find(targetNavigationList.begin(), targetNavigationList.end(), n) == targetNavigationList.end()) {
      n->ClearNavigationPath();
      known_.erase(known_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

// ---------------------------------------------------------------- navigations

TrafficNavigationPath* TrafficNavigation::AddNavigation(engine::Transform* source, engine::Transform* target,
                                                        NavigationOption option) {
  if (!source || !target) {
    engine::Debug::LogError("Error: Empty Targets ", this);
    return nullptr;
  }
  DropUnlisted();
  // Asking again for a listed pair returns the existing navigation with the new option; the
  // settings below are not copied to it again.
  TrafficNavigationPath* nav = GetNavigationPath(source, target);
  if (!nav) {
    auto made = std::make_shared<TrafficNavigationPath>(source, target);
    made->sourcePoint.moveOffset = made->targetPoint.moveOffset = pointRecaculateMoveOffset;
    made->supportInverse = supportInverse;
    made->cullInversePointFlag = cullInversePointFlag;
    made->worldNavigation = TrafficWorldNavigationItems::CopyOf(worldNavigationPathConfigure);
    made->mapNavigation = TrafficMapNavigationItems::CopyOf(mapNavigationPathConfigure);
    nav = made.get();
    // The first search covers the whole crossing list, as no near list exists yet. A
    // std::exception from the search or the routing is caught in UpdateOne, so the navigation is
    // listed even when it has no route for now.
    UpdateNavigationPath(nav, TrafficCrossSearchOption::AllCross);
    targetNavigationList.push_back(made);
    known_.push_back(made);
  }
  nav->navigationOption = option;
  // The option is set after the first update, and a reused navigation gets no update here, so both
  // parts are refreshed for the option to take effect.
  nav->FreshPathNavigation_World();
  nav->FreshPathNavigation_Map();
  return nav;
}

TrafficNavigationPath* TrafficNavigation::GetNavigationPath(const engine::Transform* source,
                                                            const engine::Transform* target) const {
  for (const auto& n : targetNavigationList)
    if (n && n->sourcePoint.point.get() == source && n->targetPoint.point.get() == target) return n.get();
  return nullptr;
}

TrafficNavigationPath* TrafficNavigation::ChangeNavigationPoint(TrafficNavigationPath* nav, engine::Transform* source,
                                                                engine::Transform* target) {
  if (!nav) return nullptr;
  // A null argument keeps that end's present object, so one end can be changed alone. The update
  // then searches all crossings, because a new object may be far from those remembered for the old
  // one.
  if (source) nav->sourcePoint.point = source;
  if (target) nav->targetPoint.point = target;
  UpdateNavigationPath(nav, TrafficCrossSearchOption::AllCross);
  return nav;
}

TrafficNavigationPath* TrafficNavigation::ChangeNavigationMapParent(TrafficNavigationPath* nav, MiniMap* map) {
  if (!nav) return nullptr;
  nav->mapNavigation.map = map;
  UpdateNavigationPath(nav, crossSearchType);
  return nav;
}

void TrafficNavigation::DeleteNavigation(const engine::Transform* source, const engine::Transform* target) {
  size_t n = targetNavigationList.size();
  // The count is taken once as an upper bound, since the list shrinks. With three listed and two
  // matching, the first two passes delete, the third gets null and does nothing.
  for (size_t i = 0; i < n; ++i) DeleteNavigation(GetNavigationPath(source, target));
}

void TrafficNavigation::DeleteNavigation(TrafficNavigationPath* nav) {
  if (!nav) return;
  // nav stays alive through known_ while it is taken off the list. DropUnlisted then gives up that
  // hold, so callers must not use the pointer afterwards.
  nav->ClearNavigationPath();
  std::erase_if(targetNavigationList, [&](const NavigationRef& n) { return n.get() == nav; });
  DropUnlisted();
}

void TrafficNavigation::ClearNavigations() {
  for (auto& n : targetNavigationList)
    if (n) n->ClearNavigationPath();
  targetNavigationList.clear();
  DropUnlisted();
}

void TrafficNavigation::ToggleNavigation(bool flag) {
  // Switching off clears the paths but keeps the list, so switching on can update the same
  // navigations again.
  enabled(flag);
  if (flag) {
    UpdateNavigationPath(TrafficCrossSearchOption::AllCross);
  } else {
    for (auto& n : targetNavigationList)
      if (n) n->ClearNavigationPath();
  }
}
void TrafficNavigation::ToggleNavigation() { ToggleNavigation(!enabled()); }

void TrafficNavigation::UpdateNavigationPath(TrafficCrossSearchOption option) {
  // A copy: an update may drop a navigation whose end is gone.
  auto list = targetNavigationList;
  for (auto& n : list) UpdateNavigationPath(n.get(), option);
}

void TrafficNavigation::UpdateNavigationPath(TrafficNavigationPath* nav, TrafficCrossSearchOption option) {
  if (!nav) {
    engine::Debug::LogError("Error: Null Navigation", this);
    return;
  }
  if (nav->IsNullPoint()) {
    // The followed object is gone: the navigation ends (once, not every frame).
    nav->ClearNavigationPath();
    engine::Debug::LogError("Error: Null Navigation Point", this);
    std::erase_if(targetNavigationList, [&](const NavigationRef& n) { return n.get() == nav; });
    return;
  }
  UpdateOne(*nav, option);
}

void TrafficNavigation::UpdateOne(TrafficNavigationPath& nav, TrafficCrossSearchOption option) {
  bool crossError = nav.CheckPointCrossError();
  bool sourceMoved = nav.sourcePoint.CheckPositionChange();
  bool targetMoved = nav.targetPoint.CheckPositionChange();
  bool zoomChanged = nav.mapNavigation.MapScaleChange();
  try {
    if (crossError) option = TrafficCrossSearchOption::AllCross;
    // Only an end that moved is searched again; the other keeps its crossing, road and tf from an
    // earlier update.
    if (sourceMoved) UpdateNavigationPoint(nav.sourcePoint, specialAreaRoadList, option);
    if (targetMoved) UpdateNavigationPoint(nav.targetPoint, specialAreaRoadList, option);
    // The heaviest work that is due wins: a new choice among candidate routes, else the present
    // route worked out again, else a map refresh. A reroute is due when there are no candidates
    // yet, or when the crossing or road check reports a change.
    bool reroute = nav.matchPaths.empty() || nav.CheckNavigationCrossChange() || nav.CheckNavigationRoadChange();
    if (crossError || reroute) {
      UpdateNearstPath(nav);
    } else if (sourceMoved || targetMoved) {
      nav.CaculatePath(false);
    } else if (zoomChanged) {
      nav.FreshPathNavigation_Map();
    }
    // FreshInfo comes after the route work, so an exception above skips it and Fail calls it
    // instead.
    if (sourceMoved) nav.sourcePoint.FreshInfo();
    if (targetMoved) nav.targetPoint.FreshInfo();
    nav.internalFailing = false;
  } catch (const std::exception& e) {
    Fail(nav, e.what());
  }
}

// A failed update is logged once; the navigation drops its route and is tried
// again when an end next moves, not on every frame.
void TrafficNavigation::Fail(TrafficNavigationPath& nav, const std::string& why) {
  if (!nav.internalFailing)
    engine::Debug::LogError(engine::Format("TrafficNavigation: the route from '{0}' to '{1}' failed: {2}",
                                           nav.sourcePoint.point ? nav.sourcePoint.point->gameObject()->name() : "",
                                           nav.targetPoint.point ? nav.targetPoint.point->gameObject()->name() : "",
                                           why),
                            this);
  nav.internalFailing = true;
  nav.ResetRoute();
  // Both ends are refreshed, moved or not, so that the positions that failed count as seen.
  nav.sourcePoint.FreshInfo();
  nav.targetPoint.FreshInfo();
}

// ---------------------------------------------------------------- one end

void TrafficNavigation::UpdateNavigationPoint(TrafficNavigationPoint& p,
                                              const std::vector<Ref<TrafficNavigationSpecialRoads>>& /*specialRoads*/,
                                              TrafficCrossSearchOption option) {
  if (!p.point) return;
  // The area is looked up by the object's own position, the special road by the navigation
  // position, which is read after specialArea has been set. Keep this order.
  p.specialArea = CheckSpeicalAreaRange(specialNavigationAreaList, p.point->position());
  glm::vec3 at = p.navigationPosition();
  p.specialRoad = CheckSpeicalAreaRange(specialAreaRoadList, at);
  Spline* road = nullptr;
  glm::vec3 world(0.0f);
  float tf = 0.0f;
  if (TrafficNavigationSpecialRoads* zone = p.specialRoad.get()) {
    p.nearRangeCrossList = zone->connectCrossList;
    p.nearstCross = zone->GetNearstCross(at);
    road = zone->GetNearstRoad(at, world, tf);
  } else {
    // NearCross searches only the crossings kept from the last search, so one outside them is
    // found when a later AllCross search runs. An empty near list falls back to the full list.
    const CrossList& candidates =
        option == TrafficCrossSearchOption::NearCross && !p.nearRangeCrossList.empty() ? p.nearRangeCrossList : crossList;
    // Copied, because candidates may be the very list that GetNearstCross fills next.
    tempCacheTrafficCrossList = candidates;
    GetNearstCross(p.nearRangeCrossList, tempCacheTrafficCrossList, at, staticNearCrossCount);
    p.nearstCross = p.nearRangeCrossList.empty() ? Ref<TrafficCross>() : p.nearRangeCrossList.front();
    road = GetNearstRoad(p.nearstCross.get(), at, world, tf, true);
  }
  // UpdateOne catches the exception and calls Fail. The road fields below are written only after
  // this test, so without a road they keep their earlier values.
  if (!road) {
    throw std::runtime_error(
        engine::Format("no road near ({0}, {1}, {2})", at.x, at.y, at.z));  // bad data: a crossing without roads
  }
  p.nearstRoad = road;
  p.nearstWorldPosition = world;
  p.tf = tf;
  p.nearstControlPoint = BrevanSplineAdapter::TfToSegment(road, tf);
}

// ---------------------------------------------------------------- re-route

TrafficCrossPath* TrafficNavigation::GetNearstCrossPath(const TrafficCross* source, const TrafficCross* target) {
  if (!source || !target) throw std::runtime_error("a route end has no crossing");
  size_t n = crossList.size();
  if (source->crossIndex < 0 || target->crossIndex < 0 || static_cast<size_t>(source->crossIndex) >= n ||
      static_cast<size_t>(target->crossIndex) >= n)
    throw std::runtime_error(engine::Format("crossing index {0} or {1} is outside the table", source->crossIndex,
                                            target->crossIndex));
  // Row by source, column by target, as TrafficCrossPathTable::Build fills it: with 4 crossings, 2
  // to 1 is entry 9 and 1 to 2 is entry 6. n sets where each row starts, so the table has to be
  // rebuilt when crossings are added or removed.
  size_t at = static_cast<size_t>(source->crossIndex) * n + static_cast<size_t>(target->crossIndex);
  if (at >= crossPathList.size())
    throw std::runtime_error(engine::Format("the crossing path table has {0} entries for {1} crossings",
                                            crossPathList.size(), n));
  return &crossPathList[at];
}

TrafficWorldPath* TrafficNavigation::GetAndAddTrafficWorldPath(std::vector<std::unique_ptr<TrafficWorldPath>>& list,
                                                               int index) {
  while (static_cast<int>(list.size()) <= index) list.push_back(std::make_unique<TrafficWorldPath>());
  // The list owns its paths through unique_ptr, so this pointer stays valid when the list grows or
  // is reordered.
  return list[static_cast<size_t>(index)].get();
}

void TrafficNavigation::UpdateNearstPath(TrafficNavigationPath& nav) {
  TrafficCross* sn = nav.sourcePoint.nearstCross.get();
  TrafficCross* tn = nav.targetPoint.nearstCross.get();
  TrafficCross* sc = nav.sourcePoint.ConnectedCross();
  TrafficCross* tc = nav.targetPoint.ConnectedCross();
  // Without a connected crossing the nearest one stands in, so pairs may repeat; the strict
  // comparison below then keeps the earlier candidate.
  if (!sc) sc = sn;
  if (!tc) tc = tn;
  const TrafficCross* pairs[4][2] = {{sn, tn}, {sc, tn}, {sn, tc}, {sc, tc}};
  // The chosen route may be one of the candidates being reset.
  nav.crossPath = nullptr;
  for (int i = 0; i < 4; ++i)
    GetAndAddTrafficWorldPath(nav.matchPaths, i)->ResetToPresetPath(*GetNearstCrossPath(pairs[i][0], pairs[i][1]));
  // Selection among the four (a strictly shorter one wins: ties keep the lower).
  int best = -1;
  float bestLength = FLT_MAX;
  for (int i = 0; i < 4; ++i) {
    TrafficWorldPath* c = nav.matchPaths[static_cast<size_t>(i)].get();
    c->CaculatePath(nav, true);
    float len = c->GetWorldPathLength(true);
    if (len < bestLength) bestLength = len, best = i;
  }
  // Moves the winner to the front and shifts those before it back by one: with best = 2, A B C D
  // becomes C A B D. With best 0 or -1 the order stays.
  if (best > 0) std::rotate(nav.matchPaths.begin(), nav.matchPaths.begin() + best, nav.matchPaths.begin() + best + 1);
  // The winner is worked out once more, now with the navigation's own supportInverse instead of
  // the true used for comparing.
  nav.CaculatePath(nav.matchPaths.front().get(), nav.supportInverse);
}

void TrafficNavigation::GetNearstWorldPath(TrafficNavigationPath& nav, std::vector<std::unique_ptr<TrafficWorldPath>>& list,
                                           bool clearFlag) {
  // When the list is matchPaths itself it is only reordered, since the code below would clear it
  // or move entries from it into itself. clearFlag and matchPathCount play no part here.
  if (&list == &nav.matchPaths) {
    int best = -1;
    float bestLength = FLT_MAX;
    for (size_t i = 0; i < list.size(); ++i) {
      list[i]->CaculatePath(nav, true);
      float len = list[i]->GetWorldPathLength(true);
      if (len < bestLength) bestLength = len, best = static_cast<int>(i);
    }
    if (best > 0) std::rotate(list.begin(), list.begin() + best, list.begin() + best + 1);
    return;
  }
  if (clearFlag) {
    // crossPath may point at an entry of matchPaths, so it is let go before those are destroyed.
    nav.crossPath = nullptr;
    nav.matchPaths.clear();
  }
  for (auto& c : list) {
    c->CaculatePath(nav, true);
    c->GetWorldPathLength(true);
  }
  int take = std::min(static_cast<int>(list.size()), std::max(1, nav.matchPathCount));
  // Moves the shortest paths over one at a time. Lengths 90, 40 and 60 with matchPathCount 2 put
  // 40 and 60 into matchPaths and leave 90 in list; a count below 1 still takes one.
  for (int k = 0; k < take; ++k) {
    int i = GetNearstPathIndex(list);
    if (i < 0) break;
    nav.matchPaths.push_back(std::move(list[static_cast<size_t>(i)]));
    list.erase(list.begin() + i);
  }
  // Without clearFlag a crossPath chosen earlier stays, and the new paths are only appended.
  if (!nav.crossPath) nav.CaculatePath(nav.matchPaths.empty() ? nullptr : nav.matchPaths.front().get(), false);
}

int TrafficNavigation::GetNearstPathIndex(std::vector<std::unique_ptr<TrafficWorldPath>>& list) {
  // Stays -1 for an empty list or when no length is below FLT_MAX; the earliest of equal lengths
  // wins.
  int best = -1;
  float bestLength = FLT_MAX;
  for (size_t i = 0; i < list.size(); ++i) {
    float len = list[i]->GetWorldPathLength(false);
    if (len < bestLength) bestLength = len, best = static_cast<int>(i);
  }
  return best;
}
TrafficWorldPath* TrafficNavigation::GetNearstPath(std::vector<std::unique_ptr<TrafficWorldPath>>& list) {
  int i = GetNearstPathIndex(list);
  return i < 0 ? nullptr : list[static_cast<size_t>(i)].get();
}
int TrafficNavigation::GetNearstPathIndex(std::vector<TrafficCrossPath>& list) {
  int best = -1;
  float bestLength = FLT_MAX;
  for (size_t i = 0; i < list.size(); ++i) {
    float len = list[i].GetCrossPathLength(false);
    if (len < bestLength) bestLength = len, best = static_cast<int>(i);
  }
  return best;
}
TrafficCrossPath* TrafficNavigation::GetNearstPath(std::vector<TrafficCrossPath>& list) {
  // The routes are measured afresh before the choice, while the TrafficWorldPath overload asks for
  // the stored lengths.
  for (auto& p : list) p.GetCrossPathLength(true);
  int i = GetNearstPathIndex(list);
  return i < 0 ? nullptr : &list[static_cast<size_t>(i)];
}

void TrafficNavigation::ClampTrafficCrossPath(std::vector<std::unique_ptr<TrafficWorldPath>>& list, int mostCount) {
  // A negative count means no limit, and 0 empties the list. Entries are dropped from the end and
  // destroyed, so the preferred ones belong in front and nothing may still point at the rest.
  if (mostCount >= 0 && static_cast<int>(list.size()) > mostCount) list.resize(static_cast<size_t>(mostCount));
}

KELVOR_REGISTER(TrafficNavigation) {
  engine::RegisterEnum<TrafficCrossSearchOption>(
      "TrafficCrossSearchOption",
      {{"AllCross", TrafficCrossSearchOption::AllCross}, {"NearCross", TrafficCrossSearchOption::NearCross}});
  engine::RegisterEnum<NavigationOption>("NavigationOption", {{"None", NavigationOption::None},
                                                              {"Map", NavigationOption::Map},
                                                              {"World", NavigationOption::World},
                                                              {"Both", NavigationOption::Both}});
  r.Field("closeDistanceThreshold", &TrafficNavigation::closeDistanceThreshold)
      .Field("cullInverseThreshold", &TrafficNavigation::cullInverseThreshold)
      .Field("singleLaneWidth", &TrafficNavigation::singleLaneWidth)
      .Field("nearCrossCount", &TrafficNavigation::nearCrossCount)
      .Field("showBlockToRoadPath", &TrafficNavigation::showBlockToRoadPath)
      .Field("useInveRoadPoint", &TrafficNavigation::useInveRoadPoint)
      .Field("pointRecaculateMoveOffset", &TrafficNavigation::pointRecaculateMoveOffset)
      .Field("supportInverse", &TrafficNavigation::supportInverse)
      .Field("cullInversePointFlag", &TrafficNavigation::cullInversePointFlag)
      .Field("worldNavigationPathConfigure", &TrafficNavigation::worldNavigationPathConfigure)
      .Field("mapNavigationPathConfigure", &TrafficNavigation::mapNavigationPathConfigure)
      .Field("setDontDestory", &TrafficNavigation::setDontDestory)
      .Field("autoInActiveRoads", &TrafficNavigation::autoInActiveRoads)
      .Field("inactiveRoadDelay", &TrafficNavigation::inactiveRoadDelay)
      .Field("roadParent", &TrafficNavigation::roadParent)
      .Field("trafficRoads", &TrafficNavigation::trafficRoads)
      .Field("crossParent", &TrafficNavigation::crossParent)
      .Field("crossList", &TrafficNavigation::crossList)
      .Field("specialAreaRoadParent", &TrafficNavigation::specialAreaRoadParent)
      .Field("specialAreaRoadList", &TrafficNavigation::specialAreaRoadList)
      .Field("specialNavigationAreaParent", &TrafficNavigation::specialNavigationAreaParent)
      .Field("specialNavigationAreaList", &TrafficNavigation::specialNavigationAreaList)
      .Field("forceAllCrossTimeInterval", &TrafficNavigation::forceAllCrossTimeInterval)
      .Field("crossSearchType", &TrafficNavigation::crossSearchType)
      .Field("crossPathList", &TrafficNavigation::crossPathList);
  r.Method("InactiveRoads", &TrafficNavigation::InactiveRoads);
  // The cast picks the overload without an argument; the bare name would be ambiguous.
  r.Method("ToggleNavigation", static_cast<void (TrafficNavigation::*)()>(&TrafficNavigation::ToggleNavigation));
}
