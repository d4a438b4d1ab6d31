// Trigger and collision callbacks through the runtime's physics step.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/ObjectData.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

struct TriggerTest : PhysicsTest {
  // A trigger zone at the origin and a floating kinematic body far away.
  void SetUp() override {
    PhysicsTest::SetUp();
    zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zoneRec = zone->AddComponent<Recorder>();
  }
  GameObject* zone = nullptr;
  Recorder* zoneRec = nullptr;
};

}  // namespace

TEST_F(TriggerTest, BodyPassingThroughGetsEnterStaysAndExitOnBothSides) {
  GameObject* car = Body("Car", {0, 0, -5}, false);
  auto* carRec = car->AddComponent<Recorder>();
  car->GetComponent<Rigidbody>()->velocity({0, 0, 5});  // through the zone in about 2 s
  Steps(150);
  EXPECT_EQ(zoneRec->Count("TriggerEnter"), 1);
  EXPECT_EQ(zoneRec->Count("TriggerExit"), 1);
  EXPECT_GT(zoneRec->Count("TriggerStay"), 5);
  EXPECT_EQ(zoneRec->First("TriggerEnter")->other, "Car");
  EXPECT_EQ(carRec->Count("TriggerEnter"), 1);
  EXPECT_EQ(carRec->Count("TriggerExit"), 1);
  EXPECT_EQ(carRec->First("TriggerExit")->other, "Zone");
  EXPECT_EQ(zoneRec->Count("CollisionEnter"), 0);  // triggers never collide
  EXPECT_GT(car->transform()->position().z, 4.0f);  // and never stop the body
}

TEST_F(TriggerTest, KinematicBodyMovedByItsTransformMeetsTheTrigger) {
  GameObject* truck = Body("Truck", {-6, 0, 0});
  truck->GetComponent<Rigidbody>()->isKinematic(true);
  for (int i = 0; i < 60; ++i) {
    truck->transform()->position({-6 + i * 0.2f, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(zoneRec->Count("TriggerEnter"), 1);
  EXPECT_EQ(zoneRec->Count("TriggerExit"), 1);
  EXPECT_EQ(truck->transform()->position().y, 0.0f);  // kinematic: no gravity
}

TEST_F(TriggerTest, StaticColliderMovedByItsTransformIsSynced) {
  // A static trigger moved onto a resting body, and a static box moved into a ray.
  GameObject* car = Body("Car", {10, 0, 0}, false);
  Steps(2);
  zone->transform()->position({10, 0, 0});
  Steps(1);
  EXPECT_EQ(zoneRec->Count("TriggerEnter"), 1);
  GameObject* wall = Box("Wall", {0, 0, 30}, {1, 1, 1});
  EXPECT_FALSE(Physics::Raycast({0, 0, 40}, {1, 0, 0}, 10.0f));
  wall->transform()->position({5, 0, 40});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 40}, {1, 0, 0}, hit, 10.0f));
  EXPECT_EQ(hit.collider()->gameObject(), wall);
  (void)car;
}

// Static colliders are looked at only when their transform moves: a move of
// an ancestor counts, and so does a collider that a removed body left static.
TEST_F(TriggerTest, StaticCollidersFollowAnAncestorsMoveAndABodysRelease) {
  auto hitAt = [](glm::vec3 from) {
    RaycastHit hit;
    return Physics::Raycast(from, {1, 0, 0}, hit, 10.0f) ? hit.collider()->gameObject()->name() : std::string();
  };
  GameObject* sign = GameObject::Create("Sign");
  GameObject* panel = Box("Panel", {0, 0, 60}, {1, 1, 1});
  panel->transform()->SetParent(sign->transform());
  EXPECT_EQ(hitAt({-5, 0, 60}), "Panel");
  sign->transform()->position({0, 0, 10});  // the panel goes to z = 70
  EXPECT_EQ(hitAt({-5, 0, 60}), "");
  EXPECT_EQ(hitAt({-5, 0, 70}), "Panel");

  GameObject* crate = Body("Crate", {0, 0, 80}, false);
  Steps(1);
  Object::DestroyImmediate(crate->GetComponent<Rigidbody>());
  Steps(1);
  crate->transform()->position({0, 0, 90});
  EXPECT_EQ(hitAt({-5, 0, 80}), "");
  EXPECT_EQ(hitAt({-5, 0, 90}), "Crate");

  // The zone moved twice between two steps, then once more after its
  // recorder saw the enter.
  GameObject* car = Body("Car", {30, 0, 0}, false);
  Steps(1);
  zone->transform()->position({20, 0, 0});
  zone->transform()->position({30, 0, 0});
  Steps(1);
  EXPECT_EQ(zoneRec->Count("TriggerEnter"), 1);
  zone->transform()->position({0, 0, 0});
  Steps(2);
  EXPECT_EQ(zoneRec->Count("TriggerExit"), 1);
  (void)car;
}

