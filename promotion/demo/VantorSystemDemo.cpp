/*
 * Drives a test screen for the promotion system: lists and a toggle set the platform, bundle,
 * banner options and install filter, and buttons trigger the ads, game lists and offer wall. Start
 * fetches the manager and, a second later, InitLists fills the controls from current values and
 * attaches the change handlers. A handler reads the chosen text, stores it in the manager or in
 * ShowOption, then initializes the manager again or reloads the banner. ShowOption is shared by
 * the ordinary banner and the house banner. Results come back to the user through Tip.
 */
#include "promotion/demo/VantorSystemDemo.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Time.h"
#include "promotion/VantorMoreGamesList.h"
#include "promotion/VantorOfferWallList.h"
#include "promotion/VantorSystemManagers.h"
#include "services/MessageBox.h"
#include "services/SDKManager.h"

using VantorSystem::VantorSystemDemo;

// The methods are registered by name so that they can be called by name. The On...Changed handlers
// of the lists are absent because InitLists attaches them in code.
KELVOR_REGISTER_AS(VantorSystem::VantorSystemDemo, "VantorSystemDemo") {
  r.Field("startHead", &VantorSystemDemo::startHead)
      .Field("targetEmail", &VantorSystemDemo::targetEmail)
      .Field("bundleDrowDown", &VantorSystemDemo::bundleDrowDown)
      .Field("bundleInput", &VantorSystemDemo::bundleInput)
      .Field("platform", &VantorSystemDemo::platform)
      .Field("bannerType", &VantorSystemDemo::bannerType)
      .Field("bannerPosition", &VantorSystemDemo::bannerPosition)
      .Field("CullInstallFlagToggle", &VantorSystemDemo::CullInstallFlagToggle)
      .Method("Init", &VantorSystemDemo::Init)
      .Method("AddBundle", &VantorSystemDemo::AddBundle)
      .Method("HideBanner", &VantorSystemDemo::HideBanner)
      .Method("ShowBanner", &VantorSystemDemo::ShowBanner)
      .Method("ShowInterstitial", &VantorSystemDemo::ShowInterstitial)
      .Method("ShowHouseBanner", &VantorSystemDemo::ShowHouseBanner)
      .Method("HideHouseBanner", &VantorSystemDemo::HideHouseBanner)
      .Method("ShowFullScreenHouseAd", &VantorSystemDemo::ShowFullScreenHouseAd)
      .Method("OpenMoreGames", &VantorSystemDemo::OpenMoreGames)
      .Method("InitMoreGamesList", &VantorSystemDemo::InitMoreGamesList)
      .Method("ShowMoreGamesListAfterDelay", &VantorSystemDemo::ShowMoreGamesListAfterDelay)
      .Method("ShowMoreGamesListForceTimeOut", &VantorSystemDemo::ShowMoreGamesListForceTimeOut)
      .Method("ShowMoreGamesListNow", &VantorSystemDemo::ShowMoreGamesListNow)
      .Method("ShowOfferWall", &VantorSystemDemo::ShowOfferWall)
      .Method("Tip", &VantorSystemDemo::Tip)
      .Method("SendEmail", &VantorSystemDemo::SendEmail)
      .Method("OnOfferWallReward", &VantorSystemDemo::OnOfferWallReward);
}

