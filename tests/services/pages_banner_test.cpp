// The hub's store, publisher and social pages and the banner slot rule.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ads/Ads.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "services/AnalyticsEvent.h"
#include "services/OrvaneAdsManagers.h"
#include "services/PromotionServices.h"
#include "services/SDKManager.h"
#include "services/ServicesTestSupport.h"
#include "support/TestSupport.h"

using engine::Platform;
using engine::Runtime;
using engine::ads::Ads;

namespace {

// Answers the hub's questions from plain fields, so a test steers a decision by assigning a field,
// and counts the calls so it can tell which road the hub took.
struct PagePromotion : PromotionServices {
  bool vantor = true, gameList = false, houseReady = false, houseShowing = false, cashBanner = true;
  std::string gameUrl, accountUrl;
  int publisherStorePages = 0, gameMarketPages = 0, houseShows = 0;
  // -1 means that no page was opened. Opening one stores the preference read at that moment, with
  // 0 for a missing key, so "not opened" and "opened before the flag was set" stay apart.
  int rateFlagWhenOpened = -1;
  HouseBannerOptions shownWith;
  bool enableVantor() override { return vantor; }
  bool HasLoadedGameList() override { return gameList; }
  bool CheckIfEnableCashAd_Banner() override { return cashBanner; }
  std::string GameUrl() override { return gameUrl; }
  std::string AccountUrl() override { return accountUrl; }
  void OpenPublisherStorePage() override { ++publisherStorePages; }
  void OpenGameMarketPage() override {
    ++gameMarketPages;
    rateFlagWhenOpened = engine::Prefs::GetInt("ratemeDisabled", 0);
  }
  // The flag is read first and the link is then passed to the base class, so it still ends up in
  // the recorded links that LastLink reads.
  bool OpenMarketPage(const std::string& link) override {
    rateFlagWhenOpened = engine::Prefs::GetInt("ratemeDisabled", 0);
    return PromotionServices::OpenMarketPage(link);
  }
  bool IsVantorBannerReady() override { return houseReady; }
  bool IsInShowingBanner() override { return houseShowing; }
  void HideBannerAd() override { houseShowing = false; }
  // Marks the house banner as showing at once. The hub reads this back through IsInShowingBanner,
  // and the options are kept so a test can check position and size.
  void ShowBannerAd(const HouseBannerOptions& o) override {
    ++houseShows;
    houseShowing = true;
    shownWith = o;
  }
};

struct PagesTest : ::testing::Test {
  testsupport::TempDir data;
  PagePromotion promo;

  void SetUp() override {
    // The services get a pointer to promo. As a fixture member it is still alive when TearDown
    // stops them.
    servicestest::StartServices(data.path(), &promo);
    // Links are recorded instead of being handed to the system. The list is static, so it is
    // emptied before the test starts.
    Platform::SetRecordLinksOnly(true);
    Platform::ClearOpenedURLs();
  }
  void TearDown() override {
    Platform::SetRecordLinksOnly(false);
    servicestest::StopServices();
  }
  // Steps frames until the engine clock has moved on by s seconds. The frame limit ends the loop
  // if the clock stops advancing.
  static void RunSeconds(double s) {
    double until = engine::Time::realtimeSinceStartupAsDouble() + s;
    Runtime::RunUntil([until] { return engine::Time::realtimeSinceStartupAsDouble() >= until; }, 100000);
  }
  // Calling back() on an empty list is undefined, so "nothing opened" is reported as an empty
  // string.
  static std::string LastLink() { return Platform::openedURLs().empty() ? "" : Platform::openedURLs().back(); }
  SDKManager* HubWithRecords() {
    // The hub comes from its template, with the game's records; the tests
    // set the records' values they need.
    SDKManager* hub = SDKManager::Instance();
    auto* app = hub->appInfos.get();
    auto* pub = hub->publisherInfos.get();
    // An ASSERT macro returns without a value and cannot be used in a function that returns a
    // pointer. Hence EXPECT here and the separate early return.
    EXPECT_TRUE(app && pub) << "the hub's template sets both records";
    if (!app || !pub) return hub;
    // A wrong id on purpose: the rate page test checks that opening the page replaces it with the
    // platform's application id.
    app->AndroidBundleID = "stale";
    // With link and id both empty, only the name search is left. Tests fill the higher-ranked
    // fields one at a time.
    pub->publisherMarkDetailUrl.clear();
    pub->AndroidPublisherID.clear();
    pub->AndroidPublisherName = "Kelvor";
    pub->facebookWebsiteLink = "https://social.example/kelvor";
    pub->twitterWebsiteLink = "file:///etc/passwd";
    return hub;
  }
};

}  // namespace

