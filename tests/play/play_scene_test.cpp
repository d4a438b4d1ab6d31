// The play-scene controller and its HUD: the level clock, time-out and death
// zone fails (once), the win with stars and the credited bonus, the ad offer,
// pause rules, a level that cannot load, the clock text and the panels'
// numbers, the skip button.
#include <gtest/gtest.h>

#include "core/Data/GDERecords.h"
#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/data/DataTables.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/core/Format.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/tween/Tween.h"
#include "engine/vehicle/VehicleController.h"
#include "play/Career/CareerBigMap.h"
#include "play/CareerLoop.h"
#include "play/CarParkGameRule.h"
#include "play/CarParkUICtrl.h"
#include "play/EasyPrefabNode.h"
#include "play/MissionNode.h"
#include "core/ModeInfo.h"
#include "play/ParkArea.h"
#include "roads/MiniMap.h"
#include "ui/Overlays/MenuTipInfo.h"
#include "ui/Overlays/TipShow.h"
#include "ui/Tween/UITween.h"
#include "play/TrashcanCreator.h"
#include "play/Level/MissionInfo.h"
#include "play/Level/TrashcanConnectInfo.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/KelvorCarAnimator.h"
#include "machines/LevelTruck/TrashcanControl.h"
#include "engine/ads/Ads.h"
#include "services/OrvaneAdsManagers.h"
#include "services/SDKManager.h"
#include "support/TestSupport.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

namespace {

struct PlaySceneTest : ::testing::Test {
  testsupport::TempDir dir;
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.dataDir = dir.path();
    Runtime::Init(std::move(o));
    engine::DataTables::Reset();
    Main::initDataFlag = true;
    GDEDataExtensions::initDataFlag = true;
    // No ad ever fills unless a test says so.
    engine::ads::Ads::Reset();
    engine::ads::Ads::SetFillOverride(0.0);
    OrvaneAdsManagers::ResetStatics();
    SDKManager::ResetStatics();
    ModeInfo::GetSington()->IsInLevelMode(true);
  }
  void TearDown() override {
    Runtime::Shutdown();
    engine::DataTables::Reset();
    engine::ads::Ads::SetFillOverride(-1.0);
    engine::ads::Ads::Reset();
  }
  static engine::ui::Text* Text(const std::string& name) {
    return GameObject::Create(name)->AddComponent<engine::ui::Text>();
  }
  // The HUD with the texts and panels the checks read.
  CarParkUICtrl* Hud() {
    auto* g = GameObject::Create("HUD");
    g->SetActive(false);
    auto* ui = g->AddComponent<CarParkUICtrl>();
    ui->gameTimeText = Ref<engine::ui::Text>(Text("Clock"));
    ui->infoText = Ref<engine::ui::Text>(Text("Info"));
    ui->deathInfoTexts = {Ref<engine::ui::Text>(Text("DeathInfo"))};
    for (auto* panel : {&ui->pause, &ui->win, &ui->fail, &ui->winOneRewardPanel, &ui->winDoubleRewardPanel})
      *panel = Ref<GameObject>(GameObject::Create("Panel"));
    for (auto* p : {&ui->pause, &ui->win, &ui->fail}) (*p)->SetActive(false);
    ui->totalBonus = Ref<engine::ui::Text>(Text("Total"));
    ui->starBonue = Ref<engine::ui::Text>(Text("StarBonus"));
    ui->totalBonusD2 = Ref<engine::ui::Text>(Text("TotalD2"));
    auto* skip = GameObject::Create("Skip");
    ui->skipButton = Ref<engine::ui::Button>(skip->AddComponent<engine::ui::Button>());
    return ui;
  }
  // A level played from a content root built in code: `steps` plain steps.
  CarParkGameRule* Controller(int levelNumber, CarParkUICtrl* ui, bool withContent = true) {
    Main::Sington()->GetUserData()->nowlevel(levelNumber);
    auto* g = GameObject::Create("GameRule");
    g->SetActive(false);
    auto* rule = g->AddComponent<CarParkGameRule>();
    rule->loadScenename = "";
    rule->uiCtrl = Ref<CarParkUICtrl>(ui);
    ui->gameRule = Ref<CarParkGameRule>(rule);
    g->SetActive(true);
    ui->gameObject()->SetActive(true);
    return rule;
  }
  // A driven vehicle on a ground, for the pause and the death zone.
  engine::VehicleController* Car(CarParkGameRule* rule) {
    auto* ground = GameObject::Create("Ground");
    ground->transform()->position({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size({100, 1, 100});
    auto* car = GameObject::Create("Car");
    car->transform()->position({0, 1, 0});
    car->AddComponent<engine::Rigidbody>()->useGravity(false);
    auto* probe = GameObject::Create("ParkCube");
    probe->transform()->SetParent(car->transform(), false);
    auto* c = probe->AddComponent<engine::BoxCollider>();
    c->isTrigger(true);
    auto* vc = car->AddComponent<engine::VehicleController>();
    rule->userCar = Ref<engine::VehicleController>(vc);
    return vc;
  }
};

TEST_F(PlaySceneTest, MissingLevelContentFailsWithAMessage) {
  CarParkUICtrl* ui = Hud();
  engine::LogCapture cap;
  CarParkGameRule* rule = Controller(41, ui);
  Runtime::Step();
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "level 41 does not exist"));
  int aboutTheLevel = 0;  // one error names the level, nothing else fails over it
  for (auto& e : cap.Messages(engine::LogType::Error)) aboutTheLevel += e.find("41") != std::string::npos;
  EXPECT_EQ(aboutTheLevel, 1);
  EXPECT_TRUE(rule->isFail);
  EXPECT_EQ(ui->infoText->text(), "Level 41 could not be loaded");
  Runtime::RunSeconds(1.2);
  EXPECT_EQ(rule->gameState, GameState::fail);
  EXPECT_TRUE(ui->fail->activeSelf());
  EXPECT_EQ(TimeManager::scale(), 0.0f);
  EXPECT_EQ(SDKManager::lastInterstitial, VantorSystem::InterstitialAdPosition::GameFail);
}

