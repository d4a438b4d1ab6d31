// The daily bonus of the shipped garage: the streak over days, gaps and the
// year end, moved once a day however often the panel opens; each day's coins
// and video coins paid once; the row's end; a saved day outside the row and
// a short day table; the first visit of a day opening the panel; the badge.
#include "EconomyFixture.h"

#include "engine/ads/Ads.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "garage/DailyBonus.h"
#include "garage/GarageTouch.h"
#include "garage/RewardAds.h"
#include "ui/Widget/Widget.h"

using engine::LogCapture;
using engine::LogType;
using engine::WallClock;

namespace {

constexpr double kDay = 86400.0;

class DailyBonusTest : public EconomyTest {
 protected:
  // Opens a fresh copy of the shipped panel on the given day (days after the
  // test's start, an hour before the year end).
  DailyBonusControl* Open(int day) {
    Close();
    WallClock::Set(kNewYearsEve + day * kDay);
    engine::GameObject* t = engine::Resources::LoadTemplate("DailyBonusCanvas");
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    panel_ = engine::Ref<engine::GameObject>(engine::Instantiate(t));
    engine::Runtime::RunFrames(2);
    return panel_->GetComponent<DailyBonusControl>();
  }
  void Close() {
    if (panel_) engine::Object::Destroy(panel_.get());
    panel_ = {};
    engine::Runtime::RunFrames(1);
  }
  static int Index() { return engine::Prefs::GetInt("DayNumber", -1); }
  static bool Shown(engine::Component* c) { return c && c->transform()->localScale().x > 0.5f; }
  engine::Ref<engine::GameObject> panel_;
};

}  // namespace

TEST_F(DailyBonusTest, TheStreakMovesOncePerDayOverGapsAndTheYearEnd) {
  // (day, claim?) -> the cell shown as today.
  struct Step {
    int day;
    bool claim;
    int index;
  };
  const Step steps[] = {
      {0, true, 0},   // the very first start: the first cell (31 December)
      {0, false, 0},  // the same day again: nothing moves
      {1, false, 1},  // 1 January follows 31 December
      {1, false, 1},  // opened again before the claim: still the second cell
      {1, true, 1},   {2, true, 2},
      {4, false, 0},  // a missed day starts the row again
      {4, true, 0},   {5, true, 1},
      {370, false, 0},  // a year later is not the same day
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("day " + std::to_string(s.day));
    DailyBonusControl* c = Open(s.day);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Index(), s.index);
    if (s.claim) {
      c->OnClickGetRewards();
      EXPECT_TRUE(c->HasGot_NomalReward());
    }
  }
}

TEST_F(DailyBonusTest, EachDayPaysItsCoinsAndItsVideoCoinsOnce) {
  VideosFill();
  DailyBonusControl* c = Open(0);
  ASSERT_NE(c, nullptr);
  const int start = Profile()->money();
  ASSERT_EQ(c->dayList.size(), 7u);
  EXPECT_TRUE(Shown(c->getRewardButton.get()));
  EXPECT_TRUE(Shown(c->watchAdToGetMoreReward.get()));
  EXPECT_FALSE(Shown(c->tomorrowBackText->transform()));
  c->OnClickGetRewards();
  c->OnClickGetRewards();
  c->GetRewards(true, false);
  EXPECT_EQ(Profile()->money(), start + 100) << "the first day's coins, once";
  EXPECT_FALSE(Shown(c->getRewardButton.get()));
  EXPECT_TRUE(Shown(c->watchAdToGetMoreReward.get()));

  // The video button: a video closed early pays nothing, a watched one once.
  RewardWatchAdButtonItem* video = c->watchAdToGetMoreReward.get();
  video->OnClickWatchVideo();
  ASSERT_NE(engine::ads::Ads::showing(), nullptr);
  engine::Runtime::RunSeconds(engine::ads::Ads::settings().closeAfterSeconds + 0.1);
  engine::ads::Ads::CloseShowing();
  engine::Runtime::RunSeconds(0.8);
  EXPECT_EQ(Profile()->money(), start + 100);
  EXPECT_FALSE(c->HasGot_ADsReward());
  engine::Runtime::RunUntil([] { return SDKManager::IsRewardAdReady(); }, 600);
  video->OnClickWatchVideo();
  PlayVideoToItsEnd();
  EXPECT_EQ(Profile()->money(), start + 200);
  EXPECT_TRUE(DailyBonusControl::HasGotAdsReward());
  // A second payout report, a second click: nothing more.
  c->FinishWatchAd();
  video->OnClickWatchVideo();
  EXPECT_EQ(engine::ads::Ads::showing(), nullptr);
  EXPECT_EQ(Profile()->money(), start + 200);
  EXPECT_FALSE(Shown(video));
  EXPECT_TRUE(Shown(c->tomorrowBackText->transform()));

  // Reopened the same day: both taken, nothing offered, nothing paid.
  c = Open(0);
  EXPECT_FALSE(Shown(c->getRewardButton.get()));
  EXPECT_FALSE(Shown(c->watchAdToGetMoreReward.get()));
  c->OnClickGetRewards();
  c->FinishWatchAd();
  EXPECT_EQ(Profile()->money(), start + 200);
  // The next day the second cell pays its own amount.
  c = Open(1);
  c->OnClickGetRewards();
  EXPECT_EQ(Profile()->money(), start + 400);
}

