/*
 * Holds the state and the interface of the promotion controller, with most bodies kept out of the
 * header. Init resets the state and starts a chain in which the flag reply comes first and then
 * leads to the game list and the broadcasts. The resulting lists are kept in pairs, the games of a
 * kind beside those whose resources are ready, and loaders stand between the two. Update drives
 * the timed refreshes and event sending. The Init overload with zone and language has to be called
 * before the installed event and the broadcasts can be requested.
 */
#pragma once
// The controller of the promotion library: one object that survives scene
// loads. It asks the promotion server whether promotion is on and which
// switches hold, fetches the advertised games, the publisher's other games
// page by page and the news, keeps those lists, downloads the games'
// pictures and videos through a bounded queue, tells the on-screen items
// which games are ready, and reports impressions, clicks, installs and
// starts.
//
// Everything runs on the main thread; server requests and downloads are
// coroutines started on this behaviour, so Init (which stops them all)
// guarantees that no reply of an older request is ever handled.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Runtime.h"
#include "promotion/VantorMessageBodies.h"
#include "promotion/VantorPlayerPrefs.h"
#include "promotion/VantorResourceInfoLoader.h"
#include "promotion/VantorTypes.h"

namespace engine {
// Named just as a reference parameter of CheckExpireResourceUrl, so the declaration is enough
// here.
class WebRequest;
}

namespace VantorSystem {

// These three types are held through engine::Ref, which lets this header do without their
// definitions. Code that uses their members has to include them.
class VantorBanner;
class VantorInterstital;
class VantorFullScreenInterstital;

using GameList = std::vector<VantorGamePtr>;
using ResourceTypes = std::vector<VantorResourceType>;
using GameListCallback = std::function<void(const GameList*)>;

// Awake lets one instance live and destroys the object of a later one, so outside code should
// reach it through Instance or Existing and be ready for null. Part of the public fields are
// settings registered for the template, and much of the rest is run-time state that Init resets.
class VantorSystemManagers : public engine::Behaviour {
  KELVOR_TYPE(VantorSystemManagers, engine::Behaviour)

 public:
  // ------------------------------------------------------------ instance
  // The manager of the loaded scenes, else one made from the resource
  // template "VantorSystemManagers" (once per run), else a new object.
  static VantorSystemManagers* Instance();
  // The live manager, never making one (null when there is none).
  static VantorSystemManagers* Existing();
  static inline engine::WorldFlag firstInit{true};  // true until the first attempt in this world
  // Forgets the instance and the class-wide state (a new run in tests).
  static void ResetStatics();

  // Class-wide state.
  static inline bool isBannerWantShowNow = false;
  // The options that ShowBannerAd() without an argument uses. Init puts them back to their
  // defaults along with isBannerWantShowNow.
  static inline VantorBannerShowOptions preBannerShowOptions;
  // This list and the next belong to the class, so they outlive a manager. ResetStatics clears
  // them and Init does not.
  static inline GameList temp_Cache_randomGamesList;
  static inline std::vector<VantorBroadcastPtr> tempBroadcastReadyList;

  // Hooks of the offer wall: a click on a card (its game and whether the
  // card is an offer-wall card), and a page of other games (its recorded
  // rewards are re-checked). Set by the offer wall.
  static inline std::function<void(const VantorGamePtr&, bool)> offerWallAddItem;
  // Empty until set, so a caller has to test it first. ResetStatics leaves it in place.
  static inline std::function<void()> offerWallCheckUpdateErrorRewardValue;
  // Destroys the house items and the more-games window (set by the items).
  static inline std::function<void()> destroyPromotionItems;

