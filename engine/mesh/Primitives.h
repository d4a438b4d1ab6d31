#pragma once
// Simple meshes made in code: a box and a flat quad, with flat normals and
// uvs, front faces wound clockwise as the engine's meshes are.
#include <glm/glm.hpp>

#include "engine/mesh/Mesh.h"

namespace engine::Primitives {

// A box of this size centred on the origin (24 vertices, 12 triangles).
MeshPtr Box(const glm::vec3& size = glm::vec3(1.0f));
// A quad in the x-z plane facing up (+y), centred on the origin.
MeshPtr Plane(const glm::vec2& size = glm::vec2(10.0f));
// A quad in the x-y plane facing -z (towards a camera looking along +z).
MeshPtr Quad(const glm::vec2& size = glm::vec2(1.0f));

}  // namespace engine::Primitives
