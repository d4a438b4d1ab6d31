/*
 * Keeps a square grid of height samples, reads it at grid points or between them, and turns it
 * into a triangle mesh. Validate is the shared gate: interpolation answers 0 and BuildMesh refuses
 * when it gives a reason. SampleHeight turns a world point into fractions of the terrain's size,
 * and BuildMesh scales the same samples by that size, so the two agree at the grid points.
 */
#include "engine/terrain/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"

namespace engine {

// Old samples are dropped, not resampled. A negative resolution leaves an empty grid but is stored
// as given, so Validate then reports it.
void TerrainData::Resize(int resolution) {
  heightmapResolution = resolution;
  heights.assign(static_cast<size_t>(std::max(resolution, 0)) * static_cast<size_t>(std::max(resolution, 0)), 0.0f);
}

std::optional<std::string> TerrainData::Validate() const {
  if (heightmapResolution < 2) return Format("a height-map resolution of {0}", heightmapResolution);
  // Written as "not greater than" so that NaN is refused too. size.y is not checked: it only
  // scales heights and is never divided by.
  if (!(size.x > 0.0f) || !(size.z > 0.0f)) return Format("a size of {0} x {1}", size.x, size.z);
  const size_t n = static_cast<size_t>(heightmapResolution) * static_cast<size_t>(heightmapResolution);
  if (heights.size() != n)
    return Format("{0} height samples for a resolution of {1}", static_cast<int>(heights.size()), heightmapResolution);
  return std::nullopt;
}

float TerrainData::GetHeight(int x, int z) const {
  if (x < 0 || z < 0 || x >= heightmapResolution || z >= heightmapResolution) return 0.0f;
  const size_t i = static_cast<size_t>(z) * static_cast<size_t>(heightmapResolution) + static_cast<size_t>(x);
  // The vector is checked as well as the resolution, because both are public fields and can
  // disagree.
  return i < heights.size() ? heights[i] : 0.0f;
}

void TerrainData::SetHeight(int x, int z, float value) {
  if (x < 0 || z < 0 || x >= heightmapResolution || z >= heightmapResolution) return;
  const size_t i = static_cast<size_t>(z) * static_cast<size_t>(heightmapResolution) + static_cast<size_t>(x);
  if (i < heights.size()) heights[i] = std::clamp(value, 0.0f, 1.0f);
}

// Bilinear: mixes along x on two rows, then between the rows along z. With resolution 3 and u =
// 0.75, fx is 1.5, so columns 1 and 2 are mixed half and half.
float TerrainData::GetInterpolatedHeight(float u, float v) const {
  if (Validate()) return 0.0f;
  const float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(heightmapResolution - 1);
  const float fz = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(heightmapResolution - 1);
  const int x0 = static_cast<int>(fx), z0 = static_cast<int>(fz);
  // At u or v = 1 the first index is already the last sample, so its neighbour is held to the same
  // one.
  const int x1 = std::min(x0 + 1, heightmapResolution - 1), z1 = std::min(z0 + 1, heightmapResolution - 1);
  const float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
  const float a = GetHeight(x0, z0) + (GetHeight(x1, z0) - GetHeight(x0, z0)) * tx;
  const float b = GetHeight(x0, z1) + (GetHeight(x1, z1) - GetHeight(x0, z1)) * tx;
  return (a + (b - a) * tz) * size.y;
}

Terrain* Terrain::activeTerrain() { return FindObjectOfType<Terrain>(); }

float Terrain::SampleHeight(const glm::vec3& worldPosition) const {
  const glm::vec3 local = transform()->InverseTransformPoint(worldPosition);
  // A zero size makes these divisions infinite or NaN, but the callee validates before it uses
  // them. The terrain's own world height is not added to the result.
  return terrainData.GetInterpolatedHeight(local.x / terrainData.size.x, local.z / terrainData.size.z);
}

bool Terrain::BuildMesh() {
  if (auto why = terrainData.Validate()) {
    Debug::LogError("Terrain " + gameObject()->name() + ": unusable data (" + *why + ")", gameObject());
    return false;
  }
  auto* filter = GetComponent<MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
  auto mesh = std::make_shared<Mesh>();
  mesh->name = gameObject()->name();
  const int n = terrainData.heightmapResolution;
  // Validate has ensured n is at least 2, so this cannot divide by zero.
  const float step = 1.0f / static_cast<float>(n - 1);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // Vertices go in row by row, which the z * n + x indices below rely on.
      mesh->vertices.emplace_back(terrainData.size.x * x * step, terrainData.GetHeight(x, z) * terrainData.size.y,
                                  terrainData.size.z * z * step);
      mesh->uv.emplace_back(x * step, z * step);
    }
  std::vector<uint32_t> tris;
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      // Corners of one cell. With n = 3, the cell at x = 1, z = 0 has a = 1, b = 2, c = 4, d = 5,
      // giving triangles 1, 4, 2 and 2, 4, 5.
      const uint32_t a = static_cast<uint32_t>(z * n + x), b = a + 1, c = a + static_cast<uint32_t>(n), d = c + 1;
      // Clockwise seen from above (the engine's front faces).
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  mesh->SetTriangles(std::move(tris));
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  filter->sharedMesh(mesh);
  return true;
}

// Without a MeshRenderer no mesh is built here, though height sampling still works.
void Terrain::Awake() {
  if (gameObject()->GetComponent("MeshRenderer")) BuildMesh();
}

KELVOR_REGISTER_STRUCT(TreePrototype) { r.Field("prefab", &TreePrototype::prefab); }
KELVOR_REGISTER_STRUCT(TreeInstance) {
  r.Field("position", &TreeInstance::position)
      .Field("rotation", &TreeInstance::rotation)
      .Field("widthScale", &TreeInstance::widthScale)
      .Field("heightScale", &TreeInstance::heightScale)
      .Field("prototypeIndex", &TreeInstance::prototypeIndex);
}
KELVOR_REGISTER_STRUCT(SplatPrototype) { r.Field("texture", &SplatPrototype::texture); }
KELVOR_REGISTER_STRUCT(DetailPrototype) {
  r.Field("prototype", &DetailPrototype::prototype).Field("prototypeTexture", &DetailPrototype::prototypeTexture);
}
// The resolution and the heights are separate fields, so data can set one without the other;
// Validate catches a mismatch.
KELVOR_REGISTER_STRUCT(TerrainData) {
  r.Field("heightmapResolution", &TerrainData::heightmapResolution)
      .Field("size", &TerrainData::size)
      .Field("heights", &TerrainData::heights)
      .Field("treePrototypes", &TerrainData::treePrototypes)
      .Field("treeInstances", &TerrainData::treeInstances)
      .Field("splatPrototypes", &TerrainData::splatPrototypes)
      .Field("detailPrototypes", &TerrainData::detailPrototypes);
}
KELVOR_REGISTER(Terrain) { r.Field("terrainData", &Terrain::terrainData); }

}  // namespace engine
