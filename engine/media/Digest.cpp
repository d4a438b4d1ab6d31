#include "engine/media/Digest.h"

#include <stdexcept>

#include <openssl/err.h>
#include <openssl/evp.h>

namespace engine {
namespace {

std::string OpenSslError(const char* what) {
  unsigned long code = ERR_get_error();
  char buf[256] = {};
  if (code) ERR_error_string_n(code, buf, sizeof buf);
  ERR_clear_error();
  return std::string(what) + (code ? std::string(": ") + buf : std::string(" failed"));
}

template <std::size_t N>
std::array<std::uint8_t, N> Digest(const char* name, std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, N> out{};
  std::size_t size = 0;
  if (!EVP_Q_digest(nullptr, name, nullptr, bytes.data(), bytes.size(), out.data(), &size) || size != N)
    throw std::runtime_error(OpenSslError(name));
  return out;
}

std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::string ToHex(std::span<const std::uint8_t> bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (auto b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

std::array<std::uint8_t, 20> Sha1(std::span<const std::uint8_t> bytes) { return Digest<20>("SHA1", bytes); }
std::string Sha1Hex(std::span<const std::uint8_t> bytes) { return ToHex(Sha1(bytes)); }
std::string Sha1Hex(std::string_view bytes) { return Sha1Hex(Bytes(bytes)); }
std::string Md5Hex(std::span<const std::uint8_t> bytes) { return ToHex(Digest<16>("MD5", bytes)); }
std::string Md5Hex(std::string_view bytes) { return Md5Hex(Bytes(bytes)); }

bool DigestEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace engine
