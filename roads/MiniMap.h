#pragma once
// The mini map, as far as the route markers use it: the map's zoom, the world
// offset of its origin, the conversion of world positions and directions to
// the map, and the group "NavigationItemGroup" beside the map picture that
// holds the route markers. The last map enabled is MiniMap::single.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"

class MiniMap : public engine::Behaviour {
  KELVOR_TYPE(MiniMap, engine::Behaviour)

 public:
  static engine::Ref<MiniMap> single;

  engine::Ref<engine::RectTransform> mapImageRoot;  // the map picture
  float scale = 1.0f;
  glm::vec2 centeroffset{0.0f};
  // The map images of the points listed on this map.
  std::vector<engine::Ref<engine::GameObject>> pointImages;
  // Destroys each listed point's map image and empties the list.
  void ClearPoints();

  void OnEnable() override;
  void OnDestroy() override;

  // (world x + offset x, world z + offset y) x zoom.
  glm::vec2 WorldToMapPosition(const glm::vec3& world) const;
  // The rotation on the map that turns a marker's up axis along the world
  // direction (x right, z up on the map).
  glm::quat WorldForwardToMapUp(const glm::vec3& worldDirection) const;
  // The route marker group beside the map picture, made on first use.
  engine::Transform* NavigationItemParent();

 private:
  engine::Ref<engine::Transform> navigationItemParent_;
};
