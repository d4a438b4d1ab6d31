#pragma once
// Special zones of the road network, each a set of boxes: an area that moves
// a navigation end inside it to a fixed navigation point, and a zone with its
// own private crossings and roads. The box test is geometric; the boxes and
// the visual aids are switched off when a zone starts.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/spline/Spline.h"

class TrafficCross;

class TrafficNavigationSpecialAreaRange : public engine::Behaviour {
  KELVOR_TYPE(TrafficNavigationSpecialAreaRange, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::BoxCollider>> areaRangeList;
  // Visual aids shown while the zone is authored (any component with an
  // enabled flag: renderers).
  std::vector<engine::Ref<engine::Behaviour>> renderList;

  void Start() override;
  void ToggleGizmoItems(bool flag);
  void ToggleGizmoItems();
  void GetAreaRangeList();
  bool CheckInArea(const glm::vec3& position, bool ignoreUp) const;
};

class TrafficNavigationSpecialArea : public TrafficNavigationSpecialAreaRange {
  KELVOR_TYPE(TrafficNavigationSpecialArea, TrafficNavigationSpecialAreaRange)

 public:
  engine::Ref<engine::Transform> navigationPoint;
  // The first child whose name starts with "navigationPoint" (any case).
  void GetNavigationPoint();
};

class TrafficNavigationSpecialRoads : public TrafficNavigationSpecialAreaRange {
  KELVOR_TYPE(TrafficNavigationSpecialRoads, TrafficNavigationSpecialAreaRange)

 public:
  bool inited = false;
  std::vector<engine::Ref<TrafficCross>> connectCrossList;
  std::vector<engine::Ref<engine::Spline>> connectRoads;
  std::vector<engine::Ref<engine::Transform>> crossPointList;

  // The children whose names start with "crossPoint" (any case).
  void GetCrossPointList();
  void Init(const std::vector<engine::Ref<TrafficCross>>& allCross);
  TrafficCross* GetNearstCross(const glm::vec3& position) const;
  engine::Spline* GetNearstRoad(const glm::vec3& position, glm::vec3& nearstWorldPosition, float& tf) const;
};

class TrafficCrossGroup : public TrafficNavigationSpecialAreaRange {
  KELVOR_TYPE(TrafficCrossGroup, TrafficNavigationSpecialAreaRange)
};
