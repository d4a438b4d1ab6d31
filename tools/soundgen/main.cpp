// soundgen [AUDIO_DIR]: writes the game's synthesised sounds into AUDIO_DIR
// (default: the build's assets/audio).
#include <iostream>
#include <string>

#include "tools/soundgen/SoundGen.h"

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : std::string(KELVOR_ASSET_DIR) + "/audio";
  if (dir == "--help" || dir == "-h") {
    std::cout << "Usage: soundgen [AUDIO_DIR]   (default " << KELVOR_ASSET_DIR << "/audio)\n";
    return 0;
  }
  std::string error;
  if (!soundgen::Generate(dir, error)) {
    std::cerr << "soundgen: " << error << "\n";
    return 1;
  }
  std::cout << "soundgen: wrote " << soundgen::Catalogue().size() << " sounds into " << dir << "\n";
  return 0;
}
