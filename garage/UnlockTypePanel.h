#pragma once
// The unlock panel: the coin and watch-a-video options of one unlock record
// ("UnLockItem"), as its unlock kind allows ("Coin", "WatchAd", "CoinAndAd";
// an empty kind allows both), or their masked looks while the thing is not for
// unlocking (already owned, sold out). The coin option checks and pays in one
// call; a wallet short of the price opens the "Not Enough Money" question
// whose Yes opens the coin shop. The video option asks the services hub for a
// rewarded video and reports success once it has paid out. On success the
// owner's callback runs (it marks the thing unlocked), then the scene's
// `successAdditionAction` listeners.
//
// The panel marks nothing unlocked itself, with one exception: a record of the
// item kind "RemoveAd" switches the network ads off (`GrantRemoveAds`) before
// the callbacks, so no owner can show the success and leave the ads on.
//
// `NewUnlockItem` is the garage item list's coin/video pair shown and hidden
// through the older tween "ItemUnlock".
//
// Public use (garage, lottery, shop): `SetUnlockType` / `SetUnlockData` with a
// callback, `SetAvailable`, the buttons `UnLockByCashBuy` / `UnLockByWatchAd`,
// and the static helpers below.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Data/GDEDataKeys.h"
#include "core/Data/GDEProperties.h"
#include "core/Data/GDERecords.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEvent.h"
#include "services/SDKComponent.h"
#include "ui/Panels/WidgetConflictTopBar.h"

namespace engine::ui {
class Image;
class Sprite;
class Text;
}  // namespace engine::ui
class RewardWatchAdButton;

class UnlockTypePanel : public SDKComponent {
  KELVOR_TYPE(UnlockTypePanel, SDKComponent)

 public:
  using Action = std::function<void()>;

  std::string analyticsKeyWord;
  // The record shown from the start, by key (optional; owners that set the
  // record in code leave it empty).
  std::string unlockItemKey;
  std::shared_ptr<GDEUnLockItemData> unLockItem = std::make_shared<GDEUnLockItemData>();
  engine::ui::UIEvent<> successAdditionAction;
  Action successCallback;
  engine::Ref<engine::GameObject> unlockTypesRoot, unlockTypeMaskRoot;
  engine::Ref<engine::ui::Text> coinPriceText;
  engine::Ref<engine::GameObject> coinUnlockRoot, coinUnlockMaskRoot;
  Action coinClickAnalyticsAction, coinSuccessAnalyticsAction;
  engine::Ref<engine::GameObject> watchUnlockRoot, watchUnlockMaskRoot;
  Action watchAdClickAdditionAction;
  Action watchAdClickAnalyticsAction, watchAdSuccessAnalyticsAction;
  // The record's picture and text (optional).
  engine::Ref<engine::ui::Image> iconImage;
  engine::Ref<engine::ui::Text> infoText;

  static constexpr const char* kNotEnoughMoney = "Not Enough Money";

  void Start() override;

  // ---- set-up by the owner
  void SetUnlockType(const std::shared_ptr<GDEUnLockItemData>& record, Action unlockSuccessCallback,
                     bool availableFlag);
  template <class Item>
  void SetUnlockData(const std::shared_ptr<Item>& item, Action unlockSuccessCallback) {
    static_assert(std::is_base_of_v<IGDEPropertyUnLockItem, Item> && std::is_base_of_v<IGDEPropertyIsunlcok, Item>);
    SetUnlockType(item ? item->unLockItem() : nullptr, std::move(unlockSuccessCallback), item && !item->isunlcok());
  }
  void SetUnlockSuccessCallback(Action cb) { successCallback = std::move(cb); }
  void SetUnlockType(bool availableFlag);
  void SetAvailable(bool flag) { SetUnlockType(flag); }
  // The display rule for any unlock-kind key.
  void SetUnlockType(const std::string& unlockType, bool availableFlag);
  void SetUnlockAnalyticsAction(const std::string& keyword);
  void SetUnlockAnalyticsAction(Action coinClick, Action coinSuccess, Action watchClick, Action watchSuccess);
  void UpdateCoinPriceText();
  bool available() const { return available_; }

  // ---- buttons
  void UnLockByCashBuy();
  void UnLockByWatchAd();
  void ShowNoAdDialog();
  // The "Not Enough Money" Yes: the coin shop.
  void GoShop();
  void OnRewardAdCompleted() override;

