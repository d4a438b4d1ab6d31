/*
 * Loads the game's records from one JSON document into a table indexed by record key, and answers
 * typed reads from it. Init finds the asset and hands its text to InitFromText, which refills the
 * table, the key lists per schema and the schema order; lookups return pointers into that storage.
 * The Take family copies single fields out of a record and leaves the target alone when a value is
 * absent or unfit. Saved fields live in Prefs instead, and record objects registered through
 * AddLive are reloaded when those settings change from outside. A shared write counter keeps the
 * setters here from triggering that reload.
 */
#include "engine/data/DataTables.h"

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/core/Format.h"
#include "engine/json/JsonRead.h"
#include "engine/media/Base64.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"

namespace engine {
namespace {

// The file that Resources::LoadText reads for a text asset, for messages.
std::string AssetFileOf(std::string_view name) {
  // The first pattern that names an existing file wins, so the order matters when several exist.
  // With no match the bare asset name is returned, so messages still have something to show.
  for (const char* pattern :
       {"resources/%s.txt", "resources/%s.json", "resources/%s.bytes", "data/%s.json", "data/%s.txt", "resources/%s"}) {
    std::string file(pattern);
    file.replace(file.find("%s"), 2, std::string(name));
    // With an error code the test answers false on a file system error instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(Assets::Root() / file, ec)) return "assets/" + file;
  }
  return std::string(name);
}

void LogEmpty(const std::string& source) {
  Debug::LogError(source + ": no game data was loaded; the game runs with empty records");
}

// The wording completes the sentence in LogWrongKind, as in "is a text, not a number". The default
// branch takes in signed, unsigned and float numbers, which the JSON library keeps as separate
// kinds.
const char* KindName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a flag";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

void LogWrongKind(std::string_view record, const char* field, const Json& v, const char* expected) {
  Debug::LogError(Format("{0}: record \"{1}\" field \"{2}\" is {3}, not {4}; the field keeps its default",
                         DataTables::SourceName(), record, field, KindName(v), expected));
}

// Two texts that no saved entry holds in practice: a read that answers the
// first, then the second, found no text entry.
const std::string kAbsentA("\x01\x02" "absent-a");
const std::string kAbsentB("\x01\x02" "absent-b");

void LogCorruptEntry(const std::string& key, const char* what) {
  Debug::LogError("Corrupt preference file for " + key + ": the saved entry is not " + what);
}

}  // namespace

// ---------------------------------------------------------------- loading

bool DataTables::Init(std::string_view assetName, bool encrypted) {
  // Only the first call loads. Later ones return its outcome, a failure included, and ignore their
  // arguments until Reset; InitFromText has no such guard and always loads again.
  if (initialized_) return loaded_;
  const std::string file = AssetFileOf(assetName);
  if (encrypted) {
    // The failure counts as initialized too, so repeated calls do not log the same error again.
    initialized_ = true;
    source_ = file;
    Debug::LogError(file + ": encrypted game data is not supported");
    LogEmpty(file);
    return loaded_ = false;
  }
  TextAsset* text = Resources::LoadText(assetName);
  if (!text) {
    initialized_ = true;
    source_ = file;
    Debug::LogError(std::string(assetName) + ": the game-data asset was not found (looked for assets/data/" +
                    std::string(assetName) + ".json and assets/resources/" + std::string(assetName) + ".*)");
    LogEmpty(source_);
    return loaded_ = false;
  }
  return InitFromText(text->text(), file);
}

// Starts from nothing on each call: records, key lists and live entries go first, so pointers
// handed out by earlier lookups are no longer valid. True means that the document had a usable
// "schemas" list, not that each record got in; faulty schemas and records are logged and skipped
// one by one.
bool DataTables::InitFromText(std::string_view text, std::string_view sourceName) {
  dict_.clear();
  schemaKeys_.clear();
  schemaOrder_.clear();
  live_.clear();
  initialized_ = true;
  loaded_ = false;
  source_ = std::string(sourceName);

  auto parsed = ParseJsonOrLog(text, source_, {}, "game data");
  if (!parsed) {
    LogEmpty(source_);
    return false;
  }
  Json doc = std::move(*parsed);
  auto schemas = doc.is_object() ? doc.find("schemas") : doc.end();
  // The order of the tests matters: the iterator may be dereferenced only once it is known not to
  // be the end.
  if (!doc.is_object() || schemas == doc.end() || !schemas->is_array()) {
    Debug::LogError(source_ + ": the game data has no \"schemas\" list at its top");
    LogEmpty(source_);
    return false;
  }
  // Room for every record at once: no rehashing while they are added.
  std::size_t recordCount = 0;
  // Counts with the same shape checks as the loop below but logs nothing, since that loop reports
  // each fault. Records skipped later make this a slight overestimate, which costs only some room.
  for (const Json& schema : *schemas)
    if (auto records = schema.is_object() ? schema.find("records") : schema.end();
        records != schema.end() && records->is_array())
      recordCount += records->size();
  dict_.reserve(recordCount);
  for (std::size_t s = 0; s < schemas->size(); ++s) {
    Json& schema = (*schemas)[s];
    const std::string where = Format("{0}: schemas[{1}]", source_, s);
    if (!schema.is_object() || !schema.contains("name") || !schema["name"].is_string() ||
        schema["name"].get_ref<const std::string&>().empty()) {
      Debug::LogError(where + ": a schema needs a \"name\" text; the schema is skipped");
      continue;
    }
    const std::string name = schema["name"].get<std::string>();
    auto records = schema.find("records");
    if (records == schema.end() || !records->is_array()) {
      Debug::LogError(where + " (\"" + name + "\"): a schema needs a \"records\" list; the schema is skipped");
      continue;
    }
    // A schema name that appears twice is merged: the later block appends to the same key list,
    // and the name enters the order only once.
    auto [keysIt, fresh] = schemaKeys_.try_emplace(name);
    if (fresh) schemaOrder_.push_back(name);
    auto& keys = keysIt->second;
    for (std::size_t r = 0; r < records->size(); ++r) {
      Json& rec = (*records)[r];
      // A lambda, so the position text is put together only when a record has something to report.
      auto at = [&] { return Format("{0} (\"{1}\").records[{2}]", where, name, r); };
      auto keyIt = rec.is_object() ? rec.find("_key") : rec.end();
      if (!rec.is_object() || keyIt == rec.end() || !keyIt->is_string() ||
          keyIt->get_ref<const std::string&>().empty()) {
        Debug::LogError(at() + ": a record needs a \"_key\" text; the record is skipped");
        continue;
      }
      // The key leaves the table (the document is dropped after the load).
      std::string key = std::move(keyIt->get_ref<std::string&>());
      rec.erase(keyIt);
      // Keys are unique across all schemas, not just within one, and the first record in document
      // order wins. A rejected key is not added to the key list either, so the lists name only
      // records that are in the table.
      auto [it, added] = dict_.try_emplace(key, DataEntry{name, std::move(rec)});
      if (!added) {
        Debug::LogError(at() + ": the key \"" + key + "\" is already a record of \"" + it->second.schema +
                        "\"; the later one is skipped");
        continue;
      }
      keys.push_back(std::move(key));
    }
  }
  loaded_ = true;
  return true;
}

// Returns to the state before Init, so another asset can be loaded. The settings listener stays
// registered; with no live entries it returns at once.
void DataTables::Reset() {
  initialized_ = false;
  loaded_ = false;
  source_.clear();
  dict_.clear();
  schemaKeys_.clear();
  schemaOrder_.clear();
  live_.clear();
  pruneAt_ = 64;
}

// Null when the key is unknown. The pointer leads into the table and is good only until the next
// InitFromText or Reset.
const Json* DataTables::FindTable(std::string_view key) {
  auto it = dict_.find(key);
  return it == dict_.end() ? nullptr : &it->second.fields;
}

// A key that exists under another schema is treated like an unknown one, so a caller cannot read a
// record of the wrong kind by accident.
const Json* DataTables::FindTable(std::string_view key, std::string_view schema) {
  auto it = dict_.find(key);
  return it == dict_.end() || it->second.schema != schema ? nullptr : &it->second.fields;
}

const std::string* DataTables::SchemaOf(std::string_view key) {
  auto it = dict_.find(key);
  return it == dict_.end() ? nullptr : &it->second.schema;
}

bool DataTables::HasKey(std::string_view key, std::string_view schema) { return InSchema(key, schema); }

bool DataTables::InSchema(std::string_view key, std::string_view schema) {
  const std::string* s = SchemaOf(key);
  return s && *s == schema;
}

// Keys come in document order. Null means that the schema is unknown; a schema whose list had no
// valid records answers an empty vector instead.
const std::vector<std::string>* DataTables::GetAllKeysBySchema(std::string_view schema) {
  auto it = schemaKeys_.find(schema);
  return it == schemaKeys_.end() ? nullptr : &it->second;
}

std::vector<std::string> DataTables::Schemas() { return schemaOrder_; }

void DataTables::LogMissing(std::string_view className, std::string_view key) {
  Debug::LogError(Format("Null Item Of Target Key: ({0}).({1})", className, key));
}

// ---------------------------------------------------------------- live records

namespace {
// A counter rather than a flag, so nested writes stay covered until the outermost one ends.
int g_ownWrites = 0;  // > 0 while the records' own setters write to the store
}  // namespace

// The table holds weak references and does not keep a record alive. An entry whose record is gone
// answers null, just like one that never existed. The void pointer is only meaningful for the type
// it was registered under, which is why the type is part of the key.
std::shared_ptr<void> DataTables::FindLive(std::type_index type, std::string_view key) {
  auto it = live_.find(LiveMatch::View{type, key});
  if (it == live_.end()) return nullptr;
  return it->second.record.lock();
}

void DataTables::AddLive(std::type_index type, std::string_view key, const std::shared_ptr<void>& obj, Reload reload) {
  // The listener is added once, with the first live record, as before that there is nothing to
  // reload.
  if (!settingsListener_)
    settingsListener_ = Prefs::AddChangeListener([](std::string_view k) { OnSettingsChanged(k); });
  // Registering the same type and key again replaces the earlier entry, including its reload
  // function.
  live_[LiveKey{type, std::string(key)}] = Live{obj, reload};
  // Expired entries are swept out only when the table reaches a limit, which then becomes twice
  // what is left but at least 64. If 50 of 64 entries survive, the next sweep comes at 100; if 10
  // survive, at 64 again. This keeps the cost per added record low.
  if (live_.size() >= pruneAt_) {
    std::erase_if(live_, [](const auto& e) { return e.second.record.expired(); });
    pruneAt_ = std::max<std::size_t>(64, live_.size() * 2);
  }
}

void DataTables::RemoveLive(std::type_index type, std::string_view key) {
  if (auto it = live_.find(LiveMatch::View{type, key}); it != live_.end()) live_.erase(it);
}

std::size_t DataTables::LiveRecordCount() {
  std::size_t n = 0;
  for (auto& [k, w] : live_)
    if (!w.record.expired()) ++n;
  return n;
}

// Re-reads the live records that a changed setting may belong to. For the record key "hero",
// "hero_hp" matches and "hero2_hp" does not, because the character after the key must be an
// underscore. "hero_big_hp" matches both "hero" and "hero_big"; the extra reload just reads the
// same values again.
void DataTables::OnSettingsChanged(std::string_view prefsKey) {
  if (g_ownWrites > 0 || live_.empty()) return;
  // A field is saved under "<record key>_<field>"; an empty key: everything.
  std::vector<std::pair<std::shared_ptr<void>, std::pair<std::string, Reload>>> hits;
  for (auto& [k, e] : live_) {
    if (!prefsKey.empty() &&
        !(prefsKey.size() > k.key.size() && prefsKey.starts_with(k.key) && prefsKey[k.key.size()] == '_'))
      continue;
    // The records are collected before any reload runs, because a reload may add or remove live
    // entries and so disturb the iteration. The shared pointers also keep each record alive until
    // its turn.
    if (auto r = e.record.lock()) hits.push_back({std::move(r), {k.key, e.reload}});
  }
  ++g_ownWrites;  // a reload reads only; guard against one that would write
  for (auto& [record, what] : hits) {
    // Caught per record, so one failing reload does not stop the others or skip the decrement
    // below.
    try {
      what.second(record.get(), what.first);
    } catch (const std::exception& e) {
      Debug::LogError("Re-reading the record " + what.first + " after a settings change failed: " + e.what());
    }
  }
  --g_ownWrites;
}

// ---------------------------------------------------------------- saved fields

// One lookup each: the entry's value when it has the asked type; a missing
// entry answers the default, one of another type is logged as corrupt and
// answers the default too.
int DataTables::GetSavedInt(std::string_view key, int defaultValue) {
  // Tells apart the two ways of getting no value: no entry at all, which is normal and silent, and
  // an entry of another type, which is logged.
  bool present = false;
  if (auto v = Prefs::FindInt(key, &present)) return *v;
  if (present) LogCorruptEntry(std::string(key), "an integer");
  return defaultValue;
}

float DataTables::GetSavedFloat(std::string_view key, float defaultValue) {
  bool present = false;
  if (auto v = Prefs::FindFloat(key, &present)) return *v;
  if (present) LogCorruptEntry(std::string(key), "a float");
  return defaultValue;
}

std::string DataTables::GetSavedString(std::string_view key, const std::string& defaultValue) {
  if (auto v = FindSavedString(key)) return std::move(*v);
  return defaultValue;
}

// For callers that must tell a missing text from an empty one. An entry of another type is logged
// here and then looks like a missing one.
std::optional<std::string> DataTables::FindSavedString(std::string_view key) {
  bool present = false;
  auto v = Prefs::FindString(key, &present);
  if (!v && present) LogCorruptEntry(std::string(key), "a text");
  return v;
}

bool DataTables::GetSavedBool(std::string_view key, bool defaultValue) {
  bool present = false;
  // Flags are stored as integers and only 1 is true; a stored 2 reads as false, not as the
  // default.
  if (auto v = Prefs::FindInt(key, &present)) return *v == 1;
  if (present) {
    LogCorruptEntry(std::string(key), "an integer");
    return defaultValue;
  }
  return defaultValue;
}

// The default is used only when no entry exists, and it is quantized so that it equals what saving
// and reading it back would give. An entry that cannot be decoded answers opaque black instead of
// the default.
glm::vec4 DataTables::GetSavedColor(std::string_view key, const glm::vec4& defaultValue) {
  bool present = false;
  auto text = Prefs::FindString(key, &present);
  if (!text) {
    if (!present) return QuantizeColor(defaultValue);
    // An entry of another type: not a colour text at all.
    Debug::LogError("Corrupt preference file for " + std::string(key));
    return glm::vec4(0, 0, 0, 1);
  }
  auto c = DecodeColor(*text, std::string(key));
  return c ? QuantizeColor(*c) : glm::vec4(0, 0, 0, 1);
}

namespace {
// Runs one write with the counter raised, so that a change callback arriving meanwhile returns
// without reloading. The guard object lowers the counter on each way out. A standard exception
// from the store ends as a log line: the setters report a failed save but do not pass it to the
// caller.
template <class F>
void GuardedWrite(const std::string& key, F&& write) {
  // The records' own writes: nothing to read again.
  struct Own {
    Own() { ++g_ownWrites; }
    ~Own() { --g_ownWrites; }
  } own;
  try {
    write();
  } catch (const std::exception& e) {
    Debug::LogError("Saving " + key + " failed: " + e.what());
  }
}
}  // namespace

void DataTables::SetSavedInt(const std::string& key, int value) {
  GuardedWrite(key, [&] { Prefs::SetInt(key, value); });
}
void DataTables::SetSavedFloat(const std::string& key, float value) {
  GuardedWrite(key, [&] { Prefs::SetFloat(key, value); });
}
void DataTables::SetSavedString(const std::string& key, const std::string& value) {
  GuardedWrite(key, [&] { Prefs::SetString(key, value); });
}
void DataTables::SetSavedBool(const std::string& key, bool value) {
  GuardedWrite(key, [&] { Prefs::SetInt(key, value ? 1 : 0); });
}
void DataTables::SetSavedColor(const std::string& key, const glm::vec4& value) {
  GuardedWrite(key, [&] { Prefs::SetString(key, EncodeColor(value)); });
}

// ---------------------------------------------------------------- colours

glm::vec4 DataTables::QuantizeColor(const glm::vec4& c) {
  // Snaps each channel to the nearest of 256 steps: 0.5 * 255 = 127.5 rounds to the even 128 and
  // comes back as 128 / 255, about 0.502. Values outside 0 to 1 are clamped. Applying it again
  // changes nothing, so a colour survives repeated saving.
  glm::vec4 q;
  for (int i = 0; i < 4; ++i) {
    float v = c[i];
    // Has to come before the clamp, which would let a NaN through because its comparisons are all
    // false.
    if (std::isnan(v)) v = 0.0f;
    v = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    // nearbyint rounds in the current mode, halves to even by default.
    const int prev = std::fegetround();
    if (prev != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const float k = std::nearbyint(v);
    if (prev != FE_TONEAREST) std::fesetround(prev);
    q[i] = k / 255.0f;
  }
  return q;
}

std::string DataTables::EncodeColor(const glm::vec4& c) {
  const glm::vec4 q = QuantizeColor(c);
  // One leading zero byte, which DecodeColor checks, then four floats of four bytes each: 1 + 4 *
  // 4 = 17.
  std::uint8_t bytes[17] = {0};
  for (int i = 0; i < 4; ++i) {
    std::uint32_t bits;
    std::memcpy(&bits, &q[i], 4);
    // Shifting writes the lowest byte first on any machine, so the saved text does not depend on
    // the processor's byte order. Channel 1 fills bytes 5 to 8.
    for (int b = 0; b < 4; ++b) bytes[1 + i * 4 + b] = static_cast<std::uint8_t>(bits >> (8 * b));
  }
  return Base64Encode(std::span<const std::uint8_t>(bytes, 17));
}

std::optional<glm::vec4> DataTables::DecodeColor(std::string_view text, const std::string& key) {
  auto bytes = Base64Decode(text);
  // The emptiness test must come first: with size 0 the subtraction would wrap around, as the size
  // is unsigned.
  if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
    Debug::LogError("Corrupt preference file for " + key);
    return std::nullopt;
  }
  if ((*bytes)[0] != 0) {
    Debug::LogError(key + " is not a " + "Float" + " array");
    return std::nullopt;
  }
  const std::size_t count = (bytes->size() - 1) / 4;
  // More than four floats are accepted and the extra ones ignored; fewer cannot make a colour.
  if (count < 4) {
    Debug::LogError("Corrupt preference file for " + key);
    return std::nullopt;
  }
  glm::vec4 c;
  for (int i = 0; i < 4; ++i) {
    std::uint32_t bits = 0;
    for (int b = 0; b < 4; ++b) bits |= static_cast<std::uint32_t>((*bytes)[1 + i * 4 + b]) << (8 * b);
    std::memcpy(&c[i], &bits, 4);
    // Any bit pattern can turn up in a damaged entry, so infinities and NaN are refused here.
    // Finite values outside 0 to 1 pass, and GetSavedColor clamps them.
    if (!std::isfinite(c[i])) {
      Debug::LogError("Corrupt preference file for " + key);
      return std::nullopt;
    }
  }
  return c;
}

// ---------------------------------------------------------------- asset values

namespace {
// Folds a missing table, a missing field and an explicit null into one null pointer. The TakeFrom
// functions treat that as "not given" and return false without a message.
const Json* Field(const Json* table, const char* field) {
  if (!table || !table->is_object()) return nullptr;
  auto it = table->find(std::string_view(field));
  if (it == table->end() || it->is_null()) return nullptr;
  return &*it;
}
}  // namespace

// The Take overloads share one contract: true means that out was set, false that it still holds
// the caller's default. An absent field is silent, and one of the wrong kind is logged with the
// record's name.
bool DataTables::Take(const Json* table, const char* field, int& out, std::string_view record) {
  return TakeFrom(Field(table, field), field, out, record);
}

bool DataTables::TakeFrom(const Json* v, const char* field, int& out, std::string_view record) {
  if (!v) return false;
  if (v->is_number_integer()) {
    const auto n = v->get<std::int64_t>();
    if (n >= INT_MIN && n <= INT_MAX) {
      out = static_cast<int>(n);
      return true;
    }
  } else if (v->is_number_float()) {
    const double d = v->get<double>();
    // A float is accepted when it is whole and within int range, so 3.0 reads as 3, while 3.5
    // falls through to the message below.
    if (std::isfinite(d) && d == std::trunc(d) && d >= INT_MIN && d <= INT_MAX) {
      out = static_cast<int>(d);
      return true;
    }
  }
  LogWrongKind(record, field, *v, "a 32-bit integer");
  return false;
}

bool DataTables::Take(const Json* table, const char* field, float& out, std::string_view record) {
  return TakeFrom(Field(table, field), field, out, record);
}

bool DataTables::TakeFrom(const Json* v, const char* field, float& out, std::string_view record) {
  if (!v) return false;
  if (v->is_number()) {
    const double d = v->get<double>();
    // The limit is tested on the double, before narrowing, so a number too large for a float is
    // reported instead of turning into infinity.
    if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
      out = static_cast<float>(d);
      return true;
    }
  }
  LogWrongKind(record, field, *v, "a number");
  return false;
}

