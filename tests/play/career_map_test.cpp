// The career big map in the shipped play scene: a tap on the mini map opens
// it with the markers of the phase (cans while the truck has room, the
// station with a load, the landfill for the loader), at their map positions
// and with the player in the middle; zoom steps and their limits; routing to
// a tapped marker and its copy on the map; the teleport for coins (paid only
// with the balance there) keeping the heading, and none without a target;
// closing gives back the time scale asked for before; the can guide at most
// as often as the HUD's tip and never after a close; bad markers and
// selections are logged once and change nothing.
#include <gtest/gtest.h>

#include "core/Data/GDERecords.h"
#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "core/ModeInfo.h"
#include "core/TimeManager.h"
#include "engine/ads/Ads.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Selectable.h"
#include "play/Career/CareerBigMap.h"
#include "play/Career/CareerStops.h"
#include "play/CareerLoop.h"
#include "play/CarParkGameRule.h"
#include "roads/MiniMap.h"
#include "services/SDKManager.h"
#include "roads/TrafficNavigation.h"
#include "support/TestSupport.h"
#include "ui/Overlays/TipShow.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

namespace {

struct CareerMapTest : ::testing::Test {
  testsupport::TempDir dir;
  CareerManager* loop = nullptr;
  CarParkGameRule* rule = nullptr;
  CareerUIManaget* map = nullptr;

  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.dataDir = dir.path();
    o.seed = 3;
    Runtime::Init(std::move(o));
    engine::ads::Ads::Reset();
    engine::ads::Ads::SetFillOverride(0.0);  // no video ever ready
    engine::DataTables::Reset();
    Main::initDataFlag = true;
    GDEDataExtensions::initDataFlag = true;
    ModeInfo::GetSington()->IsInCareerMode(true);
    engine::Prefs::SetInt("CareerMapHasOpen", 3);  // the HUD's own guide is done
    engine::SceneManager::LoadScene("ingame");
    for (int i = 0; i < 600 && !loop; ++i) {
      Runtime::Step();
      loop = engine::FindObjectOfType<CareerManager>();
    }
    ASSERT_TRUE(loop);
    Runtime::RunSeconds(4.0);  // the opening's black screen
    rule = CarParkGameRule::single.get();
    ASSERT_TRUE(rule && rule->car && rule->uiManager);
    map = rule->uiManager.get();
  }
  void TearDown() override {
    engine::ads::Ads::SetFillOverride(-1.0);
    engine::ads::Ads::Reset();
    Runtime::Shutdown();
    engine::DataTables::Reset();
  }
  void Open() {
    map->gameObject()->SetActive(false);
    MiniMap::openCareerMap();  // what a press on the mini map does
    Runtime::Step();
  }
  static bool Shown(const Ref<engine::ui::Image>& m) { return m && m->gameObject()->activeInHierarchy(); }
  static glm::vec2 At(const Ref<engine::ui::Image>& m) { return m->rectTransform()->anchoredPosition(); }
  static glm::vec2 Flat(const glm::vec3& w) { return {w.x, w.z}; }
};

