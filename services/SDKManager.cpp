/*
 * Decides which ad, store page or banner a request from the game ends in, and keeps the two ad
 * switches in the prefs. An interstitial request goes from a static entry point to the hub
 * instance, which tries the kinds of ad in a fixed order, reading readiness from the promotion
 * services and the ads wrapper. A rewarded video reports back through one stored target.
 * Instance() finds or builds the hub, and Awake() must have run before the rest works, since it
 * sets the instance, reads the switches and starts the wrapper. Helpers for links, time, device
 * data and run-once actions follow.
 */
#include "services/SDKManager.h"

#include "services/SDKBannerAdComponent.h"

#include "engine/runtime/Scene.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "services/AnalyticsEvent.h"
#include "services/OrvaneAdsManagers.h"
#include "services/PromotionServices.h"

using VantorSystem::InterstitialAdPosition;

engine::Ref<SDKManager> SDKManager::instance;
engine::WorldFlag SDKManager::firstInit{true};
// Starts as 0, which is no listed position, so it reads as "nothing requested yet".
VantorSystem::InterstitialAdPosition SDKManager::lastInterstitial{};
int SDKManager::interstitialCount = 0;

namespace {
// Looked up anew on each call, so an implementation installed later takes effect at once; a stored
// reference could stay bound to the fallback.
PromotionServices& Promo() { return PromotionServices::Current(); }
std::string B(bool v) { return engine::ToString(v); }
std::string RealTime() { return engine::ToString(engine::Time::realtimeSinceStartup()); }
const char* TypeName(SDKManager::InterstitialAdsType t) {
  switch (t) {
    case SDKManager::InterstitialAdsType::InterstitialHouseAd: return "InterstitialHouseAd";
    case SDKManager::InterstitialAdsType::InterstitialAd: return "InterstitialAd";
    case SDKManager::InterstitialAdsType::FullScreenInterstitialHouseAd: return "FullScreenInterstitialHouseAd";
  }
  return "?";
}
}  // namespace

SDKManager* SDKManager::Instance() {
  // A hub already present in the scene is preferred to a new one, and finding it also uses up the
  // single build attempt.
  if (!instance) {
    if (auto* found = engine::FindObjectOfType<SDKManager>()) {
      instance = found;
      firstInit = false;
    }
  }
  // A hub is built at most once per world. If it is destroyed later, this returns null and does
  // not build another, so callers have to accept null. The branch does not assign instance itself:
  // the new component does so in its Awake, and the return below reads it from there.
  if (!instance && firstInit) {
    // Cleared before the build starts, so a nested call to Instance() cannot begin a second one.
    firstInit = false;
    engine::GameObject* go = nullptr;
    if (engine::GameObject* tmpl = engine::Resources::LoadTemplate("SDKManager")) go = engine::Instantiate(tmpl);
    // A template without the component is destroyed and replaced by the bare object below. No
    // AppInfos or PublisherInfos is added to that object here, which is why the accessors for them
    // can return null.
    if (go && !go->GetComponent<SDKManager>()) {
      engine::Debug::LogError("SDKManager: the resource template \"SDKManager\" has no SDKManager component");
      engine::Object::Destroy(go);
      go = nullptr;
    }
    if (!go) {
      go = engine::GameObject::Create("SDKManager");
      go->AddComponent<SDKManager>();
    }
    go->name("SDKManager");
  }
  return instance.get();
}

void SDKManager::Awake() {
  // A second hub, for example one placed in a scene loaded later, removes its whole game object
  // and leaves the set-up of the first untouched.
  if (instance && instance.get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  // Set before the calls below, so that code asking for the hub during set-up gets this object and
  // does not search or build.
  instance = this;
  firstInit = false;
  // The hub outlives scene changes, as the static instance and the switches held in its fields are
  // used for the whole run.
  engine::Object::DontDestroyOnLoad(gameObject());
  Promo().EnsureController();
  Promo().Init(DeviceInfo::GetLocationZoneName(), DeviceInfo::GetLanguage());
  // The field's own value is the default for a missing pref, so a game that has never changed the
  // switch keeps what the template says. Once a value is stored it wins: 0 closes the banner, any
  // other number opens it.
  isPellixBannerOpen = engine::Prefs::GetInt("IsBannerOpen", isPellixBannerOpen ? 1 : 0) != 0;
  isPellixInterstitialOpen = engine::Prefs::GetInt("IsInterstitialOpen", isPellixInterstitialOpen ? 1 : 0) != 0;
  LumethSington::Sington();
  OrvaneAdsManagers::Instance();
  Promo().EnsureController();
  engine::GameObject* hooks = engine::GameObject::Create("AppVersionAction");
  hooks->AddComponent<AppVersionAction>();
}

void SDKManager::Log(const std::string& text) const { engine::Debug::Log(text + " --> Time :" + RealTime()); }

// ------------------------------------------------------------ interstitials

void SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition adPosition, bool ignoreMoreGameList) {
  // Recorded before any check, so refused requests count too: three requests of which the position
  // check turns down one still leave interstitialCount at 3.
  lastInterstitial = adPosition;
  ++interstitialCount;
  SDKManager* hub = Instance();
  if (!hub) return;
  if (!Promo().CheckAllowInterstitialAd(adPosition)) return;
  // The position's name travels on as the label under which the popup counters are logged.
  hub->ShowInterstitialAdWithoutAdPosition(ignoreMoreGameList, VantorSystem::PositionName(adPosition));
}

