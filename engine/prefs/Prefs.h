#pragma once
// The settings store: integers, floats and strings by free-text key, kept in
// an SQLite database in the data folder and written through at every set, so
// that a crash or a kill loses nothing that was set. Reading a key with the
// other type answers "missing" (the default).
//
// Until Open() is called (and after Close()) the store lives in memory only,
// so tests and tools that never open still work. Open() replaces the values in
// memory with those of the database. Gets are lookups in an in-memory copy;
// the database is read only at Open(). All calls are thread-safe.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
 public:
  // Opens (creating if needed) "<folder>/prefs.db". A file that is not a
  // database or is damaged is moved aside with a logged error and a fresh one
  // is started. A healthy database that cannot be used now (full disk, no
  // file descriptor, I/O error, busy, read-only) is left untouched: its values
  // are read when possible and the run keeps settings in memory, logged once.
  // Returns false when no database is open (values then live in memory).
  static bool Open(const std::filesystem::path& folder);
  // Closes the database; the values stay readable, later sets are kept in memory.
  static void Close();
  static bool IsOpen();
  // The open database's file; empty when the store is in memory only.
  static std::filesystem::path DatabasePath();

  // Ints stored out of the 32-bit range read back clamped.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);  // non-finite values are refused and logged
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  // One lookup for readers that tell a missing entry from one of another
  // type: the value when the entry holds that type; *present says whether
  // the key holds anything.
  static std::optional<int> FindInt(std::string_view key, bool* present);
  static std::optional<float> FindFloat(std::string_view key, bool* present);
  static std::optional<std::string> FindString(std::string_view key, bool* present);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes are durable at once; kept for callers that ask for a save.
  static void Save();

  // Told after every set or delete made through the store: the key, or an
  // empty key after DeleteAll (so that holders of values read from the store,
  // such as the data layer's records, can read them again). Answers an id.
  using ChangeListener = std::function<void(std::string_view key)>;
  static int AddChangeListener(ChangeListener listener);
  static void RemoveChangeListener(int id);
};

}  // namespace engine
