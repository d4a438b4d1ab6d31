/*
 * Registers the road layers' names and the "Ground" tag during static initialisation, answers
 * layer names, and narrows what the traffic zone collides with.
 */
#include "roads/RoadLayers.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace {
[[maybe_unused]] const bool kNamed = [] {
  engine::LayerMask::SetLayerName(RoadLayers::Ground, "Ground");
  engine::LayerMask::SetLayerName(RoadLayers::NpcCar, "NpcCar");
  engine::LayerMask::SetLayerName(RoadLayers::TrafficZone, "TrafficZone");
  engine::LayerMask::SetLayerName(RoadLayers::CityProps, "CityProps");
  engine::Tags::Add("Ground");
  return true;
}();
}  // namespace

const char* RoadLayers::Name(int layer) {
  switch (layer) {
    case Ground: return "Ground";
    case NpcCar: return "NpcCar";
    case TrafficZone: return "TrafficZone";
    case CityProps: return "CityProps";
    default: return "";
  }
}

void RoadLayers::IsolateTrafficZone() {
  // The last argument means "ignore": layers 9 and 10 get false and keep meeting the zone, the
  // other 30 get true.
  for (int l = 0; l < 32; ++l)
    engine::Physics::IgnoreLayerCollision(TrafficZone, l, l != TrafficZone && l != NpcCar);
}