void SDKManager::ShowInterstitialAdWithoutAdPosition(bool ignoreMoreGameList, const std::string& menuAnalyticsName) {
  engine::Debug::Log("ShowInterstitialAdByCheckAllAdTypes:\n\tisPellixInterstitialOpen:" + B(isPellixInterstitialOpen) +
                     "\n\tRewardAdInterstitial:" + B(CheckIfEnableRewardAdInterstitial()) + ", IsRewardAdReady:" +
                     B(IsRewardAdReady()) + "\n\tIsInterstitialAdReady:" + B(IsInterstitialAdReady()) +
                     ", CashAd_Interstitial:" + B(CheckIfEnableCashAd_Interstitial()) + "\n\tignoreMoreGameList:" +
                     B(ignoreMoreGameList) + ", MoregameInterstitial:" + B(CheckIfEnableMoregameInterstitial()) +
                     "\n\tIsInterstitialHouseAdReady:" + B(IsInterstitialHouseAdReady()) +
                     ", IsFullScreenInterstitialHouseAdReady:" + B(IsFullScreenInterstitialHouseAdReady()) +
                     "\n\t--> Time :" + RealTime());
  // The kinds are tried in order: rewarded video, network interstitial, more-games window, house
  // ads. The first that qualifies ends the request, even if nothing then appears, and with none
  // available the method returns without showing anything.
  if (isPellixInterstitialOpen && CheckIfEnableRewardAdInterstitial() && IsRewardAdReady()) {
    // No target is given because the video stands in for an interstitial: its completion finds no
    // one to pay and just writes a log line.
    WatchRewardAd(nullptr);
    return;
  }
  // The counters of steps 3 and 5 rise before the switch is tested, so they
  // count requests reached at that step, shown or not (kept as the reports expect).
  if (IsInterstitialAdReady()) {
    // This step does not look at the interstitial switch. With the switch closed and a network ad
    // loaded, the counter rises, ShowInterstitialAds returns at once and the later steps are not
    // reached.
    AnalyticsEvent::LogEventCount(menuAnalyticsName, "interstitial popup times {0}");
    ShowInterstitialAds(InterstitialAdsType::InterstitialAd, false);
    return;
  }
  // The switch is tested here because the more-games window does not pass through
  // ShowInterstitialAds, which tests it for the network and house ads.
  if (!ignoreMoreGameList && CheckIfEnableMoregameInterstitial() && isPellixInterstitialOpen &&
      Promo().MoreGamesReadyToShow()) {
    AnalyticsEvent::LogEventCount(menuAnalyticsName, "house-ad page popup times {0}");
    // Without callbacks, a window that fails to open is not followed by another ad.
    Promo().MoreGamesShowAndCheckRightNow(nullptr, nullptr, false);
    return;
  }
  if (IsInterstitialHouseAdReady() || IsFullScreenInterstitialHouseAdReady()) {
    AnalyticsEvent::LogEventCount(menuAnalyticsName, "house interstitial popup times {0}");
    // The starting type need not be the ready one. If only the full-screen ad is ready, both
    // halves of the draw in CheckRandomHouseAdType switch to it, so the type passed on is a ready
    // one.
    InterstitialAdsType t = InterstitialAdsType::InterstitialHouseAd;
    CheckRandomHouseAdType(t, IsInterstitialHouseAdReady(), IsFullScreenInterstitialHouseAdReady());
    ShowInterstitialAds(t, false);
  }
}