bool DataTables::Take(const Json* table, const char* field, bool& out, std::string_view record) {
  return TakeFrom(Field(table, field), field, out, record);
}

bool DataTables::TakeFrom(const Json* v, const char* field, bool& out, std::string_view record) {
  if (!v) return false;
  // Unlike the saved flags, 0 and 1 are not accepted here; the data has to say true or false.
  if (v->is_boolean()) {
    out = v->get<bool>();
    return true;
  }
  LogWrongKind(record, field, *v, "a flag");
  return false;
}

bool DataTables::Take(const Json* table, const char* field, std::string& out, std::string_view record) {
  return TakeFrom(Field(table, field), field, out, record);
}

bool DataTables::TakeFrom(const Json* v, const char* field, std::string& out, std::string_view record) {
  if (!v) return false;
  if (v->is_string()) {
    out = v->get_ref<const std::string&>();
    return true;
  }
  LogWrongKind(record, field, *v, "a text");
  return false;
}

bool DataTables::Take(const Json* table, const char* field, glm::vec4& out, std::string_view record) {
  return TakeFrom(Field(table, field), field, out, record);
}

bool DataTables::TakeFrom(const Json* v, const char* field, glm::vec4& out, std::string_view record) {
  if (!v) return false;
  if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
    // Filled in a local first, so a bad channel halfway leaves out untouched. Alpha starts at 1,
    // which makes a three-entry colour opaque. Channels are not clamped or quantized here.
    glm::vec4 c(0, 0, 0, 1);
    bool good = true;
    for (std::size_t i = 0; i < v->size(); ++i) {
      const Json& e = (*v)[i];
      if (!e.is_number() || !std::isfinite(e.get<double>())) {
        good = false;
        break;
      }
      c[static_cast<int>(i)] = e.get<float>();
    }
    if (good) {
      out = c;
      return true;
    }
  }
  LogWrongKind(record, field, *v, "a colour [r, g, b, a]");
  return false;
}

