/*
 * Turns a range of a spline into sample positions and hands a finished mesh to the mesh filter and
 * collider. A derived maker's UpdateMesh calls GetSegmentPointTfWithCheckError for the TF values,
 * puts each through Interpolate to get a vertex in the maker's own space, and ends with SetMesh.
 * TF is the position along the spline from 0 to 1. Start triggers the same build when the filter
 * has no mesh, so the references found by GetRequireComponent have to be set before then.
 */
#include "tools/spline/BrevanSplineMeshMaker.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/physics/Collider.h"
#include "roads/BrevanSplineAdapter.h"

using engine::Spline;
using A = BrevanSplineAdapter;

void BrevanSplineMeshMaker::Reset() { GetRequireComponent(); }

// A mesh filter on another object is always given up for this object's own. A spline on another
// object is kept unless this object has one itself, so a maker can follow a spline that lives
// elsewhere.
void BrevanSplineMeshMaker::GetRequireComponent() {
  if (!targetMeshFilter || targetMeshFilter->gameObject() != gameObject())
    targetMeshFilter = GetComponent<engine::MeshFilter>();
  Spline* own = GetComponent<Spline>();
  if (!targetBrevanSpline || (targetBrevanSpline->gameObject() != gameObject() && own)) {
    if (own || !targetBrevanSpline) targetBrevanSpline = own;
  }
}

// UpdateMesh is virtual, so the derived maker's build runs here, before the spline is disabled. A
// mesh already in the filter is kept and not rebuilt.
void BrevanSplineMeshMaker::Start() {
  if (targetMeshFilter && !targetMeshFilter->sharedMesh()) UpdateMesh();
  // The mesh stands in for the spline from here on.
  if (targetBrevanSpline) targetBrevanSpline->enabled(false);
}

// A null mesh still reaches the filter but leaves the collider as it was. With meshColliderFlag
// off, an existing collider is not touched either.
void BrevanSplineMeshMaker::SetMesh(engine::MeshPtr mesh) {
  if (targetMeshFilter) targetMeshFilter->sharedMesh(mesh);
  if (!meshColliderFlag || !mesh) return;
  auto* collider = GetComponent<engine::MeshCollider>();
  // Reuses the collider on this object, so repeated builds do not pile up new ones.
  if (!collider) collider = gameObject()->AddComponent<engine::MeshCollider>();
  std::vector<int> tris;
  for (uint32_t i : mesh->triangles()) tris.push_back(static_cast<int>(i));
  collider->vertices(mesh->vertices);
  collider->triangles(tris);
}

// Lines the maker up with a spline on another object. This matters while useWorldPosition is off,
// because spline-local positions are then used directly as mesh positions and fit only if both
// transforms agree.
void BrevanSplineMeshMaker::SetTOSplineTransformInfo() {
  if (!targetBrevanSpline || targetBrevanSpline->gameObject() == gameObject()) return;
  engine::Transform* s = targetBrevanSpline->transform();
  transform()->position(s->position());
  transform()->rotation(s->rotation());
  transform()->SetParent(s->parent(), true);
  // Local scale is relative to the parent, so it is copied after the maker has moved under the
  // spline's parent.
  transform()->localScale(s->localScale());
}

// ---------------------------------------------------------------- sampling

