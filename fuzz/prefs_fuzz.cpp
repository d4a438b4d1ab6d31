// The settings store opening a damaged database: the input is the file's
// bytes; the store must open it, move it aside or keep to memory, and its
// typed reads and a write must then work.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const fs::path dir = [] {
    engine::Debug::SetConsole(false);
    fs::path d = fs::temp_directory_path() / ("kelvor-fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  std::ofstream(dir / "prefs.db", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                           static_cast<std::streamsize>(size));
  engine::Prefs::Open(dir);
  for (const char* key : {"UserData_money", "a", "", "level", "float"}) {
    (void)engine::Prefs::GetInt(key, -1);
    (void)engine::Prefs::GetFloat(key, -1.0f);
    (void)engine::Prefs::GetString(key, "x");
    (void)engine::Prefs::HasKey(key);
  }
  engine::Prefs::SetInt("fuzz", 1);
  if (engine::Prefs::IsOpen() && engine::Prefs::GetInt("fuzz") != 1) __builtin_trap();
  engine::Prefs::Close();
  engine::Prefs::DeleteAll();
  return 0;
}
