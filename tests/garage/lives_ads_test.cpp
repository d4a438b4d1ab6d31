// The lives clock and bar, the lives panel's video, the rewarded-ad button's
// looks and the coin video quota (3 videos, then 600 s), each paid once per
// watched video through the services hub.
#include <cstdlib>
#include <ctime>

#include "EconomyFixture.h"

#include "engine/ads/Ads.h"
#include "engine/runtime/WallClock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "garage/Fuel.h"
#include "garage/Lives.h"
#include "garage/RewardAds.h"
#include "services/OrvaneAdsManagers.h"
#include "services/SDKManager.h"

using engine::WallClock;

// Drives the timed lives and the rewarded videos from outside: a test sets the profile, the saved
// keys and the wall clock, then reads back what was paid and what the panels show. Waits are
// skipped by moving WallClock, after which UpdateClock or a frame has to run before the change is
// visible. Videos must be filled before a click can show one, and playing it to its end is what
// leads to the reward. The saved keys carry the lives deadline and the quota's cooldown, so some
// tests write them before the first object reads them.
TEST_F(EconomyTest, LivesComeBackOnTheClockAcrossTheYearEndAndTheBarFollows) {
  Profile()->gamePP(1);
  PPAdder* a = PPAdder::GetSington();
  EXPECT_EQ(engine::Prefs::GetInt("fristStart_Life"), 1);
  EXPECT_EQ(engine::Prefs::GetInt("playerLife"), 1);
  const double deadline = kNewYearsEve + 600.0;
  // The deadline is saved as text, so it is parsed back and must match to double precision.
  EXPECT_DOUBLE_EQ(std::strtod(engine::Prefs::GetString("lastRemainTime").c_str(), nullptr), deadline);
  // 2.7 intervals past the deadline (3.7 since it was set): into the new year.
  WallClock::Set(deadline + 2.7 * 600.0);
  a->UpdateClock();
  // Passing the deadline by 2.7 intervals adds two lives, 1 to 3. The next deadline is a full 600
  // s from now, so the leftover 0.7 of an interval is not carried over.
  EXPECT_EQ(Profile()->gamePP(), 3);
  EXPECT_EQ(a->playerLife, 3);
  EXPECT_DOUBLE_EQ(a->lastLifeTime, deadline + 2.7 * 600.0 + 600.0);
  // Full lives: nothing added, the deadline still rolls on.
  Profile()->gamePP(5);
  // The deadline was just set 600 s ahead, so 601 s puts the clock one second past it.
  WallClock::Advance(601.0);
  a->UpdateClock();
  EXPECT_EQ(Profile()->gamePP(), 5);
  EXPECT_GT(a->lastLifeTime, WallClock::Now());

  // A bar whose five cells start shown follows "playerLife" one cell a frame.
  engine::Prefs::SetInt("playerLife", 2);
  engine::SceneManager::LoadScene("ingame");
  engine::Runtime::RunFrames(2);
  auto* bar = engine::FindObjectOfType<LifeSlider>();
  ASSERT_NE(bar, nullptr) << "the play scene shows the lives bar";
  PPAdder::GetSington()->lastLifeTime = WallClock::Now() + 600.0;  // no refill during the frames
  // Going from five cells to 2 takes three steps at one cell a frame, so five frames are enough
  // even if the bar has not moved yet.
  engine::Runtime::RunFrames(5);
  EXPECT_EQ(bar->oldLifeNumber, 2);
  EXPECT_EQ(bar->timeText->text(), "00:00");  // gamePP is full
}

// The text "9e99" parses as a number but lies absurdly far ahead; taken as it is, it would stop
// lives from coming back. The capture opens before the first GetSington, which reads the saved
// deadline and logs the error. A life after 600 s, 2 to 3, shows that the deadline was brought
// back to within one interval.
TEST_F(EconomyTest, ABadSavedLivesDeadlineIsLoggedOnceAndLivesStillComeBack) {
  engine::Prefs::SetInt("fristStart_Life", 1);
  engine::Prefs::SetString("lastRemainTime", "9e99");
  Profile()->gamePP(2);
  engine::LogCapture cap;
  PPAdder* a = PPAdder::GetSington();
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
  WallClock::Advance(600.0);
  a->UpdateClock();
  EXPECT_EQ(Profile()->gamePP(), 3);
}

TEST_F(EconomyTest, TheLivesVideoIsOfferedBelowTheMaximumAndPaysOneLifeOnce) {
  OpenGarage();
  VideosFill();
  Profile()->gamePP(5);
  PPAdderCanvas* p = PPAdderCanvas::Open();
  ASSERT_NE(p, nullptr);
  engine::Runtime::RunFrames(2);
  EXPECT_TRUE(p->watchADsMask->activeSelf()) << "a video at full lives would pay nothing";
  p->OnClose();
  Profile()->gamePP(3);
  p = PPAdderCanvas::Open();
  engine::Runtime::RunFrames(2);
  EXPECT_FALSE(p->watchADsMask->activeSelf());
  ASSERT_NE(p->WatchReward, nullptr);
  p->WatchReward->OnClickWatchVideo();
  PlayVideoToItsEnd();
  EXPECT_EQ(Profile()->gamePP(), 4);
  // The panel closes itself once the life is paid.
  EXPECT_EQ(engine::FindObjectsOfType<PPAdderCanvas>().size(), 0u);
  // A repeated report of the same video pays nothing.
  SDKManager::Instance()->WatchRewardAdComplete();
  EXPECT_EQ(Profile()->gamePP(), 4);
}

