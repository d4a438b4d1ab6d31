/*
 * Decides whether a position lies in a zone and ties road zones to the crossings and lanes they
 * enclose. The collecting methods fill the lists of boxes, renderers and named child markers,
 * which the other methods then only walk through. For a road zone, Init turns the markers into
 * crossings and the crossings into lanes, and the nearest queries hand those private lists to
 * TrafficNavigation. The markers must therefore be collected before Init, and Init must run before
 * the queries.
 */
#include "roads/TrafficNavigationSpecialArea.h"

#include "core/MorlanMethodLibrary.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "roads/TrafficCross.h"
#include "roads/TrafficNavigation.h"

namespace {
// The length check comes first, so a name shorter than the prefix fails. "CrossPoint_3" matches
// "crossPoint".
bool StartsWithNoCase(const std::string& name, std::string_view prefix) {
  return name.size() >= prefix.size() && engine::EqualsIgnoreCase(std::string_view(name).substr(0, prefix.size()), prefix);
}
}  // namespace

void TrafficNavigationSpecialAreaRange::Start() { ToggleGizmoItems(false); }

// Switching off reaches renderers and boxes alike. Switching on during play reaches the renderers
// only, so the boxes that Start disabled do not come back as colliders.
void TrafficNavigationSpecialAreaRange::ToggleGizmoItems(bool flag) {
  for (auto& r : renderList)
    if (r) r->enabled(flag);
  if (engine::Application::isPlaying() && flag) return;  // boxes stay as they are in play
  for (auto& b : areaRangeList)
    if (b) b->enabled(flag);
}

// The first renderer, or else the first box, stands for the whole zone, so a mixed state becomes
// uniform after one toggle.
void TrafficNavigationSpecialAreaRange::ToggleGizmoItems() {
  if (!renderList.empty() && renderList.front()) {
    ToggleGizmoItems(!renderList.front()->enabled());
  } else if (!areaRangeList.empty() && areaRangeList.front()) {
    ToggleGizmoItems(!areaRangeList.front()->enabled());
  } else {
    ToggleGizmoItems(true);
  }
}

void TrafficNavigationSpecialAreaRange::GetAreaRangeList() {
  areaRangeList.clear();
  renderList.clear();
  for (auto* b : gameObject()->GetComponentsInChildren<engine::BoxCollider>()) areaRangeList.push_back(b);
  // The zone's visual aids: whatever draws on it or its children.
  for (auto* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) renderList.emplace_back(r);
  for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) renderList.emplace_back(r);
}

// The zone is the union of its boxes: one hit is enough, and a zone without boxes holds nothing.
bool TrafficNavigationSpecialAreaRange::CheckInArea(const glm::vec3& position, bool ignoreUp) const {
  for (const auto& b : areaRangeList)
    if (TrafficNavigation::CheckInRange(b.get(), position, ignoreUp)) return true;
  return false;
}

// Without a matching child the previous navigationPoint is kept.
void TrafficNavigationSpecialArea::GetNavigationPoint() {
  for (engine::Transform* c : transform()->children())
    if (StartsWithNoCase(c->gameObject()->name(), "navigationPoint")) {
      navigationPoint = c;
      return;
    }
}

void TrafficNavigationSpecialRoads::GetCrossPointList() {
  crossPointList.clear();
  for (engine::Transform* c : transform()->children())
    if (StartsWithNoCase(c->gameObject()->name(), "crossPoint")) crossPointList.push_back(c);
}

// In play, a finished binding is kept if it has one crossing per marker and at least one lane;
// anything else is rebuilt. A null marker among four leaves three crossings, so the binding is
// then rebuilt on each call.
void TrafficNavigationSpecialRoads::Init(const std::vector<engine::Ref<TrafficCross>>& allCross) {
  if (engine::Application::isPlaying() && crossPointList.size() == connectCrossList.size() && !connectRoads.empty() &&
      inited)
    return;
  connectCrossList.clear();
  for (size_t i = 0; i < crossPointList.size(); ++i) {
    engine::Transform* p = crossPointList[i].get();
    if (!p) {
      engine::Debug::LogError(gameObject()->name() + " --> Have Null Traffic Point At :" + std::to_string(i), this);
      continue;
    }
    TrafficCross* c = TrafficNavigation::GetNearstCross(allCross, p->position());
    if (!c) continue;
    connectCrossList.push_back(c);
    // Snapping the marker onto its crossing makes the binding visible and lets a later run find
    // the same crossing at distance 0.
    p->position(c->transform()->position());
  }
  connectRoads.clear();
  std::vector<TrafficCross::RoadRef> roads;
  // Visits each pair once: A, B, C gives AB, AC and BC. The two calls fetch the lanes of both
  // directions, and the result relies on ConnectedRoads appending to the list.
  for (size_t i = 0; i < connectCrossList.size(); ++i)
    for (size_t j = i + 1; j < connectCrossList.size(); ++j) {
      if (!connectCrossList[i]) continue;
      connectCrossList[i]->ConnectedRoads(connectCrossList[j].get(), roads, true);
      connectCrossList[i]->ConnectedRoads(connectCrossList[j].get(), roads, false);
    }
  connectRoads = std::move(roads);
  inited = true;
}

// Considers only the crossings Init bound, not the whole network.
TrafficCross* TrafficNavigationSpecialRoads::GetNearstCross(const glm::vec3& position) const {
  return TrafficNavigation::GetNearstCross(connectCrossList, position);
}

engine::Spline* TrafficNavigationSpecialRoads::GetNearstRoad(const glm::vec3& position, glm::vec3& world,
                                                             float& tf) const {
  return TrafficNavigation::GetNearstRoad(connectRoads, position, world, tf);
}

KELVOR_REGISTER(TrafficNavigationSpecialAreaRange) {
  r.Field("areaRangeList", &TrafficNavigationSpecialAreaRange::areaRangeList)
      .Field("renderList", &TrafficNavigationSpecialAreaRange::renderList);
}
KELVOR_REGISTER(TrafficNavigationSpecialArea) { r.Field("navigationPoint", &TrafficNavigationSpecialArea::navigationPoint); }
KELVOR_REGISTER(TrafficNavigationSpecialRoads) {
  r.Field("inited", &TrafficNavigationSpecialRoads::inited)
      .Field("connectCrossList", &TrafficNavigationSpecialRoads::connectCrossList)
      .Field("connectRoads", &TrafficNavigationSpecialRoads::connectRoads)
      .Field("crossPointList", &TrafficNavigationSpecialRoads::crossPointList);
}
// Registers no fields, since the type declares none of its own.
KELVOR_REGISTER(TrafficCrossGroup) {}
