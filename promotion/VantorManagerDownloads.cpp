// Resource readiness of the manager's kinds of items, the random pick, and
// the download queue (at most maxResourceLoading at once, a waiting list,
// failed and expired downloads).
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Random.h"
#include "engine/net/WebRequest.h"
#include "engine/runtime/Time.h"
#include "promotion/VantorCache.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorSystemManagers.h"

namespace VantorSystem {

// ------------------------------------------------------------------ one resource, one game

bool VantorSystemManagers::IsResourceReady(bool forceLoad, const VantorResourceInfoPtr& resourceInfo) {
  if (!resourceInfo) return false;
  auto loader = GetResourceLoader(forceLoad, resourceInfo);
  return loader && loader->state == VantorResourceInfoLoaderState::Success;
}

// A null game is not ready, while an empty type list leaves the answer true. With forceLoad false,
// resources that have no loader yet count as missing and get none.
bool VantorSystemManagers::IsResourceReady(bool forceLoad, const VantorGamePtr& game, const ResourceTypes& types) {
  if (!game) return false;
  bool ready = true;
  // Every type is asked for, so that every missing download starts.
  for (auto t : types)
    if (!IsResourceReady(forceLoad, game->GetResource(t, false))) ready = false;
  return ready;
}

// Looks the loader up in the list of its resource type. Asking is what drives the downloads: a
// known loader that has not succeeded is started or queued again by this call, even with forceLoad
// false. forceLoad only decides whether a resource without a loader gets one; if it may not, the
// answer is null.
VantorResourceInfoLoaderPtr VantorSystemManagers::GetResourceLoader(bool forceLoad,
                                                                    const VantorResourceInfoPtr& resourceInfo) {
  if (!resourceInfo) return nullptr;
  auto& loaders = VantorResourceInfoLoaderArray::GetLoaders(items, resourceInfo->resource_type);
  int index = VantorResourceInfoLoader::IndexOf(loaders, resourceInfo);
  if (index >= 0) {
    VantorResourceInfoLoaderPtr loader = loaders[index];
    // A different md5 on a known resource means new content. A loader with a request on its way is
    // left alone, because the running coroutine still reads its resourceInfo and writes its state;
    // the difference is found again at a later call.
    if (loader->resourceInfo && loader->resourceInfo->md5 != resourceInfo->md5 && !loader->InRequesting()) {
      // The server changed the file: forget the old download.
      VantorResourceInfoLoader::RemoveWithCheck(waitingInfoLoaderList, loader);
      loader->ResetInfo(resourceInfo);
    }
    // Returns at once for a loader that is done or already holds a slot, so readiness can be asked
    // for often.
    StartLoadResourceDatas(loader);
    return loader;
  }
  if (!forceLoad) return nullptr;
  auto loader = std::make_shared<VantorResourceInfoLoader>(resourceInfo);
  // Listed before the start, so that the next request for this resource finds this loader and does
  // not make a second one.
  VantorResourceInfoLoaderArray::GetLoaders(items, resourceInfo->resource_type).push_back(loader);
  StartLoadResourceDatas(loader);
  return loader;
}

// ------------------------------------------------------------------ queue

bool VantorSystemManagers::HasLoadingRoom() const {
  // Zero or less means no limit. With a limit of 3, two running downloads leave room and three do
  // not.
  return maxResourceLoading <= 0 || static_cast<int>(inRequestingInfoLoaderList.size()) < maxResourceLoading;
}

// Moves a loader into the requesting list and starts it, or parks it in the waiting list when all
// slots are taken. A loader in the requesting list holds one slot until EndLoadResourceDatas takes
// it out. A failed loader is not turned away here, so asking for its resource again is also what
// retries it.
void VantorSystemManagers::StartLoadResourceDatas(const VantorResourceInfoLoaderPtr& infoLoader, float delay) {
  if (!infoLoader) return;
  if (infoLoader->state == VantorResourceInfoLoaderState::Success) return;
  // The state alone does not tell enough: a parked loader is marked DelayInRequesting, and so is
  // one that sits out its delay. Only the requesting list shows which of them holds a slot, and a
  // parked one must be able to go on from here.
  if (infoLoader->InRequesting() && VantorResourceInfoLoader::Contains(inRequestingInfoLoaderList, infoLoader)) return;
  if (HasLoadingRoom()) {
    VantorResourceInfoLoader::RemoveWithCheck(waitingInfoLoaderList, infoLoader);
    // The slot is taken before the coroutine starts, so that further starts in the same frame
    // already count it in HasLoadingRoom.
    VantorResourceInfoLoader::AddWithCheck(inRequestingInfoLoaderList, infoLoader);
    StartCoroutine(LoadResourceDatas(infoLoader, delay));
  } else {
    infoLoader->state = VantorResourceInfoLoaderState::DelayInRequesting;
    VantorResourceInfoLoader::AddWithCheck(waitingInfoLoaderList, infoLoader);
  }
}

// Takes the pointer by value, so the coroutine keeps the loader alive across its waits. Attempt 0
// reads the cache file and attempt 1 the link; without a cache path the loop begins at 1.
// Afterwards the order is fixed: note the type for the ready lists, free the slot, count an
// expired link, start the next in line.
engine::Coroutine VantorSystemManagers::LoadResourceDatas(VantorResourceInfoLoaderPtr infoLoader, float delay) {
  if (delay > 0) {
    infoLoader->state = VantorResourceInfoLoaderState::DelayInRequesting;
    co_await engine::WaitForSeconds(delay);
  }
  infoLoader->state = VantorResourceInfoLoaderState::InRequesting;
  std::string cached = infoLoader->GetCachesDirFilePath();
  bool expired = false;
  // A cached copy first; one that cannot be used is deleted and the
  // resource is fetched from its link instead (never re-read for ever).
  for (int attempt = cached.empty() ? 1 : 0; attempt < 2; ++attempt) {
    // One leading slash is cut before the join: "/data/a.png" becomes the prefix followed by
    // "data/a.png".
    std::string url = attempt == 0 ? std::string(VantorCache::filePathHead) +
                                         (cached.starts_with('/') ? cached.substr(1) : cached)
                                   : infoLoader->resourceInfo->url;
    engine::WebRequest www = engine::WebRequest::Get(url);
    www.SendWebRequest();
    // A plain pointer is enough for the lambda, since the request is a local of the coroutine and
    // outlives the wait.
    engine::WebRequest* w = &www;
    co_await engine::WaitUntil([w] { return w->isDone(); });
    // A reply without an error but also without bytes counts as a failure.
    bool got = www.error().empty() && !www.data().empty();
    // The state tested below is the one this call leaves behind; null stands for a request that
    // brought nothing usable.
    infoLoader->SetData(got ? &www.data() : nullptr);
    // Only a link can expire, not the cache file. The reply has to be read before Dispose gives
    // the request up.
    if (attempt == 1) expired = CheckExpireResourceUrl(www);
    www.Dispose();
    if (infoLoader->state == VantorResourceInfoLoaderState::Success) break;
    if (attempt == 0) {
      VantorDebug::LogWarning("Cached resource unreadable, removed and downloaded again:" + cached);
      // With an error code the removal does not throw for a file that cannot be deleted, and the
      // loop still goes on to the link.
      std::error_code ec;
      std::filesystem::remove(cached, ec);
      // The loader keeps its slot for the second attempt, so its state has to say so. Left as
      // failed, it would pass the early return in StartLoadResourceDatas, and a second coroutine
      // could start for it during the wait.
      infoLoader->state = VantorResourceInfoLoaderState::InRequesting;
    }
  }
  // Only a success is noted; the periodic refresh then checks the kinds of items that use this
  // type.
  if (infoLoader->state == VantorResourceInfoLoaderState::Success) AddNewResourceLoad(infoLoader->resourceInfo->resource_type);
  // Has to come before the next start: while a full requesting list has not shrunk, HasLoadingRoom
  // finds no room and the queue would stand still.
  EndLoadResourceDatas(infoLoader);
  if (expired) AddExpireResourceUrl(infoLoader);
  // An expired link does not hold up the queue either.
  StartLoadNextResourceDatas(false);
}

// Frees the slot of a finished loader. A failed one also goes to the front of the waiting list,
// where StartLoadNextResourceDatas(true) picks it first and StartLoadNextResourceDatas(false)
// passes it over. In any other state nothing happens and the slot stays taken.
void VantorSystemManagers::EndLoadResourceDatas(const VantorResourceInfoLoaderPtr& infoLoader) {
  if (!infoLoader) return;
  if (infoLoader->state != VantorResourceInfoLoaderState::Success &&
      infoLoader->state != VantorResourceInfoLoaderState::Failed)
    return;
  if (infoLoader->state == VantorResourceInfoLoaderState::Failed &&
      !VantorResourceInfoLoader::Contains(waitingInfoLoaderList, infoLoader))
    waitingInfoLoaderList.insert(waitingInfoLoaderList.begin(), infoLoader);
  VantorResourceInfoLoader::RemoveWithCheck(inRequestingInfoLoaderList, infoLoader);
}

// Starts at most one loader, so each finished download brings on one successor. With reloadFail
// the front of the list is taken whatever its state.
void VantorSystemManagers::StartLoadNextResourceDatas(bool reloadFail) {
  if (waitingInfoLoaderList.empty() || !HasLoadingRoom()) return;
  // Held by value and not as a reference into the list: StartLoadResourceDatas takes the entry out
  // of that very list while it still uses its argument.
  VantorResourceInfoLoaderPtr next;
  if (reloadFail) {
    next = waitingInfoLoaderList.front();
  } else {
    // Failed downloads are passed over (they wait until asked for again);
    // the first waiting one that has not failed starts, however many failed
    // ones lie ahead of it.
    for (const auto& l : waitingInfoLoaderList)
      if (l->state != VantorResourceInfoLoaderState::Failed) {
        next = l;
        break;
      }
    // With failed A and B ahead of waiting C and D the list becomes C, D, A, B, so the next search
    // finds a startable one at the front. The stable form keeps the order within both groups.
    if (next && waitingInfoLoaderList.front() != next) {
      // The failed ones move behind the rest.
      std::stable_partition(waitingInfoLoaderList.begin(), waitingInfoLoaderList.end(), [](const auto& l) {
        return l->state != VantorResourceInfoLoaderState::Failed;
      });
    }
  }
  if (next) StartLoadResourceDatas(next);
}

// Both signs are needed, the code in the error and the key word in the reply text. The code with
// some other text stays an ordinary failure.
bool VantorSystemManagers::CheckExpireResourceUrl(const engine::WebRequest& request) const {
  const std::string& error = request.error();
  return !error.empty() && error.find(expireErrorCode) != std::string::npos &&
         std::string(request.text()).find(expireErrorKeyWord) != std::string::npos;
}

void VantorSystemManagers::AddExpireResourceUrl(const VantorResourceInfoLoaderPtr& infoLoader) {
  VantorResourceInfoLoader::AddWithCheck(expiresUrlInfoLoaderList, infoLoader);
  // The threshold is at least one: a setting of 0 reloads at the first expired link, while with 5
  // the first four listed loaders are only collected.
  if (static_cast<int>(expiresUrlInfoLoaderList.size()) < std::max(1, maxExpiresResourceUrlCount)) return;
  // Reloading the lists gives fresh links; at most once per interval, so a
  // server that keeps handing out dead links is not asked in a loop.
  if (NowTime() - lastExpiresReloadTime_ < minExpiresReloadInterval) {
    VantorDebug::LogWarning("Expired resource links again; lists were reloaded moments ago, waiting");
    return;
  }
  // Set before Init, so that links which expire during the reload already meet the interval.
  lastExpiresReloadTime_ = NowTime();
  VantorDebug::LogWarning("Expired resource links: " + std::to_string(expiresUrlInfoLoaderList.size()) +
                          ", reloading the lists");
  Init(false);
}

// ------------------------------------------------------------------ ready lists and pick

void VantorSystemManagers::CheckResourceReady(GameList& readyGames, const GameList& allGames, int limitPreLoadCount,
                                              const ResourceTypes& types) {
  // Equal sizes are taken to mean that every game is ready, which spares the scan; two empty lists
  // end here too.
  if (readyGames.size() == allGames.size()) return;
  // Built anew in the order of allGames, so readiness is judged again for each game instead of
  // being added to.
  readyGames.clear();
  for (std::size_t i = 0; i < allGames.size(); ++i) {
    // The limit counts positions in the list, not ready games. With 3, the games at 0, 1 and 2 may
    // get new loaders; the game at 3 becomes ready only through loaders that already exist. Zero
    // or less lets every game load.
    bool force = limitPreLoadCount <= 0 || static_cast<int>(i) < limitPreLoadCount;
    if (IsResourceReady(force, allGames[i], types)) readyGames.push_back(allGames[i]);
  }
}

// Brings the ready list up to date first, so asking for a game can also start missing downloads.
// With requireReady an empty ready list gives null. Without it the pick falls back to all games,
// and the one returned may still lack resources; a single ready game is enough to end that
// fallback.
VantorGamePtr VantorSystemManagers::GetVantorInfo(bool requireReady, const VantorGamePtr& cullItem,
                                                  int limitPreLoadCount, const GameList& allGames,
                                                  GameList& readyGames, const ResourceTypes& types) {
  CheckResourceReady(readyGames, allGames, limitPreLoadCount, types);
  const GameList& pool = (!requireReady && readyGames.empty()) ? allGames : readyGames;
  return GetRandomGamsInfo(pool, cullItem);
}

VantorGamePtr VantorSystemManagers::GetRandomGamsInfo(const GameList& games, const VantorGamePtr& cullItem) {
  if (games.empty()) return nullptr;
  // The only game is handed out even if it is cullItem, since there is no other to offer.
  if (games.size() == 1) return games[0];
  // The erase below works on a copy, because games may be a kind's ready list or the full list.
  temp_Cache_randomGamesList = games;
  if (cullItem && !cullItem->game_id.empty()) {
    auto it = std::find_if(temp_Cache_randomGamesList.begin(), temp_Cache_randomGamesList.end(),
                           [&](const VantorGamePtr& g) { return g && g->game_id == cullItem->game_id; });
    // With A, B, C and cullItem B the draw is between A and C. Only the first match is taken out.
    if (it != temp_Cache_randomGamesList.end()) temp_Cache_randomGamesList.erase(it);
  }
  int n = static_cast<int>(temp_Cache_randomGamesList.size());
  if (n == 0) return nullptr;
  // The range is a whole multiple of n and the modulo brings the draw back into bounds: with n =
  // 3, a draw of 250 gives index 1.
  int r = engine::Random::Range(0, n * 100);
  return temp_Cache_randomGamesList[r % n];
}

namespace {
// Common part of the four kind queries. A ready list with entries answers without a scan; only an
// empty one makes the getter look for a game.
bool KindReady(VantorSystemManagers& m, const GameList& ready, const std::function<VantorGamePtr()>& getter) {
  if (!m.enableVantor()) return false;
  if (!ready.empty()) return true;
  return getter() != nullptr;
}
}  // namespace

bool VantorSystemManagers::IsVantorBannerReady() {
  return KindReady(*this, vantorBannerResourceReadyGames, [this] { return GetVantorBannerInfo(nullptr); });
}
bool VantorSystemManagers::IsVantorInterstitialReady() {
  return KindReady(*this, vantorInterstitialResourceReadyGames, [this] { return GetVantorInterstitialInfo(nullptr); });
}
bool VantorSystemManagers::IsVantorFullScreenInterstitialReady() {
  return KindReady(*this, vantorFullScreenInterstitialResourceReadyGames,
                   [this] { return GetVantorFullScreenInterstitialInfo(nullptr); });
}
bool VantorSystemManagers::IsVantorVideoReady() {
  return KindReady(*this, vantorVideoResourceReadyGames, [this] { return GetVantorVideoInfo(nullptr); });
}

// The limit of 0 lets every game load its banner resources, whereas the other three kinds are
// bounded by preLoadVantorInterstitialResourceCount.
VantorGamePtr VantorSystemManagers::GetVantorBannerInfo(bool requireReady, const VantorGamePtr& cullItem) {
  return GetVantorInfo(requireReady, cullItem, 0, vantorGames, vantorBannerResourceReadyGames,
                       vantorBannerResourceTypes);
}
VantorGamePtr VantorSystemManagers::GetVantorInterstitialInfo(bool requireReady, const VantorGamePtr& cullItem) {
  return GetVantorInfo(requireReady, cullItem, preLoadVantorInterstitialResourceCount, vantorInterstitialGames,
                       vantorInterstitialResourceReadyGames, vantorInterstitialResourceTypes);
}
VantorGamePtr VantorSystemManagers::GetVantorFullScreenInterstitialInfo(bool requireReady,
                                                                        const VantorGamePtr& cullItem) {
  return GetVantorInfo(requireReady, cullItem, preLoadVantorInterstitialResourceCount,
                       vantorFullScreenInterstitialGames, vantorFullScreenInterstitialResourceReadyGames,
                       vantorFullScreenInterstitialResourceTypes);
}
VantorGamePtr VantorSystemManagers::GetVantorVideoInfo(bool requireReady, const VantorGamePtr& cullItem) {
  return GetVantorInfo(requireReady, cullItem, preLoadVantorInterstitialResourceCount, vantorVideoGames,
                       vantorVideoResourceReadyGames, vantorVideoResourceTypes);
}

// Readiness for a free combination of resource types. The target is the caller's handle on a
// shared group: it is replaced when it does not fit the types asked for, and resourceTypes may
// come back sorted.
bool VantorSystemManagers::IsVantorResourceReady(std::shared_ptr<VantorResourceReadyInfo>& target,
                                                 ResourceTypes& resourceTypes) {
  if (resourceTypes.empty() || !enableVantor()) return false;
  CheckTargetTypeGroup(target, resourceTypes);
  if (!target) return false;
  if (!target->resourceReadyGames.empty()) return true;
  return GetVantorResourceInfo(target, resourceTypes, nullptr) != nullptr;
}

VantorGamePtr VantorSystemManagers::GetVantorResourceInfo(std::shared_ptr<VantorResourceReadyInfo>& target,
                                                          bool requireReady, ResourceTypes& resourceTypes,
                                                          const VantorGamePtr& cullItem) {
  CheckTargetTypeGroup(target, resourceTypes);
  if (!target) return nullptr;
  // The group brings its own ready list, so all callers with the same set of types share one.
  return GetVantorInfo(requireReady, cullItem, preLoadVantorInterstitialResourceCount, vantorGames,
                       target->resourceReadyGames, target->resourceTypes);
}

// Keeps the caller's group while it fits and searches only otherwise. An unsorted request misses a
// sorted group here, is sorted by the lookup and matches directly the next time.
void VantorSystemManagers::CheckTargetTypeGroup(std::shared_ptr<VantorResourceReadyInfo>& target,
                                                ResourceTypes& resourceTypes) {
  if (!target || !CheckSameResourceTypesArray(target->resourceTypes, resourceTypes))
    target = ChechAndGetVantorGameReadyInfo(resourceTypes);
}

std::shared_ptr<VantorResourceReadyInfo> VantorSystemManagers::ChechAndGetVantorGameReadyInfo(
    ResourceTypes& resourceTypes) {
  if (resourceTypes.empty()) return nullptr;
  // Sorts the caller's own array, because groups are compared element by element: the types B, A
  // and A, B have to lead to the same group.
  if (resourceTypes.size() >= 2) std::sort(resourceTypes.begin(), resourceTypes.end());
  std::shared_ptr<VantorResourceReadyInfo> found;
  for (const auto& g : unSpeicalItemResourceReadyInfoList)
    if (g && CheckSameResourceTypesArray(g->resourceTypes, resourceTypes)) found = g;
  if (found) return found;
  auto group = std::make_shared<VantorResourceReadyInfo>();
  group->resourceTypes = resourceTypes;
  // Registered at once, so that the next request for these types finds this group. The list and
  // the callers own it together.
  unSpeicalItemResourceReadyInfoList.push_back(group);
  return group;
}

// Order and repeats count, so A, A differs from A.
bool VantorSystemManagers::CheckSameResourceTypesArray(const ResourceTypes& a, const ResourceTypes& b) {
  return a == b;
}

// Bypasses the ready lists and stops at the game that completes the count, so games behind it are
// not asked for and start no download here. A gameCount of zero or less still needs one ready
// game, as the comparison is made only after one is found.
bool VantorSystemManagers::IsVantorResourceReady(int gameCount, const ResourceTypes& resourceTypes) {
  int ready = 0;
  for (const auto& g : vantorGames) {
    if (IsResourceReady(true, g, resourceTypes) && ++ready >= gameCount) return true;
  }
  return false;
}

// ------------------------------------------------------------------ periodic refresh

void VantorSystemManagers::AddNewResourceLoad(VantorResourceType type) {
  // Each type is noted once, however many downloads of it finish before the next refresh.
  if (std::find(requireAutoFreshResourceTypes.begin(), requireAutoFreshResourceTypes.end(), type) ==
      requireAutoFreshResourceTypes.end())
    requireAutoFreshResourceTypes.push_back(type);
}

void VantorSystemManagers::CheckAutoFreshResourceReadyGameList() {
  if (requireAutoFreshResourceTypes.empty()) return;
  // The countdown runs only while a type is pending, and in unscaled time, so a paused game still
  // refreshes. With an interval of 2 it stands at 2 after a refresh, and the next new type waits
  // those 2 seconds.
  if (autoFreshResourceTypeTimeLeft > 0) autoFreshResourceTypeTimeLeft -= engine::Time::unscaledDeltaTime();
  if (autoFreshResourceTypeTimeLeft <= 0) {
    autoFreshResourceTypeTimeLeft = autoFreshResourceTypeTimeInterval;
    FreshResourceReadyGameList(false);
  }
}

void VantorSystemManagers::FreshResourceReadyGameList(bool forceFresh) {
  // A copy, so that all four kinds are tested against the same types even if a check below adds to
  // the member list.
  auto pending = requireAutoFreshResourceTypes;
  // Called for its effect, the answer is not used: an empty ready list makes it look for a game,
  // which is how finished downloads are noticed.
  if (forceFresh || ContainOneTargetResourceType(pending, vantorBannerResourceTypes)) IsVantorBannerReady();
  if (forceFresh || ContainOneTargetResourceType(pending, vantorInterstitialResourceTypes))
    IsVantorInterstitialReady();
  if (forceFresh || ContainOneTargetResourceType(pending, vantorFullScreenInterstitialResourceTypes))
    IsVantorFullScreenInterstitialReady();
  if (forceFresh || ContainOneTargetResourceType(pending, vantorVideoResourceTypes)) IsVantorVideoReady();
  requireAutoFreshResourceTypes.clear();
}

// True if the two lists share at least one type; an empty list on either side gives false.
bool VantorSystemManagers::ContainOneTargetResourceType(const ResourceTypes& targetTypes, const ResourceTypes& types) {
  for (auto t : types)
    if (std::find(targetTypes.begin(), targetTypes.end(), t) != targetTypes.end()) return true;
  return false;
}

}  // namespace VantorSystem