TEST_F(EconomyTest, TheRefuelVideoPaysOnlyAWatchedVideo) {
  OpenGarage();
  VideosFill();
  Profile()->gameOil(10.0f);
  OilAddCanvas* p = OilAddCanvas::Open();
  engine::Runtime::RunFrames(2);
  p->WatchReward->OnClickWatchVideo();
  ASSERT_NE(engine::ads::Ads::showing(), nullptr);
  // Closed early (after its countdown, before its end): no fuel.
  engine::Runtime::RunSeconds(engine::ads::Ads::settings().closeAfterSeconds + 0.1);
  engine::ads::Ads::CloseShowing();
  engine::Runtime::RunSeconds(0.8);
  EXPECT_FLOAT_EQ(Profile()->gameOil(), 10.0f);
  ASSERT_NE(OilAddCanvas::current, nullptr) << "the panel stays open";
  p->WatchReward->OnClickWatchVideo();
  PlayVideoToItsEnd();
  // The watched video takes the fuel from 10 to 60, on the same panel that stayed open after the
  // early close.
  EXPECT_FLOAT_EQ(Profile()->gameOil(), 60.0f);
}

TEST_F(EconomyTest, TheAdButtonFollowsReadiness) {
  OpenGarage();
  OilAddCanvas* p = OilAddCanvas::Open();
  engine::Runtime::RunFrames(2);
  RewardWatchAdButton* b = p->WatchReward.get();
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->adStateAvailableText->gameObject()->activeSelf());
  EXPECT_TRUE(b->adStateNoAvailableText->gameObject()->activeSelf());
  int noVideo = 0;
  b->noAvailableAction = [&] { ++noVideo; };
  // With the dialog switched off, the callback is what reports a click made without a video.
  b->showNoVailableAdDialog = false;
  b->OnClickWatchVideo();
  EXPECT_EQ(noVideo, 1);
  EXPECT_EQ(engine::ads::Ads::showing(), nullptr);
  VideosFill();
  // One frame is enough for the labels to follow the new readiness; no click is needed.
  engine::Runtime::RunFrames(1);
  EXPECT_TRUE(b->adStateAvailableText->gameObject()->activeSelf());
  EXPECT_FALSE(b->adStateNoAvailableText->gameObject()->activeSelf());
}

TEST_F(EconomyTest, TheCoinVideoPaysAThousandThreeTimesThenWaitsTenMinutes) {
  OpenGarage();
  VideosFill();
  auto* go = engine::GameObject::Create("ShopVideo");
  auto* shop = go->AddComponent<ShopWacthAd>();
  auto* label = engine::GameObject::Create("Countdown", nullptr, true);
  shop->text = engine::Ref<engine::ui::Text>(label->AddComponent<engine::ui::Text>());
  engine::Runtime::RunFrames(2);
  const int start = Profile()->money();
  // The wait flag must still be off before each of the three videos; it is the third payment that
  // turns it on.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(shop->wait);
    shop->OnWatchVideo();
    PlayVideoToItsEnd();
  }
  EXPECT_EQ(Profile()->money(), start + 3000);
  EXPECT_TRUE(shop->wait);
  // The defaults 1 and -1 differ from the expected 0, so a key that was not written fails here
  // instead of passing by accident.
  EXPECT_EQ(engine::Prefs::GetInt("CanWatch", 1), 0);
  EXPECT_EQ(engine::Prefs::GetInt("CanWatchTimes", -1), 0);
  // During the wait a click asks for nothing.
  shop->OnWatchVideo();
  EXPECT_EQ(engine::ads::Ads::showing(), nullptr);
  WallClock::Advance(1.0);
  engine::Runtime::RunFrames(1);
  // One second into the 600 s cooldown leaves 599 s, shown as 09:59.
  EXPECT_EQ(shop->text->text(), "09:59");
  WallClock::Advance(600.0);  // across midnight into the new year
  engine::Runtime::RunFrames(1);
  EXPECT_FALSE(shop->wait);
  EXPECT_EQ(engine::Prefs::GetInt("CanWatch", 0), 1);
  EXPECT_EQ(Profile()->money(), start + 3000);
}

