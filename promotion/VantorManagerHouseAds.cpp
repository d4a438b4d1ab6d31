// The manager's house banner (wanted flag, options, locks), the house
// interstitials, the more-games window, the store pages and the small
// queries of what promotion has to offer.
#include <algorithm>

#include "engine/core/Format.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorItem.h"
#include "promotion/VantorPlatform.h"
#include "promotion/VantorSystemManagers.h"

namespace VantorSystem {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
// The tabbed more-games window; its class lives with the card lists.
const char* kMoregamesType = "VantorMoregames";
}  // namespace

// ------------------------------------------------------------------ banner

bool VantorSystemManagers::bannerLoaded() {
  // Static, so it can be asked before there is a manager; that counts as not loaded.
  auto* m = Existing();
  return m && m->IsVantorBannerReady();
}

// Derived from the wish, the readiness, the locks and the existence of the item; the item's own
// visibility is not looked at.
bool VantorSystemManagers::IsInShowingBanner() {
  auto* m = Existing();
  return m && isBannerWantShowNow && bannerLoaded() && !m->CheckIsLockBanner() && m->currentVantorBannerItem;
}

// A reference tests false once its object is gone. An owner that was destroyed without calling
// UnLockBanner therefore does not hold the banner back for ever.
void VantorSystemManagers::ClearNullLockBannerItems() {
  std::erase_if(lockBannerItems, [](const engine::Ref<engine::GameObject>& r) { return !r; });
}

// Clears out gone owners before it counts, so the question itself can change the lock list.
bool VantorSystemManagers::CheckIsLockBanner() {
  ClearNullLockBannerItems();
  return !lockBannerItems.empty();
}

void VantorSystemManagers::ShowBannerAd(const VantorBannerShowOptions& requested) {
  isBannerWantShowNow = true;
  // A copy: the caller may pass preBannerShowOptions itself.
  const VantorBannerShowOptions options = requested;
  // With a ready banner and unchanged options the item is only displayed and laid out again. A new
  // size or position, or a banner not ready, goes through Load, and the options are remembered for
  // the next comparison.
  if (currentVantorBannerItem && bannerLoaded() && CompareShowOptions(options, preBannerShowOptions)) {
    if (VantorBanner* banner = VantorItem::Display(currentVantorBannerItem))
      banner->SetToTargetLayout(options.Size, options.Position);
  } else {
    CopyShowOptions(preBannerShowOptions, options);
    VantorBanner::Load(currentVantorBannerItem, options.Size, options.Position);
  }
  // Comes after both branches on purpose: the wish and the options are recorded even while the
  // banner is locked or promotion is off, and only the item is hidden. The last UnLockBanner can
  // then show it with the right options.
  if (CheckIsLockBanner() || !enableVantor()) VantorItem::Hide(currentVantorBannerItem.get());
}

// Also takes back the wish, so that a lock released later does not bring the banner back.
void VantorSystemManagers::HideBannerAd() {
  isBannerWantShowNow = false;
  VantorItem::Hide(currentVantorBannerItem.get());
}

void VantorSystemManagers::DestroyBannerAd() {
  isBannerWantShowNow = false;
  VantorItem::Destroy(currentVantorBannerItem);
}

// With hide the item is set up and the options are remembered, but the wish ends as false; a later
// ShowBannerAd is needed to see the banner.
void VantorSystemManagers::LoadBanner(const VantorBannerShowOptions& options, bool hide) {
  ShowBannerAd(options);
  if (hide) HideBannerAd();
}

void VantorSystemManagers::LockBanner(engine::GameObject* item) {
  auto* m = Existing();
  if (!m || !item) return;
  // Each object is entered once, so one UnLockBanner releases it however often it has locked.
  for (const auto& r : m->lockBannerItems)
    if (r.get() == item) return;
  // Hides the item directly and not through HideBannerAd, which would clear the wish that
  // UnLockBanner reads.
  VantorItem::Hide(m->currentVantorBannerItem.get());
  m->lockBannerItems.emplace_back(item);
}