  // ------------------------------------------------------------ fields
  std::string nowLoadScene;
  // Becomes true in the Init overload that takes zone and language, and the other overloads
  // neither set nor clear it. While it is false the installed event and the broadcast request log
  // an error and return.
  bool hasSetCountryAndLang = false;
  // Used both as the starting value of country and language and in place of an empty argument to
  // Init.
  static constexpr const char* unknownCountryOrLang = "Unknown";
  bool debugFlag = false;
  bool simulateInstallInEditor = false;
  float simulateInstallPercent = 0.25f;
  // The delay given to StartLoadResourceDatas when a failed download is started again.
  int failReconnectDelay = 10;
  // The interval is the setting and the field after it is the running countdown. Awake and Init
  // copy the first into the second, so an interval changed at run time does not alter a countdown
  // already under way by itself.
  float autoFreshResourceTypeTimeInterval = 10.0f;
  float autoFreshResourceTypeTimeLeft = 10.0f;
  ResourceTypes requireAutoFreshResourceTypes;
  // Stands in when CheckCanRetryAction is given a negative limit.
  int defaultMaxRetryCount = 1;
  // Counts attempts by action name. A missing name means the action has not been recorded since
  // the last Init.
  std::map<std::string, int> retryActionRecord;
  // Must not be null, because the switches and the requests dereference it without a test. It
  // starts as a default object, and a null reply is dropped before it could be stored.
  std::shared_ptr<VantorResponseBodyVantorFlag> vantorFlag = std::make_shared<VantorResponseBodyVantorFlag>();
  // Cleared by a full Init alone, as a partial one does not request the flag.
  bool hasRetryRequestVantorFlag = false;
  // Sent with the game list request. An empty list is the starting value unless the template
  // supplies one.
  ResourceTypes vantorListResourceTypes;
  ResourceTypes vantorListReplaceRequireResourceTypes;
  // Cleared by both kinds of Init, since both lead to a new list request.
  bool hasRetryRequestVantorList = false;
  std::shared_ptr<VantorResponseBodyOnVantorGames> vantorGamesInfo =
      std::make_shared<VantorResponseBodyOnVantorGames>();
  GameList vantorGames;
  // Holds shared entries for resource-type combinations outside the fixed kinds. Init empties
  // their ready games and keeps the entries.
  std::vector<std::shared_ptr<VantorResourceReadyInfo>> unSpeicalItemResourceReadyInfoList;
  ResourceTypes vantorBannerResourceTypes{VantorResourceType::Icon};
  GameList vantorBannerResourceReadyGames;
  ResourceTypes vantorInterstitialResourceTypes;
  // The first list has the games of this kind and the second those with resources ready to show.
  // The full-screen and video pairs follow the same pattern.
  GameList vantorInterstitialGames, vantorInterstitialResourceReadyGames;
  ResourceTypes vantorFullScreenInterstitialResourceTypes;
  GameList vantorFullScreenInterstitialGames, vantorFullScreenInterstitialResourceReadyGames;
  ResourceTypes vantorVideoResourceTypes;
  GameList vantorVideoGames, vantorVideoResourceReadyGames;
  GameList vantorGames_Installed;
  GameList vantorGames_Addition;
  // Counts from 1, and -1 means that no further page exists, as HasReachUnVantorListEnd tests.
  int unVantorGamesCurrentPage = 1;
  // Starts at -1, and Init returns it to that value together with the page number.
  int unVantorGamesPageElementCount = -1;
  GameList unVantorGames;
  ResourceTypes unVantorResourceTypes{VantorResourceType::Icon};
  // This and the image limit below go to the cache clean-up that a full Init runs.
  int maxVideoCacheResourceCount = 10;
  int maxImageCacheResourceCount = 200;
  int preLoadVantorInterstitialResourceCount = 5;
  int maxResourceLoading = 5;
  // Emptied by both kinds of Init, because the coroutines that would have moved these loaders
  // along have been stopped.
  std::vector<VantorResourceInfoLoaderPtr> inRequestingInfoLoaderList;
  std::vector<VantorResourceInfoLoaderPtr> waitingInfoLoaderList;
  // Loaders in groups. A partial Init keeps the successful ones, so finished downloads need not be
  // repeated, and a full one clears the groups too.
  std::vector<VantorResourceInfoLoaderArray> items;
  std::string expireErrorCode = "403";
  std::string expireErrorKeyWord = "<Expires>";
  int maxExpiresResourceUrlCount = 0;
  // Expired links reload the lists at most once per this many seconds.
  float minExpiresReloadInterval = 60.0f;
  std::vector<VantorResourceInfoLoaderPtr> expiresUrlInfoLoaderList;
  // Objects that hold the banner back. Init empties the list, so a lock does not last beyond a
  // reset.
  std::vector<engine::Ref<engine::GameObject>> lockBannerItems;
  float minSendEventOffsetTime = 60.0f;
  float checkAutoSendTime = 0.0f;
  float nextSendClickEventTime = 0.0f;
  float nextSendDisplayEventTime = 0.0f;
  // Zero or a negative value means nothing is scheduled, which is why it starts at -1. Init does
  // not change it, so a scheduled check survives a reset.
  float nextSendInnerInstallOtherEventTime = -1.0f;
  // Doubles as a busy mark: while it is set, Update does not start the timed install event. Init
  // empties it because the request that would have done so was stopped.
  InnerInstallOtherRecordData::Ptr nowSendInstallOtherData;
  InnerInstallOtherRecordData::Ptr nowSendFirstClickData;
  // Records waiting for the slot above. Init leaves this list and its each-click counterpart
  // alone.
  InnerInstallOtherRecordList waitForSendFirstClickDatas;
  InnerInstallOtherRecordData::Ptr nowSendEachClickData;
  InnerInstallOtherRecordList waitForSendEachClickDatas;
  // The pair separates events still being collected from those handed to a request. Init empties
  // both, and the display pair below likewise.
  std::vector<VantorEventBodyVantorIDs> currentClickEventIds, inSendingClickEventIds;
  std::vector<VantorEventBodyVantorIDs> currentDisplayedEventIds, inSendingDisplayedEventIds;
  // Requests waiting for a list to arrive. Init drops them without an answer.
  std::vector<std::shared_ptr<GetGameInfoRequest>> cacheGetVantorGameInfosCallbacks;
  std::vector<std::shared_ptr<GetGameInfoRequest>> cacheGetUnVantorGameInfosCallbacks;

