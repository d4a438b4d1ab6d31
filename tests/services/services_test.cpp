// The ads facility and wrapper, analytics names and counters, the hub's
// interstitial decision and reward relay, and the message box, stepped
// headless on the fixed 1/60 s clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ads/Ads.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "services/AnalyticsEvent.h"
#include "services/MessageBox.h"
#include "services/OrvaneAdsManagers.h"
#include "services/PromotionServices.h"
#include "services/SDKManager.h"
#include "services/ServicesTestSupport.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using engine::Runtime;
using engine::ads::Ads;

namespace {

// Returns the event names in file order, so back() is the newest. Records of other types are
// skipped, and a file that cannot be opened gives an empty list.
std::vector<std::string> EventNames(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream f(file);
  std::string line;
  while (std::getline(f, line)) {
    // With exceptions switched off, a broken line yields a discarded value that is not an object,
    // so it is skipped instead of ending the test.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("type", "") == "event") out.push_back(j.value("name", ""));
  }
  return out;
}

// A promotion answer that the tests steer.
struct FakePromotion : PromotionServices {
  // The defaults allow interstitials and offer no house advert, so a test that changes nothing
  // takes the network road.
  bool allow = true, rewardAsInterstitial = false, listReady = false, house = false, full = false, cashBanner = true;
  int houseShown = 0, fullShown = 0, listShown = 0;
  bool CheckAllowInterstitialAd(VantorSystem::InterstitialAdPosition) override { return allow; }
  bool CheckIfEnableRewardAdInterstitial() override { return rewardAsInterstitial; }
  bool enableVantor() override { return true; }
  bool CheckIfEnableCashAd_Banner() override { return cashBanner; }
  bool IsInterstitialHouseAdReady() override { return house; }
  bool IsFullScreenInterstitialHouseAdReady() override { return full; }
  void ShowInterstitialAds() override { ++houseShown; }
  void ShowFullScreenInterstitialAds() override { ++fullShown; }
  bool MoreGamesReadyToShow() override { return listReady; }
  // The callbacks are dropped unused. The count alone proves that the hub chose the list.
  void MoreGamesShowAndCheckRightNow(std::function<void()>, std::function<void()>, bool) override { ++listShown; }
};

class RewardTaker : public SDKComponent {
  KELVOR_TYPE(RewardTaker, SDKComponent)
 public:
  // Two separate counts, so a refresh after a purchase cannot pass for a paid reward.
  int rewards = 0, refreshes = 0;
  void OnRewardAdCompleted() override { ++rewards; }
  void FreashData() override { ++refreshes; }
};
KELVOR_REGISTER(RewardTaker) {}

struct ServicesTest : ::testing::Test {
  testsupport::TempDir data;
  FakePromotion promo;

  void SetUp() override {
    // The analytics file lies in this test's own temporary folder, so events and rotation files of
    // other tests are not seen.
    servicestest::StartServices(data.path(), &promo);
  }
  void TearDown() override {
    servicestest::StopServices();
  }
  static void RunSeconds(double s) {
    // The deadline is in engine time, which moves with the frames, so long waits cost few real
    // seconds and give the same result on a slow machine.
    double until = engine::Time::realtimeSinceStartupAsDouble() + s;
    Runtime::RunUntil([until] { return engine::Time::realtimeSinceStartupAsDouble() >= until; }, 100000);
  }
  // Tests that read an event right after logging it call this first; before that, events are
  // queued and the file does not show them.
  static void PassHoldBack() { RunSeconds(AnalyticsEvent::kHoldBackSeconds + 0.1); }
  std::vector<std::string> Events() const { return EventNames(data / "analytics.jsonl"); }
};

}  // namespace

// ------------------------------------------------------------------ analytics

