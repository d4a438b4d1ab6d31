// The level map's lists (spawn points under key-named parents only, zones and
// points below the map, points near a target), its random picks in list
// order, a spawn point's replacement, and the two-place snap.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "play/Level/LevelMap.h"
#include "play/Level/TrashcanConnectInfo.h"
#include "play/ParkArea.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

namespace {

// Each test starts a runtime without the build list and makes its map from plain objects. Child()
// sets the position after the parent, so the given point is local to the parent, or a world
// position when the parent is null.
struct LevelMapTest : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
  }
  void TearDown() override { Runtime::Shutdown(); }
  static GameObject* Child(GameObject* parent, const std::string& name, glm::vec3 at = {}) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    g->transform()->localPosition(at);
    return g;
  }
};

TEST_F(LevelMapTest, SpawnPointsAreCollectedUnderKeyNamedParentsOnlyAndNotBelowAPoint) {
  // The tree is Points/MainStreet/A/Below, Points/Park/B and Points/Block/SideStreet/C. With the
  // key "Street" the search finds A and C: the key may be just a part of the parent's name, and
  // that parent need not sit directly under the root.
  GameObject* mapObj = GameObject::Create("Map");
  auto* map = mapObj->AddComponent<LevelMap>();
  EXPECT_EQ(LevelMap::GetInstance(), map);
  GameObject* root = Child(mapObj, "Points");
  map->root = Ref<engine::Transform>(root->transform());
  map->parentKeyStr = "Street";
  GameObject* street = Child(root, "MainStreet");
  auto* a = Child(street, "A", {10, 0, 0})->AddComponent<TrashMakerPoint>();
  Child(a->gameObject(), "Below")->AddComponent<TrashMakerPoint>();  // under a point: not looked at
  GameObject* park = Child(root, "Park");
  auto* b = Child(park, "B", {50, 0, 0})->AddComponent<TrashMakerPoint>();  // parent lacks the key
  GameObject* deep = Child(Child(root, "Block"), "SideStreet");
  auto* c = Child(deep, "C", {0, 5, 3})->AddComponent<TrashMakerPoint>();
  map->SearchChildrenTrashPointList();
  ASSERT_EQ(map->trashPointList.size(), 2u);
  EXPECT_EQ(map->trashPointList[0].get(), a);
  EXPECT_EQ(map->trashPointList[1].get(), c);
  map->SearchChildrenTrashPointList();  // not cleared first
  EXPECT_EQ(map->trashPointList.size(), 4u);

  // Every active point below the map.
  b->gameObject()->SetActive(false);
  // This list ignores the key and also takes points below other points: 4 in all, less B, which is
  // inactive.
  EXPECT_EQ(map->GetTrashPointList().size(), 3u);  // a, below, c

  // Near a target, horizontally.
  GameObject* target = GameObject::Create("Target");
  std::vector<Ref<TrashMakerPoint>> all = {Ref<TrashMakerPoint>(a), Ref<TrashMakerPoint>(b), Ref<TrashMakerPoint>(c)};
  auto near = LevelMap::GetAvailableTrashMakerPointList(10.0f, &all, target->transform());
  // A lies exactly 10 away and counts, so the limit is inclusive; C is 3 away on the ground, its
  // height of 5 left out; B is 50 away.
  ASSERT_EQ(near.size(), 2u);
  EXPECT_EQ(near[0].get(), a);
  EXPECT_EQ(near[1].get(), c);
  EXPECT_TRUE(LevelMap::GetAvailableTrashMakerPointList(10.0f, nullptr, target->transform()).empty());
}

