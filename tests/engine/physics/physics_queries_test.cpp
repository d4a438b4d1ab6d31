// Ray casts, line casts, sphere overlaps, layer masks and the layer matrix.
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

struct QueryTest : PhysicsTest {
  // Along +x from the origin: a box on layer 0 at x=5, a trigger on layer 8 at
  // x=10, a box on layer 31 at x=15 and a box on layer 2 at x=20.
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("L0", {5, 0, 0}, {1, 1, 1});
    Box("L8Trigger", {10, 0, 0}, {1, 1, 1}, true)->layer(8);
    Box("L31", {15, 0, 0}, {1, 1, 1})->layer(31);
    Box("L2", {20, 0, 0}, {1, 1, 1})->layer(2);
  }
  static std::string FirstHit(uint32_t mask, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    RaycastHit hit;
    if (!Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, mask, q)) return "";
    return hit.collider()->gameObject()->name();
  }
};

}  // namespace

TEST_F(QueryTest, RaycastHonoursTheLayerMaskIncludingLayer31) {
  struct Case {
    uint32_t mask;
    const char* first;
  };
  const Case cases[] = {
      {Physics::AllLayers, "L0"},
      {1u << 31, "L31"},
      {(1u << 31) | (1u << 2), "L31"},
      {1u << 8, "L8Trigger"},
      {1u << 2, "L2"},
      {~1u & ~(1u << 8), "L31"},
      {~(1u << 31) & ~1u & ~(1u << 8), "L2"},
      {0u, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstHit(c.mask), c.first) << "mask " << std::hex << c.mask;
  // The default mask skips "Ignore Raycast" (layer 2) only.
  auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits.back().collider()->gameObject()->name(), "L31");
}

TEST_F(QueryTest, HitDataAndTriggerInteraction) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit, 100.0f));  // direction need not be unit
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  EXPECT_EQ(hit.transform()->gameObject()->name(), "L0");
  EXPECT_EQ(hit.rigidbody(), nullptr);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.4f));  // too short
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));        // no direction

  EXPECT_EQ(FirstHit(1u << 8, QueryTriggerInteraction::Ignore), "");
  Physics::queriesHitTriggers(false);
  EXPECT_EQ(FirstHit(1u << 8), "");
  EXPECT_EQ(FirstHit(1u << 8, QueryTriggerInteraction::Collide), "L8Trigger");
}

TEST_F(QueryTest, RaycastAllIsSortedNearestFirstOneHitPerCollider) {
  auto hits = Physics::RaycastAll({30, 0, 0}, {-1, 0, 0}, 100.0f, Physics::AllLayers);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider()->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"L2", "L31", "L8Trigger", "L0"}));
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
  EXPECT_EQ(Physics::RaycastAll({30, 0, 0}, {-1, 0, 0}, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(),
            3u);
}

TEST_F(QueryTest, LinecastAndOverlapSphere) {
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {4, 0, 0}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Linecast({16, 0, 0}, {0, 0, 0}, hit));
  EXPECT_EQ(hit.collider()->gameObject()->name(), "L31");
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {30, 0, 0}, 1u << 31));

  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> n;
    for (auto* c : cs) n.push_back(c->gameObject()->name());
    std::sort(n.begin(), n.end());
    return n;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({15, 0, 0}, 0.1f)), (std::vector<std::string>{"L31"}));
  EXPECT_EQ(names(Physics::OverlapSphere({12.5f, 0, 0}, 2.1f)), (std::vector<std::string>{"L31", "L8Trigger"}));
  EXPECT_EQ(names(Physics::OverlapSphere({12.5f, 0, 0}, 2.1f, 1u << 31)), (std::vector<std::string>{"L31"}));
  EXPECT_TRUE(Physics::OverlapSphere({12.5f, 0, 0}, 1.9f).empty());
}

TEST_F(PhysicsTest, RaycastFindsBodiesAndChildCollidersOfCompounds) {
  GameObject* truck = GameObject::Create("Truck");
  truck->AddComponent<Rigidbody>()->isKinematic(true);
  GameObject* cab = Box("Cab", {0, 0, 3}, {1, 1, 1});
  cab->transform()->SetParent(truck->transform());
  cab->layer(31);
  GameObject* bed = Box("Bed", {0, 0, -3}, {1, 1, 1});
  bed->transform()->SetParent(truck->transform());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, -3}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider()->gameObject(), bed);
  EXPECT_EQ(hit.rigidbody(), truck->GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform(), truck->transform());
  EXPECT_FALSE(Physics::Raycast({0, 10, -3}, {0, -1, 0}, 100.0f, 1u << 31));  // per-collider layers
  ASSERT_TRUE(Physics::Raycast({0, 10, 3}, {0, -1, 0}, hit, 100.0f, 1u << 31));
  EXPECT_EQ(hit.collider()->gameObject(), cab);
  // Moving the body moves its colliders for queries at once.
  truck->transform()->position({100, 0, 0});
  EXPECT_FALSE(Physics::Raycast({0, 10, 3}, {0, -1, 0}));
  EXPECT_TRUE(Physics::Raycast({100, 10, 3}, {0, -1, 0}));
}

