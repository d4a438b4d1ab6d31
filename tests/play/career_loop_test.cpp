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
