/*
 * Simulates wheels with Bullet's raycast vehicle, grouping all wheels under the same Rigidbody
 * into one vehicle. Enabling a wheel enters it in a per-world registry, which a frame hook runs
 * before each physics step. That step rebuilds a vehicle if its wheels or body changed, copies the
 * public fields into Bullet's wheel data, and lets Bullet cast the rays and apply the forces to
 * the body. The pose, ground and rpm queries find their Bullet wheel through two numbers kept on
 * the component, the body's instance id and the wheel's index, and cope with a wheel that has not
 * been built.
 */
#include "engine/physics/WheelCollider.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/FrameHooks.h"
#include "engine/runtime/WorldFacilities.h"

namespace engine {

using physics_detail::ColliderState;
using physics_detail::ObjectOwner;
using physics_detail::ToBt;
using physics_detail::ToGlm;
using physics_detail::World;

KELVOR_REGISTER_STRUCT(JointSpring) {
  r.Field("spring", &JointSpring::spring);
  r.Field("damper", &JointSpring::damper);
  r.Field("targetPosition", &JointSpring::targetPosition);
}

KELVOR_REGISTER_STRUCT(WheelFrictionCurve) {
  r.Field("extremumSlip", &WheelFrictionCurve::extremumSlip);
  r.Field("extremumValue", &WheelFrictionCurve::extremumValue);
  r.Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
  r.Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
  r.Field("stiffness", &WheelFrictionCurve::stiffness);
}

// These are plain fields, so nothing checks a value when it is written; StepVehicle and Rebuild
// limit the ones they use as they read them.
KELVOR_REGISTER(WheelCollider) {
  r.Field("radius", &WheelCollider::radius);
  r.Field("suspensionDistance", &WheelCollider::suspensionDistance);
  r.Field("suspensionSpring", &WheelCollider::suspensionSpring);
  r.Field("forwardFriction", &WheelCollider::forwardFriction);
  r.Field("sidewaysFriction", &WheelCollider::sidewaysFriction);
  r.Field("mass", &WheelCollider::mass);
  r.Field("rollInfluence", &WheelCollider::rollInfluence);
  r.Field("motorTorque", &WheelCollider::motorTorque);
  r.Field("brakeTorque", &WheelCollider::brakeTorque);
  r.Field("steerAngle", &WheelCollider::steerAngle);
}

namespace {

// What the vehicle stands on when that is not a rigid body (static
// colliders): Bullet's friction needs a body on the other side.
btRigidBody& FixedGround() {
  // Created on first use, shared by all vehicles and not deleted. Zero mass gives it a zero
  // inverse mass, so impulses from the wheels do not move it.
  static btRigidBody* body = [] {
    btRigidBody::btRigidBodyConstructionInfo ci(0.0f, nullptr, nullptr);
    auto* b = new btRigidBody(ci);
    b->setMassProps(0.0f, btVector3(0, 0, 0));
    return b;
  }();
  return *body;
}

// The ray of one wheel: the nearest solid collider that is not part of the
// vehicle's own body; triggers and foreign objects without contact response
// are passed through. Boxes (alone or in a body's compound) are cut exactly
// here with a slab test: Bullet's convex casts drift by decimetres on boxes
// of city size, which makes the wheels bounce. Other shapes go through
// Bullet's narrow phase.
class WheelRayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  WheelRayCallback(const btVector3& from, const btVector3& to, const btRigidBody* chassis)
      : ClosestRayResultCallback(from, to), chassis_(chassis) {
    // Triangles seen from behind are ignored, and convex shapes are tested with Bullet's GJK-based
    // cast.
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  // Besides filtering, this does the work for boxes: Bullet asks here before its narrow phase, so
  // a box is cut at once and false is returned to keep Bullet from testing it again. The
  // const_cast is needed because Bullet declares the method const while a box hit has to be
  // recorded.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!obj || obj == chassis_) return false;
    if (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const btCollisionShape* shape = obj->getCollisionShape();
    if (!shape) return false;
    auto* self = const_cast<WheelRayCallback*>(this);
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      self->Box(obj, -1, obj->getWorldTransform(), static_cast<const btBoxShape*>(shape));
      return false;
    }
    if (shape->isCompound()) {
      auto* cs = static_cast<const btCompoundShape*>(shape);
      // A compound goes on to the narrow phase only if it has a child that is not a box; its boxes
      // have been cut by then.
      bool others = false;
      for (int i = 0; i < cs->getNumChildShapes(); ++i) {
        const btCollisionShape* c = cs->getChildShape(i);
        if (c->getShapeType() == BOX_SHAPE_PROXYTYPE)
          self->Box(obj, i, obj->getWorldTransform() * cs->getChildTransform(i), static_cast<const btBoxShape*>(c));
        else
          others = true;
      }
      return others;
    }
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const btCollisionShape* shape = r.m_collisionObject->getCollisionShape();
    // The narrow phase tests all children of a mixed compound, including boxes already handled.
    // Returning the fraction unchanged drops such a result without shortening the ray.
    if (shape && shape->isCompound() && index >= 0) {
      auto* cs = static_cast<const btCompoundShape*>(shape);
      if (index < cs->getNumChildShapes() && cs->getChildShape(index)->getShapeType() == BOX_SHAPE_PROXYTYPE)
        return m_closestHitFraction;  // done exactly in needsCollision
    }
    if (!Solid(r.m_collisionObject, index)) return m_closestHitFraction;
    // Bullet may report the normal in the object's frame; Offer stores it in world space.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Offer(r.m_collisionObject, index, r.m_hitFraction, n);
    return m_closestHitFraction;
  }
  int child = -1;

