// NPC traffic on the small grid: the spawner's draw, interval, limit and bad
// templates (seeded); a trigger point reached by the player's zone; a car
// following its lane through a crossing and keeping its side, a dead end, the
// reach test, the obstacle stop and restart, the hit pause, the wheels, the
// zone exit; the drop-in with and without a landing.
#include "roads_fixture.h"

#include <set>

#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "roads/EasyTrafficSystem.h"
#include "roads/NpcCar.h"
#include "roads/RoadLayers.h"
#include "roads/TrafficCrossPointInfo.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

struct TrafficTest : RoadsTest {
  // A car like the shipped ones: a body, a box above the ground, the ray at the front.
  GameObject* Car(const std::string& name = "Car") {
    auto* g = GameObject::Create(name);
    g->layer(RoadLayers::NpcCar);
    auto* body = g->AddComponent<engine::Rigidbody>();
    body->useGravity(false);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->center({0, 0.95f, 0});
    box->size({1.8f, 1.4f, 4.2f});
    auto* ray = GameObject::Create("Ray");
    ray->transform()->SetParent(g->transform(), false);
    ray->transform()->localPosition({0, 0.7f, 2.2f});
    auto* npc = g->AddComponent<NpcCar>();
    npc->ray = Ref<engine::Transform>(ray->transform());
    npc->barrierLayer = 1u | (1u << RoadLayers::NpcCar);
    npc->groundLayer = 1u << RoadLayers::Ground;
    return g;
  }
  // A spawner with one template, ready to spawn.
  EasyTrafficSystem* Spawner() {
    auto* tpl = Car("Template");
    tpl->SetActive(false);
    auto* s = GameObject::Create("Traffic")->AddComponent<EasyTrafficSystem>();
    s->npcPrefabLists.emplace_back(tpl);
    s->canUse = true;
    return s;
  }
  CreatCarTrigger* Point(EasyTrafficSystem* s, engine::Spline* lane) {
    auto* g = GameObject::Create("CarTriggerPoint");
    g->transform()->position(lane->ControlPoint(0)->position());
    auto* t = g->AddComponent<CreatCarTrigger>();
    t->rootSystem = Ref<EasyTrafficSystem>(s);
    t->GetTarget(lane, 0.0f);
    return t;
  }
  static int Live(const EasyTrafficSystem* s) {
    int n = 0;
    for (auto& c : s->npcInstanceList) n += c ? 1 : 0;
    return n;
  }
};

