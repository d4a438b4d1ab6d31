/*
 * Builds a tube-shaped mesh by placing a ring of six points at each sampled curve parameter and
 * joining neighbouring rings with quads. UpdateMesh fills meshSegmentPointTfs first, because
 * CreateRectangleMesh takes its sections from there. A hollow tube is that method run twice, the
 * second time scaled and facing the other way, with the two shells then combined. Caps come last,
 * since they index into the finished vertex list. The point order within a ring is shared by the
 * walls, the cap tables and the texture table, so these have to change together.
 */
#include "tools/spline/BrevanSplineRectangleMaker.h"

#include <array>
#include <cfloat>
#include <cmath>

#include "engine/core/Maths.h"
#include "roads/BrevanSplineAdapter.h"

using A = BrevanSplineAdapter;

namespace {
using Tri = std::array<uint32_t, 3>;

// Swapping the last two corners turns a triangle to face the other way: {0, 1, 5} becomes {0, 5,
// 1}. The shift moves a table written for the first section onto another section with the same
// layout.
void Append(std::vector<uint32_t>& out, const std::vector<Tri>& list, bool reversed, uint32_t shift) {
  for (const Tri& t : list) {
    if (reversed) out.insert(out.end(), {t[0] + shift, t[2] + shift, t[1] + shift});
    else out.insert(out.end(), {t[0] + shift, t[1] + shift, t[2] + shift});
  }
}

// Two opposite vectors average to zero, and normalizing that would divide by zero.
glm::vec3 NormalizedOrZero(const glm::vec3& v) { return glm::length(v) > 0.00001f ? glm::normalize(v) : glm::vec3(0.0f); }
}  // namespace

void BrevanSplineRectangleMaker::UpdateMesh() {
  // A true result from the sampling call ends the update before SetMesh, so the mesh set earlier
  // stays in place.
  if (!targetMeshFilter || !targetBrevanSpline ||
      GetSegmentPointTfWithCheckError(targetBrevanSpline.get(), meshSegmentPointTfs, Extrusion, ExtrusionParameter,
                                      FromTF, ToTF))
    return;
  engine::MeshPtr mesh = CreateRectangleMesh(6, {1.0f, 1.0f}, normalDirection);
  bool hollow = glm::length(hollowShapePercent) > FLT_MIN;
  if (hollow) {
    // The inner wall is looked at from inside the tube, so Front and Back change places; Both
    // stays Both.
    NormalDirection inner = normalDirection == NormalDirection::Front  ? NormalDirection::Back
                            : normalDirection == NormalDirection::Back ? NormalDirection::Front
                                                                       : NormalDirection::Both;
    engine::MeshPtr in = CreateRectangleMesh(6, hollowShapePercent, inner);
    // The outer shell has to come first: the hollow cap tables take the second half of the
    // vertices as the inner one.
    mesh = CombineMesh(mesh.get(), in.get());
  }
  if (hollowShapeCapFlag && normalDirection != NormalDirection::None) {
    std::vector<uint32_t> tris = mesh->triangles();
    auto count = static_cast<uint32_t>(mesh->vertices.size());
    std::vector<Tri> cap;
    uint32_t e = 0;
    if (!hollow) {
      // Four triangles fill the six-point outline. One table does for both mirror directions, as
      // the points run round the outline in either. With 3 sections there are 18 vertices and the
      // last section starts at 12.
      cap = {{0, 1, 5}, {1, 4, 5}, {1, 3, 4}, {1, 2, 3}};
      e = count - 6;
    } else {
      // Both shells use the same curve parameters, so they have equally many vertices. With 3
      // sections count is 36 and L is 18; the shift e of 12 then takes outer index 0 to 12 and
      // inner index 18 to 30, the last section of each shell.
      uint32_t L = count / 2;
      if (mirrorDirection == MirrorDirection::Horizontal)
        cap = {{0, 1, L},         {1, L + 1, L},     {1, L + 2, L + 1}, {2, L + 2, 1},
               {2, L + 3, L + 2}, {3, L + 3, 2},     {3, 4, L + 3},     {4, L + 4, L + 3},
               {4, L + 5, L + 4}, {5, L + 5, 4},     {5, 0, L + 5},     {0, L, L + 5}};
      else
        cap = {{4, 5, L + 4},     {L + 5, L + 4, 5}, {L, L + 4, 5},     {5, 0, L},
               {0, L + 1, L},     {0, 1, L + 1},     {1, 2, L + 1},     {2, L + 2, L + 1},
               {2, L + 3, L + 2}, {2, 3, L + 3},     {3, 4, L + 3},     {4, L + 4, L + 3}};
      e = L - 6;
    }
    // The two ends look in opposite directions along the spline, so the far cap winds opposite to
    // the near one.
    if (HasFront(normalDirection)) {
      Append(tris, cap, false, 0);
      Append(tris, cap, true, e);
    }
    if (HasBack(normalDirection)) {
      Append(tris, cap, true, 0);
      Append(tris, cap, false, e);
    }
    mesh->SetTriangles(std::move(tris));
  }
  mesh->RecalculateBounds();
  // The shells already have normals, but the caps reuse the wall vertices, so these are worked out
  // again with the cap triangles included.
  mesh->RecalculateNormals();
  SetMesh(mesh);
}

