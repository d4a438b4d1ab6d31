// The career loop: the can pools (shown, hidden, recent) keep every can in
// exactly one list through refills, the rewards and experience with a
// level-up per can and the "Max" level, the capacity from the truck's
// record, saved keys out of range, a saved full load acted on at set-up; and
// the shipped career content in the city.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Data/GDERecords.h"
#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "play/Career/CareerStops.h"
#include "play/CareerLoop.h"
#include "play/CarParkGameRule.h"
#include "core/ModeInfo.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "play/GarbageStation/GarbageStationManager.h"
#include "play/GarbageStation/LandFillManage.h"
#include "play/ParkArea.h"
#include "support/TestSupport.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

namespace {

struct CareerLoopTest : ::testing::Test {
  testsupport::TempDir dir;
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.dataDir = dir.path();
    o.seed = 7;
    Runtime::Init(std::move(o));
    engine::DataTables::Reset();
    Main::initDataFlag = true;
    GDEDataExtensions::initDataFlag = true;
  }
  void TearDown() override {
    Runtime::Shutdown();
    engine::DataTables::Reset();
  }
  // A career root with `cans` cans (each with a parking zone object), no
  // station and no play scene.
  CareerManager* Loop(int cans, std::vector<int> expNeed) {
    auto* root = GameObject::Create("CareerLevel");
    root->SetActive(false);
    auto* m = root->AddComponent<CareerManager>();
    m->expNeed = std::move(expNeed);
    for (int i = 0; i < cans; ++i) {
      auto* c = GameObject::Create("Can" + std::to_string(i));
      c->transform()->SetParent(root->transform(), false);
      auto* zone = GameObject::Create("Zone");
      zone->transform()->SetParent(c->transform(), false);
      auto* can = c->AddComponent<CareerGarbageCan>();
      can->parkArea = Ref<ParkArea>(zone->AddComponent<ParkArea>());
    }
    return m;
  }
  static std::size_t Total(CareerManager* m) {
    return m->showGarbageCan.size() + m->hideGarbageCan.size() + m->lastShowGarbageCan.size();
  }
  static bool Shown(const Ref<CareerGarbageCan>& c) { return c->parkArea->gameObject()->activeSelf(); }
  // A can's collection as the park would end it: the zone hidden at the
  // park's success, then booked.
  static void Collect(CareerManager* m) {
    CareerGarbageCan* can = m->showGarbageCan.front().get();
    can->parkArea->gameObject()->SetActive(false);
    m->RemoveCurrentGarageCan(can);
  }
};

TEST_F(CareerLoopTest, PoolsRecycleAndRefillWithEveryCanInOneList) {
  engine::LogCapture quiet;
  CareerManager* m = Loop(30, {1000});
  m->gameObject()->SetActive(true);
  Runtime::Step();
  ASSERT_EQ(m->showGarbageCan.size(), 20u);
  ASSERT_EQ(m->hideGarbageCan.size(), 10u);
  m->maxCollectGarageNUm = 100;  // never full here
  for (auto& c : m->showGarbageCan) EXPECT_TRUE(Shown(c));
  for (auto& c : m->hideGarbageCan) EXPECT_FALSE(Shown(c));

  Ref<CareerGarbageCan> first = m->showGarbageCan.front();
  for (int k = 1; k <= 10; ++k) {
    Collect(m);
    EXPECT_EQ(Total(m), 30u) << "after can " << k;
    EXPECT_LE(m->lastShowGarbageCan.size(), 5u);
    if (k == 6) {
      // The sixth can sends the oldest of the recent five back to rest.
      EXPECT_NE(std::find(m->hideGarbageCan.begin(), m->hideGarbageCan.end(), first), m->hideGarbageCan.end());
      EXPECT_FALSE(Shown(first));
    }
    if (k < 10) EXPECT_EQ(m->showGarbageCan.size(), static_cast<std::size_t>(20 - k));
  }
  // The tenth leaves ten shown: a refill of ten, each reset and shown.
  EXPECT_EQ(m->showGarbageCan.size(), 20u);
  EXPECT_EQ(m->hideGarbageCan.size(), 5u);
  for (auto& c : m->showGarbageCan) EXPECT_TRUE(Shown(c));
  EXPECT_EQ(m->hasClearCanNum, 10);
}

