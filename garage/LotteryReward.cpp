/*
 * Runs the prize side of a spin: it fills the lottery from the game data, starts rounds and turns
 * the winning cell into money, fuel, unlocks or a dialog. Control leaves through StartAction and
 * comes back through the lottery's rewardItemEvent, which LotteryReward::Start must hook up before
 * a round ends. OnReward first records the prize in the settings store, then grants it by kind,
 * then shows a tip or the claim dialog. The static flags of DailyLotteryReward are the shared
 * state: OnReward writes them, and both the free-spin gate and the button visibility read them.
 */
#include "garage/LotteryReward.h"

#include <charconv>
#include <ctime>

#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/WallClock.h"
#include "garage/Fuel.h"
#include "garage/Garage.h"
#include "garage/RewardAds.h"
#include "services/SDKManager.h"
#include "ui/Dialog/InfoWindowsCtrl.h"
#include "ui/Panels/ItemsTipW.h"
#include "ui/Widget/WidgetManager.h"

using engine::Debug;
using engine::Ref;
using Tavrin::Widget::WidgetManager;
using Tavrin::Widget::WidgetName;
using ViewData = LotteryBaseElement::ViewData;

KELVOR_REGISTER(LotteryReward) {
  using T = LotteryReward;
  r.Field("lotteryButton", &T::lotteryButton)
      .Field("watchaAdButton", &T::watchaAdButton)
      .Field("lottery", &T::lottery)
      .Field("claimDialog", &T::claimDialog)
      .Field("testButtonParent", &T::testButtonParent)
      .Field("testButtons", &T::testButtons)
      .Field("additionInitAction", &T::additionInitAction)
      .Field("emptyRewardAction", &T::emptyRewardAction)
      .Field("autoLotteryChangceRewardAction", &T::autoLotteryChangceRewardAction)
      .Field("rewardHasAction", &T::rewardHasAction);
  // StartAction is overloaded, so the cast is needed to pick the version without arguments; a
  // plain &T::StartAction would be ambiguous.
  r.Method("StartAction", static_cast<void (T::*)()>(&T::StartAction))
      .Method("StartActionWithDelay", &T::StartActionWithDelay)
      .Method("ToggleLotteryButton", &T::ToggleLotteryButton)
      .Method("ToggleWatchAdButton", &T::ToggleWatchAdButton)
      .Method("ShowLotteryButtonWithDelay", &T::ShowLotteryButtonWithDelay)
      .Method("RefreshData", &T::RefreshData)
      .Method("RemoveAdReward", &T::RemoveAdReward)
      .Method("OnNoAd", &T::OnNoAd)
      .Method("GetTestButtons", &T::GetTestButtons)
      .Method("AddTestButtonEvnet", &T::AddTestButtonEvnet);
}
KELVOR_REGISTER(DailyLotteryReward) {
  r.Field("lotteryReward", &DailyLotteryReward::lotteryReward).Field("normalButton", &DailyLotteryReward::normalButton);
  // The cast on FreshDailySpinButton picks the overload that takes a Notification, which just
  // forwards to the one without arguments. Start observes a notification of the same name.
  r.Method("DailyNormalSpinButtonClick", &DailyLotteryReward::DailyNormalSpinButtonClick)
      .Method("ValidateRound_WithoutCheck", &DailyLotteryReward::ValidateRound_WithoutCheck)
      .Method("FinishSpinAction", &DailyLotteryReward::FinishSpinAction)
      .Method("FreshDailySpinButton",
              static_cast<void (DailyLotteryReward::*)(const engine::Notification&)>(&DailyLotteryReward::FreshDailySpinButton));
}
KELVOR_REGISTER(LotteryItemClaimDialog) {
  using T = LotteryItemClaimDialog;
  r.Field("infoText", &T::infoText)
      .Field("setNativeSize", &T::setNativeSize)
      .Field("icons", &T::icons)
      .Field("showClaimAdditionAction", &T::showClaimAdditionAction)
      .Field("onClaimAdditionAction", &T::onClaimAdditionAction);
  r.Method("OnClaim", &T::OnClaim).Method("Init", &T::Init);
}