  // The type arrays as numbers, for the manager's template.
  std::vector<int> vantorListResourceTypes_numbers() const { return ToNumbers(vantorListResourceTypes); }
  // Replaces the whole list and does not add to it. The other _numbers setters do the same.
  void vantorListResourceTypes_numbers(std::vector<int> v) { vantorListResourceTypes = FromNumbers(v); }
  std::vector<int> vantorListReplaceRequireResourceTypes_numbers() const { return ToNumbers(vantorListReplaceRequireResourceTypes); }
  void vantorListReplaceRequireResourceTypes_numbers(std::vector<int> v) { vantorListReplaceRequireResourceTypes = FromNumbers(v); }
  std::vector<int> vantorBannerResourceTypes_numbers() const { return ToNumbers(vantorBannerResourceTypes); }
  void vantorBannerResourceTypes_numbers(std::vector<int> v) { vantorBannerResourceTypes = FromNumbers(v); }
  std::vector<int> vantorInterstitialResourceTypes_numbers() const { return ToNumbers(vantorInterstitialResourceTypes); }
  void vantorInterstitialResourceTypes_numbers(std::vector<int> v) { vantorInterstitialResourceTypes = FromNumbers(v); }
  std::vector<int> vantorFullScreenInterstitialResourceTypes_numbers() const { return ToNumbers(vantorFullScreenInterstitialResourceTypes); }
  void vantorFullScreenInterstitialResourceTypes_numbers(std::vector<int> v) { vantorFullScreenInterstitialResourceTypes = FromNumbers(v); }
  std::vector<int> vantorVideoResourceTypes_numbers() const { return ToNumbers(vantorVideoResourceTypes); }
  void vantorVideoResourceTypes_numbers(std::vector<int> v) { vantorVideoResourceTypes = FromNumbers(v); }
  std::vector<int> unVantorResourceTypes_numbers() const { return ToNumbers(unVantorResourceTypes); }
  void unVantorResourceTypes_numbers(std::vector<int> v) { unVantorResourceTypes = FromNumbers(v); }
  // Keeps order and duplicates, so a list turned into numbers and back by FromNumbers is
  // unchanged: types with the values 2, 0, 2 give those three numbers and return as the same three
  // types.
  static std::vector<int> ToNumbers(const ResourceTypes& t) {
    std::vector<int> out;
    for (auto x : t) out.push_back(static_cast<int>(x));
    return out;
  }
  static ResourceTypes FromNumbers(const std::vector<int>& v) {
    ResourceTypes out;
    // The cast is unchecked, so a number without a matching enumerator is carried on as it is.
    for (int x : v) out.push_back(static_cast<VantorResourceType>(x));
    return out;
  }

