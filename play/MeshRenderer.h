#pragma once
// Minimal rendering records for the play scene until the engine has a
// renderer: a material (a colour and a texture name) and a mesh renderer that
// shows one. Headless runs draw nothing; the game only sets and reads them.
// The engine's renderer replaces both.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

// A material. Kept as a component so that templates can hold materials as
// assets ({"asset": "Materials/TrashCan/Harmful"} finds the component on the
// template) or as objects of the same file.
class Material : public engine::Component {
  KELVOR_TYPE(Material, engine::Component)

 public:
  glm::vec4 color{1.0f};
  std::string mainTexture;
};

class MeshRenderer : public engine::Component {
  KELVOR_TYPE(MeshRenderer, engine::Component)

 public:
  engine::Ref<Material> material;
  bool enabled = true;
};