namespace {
// A missing record or item type gives an empty kind, which matches no named kind in OnReward and
// so ends in the claim dialog branch.
std::string KindOf(const std::shared_ptr<GDEUnLockItemData>& u) {
  return u && u->itemType() ? u->itemType()->Key() : std::string();
}
// The whole string must be a number: "500" gives 500, while "", " 5", "+5", "5k" and a value too
// large for int all fail. "-5" does parse, so callers check the sign themselves. On failure out
// may already hold a partial result (12 for "12x"), so it must not be used.
bool ParseInt(const std::string& s, int& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && !s.empty();
}
}  // namespace

// ------------------------------------------------------------ LotteryReward
void LotteryReward::Start() {
  // Without a lottery the rest of the setup is skipped too: no ad callbacks, no data and no
  // additionInitAction.
  if (!lottery) {
    Debug::LogError("LotteryReward: no lottery to fill", this);
    return;
  }
  Ref<LotteryReward> self(this);
  // The returned handle is kept so that OnDestroy can remove exactly this listener.
  rewardListener_ = lottery->callbackEvents.rewardItemEvent.AddListener([self](LotteryBaseElement* cell) {
    if (self) self->OnReward(cell);
  });
  // The watch-ad button spins once per watched video (never while a spin runs).
  if (RewardWatchAdButton* ad = watchaAdButton ? watchaAdButton->GetComponent<RewardWatchAdButton>() : nullptr) {
    // The busy test is made at click time, before a video starts, so nobody watches an ad for a
    // round that cannot begin.
    ad->availableActionButton = [self](RewardWatchAdButton* b) {
      if (self && self->lottery && !self->lottery->busy()) SDKManager::WatchRewardAd(b);
    };
    ad->finishWatchAdAction = [self] {
      if (self) self->StartAction(-1);
    };
  }
  // The data is loaded before additionInitAction, so whatever that event starts finds the lottery
  // already filled.
  RefreshData();
  additionInitAction.Invoke();
}

void LotteryReward::OnDestroy() {
  // Delayed spins and button changes that are still pending must not outlive the component.
  for (auto& t : delays_) t.Kill(false);
  if (lottery && rewardListener_) lottery->callbackEvents.rewardItemEvent.RemoveListener(rewardListener_);
}

void LotteryReward::RefreshData() {
  // A null key list means the schema is absent; the lottery then keeps whatever it showed before.
  const auto* keys = Main::Sington()->GetKeysBySchema("Lottery");
  if (!keys) {
    Debug::LogError("LotteryReward: the game data has no \"Lottery\" records", this);
    return;
  }
  // Keys without a matching record are skipped silently.
  for (const auto& k : *keys)
    if (auto r = Main::Sington()->TryGetCustom<GDELotteryData>(k)) datas.push_back(r);
  // viewDatas stays a member because OnReward hands the same list to the lottery again after a
  // prize.
  ViewData::CheckDatas(viewDatas, datas);
  if (lottery) lottery->SetDatas(viewDatas);
}

// Returns false when there is no lottery, otherwise the lottery's own answer. Callers in this
// class pass -1 when they do not ask for a particular cell.
bool LotteryReward::StartAction(int forceRewardIndex) {
  return lottery && lottery->StartAction(forceRewardIndex);
}

void LotteryReward::StartActionWithDelay(float delayTime) {
  Ref<LotteryReward> self(this);
  delays_.push_back(engine::Tweens::DelayedCall(delayTime, [self] {
    if (self) self->StartAction(-1);
  }));
}

void LotteryReward::ToggleLotteryButton(bool flag) {
  if (!lotteryButton) return;
  // A true flag shows the button only while the free spin is unused. OnReward marks the spin used
  // before it calls this with true, so there the call hides the button.
  const bool show = flag && !DailyLotteryReward::HasGetFirstFreeSpin();
  if (lotteryButton->gameObject()->activeSelf() != show) lotteryButton->gameObject()->SetActive(show);
}

