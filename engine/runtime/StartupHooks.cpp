/*
 * Keeps a list of start-up callbacks, run in the order they were added, and a single script runner
 * that a later registration replaces.
 */
#include "engine/runtime/StartupHooks.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Built on first use, so a hook can be added during another file's static initialization.
std::vector<std::function<void()>>& Hooks() {
  static std::vector<std::function<void()>> h;
  return h;
}
std::function<bool(const std::string&)>& Script() {
  static std::function<bool(const std::string&)> s;
  return s;
}
}  // namespace

void AddStartupHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }
void RunStartupHooks() {
  for (auto& h : Hooks()) h();
}
void SetScriptHook(std::function<bool(const std::string&)> hook) { Script() = std::move(hook); }
bool RunScriptHook(const std::string& path) {
  if (!Script()) {
    Debug::LogError("--script " + path + ": this build has no input facility to run scripts");
    return false;
  }
  return Script()(path);
}

}  // namespace engine
