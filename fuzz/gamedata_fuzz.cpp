// The game data (schemas and records) from text, then a few lookups.
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/DataTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Debug::SetConsole(false), true);
  (void)quiet;
  if (engine::DataTables::InitFromText(std::string_view(reinterpret_cast<const char*>(data), size),
                                       "fuzz/gde_data.json")) {
    for (const auto& schema : engine::DataTables::Schemas()) (void)engine::DataTables::FindTable(schema);
  }
  return 0;
}
