#pragma once
// The data-table runtime: the game-data asset loaded once into a dictionary
// of records by key, the keys of each schema in asset order, the typed saved
// fields of records in the settings store, and the building of record objects.
//
// Asset format (assets/data/README.md): a JSON document
//   {"schemas": [{"name": "Level", "records": [{"_key": "level1", "Time": 90, ...}, ...]}, ...]}
// Field values are JSON numbers, texts, flags, colours as [r, g, b, a], record
// references as the referenced key and lists of references as arrays of keys.
//
// Record objects: a record class T provides
//   static const char* StaticClassName();       // "GDELevelData"
//   static std::string SchemaName();            // "Level"
//   void LoadFromDict(const std::string& key, const Json* table);
//   void LoadFromSavedData(const std::string& key);
//   void SetNullDataState();
// The runtime keeps one live object per (class, key): while any code holds a
// record, every build of the same key answers that object, so a change made
// through one holder (a stock sold, a flag set) is seen by every other. A
// write to the settings store from outside the records (a key set or
// deleted directly, DeleteAll) makes the held records of that key read their
// fields again (asset values overlaid with what is saved now).
#include <cstdint>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

using Json = nlohmann::json;

// One record of the asset: its schema and its table of field name -> value.
struct DataEntry {
  std::string schema;
  Json fields;  // a JSON object
};

class DataTables {
 public:
  // Looked up by string_view without a copy of the key.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  using Dictionary = std::unordered_map<std::string, DataEntry, KeyHash, std::equal_to<>>;

  // Loads the named text asset (engine::Resources::LoadText) once. Later calls
  // return the first call's result at once. A missing or malformed asset is
  // logged with the file and the place; the tables then stay empty.
  static bool Init(std::string_view assetName, bool encrypted = false);
  // Loads from a text (tests and tools); replaces any tables loaded before.
  static bool InitFromText(std::string_view text, std::string_view sourceName);
  static bool initialized() { return initialized_; }
  // Forgets the tables and the live-record map (tests).
  static void Reset();
  // The asset's file as found (for messages), or the asset name.
  static const std::string& SourceName() { return source_; }

  static const Dictionary& DataDictionary() { return dict_; }
  // The table of a record, nullptr when the asset lacks the key.
  static const Json* FindTable(std::string_view key);
  // The schema of a record, nullptr when the asset lacks the key.
  static const std::string* SchemaOf(std::string_view key);
  static bool HasKey(std::string_view key) { return FindTable(key) != nullptr; }
  static bool HasKey(std::string_view key, std::string_view schema);
  // The keys of a schema in asset order (the runtime's own list); nullptr for
  // an unknown schema.
  static const std::vector<std::string>* GetAllKeysBySchema(std::string_view schema);
  static std::vector<std::string> Schemas();

  // ---- saved fields (the settings store), each read given a default. An
  // entry of another type reads as missing and is logged as corrupt.
  static int GetSavedInt(std::string_view key, int defaultValue);
  static float GetSavedFloat(std::string_view key, float defaultValue);
  static std::string GetSavedString(std::string_view key, const std::string& defaultValue);
  // The saved text, nullopt when there is none (an entry of another type is
  // logged as corrupt): no copy of a default.
  static std::optional<std::string> FindSavedString(std::string_view key);
  // Only a stored 1 reads as true; no entry gives the default.
  static bool GetSavedBool(std::string_view key, bool defaultValue);
  // The default is quantised first; a corrupt entry reads as (0, 0, 0, 1).
  static glm::vec4 GetSavedColor(std::string_view key, const glm::vec4& defaultValue);
  static void SetSavedInt(const std::string& key, int value);
  static void SetSavedFloat(const std::string& key, float value);
  static void SetSavedString(const std::string& key, const std::string& value);
  static void SetSavedBool(const std::string& key, bool value);
  static void SetSavedColor(const std::string& key, const glm::vec4& value);

  // ---- colour encoding: Base64 of 17 bytes, byte 0 = 0, then r, g, b, a as
  // little-endian 32-bit floats, each quantised to k/255 (halves to even).
  static glm::vec4 QuantizeColor(const glm::vec4& c);
  static std::string EncodeColor(const glm::vec4& c);
  // nullopt (with the log lines of a corrupt entry named by key) when the
  // text is not a colour.
  static std::optional<glm::vec4> DecodeColor(std::string_view text, const std::string& key);

  // ---- values of an asset table: true when the field is present and of the
  // right kind; a field of the wrong kind is logged (record and field named)
  // and leaves out unchanged.
  static bool Take(const Json* table, const char* field, int& out, std::string_view record);
  static bool Take(const Json* table, const char* field, float& out, std::string_view record);
  static bool Take(const Json* table, const char* field, bool& out, std::string_view record);
  static bool Take(const Json* table, const char* field, std::string& out, std::string_view record);
  static bool Take(const Json* table, const char* field, glm::vec4& out, std::string_view record);
  // A reference key; an empty text counts as absent.
  static bool TakeKey(const Json* table, const char* field, std::string& out, std::string_view record);
  static bool TakeKeys(const Json* table, const char* field, std::vector<std::string>& out, std::string_view record);
  // The same given the field's value already found in the table (nullptr:
  // absent), for readers that find every field of a record in one walk.
  static bool TakeFrom(const Json* value, const char* field, int& out, std::string_view record);
  static bool TakeFrom(const Json* value, const char* field, float& out, std::string_view record);
  static bool TakeFrom(const Json* value, const char* field, bool& out, std::string_view record);
  static bool TakeFrom(const Json* value, const char* field, std::string& out, std::string_view record);
  static bool TakeFrom(const Json* value, const char* field, glm::vec4& out, std::string_view record);
  // The key text inside the table (no copy); nullptr when absent or empty,
  // logged when of the wrong kind.
  static const std::string* KeyFrom(const Json* value, const char* field, std::string_view record);
  // The list of keys (nullptr when absent, logged when not a list), and one
  // of its entries (nullptr, logged, when not a key).
  static const Json* KeysFrom(const Json* value, const char* field, std::string_view record);
  static const std::string* ListKey(const Json& entry, const char* field, std::string_view record);

