// The physics world: set-up, the records of bodies and colliders, building
// their Bullet objects and the step. The contacts of a step are dispatched in
// ContactDispatch.cpp.
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/FrameHooks.h"
#include "engine/runtime/WorldFacilities.h"

namespace engine::physics_detail {

namespace {

World* g_world = nullptr;

bool NearlyEqual(const glm::vec3& a, const glm::vec3& b, float eps = 1e-5f) {
  return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps;
}
bool NearlyEqual(const glm::quat& a, const glm::quat& b, float eps = 1e-5f) {
  return std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= eps;
}

template <class T>
void SwapRemove(std::vector<T*>& list, T* item, int T::*index) {
  int i = item->*index;
  if (i < 0 || i >= static_cast<int>(list.size()) || list[i] != item) return;
  T* last = list.back();
  list[i] = last;
  last->*index = i;
  list.pop_back();
  item->*index = -1;
}

template <class T>
void EraseValue(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Pairs worth testing: never two parts of one body; statics never meet each
// other; kinematic and static colliders meet each other only through a
// trigger; the layer matrix decides the rest. Objects added by other code
// (no owner record) keep Bullet's own group/mask test.
class Filter : public btOverlapFilterCallback {
 public:
  explicit Filter(World* w) : w_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* r0 = o0 ? static_cast<ObjectOwner*>(o0->getUserPointer()) : nullptr;
    auto* r1 = o1 ? static_cast<ObjectOwner*>(o1->getUserPointer()) : nullptr;
    if (!r0 || !r1)
      return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
             (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    BodyState* b0 = r0->body ? r0->body : r0->collider->owner;
    BodyState* b1 = r1->body ? r1->body : r1->collider->owner;
    if (b0 && b0 == b1) return false;
    bool t0 = r0->collider && r0->collider->trigger;
    bool t1 = r1->collider && r1->collider->trigger;
    bool d0 = b0 && !b0->kinematic;
    bool d1 = b1 && !b1->kinematic;
    if (!d0 && !d1) {
      if (!t0 && !t1) return false;
      if (!b0 && !b1) return false;
    }
    int l0 = r0->collider ? w_->ColliderLayer(*r0->collider) : r0->body->body->gameObject()->layer();
    int l1 = r1->collider ? w_->ColliderLayer(*r1->collider) : r1->body->body->gameObject()->layer();
    return w_->LayersCollide(l0, l1);
  }

 private:
  World* w_;
};

// Removes the cached pairs that the filter no longer accepts.
class PairPruner : public btOverlapCallback {
 public:
  explicit PairPruner(btOverlapFilterCallback* f) : f_(f) {}
  bool processOverlap(btBroadphasePair& pair) override {
    return !f_->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
  }

 private:
  btOverlapFilterCallback* f_;
};

// The pose of `child` in the unscaled frame of its ancestor `body`, from the
// local poses in between: exact and stable however far the body is from the
// origin (a world-space difference would change with every move).
void RelativePose(const Transform* child, const Transform* body, glm::vec3& pos, glm::quat& rot) {
  glm::vec3 p(0.0f);
  glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
  const Transform* t = child;
  for (; t && t != body; t = t->parent()) {
    p = t->localPosition() + t->localRotation() * (t->localScale() * p);
    q = t->localRotation() * q;
  }
  if (t != body) {  // not below the body: fall back to world space
    const glm::quat inv = glm::conjugate(body->rotation());
    pos = inv * (child->position() - body->position());
    rot = glm::normalize(inv * child->rotation());
    return;
  }
  pos = body->lossyScale() * p;
  rot = glm::normalize(q);
}

}  // namespace

// The dispatcher whose near callback lets the world decide trigger pairs
// (World::TriggerNear) before Bullet's own contacts.
class TriggerDispatcher : public btCollisionDispatcher {
 public:
  TriggerDispatcher(btCollisionConfiguration* config, World* world) : btCollisionDispatcher(config), world_(world) {
    setNearCallback(&Near);
  }