void SDKManager::ShowInterstitialAds(InterstitialAdsType adType, bool autoDetectAdStateAndChangeType) {
  engine::Debug::Log(engine::Format("ShowInterstitialAds : {0} --> ad type :{1}, interstital Ad State: {2}, "
                                    "autoDetectAdStateAndChangeType:{3}, --> Time : {4}",
                                    B(isPellixInterstitialOpen), TypeName(adType), B(IsInterstitialAdReady()),
                                    B(autoDetectAdStateAndChangeType), RealTime()));
  // The one switch covers the network ad and both house types.
  if (!isPellixInterstitialOpen) return;
  if (autoDetectAdStateAndChangeType) {
    adType = DetectTargetAdType(adType);
  } else {
    // Without auto-detection the requested type stands as long as its own side is enabled: cash
    // interstitials for the network ad, the promotion library for the two house types. It is not
    // checked for readiness here; only a disabled side sends the request to detection.
    bool keep = adType == InterstitialAdsType::InterstitialAd ? CheckIfEnableCashAd_Interstitial()
                                                              : Promo().enableVantor();
    if (!keep) adType = DetectTargetAdType(adType);
  }
  // Each case tests its side again, because detection gives back the requested type when nothing
  // is ready. A house ad asked for while promotion is off and no other ad is ready therefore ends
  // here with nothing shown.
  switch (adType) {
    case InterstitialAdsType::InterstitialAd:
      if (CheckIfEnableCashAd_Interstitial())
        if (OrvaneAdsManagers* w = OrvaneAdsManagers::Instance()) w->ShowInterstitialAds();
      break;
    case InterstitialAdsType::InterstitialHouseAd:
      if (Promo().enableVantor()) Promo().ShowInterstitialAds();
      break;
    case InterstitialAdsType::FullScreenInterstitialHouseAd:
      if (Promo().enableVantor()) Promo().ShowFullScreenInterstitialAds();
      break;
  }
}

SDKManager::InterstitialAdsType SDKManager::DetectTargetAdType(InterstitialAdsType source) {
  bool net = IsInterstitialAdReady(), house = IsInterstitialHouseAdReady(), full = IsFullScreenInterstitialHouseAdReady();
  InterstitialAdsType target = source;
  using T = InterstitialAdsType;
  // A ready type is kept; otherwise the first ready alternative is taken, and the source itself if
  // there is none. The network ad falls back to the normal house ad and then the full-screen one,
  // while each house type tries the other house type before the network.
  switch (source) {
    case T::InterstitialAd:
      if (!net) target = house ? T::InterstitialHouseAd : full ? T::FullScreenInterstitialHouseAd : source;
      break;
    case T::InterstitialHouseAd:
      if (!house) target = full ? T::FullScreenInterstitialHouseAd : net ? T::InterstitialAd : source;
      break;
    case T::FullScreenInterstitialHouseAd:
      if (!full) target = house ? T::InterstitialHouseAd : net ? T::InterstitialAd : source;
      break;
  }
  // The draw applies to a requested house type as well as to a fallback, so a house ad that was
  // ready can still be exchanged for the other one. A network target passes through unchanged.
  CheckRandomHouseAdType(target, house, full);
  engine::Debug::Log(engine::Format("DetectTargetAdType: Ad State {0}, {1}, {2}, SourceType{3}, TargetType {4} -- -> Time : {5}",
                                    B(net), B(house), B(full), TypeName(source), TypeName(target), RealTime()));
  return target;
}

void SDKManager::CheckRandomHouseAdType(InterstitialAdsType& t, bool houseReady, bool fullScreenReady, int draw) {
  using T = InterstitialAdsType;
  // Network ads take no part in the draw; the choice is just between the two house types.
  if (t == T::InterstitialAd) return;
  // A draw of 0 or more fixes the outcome, which makes the choice repeatable; a negative one asks
  // for a random number.
  int r = draw >= 0 ? draw : engine::Random::Range(0, 100);
  bool selfReady = t == T::InterstitialHouseAd ? houseReady : fullScreenReady;
  bool otherReady = t == T::InterstitialHouseAd ? fullScreenReady : houseReady;
  T other = t == T::InterstitialHouseAd ? T::FullScreenInterstitialHouseAd : T::InterstitialHouseAd;
  // From 51 up a ready type is kept, below that it gives way whenever the other is ready. With
  // both ready and the normal house ad asked for, 70 keeps it and 20 turns it into the full-screen
  // one. With just one ready, either branch ends on that one, and with none ready the type stays
  // as it was.
  if (r >= 51) {
    if (!selfReady && otherReady) t = other;
  } else {
    if (otherReady) t = other;
  }
}

// ------------------------------------------------------------ readiness

