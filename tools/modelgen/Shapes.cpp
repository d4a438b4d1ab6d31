/*
 * Collects convex faces from boxes, cylinders, wedges and beams and turns them into one engine
 * mesh. The shape methods work out corner points and hand them to face(), which fixes the winding,
 * computes the normal and stores the polygon in faces_. Each shape method returns the shape
 * itself, so calls can be chained. Finish() then reads the stored faces, cuts them into triangles
 * and groups these by material.
 */
#include "tools/modelgen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace modelgen {

namespace {
constexpr float kPi = 3.14159265358979f;
}

// Faces are convex polygons turned so that they face away from a point
// inside the shape; a fan of triangles with (b-a) x (c-a) pointing out is
// the engine's clockwise front.
void Shape::face(std::vector<glm::vec3> poly, const glm::vec3& inside, int mat) {
  if (poly.size() < 3) return;
  glm::vec3 n(0.0f);
  // Summing the cross products of the fan gives a normal weighted by area, so one thin triangle in
  // the polygon does not spoil it. A polygon without area sums to about zero and is dropped below,
  // before the division.
  for (size_t i = 1; i + 1 < poly.size(); ++i) n += glm::cross(poly[i] - poly[0], poly[i + 1] - poly[0]);
  float len = glm::length(n);
  if (len < 1e-9f) return;
  n /= len;
  glm::vec3 c(0.0f);
  for (auto& p : poly) c += p;
  c /= static_cast<float>(poly.size());
  // Callers may list corners in either direction: when the normal points towards the inside point,
  // both the order and the normal are flipped.
  if (glm::dot(n, c - inside) < 0.0f) {
    std::reverse(poly.begin(), poly.end());
    n = -n;
  }
  faces_.push_back({std::move(poly), n, mat});
}

Shape& Shape::Box(const glm::vec3& center, const glm::vec3& size, int mat, const glm::quat& rot) {
  glm::vec3 h = size * 0.5f;
  auto P = [&](float x, float y, float z) { return center + rot * glm::vec3(x * h.x, y * h.y, z * h.z); };
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-1.0f, 1.0f}) {
      std::vector<glm::vec3> q;
      // The four sign pairs run around the side in order, so the polygon does not cross itself.
      // For axis 0 and s = 1, u goes to y and v to z on the +x side.
      for (auto [u, v] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
        glm::vec3 e;
        e[axis] = s;
        e[(axis + 1) % 3] = u;
        e[(axis + 2) % 3] = v;
        q.push_back(P(e.x, e.y, e.z));
      }
      face(std::move(q), center, mat);
    }
  return *this;
}

Shape& Shape::Cylinder(const glm::vec3& center, float radius, float length, Axis axis, int mat, int segments,
                       float topRadius) {
  // A negative value, the default, means a straight cylinder.
  if (topRadius < 0) topRadius = radius;
  auto P = [&](float r, float angle, float along) {
    glm::vec3 local(r * std::cos(angle), along, r * std::sin(angle));  // along y
    glm::vec3 p;
    switch (axis) {
      // Swapping two coordinates mirrors the shape and with it the winding, which face() puts
      // right again.
      case Axis::X: p = {local.y, local.x, local.z}; break;
      case Axis::Y: p = local; break;
      case Axis::Z: p = {local.x, local.z, local.y}; break;
    }
    return center + p;
  };
  float h = length * 0.5f;
  glm::vec3 inside = center;
  std::vector<glm::vec3> bottom, top;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    if (topRadius > 1e-4f)
      face({P(radius, a0, -h), P(radius, a1, -h), P(topRadius, a1, h), P(topRadius, a0, h)}, inside, mat);
    else
      face({P(radius, a0, -h), P(radius, a1, -h), P(0, 0, h)}, inside, mat);
    bottom.push_back(P(radius, a0, -h));
    top.push_back(P(topRadius, a0, h));
  }
  face(bottom, inside, mat);
  if (topRadius > 1e-4f) face(top, inside, mat);
  return *this;
}

Shape& Shape::Wedge(const glm::vec3& center, const glm::vec3& size, int mat, const glm::quat& rot) {
  glm::vec3 h = size * 0.5f;
  auto P = [&](float x, float y, float z) { return center + rot * glm::vec3(x * h.x, y * h.y, z * h.z); };
  // The box's centre lies in the slope itself and is that face's midpoint, so it could not tell
  // the slope's two sides apart. This point is moved down and back into the solid.
  glm::vec3 inside = center + rot * glm::vec3(0, -h.y * 0.33f, -h.z * 0.33f);
  face({P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1)}, inside, mat);  // bottom
  face({P(-1, -1, -1), P(1, -1, -1), P(1, 1, -1), P(-1, 1, -1)}, inside, mat);  // back
  face({P(-1, 1, -1), P(1, 1, -1), P(1, -1, 1), P(-1, -1, 1)}, inside, mat);    // slope
  face({P(-1, -1, -1), P(-1, 1, -1), P(-1, -1, 1)}, inside, mat);
  face({P(1, -1, -1), P(1, 1, -1), P(1, -1, 1)}, inside, mat);
  return *this;
}

Shape& Shape::Beam(const glm::vec3& a, const glm::vec3& b, float width, float height, int mat) {
  glm::vec3 d = b - a;
  float len = glm::length(d);
  if (len < 1e-6f) return *this;
  glm::quat rot(glm::vec3(0, 0, 1), d / len);
  return Box((a + b) * 0.5f, {width, height, len}, mat, rot);
}

engine::ModelMesh Shape::Finish() const {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = name_;
  std::map<int, std::vector<uint32_t>> byMat;
  for (const auto& f : faces_) {
    // Corners are not shared between faces, so each keeps its own flat normal. A quad whose base
    // is 8 gives the triangles 8, 9, 10 and 8, 10, 11.
    auto base = static_cast<uint32_t>(mesh->vertices.size());
    for (const auto& p : f.points) {
      mesh->vertices.push_back(p);
      mesh->normals.push_back(f.normal);
    }
    auto& tris = byMat[f.mat];
    for (uint32_t i = 1; i + 1 < f.points.size(); ++i) {
      tris.push_back(base);
      tris.push_back(base + i);
      tris.push_back(base + i + 1);
    }
  }
  engine::ModelMesh out;
  mesh->subMeshCount(static_cast<int>(byMat.size()));
  int s = 0;
  // Sub-meshes and materials are filled in the same pass, so entry s of one belongs to entry s of
  // the other.
  for (auto& [mat, tris] : byMat) {
    mesh->SetTriangles(tris, s++);
    out.materials.push_back(mat);
  }
  mesh->RecalculateBounds();
  out.mesh = std::move(mesh);
  return out;
}

}  // namespace modelgen
