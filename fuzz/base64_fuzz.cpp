// Base64 both ways: any bytes encode and decode back; any text either fails
// to decode or decodes to bytes that encode and decode to the same bytes.
#include <cstdint>
#include <string_view>

#include "engine/media/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  auto round = engine::Base64Decode(engine::Base64Encode(in));
  if (!round || round->size() != size || !std::equal(round->begin(), round->end(), data)) __builtin_trap();
  if (auto bytes = engine::Base64Decode(in)) {
    auto again = engine::Base64Decode(engine::Base64Encode(*bytes));
    if (!again || *again != *bytes) __builtin_trap();
  }
  return 0;
}