bool SDKManager::CheckIfEnableCashAd_Banner() { return Promo().CheckIfEnableCashAd_Banner(); }
bool SDKManager::CheckIfEnableCashAd_Interstitial() { return Promo().CheckIfEnableCashAd_Interstitial(); }
bool SDKManager::CheckIfEnableCashAd_RewardVideo() { return Promo().CheckIfEnableCashAd_RewardVideo(); }
bool SDKManager::CheckIfEnableMoregameInterstitial() { return Promo().CheckIfEnableMoregameInterstitial(); }
bool SDKManager::CheckIfEnableRewardAdInterstitial() { return Promo().CheckIfEnableRewardAdInterstitial(); }
bool SDKManager::IsInterstitialAdReady() {
  // A loaded network ad counts as not ready while its switch is off, so the selection above moves
  // on to other kinds. The rewarded and banner checks below combine switch and state in the same
  // way.
  return CheckIfEnableCashAd_Interstitial() && OrvaneAdsManagers::IsInterstitialAdReady();
}
bool SDKManager::IsInterstitialHouseAdReady() { return Promo().IsInterstitialHouseAdReady(); }
bool SDKManager::IsFullScreenInterstitialHouseAdReady() { return Promo().IsFullScreenInterstitialHouseAdReady(); }
// Without options the wrapper answers for the options it last stored, not for those of a
// particular placement.
bool SDKManager::IsBannerAdReady() { return CheckIfEnableCashAd_Banner() && OrvaneAdsManagers::IsBannerAdReady(); }
bool SDKManager::IsBannerAdReady(const BannerShowOptions& options) {
  return CheckIfEnableCashAd_Banner() && OrvaneAdsManagers::IsBannerAdReady(options);
}
bool SDKManager::GetPreLoadInterstitialAdsInfo(engine::Ref<engine::ui::Sprite>& sprite, std::string& link) {
  // There is no preloaded ad to describe: both outputs are cleared, so a caller that ignores the
  // result does not read old values.
  sprite = {};
  link.clear();
  return false;
}
bool SDKManager::IsRewardAdReady() { return CheckIfEnableCashAd_RewardVideo() && OrvaneAdsManagers::IsRewardAdReady(); }

// ------------------------------------------------------------ rewarded

void SDKManager::WatchRewardAd(SDKComponent* target) {
  SDKManager* hub = Instance();
  // A refused request leaves an earlier target in place, because the target is replaced only after
  // this check.
  if (!IsRewardAdReady() || !hub) {
    engine::Debug::Log("ignore WatchRewardAd action while reward ad didn't ready yet.");
    return;
  }
  // There is a single slot for the target, so a new request replaces one that has not been paid
  // yet. It is filled before the video is shown, since the completion reads it from here.
  hub->rewardResultMessTarget = target;
  // The callback holds an engine reference and not a raw pointer, so a completion that arrives
  // after the hub is destroyed does nothing.
  engine::Ref<SDKManager> self(hub);
  if (OrvaneAdsManagers* w = OrvaneAdsManagers::Instance())
    w->ShowRewardAd([self] {
      if (self) self->WatchRewardAdComplete();
    });
}

void SDKManager::WatchRewardAdComplete() {
  // One payout per shown video: the target is let go before it is paid, so a
  // repeated report of the same video pays nothing.
  engine::Ref<SDKComponent> target = rewardResultMessTarget;
  rewardResultMessTarget = engine::Ref<SDKComponent>();
  // An empty target is a normal case: the video was shown in place of an interstitial, this is a
  // repeated report, or the component was destroyed while the video ran.
  if (SDKComponent* t = target.get()) t->OnRewardAdCompleted();
  else engine::Debug::Log("Ignore Null rewardResultMessTarget" + engine::ToString(engine::Time::time()));
}

// ------------------------------------------------------------ switches

void SDKManager::ClosePellixInterstitialAllTheTime() {
  // The pref and the field are written together: the pref is what Awake reads at the next start,
  // the field is what the checks of this run read. The three methods below follow the same
  // pattern, and none of them notifies components.
  engine::Prefs::SetInt("IsInterstitialOpen", 0);
  isPellixInterstitialOpen = false;
  Log("SDKManager - ClosePellixInterstitialAllTheTime() Fired");
}
void SDKManager::ClosePellixBannerAllTheTime() {
  engine::Prefs::SetInt("IsBannerOpen", 0);
  isPellixBannerOpen = false;
  Log("SDKManager - ClosePellixBannerAllTheTime() Fired");
}
void SDKManager::OpenPellixInterstitialAllTheTime() {
  engine::Prefs::SetInt("IsInterstitialOpen", 1);
  isPellixInterstitialOpen = true;
  Log("SDKManager - OpenPellixInterstitialAllTheTime() Fired");
}
void SDKManager::OpenPellixBannerAllTheTime() {
  engine::Prefs::SetInt("IsBannerOpen", 1);
  isPellixBannerOpen = true;
  Log("SDKManager - OpenPellixBannerAllTheTime() Fired");
}

void SDKManager::FreashSDKComponents() {
  // Banner placements answer this by loading or closing their banner according to
  // isPellixBannerOpen, so it has to run after the switches have changed.
  for (SDKComponent* c : engine::FindObjectsOfType<SDKComponent>()) c->FreashData();
}

void PurchaseRemoveAdButton::CloseAds(bool removeInterstitailAd, bool removeBannerAd) {
  if (SDKManager* hub = SDKManager::Instance()) {
    // Each flag can only close its switch; false leaves the switch as it is and does not reopen
    // it.
    if (removeInterstitailAd) hub->ClosePellixInterstitialAllTheTime();
    if (removeBannerAd) hub->ClosePellixBannerAllTheTime();
  }
  SDKManager::FreashSDKComponents();
}

