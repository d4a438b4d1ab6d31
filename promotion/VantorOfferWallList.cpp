/*
 * Keeps the offer wall's window and its reward records. A click on an offer card puts the game
 * into the click history; once the game is installed, TryClaimOfferWallReward moves its record
 * into a pending claim, and a listener that accepts the claim moves it on to the reward history.
 * The three lists are static, loaded on first use by CheckInitedCacheData and saved after each
 * change. When the application regains focus, missing reward values are filled in and an open wall
 * closes if a reward is waiting. The manager reaches this code through hooks installed during
 * static initialisation.
 */
#include "promotion/VantorOfferWallList.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "promotion/JsonCustom.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorDetailFillItem.h"
#include "promotion/VantorPlayerPrefs.h"
#include "promotion/VantorSystemManagers.h"

using VantorSystem::VantorOfferWallList;

KELVOR_REGISTER_AS(VantorSystem::VantorOfferWallList, "VantorOfferWallList") {
  r.Field("allowEscapeToClose", &VantorOfferWallList::allowEscapeToClose)
      .Field("destroyToClose", &VantorOfferWallList::destroyToClose)
      .Field("rootItem", &VantorOfferWallList::rootItem)
      .Method("Show", &VantorOfferWallList::Show)
      .Method("Close", &VantorOfferWallList::Close);
}