// Climbs the fallback chain from its lowest rank. Lower fields stay filled while a higher one is
// added, so each new result also proves which field takes precedence.
TEST_F(PagesTest, PublisherPageFallsBackFromServerLinkToRecordLinkToIdToNameSearch) {
  SDKManager* hub = HubWithRecords();
  auto* pub = hub->GetComponent<PublisherInfos>();

  hub->GoToPublisherPage();
  EXPECT_EQ(LastLink(), "market://search?q=pub:Kelvor");
  pub->AndroidPublisherID = "12345";
  hub->GoToPublisherPage();
  EXPECT_EQ(LastLink(), std::string(PublisherInfos::kStoreDeveloperPage) + "12345");
  pub->publisherMarkDetailUrl = "market://search?q=pub:Other";
  hub->GoToPublisherPage();
  EXPECT_EQ(LastLink(), "market://search?q=pub:Other");

  promo.accountUrl = "https://store.example/dev/1";
  // The promotion's override only counts and opens no link, so an unchanged list size shows that
  // the records were not used as well.
  const size_t opened = Platform::openedURLs().size();
  hub->GoToPublisherPage();
  EXPECT_EQ(promo.publisherStorePages, 1) << "a server link with the promotion on goes to the promotion's store page";
  EXPECT_EQ(Platform::openedURLs().size(), opened);
  // accountUrl is still set here, so the change of road comes from the promotion switch alone.
  promo.vantor = false;
  hub->GoToPublisherPage();
  EXPECT_EQ(promo.publisherStorePages, 1) << "promotion off: the records again";
  EXPECT_EQ(Platform::openedURLs().size(), opened + 1);
}

// Without a server link the page opens through OpenMarketPage, with one through
// OpenGameMarketPage. Both overrides sample the preference, so setting the flag after opening
// would show up as 0.
TEST_F(PagesTest, RatePageSetsTheFlagBeforeOpeningInBothBranches) {
  SDKManager* hub = HubWithRecords();
  EXPECT_FALSE(hub->IsRatemeDisabled());
  hub->ShowGameRatePage();
  const std::string id = Platform::applicationId();
  EXPECT_EQ(LastLink(), "market://details?id=" + id);
  EXPECT_EQ(hub->GetComponent<AppInfos>()->AndroidBundleID, id);
  EXPECT_EQ(promo.rateFlagWhenOpened, 1);
  EXPECT_TRUE(hub->IsRatemeDisabled());

  // Without this reset the flag would still be 1 from the first half, and the second branch would
  // pass even if it never set the flag.
  hub->ResetRateme();
  EXPECT_FALSE(hub->IsRatemeDisabled());
  promo.gameUrl = "market://details?id=server.game";
  promo.rateFlagWhenOpened = -1;
  hub->ShowGameRatePage();
  EXPECT_EQ(promo.gameMarketPages, 1);
  EXPECT_EQ(promo.rateFlagWhenOpened, 1);
  EXPECT_EQ(hub->GetGameMarketUrl(), "market://details?id=server.game");
}

TEST_F(PagesTest, MoreGamesCountsTheKeywordAndSocialLinksOpenOnlyAllowedSchemes) {
  SDKManager* hub = HubWithRecords();
  // Runs 0.1 s past the analytics hold-back, so the taps below are logged in the normal state.
  RunSeconds(AnalyticsEvent::kHoldBackSeconds + 0.1);
  SDKManager::OpenMoreGames(false, MoreGameDialogType::TapSperatorMoreGame, "");
  EXPECT_EQ(LastLink(), "market://search?q=pub:Kelvor") << "no game list: the publisher page, nothing counted";
  // The counter key is the keyword followed by " tap times {0}". An empty keyword would leave a
  // key that starts with a space, and its absence shows that nothing was counted.
  EXPECT_FALSE(engine::Prefs::HasKey(" tap times {0}"));
  SDKManager::OpenMoreGames(false, MoreGameDialogType::TapSperatorMoreGame, "title more");
  EXPECT_EQ(engine::Prefs::GetInt("title more tap times {0}", 0), 1);

  engine::LogCapture log;
  hub->OpenFacebook();
  EXPECT_EQ(LastLink(), "https://social.example/kelvor");
  const size_t opened = Platform::openedURLs().size();
  hub->OpenTwitter();
  EXPECT_EQ(Platform::openedURLs().size(), opened) << "a file link is refused";
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "file:///etc/passwd"));

  // A hub without its records: one error each, nothing opened.
  hub->GetComponent<PublisherInfos>()->enabled(false);
  // The component is destroyed and the hub's field cleared, so neither way of reaching the record
  // finds one.
  engine::Object::DestroyImmediate(hub->GetComponent<PublisherInfos>());
  hub->publisherInfos = nullptr;
  log.Clear();
  hub->GoToPublisherPage();
  EXPECT_EQ(Platform::openedURLs().size(), opened);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no PublisherInfos"));
}

