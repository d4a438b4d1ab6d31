#pragma once
// A rigid body: makes its object (and the colliders on it and below it, up to
// the next body) move under physics, or, kinematic, follow its transform and
// push others. Velocities are world space; angular velocity in radians/s.
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"

class btRigidBody;

namespace engine {

namespace physics_detail {
struct BodyState;
}

enum class ForceMode : int { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Freeze flags; combine with |.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Component {
  KELVOR_TYPE(Rigidbody, Component)

 public:
  Rigidbody();
  ~Rigidbody() override;

  // --- settings
  float mass() const { return mass_; }
  void mass(float value);  // clamped to at least 1e-7
  float drag() const { return drag_; }
  void drag(float value);  // linear: v *= max(0, 1 - drag * dt) each step
  float angularDrag() const { return angularDrag_; }
  void angularDrag(float value);
  bool useGravity() const { return useGravity_; }
  void useGravity(bool value);
  // Kinematic bodies follow their transform (or MovePosition/MoveRotation),
  // are not moved by forces or contacts, and push dynamic bodies.
  bool isKinematic() const { return isKinematic_; }
  void isKinematic(bool value);
  RigidbodyConstraints constraints() const { return constraints_; }
  void constraints(RigidbodyConstraints value);
  bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
  void freezeRotation(bool value);
  // Centre of mass in the object's local space. By default the volume-weighted
  // centre of the body's colliders; setting it fixes it until
  // ResetCenterOfMass.
  glm::vec3 centerOfMass() const;
  void centerOfMass(const glm::vec3& local);
  void ResetCenterOfMass();
  glm::vec3 worldCenterOfMass() const;

  // --- state
  glm::vec3 velocity() const;
  void velocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;
  void angularVelocity(const glm::vec3& w);
  // The velocity of the body at a world point (linear plus angular part).
  glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;
  // The body's pose; setting it teleports the body and its transform.
  glm::vec3 position() const;
  void position(const glm::vec3& p);
  glm::quat rotation() const;
  void rotation(const glm::quat& q);
  // Kinematic: moves to the pose during the next step, pushing what is in the
  // way. Dynamic: teleports at the next step.
  void MovePosition(const glm::vec3& p);
  void MoveRotation(const glm::quat& q);

  // --- forces (Force and Acceleration act over the next step, Impulse and
  // VelocityChange at once). Nothing on kinematic bodies.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPosition, ForceMode mode = ForceMode::Force);

  // --- sleeping: a sleeping body does not move until woken (by WakeUp, a
  // force, a velocity, a teleport or a contact with a moving body).
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // Internal.
  // The Bullet body (built on demand), or null while the body is not in the
  // world; for facilities built on the dynamics world (vehicles).
  btRigidBody* internalBody() const;
  void internalActiveChanged() override;
  void internalAwake() override;
  void internalDestroy() override;
  physics_detail::BodyState* internalState() const { return state_.get(); }
  std::unique_ptr<physics_detail::BodyState>& internalStateSlot() { return state_; }
  bool internalHasCustomCenterOfMass() const { return customCom_; }
  const glm::vec3& internalCustomCenterOfMass() const { return com_; }
  // Velocity kept while the body is not in the world.
  glm::vec3 internalPendingVelocity{0.0f}, internalPendingAngularVelocity{0.0f};

 private:
  void refreshRegistration();
  void settingsChanged();  // flags, damping, mass: pushed to the world body

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  bool customCom_ = false;
  glm::vec3 com_{0.0f};
  bool destroyed_ = false;
  std::unique_ptr<physics_detail::BodyState> state_;  // set while in the world
};

}  // namespace engine
