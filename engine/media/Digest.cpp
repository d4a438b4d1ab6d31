/*
 * Computes message digests through OpenSSL and hands them out as hexadecimal text or raw bytes. A
 * digest named by the caller goes through the one-shot call, while SHA-1 and MD5 share a faster
 * path that reuses a fetched algorithm and a per-thread context. Both paths write into a caller's
 * buffer and answer the size, with 0 meaning failure, and the public functions turn that 0 into
 * nullopt. The reason is written where the failure happens, so the outer layers only pass the
 * error pointer along.
 */
#include "engine/media/Digest.h"

#include <algorithm>
#include <utility>

#include <openssl/err.h>
#include <openssl/evp.h>

namespace engine {
namespace {

// Reports the oldest entry of this thread's OpenSSL error queue, then empties the queue so that
// leftovers cannot be mistaken for the reason of a later failure.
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
    // Built even when the caller passed no error pointer, because building it is also what clears
    // the queue.
    std::string reason = OpenSslError(name);
    if (error) *error = std::move(reason);
    return 0;
  }
  return size;
}

// SHA-1 and MD5 through an algorithm fetched once and a context kept per
// thread: the one-shot call looks the algorithm up by name (under a lock) and
// allocates a context on every call, which costs about as much as digesting
// a few hundred bytes. Falls back to the one-shot call when either is missing.
struct Fetched {
  EVP_MD* md;
  // A failed fetch leaves md null and an entry in the error queue. The entry is dropped here
  // because DigestFetched falls back to the one-shot call, which reports its own reason.
  explicit Fetched(const char* name) : md(EVP_MD_fetch(nullptr, name, nullptr)) { ERR_clear_error(); }
  ~Fetched() { EVP_MD_free(md); }
};

struct ThreadContext {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~ThreadContext() { EVP_MD_CTX_free(ctx); }
};

std::size_t DigestFetched(const Fetched& fetched, const char* name, std::span<const std::uint8_t> bytes,
                          unsigned char* out, std::string* error) {
  // One context per thread serves SHA-1 and MD5 alike, without locking. The init call below starts
  // a new message each time, so nothing of the previous digest carries over.
  thread_local ThreadContext context;
  unsigned int size = 0;
  if (!fetched.md || !context.ctx) return Digest(name, bytes, out, error);
  if (!EVP_DigestInit_ex2(context.ctx, fetched.md, nullptr) ||
      !EVP_DigestUpdate(context.ctx, bytes.data(), bytes.size()) || !EVP_DigestFinal_ex(context.ctx, out, &size) ||
      size == 0) {
    std::string reason = OpenSslError(name);
    if (error) *error = std::move(reason);
    return 0;
  }
  return size;
}

std::size_t Sha1Digest(std::span<const std::uint8_t> bytes, unsigned char* out, std::string* error) {
  // Initialised once, on the first call, even if several threads arrive together; afterwards the
  // threads only read it.
  static const Fetched sha1("SHA1");
  return DigestFetched(sha1, "SHA1", bytes, out, error);
}

std::size_t Md5Digest(std::span<const std::uint8_t> bytes, unsigned char* out, std::string* error) {
  static const Fetched md5("MD5");
  return DigestFetched(md5, "MD5", bytes, out, error);
}

// Size 0 means the digest failed and *error is already filled, so only the empty result is passed
// on.
std::optional<std::string> HexOf(std::size_t size, const unsigned char* out) {
  if (!size) return std::nullopt;
  return ToHex({out, size});
}

std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

// Writes two digits a byte, high half first: 0xA7 becomes "a7".
std::string ToHex(std::span<const std::uint8_t> bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out(bytes.size() * 2, '\0');
  char* w = out.data();
  for (auto b : bytes) {
    *w++ = digits[b >> 4];
    *w++ = digits[b & 15];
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
  std::size_t size = Sha1Digest(bytes, out, error);
  // Size 0 already has its reason in *error, so the message here is written only for a digest that
  // succeeded with another length. The check also guards the fixed copy of 20 bytes below.
  if (size != 20) {
    if (size && error) *error = "SHA1: unexpected digest size";
    return std::nullopt;
  }
  std::array<std::uint8_t, 20> a{};
  std::copy(out, out + 20, a.begin());
  return a;
}
std::optional<std::string> Sha1Hex(std::span<const std::uint8_t> bytes, std::string* error) {
  unsigned char out[EVP_MAX_MD_SIZE];
  return HexOf(Sha1Digest(bytes, out, error), out);
}
std::optional<std::string> Sha1Hex(std::string_view bytes, std::string* error) { return Sha1Hex(Bytes(bytes), error); }
std::optional<std::string> Md5Hex(std::span<const std::uint8_t> bytes, std::string* error) {
  unsigned char out[EVP_MAX_MD_SIZE];
  return HexOf(Md5Digest(bytes, out, error), out);
}
std::optional<std::string> Md5Hex(std::string_view bytes, std::string* error) { return Md5Hex(Bytes(bytes), error); }

bool DigestEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Folds only the ASCII letters, so the result does not depend on the locale.
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace engine
