#pragma once
// The data hub and wallet: a persistent singleton that loads the game data
// once, hands out the profile record, builds level and machine records, lists
// and searches records of a schema, keeps the stock of unlock records, and
// changes the coin balance.
//
// Records are shared: while any code holds a record, every lookup of the same
// key answers the same object, so a change made through one holder is seen by
// all (see engine/data/DataTables.h).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Data/GDEDataKeys.h"
#include "core/Data/GDERecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataTables.h"
#include "engine/runtime/Runtime.h"

class Main : public engine::Behaviour {
  KELVOR_TYPE(Main, engine::Behaviour)

 public:
  // ---- state
  std::shared_ptr<GDEUserDataData> data;  // the profile, built on first use and kept
  std::shared_ptr<GDECarData> carData;    // the machine last built by GetNowCarData
  std::shared_ptr<GDELevelData> level;    // the level last built by GetNowLevelData
  static engine::Ref<Main> mainSington;
  static engine::WorldFlag initDataFlag;  // true until the first attempt to load the tables (in each world)

  // How the wallet plays a sound group (group name, volume). Until the audio
  // facility is wired in, the default does nothing.
  using SoundHook = std::function<void(const std::string& group, float volume)>;
  static SoundHook playSoundHook;

  // ---- the hub
  static Main* Sington();
  static void InitGDEDataManager();
  const engine::DataTables::Dictionary& GetGameDate();
  std::shared_ptr<GDEUserDataData> GetUserData();
  std::shared_ptr<GDELevelData> GetNowLevelData(int levelNumber);
  std::shared_ptr<GDECarData> GetNowCarData();

  // ---- keys and lists
  // nullptr for an unknown schema.
  const std::vector<std::string>* GetKeysBySchema(const std::string& schemaName);
  template <class T>
  const std::vector<std::string>* GetKeysList() {
    return GetKeysBySchema(SchemaNameOfClass(T::StaticClassName()));
  }
  template <class T>
  static std::vector<std::string> GetKeysList(const std::vector<std::shared_ptr<T>>& list) {
    std::vector<std::string> keys;
    keys.reserve(list.size());
    for (const auto& r : list) keys.push_back(r ? r->Key() : std::string());
    return keys;
  }
  template <class T>
  std::vector<std::shared_ptr<T>> GetDataList() {
    const auto* keys = GetKeysList<T>();
    return keys ? GetDataList<T>(*keys) : std::vector<std::shared_ptr<T>>{};
  }
  // Static: the data extensions build their lists through it too.
  template <class T>
  static std::vector<std::shared_ptr<T>> GetDataList(const std::vector<std::string>& keys) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(keys.size());
    for (const auto& k : keys) {
      bool ok = false;
      auto r = engine::DataTables::Build<T>(k, &ok);
      if (ok) out.push_back(std::move(r));
    }
    return out;
  }
  template <class T>
  std::shared_ptr<T> TryGetCustom(const std::string& key) {
    std::shared_ptr<T> r;
    return TryGetCustom<T>(key, r) ? r : nullptr;
  }
  template <class T>
  bool TryGetCustom(const std::string& key, std::shared_ptr<T>& out) {
    bool ok = false;
    out = engine::DataTables::Build<T>(key, &ok);
    return ok;
  }

  // ---- searching lists (static)
  template <class T>
  static int GetListIndex(const std::vector<std::shared_ptr<T>>& list, const std::string& key) {
    return IndexOfKey(list, key, "Error data is null!", false);
  }
  template <class T>
  static int GetListIndex(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& record) {
    return IndexOfKey(list, record ? record->Key() : std::string(), "Error data is null!", false);
  }
  // As GetListIndex, comparing keys trimmed of white space; the element or nullptr.
  template <class T>
  static std::shared_ptr<T> GetListElementData(const std::vector<std::shared_ptr<T>>& list, const std::string& key) {
    int i = IndexOfKey(list, key, "Error data is null!", true);
    return i < 0 ? nullptr : list[static_cast<std::size_t>(i)];
  }
  static bool IsNullOrEmpty(const DataRecord* record) { return !record || record->Key().empty(); }
  template <class T>
  static bool IsNullOrEmpty(const std::shared_ptr<T>& record) {
    return IsNullOrEmpty(static_cast<const DataRecord*>(record.get()));
  }

  // ---- the wallet (static). Only CheckEnoughtMoney looks at the balance:
  // callers test first, then pay.
  static bool CheckEnoughtMoney(int count);
  static bool CheckEnoughtMoney(const std::shared_ptr<GDEUnLockItemData>& item);
  static void EarnMoney(int count, bool playSoundEffect);
  static void PayMoeny(int count, bool playSoundEffect);
  static void PayMoeny(const std::shared_ptr<GDEUnLockItemData>& item, bool playSoundEffect);
  static void AdjustMoney(int countOffset, bool playSoundEffect);
  // Checks and pays in one call: false, and the wallet untouched, when it
  // holds fewer than count coins or count is negative.
  static bool TryPayMoney(int count, bool playSoundEffect);

  // ---- unlock stock (static)
  static void SellUnlockItems(const std::shared_ptr<GDEUnLockItemData>& item);
  static bool CheckUnlockItemsAvailable(const std::shared_ptr<GDEUnLockItemData>& item);

  // ---- helpers shared with GDEDataExtensions
  // "GDELevelData" -> "Level": the class name without "GDE" and "Data".
  static std::string SchemaNameOfClass(std::string_view className);
  static std::string Trim(std::string_view s);
  template <class T>
  static int IndexOfKey(const std::vector<std::shared_ptr<T>>& list, const std::string& key, const char* emptyKeyError,
                        bool trimmed) {
    const std::string wanted = trimmed ? Trim(key) : key;
    if (wanted.empty()) {
      engine::Debug::LogError(emptyKeyError);
      return -1;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto& r = list[i];
      if (IsNullOrEmpty(r)) {
        engine::Debug::LogError("Error : list[" + std::to_string(i) + "] is null!");
        continue;
      }
      if (trimmed ? Trim(r->Key()) == wanted : r->Key() == wanted) return static_cast<int>(i);
    }
    return -1;
  }

  void Awake() override;
  void Update() override {}
};
