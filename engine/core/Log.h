#pragma once
// Debug log: console, an optional log file and any number of sinks (tests
// capture lines through LogCapture). Text is written as given: rich-text tags
// and UTF-8 stay verbatim.
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogType : int { Log = 0, Warning = 1, Error = 2, Exception = 3 };

struct LogEntry {
  LogType type;
  std::string message;
  std::string context;  // name of the context object, empty when none
};

class Debug {
 public:
  static void Log(std::string_view message, const Object* context = nullptr);
  static void LogWarning(std::string_view message, const Object* context = nullptr);
  static void LogError(std::string_view message, const Object* context = nullptr);
  static void LogException(const std::exception& e, const Object* context = nullptr);
  static void LogException(std::string_view what, const Object* context = nullptr);
  static void Write(LogType type, std::string_view message, const Object* context = nullptr);

  // Debug lines are on by default; a release front end may switch them off.
  static void SetDebugEnabled(bool on);
  static bool DebugEnabled();

  // Console echo (on by default; tests switch it off to keep output short).
  static void SetConsole(bool on);
  // Also writes every line to this file (appends); empty closes it.
  static bool SetLogFile(const std::string& path);

  using Sink = std::function<void(const LogEntry&)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Collects every line logged while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  std::vector<std::string> Messages(LogType type) const;
  // True when some line of that type (any type when omitted) contains text.
  bool Contains(std::string_view text) const;
  bool Contains(LogType type, std::string_view text) const;
  int Count(LogType type) const;
  void Clear();

 private:
  int id_ = 0;
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