TEST_F(CareerMapTest, TheMiniMapOpensTheBigMapWithTheMarkersOfThePhase) {
  ASSERT_TRUE(MiniMap::single);
  ASSERT_TRUE(map->imagePlayer && map->map);
  engine::LogCapture cap;
  Open();
  ASSERT_TRUE(map->gameObject()->activeInHierarchy());
  // Every can has a marker; the offered ones are shown and tappable.
  const std::size_t cans = loop->showGarbageCan.size() + loop->hideGarbageCan.size() + loop->lastShowGarbageCan.size();
  EXPECT_EQ(map->garageCanUI.size(), cans);
  for (auto& can : loop->showGarbageCan) {
    Ref<engine::ui::Image> marker(can->imageInMap->GetComponent<engine::ui::Image>());
    EXPECT_TRUE(Shown(marker));
    EXPECT_EQ(At(marker), Flat(can->transform()->position()));
    EXPECT_TRUE(marker->gameObject()->GetComponent<engine::ui::Button>()->interactable());
    EXPECT_EQ(marker->sprite.get(), map->fullGarageSprite.get());
  }
  for (auto& can : loop->hideGarbageCan) EXPECT_FALSE(can->imageInMap->activeSelf());
  ASSERT_EQ(map->garageStationUI.size(), loop->allClearPoints.size());
  ASSERT_EQ(map->tianMainUI.size(), loop->allLoaderClearPoints.size());
  EXPECT_EQ(At(map->garageStationUI[0]), Flat(loop->allClearPoints[0]->transform()->position()));
  // An empty truck: cans, no station, no landfill; the player in the middle.
  EXPECT_TRUE(map->garbageCanGroup->activeInHierarchy());
  EXPECT_FALSE(Shown(map->garageStationUI[0]));
  EXPECT_FALSE(Shown(map->tianMainUI[0]));
  EXPECT_EQ(At(map->imagePlayer), Flat(rule->car->transform()->position()));
  EXPECT_EQ(map->map->anchoredPosition(), -At(map->imagePlayer));
  EXPECT_FALSE(map->wtachAdToTargetPoint->activeSelf());
  // A full truck: the station, and no can group.
  loop->nowGarageNUm = loop->maxCollectGarageNUm;
  Open();
  EXPECT_TRUE(Shown(map->garageStationUI[0]));
  EXPECT_TRUE(map->stationGroup->activeInHierarchy());
  EXPECT_FALSE(map->garbageCanGroup->activeInHierarchy());
  // The loader: the landfill only.
  rule->nowControlType = NowControlCarType::loader;
  Open();
  EXPECT_TRUE(Shown(map->tianMainUI[0]));
  EXPECT_FALSE(Shown(map->garageStationUI[0]));
  EXPECT_FALSE(Shown(map->garageCanUI[0]));
  EXPECT_FALSE(map->garbageCanGroup->activeInHierarchy());
  EXPECT_FALSE(cap.Contains(engine::LogType::Error, ""));
}

TEST_F(CareerMapTest, ZoomStopsAtItsLimitsAndMarkersKeepTheirSize) {
  Open();
  for (int i = 0; i < 3; ++i) map->BiggerButtonClicked(2.0f);
  EXPECT_FLOAT_EQ(map->nowscale, 5.0f);  // 8 capped at 5
  EXPECT_EQ(map->center->localScale(), glm::vec3(5.0f));
  Open();
  // Can markers take the zoom at every opening; unload markers keep the first.
  EXPECT_FLOAT_EQ(map->garageCanUI[0]->transform()->localScale().x, 0.2f);
  EXPECT_FLOAT_EQ(map->garageStationUI[0]->transform()->localScale().x, 1.0f);
  for (int i = 0; i < 10; ++i) map->SmallerButtonClicked(2.0f);
  EXPECT_FLOAT_EQ(map->nowscale, 0.2f);
}

TEST_F(CareerMapTest, AStationMarkerRoutesThereAndTheCoinTeleportPaysOnlyWithTheCoins) {
  loop->nowGarageNUm = 1;
  Open();
  auto user = Main::Sington()->GetUserData();
  ASSERT_TRUE(Shown(map->garageStationUI[0]));
  map->MapImageClicked(map->garageStationUI[0].get());
  CareerClearGarbage* unload = loop->allClearPoints[0].get();
  EXPECT_EQ(rule->nowtarget.get(), unload->gameObject());
  EXPECT_EQ(map->selectToTarget.get(), unload->passTransform.get());
  EXPECT_TRUE(map->wtachAdToTargetPoint->activeSelf());
  SekectMapPoint* chosen = map->garageStationUI[0]->gameObject()->GetComponent<SekectMapPoint>();
  EXPECT_TRUE(chosen->selected->gameObject()->activeSelf());
  // The route is copied onto the big map, at one unit per metre.
  Open();
  ASSERT_TRUE(map->trafficGroupCopy);
  EXPECT_FLOAT_EQ(map->trafficGroupCopy->transform()->localScale().x, 1.0f / MiniMap::single->scale);
  // No video ready: the coin button shows while the coins are there.
  ASSERT_FALSE(SDKManager::IsRewardAdReady());
  ASSERT_TRUE(map->wtachAdToTargetPoint->activeInHierarchy()) << "the kept choice offers the teleport again";
  user->money(50);
  Runtime::Step();
  EXPECT_FALSE(map->useMoneyButton->activeSelf());
  engine::LogCapture cap;
  const glm::vec3 before = rule->car->transform()->position();
  map->UseMoneyToPoint();  // without the coins: nothing paid, nowhere gone
  EXPECT_EQ(user->money(), 50);
  EXPECT_EQ(rule->car->transform()->position(), before);
  EXPECT_TRUE(map->gameObject()->activeSelf());
  user->money(100);
  Runtime::Step();
  EXPECT_TRUE(map->useMoneyButton->activeSelf());
  const glm::quat heading = rule->car->transform()->rotation();
  map->UseMoneyToPoint();
  EXPECT_EQ(user->money(), 10);
  const glm::vec3 target = unload->passTransform->position() + glm::vec3(0, 1, 0);
  EXPECT_LT(glm::distance(rule->car->transform()->position(), target), 1e-3f);
  EXPECT_EQ(rule->car->transform()->rotation(), heading);
  EXPECT_FALSE(map->gameObject()->activeSelf());
  EXPECT_FALSE(cap.Contains(engine::LogType::Error, "stop")) << "a normal teleport is no error";
}

