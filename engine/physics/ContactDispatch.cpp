// Contact dispatch: the touching pairs Bullet found in a step become
// enter/stay/exit records, and the records become trigger and collision
// callbacks on the behaviours of both sides (rules in README.md).
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <functional>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

namespace {

glm::vec3 PointVelocity(const ColliderState* c, const glm::vec3& point) {
  if (!c || !c->owner || !c->owner->rb) return glm::vec3(0.0f);
  const BodyState& b = *c->owner;
  glm::vec3 com = ToGlm(b.rb->getCenterOfMassPosition());
  return b.preVel + glm::cross(b.preAngVel, point - com);
}

}  // namespace

PairState* World::TouchPair(ColliderState* c0, ColliderState* c1, bool& swap) {
  if (!c0 || !c1 || c0 == c1) return nullptr;
  swap = c0->id > c1->id;
  ColliderState* a = swap ? c1 : c0;
  ColliderState* b = swap ? c0 : c1;
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(a->id)) << 32) | static_cast<uint32_t>(b->id);
  auto it = pairs_.find(key);
  if (it == pairs_.end()) {
    // A new pair: the broadphase filter saw objects, this sees colliders
    // (a compound's children have layers of their own).
    if (c0->owner && c0->owner == c1->owner) return nullptr;
    if (!LayersCollide(ColliderLayer(*c0), ColliderLayer(*c1))) return nullptr;
    it = pairs_.try_emplace(key).first;
    PairState& p = it->second;
    p.a = Ref<Collider>(a->collider);
    p.b = Ref<Collider>(b->collider);
    p.sa = a;
    p.sb = b;
    p.aId = a->id;
    p.bId = b->id;
    p.trigger = c0->trigger || c1->trigger;
    p.enterStep = stepNo_;
  }
  PairState* pair = &it->second;
  if (pair->lastStep != stepNo_) {
    pair->lastStep = stepNo_;
    pair->contacts.clear();
    // Contact details only for collisions that someone hears.
    pair->wantContacts = !pair->trigger && (Receives(*c0) || Receives(*c1));
  }
  return pair;
}

void World::CollectContacts() {
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int nc = m->getNumContacts();
    if (nc == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // Bullet left this pair alone (asleep against asleep or unmoved static):
    // its state carries over, see Dispatch.
    if (Quiet(o0) && Quiet(o1)) continue;
    // The points of one manifold nearly always belong to one collider pair:
    // resolve a pair once and reuse it while the child indices repeat.
    int lastI0 = -2, lastI1 = -2;
    PairState* pair = nullptr;
    bool swap = false;
    for (int j = 0; j < nc; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kTouch) continue;
      if (pt.m_index0 != lastI0 || pt.m_index1 != lastI1) {
        lastI0 = pt.m_index0;
        lastI1 = pt.m_index1;
        pair = TouchPair(ColliderAt(o0, pt.m_index0), ColliderAt(o1, pt.m_index1), swap);
      }
      if (!pair || !pair->wantContacts || pair->contacts.size() >= 16) continue;
      ContactRecord r;
      r.point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
      glm::vec3 nB = ToGlm(pt.m_normalWorldOnB);  // from object 1 towards object 0
      r.normalTowardA = swap ? -nB : nB;
      r.separation = pt.getDistance();
      pair->contacts.push_back(r);
    }
  }
  // The trigger pairs decided without contact points.
  for (const TriggerTouch& t : world_->triggerTouches()) {
    bool swap = false;
    TouchPair(t.a, t.b, swap);
  }
  world_->triggerTouches().clear();
}

