/*
 * Runs a single dialog that offers an unlock for coins or for a video and tells the asking object
 * which one was chosen. AddInfo fills the open dialog or makes one, and stores the target with two
 * method names. A coin click or a finished video closes the dialog and then sends the matching
 * name to the target, which does the paying and unlocking itself. The static current is the only
 * link to the open dialog, so whatever closes it must clear that too.
 */
#include "garage/WatchAdToUnlockItem.h"

#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "garage/UnlockTypePanel.h"
#include "services/SDKManager.h"
#include "ui/Dialog/InfoWindowsCtrl.h"

using engine::GameObject;
using engine::Ref;

Ref<WatchAdToUnlockItem> WatchAdToUnlockItem::current;

KELVOR_REGISTER(WatchAdToUnlockItem) {
  r.Field("infoText", &WatchAdToUnlockItem::infoText)
      .Field("priceText", &WatchAdToUnlockItem::priceText)
      .Field("coinButton", &WatchAdToUnlockItem::coinButton)
      .Field("adButton", &WatchAdToUnlockItem::adButton)
      .Field("buttonimage", &WatchAdToUnlockItem::buttonimage)
      .Field("havead", &WatchAdToUnlockItem::havead)
      .Field("noad", &WatchAdToUnlockItem::noad)
      .Field("watchAdText", &WatchAdToUnlockItem::watchAdText)
      .Field("noAdText", &WatchAdToUnlockItem::noAdText)
      .Field("imageSnimation", &WatchAdToUnlockItem::imageSnimation);
  r.Method("OnCoinClick", &WatchAdToUnlockItem::OnCoinClick)
      .Method("OnBuy", &WatchAdToUnlockItem::OnBuy)
      .Method("OnWatchAd", &WatchAdToUnlockItem::OnWatchAd)
      .Method("Close", &WatchAdToUnlockItem::Close)
      .Method("OnAdClick", &WatchAdToUnlockItem::OnAdClick)
      .Method("OnCloseClick", &WatchAdToUnlockItem::OnCloseClick);
}

bool WatchAdToUnlockItem::IsOpen() { return static_cast<bool>(current); }

WatchAdToUnlockItem* WatchAdToUnlockItem::AddInfo(GameObject* target, const std::string& info,
                                                  const std::shared_ptr<GDEUnLockItemData>& unlock,
                                                  const std::string& yesFunction, const std::string& adFunction) {
  // An open dialog is filled again for the new request, so the earlier target gets no message.
  WatchAdToUnlockItem* d = current.get();
  if (!d) {
    GameObject* t = engine::Resources::LoadTemplate("WatchAdToUnlockItem");
    GameObject* go = t ? engine::Instantiate(t) : nullptr;
    d = go ? go->GetComponent<WatchAdToUnlockItem>() : nullptr;
    if (!d) {
      engine::Debug::LogError("WatchAdToUnlockItem: the template \"WatchAdToUnlockItem\" is missing or has no "
                              "WatchAdToUnlockItem at its root");
      if (go) engine::Object::Destroy(go);
      return nullptr;
    }
    go->name("WatchAdToUnlockItem");
  }
  if (GameObject* layer = GameObject::Find("FWindow"))
    if (d->transform()->parent() != layer->transform()) d->transform()->SetParent(layer->transform(), false);
  current = Ref<WatchAdToUnlockItem>(d);
  d->target = Ref<GameObject>(target);
  d->yesFunction = yesFunction;
  d->adFunction = adFunction;
  d->unlockItem = unlock;
  // The kind is tested first, so a missing price is logged only for records that allow coins. A
  // null record has an empty kind, which allows both, but it has no price: the coin button hides
  // and the video button shows.
  const bool coin = UnlockTypePanel::CoinUnlockAvailable(unlock) && UnlockTypePanel::HasCoinPrice(unlock);
  const bool ad = UnlockTypePanel::WatchUnlockAvailable(unlock);
  if (d->infoText) d->infoText->text(info);
  if (d->priceText) d->priceText->text(unlock ? std::to_string(unlock->coin()) : std::string());
  UnlockTypePanel::ToggleOjectActive(d->coinButton, coin);
  UnlockTypePanel::ToggleOjectActive(d->adButton, ad);
  // Set at once, so the first picture is right before Update has run.
  d->ShowAdState(SDKManager::IsRewardAdReady());
  return d;
}

void WatchAdToUnlockItem::CloseInfo() {
  if (WatchAdToUnlockItem* d = current.get()) {
    // Cleared before the destruction, so an AddInfo called straight afterwards makes a new dialog
    // instead of filling the one on its way out.
    current = Ref<WatchAdToUnlockItem>();
    engine::Object::Destroy(d->gameObject());
  }
}

void WatchAdToUnlockItem::OnCoinClick() {
  // Target and method are copied first because closing gives up this dialog. The message goes
  // last, so its receiver may open another one.
  Ref<GameObject> t = target;
  const std::string method = yesFunction;
  CloseInfo();
  if (t && !method.empty()) t->SendMessage(method);
}

void WatchAdToUnlockItem::OnAdClick() {
  if (!SDKManager::IsRewardAdReady()) {
    InfoWindowsCtrl::AddNoAd();
    return;
  }
  SDKManager::WatchRewardAd(this);
}

void WatchAdToUnlockItem::OnRewardAdCompleted() {
  Ref<GameObject> t = target;
  const std::string method = adFunction;
  CloseInfo();
  if (t && !method.empty()) t->SendMessage(method);
}

void WatchAdToUnlockItem::OnDestroy() {
  // By now a newer dialog may be the current one; only this dialog's own entry is cleared.
  if (current.get() == this) current = Ref<WatchAdToUnlockItem>();
}

void WatchAdToUnlockItem::Update() { ShowAdState(SDKManager::IsRewardAdReady()); }

void WatchAdToUnlockItem::ShowAdState(bool ready) {
  if (buttonimage) {
    engine::ui::Sprite* want = ready ? havead.get() : noad.get();
    // Called on every update, so the picture is assigned only when it changes; an unset sprite
    // leaves the present one.
    if (want && buttonimage->sprite.get() != want) buttonimage->sprite = Ref<engine::ui::Sprite>(want);
  }
  UnlockTypePanel::ToggleOjectActive(watchAdText, ready);
  UnlockTypePanel::ToggleOjectActive(noAdText, !ready);
  UnlockTypePanel::ToggleOjectActive(imageSnimation, ready);
}
