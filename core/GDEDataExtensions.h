#pragma once
// The record helpers of Main as static functions, for code that does not want
// to create the hub; each loads the data tables on first use.
#include <memory>
#include <string>
#include <vector>

#include "core/Main.h"

class GDEDataExtensions : public engine::Behaviour {
  KELVOR_TYPE(GDEDataExtensions, engine::Behaviour)

 public:
  static engine::WorldFlag initDataFlag;  // true until this class first loads the tables (in each world)

  static void InitGDEDataManager();
  static const engine::DataTables::Dictionary& GetDataDictionary();

  // ---- keys
  static const std::vector<std::string>* GetKeysList(const std::string& schemaName);
  template <class T>
  static const std::vector<std::string>* GetKeysList() {
    return GetKeysList(Main::SchemaNameOfClass(T::StaticClassName()));
  }
  template <class T>
  static std::vector<std::string> GetKeysList(const std::vector<std::shared_ptr<T>>& list) {
    return Main::GetKeysList(list);
  }
  // Logs "Null Item Of Target Key:" + key when the tables lack it.
  static bool ExistKey(const std::string& key);

  // ---- records
  template <class T>
  static std::vector<std::shared_ptr<T>> GetDataList() {
    const auto* keys = GetKeysList<T>();
    return keys ? GetDataList<T>(*keys) : std::vector<std::shared_ptr<T>>{};
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> GetDataList(const std::vector<std::string>& keys) {
    InitGDEDataManager();
    return Main::GetDataList<T>(keys);
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> GetDataList(const std::string& schemaName) {
    const auto* keys = GetKeysList(schemaName);
    return keys ? GetDataList<T>(*keys) : std::vector<std::shared_ptr<T>>{};
  }
  template <class T>
  static std::shared_ptr<T> TryGetCustom(const std::string& key) {
    std::shared_ptr<T> r;
    return TryGetCustom<T>(key, r) ? r : nullptr;
  }
  template <class T>
  static bool TryGetCustom(const std::string& key, std::shared_ptr<T>& out) {
    InitGDEDataManager();
    bool ok = false;
    out = engine::DataTables::Build<T>(key, &ok);
    return ok;
  }
  // The element of a list with the key, nullptr (false) when absent.
  template <class T>
  static std::shared_ptr<T> TryGetCustom(const std::vector<std::shared_ptr<T>>& list, const std::string& key) {
    int i = GetElementIndex(list, key);
    return i < 0 ? nullptr : list[static_cast<std::size_t>(i)];
  }
  template <class T>
  static bool TryGetCustom(const std::vector<std::shared_ptr<T>>& list, const std::string& key,
                           std::shared_ptr<T>& out) {
    out = TryGetCustom(list, key);
    return out != nullptr;
  }

  // ---- searching lists: as Main.GetListIndex, an empty key logs "Data Key is null"
  template <class T>
  static int GetElementIndex(const std::vector<std::shared_ptr<T>>& list, const std::string& key) {
    return Main::IndexOfKey(list, key, "Data Key is null", false);
  }
  template <class T>
  static int GetElementIndex(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& record) {
    return Main::IndexOfKey(list, record ? record->Key() : std::string(), "Data Key is null", false);
  }
  template <class T>
  static bool IsNullOrEmpty(const std::shared_ptr<T>& record) {
    return Main::IsNullOrEmpty(record);
  }
};
