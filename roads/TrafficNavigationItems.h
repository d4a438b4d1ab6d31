#pragma once
// The marker sets of a navigation: straight markers (one per segment of the
// route, turned along it and stretched to its length) and dot markers (one per
// point), drawn in the world or as UI images on a mini map. Each set keeps
// its own pools; surplus instances are hidden and reused, and destroyed only
// when the navigation's markers are cleared.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

class MiniMap;

class TrafficWorldNavigationItems {
  KELVOR_STRUCT(TrafficWorldNavigationItems)

 public:
  float itemUnit = 10.0f;
  engine::Ref<engine::Transform> itemParent;
  engine::Ref<engine::GameObject> straightItemPrefab;
  std::vector<engine::Ref<engine::GameObject>> straightItems;
  engine::Ref<engine::GameObject> dotItemPrefab;
  std::vector<engine::Ref<engine::GameObject>> dotItems;

  TrafficWorldNavigationItems() = default;
  // Copies the settings and templates of a template set; never its pools.
  static TrafficWorldNavigationItems CopyOf(const TrafficWorldNavigationItems& configure);
};

class TrafficMapNavigationItems {
  KELVOR_STRUCT(TrafficMapNavigationItems)

 public:
  float itemUnit = 10.0f;
  float old_mapScale = 0.0f;
  engine::Ref<MiniMap> map;
  bool useMapScale = true;
  engine::Ref<engine::GameObject> straightItemPrefab;
  std::vector<engine::Ref<engine::ui::Image>> straightItems;
  engine::Ref<engine::GameObject> dotItemPrefab;
  std::vector<engine::Ref<engine::ui::Image>> dotItems;

  TrafficMapNavigationItems() = default;
  static TrafficMapNavigationItems CopyOf(const TrafficMapNavigationItems& configure);

  bool MapScaleChange() const;
  void FreshMapScale();
};