// perSection has to be 6: six points are stored for a section whatever is passed, and the wall
// indices step by this number.
engine::MeshPtr BrevanSplineRectangleMaker::CreateRectangleMesh(int perSection, const glm::vec2& percent,
                                                                NormalDirection dir) {
  auto mesh = std::make_shared<engine::Mesh>();
  const engine::Spline* spline = targetBrevanSpline.get();
  float len = spline ? spline->Length() : 0.0f;
  for (float t : meshSegmentPointTfs) {
    glm::vec3 p = Interpolate(spline, t, useWorldPosition);
    // Half extents: a 4 by 2 rectangle at percent {0.5, 0.5} gives w = 1 and h = 0.5.
    float w = percent.x * rectangeSize.x / 2.0f, h = percent.y * rectangeSize.y / 2.0f;
    glm::vec3 U, R;
    if (pointDirectionType == PointDirectionType::PointDirection) {
      auto* seg = A::TfToSegment(spline, t);
      U = seg ? seg->transform()->up() : glm::vec3(0, 1, 0);
      R = seg ? seg->transform()->right() : glm::vec3(1, 0, 0);
    } else if (pointDirectionType == PointDirectionType::TangentDirection || t == 0.0f || t == 1.0f) {
      // At parameters 0 and 1 a sample on one side would fall outside the curve, so the mitred
      // case takes the plain frame there too.
      U = A::GetOrientationUpFast(spline, t);
      R = glm::cross(U, A::TfToForward(spline, t));
    } else {
      // Mitred: the mean of the frames either side, stretched so the walls
      // stay parallel through a bend.
      float dt = std::min(len > 0.0f ? 1.0f / len : 0.01f, 0.01f);
      // The sampling step shrinks on long splines: a length of 500 gives 0.002, while a length of
      // 50 gives 0.02 and is held to 0.01.
      glm::vec3 u1 = A::GetOrientationUpFast(spline, t - dt), u2 = A::GetOrientationUpFast(spline, t + dt);
      glm::vec3 r1 = glm::cross(u1, A::TfToForward(spline, t - dt)), r2 = glm::cross(u2, A::TfToForward(spline, t + dt));
      glm::vec3 um = NormalizedOrZero((u1 + u2) / 2.0f), rm = NormalizedOrZero((r1 + r2) / 2.0f);
      // If the frames either side differ by 90 degrees, each lies 45 degrees from the mean, and
      // dividing by the cosine lengthens the vector about 1.41 times.
      float ca = std::cos(engine::Vec::Angle(u1, um) * engine::Maths::Deg2Rad);
      float cb = std::cos(engine::Vec::Angle(r1, rm) * engine::Maths::Deg2Rad);
      U = ca != 0.0f ? um / ca : um;
      R = cb != 0.0f ? rm / cb : rm;
    }
    glm::vec3 c[6];
    // With R to the right and U up, both layouts run clockwise from the top left corner.
    if (mirrorDirection == MirrorDirection::Horizontal) {
      c[0] = p - w * R + h * U;
      c[1] = p + h * U;
      c[2] = p + w * R + h * U;
      c[3] = p + w * R - h * U;
      c[4] = p - h * U;
      c[5] = p - w * R - h * U;
    } else {
      c[0] = p - w * R + h * U;
      c[1] = p + w * R + h * U;
      c[2] = p + w * R;
      c[3] = p + w * R - h * U;
      c[4] = p - w * R - h * U;
      c[5] = p - w * R;
    }
    for (int k = 0; k < 6; ++k) mesh->vertices.push_back(c[k]);
  }
  std::vector<uint32_t> tris;
  auto sections = static_cast<uint32_t>(meshSegmentPointTfs.size());
  auto n = static_cast<uint32_t>(perSection);
  auto walls = [&](bool front) {
    for (uint32_t i = 0; i + 1 < sections; ++i)
      for (uint32_t c = 0; c < n; ++c) {
        // The last point joins back to the first. For c = 5 in section 0, a = 5, b = 11, a2 = 0
        // and b2 = 6, so the front triangles are {5, 11, 6} and {5, 6, 0}.
        uint32_t c2 = (c + 1) % n;
        uint32_t a = n * i + c, b = n * (i + 1) + c, a2 = n * i + c2, b2 = n * (i + 1) + c2;
        if (front) tris.insert(tris.end(), {a, b, b2, a, b2, a2});
        else tris.insert(tris.end(), {a, b2, b, a, a2, b2});
      }
  };
  if (HasFront(dir)) walls(true);
  if (HasBack(dir)) walls(false);
  mesh->SetTriangles(std::move(tris));
  mesh->RecalculateNormals();
  UpdateMeshUv(mesh.get(), perSection);
  return mesh;
}