 private:
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (static_cast<TriggerDispatcher&>(dispatcher).world_->TriggerNear(pair)) return;
    defaultNearCallback(pair, dispatcher, info);
  }
  World* world_;
};

// ---------------------------------------------------------------- set-up
World::World() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<TriggerDispatcher>(config_.get(), this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  // Static objects are re-boxed only when we move them.
  world_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<Filter>(this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(ToBt(gravity_));
}

World::~World() {
  // Normally empty: the world's objects were destroyed before its state.
  Reset();
}

// The physics world of one runtime world, with its step in the frame.
struct PhysicsWorldState {
  std::unique_ptr<World> world{new World()};
  int hook = AddFrameHook(FrameStage::Physics, [w = world.get()](float dt) { w->Step(dt); });
  PhysicsWorldState() { g_world = world.get(); }
  ~PhysicsWorldState() {
    RemoveFrameHook(hook);
    g_world = nullptr;  // components that unregister from now on find none
    world.reset();
  }
};

World* World::Current() { return g_world; }

World& World::Get() {
  if (!g_world) WorldFacilities::Get<PhysicsWorldState>();
  return *g_world;
}

void World::Reset() {
  // Normally empty here: the previous runtime destroyed its objects, and they
  // unregistered. Anything left is dropped from the world.
  for (BodyState* b : std::vector<BodyState*>(bodies_)) {
    if (b->inWorld) world_->removeRigidBody(b->rb.get());
    b->inWorld = false;
  }
  for (ColliderState* c : std::vector<ColliderState*>(colliders_)) {
    RemoveStandaloneObject(*c);
    Unwatch(*c);
    c->collider->internalStateSlot().reset();
  }
  for (BodyState* b : std::vector<BodyState*>(bodies_)) {
    if (Transform* t = b->watched.get()) t->internalWatchPose(false);
    b->body->internalStateSlot().reset();
  }
  colliders_.clear();
  standalone_.clear();
  bodies_.clear();
  dirtyColliders_.clear();
  dirtyBodies_.clear();
  syncBodies_.clear();
  graveyard_.clear();
  pairs_.clear();
  ownerChecks_.clear();
  ownerRoots_.clear();
  queriesHitTriggers = true;
  std::fill(std::begin(ignore_), std::end(ignore_), 0u);
  gravity_ = glm::vec3(0.0f, -9.81f, 0.0f);
  world_->setGravity(ToBt(gravity_));
}

void World::gravity(const glm::vec3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  // Bullet only updates awake bodies; sleeping ones must not keep the old value.
  for (BodyState* b : bodies_)
    if (b->rb) ApplyBodySettings(*b);
}

void World::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (ignore) {
    ignore_[a] |= 1u << b;
    ignore_[b] |= 1u << a;
  } else {
    ignore_[a] &= ~(1u << b);
    ignore_[b] &= ~(1u << a);
  }
  // Pairs already found may no longer be allowed.
  PairPruner pruner(filter_.get());
  world_->getPairCache()->processAllOverlappingPairs(&pruner, dispatcher_.get());
  // Wake everything, so that pairs resting asleep are looked at again (and
  // the ones just cut get their exit).
  for (BodyState* s : bodies_)
    if (s->rb && !s->kinematic) s->rb->activate(true);
}

int World::ColliderLayer(const ColliderState& c) const { return c.collider->gameObject()->layer(); }

ColliderState* World::ColliderAt(const btCollisionObject* obj, int index) {
  auto* r = obj ? static_cast<ObjectOwner*>(obj->getUserPointer()) : nullptr;
  if (!r) return nullptr;
  if (r->collider) return r->collider;
  if (!r->body) return nullptr;
  const auto& kids = r->body->children;
  if (index >= 0 && index < static_cast<int>(kids.size())) return kids[index];
  return kids.size() == 1 ? kids[0] : nullptr;
}

// ---------------------------------------------------------------- registration
BodyState* World::FindOwner(const Collider* c) const {
  for (GameObject* g = c->gameObject(); g; g = g->parentObject())
    if (auto* rb = g->GetComponent<Rigidbody>(); rb && rb->internalState()) return rb->internalState();
  return nullptr;
}

void World::AddCollider(Collider* c) {
  if (c->internalState()) return;
  auto st = std::make_unique<ColliderState>();
  ColliderState* s = st.get();
  s->collider = c;
  s->id = c->GetInstanceID();
  s->ownerRec.collider = s;
  s->trigger = c->isTrigger();
  c->internalStateSlot() = std::move(st);
  s->listIndex = static_cast<int>(colliders_.size());
  colliders_.push_back(s);
  Attach(*s, FindOwner(c));
  MarkColliderDirty(*s);
}

void World::RemoveCollider(Collider* c) {
  ColliderState* s = c->internalState();
  if (!s) return;
  PurgePairs(s->id);
  Detach(*s);
  if (s->inDirtyList) EraseValue(dirtyColliders_, s);
  SwapRemove(colliders_, s, &ColliderState::listIndex);
  if (s->shape) graveyard_.push_back(std::move(s->shape));
  c->internalStateSlot().reset();
}

void World::ColliderChanged(Collider* c) {
  ColliderState* s = c->internalState();
  if (!s) return;
  if (s->trigger != c->isTrigger()) {
    // A collider that turns into a trigger (or back) starts over: its contacts
    // end silently, like a collider switched off.
    PurgePairs(s->id);
    Detach(*s);
    s->trigger = c->isTrigger();
    Attach(*s, FindOwner(c));
  }
  MarkColliderDirty(*s);
}

void World::Attach(ColliderState& c, BodyState* owner) {
  c.owner = owner;
  c.seenPose = ~0ull;
  // Every collider watches its transform: a standalone one is placed again
  // when it moves, a body's part is checked against its body.
  Watch(c);
  if (!owner || c.trigger) {
    c.standaloneIndex = static_cast<int>(standalone_.size());
    standalone_.push_back(&c);
    if (owner) owner->triggers.push_back(&c);
  } else {
    owner->solids.push_back(&c);
    MarkBodyDirty(*owner);
  }
}

void World::Watch(ColliderState& c) {
  Unwatch(c);
  Transform* t = c.collider->transform();
  t->internalWatchPose(true);
  c.watched = Ref<Transform>(t);
}

void World::Unwatch(ColliderState& c) {
  if (Transform* t = c.watched.get()) t->internalWatchPose(false);
  c.watched = Ref<Transform>();
}

void World::Detach(ColliderState& c) {
  RemoveStandaloneObject(c);
  Unwatch(c);
  if (c.standaloneIndex >= 0) SwapRemove(standalone_, &c, &ColliderState::standaloneIndex);
  if (BodyState* o = c.owner) {
    EraseValue(o->triggers, &c);
    auto it = std::find(o->solids.begin(), o->solids.end(), &c);
    if (it != o->solids.end()) {
      o->solids.erase(it);
      // The compound still holds the shape until it is rebuilt; contacts must
      // not find the collider through it meanwhile.
      for (auto& k : o->children)
        if (k == &c) k = nullptr;
      if (c.shape) {
        graveyard_.push_back(std::move(c.shape));
        c.shapeDirty = true;
      }
      MarkBodyDirty(*o);
    }
  }
  c.owner = nullptr;
  c.childIndex = -1;
}

void World::AddBody(Rigidbody* b) {
  if (b->internalState()) return;
  auto st = std::make_unique<BodyState>();
  BodyState* s = st.get();
  s->body = b;
  s->id = b->GetInstanceID();
  s->ownerRec.body = s;
  b->internalStateSlot() = std::move(st);
  s->listIndex = static_cast<int>(bodies_.size());
  bodies_.push_back(s);
  b->transform()->internalWatchPose(true);
  s->watched = Ref<Transform>(b->transform());
  ownerRoots_.emplace_back(b->gameObject());
  MarkBodyDirty(*s);
}

void World::RemoveBody(Rigidbody* b) {
  BodyState* s = b->internalState();
  if (!s) return;
  // Take the record out first, so that its colliders find their new owner
  // (an ancestor body, or none).
  std::unique_ptr<BodyState> holder = std::move(b->internalStateSlot());
  if (s->inWorld) world_->removeRigidBody(s->rb.get());
  s->inWorld = false;
  if (Transform* t = s->watched.get()) t->internalWatchPose(false);
  s->watched = Ref<Transform>();
  if (s->syncQueued) EraseValue(syncBodies_, s);
  std::vector<ColliderState*> owned = s->solids;
  owned.insert(owned.end(), s->triggers.begin(), s->triggers.end());
  for (ColliderState* c : owned) {
    RemoveStandaloneObject(*c);
    Unwatch(*c);
    if (c->standaloneIndex >= 0) SwapRemove(standalone_, c, &ColliderState::standaloneIndex);
    c->owner = nullptr;
    c->childIndex = -1;
  }
  s->solids.clear();
  s->triggers.clear();
  s->children.clear();
  for (ColliderState* c : owned) {
    Attach(*c, FindOwner(c->collider));
    MarkColliderDirty(*c);
  }
  if (s->inDirtyList) EraseValue(dirtyBodies_, s);
  SwapRemove(bodies_, s, &BodyState::listIndex);
  s->rb.reset();
  // The compound's child shapes belong to the colliders and stay alive.
}

void World::BodyChanged(Rigidbody* b) {
  if (BodyState* s = b->internalState()) MarkBodyDirty(*s);
}

void World::ApplyBodySettings(BodyState& s) {
  btRigidBody* rb = s.rb.get();
  if (!rb) return;
  const Rigidbody& r = *s.body;
  if (r.useGravity()) {
    rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(ToBt(gravity_));
  } else {
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  }
  // Drag as Bullet damping, so that the solver applies it: per step v is
  // scaled by max(0, 1 - drag * dt), which Bullet writes as (1 - d)^dt.
  auto damping = [this](float drag) {
    float keep = std::max(0.0f, 1.0f - drag * dampingDt_);
    return keep <= 0.0f ? 1.0f : 1.0f - std::pow(keep, 1.0f / dampingDt_);
  };
  rb->setDamping(damping(r.drag()), damping(r.angularDrag()));
  auto c = r.constraints();
  auto f = [&](RigidbodyConstraints flag) { return HasFlag(c, flag) ? 0.0f : 1.0f; };
  rb->setLinearFactor(btVector3(f(RigidbodyConstraints::FreezePositionX), f(RigidbodyConstraints::FreezePositionY),
                                f(RigidbodyConstraints::FreezePositionZ)));
  rb->setAngularFactor(btVector3(f(RigidbodyConstraints::FreezeRotationX), f(RigidbodyConstraints::FreezeRotationY),
                                 f(RigidbodyConstraints::FreezeRotationZ)));
}

void World::MarkColliderDirty(ColliderState& c) {
  c.shapeDirty = true;
  if (!c.inDirtyList) {
    c.inDirtyList = true;
    dirtyColliders_.push_back(&c);
  }
}

void World::MarkBodyDirty(BodyState& b) {
  b.dirty = true;
  if (!b.inDirtyList) {
    b.inDirtyList = true;
    dirtyBodies_.push_back(&b);
  }
}

void World::PurgePairs(int id) {
  std::erase_if(pairs_, [id](const auto& kv) { return kv.second.aId == id || kv.second.bId == id; });
}

// ---------------------------------------------------------------- building
void World::BuildShape(ColliderState& c) {
  if (c.shape) graveyard_.push_back(std::move(c.shape));
  glm::vec3 scale = c.collider->transform()->lossyScale();
  glm::vec3 offset(0.0f);
  bool onBody = c.owner && !c.trigger;
  c.shape = c.collider->internalBuildShape(scale, onBody, offset);
  if (c.shape && !c.shape->shape) c.shape.reset();
  c.shapeOffset = offset;
  c.builtScale = scale;
  c.shapeDirty = false;
  if (c.shape) c.shape->shape->setUserPointer(&c);
}

void World::RemoveStandaloneObject(ColliderState& c) {
  if (c.object && c.objectInWorld) world_->removeCollisionObject(c.object.get());
  c.objectInWorld = false;
  c.object.reset();
}

void World::PlaceStandalone(ColliderState& c) {
  if (!c.object) return;
  const Transform* t = c.collider->transform();
  glm::quat q = t->rotation();
  glm::vec3 p = t->position() + q * c.shapeOffset;
  c.object->setWorldTransform(btTransform(ToBt(q), ToBt(p)));
  if (c.objectInWorld) {
    world_->updateSingleAabb(c.object.get());
    // A static collider that moves is awake from then on, so that it meets
    // resting bodies it is moved onto.
    if (!c.trigger) {
      if (!c.object->isActive()) world_->StaticWoken();
      c.object->activate(true);
    }
  }
  c.movedStep = stepNo_ + 1;  // the step that comes next sees the move
}

void World::BuildStandalone(ColliderState& c) {
  RemoveStandaloneObject(c);
  if (!c.shape) return;
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape->shape.get());
  c.object->setUserPointer(&c.ownerRec);
  if (c.trigger) {
    // Triggers never respond and never sleep, so that a sleeping body inside
    // one (or one moved onto it) is still seen.
    c.object->setCollisionFlags(c.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
    c.object->forceActivationState(DISABLE_DEACTIVATION);
    if (!c.owner) DynamicsWorld::MarkStaticTrigger(c.object.get());
  } else {
    c.object->setCollisionFlags(c.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    // Static colliders rest, as Bullet's static bodies do: the step does not
    // recompute the bounds of the whole city every time (a move of one
    // updates its bounds itself, PlaceStandalone).
    c.object->forceActivationState(ISLAND_SLEEPING);
  }
  PlaceStandalone(c);
  world_->addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  c.objectInWorld = true;
  c.seenPose = c.collider->transform()->poseVersion();
}

void World::RebuildBody(BodyState& b) {
  Rigidbody& r = *b.body;
  Transform* t = r.transform();
  glm::vec3 linV = r.internalPendingVelocity, angV = r.internalPendingAngularVelocity;
  bool wasKinematic = b.kinematic;
  bool hadBody = b.rb != nullptr;
  bool wasSleeping = false;
  if (b.rb) {
    linV = ToGlm(b.rb->getLinearVelocity());
    angV = ToGlm(b.rb->getAngularVelocity());
    wasSleeping = b.rb->getActivationState() == ISLAND_SLEEPING;
    if (b.inWorld) world_->removeRigidBody(b.rb.get());
    b.inWorld = false;
  }
  const glm::vec3 bodyPos = t->position();
  const glm::quat bodyRot = t->rotation();
  const glm::vec3 scale = t->lossyScale();

  std::vector<ColliderState*> kids;
  std::vector<glm::vec3> centers;
  std::vector<glm::quat> rots;
  glm::vec3 comSum(0.0f);
  float volSum = 0.0f;
  for (ColliderState* c : b.solids) {
    c->childIndex = -1;
    if (!c->shape) continue;
    Transform* ct = c->collider->transform();
    glm::vec3 lp(0.0f);
    glm::quat lr(1.0f, 0.0f, 0.0f, 0.0f);
    if (ct != t) RelativePose(ct, t, lp, lr);
    c->localPos = lp;
    c->localRot = lr;
    c->seenPose = ct->poseVersion();
    glm::vec3 center = lp + lr * c->shapeOffset;
    glm::vec3 cs = ct->lossyScale();
    float vol = std::max(1e-9f, c->collider->internalVolume() * std::abs(cs.x * cs.y * cs.z));
    comSum += center * vol;
    volSum += vol;
    kids.push_back(c);
    centers.push_back(center);
    rots.push_back(lr);
  }
  glm::vec3 com = r.internalHasCustomCenterOfMass() ? r.internalCustomCenterOfMass() * scale
                                                    : (volSum > 0.0f ? comSum / volSum : glm::vec3(0.0f));
  b.comLocal = com;
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(kids.size()));
  for (size_t i = 0; i < kids.size(); ++i) {
    compound->addChildShape(btTransform(ToBt(rots[i]), ToBt(centers[i] - com)), kids[i]->shape->shape.get());
    kids[i]->childIndex = static_cast<int>(i);
  }
  b.children = kids;

  const bool kin = r.isKinematic();
  const float mass = kin ? 0.0f : r.mass();
  btVector3 inertia(0, 0, 0);
  if (!kin) {
    if (compound->getNumChildShapes() > 0)
      compound->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a body with no colliders turns like a small ball
  }
  if (!b.rb) {
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, compound.get(), inertia);
    ci.m_linearDamping = 0.0f;
    ci.m_angularDamping = 0.0f;
    b.rb = std::make_unique<btRigidBody>(ci);
    b.rb->setUserPointer(&b.ownerRec);
  } else {
    b.rb->setCollisionShape(compound.get());
    b.rb->setMassProps(mass, inertia);
  }
  b.compound = std::move(compound);
  int flags = b.rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kin) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.rb->setCollisionFlags(flags);
  b.rb->updateInertiaTensor();
  btTransform start(ToBt(bodyRot), ToBt(bodyPos + bodyRot * com));
  b.rb->setWorldTransform(start);
  b.rb->setInterpolationWorldTransform(start);
  b.rb->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  b.rb->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  b.kinematic = kin;
  world_->addRigidBody(b.rb.get());
  b.inWorld = true;
  ApplyBodySettings(b);
  if (kin) {
    b.rb->setLinearVelocity(btVector3(0, 0, 0));
    b.rb->setAngularVelocity(btVector3(0, 0, 0));
    b.rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // A body leaving kinematic mode starts at rest.
    bool keep = !(hadBody && wasKinematic);
    b.rb->setLinearVelocity(keep ? ToBt(linV) : btVector3(0, 0, 0));
    b.rb->setAngularVelocity(keep ? ToBt(angV) : btVector3(0, 0, 0));
    b.rb->forceActivationState(ACTIVE_TAG);
    b.rb->setDeactivationTime(0);
    if (b.wantSleep || (wasSleeping && !wasKinematic)) {
      b.rb->setLinearVelocity(btVector3(0, 0, 0));
      b.rb->setAngularVelocity(btVector3(0, 0, 0));
      b.rb->forceActivationState(ISLAND_SLEEPING);
    }
  }
  b.wantSleep = false;
  r.internalPendingVelocity = glm::vec3(0.0f);
  r.internalPendingAngularVelocity = glm::vec3(0.0f);
  b.seenPose = t->poseVersion();
  b.builtScale = scale;
  b.dirty = false;
}

