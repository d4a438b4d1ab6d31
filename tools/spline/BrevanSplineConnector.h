#pragma once
// Editor tools for the splines roads and meshes are made from: joining
// splines whose ends meet, thinning points on straight stretches and splitting
// long gaps, collecting the splines below a root by their parent's name, and
// finding the control point nearest to a point. Each operation is a button.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"

// Which ends are joined.
enum class BrevanSplineConnectorType : int { LastConnectFirst = 0, FirstConnectFirst = 1, LastConnectLast = 2 };

class BrevanSplineConnector : public engine::Behaviour {
  KELVOR_TYPE(BrevanSplineConnector, engine::Behaviour)

 public:
  float connectMaxOffset = 0.5f;
  bool ignoreHeighOffset = true;
  bool combineTheTwoConnectPointToOnePoint = true;
  BrevanSplineConnectorType targetConnectType = BrevanSplineConnectorType::LastConnectFirst;
  std::vector<engine::Ref<engine::Spline>> sourceSplineList;
  std::vector<engine::Ref<engine::Spline>> resultSplineList;

  void Reset();
  void ConnectBrevanSplines();
  engine::Spline* SearchConnectableSpline(engine::Spline* target, const std::vector<engine::Ref<engine::Spline>>& list,
                                          BrevanSplineConnectorType connectType) const;
  void AddConnectSpline(engine::Spline* target, engine::Spline* addition, bool ignoreFirstPoint,
                        BrevanSplineConnectorType connectType) const;
};

class BrevanSplineSegmentManager : public engine::Behaviour {
  KELVOR_TYPE(BrevanSplineSegmentManager, engine::Behaviour)

 public:
  float maxAngleOffset = 1.0f;
  float minDistance = 10.0f;
  float maxDistance = 0.0f;
  std::vector<engine::Ref<engine::Spline>> results;

  void Reset();
  void DecreaseSegmentCount();
  void IncreaseSegmentCount();
  void CullSegment(engine::Spline* spline) const;
  // Refused (logged) while maxDistance is not positive: every gap would
  // qualify and the splitting would never end.
  void AddSegment(engine::Spline* spline) const;
};

class BrevanSplineSelector : public engine::Behaviour {
  KELVOR_TYPE(BrevanSplineSelector, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> root;
  std::string parentKeyStr;
  std::vector<engine::Ref<engine::Spline>> childrenSpline;
  std::vector<engine::Ref<engine::Spline>> cloneSplineList;
  engine::SplineInterpolation interpolationType = engine::SplineInterpolation::CatmullRom;

  void SearchChildrenSpline();
  static void SearchChildrenSpline(engine::Transform* target, std::vector<engine::Ref<engine::Spline>>& resultList,
                                   const std::string& parentKey);
};

class BrevanSplineCustom : public engine::Behaviour {
  KELVOR_TYPE(BrevanSplineCustom, engine::Behaviour)

 public:
  glm::vec3 paintedPosition{-10000000.0f, 0.0f, 0.0f};
  engine::Ref<engine::Spline> targetBrevanSpline;
  engine::Ref<engine::SplineControlPoint> nearstPoint;
  float minDistance = 0.0f;
  glm::vec3 distanceVector3{0.0f};
  engine::Ref<engine::Transform> temptransform;

  void Reset();
  void CheckNearestPoint();
};