TEST_F(CareerLoopTest, ASmallContentShowsEveryCanAndStopsRefillingWhenTheRestIsEmpty) {
  engine::LogCapture cap;
  CareerManager* m = Loop(12, {1000});
  m->gameObject()->SetActive(true);
  Runtime::Step();
  EXPECT_EQ(m->showGarbageCan.size(), 12u);
  EXPECT_TRUE(m->hideGarbageCan.empty());
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "fewer than 25"));
  m->maxCollectGarageNUm = 100;
  for (int k = 0; k < 12; ++k) Collect(m);
  EXPECT_EQ(Total(m), 12u);
  EXPECT_LE(m->lastShowGarbageCan.size(), 5u);
}

TEST_F(CareerLoopTest, RewardsExperienceAndOneLevelPerCanUpToMax) {
  engine::LogCapture quiet;
  CareerManager* m = Loop(30, {20, 5, 30});
  m->addExpOneCan = 10;
  m->gameObject()->SetActive(true);
  Runtime::Step();
  m->maxCollectGarageNUm = 100;
  const int money = Main::Sington()->GetUserData()->money();
  struct Step {
    int level, exp;
  } expected[] = {
      {0, 10}, {1, 0},  // exactly the entry: level up, nothing left
      {2, 5},           // worth two entries of 5: still one level, the rest carries
      {2, 15}, {2, 25}, {3, 5},  // 35 >= 30: the last level
      {3, 15}, {3, 25},          // "Max": experience keeps growing, no more levels
  };
  int n = 0;
  for (const Step& e : expected) {
    Collect(m);
    ++n;
    EXPECT_EQ(m->nowClearLevel, e.level) << "can " << n;
    EXPECT_EQ(m->nowClearExp, e.exp) << "can " << n;
    EXPECT_EQ(engine::Prefs::GetInt("NoeLevel"), e.level);
    EXPECT_EQ(engine::Prefs::GetInt("HasExp"), e.exp);
    EXPECT_EQ(engine::Prefs::GetInt("HasGetGarBageCan"), n);
  }
  EXPECT_EQ(Main::Sington()->GetUserData()->money(), money + 4 * n);
}

TEST_F(CareerLoopTest, CapacityComesFromTheTrucksRecordAndSavedKeysAreClamped) {
  auto car = Main::Sington()->GetNowCarData();
  ASSERT_TRUE(car);
  car->nowLevel(2);
  engine::Prefs::SetInt("NoeLevel", 9);
  engine::Prefs::SetInt("HasGetGarBageCan", 500);
  engine::LogCapture cap;
  CareerManager* m = Loop(30, {10, 20});
  m->gameObject()->SetActive(true);
  Runtime::Step();
  EXPECT_EQ(m->maxCollectGarageNUm, static_cast<int>(car->tankStart() + car->addTank() * 2.0f));
  EXPECT_EQ(m->nowClearLevel, 2);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "\"NoeLevel\" 9"));
  // A saved load at or above the capacity hides the cans at once.
  for (auto& c : m->showGarbageCan) EXPECT_FALSE(Shown(c));
}

