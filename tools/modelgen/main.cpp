// modelgen [MODELS_DIR]: writes the game's models into MODELS_DIR (default:
// the build's assets/models), reading the templates from the build's assets.
#include <iostream>
#include <string>

#include "tools/modelgen/ModelGen.h"

int main(int argc, char** argv) {
  std::string assets = KELVOR_ASSET_DIR;
  std::string dir = argc > 1 ? argv[1] : assets + "/models";
  if (dir == "--help" || dir == "-h") {
    std::cout << "Usage: modelgen [MODELS_DIR]   (default " << assets << "/models)\n";
    return 0;
  }
  std::string error;
  if (!modelgen::Generate(assets, dir, error)) {
    std::cerr << "modelgen: " << error << "\n";
    return 1;
  }
  std::cout << "modelgen: wrote " << modelgen::Catalogue().size() << " models into " << dir << "\n";
  return 0;
}
