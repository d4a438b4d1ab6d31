// The physics world skips the resting static colliders in Bullet's per-step
// walks over its objects; a step must still do exactly what the plain Bullet
// world does. Both worlds get the same objects and changes (bodies falling on
// interleaved statics, a trigger, a kinematic body, a static moved awake,
// objects removed from the middle of the array and added later), and every
// body's pose, velocity, activation and island must match bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/detail/PhysicsWorld.h"

namespace {

using engine::physics_detail::DynamicsWorld;

struct Rig {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btBoxShape ground{btVector3(3, 0.5f, 3)};
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  btSphereShape zone{2.0f};
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  explicit Rig(bool ours) {
    if (ours)
      world = std::make_unique<DynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    else
      world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    world->setForceUpdateAllAabbs(false);
    world->setGravity(btVector3(0, -9.81f, 0));
  }
  ~Rig() {
    for (auto& b : bodies)
      if (b) world->removeRigidBody(b.get());
    for (auto& s : statics)
      if (s && s->getBroadphaseHandle()) world->removeCollisionObject(s.get());
  }
  btCollisionObject* AddStatic(const btVector3& at, bool trigger = false) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(trigger ? static_cast<btCollisionShape*>(&zone) : &ground);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    if (trigger) {
      o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
      o->forceActivationState(DISABLE_DEACTIVATION);
    } else {
      o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
      o->forceActivationState(ISLAND_SLEEPING);
    }
    world->addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    statics.push_back(std::move(o));
    return statics.back().get();
  }
  btRigidBody* AddBody(const btVector3& at, bool kinematic = false) {
    btVector3 inertia(0, 0, 0);
    if (!kinematic) box.calculateLocalInertia(1.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(kinematic ? 0.0f : 1.0f, nullptr, &box, inertia);
    ci.m_startWorldTransform = btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), at);
    auto b = std::make_unique<btRigidBody>(ci);
    if (kinematic) {
      b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b->forceActivationState(DISABLE_DEACTIVATION);
    }
    world->addRigidBody(b.get());
    bodies.push_back(std::move(b));
    return bodies.back().get();
  }
  void RemoveBody(size_t i) {
    world->removeRigidBody(bodies[i].get());
    bodies[i].reset();
  }
  void RemoveStatic(size_t i) {
    world->removeCollisionObject(statics[i].get());
    statics[i].reset();
  }
  // The changes of the scenario at step s.
  void Change(int s) {
    if (s == 0) {
      for (int i = 0; i < 6; ++i) {
        AddStatic(btVector3(i * 6.0f - 15.0f, -0.5f, 0));
        AddBody(btVector3(i * 6.0f - 15.0f, 1.0f + i * 0.7f, 0.2f * i));
        AddBody(btVector3(i * 6.0f - 14.6f, 2.5f + i * 0.3f, -0.3f));
      }
      AddStatic(btVector3(0, 1, 0), /*trigger=*/true);
      AddBody(btVector3(-3, 0.6f, 0), /*kinematic=*/true);
    } else if (s == 40) {
      RemoveStatic(2);  // the last object moves into its place
      RemoveBody(3);
    } else if (s == 60) {
      // A resting static moved: awake from then on.
      btCollisionObject* o = statics[4].get();
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(9, -0.4f, 0)));
      world->updateSingleAabb(o);
      if (auto* w = dynamic_cast<DynamicsWorld*>(world.get()); w && !o->isActive()) w->StaticWoken();
      o->activate(true);
    } else if (s == 80) {
      AddBody(btVector3(3, 4, 0));
      AddStatic(btVector3(3, -3, 0));
      RemoveBody(0);
    }
    if (s >= 0 && bodies.size() > 12 && bodies[12]) {  // the kinematic body slides along
      btTransform t = bodies[12]->getWorldTransform();
      t.setOrigin(t.getOrigin() + btVector3(0.05f, 0, 0));
      bodies[12]->setWorldTransform(t);
    }
  }
};

bool Same(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, sizeof(btScalar) * 3) == 0; }

TEST(PhysicsWorldWalks, StepsExactlyAsThePlainBulletWorld) {
  Rig plain(false), ours(true);
  int asleep = 0;
  for (int s = 0; s < 240; ++s) {
    plain.Change(s);
    ours.Change(s);
    plain.world->stepSimulation(0.02f, 0, 0.02f);
    ours.world->stepSimulation(0.02f, 0, 0.02f);
    ASSERT_EQ(plain.bodies.size(), ours.bodies.size());
    for (size_t i = 0; i < plain.bodies.size(); ++i) {
      btRigidBody* a = plain.bodies[i].get();
      btRigidBody* b = ours.bodies[i].get();
      ASSERT_EQ(a == nullptr, b == nullptr);
      if (!a) continue;
      SCOPED_TRACE(testing::Message() << "step " << s << ", body " << i);
      ASSERT_TRUE(Same(a->getWorldTransform().getOrigin(), b->getWorldTransform().getOrigin()));
      ASSERT_TRUE(Same(a->getLinearVelocity(), b->getLinearVelocity()));
      ASSERT_TRUE(Same(a->getAngularVelocity(), b->getAngularVelocity()));
      ASSERT_EQ(a->getActivationState(), b->getActivationState());
      ASSERT_EQ(a->getIslandTag(), b->getIslandTag());
      if (s == 239 && a->getActivationState() == ISLAND_SLEEPING) ++asleep;
    }
  }
  EXPECT_GT(asleep, 0);  // the scenario reached resting bodies too
  EXPECT_EQ(plain.dispatcher.getNumManifolds(), ours.dispatcher.getNumManifolds());
}

}  // namespace
