/*
 * Sends log lines to the console, an optional file and the registered sinks. The Debug shorthands
 * funnel into Write, which builds one LogEntry, writes both loggers under the shared mutex and
 * then hands the entry to the sinks with the mutex released. LogCapture is such a sink and stores
 * entries under a mutex of its own. Object names come through a function pointer set from outside,
 * so logging needs no knowledge of Object.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/ObjectName.h"

namespace engine {
namespace {

// The mutex guards every member except debugEnabled, which is atomic so that Write can drop a
// debug line before taking the lock.
struct LogState {
  std::mutex mutex;
  bool console = true;
  std::atomic<bool> debugEnabled{true};
  std::shared_ptr<spdlog::logger> consoleLogger;
  std::shared_ptr<spdlog::logger> fileLogger;
  std::vector<std::pair<int, Debug::Sink>> sinks;
  int nextSink = 1;
};

LogState& State() {
  static LogState* s = new LogState();  // never destroyed: logging works during static teardown
  return *s;
}

spdlog::level::level_enum Level(LogType t) {
  switch (t) {
    case LogType::Log: return spdlog::level::info;
    case LogType::Warning: return spdlog::level::warn;
    // Error and Exception share one level here; sinks can still tell them apart by LogEntry::type.
    default: return spdlog::level::err;
  }
}

}  // namespace

void Debug::Write(LogType type, std::string_view message, const Object* context) {
  auto& s = State();
  if (type == LogType::Log && !s.debugEnabled.load()) return;
  LogEntry entry{type, std::string(message), context ? ObjectNameOf(context) : std::string()};
  std::vector<Sink> sinks;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.console) {
      // Created on first use under the mutex. The _st logger does no locking of its own, so calls
      // to it must stay inside this block.
      if (!s.consoleLogger) {
        s.consoleLogger = spdlog::stderr_color_st("kelvor-console");
        s.consoleLogger->set_pattern("%^%L%$ %v");
      }
      // The message goes in as an argument, not as the format string, so braces in it are printed
      // as they stand.
      s.consoleLogger->log(Level(type), "{}", entry.message);
    }
    if (s.fileLogger) {
      s.fileLogger->log(Level(type), "{}", entry.message);
      if (type != LogType::Log) s.fileLogger->flush();
    }
    sinks.reserve(s.sinks.size());
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  // Sinks run from a copy with the mutex released: one that logs, or adds or removes sinks, would
  // otherwise lock the non-recursive mutex twice.
  for (auto& sink : sinks) sink(entry);
}

void Debug::Log(std::string_view m, const Object* c) { Write(LogType::Log, m, c); }
void Debug::LogWarning(std::string_view m, const Object* c) { Write(LogType::Warning, m, c); }
void Debug::LogError(std::string_view m, const Object* c) { Write(LogType::Error, m, c); }
void Debug::LogException(const std::exception& e, const Object* c) { Write(LogType::Exception, e.what(), c); }
void Debug::LogException(std::string_view what, const Object* c) { Write(LogType::Exception, what, c); }

void Debug::SetDebugEnabled(bool on) { State().debugEnabled = on; }
bool Debug::DebugEnabled() { return State().debugEnabled; }

void Debug::SetConsole(bool on) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().console = on;
}

bool Debug::SetLogFile(const std::string& path) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The old file is closed before the new one is tried, so a failed open returns false and leaves
  // no file log.
  if (s.fileLogger) {
    s.fileLogger->flush();
    spdlog::drop(s.fileLogger->name());
    s.fileLogger.reset();
  }
  if (path.empty()) return true;
  try {
    static int n = 0;
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, false);
    s.fileLogger = std::make_shared<spdlog::logger>("kelvor-file-" + std::to_string(++n), sink);
    s.fileLogger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %L %v");
    s.fileLogger->flush_on(spdlog::level::warn);
    return true;
  } catch (const std::exception& e) {
    s.fileLogger.reset();
    return false;
  }
}

int Debug::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Ids count up from 1 and are not reused, so removing an unknown or already removed id erases
  // nothing.
  int id = s.nextSink++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Debug::RemoveSink(int id) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

LogCapture::LogCapture() {
  // The lambda keeps this, so the object must stay at its address until the destructor has removed
  // the sink.
  id_ = Debug::AddSink([this](const LogEntry& e) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back(e);
  });
}

LogCapture::~LogCapture() { Debug::RemoveSink(id_); }

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  for (auto& e : entries_)
    if (e.type == type) out.push_back(e.message);
  return out;
}

// An empty text matches as soon as one entry exists, because find then returns 0.
bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.type == type && e.message.find(text) != std::string::npos;
  });
}

int LogCapture::Count(LogType type) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.type == type; }));
}

void LogCapture::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

}  // namespace engine

namespace engine {
namespace {
ObjectNameFn g_nameFn = nullptr;
}
void SetObjectNameFn(ObjectNameFn fn) { g_nameFn = fn; }
// Empty for a null object, and also until a function has been set.
std::string ObjectNameOf(const Object* o) { return (o && g_nameFn) ? g_nameFn(o) : std::string(); }
}  // namespace engine
