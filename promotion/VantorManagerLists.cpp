// The manager's game lists: the advertised games and their per-kind lists,
// the publisher's other games page by page, the replacement of installed
// advertised games, the widgets' list requests and the news list.
#include <algorithm>

#include "engine/core/Format.h"
#include "promotion/JsonCustom.h"
#include "promotion/ServerConnector.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorPlatform.h"
#include "promotion/VantorSystemManagers.h"

namespace VantorSystem {

namespace {
// Log helper that accepts a null game, so the replacement messages can name both sides without a
// check of their own.
std::string Text(const VantorGamePtr& g) { return g ? g->ToString() : std::string("null"); }
}  // namespace

// ------------------------------------------------------------------ helpers

bool VantorSystemManagers::IsInstalled(const std::string& gameUrl) {
  // The simulated percentage counts only while simulateInstallInEditor is set, and otherwise 0 is
  // passed. CheckAndRemoveInstallGames clears that flag after its scan, so later calls here pass
  // 0.
  return VantorPlatform::IsInstalled(platform(), gameUrl, simulateInstallInEditor ? simulateInstallPercent : 0.0f);
}

bool VantorSystemManagers::IsInstalled(const VantorGamePtr& gameInfo) {
  return gameInfo && IsInstalled(gameInfo->url);
}

// Requires every listed type, not just one of them. An empty type list therefore accepts any game
// or reply entry.
bool VantorSystemManagers::ContainTargetResourceTypes(InterfaceResourceInfo& info, const ResourceTypes& types) {
  for (auto t : types)
    if (!info.GetResource(t, true)) return false;
  return true;
}

void VantorSystemManagers::CullUnMatchResourceTypesGameList(GameList& list, const ResourceTypes& types) {
  // Null entries go out together with the unsuitable games, so code that runs after a cull may
  // dereference what is left.
  std::erase_if(list, [&](const VantorGamePtr& g) { return !g || !ContainTargetResourceTypes(*g, types); });
}

// Gives the first match or -1. Null entries are stepped over but still count as positions, so the
// result can index the same list directly.
int VantorSystemManagers::FindGameInfoListIndex(const GameList& list, const std::string& gameId) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->game_id == gameId) return static_cast<int>(i);
  return -1;
}

// The index has a second use: vantorGames_Addition[i] is the candidate meant to stand in for
// vantorGames_Installed[i], so a position found here also names the installed game being replaced.
int VantorSystemManagers::GetAdditionGameIndex(const std::string& game_id) const {
  return FindGameInfoListIndex(vantorGames_Addition, game_id);
}

// Removes every entry with this id, duplicates included. Null entries are kept.
void VantorSystemManagers::RemoveInstallGameFromList(GameList& list, const std::string& gameid) {
  std::erase_if(list, [&](const VantorGamePtr& g) { return g && g->game_id == gameid; });
}

// The advertised list is searched first, so a game that is in both lists is returned from there.
VantorGamePtr VantorSystemManagers::GetGameInfoFromAllGameList(const std::string& gameId) {
  return GetGameInfoFromAllGameList(gameId, {&vantorGames, &unVantorGames});
}

VantorGamePtr VantorSystemManagers::GetGameInfoFromAllGameList(const std::string& gameId,
                                                               const std::vector<const GameList*>& lists) {
  for (const GameList* l : lists) {
    if (!l) continue;
    int i = FindGameInfoListIndex(*l, gameId);
    if (i >= 0) return (*l)[i];
  }
  return nullptr;
}

// ------------------------------------------------------------------ advertised list