  // ------------------------------------------------------------ set-up
  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

  void Init(const std::string& locationZone, const std::string& deviceLanguage);
  // A full reset that keeps the country and language given earlier.
  void Init() { Init(true); }
  // True discards the flag, the broadcasts and the finished loaders and starts again from the flag
  // request. False keeps those three and fetches the lists anew.
  void Init(bool forceClearAll);

  // Not const because the first read fills the cached id. The reference points at the member, so a
  // caller that keeps it sees later changes.
  const std::string& bundle();
  void bundle(std::string value) { _bundle = std::move(value); }
  VantorPlatformType platform();
  // Passing Unknown makes the next platform() call detect the platform again.
  void platform(VantorPlatformType value) { _platform = value; }
  static VantorPlatformType DetectVantorPlayformType();
  std::string country() const;
  void country(const std::string& value);
  std::string lang() const;
  void lang(const std::string& value);
  bool cullInstalledGames() const { return _cullInstalledGames; }
  void cullInstalledGames(bool value);
  bool cullEmptyOfferWallReward() const { return _cullEmptyOfferWallReward; }
  void cullEmptyOfferWallReward(bool value);
  // Another name for the setter above, with the same log line and effect.
  void SetCullInstallFlag(bool cullFlag) { cullInstalledGames(cullFlag); }

  void SetDebug();
  // Changes the debug output for the class without touching the debugFlag of a manager.
  static void SetDebug(bool flag);
  static float NowTime();
  static std::string GetCurrentSceneName();
  bool inActioning() const;
  void ClampCacheResourceCount();
  // Asks without counting, so it has to be paired with AddRetryActionRecord, or the limit is never
  // reached.
  bool CheckCanRetryAction(const std::string& action, int maxRetryCount);
  void AddRetryActionRecord(const std::string& action);

  // ------------------------------------------------------------ switches
  bool enableVantor() const;
  void enableVantor(bool value);
  bool enableCashAd_Banner() const;
  bool enableCashAd_Interstitial() const;
  bool enableCashAd_RewardVideo() const;
  bool enableOfferWall() const;
  bool enableMoreGameInterstitial() const;
  bool enableRewardAdInterstitial() const;
  bool CheckAllowInterstitialAd(InterstitialAdPosition adPosition) const;
  // The offer-wall button may show (defined beside the offer wall).
  bool CheckAllowOfferWallButton();

  // ------------------------------------------------------------ start-up requests
  void RequestVantorFlagFromServer();
  void RequestVantorFlagSuccess(std::shared_ptr<VantorResponseBodyVantorFlag> reply);
  void RequestVantorFlagFail(const std::string& text);
  void SendGameStartEventToServer();
  void SendGameInstalledEventToServer();
  void RequestVantorListFromServer();
  // Also called directly, with no request made, when the flag has promotion switched off.
  void RequestVantorListFail(const std::string& text);
  void RequestVantorBroadcastsFromServer();

