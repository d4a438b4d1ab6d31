#pragma once
// The prototype vehicles of early development, for their demo scene
// ("PrototypeDemo"): a wheeled vehicle on wheel colliders driven from three
// input axes, with its engine sound, lights and the V / C keyboard triggers
// that hand it to the player and take it back behind a fade; and a two-state
// helicopter with its rotor and rotor sound. The game's own machines use the
// engine's vehicle controller: the prototype's controller lives in the
// namespace Prototype and is registered as "Prototype.VehicleController".
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Prototype {

struct WheelControl {
  KELVOR_STRUCT(WheelControl)
 public:
  engine::Ref<engine::WheelCollider> Collider;
  float nomralStiffness = 0.0f;
  engine::WheelFrictionCurve fwheelFrinctionCure;
  engine::Ref<engine::Transform> Transform;
  float Rotation = 0.0f;
  float SteerAngle = 0.0f;
  float Torque = 0.0f;
  bool HasSteering = false, HasTorque = false, HasEBrake = false;
};

struct AxleInfo {
  engine::Ref<engine::WheelCollider> leftWheel, rightWheel;
  bool motor = false, steering = false, braking = false;
};

class VehicleController : public engine::Behaviour {
  KELVOR_TYPE(VehicleController, engine::Behaviour)
 public:
  engine::Ref<engine::Rigidbody> rigibody;
  float normalDrag = 0.0f;
  std::string ThrottleAxisName = "Vertical";
  std::string SteeringAxisName = "Horizontal";
  std::string EBrakeButtonName = "Jump";
  bool isCanUse = false;
  int NumWheels = 0;
  std::vector<WheelControl> Wheels;
  float EBrakePower = 0.0f;
  float EBrakeStiffness = 2.0f;
  float NotCtrlGrag = 2.0f;
  glm::vec3 CenterOfMass{0.0f};
  bool HasInAirControl = false;
  float InAirYawSpeed = 0.0f, InAirPitchSpeed = 0.0f, InAirRollSpeed = 0.0f;
  bool LimitHorizontalVelocity = false;
  float MaxHorizontalVelocity = 0.0f;
  glm::vec3 currentVelocity{0.0f};

  bool IsInitialized() const { return initialized_; }
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  bool Initialize();
  void WheelUpdate(WheelControl& wheel);
  bool OnGround() const;
  void AlignWheel(WheelControl& wheel);
  // The horizontal cap: a speed above max along x and z scaled down to it.
  static glm::vec3 CapHorizontal(const glm::vec3& velocity, float max);
  // Axis names the input knows (the keyboard's and the virtual sticks').
  static bool IsKnownAxis(std::string_view name);

 private:
  bool initialized_ = false;
};

class AudioCtrl : public engine::Behaviour {
  KELVOR_TYPE(AudioCtrl, engine::Behaviour)
 public:
  engine::Ref<engine::AudioClip> lowClip, hightClip;
  float motoPitch = 0.6f, maxPitch = 0.6f;
  engine::Ref<engine::AudioSource> motoSound, runSound;
  engine::Ref<VehicleController> car;
  float pitch = 0.0f;
  void Start() override;
  void Update() override;
};

class BackLight : public engine::Behaviour {
  KELVOR_TYPE(BackLight, engine::Behaviour)
 public:
  engine::Ref<engine::SpriteRenderer> sprender;
  bool isRight = false;
  void Start() override { sprender = GetComponent<engine::SpriteRenderer>(); }
  void Update() override;
};

// V rides, C gets off, wherever the player is; havePeople is kept, not read.
class RideTriger : public engine::Behaviour {
  KELVOR_TYPE(RideTriger, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> car;
  bool havePeople = false;
  void Update() override;
  void OnTriggerEnter(engine::Collider&) override { havePeople = true; }
  void OnTriggerExit(engine::Collider&) override { havePeople = false; }
  void DoRide();
  void DoUnRide();
};

class GoUpTriger : public RideTriger {
  KELVOR_TYPE(GoUpTriger, RideTriger)
};

class Helicopter : public engine::Behaviour {
  KELVOR_TYPE(Helicopter, engine::Behaviour)
 public:
  enum class HelicoperState : int { Land = 0, Fly = 1 };
  bool isCanUse = false;
  float powerSpeed = 0.1f;
  float powerValue = 0.0f;
  float changeToFlyStateTime = 1.0f;
  float force = 1000.0f;
  float upAcceleration = 200.0f, sideAcceleration = 200.0f, forwardAcceleration = 200.0f;
  float maxSpeed = 10.0f;
  float stableValue = 0.0001f;
  float landDetectDistance = 1.0f;
  glm::vec3 bodyAngle{0.0f};
  engine::Ref<engine::Rigidbody> rigibody;
  engine::Ref<engine::Transform> body;
  HelicoperState state = HelicoperState::Land;

  void Start() override { rigibody = GetComponent<engine::Rigidbody>(); }
  void FixedUpdate() override;
  void LandDetect();
  bool lastLandHit() const { return lastHit_; }

 private:
  bool lastHit_ = false;
};

class Airscrew : public engine::Behaviour {
  KELVOR_TYPE(Airscrew, engine::Behaviour)
 public:
  float maxSpeed = 2000.0f;
  engine::Ref<Helicopter> helicopter;
  float nowSpeed = 0.0f;
  void Start() override;
  void Update() override;
};

class HelicopterAudioCtrl : public engine::Behaviour {
  KELVOR_TYPE(HelicopterAudioCtrl, engine::Behaviour)
 public:
  engine::Ref<engine::AudioClip> audioClip;
  float effect3D = 0.1f;
  engine::Ref<engine::AudioSource> audioSound;
  engine::Ref<Helicopter> helicopter;
  void Start() override;
  void Update() override;
};

}  // namespace Prototype
