/*
 * Keeps a body's settings in plain members and mirrors them into a Bullet body held by the physics
 * world. A non-null state_ means the component is registered with that world, and the awake,
 * activation and destruction hooks all go through refreshRegistration to bring the two into
 * agreement. Setters store the value first and then, if registered, pass it on through
 * settingsChanged or World::BodyChanged. Without a Bullet body, velocities go to the pending
 * fields, forces are dropped, and an unregistered body's moves are written straight to the
 * transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;
using physics_detail::World;

// The bool exists to give the lambda a static initialiser to run in, so both enums are registered
// once without an explicit call.
static bool g_constraintsEnum = [] {
  RegisterEnum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                        {"Impulse", ForceMode::Impulse},
                                        {"VelocityChange", ForceMode::VelocityChange},
                                        {"Acceleration", ForceMode::Acceleration}});
  RegisterEnum<RigidbodyConstraints>("RigidbodyConstraints",
                                     {{"None", RigidbodyConstraints::None},
                                      {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                      {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                      {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                      {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                      {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                      {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                      {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                      {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                      {"FreezeAll", RigidbodyConstraints::FreezeAll}});
  return true;
}();

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() {
  // The world may have ended before this component, so Current is checked for null before the body
  // is taken out.
  if (state_)
    if (World* w = World::Current()) w->RemoveBody(this);
}

// ---------------------------------------------------------------- registration
void Rigidbody::refreshRegistration() {
  // A body belongs in the world while it is not destroyed and its object is active in the
  // hierarchy. Comparing that with state_ makes a repeated call do nothing: if awake is followed
  // by an activation notice, the second call finds both sides true and returns.
  bool want = !destroyed_ && gameObject() && gameObject()->activeInHierarchy();
  if (want == (state_ != nullptr)) return;
  if (want) {
    World::Get().AddBody(this);
  } else if (World* w = World::Current()) {
    w->RemoveBody(this);
  }
}
void Rigidbody::internalActiveChanged() { refreshRegistration(); }
void Rigidbody::internalAwake() { refreshRegistration(); }
void Rigidbody::internalDestroy() {
  // Set before the refresh, because the game object may still be active at this point and the body
  // would otherwise still count as wanted.
  destroyed_ = true;
  refreshRegistration();
}

// Pushes drag, gravity and constraint changes into the Bullet body. The body is woken because a
// sleeping one is not simulated: after gravity is switched on it would stay hanging where it fell
// asleep.
void Rigidbody::settingsChanged() {
  if (!state_) return;
  World& w = World::Get();
  if (btRigidBody* rb = w.BodyOf(this)) {
    w.ApplyBodySettings(*state_);
    rb->activate(true);
  }
}

btRigidBody* Rigidbody::internalBody() const { return state_ ? World::Get().BodyOf(this) : nullptr; }

// ---------------------------------------------------------------- settings
void Rigidbody::mass(float value) {
  // Written as a negated >= so that NaN, which fails every comparison, is replaced too, along with
  // zero and negative values.
  if (!(value >= 1e-7f)) {
    Debug::LogWarning("Rigidbody mass must be greater than 0; using 1e-07", this);
    value = 1e-7f;
  }
  mass_ = value;
  if (state_) World::Get().BodyChanged(this);
}
void Rigidbody::drag(float value) {
  drag_ = std::max(0.0f, value);
  settingsChanged();
}
void Rigidbody::angularDrag(float value) {
  angularDrag_ = std::max(0.0f, value);
  settingsChanged();
}
void Rigidbody::useGravity(bool value) {
  useGravity_ = value;
  settingsChanged();
}
void Rigidbody::isKinematic(bool value) {
  // An unchanged value returns early, so the world is not told of a change that did not happen.
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  if (state_) World::Get().BodyChanged(this);
}
void Rigidbody::constraints(RigidbodyConstraints value) {
  constraints_ = value;
  settingsChanged();
}
void Rigidbody::freezeRotation(bool value) {
  // The three rotation bits (112) are cleared first and put back on request, so position flags
  // survive. With FreezePositionX and FreezeRotationX set (18), false gives 2 and true gives 114.
  int c = static_cast<int>(constraints_) & ~static_cast<int>(RigidbodyConstraints::FreezeRotation);
  if (value) c |= static_cast<int>(RigidbodyConstraints::FreezeRotation);
  constraints(static_cast<RigidbodyConstraints>(c));
}
glm::vec3 Rigidbody::centerOfMass() const {
  if (customCom_) return com_;
  if (state_) {
    // The returned pointer is not needed; BodyOf builds the body on demand, so it is called before
    // comLocal is read.
    if (World* w = World::Current()) w->BodyOf(this);
    glm::vec3 s = transform()->lossyScale();
    // comLocal includes the object's scale, so it is divided out here and TransformPoint can apply
    // it again in worldCenterOfMass. With comLocal.x = 3 and a scale of 2 the result is 1.5; an
    // axis scaled to 0 gives 0 instead of a division by zero.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(state_->comLocal.x, s.x), div(state_->comLocal.y, s.y), div(state_->comLocal.z, s.z)};
  }
  return glm::vec3(0.0f);
}
void Rigidbody::centerOfMass(const glm::vec3& local) {
  customCom_ = true;
  com_ = local;
  if (state_) World::Get().BodyChanged(this);
}
void Rigidbody::ResetCenterOfMass() {
  // com_ keeps its old value, but it is not read while customCom_ is false.
  customCom_ = false;
  if (state_) World::Get().BodyChanged(this);
}
glm::vec3 Rigidbody::worldCenterOfMass() const { return transform()->TransformPoint(centerOfMass()); }

// ---------------------------------------------------------------- state
glm::vec3 Rigidbody::velocity() const {
  if (state_)
    if (btRigidBody* rb = World::Get().BodyOf(this)) return ToGlm(rb->getLinearVelocity());
  return internalPendingVelocity;
}
void Rigidbody::velocity(const glm::vec3& v) {
  if (state_)
    if (btRigidBody* rb = World::Get().BodyOf(this)) {
      // With a Bullet body present, a velocity set on a kinematic body is ignored and not kept as
      // pending either.
      if (isKinematic_) return;
      rb->setLinearVelocity(ToBt(v));
      // Setting a zero velocity does not wake the body, so code that stops a resting body again
      // and again leaves it asleep.
      if (v != glm::vec3(0.0f)) rb->activate(true);
      return;
    }
  internalPendingVelocity = v;
}
glm::vec3 Rigidbody::angularVelocity() const {
  if (state_)
    if (btRigidBody* rb = World::Get().BodyOf(this)) return ToGlm(rb->getAngularVelocity());
  return internalPendingAngularVelocity;
}
void Rigidbody::angularVelocity(const glm::vec3& w) {
  if (state_)
    if (btRigidBody* rb = World::Get().BodyOf(this)) {
      if (isKinematic_) return;
      rb->setAngularVelocity(ToBt(w));
      if (w != glm::vec3(0.0f)) rb->activate(true);
      return;
    }
  internalPendingAngularVelocity = w;
}
glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& p) const {
  if (state_)
    if (btRigidBody* rb = World::Get().BodyOf(this))
      return ToGlm(rb->getVelocityInLocalPoint(ToBt(p) - rb->getCenterOfMassPosition()));
  return internalPendingVelocity;
}
glm::vec3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::position(const glm::vec3& p) { transform()->position(p); }
glm::quat Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::rotation(const glm::quat& q) { transform()->rotation(q); }

void Rigidbody::MovePosition(const glm::vec3& p) {
  if (!state_) {
    transform()->position(p);
    return;
  }
  // The target is only recorded here and handed over with QueueSync; a second call before it is
  // consumed replaces the first. Position and rotation have separate flags, so either can be moved
  // alone.
  state_->hasMovePos = true;
  state_->movePos = p;
  World::Get().QueueSync(*state_);
}
void Rigidbody::MoveRotation(const glm::quat& q) {
  if (!state_) {
    transform()->rotation(q);
    return;
  }
  state_->hasMoveRot = true;
  state_->moveRot = glm::normalize(q);
  World::Get().QueueSync(*state_);
}

// ---------------------------------------------------------------- forces
void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
  if (isKinematic_ || !state_) return;
  btRigidBody* rb = World::Get().BodyOf(this);
  if (!rb) return;
  switch (mode) {
    case ForceMode::Force: rb->applyCentralForce(ToBt(f)); break;
    // Multiplying by the mass cancels Bullet's own division by it. For a mass of 4, a
    // VelocityChange of 3 becomes an impulse of 12, which changes the velocity by 3.
    case ForceMode::Acceleration: rb->applyCentralForce(ToBt(f * mass_)); break;
    case ForceMode::Impulse: rb->applyCentralImpulse(ToBt(f)); break;
    case ForceMode::VelocityChange: rb->applyCentralImpulse(ToBt(f * mass_)); break;
  }
  if (f != glm::vec3(0.0f)) rb->activate(true);
}
void Rigidbody::AddRelativeForce(const glm::vec3& f, ForceMode mode) {
  AddForce(transform()->TransformDirection(f), mode);
}
void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode) {
  if (isKinematic_ || !state_) return;
  btRigidBody* rb = World::Get().BodyOf(this);
  if (!rb) return;
  // Acceleration and VelocityChange ignore the inertia: they change the
  // angular velocity directly.
  btVector3 bt = ToBt(t);
  // Bullet stores the inverse inertia; inverting it again gives the world-space inertia that turns
  // an angular acceleration into the torque producing it.
  btMatrix3x3 inertiaWorld = rb->getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: rb->applyTorque(bt); break;
    case ForceMode::Impulse: rb->applyTorqueImpulse(bt); break;
    case ForceMode::Acceleration: rb->applyTorque(inertiaWorld * bt); break;
    case ForceMode::VelocityChange:
      // The velocity is written directly, which bypasses the angular factor that Bullet applies to
      // torques, so it is multiplied in here to keep frozen axes still.
      rb->setAngularVelocity(rb->getAngularVelocity() + bt * rb->getAngularFactor());
      break;
  }
  if (t != glm::vec3(0.0f)) rb->activate(true);
}
void Rigidbody::AddRelativeTorque(const glm::vec3& t, ForceMode mode) {
  AddTorque(transform()->TransformDirection(t), mode);
}
void Rigidbody::AddForceAtPosition(const glm::vec3& f, const glm::vec3& p, ForceMode mode) {
  if (isKinematic_ || !state_) return;
  btRigidBody* rb = World::Get().BodyOf(this);
  if (!rb) return;
  // The lever arm from the centre of mass, in world axes; Bullet derives the turning part of the
  // push from it.
  btVector3 rel = ToBt(p) - rb->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: rb->applyForce(ToBt(f), rel); break;
    case ForceMode::Acceleration: rb->applyForce(ToBt(f * mass_), rel); break;
    case ForceMode::Impulse: rb->applyImpulse(ToBt(f), rel); break;
    case ForceMode::VelocityChange: rb->applyImpulse(ToBt(f * mass_), rel); break;
  }
  if (f != glm::vec3(0.0f)) rb->activate(true);
}

// ---------------------------------------------------------------- sleeping
void Rigidbody::Sleep() {
  if (!state_) return;
  if (isKinematic_) return;  // kinematic bodies follow their transform; nothing to put to sleep
  btRigidBody* rb = World::Get().BodyOf(this);
  if (!rb) {
    // There is no body to put to sleep yet, so the wish is left in the state.
    state_->wantSleep = true;
    return;
  }
  // Velocities are cleared first so that the body does not resume its old motion when it is woken.
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  // The forced variant is used because setActivationState has no effect on bodies whose
  // deactivation is disabled.
  rb->forceActivationState(ISLAND_SLEEPING);
}
void Rigidbody::WakeUp() {
  if (!state_) return;
  if (btRigidBody* rb = World::Get().BodyOf(this)) {
    if (!isKinematic_) rb->activate(true);
  }
}
bool Rigidbody::IsSleeping() const {
  if (!state_ || isKinematic_) return false;
  btRigidBody* rb = World::Get().BodyOf(this);
  return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

KELVOR_REGISTER(Rigidbody) {
  // Getter and setter share a name and are told apart by their signatures. Registering the setters
  // rather than the members keeps clamping and the push to the world in force for values set by
  // name.
  r.Property("mass", &Rigidbody::mass, &Rigidbody::mass)
      .Property("drag", &Rigidbody::drag, &Rigidbody::drag)
      .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::angularDrag)
      .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::useGravity)
      .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::isKinematic)
      .Property("constraints", &Rigidbody::constraints, &Rigidbody::constraints);
  r.Method("Sleep", &Rigidbody::Sleep).Method("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace engine
