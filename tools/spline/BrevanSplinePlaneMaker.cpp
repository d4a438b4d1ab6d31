/*
 * Builds two kinds of mesh from spline samples: a flat area filled as a fan from the first sample,
 * and an upright strip that follows the spline. Both stop early without touching the current mesh
 * if a reference or the sampling fails; otherwise they write vertices and UVs, then triangles,
 * normals and bounds, and pass the result to SetMesh.
 */
#include "tools/spline/BrevanSplinePlaneMaker.h"

namespace {
// Both makers write the normal (0, 1, 0) for every vertex and keep it.
void FlatNormals(engine::Mesh& m) { m.normals.assign(m.vertices.size(), glm::vec3(0, 1, 0)); }
}  // namespace

// The samples are the outline of the area. Since all triangles share vertex 0, the fill is correct
// only if that point sees the whole outline, as it does in any convex shape.
void BrevanSplinePlaneMaker::UpdateMesh() {
  if (!targetMeshFilter || !targetBrevanSpline ||
      GetSegmentPointTfWithCheckError(targetBrevanSpline.get(), meshSegmentPointTfs, Extrusion, ExtrusionParameter,
                                      FromTF, ToTF))
    return;
  auto mesh = std::make_shared<engine::Mesh>();
  for (float t : meshSegmentPointTfs) {
    glm::vec3 v = Interpolate(targetBrevanSpline.get(), t, useWorldPosition);
    mesh->vertices.push_back(v);
    // Texture is laid on from above by x and z: at x = 6 with a unit size of 4 and offset 0.5, u
    // is 2.
    mesh->uv.push_back({v.x / textureUnitSize.x + textureUVOffset.x, v.z / textureUnitSize.y + textureUVOffset.y});
  }
  std::vector<uint32_t> tris;
  auto n = static_cast<uint32_t>(mesh->vertices.size());
  if (n >= 3) {
    // Five samples give the triangles 0 1 2, 0 2 3 and 0 3 4; the back uses the same vertices in
    // reverse order.
    if (HasFront(normalDirection))
      for (uint32_t j = 0; j + 2 < n; ++j) tris.insert(tris.end(), {0u, j + 1, j + 2});
    if (HasBack(normalDirection))
      for (uint32_t j = 0; j + 2 < n; ++j) tris.insert(tris.end(), {j + 2, j + 1, 0u});
  }
  mesh->SetTriangles(std::move(tris));
  FlatNormals(*mesh);
  mesh->RecalculateBounds();
  SetMesh(mesh);
}

void BrevanSplineFenceMaker::UpdateMesh() {
  if (!targetMeshFilter || !targetBrevanSpline ||
      GetSegmentPointTfWithCheckError(targetBrevanSpline.get(), meshSegmentPointTfs, Extrusion, ExtrusionParameter,
                                      FromTF, ToTF))
    return;
  auto mesh = std::make_shared<engine::Mesh>();
  glm::vec3 up = worldUpDirection() * fenceHeight;
  for (float t : meshSegmentPointTfs) {
    glm::vec3 v = Interpolate(targetBrevanSpline.get(), t, useWorldPosition);
    // Vertices come in pairs, bottom at even indices and top at odd ones. The UV and triangle
    // loops rely on this.
    mesh->vertices.push_back(v);
    mesh->vertices.push_back(v + up);
  }
  // u runs with the horizontal length of the fence; v is the height.
  float u = 0.0f;
  for (size_t i = 0; i < mesh->vertices.size(); ++i) {
    const glm::vec3& v = mesh->vertices[i];
    float vv = textureUVOffset.y;
    if (i > 0) {
      glm::vec3 step = v - mesh->vertices[i - 1];
      // With a vertical up, the step from bottom to top adds nothing, so both share one u. Samples
      // 3 apart, a fence 4 high and unit size (2, 2) give u 0, 0, 1.5, 1.5 and v 0, 2, 0, 2.
      u += glm::length(glm::vec2(step.x, step.z)) / textureUnitSize.x;
      if (i % 2 == 1) vv = (v.y - mesh->vertices[i - 1].y) / textureUnitSize.y + textureUVOffset.y;
    }
    mesh->uv.push_back({u + textureUVOffset.x, vv});
  }
  std::vector<uint32_t> tris;
  // The sampling check rules out an empty list, so this unsigned subtraction cannot wrap; a single
  // sample gives no quads.
  auto quads = static_cast<uint32_t>(meshSegmentPointTfs.size()) - 1;
  if (HasFront(normalDirection))
    for (uint32_t k = 0; k < quads; ++k) {
      // a and a + 1 are this sample's bottom and top, a + 2 and a + 3 those of the next.
      uint32_t a = 2 * k;
      tris.insert(tris.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
  if (HasBack(normalDirection))
    for (uint32_t k = 0; k < quads; ++k) {
      uint32_t a = 2 * k;
      tris.insert(tris.end(), {a, a + 3, a + 1, a, a + 2, a + 3});
    }
  mesh->SetTriangles(std::move(tris));
  FlatNormals(*mesh);
  mesh->RecalculateBounds();
  SetMesh(mesh);
}

KELVOR_REGISTER(BrevanSplinePlaneMaker) {}
KELVOR_REGISTER(BrevanSplineFenceMaker) { r.Field("fenceHeight", &BrevanSplineFenceMaker::fenceHeight); }
KELVOR_REGISTER(BrevanSplineRoadMaker) {
  r.Field("roadWidth", &BrevanSplineRoadMaker::roadWidth).Field("uvMode", &BrevanSplineRoadMaker::uvMode);
}
KELVOR_REGISTER(BrevanSplineMeshBuilder) {}
