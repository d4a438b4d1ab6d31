// Rigid bodies: gravity and resting, forces, drag, constraints, sleeping,
// kinematic moves, shapes and the time scale.
#include <cmath>

#include "engine/core/Log.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

// Follows one box through fall, rest, sleep and relaunch. A step is 0.02 s, and the ground's top
// face is at y = 0, so the unit box rests with its centre at 0.5.
TEST_F(PhysicsTest, BoxFallsAndRestsOnTheGroundThenSleeps) {
  Ground();
  GameObject* box = Body("Box", {0, 5, 0});
  auto* rb = box->GetComponent<Rigidbody>();
  Steps(20);  // 0.4 s of free fall
  // 0.16 is 0.4 squared, giving 4.215. Stepping velocity before position falls 9.81 * 0.0004 * 210
  // = 0.824 instead of 0.785; the tolerance leaves room for that.
  EXPECT_NEAR(box->transform()->position().y, 5.0f - 0.5f * 9.81f * 0.16f, 0.05f);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.4f, 0.01f);
  Steps(130);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
  EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
  EXPECT_NEAR(box->transform()->position().x, 0.0f, 1e-3f);
  // Added after the landing, so the first contact is not in its list.
  auto* rec = box->AddComponent<Recorder>();
  Steps(200);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
  // Resting asleep is still touching: no exit (and, asleep, no stays).
  int stays = rec->Count("CollisionStay");
  Steps(20);
  EXPECT_EQ(rec->Count("CollisionExit"), 0);
  EXPECT_EQ(rec->Count("CollisionStay"), stays);
  rb->WakeUp();
  // At 5 m/s the box is airborne for about 1 s, so after 0.4 s it has left the ground once and has
  // not landed again.
  rb->velocity({0, 5, 0});
  Steps(20);
  EXPECT_EQ(rec->Count("CollisionExit"), 1);
}

TEST_F(PhysicsTest, ShapesRestAtTheirSize) {
  Ground();
  auto* ball = GameObject::Create("Ball");
  ball->transform()->position({-4, 3, 0});
  ball->AddComponent<SphereCollider>()->radius(0.25f);
  ball->AddComponent<Rigidbody>();
  auto* pill = GameObject::Create("Pill");
  pill->transform()->position({4, 3, 0});
  auto* cap = pill->AddComponent<CapsuleCollider>();
  // The height includes the round ends: the centre rests at 2.0 / 2 = 1.0, not at 1.3.
  cap->radius(0.3f);
  cap->height(2.0f);
  pill->AddComponent<Rigidbody>()->freezeRotation(true);  // stays upright
  // A scaled box: 2 x 0.5 x 2 after scale.
  GameObject* slab = Body("Slab", {0, 3, 4});
  // Set after the collider and the body exist, so the shape has to follow a later change of scale.
  // Half of 0.5 gives the rest height 0.25.
  slab->transform()->localScale({2, 0.5f, 2});
  Steps(150);
  EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.03f);
  EXPECT_NEAR(pill->transform()->position().y, 1.0f, 0.03f);
  EXPECT_NEAR(slab->transform()->position().y, 0.25f, 0.03f);
}

TEST_F(PhysicsTest, MeshCollidersTriangleGroundAndConvexBody) {
  auto* floor = GameObject::Create("Floor");
  auto* mesh = floor->AddComponent<MeshCollider>();
  mesh->vertices({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}});
  // The winding decides which side is solid to rays. With (v1 - v0) x (v2 - v0) both triangles
  // face +y, so a ray from above hits and one from below passes.
  mesh->triangles({0, 1, 2, 0, 2, 3});
  // A convex hull of a unit cube's corners as a body.
  auto* rock = GameObject::Create("Rock");
  rock->transform()->position({0, 3, 0});
  auto* hull = rock->AddComponent<MeshCollider>();
  std::vector<glm::vec3> corners;
  // The three low bits of i pick the signs of x, y and z: i = 5 (binary 101) gives (0.5, -0.5,
  // 0.5).
  for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  // A convex collider needs points alone; no triangles are set for it.
  hull->convex(true);
  hull->vertices(corners);
  rock->AddComponent<Rigidbody>();
  Steps(150);
  EXPECT_NEAR(rock->transform()->position().y, 0.5f, 0.05f);
  RaycastHit hit;
  // Cast at x = z = 5, well clear of the rock, so the floor is the first thing in the way.
  ASSERT_TRUE(Physics::Raycast({5, 5, 5}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider(), mesh);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({5, -5, 5}, {0, 1, 0}));          // the back of the floor
  EXPECT_FALSE(Physics::Raycast({0, 3, 0}, {0, 0, 1}, 0.4f));      // from inside the rock
  EXPECT_TRUE(Physics::Raycast({0, 0.5f, -3}, {0, 0, 1}, 5.0f));   // from outside
}