std::vector<float> BrevanSplineMeshMaker::GetSegmentPointTf(const Spline* spline, MeshSegmentExtrusion extrusion,
                                                            float param, float fromTF, float toTF) {
  // The result rises from the clamped start to the clamped end. It is empty for a null spline, for
  // a range that is empty or reversed, and for a parameter of 0 or less in the modes that use it;
  // SegmentPoint ignores the parameter.
  std::vector<float> out;
  if (!spline) return out;
  float end = engine::Maths::Clamp01(toTF), start = engine::Maths::Clamp01(fromTF);
  if (end <= start) return out;
  if (extrusion == MeshSegmentExtrusion::SegmentPoint) {
    out.push_back(start);
    float len = spline->Length();
    for (int s = 0; s < spline->SegmentCount() && len > 0.0f; ++s) {
      // The segment's Distance() as a fraction of the length. For distances 0, 10 and 25 on a
      // length of 40, the range 0.3 to 1 gives 0.3, 0.625 and 1: values up to the last one taken
      // are passed over, so the start is not repeated.
      float v = spline->Segment(s)->Distance() / len;
      if (v <= out.back()) continue;
      if (v >= end) break;
      out.push_back(v);
    }
  } else {
    if (param <= 0.0f) return out;
    switch (extrusion) {
      case MeshSegmentExtrusion::FixedF:
        // Even steps in TF: 0.3 over the full range gives 0, 0.3, 0.6, 0.9 and then the end, 1.
        for (float t = start; t < end; t += param) out.push_back(t);
        break;
      case MeshSegmentExtrusion::FixedDistance: {
        // Steps evenly in distance and converts each one back to TF, so the TF values themselves
        // may be unevenly spaced.
        float d = spline->TFToDistance(start);
        for (float t = spline->DistanceToTF(d); t < end; t = spline->DistanceToTF(d)) {
          out.push_back(t);
          d += param;
        }
        break;
      }
      case MeshSegmentExtrusion::Adaptive: {
        // Puts a sample wherever the tangent has turned by `param` since the last one, so bends
        // get more samples than straights. On a straight spline the tangent never turns, t runs to
        // 1 at once and only start and end remain.
        float t = start;
        int dir = 1;
        for (int guard = 0; guard < 100000; ++guard) {
          out.push_back(t);
          float before = t;
          MoveByAngle(spline, t, dir, param, engine::SplineClamping::Clamp, 0.005f);
          // Written as !(t < end) so that a NaN also ends the loop; a step without progress ends
          // it too.
          if (!(t < end) || t <= before) break;
        }
        break;
      }
      default: break;
    }
  }
  // The loops stop short of the end, so it is added here, unless the last sample already matches
  // it and would give a doubled point.
  if (!out.empty() && !engine::Maths::Approximately(out.back(), end)) out.push_back(end);
  return out;
}

// True means failure, so callers return on true. The list is replaced even then, and a null spline
// logs both errors. After a false result it holds at least one value.
bool BrevanSplineMeshMaker::GetSegmentPointTfWithCheckError(Spline* spline, std::vector<float>& tfs,
                                                            MeshSegmentExtrusion extrusion, float param, float fromTF,
                                                            float toTF) {
  bool failed = false;
  // Refreshed first, because the point count and length read below must match the current control
  // points.
  if (spline) A::ForceRefresh(spline);
  if (!spline || spline->ControlPointCount() < 2) {
    engine::Debug::LogError("Point Count Limit Large Than 1", spline);
    failed = true;
  }
  tfs = GetSegmentPointTf(spline, extrusion, param, fromTF, toTF);
  if (tfs.empty()) {
    engine::Debug::LogError("Error Tf Range Or ExtrusionParameter", spline);
    failed = true;
  }
  return failed;
}

