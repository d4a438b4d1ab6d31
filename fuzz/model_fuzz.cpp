// glTF binary models (.glb) as the model loader reads them.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/model/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Debug::SetConsole(false), true);
  (void)quiet;
  std::string error;
  auto model = engine::Model::FromGlb(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error);
  (void)model;
  return 0;
}
