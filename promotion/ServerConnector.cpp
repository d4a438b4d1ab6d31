/*
 * Signs JSON bodies, posts them to the promotion server and hands the replies to callbacks. The
 * operations at the end pack their arguments into a body record for ConnectAPI; Connect is the
 * coroutine that checks the settings, signs, sends, waits and has the reply read on another
 * thread. The settings live in one static object, loaded from a file at first use unless they were
 * set before. The signature is a digest over the sorted characters of body, timestamp, secret and
 * key, so the body sent must be the exact text that was signed. Busy-checked requests share the
 * inActioning flag.
 */
#include "promotion/ServerConnector.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <future>

#include "engine/core/Format.h"
#include "engine/media/Digest.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "promotion/VantorPlatform.h"

namespace VantorSystem {

namespace {

// The one copy of the settings in the process. known tells that they were set or a load was tried,
// not that they are usable; Problem() answers that.
struct SettingsState {
  VantorServerSettings settings;
  bool known = false;
};

SettingsState& Settings() {
  static SettingsState s;
  return s;
}

bool IsLowerHex32(const std::string& s) {
  if (s.size() != 32) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Letters, digits, dot and hyphen alone. A scheme, port or path would bring in a colon or slash
// and is refused, which lets address() put the host between the scheme and the port as it is.
bool IsHostName(const std::string& s) {
  if (s.empty() || s.size() > 253) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
  });
}

// The search goes on behind the inserted text. Otherwise a replacement that holds the searched
// text, such as aa for a, would be found again without end. An empty what matches everywhere and
// is turned away for the same reason.
void ReplaceEvery(std::string& text, const std::string& what, const std::string& with) {
  if (what.empty()) return;
  for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
    text.replace(pos, what.size(), with);
}

// The body as it may appear in a log line: the device identifier is hidden.
std::string LogJson(const nlohmann::ordered_json& body) {
  if (body.is_object() && body.contains("device_id")) {
    // Works on a copy, because the caller's body must keep its real identifier. A body without the
    // key is dumped directly.
    nlohmann::ordered_json copy = body;
    copy["device_id"] = "(hidden)";
    return json_detail::Dump(copy);
  }
  return json_detail::Dump(body);
}

// Encodes one code point in one to four bytes: a lead byte with the top bits, then six bits per
// following byte. U+20AC gives E2 82 AC. Surrogate halves are not checked for, so the caller has
// to replace them first.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// One code point from UTF-8 at text[i]; a malformed sequence reads as
// U+FFFD and consumes one byte.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  // i must be inside the text and at a byte of 0x80 or above: an ASCII byte would read as
  // malformed here, so the caller handles ASCII itself.
  auto b0 = static_cast<unsigned char>(text[i]);
  auto cont = [&](std::size_t k) {
    return i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
  };
  auto at = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + k]) & 0x3F); };
  if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
    std::uint32_t cp = ((b0 & 0x1Fu) << 6) | at(1);
    i += 2;
    return cp;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF && cont(1) && cont(2)) {
    std::uint32_t cp = ((b0 & 0x0Fu) << 12) | (at(1) << 6) | at(2);
    // Refuses overlong forms and surrogates. ED A0 80 decodes to 0xD800, falls through and gives
    // U+FFFD for its first byte; the two bytes left over are then read on their own and give one
    // more each.
    if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
      i += 3;
      return cp;
    }
  }
  if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
    std::uint32_t cp = ((b0 & 0x07u) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
    // The same for four bytes: F0 80 80 80 comes out below 0x10000 and F4 90 80 80 is 0x110000, so
    // both count as malformed.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      i += 4;
      return cp;
    }
  }
  i += 1;
  return 0xFFFD;
}

}  // namespace

// ---------------------------------------------------------------- settings

std::string VantorServerSettings::Problem() const {
  // Answers the first problem found, or an empty text when there is none. The messages name the
  // field but not its value, so they can be logged. The store hosts are not looked at here.
  if (!IsHostName(host)) return "host missing or not a host name";
  if (port <= 0 || port > 65535) return "port out of range";
  if (timeoutSeconds < 1 || timeoutSeconds > kMaxTimeoutSeconds)
    return "timeoutSeconds out of range (1 to " + std::to_string(kMaxTimeoutSeconds) + ")";
  if (!IsLowerHex32(appKey)) return "appKey is not 32 lower-case hex characters";
  if (!IsLowerHex32(appSecretId)) return "appSecretId is not 32 lower-case hex characters";
  return std::string();
}