TEST_F(PhysicsTest, QueriesSeeEveryKindOfMoveSinceTheLastSync) {
  // A query syncs only what moved since the last sync: each kind of move, made
  // between two queries with no step in between, must be seen by the second.
  GameObject* wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
  GameObject* crate = Body("Crate", {10, 0, 0}, /*gravity=*/false);
  GameObject* truck = GameObject::Create("Truck");
  truck->transform()->position({20, 0, 0});
  auto* truckBody = truck->AddComponent<Rigidbody>();
  truckBody->isKinematic(true);
  GameObject* bed = Box("Bed", {20, 0, 0}, {1, 1, 1});
  bed->transform()->SetParent(truck->transform());
  Steps(1);
  auto hitAt = [](float x, float z) {
    RaycastHit hit;
    return Physics::Raycast({x, 10, z}, {0, -1, 0}, hit, 20.0f) ? hit.collider()->gameObject()->name() : "";
  };
  EXPECT_EQ(hitAt(0, 0), "Wall");
  EXPECT_EQ(hitAt(10, 0), "Crate");
  EXPECT_EQ(hitAt(20, 0), "Bed");
  // A static collider, a dynamic body and a kinematic body moved by their transforms.
  wall->transform()->position({0, 0, 5});
  crate->transform()->position({10, 0, 5});
  truck->transform()->position({20, 0, 5});
  EXPECT_EQ(hitAt(0, 0), "");
  EXPECT_EQ(hitAt(0, 5), "Wall");
  EXPECT_EQ(hitAt(10, 5), "Crate");
  EXPECT_EQ(hitAt(20, 5), "Bed");
  // A body's part moved on its own, and a kinematic body's MovePosition.
  bed->transform()->localPosition({0, 0, 3});
  EXPECT_EQ(hitAt(20, 5), "");
  EXPECT_EQ(hitAt(20, 8), "Bed");
  truckBody->MovePosition({30, 0, 5});
  EXPECT_EQ(hitAt(30, 8), "Bed");
  // Nothing moved: the same answers again.
  EXPECT_EQ(hitAt(0, 5), "Wall");
  EXPECT_EQ(hitAt(10, 5), "Crate");
}

TEST_F(PhysicsTest, LayerCollisionMatrix) {
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 31));
  Physics::IgnoreLayerCollision(9, 31);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(31, 9));
  GameObject* ground = Ground();
  ground->layer(9);
  GameObject* ghost = Body("Ghost", {-3, 2, 0});
  ghost->layer(31);
  GameObject* solid = Body("Solid", {3, 2, 0});
  solid->layer(30);
  GameObject* zone = Box("Zone", {-3, -5, 0}, {4, 2, 4}, true);
  zone->layer(9);
  auto* zoneRec = zone->AddComponent<Recorder>();
  Steps(100);
  EXPECT_LT(ghost->transform()->position().y, -5.0f);  // fell through the ignored ground
  EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.05f);
  EXPECT_EQ(zoneRec->Count("TriggerEnter"), 0);  // and through the ignored trigger

  // Pairs already in contact end when their layers stop colliding, even
  // resting asleep.
  auto* solidRec = solid->AddComponent<Recorder>();
  Steps(150);
  ASSERT_TRUE(solid->GetComponent<Rigidbody>()->IsSleeping());
  Physics::IgnoreLayerCollision(9, 30, true);
  Steps(50);
  EXPECT_LT(solid->transform()->position().y, -1.0f);
  EXPECT_EQ(solidRec->Count("CollisionExit"), 1);

  Physics::IgnoreLayerCollision(9, 31, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 31));
  Physics::IgnoreLayerCollision(-1, 40);  // logged, nothing changes
}

TEST_F(PhysicsTest, WorldSettingsStartFromDefaultsWithEachRuntime) {
  Physics::gravity({0, -1, 0});
  Physics::IgnoreLayerCollision(3, 4);
  Physics::queriesHitTriggers(false);
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  Runtime::Init(std::move(o));
  EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
  EXPECT_TRUE(Physics::queriesHitTriggers());
  counter = GameObject::Create("StepCounter")->AddComponent<StepCounter>();
  Runtime::Step();
  GameObject* box = Body("Box", {0, 10, 0});
  Steps(50);  // the physics step is registered again for the new runtime
  EXPECT_LT(box->transform()->position().y, 7.0f);
}
