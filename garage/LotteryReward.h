#pragma once
// The daily spin (window SpinPrizeWheelPanel): LotteryReward fills a lottery
// with the "Lottery" records, starts spins and grants the won prize by the
// kind of its unlock record; DailyLotteryReward gates the one free spin and
// keeps the daily spin's flags in the settings store; LotteryItemClaimDialog
// is the small dialog of a prize that has no reward tip (another spin,
// nothing).
//
// Prize kinds (the unlock record's item type): "Vehicle" and "Wheel", "Paint",
// "Image" unlock the machine or item whose unlock record it is and take one of
// its stock; "CashPack" pays the coins of its `info` when its tip finishes;
// "Fuel" adds the fuel units of its `info` (capped at the tank); "RemoveAd"
// switches the network ads off for good and takes one of its stock;
// "LotteryChance" and "LotteryEmpty" run their scene events. Every prize
// counts one towards the forced prizes ("HasGetRewardIndex") and uses the
// free spin up.
//
// Where it is sounder than a plain reading of its rules: the free spin is
// refused once used (and while a spin or its reward is still running); a
// reward without a cell or without an unlock record grants nothing and is
// logged; a "RemoveAd" prize removes the ads it announces; the claim dialog's
// callback runs on its claim.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "engine/ui/Selectable.h"
#include "garage/Lottery.h"
#include "services/AnalyticsEvent.h"

class LotteryItemClaimDialog;
class DailyLotteryReward;

class LotteryReward : public engine::Behaviour {
  KELVOR_TYPE(LotteryReward, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Button> lotteryButton;
  engine::Ref<engine::GameObject> watchaAdButton;
  engine::Ref<LotteryBaseControl> lottery;
  engine::Ref<LotteryItemClaimDialog> claimDialog;
  std::vector<std::shared_ptr<GDELotteryData>> datas;
  std::vector<LotteryBaseElement::ViewData::Ptr> viewDatas;
  engine::Ref<engine::Transform> testButtonParent;
  std::vector<engine::Ref<engine::ui::Button>> testButtons;
  engine::ui::UIEvent<> additionInitAction, emptyRewardAction, autoLotteryChangceRewardAction, rewardHasAction;

  void Start() override;
  void OnDestroy() override;

  void OnReward(LotteryBaseElement* cell);
  bool StartAction(int forceRewardIndex);
  void StartAction() { StartAction(-1); }
  void StartActionWithDelay(float delayTime);
  void ToggleLotteryButton(bool flag);
  void ToggleWatchAdButton(bool flag);
  void ShowLotteryButtonWithDelay(float delayTime);
  void RefreshData();
  void CarReward(const LotteryBaseElement::ViewData& d);
  void ItemReward(const LotteryBaseElement::ViewData& d);
  void FuelReward(const LotteryBaseElement::ViewData& d);
  void RemoveAdReward();
  void OnNoAd();
  void InitGetRewardAnimItems() {}
  void GetTestButtons();
  void AddTestButtonEvnet();
  void OnTestButtonClick(engine::ui::Button* button);

 private:
  void PushTip(const LotteryBaseElement::ViewData& d, std::function<void()> finish);
  int rewardListener_ = 0;
  std::vector<engine::Tween> delays_;
};

class DailyLotteryReward : public AnalyticsEvent {
  KELVOR_TYPE(DailyLotteryReward, AnalyticsEvent)

 public:
  engine::Ref<LotteryReward> lotteryReward;
  engine::Ref<engine::GameObject> normalButton;

  void Start() override;
  void OnDestroy() override;
  void DailyNormalSpinButtonClick();
  void ValidateRound_WithoutCheck();
  void FinishSpinAction();
  void FreshDailySpinButton(const engine::Notification&) { FreshDailySpinButton(); }
  void FreshDailySpinButton();

  // The daily spin's settings-store flags ("HaveHasGotFirstFree" ...).
  static bool HasGetFirstFreeSpin();
  static void HasGetFirstFreeSpin(bool v);
  static int HasGotRewardIndex();
  static void HasGotRewardIndex(int v);
  static bool HasOpenSpinPanel();
  static void HasOpenSpinPanel(bool v);
  static bool HasUsedNormalSpin();
  static void HasUsedNormalSpin(bool v);
  static bool HasUsedWatchAdSpin();
  static void HasUsedWatchAdSpin(bool v);
  static bool HasGotFirSpinReward();
  static void HasGotFirSpinReward(bool v);
  // The wall clock's local day since the epoch (the day the spins are counted on).
  static int Today();
};

class LotteryItemClaimDialog : public engine::Behaviour {
  KELVOR_TYPE(LotteryItemClaimDialog, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Text> infoText;
  bool setNativeSize = true;
  std::vector<engine::Ref<engine::ui::Image>> icons;
  engine::ui::UIEvent<> showClaimAdditionAction, onClaimAdditionAction;
  std::function<void()> claimCallback;
  bool hasInited = false;

  void Start() override { Init(); }
  void Init();
  void ShowClaimDialog(engine::ui::Sprite* icon, const std::string& info, std::function<void()> callback);
  static void ShowClaimDialog(LotteryItemClaimDialog* dialog, engine::ui::Sprite* icon, const std::string& info,
                              std::function<void()> callback);
  void OnClaim();
};
