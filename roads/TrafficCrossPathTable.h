#pragma once
// The offline preparation of the crossing path table: for every ordered pair
// of crossings the shortest route by the table's length rule, driving every
// lane in its own direction (a pair that cannot be reached that way may use
// lanes against their direction). Run while the world is authored, after the
// road network has been prepared and numbered (TrafficNavigation::InitTraffic).
class TrafficNavigation;

namespace TrafficCrossPathTable {
// Fills navigation.crossPathList with N x N routes; answers the number of
// pairs that have no route at all (each logged).
int Build(TrafficNavigation& navigation);
}  // namespace TrafficCrossPathTable