namespace VantorSystem {

namespace {

const char* TrueFalse(bool v) { return v ? "True" : "False"; }

// Reads one saved list; an unreadable one is kept aside by the saved-records layer.
template <class T>
std::vector<T> LoadList(const char* key) {
  return VantorPlayerPrefs::GetListValue<T>(key, "offer wall records");
}

}  // namespace

// ------------------------------------------------------------------ records

std::string VantorOfferWallList::OfferWallRecordData::ToString() const {
  return engine::Format("gameId:({0}), rewardValue:({1}), gameUrl:({2})", gameId, rewardValue, gameUrl);
}

bool VantorOfferWallList::OfferWallRecordData::ContainInList(const std::vector<OfferWallRecordData>& list,
                                                             const std::string& gameId) {
  return std::any_of(list.begin(), list.end(), [&](const OfferWallRecordData& r) { return r.gameId == gameId; });
}

// A null game gives an empty record. A reward that cannot be read is logged and stored as 0, the
// value CheckUpdateErrorRewardValue looks for.
VantorOfferWallList::OfferWallRecordData VantorOfferWallList::OfferWallRecordData::GetFromGameInfo(
    const VantorGamePtr& game) {
  OfferWallRecordData r;
  if (!game) return r;
  r.gameId = game->game_id;
  r.gameUrl = game->url;
  r.rewardValue = GetOfferWallRewardValue(game, true);
  return r;
}

// A record can be claimed only when its reward is above 0 and the manager reports the game at its
// url as installed. A record with reward 0 therefore stays in the click history until its value is
// filled in.
bool VantorOfferWallList::OfferWallRecordData::CheckWaitForClaimReward(VantorSystemManagers* manager) const {
  return rewardValue > 0 && manager && manager->IsInstalled(gameUrl);
}

// ------------------------------------------------------------------ window

VantorOfferWallList* VantorOfferWallList::Instance() {
  // Tries the known window, then one already in the scene, and only then makes one from the
  // resource. A failure returns null and stores nothing, so the next call tries again.
  if (_instance) return _instance.get();
  if (auto* found = engine::FindObjectOfType<VantorOfferWallList>(true)) {
    _instance = engine::Ref<VantorOfferWallList>(found);
    return found;
  }
  VantorOfferWallList* made = nullptr;
  if (engine::Resources::Exists(kResourceName)) {
    if (auto* tpl = engine::Resources::LoadTemplate(kResourceName))
      if (auto* go = engine::Instantiate(tpl)) {
        made = go->GetComponent<VantorOfferWallList>();
        if (!made) {
          VantorDebug::LogError(std::string("The resource ") + kResourceName + " has no VantorOfferWallList");
          engine::Object::Destroy(go);
        }
      }
  } else {
    VantorDebug::LogError(std::string("Missing resource ") + kResourceName);
  }
  if (!made) return nullptr;
  made->gameObject()->name(kResourceName);
  engine::Object::DontDestroyOnLoad(made->gameObject());
  _instance = engine::Ref<VantorOfferWallList>(made);
  // A newly made window starts with its root hidden; it appears only when Show is called.
  made->InitItems();
  return made;
}

void VantorOfferWallList::Awake() {
  if (_instance && _instance.get() != this) {
    engine::Object::Destroy(gameObject());  // one window at a time
    return;
  }
  _instance = engine::Ref<VantorOfferWallList>(this);
}

void VantorOfferWallList::OnDestroy() {
  // A surplus copy that destroyed itself in Awake must not clear the reference to the window that
  // stays.
  if (_instance.get() == this) _instance.reset();
}

void VantorOfferWallList::ShowOfferWall() {
  if (!CheckAllowOfferWallButton()) {
    VantorDebug::LogError("not allow to show VantorOfferWall");
    return;
  }
  CheckHasAddRewardEvent(true);  // the wall still opens without a listener
  if (auto* wall = Instance()) wall->Show();
}

void VantorOfferWallList::Show() {
  gameObject()->SetActive(true);
  if (rootItem) rootItem->SetActive(true);
}

// Needs a rootItem: without one the window never counts as showing, so neither Escape nor the
// automatic close acts on it.
bool VantorOfferWallList::IsInShowing() const {
  return gameObject()->activeInHierarchy() && rootItem && rootItem->activeSelf();
}

void VantorOfferWallList::Close() {
  if (destroyToClose)
    engine::Object::Destroy(gameObject());
  else
    gameObject()->SetActive(false);
}

void VantorOfferWallList::InitItems() {
  if (rootItem) rootItem->SetActive(false);
}

void VantorOfferWallList::Update() {
  if (allowEscapeToClose && IsInShowing() && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Close();
}

void VantorOfferWallList::OnApplicationFocus(bool focused) {
  if (!focused) return;
  // The order matters. A record with reward 0 does not count as waiting, so its value has to be
  // filled in before CheckAutoClose looks for a claim.
  CheckUpdateErrorRewardValue();
  CheckAutoClose();
}

// ------------------------------------------------------------------ offers

bool VantorOfferWallList::CheckAllowOfferWallButton() {
  auto* m = VantorSystemManagers::Instance();
  return m && m->CheckAllowOfferWallButton();
}

// An offer needs both a description and a reward other than 0.
bool VantorOfferWallList::CheckAllowOfferWall(const VantorGamePtr& game) {
  return game && !game->gtoken_desc.empty() && GetOfferWallRewardValue(game, false) != 0;
}

// Reads the reward from the game's gtoken text, ignoring surrounding spaces: " 50 " gives 50. Null
// games, empty or unreadable text and a plain "0" all give 0, so callers can take 0 as no reward.
int VantorOfferWallList::GetOfferWallRewardValue(const VantorGamePtr& game, bool logEmptyError) {
  const std::string text = game ? game->gtoken : std::string();
  if (!text.empty())
    if (auto v = engine::ParseInt(engine::Trim(text)); v && *v != 0) return *v;
  if (logEmptyError) VantorDebug::LogError(engine::Format("Error Offer Wall Token Value: ({0})", text));
  return 0;
}

void VantorOfferWallList::AddOfferWallItem(const VantorDetailFillItem* card) {
  if (!card) return;
  AddOfferWallItem(card->gameInfo, card->isOfferWallRewardItem);
}

// Records a clicked offer once. The CheckAllowOfferWall test also rejects a null game, so it has
// to come before the code below reads game_id.
void VantorOfferWallList::AddOfferWallItem(const VantorGamePtr& game, bool isOfferWallCard) {
  if (!isOfferWallCard) {
    VantorDebug::Log("Ignore not offer wall item");
    return;
  }
  if (!CheckAllowOfferWall(game)) {
    VantorDebug::Log("Ignore empty offer wall reward Infos item");
    return;
  }
  CheckInitedCacheData();
  // A game inside a claim not yet paid counts as recorded.
  bool pending = std::any_of(offerWallPendingClaims.begin(), offerWallPendingClaims.end(),
                             [&](const OfferWallPendingClaim& c) { return OfferWallRecordData::ContainInList(c.records, game->game_id); });
  bool c = pending || OfferWallRecordData::ContainInList(offerWallClickHistory, game->game_id);
  bool r = !c && OfferWallRecordData::ContainInList(offerWallRewardHistory, game->game_id);
  auto* m = VantorSystemManagers::Instance();
  bool i = r && m && m->IsInstalled(game);
  // A game still waiting in the click history or a pending claim is refused. One found only in the
  // reward history is refused while it is installed; when it is not installed, it is recorded
  // again.
  if (c || (r && i)) {
    VantorDebug::LogWarning(engine::Format(
        "offer wall Ignore already exist item. containedInClickHistory:({0}), containedInRewardHistory:({1}), "
        "isRewardAndInstalled:({2})",
        TrueFalse(c), TrueFalse(r), TrueFalse(i)));
    return;
  }
  offerWallClickHistory.push_back(OfferWallRecordData::GetFromGameInfo(game));
  SaveClickHistory();
}

// Tells whether a claim would have something to pay. With requireHasAddRewardEvent set, the answer
// is false as long as no listener is registered, even if rewards are waiting.
bool VantorOfferWallList::CheckNeedClaimReward(bool requireHasAddRewardEvent) {
  CheckInitedCacheData();
  if (requireHasAddRewardEvent && !CheckHasAddRewardEvent(false)) return false;
  if (!offerWallPendingClaims.empty()) return true;  // a claim no listener took yet
  auto* m = VantorSystemManagers::Instance();
  if (!m || offerWallClickHistory.empty()) return false;
  return std::any_of(offerWallClickHistory.begin(), offerWallClickHistory.end(),
                     [m](const OfferWallRecordData& r) { return r.CheckWaitForClaimReward(m); });
}

bool VantorOfferWallList::CheckHasAddRewardEvent(bool logNullError) {
  bool has = !rewardListeners_.empty();
  if (!has && logNullError) VantorDebug::LogError("Didn't Add VantorOfferWallList.OnOfferWallReward Events");
  return has;
}

// Pays out in two rounds: first the claims left over from earlier attempts, then one new claim
// made from all click records whose games are now installed. Without a listener nothing is
// touched.
void VantorOfferWallList::TryClaimOfferWallReward() {
  if (!CheckHasAddRewardEvent(true)) return;
  if (delivering_) return;  // a listener claimed again from inside its handler
  CheckInitedCacheData();
  // The destructor clears delivering_ on every way out, exceptions included; a flag left set would
  // block all later claims.
  struct Flag {
    Flag() { delivering_ = true; }
    ~Flag() { delivering_ = false; }
  } flag;

  // Claims that no listener took before go first, each under its own id.
  bool paid = false;
  // k stays at 0: a delivered claim is erased, which brings the next one to the front, and a
  // refused one ends the loop. The list is saved after each delivery, so a stop during a later one
  // does not bring back those already paid.
  for (std::size_t k = 0; k < offerWallPendingClaims.size();) {
    OfferWallPendingClaim claim = offerWallPendingClaims[k];
    if (!DeliverClaim(claim)) break;
    offerWallPendingClaims.erase(offerWallPendingClaims.begin() + static_cast<std::ptrdiff_t>(k));
    SavePendingClaims();
    paid = true;
  }

  auto* m = VantorSystemManagers::Instance();
  OfferWallPendingClaim claim;
  if (m && !offerWallClickHistory.empty()) {
    // Moves the claimable records over and sums their rewards. With rewards 30, 20 and 40, where
    // only the game worth 40 is not installed, the claim gets two records and a rewardValue of 50,
    // and the third record stays in the click history.
    for (auto it = offerWallClickHistory.begin(); it != offerWallClickHistory.end();) {
      if (it->CheckWaitForClaimReward(m)) {
        claim.records.push_back(*it);
        claim.rewardValue += it->rewardValue;
        it = offerWallClickHistory.erase(it);
      } else {
        ++it;
      }
    }
  }
  VantorDebug::Log(engine::Format("TryClaimOfferWallReward. InstalledCount:({0}), totalRewardValue:({1}). Detail:\n{2}",
                                  claim.records.size(), claim.rewardValue, JsonCustom::ToJson(claim.records)));
  if (!claim.records.empty()) {
    // The claim is saved before the click history loses its records, so a
    // stop between the two writes leaves the records twice (repaired at the
    // next read), never nowhere.
    claim.claimId = NewClaimId();
    offerWallPendingClaims.push_back(claim);
    SavePendingClaims();
    SaveClickHistory();
    // If delivery fails, the claim simply stays in the saved pending list, and the next call
    // starts with it.
    if (DeliverClaim(claim)) {
      // Older claims may still be in the list when the loop above ended early, so the new one is
      // found by its id.
      std::erase_if(offerWallPendingClaims, [&](const OfferWallPendingClaim& c) { return c.claimId == claim.claimId; });
      SavePendingClaims();
      paid = true;
    }
  }
  if (paid && m) m->CheckAndRemoveInstallGames();
}

// Offers the claim to the listeners in the order they registered. On success its records go into
// the reward history, and the caller then takes the claim off the pending list. False means the
// claim must stay pending.
bool VantorOfferWallList::DeliverClaim(const OfferWallPendingClaim& claim) {
  // Exactly one listener takes a claim: the first that answers true.
  auto listeners = rewardListeners_;
  // The loop runs over a copy, so a handler may add or remove listeners, itself included, without
  // upsetting the iteration.
  for (auto& [id, handler] : listeners) {
    bool taken = false;
    try {
      taken = handler && handler(claim.rewardValue);
    } catch (const std::exception& e) {
      VantorDebug::LogError(engine::Format("OnOfferWallReward handler failed. claimId:({0}), reward:({1}). {2}",
                                           claim.claimId, claim.rewardValue, e.what()));
      return false;  // it may have paid part: no second listener gets it
    } catch (...) {
      VantorDebug::LogError(engine::Format("OnOfferWallReward handler failed. claimId:({0}), reward:({1})",
                                           claim.claimId, claim.rewardValue));
      return false;
    }
    // An empty handler or an answer of false passes the claim on to the next listener.
    if (!taken) continue;
    offerWallRewardHistory.insert(offerWallRewardHistory.end(), claim.records.begin(), claim.records.end());
    SaveRewardHistory();
    return true;
  }
  VantorDebug::LogError(engine::Format(
      "Offer wall reward not passed on, kept for the next claim. claimId:({0}), reward:({1})", claim.claimId,
      claim.rewardValue));
  return false;
}

// Fills in rewards of click records stored as 0, using the manager's current game data. It does
// nothing until the manager has games; records whose game is not found or still has no reward stay
// at 0 for a later attempt.
void VantorOfferWallList::CheckUpdateErrorRewardValue() {
  CheckInitedCacheData();
  auto* m = VantorSystemManagers::Instance();
  if (offerWallClickHistory.empty() || !m || m->vantorGames.empty()) return;
  bool changed = false;
  for (auto& record : offerWallClickHistory) {
    if (record.rewardValue != 0) continue;
    auto game = m->GetGameInfoFromAllGameList(record.gameId);
    if (!game) {
      VantorDebug::LogWarning(engine::Format("didn't find target game info. game id:({0})", record.gameId));
      continue;
    }
    int value = GetOfferWallRewardValue(game, true);
    if (value == 0) continue;
    VantorDebug::LogWarning(engine::Format("CheckUpdateErrorRewardValue. game id:({0}). Reward Value change from:({1}) to:({2})",
                                           record.gameId, record.rewardValue, value));
    record.rewardValue = value;
    changed = true;
  }
  if (changed) SaveClickHistory();
}

// Reads _instance directly, because Instance() would create a window just to find that there is
// nothing to close.
void VantorOfferWallList::CheckAutoClose() {
  if (!_instance) {
    VantorDebug::Log("VantorOfferWallList.CheckAutoClose. null instance. not need close");
    return;
  }
  bool s = _instance->IsInShowing();
  // Passing false leaves the listener out of the question, so the wall closes for a waiting reward
  // even when nobody is registered to receive it.
  bool w = CheckNeedClaimReward(false);
  VantorDebug::Log(engine::Format("VantorOfferWallList.CheckAutoClose. inShowingFlag:({0}), waitForClaimFlag:({1})",
                                  TrueFalse(s), TrueFalse(w)));
  if (s && w) {
    _instance->Close();
    if (auto* m = VantorSystemManagers::Instance()) m->CheckAndRemoveInstallGames();
  }
}

// Loads the three saved lists once. Code that reads or changes them has to call this first;
// otherwise it would work on empty lists, and a save would then overwrite the stored records.
void VantorOfferWallList::CheckInitedCacheData() {
  if (initedRecordDatas) return;
  initedRecordDatas = true;
  offerWallClickHistory = LoadList<OfferWallRecordData>(VantorPlayerPrefs::OfferWallClickHistoryKey);
  offerWallRewardHistory = LoadList<OfferWallRecordData>(VantorPlayerPrefs::OfferWallRewardHistoryKey);
  offerWallPendingClaims = LoadList<OfferWallPendingClaim>(PendingClaimsKey);
  // A stop between saving a claim and saving the shortened click history
  // leaves its records in both: the claim keeps them.
  std::size_t before = offerWallClickHistory.size();
  // If a pending claim holds game A and the click history holds A and B, only B stays in the
  // history. Left in both, A would be claimed twice.
  std::erase_if(offerWallClickHistory, [](const OfferWallRecordData& r) {
    return std::any_of(offerWallPendingClaims.begin(), offerWallPendingClaims.end(),
                       [&](const OfferWallPendingClaim& c) { return OfferWallRecordData::ContainInList(c.records, r.gameId); });
  });
  if (offerWallClickHistory.size() != before) SaveClickHistory();
}

// ------------------------------------------------------------------ listeners and flags

int VantorOfferWallList::AddOnOfferWallReward(OfferWallRewardHandler handler) {
  // The id is the only handle for removing the listener later, so the caller has to keep it.
  // Listeners are asked in the order they were added.
  int id = nextListenerId_++;
  rewardListeners_.emplace_back(id, std::move(handler));
  return id;
}

void VantorOfferWallList::RemoveOnOfferWallReward(int id) {
  // An unknown id, or one already removed, changes nothing.
  std::erase_if(rewardListeners_, [id](const auto& e) { return e.first == id; });
}

void VantorOfferWallList::SetOfferWallRewardItemFlag(VantorDetailFillItem* card, bool flag) {
  if (card) card->isOfferWallRewardItem = flag;
}

void VantorOfferWallList::SetOfferWallRewardItemFlag(const std::vector<engine::Ref<VantorDetailFillItem>>* cards,
                                                     bool flag) {
  if (!cards) return;
  for (const auto& c : *cards) SetOfferWallRewardItemFlag(c.get(), flag);
}

// ------------------------------------------------------------------ storage

void VantorOfferWallList::SaveClickHistory() {
  // Each save writes the whole list, so the list in memory has to be loaded before it is changed
  // and saved.
  VantorPlayerPrefs::SetListValue(VantorPlayerPrefs::OfferWallClickHistoryKey, offerWallClickHistory);
}

void VantorOfferWallList::SaveRewardHistory() {
  VantorPlayerPrefs::SetListValue(VantorPlayerPrefs::OfferWallRewardHistoryKey, offerWallRewardHistory);
}

void VantorOfferWallList::SavePendingClaims() { VantorPlayerPrefs::SetListValue(PendingClaimsKey, offerWallPendingClaims); }

// The time separates claims of different runs, since the counter starts again with each one; the
// counter separates claims made within the same millisecond, such as "1000-1" and "1000-2".
std::string VantorOfferWallList::NewClaimId() {
  static int counter = 0;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  return std::to_string(ms.count()) + "-" + std::to_string(++counter);
}

void VantorOfferWallList::InstallManagerHooks() {
  VantorSystemManagers::offerWallAddItem = [](const VantorGamePtr& game, bool isOfferWallCard) {
    AddOfferWallItem(game, isOfferWallCard);
  };
  VantorSystemManagers::offerWallCheckUpdateErrorRewardValue = [] { CheckUpdateErrorRewardValue(); };
}

// Clears only what is in memory. The saved lists stay and are read again on next use, because
// initedRecordDatas is false. The listener id counter goes on, so an id from before the reset
// cannot remove a newer listener.
void VantorOfferWallList::ResetStatics() {
  _instance.reset();
  initedRecordDatas = false;
  offerWallClickHistory.clear();
  offerWallRewardHistory.clear();
  offerWallPendingClaims.clear();
  rewardListeners_.clear();
  delivering_ = false;
}

namespace {
// The comma expression runs the installation while this constant is initialised, so no start-up
// code has to call it; the value true only gives the constant something to hold.
const bool kHooked = (VantorOfferWallList::InstallManagerHooks(), true);
}

// ------------------------------------------------------------------ the manager's button query

bool VantorSystemManagers::CheckAllowOfferWallButton() {
  // With the wall enabled and games loaded, any game is enough unless cullEmptyOfferWallReward
  // asks for at least one real offer. If that fails, or the wall is disabled, the button is still
  // allowed while a reward waits and a listener can take it, so an earned reward stays within
  // reach.
  if (enableOfferWall() && !vantorGames.empty()) {
    if (!cullEmptyOfferWallReward()) return true;
    for (const auto& g : vantorGames)
      if (VantorOfferWallList::CheckAllowOfferWall(g)) return true;
  }
  return VantorOfferWallList::CheckNeedClaimReward(true);
}

}  // namespace VantorSystem