bool World::TriggerNear(btBroadphasePair& pair) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!o0 || !o1) return false;
  // Every trigger's object has no contact response: most pairs end here,
  // without a look at their records.
  if (o0->hasContactResponse() && o1->hasContactResponse()) return false;
  auto* r0 = static_cast<ObjectOwner*>(o0->getUserPointer());
  auto* r1 = static_cast<ObjectOwner*>(o1->getUserPointer());
  if (!r0 || !r1) return false;
  const bool t0 = r0->collider && r0->collider->trigger;
  const bool t1 = r1->collider && r1->collider->trigger;
  if (!t0 && !t1) return false;
  // Convex shapes, or a body's compound (its parts are convex): a triangle
  // mesh keeps Bullet's contacts.
  auto testable = [](const ObjectOwner* r, const btCollisionObject* o) {
    return r->body ? r->body->compound && o->getCollisionShape() == r->body->compound.get()
                   : o->getCollisionShape() && o->getCollisionShape()->isConvex();
  };
  if (!testable(r0, o0) || !testable(r1, o1)) return false;
  if (pair.m_algorithm) {
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher_->freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
  }
  if (!dispatcher_->needsCollision(o0, o1)) return true;
  // A trigger is always a standalone object, so at most one side is a body.
  const bool bodyFirst = r0->body != nullptr;
  const btCollisionObject* so = bodyFirst ? o1 : o0;  // the standalone side
  const btCollisionObject* other = bodyFirst ? o0 : o1;
  ColliderState* sc = bodyFirst ? r1->collider : r0->collider;
  const ObjectOwner* orec = bodyFirst ? r0 : r1;
  auto& touches = world_->triggerTouches();
  auto record = [&](ColliderState* c) {
    // In the broadphase pair's order, as a manifold of it would give them.
    if (bodyFirst)
      touches.push_back({c, sc});
    else
      touches.push_back({sc, c});
  };
  const btTransform& st = so->getWorldTransform();
  if (orec->collider) {
    if (ConvexTouch(so->getCollisionShape(), st, other->getCollisionShape(), other->getWorldTransform()))
      record(orec->collider);
    return true;
  }
  const BodyState& b = *orec->body;
  const btCompoundShape& compound = *b.compound;
  const btBroadphaseProxy* sp = so->getBroadphaseHandle();
  const int n = std::min(compound.getNumChildShapes(), static_cast<int>(b.children.size()));
  for (int i = 0; i < n; ++i) {
    ColliderState* c = b.children[i];
    if (!c) continue;
    const btCollisionShape* shape = compound.getChildShape(i);
    const btTransform ct = other->getWorldTransform() * compound.getChildTransform(i);
    btVector3 lo, hi;
    shape->getAabb(ct, lo, hi);
    if (sp && !TestAabbAgainstAabb2(lo, hi, sp->m_aabbMin, sp->m_aabbMax)) continue;
    if (ConvexTouch(so->getCollisionShape(), st, shape, ct)) record(c);
  }
  return true;
}

namespace {

enum class EventKind { Enter, Stay, Exit };

struct Event {
  uint64_t key = 0;  // the pair's ids, lower first: the order of delivery
  EventKind kind = EventKind::Stay;
  bool trigger = false;
  Ref<Collider> a, b;
  Ref<Rigidbody> bodyA, bodyB;
  glm::vec3 relVelA{0.0f};  // velocity of b relative to a
  std::vector<ContactRecord> contacts;
};

// The objects that hear about a collider's contacts: its own and, for a
// collider owned by a body on another object, the body's.
int Receivers(Collider* c, Rigidbody* body, GameObject* out[2]) {
  int n = 0;
  out[n++] = c->gameObject();
  if (body && body->gameObject() != c->gameObject()) out[n++] = body->gameObject();
  return n;
}

// Through the registry's base chain: far cheaper than dynamic_cast across
// libraries, and every behaviour reports at least Behaviour's type.
Behaviour* AsBehaviour(Component* c) {
  static const TypeInfo& behaviour = Behaviour::StaticType();
  const TypeInfo* t = c->typeInfo();
  return t && t->IsA(behaviour) ? static_cast<Behaviour*>(c) : nullptr;
}

bool HasBehaviour(const GameObject* g) {
  for (auto& c : g->components())
    if (AsBehaviour(c.get())) return true;
  return false;
}

bool AnyReceiver(Collider* c, Rigidbody* body) {
  GameObject* objs[2];
  int n = Receivers(c, body, objs);
  for (int i = 0; i < n; ++i)
    if (HasBehaviour(objs[i])) return true;
  return false;
}

// Physics messages go to every behaviour of the receiving objects, enabled or
// not, as the common engines do (a disabled script may enable itself on one).
// Each call runs inside the guard, written in place: a step delivers
// hundreds of stays, and only a throw needs the "<Type>.<callback>" text.
template <class Call>
void Deliver(Collider* self, Rigidbody* body, const char* name, const Call& call) {
  GameObject* objs[2];
  int n = Receivers(self, body, objs);
  // Snapshot as handles: a callback may add, remove or destroy behaviours.
  constexpr int kInline = 8;
  Ref<Behaviour> inlineList[kInline];
  std::vector<Ref<Behaviour>> more;
  int count = 0;
  for (int i = 0; i < n; ++i)
    for (auto& c : objs[i]->components())
      if (Behaviour* b = AsBehaviour(c.get())) {
        if (count < kInline)
          inlineList[count] = Ref<Behaviour>(b);
        else
          more.emplace_back(b);
        ++count;
      }
  for (int i = 0; i < count; ++i) {
    Behaviour* b = (i < kInline ? inlineList[i] : more[i - kInline]).get();
    if (!b || !b->awoken()) continue;
    try {
      call(*b);
    } catch (const std::exception& e) {
      LogGuarded(Format("{0}.{1}", TypeNameOf(b), name), b, e.what());
    } catch (...) {
      LogGuarded(Format("{0}.{1}", TypeNameOf(b), name), b, nullptr);
    }
  }
}

Collision MakeCollision(const Event& e, bool forA) {
  Collision c;
  c.collider_ = forA ? e.b : e.a;
  c.rigidbody_ = forA ? e.bodyB : e.bodyA;
  c.relativeVelocity_ = forA ? e.relVelA : -e.relVelA;
  c.contacts_.reserve(e.contacts.size());
  for (const ContactRecord& r : e.contacts) {
    ContactPoint p;
    p.point = r.point;
    p.normal = forA ? r.normalTowardA : -r.normalTowardA;
    p.separation = r.separation;
    p.thisCollider_ = forA ? e.a : e.b;
    p.otherCollider_ = forA ? e.b : e.a;
    c.contacts_.push_back(p);
  }
  return c;
}

}  // namespace

