#pragma once
// The least height-map terrain: a grid of 0..1 heights over a size, tree
// prototypes and instances, ground texture layers and detail prototypes; the
// Terrain component samples it and can show it as a mesh. See README.md.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace engine {

struct TreePrototype {
  KELVOR_STRUCT(TreePrototype)
 public:
  Ref<GameObject> prefab;
};

struct TreeInstance {
  KELVOR_STRUCT(TreeInstance)
 public:
  glm::vec3 position{0.0f};  // normalised 0..1 over the terrain's size
  float rotation = 0.0f;
  float widthScale = 1.0f, heightScale = 1.0f;
  int prototypeIndex = 0;
};

struct SplatPrototype {
  KELVOR_STRUCT(SplatPrototype)
 public:
  std::string texture;
};

struct DetailPrototype {
  KELVOR_STRUCT(DetailPrototype)
 public:
  Ref<GameObject> prototype;
  std::string prototypeTexture;
};

struct TerrainData {
  KELVOR_STRUCT(TerrainData)
 public:
  int heightmapResolution = 33;
  glm::vec3 size{100.0f, 30.0f, 100.0f};
  std::vector<float> heights;  // row z, then column x; resized to the resolution by Resize()
  std::vector<TreePrototype> treePrototypes;
  std::vector<TreeInstance> treeInstances;
  std::vector<SplatPrototype> splatPrototypes;
  std::vector<DetailPrototype> detailPrototypes;

  // Sets the resolution and a flat grid of 0.
  void Resize(int resolution);
  // Why the data cannot be used, or nothing.
  std::optional<std::string> Validate() const;
  float GetHeight(int x, int z) const;  // 0..1; 0 outside the grid
  void SetHeight(int x, int z, float value);
  float GetInterpolatedHeight(float u, float v) const;  // world units
};

class Terrain : public Behaviour {
  KELVOR_TYPE(Terrain, engine::Behaviour)

 public:
  TerrainData terrainData;

  static Terrain* activeTerrain();
  float SampleHeight(const glm::vec3& worldPosition) const;
  // Writes the grid into the object's mesh filter; false (logged) when the
  // data is unusable.
  bool BuildMesh();
  void Awake() override;
};

}  // namespace engine