// Moves tf in small steps until the tangent differs from the starting tangent by at least `angle`.
// The turn is measured against the start and not summed up, so an S-bend can cancel itself out.
// Under clamping, reaching an end of the spline stops the search there.
glm::vec3 BrevanSplineMeshMaker::MoveByAngle(const Spline* spline, float& tf, int& direction, float angle,
                                             engine::SplineClamping clamping, float stepSize) {
  if (clamping == engine::SplineClamping::PingPong) {
    engine::Debug::LogError("BrevanSplineBase.MoveByAngle: PingPong clamping isn't supported!");
    return glm::vec3(0.0f);
  }
  glm::vec3 ref = A::TfToForward(spline, tf);
  // The lower limit guarantees progress: 10000 steps of 0.0001 cover about the whole spline.
  float step = std::max(stepSize, 0.0001f);
  float prev = 0.0f;
  const float dir = direction >= 0 ? 1.0f : -1.0f;
  for (int i = 0; i < 10000; ++i) {
    tf += step * dir;
    if (tf > 1.0f) {
      if (clamping == engine::SplineClamping::Loop) {
        tf -= 1.0f;
      } else {
        tf = 1.0f;
        return A::LocalPosition(spline, 1.0f);
      }
    }
    if (tf < 0.0f) {
      if (clamping == engine::SplineClamping::Loop) {
        tf += 1.0f;
      } else {
        tf = 0.0f;
        return A::LocalPosition(spline, 0.0f);
      }
    }
    float a = engine::Vec::Angle(ref, A::TfToForward(spline, tf));
    if (a >= angle) {
      // The turn passed the wanted angle somewhere inside the last step, so tf is set back in
      // proportion. For angle 10 with 8 before and 12 after, the fraction is 0.5 and half the step
      // is undone. For a positive angle prev is below it and a is not, so the divisor is above 0.
      // A linear spline turns abruptly at its points, with nothing to interpolate.
      if (spline && spline->interpolation != engine::SplineInterpolation::Linear)
        tf = (tf - step * dir) + step * dir * engine::Maths::Clamp01((angle - prev) / (a - prev));
      return A::LocalPosition(spline, tf);
    }
    prev = a;
  }
  // Reached when the tangent never turned far enough within the step limit; tf has still moved.
  return glm::vec3(0.0f);
}

// ---------------------------------------------------------------- positions

glm::vec3 BrevanSplineMeshMaker::Interpolate(const Spline* spline, float tf, bool worldPosition) const {
  // Both branches give a position for the maker's mesh. The first takes the spline's local
  // coordinates as they are, the second goes through world space and so allows for different
  // transforms.
  if (!worldPosition) return A::LocalPosition(spline, tf);
  return transform()->InverseTransformPoint(A::WorldPosition(spline, tf));
}
glm::vec3 BrevanSplineMeshMaker::GetTangent(const Spline* spline, float tf) { return A::TfToForward(spline, tf); }
glm::vec3 BrevanSplineMeshMaker::worldUpDirection() const {
  return targetBrevanSpline ? targetBrevanSpline->transform()->up() : glm::vec3(0, 1, 0);
}
glm::vec3 BrevanSplineMeshMaker::worldRightDirection() const {
  return targetBrevanSpline ? targetBrevanSpline->transform()->right() : glm::vec3(1, 0, 0);
}
// This and the next three conversions return their input unchanged when there is no target spline.
glm::vec3 BrevanSplineMeshMaker::GetWorldPosition(const glm::vec3& p) const {
  return targetBrevanSpline ? targetBrevanSpline->ToWorld(p) : p;
}
glm::vec3 BrevanSplineMeshMaker::GetLocalPosition(const glm::vec3& p) const {
  return targetBrevanSpline ? targetBrevanSpline->ToLocal(p) : p;
}
glm::vec3 BrevanSplineMeshMaker::GetWorldDirection(const glm::vec3& d) const {
  return targetBrevanSpline ? targetBrevanSpline->transform()->TransformDirection(d) : d;
}
glm::vec3 BrevanSplineMeshMaker::GetLocalDirection(const glm::vec3& d) const {
  return targetBrevanSpline ? targetBrevanSpline->transform()->InverseTransformDirection(d) : d;
}
// Relative to t's own parent; the spline argument plays no part.
glm::vec3 BrevanSplineMeshMaker::GetPosition(const Spline*, const engine::Transform* t) {
  return t ? t->localPosition() : glm::vec3(0.0f);
}

// ---------------------------------------------------------------- combining

engine::MeshPtr BrevanSplineMeshMaker::CombineMesh(const engine::Mesh* a, const engine::Mesh* b) {
  return CombineMesh(std::vector<const engine::Mesh*>{a, b});
}

