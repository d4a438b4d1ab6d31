#pragma once
// Internal to the physics facility: the Bullet world and the records that tie
// bodies and colliders to it.
//
// Every collision object in the world carries an ObjectOwner as its user
// pointer: either a body (a compound of its solid colliders, child index =
// position in BodyState::children) or one standalone collider (a static
// collider, or any trigger, which follows its own transform).
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

struct BodyState;
struct ColliderState;

struct ShapeData {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;  // the triangles of a triangle-mesh shape
};

struct ObjectOwner {
  BodyState* body = nullptr;
  ColliderState* collider = nullptr;
};

struct ColliderState {
  Collider* collider = nullptr;
  int id = 0;  // the collider's instance id: stable, never reused
  BodyState* owner = nullptr;
  bool trigger = false;  // as built
  // Shape, built for builtScale.
  std::unique_ptr<ShapeData> shape;
  glm::vec3 shapeOffset{0.0f};
  glm::vec3 builtScale{1.0f};
  bool shapeDirty = true;
  bool inDirtyList = false;
  // Standalone object (static collider or trigger).
  std::unique_ptr<btCollisionObject> object;
  ObjectOwner ownerRec;
  bool objectInWorld = false;
  int childIndex = -1;  // in the owner's compound
  uint64_t seenPose = ~0ull;
  uint64_t movedStep = 0;  // the step during which this object last moved
  // Pose relative to the owner body's transform (no scale), as built.
  glm::vec3 localPos{0.0f};
  glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
  uint64_t receiverStep = 0;  // hasReceiver is valid for this step
  bool hasReceiver = false;
  int listIndex = -1;        // in World::colliders_
  int standaloneIndex = -1;  // in World::standalone_
  Ref<Transform> watched;    // the transform the collider watches for moves
};

struct BodyState {
  Rigidbody* body = nullptr;
  int id = 0;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  ObjectOwner ownerRec;
  std::vector<ColliderState*> solids;    // owned solid colliders
  std::vector<ColliderState*> children;  // compound child index -> collider
  std::vector<ColliderState*> triggers;  // owned trigger colliders
  bool dirty = true;
  bool inDirtyList = false;
  bool inWorld = false;
  bool kinematic = false;  // as built
  glm::vec3 comLocal{0.0f};  // Bullet origin relative to the transform, body frame (scaled)
  glm::vec3 builtScale{1.0f};
  uint64_t seenPose = ~0ull;
  bool hasMovePos = false, hasMoveRot = false;
  glm::vec3 movePos{0.0f};
  glm::quat moveRot{1.0f, 0.0f, 0.0f, 0.0f};
  bool wantSleep = false;  // Sleep() asked for before the body was built
  glm::vec3 preVel{0.0f}, preAngVel{0.0f};  // before the current step
  bool preActive = false;
  int listIndex = -1;
  Ref<Transform> watched;   // the body's transform, watched for moves
  bool syncQueued = false;  // in World::syncBodies_
};

// Contact points closer than this count as touching. Bullet keeps points a
// little apart (its breaking threshold); resting contacts sit well inside.
// Trigger overlaps use the same reach (TriggerOverlap.cpp).
constexpr float kTouch = 0.005f;

// Whether two convex shapes placed in the world touch: they overlap or lie
// within kTouch of each other (two boxes or two spheres: they overlap, as
// Bullet's contacts for those pairs have it). Spheres and boxes
// exactly, the rest by a GJK distance; no contact points, no penetration
// depth.
bool ConvexTouch(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b, const btTransform& tb);

// Two colliders found touching by the trigger test of a step.
struct TriggerTouch {
  ColliderState* a = nullptr;
  ColliderState* b = nullptr;
};