// The argument has no effect: true and false both make the button visible.
void LotteryReward::ToggleWatchAdButton(bool) {
  if (watchaAdButton && !watchaAdButton->activeSelf()) watchaAdButton->SetActive(true);
}

void LotteryReward::ShowLotteryButtonWithDelay(float delayTime) {
  Ref<LotteryReward> self(this);
  delays_.push_back(engine::Tweens::DelayedCall(delayTime, [self] {
    if (self) self->ToggleLotteryButton(true);
  }));
}

// finish must run on both paths, because a coin prize is paid inside it: it goes to the tip, or is
// called at once when the tip cannot be shown. An empty finish is allowed.
void LotteryReward::PushTip(const ViewData& d, std::function<void()> finish) {
  WidgetManager* m = WidgetManager::Instance();
  // The cast gives null both when nothing was pushed and when the pushed widget is of another
  // class, so one test below covers no manager, no widget and a wrong widget.
  auto* tip = m ? dynamic_cast<ItemsTipW*>(m->Push(WidgetName::OutletsTipPanel, true, true, false, false, true)) : nullptr;
  if (!tip) {
    Debug::LogError("LotteryReward: the reward tip \"OutletsTipPanel\" cannot be shown; the prize is granted without it",
                    this);
    if (finish) finish();
    return;
  }
  tip->SetIcons(true, {d.iconSprite});
  // One prize: the tip's other icon places stay empty.
  for (std::size_t i = 1; i < tip->icons.size(); ++i)
    if (tip->icons[i] && tip->icons[i]->gameObject()->activeSelf()) tip->icons[i]->gameObject()->SetActive(false);
  tip->SetText(d.unLockItem ? d.unLockItem->info() : std::string(), std::move(finish));
}

void LotteryReward::OnReward(LotteryBaseElement* cell) {
  // This test comes before the flag and the counter are touched, so a rejected reward neither uses
  // up the free spin nor counts as a prize.
  if (!cell || !cell->data || !cell->data->unLockItem) {
    Debug::LogError(cell && cell->data ? "LotteryReward: the prize \"" + cell->data->key +
                                             "\" has no unlock record; nothing is granted"
                                       : std::string("LotteryReward: a reward without a prize cell; nothing is granted"),
                    this);
    return;
  }
  const ViewData& d = *cell->data;
  const auto u = d.unLockItem;
  Debug::Log((cell->typeInfo() ? cell->typeInfo()->name : std::string("LotteryBaseElement")) + ":" + d.ToString());
  // The free spin is marked used when a prize arrives, not when the spin starts, and by a prize
  // from an ad spin as well. It must precede the ToggleLotteryButton calls below, which read the
  // flag.
  if (!DailyLotteryReward::HasGetFirstFreeSpin()) DailyLotteryReward::HasGetFirstFreeSpin(true);
  DailyLotteryReward::HasGotRewardIndex(DailyLotteryReward::HasGotRewardIndex() + 1);
  const std::string kind = KindOf(u);
  // Shared ending of the kinds that are granted at once. It runs after the grant, so the tip
  // appears with the prize already in place.
  auto tipAndRefresh = [this, &d] {
    ToggleLotteryButton(true);
    ToggleWatchAdButton(false);
    PushTip(d, nullptr);
    if (lottery) lottery->SetDatas(viewDatas);
  };
  if (kind == "Vehicle") {
    CarReward(d);
    tipAndRefresh();
  } else if (kind == "CashPack") {
    // Coins do not use tipAndRefresh because the payment has to wait for the tip: info "500" shows
    // the tip first and then calls EarnMoney(500, true).
    int coins = 0;
    ToggleLotteryButton(true);
    ToggleWatchAdButton(false);
    if (lottery) lottery->SetDatas(viewDatas);
    // With an unreadable or negative amount the tip is still shown, but without a payment
    // attached.
    if (!ParseInt(u->info(), coins) || coins < 0) {
      Debug::LogError("LotteryReward: the coin pack \"" + u->Key() + "\" holds \"" + u->info() +
                          "\" where its coin count belongs; nothing is paid",
                      this);
      PushTip(d, nullptr);
      return;
    }
    // coins is captured by value because the callback can run after OnReward has returned.
    PushTip(d, [coins] { Main::EarnMoney(coins, true); });
  } else if (kind == "RemoveAd") {
    RemoveAdReward();
    tipAndRefresh();
  } else if (kind == "Fuel") {
    FuelReward(d);
    tipAndRefresh();
  } else if (kind == "Wheel" || kind == "Paint" || kind == "Image") {
    ItemReward(d);
    tipAndRefresh();
  } else {
    // This branch takes both lottery kinds and any kind not named above. Only "LotteryEmpty"
    // touches the buttons here; an unknown kind just gets the dialog and rewardHasAction.
    if (kind == "LotteryChance") autoLotteryChangceRewardAction.Invoke();
    if (kind == "LotteryEmpty") {
      emptyRewardAction.Invoke();
      ToggleLotteryButton(true);
      ToggleWatchAdButton(false);
    }
    LotteryItemClaimDialog::ShowClaimDialog(claimDialog.get(), d.iconSprite.get(), u->info(), nullptr);
    rewardHasAction.Invoke();
  }
}