// Puts the meshes one after another into a single triangle list. Null entries are skipped, so a
// list of nulls gives an empty mesh, while an empty list gives null. Only positions, UVs, normals
// and triangles are carried over.
engine::MeshPtr BrevanSplineMeshMaker::CombineMesh(const std::vector<const engine::Mesh*>& list) {
  if (list.empty()) return nullptr;
  auto out = std::make_shared<engine::Mesh>();
  std::vector<uint32_t> tris;
  for (const engine::Mesh* m : list) {
    if (!m) continue;
    // Taken before the vertices are appended, since it shifts this mesh's indices: after a mesh of
    // 4 vertices, triangle 0, 1, 2 becomes 4, 5, 6.
    auto base = static_cast<uint32_t>(out->vertices.size());
    out->vertices.insert(out->vertices.end(), m->vertices.begin(), m->vertices.end());
    // A mesh without matching UVs or normals gets filler values, so both arrays stay as long as
    // the vertex array and later meshes keep their alignment.
    if (m->uv.size() == m->vertices.size()) out->uv.insert(out->uv.end(), m->uv.begin(), m->uv.end());
    else out->uv.resize(out->vertices.size(), glm::vec2(0.0f));
    if (m->normals.size() == m->vertices.size())
      out->normals.insert(out->normals.end(), m->normals.begin(), m->normals.end());
    else out->normals.resize(out->vertices.size(), glm::vec3(0, 1, 0));
    for (uint32_t i : m->triangles()) tris.push_back(i + base);
  }
  out->SetTriangles(std::move(tris));
  return out;
}

KELVOR_REGISTER(BrevanSplineMeshMaker) {
  engine::RegisterEnum<NormalDirection>("NormalDirection", {{"None", NormalDirection::None},
                                                            {"Front", NormalDirection::Front},
                                                            {"Back", NormalDirection::Back},
                                                            {"Both", NormalDirection::Both}});
  engine::RegisterEnum<PointDirectionType>("PointDirectionType",
                                           {{"PointDirection", PointDirectionType::PointDirection},
                                            {"CaculateDirection", PointDirectionType::CaculateDirection},
                                            {"TangentDirection", PointDirectionType::TangentDirection}});
  engine::RegisterEnum<MeshSegmentExtrusion>("MeshSegmentExtrusion", {{"FixedF", MeshSegmentExtrusion::FixedF},
                                                                      {"FixedDistance", MeshSegmentExtrusion::FixedDistance},
                                                                      {"Adaptive", MeshSegmentExtrusion::Adaptive},
                                                                      {"SegmentPoint", MeshSegmentExtrusion::SegmentPoint}});
  engine::RegisterEnum<SectionVerticalUvMode>(
      "SectionVerticalUvMode", {{"VerticsPostion", SectionVerticalUvMode::VerticsPostion},
                                {"ControlPointPosition", SectionVerticalUvMode::ControlPointPosition},
                                {"VerticsAndControlPointPosition", SectionVerticalUvMode::VerticsAndControlPointPosition}});
  r.Field("targetMeshFilter", &BrevanSplineMeshMaker::targetMeshFilter)
      .Field("useWorldPosition", &BrevanSplineMeshMaker::useWorldPosition)
      .Field("targetBrevanSpline", &BrevanSplineMeshMaker::targetBrevanSpline)
      .Field("normalDirection", &BrevanSplineMeshMaker::normalDirection)
      .Field("pointDirectionType", &BrevanSplineMeshMaker::pointDirectionType)
      .Field("textureUnitSize", &BrevanSplineMeshMaker::textureUnitSize)
      .Field("textureUVOffset", &BrevanSplineMeshMaker::textureUVOffset)
      .Field("autoInEditRefresh", &BrevanSplineMeshMaker::autoInEditRefresh)
      .Field("meshColliderFlag", &BrevanSplineMeshMaker::meshColliderFlag)
      .Field("FromTF", &BrevanSplineMeshMaker::FromTF)
      .Field("ToTF", &BrevanSplineMeshMaker::ToTF)
      .Field("Extrusion", &BrevanSplineMeshMaker::Extrusion)
      .Field("ExtrusionParameter", &BrevanSplineMeshMaker::ExtrusionParameter);
  // A pointer to a virtual method dispatches on the object, so this one entry runs the derived
  // maker's build.
  r.Method("UpdateMesh", &BrevanSplineMeshMaker::UpdateMesh);
  r.Method("SetTOSplineTransformInfo", &BrevanSplineMeshMaker::SetTOSplineTransformInfo);
}
