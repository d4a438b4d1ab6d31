#pragma once
// The base of every game-data record: its key, loading from the asset table
// and from the saved fields, and the helpers with which the record classes
// read and save their fields under "<Key>_<field>".
#include <glm/vec4.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/DataTables.h"

class DataRecord {
 public:
  DataRecord() = default;
  explicit DataRecord(std::string key) : key_(std::move(key)) {}
  virtual ~DataRecord() = default;
  DataRecord(const DataRecord&) = delete;
  DataRecord& operator=(const DataRecord&) = delete;

  const std::string& Key() const { return key_; }
  void Key(std::string value) { key_ = std::move(value); }

  // Sets Key, takes every field the asset table holds (when present), then
  // overlays the saved fields.
  virtual void LoadFromDict(const std::string& key, const engine::Json* table);
  // Sets Key and overlays every non-list field with its saved value.
  virtual void LoadFromSavedData(const std::string& key);
  // The state of a record whose key the asset lacks.
  void SetNullDataState() { key_.clear(); }

  // The settings-store key of a field: Key + "_" + field.
  std::string RecordFieldKey(std::string_view field) const;

 protected:
  // ---- asset values, each given the field's value as found in the table
  // (nullptr: absent or null; see FieldIndex)
  void TakeValue(const engine::Json* value, const char* field, int& f) const {
    engine::DataTables::TakeFrom(value, field, f, key_);
  }
  void TakeValue(const engine::Json* value, const char* field, float& f) const {
    engine::DataTables::TakeFrom(value, field, f, key_);
  }
  void TakeValue(const engine::Json* value, const char* field, bool& f) const {
    engine::DataTables::TakeFrom(value, field, f, key_);
  }
  void TakeValue(const engine::Json* value, const char* field, std::string& f) const {
    engine::DataTables::TakeFrom(value, field, f, key_);
  }
  void TakeValue(const engine::Json* value, const char* field, glm::vec4& f) const {
    engine::DataTables::TakeFrom(value, field, f, key_);
  }
  template <class R>
  void TakeValue(const engine::Json* value, const char* field, std::shared_ptr<R>& f) const {
    if (const std::string* k = engine::DataTables::KeyFrom(value, field, key_))
      f = engine::DataTables::BuildReference<R>(*k);
  }
  template <class R>
  void TakeValue(const engine::Json* value, const char* field, std::vector<std::shared_ptr<R>>& f) const {
    const engine::Json* keys = engine::DataTables::KeysFrom(value, field, key_);
    if (!keys) return;
    f.clear();
    f.reserve(keys->size());
    for (const engine::Json& e : *keys)
      if (const std::string* k = engine::DataTables::ListKey(e, field, key_))
        f.push_back(engine::DataTables::BuildReference<R>(*k));
  }

  // The fields of a record class by name, sorted once, so that a record's
  // asset table (a sorted map) is read in one walk beside them instead of
  // one lookup per field.
  class FieldIndex {
   public:
    // The names in the order in which the record reads them.
    FieldIndex(std::initializer_list<std::string_view> names);
    // values[i] (of size()) is the table's value of the i-th name, nullptr
    // when the table lacks it, holds null or is not an object.
    void Find(const engine::Json& table, const engine::Json** values) const;
    std::size_t size() const { return sorted_.size(); }

   private:
    std::vector<std::pair<std::string_view, std::size_t>> sorted_;
  };

  // ---- saved values (the current value is the default)
  void ReadSaved(std::string_view field, int& f) const;
  void ReadSaved(std::string_view field, float& f) const;
  void ReadSaved(std::string_view field, bool& f) const;
  void ReadSaved(std::string_view field, std::string& f) const;
  void ReadSaved(std::string_view field, glm::vec4& f) const;
  // A saved text that names an asset or a record: a saved value that fails the
  // check is logged as corrupt and the current value stays.
  enum class TextCheck { None, AssetPath, CarKey, UnlockItemKey };
  void ReadSaved(std::string_view field, std::string& f, TextCheck check) const;
  // A record reference: the saved key replaces the current record when it
  // differs and names a record of the asset; otherwise the current stays.
  template <class R>
  void ReadSaved(std::string_view field, std::shared_ptr<R>& f) const {
    const auto saved = engine::DataTables::FindSavedString(ScratchFieldKey(field));
    if (!saved) return;
    static const std::string none;
    const std::string& current = f ? f->Key() : none;
    if (*saved == current) return;
    if (!CheckReferenceKey(RecordFieldKey(field), *saved, R::SchemaName(), R::StaticClassName(), current)) return;
    f = engine::DataTables::Build<R>(*saved);
  }

  // ---- by field description: check applies to texts only (None: unchecked)
  template <TextCheck check, class T>
  void ReadField(std::string_view field, T& f) const {
    if constexpr (check == TextCheck::None) {
      ReadSaved(field, f);
    } else {
      static_assert(std::is_same_v<T, std::string>, "only text fields are checked");
      ReadSaved(field, f, check);
    }
  }
  template <TextCheck check, class T, class V>
  void SetField(const char* field, T& f, V&& v) {
    if constexpr (check == TextCheck::None) {
      SetValue(field, f, std::forward<V>(v));
    } else {
      static_assert(std::is_same_v<T, std::string>, "only text fields are checked");
      SetValue(field, f, v, check);
    }
  }

  // ---- setters: store and save a changed value at once
  void SetValue(const char* field, int& f, int v);
  void SetValue(const char* field, float& f, float v);
  void SetValue(const char* field, bool& f, bool v);
  void SetValue(const char* field, std::string& f, const std::string& v);
  void SetValue(const char* field, std::string& f, const std::string& v, TextCheck check);
  void SetValue(const char* field, glm::vec4& f, const glm::vec4& v);
  template <class R>
  void SetValue(const char* field, std::shared_ptr<R>& f, std::shared_ptr<R> v) {
    if (f == v) return;
    if (!v) {
      // The saved entry can't name "no record": nothing changes.
      engine::Debug::LogError(RecordFieldKey(field) + ": a record reference can't be set to no record");
      return;
    }
    f = std::move(v);
    engine::DataTables::SetSavedString(RecordFieldKey(field), f->Key());
  }

 private:
  bool CheckText(const std::string& fieldKey, const std::string& value, TextCheck check) const;
  std::string_view ScratchFieldKey(std::string_view field) const;
  static bool CheckReferenceKey(const std::string& fieldKey, const std::string& saved, std::string_view schema,
                                std::string_view className, const std::string& current);

  std::string key_;
};
