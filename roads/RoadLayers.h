#pragma once
// The physics layers the road network and its traffic are found by: the
// ground and road surfaces ("Ground") and NPC cars ("NpcCar"). The names are
// registered when the roads library loads.
namespace RoadLayers {
inline constexpr int Ground = 8;
inline constexpr int NpcCar = 9;
// The layer names, as registered ("Ground" for Ground).
const char* Name(int layer);
}  // namespace RoadLayers
