#pragma once
// The physics layers the road network and its traffic are found by: the
// ground and road surfaces ("Ground"), NPC cars ("NpcCar") and the traffic
// zone ("TrafficZone": the player's zone "CarMainTrigger" and the NPC spawn
// points, which meet nothing but each other and NPC cars) and the city's props
// ("CityProps": the lamps, which the driving camera culls by distance). The names and the
// tag "Ground" are registered when the roads library loads.
namespace RoadLayers {
inline constexpr int Ground = 8;
inline constexpr int NpcCar = 9;
inline constexpr int TrafficZone = 10;
inline constexpr int CityProps = 11;
// The layer names, as registered ("Ground" for Ground).
const char* Name(int layer);
// Lets the traffic zone layer meet only itself and NPC cars in the current
// physics world (the layer matrix starts from its defaults with every world).
void IsolateTrafficZone();
}  // namespace RoadLayers