TEST_F(PhysicsTest, BadMeshDataIsLoggedAndCollidesWithNothing) {
  // With 3 vertices the valid indices are 0 to 2. Each row breaks one rule, and `log` is the part
  // of the message that names it.
  struct Case {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    const char* log;
  };
  const Case cases[] = {
      {{}, {}, "has no vertices"},
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}, "triangle index 7 is outside the 3 vertices"},
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}, "is not a multiple of 3"},
      {{{0, 0, 0}, {NAN, 0, 0}, {0, 0, 1}}, {}, "not a finite number"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a message from an earlier one cannot satisfy this check.
    LogCapture cap;
    auto* g = GameObject::Create("BadMesh");
    auto* m = g->AddComponent<MeshCollider>();
    m->vertices(c.vertices);
    m->triangles(c.triangles);
    // The query comes before the log is read: bad data has to be reported by the first use of the
    // collider at the latest.
    EXPECT_FALSE(Physics::Raycast({0.2f, 5, 0.2f}, {0, -1, 0}));
    EXPECT_TRUE(cap.Contains("MeshCollider on 'BadMesh'")) << c.log;
    EXPECT_TRUE(cap.Contains(c.log)) << c.log;
    // Removed at once, so that the next case's ray meets no leftover collider.
    Object::DestroyImmediate(g);
  }
}

TEST_F(PhysicsTest, ForceModes) {
  // Leaves the applied forces as the sole cause of motion. The fixture starts a new runtime for
  // each test, which brings the default gravity back.
  Physics::gravity({0, 0, 0});
  // Mass counts in two of the modes. VelocityChange adds 3, Impulse adds 3 / 2 = 1.5, Acceleration
  // reaches 3 * 1 s = 3, and Force reaches 3 / 2 * 1 s = 1.5. Zero steps means the effect must be
  // readable right after the call.
  struct Case {
    ForceMode mode;
    float mass;
    glm::vec3 force;
    int steps;
    float expectedVx;
  };
  // 50 steps of 0.02 s = 1 s.
  const Case cases[] = {
      {ForceMode::VelocityChange, 2.0f, {3, 0, 0}, 0, 3.0f},
      {ForceMode::Impulse, 2.0f, {3, 0, 0}, 0, 1.5f},
      {ForceMode::Acceleration, 2.0f, {3, 0, 0}, 50, 3.0f},
      {ForceMode::Force, 2.0f, {3, 0, 0}, 50, 1.5f},
  };
  int i = 0;
  for (const Case& c : cases) {
    // Ten units apart along z, so the bodies of different cases do not touch.
    GameObject* g = Body("Body" + std::to_string(i), {0, 0, 10.0f * i});
    ++i;
    auto* rb = g->GetComponent<Rigidbody>();
    rb->mass(c.mass);
    rb->angularDrag(0);
    if (c.steps == 0) {
      rb->AddForce(c.force, c.mode);
      EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
    } else {
      for (int s = 0; s < c.steps; ++s) {
        // A force lasts for one step, so it is applied again before each: 50 * 3 * 0.02 = 3.
        rb->AddForce(c.force, c.mode);
        Steps(1);
      }
      EXPECT_NEAR(rb->velocity().x, c.expectedVx, 0.01f);
    }
  }
  GameObject* g = Body("Spinner", {0, 0, -20});
  auto* rb = g->GetComponent<Rigidbody>();
  rb->angularDrag(0);
  rb->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->angularVelocity().y, 2.0f, 1e-4f);
  // Off-centre: pushes and spins.
  GameObject* h = Body("Lever", {0, 0, -30});
  auto* rh = h->GetComponent<Rigidbody>();
  // The arm (0, 0.5, 0) crossed with the impulse (1, 0, 0) gives (0, 0, -0.5), a spin about z. The
  // linear part is the same as for a push through the centre.
  rh->AddForceAtPosition({1, 0, 0}, h->transform()->position() + glm::vec3(0, 0.5f, 0), ForceMode::Impulse);
  EXPECT_NEAR(rh->velocity().x, 1.0f, 1e-4f);
  EXPECT_GT(std::abs(rh->angularVelocity().z), 0.1f);
}