void VantorSystemManagers::RequestVantorListSuccess(std::shared_ptr<VantorResponseBodyOnVantorGames> reply) {
  if (!reply) return;
  try {
    // The lists below hold shared pointers to the reply's own game objects. A change to a game,
    // such as new resources, is therefore seen through every list that contains it.
    vantorGamesInfo = reply;
    vantorGames.clear();
    vantorGames_Installed.clear();
    reply->SetVantorGameList(vantorGames);
    VantorDebug::PrintMessage("RequestVantorListSuccess:" + reply->ResponeState() +
                              ", game count:" + std::to_string(vantorGames.size()));
    if (cullInstalledGames()) {
      // Installed games are moved rather than dropped, because their number and order decide how
      // many replacements are taken from the other games. With A, B, C advertised and B installed,
      // vantorGames becomes A, C and vantorGames_Installed becomes B.
      for (auto it = vantorGames.begin(); it != vantorGames.end();) {
        if (IsInstalled(*it)) {
          vantorGames_Installed.push_back(*it);
          it = vantorGames.erase(it);
        } else {
          ++it;
        }
      }
    }
    vantorInterstitialGames.clear();
    for (const auto& g : vantorGames)
      if (g->interstitial) vantorInterstitialGames.push_back(g);
    // When no game carries the interstitial mark, all advertised games become candidates. Without
    // this step the three lists derived here would be empty.
    if (vantorInterstitialGames.empty()) vantorInterstitialGames = vantorGames;
    // Both copies must be made before the culls below. Each kind then starts from the same
    // candidates and loses only the games that lack its own resource types, not those another kind
    // rejected.
    vantorFullScreenInterstitialGames = vantorInterstitialGames;
    vantorVideoGames = vantorInterstitialGames;
    CullUnMatchResourceTypesGameList(vantorInterstitialGames, vantorInterstitialResourceTypes);
    CullUnMatchResourceTypesGameList(vantorFullScreenInterstitialGames, vantorFullScreenInterstitialResourceTypes);
    CullUnMatchResourceTypesGameList(vantorVideoGames, vantorVideoResourceTypes);
    // These lists can still hold games of the previous reply, so they are emptied before the
    // refresh.
    vantorBannerResourceReadyGames.clear();
    vantorInterstitialResourceReadyGames.clear();
    vantorFullScreenInterstitialResourceReadyGames.clear();
    vantorVideoResourceReadyGames.clear();
    FreshResourceReadyGameList(true);
    // The page reply continues the work started here. ReplaceInstalledFromPage uses it to fill the
    // places of installed games and then lets the waiting advertised-list requests be answered.
    RequestUnVantorListFromServer();
  } catch (const std::exception& e) {
    VantorDebug::LogError(std::string("Callback Excute Error:") + e.what());
  }
}

// ------------------------------------------------------------------ pages of the other games

void VantorSystemManagers::RequestUnVantorListFromServer() {
  VantorDebug::PrintMessage("RequestUnVantorListFromServer : target Page " + std::to_string(unVantorGamesCurrentPage));
  if (!vantorFlag->enable_promote_other) {
    RequestUnVantorListFail(VantorDebug::HasDisableVantor);
    return;
  }
  // The page number -1 is the end mark that RequestUnVantorListSuccess sets on an empty page.
  // Stopping here is also what ends the chain of follow-up requests made by that method.
  if (unVantorGamesCurrentPage == -1) {
    RequestUnVantorListFail(VantorDebug::HasReachTheEnd);
    return;
  }
  // One page request at a time: a second one while the connector is busy is
  // refused by it (its fail callback) and never sent.
  StartCoroutine(ServerConnector::RequestUnVantorGameList(
      bundle(), platform(), unVantorGamesCurrentPage,
      [this](std::shared_ptr<VantorResponseBodyUnVantorGames> r) { RequestUnVantorListSuccess(std::move(r)); },
      [this](const std::string& t) { RequestUnVantorListFail(t); }, unVantorResourceTypes));
}

// Only logs. The page number does not move, so the next request asks for the same page again, and
// waiting widget requests stay in their queue.
void VantorSystemManagers::RequestUnVantorListFail(const std::string& text) {
  VantorDebug::LogError("RequestUnVantorListFail:" + text);
}

