/*
 * Samples a spline into a chain of vertices and stores it as sectionMesh, then shows either that
 * mesh or a straight extrusion of it. CreateSectionMesh also writes through its reference
 * parameters, so an update refreshes meshSegmentPointTfs and usually uvList as well. For a hollow
 * section it lays the vertices out as outline, reversed inner copy, then the first vertex again.
 * CreatePreviewMesh works out the cap indices from that layout, so it has to be given the same
 * hollow value the section was built with.
 */
#include "tools/spline/BrevanSplineSectionAssetMaker.h"

#include <chrono>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

void BrevanSplineSectionAssetMaker::UpdateMesh() {
  if (!targetMeshFilter || !targetBrevanSpline) return;
  auto started = std::chrono::steady_clock::now();
  // If sampling fails this is an empty mesh, not null. The preview then logs an error and returns
  // null, which is passed on to SetMesh.
  sectionMesh = CreateSectionMesh(useWorldPosition, targetBrevanSpline.get(), mirrorX, mirrorY, mirrorZ, uvList, uvAlign,
                                  uvMode, uvUnitLength(), uvTileValue(), uvOffset(), hollowShapePercent,
                                  hollowShapeCapFlag, hollowPivot, normalDirection, meshSegmentPointTfs, Extrusion,
                                  ExtrusionParameter, FromTF, ToTF);
  engine::MeshPtr shown = preView() ? CreatePreviewMesh(transform(), sectionMesh.get(), preViewDistance,
                                                        hollowShapePercent, hollowShapeCapFlag)
                                    : sectionMesh;
  SetMesh(shown);
  float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
  meshInfo = engine::Format("section vertexCount:{0} ->  use Time{1}", sectionMesh ? sectionMesh->vertices.size() : 0,
                            seconds);
}

// Turns a distance along the section into a texture coordinate. Modes other than FixLength spread
// the whole length over 0 to 1 before offset and tile are applied.
float BrevanSplineSectionAssetMaker::CaculateUVValue(float distance, float total, SectionHorizontalUvAlign align,
                                                     SectionHorizontalUvMode mode, float unit, float tile, float offset) {
  bool fix = mode == SectionHorizontalUvMode::FixLength;
  float d = fix ? (tile != 0.0f ? unit / tile : unit) : total;
  // Guards the divisions below against a section of zero length or a unit of zero.
  if (d == 0.0f) d = 1.0f;
  float u = distance / d;
  if (fix && align != SectionHorizontalUvAlign::Left) {
    // The share of the texture the section leaves uncovered. With unit 4, tile 1, offset 0 and a
    // length of 2, c is 0.5: Left gives 0 to 0.5, Middle 0.25 to 0.75, Right 0.5 to 1.
    float c = (d - total) / d;
    u += align == SectionHorizontalUvAlign::Middle ? c / 2.0f : c;
  }
  return (u + offset) * tile;
}

glm::vec3 BrevanSplineSectionAssetMaker::InverseValue(const glm::vec3& v, bool mx, bool my, bool mz) {
  return {mx ? -v.x : v.x, my ? -v.y : v.y, mz ? -v.z : v.z};
}

