#pragma once
// The description of the generated city (assets/world/city.json), read and
// checked before anything is built: a fault names the file, the field and the
// reason, and no scene is written.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct CityLandmark {
  glm::vec2 cross{0.0f};      // the grid crossing the road leaves from (x, z)
  glm::vec2 direction{1, 0};  // normalised
  float length = 100.0f;
  std::string templatePath;
};

struct CityDescription {
  std::string scene = "scene1";
  int seed = 1;
  int columns = 6, rows = 6;
  float spacing = 120.0f;
  float laneOffset = 3.5f, pointSpacing = 20.0f, laneEndInset = 10.0f, roadWidth = 12.0f;
  float pavementWidth = 3.0f, pavementHeight = 0.15f;
  std::vector<float> canSpotsAlong{40.0f, 80.0f};
  float kerbOffset = 1.0f, bayOffset = 4.5f;
  int buildingsPerBlock = 4;
  float minSize = 18, maxSize = 38, minHeight = 6, maxHeight = 32;
  int looks = 6;
  float fenceHalfSize = 470.0f, fenceHeight = 2.0f;
  CityLandmark station, landfill;
  glm::vec2 startYardOffset{0, -28};
  // The NPC car templates of the city's traffic ("Npc/NpcCar1" ...).
  std::vector<std::string> npcCars;

  // The crossing positions of the grid along one axis.
  float GridX(int i) const { return (static_cast<float>(i) - static_cast<float>(columns - 1) / 2.0f) * spacing; }
  float GridZ(int j) const { return (static_cast<float>(j) - static_cast<float>(rows - 1) / 2.0f) * spacing; }
};

// Reads and checks the file; nullopt with every fault in `errors`
// ("<file>: <field>: <reason>") when it cannot be used.
std::optional<CityDescription> ReadCityDescription(const std::string& path, std::vector<std::string>& errors);