void VantorSystemManagers::RequestUnVantorListSuccess(std::shared_ptr<VantorResponseBodyUnVantorGames> reply) {
  if (!reply) return;
  try {
    GameList page = reply->games;
    int pageNumber = unVantorGamesCurrentPage;
    VantorDebug::PrintMessage("GetUnVantorListSuccess:" + reply->ResponeState() + ", current page :" +
                              std::to_string(pageNumber) + ", game Count :" + std::to_string(page.size()));
    // The test uses the page as it arrived, before any cull. Only a page the server sent empty
    // marks the end, while a page emptied by the culls below still advances the number.
    if (page.empty()) {
      VantorDebug::PrintMessage("RequestUnVantorListSuccess Reach End page :" + std::to_string(pageNumber));
      unVantorGamesCurrentPage = -1;
    } else {
      ++unVantorGamesCurrentPage;
      // The page size is taken once, from the first non-empty page and before culling. If 20 games
      // arrive and 15 survive, the size is still 20, and widgets' slices are measured by it.
      if (unVantorGamesPageElementCount <= 0) unVantorGamesPageElementCount = static_cast<int>(page.size());
      CullUnMatchResourceTypesGameList(page, unVantorResourceTypes);
      if (cullInstalledGames()) std::erase_if(page, [this](const VantorGamePtr& g) { return IsInstalled(g); });
      // Must run before the append: it takes the chosen replacements out of the page, so a pending
      // replacement is not listed among the other games at the same time.
      ReplaceInstalledFromPage(page);
      unVantorGames.insert(unVantorGames.end(), page.begin(), page.end());
    }
    InvokeUnVantorGameInfosCallback();
    if (offerWallCheckUpdateErrorRewardValue)
      Guard("CheckUpdateErrorRewardValue Error:", offerWallCheckUpdateErrorRewardValue);
    // An empty page here means the end or a page whose games were all culled or taken. In the
    // second case the next page is needed. At the end the call stops at the -1 check. Requests
    // still waiting for a fuller slice also cause another page to be fetched.
    if (page.empty() || !cacheGetUnVantorGameInfosCallbacks.empty()) RequestUnVantorListFromServer();
  } catch (const std::exception& e) {
    VantorDebug::LogError(std::string("RequestUnVantorListSuccess Error:") + e.what());
  }
}

void VantorSystemManagers::ReplaceInstalledFromPage(GameList& page) {
  GameList replacements;
  if (vantorGames_Addition.size() < vantorGames_Installed.size() && !page.empty()) {
    // The first k installed games already have a pending candidate, so pairing starts after them.
    // With 3 installed, 1 pending and a page of 5, page[0] and page[1] are taken for installed
    // games 1 and 2.
    std::size_t k = vantorGames_Addition.size();
    std::vector<std::size_t> taken;
    for (std::size_t i = 0; k + i < vantorGames_Installed.size() && i < page.size(); ++i) {
      try {
        if (!cullInstalledGames()) continue;
        if (IsInstalled(page[i])) continue;
        VantorDebug::PrintMessage("Replace Vantor Target :" + Text(vantorGames_Installed[k + i]) + " with :" +
                                  Text(page[i]));
        vantorGames_Addition.push_back(page[i]);
        replacements.push_back(page[i]);
        // Positions are only noted here. Erasing inside the loop would shift the page under the
        // index i.
        taken.push_back(i);
      } catch (const std::exception& e) {
        VantorDebug::LogError("Deal Addition Game Error At " + (page[i] ? page[i]->name : std::string()) +
                              ", Error:" + e.what());
      }
    }
    // Erasing from the back keeps the smaller positions valid: for 0 and 1, entry 1 goes first and
    // entry 0 has not moved.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) page.erase(page.begin() + static_cast<long>(*it));
  }
  if (replacements.empty()) {
    // Nothing has to be fetched, so waiting widgets can be answered now. In the other branch the
    // answer comes after the resource reply, when the replacements have joined the list.
    InvokeVantorGameInfosCallback();
  } else {
    RequestAdditionResourceFromServer(replacements);
  }
}

void VantorSystemManagers::RequestAdditionResourceFromServer(const GameList& addition) {
  VantorDebug::PrintMessage("RequestAdditionResourceFromServer:");
  // Going through the fail path matters here, because it hands the pending candidates back to the
  // other games instead of leaving them in vantorGames_Addition.
  if (!vantorFlag->enable_promote_other) {
    RequestAdditionResourceFail(VantorDebug::HasDisableVantor);
    return;
  }
  std::vector<VantorRequestBodyGameIDResourceType> list;
  for (const auto& g : addition) {
    VantorRequestBodyGameIDResourceType body;
    body.game_id = g->game_id;
    // Asks for all the types in vantorListResourceTypes. The reply is later judged by a separate
    // list, vantorListReplaceRequireResourceTypes, which decides whether the game may be
    // advertised.
    body.resource_type = JsonCustom::EnumIntToString(vantorListResourceTypes);
    list.push_back(std::move(body));
  }
  StartCoroutine(ServerConnector::RequestGameVantorResources(
      [this](std::shared_ptr<VantorResponseBodyVantorResources> r) { RequestAdditionResourceSuccess(std::move(r)); },
      [this](const std::string& t) { RequestAdditionResourceFail(t); }, std::move(list)));
}

