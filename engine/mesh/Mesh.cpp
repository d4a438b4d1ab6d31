/*
 * Implements the editing and checking of triangle meshes, and the way a MeshFilter obtains its
 * mesh. Edits to the index lists raise the version number, by which users of a mesh notice a
 * change. A filter starts with a path, resolves it to a shared mesh on first read, and makes a
 * private copy only when mesh() asks for an editable one.
 */
#include "engine/mesh/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/mesh/MeshFilter.h"

namespace engine {

// Points exactly on a face count as inside.
bool Bounds::Contains(const glm::vec3& p) const {
  glm::vec3 d = glm::abs(p - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// Grows the box from what it already covers. A default Bounds is the single point at the origin,
// so adding (2, 0, 0) gives centre (1, 0, 0) and extents (1, 0, 0), with the origin still inside.
void Bounds::Encapsulate(const glm::vec3& p) {
  glm::vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

// At least one sub-mesh is kept. Shrinking discards the last lists; growing adds empty ones.
void Mesh::subMeshCount(int n) {
  subMeshes_.resize(static_cast<size_t>(std::max(1, n)));
  ++version_;
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
  static const std::vector<uint32_t> kEmpty;
  if (subMesh < 0 || subMesh >= subMeshCount()) return kEmpty;
  return subMeshes_[static_cast<size_t>(subMesh)];
}

std::vector<uint32_t> Mesh::triangles() const {
  std::vector<uint32_t> all;
  for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}

// An index past the end creates the missing sub-meshes, those in between empty. A negative index
// changes nothing, not even the version.
void Mesh::SetTriangles(std::vector<uint32_t> tris, int subMesh) {
  if (subMesh < 0) return;
  if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(tris);
  ++version_;
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  colors.clear();
  subMeshes_.assign(1, {});
  bounds_ = {};
  ++version_;
}

size_t Mesh::triangleCount() const {
  size_t n = 0;
  for (const auto& s : subMeshes_) n += s.size() / 3;
  return n;
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), glm::vec3(0.0f));
  for (const auto& s : subMeshes_) {
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      uint32_t a = s[i], b = s[i + 1], c = s[i + 2];
      if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
      // Left-handed, clockwise front faces: (b-a) x (c-a) points out.
      glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
      normals[a] += n;
      normals[b] += n;
      normals[c] += n;
    }
  }
  for (auto& n : normals) {
    float l = glm::length(n);
    // Vertices used by no triangle, or whose sum cancels out, get an upward normal instead of a
    // division by zero.
    n = l > 1e-12f ? n / l : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  glm::vec3 lo = vertices[0], hi = vertices[0];
  for (const auto& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

// Stops at the first problem, and only then writes *why. Empty normals, uvs or colours count as
// absent, so they pass.
bool Mesh::Validate(std::string* why) const {
  auto fail = [&](std::string w) {
    if (why) *why = std::move(w);
    return false;
  };
  size_t n = vertices.size();
  if (!normals.empty() && normals.size() != n) return fail(Format("{0} normals for {1} vertices", normals.size(), n));
  if (!uv.empty() && uv.size() != n) return fail(Format("{0} uvs for {1} vertices", uv.size(), n));
  if (!colors.empty() && colors.size() != n) return fail(Format("{0} colours for {1} vertices", colors.size(), n));
  for (size_t s = 0; s < subMeshes_.size(); ++s) {
    const auto& t = subMeshes_[s];
    if (t.size() % 3 != 0) return fail(Format("sub-mesh {0} has {1} indices, not a multiple of 3", s, t.size()));
    for (uint32_t i : t)
      if (i >= n) return fail(Format("sub-mesh {0} index {1} out of range ({2} vertices)", s, i, n));
  }
  for (const auto& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return fail("a vertex is not finite");
  return true;
}

Mesh& MeshFilter::mesh() {
  if (!owned_) {
    // sharedMesh() is called for its side effect as well: it resolves meshPath, so mesh_ is filled
    // before it is copied. With no mesh found, the object gets an empty one of its own.
    mesh_ = sharedMesh() ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    owned_ = true;
  }
  return *mesh_;
}

namespace {
// Allocated on first use and never destroyed, so it can be reached from other static objects at
// start-up and shutdown.
MeshFilter::PathResolver& Resolver() {
  static auto* r = new MeshFilter::PathResolver();
  return *r;
}
}  // namespace

void MeshFilter::SetPathResolver(PathResolver resolver) { Resolver() = std::move(resolver); }

void MeshFilter::resolve() const {
  // Recorded before the lookup, so a path that yields null is not looked up again on each read.
  resolvedPath_ = meshPath;
  if (Resolver()) mesh_ = Resolver()(meshPath);
}

KELVOR_REGISTER(MeshFilter) { r.Field("meshPath", &MeshFilter::meshPath); }

}  // namespace engine
