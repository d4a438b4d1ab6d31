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

// Calls fn(file, line number, line) for every line of the sources (.h,
// .cpp) under folder that has an include; answers the number of files.
template <class F>
int ForEachIncludeLine(const fs::path& folder, bool recursive, F&& fn) {
  int files = 0;
  auto visit = [&](const fs::directory_entry& entry) {
    auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) return;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (line.find("include") != std::string::npos) fn(entry.path(), n, line);
  };
  if (recursive)
    for (auto& e : fs::recursive_directory_iterator(folder)) visit(e);
  else
    for (auto& e : fs::directory_iterator(folder)) visit(e);
  return files;
}

TEST(Layering, IncludesPointDownOnly) {
  const fs::path root(KELVOR_SOURCE_DIR);
  const std::regex include(R"re(^\s*#\s*include\s+"([a-z]+)/)re");
  std::string wrong;
  int files = 0;
  for (const auto& layer : Layers()) {
    const std::string& folder = layer.first;
    const int rank = layer.second;
    if (!fs::exists(root / folder)) continue;
    files += ForEachIncludeLine(root / folder, true, [&](const fs::path& file, int n, const std::string& line) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) return;
      auto it = Layers().find(m[1].str());
      if (it == Layers().end() || it->first == folder || it->second < rank) return;
      wrong += fs::relative(file, root).string() + ":" + std::to_string(n) + ": " + line + "\n";
    });
  }
  EXPECT_GT(files, 100);
  EXPECT_TRUE(wrong.empty()) << "includes of a higher or a side layer:\n" << wrong;
}

// engine/core (objects, components, transforms, reflection) sits below the
// runtime: it includes only its own headers, and reaches the frame, the
// scenes and time through the host the runtime installs (detail/ObjectHost.h).
TEST(Layering, EngineCoreIncludesOnlyItself) {
  const fs::path root(KELVOR_SOURCE_DIR);
  const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::string wrong;
  int files = ForEachIncludeLine(root / "engine" / "core", true, [&](const fs::path& file, int n, const std::string& line) {
    std::smatch m;
    if (!std::regex_search(line, m, include) || m[1].str().rfind("engine/core/", 0) == 0) return;
    wrong += fs::relative(file, root).string() + ":" + std::to_string(n) + ": " + line + "\n";
  });
  EXPECT_GT(files, 10);
  EXPECT_TRUE(wrong.empty()) << "engine/core includes outside engine/core:\n" << wrong;
}

// Headers in a detail/ folder are the engine's own (loaders, the frame, the
// renderer's parts): game code and the executable reach the engine through
// its public headers only.
TEST(Layering, GameCodeIncludesNoEngineInternals) {
  const fs::path root(KELVOR_SOURCE_DIR);
  const std::regex include(R"re(^\s*#\s*include\s+"engine/[^"]*/detail/)re");
  std::string wrong;
  auto check = [&](const fs::path& file, int n, const std::string& line) {
    if (std::regex_search(line, include)) wrong += fs::relative(file, root).string() + ":" + std::to_string(n) + ": " + line + "\n";
  };
  int files = ForEachIncludeLine(root / "app", true, check);
  for (auto& [folder, rank] : Layers())
    if (folder != "engine" && fs::exists(root / folder)) files += ForEachIncludeLine(root / folder, true, check);
  EXPECT_GT(files, 100);
  EXPECT_TRUE(wrong.empty()) << "game code includes engine internals:\n" << wrong;
}

}  // namespace
