#pragma once
// Message digests through OpenSSL, written as lower-case hexadecimal.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// 40 hex digits. Throws std::runtime_error when OpenSSL cannot compute it.
std::string Sha1Hex(std::span<const std::uint8_t> bytes);
std::string Sha1Hex(std::string_view bytes);
std::array<std::uint8_t, 20> Sha1(std::span<const std::uint8_t> bytes);

// 32 hex digits. Throws std::runtime_error when OpenSSL cannot compute it.
std::string Md5Hex(std::span<const std::uint8_t> bytes);
std::string Md5Hex(std::string_view bytes);

// Lower-case hex of any bytes.
std::string ToHex(std::span<const std::uint8_t> bytes);
// Two hex digests are the same digest (letter case ignored).
bool DigestEquals(std::string_view a, std::string_view b);

}  // namespace engine
