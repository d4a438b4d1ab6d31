#pragma once
// A triangle mesh: per-vertex positions, normals, uvs and colours, and one or
// more sub-meshes, each a list of index triples drawn with its own material.
// Meshes are shared between objects (std::shared_ptr<Mesh>); a mesh edited after
// it was drawn bumps its version so the renderer re-uploads it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size on each axis
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  bool Contains(const glm::vec3& p) const;
  void Encapsulate(const glm::vec3& p);
};

class Mesh {
 public:
  std::string name;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;  // empty or one per vertex
  std::vector<glm::vec2> uv;       // empty or one per vertex
  std::vector<glm::vec4> colors;   // empty or one per vertex

  // Sub-meshes: index triples into vertices. SetTriangles(t) makes one.
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void subMeshCount(int n);
  const std::vector<uint32_t>& GetTriangles(int subMesh) const;
  // All triangles of every sub-mesh, in order.
  std::vector<uint32_t> triangles() const;
  void SetTriangles(std::vector<uint32_t> tris, int subMesh = 0);

  void Clear();
  // Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  size_t triangleCount() const;

  // False (with the reason) when an index is out of range, a triangle list is
  // not a multiple of three, or a per-vertex list has the wrong length.
  bool Validate(std::string* why = nullptr) const;

  // Changes whenever the mesh is edited through its operations; callers that
  // edit the public lists directly call MarkChanged().
  uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }

 private:
  std::vector<std::vector<uint32_t>> subMeshes_{1};
  Bounds bounds_;
  uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
