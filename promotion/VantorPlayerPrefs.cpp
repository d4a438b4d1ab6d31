/*
 * Keeps click records in three separate lists and boolean flags as text, all stored in the
 * engine's preferences. A list is fetched through its getter, which loads it under its own key and
 * returns a reference to the copy held in memory. The Add methods fill a new record, append it to
 * that copy and then save the entire list. The Check methods search the held copy and return the
 * shared record itself, or null.
 */
#include "promotion/VantorPlayerPrefs.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "promotion/VantorDebug.h"

namespace VantorSystem {

namespace {

// The lists in memory and the keys noted as loaded live in one object so that ResetHeldLists can
// drop them together; clearing only one of the two would leave them contradicting each other.
struct Held {
  std::unique_ptr<InnerInstallOtherRecordList> innerInstallOther;
  std::unique_ptr<InnerInstallOtherRecordList> innerFirstClick;
  std::unique_ptr<InnerInstallOtherRecordList> broadcastFirstClick;
  std::vector<std::string> initedListPrefsKeys;
};

// A function-local static is built at the first call, so it can be used from other static
// initialisers whatever their order.
Held& H() {
  static Held h;
  return h;
}

using RecordPtr = std::shared_ptr<InnerInstallOtherRecordData>;

// GetListValue has to leave list non-null, because it is dereferenced right after. The reference
// returned is valid until ResetHeldLists replaces the holder.
InnerInstallOtherRecordList& Load(const char* key, std::unique_ptr<InnerInstallOtherRecordList>& list) {
  VantorPlayerPrefs::GetListValue<RecordPtr>(key, list);
  return *list;
}

}  // namespace

// ------------------------------------------------------------------ record

void InnerInstallOtherRecordData::ResetValues(const VantorGamePtr& game, const std::string& vantorAccountId,
                                              const std::string& vantorGameId, const std::string& vantorBroadcastId) {
  // A game with an empty id is treated like no game: all three game fields are cleared, so a
  // reused record keeps nothing of its former game.
  if (game && !game->game_id.empty()) {
    gameId = game->game_id;
    gameName = game->name;
    gameUrl = game->url;
  } else {
    gameId.clear();
    gameName.clear();
    gameUrl.clear();
  }
  hasSendInnerInstallOther = false;
  hasSendInnerFirstClick = false;
  // The broadcast id selects one of two layouts. Without it, account and game id go to the vantor_
  // fields; with it, vantorGameId goes to showBroadcast_game_id and the account id is not kept.
  // The fields of the other layout are cleared.
  if (vantorBroadcastId.empty()) {
    showBroadcast_game_id.clear();
    vantor_account_id = vantorAccountId;
    vantor_game_id = vantorGameId;
  } else {
    showBroadcast_game_id = vantorGameId;
    vantor_game_id.clear();
    vantor_account_id.clear();
  }
  vantor_broadcast_id = vantorBroadcastId;
}

const std::string& InnerInstallOtherRecordData::GetSendGameId() const {
  // Follows the layout chosen in ResetValues. With no game, vantorGameId "g7" and broadcast id
  // "b2", gameId is empty and "g7" is returned.
  return vantor_broadcast_id.empty() ? gameId : showBroadcast_game_id;
}

// Skips null entries and returns the first match in list order. The pointer is shared with the
// list, so changing the record changes the held list too.
InnerInstallOtherRecordData::Ptr InnerInstallOtherRecordData::ChecGetFromList(
    const std::vector<Ptr>& list, const std::function<bool(const InnerInstallOtherRecordData&)>& test) {
  for (const auto& r : list)
    if (r && test(*r)) return r;
  return nullptr;
}

InnerInstallOtherRecordData::Ptr InnerInstallOtherRecordData::CheckGetFromList_ByGameId(const std::vector<Ptr>& list,
                                                                                        const std::string& gameId) {
  // The comparison is exact, and an empty gameId would match a record made without a game.
  return ChecGetFromList(list, [&](const InnerInstallOtherRecordData& r) { return r.gameId == gameId; });
}

InnerInstallOtherRecordData::Ptr InnerInstallOtherRecordData::CheckGetFromList_ByBroadcastId(
    const std::vector<Ptr>& list, const std::string& broadcastId) {
  return ChecGetFromList(list, [&](const InnerInstallOtherRecordData& r) { return r.vantor_broadcast_id == broadcastId; });
}

// ------------------------------------------------------------------- flags

bool VantorPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
  // The default takes the same path through text as a stored value. Stored text that does not
  // parse reads as false, even when defaultValue is true.
  std::string text = engine::ToString(defaultValue);
  if (engine::Prefs::HasKey(key)) text = engine::Prefs::GetString(key, text);
  return engine::ParseBool(text).value_or(false);
}

void VantorPlayerPrefs::SetBool(std::string_view key, bool value) {
  engine::Prefs::SetString(key, engine::ToString(value));
}

// ------------------------------------------------------------------- lists

void VantorPlayerPrefs::KeepUnreadable(const std::string& key, const std::string& text, std::string_view what) {
  // The text is copied aside so that a later save under key cannot destroy it. For key "K" the
  // copy is under "K.Unreadable", and another unreadable text for the same key replaces it.
  std::string aside = key + ".Unreadable";
  engine::Prefs::SetString(aside, text);
  VantorDebug::LogError("Unreadable " + std::string(what) + " under " + key + ", kept under " + aside);
}