 private:
  // An object without an owner has no collider to ask and counts as solid. With an owner, the
  // index must lead to a collider that is not a trigger.
  static bool Solid(const btCollisionObject* obj, int index) {
    if (!static_cast<ObjectOwner*>(obj->getUserPointer())) return true;
    ColliderState* c = World::ColliderAt(obj, index);
    return c && !c->trigger;
  }
  // Takes a hit only if it is strictly nearer than the best so far, so the first of two equal hits
  // stays. The fraction starts at 1, which also leaves out a hit exactly at the ray's end. Box
  // hits and Bullet's own hits both come through here, which keeps them comparable.
  void Offer(const btCollisionObject* obj, int index, btScalar fraction, const btVector3& normal) {
    if (fraction >= m_closestHitFraction) return;
    m_closestHitFraction = fraction;
    m_collisionObject = obj;
    m_hitNormalWorld = normal;
    m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, fraction);
    child = index;
  }
  // Slab test in the box's frame: t0 is the latest entry into a pair of faces and t1 the earliest
  // exit. For half extents of 1 and a ray falling from y = 3 to y = -1, the y faces give 0.5 and
  // 1, so the hit is at fraction 0.5 (y = 1) with normal +y.
  void Box(const btCollisionObject* obj, int index, const btTransform& xf, const btBoxShape* box) {
    if (!Solid(obj, index)) return;
    const btVector3 half = box->getHalfExtentsWithMargin();
    const btTransform inv = xf.inverse();
    const btVector3 a = inv * m_rayFromWorld, d = inv * m_rayToWorld - a;
    btScalar t0 = 0, t1 = 1, sign = 0;
    int axis = -1;
    for (int k = 0; k < 3; ++k) {
      // The ray runs along this pair of faces and the division below would blow up. It either
      // misses the box altogether or the axis sets no limit.
      if (std::abs(d[k]) < btScalar(1e-12)) {
        if (a[k] < -half[k] || a[k] > half[k]) return;
        continue;
      }
      btScalar ta = (-half[k] - a[k]) / d[k], tb = (half[k] - a[k]) / d[k], s = -1;
      // A ray going up the axis enters through the low face, whose normal is -1. If the two
      // fractions come out reversed, the ray goes down the axis and enters through the high face.
      if (ta > tb) std::swap(ta, tb), s = 1;
      if (ta > t0) t0 = ta, axis = k, sign = s;
      t1 = std::min(t1, tb);
      // One pair of faces is left before another is entered, so the ray passes beside the box.
      if (t0 > t1) return;
    }
    if (axis < 0) return;  // starts inside: no hit, as for the other convex shapes
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    Offer(obj, index, t0, xf.getBasis() * n);
  }

  const btRigidBody* chassis_;
};

}  // namespace

