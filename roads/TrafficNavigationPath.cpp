/*
 * Holds the state of one navigation and turns its current route into markers. Each end remembers
 * the road, crossing and position of its last refresh, and the change checks compare against
 * these, so they have to be asked before FreshInfo overwrites them. The navigation joins the
 * answers of both ends. Its crossPath points either to its own empty-handed path or to a route
 * given to it; a recalculation fills that route's world points, and the world and map markers are
 * then drawn from them.
 */
#include "roads/TrafficNavigationPath.h"

#include "engine/core/Log.h"
#include "roads/MiniMap.h"
#include "roads/TrafficCross.h"
#include "roads/TrafficNavigation.h"
#include "roads/TrafficNavigationSpecialArea.h"

using engine::Spline;
using engine::SplineControlPoint;

// ---------------------------------------------------------------- end

glm::vec3 TrafficNavigationPoint::PointPosition() const { return point ? point->position() : glm::vec3(0.0f); }

// A special area with a navigation point of its own replaces the object's position.
glm::vec3 TrafficNavigationPoint::navigationPosition() const {
  if (specialArea && specialArea->navigationPoint) return specialArea->navigationPoint->position();
  return PointPosition();
}

int TrafficNavigationPoint::pointIndexBackward() const {
  return nearstControlPoint ? nearstControlPoint->ControlPointIndex() : -1;
}

// An end without an object never reports a move, and one not yet attached to a road always does.
// Otherwise the distance is taken from the position of the last FreshInfo, so slow drift adds up:
// with a moveOffset of 1 and steps of 0.3, the fourth step reports the move.
bool TrafficNavigationPoint::CheckPositionChange() const {
  if (!point) return false;
  if (!nearstRoad || !nearstControlPoint) return true;
  return glm::length(point->position() - prePosition) > moveOffset;
}

// Makes the present state the base of the next comparison; calling it before the change checks
// would hide a change from them.
void TrafficNavigationPoint::FreshInfo() {
  oldNearstCross = nearstCross;
  oldNearstRoad = nearstRoad;
  prePosition = PointPosition();
}

// A missing crossing counts as changed even after FreshInfo, so an unattached end goes on
// reporting until it finds one. The road check below works the same way.
bool TrafficNavigationPoint::CheckNavigationCrossChange() const { return !nearstCross || nearstCross != oldNearstCross; }
bool TrafficNavigationPoint::CheckNavigationRoadChange() const { return !nearstRoad || nearstRoad != oldNearstRoad; }

bool TrafficNavigationPoint::IsPointInConnect() const {
  return nearstCross && nearstCross->IsPointInConnect(nearstRoad.get());
}
bool TrafficNavigationPoint::IsPointOutConnect() const {
  return nearstCross && nearstCross->IsPointOutConnect(nearstRoad.get());
}
// The crossing at the other end of the road from the nearest one; IsPointInConnect tells which end
// that is. Null without a road.
TrafficCross* TrafficNavigationPoint::ConnectedCross() const {
  if (!nearstRoad) return nullptr;
  return TrafficCross::GetTrafficCross(nearstRoad.get(), !IsPointInConnect());
}
bool TrafficNavigationPoint::ConnectedCross(const TrafficCross* next) const {
  return nearstCross && nearstCross->ConnectedCross(next, nearstRoad.get());
}
Spline* TrafficNavigationPoint::GetInverseConnectedRoad() const {
  if (!nearstCross || !nearstRoad) return nullptr;
  bool ambiguous = false;
  return nearstCross->GetInverseConnectedRoad(nearstRoad.get(), IsPointInConnect(), ambiguous);
}

// Moves the end to another control point, and with it to that point's road. A null control point
// leaves the end without a road.
void TrafficNavigationPoint::FreshInverRoadInfo(SplineControlPoint* cp, const glm::vec3& world, float newTf) {
  nearstControlPoint = cp;
  Spline* road = cp ? cp->spline() : nullptr;
  // Compared before nearstRoad is overwritten. If no road change was pending, the old road moves
  // along and the swap isn't reported as one; a change already pending stays visible.
  if (oldNearstRoad == nearstRoad) oldNearstRoad = road;
  nearstRoad = road;
  nearstWorldPosition = world;
  tf = newTf;
}

