#pragma once
// Between the tween manager and the files that create its built-in kinds.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace engine::detail {

enum class TweenKind : uint8_t {
  Value,              // getter and setter
  Call,               // delayed call: nothing moves
  Sequence,
  Position,           // world position of a Transform
  LocalPosition,
  LocalScale,
  Rotation,           // world rotation, Euler end and RotateMode
  LocalRotation,
  RotationQuat,       // world rotation, quaternion end, shortest way
  LocalRotationQuat,
  LookAt,             // world rotation toward a point (end.xyz), up in TweenSpec::strength
  ShakePosition,      // local position
  AnchoredPosition,   // RectTransform
  SizeDelta,
};

struct TweenSpec {
  TweenKind kind = TweenKind::Value;
  const Object* target = nullptr;
  glm::vec4 end{0.0f};
  glm::quat qEnd{1.0f, 0.0f, 0.0f, 0.0f};
  float duration = 0.0f;
  uint8_t axisMask = 0xF;  // components written (bit 0 = x); the others keep the live value
  int components = 4;
  RotateMode rotateMode = RotateMode::Fast;
  bool snapping = false;
  Ease ease = Ease::Unset;
  // Shake.
  glm::vec3 strength{1.0f};
  int vibrato = 10;
  float randomness = 90.0f;
  bool fadeOut = true;
};

Tween CreateTween(const TweenSpec& spec);

}  // namespace engine::detail