// A level record without its time limit or its star thresholds (or with
// thresholds out of order) fails the level with a message before any content
// is built, with one error naming the record and the layout.
TEST_F(PlaySceneTest, ALevelRecordWithoutTimeOrStarsFailsWithAMessage) {
  struct Case {
    float time, g1, g2, g3;
  } cases[] = {{0, 9, 23, 36}, {90, 0, 23, 36}, {90, 9, 0, 36}, {90, 9, 23, 0}, {90, 9, 36, 23}, {30, 9, 23, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Format("Time {0} stars {1}/{2}/{3}", c.time, c.g1, c.g2, c.g3));
    CarParkUICtrl* ui = Hud();
    auto rec = Main::Sington()->GetNowLevelData(2);
    rec->Time(c.time);
    rec->g1st(c.g1);
    rec->g2st(c.g2);
    rec->g3st(c.g3);
    engine::LogCapture cap;
    CarParkGameRule* rule = Controller(2, ui);
    Runtime::Step();
    int named = 0;
    for (auto& e : cap.Messages(engine::LogType::Error))
      named += e.find("the record \"level2\" of the layout \"Level/Level2\" lacks") != std::string::npos;
    EXPECT_EQ(named, 1);
    EXPECT_TRUE(rule->isFail);
    EXPECT_FALSE(rule->levelTrashcanCreator);
    EXPECT_EQ(ui->infoText->text(), "Level 2 could not be loaded");
    engine::Object::DestroyImmediate(rule->gameObject());
    engine::Object::DestroyImmediate(ui->gameObject());
  }
}

// The level clock with a level loaded by hand (the content root is in code).
struct LevelClockTest : PlaySceneTest {
  CarParkGameRule* Start(int levelNumber) {
    ui = Hud();
    rule = Controller(levelNumber, ui);
    engine::LogCapture quiet;
    Runtime::Step();  // Start: no city in this test, so the content fails; the level is set up below
    engine::Tweens::Kill(rule);  // the pending fail of the missing content
    rule->isFail = false;
    rule->gameState = GameState::runing;
    // The record's clock and stars as these tests count with them (the
    // generated values change with the city).
    auto rec = Main::Sington()->GetNowLevelData(levelNumber);
    rec->Time(110.0f);
    rec->g1st(11.0f);
    rec->g2st(28.0f);
    rec->g3st(44.0f);
    rule->FreshNowLevelData();
    rule->time = rule->totalTime = rule->nowLevelData->Time();
    TimeManager::scale(1.0f);
    Runtime::Step();
    return rule;
  }
  CarParkUICtrl* ui = nullptr;
  CarParkGameRule* rule = nullptr;
};

// Level 5's record is set to 110 s with stars above 11, 28 and 44 (28 coins a
// star); its content needs the city, which these tests do not load.
TEST_F(LevelClockTest, ClockCountsDownStandsStillAndTimesOutOnce) {
  Start(5);
  EXPECT_FLOAT_EQ(rule->totalTime, 110.0f);
  Runtime::RunSeconds(2.0);
  EXPECT_NEAR(rule->time, 108.0f, 0.05f);
  rule->isAnimation = true;
  Runtime::RunSeconds(1.0);
  EXPECT_NEAR(rule->time, 108.0f, 0.05f);
  rule->isAnimation = false;
  ui->RefreshClock();
  EXPECT_EQ(ui->gameTimeText->text(), "01:47");
  rule->time = 0.01f;
  Runtime::RunFrames(2);
  EXPECT_TRUE(rule->isFail);
  EXPECT_EQ(ui->infoText->text(), "Time Out!");
  rule->CarDead2();  // a death zone after the fail: ignored
  EXPECT_EQ(ui->infoText->text(), "Time Out!");
  Runtime::RunSeconds(1.5);
  EXPECT_EQ(SDKManager::interstitialCount, 2);  // play, one fail
  // After the fail the clock counts up, never fails again.
  const float t = rule->time;
  TimeManager::scale(1.0f);
  Runtime::RunSeconds(0.5);
  EXPECT_GT(rule->time, t);
}

TEST_F(LevelClockTest, DeathZoneFailsOnceOnEntryAndExit) {
  Start(5);
  Car(rule);
  auto* zone = GameObject::Create("DeadZone");
  zone->transform()->position({0, 1, 30});
  auto* c = zone->AddComponent<engine::BoxCollider>();
  c->size({10, 10, 4});
  c->isTrigger(true);
  zone->AddComponent<DeadZone>();
  auto* car = rule->userCar->gameObject();
  car->transform()->position({0, 1, 30});
  Runtime::RunFrames(4);
  EXPECT_TRUE(rule->isFail);
  EXPECT_EQ(ui->infoText->text(), "Game Over!");
  car->transform()->position({0, 1, 0});
  Runtime::RunFrames(4);  // the exit calls again: nothing more
  Runtime::RunSeconds(1.5);
  EXPECT_EQ(SDKManager::interstitialCount, 2);
}

TEST_F(LevelClockTest, WinRatesStarsAndCreditsTheShownTotal) {
  Start(5);
  const int money = Main::Sington()->GetUserData()->money();
  rule->time = 30.0f;  // above 11 and 28, not 44: two stars
  rule->TestComplete();
  EXPECT_TRUE(rule->hasWin);
  EXPECT_EQ(rule->gameState, GameState::win);
  EXPECT_EQ(rule->StarsFor(30.0f), 2);
  EXPECT_EQ(rule->StarsFor(44.0f), 2);  // a time equal to a threshold does not earn it
  Runtime::RunSeconds(2.2);
  EXPECT_TRUE(ui->win->activeSelf());
  // 2 new stars x 28 coins, and 30 s x 1 coin: 86 shown and credited.
  EXPECT_EQ(ui->totalBonus->text(), "86");
  EXPECT_EQ(rule->creditedReward, 86);
  EXPECT_EQ(Main::Sington()->GetUserData()->money(), money + 86);
  EXPECT_EQ(Main::Sington()->GetNowLevelData(5)->nowStars(), 2);
  EXPECT_TRUE(Main::Sington()->GetNowLevelData(6)->isunlcok());
  // Pause after the win is refused, so the clock cannot start again.
  Car(rule);
  rule->ShowPause();
  EXPECT_EQ(rule->gameState, GameState::win);
  rule->HidePause();
  EXPECT_EQ(rule->gameState, GameState::win);
  EXPECT_EQ(TimeManager::scale(), 0.0f);
  // A second win changes nothing.
  rule->TestComplete();
  EXPECT_EQ(rule->creditedReward, 86);
}

