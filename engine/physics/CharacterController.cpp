/*
 * Moves a character by casting single rays from the line through the capsule's middle. Move()
 * settles the horizontal part first, then casts down or up from the place reached, and writes the
 * transform once at the end. The grounded state and velocity it stores describe the latest call.
 */
#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {
// The nearest solid hit along a ray, not counting the controller's own object.
bool Solid(const glm::vec3& origin, const glm::vec3& dir, float length, const GameObject* self, RaycastHit& out) {
  bool found = false;
  // Looks at all hits, since the nearest may be a trigger or part of the character and must not
  // hide a wall behind it.
  for (const RaycastHit& h : Physics::RaycastAll(origin, dir, length)) {
    Collider* c = h.collider();
    if (!c || c->isTrigger() || c->transform()->IsChildOf(self->transform())) continue;
    if (!found || h.distance < out.distance) out = h, found = true;
  }
  return found;
}
}  // namespace

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
  int flags = 0;
  Transform* t = transform();
  const glm::vec3 start = t->position();
  glm::vec3 p = start;
  const float half = std::max(height * 0.5f, radius);
  // Sideways: stop short of what is ahead.
  glm::vec3 flat(motion.x, 0.0f, motion.z);
  const float len = glm::length(flat);
  if (len > 1e-6f) {
    const glm::vec3 dir = flat / len;
    float allowed = len;
    // With the default sizes the rays run 1 and 0.3 above the foot, so an obstacle lower than 0.3
    // passes beneath both.
    for (float up : {0.0f, -half + stepOffset}) {
      RaycastHit hit;
      if (Solid(p + center + glm::vec3(0, up, 0), dir, len + radius, gameObject(), hit)) {
        // With the defaults a hit at 0.9 allows 0.9 - 0.5 - 0.02 = 0.38. A wall already closer
        // than radius plus skin gives 0, not a step back.
        allowed = std::min(allowed, std::max(0.0f, hit.distance - radius - skinWidth));
        flags |= static_cast<int>(CollisionFlags::Sides);
      }
    }
    p += dir * allowed;
  }
  // Up or down: the ground under the foot, the ceiling over the head.
  grounded_ = false;
  const glm::vec3 mid = p + center;
  if (motion.y <= 0.0f) {
    RaycastHit hit;
    // Cast from the step's height above the foot, so a small step is climbed.
    const glm::vec3 from = mid - glm::vec3(0, half - stepOffset, 0);
    // For motion.y = -0.1 the ray is 0.3 + 0.1 + 0.02 = 0.42 long and ends 0.12 below the foot.
    if (Solid(from, {0, -1, 0}, stepOffset + std::fabs(motion.y) + skinWidth, gameObject(), hit)) {
      p.y = hit.point.y - (center.y - half);
      grounded_ = true;
      flags |= static_cast<int>(CollisionFlags::Below);
    } else {
      p.y += motion.y;
    }
  } else {
    RaycastHit hit;
    if (Solid(mid + glm::vec3(0, half, 0), {0, 1, 0}, motion.y + skinWidth, gameObject(), hit)) {
      p.y += std::max(0.0f, hit.distance - skinWidth);
      flags |= static_cast<int>(CollisionFlags::Above);
    } else {
      p.y += motion.y;
    }
  }
  t->position(p);
  const float dt = Time::deltaTime();
  // Taken from the distance really covered, so blocked motion does not count.
  velocity_ = dt > 0.0f ? (p - start) / dt : glm::vec3(0.0f);
  return static_cast<CollisionFlags>(flags);
}

KELVOR_REGISTER(CharacterController) {
  r.Field("height", &CharacterController::height)
      .Field("radius", &CharacterController::radius)
      .Field("center", &CharacterController::center)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth);
}

}  // namespace engine
