/*
 * Declares the behaviour that steers the arrow, with its tilt, range and mode settings.
 */
#pragma once
// The arrow over the vehicle that points at the current mission target.
#include "engine/core/GameObject.h"

class TrashcanCreator;

class MissionArrow : public engine::Behaviour {
  KELVOR_TYPE(MissionArrow, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::GameObject> arrow;
  // Overwritten in x and z by LateUpdate; only y keeps the value set in the layout.
  glm::vec3 angleOffset{0.0f};
  float value1 = 15.0f;
  float value2 = 20.0f;
  bool show = true;
  glm::vec3 point{0.0f}, point2{0.0f};
  engine::Ref<TrashcanCreator> mission;
  // Nearest (x) and farthest (y) horizontal distance at which the arrow shows, both included.
  glm::vec2 distanceRange{10.0f, 1000.0f};
  bool isInLevelMode = false;
  engine::Ref<engine::GameObject> missionTarget;

  void Start() override;
  void LateUpdate() override;
};