void LotteryReward::CarReward(const ViewData& d) {
  // The garage's own list is preferred when a garage exists; otherwise the records come straight
  // from the game data.
  std::vector<std::shared_ptr<GDECarData>> cars;
  if (Garage* g = Garage::single.get())
    cars = g->allcars;
  else
    cars = Main::Sington()->GetDataList<GDECarData>();
  for (const auto& c : cars) {
    // A machine belongs to the prize when both point to the unlock record with the same key. The
    // first match ends the search, so one prize unlocks at most one machine.
    if (!c || !c->unLockItem() || c->unLockItem()->Key() != d.unLockItem->Key()) continue;
    c->isunlcok(true);
    Main::SellUnlockItems(d.unLockItem);
    // Posted after the unlock and the stock change, so that observers redraw from the new state.
    engine::NotificationCenter::DefaultCenter().PostNotification(this, "FreashPage");
    return;
  }
  Debug::LogError("LotteryReward: the machine prize \"" + d.unLockItem->Key() + "\" unlocks no machine", this);
}

void LotteryReward::ItemReward(const ViewData& d) {
  for (const auto& item : GDEDataExtensions::GetDataList<GDEItemData>()) {
    // Same matching as in CarReward: by the key of the unlock record, first match only. "Wheel",
    // "Paint" and "Image" prizes all come through here.
    if (!item || !item->unLockItem() || item->unLockItem()->Key() != d.unLockItem->Key()) continue;
    item->isunlcok(true);
    Main::SellUnlockItems(d.unLockItem);
    auto& nc = engine::NotificationCenter::DefaultCenter();
    nc.PostNotification(this, "FreashPageData");
    nc.PostNotification(this, "FreashPage");
    return;
  }
  Debug::LogError("LotteryReward: the item prize \"" + d.unLockItem->Key() + "\" unlocks no item", this);
}

void LotteryReward::FuelReward(const ViewData& d) {
  int units = 0;
  // Returning here does not stop OnReward, which still shows the prize's tip. A valid info such as
  // "30" passes 30.0 to the OilAdder; without an OilAdder nothing is added.
  if (!ParseInt(d.unLockItem->info(), units) || units < 0) {
    Debug::LogError("LotteryReward: the fuel prize \"" + d.unLockItem->Key() + "\" holds \"" + d.unLockItem->info() +
                        "\" where its fuel units belong; nothing is added",
                    this);
    return;
  }
  if (OilAdder* oil = OilAdder::GetSington()) oil->WatchADsdPlayerLife(static_cast<float>(units));
}

void LotteryReward::RemoveAdReward() {
  PurchaseRemoveAdButton::CloseAds(true, true);
  // The stock is taken from the fixed record "removead", not from the prize that was won, so this
  // method needs no ViewData.
  Main::SellUnlockItems(Main::Sington()->TryGetCustom<GDEUnLockItemData>("removead"));
}

