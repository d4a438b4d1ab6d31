/*
 * Turns each transform or UI rectangle call into a TweenSpec and passes it to detail::CreateTween,
 * whose handle goes back to the caller. Position, scale and rectangle calls meet in Vector, Euler
 * rotations in Rotation and quaternion rotations in RotationQuat; look-at and shake fill a spec
 * themselves because they need fields the helpers do not take. Every path first tests the
 * transform, and a null one gives an error log and an empty handle. The functions here do not read
 * or move the transform: the spec carries only the pointer, the end value and the settings.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Log.h"
#include "engine/tween/detail/TweenInternal.h"

namespace engine {

using detail::TweenKind;
using detail::TweenSpec;

namespace {

// what is the name of the public function, so the log points at the call the game made and not at
// a shared helper. Callers return {} on false; that handle has generation 0, so settings chained
// on it do nothing.
bool Check(const Transform* t, const char* what) {
  if (t) return true;
  Debug::LogError(std::string(what) + ": the transform is null; no tween is made");
  return false;
}

// mask has one bit per axis, bit 0 for x, so 1, 2 and 4 stand for x, y and z and 0xF for all.
// components is the size of the whole property (3 for positions and scale, 2 for rectangles) and
// stays the same when only one axis is tweened.
Tween Vector(TweenKind kind, Transform* t, const glm::vec4& end, uint8_t mask, int components, float duration,
             bool snapping, const char* what) {
  if (!Check(t, what)) return {};
  TweenSpec s;
  s.kind = kind;
  s.target = t;
  s.end = end;
  s.axisMask = mask;
  s.components = components;
  s.duration = duration;
  s.snapping = snapping;
  return detail::CreateTween(s);
}

// The angles stay Euler degrees in the spec. A quaternion could not hold them: a turn of 720
// degrees would become no turn at all, which would defeat FastBeyond360 and the additive modes.
Tween Rotation(TweenKind kind, Transform* t, const glm::vec3& end, float duration, RotateMode mode, const char* what) {
  if (!Check(t, what)) return {};
  TweenSpec s;
  s.kind = kind;
  s.target = t;
  s.end = glm::vec4(end, 0.0f);
  s.rotateMode = mode;
  s.duration = duration;
  return detail::CreateTween(s);
}

Tween RotationQuat(TweenKind kind, Transform* t, const glm::quat& end, float duration, const char* what) {
  if (!Check(t, what)) return {};
  TweenSpec s;
  s.kind = kind;
  s.target = t;
  // Only a unit quaternion is a pure rotation, and callers may pass one of another length: w = 2
  // with x, y, z = 0 becomes w = 1. glm turns a zero-length quaternion into the identity.
  s.qEnd = glm::normalize(end);
  s.duration = duration;
  return detail::CreateTween(s);
}

// The zeros are fillers, not end values, so the caller must pair the result with the mask of the
// same axis: Axis(1, 5) gives (0, 5, 0, 0) and goes with mask 2. axis must be 0 to 3.
glm::vec4 Axis(int axis, float v) {
  glm::vec4 e(0.0f);
  e[axis] = v;
  return e;
}

}  // namespace

Tween TweenPosition(Transform* t, const glm::vec3& end, float duration, bool snapping) {
  return Vector(TweenKind::Position, t, glm::vec4(end, 0), 0xF, 3, duration, snapping, "TweenPosition");
}
Tween TweenPositionX(Transform* t, float end, float duration, bool snapping) {
  return Vector(TweenKind::Position, t, Axis(0, end), 1, 3, duration, snapping, "TweenPositionX");
}
Tween TweenPositionY(Transform* t, float end, float duration, bool snapping) {
  return Vector(TweenKind::Position, t, Axis(1, end), 2, 3, duration, snapping, "TweenPositionY");
}
Tween TweenPositionZ(Transform* t, float end, float duration, bool snapping) {
  return Vector(TweenKind::Position, t, Axis(2, end), 4, 3, duration, snapping, "TweenPositionZ");
}
Tween TweenLocalPosition(Transform* t, const glm::vec3& end, float duration, bool snapping) {
  return Vector(TweenKind::LocalPosition, t, glm::vec4(end, 0), 0xF, 3, duration, snapping, "TweenLocalPosition");
}
Tween TweenLocalPositionX(Transform* t, float end, float duration, bool snapping) {
  return Vector(TweenKind::LocalPosition, t, Axis(0, end), 1, 3, duration, snapping, "TweenLocalPositionX");
}
Tween TweenLocalPositionY(Transform* t, float end, float duration, bool snapping) {
  return Vector(TweenKind::LocalPosition, t, Axis(1, end), 2, 3, duration, snapping, "TweenLocalPositionY");
}
Tween TweenLocalPositionZ(Transform* t, float end, float duration, bool snapping) {
  return Vector(TweenKind::LocalPosition, t, Axis(2, end), 4, 3, duration, snapping, "TweenLocalPositionZ");
}

// There is no snapping parameter for scale, so false is passed; SetSnapping on the handle can
// still turn it on.
Tween TweenLocalScale(Transform* t, const glm::vec3& end, float duration) {
  return Vector(TweenKind::LocalScale, t, glm::vec4(end, 0), 0xF, 3, duration, false, "TweenLocalScale");
}
Tween TweenLocalScale(Transform* t, float end, float duration) {
  // The explicit vec3 selects the other overload; passing the float on would make this function
  // call itself. An end of 2 becomes (2, 2, 2).
  return TweenLocalScale(t, glm::vec3(end), duration);
}

Tween TweenRotation(Transform* t, const glm::vec3& end, float duration, RotateMode mode) {
  return Rotation(TweenKind::Rotation, t, end, duration, mode, "TweenRotation");
}
Tween TweenLocalRotation(Transform* t, const glm::vec3& end, float duration, RotateMode mode) {
  return Rotation(TweenKind::LocalRotation, t, end, duration, mode, "TweenLocalRotation");
}
// Takes no RotateMode, since a quaternion says where to end but not how many turns to make on the
// way.
Tween TweenRotation(Transform* t, const glm::quat& end, float duration) {
  return RotationQuat(TweenKind::RotationQuat, t, end, duration, "TweenRotation");
}
Tween TweenLocalRotation(Transform* t, const glm::quat& end, float duration) {
  return RotationQuat(TweenKind::LocalRotationQuat, t, end, duration, "TweenLocalRotation");
}
Tween TweenLookAt(Transform* t, const glm::vec3& towards, float duration, const glm::vec3& up) {
  if (!Check(t, "TweenLookAt")) return {};
  TweenSpec s;
  s.kind = TweenKind::LookAt;
  s.target = t;
  // For this kind, end is a world point to face, not a rotation, and strength carries the up
  // vector instead of a shake size.
  s.end = glm::vec4(towards, 0.0f);
  s.strength = up;
  s.duration = duration;
  return detail::CreateTween(s);
}

Tween ShakePosition(Transform* t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
  if (!Check(t, "ShakePosition")) return {};
  TweenSpec s;
  s.kind = TweenKind::ShakePosition;
  s.target = t;
  s.duration = duration;
  s.strength = strength;
  s.vibrato = vibrato;
  s.randomness = randomness;
  s.snapping = snapping;
  s.fadeOut = fadeOut;
  // Replaces the library default OutQuad, so that the shake runs evenly over its duration. SetEase
  // on the handle can still change it.
  s.ease = Ease::Linear;
  return detail::CreateTween(s);
}
// Only this overload has a default strength, so a call such as ShakePosition(t, 1.0f) lands here
// and shakes equally on the three axes.
Tween ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  return ShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}

// The rectangle is passed on as a plain Transform pointer, and the kind tells which property is
// meant. With components at 2, the two zeros added to end are only padding.
Tween TweenAnchoredPosition(RectTransform* t, const glm::vec2& end, float duration, bool snapping) {
  return Vector(TweenKind::AnchoredPosition, t, glm::vec4(end, 0, 0), 0xF, 2, duration, snapping,
                "TweenAnchoredPosition");
}
Tween TweenAnchoredPositionX(RectTransform* t, float end, float duration, bool snapping) {
  return Vector(TweenKind::AnchoredPosition, t, Axis(0, end), 1, 2, duration, snapping, "TweenAnchoredPositionX");
}
Tween TweenAnchoredPositionY(RectTransform* t, float end, float duration, bool snapping) {
  return Vector(TweenKind::AnchoredPosition, t, Axis(1, end), 2, 2, duration, snapping, "TweenAnchoredPositionY");
}
Tween TweenSizeDelta(RectTransform* t, const glm::vec2& end, float duration, bool snapping) {
  return Vector(TweenKind::SizeDelta, t, glm::vec4(end, 0, 0), 0xF, 2, duration, snapping, "TweenSizeDelta");
}

}  // namespace engine