void VantorSystemManagers::UnLockBanner(engine::GameObject* item) {
  auto* m = Existing();
  if (!m || !item) return;
  auto it = std::find_if(m->lockBannerItems.begin(), m->lockBannerItems.end(),
                         [item](const engine::Ref<engine::GameObject>& r) { return r.get() == item; });
  if (it == m->lockBannerItems.end()) return;
  // Only the last lock to go brings the banner back: with two owners the first release changes
  // nothing on screen.
  m->lockBannerItems.erase(it);
  // Gone lock objects still count here; they are dropped at the next lock test.
  if (isBannerWantShowNow && m->lockBannerItems.empty()) m->ShowBannerAd();
}

bool VantorSystemManagers::CompareShowOptions(const VantorBannerShowOptions& a, const VantorBannerShowOptions& b) {
  return a.Position == b.Position && a.Size == b.Size;
}

void VantorSystemManagers::CopyShowOptions(VantorBannerShowOptions& oldOption, const VantorBannerShowOptions& value) {
  oldOption.Position = value.Position;
  oldOption.Size = value.Size;
}

std::string VantorSystemManagers::GetOptionsInfo(const VantorBannerShowOptions& options) {
  return engine::Format("{0},{1}", EnumName(options.Position), EnumName(options.Size));
}

// ------------------------------------------------------------------ interstitials

void VantorSystemManagers::ShowInterstitialAds() {
  bool ready = IsVantorInterstitialReady();
  VantorDebug::Log(std::string("enableVantor") + TrueFalse(enableVantor()) +
                   " --> IsVantorInterstitialReady:" + TrueFalse(ready));
  if (ready && enableVantor()) VantorItem::Display(currentVantorInterstital);
}

void VantorSystemManagers::ShowFullScreenInterstitialAds() {
  bool ready = IsVantorFullScreenInterstitialReady();
  VantorDebug::Log(std::string("enableVantor") + TrueFalse(enableVantor()) +
                   " --> IsVantorFullScreenInterstitialReady:" + TrueFalse(ready));
  if (ready && enableVantor()) VantorItem::Display(currentVantorFullScreenInterstital);
}

// An item that was not created or is gone counts as not displayed.
bool VantorSystemManagers::IsInDisplaying(const engine::Component* item) {
  return item && item->gameObject()->activeSelf();
}

bool VantorSystemManagers::InShowingInterstitalTypeVantorItem() const {
  return IsInDisplaying(currentVantorInterstital.get()) || IsInDisplaying(currentVantorFullScreenInterstital.get());
}

bool VantorSystemManagers::InShowingVantorMoregames() const { return IsInDisplaying(currentVantorMoregames.get()); }

// ------------------------------------------------------------------ more games and store pages

bool VantorSystemManagers::OpenVantorMoreGames(bool isPublisher) {
  bool result;
  if (isPublisher) {
    // Without vantorFlag an empty address is passed on, and the result is whatever OpenMarketPage
    // answers to it.
    result = VantorPlatform::OpenMarketPage(vantorFlag ? vantorFlag->account_url : std::string());
  } else {
    // True only when the window is there to show: a missing template or
    // component is logged by CheckAndCreate and answers false.
    result = VantorItem::CheckAndCreate(currentVantorMoregames, kMoregamesType, true) != nullptr;
  }
  VantorDebug::Log(std::string("Open Vantor MoreGames : isPublisher") + TrueFalse(isPublisher) + " -> result :" +
                   TrueFalse(result));
  return result;
}

bool VantorSystemManagers::OpenGameMarketPage() {
  return VantorPlatform::OpenMarketPage(vantorFlag ? vantorFlag->game_url : std::string());
}

// ------------------------------------------------------------------ queries

int VantorSystemManagers::vantorGamesCount() const {
  // Counts 0 while promotion is off, even if games are in the list.
  return enableVantor() ? static_cast<int>(vantorGames.size()) : 0;
}

// Removes the items only. The banner wish and the locks stay as they are, unlike in
// DestroyBannerAd, which clears the wish too.
void VantorSystemManagers::DestroyHouseItems() {
  VantorItem::Destroy(currentVantorBannerItem);
  VantorItem::Destroy(currentVantorInterstital);
  VantorItem::Destroy(currentVantorFullScreenInterstital);
  VantorItem::Destroy(currentVantorMoregames);
}

}  // namespace VantorSystem