// The shipped career content in the city: enough cans spread over it, the
// unload point on the station's lift and the landfill point in its site.
TEST(CareerContent, TheCareerLevelHoldsItsCansAndPointsInTheCity) {
  engine::Debug::SetConsole(false);
  Runtime::Init({});
  engine::SceneManager::LoadScene("scene1", engine::LoadSceneMode::Additive);
  Runtime::Step();
  GameObject* t = engine::Resources::LoadTemplate("Level/CareerLevel");
  ASSERT_TRUE(t);
  engine::LogCapture cap;
  GameObject* level = engine::Instantiate(t);
  Runtime::Step();
  auto* m = level->GetComponent<CareerManager>();
  ASSERT_TRUE(m);
  EXPECT_GE(CareerLoopTest::Total(m), 25u);
  EXPECT_EQ(m->showGarbageCan.size(), 20u);
  EXPECT_EQ(m->expNeed.size(), 5u);
  EXPECT_TRUE(std::is_sorted(m->expNeed.begin(), m->expNeed.end()));
  for (int type = 0; type < 4; ++type) EXPECT_TRUE(m->LoadTemplate(type)) << type;
  ASSERT_EQ(m->allClearPoints.size(), 1u);
  ASSERT_EQ(m->allLoaderClearPoints.size(), 1u);
  auto* station = engine::FindObjectOfType<GarbageStationManager>();
  ASSERT_TRUE(station && station->lift);
  glm::vec3 d = m->allClearPoints[0]->parkArea->transform()->position() - station->lift->transform()->position();
  EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 2.0f);
  // Every kind of can is offered somewhere.
  int kinds[4] = {};
  for (auto* c : level->GetComponentsInChildren<CareerGarbageCan>(true)) ++kinds[static_cast<int>(c->garbagetype)];
  for (int k : kinds) EXPECT_GT(k, 0);
  Runtime::Shutdown();
}

}  // namespace

namespace {

// The shipped play scene in Career mode: the loop starts at the station with
// the truck, a can is driven into (the truck placed in its zone) and
// collected with its skip, paying its coins and filling the truck by one.
struct CareerPlayTest : ::testing::Test {
  static bool Shown(const Ref<CareerGarbageCan>& c) { return c->parkArea->gameObject()->activeSelf(); }
  testsupport::TempDir dir;
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.dataDir = dir.path();
    o.seed = 3;
    Runtime::Init(std::move(o));
    engine::DataTables::Reset();
    Main::initDataFlag = true;
    GDEDataExtensions::initDataFlag = true;
    ModeInfo::GetSington()->IsInCareerMode(true);
  }
  void TearDown() override {
    Runtime::Shutdown();
    engine::DataTables::Reset();
  }
};

