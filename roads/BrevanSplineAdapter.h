#pragma once
// The one facade through which the game reads its road splines: a single
// parameter tf over a whole spline (distance from the first control point
// divided by the length), turned into positions, directions and segments and
// back. A segment is the control point it starts at; its local fraction is the
// share of the segment's length. Every call recomputes from the spline.
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"

class BrevanSplineAdapter : public engine::Component {
  KELVOR_TYPE(BrevanSplineAdapter, engine::Component)

 public:
  using Road = engine::Spline;
  using Segment = engine::SplineControlPoint;
  using GetValue = std::function<glm::vec3(const Road*, float)>;

  // --- space conversions
  static glm::vec3 LocalPosition(const Road* road, const glm::vec3& worldPosition);
  static glm::vec3 WorldPosition(const Road* road, const glm::vec3& localPosition);
  // --- positions by tf
  static glm::vec3 LocalPosition(const Road* road, float tf);
  static glm::vec3 WorldPosition(const Road* road, float tf);

  // --- tf and segments
  static Segment* TfToSegment(const Road* road, float tf, float& localF);
  static Segment* TfToSegment(const Road* road, float tf);
  static float SegmentToTF(const Segment* segment, float localF);
  static float LocalFToTF(const Segment* segment, float localF) { return SegmentToTF(segment, localF); }
  static Segment* DistanceToSegment(const Road* road, float distance, float& localDistance);

  // --- nearest points
  // Segments first..last (-1: the last); -1 and the zero point for a road
  // without segments.
  static float GetNearestLocalPointTF(const Road* road, const glm::vec3& localPoint, glm::vec3& nearestLocalPoint,
                                      int firstSegment = 0, int lastSegment = -1);
  static float GetNearestPointTF(const Road* road, const glm::vec3& worldPosition, glm::vec3& nearestWorldPoint);
  static Segment* GetNearestPoint(const Road* road, const glm::vec3& worldPosition, glm::vec3& nearestWorldPoint,
                                  float& tf);

  // --- directions by tf (spline space)
  static glm::vec3 TfToForward(const Road* road, float tf);
  static glm::vec3 GetOrientationUpFast(const Road* road, float tf);
  static glm::vec3 TfToUpward(const Road* road, float tf) { return GetOrientationUpFast(road, tf); }
  static glm::vec3 TfToRightward(const Road* road, float tf);  // up x forward, not normalised
  static glm::vec3 TfToUpwardAverage(const Road* road, float tf, float caculateStepTf);
  static glm::vec3 TfToForwardAverage(const Road* road, float tf, float caculateStepTf);
  static glm::vec3 TfToRightwardAverage(const Road* road, float tf, float caculateStepTf);
  static glm::vec3 GetAverangeValue(const GetValue& value, const Road* road, float tf, float step);
  static glm::quat GetOrientationFast(const Road* road, float tf, bool inverse = false);

  // Re-reads every control point and rebuilds the curve.
  static void ForceRefresh(Road* spline);
};

// The road adapter of the route finder: the same operations, nothing more.
class TrafficNavigationRoadAdapter : public BrevanSplineAdapter {
  KELVOR_TYPE(TrafficNavigationRoadAdapter, BrevanSplineAdapter)
};