namespace VantorSystem {

namespace {

// Member names of the banner enumerations, in value order.
const std::vector<std::pair<std::string, VantorBannerType>> kBannerTypes = {
    {"SmartBanner", VantorBannerType::SmartBanner}, {"Banner", VantorBannerType::Banner}};
// This is the ad engine's position enumeration, a different type from VantorBannerPosition;
// ShowHouseBanner translates between the two.
const std::vector<std::pair<std::string, engine::ads::BannerPosition>> kBannerPositions = {
    {"Top", engine::ads::BannerPosition::Top}, {"Bottom", engine::ads::BannerPosition::Bottom}};

// Matches the whole text, case included. Text without a match gives nullopt, which lets the
// handlers leave the current option as it is.
template <class E>
std::optional<E> TryGetEnumValue(const std::vector<std::pair<std::string, E>>& names, const std::string& text) {
  for (const auto& [name, v] : names)
    if (name == text) return v;
  return std::nullopt;
}

template <class E>
void FillList(engine::ui::Dropdown* list, const std::vector<std::pair<std::string, E>>& names, E selected) {
  list->ClearOptions();
  std::vector<std::string> options;
  // The index stays 0 if the selected value is not in the table. Otherwise it is the number of
  // options already added: for Banner in kBannerTypes one name precedes it, so the pick is 1.
  int pick = 0;
  for (const auto& [name, v] : names) {
    if (v == selected) pick = static_cast<int>(options.size());
    options.push_back(name);
  }
  list->AddOptions(options);
  // Set after the options are in, because the index refers to them, and without notifying, because
  // filling the list is not a choice by the user and must not run a change handler.
  list->SetValueWithoutNotify(pick);
  list->RefreshShownValue();
}

}  // namespace

std::string VantorSystemDemo::Chosen(const engine::ui::Dropdown* list) {
  // Without a list, or with an index outside the options, the result is an empty string; with
  // three options, indexes 0 to 2 are accepted.
  if (!list || list->value() < 0 || list->value() >= static_cast<int>(list->options.size())) return std::string();
  return list->options[static_cast<std::size_t>(list->value())];
}

void VantorSystemDemo::Start() {
  manager = engine::Ref<VantorSystemManagers>(VantorSystemManagers::Instance());
  // The lists are set up a second later, in real time, so the wait does not depend on the game's
  // time scale. The manager's platform and bundle are read then, not here.
  StartCoroutine(InitListsLater());
}

engine::Coroutine VantorSystemDemo::InitListsLater() {
  co_await engine::WaitForSecondsRealtime(1.0f);
  InitLists();
}

void VantorSystemDemo::InitLists() {
  // The handlers below outlive this call, so they hold a Ref and test it before use instead of
  // capturing a bare this.
  engine::Ref<VantorSystemDemo> self(this);
  if (platform && manager) {
    std::vector<std::pair<std::string, VantorPlatformType>> names(VantorEnumTraits<VantorPlatformType>::Values().begin(),
                                                                  VantorEnumTraits<VantorPlatformType>::Values().end());
    FillList(platform.get(), names, manager->platform());
    // Old listeners are dropped before the new one is added, so running InitLists again does not
    // make one change fire twice. Listeners attached by others go as well. The same pattern is
    // used for each control below.
    platform->onValueChanged.RemoveAllListeners();
    platform->onValueChanged.AddListener([self](int i) { if (self) self->OnPlatformChanged(i); });
  }
  if (bundleDrowDown && manager) {
    const auto& opts = bundleDrowDown->options;
    // The bundle list keeps the options it already has; only the selection is moved to the
    // manager's bundle. If that bundle is not among them, the selection stays where it was.
    auto it = std::find(opts.begin(), opts.end(), manager->bundle());
    if (it != opts.end()) bundleDrowDown->SetValueWithoutNotify(static_cast<int>(it - opts.begin()));
    bundleDrowDown->RefreshShownValue();
    bundleDrowDown->onValueChanged.RemoveAllListeners();
    bundleDrowDown->onValueChanged.AddListener([self](int i) { if (self) self->OnBundleChanged(i); });
  }
  if (bannerType) {
    FillList(bannerType.get(), kBannerTypes, ShowOption.Size);
    bannerType->onValueChanged.RemoveAllListeners();
    bannerType->onValueChanged.AddListener([self](int i) { if (self) self->OnBannerSizeChanged(i); });
  }
  if (bannerPosition) {
    FillList(bannerPosition.get(), kBannerPositions, ShowOption.Position);
    bannerPosition->onValueChanged.RemoveAllListeners();
    bannerPosition->onValueChanged.AddListener([self](int i) { if (self) self->OnBannerPositionChanged(i); });
  }
  if (CullInstallFlagToggle && manager) {
    // Shows the manager's current flag without notifying, so that opening the screen does not
    // write the flag back.
    CullInstallFlagToggle->SetIsOnWithoutNotify(manager->cullInstalledGames());
    CullInstallFlagToggle->onValueChanged.RemoveAllListeners();
    CullInstallFlagToggle->onValueChanged.AddListener([self](bool on) {
      if (self && self->manager) self->manager->SetCullInstallFlag(on);
    });
  }
}

// The index passed in is ignored; the value is found through the option's text. The platform has
// to be stored before Init(true), so that the new initialization runs with it.
void VantorSystemDemo::OnPlatformChanged(int) {
  if (!manager) return;
  std::string text = Chosen(platform.get());
  manager->platform(JsonCustom::StringForceToEnum<VantorPlatformType>(text));
  manager->Init(true);
}

void VantorSystemDemo::Init() {
  if (manager) manager->Init(true);
}

void VantorSystemDemo::OnBundleChanged(int) {
  if (!manager) return;
  // As with the platform, the new bundle is stored first and the manager initialized afterwards.
  manager->bundle(Chosen(bundleDrowDown.get()));
  manager->Init(true);
}

void VantorSystemDemo::AddBundle() {
  if (!bundleInput || !bundleDrowDown) return;
  // The selected text is remembered, not its index, so the selection can be found again after the
  // list has changed.
  std::string current = Chosen(bundleDrowDown.get());
  std::string added(engine::Trim(bundleInput->text()));
  // A reference to the list's own options, so the search after AddOptions sees the new entry too.
  // Text that is blank after trimming, or already listed, adds nothing.
  auto& opts = bundleDrowDown->options;
  if (!added.empty() && std::find(opts.begin(), opts.end(), added) == opts.end()) bundleDrowDown->AddOptions({added});
  // The list is set up again with the value it had.
  auto it = std::find(opts.begin(), opts.end(), current);
  // Adding a bundle does not select it: with "a" and "b" listed and "b" chosen, adding "c" leaves
  // index 1. No notification is sent, so the manager is not initialized again until the user picks
  // the new entry.
  bundleDrowDown->SetValueWithoutNotify(it == opts.end() ? 0 : static_cast<int>(it - opts.begin()));
  bundleDrowDown->RefreshShownValue();
}

// ShowOption is changed before the reload, because ShowBanner loads from it. Unknown text returns
// early and leaves the banner on screen as it is.
void VantorSystemDemo::OnBannerSizeChanged(int) {
  auto v = TryGetEnumValue(kBannerTypes, Chosen(bannerType.get()));
  if (!v) return;
  ShowOption.Size = *v;
  ReloadBanner();
}

void VantorSystemDemo::OnBannerPositionChanged(int) {
  auto v = TryGetEnumValue(kBannerPositions, Chosen(bannerPosition.get()));
  if (!v) return;
  ShowOption.Position = *v;
  ReloadBanner();
}

// The old banner is destroyed before the new one is requested, so a changed size or position is
// applied by a new load and not to the banner already there.
void VantorSystemDemo::ReloadBanner() {
  HideBanner();
  ShowBanner();
}

void VantorSystemDemo::HideBanner() {
  if (auto* ads = OrvaneAdsManagers::Instance()) ads->DestroyBannerAd();
}

void VantorSystemDemo::ShowBanner() {
  // Passes the address of the member, not of a local, so the options stay valid after this call
  // for as long as the component lives.
  if (auto* ads = OrvaneAdsManagers::Instance()) ads->LoadBanner(&ShowOption, false);
}

void VantorSystemDemo::ShowInterstitial() {
  if (auto* hub = SDKManager::Instance()) hub->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd, false);
}