void LotteryReward::OnNoAd() { InfoWindowsCtrl::AddNoAd(); }

void LotteryReward::GetTestButtons() {
  // Cleared first, so calling this again does not list a button twice; without a parent the list
  // ends up empty.
  testButtons.clear();
  if (!testButtonParent) return;
  for (auto* b : testButtonParent->GetComponentsInChildren<engine::ui::Button>(true)) testButtons.emplace_back(b);
}

void LotteryReward::AddTestButtonEvnet() {
  Ref<LotteryReward> self(this);
  for (std::size_t i = 0; i < testButtons.size(); ++i) {
    engine::ui::Button* b = testButtons[i].get();
    if (!b) continue;
    // Makes repeated calls harmless, since a button would otherwise spin once per registration. It
    // also drops listeners added from elsewhere.
    b->onClick.RemoveAllListeners();
    Ref<engine::ui::Button> rb(b);
    b->onClick.AddListener([self, rb] {
      if (self && rb) self->OnTestButtonClick(rb.get());
    });
    if (auto* t = b->GetComponentInChildren<engine::ui::Text>()) t->text(std::to_string(i));
  }
}

void LotteryReward::OnTestButtonClick(engine::ui::Button* button) {
  const int n = lottery ? lottery->cellCount() : 0;
  // The cell is the button's index wrapped to the number of cells: with 8 cells, button 9 forces
  // cell 1. The n > 0 test prevents a modulo by zero; an empty lottery or an unknown button falls
  // through to an unforced spin.
  for (std::size_t i = 0; i < testButtons.size(); ++i)
    if (testButtons[i].get() == button && n > 0) {
      StartAction(static_cast<int>(i) % n);
      return;
    }
  StartAction(-1);
}

// ------------------------------------------------------- DailyLotteryReward
namespace {
// Only a stored 1 counts as true; a missing key reads as false.
bool Flag(const char* key) { return engine::Prefs::GetInt(key, 0) == 1; }
void Flag(const char* key, bool v) { engine::Prefs::SetInt(key, v ? 1 : 0); }
// Stores a day number instead of a yes or no, so the flag lapses by itself: written on day 20000,
// it is true that day and false on day 20001. -1 stands for never used or cleared.
bool Day(const char* key) { return engine::Prefs::GetInt(key, -1) == DailyLotteryReward::Today(); }
void Day(const char* key, bool v) { engine::Prefs::SetInt(key, v ? DailyLotteryReward::Today() : -1); }
}  // namespace

// Local days since the epoch: a spin used on 1 March is not "today" a year later.
int DailyLotteryReward::Today() { return static_cast<int>(engine::WallClock::Today()); }

// This flag has no day attached, so it stays set until something clears it. The key strings are
// the names of saved values: changing one loses the state already stored on a device.
bool DailyLotteryReward::HasGetFirstFreeSpin() { return Flag("HaveHasGotFirstFree"); }
void DailyLotteryReward::HasGetFirstFreeSpin(bool v) { Flag("HaveHasGotFirstFree", v); }
int DailyLotteryReward::HasGotRewardIndex() { return engine::Prefs::GetInt("HasGetRewardIndex", 0); }
void DailyLotteryReward::HasGotRewardIndex(int v) { engine::Prefs::SetInt("HasGetRewardIndex", v); }
bool DailyLotteryReward::HasOpenSpinPanel() { return Flag("HasSpinPanel"); }
void DailyLotteryReward::HasOpenSpinPanel(bool v) { Flag("HasSpinPanel", v); }
// Valid for the current local day only, unlike the first free spin above.
bool DailyLotteryReward::HasUsedNormalSpin() { return Day("UsedNormalSpin_Day"); }
void DailyLotteryReward::HasUsedNormalSpin(bool v) { Day("UsedNormalSpin_Day", v); }
bool DailyLotteryReward::HasUsedWatchAdSpin() { return Day("UsedWatchAdSpin_day"); }
void DailyLotteryReward::HasUsedWatchAdSpin(bool v) { Day("UsedWatchAdSpin_day", v); }
bool DailyLotteryReward::HasGotFirSpinReward() { return Flag("GotFirstSpinReward"); }
void DailyLotteryReward::HasGotFirSpinReward(bool v) { Flag("GotFirstSpinReward", v); }