TEST_F(ServicesTest, EventNamesAreCleanedPrefixedAndBounded) {
  // Outer blanks are trimmed, other characters become underscores and a name that starts with no
  // ASCII letter gets "Event_" in front. The accented letter is two UTF-8 bytes, so it turns into
  // two underscores. Names are cut to 40 characters, but a counter at the end is kept:
  // "GamePause_house_interstitial_popup_times_12" has 43, so "mes" goes and "_12" stays.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"  Level 3 win  ", "Level_3_win"},
      {"3 stars", "Event_3_stars"},
      {"\xC3\xA9t\xC3\xA9 fini", "Event___t___fini"},  // an accented first letter is not an ASCII letter
      {"GameFail_house-ad page popup times 3", "GameFail_house_ad_page_popup_times_3"},
      {"visit https://x.y/z", "visit_https___x_y_z"},
      {"a_name_that_is_far_too_long_for_the_analytics_back_end", "a_name_that_is_far_too_long_for_the_anal"},
      {"GamePause_house interstitial popup times 12", "GamePause_house_interstitial_popup_ti_12"},
      {"   ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AnalyticsEvent::CleanName(c.in, false), c.out) << c.in;
  // Empty parts add nothing, and a part that is kept brings its own space, so the result ends in
  // one.
  EXPECT_EQ(AnalyticsEvent::InfoBuilder({"a", "", "b", ""}), "a b ");
}

TEST_F(ServicesTest, EventsOfTheFirstElevenSecondsGoOutTogetherInOrder) {
  AnalyticsEvent::LogEventName("early one");
  // The second event is logged at 10.2 s, inside the 11 s. The next run ends at 11.2 s, so both
  // come out in the order they were logged.
  RunSeconds(10.2);  // 10.2 s: still held back, behind the first
  AnalyticsEvent::LogEventName("early two");
  EXPECT_EQ(AnalyticsEvent::heldBackCount(), 2u);
  EXPECT_TRUE(Events().empty());
  RunSeconds(1.0);
  EXPECT_EQ(Events(), (std::vector<std::string>{"early_one", "early_two"}));
  // The empty third part leaves no double underscore in the name, and the event is written at once
  // now that the hold-back is over.
  AnalyticsEvent::LogItemClickEvent("HouseAdNewsPanel", "exit", "");
  EXPECT_EQ(Events().back(), "HouseAdNewsPanel_exit_Clicked");
}

TEST_F(ServicesTest, CountedEventsKeepOneCounterPerTemplate) {
  PassHoldBack();
  // A name without a placeholder uses itself as the counter key, and the number is appended to the
  // event: "foo" becomes "foo_1".
  AnalyticsEvent::LogEventCount("foo");
  AnalyticsEvent::LogEventCount("GamePlay", "interstitial popup times {0}");
  AnalyticsEvent::LogEventCount("GamePlay", "interstitial popup times {0}");
  AnalyticsEvent::LogEventCount("", "tap times {0}");  // nothing
  EXPECT_EQ(engine::Prefs::GetInt("foo"), 1);
  // The key is the raw template with "{0}" still in it, while the event name is cleaned and
  // carries the number. Putting the number into the key would start a new counter at each call.
  EXPECT_EQ(engine::Prefs::GetInt("GamePlay_interstitial popup times {0}"), 2);
  // An empty category would give a key that starts with an underscore. Neither that key nor an
  // event may appear.
  EXPECT_FALSE(engine::Prefs::HasKey("_tap times {0}"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"foo_1", "GamePlay_interstitial_popup_times_1",
                                                "GamePlay_interstitial_popup_times_2"}));
}

TEST_F(ServicesTest, CheckLogEventRunsTheActionOnlyWhenTheSwitchIsOn) {
  int runs = 0;
  auto count = [&] { ++runs; };
  AnalyticsEvent::CheckLogEvent(true, count);
  AnalyticsEvent::CheckLogEvent(false, count);
  // Calling an empty std::function throws, so the helper must test the action as well as the
  // switch.
  AnalyticsEvent::CheckLogEvent(true, nullptr);
  EXPECT_EQ(runs, 1);
  auto* screen = engine::GameObject::Create("Screen")->AddComponent<AnalyticsEvent>();
  AnalyticsEvent::CheckLogEvent(screen, count);
  screen->sendAnalyticsEvnet = false;
  AnalyticsEvent::CheckLogEvent(screen, count);
  // The cast selects the overload that takes a component. A null component counts as switched off,
  // so the total stays at one run from the plain switch and one from the screen.
  AnalyticsEvent::CheckLogEvent(static_cast<const AnalyticsEvent*>(nullptr), count);
  EXPECT_EQ(runs, 2);
}

