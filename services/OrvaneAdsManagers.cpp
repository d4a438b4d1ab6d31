/*
 * Wraps the ads SDK for interstitials, rewarded videos and one banner behind a single object that
 * outlives scene changes. Awake starts the SDK, routes its events to the current instance and
 * fetches the first interstitial and banner. Load failures set a retry time that Update watches,
 * with growing waits. The banner's wanted and loaded flags and its last options are static, while
 * the lock holders belong to the instance; the banner is meant to be visible only when wanted,
 * loaded and not locked by any holder.
 */
#include "services/OrvaneAdsManagers.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"

using engine::ads::Ads;
using engine::ads::AdUnit;

bool OrvaneAdsManagers::isBannerWantShowNow = false;
bool OrvaneAdsManagers::bannerLoaded = false;
BannerShowOptions OrvaneAdsManagers::preBannerShowOptions;
engine::Ref<OrvaneAdsManagers> OrvaneAdsManagers::_instance;
engine::WorldFlag OrvaneAdsManagers::firstInit{true};

namespace {
// Code 7 with the description "no ad" gives "7, description : no ad".
std::string ErrorText(const engine::ads::AdError& e) { return std::to_string(e.code) + ", description : " + e.description; }
}  // namespace

// Looks for a wrapper in the scene first and builds one only while firstInit is set. Finding or
// building one clears the flag, so once that wrapper is gone this returns null unless the scene
// holds another, and callers must check. ResetStatics allows building again.
OrvaneAdsManagers* OrvaneAdsManagers::Instance() {
  if (!_instance) {
    if (auto* found = engine::FindObjectOfType<OrvaneAdsManagers>()) {
      _instance = found;
      firstInit = false;
      found->gameObject()->name(GetTargetName());
    }
  }
  if (!_instance && firstInit) {
    firstInit = false;
    engine::GameObject* go = nullptr;
    if (engine::GameObject* tmpl = engine::Resources::LoadTemplate(GetTargetName())) go = engine::Instantiate(tmpl);
    OrvaneAdsManagers* c = go ? go->GetComponent<OrvaneAdsManagers>() : nullptr;
    if (!c) {
      engine::Debug::LogError("OrvaneAdsManagers: the resource template \"OrvaneAdsManagers\" is missing or has no "
                              "OrvaneAdsManagers component; a default wrapper is made");
      if (go) engine::Object::Destroy(go);
      // The fallback wrapper runs with the default field values, because no template filled them.
      go = engine::GameObject::Create(GetTargetName());
      c = go->AddComponent<OrvaneAdsManagers>();
    }
    // Awake may already have set the instance while the object was being made; that choice is
    // kept.
    if (!_instance) _instance = c;
    go->name(GetTargetName());
  }
  return _instance.get();
}

void OrvaneAdsManagers::RenameInstance() {
  if (_instance) _instance->gameObject()->name(GetTargetName());
}

void OrvaneAdsManagers::Awake() { InitOrvane(); }

