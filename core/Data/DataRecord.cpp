/*
 * Carries record fields between memory and the settings store, building each store key from the
 * record's key, so that key has to be set before a field is read or saved. Reads keep the field's
 * present value when nothing is saved, which is how saved data lies over asset data. Setters drop
 * unchanged values, then change the member and the store together. Texts that name assets or
 * records pass through CheckText or CheckReferenceKey, and a refused one leaves the field as it
 * was. FieldIndex serves the asset side, matching sorted field names against a sorted JSON object.
 */
#include "core/Data/DataRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/runtime/Resources.h"

using engine::DataTables;
using engine::Debug;

void DataRecord::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  // A virtual call: in a record class that overrides it, this reaches the override and reads that
  // class's saved fields. The table goes unread here because the base has no fields beyond its
  // key.
  LoadFromSavedData(key);
}

void DataRecord::LoadFromSavedData(const std::string& key) { Key(key); }

// Returns a string of its own, for keys that must outlast further reads, as in messages and saves.
// Key "Truck1" and field "coin" give "Truck1_coin".
std::string DataRecord::RecordFieldKey(std::string_view field) const {
  std::string k;
  k.reserve(key_.size() + 1 + field.size());
  k.append(key_).push_back('_');
  k.append(field);
  return k;
}

// ---------------------------------------------------------------- reading

// The saved key of a field, written into one reused buffer: every record
// reads all its fields when it is built. Only for a read that is done with
// the key when it returns (the store calls nothing back).
std::string_view DataRecord::ScratchFieldKey(std::string_view field) const {
  // One buffer per thread that only grows, from at least 64 characters. The next call on the
  // thread overwrites it, and older characters may follow the key, so a reader has to go by the
  // view's length and not look for a terminator.
  thread_local std::string scratch;
  const std::size_t size = key_.size() + 1 + field.size();
  if (scratch.size() < size) scratch.resize(std::max<std::size_t>(size, 64));
  char* p = scratch.data();
  std::memcpy(p, key_.data(), key_.size());
  p[key_.size()] = '_';
  std::memcpy(p + key_.size() + 1, field.data(), field.size());
  return std::string_view(p, size);
}

void DataRecord::ReadSaved(std::string_view field, int& f) const {
  f = DataTables::GetSavedInt(ScratchFieldKey(field), f);
}
void DataRecord::ReadSaved(std::string_view field, float& f) const {
  f = DataTables::GetSavedFloat(ScratchFieldKey(field), f);
}
void DataRecord::ReadSaved(std::string_view field, bool& f) const {
  f = DataTables::GetSavedBool(ScratchFieldKey(field), f);
}
void DataRecord::ReadSaved(std::string_view field, std::string& f) const {
  if (auto saved = DataTables::FindSavedString(ScratchFieldKey(field))) f = std::move(*saved);
}
void DataRecord::ReadSaved(std::string_view field, glm::vec4& f) const {
  f = DataTables::GetSavedColor(ScratchFieldKey(field), f);
}

void DataRecord::ReadSaved(std::string_view field, std::string& f, TextCheck check) const {
  auto saved = DataTables::FindSavedString(ScratchFieldKey(field));
  // A saved text equal to the current one returns before the check, so only a differing value is
  // checked or logged, and the second key string is built only then.
  if (!saved || *saved == f) return;
  const std::string k = RecordFieldKey(field);
  if (!CheckText(k, *saved, check)) {
    Debug::LogError("Corrupt preference file for " + k + ": \"" + *saved + "\" is refused; keeps \"" + f + "\"");
    return;
  }
  f = std::move(*saved);
}

// ---------------------------------------------------------------- field index

DataRecord::FieldIndex::FieldIndex(std::initializer_list<std::string_view> names) {
  sorted_.reserve(names.size());
  // The size before the insertion is the name's place in the given order, and it survives the
  // sort: {"coin", "best"} becomes (best, 1), (coin, 0). Only views are held, so the names must
  // outlive the index; string literals do.
  for (std::string_view n : names) sorted_.emplace_back(n, sorted_.size());
  std::sort(sorted_.begin(), sorted_.end());
}

