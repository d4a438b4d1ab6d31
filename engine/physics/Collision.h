#pragma once
// What a collision callback receives: the other side of the contact and the
// contact points. Object accessors answer nullptr once the object is gone;
// keep a Collision no longer than the callback.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

class ContactPoint {
 public:
  glm::vec3 point{0.0f};
  // Points from the other collider towards this one.
  glm::vec3 normal{0.0f};
  float separation = 0.0f;  // negative when the colliders overlap

  Collider* thisCollider() const;
  Collider* otherCollider() const;

  // Internal.
  Ref<Collider> thisCollider_;
  Ref<Collider> otherCollider_;
};

class Collision {
 public:
  // The other side.
  Collider* collider() const;
  Rigidbody* rigidbody() const;
  GameObject* gameObject() const;  // the other body's object, else the other collider's
  Transform* transform() const;
  // Velocity of the other side relative to this one at the contact, taken
  // before the step resolved it (the impact speed).
  const glm::vec3& relativeVelocity() const { return relativeVelocity_; }
  const std::vector<ContactPoint>& contacts() const { return contacts_; }
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  // The i-th contact; a default contact when out of range.
  ContactPoint GetContact(int index) const;

  // Internal.
  Ref<Collider> collider_;
  Ref<Rigidbody> rigidbody_;
  glm::vec3 relativeVelocity_{0.0f};
  std::vector<ContactPoint> contacts_;
};

}  // namespace engine
