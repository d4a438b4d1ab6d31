/*
 * Evaluates animation curves and colour gradients from lists of timed keys. Both work on keys in
 * time order, but the lists are public and may be filled in any order, so each evaluation checks
 * the order and sorts a copy when needed, leaving the stored keys alone. A curve first wraps or
 * clamps the time into its key range, then finds the two keys around it and blends them with
 * Hermite. A gradient runs one shared template over its colour keys and again over its alpha keys.
 */
#include "engine/tween/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.h"

namespace engine {

KELVOR_REGISTER_AS(Keyframe, "Keyframe") {
  r.Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent);
}
KELVOR_REGISTER_AS(AnimationCurve, "AnimationCurve") {
  r.Field("keys", &AnimationCurve::keys)
      .Field("preWrapMode", &AnimationCurve::preWrapMode)
      .Field("postWrapMode", &AnimationCurve::postWrapMode);
}
KELVOR_REGISTER_AS(GradientColorKey, "GradientColorKey") {
  r.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time);
}
KELVOR_REGISTER_AS(GradientAlphaKey, "GradientAlphaKey") {
  r.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time);
}
KELVOR_REGISTER_AS(Gradient, "Gradient") {
  r.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys).Field("mode", &Gradient::mode);
}

namespace {
// The bool exists only to run the lambda during static initialisation, which puts the enum names
// in the registry.
[[maybe_unused]] const bool enumsRegistered = [] {
  RegisterEnum<WrapMode>("WrapMode", {{"Default", WrapMode::Default},
                                      {"Clamp", WrapMode::Clamp},
                                      {"Loop", WrapMode::Loop},
                                      {"PingPong", WrapMode::PingPong},
                                      {"ClampForever", WrapMode::ClampForever}});
  RegisterEnum<GradientMode>("GradientMode", {{"Blend", GradientMode::Blend}, {"Fixed", GradientMode::Fixed}});
  return true;
}();

// Cubic between two keys. The tangents are slopes per unit of time, so they are multiplied by dt
// to fit t, which runs 0..1. From (0, 0) to (2, 10) with flat tangents, time 0.5 gives t = 0.25,
// h01 = 0.15625 and a value of 1.5625.
float Hermite(const Keyframe& a, const Keyframe& b, float time) {
  float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  // An infinite tangent would turn the sum below into infinity or NaN; either one makes the
  // segment a step.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  float t = (time - a.time) / dt;
  float t2 = t * t, t3 = t2 * t;
  float h00 = 2 * t3 - 3 * t2 + 1;
  float h10 = t3 - 2 * t2 + t;
  float h01 = -2 * t3 + 3 * t2;
  float h11 = t3 - t2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float EvaluateSorted(const std::vector<Keyframe>& keys, WrapMode pre, WrapMode post, float time) {
  if (keys.empty()) return 0.0f;
  if (keys.size() == 1) return keys[0].value;
  const float t0 = keys.front().time, t1 = keys.back().time;
  const float len = t1 - t0;
  // Only times strictly outside the range wrap, so a looping curve still answers its last key's
  // value exactly at t1. With keys from 1 to 3, time 3.5 becomes 1.5 under Loop and 2.5 under
  // PingPong.
  if (time < t0 || time > t1) {
    WrapMode w = time < t0 ? pre : post;
    if (len > 0.0f && w == WrapMode::Loop) {
      time = t0 + Maths::Repeat(time - t0, len);
    } else if (len > 0.0f && w == WrapMode::PingPong) {
      time = t0 + Maths::PingPong(time - t0, len);
    } else {
      return time < t0 ? keys.front().value : keys.back().value;
    }
  }
  // First key strictly after time; the segment is [it-1, it].
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (it == keys.begin()) return keys.front().value;
  // Reached when time equals the last key's time, and for NaN, which compares as before no key.
  // Without it the next line would read past the end.
  if (it == keys.end()) return keys.back().value;
  return Hermite(*(it - 1), *it, time);
}

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

// The stable sort keeps keys with equal times in the order given.
AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> k) : keys(k) {
  std::stable_sort(keys.begin(), keys.end(), ByTime);
}

float AnimationCurve::Evaluate(float time) const {
  if (std::is_sorted(keys.begin(), keys.end(), ByTime)) return EvaluateSorted(keys, preWrapMode, postWrapMode, time);
  // Keys set from data out of order: evaluate a sorted copy.
  std::vector<Keyframe> sorted = keys;
  std::stable_sort(sorted.begin(), sorted.end(), ByTime);
  return EvaluateSorted(sorted, preWrapMode, postWrapMode, time);
}

// The binary search needs keys already in time order. With keys at 0, 1 and 3, adding time 2
// answers index 2, while adding time 1 answers -1 and changes nothing. Indices of later keys move
// up by one.
int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys.begin(), keys.end(), key, ByTime);
  if (it != keys.end() && it->time == key.time) return -1;
  it = keys.insert(it, key);
  return static_cast<int>(it - keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys.erase(keys.begin() + index);
}

// With both inner tangents equal to the slope, the cubic reduces to a straight line. Equal times
// would divide by zero, so the slope is then 0.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve{Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{Keyframe(t0, v0, 0.0f, 0.0f), Keyframe(t1, v1, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve{Keyframe(t0, value), Keyframe(t1, value)};
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  colorKeys = std::move(colors);
  alphaKeys = std::move(alphas);
}

namespace {
template <class K, class V, class Get>
V EvaluateKeys(const std::vector<K>& given, GradientMode mode, float t, V fallback, Get get) {
  if (given.empty()) return fallback;
  auto byTime = [](const K& a, const K& b) { return a.time < b.time; };
  std::vector<K> sorted;
  if (!std::is_sorted(given.begin(), given.end(), byTime)) {  // keys set from data out of order
    sorted = given;
    std::stable_sort(sorted.begin(), sorted.end(), byTime);
  }
  // The copy stays empty when the given keys were already in order, so the common case copies
  // nothing.
  const std::vector<K>& keys = sorted.empty() ? given : sorted;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  // Stops at the first key at or after t. The two returns above put t strictly between the end
  // keys, so i stays in range and i - 1 exists.
  size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  const K& b = keys[i];
  const K& a = keys[i - 1];
  if (mode == GradientMode::Fixed) return get(b);
  float span = b.time - a.time;
  // Alpha 1 at time 0 and alpha 0 at time 0.5 give f = 0.5 and alpha 0.5 at t = 0.25; in Fixed
  // mode the answer there is 0.
  float f = span > 0.0f ? (t - a.time) / span : 1.0f;
  return get(a) + (get(b) - get(a)) * f;
}
}  // namespace

glm::vec4 Gradient::Evaluate(float t) const {
  t = Maths::Clamp01(t);
  glm::vec3 rgb = EvaluateKeys(colorKeys, mode, t, glm::vec3(1.0f),
                               [](const GradientColorKey& k) { return glm::vec3(k.color); });
  float a = EvaluateKeys(alphaKeys, mode, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return glm::vec4(rgb, a);
}

}  // namespace engine