// ------------------------------------------------------------ more games

void SDKManager::OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod) {
  // The tap is counted before the hub is looked up, so it is logged even if no page can open. An
  // empty keyword logs nothing.
  if (!keyWrod.empty()) AnalyticsEvent::LogEventCount(keyWrod + " tap times {0}");
  SDKManager* hub = Instance();
  if (!hub) return;
  // Until the game list has loaded, the publisher's page takes its place, whichever dialog type
  // was asked for.
  if (publisherPageFlag || !Promo().HasLoadedGameList()) hub->GoToPublisherPage();
  else hub->OpenGameList(dialogType);
}

bool SDKManager::CheckMoreGameHadLoadVantor(MoreGameDialogType dialogType) {
  // The splash list is a window with its own readiness; the other page needs nothing but the
  // loaded game list.
  return dialogType == MoreGameDialogType::SplashMoreGameList ? Promo().MoreGamesReadyToShow()
                                                              : Promo().HasLoadedGameList();
}

void SDKManager::OpenGameList(MoreGameDialogType moreGameDialogType) {
  engine::Debug::Log("OpenGameList");
  if (!Promo().enableVantor()) return;
  if (moreGameDialogType == MoreGameDialogType::SplashMoreGameList) {
    engine::Ref<SDKManager> self(this);
    // When the window cannot be shown, the player is sent to the publisher's page instead. The
    // failure may be reported later, so the callback checks that the hub still exists.
    Promo().MoreGamesShowAndCheckAfterTimeout(nullptr, [self] { if (self) self->GoToPublisherPage(); }, false, false);
  } else {
    Promo().OpenMoreGamesPage();
  }
}

AppInfos* SDKManager::App() {
  // Looked up on first use and then kept. A missing component is logged on each call and gives
  // null, for which the callers below have a fallback of their own.
  if (!appInfos) appInfos = GetComponent<AppInfos>();
  if (!appInfos) engine::Debug::LogError("SDKManager: no AppInfos on \"" + gameObject()->name() + "\" (the hub's template sets it)");
  return appInfos.get();
}
PublisherInfos* SDKManager::Publisher() {
  if (!publisherInfos) publisherInfos = GetComponent<PublisherInfos>();
  if (!publisherInfos)
    engine::Debug::LogError("SDKManager: no PublisherInfos on \"" + gameObject()->name() + "\" (the hub's template sets it)");
  return publisherInfos.get();
}

void SDKManager::GoToPublisherPage() {
  // The link from the server's reply is used only while the promotion library is enabled; in the
  // other cases the hub's own PublisherInfos decides.
  if (Promo().AccountUrl().empty() || !Promo().enableVantor()) {
    if (PublisherInfos* p = Publisher()) p->GoToPublisherPage();
  } else {
    Promo().OpenPublisherStorePage();
  }
}

void SDKManager::OpenFacebook() {
  AnalyticsEvent::LogEventName("OpenFacebookWebsite");
  if (PublisherInfos* p = Publisher()) p->OpenFacebookWebsite();
}
void SDKManager::OpenTwitter() {
  AnalyticsEvent::LogEventName("OpenTwitterWebsite");
  if (PublisherInfos* p = Publisher()) p->OpenTwitterWebsite();
}

void SDKManager::ShowGameRatePage() {
  AppInfos* a = App();
  // Both routes record that the player has been sent to rate the game. AppInfos does so itself on
  // the first route, which is why the flag is set explicitly only on the second.
  if (Promo().GameUrl().empty()) {
    if (a) a->ShowGameRatePage();
    return;
  }
  // Without AppInfos the pref is written under a fixed key, the same one that IsRatemeDisabled and
  // ResetRateme use in that case. With AppInfos the key comes from its ratemePrefsKey field.
  if (a) a->IsRatemeDisabled(true);
  else engine::Prefs::SetInt("ratemeDisabled", 1);
  Promo().OpenGameMarketPage();
}

bool SDKManager::IsRatemeDisabled() {
  AppInfos* a = App();
  return a ? a->IsRatemeDisabled() : engine::Prefs::GetInt("ratemeDisabled", 0) == 1;
}
void SDKManager::ResetRateme() {
  if (AppInfos* a = App()) a->ResetRateme();
  else engine::Prefs::SetInt("ratemeDisabled", 0);
}
std::string SDKManager::GetGameMarketUrl() {
  // The server's link goes before the one in AppInfos; the result is empty when neither source
  // exists.
  std::string url = Promo().GameUrl();
  if (!url.empty()) return url;
  AppInfos* a = App();
  return a ? a->GetGameMarketUrl() : std::string();
}

