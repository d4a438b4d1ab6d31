#pragma once
// Ease functions of the tween library. An ease maps the elapsed fraction of a
// tween (0..1) to the fraction of the way its value has gone; Back and Elastic
// may leave 0..1 on the way.
//
// The integer values are the ones stored in scene data (0 = unset, which the
// game reads as "use the tween's curve"; 3 = OutSine; 18 = OutExpo), so they
// must never be renumbered. The names are registered for data and logs.
//
// The library's default ease is OutQuad: a tween whose ease is not set (or set
// to Unset) moves with OutQuad.

namespace engine {

enum class Ease : int {
  Unset = 0,
  Linear = 1,
  InSine = 2,
  OutSine = 3,
  InOutSine = 4,
  InQuad = 5,
  OutQuad = 6,
  InOutQuad = 7,
  InCubic = 8,
  OutCubic = 9,
  InOutCubic = 10,
  InQuart = 11,
  OutQuart = 12,
  InOutQuart = 13,
  InQuint = 14,
  OutQuint = 15,
  InOutQuint = 16,
  InExpo = 17,
  OutExpo = 18,
  InOutExpo = 19,
  InCirc = 20,
  OutCirc = 21,
  InOutCirc = 22,
  InElastic = 23,
  OutElastic = 24,
  InOutElastic = 25,
  InBack = 26,
  OutBack = 27,
  InOutBack = 28,
  InBounce = 29,
  OutBounce = 30,
  InOutBounce = 31,
  // 32..35 are reserved (not provided); data holding them falls back to the default ease.
  INTERNAL_Zero = 36,    // jumps to the end at once
  INTERNAL_Custom = 37,  // an animation curve or a function given to the tween
};

// The ease used when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Back's default overshoot.
inline constexpr float kDefaultOvershoot = 1.70158f;

// True for the values above that EvaluateEase computes (Unset included, as the default ease).
bool IsKnownEase(int value);

// Eased fraction for elapsed fraction t (clamped to 0..1). overshootOrAmplitude: the
// overshoot of the Back family, the amplitude of the Elastic family (below 1 means 1);
// a negative value takes the family's default (1.70158 for Back, 1 for Elastic).
// period: the Elastic period as a fraction of the duration, 0 for the default
// (0.3, or 0.45 for InOutElastic). Unset and unknown values use kDefaultEase;
// INTERNAL_Custom, which needs a curve, answers t.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = -1.0f, float period = 0.0f);

}  // namespace engine