TEST_F(TrafficTest, TheSpawnerDrawsRestartsItsIntervalAndKeepsItsLimit) {
  BuildGrid();
  engine::Random::InitState(7);
  EasyTrafficSystem* s = Spawner();
  CreatCarTrigger* p = Point(s, lane["AB"]);
  // A failed draw leaves the interval alone; a good one spawns at the point,
  // towards its target, and blocks the next attempt for a second.
  s->createProbality = 0.0f;
  s->CreatCar(p);
  EXPECT_EQ(Live(s), 0);
  EXPECT_LE(s->createCarLimitLeft, 0.0f);
  s->createProbality = 1.0f;
  s->CreatCar(p);
  ASSERT_EQ(Live(s), 1);
  GameObject* car = s->npcInstanceList[0].get();
  EXPECT_EQ(car->GetComponent<NpcCar>()->target.get(), lane["AB"]->ControlPoint(0));
  EXPECT_NEAR(glm::length(car->transform()->position() - p->transform()->position()), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(s->createCarLimitLeft, 1.0f);
  s->CreatCar(p);
  EXPECT_EQ(Live(s), 1);
  Runtime::RunSeconds(1.05);
  EXPECT_EQ(s->createCarLimitLeft, -1.0f);
  // At the limit an attempt still restarts the interval, and spawns nothing.
  s->maxNpc = 1;
  s->CreatCar(p);
  EXPECT_EQ(Live(s), 1);
  EXPECT_FLOAT_EQ(s->createCarLimitLeft, 1.0f);
  // Not before start-up has allowed it.
  s->canUse = false;
  s->createCarLimitLeft = -1.0f;
  s->maxNpc = 10;
  s->CreatCar(p);
  EXPECT_EQ(Live(s), 1);
}

TEST_F(TrafficTest, AboutThreeAttemptsInTenSpawn) {
  BuildGrid();
  engine::Random::InitState(42);
  EasyTrafficSystem* s = Spawner();
  CreatCarTrigger* p = Point(s, lane["AB"]);
  s->maxNpc = 100000;
  int spawned = 0;
  for (int i = 0; i < 2000; ++i) {
    s->createCarLimitLeft = -1.0f;
    size_t before = s->npcInstanceList.size();
    s->CreatCar(p);
    spawned += s->npcInstanceList.size() > before ? 1 : 0;
  }
  EXPECT_NEAR(spawned / 2000.0, 0.3, 0.04);
}

TEST_F(TrafficTest, BrokenTemplatesAreLoggedAndSkipped) {
  BuildGrid();
  engine::LogCapture log;
  auto* s = GameObject::Create("Traffic")->AddComponent<EasyTrafficSystem>();
  s->canUse = true;
  s->createProbality = 1.0f;
  CreatCarTrigger* p = Point(s, lane["AB"]);
  // No template at all: one error, nothing spawned, no fault.
  s->CreatCar(p);
  s->createCarLimitLeft = -1.0f;
  s->CreatCar(p);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(s->npcInstanceList.empty());
  // A template without a body is named and dropped; the good one is used.
  auto* bodiless = GameObject::Create("Bodiless");
  bodiless->AddComponent<NpcCar>();
  bodiless->SetActive(false);
  auto* good = Car("Good");
  good->SetActive(false);
  s->npcPrefabLists = {Ref<GameObject>(bodiless), Ref<GameObject>(good)};
  s->createCarLimitLeft = -1.0f;
  s->CreatCar(p);
  ASSERT_EQ(s->npcInstanceList.size(), 1u);
  EXPECT_EQ(s->npcPrefabLists.size(), 1u);
  EXPECT_TRUE(log.Contains("\"Bodiless\" has no body"));
}

TEST_F(TrafficTest, TheZoneSpawnsAtAnEmptyPointOnly) {
  BuildGrid();
  engine::Random::InitState(3);
  EasyTrafficSystem* s = Spawner();
  s->createProbality = 1.0f;
  RoadLayers::IsolateTrafficZone();
  auto point = [&](engine::Spline* l) {
    CreatCarTrigger* p = Point(s, l);
    p->gameObject()->layer(RoadLayers::TrafficZone);
    auto* sphere = p->gameObject()->AddComponent<engine::SphereCollider>();
    sphere->isTrigger(true);
    sphere->radius(2.5f);
    return p;
  };
  CreatCarTrigger* empty = point(lane["AB"]);
  CreatCarTrigger* held = point(lane["DE"]);
  // A car parked in the second point.
  GameObject* parked = Car("Parked");
  parked->GetComponent<NpcCar>()->enabled(false);
  parked->transform()->position(held->transform()->position());
  Runtime::Step();
  Runtime::Step();
  ASSERT_EQ(held->occupyCars.size(), 1u);
  // The player's zone arrives over both points.
  auto* zone = GameObject::Create("CarMainTrigger");
  zone->layer(RoadLayers::TrafficZone);
  zone->AddComponent<engine::Rigidbody>()->isKinematic(true);
  auto* box = zone->AddComponent<engine::BoxCollider>();
  box->isTrigger(true);
  box->size({300, 30, 300});
  zone->transform()->position({120, 0, 60});
  Runtime::Step();
  Runtime::Step();
  ASSERT_EQ(Live(s), 1);
  EXPECT_NEAR(glm::length(s->npcInstanceList[0]->transform()->position() - empty->transform()->position()), 0.0f, 0.5f);
}

TEST_F(TrafficTest, ACarFollowsItsLaneThroughACrossingOnItsSide) {
  BuildGrid();
  engine::Random::InitState(11);
  GameObject* car = Car();
  auto* npc = car->GetComponent<NpcCar>();
  engine::Spline* start = lane["AB"];
  car->transform()->position(start->ControlPoint(0)->position());
  car->transform()->forward({1, 0, 0});
  npc->target = Ref<engine::SplineControlPoint>(start->ControlPoint(0));
  std::set<engine::Spline*> visited;
  float worstOffset = 0.0f;
  for (int f = 0; f < 60 * 40 && car; ++f) {
    Runtime::Step();
    if (!npc->target) break;
    engine::Spline* on = npc->target->spline();
    visited.insert(on);
    // On a lane's straight middle the car runs on its lane's centre line.
    glm::vec3 p = car->transform()->position();
    glm::vec3 a = on->ControlPoint(0)->position(), b = on->ControlPoint(on->ControlPointCount() - 1)->position();
    glm::vec3 d = glm::normalize(b - a);
    float along = glm::dot(p - a, d);
    if (along > 15.0f && along < glm::length(b - a) - 15.0f)
      worstOffset = std::max(worstOffset, glm::length((p - a) - d * along));
  }
  // It went on from AB to another lane, never back along BA.
  EXPECT_GE(visited.size(), 2u);
  EXPECT_FALSE(visited.count(lane["BA"]));
  EXPECT_LT(worstOffset, 1.0f);
  EXPECT_NEAR(npc->nowSpeed, npc->speed, 1e-3f);
}

TEST_F(TrafficTest, LaneEndsReachAndContinuations) {
  BuildGrid();
  engine::LogCapture log;
  engine::Random::InitState(5);
  // Three continuations are taken about equally often.
  auto* end = lane["AB"]->LastVisibleControlPoint();
  auto* info = end->GetComponent<TrafficCrossPointInfo>();
  info->nextPoints = {Ref<engine::SplineControlPoint>(lane["BC"]->ControlPoint(0)),
                      Ref<engine::SplineControlPoint>(lane["BE"]->ControlPoint(0)),
                      Ref<engine::SplineControlPoint>(lane["BA"]->ControlPoint(0))};
  std::map<engine::SplineControlPoint*, int> picks;
  for (int i = 0; i < 3000; ++i) ++picks[NpcCar::NextTarget(end)];
  ASSERT_EQ(picks.size(), 3u);
  for (auto& [cp, n] : picks) EXPECT_NEAR(n / 3000.0, 1.0 / 3.0, 0.04);
  // A middle point leads on along its lane.
  EXPECT_EQ(NpcCar::NextTarget(lane["AB"]->ControlPoint(1)), lane["AB"]->ControlPoint(2));
  // A target 5.9 m away on the level but 3 m below is reached.
  GameObject* car = Car();
  auto* npc = car->GetComponent<NpcCar>();
  npc->target = Ref<engine::SplineControlPoint>(lane["AB"]->ControlPoint(1));
  car->transform()->position(lane["AB"]->ControlPoint(1)->position() + glm::vec3(-5.9f, 3.0f, 0.0f));
  npc->Run(0.0f);
  EXPECT_EQ(npc->target.get(), lane["AB"]->ControlPoint(2));
  // A lane end without a way on ends every car there, with one error.
  info->nextPoints.clear();
  for (int k = 0; k < 2; ++k) {
    GameObject* c = Car();
    c->transform()->position(end->position());
    c->GetComponent<NpcCar>()->target = Ref<engine::SplineControlPoint>(end);
  }
  Runtime::Step();
  Runtime::Step();
  EXPECT_EQ(engine::FindObjectsOfType<NpcCar>().size(), 1u);  // the reach car only
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains("has no way on"));
}