namespace physics_detail {

// Casts the wheel rays of one vehicle and remembers, in cast order (the
// wheels' order), which collider each ray hit.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  explicit WheelRaycaster(btDynamicsWorld* world) : world_(world) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    WheelRayCallback cb(from, to, chassis);
    world_->rayTest(from, to, cb);
    // Bullet casts one ray per wheel in index order during updateVehicle, so with calls reset
    // beforehand the slot equals the wheel's index.
    const size_t slot = calls++;
    if (hits.size() <= slot) hits.resize(slot + 1);
    // Cleared before the hit test, so a wheel that has left the ground does not keep the collider
    // of an earlier step.
    hits[slot] = {nullptr, -1};
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld;
    result.m_hitNormalInWorld.normalize();
    result.m_distFraction = cb.m_closestHitFraction;
    hits[slot] = {cb.m_collisionObject, cb.child};
    btRigidBody* body = const_cast<btRigidBody*>(btRigidBody::upcast(cb.m_collisionObject));
    // Bullet takes null as no contact, so a hit on an object that is not a rigid body still has to
    // return some body.
    return body ? body : &FixedGround();
  }
  struct Hit {
    const btCollisionObject* object;
    int child;
  };
  std::vector<Hit> hits;
  size_t calls = 0;
  // The body whose own shape the rays must pass through; set by Rebuild.
  const btRigidBody* chassis = nullptr;

 private:
  btDynamicsWorld* world_;
};

// All wheels of one Rigidbody with the Bullet vehicle built for them. The vehicle holds a plain
// pointer to the raycaster, which is therefore declared first and destroyed last. builtFor and
// builtCom record what the vehicle was built from, so that a change can be noticed.
struct WheelVehicle {
  Ref<Rigidbody> body;
  std::vector<Ref<WheelCollider>> wheels;
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  btRigidBody* builtFor = nullptr;
  glm::vec3 builtCom{0.0f};
  bool dirty = true;
  // Duration of the last update. Bullet's m_deltaRotation is the angle turned in that time, so a
  // spin speed needs both.
  float lastDt = 0.02f;
};

// Owns the vehicles of one world, keyed by the instance id of their Rigidbody. Changes to the
// wheel list only mark a vehicle dirty; Bullet's objects are made in the next Step, when the body
// can be fetched.
class WheelRegistry {
 public:
  // The wheels of the current runtime world (a per-world state, made on
  // top of the physics world: it goes first at the world's end).
  static WheelRegistry& Get() { return WorldFacilities::Get<WheelRegistry>(); }
  // Null if there is no registry; used where wheels leave or are queried.
  static WheelRegistry* Find() { return WorldFacilities::Find<WheelRegistry>(); }

  WheelRegistry() {
    // Makes sure the physics world exists before this registry, which the order of teardown relies
    // on.
    World::Get();
    hook_ = AddFrameHook(FrameStage::PhysicsPreStep, [this](float dt) { Step(dt); });
  }
  ~WheelRegistry() {
    // The hook captured this, so it has to go before the members do.
    RemoveFrameHook(hook_);
    // The world's bodies are gone: drop what referred to them without
    // touching them.
    for (auto& [id, v] : vehicles_) {
      v->vehicle.reset();  // never dereferences its (dangling) chassis when destroyed
      for (auto& w : v->wheels)
        if (WheelCollider* wc = w.get()) wc->internalWheel = -1;
    }
  }
  WheelRegistry(const WheelRegistry&) = delete;
  WheelRegistry& operator=(const WheelRegistry&) = delete;

  void Add(WheelCollider* w, Rigidbody* body) {
    auto& v = vehicles_[body->GetInstanceID()];
    if (!v) {
      v = std::make_unique<WheelVehicle>();
      v->body = Ref<Rigidbody>(body);
    }
    v->wheels.emplace_back(w);
    v->dirty = true;
    w->internalVehicle = body->GetInstanceID();
  }

  // Takes the wheel out along with any references that have become empty. The vehicle is marked
  // dirty because later wheels move up one index. Erasing comes last, since it destroys the list
  // being looked at.
  void Remove(WheelCollider* w) {
    auto it = vehicles_.find(w->internalVehicle);
    w->internalVehicle = -1;
    w->internalWheel = -1;
    if (it == vehicles_.end()) return;
    auto& list = it->second->wheels;
    list.erase(std::remove_if(list.begin(), list.end(), [w](const Ref<WheelCollider>& r) { return r.get() == w || !r; }),
               list.end());
    it->second->dirty = true;
    if (list.empty()) vehicles_.erase(it);
  }

  WheelVehicle* Find(int id) {
    auto it = vehicles_.find(id);
    return it == vehicles_.end() ? nullptr : it->second.get();
  }

  void Step(float dt) {
    for (auto& [id, v] : vehicles_) StepVehicle(*v, dt);
  }