TEST_F(LevelMapTest, RandomPicksKeepListOrderAndGiveNothingForNothing) {
  auto* map = GameObject::Create("Map")->AddComponent<LevelMap>();
  EXPECT_TRUE(map->RandomTrashFactoryParkArea(2).empty());
  EXPECT_EQ(map->RandomCarStartPoint(), nullptr);
  for (int i = 0; i < 5; ++i) {
    map->trashFactoryParkAreaList.emplace_back(GameObject::Create("Zone" + std::to_string(i))->AddComponent<ParkArea>());
    map->carStartPointsList.emplace_back(GameObject::Create("Start")->transform());
  }
  // Several seeds try several draws, and each must come back in list order: zones 3 and 1 as 1, 3.
  // The strict comparison also rules out the same zone twice.
  for (uint64_t seed : {1, 2, 3, 4}) {
    engine::Random::InitState(seed);
    auto two = map->RandomTrashFactoryParkArea(2);
    ASSERT_EQ(two.size(), 2u);
    auto index = [&](const Ref<ParkArea>& z) {
      return std::find(map->trashFactoryParkAreaList.begin(), map->trashFactoryParkAreaList.end(), z) -
             map->trashFactoryParkAreaList.begin();
    };
    EXPECT_LT(index(two[0]), index(two[1]));
    EXPECT_NE(map->RandomCarStartPoint(), nullptr);
  }
  EXPECT_TRUE(map->RandomTrashFactoryParkArea(0).empty());
  EXPECT_EQ(map->RandomTrashFactoryParkArea(9).size(), 5u);
}

TEST_F(LevelMapTest, ASpawnPointReplacesWhatStoodThere) {
  auto* point = GameObject::Create("Point")->AddComponent<TrashMakerPoint>();
  point->transform()->position({4, 0, 7});
  GameObject* templ = GameObject::Create("CanZone");
  templ->AddComponent<TrashcanConnectInfo>();
  TrashcanConnectInfo* first = point->SetTrashcanConnect(templ);
  ASSERT_TRUE(first);
  EXPECT_TRUE(point->isBusyNow);
  EXPECT_EQ(first->transform()->position(), glm::vec3(4, 0, 7));
  // The Ref turns false once its object is destroyed, which the raw pointer cannot show. The
  // destroy takes effect in the Step() after the second call.
  Ref<TrashcanConnectInfo> firstRef(first);
  TrashcanConnectInfo* second = point->SetTrashcanConnect(templ);
  Runtime::Step();
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(point->trashcanConnectInfo.get(), second);
  // The capture opens only now, so the one error belongs to the null template, for which the call
  // also returns null.
  engine::LogCapture cap;
  EXPECT_EQ(point->SetTrashcanConnect(nullptr), nullptr);
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
}

TEST_F(LevelMapTest, TheSnapGoesToThePlaceOfTheNearerMarker) {
  Child(nullptr, "Rubbish_Ctiy", {-700, 0, 500});
  Child(nullptr, "Rubbish_Country", {300, 0, -200});
  struct Case {
    glm::vec3 at;
    bool city;
  };
  // Each start is about 141 from its own marker and about 1082 from the other: (-600, 0, 400) is
  // 100 and 100 off the first marker, 900 and 600 off the second.
  for (Case c : {Case{{-600, 0, 400}, true}, Case{{200, 0, -100}, false}}) {
    auto* snap = GameObject::Create("CarPark")->AddComponent<AutoReviseCarPark>();
    snap->transform()->position(c.at);
    engine::LogCapture cap;
    Runtime::Step();
    // The snap ends at a position stored in the component, not at the marker itself; the marker
    // only decides which of the two it is.
    EXPECT_EQ(snap->transform()->position(), c.city ? snap->ctiypos : snap->countrypos);
    EXPECT_TRUE(cap.Contains("修正位置完毕"));
  }
  // Without the markers: one error, nothing moves.
  engine::Object::Destroy(GameObject::Find("Rubbish_Country"));
  // Only one of the two markers is removed, and that is enough to stop the snap. This frame lets
  // the destroy take effect before the new component starts.
  Runtime::Step();
  auto* snap = GameObject::Create("CarPark")->AddComponent<AutoReviseCarPark>();
  snap->transform()->position({1, 2, 3});
  engine::LogCapture cap;
  Runtime::Step();
  EXPECT_EQ(snap->transform()->position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
}

}  // namespace