TEST_F(ServicesTest, StarterConfiguresTheFacilityWithAnInstallationUserId) {
  LumethSington* s = LumethSington::Sington();
  Runtime::Step();
  Runtime::Step();
  EXPECT_TRUE(s->lumethInitialized);
  std::string id = LumethSington::UserId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(LumethSington::UserId(), id) << "kept for the installation";
  std::ifstream f(data / "analytics.jsonl");
  // The file is searched as plain text, because the id and the sign-up property are not looked up
  // as event names.
  std::string all((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(all.find("\"sign_up_method\""), std::string::npos);
  EXPECT_NE(all.find(id), std::string::npos);
}

TEST_F(ServicesTest, AnalyticsFileRotatesAndAnUnwritableFileIsOneError) {
  // Ten events do not fit into 400 bytes, so older lines move to analytics.1.jsonl while the
  // current file stays within the limit and ends with the newest event.
  engine::analytics::Analytics::SetRotateBytes(400);
  for (int i = 0; i < 10; ++i) engine::analytics::Analytics::LogEvent("event_" + std::to_string(i));
  EXPECT_TRUE(fs::exists(data / "analytics.1.jsonl"));
  EXPECT_LE(fs::file_size(data / "analytics.jsonl"), 400u);
  EXPECT_EQ(Events().back(), "event_9");

  engine::LogCapture cap;
  // A folder cannot be opened as a file for writing. Two events are logged but one error is
  // expected, so a lasting fault does not flood the log.
  fs::create_directories(data / "blocked.jsonl");  // a folder where the file should be
  engine::analytics::Analytics::SetFilePath(data / "blocked.jsonl");
  engine::analytics::Analytics::LogEvent("a");
  engine::analytics::Analytics::LogEvent("b");
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
}

// ------------------------------------------------------------------ ads

TEST_F(ServicesTest, AdsSettingsWithWrongTypesKeepTheirDefaults) {
  // Two of the three values are bad: fill is a string and showSeconds is negative. Each costs one
  // error and keeps its default, 1.0 and 5.0, while the valid latency is still taken over.
  testsupport::WriteFile(data / "ads.json", R"({"fill": "lots", "latencySeconds": 0.25, "showSeconds": -3})");
  engine::LogCapture cap;
  Ads::LoadSettings((data / "ads.json").string());
  EXPECT_EQ(cap.Count(engine::LogType::Error), 2);
  EXPECT_DOUBLE_EQ(Ads::settings().fill, 1.0);
  EXPECT_FLOAT_EQ(Ads::settings().latencySeconds, 0.25f);
  EXPECT_FLOAT_EQ(Ads::settings().showSeconds, 5.0f);
}

TEST_F(ServicesTest, RewardedVideoPaysTheNewestCallbackOnce) {
  OrvaneAdsManagers* w = OrvaneAdsManagers::Instance();
  ASSERT_NE(w, nullptr);
  int first = 0, second = 0;
  // This callback must be forgotten, not saved for the next video. That is why first is still 0 at
  // the end.
  w->ShowRewardAd([&] { ++first; });  // nothing available yet: nothing shown
  EXPECT_EQ(Ads::showing(), nullptr);
  RunSeconds(0.6);
  ASSERT_TRUE(OrvaneAdsManagers::IsRewardAdReady());
  w->ShowRewardAd([&] { ++second; });
  ASSERT_NE(Ads::showing(), nullptr);
  EXPECT_FALSE(Ads::CloseShowing()) << "no close button during the countdown";
  // Goes past the full length of the video, so it completes and pays by itself.
  RunSeconds(Ads::settings().showSeconds + 0.1);
  // The callback is used up by the first completion, so a repeated event finds nothing to pay.
  w->CompleteRewardVideo();  // a second reward event for the same video
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(ServicesTest, ClosingARewardedVideoEarlyGrantsNothing) {
  // Sets sure fill, a load of 0.5 s, a show of 5 s and closing allowed after 1 s. The run of 1.1 s
  // below therefore lies between the earliest close and the reward.
  Ads::SetSettings({1.0, 0.5f, 5.0f, 1.0f});
  OrvaneAdsManagers* w = OrvaneAdsManagers::Instance();
  RunSeconds(0.6);
  int paid = 0;
  w->ShowRewardAd([&] { ++paid; });
  RunSeconds(1.1);
  EXPECT_TRUE(Ads::CloseShowing());
  // Runs on beyond the moment the video would have ended, so a reward that was merely delayed
  // would be caught too.
  RunSeconds(5.0);
  EXPECT_EQ(paid, 0);
}

TEST_F(ServicesTest, FailedLoadsBackOffInsteadOfLoopingAtOnceAndSurviveSceneChanges) {
  // With a fill of 0 no load succeeds, so the wrapper goes from failure to retry for the whole
  // test.
  Ads::SetFillOverride(0.0);
  int fails = 0;
  OrvaneAdsManagers* w = OrvaneAdsManagers::Instance();
  // The wrapper passes its log lines to this hook, and failures are counted from their text.
  // Renaming that event in the log would make the count 0.
  w->additionLogInfo = [&](const std::string& line) {
    if (line.find("InterstitialAdLoadFailedEvent") != std::string::npos) ++fails;
  };
  RunSeconds(1.0);
  EXPECT_EQ(fails, 1);
  engine::Tweens::KillAll();  // what every faded scene change does while the retry waits
  RunSeconds(7.0);  // answers at 0.5, 2.5+0.5, 6.5+0.5 with waits of 2 and 4 s
  // The run ends at 8 s. Retrying without a wait would fail about every half second, some 16
  // times, while a retry lost with the tweens would leave the count at 1.
  EXPECT_EQ(fails, 3) << "the retry outlives the tweens";
  EXPECT_FALSE(OrvaneAdsManagers::IsInterstitialAdReady());
  Ads::SetFillOverride(-1.0);
}

TEST_F(ServicesTest, BannerStatesFollowTheWishTheLoadAndTheLocks) {
  OrvaneAdsManagers* w = OrvaneAdsManagers::Instance();
  RunSeconds(0.6);
  ASSERT_TRUE(OrvaneAdsManagers::IsBannerAdReady()) << "a hidden banner loads at start";
  EXPECT_FALSE(Ads::bannerVisible());

  BannerShowOptions small(engine::ads::BannerPosition::Top, VantorSystem::VantorBannerType::Banner);
  // A banner is loaded, but in another size, so it cannot be used: ready drops to false and the
  // wish waits for the new load.
  w->ShowBannerAd(&small);  // other size: reload
  EXPECT_FALSE(OrvaneAdsManagers::IsBannerAdReady());
  EXPECT_TRUE(OrvaneAdsManagers::IsWaitingLoadingBanner());
  RunSeconds(0.6);
  EXPECT_TRUE(OrvaneAdsManagers::IsInShowingBanner());
  EXPECT_TRUE(Ads::bannerVisible());

  engine::GameObject* holder = engine::GameObject::Create("Holder");
  engine::GameObject* other = engine::GameObject::Create("Other");
  OrvaneAdsManagers::LockBanner(holder);
  // A second lock by the same holder must not add an entry, or its single unlock further down
  // would leave the banner hidden.
  OrvaneAdsManagers::LockBanner(holder);
  EXPECT_EQ(w->lockBannerItems.size(), 1u);
  EXPECT_FALSE(Ads::bannerVisible());
  EXPECT_TRUE(OrvaneAdsManagers::IsWaitingBySpecialItem(holder));
  OrvaneAdsManagers::UnLockBanner(other);  // never locked: nothing changes
  EXPECT_FALSE(Ads::bannerVisible());

  // A holder destroyed without unlocking does not keep the banner hidden.
  OrvaneAdsManagers::LockBanner(other);
  engine::Object::DestroyImmediate(other);
  // The list holds the holder and the destroyed object at this point. Unlocking the holder also
  // clears the dead entry, so the list is empty and the banner returns.
  OrvaneAdsManagers::UnLockBanner(holder);
  EXPECT_TRUE(w->lockBannerItems.empty());
  EXPECT_TRUE(Ads::bannerVisible());
}

// ------------------------------------------------------------------ hub

TEST_F(ServicesTest, InterstitialDecisionChainByPosition) {
  SDKManager* hub = SDKManager::Instance();
  ASSERT_NE(hub, nullptr);
  // Asking for the hub also brings the version action object into the scene.
  EXPECT_NE(engine::GameObject::Find("AppVersionAction"), nullptr);
  RunSeconds(AnalyticsEvent::kHoldBackSeconds + 0.1);
  ASSERT_TRUE(SDKManager::IsInterstitialAdReady());
  using P = VantorSystem::InterstitialAdPosition;

  // The promotion is asked before anything is counted, so a refusal leaves neither a counter nor a
  // show behind.
  promo.allow = false;
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(P::GamePlay, false);
  EXPECT_FALSE(engine::Prefs::HasKey("GamePlay_interstitial popup times {0}"));
  EXPECT_EQ(Ads::showing(), nullptr);

  promo.allow = true;
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(P::GamePlay, false);
  ASSERT_NE(Ads::showing(), nullptr);
  EXPECT_EQ(Events().back(), "GamePlay_interstitial_popup_times_1");
  // The extra second covers the end of the show and the half-second load, so a network
  // interstitial is ready again for the next case.
  RunSeconds(Ads::settings().showSeconds + 1.0);  // closes by itself, the next one loads

  // Interstitials switched off: step 3 still counts, nothing shows.
  hub->ClosePellixInterstitialAllTheTime();
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(P::GamePlay, false);
  EXPECT_EQ(Ads::showing(), nullptr);
  EXPECT_EQ(Events().back(), "GamePlay_interstitial_popup_times_2");
  // The switch is stored as 0 in the preferences. The default of 1 passed here means that a
  // missing key counts as open.
  EXPECT_EQ(engine::Prefs::GetInt("IsInterstitialOpen", 1), 0);
  hub->OpenPellixInterstitialAllTheTime();

  // No network interstitial: the list unless ignored, then the house kinds.
  Ads::SetFillOverride(0.0);
  // A fill of 0 stops later loads but not an interstitial that is already loaded, so the facility
  // is reset as well.
  engine::ads::Ads::Reset();
  promo.listReady = true;
  // The second argument tells the hub to skip the list, so the count stays 0 although the list is
  // ready.
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(P::SplashScreen, true);
  EXPECT_EQ(promo.listShown, 0);
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(P::GameFail, false);
  EXPECT_EQ(promo.listShown, 1);
  EXPECT_EQ(Events().back(), "GameFail_house_ad_page_popup_times_1");
  promo.listReady = false;
  // Only the full-screen kind is ready, so no random draw can change the outcome.
  promo.full = true;
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(P::GamePause, false);
  EXPECT_EQ(promo.fullShown, 1);
  // The full name has 42 characters, so "es" is cut from "times" and the counter stays at the end.
  EXPECT_EQ(Events().back(), "GamePause_house_interstitial_popup_tim_1");
}

TEST_F(ServicesTest, HouseKindDrawSplitsFortyNineToFiftyOne) {
  using T = SDKManager::InterstitialAdsType;
  // When both kinds are ready, draws 0 to 50 give the full-screen kind and 51 to 99 the other, 51
  // and 49 of 100. When one is ready it wins whatever the draw: 99 still gives full screen and 0
  // the plain one. With neither, the type stays as it was.
  struct Case {
    int draw;
    bool house, full;
    T expect;
  } cases[] = {{51, true, true, T::InterstitialHouseAd}, {50, true, true, T::FullScreenInterstitialHouseAd},
               {99, false, true, T::FullScreenInterstitialHouseAd}, {0, true, false, T::InterstitialHouseAd},
               {10, false, false, T::InterstitialHouseAd}};
  for (const auto& c : cases) {
    T t = T::InterstitialHouseAd;
    SDKManager::CheckRandomHouseAdType(t, c.house, c.full, c.draw);
    EXPECT_EQ(t, c.expect) << c.draw << c.house << c.full;
  }
  // Only house kinds are drawn again. A network interstitial passes through unchanged even when
  // both house kinds are ready.
  T net = T::InterstitialAd;
  SDKManager::CheckRandomHouseAdType(net, true, true, 0);
  EXPECT_EQ(net, T::InterstitialAd);
}

// The hub's banner readiness, the one-argument interstitial form and the
// preloaded-house-interstitial query.
TEST_F(ServicesTest, HubBannerReadinessAndTheOneArgumentInterstitialForm) {
  SDKManager* hub = SDKManager::Instance();
  RunSeconds(0.6);  // the hidden start banner (top, smart) has loaded
  // A default-built option set matches the start banner. The other one differs in position and
  // size, so the loaded banner does not count as ready for it.
  const BannerShowOptions current, other(engine::ads::BannerPosition::Bottom, VantorSystem::VantorBannerType::Banner);
  EXPECT_TRUE(SDKManager::IsBannerAdReady());
  EXPECT_TRUE(SDKManager::IsBannerAdReady(current));
  EXPECT_FALSE(SDKManager::IsBannerAdReady(other));
  // The banner stays loaded, so the false answers come from the server's switch and not from the
  // load state.
  promo.cashBanner = false;
  EXPECT_FALSE(SDKManager::IsBannerAdReady()) << "network banners switched off by the server";
  EXPECT_FALSE(SDKManager::IsBannerAdReady(current));
  promo.cashBanner = true;

  engine::Ref<engine::ui::Sprite> sprite;
  // Filled beforehand to show that a failed query clears its output instead of leaving an old link
  // for the caller to open.
  std::string link = "stale";
  EXPECT_FALSE(SDKManager::GetPreLoadInterstitialAdsInfo(sprite, link));
  EXPECT_FALSE(sprite);
  EXPECT_TRUE(link.empty());

  // No network interstitial, a house one ready: the one-argument form follows
  // showHouseAdWhileNoInterstitialAds.
  Ads::SetFillOverride(0.0);
  engine::ads::Ads::Reset();
  promo.house = true;
  // The same request runs twice with just this switch changed, so the different results can be put
  // down to it.
  hub->showHouseAdWhileNoInterstitialAds = false;
  hub->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialAd);
  EXPECT_EQ(promo.houseShown + promo.fullShown, 0) << "kept as a network interstitial (a load starts)";
  hub->showHouseAdWhileNoInterstitialAds = true;
  hub->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialAd);
  EXPECT_EQ(promo.houseShown, 1) << "changed to the ready house interstitial";
  Ads::SetFillOverride(-1.0);
}

TEST_F(ServicesTest, RewardRelayReachesTheAskerOnceAndRewardAsInterstitialPaysNobody) {
  SDKManager::Instance();
  engine::GameObject* go = engine::GameObject::Create("Asker");
  auto* taker = go->AddComponent<RewardTaker>();
  // The request is not remembered: if it were, the asker would have two rewards after the next
  // video.
  SDKManager::WatchRewardAd(taker);  // not ready: dropped
  RunSeconds(0.6);
  SDKManager::WatchRewardAd(taker);
  RunSeconds(Ads::settings().showSeconds + 1.0);
  EXPECT_EQ(taker->rewards, 1);

  // Lets a loaded rewarded video fill an interstitial slot, a show that nobody asked to be
  // rewarded for.
  promo.rewardAsInterstitial = true;
  RunSeconds(AnalyticsEvent::kHoldBackSeconds);  // the next video has loaded
  ASSERT_TRUE(SDKManager::IsRewardAdReady());
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(VantorSystem::InterstitialAdPosition::GameComplete, false);
  ASSERT_NE(Ads::showing(), nullptr);
  EXPECT_EQ(Ads::showing()->unit, engine::ads::AdUnit::RewardedVideo);
  RunSeconds(Ads::settings().showSeconds + 1.0);
  // The asker of the earlier video must no longer be registered, or this one would pay it a second
  // time.
  EXPECT_EQ(taker->rewards, 1);
  // This road leaves the chain before the interstitial counter, so the key is not created.
  EXPECT_FALSE(engine::Prefs::HasKey("GameComplete_interstitial popup times {0}"));

  // The first argument closes the interstitials and the second leaves the banners alone, so the
  // banner key is never written. The asker is told to refresh without having subscribed in this
  // test.
  PurchaseRemoveAdButton::CloseAds(true, false);
  EXPECT_EQ(taker->refreshes, 1);
  EXPECT_EQ(engine::Prefs::GetInt("IsInterstitialOpen", 1), 0);
  EXPECT_FALSE(engine::Prefs::HasKey("IsBannerOpen"));
}

TEST_F(ServicesTest, VersionHookThatFailsRunsAgainNextTime) {
  int runs = 0;
  AppVersionAction::VersionAction bad{"1.0", "1", [&] {
                                        ++runs;
                                        // The exception must stay inside Run, which answers false
                                        // and stores no mark, so the hook is due again.
                                        throw std::runtime_error("disk full");
                                      }};
  EXPECT_FALSE(AppVersionAction::Run(bad));
  EXPECT_FALSE(engine::Prefs::HasKey(bad.prefsKey()));
  bad.additionAction = [&] { ++runs; };
  EXPECT_TRUE(AppVersionAction::Run(bad));
  // The mark is stored by now, so Run answers true without calling the hook: one failed run, one
  // good run and none here make 2.
  EXPECT_TRUE(AppVersionAction::Run(bad));
  EXPECT_EQ(runs, 2);
  // The key is built from both version strings, so another version or build number has a mark of
  // its own.
  EXPECT_EQ(engine::Prefs::GetInt("VersionAction (1.0:1)"), 1);
}

// ------------------------------------------------------------------ message box

TEST_F(ServicesTest, MessageBoxLayoutsAndCallbacks) {
  int yes = 0, no = 0, cancel = 0;
  // The empty second label asks for a one-button layout. The text "Yes" then goes on the OK
  // button, and the yes button stays hidden.
  MessageBox::ShowYesNoDialog("Sure?", "Yes", [&] { ++yes; }, "", [&] { ++no; });
  MessageBox* box = MessageBox::Instance();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->okButton->gameObject()->activeSelf());
  EXPECT_FALSE(box->yesButton->gameObject()->activeSelf());
  EXPECT_EQ(box->okButtonText->text(), "Yes");
  box->OnButtonClick(box->okButton.get());
  EXPECT_EQ(yes, 1);

  // A null cancel callback hides the cancel button. The next call passes one and so gets all three
  // choices.
  MessageBox::ShowOptions("Which?", "Die", [&] { ++yes; }, "Live", [&] { ++no; }, nullptr);
  EXPECT_FALSE(box->cancelButton->gameObject()->activeSelf());
  EXPECT_TRUE(box->noButton->gameObject()->activeSelf());
  MessageBox::ShowOptions("Which?", "Die", [&] { ++yes; }, "Live", [&] { ++no; }, [&] { ++cancel; });
  // Two clicks on the same box: the first neither closes it nor drops the other callbacks, so the
  // "no" action still runs.
  box->OnButtonClick(box->cancelButton.get());
  box->OnButtonClick(box->noButton.get());
  EXPECT_EQ(no, 1);
  EXPECT_EQ(cancel, 1);

  // While the rating panel is up, a tip must not draw the message layout over it.
  MessageBox::ShowRatepanel("Kelvor");
  MessageBox::ShowTip("tip", "Ok");
  EXPECT_FALSE(box->messageBoxRoot->activeSelf()) << "the rating panel stays until the box is closed";

  // A tip without a callback closes the box; the next one comes fresh from the template.
  engine::Ref<MessageBox> old(box);
  box->OnButtonClick(box->okButton.get());
  // Destruction waits for the end of the frame, so the reference turns false only after a step.
  Runtime::Step();
  EXPECT_FALSE(old) << "closed";
  MessageBox::ShowTip("again", "Ok");
  MessageBox* fresh = MessageBox::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->messageBoxRoot->activeSelf());

  // A callback that closes the box and shows the next tip at once: the tip
  // goes into a new box, not into the one dying at the end of this frame.
  engine::Ref<MessageBox> closing(fresh);
  MessageBox::ShowTip("first", "Ok", [] {
    // Instance is asked again inside the callback, as the box may be a different one by then.
    // After the close it must no longer return the dying box, or "second" would vanish with it.
    MessageBox::Instance()->CloseMessageBox();
    MessageBox::ShowTip("second", "Ok");
  });
  fresh->OnButtonClick(fresh->okButton.get());
  Runtime::Step();
  EXPECT_FALSE(closing);
  MessageBox* next = MessageBox::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->messageText->text(), "second");
}