engine::MeshPtr BrevanSplineSectionAssetMaker::CreateSectionMesh(
    bool worldPos, engine::Spline* spline, bool mx, bool my, bool mz, std::vector<float>& uvs,
    SectionHorizontalUvAlign align, SectionHorizontalUvMode mode, float unit, float tile, float offset,
    const glm::vec3& hollow, bool cap, HollowPivot pivotMode, NormalDirection dir, std::vector<float>& tfs,
    MeshSegmentExtrusion extrusion, float param, float fromTF, float toTF) {
  auto mesh = std::make_shared<engine::Mesh>();
  // Has to run before anything else, because it fills tfs, which sets the number of vertices.
  if (GetSegmentPointTfWithCheckError(spline, tfs, extrusion, param, fromTF, toTF)) return mesh;
  size_t n = tfs.size();
  float L = spline->Length();
  // A Custom list is kept if it has at least one value per vertex, and surplus values are ignored.
  // A shorter one is overwritten in the caller's list with values computed as for StretchingFill.
  if (!(mode == SectionHorizontalUvMode::Custom && uvs.size() >= n)) {
    uvs.clear();
    for (size_t k = 0; k < n; ++k) {
      // Mirroring in x turns the profile round, so the coordinates are taken from the far end:
      // parameters 0, 0.5, 1 give 1, 0.5, 0 when stretched with tile 1 and offset 0.
      float t = mx ? tfs[n - 1 - k] : tfs[k];
      uvs.push_back(CaculateUVValue(L * t, L, align, mode, unit, tile, offset));
    }
  }
  for (size_t k = 0; k < n; ++k) {
    // For Back the chain runs from the far end. Strips are built in index order, so this reverses
    // their winding without a second set of index rules.
    float t = dir == NormalDirection::Back ? tfs[n - 1 - k] : tfs[k];
    mesh->vertices.push_back(InverseValue(Interpolate(spline, t, worldPos), mx, my, mz));
    mesh->uv.push_back({uvs[k], 0.0f});
  }
  mesh->normals.assign(n, glm::vec3(0, 1, 0));
  // One non-zero component is enough to make the section hollow; a component left at 0 flattens
  // the inner copy onto the pivot along that axis.
  if (glm::length(hollow) > 0.0f) {
    glm::vec3 pivot(0.0f);
    if (pivotMode == HollowPivot::VertesCenter) {
      for (const auto& v : mesh->vertices) pivot += v;
      pivot /= static_cast<float>(n);
    } else if (pivotMode == HollowPivot::WorldPivot) {
      // The world origin expressed in this object's local space.
      pivot = transform()->InverseTransformPoint(glm::vec3(0.0f));
    }
    std::vector<glm::vec3> outline = mesh->vertices;
    // The inner copy runs backwards so that the chain turns round at the end and comes back. Three
    // points give 0, 1, 2, 2', 1', 0', and the repeated first vertex closes the ring at 2n + 1 =
    // 7. With a zero pivot, 0.8 takes a coordinate of 2 to 1.6.
    for (size_t k = n; k-- > 0;) mesh->vertices.push_back(pivot + hollow * (outline[k] - pivot));
    mesh->vertices.push_back(outline[0]);
    // Mirrors the vertex layout, so an inner point has the same coordinate as its outer partner,
    // and the count stays equal to the vertex count.
    auto uv2 = GetDoubleWithAddReverse(mesh->uv);
    uv2.push_back(mesh->uv[0]);
    mesh->uv = std::move(uv2);
    mesh->normals.assign(mesh->vertices.size(), glm::vec3(0, 1, 0));
    std::vector<uint32_t> tris;
    if (cap) {
      auto N = static_cast<uint32_t>(n);
      // The inner partner of vertex k is 2N - 1 - k. For N = 3 and k = 0 the quad is {0, 1, 5} and
      // {5, 1, 4}.
      for (uint32_t k = 0; k + 1 < N; ++k)
        tris.insert(tris.end(), {k, k + 1, 2 * N - 1 - k, 2 * N - 1 - k, k + 1, 2 * N - 2 - k});
    }
    mesh->SetTriangles(std::move(tris));
  }
  mesh->RecalculateBounds();
  return mesh;
}