// The array needs room for size() pointers, and each slot is written on either path. The pointers
// lead into the table and hold only while it lives unchanged.
void DataRecord::FieldIndex::Find(const engine::Json& table, const engine::Json** values) const {
  if (!table.is_object()) {
    for (std::size_t i = 0; i < sorted_.size(); ++i) values[i] = nullptr;
    return;
  }
  // The table's map is ordered as std::string compares, as the names are.
  const auto& map = table.get_ref<const engine::Json::object_t&>();
  auto it = map.begin();
  const auto end = map.end();
  // The table position carries over from name to name. With the names above and a table {best,
  // hp}, best fills values[1], then coin stops at hp and values[0] stays null.
  for (const auto& [name, at] : sorted_) {
    values[at] = nullptr;
    // One comparison per step: entries before the name are skipped.
    for (; it != end; ++it) {
      const int c = it->first.compare(name);
      if (c < 0) continue;
      if (c == 0 && !it->second.is_null()) values[at] = &it->second;
      // A matched entry is used up, so a name listed twice would get null the second time; names
      // must be distinct.
      if (c == 0) ++it;
      break;
    }
  }
}

bool DataRecord::CheckText(const std::string& fieldKey, const std::string& value, TextCheck check) const {
  switch (check) {
    case TextCheck::None:
      return true;
    // An empty path or unlock item key passes; a car key has no such exception and must be found
    // in the schema.
    case TextCheck::AssetPath:
      // Asset names become resource paths: they must stay inside assets/.
      return value.empty() || engine::Files::IsSafeRelativePath(value);
    case TextCheck::CarKey:
      return DataTables::HasKey(value, "Car");
    case TextCheck::UnlockItemKey:
      return value.empty() || DataTables::HasKey(value, "UnLockItem");
  }
  // Reached only by a value outside the enumeration, which is refused.
  return false;
}

bool DataRecord::CheckReferenceKey(const std::string& fieldKey, const std::string& saved, std::string_view schema,
                                   std::string_view className, const std::string& current) {
  if (!saved.empty() && DataTables::HasKey(saved, schema)) return true;
  Debug::LogError(engine::Format("Null Item Of Target Key: ({0}).({1})", className, saved));
  Debug::LogError("Corrupt preference file for " + fieldKey + ": \"" + saved + "\" names no record of \"" +
                  std::string(schema) + "\"; keeps " + (current.empty() ? "no record" : "\"" + current + "\""));
  return false;
}

// ---------------------------------------------------------------- writing

void DataRecord::SetValue(const char* field, int& f, int v) {
  // Setting the value already held returns here and writes no saved entry.
  if (f == v) return;
  f = v;
  DataTables::SetSavedInt(RecordFieldKey(field), v);
}

void DataRecord::SetValue(const char* field, float& f, float v) {
  if (f == v) return;
  // NaN differs even from itself, so it gets past the comparison above and is stopped here, before
  // member or store change.
  if (!std::isfinite(v)) {
    Debug::LogError(RecordFieldKey(field) + ": a value that is not a finite number is refused");
    return;
  }
  f = v;
  DataTables::SetSavedFloat(RecordFieldKey(field), v);
}

void DataRecord::SetValue(const char* field, bool& f, bool v) {
  if (f == v) return;
  f = v;
  DataTables::SetSavedBool(RecordFieldKey(field), v);
}

void DataRecord::SetValue(const char* field, std::string& f, const std::string& v) {
  if (f == v) return;
  f = v;
  DataTables::SetSavedString(RecordFieldKey(field), v);
}

void DataRecord::SetValue(const char* field, std::string& f, const std::string& v, TextCheck check) {
  if (f == v) return;
  const std::string k = RecordFieldKey(field);
  // Checked before the assignment, so a refused text leaves both the member and the store as they
  // were.
  if (!CheckText(k, v, check)) {
    Debug::LogError(k + ": \"" + v + "\" is refused (not a record or asset name the game holds)");
    return;
  }
  f = v;
  DataTables::SetSavedString(k, v);
}

void DataRecord::SetValue(const char* field, glm::vec4& f, const glm::vec4& v) {
  // Held at the saved precision, so that what is held is what a rebuild reads.
  const glm::vec4 q = DataTables::QuantizeColor(v);
  float d = 0;
  for (int i = 0; i < 4; ++i) d += (q[i] - f[i]) * (q[i] - f[i]);
  // The limit is on the squared distance, so colours closer than 0.00001 count as equal. One
  // channel off by 0.004 gives 0.000016 and is saved.
  if (d < 1e-10f) return;
  f = q;
  DataTables::SetSavedColor(RecordFieldKey(field), q);
}
