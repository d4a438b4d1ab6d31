/*
 * Assembles boxes, planes and quads from a single building block: Face appends four vertices and
 * six indices, and Finish hands the collected indices to the mesh before its bounds are computed.
 * Faces share no vertices, so each corner can carry the flat normal of its own face.
 */
#include "engine/mesh/Primitives.h"

namespace engine::Primitives {

namespace {
// One face: centre c, half-axes u and v with cross(u, v) along the outward normal.
void Face(Mesh& m, std::vector<uint32_t>& tris, glm::vec3 c, glm::vec3 u, glm::vec3 v) {
  const glm::vec3 n = glm::normalize(glm::cross(u, v));
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  const glm::vec3 p[4] = {c - u - v, c + u - v, c - u + v, c + u + v};
  const glm::vec2 t[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    m.vertices.push_back(p[i]);
    m.normals.push_back(n);
    m.uv.push_back(t[i]);
  }
  // The first triangle has edges 2u and 2v from p[0], so their cross product points along n;
  // swapping u and v would turn both the normal and the winding.
  tris.insert(tris.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
}

MeshPtr Finish(std::shared_ptr<Mesh> m, std::vector<uint32_t> tris, const char* name) {
  m->name = name;
  m->SetTriangles(std::move(tris));
  m->RecalculateBounds();
  return m;
}
}  // namespace

MeshPtr Box(const glm::vec3& size) {
  auto m = std::make_shared<Mesh>();
  std::vector<uint32_t> tris;
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 X{h.x, 0, 0}, Y{0, h.y, 0}, Z{0, 0, h.z};
  // Opposite faces swap their half-axes: Y x Z gives +x, Z x Y gives -x.
  Face(*m, tris, X, Y, Z);
  Face(*m, tris, -X, Z, Y);
  Face(*m, tris, Y, Z, X);
  Face(*m, tris, -Y, X, Z);
  Face(*m, tris, Z, X, Y);
  Face(*m, tris, -Z, Y, X);
  return Finish(m, std::move(tris), "Box");
}

MeshPtr Plane(const glm::vec2& size) {
  auto m = std::make_shared<Mesh>();
  std::vector<uint32_t> tris;
  Face(*m, tris, glm::vec3(0.0f), {0, 0, size.y * 0.5f}, {size.x * 0.5f, 0, 0});
  return Finish(m, std::move(tris), "Plane");
}

MeshPtr Quad(const glm::vec2& size) {
  auto m = std::make_shared<Mesh>();
  std::vector<uint32_t> tris;
  Face(*m, tris, glm::vec3(0.0f), {0, size.y * 0.5f, 0}, {size.x * 0.5f, 0, 0});
  return Finish(m, std::move(tris), "Quad");
}

}  // namespace engine::Primitives