// Only a stored 1 means disabled; a missing pref reads as 0 and so as enabled.
bool AppInfos::IsRatemeDisabled() const { return engine::Prefs::GetInt(ratemePrefsKey, 0) == 1; }
void AppInfos::IsRatemeDisabled(bool value) { engine::Prefs::SetInt(ratemePrefsKey, value ? 1 : 0); }
std::string AppInfos::GetBundleIdentifier() { return engine::Platform::applicationId(); }
std::string AppInfos::GetCurrentSceneName() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->name() : std::string();
}
std::string AppInfos::GetGameMarketUrl() {
  std::string link = appMarkDetailUrl;
  // A configured link is used as it stands. Without one, the link is built from the id of the
  // running application, which also overwrites the AndroidBundleID field, so a value set there
  // beforehand does not count.
  if (link.empty()) {
    AndroidBundleID = GetBundleIdentifier();
    link = "market://details?id=" + AndroidBundleID;
  }
  engine::Debug::Log("app Page:" + link);
  return link;
}
void AppInfos::ShowGameRatePage() {
  // Marked before the store opens and whatever the opener returns, so a store page that fails to
  // open still counts as a rating visit.
  IsRatemeDisabled(true);
  Promo().OpenMarketPage(GetGameMarketUrl());
}

std::string PublisherInfos::PublisherPageUrl() const {
  // The most specific setting wins: a full link, then the developer page built from the publisher
  // id, then a store search by publisher name.
  if (!publisherMarkDetailUrl.empty()) return publisherMarkDetailUrl;
  if (!AndroidPublisherID.empty()) return kStoreDeveloperPage + AndroidPublisherID;
  return "market://search?q=pub:" + AndroidPublisherName;
}
void PublisherInfos::GoToPublisherPage() {
  std::string link = PublisherPageUrl();
  engine::Debug::Log("Publisher Page:" + link);
  Promo().OpenMarketPage(link);
}
void PublisherInfos::OpenFacebookWebsite() { engine::Platform::OpenURL(facebookWebsiteLink); }
void PublisherInfos::OpenTwitterWebsite() { engine::Platform::OpenURL(twitterWebsiteLink); }

KELVOR_REGISTER(AppInfos) {
  r.Field("appMarkDetailUrl", &AppInfos::appMarkDetailUrl)
      .Field("AndroidBundleID", &AppInfos::AndroidBundleID)
      .Field("iOSAppID", &AppInfos::iOSAppID)
      .Field("ratemePrefsKey", &AppInfos::ratemePrefsKey);
}
KELVOR_REGISTER(PublisherInfos) {
  r.Field("publisherSupportEmail", &PublisherInfos::publisherSupportEmail)
      .Field("publisherMarkDetailUrl", &PublisherInfos::publisherMarkDetailUrl)
      .Field("AndroidPublisherID", &PublisherInfos::AndroidPublisherID)
      .Field("AndroidPublisherName", &PublisherInfos::AndroidPublisherName)
      .Field("iOSPubliserID", &PublisherInfos::iOSPubliserID)
      .Field("facebookWebsiteLink", &PublisherInfos::facebookWebsiteLink)
      .Field("twitterWebsiteLink", &PublisherInfos::twitterWebsiteLink);
}

// ------------------------------------------------------------ banner slot

void SDKManager::LockBanner(engine::GameObject* item) { OrvaneAdsManagers::LockBanner(item); }
void SDKManager::UnLockBanner(engine::GameObject* item) { OrvaneAdsManagers::UnLockBanner(item); }

void SDKManager::LoadBannerAd(const BannerShowOptions& options, bool hide) {
  engine::Debug::Log("LoadBannerAd : " + B(isPellixBannerOpen) + " --> Hide : " + B(hide) + " --> Time :" + RealTime());
  // Loading and showing need the open switch, while hiding and destroying below do not test it, so
  // a banner can still be taken down after the switch is closed.
  if (!isPellixBannerOpen) return;
  if (OrvaneAdsManagers* w = OrvaneAdsManagers::Instance()) w->LoadBanner(&options, hide);
}

void SDKManager::ShowBannerAd(const BannerShowOptions* options) {
  engine::Debug::Log("ShowBanner : " + B(isPellixBannerOpen) + "--> Time :" + RealTime());
  if (!isPellixBannerOpen) return;
  if (OrvaneAdsManagers* w = OrvaneAdsManagers::Instance()) w->ShowBannerAd(options);
}

void SDKManager::HideBannerAd() {
  engine::Debug::Log("HideBannerAd : --> Time :" + RealTime());
  if (OrvaneAdsManagers* w = OrvaneAdsManagers::Instance()) w->HideBannerAd();
}

