/*
 * Turns an elapsed fraction into an eased one. EvaluateEase clamps the fraction, fills in defaults
 * for the Back and Elastic parameters, and picks the formula by enum value. The Sine, power, Circ
 * and Bounce families go to tweeny, run from 0 to 1 so that its result is the fraction itself;
 * Expo, Back and Elastic use the local functions. The local functions rely on that clamping and on
 * those defaults and do not check their parameters again.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include <tweeny/easing.h>

#include "engine/core/Reflection.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
using E = tweeny::easing;

// Expo with exact ends (the plain formula misses 0 and 1 by 2^-10).
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
// Only the end at 1 needs a test: at 0 the power is 1 and the result is exactly 0.
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
// Two half-height Expo curves that meet at 0.5, where both powers are 1 and either side gives 0.5.
// At t = 0.25 the result is 0.5 * 2^-5 = 0.015625.
float InOutExpo(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
}

// Back and Elastic take their overshoot, amplitude and period from the tween.
float InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }
// InBack turned half round: equals 1 - InBack(1 - t). With s = 1.70158, t = 0.5 gives about 1.088,
// already past the target.
float OutBack(float t, float s) {
  t -= 1.0f;
  return t * t * ((s + 1.0f) * t + s) + 1.0f;
}
// Each half is drawn at half height, which would also halve the overshoot, so s is enlarged first.
// The default 1.70158 becomes about 2.595, and the dip stays near 0.1, as in InBack.
float InOutBack(float t, float s) {
  s *= 1.525f;
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
  t -= 2.0f;
  return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

// Phase offset so that the wave starts at 0 for amplitude a and period p.
float ElasticPhase(float a, float p) { return a <= 1.0f ? p / 4.0f : p / (2.0f * kPi) * std::asin(1.0f / a); }
// A sine wave that grows by powers of two towards the end. The phase makes the wave reach exactly
// 1 at t = 1, but at t = 0 the formula can still be off by a small remainder, hence the early
// returns. With a = 1 and p = 0.3, t = 0.5 gives -0.015625.
float InElastic(float t, float a, float p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  float s = ElasticPhase(a, p);
  t -= 1.0f;
  return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p));
}
// Here the wave fades out around 1. With a = 1 and p = 0.3, t = 0.15 is a crest at about 1.354 and
// t = 0.3 a trough at 0.875.
float OutElastic(float t, float a, float p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  float s = ElasticPhase(a, p);
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) + 1.0f;
}
float InOutElastic(float t, float a, float p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  float s = ElasticPhase(a, p);
  // Now -1..1, with the middle of the tween at 0. The phase makes both branches give 0.5 there, so
  // the halves join without a jump.
  t = t * 2.0f - 1.0f;
  if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p));
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) * 0.5f + 1.0f;
}

// Run once during static initialisation for its side effect; the bool itself is not read. A new
// ease needs a line here, a case in EvaluateEase and, if it lies past InOutBounce, a change in
// IsKnownEase.
[[maybe_unused]] const bool registered = [] {
  RegisterEnum<Ease>("Ease", {{"Unset", Ease::Unset},
                              {"Linear", Ease::Linear},
                              {"InSine", Ease::InSine},
                              {"OutSine", Ease::OutSine},
                              {"InOutSine", Ease::InOutSine},
                              {"InQuad", Ease::InQuad},
                              {"OutQuad", Ease::OutQuad},
                              {"InOutQuad", Ease::InOutQuad},
                              {"InCubic", Ease::InCubic},
                              {"OutCubic", Ease::OutCubic},
                              {"InOutCubic", Ease::InOutCubic},
                              {"InQuart", Ease::InQuart},
                              {"OutQuart", Ease::OutQuart},
                              {"InOutQuart", Ease::InOutQuart},
                              {"InQuint", Ease::InQuint},
                              {"OutQuint", Ease::OutQuint},
                              {"InOutQuint", Ease::InOutQuint},
                              {"InExpo", Ease::InExpo},
                              {"OutExpo", Ease::OutExpo},
                              {"InOutExpo", Ease::InOutExpo},
                              {"InCirc", Ease::InCirc},
                              {"OutCirc", Ease::OutCirc},
                              {"InOutCirc", Ease::InOutCirc},
                              {"InElastic", Ease::InElastic},
                              {"OutElastic", Ease::OutElastic},
                              {"InOutElastic", Ease::InOutElastic},
                              {"InBack", Ease::InBack},
                              {"OutBack", Ease::OutBack},
                              {"InOutBack", Ease::InOutBack},
                              {"InBounce", Ease::InBounce},
                              {"OutBounce", Ease::OutBounce},
                              {"InOutBounce", Ease::InOutBounce},
                              {"INTERNAL_Zero", Ease::INTERNAL_Zero},
                              {"INTERNAL_Custom", Ease::INTERNAL_Custom}});
  return true;
}();

}  // namespace

// Takes a plain integer, so a raw value can be tested before it is treated as an Ease. Negative
// values, 32..35 and anything above 37 are refused.
bool IsKnownEase(int value) {
  return (value >= static_cast<int>(Ease::Unset) && value <= static_cast<int>(Ease::InOutBounce)) ||
         value == static_cast<int>(Ease::INTERNAL_Zero) || value == static_cast<int>(Ease::INTERNAL_Custom);
}

float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
  if (!(t > 0.0f)) t = 0.0f;  // NaN too
  if (t > 1.0f) t = 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
    // Unset shares the OutQuad case, so a change of kDefaultEase has to be repeated here and in
    // the final return.
    case Ease::Unset:
    case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuart: return E::quarticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuart: return E::quarticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuart: return E::quarticInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuint: return E::quinticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuint: return E::quinticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuint: return E::quinticInOut.run(t, 0.0f, 1.0f);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return OutExpo(t);
    case Ease::InOutExpo: return InOutExpo(t);
    case Ease::InCirc: return E::circularIn.run(t, 0.0f, 1.0f);
    case Ease::OutCirc: return E::circularOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCirc: return E::circularInOut.run(t, 0.0f, 1.0f);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: {
      // ElasticPhase takes the arcsine of 1 / a, which has no real value for an amplitude between
      // 0 and 1. Raising to 1 also covers the default argument of -1.
      float a = overshootOrAmplitude < 1.0f ? 1.0f : overshootOrAmplitude;
      float p = period > 0.0f ? period : (ease == Ease::InOutElastic ? 0.45f : 0.3f);
      if (ease == Ease::InElastic) return InElastic(t, a, p);
      if (ease == Ease::OutElastic) return OutElastic(t, a, p);
      return InOutElastic(t, a, p);
    }
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack: {
      // Only negative values mean the default. An overshoot of 0 is kept and makes Back a plain
      // cubic: InBack(0.5, 0) is 0.125.
      float s = overshootOrAmplitude < 0.0f ? kDefaultOvershoot : overshootOrAmplitude;
      if (ease == Ease::InBack) return InBack(t, s);
      if (ease == Ease::OutBack) return OutBack(t, s);
      return InOutBack(t, s);
    }
    case Ease::InBounce: return E::bounceIn.run(t, 0.0f, 1.0f);
    case Ease::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBounce: return E::bounceInOut.run(t, 0.0f, 1.0f);
    // Answers 1 even at t = 0, so the value is at its end from the first evaluation.
    case Ease::INTERNAL_Zero: return 1.0f;
    case Ease::INTERNAL_Custom: return t;
  }
  // Reached by values that have no case, such as 32..35 cast from stored data.
  return E::quadraticOut.run(t, 0.0f, 1.0f);
}

}  // namespace engine