bool DataTables::TakeKey(const Json* table, const char* field, std::string& out, std::string_view record) {
  const std::string* k = KeyFrom(Field(table, field), field, record);
  if (!k) return false;
  out = *k;
  return true;
}

// An empty text means "no reference" and answers null without a message, while a value of another
// kind is logged. The pointer leads into the JSON value and lives no longer than it.
const std::string* DataTables::KeyFrom(const Json* v, const char* field, std::string_view record) {
  if (!v) return nullptr;
  if (!v->is_string()) {
    LogWrongKind(record, field, *v, "a text");
    return nullptr;
  }
  const std::string& k = v->get_ref<const std::string&>();
  return k.empty() ? nullptr : &k;
}

// The old contents of out are dropped only once the field is known to be a list. Entries that are
// not usable keys are logged and left out, so [“a”, "", "b"] gives two keys, and the result can be
// empty although the answer is true.
bool DataTables::TakeKeys(const Json* table, const char* field, std::vector<std::string>& out,
                          std::string_view record) {
  const Json* v = KeysFrom(Field(table, field), field, record);
  if (!v) return false;
  out.clear();
  for (const Json& e : *v)
    if (const std::string* k = ListKey(e, field, record)) out.push_back(*k);
  return true;
}

const Json* DataTables::KeysFrom(const Json* v, const char* field, std::string_view record) {
  if (!v) return nullptr;
  if (!v->is_array()) {
    LogWrongKind(record, field, *v, "a list of record keys");
    return nullptr;
  }
  return v;
}

// Stricter than KeyFrom: inside a list an empty text is reported too, since a list has no need for
// a placeholder meaning "none".
const std::string* DataTables::ListKey(const Json& e, const char* field, std::string_view record) {
  if (e.is_string() && !e.get_ref<const std::string&>().empty()) return &e.get_ref<const std::string&>();
  LogWrongKind(record, field, e, "a record key (in the list)");
  return nullptr;
}

}  // namespace engine
