#include "roads/RoadLayers.h"

#include "engine/core/GameObject.h"

namespace {
[[maybe_unused]] const bool kNamed = [] {
  engine::LayerMask::SetLayerName(RoadLayers::Ground, "Ground");
  engine::LayerMask::SetLayerName(RoadLayers::NpcCar, "NpcCar");
  return true;
}();
}  // namespace

const char* RoadLayers::Name(int layer) { return layer == Ground ? "Ground" : layer == NpcCar ? "NpcCar" : ""; }