  // ------------------------------------------------------------ lists
  void RequestVantorListSuccess(std::shared_ptr<VantorResponseBodyOnVantorGames> reply);
  void RequestUnVantorListFromServer();
  void RequestUnVantorListSuccess(std::shared_ptr<VantorResponseBodyUnVantorGames> reply);
  void RequestUnVantorListFail(const std::string& text);
  void RequestAdditionResourceFromServer(const GameList& addition);
  void RequestAdditionResourceSuccess(std::shared_ptr<VantorResponseBodyVantorResources> reply);
  void RequestAdditionResourceFail(const std::string& text);
  std::shared_ptr<GetGameInfoRequest> GetVantorGameInfos(engine::GameObject* item, GameListCallback callback);
  std::shared_ptr<GetGameInfoRequest> GetUnVantorGameInfos(engine::GameObject* item, GameListCallback callback,
                                                           int startIndex);
  void InvokeVantorGameInfosCallback();
  void InvokeUnVantorGameInfosCallback();
  bool InvokeVantorGameInfosCallback(GetGameInfoRequest& request);
  bool InvokeUnVantorGameInfosCallback(GetGameInfoRequest& request);
  bool NeedLoadMore(int currentCount, int targetIndex, int targetCount) const;
  bool HasReachUnVantorListEnd() const { return unVantorGamesCurrentPage == -1; }
  void CheckAndRemoveInstallGames();
  void CullInstallBroadcastGame();
  static void RemoveInstallGameFromList(GameList& list, const std::string& gameid);
  static void CullUnMatchResourceTypesGameList(GameList& list, const ResourceTypes& types);
  static bool ContainTargetResourceTypes(InterfaceResourceInfo& info, const ResourceTypes& types);
  bool IsInstalled(const VantorGamePtr& gameInfo);
  bool IsInstalled(const std::string& gameUrl);
  VantorGamePtr GetGameInfoFromAllGameList(const std::string& gameId);
  // The static overload searches the lists it is given, so it needs no manager. The pointers refer
  // to the caller's lists, which must stay alive for the call.
  static VantorGamePtr GetGameInfoFromAllGameList(const std::string& gameId,
                                                  const std::vector<const GameList*>& lists);
  static int FindGameInfoListIndex(const GameList& list, const std::string& gameId);
  int GetAdditionGameIndex(const std::string& game_id) const;
  void RequestVantorBroadcastsSuccess(std::shared_ptr<VantorResponseBodyGameBroadcasts> reply);
  void RequestVantorBroadcastsFail(const std::string& text);
  VantorBroadcastPtr GetVantorBroadcastInfo(const VantorBroadcastPtr& preShowItem,
                                            const std::vector<VantorBroadcastType>* displayTypes);
  // The reference follows the member, which a full Init replaces. Code that needs the same
  // broadcasts for longer should copy the shared pointer.
  const std::shared_ptr<VantorResponseBodyGameBroadcasts>& vantorBroadcasts() const { return _vantorBroadcasts; }
  // Takes over the pointer without a null test, so the value must suit readers that dereference
  // it.
  void vantorBroadcasts(std::shared_ptr<VantorResponseBodyGameBroadcasts> value) {
    _vantorBroadcasts = std::move(value);
  }

