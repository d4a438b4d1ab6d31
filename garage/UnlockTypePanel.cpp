/*
 * Turns one unlock record into coin and video options, takes the payment or the finished video,
 * and reports the success to the owner. The SetUnlockType overloads feed each other, from record
 * to flag to kind key, and the last one stores available_, which both ways of unlocking check
 * before they grant anything. Both ways end in UnlockSuccess, which runs the owner's callback
 * before the scene's listeners. Faults in the game data are logged once per record, because the
 * display code may run many times.
 */
#include "garage/UnlockTypePanel.h"

#include <algorithm>
#include <exception>
#include <set>

#include "core/Data/GDEItemKeys.h"
#include "core/Main.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "garage/RewardAds.h"
#include "services/AnalyticsEvent.h"
#include "services/SDKManager.h"
#include "ui/Dialog/InfoWindowsCtrl.h"
#include "ui/Tween/UITween.h"
#include "ui/Window/GameWindowInterface.h"

using engine::Debug;
using engine::GameObject;
using engine::Ref;

KELVOR_REGISTER(UnlockTypePanel) {
  using T = UnlockTypePanel;
  r.Field("analyticsKeyWord", &T::analyticsKeyWord)
      .Field("unlockItemKey", &T::unlockItemKey)
      .Field("successAdditionAction", &T::successAdditionAction)
      .Field("unlockTypesRoot", &T::unlockTypesRoot)
      .Field("unlockTypeMaskRoot", &T::unlockTypeMaskRoot)
      .Field("coinPriceText", &T::coinPriceText)
      .Field("coinUnlockRoot", &T::coinUnlockRoot)
      .Field("coinUnlockMaskRoot", &T::coinUnlockMaskRoot)
      .Field("watchUnlockRoot", &T::watchUnlockRoot)
      .Field("watchUnlockMaskRoot", &T::watchUnlockMaskRoot)
      .Field("iconImage", &T::iconImage)
      .Field("infoText", &T::infoText);
  // UnLockByCashBuy hands "GoShop" to the question dialog as text, so that name must stay
  // registered here and match.
  r.Method("UnLockByCashBuy", &T::UnLockByCashBuy)
      .Method("UnLockByWatchAd", &T::UnLockByWatchAd)
      .Method("ShowNoAdDialog", &T::ShowNoAdDialog)
      .Method("GoShop", &T::GoShop);
}
KELVOR_REGISTER(NewUnlockItem) {
  r.Field("MoneyText", &NewUnlockItem::MoneyText)
      .Field("watchbutton", &NewUnlockItem::watchbutton)
      .Field("coinButton", &NewUnlockItem::coinButton)
      .Field("UIAnimationName", &NewUnlockItem::UIAnimationName);
  r.Method("BuyItem", &NewUnlockItem::BuyItem).Method("HideButton", &NewUnlockItem::HideButton);
}

namespace {
// One error line per record and fault, however often a screen redraws.
bool FirstTime(const std::string& what) {
  // Kept for the whole run. Callers put the kind of fault before the record's key, so "price x"
  // and "negative x" are each logged once for the same record.
  static std::set<std::string> seen;
  return seen.insert(what).second;
}
}  // namespace

// ------------------------------------------------------------------ helpers
std::string UnlockTypePanel::KindKey(const std::shared_ptr<GDEUnLockItemData>& record) {
  auto t = record ? record->unlockType() : nullptr;
  return t ? t->Key() : std::string();
}

std::string UnlockTypePanel::ItemKindKey(const std::shared_ptr<GDEUnLockItemData>& record) {
  auto t = record ? record->itemType() : nullptr;
  return t ? t->Key() : std::string();
}

// An empty key allows both options. Otherwise the kind's name only has to occur inside the key, so
// "CoinAndAd" allows Coin by containing "Coin". It does not contain "WatchAd", which is why the
// last line names the combined kind explicitly. OnlyUnlockTypeAvailable compares whole keys, so
// the combined kind and the empty key are not "only" either option.
bool UnlockTypePanel::UnlockTypeAvailable(const std::string& key, GDEUnlockTypeDataKeys kind) {
  if (key.empty()) return true;
  const std::string name = GDEKeyOf(kind);
  if (!name.empty() && key.find(name) != std::string::npos) return true;
  return kind == GDEUnlockTypeDataKeys::WatchAd && key == GDEKeyOf(GDEUnlockTypeDataKeys::CoinAndWatchAd);
}

