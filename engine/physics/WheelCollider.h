#pragma once
// Wheel colliders: a wheel as a ray cast down from its object with a spring
// and a damper, grip, motor and brake torque and a steer angle. The wheels of
// one rigid body form one raycast vehicle. Axes, units, the grip limit and
// when the vehicle steps: engine/physics/README.md.
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class Collider;
class Rigidbody;

struct JointSpring {
  KELVOR_STRUCT(JointSpring)
 public:
  float spring = 35000.0f;      // N per metre of compression
  float damper = 4500.0f;       // N per m/s
  float targetPosition = 0.5f;  // rest point along the travel: 0 fully out, 1 fully in
};

struct WheelFrictionCurve {
  KELVOR_STRUCT(WheelFrictionCurve)
 public:
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;
};

// The contact of a grounded wheel.
struct WheelHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec3 forwardDir{0.0f, 0.0f, 1.0f};
  glm::vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
  float force = 0.0f;         // suspension force, N
  float forwardSlip = 0.0f;   // slip ratio along the wheel
  float sidewaysSlip = 0.0f;  // slip across, m/s over the ground speed
  Ref<Collider> collider;     // what the wheel stands on (null for foreign objects)
};

class WheelCollider : public Behaviour {
  KELVOR_TYPE(WheelCollider, engine::Behaviour)

 public:
  WheelCollider();
  ~WheelCollider() override;

  // --- settings (read at every physics step)
  float radius = 0.5f;
  float suspensionDistance = 0.3f;  // travel of the suspension, m
  JointSpring suspensionSpring;
  WheelFrictionCurve forwardFriction;
  WheelFrictionCurve sidewaysFriction;
  float mass = 20.0f;               // of the wheel, for its spin only
  // How much side forces tip the body: 1 is physical, lower values act at a
  // lower point (a stiff anti-roll suspension).
  float rollInfluence = 1.0f;
  float motorTorque = 0.0f;  // N·m, positive drives forward
  float brakeTorque = 0.0f;  // N·m, >= 0
  float steerAngle = 0.0f;   // degrees, positive to the right

  // --- state
  // The wheel's centre and rotation (steer and spin) in world space. Without
  // a vehicle: the object's pose, the wheel hanging at its rest point.
  void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
  bool isGrounded() const;
  // False when the wheel is off the ground.
  bool GetGroundHit(WheelHit& hit) const;
  float rpm() const;  // revolutions per minute of the spin
  // The body this wheel belongs to, or null.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void internalDestroy() override;

  // Internal, kept by the wheel's vehicle.
  int internalVehicle = -1;  // index of its vehicle record
  int internalWheel = -1;    // index in the Bullet vehicle, -1 when not built
};

}  // namespace engine