void VantorSystemManagers::RequestAdditionResourceSuccess(std::shared_ptr<VantorResponseBodyVantorResources> reply) {
  if (!reply) return;
  try {
    VantorDebug::PrintMessage("RequestAdditionResourceSuccess: result count " + std::to_string(reply->results.size()) +
                              " old Vantor Game Count " + std::to_string(vantorGames.size()));
    for (const auto& result : reply->results) {
      if (!result) continue;
      try {
        // Results are matched by game id and not by position, so the reply may come in another
        // order or leave games out. An id that is not pending is logged and skipped.
        int index = GetAdditionGameIndex(result->game_id);
        if (index < 0) {
          VantorDebug::LogError("Unknown Addition Game Id:" + result->game_id);
          continue;
        }
        // This copy of the pointer keeps the game available after its entry in
        // vantorGames_Addition is erased.
        VantorGamePtr game = vantorGames_Addition[index];
        if (ContainTargetResourceTypes(*result, vantorListReplaceRequireResourceTypes)) {
          // The game came from the other games' list with that list's resources. They are
          // exchanged for the fetched ones before the game joins the advertised list.
          game->resources = result->resources;
          vantorGames.push_back(game);
          VantorDebug::PrintMessage(
              "Replace Vantor Success :" +
              (index < static_cast<int>(vantorGames_Installed.size()) ? Text(vantorGames_Installed[index]) : "") +
              " with :" + Text(game));
        } else {
          VantorDebug::LogError("Replace Vantor Fail, Un Contain Vantor Resource Type return back to unVantor " +
                                game->name);
          // A candidate without the required resources is not lost: it goes to the end of the
          // other games and keeps the resources it had.
          unVantorGames.push_back(game);
        }
        // Both lists lose the same index, which keeps the remaining pairs aligned. With installed
        // A, B and candidates X, Y, a result for X leaves B and Y, again at one index. This
        // happens whether or not X was accepted.
        vantorGames_Addition.erase(vantorGames_Addition.begin() + index);
        if (index < static_cast<int>(vantorGames_Installed.size()))
          vantorGames_Installed.erase(vantorGames_Installed.begin() + index);
      } catch (const std::exception& e) {
        VantorDebug::LogError("Error Deal Addition Game Id:" + result->game_id + "->" + e.what());
      }
    }
    // The refresh comes before the answer, so the ready lists already take the new games into
    // account when widget callbacks run.
    FreshResourceReadyGameList(true);
    InvokeVantorGameInfosCallback();
  } catch (const std::exception& e) {
    VantorDebug::LogError(std::string("RequestAdditionResourceSuccess exception:") + e.what());
  }
}

void VantorSystemManagers::RequestAdditionResourceFail(const std::string& text) {
  VantorDebug::LogError("RequestAdditionResourceFail:" + text);
  // Returns all pending candidates, in their order, to the front of the other games.
  // vantorGames_Installed is left alone, so a later page can offer new candidates for the same
  // places.
  unVantorGames.insert(unVantorGames.begin(), vantorGames_Addition.begin(), vantorGames_Addition.end());
  vantorGames_Addition.clear();
}

// ------------------------------------------------------------------ widgets' requests

namespace {
using RequestList = std::vector<std::shared_ptr<GetGameInfoRequest>>;

std::shared_ptr<GetGameInfoRequest> CreateInvokRequestList(engine::GameObject* item, RequestList& list,
                                                           const std::function<void()>& checkInvokeAction,
                                                           GameListCallback callback, int targetIndex) {
  auto request = std::make_shared<GetGameInfoRequest>();
  request->item = engine::Ref<engine::GameObject>(item);
  // Bridges two callback forms: the request stores one that takes a reference, while widgets pass
  // one that takes a pointer.
  request->callback = [cb = std::move(callback)](const std::vector<VantorGamePtr>& games) {
    if (cb) cb(&games);
  };
  request->targetIndex = targetIndex;
  request->state = VantorResourceInfoLoaderState::InRequesting;
  // The request must be queued, with its state set, before the check runs. If the games are
  // already loaded, the widget's callback runs inside this call, before the caller has received
  // the returned request.
  list.push_back(request);
  checkInvokeAction();
  return request;
}

void InvokRequestList(RequestList& list, const std::function<bool(GetGameInfoRequest&)>& method) {
  // The item is tested before the method is called, so a request whose item is gone is dropped
  // without running its callback. A request also leaves the queue once the method reports it done.
  std::erase_if(list, [&](const std::shared_ptr<GetGameInfoRequest>& r) { return !r || !r->item || method(*r); });
}
}  // namespace

