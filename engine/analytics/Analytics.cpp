/*
 * Turns analytics calls into JSON lines appended to a local file. The logging and setter calls
 * build a small ordered object and hand it to Write, which adds time, session and user, rotates
 * the file when needed and appends. One shared State holds the path, limits, collection switch and
 * session counter, so a setting affects the calls that follow it. Dependency checks take another
 * route: their callbacks queue up until a frame hook answers them.
 */
#include "engine/analytics/Analytics.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/runtime/Time.h"

namespace engine::analytics {

namespace {

struct State {
  std::filesystem::path path;
  std::uintmax_t rotate = kRotateBytes;
  bool collection = true;
  std::string userId;
  double sessionTimeout = 1800.0;
  // Negative means no call has been written yet, so the first Write opens session 1.
  double lastActivity = -1.0;
  int session = 0;
  bool reportedFailure = false;
  std::vector<std::function<void(DependencyStatus)>> answers;
  int hook = 0;
};

State& S() {
  static State s;
  return s;
}

std::string Utc() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

void Write(nlohmann::ordered_json line) {
  auto& s = S();
  // With a time-out of 1800, a call at 1900 s after one at 100 s stays in the session, since the
  // gap must exceed the time-out; at 1901 s a new one starts.
  double now = Time::realtimeSinceStartupAsDouble();
  // A new session starts at the first call and after a pause longer than the time-out.
  if (s.lastActivity < 0 || now - s.lastActivity > s.sessionTimeout) ++s.session;
  s.lastActivity = now;
  nlohmann::ordered_json out;
  out["t"] = std::round(now * 1000.0) / 1000.0;
  out["utc"] = Utc();
  out["session"] = s.session;
  if (!s.userId.empty()) out["user"] = s.userId;
  // The caller's fields go in last, so the common ones lead each line; ordered_json keeps
  // insertion order.
  for (auto& [k, v] : line.items()) out[k] = v;
  std::filesystem::path p = Analytics::filePath();
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  // The replace handler swaps invalid UTF-8 for a replacement character; the default handler would
  // throw on such a name or value.
  std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  auto size = std::filesystem::file_size(p, ec);
  // The new line counts towards the limit: 10485700 bytes plus a line of 100 passes 10485760, so
  // the file moves first. A file that does not exist yet sets ec and skips this.
  if (!ec && size + text.size() > s.rotate) {
    std::filesystem::path old = p;
    old.replace_extension(".1.jsonl");
    std::filesystem::rename(p, old, ec);
  }
  std::ofstream f(p, std::ios::app | std::ios::binary);
  if (f) {
    f << text;
    f.flush();
  }
  if (!f) {
    if (!s.reportedFailure)
      Debug::LogError("Analytics: cannot write " + p.string() + "; events of this run are not recorded");
    // Limits the log to one error per run of failures; a successful write arms it again.
    s.reportedFailure = true;
  } else {
    s.reportedFailure = false;
  }
}

}  // namespace

const char* DependencyStatusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

void Analytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  auto& s = S();
  s.answers.push_back(std::move(done));
  if (s.hook == 0)
    s.hook = AddFrameHook(FrameStage::BeginFrame, [] {
      // The list is moved out before the callbacks run, so a callback that asks again is queued
      // for a later frame instead of changing the list being walked.
      auto pending = std::move(S().answers);
      S().answers.clear();
      for (auto& a : pending)
        if (a) a(DependencyStatus::Available);
    });
}

void Analytics::SetAnalyticsCollectionEnabled(bool on) {
  S().collection = on;
  // Written whatever the switch says, so the file shows where recording stopped and resumed.
  Write({{"type", "collection"}, {"enabled", on}});
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
  if (!S().collection) return;
  Write({{"type", "userProperty"}, {"name", name}, {"value", value}});
}

void Analytics::SetUserId(const std::string& id) {
  // Stored even while collection is off, and before the write, so that line already carries the
  // new user.
  S().userId = id;
  if (S().collection) Write({{"type", "userId"}, {"id", id}});
}

void Analytics::SetSessionTimeoutDuration(double seconds) {
  S().sessionTimeout = seconds;
  if (S().collection) Write({{"type", "sessionTimeout"}, {"seconds", seconds}});
}

void Analytics::LogEvent(const std::string& name) {
  if (!S().collection) return;
  Write({{"type", "event"}, {"name", name}});
}

void Analytics::LogEvent(const std::string& name, const std::string& parameterName, std::int64_t parameterValue) {
  if (!S().collection) return;
  nlohmann::ordered_json params;
  params[parameterName] = parameterValue;
  Write({{"type", "event"}, {"name", name}, {"params", params}});
}

std::filesystem::path Analytics::filePath() {
  auto& s = S();
  // An empty path selects the default, so setting one undoes an override.
  if (!s.path.empty()) return s.path;
  return std::filesystem::path(Files::persistentDataPath()) / "analytics.jsonl";
}

void Analytics::SetFilePath(std::filesystem::path p) { S().path = std::move(p); }
std::uintmax_t Analytics::rotateBytes() { return S().rotate; }
void Analytics::SetRotateBytes(std::uintmax_t bytes) { S().rotate = bytes; }
int Analytics::session() { return S().session; }

void Analytics::Reset() {
  auto& s = S();
  if (s.hook) RemoveFrameHook(s.hook);
  s = State{};
}

}  // namespace engine::analytics
