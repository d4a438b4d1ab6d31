// The manager's instance, start-up sequence, server switches and frame work.
#include "promotion/VantorSystemManagers.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "promotion/JsonCustom.h"
#include "promotion/ServerConnector.h"
#include "promotion/VantorCache.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorOrientation.h"
#include "promotion/VantorPlatform.h"

using VantorSystem::VantorSystemManagers;

// Each quoted name is the key a setting is registered under, separate from the C++ identifier. The
// resource-type lists are vectors of an enum, so they are registered as properties whose
// overloaded _numbers pair converts them to and from int. Run-time state such as the game lists
// and send times has no entry here.
KELVOR_REGISTER_AS(VantorSystem::VantorSystemManagers, "VantorSystemManagers") {
  r.Field("debugFlag", &VantorSystemManagers::debugFlag)
      .Field("simulateInstallInEditor", &VantorSystemManagers::simulateInstallInEditor)
      .Field("simulateInstallPercent", &VantorSystemManagers::simulateInstallPercent)
      .Field("failReconnectDelay", &VantorSystemManagers::failReconnectDelay)
      .Field("autoFreshResourceTypeTimeInterval", &VantorSystemManagers::autoFreshResourceTypeTimeInterval)
      .Field("defaultMaxRetryCount", &VantorSystemManagers::defaultMaxRetryCount)
      .Field("maxVideoCacheResourceCount", &VantorSystemManagers::maxVideoCacheResourceCount)
      .Field("maxImageCacheResourceCount", &VantorSystemManagers::maxImageCacheResourceCount)
      .Field("preLoadVantorInterstitialResourceCount", &VantorSystemManagers::preLoadVantorInterstitialResourceCount)
      .Field("maxResourceLoading", &VantorSystemManagers::maxResourceLoading)
      .Field("expireErrorCode", &VantorSystemManagers::expireErrorCode)
      .Field("expireErrorKeyWord", &VantorSystemManagers::expireErrorKeyWord)
      .Field("maxExpiresResourceUrlCount", &VantorSystemManagers::maxExpiresResourceUrlCount)
      .Field("minExpiresReloadInterval", &VantorSystemManagers::minExpiresReloadInterval)
      .Field("minSendEventOffsetTime", &VantorSystemManagers::minSendEventOffsetTime)
      .Property("vantorListResourceTypes", &VantorSystemManagers::vantorListResourceTypes_numbers, &VantorSystemManagers::vantorListResourceTypes_numbers)
      .Property("vantorListReplaceRequireResourceTypes", &VantorSystemManagers::vantorListReplaceRequireResourceTypes_numbers, &VantorSystemManagers::vantorListReplaceRequireResourceTypes_numbers)
      .Property("vantorBannerResourceTypes", &VantorSystemManagers::vantorBannerResourceTypes_numbers, &VantorSystemManagers::vantorBannerResourceTypes_numbers)
      .Property("vantorInterstitialResourceTypes", &VantorSystemManagers::vantorInterstitialResourceTypes_numbers, &VantorSystemManagers::vantorInterstitialResourceTypes_numbers)
      .Property("vantorFullScreenInterstitialResourceTypes", &VantorSystemManagers::vantorFullScreenInterstitialResourceTypes_numbers, &VantorSystemManagers::vantorFullScreenInterstitialResourceTypes_numbers)
      .Property("vantorVideoResourceTypes", &VantorSystemManagers::vantorVideoResourceTypes_numbers, &VantorSystemManagers::vantorVideoResourceTypes_numbers)
      .Property("unVantorResourceTypes", &VantorSystemManagers::unVantorResourceTypes_numbers, &VantorSystemManagers::unVantorResourceTypes_numbers);
}

