#pragma once
// The unlock dialog of the garage's items: the question, the coin price, a
// coin button and a rewarded-video button. It answers the asking object by
// method name: the coin answer ("BuyYes") when the coin button is pressed, the
// ad answer ("WatchBuyOk") once the video has paid out. One dialog at a time;
// it is made from the template "WatchAdToUnlockItem" under the popup layer.
// The buttons follow the unlock kind: "Coin" shows the coin button only,
// "WatchAd" the video button only, "CoinAndAd" (and lottery prizes) both.
#include <memory>
#include <string>

#include "core/Data/GDERecords.h"
#include "engine/core/GameObject.h"
#include "services/SDKComponent.h"

namespace engine::ui {
class Text;
}

class WatchAdToUnlockItem : public SDKComponent {
  KELVOR_TYPE(WatchAdToUnlockItem, SDKComponent)

 public:
  engine::Ref<engine::ui::Text> infoText, priceText;
  engine::Ref<engine::GameObject> coinButton, adButton;

  engine::Ref<engine::GameObject> target;
  std::string yesFunction, adFunction;
  std::shared_ptr<GDEUnLockItemData> unlockItem;

  static engine::Ref<WatchAdToUnlockItem> current;

  // Opens (or re-targets) the dialog; nullptr with a logged error when the
  // template is missing.
  static WatchAdToUnlockItem* AddInfo(engine::GameObject* target, const std::string& info,
                                      const std::shared_ptr<GDEUnLockItemData>& unlock, const std::string& yesFunction,
                                      const std::string& adFunction);
  static void CloseInfo();
  static bool IsOpen();

  void OnCoinClick();
  void OnAdClick();
  void OnCloseClick() { CloseInfo(); }
  void OnRewardAdCompleted() override;
  void OnDestroy() override;
};
