#pragma once
// The vehicle controller: drives the rigid body on its object through the
// wheel colliders below it, from the driving axes "Horizontal" (steering),
// "Vertical" (throttle, negative to brake and, once stopped, to reverse) and
// "Jump" (brake), read from the virtual joystick's registry with the
// keyboard as fallback (VirtualInput::GetDrivingAxis).
//
// The engine's torque falls off linearly with speed and is cut at the top
// speed; steering narrows with speed. `canControl` is the switch that gives
// or takes control from the player: without it the throttle is off and the
// brakes hold the vehicle.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class Rigidbody;
class WheelCollider;

// One wheel of the vehicle: whether it steers and is driven, and the model
// that shows it (placed on the wheel's pose every frame).
struct VehicleWheel {
  KELVOR_STRUCT(VehicleWheel)
 public:
  Ref<WheelCollider> collider;
  bool steer = false;
  bool motor = false;
  Ref<Transform> visual;
  // The visual's rotation in the wheel collider's frame, taken at Start, so
  // that a model turned on its own keeps that turn.
  glm::quat visualRest{1.0f, 0.0f, 0.0f, 0.0f};
  // -1 for a steering wheel behind the body's centre: it turns the other way,
  // so that a positive steering input still turns the vehicle right.
  float steerSign = 1.0f;
};

class VehicleController : public Behaviour {
  KELVOR_TYPE(VehicleController, engine::Behaviour)

 public:
  // --- settings
  bool canControl = true;
  float maxSpeed = 80.0f;         // km/h, forward
  float maxReverseSpeed = 20.0f;  // km/h
  float maxMotorTorque = 17000.0f;  // N·m shared by the driven wheels, at standstill
  float brakeTorque = 9000.0f;      // N·m per wheel at full brake
  float engineBrakeTorque = 300.0f; // N·m per wheel with the throttle released
  float maxSteerAngle = 35.0f;      // degrees at standstill
  float highSpeedSteerAngle = 6.0f; // degrees at the top speed
  float steerSpeed = 90.0f;         // degrees per second the front wheels turn
  float antiRoll = 60000.0f;        // N per metre of travel difference on an axle
  // The body's centre of mass, in its local space, when useCenterOfMass.
  bool useCenterOfMass = false;
  glm::vec3 centerOfMass{0.0f};
  // The wheels; left empty, every wheel collider below the object: the front
  // axle steers, the others are driven (all, when there is one axle).
  std::vector<VehicleWheel> wheels;
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  std::string brakeAxis = "Jump";

  // --- state
  bool engineRunning = true;
  // Speed over the ground, km/h (never negative).
  float speed() const { return speed_; }
  // Signed speed along the vehicle's forward axis, km/h.
  float forwardSpeed() const { return forwardSpeed_; }
  bool isReversing() const { return reversing_; }
  float steerAngle() const { return steer_; }
  void ToggleEngine() { engineRunning = !engineRunning; }
  void StartEngine() { engineRunning = true; }
  void StopEngine() { engineRunning = false; }
  Rigidbody* body() const { return body_.get(); }
  // Whether a body and wheels were found (at Start).
  bool isValid() const { return valid_; }

  // Inputs of the next step; set by FixedUpdate from the axes, or by code
  // (benchmarks, tools) that then calls Drive itself.
  void Drive(float throttle, float steering, float brake, float dt);

  void Awake() override;
  void Start() override;  // collects the wheels
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void CollectWheels();
  float AxleTravel(WheelCollider* w) const;

  Ref<Rigidbody> body_;
  bool valid_ = false;
  float speed_ = 0.0f, forwardSpeed_ = 0.0f, steer_ = 0.0f;
  bool reversing_ = false;
  // Pairs of wheel indexes (left, right) sharing an axle, for the anti-roll bars.
  std::vector<std::pair<int, int>> axles_;
};

}  // namespace engine
