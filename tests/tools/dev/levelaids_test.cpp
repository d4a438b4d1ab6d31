// The developer unlock and the level-building aids.
#include "DevTestRuntime.h"
#include "core/Main.h"
#include "engine/data/DataTables.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Scene.h"
#include "tools/dev/LevelAids.h"
#include "tools/dev/UnlockAll.h"

namespace {

// Preferences and data tables are reached through static calls and so are shared between tests.
// The fixture resets them after the base set-up, so that money, levels or day values written by
// one test don't decide the result of the next.
struct LevelAidsTest : DevToolTest {
  void SetUp() override {
    DevToolTest::SetUp();
    engine::Prefs::DeleteAll();
    engine::DataTables::Reset();
    Main::initDataFlag = true;
  }
  void TearDown() override {
    DevToolTest::TearDown();
    engine::DataTables::Reset();
  }
};

TEST_F(LevelAidsTest, TheUnlockCountsBackPressesAndRunsOnce) {
  engine::Application::isPlaying(true);
  ASSERT_TRUE(UnlockAll::available());
  auto user = Main::Sington()->GetUserData();
  const int money = user->money();
  // If the player already had this amount, the check after the last press would prove nothing.
  ASSERT_NE(money, 999999999);
  auto* unlock = Make("Dev")->AddComponent<UnlockAll>();
  // The loop stops one press short of kUnlockCount, so money and level 40 must still be untouched
  // after it. The single press that follows is the one that unlocks.
  for (int i = 0; i + 1 < UnlockAll::kUnlockCount; ++i) {
    Press(engine::KeyCode::Escape);
    Steps(30);  // presses need not follow each other quickly
  }
  EXPECT_EQ(user->money(), money);
  EXPECT_FALSE(Main::Sington()->GetNowLevelData(40)->isunlcok());
  Press(engine::KeyCode::Escape);
  EXPECT_EQ(user->money(), 999999999);
  // The new amount must also have been written to the preferences, not just to the user data in
  // memory.
  EXPECT_EQ(engine::Prefs::GetInt("UserData_money"), 999999999);
  for (int n : {1, 2, 20, 40}) EXPECT_TRUE(Main::Sington()->GetNowLevelData(n)->isunlcok()) << n;
  // Any value other than the unlock amount would do here. One more press must leave the 5 alone,
  // and the counter stays at kUnlockCount instead of counting on.
  user->money(5);  // spent
  Press(engine::KeyCode::Escape);
  EXPECT_EQ(user->money(), 5);
  EXPECT_EQ(unlock->currentBackPressCount, UnlockAll::kUnlockCount);
}

TEST_F(LevelAidsTest, LevelCreatorKeepsFourAndStartsOnARemovedOne) {
  auto* c = Make("Creator")->AddComponent<LevelCreator>();
  std::vector<engine::GameObject*> missions;
  for (int i = 0; i < 6; ++i) {
    missions.push_back(Make("Mission" + std::to_string(i)));
    // Each mission stands at x = 10 times its index, so a position can be turned back into the
    // index of its mission.
    missions.back()->transform()->position({static_cast<float>(i * 10), 0, 0});
    c->missionlist.emplace_back(missions.back());
  }
  c->finallist = {Make("FinalA"), Make("FinalB")};
  auto* start = Make("Start");
  c->startpoint = start->transform();
  c->CreartLevel();
  int alive = 0;
  // Removed missions are destroyed objects, so the old pointers are only passed to IsAlive and not
  // followed.
  for (auto* m : missions) alive += engine::IsAlive(m) ? 1 : 0;
  EXPECT_EQ(alive, 4);
  const glm::vec3 p = start->transform()->position();
  EXPECT_FLOAT_EQ(p.y, 2.5f);
  // The test does not assume which two missions are removed. It reads the start's x instead: 30,
  // for example, means mission 3, and that one must be gone. The start is set at height 2.5, while
  // the missions stand at 0.
  const int at = static_cast<int>(p.x / 10);
  EXPECT_FALSE(engine::IsAlive(missions[static_cast<size_t>(at)]));  // the start's mission object went
  // Too few candidates: refused, nothing removed.
  auto* few = Make("Few")->AddComponent<LevelCreator>();
  few->missionlist = {Make("Only")};
  few->finallist = {Make("F")};
  engine::LogCapture log;
  few->CreartLevel();
  EXPECT_TRUE(log.Contains("too few"));
  EXPECT_EQ(few->missionlist.size(), 1u);
}

TEST_F(LevelAidsTest, ParkingPositionsRecordAndStampSelectedSlots) {
  auto* tool = Make("Parking");
  auto* park = tool->AddComponent<CreateCarParkPosition>();
  park->autoGenerate.resize(1);
  park->createObjectes = {Make("Car")};
  engine::LogCapture log;
  // Nothing has been recorded yet, so this call must just log the request to record the points
  // first.
  park->CreatePos();
  EXPECT_TRUE(log.Contains("请先记录点!"));
  for (int i = 0; i < 3; ++i) {
    auto* m = Make("Marker", tool);
    // The three markers are at x = 0, 1 and 2, so the x of a made object tells which slot it came
    // from.
    m->transform()->localPosition({static_cast<float>(i), 0, 1});
    park->CurrentRecoverPos.emplace_back(m->transform());
  }
  // Copies the markers' places into the first group's positionInfo. CreatePos works from these
  // records, so this has to come first.
  park->RecoverPos();
  ASSERT_EQ(park->autoGenerate[0].positionInfo.size(), 3u);
  park->SelectPos = {true, false, true, true};  // the fourth has no slot: skipped
  park->CreatePos();
  // Slots 0 and 2 are selected and recorded, so two objects are made. The list is packed: entry 1
  // belongs to slot 2, not to slot 1, hence x = 2.
  auto& made = park->autoGenerate[0].CreatePosition;
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1]->transform()->localPosition(), glm::vec3(2, 0, 1));
  park->ClearPos();
  EXPECT_TRUE(park->autoGenerate[0].CreatePosition.empty());
}

