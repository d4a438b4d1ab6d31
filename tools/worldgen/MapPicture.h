#pragma once
// The city's map picture, shown by the mini map and the big map: a top view
// of the built city, one pixel per metre over the ground's square with north
// (+z) up, drawn from the built objects in their material colours: the
// ground, the road and pavement slabs, the crossing and yard patches, the
// fence and the buildings of every city look. The same city gives the same
// bytes, so the committed picture is checked against the generator.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/media/Texture2D.h"

class MapPicture {
 public:
  // The sprite path of the picture below assets/sprites.
  static constexpr const char* kSprite = "Map/CityMap";

  // Draws the city under root over the square of +-halfSize metres around
  // the origin, at one pixel per metre.
  static engine::Texture2D Draw(const engine::GameObject& root, float halfSize);
  static std::vector<std::uint8_t> Png(const engine::GameObject& root, float halfSize);

  // The map's marker pictures (64 x 64, drawn here): "Map/Arrow" (the player,
  // pointing up), "Map/Can" (an offered can), "Map/CanOff" (another can),
  // "Map/Dot" (a white dot that markers colour), as sprite path and PNG.
  static std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Icons();
};