 private:
  // Builds a new Bullet vehicle from the current wheel list, because btRaycastVehicle can add
  // wheels but not remove them. The old vehicle's rotation and suspension state is lost.
  void Rebuild(WheelVehicle& v, Rigidbody& body, btRigidBody* rb) {
    v.vehicle.reset();
    if (!v.raycaster) v.raycaster = std::make_unique<WheelRaycaster>(World::Get().dynamics());
    v.raycaster->chassis = rb;
    btRaycastVehicle::btVehicleTuning tuning;
    v.vehicle = std::make_unique<btRaycastVehicle>(tuning, rb, v.raycaster.get());
    // Axis indices for right, up and forward: x, y and z.
    v.vehicle->setCoordinateSystem(0, 1, 2);
    const Transform* bt = body.transform();
    const glm::quat inv = glm::conjugate(bt->rotation());
    const glm::vec3 com = body.internalState() ? body.internalState()->comLocal : glm::vec3(0.0f);
    int index = 0;
    for (auto& ref : v.wheels) {
      WheelCollider* w = ref.get();
      if (!w) continue;
      const Transform* t = w->transform();
      // Bullet's body has its origin at the centre of mass, so that is subtracted from the offset
      // in the body's axes. A wheel 2 ahead of the object with the centre of mass 0.5 ahead is
      // placed at z = 1.5 and counts as a front wheel.
      glm::vec3 local = inv * (t->position() - bt->position()) - com;
      glm::quat lr = inv * t->rotation();
      glm::vec3 down = lr * glm::vec3(0, -1, 0);
      // Bullet takes forward as up cross axle. With up +y, an axle of -x gives +z; +x would make
      // the wheels drive backwards.
      glm::vec3 axle = lr * glm::vec3(-1, 0, 0);
      btWheelInfo& wi = v.vehicle->addWheel(ToBt(local), ToBt(down), ToBt(axle), std::max(0.0f, w->suspensionDistance),
                                            std::max(0.01f, w->radius), tuning, local.z > 0.0f);
      // High enough that Bullet's cap does not cut the spring force computed from the component's
      // own values.
      wi.m_maxSuspensionForce = 1e12f;
      // Empty references are skipped without using a number, so the index matches the one Bullet
      // gave the wheel.
      w->internalWheel = index++;
    }
    v.builtFor = rb;
    v.builtCom = com;
    v.dirty = false;
  }

  void StepVehicle(WheelVehicle& v, float dt) {
    Rigidbody* body = v.body.get();
    if (!body) return;
    btRigidBody* rb = body->internalBody();
    // A kinematic body takes no forces, so the vehicle is not updated. Wheels keep their index
    // only while the built vehicle still belongs to the current body; otherwise -1 makes the
    // queries treat them as not built.
    if (!rb || body->isKinematic()) {
      for (auto& w : v.wheels)
        if (w) w->internalWheel = v.vehicle && rb == v.builtFor ? w->internalWheel : -1;
      return;
    }
    bool drop = false;
    for (auto& w : v.wheels) drop |= !w;
    if (drop) {
      std::erase_if(v.wheels, [](const Ref<WheelCollider>& r) { return !r; });
      v.dirty = true;
    }
    const glm::vec3 com = body->internalState() ? body->internalState()->comLocal : glm::vec3(0.0f);
    // The world may have made a new Bullet body, and wheel positions are relative to the centre of
    // mass, so either change calls for a rebuild. Radius, springs and friction do not, as they are
    // copied below on each step.
    if (v.dirty || rb != v.builtFor || com != v.builtCom || !v.vehicle) Rebuild(v, *body, rb);
    // Bullet multiplies the suspension force by the chassis mass, so spring and damper are divided
    // by it. A spring of 35000 on a mass of 1400 gives a stiffness of 25; compressed by 0.1 that
    // is 2.5 * 1400 = 3500, the same as 35000 * 0.1.
    const float mass = rb->getInvMass() > 0.0f ? 1.0f / rb->getInvMass() : 1.0f;
    bool drive = false;
    for (auto& ref : v.wheels) {
      WheelCollider* w = ref.get();
      if (!w || w->internalWheel < 0) continue;
      btWheelInfo& wi = v.vehicle->getWheelInfo(w->internalWheel);
      const float r = std::max(0.01f, w->radius);
      const float travel = std::max(0.0f, w->suspensionDistance);
      wi.m_wheelsRadius = r;
      wi.m_suspensionRestLength1 = travel;
      // Bullet wants this one in centimetres. A distance of 0.3 becomes 30, which lets the spring
      // shorten from its rest length of 0.3 down to 0.
      wi.m_maxSuspensionTravelCm = travel * 100.0f;
      wi.m_suspensionStiffness = std::max(0.0f, w->suspensionSpring.spring) / mass;
      wi.m_wheelsDampingCompression = std::max(0.0f, w->suspensionSpring.damper) / mass;
      wi.m_wheelsDampingRelaxation = wi.m_wheelsDampingCompression;
      // Bullet has a single friction limit per wheel for both directions, so the weaker peak
      // decides: 1.0 forward and 0.8 sideways gives 0.8.
      wi.m_frictionSlip = std::max(0.0f, std::min(w->forwardFriction.extremumValue * w->forwardFriction.stiffness,
                                                  w->sidewaysFriction.extremumValue * w->sidewaysFriction.stiffness));
      wi.m_rollInfluence = std::clamp(w->rollInfluence, 0.0f, 1.0f);
      // NaN or infinity counts as no torque; once in the body's velocity it would spread through
      // the simulation.
      const float torque = std::isfinite(w->motorTorque) ? w->motorTorque : 0.0f;
      // Torque over radius is the force at the tread: 300 on a radius of 0.3 gives 1000.
      wi.m_engineForce = torque / r;
      const float brake = std::isfinite(w->brakeTorque) ? std::max(0.0f, w->brakeTorque) : 0.0f;
      // Bullet takes the brake as an impulse per step, not a force, hence the dt. A torque of 600
      // on a radius of 0.3 with a step of 0.02 gives 40.
      wi.m_brake = brake / r * dt;
      wi.m_steering = std::isfinite(w->steerAngle) ? glm::radians(w->steerAngle) : 0.0f;
      drive |= torque != 0.0f;
    }
    // Motor torque wakes the body; braking or steering alone does not.
    if (drive) rb->activate(true);
    // A sleeping body is not integrated: impulses given to it would pile up
    // until it wakes.
    if (!rb->isActive()) return;
    // Must be zeroed before the update so that the ray slots line up with the wheels again.
    v.raycaster->calls = 0;
    v.lastDt = dt;
    v.vehicle->updateVehicle(dt);
  }

