#pragma once
// Facilities that the executable starts without knowing them: the input
// facility registers the --script runner, others their start-up work.
#include <functional>
#include <string>

namespace engine {

void AddStartupHook(std::function<void()> hook);
void RunStartupHooks();
// The --script runner; answers false (logged) when the file cannot be used.
void SetScriptHook(std::function<bool(const std::string& path)> hook);
bool RunScriptHook(const std::string& path);

}  // namespace engine