  // ---- shared helpers
  static std::string KindKey(const std::shared_ptr<GDEUnLockItemData>& record);
  static std::string ItemKindKey(const std::shared_ptr<GDEUnLockItemData>& record);
  static bool UnlockTypeAvailable(const std::string& key, GDEUnlockTypeDataKeys kind);
  static bool UnlockTypeAvailable(const std::shared_ptr<GDEUnLockItemData>& record, GDEUnlockTypeDataKeys kind) {
    return UnlockTypeAvailable(KindKey(record), kind);
  }
  static bool OnlyUnlockTypeAvailable(const std::string& key, GDEUnlockTypeDataKeys kind);
  static bool OnlyUnlockTypeAvailable(const std::shared_ptr<GDEUnLockItemData>& record, GDEUnlockTypeDataKeys kind) {
    return OnlyUnlockTypeAvailable(KindKey(record), kind);
  }
  template <class K>
  static bool CoinUnlockAvailable(const K& k) { return UnlockTypeAvailable(k, GDEUnlockTypeDataKeys::Coin); }
  template <class K>
  static bool WatchUnlockAvailable(const K& k) { return UnlockTypeAvailable(k, GDEUnlockTypeDataKeys::WatchAd); }
  template <class K>
  static bool OnlyCoinUnlockAvailable(const K& k) { return OnlyUnlockTypeAvailable(k, GDEUnlockTypeDataKeys::Coin); }
  template <class K>
  static bool OnlyWatchUnlockAvailable(const K& k) {
    return OnlyUnlockTypeAvailable(k, GDEUnlockTypeDataKeys::WatchAd);
  }
  // True when the asset gives the record a coin price; a record without one
  // (or no record) is logged once and offers no coin option.
  static bool HasCoinPrice(const std::shared_ptr<GDEUnLockItemData>& record);

  // Objects (or components' objects) set active or inactive, only those that
  // exist and differ.
  template <class T>
  static void ToggleOjectActive(T* item, bool flag) { WidgetConflictTopBar::ToggleOjectActive(item, flag); }
  template <class T>
  static void ToggleOjectActive(const engine::Ref<T>& item, bool flag) { ToggleOjectActive(item.get(), flag); }
  template <class T>
  static void ToggleOjectActive(const std::vector<T>& items, bool flag) {
    for (const auto& i : items) ToggleOjectActive(i, flag);
  }
  template <class B>
  static void ToggleButtonInteractable(B* button, bool flag) {
    if (button && button->interactable() != flag) button->interactable(flag);
  }
  template <class B>
  static void ToggleButtonInteractable(const std::vector<engine::Ref<B>>& buttons, bool flag) {
    for (const auto& b : buttons) ToggleButtonInteractable(b.get(), flag);
  }
  static void InvokeAction(const Action& a) {
    if (a) a();
  }
  static void InvokeAction(const engine::ui::UIEvent<>& e) { e.Invoke(); }
  static std::string GetActionInfo(const Action& a);
  // A picture by resource path; a missing one is logged once, then nullptr.
  static engine::ui::Sprite* GetIcon(const std::string& path);
  // The item's own icon path (or info) when not empty, else its unlock record's.
  template <class Item>
  static std::string GetIconPath(const std::shared_ptr<Item>& item) {
    if (!item) return std::string();
    std::string own;
    if constexpr (std::is_base_of_v<IGDEPropertyIcon, Item>) own = item->icon();
    if (!own.empty()) return own;
    if constexpr (std::is_base_of_v<IGDEPropertyUnLockItem, Item>)
      if (auto u = item->unLockItem()) return u->icon();
    return std::string();
  }
  template <class Item>
  static engine::ui::Sprite* GetIcon(const std::shared_ptr<Item>& item) {
    return GetIcon(GetIconPath(item));
  }
  template <class Item>
  static std::string GetInfo(const std::shared_ptr<Item>& item) {
    if (!item) return std::string();
    std::string own;
    if constexpr (std::is_base_of_v<IGDEPropertyInfo, Item>) own = item->info();
    if (!own.empty()) return own;
    if constexpr (std::is_base_of_v<IGDEPropertyUnLockItem, Item>)
      if (auto u = item->unLockItem()) return u->info();
    return std::string();
  }
  template <class T>
  static void AddList(std::vector<T>& show, std::vector<T>& hide, const std::vector<T>& items, bool flag) {
    auto& to = flag ? show : hide;
    to.insert(to.end(), items.begin(), items.end());
  }
  template <class T>
  static void RemoveRanger(std::vector<T>& list, const std::vector<T>& items) {
    std::erase_if(list, [&](const T& e) { return std::find(items.begin(), items.end(), e) != items.end(); });
  }

  // The remove-ads reward: interstitials and banners off for good, and one
  // unit of the record's stock taken (when it is limited).
  static void GrantRemoveAds(const std::shared_ptr<GDEUnLockItemData>& record);
  // The same for the game's own "removead" record.
  static void RemoveAdReward();

 private:
  void UnlockSuccess();
  static void Guarded(const Action& a, const Action& b = nullptr);
  bool available_ = false;
};

// The coin/video pair of the garage's item list: a price, a coin action and a
// watch-a-video button; shown and hidden by the older tween `UIAnimationName`.
class NewUnlockItem : public engine::Behaviour {
  KELVOR_TYPE(NewUnlockItem, engine::Behaviour)

 public:
  using Action = std::function<void()>;
  engine::Ref<engine::ui::Text> MoneyText;
  engine::Ref<RewardWatchAdButton> watchbutton;
  // The coin button, hidden for an item that coins cannot unlock (optional).
  engine::Ref<engine::GameObject> coinButton;
  Action buyAction;
  std::string UIAnimationName = "ItemUnlock";

  void SetMoneyButton(const std::string& money, Action buyevent, Action watchevent);
  void BuyItem();
  void OnWatchVideo(RewardWatchAdButton* target);
  void HideButton();
};
