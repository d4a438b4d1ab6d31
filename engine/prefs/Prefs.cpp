#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Type codes of the "type" column. They are part of the file format.
enum TypeCode : int { kInt = 0, kFloat = 1, kString = 2 };

using Value = std::variant<int, float, std::string>;  // index == TypeCode

struct Entry {
  Value value;
  // True when the database holds exactly this value; a set of the same value
  // then needs no write. False in memory-only mode and after a failed write.
  bool written = false;
};

struct KeyHash {
  using is_transparent = void;
  // Not noexcept on purpose: libstdc++ then caches each key's hash in its node.
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Cache = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// SQLite wants a non-null pointer for an empty text (a null one binds NULL).
const char* TextPtr(std::string_view s) { return s.data() ? s.data() : ""; }

std::string Quote(std::string_view s) {
  std::string q;
  q.reserve(s.size() + 2);
  q.push_back('"');
  q.append(s);
  q.push_back('"');
  return q;
}

// An open database with its prepared statements.
struct Db {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;

  void Close() {
    for (sqlite3_stmt* s : {upsert, erase, eraseAll}) sqlite3_finalize(s);
    upsert = erase = eraseAll = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  // Runs a reset-ready statement once; returns the error text, empty on success.
  std::string Step(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE ? std::string() : Error();
  }
};

struct Store {
  std::mutex mutex;
  Cache cache;
  Db db;
  fs::path path;  // of the open database; empty in memory-only mode
};

Store& S() {
  static Store* s = new Store();  // never destroyed: usable during static teardown
  return *s;
}

// Lines gathered while the store is locked, logged once it is not (a log sink
// may well read a setting).
using Lines = std::vector<std::pair<LogType, std::string>>;

void LogAll(const Lines& lines) {
  for (const auto& [type, text] : lines) Debug::Write(type, text);
}

// Why an open attempt failed: the file is bad (not a database, damaged: move
// it aside) or it cannot be used right now (busy, read-only, a full disk, no
// file descriptor free, an I/O error, out of memory: leave it alone, for a
// healthy file is worth more than a fresh start).
enum class OpenResult { Ok, Bad, Unavailable };

OpenResult Classify(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT ? OpenResult::Bad : OpenResult::Unavailable;
}

struct Loaded {
  Cache cache;
  int clamped = 0;
  std::vector<std::string> unreadable;  // keys of rows that could not be read
  bool noWal = false;                   // the file system refused the WAL journal
  std::string journal;
};

// Reads one row into an entry; false when the row is unusable.
bool ReadRow(sqlite3_stmt* st, Entry& out, bool& clamped) {
  const sqlite3_int64 type = sqlite3_column_int64(st, 1);
  const int storage = sqlite3_column_type(st, 2);
  out.written = true;
  switch (type) {
    case kInt: {
      if (storage != SQLITE_INTEGER) return false;
      sqlite3_int64 v = sqlite3_column_int64(st, 2);
      if (v > INT_MAX || v < INT_MIN) {
        clamped = true;
        v = v > INT_MAX ? INT_MAX : INT_MIN;
        out.written = false;  // the database holds another value than the cache
      }
      out.value = static_cast<int>(v);
      return true;
    }
    case kFloat: {
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return false;
      double v = sqlite3_column_double(st, 2);
      if (!std::isfinite(v)) return false;
      if (v > FLT_MAX || v < -FLT_MAX) {
        clamped = true;
        v = v > 0 ? FLT_MAX : -FLT_MAX;
        out.written = false;
      }
      out.value = static_cast<float>(v);
      return true;
    }
    case kString: {
      if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) return false;
      const void* p =
          storage == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, 2)) : sqlite3_column_blob(st, 2);
      const int n = sqlite3_column_bytes(st, 2);
      out.value = std::string(p ? static_cast<const char*>(p) : "", p ? static_cast<size_t>(n) : 0);
      return true;
    }
    default:
      return false;
  }
}

