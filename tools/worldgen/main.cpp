// worldgen: builds the city scene from its description.
//   worldgen [--description FILE] [--assets DIR]
// Defaults: <assets>/world/city.json and the build's assets folder; the scene
// goes to <assets>/scenes/<scene>.json.
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "tools/worldgen/CityGenerator.h"

int main(int argc, char** argv) {
  std::string assets = KELVOR_ASSET_DIR, description;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--description" || a == "--assets") && i + 1 < argc) {
      (a == "--assets" ? assets : description) = argv[++i];
    } else {
      std::fprintf(stderr, "usage: worldgen [--description FILE] [--assets DIR]\n");
      return 2;
    }
  }
  if (description.empty()) description = assets + "/world/city.json";
  engine::Debug::SetConsole(false);
  std::vector<std::string> errors;
  if (!CityGenerator::Generate(description, assets, errors)) {
    for (const auto& e : errors) std::fprintf(stderr, "worldgen: %s\n", e.c_str());
    return 1;
  }
  std::printf("worldgen: wrote the city of %s into %s/scenes\n", description.c_str(), assets.c_str());
  return 0;
}