engine::MeshPtr BrevanSplineSectionAssetMaker::CreatePreviewMesh(const engine::Transform*, const engine::Mesh* section,
                                                                 float distance, const glm::vec3& hollow, bool cap) {
  if (!section || section->vertices.empty()) {
    engine::Debug::LogError("Section Mesh is null");
    return nullptr;
  }
  auto mesh = std::make_shared<engine::Mesh>();
  auto V = static_cast<uint32_t>(section->vertices.size());
  mesh->vertices = section->vertices;
  // The near copy keeps indices 0 to V - 1 and the far copy gets V to 2V - 1, so adding V leads
  // from a point to its extruded partner.
  for (const auto& v : section->vertices) mesh->vertices.push_back(v + glm::vec3(0, 0, distance));
  std::vector<glm::vec2> uv = section->uv;
  uv.resize(V, glm::vec2(0.0f));
  mesh->uv = uv;
  // Loops over the local copy, because growing mesh->uv while iterating over it would invalidate
  // the iterators.
  for (const auto& t : uv) mesh->uv.push_back({t.x, 1.0f});
  mesh->normals.assign(2 * V, glm::vec3(0, 1, 0));
  std::vector<uint32_t> tris;
  // No wall is added from the last vertex to the first. A hollow section closes because its first
  // vertex is repeated at the end.
  for (uint32_t a = 0; a + 1 < V; ++a) tris.insert(tris.end(), {a, a + V, a + V + 1, a, a + V + 1, a + 1});
  if (glm::length(hollow) > 0.0f && cap) {
    // Recovers the outline's point count from the 2n + 1 layout: V = 7 gives m = 3.
    uint32_t m = (V - 1) / 2;
    std::vector<uint32_t> nearCap;
    for (uint32_t b = 0; b + 1 < m; ++b)
      nearCap.insert(nearCap.end(), {b, b + 1, 2 * m - 1 - b, 2 * m - 1 - b, b + 1, 2 * m - 2 - b});
    tris.insert(tris.end(), nearCap.begin(), nearCap.end());
    // Reading the list backwards also reverses the corners within a triangle, so the far cap faces
    // the other way: with V = 7, {5, 1, 4} becomes {11, 8, 12}.
    for (auto it = nearCap.rbegin(); it != nearCap.rend(); ++it) tris.push_back(*it + V);
  }
  mesh->SetTriangles(std::move(tris));
  mesh->RecalculateBounds();
  return mesh;
}

// sectionMesh is not bound as a field; UpdateMesh builds it anew.
KELVOR_REGISTER(BrevanSplineSectionAssetMaker) {
  engine::RegisterEnum<SectionHorizontalUvMode>("SectionHorizontalUvMode",
                                                {{"StretchingFill", SectionHorizontalUvMode::StretchingFill},
                                                 {"FixLength", SectionHorizontalUvMode::FixLength},
                                                 {"Custom", SectionHorizontalUvMode::Custom}});
  engine::RegisterEnum<SectionHorizontalUvAlign>("SectionHorizontalUvAlign", {{"Left", SectionHorizontalUvAlign::Left},
                                                                              {"Middle", SectionHorizontalUvAlign::Middle},
                                                                              {"Right", SectionHorizontalUvAlign::Right}});
  engine::RegisterEnum<HollowPivot>("HollowPivot", {{"VertesCenter", HollowPivot::VertesCenter},
                                                    {"LocalPivot", HollowPivot::LocalPivot},
                                                    {"WorldPivot", HollowPivot::WorldPivot}});
  r.Field("hollowShapeCapFlag", &BrevanSplineSectionAssetMaker::hollowShapeCapFlag)
      .Field("hollowShapePercent", &BrevanSplineSectionAssetMaker::hollowShapePercent)
      .Field("hollowPivot", &BrevanSplineSectionAssetMaker::hollowPivot)
      .Field("mirrorX", &BrevanSplineSectionAssetMaker::mirrorX)
      .Field("mirrorY", &BrevanSplineSectionAssetMaker::mirrorY)
      .Field("mirrorZ", &BrevanSplineSectionAssetMaker::mirrorZ)
      .Field("uvMode", &BrevanSplineSectionAssetMaker::uvMode)
      .Field("uvList", &BrevanSplineSectionAssetMaker::uvList)
      .Field("uvAlign", &BrevanSplineSectionAssetMaker::uvAlign)
      .Field("preViewDistance", &BrevanSplineSectionAssetMaker::preViewDistance)
      .Field("meshInfo", &BrevanSplineSectionAssetMaker::meshInfo);
}
