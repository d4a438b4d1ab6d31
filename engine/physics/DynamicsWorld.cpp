// The Bullet world whose per-step walks skip the resting static objects (see
// detail/PhysicsWorld.h). Bullet visits its objects three times a step: the
// bounds of the active ones, then the island tags before and after the union
// of touching bodies. Resting statics take no part in any of them, so the
// walks go over a list of the other objects, kept in Bullet's array order.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <new>

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::physics_detail {

namespace {

// Bullet's island bookkeeping (the static-island variant it is built with),
// over the visited objects only.
class Islands : public btSimulationIslandManager {
 public:
  explicit Islands(DynamicsWorld* w) : w_(w) {}

  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    int index = 0;
    for (btCollisionObject* o : w_->Visited()) {
      if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
      o->setCompanionId(-1);
      o->setHitFraction(btScalar(1.0));
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
  }

  void storeIslandActivationState(btCollisionWorld*) override {
    int index = 0;
    for (btCollisionObject* o : w_->Visited()) {
      if (!o->isStaticOrKinematicObject()) {
        o->setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
        o->setCompanionId(-1);
        ++index;
      } else {
        o->setIslandTag(-1);
        o->setCompanionId(-2);
      }
    }
  }

 private:
  DynamicsWorld* w_;
};

}  // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  // Replace the island manager the base made (it frees ours the same way).
  if (m_ownsIslandManager && m_islandManager) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  void* mem = btAlignedAlloc(sizeof(Islands), 16);
  m_islandManager = new (mem) Islands(this);
  m_ownsIslandManager = true;
}

void DynamicsWorld::addCollisionObject(btCollisionObject* o, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
  // Appended at the end of the array: the list stays in order.
  if (!visitDirty_ && !Resting(o)) visit_.push_back(o);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* o) {
  // Bullet moves its last object into the freed place.
  btDiscreteDynamicsWorld::removeCollisionObject(o);
  visitDirty_ = true;
}

void DynamicsWorld::removeRigidBody(btRigidBody* b) {
  btDiscreteDynamicsWorld::removeRigidBody(b);
  visitDirty_ = true;
}

const std::vector<btCollisionObject*>& DynamicsWorld::Visited() {
  if (visitDirty_) {
    visit_.clear();
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      if (!Resting(o)) {
        visit_.push_back(o);
      } else {
        // What the island walks would leave on it, set once.
        o->setIslandTag(-1);
        o->setCompanionId(-2);
        o->setHitFraction(btScalar(1.0));
      }
    }
    visitDirty_ = false;
  }
  return visit_;
}

void DynamicsWorld::performDiscreteCollisionDetection() {
  touches_.clear();
  btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
}

void DynamicsWorld::updateAabbs() {
  for (btCollisionObject* o : Visited())
    if (m_forceUpdateAllAabbs || o->isActive()) updateSingleAabb(o);
}

void DynamicsWorld::saveKinematicState(btScalar dt) {
  for (btCollisionObject* o : Visited()) {
    btRigidBody* body = btRigidBody::upcast(o);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(dt);
  }
}

}  // namespace engine::physics_detail
