#pragma once
// Splines of control points. A Spline is a component whose direct children
// carrying a SplineControlPoint are its points, in child order; the points'
// transforms give the positions (and, through their rotation, the up vector).
// The curve is parametrised by arc length: a spline's tf is distance / length
// and a segment's local parameter f is the fraction of that segment's length.
// Positions, tangents and orientations are in the spline object's local space.
// Rules (see README.md): edits through the spline's own operations refresh it
// on the next query; moving a point's transform directly needs Refresh().
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class Spline;

enum class SplineInterpolation : int { Linear = 0, CatmullRom = 1, Bezier = 2 };
// What a move does at the ends: stop, wrap around or turn back.
enum class SplineClamping : int { Clamp = 0, Loop = 1, PingPong = 2 };

// One control point, and the segment that starts at it (the last point of an
// open spline starts no segment).
class SplineControlPoint : public Component {
  KELVOR_TYPE(SplineControlPoint, Component)

 public:
  // Bezier handles, offsets from the point in spline space.
  glm::vec3 handleIn{0.0f};
  glm::vec3 handleOut{0.0f};

  // --- the point
  Spline* spline() const;
  int ControlPointIndex() const;
  SplineControlPoint* NextControlPoint() const;
  SplineControlPoint* PreviousControlPoint() const;
  glm::vec3 position() const;  // world
  void position(const glm::vec3& world);
  glm::vec3 localPosition() const;  // spline space
  void localPosition(const glm::vec3& splineLocal);
  // tf of the point on its spline.
  float TF() const;

  // --- the segment that starts here
  bool IsSegment() const;
  int SegmentIndex() const;  // -1 when no segment starts here
  float Length() const;
  float Distance() const;  // from the spline's start to this point
  // Position at the segment's local parameter f (distance fraction).
  glm::vec3 Interpolate(float f) const;
  glm::vec3 Interpolate(float f, SplineInterpolation mode) const;
  glm::vec3 GetTangent(float f) const;  // normalised
  glm::vec3 GetOrientationUpFast(float f) const;
  glm::quat GetOrientationFast(float f, bool inverse = false) const;
  // The local parameter of the segment's point nearest to p (spline space).
  float GetNearestPointF(const glm::vec3& splineLocalPoint) const;

  // Internal.
  void internalAwake() override;
  void internalDestroy() override;

 private:
  friend class Spline;
  Spline* spline_ = nullptr;
  int index_ = -1;
  int segment_ = -1;
};

class Spline : public Behaviour {
  KELVOR_TYPE(Spline, Behaviour)

 public:
  SplineInterpolation interpolation = SplineInterpolation::CatmullRom;
  bool closed = false;

  // --- state
  // True once refreshed with at least two distinct points.
  bool IsInitialized() const;
  void Refresh();       // re-reads the control points now
  void SetDirtyAll();   // the next query re-reads them
  float Length() const;
  int ControlPointCount() const;
  int SegmentCount() const;
  const std::vector<SplineControlPoint*>& ControlPoints() const;
  SplineControlPoint* ControlPoint(int index) const;
  SplineControlPoint* Segment(int index) const;
  SplineControlPoint* FirstVisibleControlPoint() const;
  SplineControlPoint* LastVisibleControlPoint() const;

  // --- parameters
  float TFToDistance(float tf, SplineClamping clamping = SplineClamping::Clamp) const;
  float DistanceToTF(float distance, SplineClamping clamping = SplineClamping::Clamp) const;
  // The segment holding the distance (clamped, or wrapped with Loop) and the
  // distance inside it; nullptr for a spline without segments.
  SplineControlPoint* DistanceToSegment(float distance, float& localDistance,
                                        SplineClamping clamping = SplineClamping::Clamp) const;
  SplineControlPoint* TFToSegment(float tf, float& localF, SplineClamping clamping = SplineClamping::Clamp) const;

  // --- values at tf (spline space)
  glm::vec3 Interpolate(float tf) const;
  glm::vec3 GetTangent(float tf) const;
  glm::vec3 GetOrientationUpFast(float tf) const;
  glm::quat GetOrientationFast(float tf, bool inverse = false) const;

  // --- nearest point (spline space). Segments first..last (-1: the last) are
  // searched; on equal distance the later segment wins. Answers the tf, or -1
  // for a spline without segments; segment and local f through the outs.
  float GetNearestPointTF(const glm::vec3& splineLocalPoint, glm::vec3* nearest = nullptr, int firstSegment = 0,
                          int lastSegment = -1, int* segment = nullptr, float* localF = nullptr) const;

  // --- moves: tf and direction (+1/-1) in and out; answers the position.
  glm::vec3 Move(float& tf, int& direction, float deltaTF, SplineClamping clamping) const;
  glm::vec3 MoveFast(float& tf, int& direction, float deltaTF, SplineClamping clamping) const;
  glm::vec3 MoveBy(float& tf, int& direction, float distance, SplineClamping clamping) const;
  glm::vec3 MoveByFast(float& tf, int& direction, float distance, SplineClamping clamping) const;

  // --- editing (new points are objects under the spline)
  SplineControlPoint* Add(const glm::vec3& splineLocal);
  void Add(const std::vector<glm::vec3>& splineLocal);
  // A new point halfway along the segment before/after the given point.
  SplineControlPoint* InsertBefore(SplineControlPoint* cp);
  SplineControlPoint* InsertAfter(SplineControlPoint* cp);
  void Delete(SplineControlPoint* cp);
  void Clear();

  // Space conversions.
  glm::vec3 ToWorld(const glm::vec3& splineLocal) const;
  glm::vec3 ToLocal(const glm::vec3& world) const;

  void Awake() override;

  // Internal.
  void internalMarkDirty() { dirty_ = true; }
  struct SegmentData {
    float length = 0.0f;
    float start = 0.0f;
    glm::vec3 boxMin{0.0f}, boxMax{0.0f};  // sample box, inflated by the widest sample gap
    std::vector<float> cumulative;         // arc length at each sample
    std::vector<glm::vec3> samples;        // position at each sample
  };
  static constexpr int kSamples = 24;  // samples per segment (kSamples + 1 points)

 private:
  friend class SplineControlPoint;
  void EnsureFresh() const;
  void Rebuild();
  SplineControlPoint* NewPoint(int siblingIndex, const glm::vec3& splineLocal);
  // Curve of segment s at the curve parameter u (not arc length).
  glm::vec3 CurveAt(int s, float u, SplineInterpolation mode) const;
  glm::vec3 CurveDerivative(int s, float u, SplineInterpolation mode) const;
  void ControlsOf(int s, SplineInterpolation mode, glm::vec3 out[4]) const;
  float FToU(int s, float f) const;
  float UToF(int s, float u) const;
  float NearestU(int s, const glm::vec3& p, float& d2) const;
  glm::vec3 UpAt(int s, float f) const;
  glm::vec3 TangentAtF(int s, float f) const;
  int SegmentOf(const SplineControlPoint* cp) const;

  mutable bool dirty_ = true;
  mutable bool valid_ = false;
  mutable int childCount_ = -1;
  mutable float length_ = 0.0f;
  mutable std::vector<SplineControlPoint*> points_;
  mutable std::vector<glm::vec3> local_;  // point positions, spline space
  mutable std::vector<glm::vec3> ups_;    // point up vectors, spline space
  mutable std::vector<SegmentData> segments_;
};

}  // namespace engine