// A pair of colliders in contact, keyed by their ids.
struct ContactRecord {
  glm::vec3 point{0.0f};
  glm::vec3 normalTowardA{0.0f};
  float separation = 0.0f;
};
struct PairState {
  Ref<Collider> a, b;  // a has the lower id
  // Their records: valid while the pair exists (a collider leaving the world
  // drops its pairs first, PurgePairs).
  ColliderState* sa = nullptr;
  ColliderState* sb = nullptr;
  int aId = 0, bId = 0;
  bool trigger = false;
  bool wantContacts = false;  // someone hears this step's collision
  uint64_t enterStep = 0;
  uint64_t lastStep = 0;
  std::vector<ContactRecord> contacts;
};

// The Bullet world with the per-step walks over its objects cut down to the
// ones that can change: Bullet's own updateAabbs and island bookkeeping visit
// every collision object each step, and a city has thousands of resting
// static colliders (and spawn-point triggers) whose bounds and island fields
// never change. Those are skipped; everything else is visited in the same
// order as Bullet's array. For resting static colliders a step does exactly
// what the plain world does; a static trigger's bounds are set when it moves
// rather than re-set every step, which leaves it in the broadphase's tree of
// resting objects (new pairs may then be found in another order).
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config);

  void addCollisionObject(btCollisionObject* o, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* o) override;
  void removeRigidBody(btRigidBody* b) override;
  void updateAabbs() override;
  // Each collision detection starts a new list of trigger touches.
  void performDiscreteCollisionDetection() override;
  std::vector<TriggerTouch>& triggerTouches() { return touches_; }
  // Kinematic bodies keep their pose for the next step's velocity: bodies
  // only, never a resting static.
  void saveKinematicState(btScalar dt) override;

  // A static object left resting or woken (activated) by the caller.
  void StaticWoken() { visitDirty_ = true; }
  // The objects a step visits, in array order.
  const std::vector<btCollisionObject*>& Visited();

  // A trigger with no body (a static trigger, e.g. every traffic spawn point)
  // is marked with this user index: it is awake, so that it meets sleeping
  // bodies, yet its bounds change only when the world moves it
  // (PlaceStandalone sets them then).
  static constexpr int kStaticTrigger = 0x54524947;
  static void MarkStaticTrigger(btCollisionObject* o) { o->setUserIndex2(kStaticTrigger); }

 private:
  // A static collider at rest (a plain collision object, not a body, made
  // static and not kinematic), or a static trigger: its bounds are not
  // updated by the step and its island fields stay as set once (tag -1,
  // companion -2, what the walks give any static or kinematic object). Only
  // the world's own code changes a resting static's activation, and says so
  // (StaticWoken).
  static bool Resting(const btCollisionObject* o) {
    if (o->getInternalType() != btCollisionObject::CO_COLLISION_OBJECT) return false;
    if (o->getUserIndex2() == kStaticTrigger) return true;
    return (o->getCollisionFlags() & (btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT)) ==
               btCollisionObject::CF_STATIC_OBJECT &&
           o->getActivationState() == ISLAND_SLEEPING;
  }
  std::vector<btCollisionObject*> visit_;
  bool visitDirty_ = true;
  std::vector<TriggerTouch> touches_;
};

class World {
 public:
  // The world of the current runtime world (a per-world state of
  // WorldFacilities, made on first use with its physics step hook).
  static World& Get();
  // The world if one exists, without starting afresh (unregistering).
  static World* Current();

  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void ColliderChanged(Collider* c);  // shape data or trigger flag
  void AddBody(Rigidbody* b);
  void RemoveBody(Rigidbody* b);
  void BodyChanged(Rigidbody* b);  // needs a rebuild (mass, kinematic, centre of mass)
  void ApplyBodySettings(BodyState& s);  // gravity flag, freeze factors

  // Ownership, shapes and compounds brought up to date.
  void Flush();
  // Flush, then moved transforms to Bullet: only the bodies and colliders
  // whose transforms moved (or that were given a MovePosition/MoveRotation)
  // since the last sync are visited.
  void SyncTransforms();
  // The body is visited by the next sync (a MovePosition/MoveRotation).
  void QueueSync(BodyState& b) {
    if (!b.syncQueued) {
      b.syncQueued = true;
      syncBodies_.push_back(&b);
    }
  }
  void Step(float dt);
  // Each step runs the FrameStage::PhysicsPreStep hooks after the transforms
  // were synced and just before Bullet steps (the wheel colliders' vehicles).
  // The built Bullet body of b (flushing first), or null when not in the world.
  btRigidBody* BodyOf(const Rigidbody* b);

