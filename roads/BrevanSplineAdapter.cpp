/*
 * Turns a tf into a segment and a local fraction through TfToSegment, then lets that segment
 * interpolate the position, tangent, up vector or rotation. Positions can be carried on to world
 * space through the road, while directions stay in spline space. Nearest-point queries run the
 * other way: the world point is taken into the road's space, searched for there, and the hit is
 * brought back. No state is kept, and a missing road gives a neutral result (zero vector, identity
 * rotation, null, 0 or -1, or the point unconverted) that callers must tell from a real one.
 */
#include "roads/BrevanSplineAdapter.h"

#include "engine/core/Maths.h"

using engine::Spline;
using engine::SplineControlPoint;

glm::vec3 BrevanSplineAdapter::LocalPosition(const Road* road, const glm::vec3& world) {
  return road ? road->ToLocal(world) : world;
}
glm::vec3 BrevanSplineAdapter::WorldPosition(const Road* road, const glm::vec3& local) {
  return road ? road->ToWorld(local) : local;
}

glm::vec3 BrevanSplineAdapter::LocalPosition(const Road* road, float tf) {
  float f = 0.0f;
  Segment* seg = TfToSegment(road, tf, f);
  return seg ? seg->Interpolate(f) : glm::vec3(0.0f);
}
glm::vec3 BrevanSplineAdapter::WorldPosition(const Road* road, float tf) {
  return road ? road->ToWorld(LocalPosition(road, tf)) : glm::vec3(0.0f);
}

// On a road 200 long, tf 0.3 asks for distance 60; if the road answers with 10 units into a
// segment 40 long, localF is 0.25. A segment of zero length keeps localF at 0 instead of dividing
// by zero.
BrevanSplineAdapter::Segment* BrevanSplineAdapter::TfToSegment(const Road* road, float tf, float& localF) {
  localF = 0.0f;
  if (!road) return nullptr;
  float local = 0.0f;
  Segment* seg = road->DistanceToSegment(road->Length() * tf, local);
  if (seg && seg->Length() > 0.0f) localF = local / seg->Length();
  return seg;
}
BrevanSplineAdapter::Segment* BrevanSplineAdapter::TfToSegment(const Road* road, float tf) {
  float f = 0.0f;
  return TfToSegment(road, tf, f);
}

// The inverse of TfToSegment: a segment starting at 50 and 40 long, with localF 0.25 on a spline
// 200 long, gives (50 + 10) / 200 = 0.3. A dead segment or an empty spline gives 0, which looks
// the same as the spline's start.
float BrevanSplineAdapter::SegmentToTF(const Segment* segment, float localF) {
  if (!segment || !engine::IsAlive(segment)) return 0.0f;
  Spline* s = segment->spline();
  float len = s ? s->Length() : 0.0f;
  if (len <= 0.0f) return 0.0f;
  return (segment->Distance() + segment->Length() * localF) / len;
}

BrevanSplineAdapter::Segment* BrevanSplineAdapter::DistanceToSegment(const Road* road, float distance,
                                                                     float& localDistance) {
  localDistance = 0.0f;
  return road ? road->DistanceToSegment(distance, localDistance) : nullptr;
}

float BrevanSplineAdapter::GetNearestLocalPointTF(const Road* road, const glm::vec3& p, glm::vec3& nearest, int first,
                                                  int last) {
  nearest = glm::vec3(0.0f);
  if (!road) return -1.0f;
  return road->GetNearestPointTF(p, &nearest, first, last);
}

float BrevanSplineAdapter::GetNearestPointTF(const Road* road, const glm::vec3& world, glm::vec3& nearestWorld) {
  glm::vec3 local(0.0f);
  float tf = GetNearestLocalPointTF(road, LocalPosition(road, world), local, 0, -1);
  // Without a hit the zero point is converted too, so tf, being -1, is what tells a miss from a
  // real point.
  nearestWorld = WorldPosition(road, local);
  return tf;
}

BrevanSplineAdapter::Segment* BrevanSplineAdapter::GetNearestPoint(const Road* road, const glm::vec3& world,
                                                                   glm::vec3& nearestWorld, float& tf) {
  tf = GetNearestPointTF(road, world, nearestWorld);
  return TfToSegment(road, tf);
}

glm::vec3 BrevanSplineAdapter::TfToForward(const Road* road, float tf) {
  float f = 0.0f;
  Segment* seg = TfToSegment(road, tf, f);
  return seg ? seg->GetTangent(f) : glm::vec3(0.0f);
}
glm::vec3 BrevanSplineAdapter::GetOrientationUpFast(const Road* road, float tf) {
  float f = 0.0f;
  Segment* seg = TfToSegment(road, tf, f);
  return seg ? seg->GetOrientationUpFast(f) : glm::vec3(0.0f);
}
glm::vec3 BrevanSplineAdapter::TfToRightward(const Road* road, float tf) {
  // The order matters: up (0,1,0) and forward (0,0,1) give (1,0,0), and swapping them would point
  // to the other side.
  return glm::cross(TfToUpward(road, tf), TfToForward(road, tf));
}

// Samples on both sides of tf, not at tf itself: (1,0,0) and (0,1,0) average to (0.5,0.5,0) and
// come back as about (0.71,0.71,0). Opposite samples cancel out, and the length test then returns
// zero instead of dividing by almost nothing.
glm::vec3 BrevanSplineAdapter::GetAverangeValue(const GetValue& value, const Road* road, float tf, float step) {
  glm::vec3 v = (value(road, tf - step) + value(road, tf + step)) * 0.5f;
  float m = glm::length(v);
  return m > 0.00001f ? v / m : glm::vec3(0.0f);
}
glm::vec3 BrevanSplineAdapter::TfToUpwardAverage(const Road* road, float tf, float step) {
  return GetAverangeValue([](const Road* r, float t) { return TfToUpward(r, t); }, road, tf, step);
}
glm::vec3 BrevanSplineAdapter::TfToForwardAverage(const Road* road, float tf, float step) {
  return GetAverangeValue([](const Road* r, float t) { return TfToForward(r, t); }, road, tf, step);
}
glm::vec3 BrevanSplineAdapter::TfToRightwardAverage(const Road* road, float tf, float step) {
  return GetAverangeValue([](const Road* r, float t) { return TfToRightward(r, t); }, road, tf, step);
}

glm::quat BrevanSplineAdapter::GetOrientationFast(const Road* road, float tf, bool inverse) {
  float f = 0.0f;
  Segment* seg = TfToSegment(road, tf, f);
  return seg ? seg->GetOrientationFast(f, inverse) : engine::Quat::identity();
}

void BrevanSplineAdapter::ForceRefresh(Road* spline) {
  if (spline) spline->Refresh();
}

KELVOR_REGISTER(BrevanSplineAdapter) {}
KELVOR_REGISTER(TrafficNavigationRoadAdapter) {}
