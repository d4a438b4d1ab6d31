#pragma once
// The promotion library's log. Every line reads
// "VantorSystem:\t<message> -> Time:<seconds since start-up>"; ordinary
// information lines (Log) are written only while the debug switch is on.
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace VantorSystem {

class VantorDebug {
 public:
  static inline bool showDebugLog = false;

  static constexpr const char* WaitForLastOneRequest = "Wait For Last One Request";
  static constexpr const char* HasDisableVantor = "Has Disable Vantor";
  static constexpr const char* HasReachTheEnd = "Has Reach The End";

  static void SetDebug(bool flag) { showDebugLog = flag; }
  static std::string AppendInfo(std::string_view message);

  // Written only while showDebugLog is on.
  static void Log(std::string_view message, const engine::Object* context = nullptr);
  // Always written.
  static void PrintMessage(std::string_view message, const engine::Object* context = nullptr);
  static void LogWarning(std::string_view message, const engine::Object* context = nullptr);
  static void LogError(std::string_view message, const engine::Object* context = nullptr);
  static void LogToDoTestInfo(std::string_view message, const engine::Object* context = nullptr);
};

}  // namespace VantorSystem
