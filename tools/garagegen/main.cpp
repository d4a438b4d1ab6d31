// garagegen [ASSETS_DIR]: writes the garage's content (machine and item
// records, their textures and icons, display and drivable templates) into
// ASSETS_DIR (default: the build's assets folder), reading its game data.
#include <iostream>
#include <string>

#include "tools/garagegen/GarageGen.h"

int main(int argc, char** argv) {
  std::string assets = KELVOR_ASSET_DIR;
  std::string out = argc > 1 ? argv[1] : assets;
  if (out == "--help" || out == "-h") {
    std::cout << "Usage: garagegen [ASSETS_DIR]   (default " << assets << ")\n";
    return 0;
  }
  std::string error;
  if (!garagegen::Generate(out, out, error)) {
    std::cerr << "garagegen: " << error << "\n";
    return 1;
  }
  std::cout << "garagegen: wrote " << garagegen::Outputs().size() << " files into " << out << "\n";
  return 0;
}