  // ------------------------------------------------------------ readiness and downloads
  bool IsVantorBannerReady();
  bool IsVantorInterstitialReady();
  bool IsVantorFullScreenInterstitialReady();
  bool IsVantorVideoReady();
  // The short overloads of the Get...Info methods ask for a game whose resources are ready, by
  // passing true for requireReady.
  VantorGamePtr GetVantorBannerInfo(const VantorGamePtr& cullItem) { return GetVantorBannerInfo(true, cullItem); }
  VantorGamePtr GetVantorBannerInfo(bool requireReady, const VantorGamePtr& cullItem);
  VantorGamePtr GetVantorInterstitialInfo(const VantorGamePtr& cullItem) {
    return GetVantorInterstitialInfo(true, cullItem);
  }
  VantorGamePtr GetVantorInterstitialInfo(bool requireReady, const VantorGamePtr& cullItem);
  VantorGamePtr GetVantorFullScreenInterstitialInfo(const VantorGamePtr& cullItem) {
    return GetVantorFullScreenInterstitialInfo(true, cullItem);
  }
  VantorGamePtr GetVantorFullScreenInterstitialInfo(bool requireReady, const VantorGamePtr& cullItem);
  VantorGamePtr GetVantorVideoInfo(const VantorGamePtr& cullItem) { return GetVantorVideoInfo(true, cullItem); }
  VantorGamePtr GetVantorVideoInfo(bool requireReady, const VantorGamePtr& cullItem);
  // The target is a reference to the caller's own pointer, so the method can fill or replace it
  // and the caller can hand the same one in again.
  bool IsVantorResourceReady(std::shared_ptr<VantorResourceReadyInfo>& target, ResourceTypes& resourceTypes);
  VantorGamePtr GetVantorResourceInfo(std::shared_ptr<VantorResourceReadyInfo>& target, ResourceTypes& resourceTypes,
                                      const VantorGamePtr& cullItem) {
    return GetVantorResourceInfo(target, true, resourceTypes, cullItem);
  }
  VantorGamePtr GetVantorResourceInfo(std::shared_ptr<VantorResourceReadyInfo>& target, bool requireReady,
                                      ResourceTypes& resourceTypes, const VantorGamePtr& cullItem);
  bool IsVantorResourceReady(int gameCount, const ResourceTypes& resourceTypes);
  void CheckTargetTypeGroup(std::shared_ptr<VantorResourceReadyInfo>& target, ResourceTypes& resourceTypes);
  std::shared_ptr<VantorResourceReadyInfo> ChechAndGetVantorGameReadyInfo(ResourceTypes& resourceTypes);
  static bool CheckSameResourceTypesArray(const ResourceTypes& a, const ResourceTypes& b);
  VantorGamePtr GetVantorInfo(bool requireReady, const VantorGamePtr& cullItem, int limitPreLoadCount,
                              const GameList& allGames, GameList& readyGames, const ResourceTypes& types);
  void CheckResourceReady(GameList& readyGames, const GameList& allGames, int limitPreLoadCount,
                          const ResourceTypes& types);
  static VantorGamePtr GetRandomGamsInfo(const GameList& games, const VantorGamePtr& cullItem);
  bool IsResourceReady(bool forceLoad, const VantorGamePtr& game, const ResourceTypes& types);
  bool IsResourceReady(bool forceLoad, const VantorResourceInfoPtr& resourceInfo);
  VantorResourceInfoLoaderPtr GetResourceLoader(bool forceLoad, const VantorResourceInfoPtr& resourceInfo);
  // Starts without delay, whereas a reload after a failure goes through
  // StartReLoadFailResourceDatas.
  void StartLoadResourceDatas(const VantorResourceInfoLoaderPtr& infoLoader) { StartLoadResourceDatas(infoLoader, 0); }
  void StartLoadResourceDatas(const VantorResourceInfoLoaderPtr& infoLoader, float delay);
  void StartReLoadFailResourceDatas(const VantorResourceInfoLoaderPtr& infoLoader) {
    // The setting is an int and the delay a float, hence the cast: the default of 10 is passed as
    // 10.0.
    StartLoadResourceDatas(infoLoader, static_cast<float>(failReconnectDelay));
  }
  void EndLoadResourceDatas(const VantorResourceInfoLoaderPtr& infoLoader);
  // The plain form does not ask for failed loaders to be loaded again.
  void StartLoadNextResourceDatas() { StartLoadNextResourceDatas(false); }
  void StartLoadNextResourceDatas(bool reloadFail);
  bool CheckExpireResourceUrl(const engine::WebRequest& request) const;
  void AddExpireResourceUrl(const VantorResourceInfoLoaderPtr& infoLoader);
  void AddNewResourceLoad(VantorResourceType type);
  void CheckAutoFreshResourceReadyGameList();
  void FreshResourceReadyGameList(bool forceFresh);
  static bool ContainOneTargetResourceType(const ResourceTypes& targetTypes, const ResourceTypes& types);

  // ------------------------------------------------------------ events and statistics
  // A card's impression or click: its game and the ids of the resources it shows.
  void AddDisplayedEvent(const VantorGamePtr& game, const std::vector<std::string>& resourceIds,
                         bool checkSendCondition = false);
  void AddClickEvent(const VantorGamePtr& game, const std::vector<std::string>& resourceIds,
                     bool isOfferWallItem = false);
  void AddVantorEvents(std::vector<VantorEventBodyVantorIDs>& list, const VantorGamePtr& game,
                       const std::vector<std::string>& resourceIds);
  void CheckSendClickEventToServer();
  void CheckSendDisplayedEventToServer();
  void CheckAutoSendDelayEvents();
  void CheckAddInnerInstallOtherAndClickEvent(const VantorGamePtr& gameInfo, const std::string& broadcast_Id);
  void SendBroadcastClickEvent(const VantorBroadcastPtr& broadcastInfo);
  void CheckAddBroadcastClickEvent(const std::string& broadcast_Id);
  void SendBroadcastDisplayEvent(const VantorBroadcastPtr& broadcastInfo);
  void CheckSendFirstClickAndEachClickEvent();
  void SendGameInnerFirstClickEvent(const InnerInstallOtherRecordData::Ptr& data);
  void SendGameInnerEachClickEvent(const InnerInstallOtherRecordData::Ptr& data);
  void CheckSendInnerInstallOtherEvent();
  void SendFavoriteTagEventToServer(const VantorGamePtr& gameInfo);

