/*
 * Turns the active mesh renderers into batches that each draw with one instanced call. Build culls
 * every renderer by layer, distance and Frustum, then records a sortable item and its source for
 * each sub-mesh. Sorting puts equal keys and meshes side by side, and each such run becomes a
 * Batch over a range of matrices. The sources point into renderers and meshes, so these must not
 * change until Build returns.
 */
#include "engine/render/detail/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine::render {

// glm indexes columns first, so m[c][0] walks row 0. The first plane, r3 + r0, keeps points with x
// >= -w in clip space.
Frustum::Frustum(const glm::mat4& m) {
  glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
  glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
  glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
  glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
  planes[0] = r3 + r0;
  planes[1] = r3 - r0;
  planes[2] = r3 + r1;
  planes[3] = r3 - r1;
  planes[4] = r3 + r2;
  planes[5] = r3 - r2;
}

// The box is out when even its corner farthest along a plane's normal lies behind that plane. With
// normal (1, 0, 0), p.w = 1, centre x = -3 and extent 1, d is -2 and r is 1, so it is culled.
bool Frustum::Intersects(const Bounds& b) const {
  for (const glm::vec4& p : planes) {
    glm::vec3 n(p);
    float d = glm::dot(n, b.center) + p.w;
    float r = glm::dot(glm::abs(n), b.extents);
    if (d + r < 0.0f) return false;
  }
  return true;
}

void DrawList::Build(const ViewParams& view, uint64_t stamp) {
  matrices.clear();
  opaque.clear();
  transparent.clear();
  items_.clear();
  sources_.clear();
  visibleRenderers = 0;
  const Frustum frustum(view.viewProj);
  uint32_t nextSlot = 1;
  for (MeshRenderer* r : MeshRenderer::All()) {
    if (!r->enabled()) continue;
    GameObject* go = r->gameObject();
    if (!go || !go->activeInHierarchy() || go->isTemplate()) continue;
    const int layer = go->layer();
    if (!((view.cullingMask >> layer) & 1u) || layer == view.excludedLayer) continue;
    if (view.shadowCasters && !r->castShadows) continue;
    MeshFilter* f = r->filter();
    if (!f || !f->sharedMesh()) continue;
    const MeshPtr& mesh = f->sharedMesh();
    const MeshRenderer::DrawCache& dc = r->internalDrawCache(*mesh);
    const Bounds& wb = dc.bounds;
    if (!frustum.Intersects(wb)) continue;
    const float depth = glm::dot(wb.center - view.position, view.forward);
    if (!view.shadowCasters && view.layerCullDistances && layer < static_cast<int>(view.layerCullDistances->size())) {
      // The box goes only when wholly beyond the limit: limit 50, depth 60 and radius 5 give 55,
      // so it is culled. Zero means no limit.
      float limit = (*view.layerCullDistances)[static_cast<size_t>(layer)];
      if (limit > 0.0f && depth - glm::length(wb.extents) > limit) continue;
    }
    ++visibleRenderers;
    if (!view.shadowCasters) r->internalMarkVisible(static_cast<int>(stamp / 64));
    const int subs = mesh->subMeshCount();
    for (int s = 0; s < subs; ++s) {
      Material* m = r->MaterialFor(s);
      uint64_t key;
      if (view.shadowCasters) {
        if (m && m->transparent) continue;
        key = static_cast<uint64_t>(s);
      } else {
        uint32_t slot = 0;
        if (m) {
          // Materials are numbered from 1 on first use in this Build. A repeated stamp would keep
          // old numbers while counting restarts, and two materials could then share a batch.
          if (m->internalSlotStamp != stamp) {
            m->internalSlotStamp = stamp;
            m->internalSlot = nextSlot++;
          }
          slot = m->internalSlot;
        }
        const bool transparentPass = m && m->transparent;
        const uint64_t shading = m ? (m->lit ? 1u : 0u) | (m->vertexColors ? 2u : 0u) : 0u;
        // Bit 63 is the pass, so transparent items sort last. A lit opaque material in slot 3,
        // receiving shadows, sub-mesh 2, gives 0x0100000003800002.
        key = (uint64_t(transparentPass) << 63) | (shading << 56) | (uint64_t(slot) << 24) |
              (uint64_t(r->receiveShadows) << 23) | static_cast<uint64_t>(s & 0x7fffff);
      }
      items_.push_back({key, reinterpret_cast<uintptr_t>(mesh.get()), depth, static_cast<uint32_t>(sources_.size())});
      sources_.push_back({&mesh, s, m, &dc.world, r->receiveShadows});
    }
  }
  // Group: pass, shading, material, mesh, sub-mesh; near to far inside a group.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.depth < b.depth;
  });
  matrices.reserve(items_.size());
  for (size_t i = 0; i < items_.size();) {
    size_t j = i;
    const Source& head = sources_[items_[i].index];
    Batch b;
    b.mesh = head.mesh;
    b.subMesh = head.subMesh;
    b.material = head.material;
    b.receiveShadows = head.receiveShadows;
    b.first = static_cast<int>(matrices.size());
    b.nearest = items_[i].depth;
    float farthest = items_[i].depth;
    while (j < items_.size() && items_[j].key == items_[i].key && items_[j].mesh == items_[i].mesh) {
      matrices.push_back(*sources_[items_[j].index].world);
      farthest = std::max(farthest, items_[j].depth);
      ++j;
    }
    b.count = static_cast<int>(j - i);
    const bool transparentPass = (items_[i].key >> 63) != 0;
    if (transparentPass) {
      // Transparent batches are ordered by their farthest instance, so nearest carries that depth
      // here.
      b.nearest = farthest;
      transparent.push_back(b);
    } else {
      opaque.push_back(b);
    }
    i = j;
  }
  std::stable_sort(opaque.begin(), opaque.end(), [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const Batch& a, const Batch& b) { return a.nearest > b.nearest; });
}

}  // namespace engine::render
