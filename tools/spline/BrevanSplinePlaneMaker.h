#pragma once
// The small mesh makers: a flat fan filling the area a spline encloses
// (ground patches, crossings), a vertical strip of fixed height along a spline
// (fences, walls), and two members that build nothing: the road maker's
// settings and an empty mesh builder component.
#include "tools/spline/BrevanSplineMeshMaker.h"

class BrevanSplinePlaneMaker : public BrevanSplineMeshMaker {
  KELVOR_TYPE(BrevanSplinePlaneMaker, BrevanSplineMeshMaker)

 public:
  void UpdateMesh() override;
};

class BrevanSplineFenceMaker : public BrevanSplineMeshMaker {
  KELVOR_TYPE(BrevanSplineFenceMaker, BrevanSplineMeshMaker)

 public:
  float fenceHeight = 1.0f;
  void UpdateMesh() override;
};

class BrevanSplineRoadMaker : public BrevanSplineMeshMaker {
  KELVOR_TYPE(BrevanSplineRoadMaker, BrevanSplineMeshMaker)

 public:
  float roadWidth = 12.0f;
  SectionVerticalUvMode uvMode = SectionVerticalUvMode::ControlPointPosition;
};

class BrevanSplineMeshBuilder : public engine::Component {
  KELVOR_TYPE(BrevanSplineMeshBuilder, engine::Component)
};
