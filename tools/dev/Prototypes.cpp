/*
 * Turns player input into vehicle and helicopter motion, with sound and lights that follow it. The
 * vehicle checks its setup on Awake, and its updates do nothing if that failed; after that the
 * frame update feeds the wheel colliders and the physics update handles the speed cap and drag.
 * The ride trigger switches the vehicle's input on and off through isCanUse and posts a
 * notification. The helicopter moves between Land and Fly, and its powerValue is the shared number
 * that rotor speed and engine sound are derived from.
 */
#include "tools/dev/Prototypes.h"

#include <cmath>

#include "core/SceneFlow/FadeEffect.h"
#include "core/Sound/SoundSetting.h"
#include "core/TimeManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"

namespace Prototype {

using engine::Format;
using engine::Maths::MoveTowards;

// ------------------------------------------------------------ the vehicle
bool VehicleController::IsKnownAxis(std::string_view name) {
  for (const char* n : {"Horizontal", "Vertical", "Jump", "LeftVertical", "LeftHorizontal", "TX", "TY"})
    if (name == n) return true;
  return engine::Input::HeldAxis(name).has_value();
}

glm::vec3 VehicleController::CapHorizontal(const glm::vec3& v, float max) {
  const float h = std::sqrt(v.x * v.x + v.z * v.z);
  if (h <= max || h <= 0.0f) return v;
  // Scales x and z by the same factor and leaves y alone, so falling and jumping are not slowed:
  // (6, 2, 8) with max 5 has h = 10 and becomes (3, 2, 4).
  return {v.x / h * max, v.y, v.z / h * max};
}

void VehicleController::Awake() {
  rigibody = GetComponent<engine::Rigidbody>();
  // Has to be read here, before FixedUpdate starts to overwrite the body's drag.
  if (rigibody) normalDrag = rigibody->drag();
  if (!Initialize())
    engine::Debug::LogError(
        Format("VehicleController: There were problems initializing {0}. This class will not run.", gameObject()->name()),
        gameObject());
  if (rigibody) rigibody->centerOfMass(CenterOfMass);
}

bool VehicleController::Initialize() {
  const std::string& me = gameObject()->name();
  // Starts true and is cleared by errors, not by warnings. The checks carry on after an error, so
  // one run reports the problems of the whole setup.
  initialized_ = true;
  // More wheels than listed: only the listed ones are used.
  if (NumWheels > static_cast<int>(Wheels.size())) NumWheels = static_cast<int>(Wheels.size());
  if (NumWheels < 0) NumWheels = 0;
  // Cuts the list to NumWheels, so the later loops over Wheels see just the wheels in use: 6
  // listed with NumWheels 4 drops the last two.
  Wheels.resize(static_cast<size_t>(NumWheels));
  auto check = [&](const std::string& name, const char* text) {
    // An empty name is accepted and means the input is not used; Axis then reads it as 0.
    if (!name.empty() && !IsKnownAxis(name)) {
      engine::Debug::LogError(Format(text, me, name), gameObject());
      initialized_ = false;
    }
  };
  check(ThrottleAxisName, "VehicleController: {0}'s throttle axis ({1}) is not a valid axis name.");
  check(SteeringAxisName, "VehicleController: {0}'s steering axis ({1}) is not a valid axis name.");
  check(EBrakeButtonName, "VehicleController: {0}'s e-brake button ({1}) is not a valid button name.");
  bool torque = false, steering = false;
  for (int i = 0; i < NumWheels; ++i) {
    WheelControl& w = Wheels[static_cast<size_t>(i)];
    if (!w.Collider) {
      engine::Debug::LogError(Format("VehicleController: {0}'s wheel #{1} does not have a wheel collider.", me, i + 1),
                              gameObject());
      initialized_ = false;
      continue;
    }
    // Keeps a working copy of the friction curve and its original stiffness, so WheelUpdate can
    // swap the stiffness while braking and restore it afterwards.
    w.fwheelFrinctionCure = w.Collider->forwardFriction;
    w.nomralStiffness = w.fwheelFrinctionCure.stiffness;
    if (w.HasTorque && w.Torque == 0.0f)
      engine::Debug::LogWarning(Format("VehicleController: {0}'s wheel #{1} is set to have torque but no torque value.", me, i + 1));
    if (w.HasSteering && w.SteerAngle == 0.0f)
      engine::Debug::LogWarning(
          Format("VehicleController: {0}'s wheel #{1} is set to have steering but no steer angle.", me, i + 1));
    if (!w.Transform)
      engine::Debug::LogWarning(Format("VehicleController: {0}'s wheel #{1} does not have an object.", me, i + 1));
    // Counts a wheel as driven or steered only when both the flag and a non-zero value are set;
    // the warnings below compare this with the axis names in both directions.
    torque = torque || (w.HasTorque && w.Torque != 0.0f);
    steering = steering || (w.HasSteering && w.SteerAngle != 0.0f);
  }
  auto warn = [&](bool when, const char* text) {
    if (when) engine::Debug::LogWarning(Format(text, me));
  };
  warn(!ThrottleAxisName.empty() && !torque, "VehicleController: {0} has a throttle axis but no wheels with torque.");
  warn(torque && ThrottleAxisName.empty(), "VehicleController: {0} has wheels with torque but no throttle axis.");
  warn(!SteeringAxisName.empty() && !steering,
       "VehicleController: {0} has a steering axis but no wheels with steering angles.");
  warn(steering && SteeringAxisName.empty(),
       "VehicleController: {0} has wheels with steering angles but no steering axis.");
  warn(EBrakeButtonName.empty() && EBrakePower != 0.0f, "VehicleController: {0} has e-brake power but no e-brake button.");
  warn(!EBrakeButtonName.empty() && EBrakePower == 0.0f, "VehicleController: {0} has an e-brake button but no e-brake power.");
  warn(HasInAirControl && InAirYawSpeed == 0.0f && InAirPitchSpeed == 0.0f && InAirRollSpeed == 0.0f,
       "VehicleController: {0} has in-air control but has no in-air speeds.");
  warn(!HasInAirControl && (InAirYawSpeed != 0.0f || InAirPitchSpeed != 0.0f || InAirRollSpeed != 0.0f),
       "VehicleController: {0} has in-air speeds but does not have in-air control.");
  warn(LimitHorizontalVelocity && MaxHorizontalVelocity == 0.0f, "VehicleController: {0} has a maximum horizontal velocity of 0.");
  return initialized_;
}

namespace {
float Axis(const std::string& name) { return name.empty() ? 0.0f : engine::Input::GetAxis(name); }
}  // namespace

void VehicleController::WheelUpdate(WheelControl& w) {
  if (!w.Collider) return;
  w.Collider->motorTorque = w.Torque * Axis(ThrottleAxisName);
  if (w.HasEBrake) {
    const float brake = Axis(EBrakeButtonName);
    w.Collider->brakeTorque = EBrakePower * brake;
    // Any non-zero brake input switches to the full brake stiffness, while the brake torque above
    // scales with the input: power 100 at input 0.5 gives 50. The changed curve then has to be
    // assigned back to the collider to take effect.
    w.fwheelFrinctionCure.stiffness = brake != 0.0f ? EBrakeStiffness : w.nomralStiffness;
    w.Collider->forwardFriction = w.fwheelFrinctionCure;
  }
  if (w.HasSteering) w.Collider->steerAngle = w.SteerAngle * Axis(SteeringAxisName);
}

bool VehicleController::OnGround() const {
  // One grounded wheel is enough, so in-air control needs every wheel with a collider off the
  // ground.
  for (auto& w : Wheels)
    if (w.Collider && w.Collider->isGrounded()) return true;
  return false;
}

void VehicleController::AlignWheel(WheelControl& w) {
  if (!w.Transform || !w.Collider || !rigibody) return;
  const glm::vec3 v = rigibody->velocity();
  const float speed = glm::length(v);
  const glm::vec3 fwd = transform()->forward();
  // Moving within 50 degrees of the nose counts as forward, anything else as backward. The speed
  // test comes first so that a standing car does not divide by zero, and the clamp keeps rounding
  // from pushing the cosine outside the range of acos.
  const bool forward = speed < 1e-5f || glm::degrees(std::acos(std::clamp(glm::dot(v / speed, fwd), -1.0f, 1.0f))) < 50.0f;
  // Degrees for this frame, from speed alone and not from the wheel's radius: speed 10 over 0.02 s
  // turns the wheel by 20.
  const float roll = speed * engine::Time::deltaTime() * 100.0f;
  w.Rotation += forward ? roll : -roll;
  glm::vec3 p;
  glm::quat q;
  w.Collider->GetWorldPose(p, q);
  // Only the position of the collider's pose is used; the angles come from the accumulated
  // Rotation and the steering angle.
  w.Transform->position(p);
  w.Transform->localEulerAngles({w.Rotation, w.Collider->steerAngle, 0.0f});
}

void VehicleController::Update() {
  if (!initialized_) return;
  // isCanUse gates the wheel input alone; in-air control and wheel alignment run either way.
  if (isCanUse)
    for (auto& w : Wheels) WheelUpdate(w);
  if (HasInAirControl && rigibody && !OnGround()) {
    const float dt = engine::Time::deltaTime();
    const float steer = Axis(SteeringAxisName), throttle = Axis(ThrottleAxisName);
    // The two minus signs cancel, so positive steering turns about +Y: steer 1 at yaw speed 90
    // over 0.02 s is 1.8 degrees. The pitch and roll lines have one minus and turn the negative
    // way about their axes.
    transform()->Rotate(glm::vec3(0, -1, 0), -(steer * InAirYawSpeed * dt), engine::Space::Self);
    transform()->Rotate(glm::vec3(1, 0, 0), -(throttle * InAirPitchSpeed * dt), engine::Space::Self);
    transform()->Rotate(glm::vec3(0, 0, 1), -(steer * InAirRollSpeed * dt), engine::Space::Self);
  }
  for (auto& w : Wheels) AlignWheel(w);
}

void VehicleController::FixedUpdate() {
  if (!initialized_ || !rigibody) return;
  if (LimitHorizontalVelocity) {
    currentVelocity = rigibody->velocity();
    const glm::vec3 capped = CapHorizontal(currentVelocity, MaxHorizontalVelocity);
    if (capped != currentVelocity) rigibody->velocity(capped);
  }
  // With neither throttle nor brake the body gets NotCtrlGrag as its drag, which sets how it
  // coasts; input brings back the drag saved in Awake.
  const bool driven = Axis(ThrottleAxisName) != 0.0f || Axis(EBrakeButtonName) != 0.0f;
  rigibody->drag(driven ? normalDrag : NotCtrlGrag);
}

// ----------------------------------------------------- sound and lights
void AudioCtrl::Start() {
  car = GetComponent<VehicleController>();
  auto make = [&](const engine::Ref<engine::AudioClip>& clip) {
    auto* s = gameObject()->AddComponent<engine::AudioSource>();
    s->loop = true;
    s->clip = clip;
    s->spatialBlend = 0.5f;
    SoundSetting::AdditionSoundAudio(s, true);
    s->Play();
    return s;
  };
  motoSound = make(lowClip);
  runSound = make(hightClip);
  // The low clip keeps this fixed pitch, while the pitch of the other source is rewritten on each
  // running update.
  motoSound->pitch = motoPitch;
}

void AudioCtrl::Update() {
  if (!motoSound || !runSound) return;
  const float dt = engine::Time::deltaTime();
  const float throttle = car ? Axis(car->ThrottleAxisName) : 0.0f;
  if (throttle != 0.0f) {
    const float speed = car && car->rigibody ? glm::length(car->rigibody->velocity()) : 0.0f;
    // Speed 15 with maxPitch 2 gives pitch 1.5, a ratio of 0.75: the running sound heads for
    // volume 0.75 and the motor sound for 0.25. Volumes change by at most 1 per second, so the two
    // cross-fade. maxPitch has to be above 0, as it divides.
    pitch = std::min(maxPitch, speed * 0.1f);
    runSound->volume = MoveTowards(runSound->volume, pitch / maxPitch, dt);
    motoSound->volume = MoveTowards(motoSound->volume, 1.0f - pitch / maxPitch, dt);
  } else {
    motoSound->volume = MoveTowards(motoSound->volume, 1.0f, dt);
    runSound->volume = MoveTowards(runSound->volume, 0.0f, dt);
    pitch = MoveTowards(pitch, 0.0f, dt);
  }
  runSound->pitch = pitch;
  // Comes last so that it overrides the fades above. Once time runs again, the volumes climb back
  // from 0 gradually.
  if (TimeManager::scale() == 0.0f) motoSound->volume = runSound->volume = 0.0f;
}

void BackLight::Update() {
  if (!sprender) return;
  const float v = engine::Input::GetAxis("Vertical"), h = engine::Input::GetAxis("Horizontal");
  const bool on = (v != 0.0f && (isRight ? h > 0.0f : h < 0.0f)) || engine::Input::GetButton("Jump");
  engine::Color c = sprender->color;
  // Covers a share of the remaining gap: at 0.02 s that is 0.1, so alpha 0 goes to 0.1, then 0.19.
  // The clamp keeps a long frame from overshooting.
  c.a += ((on ? 1.0f : 0.0f) - c.a) * std::clamp(5.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
  sprender->color = c;
}

// --------------------------------------------------------- ride triggers
void RideTriger::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::V)) {
    // The method is named by text, in the same spelling as in the registration of RideTriger
    // below, so a rename has to cover both places.
    FadeEffect::DoFade(1.0f, gameObject(), "DoRide", 0.0f);
    SoundSetting::PlaySound("Ride");
  } else if (engine::Input::GetKeyDown(engine::KeyCode::C)) {
    FadeEffect::DoFade(1.0f, gameObject(), "DoUnRide", 0.0f);
    SoundSetting::PlaySound("Ride");
  }
}

