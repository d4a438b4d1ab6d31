#pragma once
// Builds the city scene from its description with the engine in authoring
// mode: the road network (lanes, crossings with their arms and lane ends),
// prepared and numbered by the route finder's own set-up and with its
// crossing path table; road surfaces, pavements, crossings, the ground and
// the fence made by the spline mesh makers (built when the scene starts);
// buildings by city look; lamps and trees; can spots with their parking
// zones; the station, landfill and start-yard sites.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "tools/worldgen/CityDescription.h"

class CityGenerator {
 public:
  explicit CityGenerator(CityDescription description) : d_(std::move(description)) {}

  // Builds the city in the current world (authoring mode) and answers its root.
  engine::GameObject* Build();
  // The scene document of the built city (numbers rounded to 0.1 mm, so the
  // file is the same on every build), with the landmark templates placed.
  nlohmann::json SceneDocument(const engine::GameObject& root) const;
  // The text of the scene file: one object a line.
  static std::string SceneText(const nlohmann::json& document);

  // Reads the description, builds the city in a fresh world and writes
  // <assetDir>/scenes/<scene>.json. On a fault nothing is written; the
  // reasons go to `errors`.
  static bool Generate(const std::string& descriptionPath, const std::filesystem::path& assetDir,
                       std::vector<std::string>& errors);

 private:
  CityDescription d_;
  std::map<std::string, std::string> models_;  // prop object name -> city model
};