bool UnlockTypePanel::OnlyUnlockTypeAvailable(const std::string& key, GDEUnlockTypeDataKeys kind) {
  return key == GDEKeyOf(kind);
}

bool UnlockTypePanel::HasCoinPrice(const std::shared_ptr<GDEUnLockItemData>& record) {
  if (!record || record->Key().empty()) return false;
  // Looks for the "coin" entry itself instead of testing the number, so a price of 0 written in
  // the data counts as a price while an absent entry does not.
  const engine::Json* table = engine::DataTables::FindTable(record->Key());
  if (table && table->is_object() && table->contains("coin")) return true;
  if (FirstTime("price " + record->Key()))
    Debug::LogError("UnlockTypePanel: the unlock record \"" + record->Key() +
                    "\" has no coin price in the game data; it cannot be bought with coins");
  return false;
}

std::string UnlockTypePanel::GetActionInfo(const Action& a) {
  // An action carries no printable name, so every non-empty one gives the same text.
  if (!a) return " null Action";
  return std::string(" -> null target") + " --> " + "callback" + " -- ";
}

engine::ui::Sprite* UnlockTypePanel::GetIcon(const std::string& path) {
  // The resource lookup logs a missing picture; it is asked once per path.
  static std::set<std::string> missing;
  if (path.empty() || missing.count(path)) return nullptr;
  if (auto* s = engine::Resources::Load<engine::ui::Sprite>(path)) return s;
  // Remembered for the rest of the run: a path that failed once is never looked up again, even if
  // the picture could be loaded later.
  missing.insert(path);
  return nullptr;
}

void UnlockTypePanel::GrantRemoveAds(const std::shared_ptr<GDEUnLockItemData>& record) {
  PurchaseRemoveAdButton::CloseAds(true, true);
  // Takes stock only for a positive count: 3 sells one unit, while -1 and 0 sell nothing. The ads
  // are already off by then, whatever the stock or a null record.
  if (record && record->goodcount() != -1 && record->goodcount() > 0) Main::SellUnlockItems(record);
  Debug::Log("UnlockTypePanel: the ads are switched off" + (record ? " (\"" + record->Key() + "\")" : std::string()));
}

void UnlockTypePanel::RemoveAdReward() {
  // The lookup may find no record; the ads are switched off all the same, only no stock is taken.
  GrantRemoveAds(Main::Sington()->TryGetCustom<GDEUnLockItemData>("removead"));
}

// Keeps a failing analytics action from stopping a purchase: the exception is logged and the
// caller goes on. If the first action throws, the second is skipped.
void UnlockTypePanel::Guarded(const Action& a, const Action& b) {
  try {
    if (a) a();
    if (b) b();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Invoke Click Action Error:") + e.what());
  } catch (...) {
    Debug::LogError("Invoke Click Action Error:unknown");
  }
}

// ------------------------------------------------------------------ set-up
void UnlockTypePanel::Start() {
  // Without a key the panel is left as its owner set it up, possibly before this call.
  if (unlockItemKey.empty()) return;
  auto record = Main::Sington()->TryGetCustom<GDEUnLockItemData>(unlockItemKey);
  if (!record) {
    Debug::LogError("UnlockTypePanel: no unlock record \"" + unlockItemKey + "\" for " + gameObject()->name(), this);
    // The empty kind allows both options and the flag is false, so both masks show and neither
    // option can be used.
    SetUnlockType(std::string(), false);
    return;
  }
  // Passes the panel's own callback back in, so one set before Start is kept.
  SetUnlockType(record, successCallback, Main::CheckUnlockItemsAvailable(record));
}

