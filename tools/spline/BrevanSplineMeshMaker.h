#pragma once
// The base of the spline mesh makers: the target spline and mesh filter,
// where along the spline the mesh is sampled, the conversion of spline
// positions into the maker's space, and handing the finished mesh to the mesh
// filter (and to a mesh collider). At run time a maker builds its mesh at
// start when its mesh filter holds none, then switches the spline off.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/spline/Spline.h"

// Which faces get triangles: bit 1 front, bit 2 back (the winding reversed).
enum class NormalDirection : int { None = 0, Front = 1, Back = 2, Both = 3 };
enum class PointDirectionType : int { PointDirection = 0, CaculateDirection = 1, TangentDirection = 2 };
enum class MeshSegmentExtrusion : int { FixedF = 0, FixedDistance = 1, Adaptive = 2, SegmentPoint = 3 };
enum class SectionVerticalUvMode : int { VerticsPostion = 0, ControlPointPosition = 1, VerticsAndControlPointPosition = 2 };

inline bool HasFront(NormalDirection d) { return (static_cast<int>(d) & 1) != 0; }
inline bool HasBack(NormalDirection d) { return (static_cast<int>(d) & 2) != 0; }

class BrevanSplineMeshMaker : public engine::Behaviour {
  KELVOR_TYPE(BrevanSplineMeshMaker, engine::Behaviour)

 public:
  engine::Ref<engine::MeshFilter> targetMeshFilter;
  bool useWorldPosition = false;
  engine::Ref<engine::Spline> targetBrevanSpline;
  NormalDirection normalDirection = NormalDirection::Front;
  PointDirectionType pointDirectionType = PointDirectionType::PointDirection;
  glm::vec2 textureUnitSize{1.0f, 1.0f};
  glm::vec2 textureUVOffset{0.0f, 0.0f};
  bool autoInEditRefresh = false;
  bool meshColliderFlag = true;
  float FromTF = 0.0f;
  float ToTF = 1.0f;
  MeshSegmentExtrusion Extrusion = MeshSegmentExtrusion::SegmentPoint;
  float ExtrusionParameter = 1.0f;
  std::vector<float> meshSegmentPointTfs;

  // --- hooks, in slot order
  virtual void Reset();
  virtual void GetRequireComponent();
  void Start() override;
  virtual void SetMesh(engine::MeshPtr mesh);
  virtual void UpdateMesh() {}

  void SetTOSplineTransformInfo();

  // --- sampling
  static std::vector<float> GetSegmentPointTf(const engine::Spline* spline, MeshSegmentExtrusion extrusion,
                                              float extrusionParameter, float fromTF, float toTF);
  // True when the build must stop (logged).
  static bool GetSegmentPointTfWithCheckError(engine::Spline* sectionSpline, std::vector<float>& tfs,
                                              MeshSegmentExtrusion extrusion, float extrusionParameter, float fromTF,
                                              float toTF);
  // The spline-local position reached once the tangent has turned by angle.
  static glm::vec3 MoveByAngle(const engine::Spline* spline, float& tf, int& direction, float angle,
                               engine::SplineClamping clamping, float stepSize);

  // --- positions (every vertex goes through Interpolate)
  glm::vec3 Interpolate(const engine::Spline* spline, float tf, bool worldPosition) const;
  static glm::vec3 GetTangent(const engine::Spline* spline, float tf);
  glm::vec3 worldUpDirection() const;
  glm::vec3 worldRightDirection() const;
  glm::vec3 GetWorldPosition(const glm::vec3& splineLocal) const;
  glm::vec3 GetLocalPosition(const glm::vec3& world) const;
  glm::vec3 GetWorldDirection(const glm::vec3& splineLocal) const;
  glm::vec3 GetLocalDirection(const glm::vec3& world) const;
  static glm::vec3 GetPosition(const engine::Spline* spline, const engine::Transform* t);

  static engine::MeshPtr CombineMesh(const engine::Mesh* a, const engine::Mesh* b);
  static engine::MeshPtr CombineMesh(const std::vector<const engine::Mesh*>& list);

  bool CheckInEdit() const { return false; }
  void CheckInEditAndUpdate() {}
};