// Best 2 stars before, 3 now, 50 coins a star and no coins a second: the
// video pays 50 x 62, the plain choice 50; each once.
TEST_F(LevelClockTest, AdOfferPaysTheStarBonusTimesSixtyTwoOnce) {
  Start(5);
  auto rec = Main::Sington()->GetNowLevelData(5);
  rec->money(50);
  rec->nowStars(2);
  rec->bounsRatio(0.0f);
  // A rewarded video fills.
  engine::ads::Ads::SetFillOverride(1.0);
  engine::ads::Ads::Init("test", {engine::ads::AdUnit::RewardedVideo});
  Runtime::RunSeconds(0.6);
  ASSERT_TRUE(SDKManager::IsRewardAdReady());
  rule->time = 50.0f;  // three stars, one of them new
  rule->TestComplete();
  Runtime::RunSeconds(2.2);
  EXPECT_TRUE(ui->winDoubleRewardPanel->activeSelf());
  EXPECT_FALSE(ui->winOneRewardPanel->activeSelf());
  EXPECT_EQ(rule->creditedReward, 0);
  EXPECT_EQ(CarParkGameRule::kDoubleRewardMultiplier, 62);
  EXPECT_EQ(ui->totalBonusD2->text(), "3100");
  // The win's interstitial goes first.
  Runtime::RunUntil([] { return engine::ads::Ads::showing() == nullptr; }, 1000);
  rule->GetDoubleRewardClicked();
  ASSERT_NE(engine::ads::Ads::showing(), nullptr) << "the video plays";
  Runtime::RunSeconds(engine::ads::Ads::settings().showSeconds + 0.1);  // the video plays to its end
  EXPECT_EQ(rule->creditedReward, 3100);
  EXPECT_EQ(ui->totalBonus->text(), "3100");
  EXPECT_TRUE(ui->winOneRewardPanel->activeSelf());
  rule->GetOneRewardClicked();  // the other one is gone now
  EXPECT_EQ(rule->creditedReward, 3100);
}

TEST_F(LevelClockTest, PauseOnlyWhileDrivingAndTheSkipButton) {
  Start(5);
  rule->ShowPause();  // no vehicle yet: refused
  EXPECT_EQ(rule->gameState, GameState::runing);
  engine::VehicleController* vc = Car(rule);
  vc->canControl = false;
  rule->ShowPause();
  EXPECT_EQ(rule->gameState, GameState::runing);
  vc->canControl = true;
  rule->ShowPause();
  EXPECT_EQ(rule->gameState, GameState::pause);
  EXPECT_EQ(TimeManager::scale(), 0.0f);
  EXPECT_TRUE(ui->pause->activeSelf());
  rule->HidePause();
  EXPECT_EQ(rule->gameState, GameState::runing);
  EXPECT_EQ(TimeManager::scale(), 1.0f);
  Runtime::RunSeconds(1.2);
  EXPECT_FALSE(ui->pause->activeSelf());

  // Skip button: the clock stops; shown only when skipping is allowed, and a
  // delayed show cancelled in time never shows.
  engine::Prefs::SetInt("MaxLevel", 5);  // above forbiddenSkipLevelCount (3)
  ui->skipButton->gameObject()->SetActive(false);
  EXPECT_TRUE(ui->ToggleSkipButton(true, 0.5f));
  EXPECT_TRUE(rule->isAnimation);
  Runtime::RunSeconds(0.2);
  ui->ToggleSkipButton(false, 0.0f);
  Runtime::RunSeconds(0.5);
  EXPECT_FALSE(ui->skipButton->gameObject()->activeSelf());
  engine::Prefs::SetInt("MaxLevel", 1);
  EXPECT_FALSE(ui->ToggleSkipButton(true, 0.0f));
  EXPECT_TRUE(rule->isAnimation);  // the clock still stops
  EXPECT_FALSE(ui->skipButton->gameObject()->activeSelf());
}

// The Level truck's arm wait goes through the play scene: the arm button
// shows, and pressing it runs the truck's continuation once; without an arm
// button the collect goes on at once.
TEST_F(LevelClockTest, ArmButtonResumesTheWaitingCollectOnce) {
  Start(5);
  ASSERT_EQ(MachinePlayScene::Current(), rule);
  ui->arcShapeActionButton = Ref<engine::ui::Button>(GameObject::Create("Arm")->AddComponent<engine::ui::Button>());
  ui->arcShapeActionButton->gameObject()->SetActive(false);
  int resumed = 0;
  rule->WaitForArm([&] { ++resumed; });
  engine::NotificationCenter::DefaultCenter().PostNotification(rule, "ArcShapeAction");
  EXPECT_TRUE(ui->arcShapeActionButton->gameObject()->activeSelf());
  EXPECT_EQ(resumed, 0);
  rule->ArcShapeActionButtonClick();
  rule->ArcShapeActionButtonClick();
  EXPECT_EQ(resumed, 1);
  ui->arcShapeActionButton = Ref<engine::ui::Button>();
  rule->WaitForArm([&] { ++resumed; });
  engine::NotificationCenter::DefaultCenter().PostNotification(rule, "ArcShapeAction");
  EXPECT_EQ(resumed, 2);
}