void World::Flush() {
  if (!ownerRoots_.empty() || !ownerChecks_.empty()) {
    std::vector<Ref<Collider>> checks = std::move(ownerChecks_);
    ownerChecks_.clear();
    std::vector<Ref<GameObject>> roots = std::move(ownerRoots_);
    ownerRoots_.clear();
    for (auto& r : roots)
      if (GameObject* g = r.get())
        for (Collider* c : g->GetComponentsInChildren<Collider>(true)) checks.emplace_back(c);
    for (auto& r : checks) {
      Collider* col = r.get();
      ColliderState* c = col ? col->internalState() : nullptr;
      if (!c) continue;
      BodyState* o = FindOwner(col);
      if (o != c->owner) {
        Detach(*c);
        Attach(*c, o);
        MarkColliderDirty(*c);
      }
    }
  }
  if (!dirtyColliders_.empty()) {
    auto list = std::move(dirtyColliders_);
    dirtyColliders_.clear();
    for (ColliderState* c : list) {
      c->inDirtyList = false;
      BuildShape(*c);
      if (c->owner && !c->trigger)
        MarkBodyDirty(*c->owner);
      else
        BuildStandalone(*c);
    }
  }
  if (!dirtyBodies_.empty()) {
    auto list = std::move(dirtyBodies_);
    dirtyBodies_.clear();
    for (BodyState* b : list) {
      b->inDirtyList = false;
      RebuildBody(*b);
    }
  }
  graveyard_.clear();
}

