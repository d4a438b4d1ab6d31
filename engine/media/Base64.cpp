/*
 * Converts bytes to Base64 text and back. The encoder picks characters from one alphabet string by
 * 6-bit value, and the decoder reads a reverse table computed from that same string at compile
 * time, so the two directions cannot drift apart. No state is kept between calls.
 */
#include "engine/media/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Bytes outside the alphabet map to -1, which is why the entries are signed: 'A' gives 0, '/'
// gives 63 and '=' gives -1.
constexpr std::array<std::int8_t, 256> MakeTable() {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return t;
}
constexpr auto kTable = MakeTable();

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  // One or two bytes remain here. The single byte 0x4D makes v = 0x4D0000, whose top two 6-bit
  // values are 19 and 16, so the text is "TQ==".
  std::size_t rest = bytes.size() - i;
  if (rest) {
    std::uint32_t v = bytes[i] << 16;
    if (rest == 2) v |= bytes[i + 1] << 8;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  return Base64Encode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t pad = 0;
  if (!text.empty() && text.back() == '=') pad = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    std::size_t groupPad = last ? pad : 0;
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      // Padding shifts in zero bits, so v holds 24 bits for every group and the bytes below sit at
      // fixed positions.
      if (k >= 4 - groupPad) {
        v <<= 6;
        continue;
      }
      std::int8_t d = kTable[static_cast<unsigned char>(text[i + k])];
      if (d < 0) return std::nullopt;  // also "=" before the end
      v = (v << 6) | static_cast<std::uint32_t>(d);
    }
    // Bits that no output byte carries must be zero. "TQ==" passes, while "TR==" gives v =
    // 0x4D1000, whose low 16 bits are not zero, and is refused.
    if (groupPad == 1 && (v & 0xFF) != 0) return std::nullopt;
    if (groupPad == 2 && (v & 0xFFFF) != 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    if (groupPad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
    if (groupPad < 1) out.push_back(static_cast<std::uint8_t>(v));
  }
  return out;
}

}  // namespace engine
