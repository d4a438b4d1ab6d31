#pragma once
// Message digests through OpenSSL, written as lower-case hexadecimal. A digest
// that cannot be computed answers nullopt with OpenSSL's reason in *error;
// none throws.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Any digest OpenSSL knows by name ("SHA1", "MD5", "SHA256"...), as hex.
std::optional<std::string> DigestHex(const char* algorithm, std::span<const std::uint8_t> bytes,
                                     std::string* error = nullptr);

// 40 hex digits.
std::optional<std::string> Sha1Hex(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::optional<std::string> Sha1Hex(std::string_view bytes, std::string* error = nullptr);
std::optional<std::array<std::uint8_t, 20>> Sha1(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// 32 hex digits.
std::optional<std::string> Md5Hex(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::optional<std::string> Md5Hex(std::string_view bytes, std::string* error = nullptr);

// Lower-case hex of any bytes.
std::string ToHex(std::span<const std::uint8_t> bytes);
// Two hex digests are the same digest (letter case ignored).
bool DigestEquals(std::string_view a, std::string_view b);

}  // namespace engine
