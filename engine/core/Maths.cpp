/*
 * Implements the damping, vector and rotation helpers that are not inline. Angle results are in
 * degrees, and degenerate input such as a zero-length vector takes an early exit instead of being
 * divided by its length. The functions hold no state: SmoothDamp keeps its motion in the caller's
 * velocity, which has to be passed back in on each step.
 */
#include "engine/core/Maths.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/core/detail/ObjectHost.h"

namespace engine::Maths {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Both sides agree when the step has passed the original target; snapping to it leaves velocity
  // 0, so the value does not swing back.
  if ((original - current > 0.0f) == (out > original)) {
    out = original;
    velocity = dt > 0 ? (out - original) / dt : 0.0f;
  }
  return out;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime) {
  // Without a host the step is 0, which leaves the value where it is.
  return SmoothDamp(current, target, velocity, smoothTime, std::numeric_limits<float>::infinity(),
                    GetObjectHost() ? GetObjectHost()->DeltaTime() : 0.0f);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // Flattens both ends: t 0.25 becomes 0.15625, so 0 to 10 gives 1.5625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

}  // namespace engine::Maths

namespace engine::Vec {

float Angle(const glm::vec3& a, const glm::vec3& b) {
  double denom = std::sqrt(static_cast<double>(glm::dot(a, a)) * glm::dot(b, b));
  if (denom < 1e-15) return 0.0f;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  double d = std::clamp(static_cast<double>(glm::dot(a, b)) / denom, -1.0, 1.0);
  return static_cast<float>(std::acos(d) * 57.29577951308232);
}
float Angle(const glm::vec2& a, const glm::vec2& b) { return Angle(glm::vec3(a, 0), glm::vec3(b, 0)); }
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
  float u = Angle(from, to);
  glm::vec3 c = glm::cross(from, to);
  // The axis decides the sign: (1,0,0) to (0,1,0) about (0,0,1) is 90, and the reverse is -90.
  // Parallel and opposite vectors have a zero cross product and count as positive.
  float s = glm::dot(axis, c) >= 0.0f ? 1.0f : -1.0f;
  return u * s;
}
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  glm::vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float dt) {
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) out[i] = Maths::SmoothDamp(current[i], target[i], velocity[i], smoothTime, maxSpeed, dt);
  return out;
}
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Maths::Clamp01(t); }
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& n) {
  float sq = glm::dot(n, n);
  if (sq < 1e-15f) return v;
  // Dividing by the squared length lets n have any length: v (1,2,3) with n (0,2,0) gives (1,0,3).
  return v - n * glm::dot(v, n) / sq;
}
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
  t = Maths::Clamp01(t);
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
  glm::vec3 na = a / la, nb = b / lb;
  float dot = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  glm::vec3 rel = nb - na * dot;
  // rel is the part of nb perpendicular to na. It vanishes for parallel or opposite vectors, which
  // leaves no plane to turn in, so the blend is straight.
  if (glm::length(rel) < 1e-6f) return Lerp(a, b, t);
  rel = glm::normalize(rel);
  return (na * std::cos(theta) + rel * std::sin(theta)) * (la + (lb - la) * t);
}

}  // namespace engine::Vec

namespace engine::Quat {

glm::quat Euler(float x, float y, float z) { return EulerToQuat({x, y, z}); }
glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  glm::vec3 a = Vec::Normalize(axis);
  if (a == glm::vec3(0.0f)) return identity();
  return glm::angleAxis(glm::radians(degrees), a);
}
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  glm::vec3 f = Vec::Normalize(forward);
  if (f == glm::vec3(0.0f)) return identity();
  glm::vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Forward parallel to up: pick any right axis.
    r = glm::cross(glm::vec3(1, 0, 0), f);
    // Reached when forward lies along the x axis, where the first substitute gives zero as well.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
  }
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, Maths::Clamp01(t)); }
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
  t = Maths::Clamp01(t);
  // b and -b are the same rotation; picking the sign nearer to a blends along the shorter way.
  glm::quat bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(a * (1 - t) + bb * t);
}
float Angle(const glm::quat& a, const glm::quat& b) {
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // Near 1 acos magnifies rounding noise, so rotations less than about 0.16 degrees apart count as
  // equal. RotateTowards relies on this exact 0 to avoid its division and returns the target.
  return d > 1.0f - 1e-6f ? 0.0f : glm::degrees(std::acos(d) * 2.0f);
}
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 a = Vec::Normalize(from), b = Vec::Normalize(to);
  if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) return identity();
  return glm::rotation(a, b);
}

}  // namespace engine::Quat
