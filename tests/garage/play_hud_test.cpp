// The shipped play scene "ingame" at level 1 as a player meets it: the camera
// behind the truck in each driving view and back behind it after an action
// view, the pause panel (back key, resume, restart, garage), the fail panel
// with its buttons and the skip-level video, the win panel's columns and
// buttons, and the level clock standing still under an ad.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GarageFixture.h"

#include "core/ModeInfo.h"
#include "core/TimeManager.h"
#include "engine/ads/Ads.h"
#include "engine/analytics/Analytics.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "machines/Cameras/SmoothFollow.h"
#include "play/CarParkGameRule.h"
#include "play/CarParkUICtrl.h"
#include "play/InGameTutorial.h"
#include "play/RewardFeedback.h"
#include "services/AnalyticsEvent.h"
#include "services/OrvaneAdsManagers.h"
#include "services/SDKManager.h"
#include "support/TestSupport.h"

using engine::GameObject;
using engine::Runtime;

namespace {

// The trailing slash is cut off again in Hud, which looks up the HUD root by itself.
constexpr const char* kHud = "CarParkUICtrl/HUD/";

// Each test calls Play before it touches the HUD: Play loads the scene, gets past the hints and
// sets rule and ui, which the helpers and tests then work on. Ads do not fill by default, so a
// test that needs them calls VideosFill before Play.
class PlayHudTest : public GarageFixture {
 protected:
  // Holds the analytics file. As a member it lives until after TearDown, so the file's folder is
  // still there while analytics is being reset.
  testsupport::TempDir data;
  // The ads, SDK and analytics state is static and would carry over from test to test, so it is
  // cleared here. Mode and level are set last, on the profile the base fixture has prepared, and
  // before Play loads the scene.
  void SetUp() override {
    GarageFixture::SetUp();
    engine::ads::Ads::Reset();
    engine::ads::Ads::SetFillOverride(0.0);  // no ad fills unless a test says so
    OrvaneAdsManagers::ResetStatics();
    SDKManager::ResetStatics();
    engine::analytics::Analytics::Reset();
    engine::analytics::Analytics::SetFilePath(data / "analytics.jsonl");
    AnalyticsEvent::ResetForTests();
    ModeInfo::GetSington()->IsInLevelMode(true);
    Profile()->nowlevel(1);
  }
  void TearDown() override {
    // Lets go of axes that tests hold to their end, such as "Jump" and "Vertical", so that the
    // next test does not start with them pressed.
    engine::Input::Reset();
    GarageFixture::TearDown();
    engine::ads::Ads::SetFillOverride(-1.0);
    engine::ads::Ads::Reset();
    engine::analytics::Analytics::Reset();
  }
  // Level 1 until the player drives the truck.
  CarParkGameRule* Play() {
    engine::SceneManager::LoadScene("ingame");
    // Gives the scene time to start before the rule's static pointer is read.
    Runtime::RunFrames(2);
    rule = CarParkGameRule::single.get();
    // ASSERT macros return without a value and cannot be used in a function that returns one.
    // Hence the EXPECT with a null return, which callers catch with ASSERT_TRUE(Play()).
    EXPECT_NE(rule, nullptr);
    if (!rule) return nullptr;
    // The truck may not exist yet in the first frames, so it is tested before its canControl. The
    // wait is bounded, so a truck that never gets control fails the test and does not hang it.
    EXPECT_TRUE(Runtime::RunUntil([this] { return rule->userCar && rule->userCar->canControl; }, 60 * 20));
    // Level 1's hints freeze the game until a tap after their first second.
    for (int i = 0; i < 20; ++i) {
      Runtime::RunSeconds(0.5);
      // No break here: a hint can follow a pause, so all 20 half-second looks are made, about 10
      // seconds plus the time spent on each hint.
      if (!engine::FindObjectOfType<Tip>()) continue;
      // Just past the first second, in which a tap would not count. Press and release then fall in
      // different frames, so the game sees both.
      Runtime::RunSeconds(1.1);
      engine::Input::PressMouseButton(0);
      Runtime::RunFrames(1);
      engine::Input::ReleaseMouseButton(0);
      Runtime::RunFrames(2);
    }
    EXPECT_EQ(engine::FindObjectOfType<Tip>(), nullptr);
    ui = rule->uiCtrl.get();
    return rule;
  }
  // An object of the HUD by its path below "HUD", shown or not.
  static GameObject* Hud(const std::string& path) {
    // The root is found by name and the rest is walked from its transform, which also reaches
    // panels that are switched off, such as PausePanel before the first pause.
    GameObject* hud = GameObject::Find(std::string(kHud).substr(0, std::string(kHud).size() - 1));
    engine::Transform* t = hud ? hud->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  // False for an object that is hidden, itself or through a parent, and also for a path that does
  // not exist. Where existence matters, tests check Hud first.
  static bool Shown(const std::string& path) {
    GameObject* g = Hud(path);
    return g && g->activeInHierarchy();
  }
  // Invokes the button's handler directly, with no pointer event. A hidden button is reported but
  // still invoked; a path without an object or a Button ends only this helper, not the calling
  // test.
  static void Click(const std::string& path) {
    GameObject* g = Hud(path);
    ASSERT_NE(g, nullptr) << path;
    EXPECT_TRUE(g->activeInHierarchy()) << path;
    auto* b = g->GetComponent<engine::ui::Button>();
    ASSERT_NE(b, nullptr) << path;
    b->onClick.Invoke();
  }
  static std::string TextOf(const std::string& path) {
    GameObject* g = Hud(path);
    auto* t = g ? g->GetComponent<engine::ui::Text>() : nullptr;
    // The path goes into the result, so a failed text comparison shows which object was not found.
    return t ? t->text() : "<none: " + path + ">";
  }
  // Where a scene change was asked to go, forgotten again.
  static std::string TakeLoad() {
    // Clearing matters when several buttons are tried in a row: the next check cannot pass on the
    // previous button's target, and an empty result means that no load was asked for.
    std::string s = Loading::loadName;
    Loading::loadName.clear();
    return s;
  }
  static void VideosFill() {
    // Set before Init, so that requests made from then on are filled. Both units are needed,
    // because the end of a level brings an interstitial and the offers need a rewarded video.
    engine::ads::Ads::SetFillOverride(1.0);
    engine::ads::Ads::Init("test", {engine::ads::AdUnit::RewardedVideo, engine::ads::AdUnit::Interstitial});
    Runtime::RunSeconds(0.6);
  }
  // Both point into the loaded scene and are not owned. A second Play sets them anew, so copies
  // taken from before it must not be used.
  CarParkGameRule* rule = nullptr;
  CarParkUICtrl* ui = nullptr;
};

// The camera's place in the truck's frame: z along its heading, y up.
glm::vec3 InTruck(const CarParkGameRule& r) {
  // Projects the offset onto the truck's axes, which are unit vectors, so the result is in world
  // units whatever the truck's scale. A camera 10 behind and 4 above gives (0, 4, -10), however
  // the truck is turned.
  engine::Transform* t = r.car->transform();
  const glm::vec3 d = r.cameraTransform->position() - t->position();
  return {glm::dot(d, t->right()), glm::dot(d, t->up()), glm::dot(d, t->forward())};
}

TEST_F(PlayHudTest, TheCameraSitsBehindAndAboveTheTruckInEachViewAndComesBackAfterAnActionView) {
  ASSERT_TRUE(Play());
  ASSERT_EQ(rule->cameraList, (std::vector<std::string>{"NormalCamera", "FarCamera", "FirstViewCamera"}));
  engine::Input::HoldAxis("Jump", 1.0f);  // the truck stands
  // Each pass ends with a click on the camera button. Three views and three clicks lead back to
  // index 0, which is asserted after the loop.
  for (int view = 0; view < 3; ++view) {
    Runtime::RunSeconds(3.0);  // the rig settles
    const glm::vec3 c = InTruck(*rule);
    // The cosine of the angle between the two headings: 1 is the same way, and above 0.9 is within
    // about 26 degrees.
    const float look = glm::dot(rule->cameraTransform->forward(), rule->car->transform()->forward());
    SCOPED_TRACE(rule->cameraList[rule->cameraIndex]);
    if (rule->cameraList[rule->cameraIndex] == "FirstViewCamera") {
      EXPECT_GT(c.z, 0.0f) << "in the cab, ahead of the truck's middle";
      EXPECT_LT(std::abs(c.x), 1.5f);
    } else {
      EXPECT_LT(c.z, -8.0f) << "behind the truck";
      EXPECT_GT(c.y, 3.0f) << "above it";
      EXPECT_LT(std::abs(c.x), 2.0f);
    }
    EXPECT_GT(look, 0.9f) << "looking the way the truck faces";
    Click("CameraButton");
  }
  ASSERT_EQ(rule->cameraIndex, 0);
  // A collect's action view, then back to driving: behind the truck again.
  rule->ToggleActionCameraView(ActionFlags::CollectTrashAction, false);
  // The action view itself is not measured; it only has to last long enough for the rig to have
  // left its driving place.
  Runtime::RunSeconds(1.0);
  rule->ToggleActionCameraView(ActionFlags::None, false);
  Runtime::RunSeconds(1.0);
  EXPECT_LT(InTruck(*rule).z, -8.0f);
  EXPECT_GT(glm::dot(rule->cameraTransform->forward(), rule->car->transform()->forward()), 0.9f);
}

TEST_F(PlayHudTest, PauseByButtonOrBackKeyResumesRestartsOrGoesToTheGarage) {
  ASSERT_TRUE(Play());
  GameObject* pause = Hud("PausePanel");
  ASSERT_NE(pause, nullptr);
  // The path and the controller's own pointer must lead to the same object, or the tests would
  // watch a different panel from the one the game opens.
  ASSERT_EQ(pause, ui->pause.get());
  EXPECT_FALSE(pause->activeSelf());
  Click("PauseButton");
  EXPECT_EQ(rule->gameState, GameState::pause);
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_EQ(TimeManager::scale(), 0.0f);
  const float t = rule->time;
  Runtime::RunSeconds(1.0);
  EXPECT_FLOAT_EQ(rule->time, t) << "the clock stands still in the pause";
  Click("PausePanel/ResumeButton");
  EXPECT_EQ(rule->gameState, GameState::runing);
  // The state changes with the click, but the panel needs time to close, so it is checked only
  // after this wait.
  Runtime::RunSeconds(1.2);
  EXPECT_FALSE(pause->activeSelf());
  // The level clock counts down, so a running clock gives a smaller value.
  EXPECT_LT(rule->time, t);

  // The back key opens the pause and closes it again.
  engine::Input::PressKey(engine::KeyCode::Escape);
  Runtime::RunFrames(1);
  // Released between the two presses, so that the second one counts as a new press and closes the
  // pause.
  engine::Input::ReleaseKey(engine::KeyCode::Escape);
  Runtime::RunFrames(2);
  EXPECT_EQ(rule->gameState, GameState::pause);
  ASSERT_TRUE(Hud("PausePanel/SkipLevelButton"));
  // The offer is shown through the button's scale, so the scale is checked and not just whether
  // the object is active.
  EXPECT_TRUE(Hud("PausePanel/SkipLevelButton")->transform()->localScale().x > 0.5f)
      << "level 2 is locked: the skip-level video is offered";
  engine::Input::PressKey(engine::KeyCode::Escape);
  Runtime::RunFrames(1);
  engine::Input::ReleaseKey(engine::KeyCode::Escape);
  Runtime::RunFrames(2);
  EXPECT_EQ(rule->gameState, GameState::runing);

  Click("PauseButton");
  Click("PausePanel/RestartButton");
  EXPECT_EQ(TakeLoad(), "ingame");
  // The pause had set the scale to 0; a restart that left it there would load a frozen level.
  EXPECT_EQ(TimeManager::scale(), 1.0f);
  // No frame runs between these clicks, so the panel is still up and its second button can be
  // tried as well.
  Click("PausePanel/GarageButton");
  EXPECT_EQ(TakeLoad(), "Garage");
}

// Free Run's pause panel has the RESULT button (Level mode's has not): the
// result panel shows the checkpoints with their coins, not the career rows,
// and leads back to the garage.
TEST_F(PlayHudTest, FreeRunsPauseOpensTheResultPanelWithTheCheckpoints) {
  ASSERT_TRUE(Play());
  Click("PauseButton");
  EXPECT_FALSE(Shown("PausePanel/ResultButton")) << "Level mode has no result panel";
  EXPECT_FALSE(Shown("FreeRunHUD"));
  Click("PausePanel/ResumeButton");

  // Set before the second Play, so that the scene is loaded in Free Run. That call also replaces
  // rule and ui.
  ModeInfo::GetSington()->NowModeInfo(ModeInfo::ModeType::Free);
  ASSERT_TRUE(Play());
  Runtime::RunSeconds(1.0);
  // A checkpoint: one more on the count, the coins paid and their "+100" on its way.
  EXPECT_TRUE(Shown("FreeRunHUD/CoinCounter"));
  // Read before the checkpoint, so the check below covers only its 100 coins.
  const int coins = Profile()->money();
  rule->FreeModeEnterGuider();
  Runtime::RunSeconds(1.2);
  EXPECT_EQ(TextOf("FreeRunHUD/Checkpoints"), "1");
  EXPECT_EQ(Profile()->money(), coins + 100);
  GameObject* plus = rule->uiCtrl->rewardAnim ? rule->uiCtrl->rewardAnim->lastCopy() : nullptr;
  ASSERT_NE(plus, nullptr);
  EXPECT_EQ(plus->GetComponent<engine::ui::Text>()->text(), "+100");
  Runtime::RunSeconds(2.5);
  EXPECT_EQ(rule->uiCtrl->rewardAnim->lastCopy(), nullptr) << "the copy is gone once it has landed";
  // Overwrites the one checkpoint passed above, so that count and total differ from the price: 3
  // times 100 is 300.
  rule->eatGuide = 3;
  Click("PauseButton");
  Runtime::RunSeconds(0.5);
  EXPECT_FALSE(Shown("ResultPanel"));
  Click("PausePanel/ResultButton");
  Runtime::RunSeconds(0.5);
  EXPECT_TRUE(Shown("ResultPanel"));
  EXPECT_FALSE(Shown("PausePanel"));
  EXPECT_TRUE(Shown("ResultPanel/Content/FreeRun"));
  EXPECT_FALSE(Shown("ResultPanel/Content/Career"));
  EXPECT_EQ(TextOf("ResultPanel/Content/FreeRun/Count"), "3");
  EXPECT_EQ(TextOf("ResultPanel/Content/FreeRun/Price"), "X100");
  EXPECT_EQ(TextOf("ResultPanel/Content/FreeRun/Total"), "300");
  Click("ResultPanel/Buttons/RestartButton");
  EXPECT_EQ(TakeLoad(), "ingame");
  // The result panel is reached out of the pause, so leaving it has to bring the time scale back
  // too.
  EXPECT_EQ(TimeManager::scale(), 1.0f);
  Click("ResultPanel/Buttons/GarageButton");
  EXPECT_EQ(TakeLoad(), "Garage");
}

TEST_F(PlayHudTest, TheFailPanelRestartsOrGoesToTheGarageAndWithoutAVideoTheSkipDoesNothing) {
  ASSERT_TRUE(Play());
  // The reason passed in is the text that the panel shows.
  rule->CarDead("Time Out!");
  Runtime::RunSeconds(1.2);
  ASSERT_TRUE(Shown("FailPanel"));
  EXPECT_EQ(TextOf("FailPanel/FailText"), "Time Out!");
  ASSERT_TRUE(Hud("FailPanel/SkipLevelButton"));
  EXPECT_GT(Hud("FailPanel/SkipLevelButton")->transform()->localScale().x, 0.5f) << "level 2 is locked";
  Click("FailPanel/SkipLevelButton");  // no video fills
  // Without a video nothing may move: no ad on screen, the same level and no load asked for.
  EXPECT_EQ(engine::ads::Ads::showing(), nullptr);
  EXPECT_EQ(Profile()->nowlevel(), 1);
  EXPECT_EQ(TakeLoad(), "");
  Click("FailPanel/RestartButton");
  EXPECT_EQ(TakeLoad(), "ingame");
  Click("FailPanel/GarageButton");
  EXPECT_EQ(TakeLoad(), "Garage");
  Click("FailPanel/LevelSelectButton");
  EXPECT_EQ(TakeLoad(), "LevelSelect");
  EXPECT_EQ(TimeManager::scale(), 1.0f) << "the level list runs at full speed";
}

TEST_F(PlayHudTest, TheFailPanelsVideoUnlocksAndPlaysTheNextLevel) {
  VideosFill();
  ASSERT_TRUE(Play());
  rule->CarDead("Time Out!");
  Runtime::RunSeconds(1.2);
  // Has to be over before the click. Otherwise the check for a showing ad further down would be
  // met by the interstitial and prove nothing about the video.
  Runtime::RunUntil([] { return engine::ads::Ads::showing() == nullptr; }, 60 * 10);  // the fail's interstitial
  Runtime::RunUntil([] { return SDKManager::IsRewardAdReady(); }, 60 * 10);
  ASSERT_TRUE(Shown("FailPanel/SkipLevelButton"));
  Click("FailPanel/SkipLevelButton");
  ASSERT_NE(engine::ads::Ads::showing(), nullptr) << "the video plays";
  // The next level is loaded only after the video has paid out. The wait only looks at the name,
  // and TakeLoad clears it at the end.
  Runtime::RunUntil([] { return !Loading::loadName.empty(); }, 60 * 10);
  EXPECT_TRUE(Main::Sington()->GetNowLevelData(2)->isunlcok());
  EXPECT_EQ(Profile()->nowlevel(), 2);
  EXPECT_EQ(TakeLoad(), "ingame");
}

TEST_F(PlayHudTest, TheWinPanelShowsTheBonusColumnsAndItsButtonsLeadOn) {
  ASSERT_TRUE(Play());
  auto level = Main::Sington()->GetNowLevelData(1);
  const int perStar = level->money();
  // The extra half second shows that only whole seconds pay. With a three-star time of 30, a ratio
  // of 2 and 50 coins a star, 40.5 s counts as 40: 3 * 50 + 40 * 2 = 230.
  rule->time = level->g3st() + 10.5f;  // three stars
  const int seconds = static_cast<int>(rule->time);
  const int ratio = static_cast<int>(level->bounsRatio());
  rule->TestComplete();
  Runtime::RunSeconds(2.5);
  ASSERT_TRUE(Shown("WinPanel"));
  ASSERT_TRUE(Shown("WinPanel/OneReward")) << "no video: the single column";
  EXPECT_EQ(TextOf("WinPanel/OneReward/Count"), "x3");
  EXPECT_EQ(TextOf("WinPanel/OneReward/Price"), "x" + std::to_string(perStar));
  EXPECT_EQ(TextOf("WinPanel/OneReward/Bonus"), std::to_string(3 * perStar));
  EXPECT_EQ(TextOf("WinPanel/OneReward/Total"), std::to_string(3 * perStar + seconds * ratio));
  // The buttons grow in once the reward is settled and the rate prompt passed.
  engine::Transform* row = Hud("WinPanel/OneReward/Buttons")->transform();
  // At this point the row is in place but scaled to nothing; it must be at full size 2.5 seconds
  // later.
  EXPECT_LT(row->localScale().x, 0.01f);
  Runtime::RunSeconds(2.5);
  EXPECT_NEAR(row->localScale().x, 1.0f, 1e-3f);
  EXPECT_EQ(TextOf("WinPanel/CoinCounter/Num"), std::to_string(Profile()->money())) << "the wallet, reward in";
  EXPECT_FALSE(Shown("WinPanel/OneReward/VideoOffer")) << "no video offer without the first one";
  // Level 1: next level and restart, no garage.
  ASSERT_TRUE(Hud("WinPanel/OneReward/Buttons/GarageButton"));
  // The button's own flag is checked, so a hidden parent could not make this pass.
  EXPECT_FALSE(Hud("WinPanel/OneReward/Buttons/GarageButton")->activeSelf());
  // Restart comes first because it keeps level 1, while the next-level button moves the profile on
  // to 2.
  Click("WinPanel/OneReward/Buttons/RestartButton");
  EXPECT_EQ(TakeLoad(), "ingame");
  EXPECT_EQ(Profile()->nowlevel(), 1);
  Click("WinPanel/OneReward/Buttons/NextLevelButton");
  EXPECT_EQ(TakeLoad(), "ingame");
  EXPECT_EQ(Profile()->nowlevel(), 2);
}

TEST_F(PlayHudTest, WithAVideoTheWinPanelOffersTheColumnTimesSixtyTwo) {
  VideosFill();
  ASSERT_TRUE(Play());
  auto level = Main::Sington()->GetNowLevelData(1);
  const int perStar = level->money();
  rule->time = level->g3st() + 10.5f;
  rule->TestComplete();
  Runtime::RunSeconds(2.5);
  Runtime::RunUntil([] { return engine::ads::Ads::showing() == nullptr; }, 60 * 10);  // the win's interstitial
  ASSERT_TRUE(Shown("WinPanel/DoubleReward"));
  EXPECT_FALSE(Shown("WinPanel/OneReward")) << "its buttons wait for the choice";
  EXPECT_EQ(TextOf("WinPanel/DoubleReward/Bonus"), std::to_string(3 * perStar));
  // Only the star part is multiplied: at 50 coins a star, 150 becomes 9300 and the price per star
  // x3100.
  EXPECT_EQ(ui->starBonueD2->text(), std::to_string(62 * 3 * perStar));
  EXPECT_EQ(ui->starInfoPriceD2->text(), "x" + std::to_string(62 * perStar));
  // Taken before the choice, because the coins are paid by the click and not when the panel opens.
  const int money = Profile()->money();
  // The time bonus is paid once and stays out of both multiplications.
  const int timeBonus = static_cast<int>(rule->time) * static_cast<int>(level->bounsRatio());
  Click("WinPanel/DoubleReward/OneRewardButton");
  EXPECT_EQ(Profile()->money() - money, 3 * perStar + timeBonus);
  EXPECT_TRUE(Shown("WinPanel/OneReward"));

  // The single panel still offers the star bonus x62 for a video: it pays the
  // 61 times more at once and the panel and the coin counter add just that.
  ASSERT_TRUE(Shown("WinPanel/OneReward/VideoOffer"));
  const std::string watch = "WinPanel/OneReward/VideoOffer/Buttons/WatchVideoButton";
  EXPECT_FALSE(Shown(watch)) << "until the offer has seen a video ready";
  // The button comes up only after the offer has noticed a ready video, so its appearance is
  // waited for, with a limit.
  ASSERT_TRUE(Runtime::RunUntil([&] { return Shown(watch); }, 60 * 10));
  const int before = Profile()->money();
  Click(watch);
  ASSERT_NE(engine::ads::Ads::showing(), nullptr) << "the video plays";
  Runtime::RunSeconds(engine::ads::Ads::settings().showSeconds + 0.1);
  // The single star bonus was already paid with the choice, so 62 - 1 = 61 parts remain: at 50
  // coins a star, 61 * 150 = 9150, which makes 9300 with the first 150.
  EXPECT_EQ(Profile()->money() - before, 61 * 3 * perStar) << "paid when the video pays out";
  EXPECT_FALSE(Shown(watch)) << "one video for one bonus";
  Runtime::RunSeconds(2.0 + 2.2);  // the "+N" flies to the counter, then the numbers count
  EXPECT_EQ(TextOf("WinPanel/OneReward/Bonus"), std::to_string(62 * 3 * perStar));
  EXPECT_EQ(TextOf("WinPanel/OneReward/Price"), "x" + std::to_string(62 * perStar));
  EXPECT_EQ(TextOf("WinPanel/OneReward/Total"), std::to_string(62 * 3 * perStar + timeBonus));
  EXPECT_EQ(TextOf("WinPanel/CoinCounter/Num"), std::to_string(Profile()->money()));
  // Measured from before the choice, so it covers both payments and the single time bonus.
  EXPECT_EQ(Profile()->money() - money, 62 * 3 * perStar + timeBonus) << "as the multiplied column said";
  EXPECT_FALSE(Shown("WinPanel/OneReward/VideoOffer/Buttons"));
}

TEST_F(PlayHudTest, TheClockStandsStillUnderAnAdAndTheTruckTakesNoInput) {
  VideosFill();
  engine::ads::Ads::LoadInterstitial();
  ASSERT_TRUE(Play());
  // No other ad may be on screen, so that the one showing below is the one this test opens.
  Runtime::RunUntil([] { return engine::ads::Ads::IsInterstitialReady() && !engine::ads::Ads::showing(); }, 60 * 10);
  // Held before the ad opens and never let go, so the truck would drive off if the input reached
  // it, and does so once the ad is closed.
  engine::Input::HoldAxis("Vertical", 1.0f);
  const float t = rule->time;
  const glm::vec3 at = rule->car->transform()->position();
  engine::ads::Ads::ShowInterstitial();
  ASSERT_NE(engine::ads::Ads::showing(), nullptr);
  Runtime::RunSeconds(3.5);
  EXPECT_FLOAT_EQ(rule->time, t);
  EXPECT_LT(glm::length(rule->car->transform()->position() - at), 0.05f) << "the truck did not drive";
  // The ad is closed by hand, so the test decides when the clock runs on.
  ASSERT_TRUE(engine::ads::Ads::CloseShowing());
  Runtime::RunSeconds(1.0);
  // The clock counts down, hence the old value minus the new one. One second must cost about one
  // second, so the 3.5 under the ad are not made up for afterwards.
  EXPECT_NEAR(t - rule->time, 1.0f, 0.05f);
  EXPECT_GT(glm::length(rule->car->transform()->position() - at), 0.05f);

  // The counted level start reached the analytics file (after the first 11 s).
  Runtime::RunSeconds(12.0);
  // The same path that SetUp gave to analytics. The whole file is read as text, and a failure
  // prints at most its first 400 characters.
  std::ifstream f(data / "analytics.jsonl");
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_NE(ss.str().find("PlayLevel1_1"), std::string::npos) << ss.str().substr(0, 400);
}

}  // namespace