namespace VantorSystem {

namespace {
// The static is built on first use, and the reference returned lets Awake, Update, OnDestroy and
// ResetStatics rebind or clear the one shared slot.
engine::Ref<VantorSystemManagers>& InstanceRef() {
  static engine::Ref<VantorSystemManagers> instance;
  return instance;
}
// Serves as the game object's name, the resource template's key and the prefix of the Init log
// line, so changing it changes all three.
const char* kClassName = "VantorSystemManagers";

// Removes the space character and nothing else, so "New Zealand" becomes "NewZealand" while a tab
// would stay. The text is taken by value, which leaves the caller's string as it was.
std::string NoSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

// ------------------------------------------------------------------ instance

VantorSystemManagers* VantorSystemManagers::Instance() {
  // The lookup goes from the recorded reference to a search of the loaded objects and last to a
  // creation, which firstInit allows once.
  auto& ref = InstanceRef();
  if (!ref) {
    if (auto* found = engine::FindObjectOfType<VantorSystemManagers>()) {
      ref = engine::Ref<VantorSystemManagers>(found);
      // Finding a manager also uses up the creation attempt. If that manager is later gone and the
      // search finds no other, Instance returns null until ResetStatics sets the flag again.
      firstInit = false;
    }
  }
  // Also a manager of a scene, recorded by its own Awake, carries the class's
  // name and has the orientation manager beside it.
  if (ref) {
    if (ref->gameObject()->name() != kClassName) ref->gameObject()->name(kClassName);
    VantorOrientationManager::Instance();
  }
  if (!ref && firstInit) {
    // Cleared before anything is built, so that a nested Instance call made while the object is
    // being instantiated cannot start a second creation.
    firstInit = false;
    VantorSystemManagers* made = nullptr;
    if (engine::Resources::Exists(kClassName)) {
      if (auto* tpl = engine::Resources::LoadTemplate(kClassName)) {
        if (auto* go = engine::Instantiate(tpl)) made = go->GetComponent<VantorSystemManagers>();
      }
    }
    // Reached when the template does not exist, does not load, does not instantiate or lacks the
    // component. The manager then starts with the initialisers of the header instead of template
    // values.
    if (!made) {
      auto* go = engine::GameObject::Create(kClassName);
      made = go->AddComponent<VantorSystemManagers>();
    }
    // Awake may have recorded the object already, in which case this stores the same pointer
    // again.
    ref = engine::Ref<VantorSystemManagers>(made);
    // Made with the manager so that the game's orientation settings are
    // captured at start-up.
    VantorOrientationManager::Instance();
    // The application's own id is used, whatever the template says.
    if (!made->_bundle.empty()) made->_bundle.clear();
    made->gameObject()->name(kClassName);
  }
  // Null is a possible result once the creation attempt is spent and no manager is found, so
  // callers have to check it.
  return ref ? ref.get() : nullptr;
}

// Reads the recorded reference without searching. A manager that neither Awake, Update nor
// Instance has recorded yet gives null here.
VantorSystemManagers* VantorSystemManagers::Existing() { return InstanceRef().get(); }

// Drops the reference without destroying the object, so a manager that is still alive records
// itself again in its next Update. The function hooks of the class keep their values.
void VantorSystemManagers::ResetStatics() {
  InstanceRef() = engine::Ref<VantorSystemManagers>();
  firstInit = true;
  VantorOrientationManager::ResetStatics();
  isBannerWantShowNow = false;
  preBannerShowOptions = {};
  temp_Cache_randomGamesList.clear();
  tempBroadcastReadyList.clear();
}

void VantorSystemManagers::Awake() {
  // The first manager to be recorded wins, and a later one compares unequal to it and goes.
  auto& ref = InstanceRef();
  if (ref && ref.get() != this) {
    // A second copy removes itself.
    engine::Object::Destroy(gameObject());
    // Leaving here keeps the second copy from applying its own debugFlag or marking its object to
    // survive scene loads.
    return;
  }
  ref = engine::Ref<VantorSystemManagers>(this);
  SetDebug();
  engine::Object::DontDestroyOnLoad(gameObject());
  // The countdown has to follow the configured interval, since its own initialiser is a fixed 10.
  // With an interval of 30 from the template it starts at 30.
  autoFreshResourceTypeTimeLeft = autoFreshResourceTypeTimeInterval;
}

void VantorSystemManagers::OnDestroy() {
  auto& ref = InstanceRef();
  // The comparison matters for a second copy destroyed by Awake: it is not the recorded manager,
  // so its end must leave the live reference alone.
  if (ref.get() == this) ref = engine::Ref<VantorSystemManagers>();
}

// ------------------------------------------------------------------ properties

const std::string& VantorSystemManagers::bundle() {
  // An empty id means "not set" and is filled on the first read. Assigning an empty string through
  // the setter therefore brings the application's own id back at the next call.
  if (_bundle.empty()) _bundle = engine::Platform::applicationId();
  return _bundle;
}

VantorPlatformType VantorSystemManagers::platform() {
  // Unknown plays the part of "not detected yet", so a value assigned through the setter is kept
  // and detection is skipped.
  if (_platform == VantorPlatformType::Unknown) _platform = DetectVantorPlayformType();
  return _platform;
}

VantorPlatformType VantorSystemManagers::DetectVantorPlayformType() {
  // Any platform kind other than IOS is reported as Android, so the result is never Unknown and
  // the cache in platform() holds after one call.
  return engine::Platform::platform() == engine::PlatformKind::IOS ? VantorPlatformType::IOS
                                                                   : VantorPlatformType::Android;
}

// The setter already stores the value without spaces, so stripping again on read matters just for
// a value that reached _country by another way. The language pair below works the same.
std::string VantorSystemManagers::country() const { return NoSpaces(_country); }
void VantorSystemManagers::country(const std::string& value) { _country = NoSpaces(value); }
std::string VantorSystemManagers::lang() const { return NoSpaces(_lang); }
void VantorSystemManagers::lang(const std::string& value) { _lang = NoSpaces(value); }

void VantorSystemManagers::cullInstalledGames(bool value) {
  // The message has to come before the assignment because it prints the old value from the member.
  // The call changes the flag alone and does not filter the lists that are already held.
  VantorDebug::PrintMessage(std::string("Change cullInstalledGames from :") + TrueFalse(_cullInstalledGames) +
                            " -> To " + TrueFalse(value));
  _cullInstalledGames = value;
}

void VantorSystemManagers::cullEmptyOfferWallReward(bool value) {
  VantorDebug::PrintMessage(std::string("Change _cullEmptyOfferWallReward from :") +
                            TrueFalse(_cullEmptyOfferWallReward) + " -> To " + TrueFalse(value));
  _cullEmptyOfferWallReward = value;
}

// Applies this object's debugFlag. The static overload leaves debugFlag untouched, so a later call
// without an argument returns to the stored setting.
void VantorSystemManagers::SetDebug() { SetDebug(debugFlag); }
void VantorSystemManagers::SetDebug(bool flag) { VantorDebug::SetDebug(flag); }
// The clock that Update compares with nextSendInnerInstallOtherEventTime, so a time scheduled
// there must be taken from the same clock.
float VantorSystemManagers::NowTime() { return engine::Time::realtimeSinceStartup(); }

std::string VantorSystemManagers::GetCurrentSceneName() {
  auto* scene = engine::SceneManager::GetActiveScene();
  // Without an active scene the name is empty, which Update cannot tell from a scene that has no
  // name.
  return scene ? scene->name() : std::string();
}

// The flag belongs to the connector class, not to this manager, and Init clears it.
bool VantorSystemManagers::inActioning() const { return ServerConnector::inActioning; }

void VantorSystemManagers::ClampCacheResourceCount() {
  VantorCache::ClaimCachesDirFiles(maxVideoCacheResourceCount, maxImageCacheResourceCount);
}

bool VantorSystemManagers::CheckCanRetryAction(const std::string& action, int maxRetryCount) {
  // A negative limit selects defaultMaxRetryCount. With the default of 1, an action without a
  // record is allowed, and after one AddRetryActionRecord the test 1 < 1 fails and refuses it.
  if (maxRetryCount < 0) maxRetryCount = defaultMaxRetryCount;
  auto it = retryActionRecord.find(action);
  return it == retryActionRecord.end() || it->second < maxRetryCount;
}

// A missing key starts at zero, so the first call records 1. Checking does not count by itself:
// the caller has to record the attempt, and Init empties the records.
void VantorSystemManagers::AddRetryActionRecord(const std::string& action) { ++retryActionRecord[action]; }

void VantorSystemManagers::Guard(const char* what, const std::function<void()>& action) {
  try {
    // An empty function is skipped, since calling one would throw std::bad_function_call.
    if (action) action();
  } catch (const std::exception& e) {
    // The prefix is joined to the error text without a separator, so callers end it with their own
    // colon.
    VantorDebug::LogError(std::string(what) + e.what());
  } catch (...) {
    VantorDebug::LogError(std::string(what) + "unknown exception");
  }
}

// ------------------------------------------------------------------ switches

bool VantorSystemManagers::enableVantor() const { return vantorFlag->enable_promote_other; }
// Writes into the flag object held at the moment. The next flag reply or a full Init replaces that
// object and the value with it, and no request is started or stopped here.
void VantorSystemManagers::enableVantor(bool value) { vantorFlag->enable_promote_other = value; }
// The three cash-ad switches do not look at enable_promote_other, so they can hold while promotion
// of other games is off. The offer wall and the more-games interstitial need both.
bool VantorSystemManagers::enableCashAd_Banner() const {
  return JsonCustom::StringForceToBool(vantorFlag->enable_cash_ad_banner, true);
}
bool VantorSystemManagers::enableCashAd_Interstitial() const {
  return JsonCustom::StringForceToBool(vantorFlag->enable_cash_ad_interstitial, true);
}
bool VantorSystemManagers::enableCashAd_RewardVideo() const {
  return JsonCustom::StringForceToBool(vantorFlag->enable_cash_ad_rewardedvideo, true);
}
bool VantorSystemManagers::enableOfferWall() const {
  return vantorFlag->enable_promote_other && JsonCustom::StringForceToBool(vantorFlag->enable_offerwall, true);
}
bool VantorSystemManagers::enableMoreGameInterstitial() const {
  return vantorFlag->enable_promote_other &&
         JsonCustom::StringForceToBool(vantorFlag->enable_moregame_interstitial, true);
}
bool VantorSystemManagers::enableRewardAdInterstitial() const {
  // Passes false as the second argument, where the other switches read through StringForceToBool
  // pass true.
  return JsonCustom::StringForceToBool(vantorFlag->enable_rewardad_interstitial, false);
}
bool VantorSystemManagers::CheckAllowInterstitialAd(InterstitialAdPosition adPosition) const {
  return vantorFlag->CheckAllowInterstitialAd(adPosition);
}

// ------------------------------------------------------------------ Init

void VantorSystemManagers::Init(const std::string& locationZone, const std::string& deviceLanguage) {
  // Logged before the flag is set, so the line shows whether an earlier call had already given the
  // country and language.
  VantorDebug::Log(engine::Format(
      std::string(kClassName) + ".Init. locationZone:({0}), deviceLanguage:({1}), hasSetCountryAndLang:({2})",
      locationZone, deviceLanguage, hasSetCountryAndLang));
  // Set before the requests start, because the installed event and the broadcast request are
  // refused while it is false.
  hasSetCountryAndLang = true;
  country(locationZone.empty() ? std::string(unknownCountryOrLang) : locationZone);
  lang(deviceLanguage.empty() ? std::string(unknownCountryOrLang) : deviceLanguage);
  Init(true);
}

void VantorSystemManagers::Init(bool forceClearAll) {
  // No reply of an older request is handled after this; a stopped request
  // gives the connector's busy flag back (its guard), and the flag is
  // cleared here as well in case a request ended without its guard.
  StopAllCoroutines();
  ServerConnector::inActioning = false;
  ++generation_;
  // A full reset also trims the cache directory to the two configured limits, whereas a partial
  // one leaves the files alone.
  if (forceClearAll) ClampCacheResourceCount();
  VantorPlatform::ClearCacheInstalledInfos();
  requireAutoFreshResourceTypes.clear();
  autoFreshResourceTypeTimeLeft = autoFreshResourceTypeTimeInterval;
  DestroyHouseItems();
  // The hook is empty until the items set it. Guard keeps an exception in it from leaving the
  // reset half done, with old lists and no new requests.
  if (destroyPromotionItems) Guard("Destroy Promotion Items Error:", destroyPromotionItems);
  retryActionRecord.clear();
  // A partial reset keeps the flag reply, because the list and broadcast requests at the end read
  // it without asking for it again.
  if (forceClearAll) {
    vantorFlag = std::make_shared<VantorResponseBodyVantorFlag>();
    hasRetryRequestVantorFlag = false;
  }
  hasRetryRequestVantorList = false;
  // A new object is put in place instead of clearing the old one, so whoever still holds the old
  // pointer sees no change.
  vantorGamesInfo = std::make_shared<VantorResponseBodyOnVantorGames>();
  // The loop runs over pointers so that the member lists themselves are cleared and not copies of
  // them.
  for (GameList* l : {&vantorGames, &vantorBannerResourceReadyGames, &vantorInterstitialGames,
                      &vantorInterstitialResourceReadyGames, &vantorFullScreenInterstitialGames,
                      &vantorFullScreenInterstitialResourceReadyGames, &vantorVideoGames,
                      &vantorVideoResourceReadyGames, &vantorGames_Installed, &vantorGames_Addition})
    l->clear();
  // The entries stay in the list and lose just their ready games, so pointers to them held
  // elsewhere remain in use.
  for (auto& g : unSpeicalItemResourceReadyInfoList)
    if (g) g->resourceReadyGames.clear();
  // Page -1 marks the end of the other games, so going back to 1 lets paging start again.
  unVantorGamesCurrentPage = 1;
  unVantorGamesPageElementCount = -1;
  unVantorGames.clear();
  if (forceClearAll) _vantorBroadcasts = std::make_shared<VantorResponseBodyGameBroadcasts>();
  inRequestingInfoLoaderList.clear();
  waitingInfoLoaderList.clear();
  expiresUrlInfoLoaderList.clear();
  if (forceClearAll) {
    items.clear();
  } else {
    // Finished loaders are kept for reuse. The others waited on coroutines that were stopped above
    // and would not finish, so a group holding one Success, one unfinished and one null loader is
    // left with the first.
    for (auto& group : items)
      std::erase_if(group.loaders, [](const VantorResourceInfoLoaderPtr& l) {
        return !l || l->state != VantorResourceInfoLoaderState::Success;
      });
  }
  lockBannerItems.clear();
  isBannerWantShowNow = false;
  preBannerShowOptions = VantorBannerShowOptions{};
  nextSendClickEventTime = 0;
  nextSendDisplayEventTime = 0;
  currentClickEventIds.clear();
  inSendingClickEventIds.clear();
  currentDisplayedEventIds.clear();
  inSendingDisplayedEventIds.clear();
  // The in-flight click and install slots belonged to stopped requests.
  nowSendFirstClickData.reset();
  // The waitForSend lists are not touched by Init, unlike the slots, so records queued there
  // outlive a reset.
  nowSendEachClickData.reset();
  nowSendInstallOtherData.reset();
  // Pending requests are dropped without their callbacks being called, so a caller that still
  // wants the games has to ask again.
  cacheGetVantorGameInfosCallbacks.clear();
  cacheGetUnVantorGameInfosCallbacks.clear();
  if (forceClearAll) {
    // The list and the broadcasts are not requested here: RequestVantorFlagSuccess does that once
    // the flag has arrived.
    RequestVantorFlagFromServer();
  } else {
    RequestVantorListFromServer();
    RequestVantorBroadcastsFromServer();
  }
}

// ------------------------------------------------------------------ start-up requests

void VantorSystemManagers::RequestVantorFlagFromServer() {
  VantorDebug::PrintMessage("RequestVantorFlagFromServer:");
  // The callbacks hold a plain this pointer, which relies on the coroutine running on this
  // behaviour and ending with it.
  StartCoroutine(ServerConnector::RequestGameVantorFlag(
      bundle(), platform(), [this](std::shared_ptr<VantorResponseBodyVantorFlag> r) { RequestVantorFlagSuccess(r); },
      [this](const std::string& t) { RequestVantorFlagFail(t); }));
}

void VantorSystemManagers::RequestVantorFlagSuccess(std::shared_ptr<VantorResponseBodyVantorFlag> reply) {
  // A null reply ends the start-up sequence here, with no retry and no further request.
  if (!reply) return;
  // Has to read the reply before the move below, which leaves the pointer null.
  VantorDebug::PrintMessage("RequestVantorFlagSuccess:" + reply->ResponeState());
  // Stored before the calls that follow, since they read game_id and enable_promote_other from it.
  vantorFlag = std::move(reply);
  SendGameStartEventToServer();
  SendGameInstalledEventToServer();
  RequestVantorListFromServer();
  RequestVantorBroadcastsFromServer();
}

void VantorSystemManagers::RequestVantorFlagFail(const std::string& text) {
  VantorDebug::LogError("RequestVantorFlagFail:" + text);
  if (hasRetryRequestVantorFlag) return;
  // Set ahead of the test below, so one retry is the limit until a full Init clears it.
  hasRetryRequestVantorFlag = true;
  // A text holding both "code" and "2001" gets no retry, while an empty text or one such as
  // "timeout" does. Both are plain substring tests.
  if (!text.empty() && text.find("code") != std::string::npos && text.find("2001") != std::string::npos) return;
  VantorDebug::PrintMessage("Retry RequestVantorFlagFromServer");
  RequestVantorFlagFromServer();
}

void VantorSystemManagers::SendGameStartEventToServer() {
  VantorDebug::PrintMessage("SendGameStartEventToServer:");
  // The result is logged and nothing else depends on it, so a failed start event is not repeated.
  StartCoroutine(ServerConnector::SendGameStartEvent(
      bundle(), platform(),
      [](std::shared_ptr<VantorResponseBodyBaseMessage> r) {
        VantorDebug::PrintMessage("SendGameStartEventSuccess:" + r->ResponeState());
      },
      [](const std::string& t) { VantorDebug::LogError("SendGameStartEventFail:" + t); }));
}

void VantorSystemManagers::SendGameInstalledEventToServer() {
  VantorDebug::PrintMessage(
      engine::Format("SendGameInstalledEventToServer. hasSetCountryAndLang({0}). ", hasSetCountryAndLang));
  if (!hasSetCountryAndLang) {
    VantorDebug::LogError(
        "Require  Call  SetCountryAndLang Method to set require infos. before call SendGameInstalledEventToServer");
    return;
  }
  bool sent = VantorPlayerPrefs::hasSendInstalledEvent();
  VantorDebug::PrintMessage(engine::Format("SendGameInstallEventToServer.hasSendInstalledEvent:({0})", sent));
  // This method runs after each non-null flag reply, and the stored mark keeps an event that has
  // already succeeded from going out again.
  if (sent) return;
  StartCoroutine(ServerConnector::SendGameInstalledEvent(
      vantorFlag->game_id, country(), lang(),
      [](std::shared_ptr<VantorResponseBodyBaseMessage> r) {
        // Marked on success and not when sending starts, so that a failed event is tried again
        // after a later flag reply.
        VantorPlayerPrefs::hasSendInstalledEvent(true);
        VantorDebug::PrintMessage("SendGameInstalledEventSuccess:" + r->ResponeState());
      },
      [](const std::string& t) { VantorDebug::LogError("SendGameInstalledEventFail:" + t); }));
}

void VantorSystemManagers::RequestVantorListFromServer() {
  VantorDebug::PrintMessage("RequestVantorListFromServer:");
  if (!vantorFlag->enable_promote_other) {
    // Switched-off promotion takes the failure path to get its log line. The same switch is tested
    // there, which keeps it from retrying.
    RequestVantorListFail(VantorDebug::HasDisableVantor);
    return;
  }
  StartCoroutine(ServerConnector::RequestVantorGameList(
      bundle(), platform(),
      [this](std::shared_ptr<VantorResponseBodyOnVantorGames> r) { RequestVantorListSuccess(std::move(r)); },
      [this](const std::string& t) { RequestVantorListFail(t); }, vantorListResourceTypes));
}

void VantorSystemManagers::RequestVantorListFail(const std::string& text) {
  VantorDebug::LogError("RequestVantorListFail:" + text);
  if (vantorFlag->enable_promote_other && !hasRetryRequestVantorList) {
    // Set before the new request, because a failure of that request comes back to this method and
    // must stop there.
    hasRetryRequestVantorList = true;
    VantorDebug::PrintMessage("Retry RequestVantorListFromServer");
    RequestVantorListFromServer();
  }
}

void VantorSystemManagers::RequestVantorBroadcastsFromServer() {
  VantorDebug::PrintMessage(
      engine::Format("RequestVantorBroadcastsFromServer. hasSetCountryAndLang({0}). ", hasSetCountryAndLang));
  if (!hasSetCountryAndLang) {
    VantorDebug::LogError(
        "Require  Call  SetCountryAndLang Method to set require infos. before call "
        "RequestVantorBroadcastsFromServer");
    return;
  }
  // Uses game_id from the flag reply and does not test enable_promote_other, so the news is
  // requested even when promotion of other games is off.
  StartCoroutine(ServerConnector::RequestGameBroadcastList(
      vantorFlag->game_id, lang(),
      [this](std::shared_ptr<VantorResponseBodyGameBroadcasts> r) { RequestVantorBroadcastsSuccess(std::move(r)); },
      [this](const std::string& t) { RequestVantorBroadcastsFail(t); }));
}

// ------------------------------------------------------------------ frame

void VantorSystemManagers::Update() {
  auto& ref = InstanceRef();
  // Records this manager again when the slot was emptied while the object lived on, as
  // ResetStatics does.
  if (!ref) ref = engine::Ref<VantorSystemManagers>(this);
  std::string scene = GetCurrentSceneName();
  // While no name is recorded the current one is taken over without comparison, so the start-up
  // scene does not count as a change.
  if (nowLoadScene.empty()) {
    nowLoadScene = scene;
  } else if (scene != nowLoadScene) {
    CheckAndRemoveInstallGames();
    CheckSendInnerInstallOtherEvent();
  }
  CheckAutoFreshResourceReadyGameList();
  CheckAutoSendDelayEvents();
  // A time of zero or below means nothing is scheduled. With a time of 120 and a clock at 125 the
  // event is due, but it waits while nowSendInstallOtherData still holds an earlier one.
  if (nextSendInnerInstallOtherEventTime > 0 && nextSendInnerInstallOtherEventTime <= NowTime() &&
      !nowSendInstallOtherData)
    CheckSendInnerInstallOtherEvent();
  CheckSendFirstClickAndEachClickEvent();
}

void VantorSystemManagers::OnApplicationFocus(bool focused) {
  // Losing focus does nothing. Gaining it runs the install check at once, without waiting for the
  // scheduled time that Update tests.
  if (focused) CheckSendInnerInstallOtherEvent();
}

}  // namespace VantorSystem