  // ------------------------------------------------------------ house ads and pages
  // (VantorManagerHouseAds.cpp) The house banner, the two house
  // interstitials, the more-games window and the store pages.
  engine::Ref<VantorBanner> currentVantorBannerItem;
  engine::Ref<VantorInterstital> currentVantorInterstital;
  engine::Ref<VantorFullScreenInterstital> currentVantorFullScreenInterstital;
  // The tabbed more-games window's component (type "VantorMoregames").
  engine::Ref<engine::Component> currentVantorMoregames;

  static bool bannerLoaded();
  static bool IsInShowingBanner();
  bool CheckIsLockBanner();
  void ClearNullLockBannerItems();
  // Passes the class-wide object itself and not a copy, so the method called may find that its
  // options and preBannerShowOptions are the same object.
  void ShowBannerAd() { ShowBannerAd(preBannerShowOptions); }
  void ShowBannerAd(const VantorBannerShowOptions& options);
  void HideBannerAd();
  void DestroyBannerAd();
  // Loading with one argument is the same as showing, and the overload with hide is the way to ask
  // for a hidden banner.
  void LoadBanner(const VantorBannerShowOptions& options) { ShowBannerAd(options); }
  void LoadBanner(const VantorBannerShowOptions& options, bool hide);
  static void LockBanner(engine::GameObject* item);
  static void UnLockBanner(engine::GameObject* item);
  static bool CompareShowOptions(const VantorBannerShowOptions& option1, const VantorBannerShowOptions& option2);
  static void CopyShowOptions(VantorBannerShowOptions& oldOption, const VantorBannerShowOptions& value);
  static std::string GetOptionsInfo(const VantorBannerShowOptions& options);
  void ShowInterstitialAds();
  void ShowFullScreenInterstitialAds();
  bool InShowingInterstitalTypeVantorItem() const;
  bool OpenVantorMoreGames(bool isPublisher);
  bool InShowingVantorMoregames() const;
  static bool IsInDisplaying(const engine::Component* item);
  bool OpenGameMarketPage();
  int vantorGamesCount() const;
  // Relies on vantorGamesCount, so a list that arrived empty counts as not loaded.
  bool hasLoadVantorGameList() const { return vantorGamesCount() > 0; }
  // Destroys the banner, the interstitials and the more-games window (Init).
  void DestroyHouseItems();

  // Runs a callback handed to the library; errors are caught and logged.
  static void Guard(const char* what, const std::function<void()>& action);

 private:
  // One routine serves clicks and impressions. The time and both lists come in by reference so
  // that it works on the caller's own pair, and the last argument says which kind it is.
  void CheckSendVantorEventsToServer(float& nextSendTime, float offset, std::vector<VantorEventBodyVantorIDs>& current,
                                     std::vector<VantorEventBodyVantorIDs>& inSending, bool click);
  void ReplaceInstalledFromPage(GameList& page);
  bool HasLoadingRoom() const;
  // The loader is taken by value so that the coroutine owns a share of it while suspended. A
  // reference could outlive the caller's pointer.
  engine::Coroutine LoadResourceDatas(VantorResourceInfoLoaderPtr infoLoader, float delay);

  // Empty until first read, when bundle() fills it. Instance clears an id that came with a newly
  // made manager.
  std::string _bundle;
  VantorPlatformType _platform = VantorPlatformType::Unknown;
  std::string _country = unknownCountryOrLang;
  std::string _lang = unknownCountryOrLang;
  // Both culling switches start on, and neither Init nor ResetStatics changes them.
  bool _cullInstalledGames = true;
  bool _cullEmptyOfferWallReward = true;
  // Starts as an empty object so that readers have something to look at before the first reply. A
  // partial Init keeps the current one.
  std::shared_ptr<VantorResponseBodyGameBroadcasts> _vantorBroadcasts =
      std::make_shared<VantorResponseBodyGameBroadcasts>();
  // The callers' callbacks of the requests for the other games, which also
  // take the end marker (no list).
  std::map<GetGameInfoRequest*, std::shared_ptr<GameListCallback>> endMarkers_;
  // Starts far in the past, so the time elapsed since it exceeds minExpiresReloadInterval from the
  // beginning: at a clock of 3 the difference is about a billion against 60.
  float lastExpiresReloadTime_ = -1e9f;
  // Bumped by Init: a download sequence of an older generation does nothing.
  int generation_ = 0;
};

}  // namespace VantorSystem