// A small level 1 played through the controller: the truck is placed at the
// origin, parks in the zone 40 m ahead for 2 s, and the level is won; left
// standing, the clock runs out. The layout stands in a copy of the assets.
constexpr const char* kParkAndWinLevel = R"({"objects": [{"id": "root", "name": "Level1", "components": [
  {"type": "EasyPrefabNode", "fields": {"assetName": "Level1", "nodeList": [
    {"name": "InitKelvor", "depth": 0, "position": [0, 0, 0], "prefab": {"asset": "Level/Steps/InitKelvor"},
     "exData": [{"Name": "initCarType", "type": "CarType", "value": "GarbageTruck"},
                {"Name": "offsetY", "type": "System.Single", "value": "0.3"}]},
    {"name": "ParkCar", "depth": 0, "position": [0, 0, 40], "prefab": {"asset": "Level/Steps/ParkCar"},
     "exData": [{"Name": "keepTime", "type": "System.Single", "value": "2"}]},
    {"name": "Success", "depth": 0, "position": [0, 0, 0], "prefab": {"asset": "Level/Steps/Success"}, "exData": []}
  ]}},
  {"type": "TrashcanCreator"}]}]})";

struct MissionTest : PlaySceneTest {
  testsupport::TempDir assets;
  std::filesystem::path realRoot;
  void TearDown() override {
    if (!realRoot.empty()) engine::Assets::SetRoot(realRoot);
    PlaySceneTest::TearDown();
  }
  CarParkGameRule* Play() {
    namespace fs = std::filesystem;
    realRoot = engine::Assets::Root();
    for (const char* part : {"build.json", "data", "models", "resources", "sprites"})
      fs::copy(realRoot / part, assets / part, fs::copy_options::recursive);
    testsupport::WriteFile(assets / "resources/Level/Level1.json", kParkAndWinLevel);
    engine::Assets::SetRoot(assets.path());
    auto* ground = GameObject::Create("Ground");
    ground->transform()->position({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size({400, 1, 400});
    ui = Hud();
    rule = Controller(1, ui);
    Runtime::RunSeconds(1.0);  // the first step places the truck 0.5 s after the start
    return rule;
  }
  CarParkUICtrl* ui = nullptr;
  CarParkGameRule* rule = nullptr;
};

TEST_F(MissionTest, DriveParkAndWin) {
  Play();
  ASSERT_TRUE(rule->car);
  ASSERT_TRUE(rule->userCar);
  EXPECT_EQ(rule->nowControlType, NowControlCarType::garbagetruck);
  EXPECT_FALSE(rule->isFail);
  engine::Transform* truck = rule->car->transform();
  engine::Input::HoldAxis("Vertical", 0.6f);
  ASSERT_TRUE(Runtime::RunUntil([&] { return truck->position().z >= 40.0f; }, 60 * 30));
  engine::Input::ReleaseAxis("Vertical");
  engine::Input::HoldAxis("Jump", 1.0f);  // the cab holds the truck still
  ASSERT_TRUE(Runtime::RunUntil([&] { return rule->hasWin; }, 60 * 5));
  EXPECT_EQ(rule->gameState, GameState::win);
  EXPECT_GT(rule->time, 60.0f);
  Runtime::RunSeconds(2.2);
  EXPECT_TRUE(ui->win->activeSelf());
  EXPECT_EQ(Main::Sington()->GetNowLevelData(1)->nowStars(), 3);
  engine::Input::Reset();
}

TEST_F(MissionTest, StandingStillRunsOutOfTime) {
  Play();
  ASSERT_TRUE(rule->car);
  Runtime::RunSeconds(90.0);
  EXPECT_TRUE(rule->isFail);
  EXPECT_FALSE(rule->hasWin);
  EXPECT_EQ(ui->infoText->text(), "Time Out!");
}

TEST(PlaySceneHud, TimeTextAndPanelNumbers) {
  EXPECT_EQ(CarParkUICtrl::GetTimeString(125.7f), "02:05");
  EXPECT_EQ(CarParkUICtrl::GetTimeString(59.99f), "00:59");
  EXPECT_EQ(CarParkUICtrl::GetTimeString(3600.0f), "60:00");
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  Runtime::Init(std::move(o));
  auto* ui = GameObject::Create("HUD")->AddComponent<CarParkUICtrl>();
  auto text = [](const char* n) { return Ref<engine::ui::Text>(GameObject::Create(n)->AddComponent<engine::ui::Text>()); };
  ui->totalBonusD1 = text("a");
  ui->starBonueD2 = text("b");
  ui->totalBonusD2 = text("c");
  ui->starInfoPriceD2 = text("d");
  ui->timeBonusD2 = text("e");
  ui->SetDuBiInfo(100, 30, 2, 50, 15, 2, 62);
  EXPECT_EQ(ui->totalBonusD1->text(), "130");
  EXPECT_EQ(ui->starBonueD2->text(), "6200");
  EXPECT_EQ(ui->totalBonusD2->text(), "6230") << "the multiplied column's sum: what the video pays";
  EXPECT_EQ(ui->starInfoPriceD2->text(), "x3100");
  EXPECT_EQ(ui->timeBonusD2->text(), "30");
  ui->careerCanPrice = text("f");
  ui->careerCanReward = text("g");
  ui->careerFillPrice = text("h");
  ui->careerFillReward = text("i");
  ui->careerTotalReward = text("j");
  ui->OpenCareerResult(7, 4, 2, 8);
  EXPECT_EQ(ui->careerCanPrice->text(), "X4");
  EXPECT_EQ(ui->careerCanReward->text(), "28");
  EXPECT_EQ(ui->careerFillPrice->text(), "X8");
  EXPECT_EQ(ui->careerFillReward->text(), "16");
  EXPECT_EQ(ui->careerTotalReward->text(), "44");
  // The hint queue keeps a text once while it is queued.
  FreeModHit::showinfos().clear();
  FreeModHit::showtime().clear();
  FreeModHit::ShowHit("Gas low", 2.0f);
  FreeModHit::ShowHit("Gas low", 2.0f);
  EXPECT_EQ(FreeModHit::showinfos().size(), 1u);
  FreeModHit::showinfos().clear();
  FreeModHit::showtime().clear();
  Runtime::Shutdown();
}

// Career: the loop that exists is woken, the result panel shows its counts,
// the map guide opens the big map and shows at the first three starts only.
TEST_F(PlaySceneTest, CareerResultShowsTheLoopsCountsAndTheGuideOpensTheBigMap) {
  ModeInfo::GetSington()->IsInCareerMode(true);
  auto* loopObj = GameObject::Create("CareerLoop");
  loopObj->SetActive(false);
  auto* loop = loopObj->AddComponent<CareerManager>();
  loop->hasClearCanNum = 7;
  loop->hasClearFillNum = 2;
  auto* bigMap = GameObject::Create("BigMap");
  bigMap->SetActive(false);
  auto* map = bigMap->AddComponent<CareerUIManaget>();
  map->careermanager = Ref<CareerManager>(loop);

  for (int start = 1; start <= 4; ++start) {
    CarParkUICtrl* ui = Hud();
    for (auto* t : {&ui->careerCanPrice, &ui->careerCanReward, &ui->careerFillReward, &ui->careerTotalReward})
      *t = Ref<engine::ui::Text>(Text("CareerText"));
    engine::LogCapture cap;
    CarParkGameRule* rule = Controller(1, ui);
    Runtime::Step();
    EXPECT_EQ(rule->uiManager.get(), map);  // the scene's big map
    EXPECT_TRUE(loopObj->activeSelf());
    EXPECT_FALSE(cap.Contains("Level/CareerLevel"));
    Runtime::RunSeconds(3.5);  // the opening mask fades
    TipShow* tip = engine::FindObjectOfType<TipShow>();
    EXPECT_EQ(engine::Prefs::GetInt("CareerMapHasOpen", 0), std::min(start, 3));
    if (start <= 3) {
      ASSERT_NE(tip, nullptr) << "start " << start;
      ASSERT_TRUE(tip->targetButton && tip->destroyButton);
      tip->destroyButton->onClick.Invoke();  // the close button's actions are removed
      Runtime::Step();
      ASSERT_EQ(engine::FindObjectOfType<TipShow>(), tip);
      tip->targetButton->onClick.Invoke();  // the guide's own button opens the big map
      EXPECT_TRUE(bigMap->activeSelf());
      bigMap->SetActive(false);
      Runtime::Step();
      EXPECT_EQ(engine::FindObjectOfType<TipShow>(), nullptr);
    } else {
      EXPECT_EQ(tip, nullptr);
    }
    rule->OpenResultPanel();
    EXPECT_EQ(ui->careerCanPrice->text(), "X4");
    EXPECT_EQ(ui->careerCanReward->text(), "28");
    EXPECT_EQ(ui->careerFillReward->text(), "16");
    EXPECT_EQ(ui->careerTotalReward->text(), "44");
    engine::Object::Destroy(rule->gameObject());
    engine::Object::Destroy(ui->gameObject());
    Runtime::Step();
  }
  // With no loop known to the big map, the shipped career content is made
  // and becomes the map's loop; a fresh run's result is zero.
  map->careermanager = {};
  CarParkUICtrl* ui = Hud();
  ui->careerTotalReward = Ref<engine::ui::Text>(Text("CareerTotal"));
  CarParkGameRule* rule = Controller(1, ui);
  Runtime::Step();
  Runtime::Step();
  ASSERT_TRUE(map->careermanager);
  EXPECT_NE(map->careermanager.get(), loop);
  engine::LogCapture cap;
  rule->OpenResultPanel();
  EXPECT_FALSE(cap.Contains(engine::LogType::Error, "OpenResultPanel: no career loop"));
  EXPECT_EQ(ui->careerTotalReward->text(), "0");
}

// A map switch empties the map to show of its stale icons, and the points
// register on it anew when "AddToAnotherMap" is posted.
TEST_F(PlaySceneTest, MapSwitchEmptiesTheMapToShow) {
  CarParkUICtrl* ui = Hud();
  CarParkGameRule* rule = Controller(1, ui);
  Runtime::Step();
  auto* hud = GameObject::Create("HudMap", nullptr, true);
  hud->SetActive(false);
  auto* mm = hud->AddComponent<MiniMap>();
  auto* point = GameObject::Create("Point")->AddComponent<MiniMapPoint>();
  Runtime::Step();  // the point observes "AddToAnotherMap"
  mm->AddPoint(point);
  Ref<engine::ui::Image> stale = point->inMiniMapUI;
  ASSERT_TRUE(stale);
  rule->minimap = Ref<GameObject>(hud);
  rule->ToogleUIMiniMap(true);
  Runtime::Step();
  EXPECT_EQ(stale.get(), nullptr);  // the old icon is destroyed
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(MiniMap::single.get(), mm);  // enabled again as the current map
  ASSERT_EQ(mm->points.size(), 1u);      // and the point is on it again
  Ref<engine::ui::Image> icon = point->inMiniMapUI;
  ASSERT_TRUE(icon);
  // Already shown: nothing changes.
  rule->ToogleUIMiniMap(true);
  Runtime::Step();
  EXPECT_EQ(point->inMiniMapUI.get(), icon.get());
  EXPECT_EQ(mm->points.size(), 1u);
}

// The empty-truck warning is not shown again while that same tip is still
// moving in, nor at level 3 or below.
TEST_F(PlaySceneTest, EmptyTruckWarningSkipsWhileTheSameTipIsStillMoving) {
  struct Case {
    int level;
    bool sameText, moving, shown;
  };
  for (const Case& c : {Case{4, true, true, false}, Case{4, true, false, true}, Case{4, false, true, true},
                        Case{3, false, false, false}}) {
    CarParkUICtrl* ui = Hud();
    CarParkGameRule* rule = Controller(c.level, ui);
    Runtime::Step();
    rule->emptyKelvorCurrentTrashWeightList = {"The truck is empty", "Go on"};
    const std::string warning = CarParkGameRule::StringArrayMeessage(rule->emptyKelvorCurrentTrashWeightList, true);
    auto* tipObj = GameObject::Create("CapacityTip");
    auto* tip = tipObj->AddComponent<MenuTipInfo>();
    tip->infoTextMesh = Ref<engine::ui::Text>(tipObj->AddComponent<engine::ui::Text>());
    auto* tween = tipObj->AddComponent<UITween>();
    tip->infoTween = Ref<UITween>(tween);
    rule->kelvorCapacityTips = Ref<MenuTipInfo>(tip);
    tip->infoTextMesh->text(c.sameText ? warning : "Other tip");
    tween->isTweening = c.moving;
    rule->KelvorEmptyWarning(engine::Notification{});
    tip->infoTextMesh->text("Marker");
    Runtime::RunSeconds(1.5);
    EXPECT_EQ(tip->infoTextMesh->text(), c.shown ? warning : "Marker")
        << "level " << c.level << " same " << c.sameText << " moving " << c.moving;
    engine::Object::Destroy(rule->gameObject());
    engine::Object::Destroy(ui->gameObject());
    engine::Object::Destroy(tipObj);
    Runtime::Step();
  }
}

}  // namespace

namespace {

// After a collect the heaviest can of the can table is weighed against the
// room left (capacity 50 here): the time-to-clear tip shows only when it does
// not fit.
TEST_F(PlaySceneTest, RoomCheckAfterACollectWeighsTheHeaviestCanAgainstTheRoomLeft) {
  struct Case {
    float load, heaviest;
    bool tip;
  };
  for (const Case& c : {Case{0, 30, false}, Case{25, 30, true}, Case{20, 30, false}, Case{45, 10, true}}) {
    CarParkUICtrl* ui = Hud();
    CarParkGameRule* rule = Controller(5, ui);
    {
      engine::LogCapture quiet;  // no city: the level content fails to load
      Runtime::Step();
    }
    auto* infoObj = GameObject::Create("Mission");
    auto* info = infoObj->AddComponent<MissionInfo>();
    info->kelvorFullCapacityValue = 50.0f;
    rule->levelMissionInfo = Ref<MissionInfo>(info);
    auto* truckObj = GameObject::Create("Kelvor");
    auto* truck = truckObj->AddComponent<KelvorBehaviourControl>();
    truck->load.capacity(50.0f);
    truck->load.Change(c.load, 0.0f, 0.0f);
    rule->kelvor = Ref<KelvorBehaviourControl>(truck);
    auto* tableObj = GameObject::Create("CanTable");
    auto* table = tableObj->AddComponent<TrashcanLoader>();
    for (float w : {c.heaviest * 0.5f, c.heaviest}) {
      auto* can = GameObject::Create("Can");
      auto* control = can->AddComponent<TrashcanControl>();
      control->trashWeight = w;
      auto* zone = can->AddComponent<TrashcanConnectInfo>();
      zone->targetTranscan = Ref<TrashcanControl>(control);
      table->trashcanConnectInfoPrefabList.emplace_back(zone);
    }
    rule->timeToClearTrashStrList = {"Time to unload"};
    auto* tipObj = GameObject::Create("CapacityTip");
    auto* tip = tipObj->AddComponent<MenuTipInfo>();
    tip->infoTextMesh = Ref<engine::ui::Text>(tipObj->AddComponent<engine::ui::Text>());
    tip->infoTween = Ref<UITween>(tipObj->AddComponent<UITween>());
    rule->kelvorCapacityTips = Ref<MenuTipInfo>(tip);
    Runtime::RunSeconds(0.1);
    engine::NotificationCenter::DefaultCenter().PostNotification(truck, "CheckKelvorRemainCapacity");
    Runtime::RunSeconds(1.5);
    EXPECT_EQ(tip->infoTextMesh->text() == "Time to unload", c.tip) << "load " << c.load << " can " << c.heaviest;
    for (GameObject* g : {rule->gameObject(), ui->gameObject(), tipObj, tableObj, truckObj, infoObj})
      engine::Object::Destroy(g);
    Runtime::Step();
  }
}

// "ClearTrash" (the end of the backward drive at the station) gives the
// truck's animator its backward pivot: the sender's place.
TEST_F(PlaySceneTest, ClearTrashKeepsTheSendersTransformAsTheBackwardPivot) {
  CarParkUICtrl* ui = Hud();
  CarParkGameRule* rule = Controller(5, ui);
  {
    engine::LogCapture quiet;
    Runtime::Step();
  }
  auto* car = GameObject::Create("Truck");
  auto* animator = car->AddComponent<KelvorCarAnimator>();
  rule->car = Ref<GameObject>(car);
  ui->clearTrashButton = Ref<engine::ui::Button>(GameObject::Create("Clear")->AddComponent<engine::ui::Button>());
  auto* end = GameObject::Create("PathEnd");
  auto* sender = end->AddComponent<engine::ui::Text>();  // any component of the path's end point
  engine::NotificationCenter::DefaultCenter().PostNotification(sender, "ClearTrash");
  EXPECT_EQ(animator->backwardPivotTransform.get(), end->transform());
  EXPECT_TRUE(ui->clearTrashButton->gameObject()->activeSelf()) << "the unload button waits for the player";
}

}  // namespace
