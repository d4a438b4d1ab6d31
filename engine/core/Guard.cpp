/*
 * Turns a throw from a callback into a log line: both catch branches meet in LogGuarded, where
 * null selects a fixed text for throws that carry no what().
 */
#include "engine/core/Guard.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void LogGuarded(std::string_view where, const Object* context, const char* what) {
  Debug::LogException(std::string(where) + ": " + (what ? what : "unknown exception"), context);
}

void Guarded(std::string_view where, const Object* context, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    LogGuarded(where, context, e.what());
  } catch (...) {
    LogGuarded(where, context, nullptr);
  }
}

}  // namespace engine