// Stores the settings without checking them; an unusable set is noticed when Connect asks
// Problem(). Setting known keeps a later serverSettings() from loading the file over them.
void ServerConnector::SetServerSettings(VantorServerSettings settings) {
  Settings().settings = std::move(settings);
  Settings().known = true;
  VantorPlatform::VantorUrlKeys::urlKeys.clear();  // the store hosts may have changed
}

bool ServerConnector::LoadServerSettings(const std::string& file) {
  std::string path = file.empty() ? engine::Files::persistentDataPath() + "/vantor_server.json" : file;
  // Set before the file is read, so a missing or unreadable file is tried once and not again at
  // each serverSettings() call. Those failures leave default settings in place of the earlier
  // ones.
  Settings().known = true;
  VantorPlatform::VantorUrlKeys::urlKeys.clear();
  VantorServerSettings s;
  auto text = engine::Files::ReadAllText(path);
  if (!text) {
    // A fresh install has no settings yet: the promotion requests then fail, which is not an error of the game.
    VantorDebug::LogWarning("ServerConnector settings file missing: " + path);
    Settings().settings = s;
    return false;
  }
  try {
    engine::JsonReadOptions options;
    options.comments = false;
    engine::JsonError error;
    auto parsed = engine::ParseJson(*text, options, &error);
    if (!parsed) {
      // The parser's reason may quote the text it read, which may hold a key: only the place is logged.
      VantorDebug::LogError("ServerConnector settings file unreadable: " + path + " -> syntax error at line " +
                            std::to_string(error.line) + ", column " + std::to_string(error.column));
      Settings().settings = VantorServerSettings{};
      return false;
    }
    const nlohmann::json& j = *parsed;
    if (!j.is_object()) throw std::runtime_error("not an object");
    // Whole numbers only, within range (a float converted to int out of range is undefined).
    auto whole = [&](const char* key, int& out) {
      const auto& v = j.at(key);
      if (!v.is_number_integer() || v.get<std::int64_t>() < INT_MIN || v.get<std::int64_t>() > INT_MAX)
        throw std::runtime_error(std::string(key) + " is not a whole number in range");
      out = static_cast<int>(v.get<std::int64_t>());
    };
    // An absent key keeps the default from VantorServerSettings. A text field with another type
    // makes get throw, and s with the fields read so far is then dropped.
    if (j.contains("host")) s.host = j.at("host").get<std::string>();
    if (j.contains("port")) whole("port", s.port);
    if (j.contains("appKey")) s.appKey = j.at("appKey").get<std::string>();
    if (j.contains("appSecretId")) s.appSecretId = j.at("appSecretId").get<std::string>();
    if (j.contains("timeoutSeconds")) whole("timeoutSeconds", s.timeoutSeconds);
    if (j.contains("androidStoreHost")) s.androidStoreHost = j.at("androidStoreHost").get<std::string>();
    if (j.contains("iosStoreHost")) s.iosStoreHost = j.at("iosStoreHost").get<std::string>();
  } catch (const std::exception& e) {
    VantorDebug::LogError("ServerConnector settings file unreadable: " + path + " -> " + e.what());
    Settings().settings = VantorServerSettings{};
    return false;
  }
  Settings().settings = s;
  // Settings that read well but have a problem stay stored and only the answer is false, so a bad
  // field can still be put right with OverrideServerSetting.
  std::string problem = s.Problem();
  if (!problem.empty()) {
    VantorDebug::LogError("ServerConnector settings file " + path + ": " + problem);
    return false;
  }
  return true;
}