void RideTriger::DoRide() {
  // Without a car or a controller on it the switch is skipped, but the notification is still
  // posted.
  if (auto* v = car ? car->GetComponent<VehicleController>() : nullptr) v->isCanUse = true;
  auto table = std::make_shared<engine::Hashtable>();
  (*table)["RideCar"] = engine::Ref<engine::Object>(this);
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "RideCar", table);
}

void RideTriger::DoUnRide() {
  if (auto* v = car ? car->GetComponent<VehicleController>() : nullptr) v->isCanUse = false;
  // The table key is \"RideCar\" here as well; the notification's name is what tells getting off
  // from getting on.
  auto table = std::make_shared<engine::Hashtable>();
  (*table)["RideCar"] = engine::Ref<engine::Object>(this);
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "UnRideCar", table);
}

// ------------------------------------------------------------ helicopter
void Helicopter::FixedUpdate() {
  if (!isCanUse || !rigibody) return;
  const float s = engine::Time::fixedDeltaTime();
  const float leftV = engine::Input::GetAxis("LeftVertical");
  if (state == HelicoperState::Land) {
    // Pulling LeftVertical below 0 builds up power, and letting go runs it down again at the same
    // rate. With powerSpeed 0.25 a full start takes 4 seconds.
    powerValue = MoveTowards(powerValue, leftV < 0.0f ? 1.0f : 0.0f, powerSpeed * s);
    if (powerValue >= 1.0f) {
      state = HelicoperState::Fly;
      rigibody->useGravity(false);
      // Loops without end to make the body bob, so LandDetect has to kill it.
      if (body)
        engine::TweenLocalPositionY(body.get(), 0.5f, 1.0f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
  if (state == HelicoperState::Fly) {
    const float h = engine::Input::GetAxis("Horizontal"), v = engine::Input::GetAxis("Vertical");
    // A negative LeftVertical pushes upward, matching the direction that starts the rotor.
    rigibody->AddForce(-transform()->up() * upAcceleration * leftV, engine::ForceMode::Acceleration);
    // Eases toward a bank of 30 degrees against the stick. With h = 1, a step of 0.02 s and z at
    // 0, the share is 0.04 and z becomes -1.2. The pitch line below closes its gap at half that
    // rate.
    bodyAngle.z += (h * -30.0f - bodyAngle.z) * std::clamp(2.0f * s, 0.0f, 1.0f);
    bodyAngle.x += (v * 30.0f - bodyAngle.x) * std::clamp(s, 0.0f, 1.0f);
    if (body) body->localEulerAngles(bodyAngle);
    rigibody->AddForce(transform()->right() * h * sideAcceleration, engine::ForceMode::Acceleration);
    rigibody->AddForce(transform()->forward() * v * forwardAcceleration, engine::ForceMode::Acceleration);
    rigibody->AddTorque(glm::vec3(0, engine::Input::GetAxis("LeftHorizontal"), 0), engine::ForceMode::Acceleration);
    const glm::vec3 e = transform()->eulerAngles();
    // The difference from 180 gives the push its sign: a roll of 10 gives -170 and one of 350
    // gives 170, so in both cases it turns against the tilt. The pitch test below works alike.
    if (e.z - 180.0f != 0.0f)
      rigibody->AddTorque(transform()->forward() * (e.z - 180.0f) * stableValue, engine::ForceMode::VelocityChange);
    if (e.x - 180.0f != 0.0f)
      rigibody->AddTorque(transform()->right() * (e.x - 180.0f) * stableValue, engine::ForceMode::VelocityChange);
    const glm::vec3 vel = rigibody->velocity();
    // Caps the whole velocity, climbing and sinking included, unlike the vehicle's horizontal cap.
    if (glm::length(vel) > maxSpeed) rigibody->velocity(glm::normalize(vel) * maxSpeed);
  }
  LandDetect();
}

void Helicopter::LandDetect() {
  // Cast straight down in world space, whatever the tilt, and stored in either state, also when no
  // landing is asked for.
  lastHit_ = engine::Physics::Raycast(transform()->position(), glm::vec3(0, -1, 0), landDetectDistance);
  if (lastHit_ && engine::Input::GetAxis("LeftVertical") > 0.0f && state == HelicoperState::Fly) {
    // Landing leaves powerValue as it is; the Land branch of FixedUpdate lowers it from there, so
    // rotor and sound run down gradually.
    if (body) engine::Tweens::Kill(body.get());
    state = HelicoperState::Land;
    if (rigibody) rigibody->useGravity(true);
  }
}

void Airscrew::Start() {
  if (!helicopter) helicopter = transform()->root()->gameObject()->GetComponent<Helicopter>();
}

void Airscrew::Update() {
  const float power = helicopter ? helicopter->powerValue : 0.0f;
  // The factor 1.1 brings full speed at a power of about 0.91, shortly before take-off; a power of
  // 0.5 gives 0.55 of maxSpeed.
  nowSpeed = maxSpeed * std::clamp(power * 1.1f, 0.0f, 1.0f);
  transform()->Rotate(glm::vec3(0, 0, 1), nowSpeed * engine::Time::deltaTime(), engine::Space::Self);
}

void HelicopterAudioCtrl::Start() {
  helicopter = GetComponent<Helicopter>();
  auto* s = gameObject()->AddComponent<engine::AudioSource>();
  s->loop = true;
  s->clip = audioClip;
  s->volume = 0.0f;
  s->pitch = 0.0f;
  s->spatialBlend = effect3D;
  SoundSetting::AdditionSoundAudio(s, true);
  s->Play();
  audioSound = s;
}

void HelicopterAudioCtrl::Update() {
  if (!audioSound) return;
  // Reaches 1 at a power of about 0.83, so the sound is at full pitch and volume before the rotor
  // is at full speed.
  const float k = std::clamp((helicopter ? helicopter->powerValue : 0.0f) * 1.2f, 0.0f, 1.0f);
  audioSound->pitch = k;
  audioSound->volume = TimeManager::scale() == 0.0f ? 0.0f : k;
}

}  // namespace Prototype

using namespace Prototype;

KELVOR_REGISTER_STRUCT(WheelControl) {
  // The saved friction curve and stiffness are not listed; Initialize reads them from the
  // collider.
  r.Field("Collider", &WheelControl::Collider)
      .Field("Transform", &WheelControl::Transform)
      .Field("Rotation", &WheelControl::Rotation)
      .Field("SteerAngle", &WheelControl::SteerAngle)
      .Field("Torque", &WheelControl::Torque)
      .Field("HasSteering", &WheelControl::HasSteering)
      .Field("HasTorque", &WheelControl::HasTorque)
      .Field("HasEBrake", &WheelControl::HasEBrake);
}
// Registered under a name that includes the namespace, unlike the other components here.
KELVOR_REGISTER_AS(VehicleController, "Prototype.VehicleController") {
  using V = VehicleController;
  r.Field("ThrottleAxisName", &V::ThrottleAxisName)
      .Field("SteeringAxisName", &V::SteeringAxisName)
      .Field("EBrakeButtonName", &V::EBrakeButtonName)
      .Field("isCanUse", &V::isCanUse)
      .Field("NumWheels", &V::NumWheels)
      .Field("Wheels", &V::Wheels)
      .Field("EBrakePower", &V::EBrakePower)
      .Field("EBrakeStiffness", &V::EBrakeStiffness)
      .Field("NotCtrlGrag", &V::NotCtrlGrag)
      .Field("CenterOfMass", &V::CenterOfMass)
      .Field("HasInAirControl", &V::HasInAirControl)
      .Field("InAirYawSpeed", &V::InAirYawSpeed)
      .Field("InAirPitchSpeed", &V::InAirPitchSpeed)
      .Field("InAirRollSpeed", &V::InAirRollSpeed)
      .Field("LimitHorizontalVelocity", &V::LimitHorizontalVelocity)
      .Field("MaxHorizontalVelocity", &V::MaxHorizontalVelocity);
}
KELVOR_REGISTER(AudioCtrl) {
  r.Field("lowClip", &AudioCtrl::lowClip).Field("hightClip", &AudioCtrl::hightClip)
      .Field("motoPitch", &AudioCtrl::motoPitch).Field("maxPitch", &AudioCtrl::maxPitch);
}
KELVOR_REGISTER(BackLight) { r.Field("isRight", &BackLight::isRight); }
KELVOR_REGISTER(RideTriger) {
  r.Field("car", &RideTriger::car).Field("havePeople", &RideTriger::havePeople);
  r.Method("DoRide", &RideTriger::DoRide).Method("DoUnRide", &RideTriger::DoUnRide);
}
KELVOR_REGISTER(GoUpTriger) {}
KELVOR_REGISTER(Helicopter) {
  engine::RegisterEnum<Helicopter::HelicoperState>("Helicopter.HelicoperState",
                                                   {{"Land", Helicopter::HelicoperState::Land}, {"Fly", Helicopter::HelicoperState::Fly}});
  r.Field("isCanUse", &Helicopter::isCanUse)
      .Field("powerSpeed", &Helicopter::powerSpeed)
      .Field("powerValue", &Helicopter::powerValue)
      .Field("changeToFlyStateTime", &Helicopter::changeToFlyStateTime)
      .Field("force", &Helicopter::force)
      .Field("upAcceleration", &Helicopter::upAcceleration)
      .Field("sideAcceleration", &Helicopter::sideAcceleration)
      .Field("forwardAcceleration", &Helicopter::forwardAcceleration)
      .Field("maxSpeed", &Helicopter::maxSpeed)
      .Field("stableValue", &Helicopter::stableValue)
      .Field("landDetectDistance", &Helicopter::landDetectDistance)
      .Field("bodyAngle", &Helicopter::bodyAngle)
      .Field("body", &Helicopter::body)
      .Field("state", &Helicopter::state);
}
KELVOR_REGISTER(Airscrew) { r.Field("maxSpeed", &Airscrew::maxSpeed).Field("helicopter", &Airscrew::helicopter); }
KELVOR_REGISTER(HelicopterAudioCtrl) {
  r.Field("audioClip", &HelicopterAudioCtrl::audioClip).Field("effect3D", &HelicopterAudioCtrl::effect3D);
}
