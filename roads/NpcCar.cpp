/*
 * Drives traffic cars from one spline control point to the next and handles the landing of a car
 * dropped into the scene. While the state is run, each frame steers towards the target, settles
 * the car on the ground, moves it forward and adjusts its speed; a car with no next point destroys
 * itself. A collision with another rigidbody suspends driving until ChangeToRun is invoked. A
 * dropped car lands once, by ground contact or by time-out, and only then is its NpcCar enabled
 * after a short delay.
 */
#include "roads/NpcCar.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "roads/TrafficCrossPointInfo.h"

using engine::Ref;
using engine::SplineControlPoint;

namespace {
// Lane ends without a way on, reported once each (many cars reach them).
std::unordered_set<int>& ReportedDeadEnds() {
  // Holds instance ids and is never emptied, so a dead end is logged once however many cars
  // arrive.
  static std::unordered_set<int> s;
  return s;
}
}  // namespace

// ---------------------------------------------------------------- NpcCar

engine::Rigidbody* NpcCar::body() {
  // Looked up on first use and kept; without a Rigidbody the lookup repeats on each call.
  if (!body_) body_ = Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  return body_.get();
}

void NpcCar::Update() {
  if (state == NpcCarState::run) Run(engine::Time::deltaTime());
}

// The lane's own successor wins, and the crossing is asked only at a lane end. A crossing that
// yields null falls through to the report, and the null result makes Run destroy the car.
SplineControlPoint* NpcCar::NextTarget(SplineControlPoint* reached) {
  if (!reached) return nullptr;
  if (SplineControlPoint* next = reached->NextControlPoint()) return next;
  auto* end = reached->GetComponent<TrafficCrossPointInfo>();
  if (end && !end->nextPoints.empty()) {
    if (SplineControlPoint* on = end->GetNextTarget()) return on;
  }
  if (ReportedDeadEnds().insert(reached->GetInstanceID()).second) {
    engine::Spline* lane = reached->spline();
    engine::Debug::LogError(engine::Format("NpcCar: the lane end of \"{0}\" has no way on; cars end there",
                                           lane ? lane->gameObject()->name() : reached->gameObject()->name()),
                            reached);
  }
  return nullptr;
}