bool ServerConnector::OverrideServerSetting(std::string_view name, std::string_view value) {
  // Starts from a copy of the current settings, loading the file if that has not happened yet, so
  // the other fields survive the change.
  VantorServerSettings s = serverSettings();
  std::string v(value);
  if (name == "host") {
    s.host = v;
  } else if (name == "appKey") {
    s.appKey = v;
  } else if (name == "appSecretId") {
    s.appSecretId = v;
  } else if (name == "androidStoreHost") {
    s.androidStoreHost = v;
  } else if (name == "iosStoreHost") {
    s.iosStoreHost = v;
  } else if (name == "port" || name == "timeoutSeconds") {
    // Only the form is tested here: 70000 is accepted as a port and turned down later by
    // Problem().
    auto n = engine::ParseInt(v);
    if (!n) {
      VantorDebug::LogError("ServerConnector setting " + std::string(name) + " is not a number");
      return false;
    }
    (name == "port" ? s.port : s.timeoutSeconds) = *n;
  } else {
    VantorDebug::LogError("ServerConnector has no setting " + std::string(name));
    return false;
  }
  SetServerSettings(std::move(s));
  return true;
}

// The reference points at the shared settings, so a later load or set changes what its holder
// sees. Copy the settings to keep a state, as OverrideServerSetting does.
const VantorServerSettings& ServerConnector::serverSettings() {
  if (!Settings().known) LoadServerSettings();
  return Settings().settings;
}

std::string ServerConnector::address() {
  const auto& s = serverSettings();
  if (!s.Problem().empty()) return std::string();
  return "https://" + s.host + ":" + std::to_string(s.port);
}

std::string ServerConnector::Redact(std::string text) {
  // Reads the stored settings directly and not through serverSettings(), so preparing a log text
  // does not set off a file load. A setting that is empty replaces nothing.
  const auto& s = Settings().settings;
  ReplaceEvery(text, s.appSecretId, "(secret)");
  ReplaceEvery(text, s.appKey, "(appkey)");
  ReplaceEvery(text, s.host, "(server)");
  return text;
}

std::string ServerConnector::CullURLAddress(const std::string& url) {
  std::string rest = url;
  // Cuts the address off the front when it is there, so a log line starts at the API path. The
  // query of a signed URL still holds the key at that point, which is why the rest goes through
  // Redact.
  std::string addr = address();
  if (!addr.empty() && rest.starts_with(addr)) rest = rest.substr(addr.size());
  return Redact(rest);
}

// --------------------------------------------------------------- signature

std::string ServerConnector::GetTimeStamp() {
  // Milliseconds since the Unix epoch as decimal text. SignConnectUrl takes it once and puts the
  // same text into the signature and the URL, as two calls could give different values.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch())
                .count();
  return std::to_string(static_cast<std::int64_t>(ms));
}

namespace {

// Byte counts of ASCII text, in four tables used in turn so that a run of
// equal bytes does not wait on its own count (JSON repeats its quotes and
// digits a few bytes apart).
struct AsciiCounts {
  static constexpr int kTables = 4;
  std::uint32_t table[kTables][128] = {};

