#pragma once
// The least character controller (the development demos' walking characters):
// a capsule of `height` and `radius` around `center` that Move() slides over
// the colliders of the world by ray casts: a horizontal move stops `radius`
// short of the first solid collider ahead (at the capsule's middle and
// `stepOffset` above its foot), a vertical move stops on the ground under it.
// It has no collider of its own and is not pushed by bodies; see README.md.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

class CharacterController : public Behaviour {
  KELVOR_TYPE(CharacterController, engine::Behaviour)

 public:
  float height = 2.0f;
  float radius = 0.5f;
  glm::vec3 center{0.0f, 1.0f, 0.0f};
  float stepOffset = 0.3f;
  float skinWidth = 0.02f;

  // Moves by motion (world units) and answers what it touched.
  CollisionFlags Move(const glm::vec3& motion);
  bool isGrounded() const { return grounded_; }
  const glm::vec3& velocity() const { return velocity_; }

 private:
  bool grounded_ = false;
  glm::vec3 velocity_{0.0f};
};

}  // namespace engine