TEST_F(EconomyTest, ACooldownEndFarAheadWaitsOneCooldown) {
  engine::Prefs::SetInt("CanWatch", 0);
  engine::Prefs::SetString("LastReTime", "1e12");
  AdQuota q{"", 3, 600.0};
  engine::LogCapture cap;
  EXPECT_DOUBLE_EQ(q.CooldownEnd(), kNewYearsEve + 600.0);
  // The second call returns the same end without another error, so the bad value is dealt with
  // once, on the first call.
  EXPECT_DOUBLE_EQ(q.CooldownEnd(), kNewYearsEve + 600.0);
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
  EXPECT_FALSE(q.ReopenIfDue());
  WallClock::Advance(600.0);
  // The cooldown counts as over at exactly its end, 600 s later, not just after it.
  EXPECT_TRUE(q.ReopenIfDue());
}

TEST_F(EconomyTest, TheQuotaButtonPaysEachWatchedVideoOnceUnderItsOwnKeysAndCoolsDown) {
  OpenGarage();
  auto button = [](const char* name) {
    auto* go = engine::GameObject::Create(name, nullptr, true);
    go->AddComponent<engine::ui::Image>();
    return engine::Ref<engine::ui::Button>(go->AddComponent<engine::ui::Button>());
  };
  auto* go = engine::GameObject::Create("GiftVideo");
  // The object stays inactive until the key word, buttons, label and listener are set, so that the
  // component starts with all of them in place.
  go->SetActive(false);
  auto* q = go->AddComponent<WatchAdGetReward>();
  q->keyWord = "Gift";
  q->watchAdButton = button("Watch");
  q->waitAdButton = button("Wait");
  q->noAdButton = button("NoAd");
  auto* label = engine::GameObject::Create("Countdown", nullptr, true);
  q->text = engine::Ref<engine::ui::Text>(label->AddComponent<engine::ui::Text>());
  int rewards = 0;
  q->OnReward.AddListener([&] { ++rewards; });
  go->SetActive(true);
  engine::Runtime::RunFrames(2);
  auto active = [](const engine::Ref<engine::ui::Button>& b) { return b->gameObject()->activeSelf(); };
  // Not ready: the no-video button; the watch button pulses, the others not.
  EXPECT_FALSE(active(q->watchAdButton));
  EXPECT_TRUE(active(q->noAdButton));
  // The helper adds just an Image and a Button, so the pulse effect found here was put on the
  // buttons by other code.
  EXPECT_TRUE(q->watchAdButton->GetComponent<WatchAdGetRewardButtonEffect>()->IsAnimate);
  EXPECT_FALSE(q->noAdButton->GetComponent<WatchAdGetRewardButtonEffect>()->IsAnimate);
  VideosFill();
  EXPECT_TRUE(active(q->watchAdButton));
  EXPECT_FALSE(active(q->noAdButton));

  // A video closed early pays nothing; a watched one raises the reward once.
  q->watchAdButton->onClick.Invoke();
  ASSERT_NE(engine::ads::Ads::showing(), nullptr);
  engine::Runtime::RunSeconds(engine::ads::Ads::settings().closeAfterSeconds + 0.1);
  engine::ads::Ads::CloseShowing();
  engine::Runtime::RunSeconds(0.8);
  EXPECT_EQ(rewards, 0);
  // The next click needs a ready video, so wait for one after the early close.
  engine::Runtime::RunUntil([] { return SDKManager::IsRewardAdReady(); }, 600);
  q->watchAdButton->onClick.Invoke();
  PlayVideoToItsEnd();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(engine::Prefs::GetInt("GiftCanWatchTimes", 0), 1);
  // A second report within 0.5 s of real time counts nothing; one after 0.6 s pays.
  q->OnRewardAdCompleted();
  engine::Runtime::RunSeconds(0.2);
  q->OnRewardAdCompleted();
  EXPECT_EQ(rewards, 2);
  EXPECT_EQ(engine::Prefs::GetInt("GiftCanWatchTimes", 0), 2);
  engine::Runtime::RunSeconds(0.6);
  q->OnRewardAdCompleted();  // the third: the cooldown starts
  EXPECT_EQ(rewards, 3);
  EXPECT_EQ(engine::Prefs::GetInt("GiftCanWatch", 1), 0);
  EXPECT_EQ(engine::Prefs::GetInt("CanWatch", 1), 1) << "the shop's quota is its own";
  engine::Runtime::RunFrames(1);
  EXPECT_TRUE(active(q->waitAdButton));
  EXPECT_FALSE(active(q->watchAdButton));
  // The button is hidden by now, but its click event can still be raised from code, so the handler
  // itself must refuse during the cooldown.
  q->watchAdButton->onClick.Invoke();
  EXPECT_EQ(engine::ads::Ads::showing(), nullptr);
  WallClock::Advance(1.0);
  engine::Runtime::RunFrames(1);
  EXPECT_EQ(q->text->text(), "09:59");
  WallClock::Advance(600.0);
  engine::Runtime::RunFrames(1);
  EXPECT_EQ(engine::Prefs::GetInt("GiftCanWatch", 0), 1);
  EXPECT_TRUE(active(q->watchAdButton));
  EXPECT_FALSE(active(q->waitAdButton));
}