// What hides or removes the body (or the zone) while it is inside: the game
// expects no exit for any of these.
enum class Removal { DeactivateBody, DestroyBody, DisableBodyCollider, DestroyBodyCollider, DeactivateZone };

struct NoExitCase {
  const char* name;
  Removal removal;
};

class NoExitTest : public TriggerTest, public ::testing::WithParamInterface<NoExitCase> {};

TEST_P(NoExitTest, RemovingInsideSendsNoExit) {
  GameObject* car = Body("Car", {0, 0, 0}, false);
  Ref<Recorder> carRec = car->AddComponent<Recorder>();
  Steps(2);
  ASSERT_EQ(zoneRec->Count("TriggerEnter"), 1);
  switch (GetParam().removal) {
    case Removal::DeactivateBody: car->SetActive(false); break;
    case Removal::DestroyBody: Object::Destroy(car); break;
    case Removal::DisableBodyCollider: car->GetComponent<BoxCollider>()->enabled(false); break;
    case Removal::DestroyBodyCollider: Object::Destroy(car->GetComponent<BoxCollider>()); break;
    case Removal::DeactivateZone: zone->SetActive(false); break;
  }
  Steps(5);
  EXPECT_EQ(zoneRec->Count("TriggerExit"), 0);
  if (carRec) {
    EXPECT_EQ(carRec->Count("TriggerExit"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Trigger, NoExitTest,
                         ::testing::Values(NoExitCase{"DeactivateBody", Removal::DeactivateBody},
                                           NoExitCase{"DestroyBody", Removal::DestroyBody},
                                           NoExitCase{"DisableBodyCollider", Removal::DisableBodyCollider},
                                           NoExitCase{"DestroyBodyCollider", Removal::DestroyBodyCollider},
                                           NoExitCase{"DeactivateZone", Removal::DeactivateZone}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, HiddenBodyShownAgainInsideGetsEnterByTheNextStep) {
  GameObject* car = Body("Car", {0, 0, 0}, false);
  Steps(2);
  car->SetActive(false);
  Steps(3);
  car->SetActive(true);
  Steps(1);
  EXPECT_EQ(zoneRec->Count("TriggerEnter"), 2);
  EXPECT_EQ(zoneRec->Count("TriggerExit"), 0);
}

TEST_F(TriggerTest, TeleportedOrCreatedInsideGetsEnterByTheNextStep) {
  GameObject* far = Body("Teleported", {0, 0, 50}, false);
  Steps(2);
  far->transform()->position({0, 0.5f, 0});
  Body("Created", {0.5f, 0, 0}, false);
  Steps(1);
  ASSERT_EQ(zoneRec->Count("TriggerEnter"), 2);
  std::vector<std::string> names{zoneRec->heard[0].other, zoneRec->heard[1].other};
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Created", "Teleported"}));
}

TEST_F(TriggerTest, ChildColliderOfABodyReportsToItsObjectAndTheBodys) {
  GameObject* truck = GameObject::Create("Truck");
  truck->transform()->position({0, 0, -6});
  auto* rb = truck->AddComponent<Rigidbody>();
  rb->useGravity(false);
  auto* truckRec = truck->AddComponent<Recorder>();
  GameObject* probe = Box("ParkCube", {0, 0, -6}, {0.5f, 0.5f, 0.5f}, true);
  probe->transform()->SetParent(truck->transform());
  auto* probeRec = probe->AddComponent<Recorder>();
  ASSERT_EQ(probe->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
  rb->velocity({0, 0, 6});
  Steps(100);
  EXPECT_EQ(zoneRec->Count("TriggerEnter"), 1);
  EXPECT_EQ(zoneRec->First("TriggerEnter")->other, "ParkCube");
  EXPECT_EQ(probeRec->Count("TriggerEnter"), 1);
  EXPECT_EQ(truckRec->Count("TriggerEnter"), 1);
  EXPECT_EQ(truckRec->Count("TriggerExit"), 1);
  // The child trigger moved with the body.
  EXPECT_NEAR(probe->transform()->position().z, truck->transform()->position().z, 1e-4f);
}

TEST_F(TriggerTest, CallbackThatDestroysTheOtherIsSafe) {
  struct Killer : Behaviour {
    void OnTriggerEnter(Collider& other) override { Object::DestroyImmediate(other.gameObject()); }
  };
  zone->AddComponent<Killer>();
  Body("A", {0, 0, 0}, false);
  Body("B", {0.2f, 0, 0}, false);
  Steps(3);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  EXPECT_EQ(GameObject::Find("B"), nullptr);
  EXPECT_EQ(zoneRec->Count("TriggerExit"), 0);
}

TEST_F(PhysicsTest, CollisionEnterGivesTheOtherSideContactsAndImpactSpeed) {
  GameObject* ground = Ground();
  auto* groundRec = ground->AddComponent<Recorder>();
  // A compound body: the collider sits on a child object.
  GameObject* can = GameObject::Create("Can");
  can->transform()->position({0, 5.5f, 0});
  can->AddComponent<Rigidbody>();
  auto* canRec = can->AddComponent<Recorder>();
  GameObject* shell = Box("Shell", {0, 5.5f, 0}, {1, 1, 1});
  shell->transform()->SetParent(can->transform());
  auto* shellRec = shell->AddComponent<Recorder>();
  Steps(150);

  // Dropped 5 m: about sqrt(2 g h) = 9.9 m/s at the impact.
  ASSERT_EQ(canRec->Count("CollisionEnter"), 1);
  const Collision& c = canRec->First("CollisionEnter")->collision;
  EXPECT_EQ(c.gameObject(), ground);
  EXPECT_EQ(c.rigidbody(), nullptr);
  EXPECT_NEAR(glm::length(c.relativeVelocity()), std::sqrt(2 * 9.81f * 5.0f), 0.6f);
  EXPECT_GT(c.relativeVelocity().y, 0.0f);  // the ground comes up at the can
  ASSERT_GT(c.contactCount(), 0);
  EXPECT_GT(c.GetContact(0).normal.y, 0.9f);  // from the ground towards the can
  EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
  EXPECT_EQ(shellRec->Count("CollisionEnter"), 1);

  ASSERT_EQ(groundRec->Count("CollisionEnter"), 1);
  const Collision& g = groundRec->First("CollisionEnter")->collision;
  EXPECT_EQ(g.gameObject(), can);  // the body's object, not the child collider's
  EXPECT_EQ(g.collider()->gameObject(), shell);
  EXPECT_EQ(g.rigidbody(), can->GetComponent<Rigidbody>());
  EXPECT_LT(g.GetContact(0).normal.y, -0.9f);
  EXPECT_GT(groundRec->Count("CollisionStay"), 10);
  EXPECT_EQ(groundRec->Count("CollisionExit"), 0);
  EXPECT_NEAR(can->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, CollisionExitWhenABodyLeaves) {
  Ground();
  GameObject* box = Body("Box", {0, 0.5f, 0});
  auto* rec = box->AddComponent<Recorder>();
  Steps(10);
  ASSERT_EQ(rec->Count("CollisionEnter"), 1);
  box->GetComponent<Rigidbody>()->velocity({0, 8, 0});
  Steps(20);
  EXPECT_EQ(rec->Count("CollisionExit"), 1);
}

TEST_F(PhysicsTest, CollidersAndBodiesLoadFromObjectData) {
  auto doc = Json::parse(R"({"objects":[
    {"id":"g","name":"Ground","position":[0,-0.5,0],
     "components":[{"type":"BoxCollider","fields":{"size":[20,1,20]}}]},
    {"id":"z","name":"Zone","position":[0,3,0],
     "components":[{"type":"SphereCollider","fields":{"radius":1,"isTrigger":true}}]},
    {"id":"b","name":"Ball","position":[0,6,0],
     "components":[{"type":"SphereCollider","fields":{"radius":0.5}},
                   {"type":"Rigidbody","fields":{"mass":2,"drag":0}}]}]})");
  BuildOptions opt;
  opt.file = "physics-test";
  auto roots = BuildObjects(doc, opt);
  ASSERT_EQ(roots.size(), 3u);
  auto* zoneRec = GameObject::Find("Zone")->AddComponent<Recorder>();
  Steps(150);
  GameObject* ball = GameObject::Find("Ball");
  EXPECT_FLOAT_EQ(ball->GetComponent<Rigidbody>()->mass(), 2.0f);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
  EXPECT_EQ(zoneRec->Count("TriggerEnter"), 1);
  EXPECT_EQ(zoneRec->Count("TriggerExit"), 1);
}

TEST_F(TriggerTest, ContactsNameTheChildColliderOfACompoundThatTouched) {
  // Two solid children side by side; only the right one crosses the zone, and
  // only the lower one lands on the ground.
  GameObject* ground = Box("Ground", {0, -10.5f, 0}, {40, 1, 40});
  auto* groundRec = ground->AddComponent<Recorder>();
  GameObject* cart = GameObject::Create("Cart");
  cart->transform()->position({-3, 0, -6});
  auto* rb = cart->AddComponent<Rigidbody>();
  rb->useGravity(false);
  rb->constraints(RigidbodyConstraints::FreezeRotation);
  GameObject* left = Box("Left", {-6, 0.5f, -6}, {1, 1, 1});
  left->transform()->SetParent(cart->transform());
  GameObject* right = Box("Right", {0, 0, -6}, {1, 1, 1});
  right->transform()->SetParent(cart->transform());
  rb->velocity({0, 0, 6});
  Steps(100);
  ASSERT_EQ(zoneRec->Count("TriggerEnter"), 1);
  EXPECT_EQ(zoneRec->First("TriggerEnter")->other, "Right");
  // Now drop it: "Right" hangs 0.5 lower and meets the ground first.
  rb->useGravity(true);
  Steps(150);
  ASSERT_GE(groundRec->Count("CollisionEnter"), 1);
  EXPECT_EQ(groundRec->First("CollisionEnter")->collision.collider()->gameObject(), right);
  EXPECT_EQ(groundRec->First("CollisionEnter")->collision.gameObject(), cart);
}

TEST_F(TriggerTest, PairsWithoutADynamicBodyMeetOnlyThroughTriggersWithABody) {
  // A static solid in the static zone: no body, no events.
  GameObject* post = Box("Post", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto* postRec = post->AddComponent<Recorder>();
  // A kinematic body resting in a static solid: no collision events.
  GameObject* wall = Box("Wall", {10, 0, 0}, {2, 2, 2});
  auto* wallRec = wall->AddComponent<Recorder>();
  GameObject* lift = Body("Lift", {10, 0.5f, 0});
  lift->GetComponent<Rigidbody>()->isKinematic(true);
  Steps(5);
  EXPECT_TRUE(zoneRec->heard.empty());
  EXPECT_TRUE(postRec->heard.empty());
  EXPECT_TRUE(wallRec->heard.empty());
  // The kinematic body in the zone: a trigger pair with a body.
  lift->transform()->position({0, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(zoneRec->Count("TriggerEnter"), 1);
  EXPECT_EQ(postRec->Count("CollisionEnter"), 0);
}

TEST_F(TriggerTest, SteppingFromInsideACallbackIsRefused) {
  struct Stepper : Behaviour {
    void OnTriggerEnter(Collider&) override { Physics::Simulate(0.02f); }
  };
  zone->AddComponent<Stepper>();
  LogCapture cap;
  Body("Car", {0, 0, 0}, false);
  Steps(2);
  EXPECT_TRUE(cap.Contains("Physics step asked for from inside a physics callback; ignored"));
  EXPECT_EQ(zoneRec->Count("TriggerEnter"), 1);
}

TEST_F(TriggerTest, TriggerStaysGoOnForASleepingBody) {
  GameObject* ground = Box("Ground", {0, -1.5f, 0}, {10, 1, 10});
  (void)ground;
  GameObject* car = Body("Car", {0, -0.5f, 0});  // resting on the ground, inside the zone
  Steps(200);
  ASSERT_TRUE(car->GetComponent<Rigidbody>()->IsSleeping());
  int stays = zoneRec->Count("TriggerStay");
  Steps(10);
  EXPECT_EQ(zoneRec->Count("TriggerStay"), stays + 10);
  EXPECT_EQ(zoneRec->Count("TriggerExit"), 0);
}

// Callbacks of one step come in the order the pairs' colliders were made,
// whatever else was made between them: the same scene with more objects in it
// must replay the same game.
TEST_F(TriggerTest, OneStepsEntersComeInCreationOrderWhateverWasMadeBetween) {
  for (int fillers : {0, 1, 7}) {
    SCOPED_TRACE(fillers);
    GameObject* truck = Body("Truck", {40, 0, 0}, false);
    auto* rec = truck->AddComponent<Recorder>();
    std::vector<std::string> made;
    std::vector<GameObject*> zones;
    for (int i = 0; i < 24; ++i) {
      for (int k = 0; k < fillers * (i % 3); ++k) GameObject::Create("Filler");
      made.push_back("Z" + std::to_string(i));
      zones.push_back(Box(made.back(), {40, 0, 0}, {3, 3, 3}, true));
    }
    Steps(2);
    std::vector<std::string> entered;
    for (const Heard& h : rec->heard)
      if (h.kind == "TriggerEnter") entered.push_back(h.other);
    EXPECT_EQ(entered, made);
    Object::DestroyImmediate(truck);
    for (GameObject* z : zones) Object::DestroyImmediate(z);
    Steps(1);
  }
}