bool World::Quiet(const btCollisionObject* o) const {
  // Triggers hear their stays every step, sleeping bodies included (a parked
  // vehicle falls asleep inside its parking zone).
  if (!o->hasContactResponse()) return false;
  if (o->isStaticObject()) {
    // Static colliders (kinematic bodies carry the static flag too, but no
    // collider record, and are never quiet).
    auto* r = static_cast<const ObjectOwner*>(o->getUserPointer());
    return r && r->collider && r->collider->movedStep != stepNo_;
  }
  return o->getActivationState() == ISLAND_SLEEPING;
}

bool World::Quiet(const ColliderState& c) const {
  if (c.object) return Quiet(c.object.get());
  return c.owner && c.owner->rb && c.owner->inWorld && Quiet(c.owner->rb.get());
}

bool World::Receives(ColliderState& s) {
  if (s.receiverStep != stepNo_) {
    s.receiverStep = stepNo_;
    s.hasReceiver = AnyReceiver(s.collider, s.owner ? s.owner->body : nullptr);
  }
  return s.hasReceiver;
}

void World::Dispatch() {
  std::vector<Event> events;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    PairState& p = it->second;
    EventKind kind = p.enterStep == stepNo_ ? EventKind::Enter
                     : p.lastStep == stepNo_ ? EventKind::Stay
                                             : EventKind::Exit;
    ColliderState* sa = p.sa;
    ColliderState* sb = p.sb;
    if (kind == EventKind::Exit && Quiet(*sa) && Quiet(*sb)) {
      // Resting asleep: still in contact, and like the common engines no
      // stay callbacks for sleeping bodies.
      ++it;
      continue;
    }
    {
      Rigidbody* ba = sa->owner ? sa->owner->body : nullptr;
      Rigidbody* bb = sb->owner ? sb->owner->body : nullptr;
      if (Receives(*sa) || Receives(*sb)) {
        Event e;
        e.key = it->first;
        e.kind = kind;
        e.trigger = p.trigger;
        e.a = p.a;
        e.b = p.b;
        e.bodyA = Ref<Rigidbody>(ba);
        e.bodyB = Ref<Rigidbody>(bb);
        if (!p.trigger && kind != EventKind::Exit) {
          // The pair's points are not read again before its next contact
          // clears them.
          e.contacts = std::move(p.contacts);
          glm::vec3 at = e.contacts.empty() ? sa->collider->transform()->position() : e.contacts.front().point;
          e.relVelA = PointVelocity(sb, at) - PointVelocity(sa, at);
        }
        events.push_back(std::move(e));
      }
    }
    if (kind == EventKind::Exit)
      it = pairs_.erase(it);
    else
      ++it;
  }
  // In the order of the pairs' ids (their colliders' creation), not of the
  // pair table's hashing: the callbacks' order must not depend on how many
  // objects were made before them.
  std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
  for (const Event& e : events) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = (side == 0 ? e.a : e.b).get();
      Collider* other = (side == 0 ? e.b : e.a).get();
      // Both must still be in the world: a collider switched off or destroyed
      // by an earlier callback of this step hears nothing more.
      if (!self || !other || !self->internalState() || !other->internalState()) break;
      Rigidbody* body = (side == 0 ? e.bodyA : e.bodyB).get();
      if (e.trigger) {
        const char* name = e.kind == EventKind::Enter  ? "OnTriggerEnter"
                           : e.kind == EventKind::Stay ? "OnTriggerStay"
                                                       : "OnTriggerExit";
        EventKind k = e.kind;
        // The handle, not the address: an earlier callback may have destroyed
        // the other collider (a handle lookup, no search of the live objects).
        const Ref<Collider>& otherRef = side == 0 ? e.b : e.a;
        Deliver(self, body, name, [k, &otherRef](Behaviour& b) {
          Collider* o = otherRef.get();
          if (!o) return;
          if (k == EventKind::Enter)
            b.OnTriggerEnter(*o);
          else if (k == EventKind::Stay)
            b.OnTriggerStay(*o);
          else
            b.OnTriggerExit(*o);
        });
      } else {
        if (!AnyReceiver(self, body)) continue;
        Collision c = MakeCollision(e, side == 0);
        const char* name = e.kind == EventKind::Enter  ? "OnCollisionEnter"
                           : e.kind == EventKind::Stay ? "OnCollisionStay"
                                                       : "OnCollisionExit";
        EventKind k = e.kind;
        Deliver(self, body, name, [k, &c](Behaviour& b) {
          if (k == EventKind::Enter)
            b.OnCollisionEnter(c);
          else if (k == EventKind::Stay)
            b.OnCollisionStay(c);
          else
            b.OnCollisionExit(c);
        });
      }
    }
  }
}

}  // namespace engine::physics_detail
