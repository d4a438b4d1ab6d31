#pragma once
// Sweeps a rectangular section along a spline: beams, rails, kerbs and road
// slabs. Each section has six points (four corners and two mid-edge points,
// so the texture can mirror about the middle of a face); the tube can be
// hollow and closed by caps, and the section can keep its width through bends.
#include "tools/spline/BrevanSplineMeshMaker.h"

class BrevanSplineRectangleMaker : public BrevanSplineMeshMaker {
  KELVOR_TYPE(BrevanSplineRectangleMaker, BrevanSplineMeshMaker)

 public:
  // Where the two mid-edge points sit: top and bottom, or right and left.
  enum class MirrorDirection : int { Horizontal = 0, Vertical = 1 };

  bool hollowShapeCapFlag = false;
  glm::vec2 hollowShapePercent{0.0f, 0.0f};
  glm::vec2 rectangeSize{1.0f, 1.0f};
  MirrorDirection mirrorDirection = MirrorDirection::Horizontal;
  SectionVerticalUvMode uvMode = SectionVerticalUvMode::ControlPointPosition;

  void UpdateMesh() override;
  engine::MeshPtr CreateRectangleMesh(int eachSectionVertiesCount, const glm::vec2& percentValue,
                                      NormalDirection targetNormalDiretion);
  void UpdateMeshUv(engine::Mesh* mesh, int eachSectionVertiesCount) const;
};