void DailyLotteryReward::Start() {
  // Lets other code refresh the button by notification, as FinishSpinAction does.
  engine::NotificationCenter::DefaultCenter().AddObserver(this, "FreshDailySpinButton");
  FreshDailySpinButton();
}

void DailyLotteryReward::OnDestroy() { engine::NotificationCenter::DefaultCenter().RemoveObserver(this); }

void DailyLotteryReward::DailyNormalSpinButtonClick() {
  // Logged before the gate, so refused clicks are recorded as well.
  AnalyticsEvent::LogItemClickEvent(analyticsKeyWord, "", "by DailyButton");
  LotteryBaseControl* l = lotteryReward && lotteryReward->lottery ? lotteryReward->lottery.get() : nullptr;
  // The free spin is used by its first prize: refused once used, and while a
  // spin or its reward is still on its way.
  if (HasGetFirstFreeSpin() || (l && l->busy())) {
    Debug::Log("DailyLotteryReward: the free spin has been used or is running; no free spin", this);
    FreshDailySpinButton();
    return;
  }
  ValidateRound_WithoutCheck();
}

// Skips the free-spin test, not every test: a lottery that is in action is left alone. Callers
// that must respect the free spin go through DailyNormalSpinButtonClick.
void DailyLotteryReward::ValidateRound_WithoutCheck() {
  if (lotteryReward && lotteryReward->lottery && !lotteryReward->lottery->inAction()) lotteryReward->StartAction(-1);
}

void DailyLotteryReward::FinishSpinAction() {
  HasUsedNormalSpin(true);
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "FreshDailySpinButton");
}

void DailyLotteryReward::FreshDailySpinButton() {
  // The button must be visible exactly while the free spin is unused. Active and used, or inactive
  // and unused, are the two wrong states, and only those lead to a SetActive call.
  if (normalButton && normalButton->activeSelf() == HasGetFirstFreeSpin()) normalButton->SetActive(!HasGetFirstFreeSpin());
}

// --------------------------------------------------- LotteryItemClaimDialog
void LotteryItemClaimDialog::Init() {
  // Hides the dialog once. The guard matters when ShowClaimDialog ran first, see there.
  if (hasInited) return;
  hasInited = true;
  gameObject()->SetActive(false);
}

void LotteryItemClaimDialog::ShowClaimDialog(engine::ui::Sprite* icon, const std::string& info,
                                             std::function<void()> callback) {
  claimCallback = std::move(callback);
  // Must be set before the object is activated: if Start runs only then, its Init would otherwise
  // hide the dialog that has just been opened.
  hasInited = true;
  for (auto& img : icons) {
    // Without an icon the images keep the sprite they had.
    if (!img || !icon) continue;
    img->sprite = Ref<engine::ui::Sprite>(icon);
    if (setNativeSize) img->SetNativeSize();
  }
  if (infoText) infoText->text(info);
  gameObject()->SetActive(true);
  showClaimAdditionAction.Invoke();
}

void LotteryItemClaimDialog::ShowClaimDialog(LotteryItemClaimDialog* dialog, engine::ui::Sprite* icon,
                                             const std::string& info, std::function<void()> callback) {
  // With no dialog the callback is dropped without being run.
  if (dialog) dialog->ShowClaimDialog(icon, info, std::move(callback));
}

void LotteryItemClaimDialog::OnClaim() {
  gameObject()->SetActive(false);
  // The callback is moved out before it is called, so it may open this dialog again with a new
  // callback without having that one wiped. The explicit nullptr is needed because a moved-from
  // std::function has no guaranteed state.
  auto cb = std::move(claimCallback);
  claimCallback = nullptr;
  if (cb) cb();
  onClaimAdditionAction.Invoke();
}