// Walks the slot through its states: loading, loaded, placement, foreign lock, new options, house
// banner lost, switch off. The hub settles the slot in its frame update, so a step follows a
// change before the result is read.
TEST_F(PagesTest, BannerSlotRuleByFrames) {
  SDKManager* hub = SDKManager::Instance();
  OrvaneAdsManagers* w = OrvaneAdsManagers::Instance();
  promo.houseReady = true;
  BannerShowOptions top(engine::ads::BannerPosition::Top, VantorSystem::VantorBannerType::Banner);
  w->ShowBannerAd(&top);  // wanted, loading with new options
  Runtime::Step();
  ASSERT_TRUE(OrvaneAdsManagers::IsWaitingLoadingBanner());
  EXPECT_TRUE(promo.houseShowing) << "the house banner fills the slot while the network banner loads";
  EXPECT_EQ(promo.shownWith.Position, HouseBannerPosition::Top);
  EXPECT_EQ(promo.shownWith.Size, VantorSystem::VantorBannerType::Banner);

  // A load takes half a second, so 0.6 s is just enough for the network banner to arrive.
  RunSeconds(0.6);
  EXPECT_TRUE(Ads::bannerVisible());
  EXPECT_FALSE(promo.houseShowing) << "loaded, no special placement: network only";

  engine::GameObject* special = engine::GameObject::Create("Placement");
  hub->specialVantorBannerOptionBanenr = special;
  Runtime::Step();
  EXPECT_TRUE(promo.houseShowing);
  EXPECT_FALSE(Ads::bannerVisible()) << "locked by the placement";

  engine::GameObject* toggler = engine::GameObject::Create("Toggler");
  SDKManager::LockBanner(toggler);
  Runtime::Step();
  EXPECT_FALSE(promo.houseShowing) << "another lock hides both";
  SDKManager::UnLockBanner(toggler);
  Runtime::Step();
  EXPECT_TRUE(promo.houseShowing) << "back on the next frame";

  BannerShowOptions bottom(engine::ads::BannerPosition::Bottom, VantorSystem::VantorBannerType::Banner);
  // The wanted options are written directly, not through ShowBannerAd, so the hub has to notice
  // the difference by itself in its next frame.
  OrvaneAdsManagers::preBannerShowOptions = bottom;
  const int shows = promo.houseShows;
  Runtime::Step();
  EXPECT_EQ(promo.houseShows, shows + 1);
  EXPECT_EQ(promo.shownWith.Position, HouseBannerPosition::Botton);
  // The rule is evaluated per frame. Without a comparison with the options last shown, the house
  // banner would be shown again 60 times a second.
  Runtime::Step();
  EXPECT_EQ(promo.houseShows, shows + 1) << "no show again while nothing changed";

  // The placement still exists, but with no house banner to put there its lock is released too,
  // which the empty lock list below confirms.
  promo.houseReady = false;
  Runtime::Step();
  EXPECT_FALSE(promo.houseShowing);
  EXPECT_TRUE(w->lockBannerItems.empty()) << "the network banner takes the slot back";

  promo.houseReady = true;
  Runtime::Step();
  ASSERT_TRUE(promo.houseShowing);
  // The house banner is ready and the placement is set, so the switch must outrank both.
  hub->ClosePellixBannerAllTheTime();
  Runtime::Step();
  EXPECT_FALSE(promo.houseShowing) << "banner switch off";
}