TEST_F(PhysicsTest, DragConstraintsAndGravityFlag) {
  Physics::gravity({0, -10, 0});
  GameObject* a = Body("Dragged", {0, 0, 0}, false);
  auto* ra = a->GetComponent<Rigidbody>();
  // Each step scales the velocity by 1 - drag * 0.02 = 0.98, which leaves about 3.64 of the 10
  // after one second.
  ra->drag(1.0f);
  ra->velocity({10, 0, 0});
  Steps(50);
  // (1 - 0.02)^50 = 0.364
  EXPECT_NEAR(ra->velocity().x, 10.0f * std::pow(0.98f, 50.0f), 0.05f);
  EXPECT_FLOAT_EQ(a->transform()->position().y, 0.0f);  // no gravity

  GameObject* b = Body("Frozen", {0, 0, 10});
  auto* rbb = b->GetComponent<Rigidbody>();
  // Y has to hold against both gravity and the upward push of 5, while z stays free: 2 m/s for 0.5
  // s moves the body from 10 to 11.
  rbb->constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rbb->AddForce({0, 5, 2}, ForceMode::VelocityChange);
  rbb->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
  Steps(25);
  EXPECT_NEAR(b->transform()->position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(b->transform()->position().z, 11.0f, 0.05f);
  EXPECT_NEAR(glm::length(rbb->angularVelocity()), 0.0f, 1e-4f);
  // The flag is read back from the combined constraints; nothing set it directly.
  EXPECT_TRUE(rbb->freezeRotation());
}

TEST_F(PhysicsTest, SleepWakeUpAndTeleportOfASleepingBody) {
  Ground();
  GameObject* car = Body("Car", {0, 0.5f, 0});
  auto* rb = car->GetComponent<Rigidbody>();
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  rb->Sleep();
  // A sleeping body moved by its transform still meets colliders and triggers.
  GameObject* zone = Box("Zone", {10, 0.5f, 0}, {2, 2, 2}, true);
  auto* rec = zone->AddComponent<Recorder>();
  // The zone spans x from 9 to 11, so the car lands inside it. One step must be enough to report
  // the entry although the car was put to sleep.
  car->transform()->position({10, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(rec->Count("TriggerEnter"), 1);
  GameObject* other = Body("Other", {10, 5, 0});
  auto* otherRec = other->AddComponent<Recorder>();
  Steps(100);
  EXPECT_EQ(otherRec->Count("CollisionEnter"), 1);
  EXPECT_EQ(otherRec->First("CollisionEnter")->other, "Car");
  // The car's top is at y = 1, so a unit box on it rests at 1.5. The zone is a trigger and does
  // not hold it up.
  EXPECT_NEAR(other->transform()->position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsTest, KinematicMovesAndPushes) {
  Physics::gravity({0, 0, 0});
  GameObject* pusher = Body("Pusher", {0, 0, 0});
  auto* rp = pusher->GetComponent<Rigidbody>();
  rp->isKinematic(true);
  GameObject* crate = Body("Crate", {2, 0, 0});
  // Starts at 1 so that the last target is exactly 50 * 0.1 = 5. That is 0.1 per step, or 5 m/s.
  for (int i = 1; i <= 50; ++i) {
    rp->MovePosition({i * 0.1f, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 5.0f, 1e-4f);  // MovePosition lands on the transform
  // Two unit boxes side by side have centres 1 apart, so the crate should be near 6 or beyond; 5.5
  // leaves slack.
  EXPECT_GT(crate->transform()->position().x, 5.5f);            // and shoved the crate
  // Back to dynamic: starts at rest and falls under gravity again.
  Physics::gravity({0, -9.81f, 0});
  rp->isKinematic(false);
  // The 5 m/s of the kinematic moves must not carry over into the dynamic body.
  EXPECT_NEAR(glm::length(rp->velocity()), 0.0f, 1e-4f);
  Steps(10);
  // 0.2 s of fall is about 0.5 * 9.81 * 0.04 = 0.196, safely past 0.1.
  EXPECT_LT(pusher->transform()->position().y, -0.1f);
}

TEST_F(PhysicsTest, TimeScaleZeroStopsThePhysics) {
  GameObject* box = Body("Box", {0, 10, 0});
  Steps(5);
  float y = box->transform()->position().y;
  Time::timeScale(0.0f);
  // Plain frames, because Steps waits for the step counter, which does not advance at time scale
  // 0.
  Runtime::RunFrames(30);
  // Compared exactly: with no step run, nothing may write the transform, not even a rounding
  // change.
  EXPECT_EQ(box->transform()->position().y, y);
  Time::timeScale(1.0f);
  Steps(5);
  EXPECT_LT(box->transform()->position().y, y);
}

TEST_F(PhysicsTest, BodyAddedOrRemovedTakesOverOrReleasesColliders) {
  Ground();
  // The collider comes first and is static until the body arrives.
  GameObject* box = Box("Box", {0, 3, 0}, {1, 1, 1});
  Steps(5);
  EXPECT_FLOAT_EQ(box->transform()->position().y, 3.0f);
  auto* rb = box->AddComponent<Rigidbody>();
  // The collider is taken over as the body is added, with no step in between.
  EXPECT_EQ(box->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
  Steps(100);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
  // Destroys the component, not the object: the box keeps its collider, which turns static again
  // and stays where it is put.
  Object::DestroyImmediate(rb);
  EXPECT_EQ(box->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  box->transform()->position({0, 3, 0});
  Steps(20);
  EXPECT_FLOAT_EQ(box->transform()->position().y, 3.0f);
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

TEST_F(PhysicsTest, CentreOfMassDefaultsToTheCollidersAndCanBeSet) {
  Ground();
  GameObject* cart = GameObject::Create("Cart");
  cart->transform()->position({0, 3, 0});
  auto* rb = cart->AddComponent<Rigidbody>();
  GameObject* load = Box("Load", {0, 3, 1}, {1, 1, 1});
  load->transform()->SetParent(cart->transform());
  // The cart has no collider of its own, so the centre is that of the load: world (0, 3, 1) less
  // the cart's (0, 3, 0).
  EXPECT_NEAR(glm::length(rb->centerOfMass() - glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - glm::vec3(0, 3, 1)), 0.0f, 1e-4f);
  // Still inside the box and below its middle, so the cart lands flat. The z of 1 makes a
  // write-back that forgets the offset show up as a shifted cart.
  rb->centerOfMass({0, -0.4f, 1});
  EXPECT_EQ(rb->centerOfMass(), glm::vec3(0, -0.4f, 1));
  Steps(150);
  // The transform is written back from the centre of mass without drifting.
  EXPECT_NEAR(load->transform()->position().y, 0.5f, 0.03f);
  EXPECT_NEAR(cart->transform()->position().z, 0.0f, 0.02f);
  // Drops the value set by hand and goes back to the one worked out from the colliders.
  rb->ResetCenterOfMass();
  EXPECT_NEAR(glm::length(rb->centerOfMass() - glm::vec3(0, 0, 1)), 0.0f, 1e-3f);
  EXPECT_NE(rb->internalBody(), nullptr);
}
