#pragma once
// NPC traffic cars. An NpcCar is moved by its transform along the control
// points of its lane (its rigid body is put to sleep every frame): it steers
// towards its target, hugs the ground, takes the next point (or a random
// continuation at a lane end), brakes for what its obstacle ray sees and
// stands still for a while after a hit. It lives only inside the player's
// zone ("CarMainTrigger"): leaving it destroys the car.
//
// NpcIntial drops a car into the city (the city's upgrade sequence places it
// above a lane and enables the component, which traffic cars carry switched
// off): the car falls on its body, and on touching ground tagged "Ground" its
// driving starts and its back action runs. A car that never
// lands (nothing tagged "Ground" below it) lands by its time-out instead, so
// the sequence waiting on it always ends.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/spline/Spline.h"

namespace engine {
class Rigidbody;
class Collider;
}

class NpcCar : public engine::Behaviour {
  KELVOR_TYPE(NpcCar, engine::Behaviour)

 public:
  enum class NpcCarState : int { run = 0, hit = 1, pause = 2 };

  engine::Ref<engine::SplineControlPoint> target;
  engine::Ref<engine::Transform> ray;  // origin and direction (forward) of the obstacle ray
  float rayDistance = 0.5f;
  float speed = 5.0f;
  float hitSleepTime = 5.0f;
  uint32_t groundLayer = 0;
  engine::Ref<engine::Collider> detectedBarrier;
  uint32_t barrierLayer = 0;
  NpcCarState state = NpcCarState::run;
  float nowSpeed = 0.0f;
  std::vector<engine::Ref<engine::Transform>> wheels;
  glm::vec3 wheelDirection{1.0f, 0.0f, 0.0f};
  float wheelRadiu = -1.0f;  // not greater than 0: the wheels do not spin
  float wheelRotationSpeed = 100.0f;  // degrees per second, recomputed while the wheels spin
  float thresholdDistance = 6.0f;
  float rotationLerpSpeed = 5.0f;
  engine::RaycastHit hit;
  glm::vec3 point1{0.0f}, point2{0.0f};

  void ChangeToRun() { state = NpcCarState::run; }

  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerExit(engine::Collider& other) override;

  // One frame of driving (Update while running): steer, ground, move, reach,
  // obstacle, speed, wheels.
  void Run(float dt);
  // The target after the current one is reached: the next point of the lane,
  // a random continuation at a lane end, or none (the car has nowhere to go).
  static engine::SplineControlPoint* NextTarget(engine::SplineControlPoint* reached);

 private:
  engine::Rigidbody* body();
  engine::Ref<engine::Rigidbody> body_;
};

class NpcIntial : public engine::Behaviour {
  KELVOR_TYPE(NpcIntial, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> smokeprefab;
  std::function<void()> backAction;
  float delayTime = 1.5f;
  bool playOnce = true;
  // Seconds of real time after activation after which a car that has not
  // touched ground lands where it is (logged).
  float landingTimeOut = 6.0f;

  void OnEnable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  // The landing: driving starts 0.5 s later, the back action 1.5 s later,
  // the smoke goes 3 s later (all on real time). `at` is where the smoke puffs.
  void Land(const glm::vec3& at);

 private:
  uint64_t dropStamp_ = 0;  // which activation the pending time-out belongs to
};

// An older marker of lane continuations; nothing in the game uses it.
class TrafficPointInfo : public engine::Component {
  KELVOR_TYPE(TrafficPointInfo, engine::Component)

 public:
  std::vector<engine::Ref<engine::SplineControlPoint>> nextSegments;
  // A uniformly random entry of nextSegments; none when it is empty.
  engine::SplineControlPoint* GetNextTarget() const;
};
