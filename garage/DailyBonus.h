#pragma once
// The daily bonus: a row of day cells (template "DailyBonusCanvas", inside the
// window "DailyPanel"). Each calendar day the player claims that day's coins
// once and, after a rewarded video, the day's extra coins once. Claims on
// consecutive days walk along the row; a missed day starts again at the first
// cell; after the last cell the row restarts or stays on the last cell.
// Days are the wall clock's local days since the epoch
// (engine/runtime/WallClock.h), so streaks run over year ends. The new-day
// test moves the row once per day (the day it ran is saved), however often
// the panel opens. Rewards are granted at the claim; the "+N" feedback plays
// after.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIEvent.h"

class RewardWatchAdButtonItem;
class GetRewardAnim;
namespace engine {
class AudioClip;
class AudioSource;
class RectTransform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Sprite;
class Text;
class HorizontalLayoutGroup;
}  // namespace engine::ui

// A day cell: its two events carry the grants of the day's rewards.
class OneDayItem : public engine::Behaviour {
  KELVOR_TYPE(OneDayItem, engine::Behaviour)

 public:
  using Callback = std::function<void()>;
  engine::ui::UIEvent<> todayReward, watchADsReward;

  void Awake() override { Int(); }
  virtual void Int() {}
  virtual void GetNomalReward(const Callback& callBack) {
    if (callBack) callBack();
  }
  virtual void GetADsReward(const Callback& callBack) {
    if (callBack) callBack();
  }
  virtual void SetGetNomalReward(bool) {}
  virtual void SetWatchAds() {}
  virtual void SetToHasGet() {}
  virtual void SetTodayChoosed() {}
  virtual void InvokeRewardEvent(bool nomalReward, bool watchAdsReward);
};

// The coin day cell: "+N" texts with their feedback, marks and the reward sound.
class CoinItem : public OneDayItem {
  KELVOR_TYPE(CoinItem, OneDayItem)

 public:
  engine::Ref<engine::GameObject> ADRewardShow, hasGotRewardShow;
  engine::Ref<engine::AudioClip> sound;
  engine::Ref<engine::AudioSource> getRewardsAudio;
  engine::Ref<engine::ui::Text> nomalReward, ADReward, dayText;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<GetRewardAnim> nomalRewardAnim, ADsRewardAnim;

  void Int() override;
  void GetNomalReward(const Callback& callBack) override;
  void GetADsReward(const Callback& callBack) override;
  void SetGetNomalReward(bool) override {}
  void SetWatchAds() override;
  void SetToHasGet() override;
  void SetTodayChoosed() override;
  void InvokeRewardEvent(bool nomalReward, bool watchAdsReward) override;
  void PlaySound();
};

class DailyBonusControl : public engine::Behaviour {
  KELVOR_TYPE(DailyBonusControl, engine::Behaviour)

 public:
  enum class loopType : int { continueLastDay = 0, restart = 1 };

  loopType dayLoop = loopType::restart;
  std::vector<engine::Ref<OneDayItem>> dayList;
  engine::Ref<engine::ui::Image> fillImage;
  std::vector<float> fillNum;
  engine::Ref<RewardWatchAdButtonItem> watchAdToGetMoreReward;
  engine::Ref<engine::ui::Button> getRewardButton;
  engine::Ref<engine::GameObject> tomorrowBackText;
  std::string NowDay = "NowDay", DayNumber = "DayNumber", HasGotReward = "HasGotReward",
              HasGotADsReward = "HasGotADsReward";
  // The day the new-day test last moved the row (the key beside "DayNumber").
  std::string DayChecked = "DayNumberCheckedDay";
  // Raised after every claim.
  static engine::ui::UIEvent<> OnGetReward;

  // True once per calendar day ("IsFirstEnter_TodayData" holds the day).
  static bool TodayIsFirstEnterGame();
  static bool HasGotNomalReward();
  static bool HasGotAdsReward();
  bool HasGot_NomalReward() const;
  bool HasGot_ADsReward() const;

  void Start() override;
  void CheckIsNewDay();
  void FreshDayState();
  void OnClickGetRewards();
  void OnClickGetRewards_Delay(float delayTime);
  void DelayOnClickGetRewards();
  void GetRewards(bool nomalReward, bool watchAdsReward);
  void OnClickWatchVideo(RewardWatchAdButtonItem* target);
  void FinishWatchAd();
  void SearchDays();
  // The current cell's index within the row (0 when the row is empty).
  int CurrentIndex() const;

 private:
  void SetBar(int index);
};

// One row of the day table: the day's name, picture and its two amounts.
struct DayBonusDayData {
  KELVOR_STRUCT(DayBonusDayData)
 public:
  std::string dayname = "DAY1";
  engine::Ref<engine::ui::Sprite> moneyicon;
  int money = 0;
  int aDMoney = 0;
};

// The table of days that fills the cells.
class DayBonusData : public engine::Behaviour {
  KELVOR_TYPE(DayBonusData, engine::Behaviour)

 public:
  using dayData = DayBonusDayData;
  engine::Ref<DailyBonusControl> dailyBonusControl;
  std::vector<dayData> datDatas;

  void Awake() override;
  void FreshData();
};

// Scrolls the row of cells so that the current day is in view.
class DayLayoutMove : public engine::Behaviour {
  KELVOR_TYPE(DayLayoutMove, engine::Behaviour)

 public:
  engine::Ref<engine::RectTransform> LayoutRoot;
  engine::Ref<DailyBonusControl> dailyBonusControl;
  engine::Ref<engine::ui::HorizontalLayoutGroup> horizontalLayoutGroup;
  float offset_XX = 0.0f;
  int showNumber = 5;
  bool AlwaysUpdatePosition = false;
  float LayoutRootX = 0.0f;

  void Start() override;
  void Update() override;
  void FreshPosition();

 private:
  float TargetX(float fromX) const;
  bool moving_ = false;
  float timer_ = 0.0f, target_ = 0.0f;
};