// Reads every row into loaded.cache; on failure answers the SQLite code and
// sets what to the start of a reason.
int ReadAll(sqlite3* db, Loaded& loaded, const char*& what) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    what = "unexpected table layout: ";
    return rc;
  }
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(select, 0);
    std::string key(k ? reinterpret_cast<const char*>(k) : "", k ? sqlite3_column_bytes(select, 0) : 0);
    Entry entry;
    bool clamped = false;
    if (!ReadRow(select, entry, clamped)) {
      loaded.unreadable.push_back(std::move(key));
      continue;
    }
    loaded.clamped += clamped;
    loaded.cache.insert_or_assign(std::move(key), std::move(entry));
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    what = "cannot read its values: ";
    return rc;
  }
  return SQLITE_OK;
}

// Opens the database at path, checks it, prepares the statements and reads
// every row. On failure the handle is closed and error holds the reason.
OpenResult TryOpen(const fs::path& path, Db& out, Loaded& loaded, std::string& error) {
  Db db;
  auto fail = [&](OpenResult r, std::string why) {
    error = std::move(why);
    db.Close();
    return r;
  };
  const auto classify = Classify;
  // Only a regular file is opened: a pipe or a device in its place would
  // block the start or read without end. It is moved aside like a folder.
  {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!ec && fs::exists(st) && !fs::is_regular_file(st))
      return fail(OpenResult::Bad, fs::is_directory(st) ? "it is a folder" : "it is not a regular file");
  }
  int rc = sqlite3_open_v2(path.c_str(), &db.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // A folder in its place holds no settings: it is moved aside like any other non-database.
    std::error_code ec;
    if (fs::is_directory(path, ec)) return fail(OpenResult::Bad, "it is a folder");
    return fail(classify(rc), "cannot open it: " + db.Error());
  }
  sqlite3_extended_result_codes(db.db, 1);
  // Another process holding the file briefly is waited out, not taken for damage.
  sqlite3_busy_timeout(db.db, 2000);
  if (sqlite3_db_readonly(db.db, "main") == 1) return fail(OpenResult::Unavailable, "it is read-only");

  // Runs a pragma or statement and returns its first text result ("" if none).
  auto query = [&](const char* sql, std::string& result) -> int {
    sqlite3_stmt* st = nullptr;
    int r = sqlite3_prepare_v2(db.db, sql, -1, &st, nullptr);
    if (r != SQLITE_OK) return r;
    r = sqlite3_step(st);
    if (r == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      result = t ? reinterpret_cast<const char*>(t) : "";
      r = SQLITE_OK;
    } else if (r == SQLITE_DONE) {
      r = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return r;
  };

  std::string result;
  // The first read of the file: a file that is not a database fails here.
  if ((rc = query("PRAGMA journal_mode=WAL", result)) != SQLITE_OK)
    return fail(classify(rc), "cannot read it: " + db.Error());
  if (result != "wal") {
    loaded.noWal = true;
    loaded.journal = result;
  }
  if ((rc = query("PRAGMA synchronous=NORMAL", result)) != SQLITE_OK)
    return fail(classify(rc), "cannot set it up: " + db.Error());
  result.clear();
  if ((rc = query("PRAGMA integrity_check", result)) != SQLITE_OK)
    return fail(classify(rc), "integrity check failed: " + db.Error());
  if (result != "ok") {
    // The report is several lines: keep the log line to one line of sensible length.
    for (char& ch : result)
      if (ch == '\n') ch = ' ';
    if (result.size() > 200) result = result.substr(0, 200) + "...";
    return fail(OpenResult::Bad, "integrity check failed: " + result);
  }
  if ((rc = query(kCreateTable, result)) != SQLITE_OK)
    return fail(classify(rc), "cannot create the table: " + db.Error());

  auto prepare = [&](const char* sql, sqlite3_stmt** st) {
    return sqlite3_prepare_v3(db.db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr);
  };
  // A plain SQL error here means a table of another layout: not our database.
  auto layout = [&](int r) { return (r & 0xff) == SQLITE_ERROR ? OpenResult::Bad : classify(r); };
  if ((rc = prepare(kUpsert, &db.upsert)) != SQLITE_OK || (rc = prepare(kDelete, &db.erase)) != SQLITE_OK ||
      (rc = prepare(kDeleteAll, &db.eraseAll)) != SQLITE_OK)
    return fail(layout(rc), "unexpected table layout: " + db.Error());

  const char* what = nullptr;
  if ((rc = ReadAll(db.db, loaded, what)) != SQLITE_OK)
    return fail(what[0] == 'u' ? layout(rc) : classify(rc), what + db.Error());

  out = db;
  return OpenResult::Ok;
}

