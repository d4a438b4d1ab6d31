#pragma once
// Draws the mesh of the MeshFilter beside it with a material per sub-mesh
// (materials[i], else material). Headless nothing is drawn: the game sets and
// reads the fields all the same.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Material.h"

namespace engine {

// A Behaviour for its enabled flag (as scripts toggle it by the registered
// name); it has no callbacks of its own.
class MeshRenderer : public Behaviour {
  KELVOR_TYPE(MeshRenderer, Behaviour)

 public:
  MeshRenderer();
  ~MeshRenderer() override;

  Ref<Material> material;               // every sub-mesh without its own entry in materials
  std::vector<Ref<Material>> materials;  // per sub-mesh, when set
  bool castShadows = true;
  bool receiveShadows = true;

  // The material of one sub-mesh (null: the renderer draws the placeholder).
  Material* MaterialFor(int subMesh) const;
  // The mesh's bounds in world space (empty bounds at the position without a mesh).
  Bounds worldBounds() const;
  // Drawn by a camera in the last rendered frame.
  bool isVisible() const { return visibleFrame_ >= 0 && visibleFrame_ + 1 >= lastRenderedFrame_; }

  // Every live renderer (templates included; the renderer skips those).
  static const std::vector<MeshRenderer*>& All();
  // The MeshFilter beside it (looked up once, again while there is none).
  MeshFilter* filter() const;
  void internalMarkVisible(int frame) { visibleFrame_ = frame; }
  // The world matrix and bounds of the last draw, kept while neither the
  // transform (pose version) nor the mesh's bounds change.
  struct DrawCache {
    uint64_t pose = ~0ull;
    const Mesh* mesh = nullptr;
    Bounds local;
    glm::mat4 world{1.0f};
    Bounds bounds;
  };
  const DrawCache& internalDrawCache(const Mesh& mesh) const;
  static void internalFrameRendered(int frame) { lastRenderedFrame_ = frame; }

 private:
  int listIndex_ = -1;
  mutable Ref<MeshFilter> filter_;
  mutable DrawCache cache_;
  int visibleFrame_ = -1;
  static int lastRenderedFrame_;
};

// The bounds of a box after a transform (the box of its eight corners).
Bounds TransformBounds(const Bounds& local, const glm::mat4& m);

}  // namespace engine
