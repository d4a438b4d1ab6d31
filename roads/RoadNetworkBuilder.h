#pragma once
// Lays out a road network in authoring mode: crossings, one-way lanes (one
// spline each) with their lane-end markers, and the arms of each crossing,
// found from the direction in which each lane leaves (or, reversed, arrives
// at) the crossing: four sectors, +z, +x, -z, -x. Every arriving lane end may
// continue on each lane leaving the crossing through another arm; at a dead
// end, on the lanes of its single arm. Used by the city generator and by the tests' small networks.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"
#include "roads/TrafficCross.h"

class RoadNetworkBuilder {
 public:
  // Crossings and lanes go under these two objects.
  RoadNetworkBuilder(engine::Transform* crossParent, engine::Transform* roadParent);

  TrafficCross* AddCross(const std::string& name, const glm::vec3& position);
  // A lane through the given world points, from crossing `from` to `to`.
  engine::Spline* AddLane(TrafficCross* from, TrafficCross* to, const std::vector<glm::vec3>& points,
                          engine::SplineInterpolation mode = engine::SplineInterpolation::Linear);
  // Points every `spacing` (about) on the straight line from a to b.
  static std::vector<glm::vec3> Straight(const glm::vec3& a, const glm::vec3& b, float spacing);
  // Builds the arms and the continuations of every crossing.
  void Finish();

  const std::vector<TrafficCross*>& crosses() const { return crosses_; }
  const std::vector<engine::Spline*>& lanes() const { return lanes_; }

 private:
  engine::Transform* crossParent_;
  engine::Transform* roadParent_;
  std::vector<TrafficCross*> crosses_;
  std::vector<engine::Spline*> lanes_;
};