// A database that cannot be used now may still be readable: its values then
// serve this run from memory. It is read as an immutable file (no journal, no
// locks, nothing created), which is exact only while no write-ahead log holds
// later commits, so it is tried only then. Best effort; false when not read.
bool ReadOnly(const fs::path& path, Loaded& loaded) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;  // a pipe would block the start
  const fs::path wal = path.string() + "-wal";
  if (fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0) return false;
  std::string uri = "file:";
  for (unsigned char c : path.string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20) {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    } else {
      uri += static_cast<char>(c);
    }
  }
  uri += "?immutable=1";
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
  const char* what = nullptr;
  ok = ok && ReadAll(db, loaded, what) == SQLITE_OK;
  sqlite3_close_v2(db);
  if (!ok) loaded = Loaded();
  return ok;
}

std::string Timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Renames "prefs.db" to "prefs.db.corrupt-<timestamp>" (its write-ahead log
// along with it, so that it is never replayed into the fresh database).
// Returns the new name, empty when the file could not be moved.
fs::path MoveAside(const fs::path& path, std::string& error) {
  const std::string base = path.string() + ".corrupt-" + Timestamp();
  fs::path target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  const fs::path wal = path.string() + "-wal";
  if (fs::exists(fs::symlink_status(wal, ec))) {
    fs::rename(wal, target.string() + "-wal", ec);
    if (ec) fs::remove(wal, ec);
  }
  fs::remove(path.string() + "-shm", ec);
  return target;
}

void Report(const fs::path& path, const Loaded& loaded, Lines& lines) {
  if (loaded.noWal)
    lines.emplace_back(LogType::Warning,
                       "Prefs: " + Quote(path.string()) + " could not use the WAL journal (" + loaded.journal + ")");
  if (!loaded.unreadable.empty()) {
    std::string keys;
    for (size_t i = 0; i < loaded.unreadable.size() && i < 5; ++i)
      keys += (i ? ", " : "") + Quote(loaded.unreadable[i]);
    if (loaded.unreadable.size() > 5) keys += ", ...";
    lines.emplace_back(LogType::Error, "Prefs: " + std::to_string(loaded.unreadable.size()) +
                                           " unreadable value(s) in " + Quote(path.string()) + " ignored: " + keys);
  }
  if (loaded.clamped)
    lines.emplace_back(LogType::Warning, "Prefs: " + std::to_string(loaded.clamped) + " out-of-range value(s) in " +
                                             Quote(path.string()) + " clamped");
}

// The set path: one cache lookup, then the kept upsert (bind, step, reset),
// then the cache update. `same` tells whether the cached value already equals
// the new one; `make` builds the new value only when it is needed.
template <class Same, class Make>
void Write(std::string_view key, int type, Same&& same, Make&& make) {
  auto& s = S();
  std::string error;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.cache.find(key);
    if (it != s.cache.end() && it->second.written && same(it->second.value)) return;
    Value value = make();
    bool written = false;
    if (sqlite3_stmt* st = s.db.upsert) {
      sqlite3_bind_text(st, 1, TextPtr(key), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(st, 2, type);
      switch (type) {
        case kInt:
          sqlite3_bind_int(st, 3, std::get<int>(value));
          break;
        case kFloat:
          sqlite3_bind_double(st, 3, std::get<float>(value));
          break;
        default: {
          const std::string& v = std::get<std::string>(value);
          sqlite3_bind_text(st, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        }
      }
      error = s.db.Step(st);
      written = error.empty();
      if (!written) error = "Prefs: could not save " + Quote(key) + " to " + Quote(s.path.string()) + ": " + error;
    }
    if (it == s.cache.end())
      s.cache.emplace(std::string(key), Entry{std::move(value), written});
    else
      it->second = Entry{std::move(value), written};
  }
  if (!error.empty()) Debug::LogError(error);
}

template <class T>
const T* Find(const Cache& cache, std::string_view key) {
  auto it = cache.find(key);
  return it == cache.end() ? nullptr : std::get_if<T>(&it->second.value);
}

}  // namespace

bool Prefs::Open(const fs::path& folder) {
  auto& s = S();
  Lines errors;
  bool ok = false;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.db.Close();
    s.path.clear();
    const fs::path path = folder / "prefs.db";
    const std::string name = Quote(path.string());
    std::error_code ec;
    fs::create_directories(folder, ec);
    Db db;
    Loaded loaded;
    std::string why;
    OpenResult r = ec ? OpenResult::Unavailable : TryOpen(path, db, loaded, why);
    if (ec) why = "cannot create the folder: " + ec.message();
    if (r == OpenResult::Bad) {
      std::string moveError;
      fs::path aside = MoveAside(path, moveError);
      if (aside.empty()) {
        errors.emplace_back(LogType::Error, "Prefs: the settings database " + name + " is unusable (" + why +
                                                ") and could not be moved aside (" + moveError +
                                                "); settings are kept in memory only");
      } else {
        errors.emplace_back(LogType::Error, "Prefs: the settings database " + name + " is unusable (" + why +
                                                "); moved it to " + Quote(aside.string()) + " and started a fresh one");
        loaded = Loaded();
        r = TryOpen(path, db, loaded, why);
        if (r != OpenResult::Ok)
          errors.emplace_back(LogType::Error, "Prefs: cannot start a fresh settings database " + name + " (" + why +
                                                  "); settings are kept in memory only");
      }
    } else if (r == OpenResult::Unavailable) {
      // The file is left exactly as it is; the next run that can use it finds every saved value.
      loaded = Loaded();
      const bool read = !ec && ReadOnly(path, loaded);
      errors.emplace_back(LogType::Error, "Prefs: the settings database " + name + " is unavailable (" + why +
                                              (read ? "); its values were read and" : "); it is left untouched and") +
                                              " settings are kept in memory only for this run");
      if (read) {
        for (auto& [key, entry] : loaded.cache) entry.written = false;
        s.cache = std::move(loaded.cache);
      }
    }
    if (r == OpenResult::Ok) {
      Report(path, loaded, errors);
      s.db = db;
      s.path = path;
      s.cache = std::move(loaded.cache);
      ok = true;
    }
  }
  LogAll(errors);
  return ok;
}