TEST_F(TrafficTest, ACarBrakesForAnObstacleAndPicksUpAgain) {
  BuildGrid();
  GameObject* car = Car();
  auto* npc = car->GetComponent<NpcCar>();
  engine::Spline* l = lane["AB"];
  car->transform()->position(l->ControlPoint(1)->position());
  car->transform()->forward({1, 0, 0});
  npc->target = Ref<engine::SplineControlPoint>(l->ControlPoint(3));
  npc->rayDistance = 0.5f;
  npc->nowSpeed = 5.0f;
  // A wall 0.4 m ahead of the ray, moving with the car.
  auto* wall = GameObject::Create("Wall");
  wall->AddComponent<engine::BoxCollider>()->size({0.2f, 4, 4});
  auto place = [&] { wall->transform()->position(npc->ray->position() + glm::vec3(0.5f, 0, 0)); };
  place();
  float t = 0.0f;
  while (npc->nowSpeed > 0.0f && t < 1.0f) {
    Runtime::Step();
    place();
    t += engine::Time::deltaTime();
  }
  EXPECT_NEAR(t, 5.0f / 30.0f, 0.04f);
  EXPECT_TRUE(npc->detectedBarrier);
  engine::Object::Destroy(wall);
  t = 0.0f;
  while (npc->nowSpeed < npc->speed && t < 5.0f) {
    Runtime::Step();
    t += engine::Time::deltaTime();
  }
  EXPECT_NEAR(t, 5.0f / 3.0f, 0.05f);
}

TEST_F(TrafficTest, AHitStopsTheCarForFiveSeconds) {
  BuildGrid();
  GameObject* car = Car();
  auto* npc = car->GetComponent<NpcCar>();
  engine::Spline* l = lane["AB"];
  car->transform()->position(l->ControlPoint(0)->position());
  car->transform()->forward({1, 0, 0});
  npc->target = Ref<engine::SplineControlPoint>(l->ControlPoint(4));
  npc->nowSpeed = 5.0f;
  // Something without a body (a kerb, a wall) is no hit.
  engine::Collision wallHit;
  wallHit.collider_ = Ref<engine::Collider>(GameObject::Create("Kerb")->AddComponent<engine::BoxCollider>());
  npc->OnCollisionEnter(wallHit);
  EXPECT_EQ(npc->state, NpcCar::NpcCarState::run);
  // The player's truck is.
  auto* truck = GameObject::Create("Truck");
  engine::Collision truckHit;
  truckHit.rigidbody_ = Ref<engine::Rigidbody>(truck->AddComponent<engine::Rigidbody>());
  npc->OnCollisionEnter(truckHit);
  EXPECT_EQ(npc->state, NpcCar::NpcCarState::hit);
  EXPECT_EQ(npc->nowSpeed, 0.0f);
  glm::vec3 at = car->transform()->position();
  Runtime::RunSeconds(2.5);
  npc->OnCollisionEnter(truckHit);  // a second contact during the pause changes nothing
  Runtime::RunSeconds(2.4);
  EXPECT_EQ(npc->state, NpcCar::NpcCarState::hit);
  EXPECT_NEAR(glm::length(car->transform()->position() - at), 0.0f, 0.01f);
  Runtime::RunSeconds(0.2);
  EXPECT_EQ(npc->state, NpcCar::NpcCarState::run);
  Runtime::RunSeconds(1.0);  // 1.1 s of picking up at 3 per second
  EXPECT_NEAR(npc->nowSpeed, 3.3f, 0.15f);
}