TEST_F(LevelAidsTest, OneDayLaterDatesTheLastClaimBack) {
  auto* bonus = Make("Bonus")->AddComponent<DailyBonusExample>();
  // Marks the reward as taken, so the 0 read at the end must come from OneDayLater.
  engine::Prefs::SetInt("HasGotReward", 1);
  // Set-up cleared the preferences, and the first call leaves NowDay at LocalDay(0). It takes a
  // second call to get to LocalDay(1), which is why the test makes two.
  bonus->OneDayLater();
  EXPECT_EQ(engine::Prefs::GetInt("NowDay"), DailyBonusExample::LocalDay(0));
  bonus->OneDayLater();
  EXPECT_EQ(engine::Prefs::GetInt("NowDay"), DailyBonusExample::LocalDay(1));
  EXPECT_EQ(engine::Prefs::GetInt("HasGotReward"), 0);
}

}  // namespace

namespace {

// The title scene carries the unlock: back presses there count.
TEST(UnlockOnTheTitle, TheShippedCoverSceneCountsBackPresses) {
  engine::Debug::SetConsole(false);
  engine::RuntimeOptions o;
  engine::Runtime::Init(std::move(o));
  engine::Application::isPlaying(true);
  engine::SceneManager::LoadScene("Cover");
  for (int i = 0; i < 5; ++i) engine::Runtime::Step();
  auto* unlock = engine::FindObjectOfType<UnlockAll>();
  ASSERT_NE(unlock, nullptr);
  // The press and the release each get a step of their own. The count must be 1 after both, so a
  // press counts once and its release does not.
  engine::Input::PressKey(engine::KeyCode::Escape);
  engine::Runtime::Step();
  engine::Input::ReleaseKey(engine::KeyCode::Escape);
  engine::Runtime::Step();
  EXPECT_EQ(unlock->currentBackPressCount, 1);
  engine::Runtime::Shutdown();
}

}  // namespace
