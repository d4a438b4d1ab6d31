// Every dependency between the source folders points one way: the engine
// below the game, and within the game services, core, ui, then the machines
// and the roads, then the play scene, then the later subsystems. A file may
// include its own folder and the folders of lower layers only.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const std::map<std::string, int>& Layers() {
  static const std::map<std::string, int> layers = {
      {"engine", 0}, {"services", 1}, {"core", 2},      {"ui", 3},        {"machines", 4},
      {"roads", 4},  {"play", 5},     {"garage", 6},    {"promotion", 6}, {"tools", 7},
  };
  return layers;
}

TEST(Layering, IncludesPointDownOnly) {
  const fs::path root(KELVOR_SOURCE_DIR);
  const std::regex include(R"re(^\s*#\s*include\s+"([a-z]+)/)re");
  std::string wrong;
  int files = 0;
  for (auto& [folder, rank] : Layers()) {
    if (!fs::exists(root / folder)) continue;
    for (auto& entry : fs::recursive_directory_iterator(root / folder)) {
      auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        if (line.find("include") == std::string::npos) continue;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        auto it = Layers().find(m[1].str());
        if (it == Layers().end() || it->first == folder || it->second < rank) continue;
        wrong += fs::relative(entry.path(), root).string() + ":" + std::to_string(n) + ": " + line + "\n";
      }
    }
  }
  EXPECT_GT(files, 100);
  EXPECT_TRUE(wrong.empty()) << "includes of a higher or a side layer:\n" << wrong;
}

}  // namespace