TEST_F(CareerPlayTest, ACanDrivenIntoIsCollectedAndBooked) {
  engine::LogCapture cap;
  engine::SceneManager::LoadScene("ingame");
  CareerManager* m = nullptr;
  for (int i = 0; i < 600 && !m; ++i) {
    Runtime::Step();
    m = engine::FindObjectOfType<CareerManager>();
  }
  ASSERT_TRUE(m);
  CarParkGameRule* rule = CarParkGameRule::single.get();
  Runtime::RunSeconds(2.0);
  ASSERT_TRUE(rule && rule->car);
  ASSERT_EQ(m->showGarbageCan.size(), 20u);
  EXPECT_GT(m->maxCollectGarageNUm, 0);
  // The truck starts at the station's start point.
  GarbageStationManager* station = m->Station();
  ASSERT_TRUE(station && station->garbageStartPoint);
  EXPECT_LT(glm::distance(rule->car->transform()->position(), station->garbageStartPoint->transform()->position()), 3.0f);

  const int money = Main::Sington()->GetUserData()->money();
  CareerGarbageCan* can = m->showGarbageCan.front().get();
  ASSERT_TRUE(can->targetGarbageCan);
  engine::Transform* model = can->targetGarbageCan->transform();
  engine::Transform* home = model->parent();
  const glm::vec3 spot = model->position();
  // The truck is put where the can's pull-in would leave it, at rest.
  auto* body = rule->car->GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(body);
  const glm::vec3 end = can->endPosition1->transform()->position();
  body->position(glm::vec3(end.x, rule->car->transform()->position().y, end.z));
  body->rotation(can->endPosition1->transform()->rotation());
  body->velocity(glm::vec3(0.0f));
  Runtime::RunSeconds(1.0);
  EXPECT_TRUE(can->doonce) << "the truck in the zone's centre is taken";
  // Park success after the zone's hold time, then the collect runs; a skip
  // ends it.
  for (int i = 0; i < 600 && !can->stopUpdate; ++i) Runtime::Step();
  ASSERT_TRUE(can->stopUpdate) << "the park never succeeded";
  rule->OnSkipKelvorAnimation();
  for (int i = 0; i < 600 && m->hasClearCanNum == 0; ++i) Runtime::Step();
  EXPECT_EQ(m->hasClearCanNum, 1);
  EXPECT_EQ(m->nowGarageNUm, 1);
  EXPECT_EQ(engine::Prefs::GetInt("HasGetGarBageCan"), 1);
  EXPECT_EQ(engine::Prefs::GetInt("HasExp"), 10);
  EXPECT_EQ(Main::Sington()->GetUserData()->money(), money + 4);
  EXPECT_EQ(m->lastShowGarbageCan.size(), 1u);
  // The arm hands the can back as a top-level object; it stands on its spot
  // again, out of the truck's way.
  EXPECT_EQ(model->parent(), home);
  EXPECT_LT(glm::distance(model->position(), spot), 0.01f);
  // The unload point is offered once the truck carries a can.
  ASSERT_EQ(m->allClearPoints.size(), 1u);
  EXPECT_TRUE(m->allClearPoints[0]->parkArea->gameObject()->activeSelf());
  EXPECT_TRUE(rule->userCar && rule->playerHasControl());

  // The truck drives onto the station's lift: the unload runs by itself,
  // empties the truck and hands over to the loader with the garbage.
  CareerClearGarbage* unload = m->allClearPoints[0].get();
  const glm::vec3 lift = unload->endPosition1->transform()->position();
  body->position(glm::vec3(lift.x, rule->car->transform()->position().y + 0.3f, lift.z));
  body->rotation(unload->endPosition1->transform()->rotation());
  body->velocity(glm::vec3(0.0f));
  for (int i = 0; i < 60 * 60 && rule->nowControlType != NowControlCarType::loader; ++i) Runtime::Step();
  ASSERT_EQ(rule->nowControlType, NowControlCarType::loader) << "the unload never switched to the loader";
  EXPECT_EQ(m->nowGarageNUm, 0);
  EXPECT_EQ(engine::Prefs::GetInt("HasGetGarBageCan"), 1 - 1);
  EXPECT_FALSE(unload->parkArea->gameObject()->activeSelf());
  ASSERT_EQ(m->allLoaderClearPoints.size(), 1u);
  EXPECT_TRUE(m->allLoaderClearPoints[0]->parkArea->gameObject()->activeSelf());
  for (auto& c : m->showGarbageCan) EXPECT_FALSE(Shown(c));
  EXPECT_FALSE(rule->specialSkipAction) << "the unload's skip handler does not outlive it";

  // The loader at the landfill: the cans come back at park success; a skip
  // of the dump pays the trip once and gives the truck back.
  for (int i = 0; i < 60 * 10 && !rule->playerHasControl(); ++i) Runtime::Step();
  CareerLoaderClearGarbage* dump = m->allLoaderClearPoints[0].get();
  auto* loaderBody = rule->car->GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(loaderBody);
  const glm::vec3 heap = dump->endPosition1->transform()->position();
  loaderBody->position(glm::vec3(heap.x, rule->car->transform()->position().y + 0.3f, heap.z));
  loaderBody->rotation(dump->endPosition1->transform()->rotation());
  loaderBody->velocity(glm::vec3(0.0f));
  for (int i = 0; i < 60 * 20 && !dump->stopUpdate; ++i) Runtime::Step();
  ASSERT_TRUE(dump->stopUpdate) << "the loader never parked at the landfill";
  for (auto& c : m->showGarbageCan) EXPECT_TRUE(Shown(c));
  const int beforeDump = Main::Sington()->GetUserData()->money();
  ASSERT_TRUE(rule->specialSkipAction);
  rule->OnSkipKelvorAnimation();
  for (int i = 0; i < 60 * 10 && rule->nowControlType != NowControlCarType::garbagetruck; ++i) Runtime::Step();
  EXPECT_EQ(rule->nowControlType, NowControlCarType::garbagetruck);
  EXPECT_EQ(m->hasClearFillNum, 1);
  Runtime::RunSeconds(5.0);
  EXPECT_EQ(Main::Sington()->GetUserData()->money(), beforeDump + 8) << "paid once";
}

}  // namespace
