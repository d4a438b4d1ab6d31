#pragma once
// What the promotion library keeps across runs, in the settings store under
// keys that begin with "VantorSystem.": the install-event flag, three lists
// of click records and the offer wall's two histories. Lists are JSON text,
// read from the store at most once per run while they have content.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "promotion/JsonCustom.h"
#include "promotion/VantorMessageBodies.h"

namespace VantorSystem {

class InnerInstallOtherRecordData {
 public:
  static constexpr const char* kJsonTypeName = "VantorSystem.InnerInstallOtherRecordData";
  std::string gameName;
  std::string gameId;
  std::string gameUrl;  // the clicked game's store link, for the installed check
  std::string vantor_account_id;
  std::string vantor_game_id;
  std::string vantor_broadcast_id;
  std::string showBroadcast_game_id;  // for a click on a news item: the game id of the click
  bool hasSendInnerInstallOther = false;
  bool hasSendInnerFirstClick = false;

  template <class V>
  void VisitFields(V& v) {
    v("gameName", gameName);
    v("gameId", gameId);
    v("gameUrl", gameUrl);
    v("vantor_account_id", vantor_account_id);
    v("vantor_game_id", vantor_game_id);
    v("vantor_broadcast_id", vantor_broadcast_id);
    v("showBroadcast_game_id", showBroadcast_game_id);
    v("hasSendInnerInstallOther", hasSendInnerInstallOther);
    v("hasSendInnerFirstClick", hasSendInnerFirstClick);
  }

  void ResetValues(const VantorGamePtr& game, const std::string& vantorAccountId, const std::string& vantorGameId,
                   const std::string& vantorBroadcastId);
  const std::string& GetSendGameId() const;

  using Ptr = std::shared_ptr<InnerInstallOtherRecordData>;
  static Ptr CheckGetFromList_ByGameId(const std::vector<Ptr>& list, const std::string& gameId);
  static Ptr CheckGetFromList_ByBroadcastId(const std::vector<Ptr>& list, const std::string& broadcastId);
  static Ptr ChecGetFromList(const std::vector<Ptr>& list, const std::function<bool(const InnerInstallOtherRecordData&)>& test);
};

using InnerInstallOtherRecordList = std::vector<std::shared_ptr<InnerInstallOtherRecordData>>;

class VantorPlayerPrefs {
 public:
  static constexpr const char* PrefsKeyHeader = "VantorSystem.";
  static constexpr const char* HasSendInstallEventKey = "VantorSystem.HasSendInstallEvent";
  static constexpr const char* InnerInstallOtherRecordDatasKey = "VantorSystem.InnerInstallOtherRecordDatas";
  static constexpr const char* InnerFirstClickRecordDatasKey = "VantorSystem.InnerFirstClickRecordDatas";
  static constexpr const char* BroadcastFirstClickRecordDatasKey = "VantorSystem.BroadcastFirstClickRecordDatas";
  static constexpr const char* OfferWallClickHistoryKey = "VantorSystem.OfferWallClickHistory";
  static constexpr const char* OfferWallRewardHistoryKey = "VantorSystem.OfferWallRewardHistory";

  // "True" / "False"; a stored text that is neither reads false.
  static bool GetBool(std::string_view key, bool defaultValue);
  static void SetBool(std::string_view key, bool value);
  static bool hasSendInstalledEvent() { return GetBool(HasSendInstallEventKey, false); }
  static void hasSendInstalledEvent(bool value) { SetBool(HasSendInstallEventKey, value); }

  // Reads the list under key (empty when missing or unreadable). An unreadable
  // text is first kept under key + ".Unreadable" with one error line, so the
  // next save of the list does not wipe the only copy of the player's records.
  template <class T>
  static std::vector<T> GetListValue(const std::string& key, std::string_view what = "saved records") {
    MarkLoaded(key);
    if (!engine::Prefs::HasKey(key)) return {};
    std::string text = engine::Prefs::GetString(key);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return {};
    bool ok = false;
    auto list = JsonCustom::ToObject<std::vector<T>>(text, ok);
    if (list && ok) return *list;
    KeepUnreadable(key, text, what);
    return {};
  }
  // (Re)loads the held list only when it is missing, or empty and the key
  // was not loaded in this run.
  template <class T>
  static void GetListValue(const std::string& key, std::unique_ptr<std::vector<T>>& list) {
    if (!list || (list->empty() && !IsLoaded(key))) list = std::make_unique<std::vector<T>>(GetListValue<T>(key));
  }
  template <class T>
  static void SetListValue(const std::string& key, const std::vector<T>& list) {
    engine::Prefs::SetString(key, JsonCustom::ToJson(list));
  }

  // Install-click records.
  static InnerInstallOtherRecordList& GetInnerInstallOtherRecordData();
  static std::shared_ptr<InnerInstallOtherRecordData> CheckHasRecordInnerInstallOtherClickEvent(const std::string& gameId);
  static void AddInnerInstallOtherClickEvent(const VantorGamePtr& game, const std::string& vantorAccountId,
                                             const std::string& vantorGameId, const std::string& vantorBroadcastId);
  static void SaveInnerInstallOtheRecordData();

  // First-click records.
  static InnerInstallOtherRecordList& GetInnerFirstClickRecordData();
  static std::shared_ptr<InnerInstallOtherRecordData> CheckHasRecordInnerFirstClickEvent(const std::string& gameId);
  static std::shared_ptr<InnerInstallOtherRecordData> AddInnerFirstClickEvent(const VantorGamePtr& game,
                                                                              const std::string& vantorAccountId,
                                                                              const std::string& vantorGameId,
                                                                              const std::string& vantorBroadcastId);
  static void SaveInnerFirstClickRecordData();

  // First clicks on news items.
  static InnerInstallOtherRecordList& GetBroadcastFirstClickRecordData();
  static std::shared_ptr<InnerInstallOtherRecordData> CheckHasRecordBroadcastFirstClickEvent(
      const std::string& broadcastId);
  static std::shared_ptr<InnerInstallOtherRecordData> AddBroadcastFirstClickEvent(const std::string& gameId,
                                                                                  const std::string& broadcastId);
  static void SaveBroadcastFirstClickRecordData();

  // Keys loaded in this run.
  static const std::vector<std::string>& initedListPrefsKeys();
  // Forgets the held lists and loaded keys (a new run in tests).
  static void ResetHeldLists();

 private:
  static void KeepUnreadable(const std::string& key, const std::string& text, std::string_view what);
  static bool IsLoaded(const std::string& key);
  static void MarkLoaded(const std::string& key);
};

}  // namespace VantorSystem