  // Counts text in; false at its first eight bytes that are not all ASCII
  // (the counts are then partial).
  bool Add(std::string_view text) {
    // A further call adds to the same counts, which lets GetSign count four texts as if they were
    // joined.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    const std::size_t n = text.size();
    for (; i + 8 <= n; i += 8) {
      std::uint64_t w;
      // memcpy reads the eight bytes at any alignment, and the mask on the next line tests the top
      // bit of all eight at once.
      std::memcpy(&w, p + i, 8);
      if (w & 0x8080808080808080ull) return false;
      // The bytes are taken from the loaded word, not loaded again: each
      // count is then one load and one store, the limit of this loop.
      const auto lo = static_cast<std::uint32_t>(w), hi = static_cast<std::uint32_t>(w >> 32);
      // Which byte lands in which table depends on the machine's byte order, but Totals adds the
      // four tables up, so the result does not. The topmost byte needs no mask, because its high
      // bit was just found to be 0.
      ++table[0][lo & 0x7f];
      ++table[1][(lo >> 8) & 0x7f];
      ++table[2][(lo >> 16) & 0x7f];
      ++table[3][lo >> 24];
      ++table[0][hi & 0x7f];
      ++table[1][(hi >> 8) & 0x7f];
      ++table[2][(hi >> 16) & 0x7f];
      ++table[3][hi >> 24];
    }
    for (; i < n; ++i) {
      if (p[i] >= 0x80) return false;
      ++table[i & (kTables - 1)][p[i]];
    }
    return true;
  }
  // The count of each byte, spaces left out; answers their sum.
  std::size_t Totals(std::uint32_t (&total)[128]) const {
    std::size_t size = 0;
    for (int c = 0; c < 128; ++c) {
      std::uint32_t t = 0;
      for (int k = 0; k < kTables; ++k) t += table[k][c];
      total[c] = t;
    }
    // Spaces take no part in the signature. They are cleared before the sum, so that size is
    // exactly what Write advances by.
    total[static_cast<unsigned char>(' ')] = 0;
    for (std::uint32_t t : total) size += t;
    return size;
  }
  // The counted bytes in order into out, which holds Totals' size and
  // kSlack bytes more: each run is written eight bytes at a time, its last
  // store reaching at most eight bytes past it.
  static constexpr std::size_t kSlack = 8;
  static void Write(const std::uint32_t (&total)[128], char* out) {
    // The first store of a run is made even for an absent byte (the next
    // run writes over it): no branch on the counts, which JSON leaves hard
    // to predict.
    for (int c = 0; c < 128; ++c) {
      const std::uint32_t n = total[c];
      // The multiplication copies c into all eight bytes: 0x41 gives 0x4141414141414141.
      const std::uint64_t run = 0x0101010101010101ull * static_cast<unsigned char>(c);
      std::memcpy(out, &run, 8);
      for (std::uint32_t k = 8; k < n; k += 8) std::memcpy(out + k, &run, 8);
      // Advances by the count, not by the bytes stored. With n = 3 eight bytes are written and the
      // next run starts at the fourth, over the other five; n = 9 takes two stores. What lies
      // behind the last run is leftover and must be cut off by the caller.
      out += n;
    }
  }
  // The counted bytes in order, spaces left out.
  std::string Sorted() const {
    std::uint32_t total[128];
    const std::size_t size = Totals(total);
    std::string out(size + kSlack, '\0');
    Write(total, out.data());
    out.resize(size);
    return out;
  }
};

}  // namespace

