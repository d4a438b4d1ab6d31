// worldgen: builds the city scene from its description, then the layouts of
// levels 1 to 40 from the city's can spots (and their level records).
//   worldgen [--description FILE] [--assets DIR] [--levels-only]
// Defaults: <assets>/world/city.json and the build's assets folder; the scene
// goes to <assets>/scenes/<scene>.json, the levels to
// <assets>/resources/Level/Level<n>.json and <assets>/data/gde_data.json.
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "tools/worldgen/CityGenerator.h"
#include "tools/worldgen/LevelGenerator.h"

int main(int argc, char** argv) {
  std::string assets = KELVOR_ASSET_DIR, description;
  bool levelsOnly = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--description" || a == "--assets") && i + 1 < argc) {
      (a == "--assets" ? assets : description) = argv[++i];
    } else if (a == "--levels-only") {
      levelsOnly = true;
    } else {
      std::fprintf(stderr, "usage: worldgen [--description FILE] [--assets DIR] [--levels-only]\n");
      return 2;
    }
  }
  if (description.empty()) description = assets + "/world/city.json";
  engine::Debug::SetConsole(false);
  std::vector<std::string> errors;
  if (!levelsOnly) {
    if (!CityGenerator::Generate(description, assets, errors)) {
      for (const auto& e : errors) std::fprintf(stderr, "worldgen: %s\n", e.c_str());
      return 1;
    }
    std::printf("worldgen: wrote the city of %s into %s/scenes\n", description.c_str(), assets.c_str());
  }
  std::vector<LevelGenerator::Plan> plans;
  if (!LevelGenerator::Generate(assets, assets, errors, &plans)) {
    for (const auto& e : errors) std::fprintf(stderr, "worldgen: %s\n", e.c_str());
    return 1;
  }
  for (const auto& p : plans)
    std::printf("worldgen: level %2d: %2zu cans, %d unloads, route %7.1f m, limit %3d s, stars %d/%d/%d\n", p.number,
                p.cans.size(), p.unloads, static_cast<double>(p.routeLength), p.timeLimit, p.g1st, p.g2st, p.g3st);
  std::printf("worldgen: wrote %zu levels into %s/resources/Level\n", plans.size(), assets.c_str());
  return 0;
}
