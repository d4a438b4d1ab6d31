#pragma once
// Builds the city scene from its description with the engine in authoring
// mode: the road network (lanes, crossings with their arms and lane ends),
// prepared and numbered by the route finder's own set-up and with its
// crossing path table; road surfaces, pavements, crossings, the ground and
// the fence made by the spline mesh makers (built when the scene starts);
// buildings by city look; lamps and trees; can spots with their parking
// zones; the station, landfill and start-yard sites; the NPC traffic (its
// spawner, a trigger point every 10 m of every lane, the level-2 drop-in
// cars) and the city's look by level (the old houses that levels 3 to 5
// replace, the fly-by cameras). The additive city scene "CityScene" holds the
// lamps with their light pools and the shop doors, signs and lights.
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
  // Builds the city scene's objects (after Build) and answers its root.
  engine::GameObject* BuildCityScene();
  // The scene document of the built city (numbers rounded to 0.1 mm, so the
  // file is the same on every build), with the landmark templates placed.
  nlohmann::json SceneDocument(const engine::GameObject& root) const;
  // The text of the scene file: one object a line.
  static std::string SceneText(const nlohmann::json& document);
  // The city scene's document.
  nlohmann::json CitySceneDocument(const engine::GameObject& root) const;

  // Reads the description, builds the city in a fresh world and writes
  // <assetDir>/scenes/<scene>.json and <assetDir>/scenes/CityScene.json. On a
  // fault nothing is written; the reasons go to `errors`.
  static bool Generate(const std::string& descriptionPath, const std::filesystem::path& assetDir,
                       std::vector<std::string>& errors);

 private:
  void BuildTraffic(engine::GameObject* root, engine::Transform* roadRoot);
  void BuildEnvironment(engine::GameObject* root, engine::GameObject* sun);

  CityDescription d_;
  std::map<std::string, std::string> models_;  // prop object name -> city model
  struct Looks {
    std::map<int, std::vector<engine::GameObject*>> hide, show;  // by city level 3..5
  } looks_;
  struct Front {
    glm::vec2 centre;
    glm::vec3 size;
  };
  std::vector<Front> frontBuildings_;  // the buildings every level shows (shop fronts)
  std::vector<glm::vec3> lamps_;
  engine::GameObject* npcTriggerRoot_ = nullptr;
  engine::Transform* roadRoot_ = nullptr;
  std::vector<engine::GameObject*> dropCars_;
};