void SDKManager::DestroyBannerAd() {
  engine::Debug::Log("DestroyBannerAd : --> Time :" + RealTime());
  if (OrvaneAdsManagers* w = OrvaneAdsManagers::Instance()) w->DestroyBannerAd();
}

void SDKManager::AddSpecialVantorBannerOptionComponent(SDKBannerAdComponent* target) {
  if (!target) return;
  engine::Debug::Log("AddSpecialVantorBannerOption :" + engine::EnumName(target->vantorBannerOption) +
                     " --> Pre Special :" +
                     (specialVantorBannerOptionBanenr ? specialVantorBannerOptionBanenr->name() : std::string(" null")) +
                     " --> Time :" + RealTime());
  // An ordinary placement is only logged. A forced one is remembered as the special item and locks
  // the network banner with its own object, which lets CheckVantorBannerState give the slot to the
  // house banner.
  if (target->vantorBannerOption == SDKBannerAdComponent::VantorBannerOption::None) return;
  specialVantorBannerOptionBanenr = target->gameObject();
  LockBanner(target->gameObject());
}

void SDKManager::RemoveSpecialVantorBannerOptionComponent(SDKBannerAdComponent* target) {
  if (!target) return;
  engine::Debug::Log("RemoveSpecialVantorBannerOption " + engine::EnumName(target->vantorBannerOption) +
                     " --> Pre Special" +
                     (specialVantorBannerOptionBanenr ? specialVantorBannerOptionBanenr->name() : std::string(" null")) +
                     " --> Time " + RealTime());
  // The match goes by object and not by option, because the placement's option may have changed
  // since it was added. A placement that is not the special item leaves the lock alone.
  if (specialVantorBannerOptionBanenr && specialVantorBannerOptionBanenr.get() == target->gameObject()) {
    UnLockBanner(target->gameObject());
    specialVantorBannerOptionBanenr = nullptr;
  }
}

bool SDKManager::CheckBannerOptions(engine::ads::BannerPosition position, VantorSystem::VantorBannerType size,
                                    HouseBannerOptions& house) {
  // Writes the wanted position and size into house and reports whether they were already there.
  // Over the defaults Botton and SmartBanner, a request for Top and SmartBanner returns false and
  // stores Top; the same request again returns true.
  const HouseBannerPosition p =
      position == engine::ads::BannerPosition::Top ? HouseBannerPosition::Top : HouseBannerPosition::Botton;
  const bool same = house.Position == p && house.Size == size;
  house.Position = p;
  house.Size = size;
  return same;
}

void SDKManager::CheckVantorBannerState(engine::GameObject* specialitem) {
  PromotionServices& promo = Promo();
  auto hideHouse = [&promo] {
    if (promo.IsInShowingBanner()) promo.HideBannerAd();
  };
  // Reads the instance directly, so that this check does not build a hub as a side effect.
  SDKManager* hub = instance.get();
  // With no hub, a closed switch or no screen wanting a banner, the house banner has no claim to
  // the slot either.
  if (!hub || !hub->isPellixBannerOpen || !OrvaneAdsManagers::isBannerWantShowNow) return hideHouse();
  // While the wrapper reports that the network banner is still loading, this block is skipped and
  // the house banner may fill the slot. Otherwise the house banner needs a special item, that is,
  // a forced placement.
  if (!OrvaneAdsManagers::IsWaitingLoadingBanner()) {
    if (!specialitem) return hideHouse();
    // With no house banner ready and network banners allowed, the item's lock is released so that
    // the slot does not stay empty because of it. A later call that finds the house banner ready
    // and no locks puts the lock back just below.
    if (!promo.IsVantorBannerReady() && CheckIfEnableCashAd_Banner()) {
      UnLockBanner(specialitem);
      return hideHouse();
    }
    if (!OrvaneAdsManagers::HasLockByItems()) LockBanner(specialitem);
    else if (!OrvaneAdsManagers::IsWaitingBySpecialItem(specialitem)) return hideHouse();
  }
  // A reference to the promotion library's own options, so the call below updates them in place.
  HouseBannerOptions& have = promo.preBannerShowOptions;
  const bool same = CheckBannerOptions(OrvaneAdsManagers::preBannerPosition(), OrvaneAdsManagers::preBannerSize(), have);
  // A house banner already showing with the wanted options is left alone, so repeated calls do not
  // show it again.
  if (same && promo.IsInShowingBanner()) return;
  if (promo.IsVantorBannerReady()) promo.ShowBannerAd(have);
}

// ------------------------------------------------------------ time

int64_t SDKManager::TotalSecondFormTimeStart() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // Whole seconds of the wall clock, so the value jumps if the device's time is changed.
  return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}