std::shared_ptr<GetGameInfoRequest> VantorSystemManagers::GetVantorGameInfos(engine::GameObject* item,
                                                                             GameListCallback callback) {
  // The index is 0 because these requests receive the whole advertised list and not a slice.
  return CreateInvokRequestList(
      item, cacheGetVantorGameInfosCallbacks, [this] { InvokeVantorGameInfosCallback(); }, std::move(callback), 0);
}

std::shared_ptr<GetGameInfoRequest> VantorSystemManagers::GetUnVantorGameInfos(engine::GameObject* item,
                                                                               GameListCallback callback,
                                                                               int startIndex) {
  // The end marker (no list) is told apart from a page by a flag the
  // request's callback sets; see InvokeUnVantorGameInfosCallback.
  auto request = std::make_shared<GetGameInfoRequest>();
  request->item = engine::Ref<engine::GameObject>(item);
  // The callback is shared between the request and endMarkers_. The answering code needs the
  // pointer form, since the request's own callback takes a reference and cannot pass a null list.
  auto cb = std::make_shared<GameListCallback>(std::move(callback));
  request->callback = [cb](const std::vector<VantorGamePtr>& games) {
    if (*cb) (*cb)(&games);
  };
  // The key is the request's raw address. The entry must be removed once the request leaves the
  // queue, because a later request could be given the same address.
  endMarkers_[request.get()] = cb;
  request->targetIndex = startIndex;
  request->state = VantorResourceInfoLoaderState::InRequesting;
  cacheGetUnVantorGameInfosCallbacks.push_back(request);
  InvokeUnVantorGameInfosCallback();
  // Asks for a page only if the wanted slice is not fully loaded. With a start of 20, a page size
  // of 20 and 30 games loaded, 30 < 40 asks for more. While the page size is still 0, a start of 0
  // asks for nothing here; the first page is requested by RequestVantorListSuccess.
  if (!inActioning() && static_cast<int>(unVantorGames.size()) < startIndex + unVantorGamesPageElementCount &&
      !HasReachUnVantorListEnd())
    RequestUnVantorListFromServer();
  return request;
}

void VantorSystemManagers::InvokeVantorGameInfosCallback() {
  if (vantorGames.empty()) return;
  InvokRequestList(cacheGetVantorGameInfosCallbacks,
                   [this](GetGameInfoRequest& r) { return InvokeVantorGameInfosCallback(r); });
}

bool VantorSystemManagers::InvokeVantorGameInfosCallback(GetGameInfoRequest& request) {
  if (!vantorGames.empty() && request.callback) {
    request.state = VantorResourceInfoLoaderState::Success;
    // The callback is moved out and cleared before it runs, so a request is answered at most once.
    auto cb = std::move(request.callback);
    request.callback = nullptr;
    // The callback gets a pointer to this local copy, so it can change the manager's list without
    // disturbing its own. The pointer is valid only during the call, and a widget must copy what
    // it wants to keep.
    GameList copy = vantorGames;
    Guard("Invoke VantorGameInfosCallback Error:", [&] { cb(copy); });
  }
  return request.isDone();
}

