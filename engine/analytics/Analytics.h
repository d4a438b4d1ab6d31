#pragma once
// The analytics facility: events with at most one 64-bit parameter, user
// properties, a user id and a session time-out. Nothing leaves the machine:
// every call is one JSON line appended to "<data folder>/analytics.jsonl"
// (flushed per line; at 10 MB the file moves to "analytics.1.jsonl" and a new
// one starts), so a user can read what the game would report:
//   {"t":12.5,"utc":"2026-12-29T01:02:03Z","session":1,"user":"u","type":"event","name":"x","params":{"p":3}}
// A file that cannot be written is one logged error; the calls go on.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine::analytics {

enum class DependencyStatus : int {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus s);

// The predefined user property of the sign-up method.
inline constexpr const char* kUserPropertySignUpMethod = "sign_up_method";
inline constexpr std::uintmax_t kRotateBytes = 10u * 1024u * 1024u;

class Analytics {
 public:
  // Checks the dependencies; the answer (always Available here) arrives on the
  // main thread at the next frame.
  static void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
  static void SetAnalyticsCollectionEnabled(bool on);
  static void SetUserProperty(const std::string& name, const std::string& value);
  static void SetUserId(const std::string& id);
  static void SetSessionTimeoutDuration(double seconds);
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t parameterValue);

  // The file written; default "<data folder>/analytics.jsonl".
  static std::filesystem::path filePath();
  static void SetFilePath(std::filesystem::path p);
  static std::uintmax_t rotateBytes();
  static void SetRotateBytes(std::uintmax_t bytes);  // tests
  static int session();
  static void Reset();  // tests: forget the state (the file stays)
};

}  // namespace engine::analytics
