/*
 * Answers scene queries against the Bullet world and turns Bullet's results into engine colliders,
 * points and normals. A cast checks and normalizes its input, syncs moved transforms into the
 * world, then runs Bullet's ray test with a callback that filters by layer and trigger and records
 * the hits as fractions of the ray. Those fractions become distances only afterwards, so the
 * direction and length given to Bullet must also be the ones used for the conversion. Sphere
 * overlaps take the same route with a temporary probe object and a contact callback. The world
 * settings and the step forward to the single World instance, with range checks in front of some
 * of them.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics_detail::ColliderState;
using physics_detail::ObjectOwner;
using physics_detail::ToBt;
using physics_detail::ToGlm;
using physics_detail::World;

namespace {

// An "infinite" cast stops here.
constexpr float kMaxCast = 100000.0f;

// UseGlobal is resolved here, once per query before the walk starts, so the callbacks carry a
// plain bool; Ignore falls through to false.
bool HitsTriggers(QueryTriggerInteraction q) {
  if (q == QueryTriggerInteraction::UseGlobal) return World::Get().queriesHitTriggers;
  return q == QueryTriggerInteraction::Collide;
}

// The one filter shared by rays and overlaps, run on whole objects in needsCollision and again on
// the resolved collider of each result. A null collider is refused, so callers may pass a failed
// lookup straight in. With DefaultRaycastLayers, bit 2 is clear and a collider on layer 2 fails.
bool Accepts(const ColliderState* c, uint32_t mask, bool triggers) {
  if (!c) return false;
  if (c->trigger && !triggers) return false;
  return LayerMask::Contains(mask, c->collider->gameObject()->layer());
}

// The fraction runs from 0 at the ray's start to 1 at its end; the normal is in world space but
// not yet normalized.
struct RayHitRecord {
  ColliderState* collider;
  float fraction;
  glm::vec3 normal;
};

// Collects the hits that pass the layer and trigger filters: the nearest one,
// or every collider's nearest.
class RayCallback : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(uint32_t mask, bool triggers, bool all) : mask_(mask), triggers_(triggers), all_(all) {
    // Triangle meshes are hit from their front side only, the side their
    // (v1 - v0) x (v2 - v0) normal faces; rays starting inside a convex
    // shape do not hit it.
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // The cast is unchecked: an object put in this world must have either an ObjectOwner or null
    // as its user pointer. Null makes queries pass over it.
    auto* r = obj ? static_cast<ObjectOwner*>(obj->getUserPointer()) : nullptr;
    if (!r) return false;
    if (r->collider) return Accepts(r->collider, mask_, triggers_);
    return r->body && !r->body->children.empty();  // compound children are checked one by one
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet passes the child's index in m_triangleIndex, which is how one
    // body with several colliders is told apart; -1 means there was no shape info.
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderState* c = World::ColliderAt(r.m_collisionObject, index);
    // Returning the fraction unchanged keeps the ray at its current length, so a filtered collider
    // does not hide the ones behind it.
    if (!Accepts(c, mask_, triggers_)) return m_closestHitFraction;
    glm::vec3 n = ToGlm(normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
    if (all_) {
      // One collider can report several times, as a mesh does for each triangle crossed. Fractions
      // 0.4, 0.2, 0.3 for the same collider leave 0.2. The ray is not shortened in this mode, or
      // farther colliders would be lost.
      auto [it, fresh] = all_hits_.try_emplace(c, RayHitRecord{c, r.m_hitFraction, n});
      if (!fresh && r.m_hitFraction < it->second.fraction) it->second = RayHitRecord{c, r.m_hitFraction, n};
      return m_closestHitFraction;
    }
    // Shortening the ray makes Bullet report only nearer hits from here on, which is why best_ can
    // be overwritten without a comparison.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best_ = RayHitRecord{c, r.m_hitFraction, n};
    has_ = true;
    return r.m_hitFraction;
  }

  bool has_ = false;
  RayHitRecord best_{};
  std::unordered_map<ColliderState*, RayHitRecord> all_hits_;

 private:
  uint32_t mask_;
  bool triggers_;
  bool all_;
};

// The direction must be unit length and the length the one the ray was cast with: fraction 0.25 of
// a 40 unit ray gives distance 10. A zero normal is passed on as it is instead of being divided by
// zero.
RaycastHit MakeHit(const RayHitRecord& h, const glm::vec3& from, const glm::vec3& dir, float length) {
  RaycastHit hit;
  hit.distance = h.fraction * length;
  hit.point = from + dir * hit.distance;
  float l = glm::length(h.normal);
  hit.normal = l > 0.0f ? h.normal / l : h.normal;
  hit.internalSet(h.collider->collider);
  return hit;
}

// Prepares a cast: false when it cannot hit anything.
bool CastSetup(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& dir, float& length) {
  float l = glm::length(direction);
  // The comparisons are negated so that NaN, which compares false with everything, is rejected
  // along with zero and negative values.
  if (!(l > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(l)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  dir = direction / l;
  // The direction's own length does not scale the cast: direction (0, 0, 5) with maxDistance 10
  // still reaches 10 units.
  length = std::isfinite(maxDistance) ? std::min(maxDistance, kMaxCast) : kMaxCast;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- results
glm::vec3 Ray::GetPoint(float distance) const {
  // The direction need not be normalized: from the origin along (0, 0, 2), distance 3 gives (0, 0,
  // 3). A zero direction yields the origin.
  float l = glm::length(direction);
  return l > 0.0f ? origin + direction / l * distance : origin;
}

// The hit keeps the handle's index and generation, not a pointer, so collider() looks the object
// up again on each call.
void RaycastHit::internalSet(Collider* c) {
  colliderIndex_ = c ? c->handleIndex() : 0;
  colliderGeneration_ = c ? c->handleGeneration() : 0;
}
Collider* RaycastHit::collider() const {
  return dynamic_cast<Collider*>(detail::Resolve(colliderIndex_, colliderGeneration_));
}
Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider();
  return c ? c->attachedRigidbody() : nullptr;
}
// The body wins over the collider, so a hit on a child collider of a body reports the body's
// transform, and gameObject() follows it.
Transform* RaycastHit::transform() const {
  if (Rigidbody* b = rigidbody()) return b->transform();
  Collider* c = collider();
  return c ? c->transform() : nullptr;
}
GameObject* RaycastHit::gameObject() const {
  Transform* t = transform();
  return t ? t->gameObject() : nullptr;
}

Collider* ContactPoint::thisCollider() const { return thisCollider_.get(); }
Collider* ContactPoint::otherCollider() const { return otherCollider_.get(); }
Collider* Collision::collider() const { return collider_.get(); }
Rigidbody* Collision::rigidbody() const { return rigidbody_.get(); }
Transform* Collision::transform() const {
  if (Rigidbody* b = rigidbody()) return b->transform();
  Collider* c = collider();
  return c ? c->transform() : nullptr;
}
GameObject* Collision::gameObject() const {
  Transform* t = transform();
  return t ? t->gameObject() : nullptr;
}
ContactPoint Collision::GetContact(int index) const {
  // An index out of range, including any index when there are no contacts, gives a default
  // ContactPoint.
  if (index < 0 || index >= contactCount()) return ContactPoint{};
  return contacts_[index];
}

// ---------------------------------------------------------------- settings
glm::vec3 Physics::gravity() { return World::Get().gravity(); }
void Physics::gravity(const glm::vec3& g) { World::Get().gravity(g); }
bool Physics::queriesHitTriggers() { return World::Get().queriesHitTriggers; }
void Physics::queriesHitTriggers(bool value) { World::Get().queriesHitTriggers = value; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Debug::LogError(Format("IgnoreLayerCollision: layer numbers must be between 0 and 31 (got {0} and {1})", a, b));
    return;
  }
  World::Get().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
  // Unlike the setter, an invalid layer is not logged here; it reads as not ignored.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !World::Get().LayersCollide(a, b);
}

void Physics::SyncTransforms() { World::Get().SyncTransforms(); }
void Physics::Simulate(float dt) {
  // Zero, negative and NaN steps return before the world is touched.
  if (!(dt > 0.0f)) return;
  World::Get().Step(dt);
}
btDiscreteDynamicsWorld* Physics::internalWorld() { return World::Get().dynamics(); }

// ---------------------------------------------------------------- casts
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction query) {
  glm::vec3 dir;
  float length;
  if (!CastSetup(origin, direction, maxDistance, dir, length)) return false;
  World& w = World::Get();
  w.SyncTransforms();
  RayCallback cb(layerMask, HitsTriggers(query), false);
  w.dynamics()->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
  if (!cb.has_) return false;
  // The caller's hit is written only on success; after a miss it keeps its previous contents.
  hit = MakeHit(cb.best_, origin, dir, length);
  return true;
}
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction query) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, query);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction query) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, query);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction query) {
  std::vector<RaycastHit> out;
  glm::vec3 dir;
  float length;
  if (!CastSetup(origin, direction, maxDistance, dir, length)) return out;
  World& w = World::Get();
  w.SyncTransforms();
  RayCallback cb(layerMask, HitsTriggers(query), true);
  w.dynamics()->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
  out.reserve(cb.all_hits_.size());
  for (auto& [c, h] : cb.all_hits_) out.push_back(MakeHit(h, origin, dir, length));
  // The map yields its hits in no defined order, so the sort is what puts the nearest first; hits
  // at equal distance have no guaranteed order between them.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction query) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, query);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, uint32_t layerMask,
                       QueryTriggerInteraction query) {
  glm::vec3 d = end - start;
  // The segment's length serves as maxDistance, so nothing beyond the end is hit. Equal start and
  // end give a zero direction, which counts as a miss.
  return Raycast(start, d, hit, glm::length(d), layerMask, query);
}
bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, uint32_t layerMask, QueryTriggerInteraction query) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask, query);
}

// ---------------------------------------------------------------- overlaps
namespace {

// Gathers each accepted collider once, however many contact points it has with the probe.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const btCollisionObject* probe, uint32_t mask, bool triggers)
      : probe_(probe), mask_(mask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* r = obj ? static_cast<ObjectOwner*>(obj->getUserPointer()) : nullptr;
    if (!r) return false;
    if (r->collider) return Accepts(r->collider, mask_, triggers_);
    return r->body && !r->body->children.empty();
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet may hand over the pair in either order, so the probe is recognized by address and the
    // index is taken from the other side.
    const bool probeFirst = w0->getCollisionObject() == probe_;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    int index = probeFirst ? index1 : index0;
    ColliderState* c = World::ColliderAt(other, index);
    // Bullet can report points whose surfaces are still apart, with a positive distance; only
    // touching (0) or penetrating (negative) ones count.
    if (Accepts(c, mask_, triggers_) && cp.getDistance() <= 0.0f) {
      if (std::find(found_.begin(), found_.end(), c->collider) == found_.end()) found_.push_back(c->collider);
    }
    return 0;
  }

  std::vector<Collider*> found_;

 private:
  const btCollisionObject* probe_;
  uint32_t mask_;
  bool triggers_;
};

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& position, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction query) {
  // Negative, NaN and infinite radii find nothing. Zero is allowed and is raised to 0.0001 below,
  // which makes it a point test with a tiny sphere.
  if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
  World& w = World::Get();
  w.SyncTransforms();
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is never added to the world and lives on the stack with its shape; contactTest
  // finishes before either goes out of scope.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
  OverlapCallback cb(&probe, layerMask, HitsTriggers(query));
  w.dynamics()->contactTest(&probe, cb);
  return cb.found_;
}

}  // namespace engine
