#pragma once
// The draw list of one camera (or of the sun's shadow map): the visible
// renderers' sub-meshes, culled by layer, distance and view volume, sorted by
// pass, material and mesh so that each group draws as one instanced call,
// opaque groups near to far and transparent ones far to near. No GL here, so
// that gathering and sorting can be measured on their own.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/mesh/Mesh.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace engine::render {

struct ViewParams {
  glm::mat4 viewProj{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  uint32_t cullingMask = 0xffffffffu;
  float farClip = 1000.0f;
  const std::vector<float>* layerCullDistances = nullptr;
  bool shadowCasters = false;  // the shadow pass: casters only, grouped by mesh
  int excludedLayer = -1;      // never drawn in this pass (the ground in the shadow map)
};

struct Batch {
  const MeshPtr* mesh = nullptr;  // the renderer's shared mesh (valid during the frame)
  int subMesh = 0;
  Material* material = nullptr;
  bool receiveShadows = true;
  int first = 0, count = 0;  // instances in DrawList::matrices
  float nearest = 0.0f;
};

class DrawList {
 public:
  void Build(const ViewParams& view, uint64_t frameStamp);
  std::vector<glm::mat4> matrices;
  std::vector<Batch> opaque, transparent;
  int visibleRenderers = 0;

 private:
  struct Item {
    uint64_t key;
    uintptr_t mesh;
    float depth;
    uint32_t index;
  };
  struct Source {
    const MeshPtr* mesh;
    int subMesh;
    Material* material;
    const glm::mat4* world;
    bool receiveShadows;
  };
  std::vector<Item> items_;
  std::vector<Source> sources_;
};

// The six planes of a view-projection matrix (normals inwards).
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& viewProj);
  bool Intersects(const Bounds& b) const;
};

}  // namespace engine::render