void VantorSystemManagers::InvokeUnVantorGameInfosCallback() {
  // Having no games is a reason to wait only until the end is reached. After that the requests
  // still have to be told that there is nothing more.
  if (unVantorGames.empty() && !HasReachUnVantorListEnd()) return;
  InvokRequestList(cacheGetUnVantorGameInfosCallbacks,
                   [this](GetGameInfoRequest& r) { return InvokeUnVantorGameInfosCallback(r); });
  // Forget the end-marker slots of answered or dropped requests.
  for (auto it = endMarkers_.begin(); it != endMarkers_.end();) {
    bool live = std::any_of(cacheGetUnVantorGameInfosCallbacks.begin(), cacheGetUnVantorGameInfosCallbacks.end(),
                            [&](const auto& r) { return r.get() == it->first; });
    it = live ? std::next(it) : endMarkers_.erase(it);
  }
}

bool VantorSystemManagers::InvokeUnVantorGameInfosCallback(GetGameInfoRequest& request) {
  int s = request.targetIndex, p = unVantorGamesPageElementCount, c = static_cast<int>(unVantorGames.size());
  bool end = HasReachUnVantorListEnd();
  // A slice is ready when a full page from s is loaded, or when no more will come. With s = 20, p
  // = 20 and c = 30 the request waits; once the end is known it gets the 10 games left. A negative
  // start is never ready.
  bool ready = s >= 0 && (c >= s + std::max(p, 1) || end) && (p > 0 || end);
  if (ready && request.callback) {
    int n = std::max(0, std::min(c - s, p > 0 ? p : c - s));
    request.state = VantorResourceInfoLoaderState::Success;
    request.callback = nullptr;
    auto it = endMarkers_.find(&request);
    std::shared_ptr<GameListCallback> cb = it != endMarkers_.end() ? it->second : nullptr;
    // Both bounds are limited to c because a start may lie beyond the list. With s = 50 and c =
    // 30, n is 0 and the slice is empty instead of running past the end.
    GameList games(unVantorGames.begin() + std::min(s, c), unVantorGames.begin() + std::min(s + n, c));
    Guard("Invoke UnVantorGameInfosCallBack Error:", [&] {
      if (cb && *cb) (*cb)(&games);
      // A null list is the end mark. It follows the slice as a second call, and only when the
      // slice reaches the last loaded game and the end is already known.
      if (s + n >= c && end && cb && *cb) (*cb)(nullptr);
    });
  }
  return request.isDone();
}

bool VantorSystemManagers::NeedLoadMore(int currentCount, int targetIndex, int targetCount) const {
  // With 20 games held, a target index of 20 and a count of 10, 20 < 30 means more are needed,
  // unless the end was reached.
  return !HasReachUnVantorListEnd() && currentCount < targetIndex + targetCount;
}

// ------------------------------------------------------------------ installed games

void VantorSystemManagers::CheckAndRemoveInstallGames() {
  nowLoadScene = GetCurrentSceneName();
  CullInstallBroadcastGame();
  if (!cullInstalledGames()) return;
  if (!enableVantor() || vantorGames.empty()) {
    VantorDebug::PrintMessage(std::string("CheckAndRemoveInstallGameCount :  enableVantor -> ") +
                              (enableVantor() ? "True" : "False") + " -> vantorGames count -> " +
                              std::to_string(vantorGames.size()));
    return;
  }
  // The ids are gathered first because vantorGames is itself one of the lists changed below and
  // must not shrink while it is being walked.
  std::vector<std::string> ids;
  for (const auto& g : vantorGames)
    if (IsInstalled(g)) ids.push_back(g->game_id);
  // Ends the simulation after one scan. Otherwise the simulated share would be applied again to
  // the games that remained.
  simulateInstallInEditor = false;
  VantorDebug::PrintMessage(engine::Format("CheckAndRemoveInstallGames : vantorGames.count:({0}), target Remove Count:({1})",
                                           vantorGames.size(), ids.size()));
  for (const auto& id : ids)
    for (GameList* l : {&vantorGames, &vantorBannerResourceReadyGames, &vantorInterstitialGames,
                        &vantorInterstitialResourceReadyGames, &vantorFullScreenInterstitialGames,
                        &vantorFullScreenInterstitialResourceReadyGames, &vantorVideoGames,
                        &vantorVideoResourceReadyGames})
      RemoveInstallGameFromList(*l, id);
  // Starts over only when this pass removed the last advertised game. A list that was empty
  // beforehand has already returned above.
  if (!ids.empty() && vantorGames.empty()) {
    VantorDebug::LogError("CheckAndRemoveInstallGames : Empty Game List -->  Init :");
    Init(false);
  }
}