void NpcCar::Run(float dt) {
  // Run writes the transform directly, so the body is put to sleep each step to keep the
  // simulation from adding its own motion.
  if (engine::Rigidbody* b = body()) b->Sleep();
  engine::Transform* tr = transform();
  SplineControlPoint* goal = target.get();
  if (!goal) {
    // A car without a target (a broken template or lane) cannot drive.
    engine::Object::Destroy(gameObject());
    return;
  }

  // Steer towards the target.
  glm::vec3 to = goal->position() - tr->position();
  // Normalizing a zero-length vector would give NaN, so a car standing on its target gets no
  // direction.
  glm::vec3 dir = glm::length(to) < 0.00001f ? glm::vec3(0.0f) : glm::normalize(to);
  // The share of the turn made this frame: 0.04 at dt 0.02. The clamp stops a frame longer than
  // half a second from overshooting.
  float t = std::clamp(2.0f * dt, 0.0f, 1.0f);
  glm::vec3 fwd = tr->forward();
  glm::vec3 steered = fwd + (dir - fwd) * t;
  // Opposite directions can cancel out halfway through the blend; the old heading then stays.
  if (glm::length(steered) > 1e-5f) tr->forward(steered);

  // Hug the ground: a ray from 10 units above straight down (own up axis).
  glm::vec3 up = tr->up();
  // The ray is 20 long, so it finds ground up to 10 units below the car. Without a hit, height and
  // tilt stay as they are.
  if (engine::Physics::Raycast(tr->position() + up * 10.0f, -up, hit, 20.0f, groundLayer,
                               engine::QueryTriggerInteraction::Ignore)) {
    glm::quat before = tr->rotation();
    // Read after steering, so the new heading survives the alignment to the slope.
    float yaw = tr->eulerAngles().y;
    // The right-hand factor applies first: yaw about the world up axis, then the tilt onto the
    // ground normal.
    glm::quat goalRotation = engine::Quat::FromToRotation(glm::vec3(0, 1, 0), hit.normal) *
                             engine::Quat::AngleAxis(yaw, glm::vec3(0, 1, 0));
    // Height snaps at once while the rotation eases, so the car never floats but tilts smoothly.
    tr->position(hit.point);
    tr->rotation(engine::Quat::Slerp(before, goalRotation, std::min(1.0f, rotationLerpSpeed * dt)));
  }

  // Move along the own forward axis.
  tr->position(tr->position() + tr->forward() * (nowSpeed * dt));

  // Reach: horizontal distance only (a target below or above still counts).
  point1 = tr->position();
  point2 = goal->position();
  if (glm::length(glm::vec2(point1.x - point2.x, point1.z - point2.z)) < thresholdDistance) {
    SplineControlPoint* next = NextTarget(goal);
    if (!next) {
      engine::Object::Destroy(gameObject());
      return;
    }
    // The new point steers the car from the next frame on.
    target = Ref<SplineControlPoint>(next);
  }

  // Obstacles ahead.
  detectedBarrier.reset();
  // Without a ray transform nothing is ever detected and the car keeps its full speed.
  if (engine::Transform* r = ray.get()) {
    engine::RaycastHit seen;
    if (engine::Physics::Raycast(r->position(), r->forward(), seen, rayDistance, barrierLayer,
                                 engine::QueryTriggerInteraction::Ignore))
      detectedBarrier = Ref<engine::Collider>(seen.collider());
  }

  // Speed: brake hard for an obstacle, pick up gently without one.
  bool blocked = static_cast<bool>(detectedBarrier);
  float wanted = blocked ? 0.0f : speed;
  // From speed 10 with dt 0.02, braking takes 0.6 per frame and stops in 17 frames; regaining 10
  // at 0.06 per frame takes over 3 seconds.
  float step = (blocked ? 30.0f : 3.0f) * dt;
  // Snapping to the wanted value within one step prevents jitter around it.
  if (std::abs(wanted - nowSpeed) <= step)
    nowSpeed = wanted;
  else
    nowSpeed += wanted > nowSpeed ? step : -step;

  // Wheels: speed / radius is radians per second; the turn takes degrees.
  if (wheelRadiu > 0.0f) {
    // Speed 10 on radius 0.5 is 20 radians, or about 1146 degrees, per second.
    wheelRotationSpeed = nowSpeed / wheelRadiu * engine::Maths::Rad2Deg;
    for (auto& w : wheels)
      if (engine::Transform* wt = w.get()) wt->Rotate(wheelDirection * (dt * wheelRotationSpeed));
  }
}

void NpcCar::OnCollisionEnter(const engine::Collision& collision) {
  // Further hits during the pause are ignored, so they do not prolong it.
  if (state != NpcCarState::run || !collision.rigidbody()) return;
  state = NpcCarState::hit;
  nowSpeed = 0.0f;
  // Invoked by name, so the string must match the method registered below.
  Invoke("ChangeToRun", hitSleepTime);
}

void NpcCar::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject()->name() == "CarMainTrigger") engine::Object::Destroy(gameObject());
}

KELVOR_REGISTER(NpcCar) {
  r.Field("target", &NpcCar::target)
      .Field("ray", &NpcCar::ray)
      .Field("rayDistance", &NpcCar::rayDistance)
      .Field("speed", &NpcCar::speed)
      .Field("hitSleepTime", &NpcCar::hitSleepTime)
      .Field("groundLayer", &NpcCar::groundLayer)
      .Field("barrierLayer", &NpcCar::barrierLayer)
      .Field("state", &NpcCar::state)
      .Field("nowSpeed", &NpcCar::nowSpeed)
      .Field("wheels", &NpcCar::wheels)
      .Field("wheelDirection", &NpcCar::wheelDirection)
      .Field("wheelRadiu", &NpcCar::wheelRadiu)
      .Field("wheelRotationSpeed", &NpcCar::wheelRotationSpeed)
      .Field("thresholdDistance", &NpcCar::thresholdDistance)
      .Field("rotationLerpSpeed", &NpcCar::rotationLerpSpeed);
  r.Method("ChangeToRun", &NpcCar::ChangeToRun);
}