// ---------------------------------------------------------------- navigation

TrafficNavigationPath::TrafficNavigationPath(engine::Transform* source, engine::Transform* target)
    : sourcePoint(source), targetPoint(target) {
  // Starts on the navigation's own path, so crossPath can be read before any route is chosen.
  crossPath = &ownPath_;
}

bool TrafficNavigationPath::IsNullPoint() const { return !sourcePoint.point || !targetPoint.point; }

bool TrafficNavigationPath::CheckPointCrossError() const {
  // No route yet means nothing to disagree with, so this is not an error.
  if (!crossPath || crossPath->path.empty()) return false;
  // A route may start at the source's nearest crossing or at the crossing at
  // the far end of its road (and end likewise); both are routes the re-route
  // can choose, so neither is an error to re-route for.
  TrafficCross* first = crossPath->startCross();
  TrafficCross* last = crossPath->endCross();
  bool sourceOk = first == sourcePoint.nearstCross.get() || (first && first == sourcePoint.ConnectedCross());
  bool targetOk = last == targetPoint.nearstCross.get() || (last && last == targetPoint.ConnectedCross());
  return !sourceOk || !targetOk;
}

// One changed end is enough, since the route depends on both.
bool TrafficNavigationPath::CheckNavigationCrossChange() const {
  return sourcePoint.CheckNavigationCrossChange() || targetPoint.CheckNavigationCrossChange();
}
bool TrafficNavigationPath::CheckNavigationRoadChange() const {
  return sourcePoint.CheckNavigationRoadChange() || targetPoint.CheckNavigationRoadChange();
}

// The route is worked out first because both marker steps read its world points.
void TrafficNavigationPath::CaculatePath(bool roadPathChanged) {
  crossPath->CaculatePath(*this, roadPathChanged);
  FreshPathNavigation_World();
  FreshPathNavigation_Map();
}

// Switches to a route without taking ownership, so it must stay alive while crossPath points to
// it. Null falls back to the navigation's own path. With caculateRoad false, the points already in
// the route are drawn as they are.
void TrafficNavigationPath::CaculatePath(TrafficWorldPath* route, bool caculateRoad) {
  crossPath = route ? route : &ownPath_;
  // An empty route is still adopted, but nothing is calculated or drawn, so the markers stay as
  // they were.
  if (!route || route->path.empty()) {
    engine::Debug::LogError("Empty Cross Path");
    return;
  }
  if (caculateRoad) {
    CaculatePath(true);
  } else {
    FreshPathNavigation_World();
    FreshPathNavigation_Map();
  }
}

// Points back to the own path before the matches are cleared, so that crossPath can't be left on a
// removed one. The markers don't change until the next refresh.
void TrafficNavigationPath::ResetRoute() {
  crossPath = &ownPath_;
  ownPath_.Clear();
  matchPaths.clear();
}

// ---------------------------------------------------------------- markers

void TrafficNavigationPath::FreshPathNavigation() {
  FreshPathNavigation_World();
  FreshPathNavigation_Map();
}

void TrafficNavigationPath::FreshPathNavigation_World() {
  auto& w = worldNavigation;
  // Straight markers need the option, a parent and a template; dots are an extra that only needs
  // its own template. Whatever isn't drawn is hidden and stays in its pool.
  if (HasOption(navigationOption, NavigationOption::World) && w.itemParent && w.straightItemPrefab) {
    const auto& pts = crossPath->worldPathPoints;
    TrafficNavigation::DrawNavigationPathItems(pts, w.itemParent.get(), w.straightItems, w.straightItemPrefab.get(),
                                               w.itemUnit, true);
    if (w.dotItemPrefab)
      TrafficNavigation::DrawNavigationPathItems(pts, w.itemParent.get(), w.dotItems, w.dotItemPrefab.get(), w.itemUnit,
                                                 false);
    else
      TrafficNavigation::ClampNavigationPathWorldItems(0, w.dotItems, false, false);
  } else {
    TrafficNavigation::ClampNavigationPathWorldItems(0, w.straightItems, true, false);
    TrafficNavigation::ClampNavigationPathWorldItems(0, w.dotItems, false, false);
  }
}