// The first wrapper becomes the instance and starts the SDK; a later one destroys its own object
// and leaves the SDK alone. Both paths end with a fetch on the instance, so a duplicate loaded
// with a new scene still refreshes the ads.
void OrvaneAdsManagers::InitOrvane() {
  if (inited || (_instance && _instance.get() != this)) {
    engine::Object::Destroy(gameObject());
  } else {
    inited = true;
    // Set before the SDK starts, since the event handlers look the wrapper up here and drop events
    // when there is none.
    _instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    Ads::SetClientSideCallbacks(true);
    Append("Engine version: Kelvor engine");
    Append("Start the ads-mediation SDK");
    Ads::Init(appKey, {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
    AddListenerEvents();
    if (showDebugLog) Ads::SetAdaptersDebug(true);
    // The page an ad shows on, over every scene.
    if (engine::GameObject* tmpl = engine::Resources::LoadTemplate("AdOverlay")) {
      if (engine::GameObject* page = engine::Instantiate(tmpl)) {
        page->name("AdOverlay");
        engine::Object::DontDestroyOnLoad(page);
      }
    } else {
      engine::Debug::LogWarning("OrvaneAdsManagers: the template \"AdOverlay\" is missing; ads show without a page");
    }
  }
  if (OrvaneAdsManagers* w = _instance.get()) {
    w->FetchIntrstitialAd();
    w->FetchBannerAd();
  }
}

void OrvaneAdsManagers::AddListenerEvents() {
  auto& ev = Ads::events();
  // The events reach whichever wrapper is the instance then.
  auto with = [](auto fn) {
    return [fn](auto&&... a) {
      if (OrvaneAdsManagers* w = OrvaneAdsManagers::_instance.get()) fn(*w, a...);
    };
  };
  ev.bannerLoaded = with([](OrvaneAdsManagers& w) { w.BannerAdLoadedEvent(); });
  ev.bannerLoadFailed = with([](OrvaneAdsManagers& w, const engine::ads::AdError& e) { w.BannerAdLoadFailedEvent(e); });
  ev.bannerClicked = with([](OrvaneAdsManagers& w) { w.Append("BannerAdClickedEvent"); });
  ev.bannerScreenPresented = with([](OrvaneAdsManagers& w) { w.Append("BannerAdScreenPresentedEvent"); });
  ev.bannerScreenDismissed = with([](OrvaneAdsManagers& w) { w.Append("BannerAdScreenDismissedEvent"); });
  ev.bannerLeftApplication = with([](OrvaneAdsManagers& w) { w.Append("BannerAdLeftApplicationEvent"); });
  ev.interstitialReady = with([](OrvaneAdsManagers& w) { w.InterstitialAdReadyEvent(); });
  ev.interstitialLoadFailed =
      with([](OrvaneAdsManagers& w, const engine::ads::AdError& e) { w.InterstitialAdLoadFailedEvent(e); });
  ev.interstitialShowSucceeded = with([](OrvaneAdsManagers& w) { w.Append("InterstitialAdShowSucceededEvent"); });
  ev.interstitialShowFailed =
      with([](OrvaneAdsManagers& w, const engine::ads::AdError& e) { w.InterstitialAdShowFailEvent(e); });
  ev.interstitialClicked = with([](OrvaneAdsManagers& w) { w.Append("InterstitialAdClickedEvent"); });
  ev.interstitialOpened = with([](OrvaneAdsManagers& w) { w.Append("InterstitialAdOpenedEvent"); });
  ev.interstitialClosed = with([](OrvaneAdsManagers& w) { w.InterstitialAdClosedEvent(); });
  ev.rewardedVideoRewarded =
      with([](OrvaneAdsManagers& w, const engine::ads::Placement& p) { w.RewardedVideoAdRewardedEvent(p); });
  ev.rewardedVideoShowFailed = with([](OrvaneAdsManagers& w, const engine::ads::AdError& e) {
    w.Append("RewardedVideoAdShowFailedEvent, code :  " + ErrorText(e));
  });
  ev.rewardedVideoClicked = with([](OrvaneAdsManagers& w, const engine::ads::Placement& p) {
    w.Append("RewardedVideoAdClickedEvent, name = " + p.name);
  });
  ev.rewardedVideoAvailabilityChanged = with([](OrvaneAdsManagers& w, bool v) {
    w.Append("RewardedVideoAvailabilityChangedEvent, value = " + engine::ToString(v));
  });
  ev.rewardedVideoOpened = with([](OrvaneAdsManagers& w) { w.Append("RewardedVideoAdOpenedEvent"); });
  ev.rewardedVideoClosed = with([](OrvaneAdsManagers& w) { w.Append("RewardedVideoAdClosedEvent"); });
  ev.rewardedVideoStarted = with([](OrvaneAdsManagers& w) { w.Append("RewardedVideoAdStartedEvent"); });
  ev.rewardedVideoEnded = with([](OrvaneAdsManagers& w) { w.Append("RewardedVideoAdEndedEvent"); });
}

// With showDebugLog off nothing is written and additionLogInfo is not called either.
void OrvaneAdsManagers::Append(const std::string& text) {
  if (!showDebugLog) return;
  std::string line = "OrvaneAdsManagers." + text + " --> Time:" + engine::ToString(engine::Time::realtimeSinceStartup());
  engine::Debug::Log(line);
  if (additionLogInfo) additionLogInfo(line);
}

void OrvaneAdsManagers::validateIntegration() { Ads::ValidateIntegration(); }

void OrvaneAdsManagers::OnApplicationPause(bool paused) {
  Append("OnApplicationPause: " + engine::ToString(paused));
  Ads::OnApplicationPause(paused);
}

// -------------------------------------------------------------- interstitials

void OrvaneAdsManagers::FetchIntrstitialAd() {
  Append("Fetch IntrstitialAd");
  Ads::LoadInterstitial();
}

// Shows an interstitial only if one is ready now. Otherwise the call just starts a load, and the
// ad is not shown by itself when it arrives; the caller has to ask again.
void OrvaneAdsManagers::ShowInterstitialAds() {
  Append("ShowInterstitialAds");
  if (Ads::IsInterstitialReady()) Ads::ShowInterstitial();
  else FetchIntrstitialAd();
}

bool OrvaneAdsManagers::IsInterstitialAdReady() {
  // Called for its effect: the first query creates the wrapper, and so starts the SDK, before
  // readiness is read.
  Instance();
  return Ads::IsInterstitialReady();
}

void OrvaneAdsManagers::FetchAds() {
  FetchIntrstitialAd();
  FetchBannerAd();
}

void OrvaneAdsManagers::ShowInterstitialHouseAd() { Append("ShowInterstitialHouseAd"); }

void OrvaneAdsManagers::InterstitialAdReadyEvent() {
  // A successful load ends the run of failures, so the next failure starts again from the shortest
  // wait.
  interstitialRetry = kFirstRetrySeconds;
  Append("InterstitialAdReadyEvent");
}

void OrvaneAdsManagers::InterstitialAdLoadFailedEvent(const engine::ads::AdError& e) {
  Append("InterstitialAdLoadFailedEvent, code: " + std::to_string(e.code) + ", description : " + e.description);
  // With the switch off a failed load is only logged, and the next try comes from another fetch or
  // show call.
  if (autoRefetchWhileFetchFail) Retry(true);
}

void OrvaneAdsManagers::InterstitialAdShowFailEvent(const engine::ads::AdError& e) {
  Append("InterstitialAdShowFailEvent, code :  " + ErrorText(e));
  FetchIntrstitialAd();
}

void OrvaneAdsManagers::InterstitialAdClosedEvent() {
  Append("InterstitialAdClosedEvent");
  // The shown ad is used up, so the next one is loaded as soon as this one closes.
  FetchIntrstitialAd();
}

void OrvaneAdsManagers::InterstitialAdRewardedEvent() { Append("InterstitialAdRewardedEvent"); }

// Plans one later fetch and doubles the wait for the failure after it. The wait is a reference to
// the member, so the growth lasts between calls. With a wait of 10 at time 100 the retry is due at
// 110 and the next wait is 20, or kMaxRetrySeconds if that is less.
void OrvaneAdsManagers::Retry(bool interstitial) {
  float& wait = interstitial ? interstitialRetry : bannerRetry;
  double& at = interstitial ? interstitialRetryAt : bannerRetryAt;
  if (at >= 0.0) return;  // one retry waits at a time
  at = engine::Time::realtimeSinceStartupAsDouble() + wait;
  wait = std::min(wait * 2.0f, kMaxRetrySeconds);
}

// A negative retry time means that no retry is waiting.
void OrvaneAdsManagers::Update() {
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  if (interstitialRetryAt >= 0.0 && now >= interstitialRetryAt) {
    // Cleared before the fetch: Retry ignores a failure while a time is set, so a load that fails
    // at once could not plan its next try otherwise.
    interstitialRetryAt = -1.0;
    FetchIntrstitialAd();
  }
  if (bannerRetryAt >= 0.0 && now >= bannerRetryAt) {
    bannerRetryAt = -1.0;
    FetchBannerAd();
  }
}

// -------------------------------------------------------------- rewarded

void OrvaneAdsManagers::ShowRewardAd(std::function<void()> rewardCallback) {
  // Stored before the video starts so that the reward event finds it. A newer request replaces the
  // callback of an earlier one.
  rewardVideoCompleteCallBack = std::move(rewardCallback);
  bool available = Ads::IsRewardedVideoAvailable();
  Append("ShowRewardVideo : " + engine::ToString(available));
  if (available) Ads::ShowRewardedVideo();
}

bool OrvaneAdsManagers::IsRewardAdReady() {
  Instance();
  return Ads::IsRewardedVideoAvailable();
}

// Pays out the stored callback at most once; a second reward event finds it empty and does nothing
// more than log.
void OrvaneAdsManagers::CompleteRewardVideo() {
  Append("ShowRewardVideo : Complete  ");
  if (rewardVideoCompleteCallBack) {
    // Moved out and cleared before the call, so that a callback which starts another rewarded
    // video can store a new callback without it being wiped afterwards.
    auto cb = std::move(rewardVideoCompleteCallBack);
    rewardVideoCompleteCallBack = nullptr;
    cb();
  }
}

void OrvaneAdsManagers::RewardedVideoAdRewardedEvent(const engine::ads::Placement& p) {
  Append("RewardedVideoAdRewardedEvent, amount = " + std::to_string(p.amount) + " name = " + p.name);
  CompleteRewardVideo();
}

// -------------------------------------------------------------- banner

std::string OrvaneAdsManagers::GetOptionsInfo(const BannerShowOptions& o) {
  // Any position other than Top reads as BOTTOM, and any size other than Banner as SmartBanner.
  return std::string(o.Position == engine::ads::BannerPosition::Top ? "TOP" : "BOTTOM") + "," +
         (o.Size == VantorSystem::VantorBannerType::Banner ? "Banner" : "SmartBanner");
}

// Null options mean the ones used last. A loaded banner with equal options is simply displayed;
// otherwise the old banner is destroyed and a new one loaded. With a loaded bottom banner, asking
// for the top one takes the second path. A call while a load is still running also takes it and
// starts the load over.
void OrvaneAdsManagers::ShowBannerAd(const BannerShowOptions* options) {
  isBannerWantShowNow = true;
  // Taken as a copy because callers such as FetchBannerAd pass the address of preBannerShowOptions
  // itself.
  BannerShowOptions opt = options ? *options : preBannerShowOptions;
  Append("Show Banner Ad:" + GetOptionsInfo(opt));
  if (bannerLoaded && CompareShowOptions(opt, preBannerShowOptions)) {
    Ads::DisplayBanner();
  } else {
    Append("DestroyBannerAd To Reload:Banner Loaded " + engine::ToString(bannerLoaded) + " --> PreOption :" +
           GetOptionsInfo(preBannerShowOptions) + " --> now Option " + GetOptionsInfo(opt));
    Ads::DestroyBanner();
    bannerLoaded = false;
    // Follows the log line above, which still needs the previous options, and comes before the
    // load, which reads the new ones.
    CopyShowOptions(preBannerShowOptions, opt);
    Ads::LoadBanner(preBannerShowOptions.GetBannerSize(), preBannerShowOptions.Position);
  }
  // A lock wins over the request, but isBannerWantShowNow stays true, so UnLockBanner can bring
  // the banner back.
  if (CheckIsLockBanner()) Ads::HideBanner();
}

// The banner stays loaded, so showing it again with the same options needs no new load.
void OrvaneAdsManagers::HideBannerAd() {
  isBannerWantShowNow = false;
  Append("HideBannerAd:");
  Ads::HideBanner();
}

void OrvaneAdsManagers::DestroyBannerAd() {
  Append("DestroyBannerAd:");
  isBannerWantShowNow = false;
  // Unlike after HideBannerAd, the next show has to load a new banner.
  bannerLoaded = false;
  Ads::DestroyBanner();
}

// With hide set this preloads: the load goes on, but the banner is no longer wanted, and
// BannerAdLoadedEvent keeps it hidden when it arrives.
void OrvaneAdsManagers::LoadBanner(const BannerShowOptions* options, bool hide) {
  ShowBannerAd(options);
  if (hide) HideBannerAd();
}

void OrvaneAdsManagers::FetchBannerAd() {
  Append("Fetch FetchBannerAd");
  if (IsBannerAdReady()) return;
  // ShowBannerAd sets the wanted flag, so the earlier value is remembered and a background fetch
  // does not turn into a visible banner.
  bool wanted = isBannerWantShowNow;
  ShowBannerAd(&preBannerShowOptions);
  if (!wanted) HideBannerAd();
}

void OrvaneAdsManagers::BannerAdLoadedEvent() {
  bannerRetry = kFirstRetrySeconds;
  Append("BannerAdLoadedEvent:" + GetOptionsInfo(preBannerShowOptions));
  bannerLoaded = true;
  // The banner may have been hidden or locked while it was loading, so both are checked again on
  // arrival.
  if (CheckIsLockBanner() || !isBannerWantShowNow) Ads::HideBanner();
}

void OrvaneAdsManagers::BannerAdLoadFailedEvent(const engine::ads::AdError& e) {
  Append("BannerAdLoadFailedEvent, code: " + std::to_string(e.code) + ", description : " + e.description);
  bannerLoaded = false;
  if (autoRefetchWhileFetchFail) Retry(false);
}

// Adds a holder that keeps the banner hidden. Locking twice with the same item counts once, so a
// single UnLockBanner releases it.
void OrvaneAdsManagers::LockBanner(engine::GameObject* item) {
  OrvaneAdsManagers* w = Instance();
  if (!w || !item) return;
  for (auto& r : w->lockBannerItems)
    if (r.get() == item) return;
  Ads::HideBanner();
  w->lockBannerItems.emplace_back(item);
}

// Removes one holder and shows the banner again when none is left and it is still wanted. With
// holders A and B, releasing A changes nothing visible and releasing B shows it; if B was
// destroyed meanwhile, releasing A is enough. An item that holds no lock is ignored. Unlike
// LockBanner this does not create a wrapper, as without one there is no lock to release.
void OrvaneAdsManagers::UnLockBanner(engine::GameObject* item) {
  OrvaneAdsManagers* w = _instance.get();
  if (!w || !item) return;
  auto it = std::find_if(w->lockBannerItems.begin(), w->lockBannerItems.end(),
                         [item](const engine::Ref<engine::GameObject>& r) { return r.get() == item; });
  if (it == w->lockBannerItems.end()) return;
  w->lockBannerItems.erase(it);
  // Destroyed holders no longer hold the banner: the last live one frees it.
  w->ClearNullLockBannerItems();
  if (isBannerWantShowNow && w->lockBannerItems.empty()) w->ShowBannerAd(&preBannerShowOptions);
}

void OrvaneAdsManagers::ClearNullLockBannerItems() {
  // The reference to a destroyed object tests as empty, so a holder that never unlocked does not
  // block the banner for good.
  std::erase_if(lockBannerItems, [](const engine::Ref<engine::GameObject>& r) { return !r; });
}

bool OrvaneAdsManagers::CheckIsLockBanner() {
  ClearNullLockBannerItems();
  return !lockBannerItems.empty();
}

// True only for a list of exactly one entry that is this item; a null item gives false.
bool OrvaneAdsManagers::CheckIsOnlyLockBySpecialItem(engine::GameObject* item) const {
  return item && lockBannerItems.size() == 1 && lockBannerItems[0].get() == item;
}

bool OrvaneAdsManagers::IsBannerAdReady(const BannerShowOptions& options) {
  // A loaded banner counts as ready only for the options it was loaded with.
  return CompareShowOptions(preBannerShowOptions, options) && bannerLoaded;
}
bool OrvaneAdsManagers::HasLockByItems() {
  OrvaneAdsManagers* w = _instance.get();
  return w && w->CheckIsLockBanner();
}
bool OrvaneAdsManagers::IsWaitingLoadingBanner() {
  // Waiting and showing exclude each other, as they differ in whether the banner is ready. A
  // wanted but locked banner is in neither state.
  return isBannerWantShowNow && !IsBannerAdReady() && !HasLockByItems();
}
bool OrvaneAdsManagers::IsInShowingBanner() { return isBannerWantShowNow && IsBannerAdReady() && !HasLockByItems(); }
// Tells whether this item alone stands between a wanted banner and the screen; the banner may
// still be unloaded.
bool OrvaneAdsManagers::IsWaitingBySpecialItem(engine::GameObject* item) {
  OrvaneAdsManagers* w = _instance.get();
  return isBannerWantShowNow && w && w->CheckIsOnlyLockBySpecialItem(item);
}

// Clears the static state only. A living wrapper keeps its retries and locks, and the next
// Instance call searches the scene again before building one.
void OrvaneAdsManagers::ResetStatics() {
  isBannerWantShowNow = false;
  bannerLoaded = false;
  preBannerShowOptions = BannerShowOptions();
  _instance.reset();
  firstInit = true;
}

KELVOR_REGISTER(OrvaneAdsManagers) {
  // The key is handed over when InitOrvane starts the SDK, so a value set after Awake has no
  // effect on it. The other two fields are read again at each failure or log line.
  r.Field("appKey", &OrvaneAdsManagers::appKey)
      .Field("autoRefetchWhileFetchFail", &OrvaneAdsManagers::autoRefetchWhileFetchFail)
      .Field("showDebugLog", &OrvaneAdsManagers::showDebugLog);
  r.Method("validateIntegration", &OrvaneAdsManagers::validateIntegration)
      .Method("FetchAds", &OrvaneAdsManagers::FetchAds)
      .Method("ShowInterstitialAds", &OrvaneAdsManagers::ShowInterstitialAds);
}