namespace {
// The constant exists for its initializer, which registers the enum names.
[[maybe_unused]] const bool kEnums = [] {
  engine::RegisterEnum<NpcCar::NpcCarState>("NpcCarState", {{"run", NpcCar::NpcCarState::run},
                                                            {"hit", NpcCar::NpcCarState::hit},
                                                            {"pause", NpcCar::NpcCarState::pause}});
  return true;
}();
}  // namespace

// ---------------------------------------------------------------- NpcIntial

void NpcIntial::OnEnable() {
  if (!playOnce) return;
  // Each enabling takes a new stamp, so a timer left from an earlier one finds a mismatch and does
  // nothing.
  uint64_t stamp = ++dropStamp_;
  Ref<NpcIntial> self(this);
  engine::Tweens::DelayedCall(landingTimeOut, [self, stamp] {
    NpcIntial* n = self.get();
    if (!n || !n->playOnce || n->dropStamp_ != stamp) return;
    engine::Debug::LogWarning(
        engine::Format("NpcIntial: \"{0}\" touched no ground in {1} s; it lands where it is",
                       n->gameObject()->name(), n->landingTimeOut),
        n);
    n->Land(n->transform()->position());
  }, true).SetTarget(this);
}

void NpcIntial::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  // Traffic cars carry the drop-in switched off: only a car being dropped lands.
  if (!other || !enabled()) return;
  engine::Debug::Log(other->tag(), this);
  if (!playOnce || !other->CompareTag("Ground")) return;
  // The smoke appears at the first contact, or at the car's position when no contact is reported.
  Land(collision.contactCount() > 0 ? collision.GetContact(0).point : transform()->position());
}

void NpcIntial::Land(const glm::vec3& at) {
  if (!playOnce) return;
  // Cleared first, so whichever of contact and time-out comes second has no effect.
  playOnce = false;
  Ref<engine::GameObject> smoke;
  if (engine::GameObject* t = smokeprefab.get())
    smoke = Ref<engine::GameObject>(engine::Instantiate(t, at, engine::Quat::identity()));
  Ref<NpcIntial> self(this);
  engine::Tweens::DelayedCall(0.5f, [self] {
    if (NpcIntial* n = self.get())
      if (auto* car = n->GetComponent<NpcCar>()) car->enabled(true);
  }, true).SetTarget(this);
  if (backAction) {
    // The callback holds its own copy and does not need this component to be alive.
    auto action = backAction;
    engine::Tweens::DelayedCall(delayTime, [action] { action(); }, true);
  }
  engine::Tweens::DelayedCall(3.0f, [smoke] {
    if (engine::GameObject* s = smoke.get()) s->SetActive(false);
  }, true);
}

KELVOR_REGISTER(NpcIntial) {
  r.Field("smokeprefab", &NpcIntial::smokeprefab)
      .Field("delayTime", &NpcIntial::delayTime)
      .Field("playOnce", &NpcIntial::playOnce)
      .Field("landingTimeOut", &NpcIntial::landingTimeOut);
}

// ---------------------------------------------------------------- TrafficPointInfo

SplineControlPoint* TrafficPointInfo::GetNextTarget() const {
  if (nextSegments.empty()) return nullptr;
  // Scales the random draw to an index: 0.5 with three segments gives 1.5, cut to 1.
  int i = static_cast<int>(engine::Random::NextDouble() * static_cast<double>(nextSegments.size()));
  // The cap keeps the index valid even for a draw of exactly 1.
  return nextSegments[static_cast<size_t>(std::min<int>(i, static_cast<int>(nextSegments.size()) - 1))].get();
}

KELVOR_REGISTER(TrafficPointInfo) { r.Field("nextSegments", &TrafficPointInfo::nextSegments); }
