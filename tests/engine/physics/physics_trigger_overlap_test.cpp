// Trigger pairs are decided by ConvexTouch (exact sphere and box tests, a GJK
// distance for the rest) instead of Bullet's contact algorithms. Each case of
// the table is answered both ways: ConvexTouch, and the old answer, a contact
// point of Bullet's own algorithms closer than the touch distance after one
// collision pass. Both must give the expected result.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/detail/PhysicsWorld.h"

namespace {

using engine::physics_detail::ConvexTouch;
using engine::physics_detail::kTouch;

// Shapes as the colliders build them.
std::shared_ptr<btCollisionShape> Box(float x, float y, float z) {
  auto b = std::make_shared<btBoxShape>(btVector3(x, y, z) * 0.5f);
  b->setMargin(std::min(0.04f, std::min({x, y, z}) * 0.5f * 0.2f));
  return b;
}
std::shared_ptr<btCollisionShape> Sphere(float r) { return std::make_shared<btSphereShape>(r); }
std::shared_ptr<btCollisionShape> Capsule(float r, float height) {
  return std::make_shared<btCapsuleShape>(r, height - 2 * r);
}
// A wedge-like hull: a box's corners with the top pinched to a ridge.
std::shared_ptr<btCollisionShape> Hull() {
  auto h = std::make_shared<btConvexHullShape>();
  for (float x : {-1.0f, 1.0f})
    for (float z : {-2.0f, 2.0f}) {
      h->addPoint(btVector3(x, 0, z), false);
      h->addPoint(btVector3(0, 1.5f, z), false);
    }
  h->recalcLocalAabb();
  h->setMargin(0.01f);
  return h;
}

// Turned by yaw about y, roll about z and pitch about x, in degrees.
btTransform At(float x, float y, float z, float yawDeg = 0, float rollDeg = 0, float pitchDeg = 0) {
  btQuaternion q;
  q.setEulerZYX(rollDeg * SIMD_PI / 180.0f, yawDeg * SIMD_PI / 180.0f, pitchDeg * SIMD_PI / 180.0f);
  return btTransform(q, btVector3(x, y, z));
}

// The old answer: Bullet's contact points after one collision pass.
bool BulletTouch(btCollisionShape* a, const btTransform& ta, btCollisionShape* b, const btTransform& tb) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  btCollisionObject oa, ob;
  oa.setCollisionShape(a);
  oa.setWorldTransform(ta);
  ob.setCollisionShape(b);
  ob.setWorldTransform(tb);
  world.addCollisionObject(&oa);
  world.addCollisionObject(&ob);
  world.performDiscreteCollisionDetection();
  bool touch = false;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) touch |= m->getContactPoint(j).getDistance() <= kTouch;
  }
  world.removeCollisionObject(&oa);
  world.removeCollisionObject(&ob);
  return touch;
}

struct Case {
  std::string name;
  std::function<std::shared_ptr<btCollisionShape>()> a;
  btTransform ta;
  std::function<std::shared_ptr<btCollisionShape>()> b;
  btTransform tb;
  bool touch;
};

TEST(TriggerOverlap, DecidesAsBulletsContactsDid) {
  const float s2 = std::sqrt(2.0f);
  // The traffic zone and a spawn point, an NPC car's box.
  auto zone = [] { return Box(120, 30, 120); };
  auto point = [] { return Sphere(2.5f); };
  auto car = [] { return Box(1.8f, 1.4f, 4.2f); };
  auto unit = [] { return Box(2, 2, 2); };
  const std::vector<Case> cases = {
      {"spheres overlapping", [] { return Sphere(1); }, At(0, 0, 0), [] { return Sphere(1); }, At(1.5f, 0, 0), true},
      {"spheres 3 mm apart (two spheres touch only overlapping)", [] { return Sphere(1); }, At(0, 0, 0),
       [] { return Sphere(1); }, At(2.003f, 0, 0), false},
      {"sphere 3 mm off a box", [] { return Sphere(1); }, At(0, 0, 0), unit, At(2.003f, 0, 0), true},
      {"spheres apart", [] { return Sphere(1); }, At(0, 0, 0), [] { return Sphere(1); }, At(2.05f, 0, 0), false},
      {"spawn point deep in the zone", zone, At(0, 5, 0), point, At(20, 0, -30), true},
      {"spawn point across the zone's face", zone, At(0, 5, 0), point, At(61.5f, 0, 0), true},
      {"spawn point beyond the zone's face", zone, At(0, 5, 0), point, At(62.7f, 0, 0), false},
      {"spawn point off the zone's corner", zone, At(0, 5, 0), point, At(61.9f, 5, 61.9f), false},
      {"spawn point on the zone's corner", zone, At(0, 5, 0), point, At(61.5f, 5, 61.5f), true},
      {"car in the zone", zone, At(0, 5, 0), car, At(10, 0.7f, 10, 30), true},
      {"car out of the zone", zone, At(0, 5, 0), car, At(63, 0.7f, 0, 0), false},
      {"car's nose in the spawn point", car, At(0, 0, 0, 90), point, At(4.5f, 0, 0), true},
      {"car beside the spawn point", car, At(0, 0, 0), point, At(3.5f, 0, 0), false},
      {"turned box's corner in a box", unit, At(0, 0, 0), unit, At(1 + s2 - 0.05f, 0, 0, 0, 45), true},
      {"turned box's corner short of a box", unit, At(0, 0, 0), unit, At(1 + s2 + 0.05f, 0, 0, 0, 45), false},
      // A's top edge runs along x, B's bottom edge along z: only their cross
      // product (y) parts them.
      {"boxes parted along crossed edges", unit, At(0, 0, 0, 0, 0, 45), unit, At(0, 2 * s2 + 0.05f, 0, 0, 45), false},
      {"boxes crossed edge into edge", unit, At(0, 0, 0, 0, 0, 45), unit, At(0, 2 * s2 - 0.05f, 0, 0, 45), true},
      {"capsule leaning on a box", [] { return Capsule(0.5f, 2); }, At(1.45f, 0, 0), unit, At(0, 0, 0, 0), true},
      {"capsule beside a box", [] { return Capsule(0.5f, 2); }, At(1.6f, 0, 0), unit, At(0, 0, 0), false},
      {"capsule in a sphere", [] { return Capsule(0.5f, 2); }, At(0, 0, 0), point, At(0.5f, 0, 0), true},
      {"hull deep in the zone", Hull, At(5, 1, 5, 20), zone, At(0, 5, 0), true},
      {"hull's ridge under a box", Hull, At(0, 0, 0), unit, At(0, 2.45f, 0), true},
      {"hull's ridge below a box", Hull, At(0, 0, 0), unit, At(0, 2.6f, 0), false},
      {"hull beside a sphere", Hull, At(0, 0, 0), [] { return Sphere(1); }, At(0, 2, 3.2f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = c.a(), b = c.b();
    EXPECT_EQ(BulletTouch(a.get(), c.ta, b.get(), c.tb), c.touch) << "Bullet's contacts";
    EXPECT_EQ(ConvexTouch(a.get(), c.ta, b.get(), c.tb), c.touch);
    EXPECT_EQ(ConvexTouch(b.get(), c.tb, a.get(), c.ta), c.touch) << "sides swapped";
  }
}

}  // namespace