std::string ServerConnector::SortedSignText(std::string_view text) {
  // ASCII alone (every request in practice): counted and written back in
  // order.
  {
    // After a false answer the counts are partial, so they are dropped with this block and the
    // text is counted again from its start below. The text "b a1b" gives "1abb".
    AsciiCounts counts;
    if (counts.Add(text)) return counts.Sorted();
  }
  // ASCII is counted into buckets (it sorts below every other code unit);
  // the rest is decoded to UTF-16 code units and sorted.
  std::uint32_t ascii[128] = {};
  std::vector<char16_t> other;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    unsigned char b = p[i];
    if (b < 0x80) {
      ++ascii[b];
      ++i;
      continue;
    }
    std::uint32_t cp = DecodeUtf8(text, i);
    // Splits the code point into a surrogate pair: U+1F600 minus 0x10000 is 0xF600, which gives
    // D83D and DE00. From here on the halves are sorted as separate units.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      other.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      other.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      other.push_back(static_cast<char16_t>(cp));
    }
  }
  ascii[static_cast<unsigned char>(' ')] = 0;
  std::size_t asciiCount = 0;
  for (std::uint32_t c : ascii) asciiCount += c;
  std::string out(asciiCount, '\0');
  char* w = out.data();
  for (int c = 0; c < 128; ++c)
    for (std::uint32_t k = ascii[c]; k > 0; --k) *w++ = static_cast<char>(c);
  if (other.empty()) return out;
  // This is the order of UTF-16 code units, not of code points: the halves of U+1F600 come before
  // U+FFFD, although the code point is larger.
  std::sort(other.begin(), other.end());
  for (std::size_t j = 0; j < other.size(); ++j) {
    char16_t u = other[j];
    // After the sort the high halves stand before the low ones, so at most one pair meets, at the
    // border. U+1F600 and U+1F601 give D83D D83D DE00 DE01, which is written as U+FFFD, U+1F600,
    // U+FFFD.
    if (u >= 0xD800 && u <= 0xDBFF && j + 1 < other.size() && other[j + 1] >= 0xDC00 && other[j + 1] <= 0xDFFF) {
      std::uint32_t cp = 0x10000 + ((static_cast<std::uint32_t>(u) - 0xD800) << 10) + (other[j + 1] - 0xDC00);
      AppendUtf8(out, cp);
      ++j;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, 0xFFFD);  // an unpaired half
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

std::string ServerConnector::DigestSorted(std::string_view sorted) {
  std::string error;
  // sha1Function, when set, takes the place of the engine's digest. Either one gets text that is
  // already sorted. An empty answer stands for failure, which SignConnectUrl turns into signedOk =
  // false.
  auto digest = sha1Function ? sha1Function(sorted, &error) : engine::Sha1Hex(sorted, &error);
  if (digest) return *digest;
  VantorDebug::LogError("SHA1 Error:" + error);
  return std::string();
}

std::string ServerConnector::GetSHA1(const std::string& text) { return DigestSorted(SortedSignText(text)); }

std::string ServerConnector::GetSign(const std::string& json, const std::string& timeStamp,
                                     const std::string& appSecret, const std::string& key) {
  // The order of the parts does not matter to a sort: ASCII parts are counted
  // where they are, with no joined copy.
  AsciiCounts counts;
  // && stops at the first part that is not plain ASCII. The counts are then partial and are left
  // unused, and the joined text at the end of the function is sorted instead.
  if (counts.Add(json) && counts.Add(timeStamp) && counts.Add(appSecret) && counts.Add(key)) {
    std::uint32_t total[128];
    const std::size_t size = counts.Totals(total);
    // A request's sorted text is written on the stack, a larger one to the heap.
    constexpr std::size_t kOnStack = 8192;
    if (size <= kOnStack) {
      // The array is not initialized and Write's last store may run into the slack, so only the
      // first size bytes may be read.
      char sorted[kOnStack + AsciiCounts::kSlack];
      AsciiCounts::Write(total, sorted);
      return DigestSorted(std::string_view(sorted, size));
    }
    std::string sorted(size + AsciiCounts::kSlack, '\0');
    AsciiCounts::Write(total, sorted.data());
    return DigestSorted(std::string_view(sorted.data(), size));
  }
  return GetSHA1(json + timeStamp + appSecret + key);
}

std::string ServerConnector::GetSign(const std::string& json, const std::string& timeStamp) {
  const auto& s = serverSettings();
  return GetSign(json, timeStamp, s.appSecretId, s.appKey);
}

std::string ServerConnector::SignConnectUrl(std::string& url, const nlohmann::ordered_json& body, bool& signedOk) {
  // The text that is signed is also the one returned. Connect must send it unchanged, or the
  // signature would belong to another body.
  std::string json = json_detail::Dump(body);
  std::string timeStamp = GetTimeStamp();
  std::string sign = GetSign(json, timeStamp);
  // An empty sign marks a failed digest. The URL is extended all the same, so the caller has to
  // look at signedOk before using it.
  signedOk = !sign.empty();
  url += "?timestamp=" + timeStamp + "&sign=" + sign + "&appkey=" + serverSettings().appKey;
  return json;
}

// ----------------------------------------------------------------- request

engine::Coroutine ServerConnector::Connect(std::string api, nlohmann::ordered_json body, ReplyReader read,
                                           ReplyHandler onReply, FailAction fail, bool checkActioning) {
  // url and www stand outside the try block so that the catch clauses can log the one and the last
  // line can dispose of the other. The parameters are taken by value because the coroutine goes on
  // after its caller has returned, when references could dangle.
  std::string url;
  std::unique_ptr<engine::WebRequest> www;
  // A busy-checked request is refused while another one is in flight (its
  // fail callback, nothing sent). The flag is released once per request:
  // when its reply has been handled (before the success callback, which may
  // start the next busy-checked request), at the end, or when the request
  // is stopped by its caller (the guard lives in the coroutine's frame).
  if (checkActioning && inActioning) {
    try {
      InvokeAction(fail, std::string(VantorDebug::WaitForLastOneRequest));
    } catch (const std::exception& e) {
      VantorDebug::LogError("Connect " + api + ", Exception:" + e.what());
    } catch (...) {
      VantorDebug::LogError("Connect " + api + ", Exception:unknown exception");
    }
    co_return;
  }
  // Only the request that holds the flag gives it back.
  static std::uint64_t busyOwner = 0;
  struct BusyGuard {
    std::uint64_t ticket = 0;
    void Release() {
      // Clearing the ticket makes a second Release harmless. Say this request has ticket 1 and its
      // success callback starts another, which takes ticket 2: the later Release calls of the
      // first find their ticket at 0 and leave inActioning true for the second. A request without
      // the busy check has ticket 0 throughout.
      if (ticket != 0 && busyOwner == ticket) inActioning = false;
      ticket = 0;
    }
    ~BusyGuard() { Release(); }
  } busy;
  if (checkActioning) {
    inActioning = true;
    busy.ticket = ++busyOwner;
  }
  auto release = [&] { busy.Release(); };
  try {
    const VantorServerSettings& settings = serverSettings();
    // Has to come before address(), which answers an empty text for unusable settings and would
    // leave a URL made of the API path alone.
    std::string problem = settings.Problem();
    if (!problem.empty()) {
      VantorDebug::LogError("Connect " + api + ", Exception:server settings unusable: " + problem);
      // Released before the callback, so that a fail handler may start a busy-checked request at
      // once without being refused.
      release();
      InvokeAction(fail, "Server Settings Error:" + problem);
      co_return;
    }
    url = address() + api;
    bool signedOk = false;
    std::string json = SignConnectUrl(url, body, signedOk);
    if (!signedOk) {
      // Never sent unsigned: the server would refuse it anyway.
      release();
      InvokeAction(fail, std::string("SHA1 Error: request not sent"));
      co_return;
    }
    www = std::make_unique<engine::WebRequest>(url, "POST");
    engine::UploadHandlerRaw upload(json);
    upload.contentType("");
    www->uploadHandler(std::move(upload));
    www->downloadHandler(std::make_unique<engine::DownloadHandlerBuffer>(settings.maxReplyBytes));
    www->timeout(settings.timeoutSeconds);
    www->SendWebRequest();
    // The wait condition captures a plain pointer; www in the coroutine's frame owns the request
    // and outlives the wait.
    engine::WebRequest* w = www.get();
    co_await engine::WaitUntil([w] { return w->isDone(); });

    if (!www->isNetworkError() && !www->isHttpError()) {
      bool hasBuffer = www->downloadHandler() != nullptr;
      std::string text = www->text();
      // The reply is read off the main thread; the frame loop goes on meanwhile.
      JsonCustom::RegisterCustomImporter();
      // launch::async is required: a deferred task never reports ready to wait_for, and the wait
      // below would not end. The task works on its own copies of read and text. If the coroutine
      // is destroyed meanwhile, the future's destructor waits for the task to finish.
      auto job = std::async(std::launch::async, [read, text] { return read ? read(text) : nullptr; });
      co_await engine::WaitUntil([&job] { return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
      std::shared_ptr<void> replyObject = job.get();
      release();
      // A missing read gives a null object. A missing onReply, or one that answers false, counts
      // as a failed request even though the transfer went well, and the fail callback then gets
      // the reply text.
      if (!onReply || !onReply(std::move(replyObject))) {
        VantorDebug::LogError(engine::Format(
            "Fail Request:\n json:({0}). \nignoreSSLCertificate:({1}). \n error:({2}). \n Text:({3})\n",
            json_detail::Clip(LogJson(body)), ignoreSSLCertificate, Redact(www->error()),
            hasBuffer ? json_detail::Clip(text) : std::string("download null")));
        InvokeAction(fail, " www.Text " + text);
      }
    } else {
      release();
      InvokeAction(fail, "www.Error:" + Redact(www->error()) + " www.Text " + www->text());
    }
  } catch (const std::exception& e) {
    VantorDebug::LogError("Connect " + CullURLAddress(url) + ", Exception:" + e.what());
  } catch (...) {
    VantorDebug::LogError("Connect " + CullURLAddress(url) + ", Exception:unknown exception");
  }
  // Reached after a normal end and after an exception. It does nothing where the flag was given
  // back already; after an early throw it lets the next busy-checked request through before the
  // request is disposed of.
  release();
  if (www) www->Dispose();
}

// -------------------------------------------------------------- operations

engine::Coroutine ServerConnector::RequestGameVantorFlag(std::string bundle, VantorPlatformType platform,
                                                         SuccessAction<VantorResponseBodyVantorFlag> success,
                                                         FailAction fail) {
  // The true at the end asks for the busy check, so this request is turned down while another
  // busy-checked one is running.
  return ConnectAPI<VantorResponseBodyVantorFlag>(getGameVantorFlagAPI,
                                                  VantorRequestBodyGameKey(std::move(bundle), platform),
                                                  std::move(success), std::move(fail), true);
}

engine::Coroutine ServerConnector::RequestVantorGameList(std::string bundle, VantorPlatformType platform,
                                                         SuccessAction<VantorResponseBodyOnVantorGames> success,
                                                         FailAction fail, std::vector<VantorResourceType> types) {
  return ConnectAPI<VantorResponseBodyOnVantorGames>(
      getVantorGameListAPI, VantorRequestBodyResourceType(std::move(bundle), platform, types), std::move(success),
      std::move(fail), false);
}

engine::Coroutine ServerConnector::RequestUnVantorGameList(std::string bundle, VantorPlatformType platform, int page,
                                                           SuccessAction<VantorResponseBodyUnVantorGames> success,
                                                           FailAction fail, std::vector<VantorResourceType> types) {
  // Busy-checked, unlike RequestVantorGameList. A caller that wants several pages has to let one
  // request finish before it asks for the next, or the later one ends in its fail callback.
  return ConnectAPI<VantorResponseBodyUnVantorGames>(
      getUnVantorGameListAPI, VantorRequestBodyResourceTypeAndPage(std::move(bundle), platform, page, types),
      std::move(success), std::move(fail), true);
}

engine::Coroutine ServerConnector::RequestGameVantorResources(
    SuccessAction<VantorResponseBodyVantorResources> success, FailAction fail,
    std::vector<VantorRequestBodyGameIDResourceType> list) {
  return ConnectAPI<VantorResponseBodyVantorResources>(getGameResourceListAPI,
                                                       VantorRequestBodyGameResourceList(list), std::move(success),
                                                       std::move(fail), false);
}

engine::Coroutine ServerConnector::RequestGameBroadcastList(std::string gameId, std::string language,
                                                            SuccessAction<VantorResponseBodyGameBroadcasts> success,
                                                            FailAction fail) {
  return ConnectAPI<VantorResponseBodyGameBroadcasts>(
      getGameBroadcastListApi, VantorRequestBodyGameBroadcast(std::move(gameId), std::move(language)),
      std::move(success), std::move(fail), false);
}

engine::Coroutine ServerConnector::SendDisplayedEvenst(SuccessAction<VantorResponseBodyBaseMessage> success,
                                                       FailAction fail, std::vector<VantorEventBodyVantorIDs> ids) {
  // Displayed and click events take the same route through the id overload of SendVantorEvent and
  // differ in the API path alone. ids may hold several entries, so one request can report several
  // items.
  return SendVantorEvent(sendResourceDisplayedEventApi, std::move(success), std::move(fail), false, std::move(ids));
}

engine::Coroutine ServerConnector::SendClickEvenst(SuccessAction<VantorResponseBodyBaseMessage> success,
                                                   FailAction fail, std::vector<VantorEventBodyVantorIDs> ids) {
  return SendVantorEvent(sendResourceClickEventApi, std::move(success), std::move(fail), false, std::move(ids));
}

engine::Coroutine ServerConnector::SendGameStartEvent(std::string bundle, VantorPlatformType platform,
                                                      SuccessAction<VantorResponseBodyBaseMessage> success,
                                                      FailAction fail) {
  // The arguments after the API path choose the overload: bundle and platform lead to the one that
  // takes no ids.
  return SendVantorEvent(sendGameStartEventApi, std::move(bundle), platform, std::move(success), std::move(fail),
                         false);
}

engine::Coroutine ServerConnector::SendGameInstalledEvent(std::string gameId, std::string country,
                                                          std::string language,
                                                          SuccessAction<VantorResponseBodyBaseMessage> success,
                                                          FailAction fail) {
  // The body is built from three strings, so the compiler would not notice gameId, country and
  // language in a changed order.
  return ConnectAPI<VantorResponseBodyBaseMessage>(
      sendGameInstalledEventApi,
      VantorEventBodyGameInstallStart(std::move(gameId), std::move(country), std::move(language)),
      std::move(success), std::move(fail), false);
}

engine::Coroutine ServerConnector::SendGameInnerInstallOtherEvent(
    std::string gameId, std::string vantorAccountId, std::string vantorGameId, std::string vantorBroadcastId,
    SuccessAction<VantorResponseBodyBaseMessage> success, FailAction fail) {
  // This event and the two inner click events below share one body type and differ in the API
  // path, so a change to that record reaches all three. Its four strings must keep their order, as
  // the compiler cannot tell them apart.
  return ConnectAPI<VantorResponseBodyBaseMessage>(
      sendGameInnerInstallOtherEventApi,
      VantorEventBodyGameInnerInstallClick(std::move(gameId), std::move(vantorAccountId), std::move(vantorGameId),
                                           std::move(vantorBroadcastId)),
      std::move(success), std::move(fail), false);
}

engine::Coroutine ServerConnector::SendGameInnerFirstClickEvent(
    std::string gameId, std::string vantorAccountId, std::string vantorGameId, std::string vantorBroadcastId,
    SuccessAction<VantorResponseBodyBaseMessage> success, FailAction fail) {
  return ConnectAPI<VantorResponseBodyBaseMessage>(
      sendGameInnerFirstClickEventApi,
      VantorEventBodyGameInnerInstallClick(std::move(gameId), std::move(vantorAccountId), std::move(vantorGameId),
                                           std::move(vantorBroadcastId)),
      std::move(success), std::move(fail), false);
}

engine::Coroutine ServerConnector::SendGameInnerEachClickEvent(
    std::string gameId, std::string vantorAccountId, std::string vantorGameId, std::string vantorBroadcastId,
    SuccessAction<VantorResponseBodyBaseMessage> success, FailAction fail) {
  return ConnectAPI<VantorResponseBodyBaseMessage>(
      sendGameInnerEachClickEventApi,
      VantorEventBodyGameInnerInstallClick(std::move(gameId), std::move(vantorAccountId), std::move(vantorGameId),
                                           std::move(vantorBroadcastId)),
      std::move(success), std::move(fail), false);
}

engine::Coroutine ServerConnector::SendBroadcastDisplayEvent(std::string gameId, std::string vantorBroadcastId,
                                                             SuccessAction<VantorResponseBodyBaseMessage> success,
                                                             FailAction fail) {
  return ConnectAPI<VantorResponseBodyBaseMessage>(
      sendBroadcastDisplayedEventApi,
      VantorEventBodyBroadcastDisplayIds(std::move(gameId), std::move(vantorBroadcastId)), std::move(success),
      std::move(fail), false);
}

engine::Coroutine ServerConnector::SendGameFavoriteTagEventEvent(std::string gameId, std::vector<std::string> tagIds,
                                                                 SuccessAction<VantorResponseBodyBaseMessage> success,
                                                                 FailAction fail) {
  return ConnectAPI<VantorResponseBodyBaseMessage>(
      sendGameFavoriteTagEventApi, VantorEventBodyGameFavorite(std::move(gameId), std::move(tagIds)),
      std::move(success), std::move(fail), false);
}

engine::Coroutine ServerConnector::SendVantorEvent(std::string api,
                                                   SuccessAction<VantorResponseBodyBaseMessage> success,
                                                   FailAction fail, bool checkActioning,
                                                   std::vector<VantorEventBodyVantorIDs> ids) {
  // The device identifier is added here, so callers hand over the ids alone.
  return ConnectAPI<VantorResponseBodyBaseMessage>(
      std::move(api), VantorEventBodyDeviceAndVantorIds(engine::Platform::deviceUniqueIdentifier(), ids),
      std::move(success), std::move(fail), checkActioning);
}

engine::Coroutine ServerConnector::SendVantorEvent(std::string api, std::string bundle, VantorPlatformType platform,
                                                   SuccessAction<VantorResponseBodyBaseMessage> success,
                                                   FailAction fail, bool checkActioning) {
  // The identifier comes last in this body, after bundle and platform, while the overload above
  // puts it first.
  return ConnectAPI<VantorResponseBodyBaseMessage>(
      std::move(api),
      VantorEventBodyClientDevice(std::move(bundle), platform, engine::Platform::deviceUniqueIdentifier()),
      std::move(success), std::move(fail), checkActioning);
}

}  // namespace VantorSystem
