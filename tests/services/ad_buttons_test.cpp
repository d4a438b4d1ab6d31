// Ad buttons and the house-ad panel: which objects show for which readiness,
// what a click asks of the hub, the analytics counters and keywords, and a
// panel button without a panel.
#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "services/AdButtons.h"
#include "services/OrvaneAdsManagers.h"
#include "services/PromotionServices.h"
#include "services/SDKManager.h"
#include "services/ServicesTestSupport.h"
#include "support/TestSupport.h"

using engine::Runtime;
using engine::ads::Ads;

namespace {

// Stands in for the promotion side. The readiness answers are plain fields that a test flips
// between steps, and the full-screen show only raises a counter, so a click can be checked without
// showing an ad.
struct ButtonPromotion : PromotionServices {
  bool house = false, fullScreen = false, listReady = false, gameList = false;
  int fullScreenShows = 0, moreGamesPages = 0;
  bool IsInterstitialHouseAdReady() override { return house; }
  bool IsFullScreenInterstitialHouseAdReady() override { return fullScreen; }
  void ShowFullScreenInterstitialAds() override { ++fullScreenShows; }
  bool MoreGamesReadyToShow() override { return listReady; }
  bool HasLoadedGameList() override { return gameList; }
  bool enableVantor() override { return true; }
};

// The fake promotion is a member because it is installed by address. It stays alive until after
// TearDown, where StopServices installs null in its place.
struct AdButtonsTest : ::testing::Test {
  testsupport::TempDir data;
  ButtonPromotion promo;
  void SetUp() override {
    servicestest::StartServices(data.path(), &promo);
    engine::Platform::SetRecordLinksOnly(true);
    engine::Platform::ClearOpenedURLs();
    engine::ads::Settings s;
    // Set after StartServices, since that resets the ads and would come too late for a setting
    // made earlier.
    s.fill = 0.0;  // no network ad fills: only what the fake promotion says is ready
    Ads::SetSettings(s);
    // The hub is fetched last, once its statics are reset and the fake promotion is installed.
    SDKManager::Instance();
  }
  void TearDown() override {
    // The recording switch is static and would otherwise carry over into tests outside this
    // fixture.
    engine::Platform::SetRecordLinksOnly(false);
    servicestest::StopServices();
  }
  static engine::GameObject* Obj(const char* name) { return engine::GameObject::Create(name); }
};

TEST_F(AdButtonsTest, InterstitialButtonFollowsReadinessByKind) {
  engine::GameObject* yes = Obj("Available");
  engine::GameObject* no = Obj("NotAvailable");
  auto* b = Obj("Button")->AddComponent<InterstitialAdStateButton>();
  b->availableStateItems = {yes};
  b->noAvailableStateItems = {no, nullptr};  // an absent entry is skipped
  // The button brings its objects up to date during a step, so each change of readiness below is
  // followed by one before the check.
  Runtime::Step();
  EXPECT_FALSE(yes->activeSelf());
  EXPECT_TRUE(no->activeSelf());

  promo.fullScreen = true;  // only the full-screen house interstitial
  Runtime::Step();
  EXPECT_TRUE(yes->activeSelf()) << "any ready kind counts with automatic detection";
  EXPECT_FALSE(no->activeSelf());
  b->ShowInterstitialAds();
  EXPECT_EQ(promo.fullScreenShows, 1) << "and the click shows that one";

  // With detection off only adType counts. Both house kinds are ready here and the network fill is
  // 0, so the button turning unavailable shows that house ads do not stand in for a network one.
  b->autoDetectAdStateAndChangeType = false;
  b->adType = SDKManager::InterstitialAdsType::InterstitialAd;
  promo.house = true;
  Runtime::Step();
  EXPECT_FALSE(yes->activeSelf()) << "only house interstitials: a network-only button is not available";
}

TEST_F(AdButtonsTest, MoreGamesButtonAndHouseAdPanel) {
  engine::GameObject* on = Obj("On");
  engine::GameObject* off = Obj("Off");
  auto* splash = Obj("Splash")->AddComponent<MoreGameButton>();
  splash->vantorStateObject = on;
  splash->unVantorStateObject = off;
  auto* tabs = Obj("Tabs")->AddComponent<MoreGameButton>();
  tabs->dialogType = MoreGameDialogType::TapSperatorMoreGame;
  Runtime::Step();
  EXPECT_FALSE(on->activeSelf());
  // Only the list window becomes ready while the game list stays unloaded, which tells the two
  // dialog kinds apart: the default one switches and the tabbed one does not.
  promo.listReady = true;
  Runtime::Step();
  EXPECT_TRUE(on->activeSelf()) << "follows the list window's readiness";
  EXPECT_FALSE(off->activeSelf());
  EXPECT_FALSE(tabs->currentVantorFlag) << "the tabbed kind follows the game list";
  promo.gameList = true;
  Runtime::Step();
  EXPECT_TRUE(tabs->currentVantorFlag);

  // The panel button without a panel: the panel's error, and the button hides.
  auto* panelButton = Obj("NewGames")->AddComponent<InterstitalHouseAdPanelButton>();
  engine::LogCapture log;
  // Works only before a panel has been added to the scene, so this has to come ahead of the
  // panel's creation below.
  panelButton->Open();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Null InterstitalHouseAdPanel"));
  EXPECT_FALSE(panelButton->gameObject()->activeSelf());

  // With a panel and default settings it never shows: it opens more games.
  engine::GameObject* root = Obj("PanelRoot");
  engine::GameObject* noReady = Obj("NoReady");
  noReady->SetActive(false);
  auto* panel = Obj("Panel")->AddComponent<InterstitalHouseAdPanel>();
  panel->itemRoot = root;
  panel->newGameNoReadyItems = {noReady};
  panel->newGamePanelGameLink = "https://store.example/new game";
  Runtime::Step();
  EXPECT_FALSE(root->activeSelf()) << "hidden at start";
  // The failed Open above deactivated the button's object, so it is switched on again before the
  // second try.
  panelButton->gameObject()->SetActive(true);
  panelButton->analyticsKeyWord = "title";
  panelButton->Open();
  EXPECT_FALSE(root->activeSelf());
  // The placeholder is part of the stored key and is never filled in, so the counter is read back
  // under the literal text.
  EXPECT_EQ(engine::Prefs::GetInt("title tap times {0}", 0), 1) << "through the hub's more-games operation";

  // Without showMoreGamesWhileNoReady: the not-ready items and the click event.
  int closed = 0;
  ASSERT_TRUE(InterstitalHouseAdPanel::Show("my key", [&] { ++closed; }, false, false));
  EXPECT_TRUE(root->activeSelf());
  EXPECT_TRUE(noReady->activeSelf());
  // The parts are joined without separators: "my key", "ready:False", then "GameLink:" and the
  // link, whose space is kept as it is.
  EXPECT_EQ(panel->ReadyKeyword(), "my keyready:FalseGameLink:https://store.example/new game");
  panel->CloseNewGamesPanel();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(closed, 1);
  panel->newGamePanelGameLink.clear();
  // Drops any link recorded by the earlier steps, so the check below concerns this click alone.
  engine::Platform::ClearOpenedURLs();
  panel->OnClickNewGame();
  EXPECT_TRUE(engine::Platform::openedURLs().empty()) << "an empty link opens nothing";
}

TEST_F(AdButtonsTest, RewardButtonsCountAndIgnoreDoubleRewards) {
  auto* two = Obj("Shop")->AddComponent<WatchAdButtonWithTwoStates>();
  two->analyticsKeyWord = "shop_video";
  int noAd = 0, rewards = 0;
  two->onNoAvailable.AddListener([&] { ++noAd; });
  two->OnReward.AddListener([&] { ++rewards; });
  Runtime::Step();
  two->OnClickWatchVideo();
  EXPECT_EQ(noAd, 1) << "no video ready";
  EXPECT_EQ(engine::Prefs::GetInt("shop_video_tap times {0}", 0), 1);
  // Called directly, as no video can be ready at a fill of 0. The success counter has its own key,
  // apart from the tap counter.
  two->OnRewardAdCompleted();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(engine::Prefs::GetInt("shop_video_success times {0}", 0), 1);

  auto* noWait = Obj("Gift")->AddComponent<WatchADsGetRewardNoWait>();
  int paid = 0;
  noWait->OnReward.AddListener([&] { ++paid; });
  Runtime::Step();
  noWait->OnRewardAdCompleted();
  for (int i = 0; i < 12; ++i) Runtime::Step();  // 0.2 s
  noWait->OnRewardAdCompleted();
  EXPECT_EQ(paid, 1) << "a second reward within 0.5 s is ignored";
  // At 60 steps a second, 12 + 24 steps make 0.6 s since the paid reward but only 0.4 s since the
  // ignored one. Being paid here shows that an ignored reward does not restart the 0.5 s wait.
  for (int i = 0; i < 24; ++i) Runtime::Step();  // 0.6 s after the first
  noWait->OnRewardAdCompleted();
  EXPECT_EQ(paid, 2);

  engine::LogCapture log;
  engine::GameObject* old = Obj("OldBanner");
  // The component logs its error and hides its object while being added, with no step needed, so
  // the log capture has to exist beforehand.
  old->AddComponent<houseadnew>();
  EXPECT_FALSE(old->activeSelf());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "OldBanner should be delete :"));
}

}  // namespace