void VantorSystemDemo::ShowHouseBanner() {
  if (!manager) return;
  // Top maps to Top and any other position to Botton; the size is the same type on both sides and
  // passes unchanged.
  VantorBannerShowOptions options(ShowOption.Position == engine::ads::BannerPosition::Top ? VantorBannerPosition::Top
                                                                                           : VantorBannerPosition::Botton,
                                  ShowOption.Size);
  manager->ShowBannerAd(options);
}

void VantorSystemDemo::HideHouseBanner() {
  if (manager) manager->HideBannerAd();
}

void VantorSystemDemo::ShowFullScreenHouseAd() {
  if (manager) manager->ShowFullScreenInterstitialAds();
}

void VantorSystemDemo::OpenMoreGames() {
  // A false result from the manager is reported to the user; a missing manager does nothing.
  if (manager && !manager->OpenVantorMoreGames(false)) Tip("No more-games window to show");
}

void VantorSystemDemo::InitMoreGamesList() {
  auto* list = VantorMoreGamesList::Instance();
  if (!list) {
    engine::Debug::LogError("Null Vantor MoreGames List", gameObject());
    return;
  }
  engine::Debug::LogError("MoreGamesList_InitWithCheckTimeout");
  list->InitWithCheckTimeout(list->defaultMaxTimeout);
}

void VantorSystemDemo::ShowMoreGamesListAfterDelay() {
  // The list is initialized before it is asked to show. There is no wait in between: both calls
  // run one after the other, with forceTimeOut off.
  InitMoreGamesList();
  ShowMoreGamesList(false);
}

void VantorSystemDemo::ShowMoreGamesList(bool forceTimeOut) {
  auto* list = VantorMoreGamesList::Instance();
  if (!list) {
    engine::Debug::LogError("Null Vantor MoreGames List", gameObject());
    return;
  }
  const std::string flag = forceTimeOut ? "True" : "False";
  engine::Debug::LogError("MoreGameList_ShowAndCheck,  forceTimeOut" + flag);
  const std::string header = "Show MoreGameList With forceTimeOut:" + flag;
  engine::Ref<VantorSystemDemo> self(this);
  // Both callbacks carry their own copy of the header text and a Ref to this component, so neither
  // depends on this function's locals when it is called. One of the tips reads "Show MoreGameList
  // With forceTimeOut:False Success".
  auto ok = [self, header] { if (self) self->Tip(header + " Success"); };
  auto fail = [self, header] { if (self) self->Tip(header + " Fail"); };
  list->ShowAndCheck(ok, fail, forceTimeOut, /*checkAllowMoregameInterstitial*/ false, /*checkSpalshAd*/ false);
}

void VantorSystemDemo::ShowOfferWall() { VantorOfferWallList::ShowOfferWall(); }

void VantorSystemDemo::Tip(std::string text) { MessageBox::ShowTip(text, "OK"); }

void VantorSystemDemo::SendEmail() {
  // The URL is the two input texts joined as they are, with no separator or escaping, so startHead
  // has to hold the whole prefix, such as "mailto:". A missing field adds nothing.
  std::string url = (startHead ? startHead->text() : std::string()) + (targetEmail ? targetEmail->text() : std::string());
  engine::Debug::Log("SendEmail:" + url + " --> Time " + engine::ToString(engine::Time::time()));
  engine::Platform::OpenURL(url);
}

// A total of 50 is shown as "Offer Wall Reward (50)".
void VantorSystemDemo::OnOfferWallReward(int total) { Tip(engine::Format("Offer Wall Reward ({0})", total)); }

}  // namespace VantorSystem
