/*
 * Provides the small scalar helpers inline and declares the longer vector and rotation functions.
 * The angle helpers build on each other: Repeat wraps a value, DeltaAngle uses it to find the
 * shorter turn, and LerpAngle and MoveTowardsAngle add part of that turn to the start angle. Their
 * results are therefore not wrapped back into 0 to 360.
 */
#pragma once
// Scalar and vector helpers with the engine's conventions.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::Maths {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.401298e-45f;

// NaN fails both comparisons and is returned unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a falling range: a 10, b 0, v 7.5 gives 0.25. Equal ends give 0 instead of a
// division by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp catches
// rounding at the ends; length must be above 0.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Rises to length and falls back over a period of twice the length: t 7 with length 5 gives 3.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Result lies above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is -20.
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
// From 350 to 10 at t 1 this returns 370, not 10.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  // Returns the target as given only when strictly within reach. Otherwise the step runs on from
  // current: 350 towards 10 by 5 gives 355, and by exactly 20 gives 370.
  if (-maxDelta < d && d < maxDelta) return target;
  return MoveTowards(current, current + d, maxDelta);
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude. The Epsilon term keeps it above zero, without
  // which the strict comparison would call 0 and 0 different.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
// Half to even, clamped to the int range, NaN 0 (one rule for the game: Rounding.cpp).
int RoundToInt(float f);
// Rounds towards negative infinity, so -0.5 gives -1. Unlike RoundToInt there is no clamp: the
// value must fit an int.
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
float SmoothDamp(float current, float target, float& velocity, float smoothTime);  // Time.deltaTime
float SmoothStep(float from, float to, float t);

}  // namespace engine::Maths

namespace engine::Vec {

// Zero at length <= 1e-5.
inline glm::vec3 Normalize(const glm::vec3& v) {
  float m = glm::length(v);
  return m > 1e-5f ? v / m : glm::vec3(0.0f);
}
inline glm::vec2 Normalize(const glm::vec2& v) {
  float m = glm::length(v);
  return m > 1e-5f ? v / m : glm::vec2(0.0f);
}
// Degrees between two vectors; 0 when |a|·|b| < 1e-15.
float Angle(const glm::vec3& a, const glm::vec3& b);
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
float Angle(const glm::vec2& a, const glm::vec2& b);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);  // t clamped
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal);
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);

}  // namespace engine::Vec

namespace engine::Quat {
glm::quat Euler(float x, float y, float z);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);  // t clamped
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
float Angle(const glm::quat& a, const glm::quat& b);
inline glm::quat identity() { return glm::quat(1, 0, 0, 0); }
}  // namespace engine::Quat