  // ---- building records.
  // The record of a key, as the asset holds it overlaid with its saved fields.
  // When the asset lacks the key (in T's schema) the answer is a new object
  // with the empty key, the error "Null Item Of Target Key: (<class>).(<key>)"
  // is logged and ok is false. Never nullptr.
  template <class T>
  static std::shared_ptr<T> Build(std::string_view key, bool* ok = nullptr);
  // A record reached through a reference: as Build, except that an unknown key
  // keeps its key (type defaults overlaid with any saved fields of that key).
  template <class T>
  static std::shared_ptr<T> BuildReference(std::string_view key);

  // The number of live record objects (tests, benchmarks).
  static std::size_t LiveRecordCount();

 private:
  struct LiveKey {
    std::type_index type;
    std::string key;
  };
  // Hashes and compares live records by type and key, and a (type, key view)
  // pair too, so that a lookup copies no key. (The hash is the key's alone:
  // one key seldom names records of two types.)
  struct LiveMatch {
    using is_transparent = void;
    using View = std::pair<std::type_index, std::string_view>;
    static View Of(const LiveKey& k) { return {k.type, k.key}; }
    static const View& Of(const View& v) { return v; }
    template <class A>
    std::size_t operator()(const A& a) const {
      return std::hash<std::string_view>()(Of(a).second);
    }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const View x = Of(a), y = Of(b);
      return x.second == y.second && x.first == y.first;
    }
  };
  // Reads a held record's fields again (asset table when its schema has the key).
  using Reload = void (*)(void* record, const std::string& key);
  template <class T>
  static void ReloadRecord(void* record, const std::string& key) {
    auto* r = static_cast<T*>(record);
    const Json* table = FindTable(key, T::SchemaName());
    if (table)
      r->LoadFromDict(key, table);
    else
      r->LoadFromSavedData(key);
  }
  static std::shared_ptr<void> FindLive(std::type_index type, std::string_view key);
  // Build, given the key's table in T's schema (nullptr: none).
  template <class T>
  static std::shared_ptr<T> BuildWith(std::string_view key, const Json* table, bool* ok);
  static void AddLive(std::type_index type, std::string_view key, const std::shared_ptr<void>& obj, Reload reload);
  static void OnSettingsChanged(std::string_view prefsKey);
  static void RemoveLive(std::type_index type, std::string_view key);
  static void LogMissing(std::string_view className, std::string_view key);
  static bool InSchema(std::string_view key, std::string_view schema);
  // The table of a record of that schema, nullptr otherwise (one lookup).
  static const Json* FindTable(std::string_view key, std::string_view schema);

  static inline bool initialized_ = false;
  static inline bool loaded_ = false;
  static inline std::string source_;
  static inline Dictionary dict_;
  static inline std::unordered_map<std::string, std::vector<std::string>, KeyHash, std::equal_to<>> schemaKeys_;
  static inline std::vector<std::string> schemaOrder_;
  struct Live {
    std::weak_ptr<void> record;
    Reload reload = nullptr;
  };
  static inline std::unordered_map<LiveKey, Live, LiveMatch, LiveMatch> live_;
  static inline int settingsListener_ = 0;
  static inline std::size_t pruneAt_ = 64;
};

template <class T>
std::shared_ptr<T> DataTables::Build(std::string_view key, bool* ok) {
  return BuildWith<T>(key, FindTable(key, T::SchemaName()), ok);
}

template <class T>
std::shared_ptr<T> DataTables::BuildWith(std::string_view key, const Json* table, bool* ok) {
  const std::type_index type(typeid(T));
  if (ok) *ok = false;
  if (table) {
    if (auto found = FindLive(type, key)) {
      if (ok) *ok = true;
      return std::static_pointer_cast<T>(found);
    }
  }
  auto record = std::make_shared<T>();
  const std::string k(key);
  try {
    if (table) {
      // Registered before loading so that the record's own references find it.
      AddLive(type, k, record, &ReloadRecord<T>);
      record->LoadFromDict(k, table);
      if (ok) *ok = true;
      return record;
    }
    record->LoadFromSavedData(k);
    record->SetNullDataState();
    LogMissing(T::StaticClassName(), k);
  } catch (const std::exception& e) {
    RemoveLive(type, k);
    Debug::LogException(e);
    if (ok) *ok = false;
  }
  return record;
}

template <class T>
std::shared_ptr<T> DataTables::BuildReference(std::string_view key) {
  const std::type_index type(typeid(T));
  if (const Json* table = FindTable(key, T::SchemaName())) return BuildWith<T>(key, table, nullptr);
  if (auto found = FindLive(type, key)) return std::static_pointer_cast<T>(found);
  auto record = std::make_shared<T>();
  const std::string k(key);
  LogMissing(T::StaticClassName(), k);
  try {
    record->LoadFromSavedData(k);
    AddLive(type, k, record, &ReloadRecord<T>);
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
  return record;
}

}  // namespace engine
