#pragma once
// Gives the MeshFilter beside it a simple mesh made in code (a box or a flat
// plane of the given size) when its object first becomes active with an empty
// filter, so that scene files can place boxes and planes without mesh data.
// Code that adds one to a live object calls Build() once the size is set.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace engine {

enum class PrimitiveKind : int { Box = 0, Plane = 1 };

class PrimitiveMesh : public Component {
  KELVOR_TYPE(PrimitiveMesh, Component)

 public:
  PrimitiveKind kind = PrimitiveKind::Box;
  glm::vec3 size{1.0f};  // a plane uses x and z

  // Builds the mesh now (again after a change of the fields).
  void Build();
  void internalActiveChanged() override;
};

}  // namespace engine