void Prefs::Close() {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.db.Close();
  s.path.clear();
  // The values stay readable; later sets live in memory only.
  for (auto& [key, entry] : s.cache) entry.written = false;
}

bool Prefs::IsOpen() {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.db.db != nullptr;
}

fs::path Prefs::DatabasePath() {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.path;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const int* v = Find<int>(s.cache, key);
  return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const float* v = Find<float>(s.cache, key);
  return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const std::string* v = Find<std::string>(s.cache, key);
  return v ? *v : std::string(defaultValue);
}

namespace {
using ListenerList = std::vector<std::pair<int, Prefs::ChangeListener>>;
struct Listeners {
  std::mutex mutex;
  int nextId = 1;
  // Replaced, never changed in place: a notification walks the list it took
  // while listeners are added or removed.
  std::shared_ptr<const ListenerList> list = std::make_shared<ListenerList>();
};
Listeners& L() {
  static Listeners* l = new Listeners();
  return *l;
}
void NotifyChange(std::string_view key) {
  auto& l = L();
  std::shared_ptr<const ListenerList> list;
  {
    std::lock_guard<std::mutex> lock(l.mutex);
    if (l.list->empty()) return;
    list = l.list;
  }
  for (auto& [id, fn] : *list) {
    try {
      fn(key);
    } catch (const std::exception& e) {
      Debug::LogError("Prefs: a change listener failed for " + Quote(key) + ": " + e.what());
    }
  }
}
}  // namespace

