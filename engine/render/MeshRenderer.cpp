/*
 * Tracks the live renderers in one list and works out the material, mesh filter and world bounds
 * that each is drawn with. The constructor and destructor maintain the list through listIndex_, so
 * removal needs no search. The filter and the draw cache are mutable members that const methods
 * fill on demand.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/mesh/MeshFilter.h"

namespace engine {

namespace {
std::vector<MeshRenderer*>& List() {
  static std::vector<MeshRenderer*> list;
  return list;
}
}  // namespace

// isVisible() allows a lag of one frame against this number: a renderer marked in frame 9 is
// visible while this is 10 and no longer at 11.
int MeshRenderer::lastRenderedFrame_ = 0;

MeshRenderer::MeshRenderer() {
  listIndex_ = static_cast<int>(List().size());
  List().push_back(this);
}

MeshRenderer::~MeshRenderer() {
  auto& l = List();
  if (listIndex_ >= 0 && listIndex_ < static_cast<int>(l.size()) && l[listIndex_] == this) {
    // The last renderer moves into the gap and learns its new index: removing A from [A, B, C]
    // leaves [C, B]. The order of All() is therefore not stable.
    l[listIndex_] = l.back();
    l[listIndex_]->listIndex_ = listIndex_;
    l.pop_back();
  }
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return List(); }

Material* MeshRenderer::MaterialFor(int subMesh) const {
  if (subMesh >= 0 && subMesh < static_cast<int>(materials.size()))
    if (Material* m = materials[static_cast<size_t>(subMesh)].get()) return m;
  return material.get();
}

Bounds TransformBounds(const Bounds& local, const glm::mat4& m) {
  glm::vec3 c = glm::vec3(m * glm::vec4(local.center, 1.0f));
  glm::vec3 e{0.0f};
  // Absolute values keep the extents positive under rotation. A quarter turn about z takes extents
  // (2, 1, 0) to (1, 2, 0).
  for (int i = 0; i < 3; ++i) e += glm::abs(glm::vec3(m[i])) * local.extents[i];
  return Bounds{c, e};
}

MeshFilter* MeshRenderer::filter() const {
  MeshFilter* f = filter_.get();
  if (!f && gameObject()) {
    f = GetComponent<MeshFilter>();
    filter_ = f;
  }
  return f;
}

const MeshRenderer::DrawCache& MeshRenderer::internalDrawCache(const Mesh& mesh) const {
  const Transform* t = transform();
  const Bounds& b = mesh.bounds();
  // The mesh's address alone is not enough, as its bounds can change in place. The initial null
  // mesh makes the first call fill the cache.
  if (cache_.pose != t->poseVersion() || cache_.mesh != &mesh || cache_.local.center != b.center ||
      cache_.local.extents != b.extents) {
    cache_.pose = t->poseVersion();
    cache_.mesh = &mesh;
    cache_.local = b;
    cache_.world = t->localToWorldMatrix();
    cache_.bounds = TransformBounds(b, cache_.world);
  }
  return cache_;
}

Bounds MeshRenderer::worldBounds() const {
  auto* f = filter();
  glm::mat4 m = transform()->localToWorldMatrix();
  // m[3] is the translation column, that is, the object's world position.
  if (!f || !f->sharedMesh()) return Bounds{glm::vec3(m[3]), glm::vec3(0.0f)};
  return TransformBounds(f->sharedMesh()->bounds(), m);
}

}  // namespace engine

KELVOR_REGISTER_AS(engine::MeshRenderer, "MeshRenderer") {
  r.Field("material", &engine::MeshRenderer::material)
      .Field("materials", &engine::MeshRenderer::materials)
      .Field("castShadows", &engine::MeshRenderer::castShadows)
      .Field("receiveShadows", &engine::MeshRenderer::receiveShadows);
}