void TrafficNavigationPath::FreshPathNavigation_Map() {
  auto& m = mapNavigation;
  if (HasOption(navigationOption, NavigationOption::Map) && m.map && m.straightItemPrefab) {
    // Records the zoom this drawing uses, so MapScaleChange stays false until the map is zoomed
    // again.
    m.FreshMapScale();
    const auto& pts = crossPath->worldPathPoints;
    TrafficNavigation::DrawNavigationPathItems(pts, m.map.get(), m.useMapScale, m.straightItems,
                                               m.straightItemPrefab.get(), m.itemUnit, true);
    if (m.dotItemPrefab)
      TrafficNavigation::DrawNavigationPathItems(pts, m.map.get(), m.useMapScale, m.dotItems, m.dotItemPrefab.get(),
                                                 m.itemUnit, false);
    else
      TrafficNavigation::ClampNavigationPathItems(0, m.dotItems, false, false);
  } else {
    TrafficNavigation::ClampNavigationPathItems(0, m.straightItems, true, false);
    TrafficNavigation::ClampNavigationPathItems(0, m.dotItems, false, false);
  }
}

// Destroys the markers of both sets whatever the options say. The pools end up empty, and a later
// refresh creates new instances.
void TrafficNavigationPath::ClearNavigationPath() {
  TrafficNavigation::ClampNavigationPathWorldItems(0, worldNavigation.straightItems, true, true);
  TrafficNavigation::ClampNavigationPathWorldItems(0, worldNavigation.dotItems, false, true);
  TrafficNavigation::ClampNavigationPathItems(0, mapNavigation.straightItems, true, true);
  TrafficNavigation::ClampNavigationPathItems(0, mapNavigation.dotItems, false, true);
}

// ---------------------------------------------------------------- marker sets

TrafficWorldNavigationItems TrafficWorldNavigationItems::CopyOf(const TrafficWorldNavigationItems& c) {
  // The new set starts with empty pools, so two navigations made from one template set never move
  // each other's markers.
  TrafficWorldNavigationItems w;
  w.itemUnit = c.itemUnit;
  w.straightItemPrefab = c.straightItemPrefab;
  w.dotItemPrefab = c.dotItemPrefab;
  w.itemParent = c.itemParent;
  return w;
}

// old_mapScale is left at 0, so a set with a map at any other zoom reports a scale change until
// its first drawing.
TrafficMapNavigationItems TrafficMapNavigationItems::CopyOf(const TrafficMapNavigationItems& c) {
  TrafficMapNavigationItems m;
  m.itemUnit = c.itemUnit;
  m.straightItemPrefab = c.straightItemPrefab;
  m.dotItemPrefab = c.dotItemPrefab;
  m.map = c.map;
  m.useMapScale = c.useMapScale;
  return m;
}

bool TrafficMapNavigationItems::MapScaleChange() const { return map && map->scale != old_mapScale; }
void TrafficMapNavigationItems::FreshMapScale() {
  if (map) old_mapScale = map->scale;
}

// Only settings and templates are registered; the pools are left out here and below, and so is the
// remembered zoom of the map set.
KELVOR_REGISTER_STRUCT(TrafficWorldNavigationItems) {
  r.Field("itemUnit", &TrafficWorldNavigationItems::itemUnit)
      .Field("itemParent", &TrafficWorldNavigationItems::itemParent)
      .Field("straightItemPrefab", &TrafficWorldNavigationItems::straightItemPrefab)
      .Field("dotItemPrefab", &TrafficWorldNavigationItems::dotItemPrefab);
}
KELVOR_REGISTER_STRUCT(TrafficMapNavigationItems) {
  r.Field("itemUnit", &TrafficMapNavigationItems::itemUnit)
      .Field("map", &TrafficMapNavigationItems::map)
      .Field("useMapScale", &TrafficMapNavigationItems::useMapScale)
      .Field("straightItemPrefab", &TrafficMapNavigationItems::straightItemPrefab)
      .Field("dotItemPrefab", &TrafficMapNavigationItems::dotItemPrefab);
}