int64_t SDKManager::TotalSecondFormTimeStart(double nowUnixSeconds) {
  // The fraction is cut off towards zero and not rounded: 10.9 gives 10.
  return static_cast<int64_t>(std::trunc(nowUnixSeconds));
}
int64_t SDKManager::TotalSecondFormTimeStart(double nowSeconds, double startSeconds) {
  // The difference is taken before the cut: 12.5 minus 10.75 is 1.75 and gives 1, whereas cutting
  // each time first would give 2.
  return static_cast<int64_t>(std::trunc(nowSeconds - startSeconds));
}

std::string SDKManager::DateTimeToFullString(int64_t ms) {
  // The input is milliseconds since the Unix epoch, 0 or more, and the text is in UTC: 1500
  // becomes 1970/01/01 00:00:01.500.
  std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
  std::snprintf(buf, sizeof buf, "%d/%02d/%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
  return buf;
}

void SDKManager::ResetStatics() {
  // Drops just the reference; the hub object and the stored prefs stay. Setting firstInit again is
  // what allows Instance() to build a new hub.
  instance.reset();
  firstInit = true;
  lastInterstitial = {};
  interstitialCount = 0;
}

namespace {
// This enum is not registered by one of the blocks below, so a static initialiser does it when the
// program loads. The returned value exists only to give the constant something to hold.
[[maybe_unused]] const bool kDialogTypeEnum = [] {
  engine::RegisterEnum<MoreGameDialogType>("MoreGameDialogType",
                                           {{"TapSperatorMoreGame", MoreGameDialogType::TapSperatorMoreGame},
                                            {"SplashMoreGameList", MoreGameDialogType::SplashMoreGameList}});
  return true;
}();
}  // namespace

KELVOR_REGISTER(SDKManager) {
  r.Field("showHouseAdWhileNoInterstitialAds", &SDKManager::showHouseAdWhileNoInterstitialAds)
      .Field("isPellixBannerOpen", &SDKManager::isPellixBannerOpen)
      .Field("isPellixInterstitialOpen", &SDKManager::isPellixInterstitialOpen)
      .Field("publisherInfos", &SDKManager::publisherInfos)
      .Field("appInfos", &SDKManager::appInfos);
  r.Method("ClosePellixInterstitialAllTheTime", &SDKManager::ClosePellixInterstitialAllTheTime)
      .Method("ClosePellixBannerAllTheTime", &SDKManager::ClosePellixBannerAllTheTime)
      .Method("OpenPellixInterstitialAllTheTime", &SDKManager::OpenPellixInterstitialAllTheTime)
      .Method("OpenPellixBannerAllTheTime", &SDKManager::OpenPellixBannerAllTheTime);
}

// ------------------------------------------------------------ device

std::string DeviceInfo::GetLocationZoneName() {
  try {
    // A zone name comes from Android alone. Other platforms, and a call that throws a standard
    // exception, give empty text, which Awake passes on to the promotion controller like any other
    // value.
    if (engine::Platform::platform() == engine::PlatformKind::Android) return engine::Platform::locationZoneName();
    std::string line = "GetCountryZone. UnSupport platform:(" + engine::Platform::platformName() + "), return empty";
    if (engine::Platform::isEditor()) engine::Debug::Log(line);
    else engine::Debug::LogError(line);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("GetLocal Exption: ") + e.what());
  }
  return {};
}
std::string DeviceInfo::GetUniqueIdentifier() { return engine::Platform::deviceUniqueIdentifier(); }
std::string DeviceInfo::GetLanguage() { return engine::Platform::systemLanguage(); }

// ------------------------------------------------------------ version hooks

bool AppVersionAction::Run(const VersionAction& a) {
  // The pref under this key marks a finished action, so it is not run again on later starts. True
  // means done, now or earlier; false means the action threw.
  const std::string key = a.prefsKey();
  if (engine::Prefs::GetInt(key, 0) == 1) {
    engine::Debug::Log(key + " Has Been Invoke Addition Action");
    return true;
  }
  engine::Debug::Log(key + " begin Invoke Addition Action");
  try {
    if (a.additionAction) a.additionAction();
  } catch (const std::exception& e) {
    engine::Debug::LogError(key + " exception Invoke Addition Action : " + e.what());
    return false;
  }
  // Written only after the action returns, so one that fails partway runs again from its beginning
  // at the next start and has to tolerate that. An entry without an action is marked as done too.
  engine::Prefs::SetInt(key, 1);
  engine::Debug::Log(key + " end Invoke Addition Action");
  return true;
}

void AppVersionAction::Start() {
  // The result is ignored and Run catches standard exceptions, so one failing action does not keep
  // the later ones from running.
  for (const auto& a : actions) Run(a);
  engine::Debug::Log("End VersionAction Checker");
}

KELVOR_REGISTER(AppVersionAction) {
  r.Method("VersionCode_1_Action", &AppVersionAction::VersionCode_1_Action)
      .Method("VersionCode_2_Action", &AppVersionAction::VersionCode_2_Action);
}