btRigidBody* World::BodyOf(const Rigidbody* b) {
  BodyState* s = b->internalState();
  if (!s) return nullptr;
  if (s->dirty || !s->rb) Flush();
  return s->inWorld ? s->rb.get() : nullptr;
}

// ---------------------------------------------------------------- stepping
void World::SyncTransforms() {
  Flush();
  // What moved since the last sync: every body and collider watches its
  // transform, so that a sync visits those alone (queries sync first, and
  // most of the world stands still between two of them).
  static const TypeInfo& colliderType = Collider::StaticType();
  static const TypeInfo& bodyType = Rigidbody::StaticType();
  std::vector<Ref<Transform>> moved;
  bool again = false;
  // Bodies first, in the order of the body list; a body's move may move
  // others (its children), which come in the next round.
  for (;;) {
    const size_t from = moved.size();
    std::vector<Ref<Transform>> more = Transform::internalTakeMovedTransforms();
    if (from == 0)
      moved = std::move(more);
    else
      moved.insert(moved.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    for (size_t i = from; i < moved.size(); ++i) {
      Transform* t = moved[i].get();
      if (!t) continue;
      for (auto& comp : t->gameObject()->components()) {
        const TypeInfo* type = comp->typeInfo();
        if (!type) continue;
        if (type->IsA(colliderType)) {
          ColliderState* c = static_cast<Collider*>(comp.get())->internalState();
          if (c && c->standaloneIndex < 0 && c->owner) QueueSync(*c->owner);
        } else if (type->IsA(bodyType)) {
          if (BodyState* b = static_cast<Rigidbody*>(comp.get())->internalState()) QueueSync(*b);
        }
      }
    }
    if (syncBodies_.empty()) break;
    std::vector<BodyState*> list = std::move(syncBodies_);
    syncBodies_.clear();
    std::sort(list.begin(), list.end(), [](const BodyState* a, const BodyState* b) { return a->listIndex < b->listIndex; });
    for (BodyState* b : list) {
      b->syncQueued = false;
      again |= SyncBody(*b);
    }
  }
  // Static colliders and triggers: only those whose transform moved (the
  // city's thousands of resting colliders cost nothing here).
  for (const Ref<Transform>& r : moved) {
    Transform* t = r.get();
    if (!t) continue;
    for (auto& comp : t->gameObject()->components()) {
      const TypeInfo* type = comp->typeInfo();
      if (!type || !type->IsA(colliderType)) continue;
      ColliderState* c = static_cast<Collider*>(comp.get())->internalState();
      if (c && c->standaloneIndex >= 0) again |= SyncStandalone(*c);
    }
  }
  if (again) Flush();
}

bool World::SyncBody(BodyState& body) {
  BodyState* b = &body;
  if (!b->rb) return false;
  bool again = false;
  Transform* t = b->body->transform();
  const uint64_t v = t->poseVersion();
  const bool moved = v != b->seenPose;
  if (moved && !NearlyEqual(t->lossyScale(), b->builtScale)) {
    MarkBodyDirty(*b);
    for (ColliderState* c : b->solids) MarkColliderDirty(*c);
    again = true;
  }
  // Colliders on child objects that moved relative to the body.
  for (ColliderState* c : b->solids) {
    Transform* ct = c->collider->transform();
    if (ct == t || ct->poseVersion() == c->seenPose) continue;
    c->seenPose = ct->poseVersion();
    if (FindOwner(c->collider) != b) {
      ownerChecks_.emplace_back(c->collider);
      again = true;
      continue;
    }
    glm::vec3 lp;
    glm::quat lr;
    RelativePose(ct, t, lp, lr);
    if (!NearlyEqual(lp, c->localPos) || !NearlyEqual(lr, c->localRot)) {
      MarkBodyDirty(*b);
      again = true;
    }
    if (!NearlyEqual(ct->lossyScale(), c->builtScale)) {
      MarkColliderDirty(*c);
      again = true;
    }
  }
  if (b->kinematic) {
    if (moved || b->hasMovePos || b->hasMoveRot) {
      glm::vec3 p = b->hasMovePos ? b->movePos : t->position();
      glm::quat q = b->hasMoveRot ? b->moveRot : t->rotation();
      btTransform tr(ToBt(q), ToBt(p + q * b->comLocal));
      b->rb->setWorldTransform(tr);
      // A transform write teleports; MovePosition/MoveRotation set the world
      // pose only, so that Bullet derives a push velocity from the move.
      if (moved && !b->hasMovePos && !b->hasMoveRot) b->rb->setInterpolationWorldTransform(tr);
      if (b->inWorld) world_->updateSingleAabb(b->rb.get());
      b->seenPose = v;
    }
  } else if (moved || b->hasMovePos || b->hasMoveRot) {
    if (b->hasMovePos || b->hasMoveRot) {
      t->SetPositionAndRotation(b->hasMovePos ? b->movePos : t->position(),
                                b->hasMoveRot ? b->moveRot : t->rotation());
      b->hasMovePos = b->hasMoveRot = false;
    }
    glm::quat q = t->rotation();
    btTransform tr(ToBt(q), ToBt(t->position() + q * b->comLocal));
    b->rb->setWorldTransform(tr);
    b->rb->setInterpolationWorldTransform(tr);
    b->rb->activate(true);
    if (b->inWorld) world_->updateSingleAabb(b->rb.get());
    b->seenPose = t->poseVersion();
  }
  return again;
}

bool World::SyncStandalone(ColliderState& c) {
  Transform* t = c.collider->transform();
  const uint64_t v = t->poseVersion();
  if (v == c.seenPose) return false;
  c.seenPose = v;
  bool again = false;
  if (FindOwner(c.collider) != c.owner) {
    ownerChecks_.emplace_back(c.collider);
    again = true;
  }
  if (!NearlyEqual(t->lossyScale(), c.builtScale)) {
    MarkColliderDirty(c);
    return true;
  }
  PlaceStandalone(c);
  return again;
}

void World::Step(float dt) {
  if (stepping_) {
    Debug::LogError("Physics step asked for from inside a physics callback; ignored");
    return;
  }
  struct Flag {
    bool& f;
    explicit Flag(bool& b) : f(b) { f = true; }
    ~Flag() { f = false; }
  } flag(stepping_);
  SyncTransforms();
  if (dt != dampingDt_) {
    dampingDt_ = dt;
    for (BodyState* b : bodies_) ApplyBodySettings(*b);
  }
  for (BodyState* b : bodies_) {
    btRigidBody* rb = b->rb.get();
    if (!rb || !b->inWorld) continue;
    b->preActive = rb->isActive();
    b->preVel = ToGlm(rb->getLinearVelocity());
    b->preAngVel = ToGlm(rb->getAngularVelocity());
  }
  RunFrameHooks(FrameStage::PhysicsPreStep, dt);
  world_->stepSimulation(dt, 0, dt);
  for (BodyState* b : bodies_) {
    btRigidBody* rb = b->rb.get();
    if (!rb || !b->inWorld) continue;
    Transform* t = b->body->transform();
    if (b->kinematic) {
      if (b->hasMovePos || b->hasMoveRot) {
        const btTransform& w = rb->getWorldTransform();
        glm::quat q = ToGlm(w.getRotation());
        t->SetPositionAndRotation(ToGlm(w.getOrigin()) - q * b->comLocal, q);
        b->hasMovePos = b->hasMoveRot = false;
      }
      b->seenPose = t->poseVersion();
      continue;
    }
    if (!b->preActive && !rb->isActive()) continue;
    const btTransform& w = rb->getWorldTransform();
    glm::quat q = ToGlm(w.getRotation());
    t->SetPositionAndRotation(ToGlm(w.getOrigin()) - q * b->comLocal, q);
    b->seenPose = t->poseVersion();
  }
  ++stepNo_;
  CollectContacts();
  Dispatch();
}

}  // namespace engine::physics_detail