// Expects a single shell: in a combined mesh the first inner section would be measured against the
// last outer one. The full rectangeSize is used for the inner shell too, so both shells get the
// same v values.
void BrevanSplineRectangleMaker::UpdateMeshUv(engine::Mesh* mesh, int perSection) const {
  if (!mesh) return;
  const float W = rectangeSize.x, H = rectangeSize.y;
  float vTerm[6];
  if (mirrorDirection == MirrorDirection::Horizontal) {
    // Distances round the section, rising and falling again so that the ring closes without a
    // doubled seam vertex. For W = 4 and H = 2 they are -1, -3, -1, 1, 3, 1: the extremes sit on
    // the mid-edge points and the left side mirrors the right.
    float t[6] = {-H / 2, -(W / 2 + H / 2), -H / 2, H / 2, W / 2 + H / 2, H / 2};
    std::copy(t, t + 6, vTerm);
  } else {
    float t[6] = {-W / 2, W / 2, W / 2 + H / 2, W / 2, -W / 2, -(W / 2 + H / 2)};
    std::copy(t, t + 6, vTerm);
  }
  size_t n = static_cast<size_t>(perSection);
  size_t count = mesh->vertices.size();
  mesh->uv.assign(count, glm::vec2(0.0f));
  float prevMean = textureUVOffset.x;
  for (size_t s = 0; s * n < count; ++s) {
    float sum = 0.0f;
    for (size_t c = 0; c < n && s * n + c < count; ++c) {
      size_t i = s * n + c;
      float v = textureUVOffset.y + 0.5f + vTerm[c % 6] / textureUnitSize.y;
      float u = textureUVOffset.x;
      if (s > 0) {
        float own = mesh->uv[i - n].x;
        // Chooses where the u of this point continues from. With own = 1.0, prevMean = 1.2, a
        // distance of 0.5 and a unit of 2, the three cases give 1.25, 1.45 and 1.35.
        float base = uvMode == SectionVerticalUvMode::VerticsPostion         ? own
                     : uvMode == SectionVerticalUvMode::ControlPointPosition ? prevMean
                                                                             : (own + prevMean) / 2.0f;
        u = base + glm::length(mesh->vertices[i] - mesh->vertices[i - n]) / textureUnitSize.x;
      }
      mesh->uv[i] = {u, v};
      sum += u;
    }
    // Updated after the whole section is done, so its points all continue from the same mean.
    prevMean = sum / static_cast<float>(n);
  }
}

KELVOR_REGISTER(BrevanSplineRectangleMaker) {
  engine::RegisterEnum<BrevanSplineRectangleMaker::MirrorDirection>(
      "MirrorDirection", {{"Horizontal", BrevanSplineRectangleMaker::MirrorDirection::Horizontal},
                          {"Vertical", BrevanSplineRectangleMaker::MirrorDirection::Vertical}});
  r.Field("hollowShapeCapFlag", &BrevanSplineRectangleMaker::hollowShapeCapFlag)
      .Field("hollowShapePercent", &BrevanSplineRectangleMaker::hollowShapePercent)
      .Field("rectangeSize", &BrevanSplineRectangleMaker::rectangeSize)
      .Field("mirrorDirection", &BrevanSplineRectangleMaker::mirrorDirection)
      .Field("uvMode", &BrevanSplineRectangleMaker::uvMode);
}