int Prefs::AddChangeListener(ChangeListener listener) {
  auto& l = L();
  std::lock_guard<std::mutex> lock(l.mutex);
  int id = l.nextId++;
  auto next = std::make_shared<ListenerList>(*l.list);
  next->emplace_back(id, std::move(listener));
  l.list = std::move(next);
  return id;
}

void Prefs::RemoveChangeListener(int id) {
  auto& l = L();
  std::lock_guard<std::mutex> lock(l.mutex);
  auto next = std::make_shared<ListenerList>(*l.list);
  std::erase_if(*next, [id](const auto& e) { return e.first == id; });
  l.list = std::move(next);
}

void Prefs::SetInt(std::string_view key, int value) {
  Write(
      key, kInt, [value](const Value& v) { return v.index() == kInt && std::get<int>(v) == value; },
      [value] { return Value(value); });
  NotifyChange(key);
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Debug::LogError("Prefs: refused to save " + Quote(key) + ": the float value " +
                    (std::isnan(value) ? std::string("NaN")
                     : value > 0       ? "+Infinity"
                                       : "-Infinity") +
                    " is not finite");
    return;
  }
  Write(
      key, kFloat,
      [value](const Value& v) {
        // Bit for bit, so that -0 replaces 0.
        if (v.index() != kFloat) return false;
        float old = std::get<float>(v);
        return std::memcmp(&old, &value, sizeof value) == 0;
      },
      [value] { return Value(value); });
  NotifyChange(key);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Write(
      key, kString, [value](const Value& v) { return v.index() == kString && std::get<std::string>(v) == value; },
      [value] { return Value(std::in_place_index<kString>, value); });
  NotifyChange(key);
}

namespace {
template <class T>
std::optional<T> FindTyped(std::string_view key, bool* present) {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.cache.find(key);
  *present = it != s.cache.end();
  if (!*present) return std::nullopt;
  const T* v = std::get_if<T>(&it->second.value);
  return v ? std::optional<T>(*v) : std::nullopt;
}
}  // namespace

std::optional<int> Prefs::FindInt(std::string_view key, bool* present) { return FindTyped<int>(key, present); }
std::optional<float> Prefs::FindFloat(std::string_view key, bool* present) { return FindTyped<float>(key, present); }
std::optional<std::string> Prefs::FindString(std::string_view key, bool* present) {
  return FindTyped<std::string>(key, present);
}

bool Prefs::HasKey(std::string_view key) {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.cache.find(key) != s.cache.end();
}

void Prefs::DeleteKey(std::string_view key) {
  auto& s = S();
  std::string error;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.cache.find(key);
    if (it != s.cache.end()) s.cache.erase(it);
    // The row is deleted even when the cache had no entry (an unreadable row).
    if (sqlite3_stmt* st = s.db.erase) {
      sqlite3_bind_text(st, 1, TextPtr(key), static_cast<int>(key.size()), SQLITE_STATIC);
      error = s.db.Step(st);
      if (!error.empty())
        error = "Prefs: could not delete " + Quote(key) + " from " + Quote(s.path.string()) + ": " + error;
    }
  }
  if (!error.empty()) Debug::LogError(error);
  NotifyChange(key);
}

void Prefs::DeleteAll() {
  auto& s = S();
  std::string error;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.cache.clear();
    if (s.db.eraseAll) {
      error = s.db.Step(s.db.eraseAll);
      if (!error.empty()) error = "Prefs: could not delete all values from " + Quote(s.path.string()) + ": " + error;
    }
  }
  if (!error.empty()) Debug::LogError(error);
  NotifyChange({});
}

void Prefs::Save() {
  // Every set is committed at once; nothing is pending.
}

}  // namespace engine
