#pragma once
// The unlock dialog of the garage's items: the question, the coin price, a
// coin button and a rewarded-video button. It answers the asking object by
// method name: the coin answer ("BuyYes") when the coin button is pressed, the
// ad answer ("WatchBuyOk") once the video has paid out. One dialog at a time;
// it is made from the template "WatchAdToUnlockItem" under the popup layer.
// The buttons follow the unlock kind (UnlockTypePanel's rule): "Coin" shows
// the coin button only, "WatchAd" the video button only, "CoinAndAd" and an
// empty kind both; a record without a coin price offers no coin button (one
// logged error). The video button's look follows the readiness of a video
// every frame.
#include <memory>
#include <string>

#include "core/Data/GDERecords.h"
#include "engine/core/GameObject.h"
#include "services/SDKComponent.h"

namespace engine::ui {
class Image;
class Sprite;
class Text;
}  // namespace engine::ui

class WatchAdToUnlockItem : public SDKComponent {
  KELVOR_TYPE(WatchAdToUnlockItem, SDKComponent)

 public:
  engine::Ref<engine::ui::Text> infoText, priceText;
  engine::Ref<engine::GameObject> coinButton, adButton;
  // The video button's look with and without a ready video (each optional).
  engine::Ref<engine::ui::Image> buttonimage;
  engine::Ref<engine::ui::Sprite> havead, noad;
  engine::Ref<engine::GameObject> watchAdText, noAdText, imageSnimation;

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
  void OnBuy() { OnCoinClick(); }
  void OnWatchAd() { OnAdClick(); }
  void Close() { CloseInfo(); }
  void Update() override;
  // Applies the look of a ready (or not ready) video.
  void ShowAdState(bool ready);
  void OnRewardAdCompleted() override;
  void OnDestroy() override;
};