  // Held by pointer so that a vehicle stays at its address when the map grows.
  std::unordered_map<int, std::unique_ptr<WheelVehicle>> vehicles_;
  int hook_ = 0;
};

}  // namespace physics_detail

using physics_detail::WheelRegistry;
using physics_detail::WheelVehicle;

namespace {

// The built Bullet wheel of w, or null.
btWheelInfo* BuiltWheel(const WheelCollider* w, WheelVehicle** vehicleOut = nullptr) {
  // The pointer is for immediate use: the next rebuild replaces the vehicle and its wheels. The
  // index is checked against the wheel count because it is stored apart from the vehicle.
  if (w->internalVehicle < 0 || w->internalWheel < 0) return nullptr;
  WheelRegistry* reg = WheelRegistry::Find();
  WheelVehicle* v = reg ? reg->Find(w->internalVehicle) : nullptr;
  if (!v || !v->vehicle || !v->body || w->internalWheel >= v->vehicle->getNumWheels()) return nullptr;
  if (vehicleOut) *vehicleOut = v;
  return &v->vehicle->getWheelInfo(w->internalWheel);
}

// Out of its vehicle (the world may have ended already).
void LeaveVehicle(WheelCollider& w) {
  // Disabling, destroying and the destructor all lead here. The first call resets internalVehicle,
  // so later ones return at once.
  if (w.internalVehicle < 0) return;
  if (WheelRegistry* reg = WheelRegistry::Find()) {
    reg->Remove(&w);
  } else {
    w.internalVehicle = -1;
    w.internalWheel = -1;
  }
}

}  // namespace

WheelCollider::WheelCollider() = default;
WheelCollider::~WheelCollider() {
  LeaveVehicle(*this);
}

