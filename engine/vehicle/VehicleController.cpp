/*
 * Drives a wheeled rigid body from input axes. Awake finds the body, Start collects the wheels and
 * pairs them into axles, and FixedUpdate reads the axes and passes them to Drive, which sets
 * torque, steering and brakes on the colliders and adds the anti-roll forces. LateUpdate then
 * copies the collider poses to the visible wheels. Drive does nothing until Start has set valid_,
 * which takes a body and at least one wheel. Velocities are in m/s, while speed_, forwardSpeed_
 * and the speed limits are in km/h.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/Time.h"

namespace engine {

KELVOR_REGISTER_STRUCT(VehicleWheel) {
  r.Field("collider", &VehicleWheel::collider);
  r.Field("steer", &VehicleWheel::steer);
  r.Field("motor", &VehicleWheel::motor);
  // visualRest and steerSign are not registered, since CollectWheels derives them from the scene.
  r.Field("visual", &VehicleWheel::visual);
}

KELVOR_REGISTER(VehicleController) {
  r.Field("canControl", &VehicleController::canControl);
  r.Field("maxSpeed", &VehicleController::maxSpeed);
  r.Field("maxReverseSpeed", &VehicleController::maxReverseSpeed);
  r.Field("maxMotorTorque", &VehicleController::maxMotorTorque);
  r.Field("brakeTorque", &VehicleController::brakeTorque);
  r.Field("engineBrakeTorque", &VehicleController::engineBrakeTorque);
  r.Field("maxSteerAngle", &VehicleController::maxSteerAngle);
  r.Field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle);
  r.Field("steerSpeed", &VehicleController::steerSpeed);
  r.Field("antiRoll", &VehicleController::antiRoll);
  r.Field("useCenterOfMass", &VehicleController::useCenterOfMass);
  r.Field("centerOfMass", &VehicleController::centerOfMass);
  r.Field("wheels", &VehicleController::wheels);
  r.Field("horizontalAxis", &VehicleController::horizontalAxis);
  r.Field("verticalAxis", &VehicleController::verticalAxis);
  r.Field("brakeAxis", &VehicleController::brakeAxis);
  r.Field("engineRunning", &VehicleController::engineRunning);
  r.Method("ToggleEngine", &VehicleController::ToggleEngine);
  r.Method("StartEngine", &VehicleController::StartEngine);
  r.Method("StopEngine", &VehicleController::StopEngine);
}

namespace {
// Below this forward speed (m/s) a negative throttle reverses instead of braking.
constexpr float kStopped = 0.5f;
// Throttle within 0.05 of zero counts as released, and a brake input up to 0.05 does not cut the
// motor.
constexpr float kDeadZone = 0.05f;
}  // namespace

void VehicleController::Awake() {
  body_ = Ref<Rigidbody>(GetComponent<Rigidbody>());
  if (!body_) {
    Debug::LogError("VehicleController on '" + gameObject()->name() + "' has no Rigidbody; the vehicle cannot drive", this);
    return;
  }
  if (useCenterOfMass) body_->centerOfMass(centerOfMass);
}

void VehicleController::Start() {
  if (!body_) return;
  CollectWheels();
  valid_ = !wheels.empty();
  if (!valid_)
    Debug::LogError("VehicleController on '" + gameObject()->name() + "' has no wheel colliders; the vehicle cannot drive",
                    this);
}

// Wheels set in the data are kept as they are; the search through the children runs only when none
// has a collider. Entries without one are erased first, so the code below can dereference every
// collider.
void VehicleController::CollectWheels() {
  std::erase_if(wheels, [](const VehicleWheel& w) { return !w.collider; });
  if (wheels.empty()) {
    auto found = GetComponentsInChildren<WheelCollider>(true);
    if (found.empty()) return;
    const Transform* t = transform();
    const glm::quat inv = glm::conjugate(t->rotation());
    float front = -1e30f, back = 1e30f;
    std::vector<float> z;
    for (WheelCollider* w : found) {
      z.push_back((inv * (w->transform()->position() - t->position())).z);
      front = std::max(front, z.back());
      back = std::min(back, z.back());
    }
    // With less than 0.3 between front and back there is no front axle to tell apart, so no wheel
    // steers and all are driven. Otherwise the front wheels steer and the rest drive: with wheels
    // at z 1.3 and -1.2, those beyond 1.0 steer.
    const bool oneAxle = front - back < 0.3f;
    for (size_t i = 0; i < found.size(); ++i) {
      VehicleWheel vw;
      vw.collider = Ref<WheelCollider>(found[i]);
      vw.steer = !oneAxle && z[i] > front - 0.3f;
      vw.motor = oneAxle || !vw.steer;
      if (found[i]->transform()->childCount() > 0) vw.visual = Ref<Transform>(found[i]->transform()->GetChild(0));
      wheels.push_back(vw);
    }
  }
  for (auto& w : wheels) {
    // The visual's rotation relative to its collider at start, which LateUpdate puts back on top
    // of the collider's pose.
    if (w.visual) w.visualRest = glm::conjugate(w.collider->transform()->rotation()) * w.visual->rotation();
    const glm::vec3 local = glm::conjugate(transform()->rotation()) * (w.collider->transform()->position() - transform()->position());
    const float centre = useCenterOfMass ? centerOfMass.z : 0.0f;
    // Steered wheels behind the centre turn the opposite way: with the centre at 0, a wheel at z
    // -1.2 gets -10 when the steering angle is 10.
    w.steerSign = local.z < centre ? -1.0f : 1.0f;
  }
  // Axles: wheels at the same length position on opposite sides.
  axles_.clear();
  const Transform* t = transform();
  const glm::quat inv = glm::conjugate(t->rotation());
  std::vector<glm::vec3> local;
  for (auto& w : wheels) local.push_back(inv * (w.collider->transform()->position() - t->position()));
  std::vector<bool> used(wheels.size(), false);
  for (size_t i = 0; i < wheels.size(); ++i) {
    // The outer loop takes left wheels (x below 0) and the inner one looks for a free right wheel
    // within 0.3 along the length. A wheel at x 0 or without a partner stays out of the anti-roll
    // step.
    if (used[i] || local[i].x >= 0.0f) continue;
    for (size_t j = 0; j < wheels.size(); ++j) {
      if (used[j] || j == i || local[j].x <= 0.0f || std::abs(local[j].z - local[i].z) > 0.3f) continue;
      // The pair holds indices into wheels, left first, so wheels must keep its order after this.
      axles_.emplace_back(static_cast<int>(i), static_cast<int>(j));
      used[i] = used[j] = true;
      break;
    }
  }
}

float VehicleController::AxleTravel(WheelCollider* w) const {
  // Extension of the suspension in metres (the full travel when in the air).
  WheelHit hit;
  if (!w->GetGroundHit(hit)) return w->suspensionDistance;
  const Transform* t = w->transform();
  const glm::vec3 down = t->rotation() * glm::vec3(0, -1, 0);
  // Distance from the collider's origin down to the contact, less the radius: a hit 0.55 below
  // with radius 0.35 means 0.2 of extension.
  const float length = glm::dot(hit.point - t->position(), down) - w->radius;
  return std::clamp(length, 0.0f, w->suspensionDistance);
}

void VehicleController::FixedUpdate() {
  if (!body_) return;
  if (!valid_) {  // no wheels: nothing to drive, but the speed is still told
    speed_ = glm::length(body_->velocity()) * 3.6f;
    forwardSpeed_ = glm::dot(body_->velocity(), transform()->forward()) * 3.6f;
    return;
  }
  float throttle = 0.0f, steering = 0.0f, brake = 0.0f;
  if (canControl) {
    throttle = std::clamp(VirtualInput::GetDrivingAxis(verticalAxis), -1.0f, 1.0f);
    steering = std::clamp(VirtualInput::GetDrivingAxis(horizontalAxis), -1.0f, 1.0f);
    brake = std::clamp(VirtualInput::GetDrivingAxis(brakeAxis), 0.0f, 1.0f);
  } else {
    brake = 1.0f;  // control taken: the vehicle is held
  }
  Drive(throttle, steering, brake, Time::fixedDeltaTime());
}

void VehicleController::Drive(float throttle, float steering, float brake, float dt) {
  if (!valid_ || !body_) return;
  Rigidbody* rb = body_.get();
  const glm::vec3 vel = rb->velocity();
  const glm::vec3 fwd = transform()->forward();
  const float along = glm::dot(vel, fwd);
  forwardSpeed_ = along * 3.6f;
  speed_ = glm::length(vel) * 3.6f;

  // Throttle, service brake and reverse.
  float torque = 0.0f;
  float brakeFactor = brake;
  if (throttle > kDeadZone) {
    // While the vehicle still rolls backward, forward throttle works as a brake; the motor takes
    // over once it is nearly stopped.
    if (along < -kStopped) {
      brakeFactor = std::max(brakeFactor, throttle);
    } else {
      reversing_ = false;
      // Torque fades linearly to zero at the speed limit: at 50 km/h with maxSpeed 100, half is
      // left. The lower bound of 1 prevents a division by zero.
      const float x = std::max(0.0f, along * 3.6f) / std::max(1.0f, maxSpeed);
      torque = maxMotorTorque * throttle * std::clamp(1.0f - x, 0.0f, 1.0f);
    }
  } else if (throttle < -kDeadZone) {
    if (along > kStopped) {
      brakeFactor = std::max(brakeFactor, -throttle);
    } else {
      reversing_ = true;
      const float x = std::max(0.0f, -along * 3.6f) / std::max(1.0f, maxReverseSpeed);
      // throttle is negative here, so the torque is negative and drives backward.
      torque = maxMotorTorque * throttle * std::clamp(1.0f - x, 0.0f, 1.0f);
    }
  }
  if (!engineRunning) torque = 0.0f;
  // This tests the brake input and not brakeFactor. It comes after the throttle step, so braking
  // by throttle still works with the engine off.
  if (brake > kDeadZone) torque = 0.0f;

  // Steering: the lock narrows from maxSteerAngle to highSpeedSteerAngle.
  const float s = std::clamp(speed_ / std::max(1.0f, maxSpeed), 0.0f, 1.0f);
  // With angles of 35 and 10, half of maxSpeed gives a lock of 22.5.
  const float lock = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * s;
  const float target = steering * lock;
  // Limits the change per step: a steerSpeed of 90 and a dt of 0.02 allow 1.8, so the wheels swing
  // towards the target instead of jumping.
  const float step = steerSpeed * dt;
  steer_ += std::clamp(target - steer_, -step, step);

  int driven = 0;
  for (auto& w : wheels) driven += w.motor && w.collider;
  const float perWheel = driven > 0 ? torque / static_cast<float>(driven) : 0.0f;
  // Engine braking acts only with the throttle released. Below it is combined with the service
  // brake by maximum, not by sum.
  const float idle = std::abs(throttle) <= kDeadZone ? engineBrakeTorque : 0.0f;
  for (auto& w : wheels) {
    WheelCollider* c = w.collider.get();
    if (!c) continue;
    c->motorTorque = w.motor ? perWheel : 0.0f;
    c->steerAngle = w.steer ? steer_ * w.steerSign : 0.0f;
    c->brakeTorque = std::max(brakeTorque * brakeFactor, idle);
  }

  // Anti-roll bars: the more compressed side is pushed up, the other down.
  if (antiRoll > 0.0f) {
    for (auto [l, r] : axles_) {
      WheelCollider* a = wheels[l].collider.get();
      WheelCollider* b = wheels[r].collider.get();
      if (!a || !b) continue;
      // With extensions of 0.05 on the left and 0.15 on the right and antiRoll 10000, f is -1000:
      // the left side is pushed up by 1000 and the right one down. A wheel in the air counts as
      // fully extended but gets no force itself.
      const float f = (AxleTravel(a) - AxleTravel(b)) * antiRoll;
      if (a->isGrounded()) rb->AddForceAtPosition(a->transform()->up() * -f, a->transform()->position());
      if (b->isGrounded()) rb->AddForceAtPosition(b->transform()->up() * f, b->transform()->position());
    }
  }
}

// Wheels without a visual are skipped; they drive the same but have nothing to move.
void VehicleController::LateUpdate() {
  for (auto& w : wheels) {
    WheelCollider* c = w.collider.get();
    Transform* v = w.visual.get();
    if (!c || !v) continue;
    glm::vec3 p;
    glm::quat q;
    c->GetWorldPose(p, q);
    v->SetPositionAndRotation(p, q * w.visualRest);
  }
}

}  // namespace engine