TEST_F(ServicesTest, AnAdOnShowHasItsPageWithTheCloseButtonAfterTheCountdown) {
  // The fourth value delays the close button by 2 s, well before the show ends at 5 s, so the
  // button is tested and not the automatic end.
  Ads::SetSettings({1.0, 0.5f, 5.0f, 2.0f});
  OrvaneAdsManagers* w = OrvaneAdsManagers::Instance();
  engine::GameObject* root = engine::GameObject::Find("AdOverlay");
  ASSERT_NE(root, nullptr);
  engine::GameObject* page = root->transform()->Find("Page")->gameObject();
  RunSeconds(0.6);
  w->ShowInterstitialAds();
  // The overlay page follows the show on the next frame, so it is read after a step.
  Runtime::Step();
  EXPECT_TRUE(page->activeSelf());
  engine::GameObject* close = root->transform()->Find("Page/Close")->gameObject();
  EXPECT_FALSE(close->activeSelf());
  RunSeconds(2.1);
  EXPECT_TRUE(close->activeSelf());
  // Goes through the button's own click event, which also proves that the overlay has wired it to
  // closing the show.
  close->GetComponent<engine::ui::Button>()->onClick.Invoke();
  Runtime::Step();
  EXPECT_EQ(Ads::showing(), nullptr);
  EXPECT_FALSE(page->activeSelf());
}
