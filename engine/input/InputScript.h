#pragma once
// The --script runner: timed input read from a line-based text file (taps on
// objects by hierarchy path or at screen points, keys, touches, mouse, held
// axes and buttons, tilt). The format is described in engine/input/README.md.
//
// A line that does not parse is logged as one error naming the file and the
// line number, and the rest of the script still runs. Events are applied at
// the start of the first frame whose unscaled time reaches their time.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class InputScript {
 public:
  // Reads and installs a script, replacing the one installed before. False
  // (logged) only when the file cannot be read; bad lines are logged and
  // skipped.
  static bool LoadFile(const std::filesystem::path& file);
  // The same for a text in memory; `source` names it in error lines.
  // Answers the number of events installed.
  static size_t LoadText(std::string_view text, std::string source = "script");
  static void Clear();
  // Events not applied yet (scheduled releases included).
  static size_t pendingCount();

  // Applies the events due at unscaled time `now` (run by the frame hook).
  static void internalRunDue(double now);
};

}  // namespace engine