void VantorSystemManagers::CullInstallBroadcastGame() {
  if (!cullInstalledGames() || !_vantorBroadcasts) return;
  std::erase_if(_vantorBroadcasts->result, [this](const VantorBroadcastPtr& b) {
    // Only news tied to an installed game is dropped. Entries without a game, or whose type_bool()
    // is false, stay.
    if (!b || !b->type_bool() || !b->game || !IsInstalled(b->game)) return false;
    VantorDebug::LogWarning("Cull installed Broadcast Game " + b->game->ToString());
    return true;
  });
}

// ------------------------------------------------------------------ news

void VantorSystemManagers::RequestVantorBroadcastsSuccess(std::shared_ptr<VantorResponseBodyGameBroadcasts> reply) {
  if (!reply) return;
  VantorDebug::PrintMessage("RequestVantorBroadcastsSuccess:" + reply->ResponeState());
  _vantorBroadcasts = reply;
  const std::string& own = vantorFlag->game_id;
  std::erase_if(_vantorBroadcasts->result, [&](const VantorBroadcastPtr& b) {
    // Null entries have to go here, because the sort below dereferences both of its arguments.
    if (!b) return true;
    if (!b->type_bool() || !b->game || b->game->game_id.empty() || b->game->game_id != own) return false;
    VantorDebug::LogWarning("Cull target Broadcast Game is current runing game:" + b->game->ToString());
    return true;
  });
  CullInstallBroadcastGame();
  // Ascending by sort value. The stable sort keeps entries with equal values in the order the
  // server sent them.
  std::stable_sort(_vantorBroadcasts->result.begin(), _vantorBroadcasts->result.end(),
                   [](const VantorBroadcastPtr& a, const VantorBroadcastPtr& b) { return a->sort < b->sort; });
  // The returned entry is not used. The call fills tempBroadcastReadyList and checks the resources
  // of media-only news at once.
  GetVantorBroadcastInfo(nullptr, nullptr);
}

void VantorSystemManagers::RequestVantorBroadcastsFail(const std::string& text) {
  VantorDebug::LogError("RequestVantorBroadcastsFail:" + text);
}

VantorBroadcastPtr VantorSystemManagers::GetVantorBroadcastInfo(const VantorBroadcastPtr& preShowItem,
                                                                const std::vector<VantorBroadcastType>* displayTypes) {
  if (!_vantorBroadcasts) {
    VantorDebug::LogError("error: null vantorBroadcasts");
    return nullptr;
  }
  // Rebuilt on each call, since resources may have become ready and the wanted types may differ. A
  // null displayTypes accepts every kind.
  tempBroadcastReadyList.clear();
  if (_vantorBroadcasts->ExplainedValueFlag()) {
    for (const auto& b : _vantorBroadcasts->result) {
      if (!b) continue;
      VantorBroadcastType kind = b->CheckBroadcastType();
      if (displayTypes && !VantorResponseBroadcastInfo::CheckContainInDisplayTypes(*displayTypes, kind)) continue;
      // Only news without text has to wait for its media. The image is tried first and the video
      // only if the image is not ready; one of them is enough. News with text is listed at once.
      if (kind == VantorBroadcastType::MediaOnly) {
        auto image = b->imageResourceInfo();
        bool ready = image && IsResourceReady(true, image);
        if (!ready) {
          auto video = b->videoResourceInfo();
          ready = video && IsResourceReady(true, video);
        }
        if (!ready) continue;
      }
      tempBroadcastReadyList.push_back(b);
    }
  }
  if (tempBroadcastReadyList.empty()) return nullptr;
  if (tempBroadcastReadyList.size() == 1) return tempBroadcastReadyList[0];
  // Steps round the ready list by pointer identity. With A, B, C ready, B is followed by C and C
  // by A. An earlier item that is null or no longer ready starts again at A, and a single ready
  // entry is returned even if it was the last one shown.
  auto it = std::find(tempBroadcastReadyList.begin(), tempBroadcastReadyList.end(), preShowItem);
  if (!preShowItem || it == tempBroadcastReadyList.end()) return tempBroadcastReadyList[0];
  ++it;
  return it == tempBroadcastReadyList.end() ? tempBroadcastReadyList[0] : *it;
}

}  // namespace VantorSystem
