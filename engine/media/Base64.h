#pragma once
// Standard Base64 (RFC 4648 alphabet "+/", "=" padding).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// Strict: the length is a multiple of 4, only the alphabet appears, "=" only
// as one or two final characters, no white space, and the unused bits of
// the last group are zero (so every text decodes to one byte string and
// encodes back to itself). Anything else gives nullopt.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine
