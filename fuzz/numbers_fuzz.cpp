// Number parsing and formatting: every parse of the text, the texts of what
// parsed (which must read back as the same value), a format string taken from
// the input applied to numbers, and the placeholders of Format.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // "<number text>\n<format>" (the format part is optional).
  const size_t nl = in.find('\n');
  std::string_view number = in.substr(0, nl);
  std::string_view format = nl == std::string_view::npos ? std::string_view() : in.substr(nl + 1);

  if (auto d = engine::ParseDouble(number); d && std::isfinite(*d)) {
    if (engine::ParseDouble(engine::ToString(*d)) != *d) __builtin_trap();
    (void)engine::ToString(*d, format);
  }
  if (auto f = engine::ParseFloat(number); f && std::isfinite(*f)) {
    if (engine::ParseFloat(engine::ToString(*f)) != *f) __builtin_trap();
    (void)engine::ToString(*f, format);
  }
  if (auto i = engine::ParseInt64(number)) {
    if (engine::ParseInt64(engine::ToString(*i)) != *i) __builtin_trap();
    (void)engine::ToString(*i, format);
  }
  if (auto i = engine::ParseInt(number)) (void)engine::ToString(*i, format);
  (void)engine::ParseBool(number);
  int i = 0;
  float f = 0;
  double d = 0;
  bool b = false;
  (void)engine::TryParse(number, i);
  (void)engine::TryParse(number, f);
  (void)engine::TryParse(number, d);
  (void)engine::TryParse(number, b);
  (void)engine::Format(format, 1.5f, -7, std::string(number), 3000000000.0, true, static_cast<uint64_t>(-1));
  return 0;
}