void UnlockTypePanel::SetUnlockType(const std::shared_ptr<GDEUnLockItemData>& record, Action cb, bool availableFlag) {
  // A null record keeps the previous one, while the callback and the flag are always replaced.
  if (record) unLockItem = record;
  successCallback = std::move(cb);
  SetUnlockType(availableFlag);
}

void UnlockTypePanel::SetUnlockType(bool availableFlag) {
  SetUnlockType(KindKey(unLockItem), availableFlag);
  if (iconImage) {
    // Without a loadable icon the override stays as it was. The error here is only for a keyed
    // record whose icon path is empty; a path that fails to load is reported by the resource
    // lookup.
    if (auto* s = GetIcon(unLockItem ? unLockItem->icon() : std::string())) iconImage->overrideSprite = Ref<engine::ui::Sprite>(s);
    else if (unLockItem && !unLockItem->Key().empty() && unLockItem->icon().empty() && FirstTime("noicon " + unLockItem->Key()))
      Debug::LogError("UnlockTypePanel: the unlock record \"" + unLockItem->Key() + "\" has no icon", this);
  }
  if (infoText && unLockItem) infoText->text(unLockItem->info());
}

void UnlockTypePanel::SetUnlockType(const std::string& unlockType, bool availableFlag) {
  // The only place where the flag is written, so a change of display and the permission to unlock
  // cannot drift apart.
  available_ = availableFlag;
  ToggleOjectActive(unlockTypesRoot, availableFlag);
  ToggleOjectActive(unlockTypeMaskRoot, !availableFlag);
  const bool coin = UnlockTypeAvailable(unlockType, GDEUnlockTypeDataKeys::Coin);
  if (coin) UpdateCoinPriceText();
  // At most one look per option is on. For kind "Coin" and a true flag the coin root shows and its
  // mask is off; with a false flag it is the other way round. Both video objects are off in either
  // case.
  ToggleOjectActive(coinUnlockRoot, availableFlag && coin);
  ToggleOjectActive(coinUnlockMaskRoot, coin && !availableFlag);
  const bool watch = UnlockTypeAvailable(unlockType, GDEUnlockTypeDataKeys::WatchAd);
  ToggleOjectActive(watchUnlockRoot, availableFlag && watch);
  ToggleOjectActive(watchUnlockMaskRoot, watch && !availableFlag);
}

void UnlockTypePanel::SetUnlockAnalyticsAction(const std::string& keyword) {
  analyticsKeyWord = keyword;
  if (keyword.empty()) {
    SetUnlockAnalyticsAction(nullptr, nullptr, nullptr, nullptr);
    return;
  }
  // The keyword is captured by copy because the actions run long after this call; the unlock names
  // are literals, so keeping their pointers is fine.
  auto send = [keyword](const char* unlock, bool success) {
    return [keyword, unlock, success] {
      if (success)
        AnalyticsEvent::LogUnlockItemSuccessEvent(keyword, "", unlock);
      else
        AnalyticsEvent::LogUnlockItemClickEvent(keyword, "", unlock);
    };
  };
  SetUnlockAnalyticsAction(send("ByCoins", false), send("ByCoins", true), send("ByWatch Ad", false),
                           send("ByWatch Ad", true));
}

void UnlockTypePanel::SetUnlockAnalyticsAction(Action coinClick, Action coinSuccess, Action watchClick,
                                               Action watchSuccess) {
  coinClickAnalyticsAction = std::move(coinClick);
  coinSuccessAnalyticsAction = std::move(coinSuccess);
  watchAdClickAnalyticsAction = std::move(watchClick);
  watchAdSuccessAnalyticsAction = std::move(watchSuccess);
}

void UnlockTypePanel::UpdateCoinPriceText() {
  if (coinPriceText) coinPriceText->text(unLockItem ? std::to_string(unLockItem->coin()) : std::string("0"));
}