TEST_F(CareerMapTest, BadMarkersSelectionsAndTargetsAreLoggedOnceAndChangeNothing) {
  loop->nowGarageNUm = 1;
  Open();
  engine::LogCapture cap;
  const glm::vec3 before = rule->car->transform()->position();
  map->selectToTarget.reset();
  map->VehicleToPoint();  // a teleport to nowhere
  EXPECT_EQ(rule->car->transform()->position(), before);
  EXPECT_TRUE(map->gameObject()->activeSelf());
  map->StationClicked(7);  // no such marker
  EXPECT_FALSE(map->wtachAdToTargetPoint->activeSelf());
  auto* stray = GameObject::Create("StrayMarker")->AddComponent<SekectMapPoint>();
  stray->GarbageCanButtonClicked();  // a marker standing for nothing
  EXPECT_EQ(cap.Count(engine::LogType::Error), 3);
  // The map still routes to a real marker.
  map->StationClicked(0);
  EXPECT_TRUE(map->wtachAdToTargetPoint->activeSelf());
}

TEST_F(CareerMapTest, EachListKeepsItsSelectionUntilThePhaseChanges) {
  loop->nowGarageNUm = 1;
  Open();
  map->StationClicked(0);
  ASSERT_TRUE(map->selectToTarget);
  Open();  // closing and opening keeps the choice
  EXPECT_EQ(map->selectToTarget.get(), loop->allClearPoints[0]->passTransform.get());
  map->buttonSlectedIndex = 5;  // stale
  rule->nowControlType = NowControlCarType::loader;
  Open();
  EXPECT_EQ(map->buttonSlectedIndex, 0);
  EXPECT_EQ(map->tianMaiSlectedIndex, 0);
  EXPECT_FALSE(map->selectToTarget) << "no unload target carried into the loader's phase";
  map->TianMaiButtonCLicked(0);
  EXPECT_EQ(map->selectToTarget.get(), loop->allLoaderClearPoints[0]->passTransform.get());
}

TEST_F(CareerMapTest, ClosingGivesBackTheTimeScaleAskedForBefore) {
  struct Case {
    float before;
  };
  for (Case c : {Case{1.0f}, Case{0.0f}, Case{0.5f}}) {
    TimeManager::scale(c.before);
    Open();
    map->SetTimePause();
    EXPECT_FLOAT_EQ(TimeManager::scale(), 0.0f);
    map->BackButtonClicked();
    EXPECT_FLOAT_EQ(TimeManager::scale(), c.before);
  }
  TimeManager::scale(1.0f);
}

TEST_F(CareerMapTest, TheCanGuideComesAsOftenAsTheHudTipAndNeverAfterAClose) {
  auto guides = [] { return engine::FindObjectsOfType<TipShow>(false).size(); };
  engine::Prefs::SetInt("CareerMapHasOpen", 1);
  engine::Prefs::SetInt("GarbageHasClicked", 0);
  Open();
  map->BackButtonClicked();  // closed before the guide's 1.5 s
  Runtime::RunSeconds(2.0);
  EXPECT_EQ(guides(), 0u);
  EXPECT_EQ(engine::Prefs::GetInt("GarbageHasClicked"), 0);
  Open();
  Runtime::RunSeconds(2.0);
  EXPECT_EQ(guides(), 1u);
  EXPECT_EQ(engine::Prefs::GetInt("GarbageHasClicked"), 1);
  Open();
  Runtime::RunSeconds(2.0);
  EXPECT_EQ(engine::Prefs::GetInt("GarbageHasClicked"), 1) << "not more often than the HUD's tip";
}

}  // namespace
