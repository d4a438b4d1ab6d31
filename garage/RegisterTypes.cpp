// The types of kelvor_garage registered by name (engine/core/Registration.h): add
// a line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"
#include "garage/CarList.h"
#include "garage/Coins.h"
#include "garage/DailyBonus.h"
#include "garage/Fuel.h"
#include "garage/Lives.h"
#include "garage/RewardAds.h"
#include "garage/ItemList.h"
#include "garage/RewardResponses.h"
#include "garage/Shop.h"
#include "garage/UnlockTypePanel.h"
#include "garage/FlyReward.h"
#include "garage/Lottery.h"
#include "garage/LotteryMovers.h"
#include "garage/LotteryReward.h"
#include "garage/WatchADsToSkipLevel.h"
#include "garage/Garage.h"
#include "garage/GarageTouch.h"
#include "garage/ItemCarousels.h"
#include "garage/ModeSelect.h"
#include "garage/WatchAdToUnlockItem.h"

// Hands each listed class to the registrar r as a template argument, so the class must be declared
// in one of the headers above; a name that is misspelt or not included stops the build instead of
// failing at run time. The identifiers are the classes' own, odd spellings included, so renaming a
// class means changing its line here too.
KELVOR_LIBRARY_TYPES(kelvor_garage) {
  r.Add<Garage>();
  r.Add<ItemView>();
  r.Add<CarItemsView>();
  r.Add<BuyCarItemView>();
  r.Add<KelvorItemView>();
  r.Add<ItemViewControl>();
  r.Add<BuyCarControl>();
  r.Add<PaintItemControl>();
  r.Add<WheelItemControl>();
  r.Add<VinylsItemControl>();
  r.Add<KelvorItemControl>();
  r.Add<GarageUnlockCheck>();
  r.Add<CarTouchRota>();
  r.Add<CameraTouchCtrl>();
  r.Add<BuYcarShakeButton>();
  r.Add<TouchAxisArea>();
  r.Add<PagePoint>();
  r.Add<CarButtonDrag>();
  r.Add<CarPreviewButton>();
  r.Add<CarListView>();
  r.Add<Coins>();
  r.Add<NumberShowWithAnim>();
  r.Add<moneyShow>();
  r.Add<WatchAdToUnlockItem>();
  r.Add<ModeSelect>();
  r.Add<LevelAndScenePanelControl>();
  r.Add<LevelIcon>();
  r.Add<LevelIconAdditionLock>();
  r.Add<PagePoint1>();
  r.Add<LevelSelect>();
  r.Add<LevelSelectScene>();
  r.Add<OilAdder>();
  r.Add<OiShowlPanel>();
  r.Add<OilAddCanvas>();
  r.Add<PPAdder>();
  r.Add<LifeSlider>();
  r.Add<PPAdderCanvas>();
  // RewardWatchAdButton and RewardWatchAdButtonItem both derive from the template
  // ReadyWatchAdButton, which has no line of its own: each concrete class lists the inherited
  // fields again in its own KELVOR_REGISTER block.
  r.Add<RewardWatchAdButton>();
  r.Add<WatchADsToSkipLevel>();
  // ShopWacthAd and WatchAdGetReward keep their quota through AdQuota, a plain struct they build
  // whenever they need it. It has no KELVOR_REGISTER block and therefore no line here.
  r.Add<ShopWacthAd>();
  r.Add<RewardWatchAdButtonItem>();
  r.Add<WatchAdGetReward>();
  r.Add<WatchAdGetRewardButtonEffect>();
  r.Add<OneDayItem>();
  r.Add<CoinItem>();
  r.Add<DailyBonusControl>();
  r.Add<DayBonusDayData>();
  r.Add<DayBonusData>();
  r.Add<DayLayoutMove>();
  r.Add<NoADAvailable>();
  r.Add<RewardResponses>();
  r.Add<UnlockAnimate>();
  r.Add<UseUITween>();
  r.Add<UnlockTypePanel>();
  r.Add<NewUnlockItem>();
  r.Add<Shop>();
  r.Add<ItemListCtrl>();
  r.Add<ItemBuyButton>();
  r.Add<ImageSpriteSizeSetter>();
  r.Add<LotteryBaseElement>();
  // A type nested in a class is listed under its qualified name, on a line separate from the outer
  // class's.
  r.Add<LotteryBaseControl::LotteryEvents>();
  r.Add<LotteryBaseControl>();
  r.Add<LotteryAxisMoveElement>();
  r.Add<LotteryFrameMoveElement>();
  r.Add<LotteryWheelElement>();
  r.Add<LotteryAxisMoveControl>();
  r.Add<LotteryFrameMoveControl>();
  r.Add<LotteryWheelControl::WheelColorData>();
  r.Add<LotteryWheelControl>();
  r.Add<FlashLight>();
  r.Add<FlashLightControl>();
  r.Add<LotteryReward>();
  r.Add<DailyLotteryReward>();
  r.Add<LotteryItemClaimDialog>();
  r.Add<FlyFollowSpline>();
  r.Add<DialogPanel_FlyReward>();
  r.Add<WatchAdWitchTwoStates_FlyReward>();
  r.Add<ButtonScaleTween_FlyReward>();
  r.Add<FlyRewards::ActionConfigure>();
  r.Add<FlyRewards>();
  r.Add<FlyRewardsDemo>();
  r.Add<FlyRewardControl>();
}