TEST_F(TrafficTest, WheelsSpinAtTheirRollingRate) {
  BuildGrid();
  GameObject* car = Car();
  auto* npc = car->GetComponent<NpcCar>();
  auto* wheel = GameObject::Create("Wheel");
  wheel->transform()->SetParent(car->transform(), false);
  npc->wheels = {Ref<engine::Transform>(wheel->transform())};
  npc->wheelRadiu = 0.5f;
  npc->target = Ref<engine::SplineControlPoint>(lane["AB"]->ControlPoint(3));
  car->transform()->position(lane["AB"]->ControlPoint(0)->position());
  car->transform()->forward({1, 0, 0});
  npc->nowSpeed = npc->speed;  // 5 m/s on a 0.5 m wheel: 10 rad/s, about 573 degrees a second
  npc->Run(0.1f);
  EXPECT_NEAR(npc->wheelRotationSpeed, 10.0f * engine::Maths::Rad2Deg, 0.5f);
  EXPECT_NEAR(wheel->transform()->localEulerAngles().x, 57.3f, 0.5f);
}

TEST_F(TrafficTest, LeavingThePlayersZoneEndsACar) {
  BuildGrid();
  GameObject* car = Car();
  car->GetComponent<NpcCar>()->enabled(false);
  auto* other = GameObject::Create("SomeTrigger")->AddComponent<engine::BoxCollider>();
  auto* zone = GameObject::Create("CarMainTrigger")->AddComponent<engine::BoxCollider>();
  car->GetComponent<NpcCar>()->OnTriggerExit(*other);
  Runtime::Step();
  EXPECT_TRUE(car != nullptr && Ref<GameObject>(car));
  Ref<GameObject> ref(car);
  car->GetComponent<NpcCar>()->OnTriggerExit(*zone);
  Runtime::Step();
  EXPECT_FALSE(ref);
}

TEST_F(TrafficTest, ADroppedCarDrivesAfterLandingOrAfterItsTimeOut) {
  BuildGrid();
  engine::LogCapture log;
  struct Case {
    const char* groundTag;
    bool lands;
  } cases[] = {{"Ground", true}, {"Untagged", false}};
  for (const Case& c : cases) {
    auto* ground = GameObject::Create("Ground");
    ground->tag(c.groundTag);
    ground->AddComponent<engine::BoxCollider>()->size({50, 1, 50});
    ground->transform()->position({0, -0.5f, 500});
    GameObject* car = Car();
    car->SetActive(false);
    car->transform()->position({0, 1.0f, 500});
    car->GetComponent<engine::Rigidbody>()->useGravity(true);
    auto* npc = car->GetComponent<NpcCar>();
    npc->enabled(false);
    npc->target = Ref<engine::SplineControlPoint>(lane["AB"]->ControlPoint(0));
    auto* drop = car->AddComponent<NpcIntial>();
    int called = 0;
    drop->backAction = [&called] { ++called; };
    car->SetActive(true);
    Runtime::RunSeconds(1.5);  // fallen onto the ground after about 0.5 s, driving 0.5 s later
    EXPECT_EQ(npc->enabled(), c.lands) << c.groundTag;
    Runtime::RunSeconds(1.0);
    EXPECT_EQ(called, c.lands ? 1 : 0) << c.groundTag;
    EXPECT_EQ(drop->playOnce, !c.lands) << c.groundTag;
    // Without ground the time-out lands it, with a warning naming it.
    Runtime::RunSeconds(drop->landingTimeOut);
    EXPECT_TRUE(npc->enabled()) << c.groundTag;
    EXPECT_EQ(called, 1) << c.groundTag;
    engine::Object::Destroy(car);
    engine::Object::Destroy(ground);
    Runtime::Step();
  }
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(log.Contains("touched no ground"));
}

}  // namespace
