#pragma once
// Animation curves and colour gradients: value tables that components keep in
// their scene data and evaluate at a time (custom tween eases, fades, sizes
// over a lifetime, ...).
#include <initializer_list>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Reflection.h"

namespace engine {

// What a curve answers before its first key or after its last.
enum class WrapMode : int {
  Default = 0,  // as Clamp
  Clamp = 1,    // the first or last key's value
  Loop = 2,     // the key range repeats
  PingPong = 4, // the key range repeats, every other pass backwards
  ClampForever = 8,
};

// One key of a curve. The tangents are slopes (value per unit of time) on each
// side of the key; an infinite tangent makes the curve hold the left key's value
// until the next key (a step).
struct Keyframe {
  KELVOR_STRUCT(Keyframe)
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  Keyframe() = default;
  Keyframe(float t, float v, float in = 0.0f, float out = 0.0f) : time(t), value(v), inTangent(in), outTangent(out) {}
};

// A curve through keys sorted by time, cubic Hermite between neighbours.
// An empty curve answers 0; a single key answers its value everywhere.
class AnimationCurve {
  KELVOR_STRUCT(AnimationCurve)
  std::vector<Keyframe> keys;
  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> k);

  float Evaluate(float time) const;
  int length() const { return static_cast<int>(keys.size()); }
  // Inserts in time order; answers the key's index, or -1 when a key already has that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  void RemoveKey(int index);
  // Time of the last key (0 when empty).
  float lastTime() const { return keys.empty() ? 0.0f : keys.back().time; }

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);
};

// A colour key: rgb of `color` at `time` (0..1); the key's alpha is not used.
struct GradientColorKey {
  KELVOR_STRUCT(GradientColorKey)
  glm::vec4 color{1.0f};
  float time = 0.0f;
  GradientColorKey() = default;
  GradientColorKey(const glm::vec4& c, float t) : color(c), time(t) {}
};

struct GradientAlphaKey {
  KELVOR_STRUCT(GradientAlphaKey)
  float alpha = 1.0f;
  float time = 0.0f;
  GradientAlphaKey() = default;
  GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
};

enum class GradientMode : int {
  Blend = 0,  // linear between neighbouring keys
  Fixed = 1,  // the colour of the first key at or after the time
};

// Colour and alpha keys evaluated separately and combined. No colour keys give
// white, no alpha keys give alpha 1; times outside the keys take the end keys.
class Gradient {
  KELVOR_STRUCT(Gradient)
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  GradientMode mode = GradientMode::Blend;

  Gradient() = default;
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  // rgba at t (clamped to 0..1).
  glm::vec4 Evaluate(float t) const;
};

}  // namespace engine