  btDiscreteDynamicsWorld* dynamics() { return world_.get(); }
  glm::vec3 gravity() const { return gravity_; }
  void gravity(const glm::vec3& g);
  bool queriesHitTriggers = true;
  bool LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return ((ignore_[a] >> b) & 1u) == 0;
  }
  void IgnoreLayerCollision(int a, int b, bool ignore);

  // Resolves the collider behind a contact or hit on an object.
  static ColliderState* ColliderAt(const btCollisionObject* obj, int index);
  int ColliderLayer(const ColliderState& c) const;
  static bool ColliderEnabled(const ColliderState& c);

  ~World();

 private:
  friend struct PhysicsWorldState;
  World();
  void Reset();
  void Attach(ColliderState& c, BodyState* owner);
  void Detach(ColliderState& c);
  void BuildShape(ColliderState& c);
  void BuildStandalone(ColliderState& c);
  void RemoveStandaloneObject(ColliderState& c);
  void RebuildBody(BodyState& b);
  void MarkColliderDirty(ColliderState& c);
  void MarkBodyDirty(BodyState& b);
  void PlaceStandalone(ColliderState& c);
  BodyState* FindOwner(const Collider* c) const;
  void PurgePairs(int colliderId);
  void Watch(ColliderState& c);
  void Unwatch(ColliderState& c);
  // The per-body part of a sync: a teleport, a pending move, a child
  // collider moved relative to the body or a new scale; true when a Flush
  // must follow.
  bool SyncBody(BodyState& b);
  // A standalone collider whose transform moved: placed again, or rebuilt
  // (scale) or re-owned; true when a Flush must follow.
  bool SyncStandalone(ColliderState& c);
  // Contact dispatch (ContactDispatch.cpp).
  // A broadphase pair with a trigger on one side and convex shapes (or a
  // body's compound of them) on both: decided by ConvexTouch per collider
  // pair, recorded as trigger touches, with no Bullet contact algorithm.
  // False for other pairs (Bullet's own near callback handles them).
  bool TriggerNear(btBroadphasePair& pair);
  friend class TriggerDispatcher;
  // The pair record of two touching colliders for this step (made when
  // new), or null when they must not meet.
  PairState* TouchPair(ColliderState* c0, ColliderState* c1, bool& swap);
  void CollectContacts();
  void Dispatch();
  bool Receives(ColliderState& s);
  // Nothing about a pair of quiet sides can change: a sleeping body, or a
  // static collider that did not move for this step.
  bool Quiet(const btCollisionObject* o) const;
  bool Quiet(const ColliderState& c) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<DynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  std::vector<ColliderState*> colliders_;
  std::vector<ColliderState*> standalone_;
  std::vector<BodyState*> bodies_;
  std::vector<ColliderState*> dirtyColliders_;
  std::vector<BodyState*> dirtyBodies_;
  std::vector<BodyState*> syncBodies_;  // visited by the next sync
  // Colliders whose owning body may have changed, and objects whose subtree
  // gained a body; re-resolved at the next Flush.
  std::vector<Ref<Collider>> ownerChecks_;
  std::vector<Ref<GameObject>> ownerRoots_;
  // Shapes replaced or released; a compound may point at them until the next
  // Flush rebuilds it.
  std::vector<std::unique_ptr<ShapeData>> graveyard_;

  std::unordered_map<uint64_t, PairState> pairs_;
  uint64_t stepNo_ = 1;

  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  uint32_t ignore_[32] = {};
  bool stepping_ = false;
  float dampingDt_ = 0.02f;  // the step the drag factors were worked out for
};

// Conversions.
inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine::physics_detail
