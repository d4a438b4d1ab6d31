/*
 * Stamps each message through AppendInfo and hands it to the engine's log at the matching level.
 */
#include "promotion/VantorDebug.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

namespace VantorSystem {

std::string VantorDebug::AppendInfo(std::string_view message) {
  return engine::Format("VantorSystem:\t{0} -> Time:{1}", message, engine::Time::realtimeSinceStartup());
}

void VantorDebug::Log(std::string_view message, const engine::Object* context) {
  // The switch is tested before AppendInfo runs, so a silent line costs no formatting.
  if (showDebugLog) engine::Debug::Log(AppendInfo(message), context);
}

void VantorDebug::PrintMessage(std::string_view message, const engine::Object* context) {
  engine::Debug::Log(AppendInfo(message), context);
}

void VantorDebug::LogWarning(std::string_view message, const engine::Object* context) {
  engine::Debug::LogWarning(AppendInfo(message), context);
}

void VantorDebug::LogError(std::string_view message, const engine::Object* context) {
  engine::Debug::LogError(AppendInfo(message), context);
}

void VantorDebug::LogToDoTestInfo(std::string_view message, const engine::Object* context) {
  // The marker goes in front of the stamped text, so these lines do not begin with the usual
  // "VantorSystem:" head. They ignore the debug switch.
  engine::Debug::LogWarning(" <- todo test log -> " + AppendInfo(message), context);
}

}  // namespace VantorSystem