bool VantorPlayerPrefs::IsLoaded(const std::string& key) {
  const auto& keys = H().initedListPrefsKeys;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void VantorPlayerPrefs::MarkLoaded(const std::string& key) {
  // Keeps each key in the list at most once, however often it is marked.
  if (!IsLoaded(key)) H().initedListPrefsKeys.push_back(key);
}

const std::vector<std::string>& VantorPlayerPrefs::initedListPrefsKeys() { return H().initedListPrefsKeys; }

// Frees the lists, so references got from the getters must not be used afterwards. Records still
// held through a shared pointer survive, but no longer belong to a list. The stored preferences
// are not touched.
void VantorPlayerPrefs::ResetHeldLists() { H() = Held{}; }

InnerInstallOtherRecordList& VantorPlayerPrefs::GetInnerInstallOtherRecordData() {
  return Load(InnerInstallOtherRecordDatasKey, H().innerInstallOther);
}

std::shared_ptr<InnerInstallOtherRecordData> VantorPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent(
    const std::string& gameId) {
  return InnerInstallOtherRecordData::CheckGetFromList_ByGameId(GetInnerInstallOtherRecordData(), gameId);
}

void VantorPlayerPrefs::AddInnerInstallOtherClickEvent(const VantorGamePtr& game, const std::string& vantorAccountId,
                                                       const std::string& vantorGameId,
                                                       const std::string& vantorBroadcastId) {
  // No check for an existing record is made here: two calls for one game add two records, and
  // lookups then find the older one. CheckHasRecordInnerInstallOtherClickEvent tells beforehand
  // whether one exists.
  auto record = std::make_shared<InnerInstallOtherRecordData>();
  record->ResetValues(game, vantorAccountId, vantorGameId, vantorBroadcastId);
  // The record must be in the list before saving, since the save writes the list and not the
  // single record.
  GetInnerInstallOtherRecordData().push_back(record);
  SaveInnerInstallOtheRecordData();
}

void VantorPlayerPrefs::SaveInnerInstallOtheRecordData() {
  // Going through the getter makes sure the list is loaded before it is written back.
  SetListValue(InnerInstallOtherRecordDatasKey, GetInnerInstallOtherRecordData());
}

InnerInstallOtherRecordList& VantorPlayerPrefs::GetInnerFirstClickRecordData() {
  return Load(InnerFirstClickRecordDatasKey, H().innerFirstClick);
}

std::shared_ptr<InnerInstallOtherRecordData> VantorPlayerPrefs::CheckHasRecordInnerFirstClickEvent(
    const std::string& gameId) {
  return InnerInstallOtherRecordData::CheckGetFromList_ByGameId(GetInnerFirstClickRecordData(), gameId);
}

std::shared_ptr<InnerInstallOtherRecordData> VantorPlayerPrefs::AddInnerFirstClickEvent(
    const VantorGamePtr& game, const std::string& vantorAccountId, const std::string& vantorGameId,
    const std::string& vantorBroadcastId) {
  auto record = std::make_shared<InnerInstallOtherRecordData>();
  record->ResetValues(game, vantorAccountId, vantorGameId, vantorBroadcastId);
  GetInnerFirstClickRecordData().push_back(record);
  SaveInnerFirstClickRecordData();
  // The caller shares this record with the list. Changes made to it now, such as setting a hasSend
  // flag, need another SaveInnerFirstClickRecordData to be stored.
  return record;
}

void VantorPlayerPrefs::SaveInnerFirstClickRecordData() {
  SetListValue(InnerFirstClickRecordDatasKey, GetInnerFirstClickRecordData());
}

InnerInstallOtherRecordList& VantorPlayerPrefs::GetBroadcastFirstClickRecordData() {
  return Load(BroadcastFirstClickRecordDatasKey, H().broadcastFirstClick);
}

std::shared_ptr<InnerInstallOtherRecordData> VantorPlayerPrefs::CheckHasRecordBroadcastFirstClickEvent(
    const std::string& broadcastId) {
  // Searched by broadcast id because records in this list are made without a game, which leaves
  // their gameId empty.
  return InnerInstallOtherRecordData::CheckGetFromList_ByBroadcastId(GetBroadcastFirstClickRecordData(), broadcastId);
}

std::shared_ptr<InnerInstallOtherRecordData> VantorPlayerPrefs::AddBroadcastFirstClickEvent(
    const std::string& gameId, const std::string& broadcastId) {
  auto record = std::make_shared<InnerInstallOtherRecordData>();
  // With no game and no account, a non-empty broadcastId sends gameId to showBroadcast_game_id,
  // where GetSendGameId picks it up.
  record->ResetValues(nullptr, std::string(), gameId, broadcastId);
  GetBroadcastFirstClickRecordData().push_back(record);
  SaveBroadcastFirstClickRecordData();
  return record;
}

void VantorPlayerPrefs::SaveBroadcastFirstClickRecordData() {
  SetListValue(BroadcastFirstClickRecordDatasKey, GetBroadcastFirstClickRecordData());
}

}  // namespace VantorSystem