TEST_F(DailyBonusTest, TheVideoRewardMayComeFirstAndTheClaimStaysOffered) {
  DailyBonusControl* c = Open(0);
  const int start = Profile()->money();
  c->FinishWatchAd();
  EXPECT_EQ(Profile()->money(), start + 100);
  EXPECT_TRUE(Shown(c->getRewardButton.get()));
  EXPECT_FALSE(Shown(c->watchAdToGetMoreReward.get()));
  c->OnClickGetRewards();
  EXPECT_EQ(Profile()->money(), start + 200);
}

TEST_F(DailyBonusTest, AfterTheLastDayTheRowRestartsOrHoldsTheLastCell) {
  for (auto loop : {DailyBonusControl::loopType::restart, DailyBonusControl::loopType::continueLastDay}) {
    SCOPED_TRACE(static_cast<int>(loop));
    engine::Prefs::DeleteAll();
    // Seven consecutive claims, the last on the row's last cell.
    for (int d = 0; d < 7; ++d) {
      DailyBonusControl* c = Open(d);
      c->dayLoop = loop;
      c->OnClickGetRewards();
    }
    EXPECT_EQ(Index(), 6);
    DailyBonusControl* c = Open(7);
    c->dayLoop = loop;
    // The test ran at the panel's start with the template's loop; run it for
    // this loop on a day that has not been looked at yet.
    engine::Prefs::SetInt("DayNumber", 6);
    engine::Prefs::SetInt("DayNumberCheckedDay", 0);
    c->CheckIsNewDay();
    EXPECT_EQ(Index(), loop == DailyBonusControl::loopType::restart ? 0 : 6);
  }
}

TEST_F(DailyBonusTest, ASavedDayOutsideTheRowOrAShortTableIsOneErrorAndThePanelWorks) {
  engine::Prefs::SetInt("NowDay", static_cast<int>(WallClock::DayOf(kNewYearsEve)) - 1);
  engine::Prefs::SetInt("DayNumber", 11);  // a longer row before, or a broken save
  {
    LogCapture cap;
    DailyBonusControl* c = Open(0);
    EXPECT_EQ(cap.Count(LogType::Error), 1);
    EXPECT_EQ(Index(), 0) << "read as the last day, then the row restarts";
    const int start = Profile()->money();
    c->OnClickGetRewards();
    EXPECT_EQ(Profile()->money(), start + 100);
  }
  LogCapture cap;
  DailyBonusControl* c = Open(1);
  auto* table = c->GetComponent<DayBonusData>();
  table->datDatas.resize(3);
  table->FreshData();
  EXPECT_EQ(cap.Count(LogType::Error), 1);
  EXPECT_EQ(Index(), 1);
}

TEST_F(DailyBonusTest, TheGarageOpensThePanelOnTheFirstVisitOfADayAndTheBadgeFollowsTheClaims) {
  // A later visit: the very first one opens the daily spin instead.
  engine::Prefs::SetInt("HasSpinPanel", 1);
  OpenGarage();
  engine::Runtime::RunSeconds(2.2);
  ASSERT_NE(Stack()->GetTopWidget(), nullptr);
  EXPECT_EQ(Stack()->GetTopWidget()->m_id, Tavrin::Widget::WidgetName::DailyPanel);
  auto* c = engine::FindObjectOfType<DailyBonusControl>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(GarageUnlockCheck::CheckDailyShow());
  c->OnClickGetRewards();
  EXPECT_TRUE(GarageUnlockCheck::CheckDailyShow()) << "the video coins are still there";
  c->FinishWatchAd();
  EXPECT_FALSE(GarageUnlockCheck::CheckDailyShow());
  // A second visit the same day: no panel.
  OpenGarage();
  engine::Runtime::RunSeconds(2.2);
  EXPECT_EQ(Stack()->nowStackSize(), 0);
  // The next day the badge is back.
  WallClock::Advance(kDay);
  EXPECT_TRUE(GarageUnlockCheck::CheckDailyShow());
}
