#pragma once
// The garage's content, made in code: the machine records ("Car") with their
// paint, wheel and vinyl items ("Item") and the unlock records they add, the
// textures the items name ("CarTex/..."), the carousel icons ("Icon/..."),
// the level select's star and lock sprites, the daily spin's prizes ("Lottery"
// records, the prize records it owns, their icons, the wheel's and the flying
// gift's sprites), the display models
// ("ShowBus/<key>") and the drivable templates of the machines after the
// first of each kind ("Bus/<key>", made from "Bus/car1" and "Bus/loader1").
//
// Generate reads the committed game data and first templates from
// `assetRoot` and writes every output below `outRoot` (an assets folder);
// run on the same folder it brings the committed content up to date.
#include <filesystem>
#include <string>
#include <vector>

namespace garagegen {

struct Machine {
  std::string key;     // "car2"; a key with "loader" is a loader
  std::string model;   // models/<model>.glb
  std::string name;    // shown in the garage
  bool owned;
  std::string unlock;  // the purchase record
  int price;           // its coin price (written when the record is new)
  int upgradePrice;
  float speed, handle, tank, addspeed, addhandle, addTank;
};

// The machines, in the order the garage lists them.
const std::vector<Machine>& Machines();

// Every file Generate writes, relative to the assets folder.
std::vector<std::string> Outputs();

bool Generate(const std::filesystem::path& assetRoot, const std::filesystem::path& outRoot, std::string& error);

}  // namespace garagegen