// ------------------------------------------------------------------ paths
void UnlockTypePanel::UnLockByCashBuy() {
  // Counted before the checks, so clicks that lead to no purchase are recorded too.
  Guarded(coinClickAnalyticsAction);
  // Nothing is paid for a thing that is not for unlocking (owned, sold out),
  // for a record without a price, or by a negative one.
  if (!available_) return;
  if (!HasCoinPrice(unLockItem)) return;
  const int price = unLockItem->coin();
  if (price < 0) {
    if (FirstTime("negative " + unLockItem->Key()))
      Debug::LogError("UnlockTypePanel: the unlock record \"" + unLockItem->Key() + "\" has the price " +
                          std::to_string(price) + " (below 0); it is not sold",
                      this);
    return;
  }
  // Checks the wallet and pays in one step, so nothing after this line may refuse the unlock. A
  // price of 0 gets this far too.
  if (!Main::TryPayMoney(price, true)) {
    InfoWindowsCtrl::AddInfo(gameObject(), kNotEnoughMoney, "GoShop", false, "", "");
    return;
  }
  Guarded(coinSuccessAnalyticsAction);
  UnlockSuccess();
}

void UnlockTypePanel::UnLockByWatchAd() {
  Guarded(watchAdClickAnalyticsAction, watchAdClickAdditionAction);
  if (!available_) return;
  if (SDKManager::IsRewardAdReady())
    SDKManager::WatchRewardAd(this);
  else
    InfoWindowsCtrl::AddNoAd();
}

void UnlockTypePanel::OnRewardAdCompleted() {
  // A video that pays out after the thing was unlocked another way grants
  // nothing a second time.
  if (!available_) {
    Debug::Log("UnlockTypePanel: a video paid out for " + gameObject()->name() + ", which is no longer for unlocking");
    return;
  }
  Guarded(watchAdSuccessAnalyticsAction);
  UnlockSuccess();
}

void UnlockTypePanel::ShowNoAdDialog() { InfoWindowsCtrl::AddNoAd(); }

void UnlockTypePanel::GoShop() { GameWindowInterface::OpenWindow(GameWindow::Shop, false); }

void UnlockTypePanel::UnlockSuccess() {
  // The remove-ads reward is the panel's own grant: its success always stops the ads.
  const bool removeAds = ItemKindKey(unLockItem) == GDEItemKeys::ItemType_RemoveAd;
  if (removeAds) {
    GrantRemoveAds(unLockItem);
    // When that was the last unit the record is no longer available, and the panel changes to its
    // masked look before the owner is told.
    if (!Main::CheckUnlockItemsAvailable(unLockItem)) SetUnlockType(false);
  }
  // The owner's callback may destroy this panel; the reference then reads as empty and the
  // listeners are skipped.
  Ref<UnlockTypePanel> self(this);
  // Runs a copy, because the callback may set up the panel again and so replace successCallback
  // while it is still running. A missing callback is an error only for records other than
  // remove-ads, which were granted above.
  if (Action cb = successCallback)
    cb();
  else if (!removeAds)
    Debug::LogError("Success Callback is null", this);
  if (!self) return;
  try {
    successAdditionAction.Invoke();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("UnlockTypePanel: a success listener failed: ") + e.what(), this);
  } catch (...) {
    Debug::LogError("UnlockTypePanel: a success listener failed", this);
  }
}

// ------------------------------------------------------------ NewUnlockItem
void NewUnlockItem::SetMoneyButton(const std::string& money, Action buyevent, Action watchevent) {
  if (MoneyText) MoneyText->text(money);
  buyAction = std::move(buyevent);
  if (RewardWatchAdButton* w = watchbutton.get()) {
    // The button holds a checked reference instead of a plain pointer, so a click after this item
    // is gone does nothing.
    Ref<NewUnlockItem> self(this);
    w->availableActionButton = [self](RewardWatchAdButton* b) {
      if (NewUnlockItem* n = self.get()) n->OnWatchVideo(b);
    };
    w->finishWatchAdAction = std::move(watchevent);
  }
  UITween::SetTweenTarget(UIAnimationName);
}

void NewUnlockItem::BuyItem() {
  if (buyAction) buyAction();
}

void NewUnlockItem::OnWatchVideo(RewardWatchAdButton* target) { SDKManager::WatchRewardAd(target); }

void NewUnlockItem::HideButton() { UITween::SetTweenHide(UIAnimationName); }