Rigidbody* WheelCollider::attachedRigidbody() const {
  // Starts at the wheel's own object, so the nearest body on the way up wins.
  for (GameObject* g = gameObject(); g; g = g->parentObject())
    if (auto* rb = g->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

void WheelCollider::OnEnable() {
  // The body is chosen at this moment and its id stored; moving the object below another body does
  // not by itself change the vehicle.
  Rigidbody* body = attachedRigidbody();
  if (!body) {
    Debug::LogError("WheelCollider '" + gameObject()->name() + "' has no Rigidbody on it or above it; the wheel does nothing",
                    this);
    return;
  }
  WheelRegistry::Get().Add(this, body);
}

void WheelCollider::OnDisable() {
  LeaveVehicle(*this);
}

void WheelCollider::internalDestroy() {
  // Leaves the vehicle before the base class tears the component down.
  LeaveVehicle(*this);
  Behaviour::internalDestroy();
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
  WheelVehicle* v = nullptr;
  if (btWheelInfo* wi = BuiltWheel(this, &v)) {
    // Recomputes the wheel from the body's present transform, with steering, spin and suspension
    // length. Passing false takes the simulated transform rather than the motion state's
    // interpolated one.
    v->vehicle->updateWheelTransform(internalWheel, false);
    const btTransform& t = wi->m_worldTransform;
    position = ToGlm(t.getOrigin());
    rotation = glm::normalize(ToGlm(t.getRotation()));
    return;
  }
  // Without a built wheel, the wheel is shown hanging at full suspension length: upright at y = 1
  // with a distance of 0.3 it sits at y = 0.7.
  const Transform* t = transform();
  rotation = t->rotation();
  position = t->position() + rotation * glm::vec3(0.0f, -std::max(0.0f, suspensionDistance), 0.0f);
}

bool WheelCollider::isGrounded() const {
  btWheelInfo* wi = BuiltWheel(this);
  return wi && wi->m_raycastInfo.m_isInContact;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  WheelVehicle* v = nullptr;
  btWheelInfo* wi = BuiltWheel(this, &v);
  if (!wi || !wi->m_raycastInfo.m_isInContact) return false;
  // Written only once contact is known; when false is returned the caller's hit is left as it was.
  hit = WheelHit{};
  hit.point = ToGlm(wi->m_raycastInfo.m_contactPointWS);
  hit.normal = ToGlm(wi->m_raycastInfo.m_contactNormalWS);
  hit.force = wi->m_wheelsSuspensionForce;
  glm::vec3 axle = ToGlm(wi->m_raycastInfo.m_wheelAxleWS);
  // On flat ground the normal is +y and the axle -x, so forward comes out as +z and sideways as
  // +x. If the normal runs along the axle the product is near zero and is not normalised, which
  // would divide by zero.
  glm::vec3 fwd = glm::cross(hit.normal, axle);
  if (glm::length(fwd) > 1e-6f) fwd = glm::normalize(fwd);
  hit.forwardDir = fwd;
  hit.sidewaysDir = glm::cross(hit.normal, fwd);
  if (glm::length(hit.sidewaysDir) > 1e-6f) hit.sidewaysDir = glm::normalize(hit.sidewaysDir);
  // Slips from the body's velocity at the contact and the wheel's spin.
  const btRigidBody* rb = v->builtFor;
  glm::vec3 rel = ToGlm(wi->m_raycastInfo.m_contactPointWS - rb->getCenterOfMassPosition());
  // Velocity of the body at the contact point: the linear part plus the turning part from the
  // offset to the centre of mass.
  glm::vec3 vel = ToGlm(rb->getLinearVelocity()) + glm::cross(ToGlm(rb->getAngularVelocity()), rel);
  const float along = glm::dot(vel, hit.forwardDir);
  const float across = glm::dot(vel, hit.sidewaysDir);
  // Speed of the tread, from the angle turned in the last update.
  const float spin = v->lastDt > 0.0f ? wi->m_deltaRotation / v->lastDt * wi->m_wheelsRadius : 0.0f;
  // Slip is relative to the forward speed, with a floor of 1 so that it does not explode near
  // standstill. At speed 10 with the tread at 12 it is 0.2; at 0.5 with the tread at 2 it is 1.5
  // instead of 3.
  const float ref = std::max(1.0f, std::abs(along));
  hit.forwardSlip = (spin - along) / ref;
  hit.sidewaysSlip = across / ref;
  const size_t slot = static_cast<size_t>(internalWheel);
  if (v->raycaster && slot < v->raycaster->hits.size() && v->raycaster->hits[slot].object) {
    if (ColliderState* c = World::ColliderAt(v->raycaster->hits[slot].object, v->raycaster->hits[slot].child))
      hit.collider = Ref<Collider>(c->collider);
  }
  return true;
}

float WheelCollider::rpm() const {
  WheelVehicle* v = nullptr;
  btWheelInfo* wi = BuiltWheel(this, &v);
  if (!wi || v->lastDt <= 0.0f) return 0.0f;
  // Radians per update turned into revolutions per minute: 0.2 in 0.02 s is 10 radians per second,
  // about 95.5 rpm.
  return wi->m_deltaRotation / v->lastDt * 60.0f / (2.0f * 3.14159265f);
}

}  // namespace engine
