#include "engine/media/Digest.h"

#include <algorithm>
#include <utility>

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

// Fills out (of at most EVP_MAX_MD_SIZE bytes) and answers the digest's size;
// 0 with the reason in *error when OpenSSL cannot compute it.
std::size_t Digest(const char* name, std::span<const std::uint8_t> bytes, unsigned char* out, std::string* error) {
  std::size_t size = 0;
  if (!EVP_Q_digest(nullptr, name, nullptr, bytes.data(), bytes.size(), out, &size) || size == 0) {
    std::string reason = OpenSslError(name);
    if (error) *error = std::move(reason);
    return 0;
  }
  return size;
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

std::optional<std::string> DigestHex(const char* algorithm, std::span<const std::uint8_t> bytes, std::string* error) {
  unsigned char out[EVP_MAX_MD_SIZE];
  std::size_t size = Digest(algorithm, bytes, out, error);
  if (!size) return std::nullopt;
  return ToHex({out, size});
}

std::optional<std::array<std::uint8_t, 20>> Sha1(std::span<const std::uint8_t> bytes, std::string* error) {
  unsigned char out[EVP_MAX_MD_SIZE];
  std::size_t size = Digest("SHA1", bytes, out, error);
  if (size != 20) {
    if (size && error) *error = "SHA1: unexpected digest size";
    return std::nullopt;
  }
  std::array<std::uint8_t, 20> a{};
  std::copy(out, out + 20, a.begin());
  return a;
}
std::optional<std::string> Sha1Hex(std::span<const std::uint8_t> bytes, std::string* error) {
  return DigestHex("SHA1", bytes, error);
}
std::optional<std::string> Sha1Hex(std::string_view bytes, std::string* error) { return Sha1Hex(Bytes(bytes), error); }
std::optional<std::string> Md5Hex(std::span<const std::uint8_t> bytes, std::string* error) {
  return DigestHex("MD5", bytes, error);
}
std::optional<std::string> Md5Hex(std::string_view bytes, std::string* error) { return Md5Hex(Bytes(bytes), error); }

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
