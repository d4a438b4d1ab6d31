// Ease values at known points, the stored integer values, and animation
// curves and gradients at known points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EvaluateEase;

namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, ValuesAtKnownPoints) {
  const float pi = 3.14159265f;
  // The in-out rows at 0.25 are half the in ease at 0.5: InBounce gives 0.234375, so InOutBounce
  // gives 0.1171875. An out ease is the in ease mirrored, 1 - in(1 - t), which is why the pairs at
  // 0.5 add up to 1.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(pi / 4)},
      {Ease::OutSine, 0.5f, std::sin(pi / 4)},
      {Ease::InOutSine, 0.25f, (1.0f - std::cos(pi / 4)) / 2},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InOutCirc, 0.25f, (1.0f - std::sqrt(0.75f)) / 2},
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {Ease::OutBack, 0.5f, 1.0f - 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::Unset, 0.5f, 0.75f},  // the default ease: OutQuad
  };
  for (const auto& c : cases)
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f) << engine::EnumName(c.ease) << " at " << c.t;
}

// The loop walks the stored integers from Unset (0) to InOutBounce (31), so it needs the enum to
// stay without gaps in that range. The time clamps are compared exactly, since a clamped time has
// to give the very same result as the end itself.
TEST(Ease, EveryEaseRunsFromZeroToOneAndClampsTime) {
  for (int v = 0; v <= static_cast<int>(Ease::InOutBounce); ++v) {
    Ease e = static_cast<Ease>(v);
    EXPECT_NEAR(EvaluateEase(e, 0.0f), 0.0f, 1e-5f) << engine::EnumName(e);
    EXPECT_NEAR(EvaluateEase(e, 1.0f), 1.0f, 1e-5f) << engine::EnumName(e);
    EXPECT_EQ(EvaluateEase(e, -3.0f), EvaluateEase(e, 0.0f)) << engine::EnumName(e);
    EXPECT_EQ(EvaluateEase(e, 7.0f), EvaluateEase(e, 1.0f)) << engine::EnumName(e);
  }
  // NaN fails every ordered comparison, so it can slip through a simple clamp; the ease has to
  // answer 0 and not pass NaN on to a target.
  EXPECT_EQ(EvaluateEase(Ease::OutQuad, std::nanf("")), 0.0f);
}

TEST(Ease, OvershootAmplitudeAndPeriodParameters) {
  // A larger overshoot goes further past the end.
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.6f, 3.0f), EvaluateEase(Ease::OutBack, 0.6f));
  // With overshoot 0 the back formula (s + 1)t^3 - s t^2 shrinks to t^3, so OutBack equals
  // OutCubic, 0.875 at half time.
  EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 0.0f), EvaluateEase(Ease::OutCubic, 0.5f), 1e-5f);
  // The last argument is the elastic period; another period shifts the wave, so the value at 0.3
  // has to change.
  EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.3f, 1.0f, 0.5f), EvaluateEase(Ease::OutElastic, 0.3f));
}

// Scene data may hold an ease as a bare number, as tween_test.cpp does with 18 for OutExpo.
// Renumbering the enum would silently change the ease of such data, so these values are pinned.
TEST(Ease, StoredIntegersAndNames) {
  EXPECT_EQ(static_cast<int>(Ease::Unset), 0);
  EXPECT_EQ(static_cast<int>(Ease::OutSine), 3);
  EXPECT_EQ(static_cast<int>(Ease::OutQuad), 6);
  EXPECT_EQ(static_cast<int>(Ease::OutExpo), 18);
  EXPECT_EQ(static_cast<int>(Ease::InOutBounce), 31);
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
  EXPECT_EQ(engine::EnumName(Ease::OutExpo), "OutExpo");
  EXPECT_EQ(engine::EnumParse<Ease>("InOutSine"), Ease::InOutSine);
  // The known values have a gap: 37 is accepted though it lies above InOutBounce (31), while 33 is
  // not. One upper bound is therefore not enough as a test.
  EXPECT_TRUE(engine::IsKnownEase(37));
  EXPECT_FALSE(engine::IsKnownEase(33));
  EXPECT_FALSE(engine::IsKnownEase(-1));
}

// ---------------------------------------------------------------- curves
using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

TEST(AnimationCurve, EmptySingleAndLinear) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.3f), 0.0f);
  // A single key has no segment to interpolate, so its value holds for times on both sides of it.
  AnimationCurve one{Keyframe(2.0f, 7.0f)};
  EXPECT_EQ(one.Evaluate(-5.0f), 7.0f);
  EXPECT_EQ(one.Evaluate(9.0f), 7.0f);
  AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
  EXPECT_NEAR(line.Evaluate(0.5f), 2.5f, 1e-5f);
  EXPECT_NEAR(line.Evaluate(1.0f), 5.0f, 1e-5f);
  EXPECT_EQ(line.Evaluate(-1.0f), 0.0f);  // clamped before the first key
  EXPECT_EQ(line.Evaluate(3.0f), 10.0f);  // and after the last
}

TEST(AnimationCurve, HermiteWithTangents) {
  // Flat ends: the smoothstep shape.
  AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-5f);  // 3t^2 - 2t^3
  // An out-tangent of 4 at the first key: h10(0.5) * 4 = 0.125 * 4 added to 0.5.
  AnimationCurve steep{Keyframe(0.0f, 0.0f, 0.0f, 4.0f), Keyframe(1.0f, 1.0f, 0.0f, 0.0f)};
  EXPECT_NEAR(steep.Evaluate(0.5f), 1.0f, 1e-5f);
  // An infinite tangent holds the left value until the next key.
  AnimationCurve step{Keyframe(0.0f, 1.0f, 0.0f, INFINITY), Keyframe(1.0f, 5.0f)};
  // The left value is held right up to the next key, and that key's own value counts from exactly
  // its time.
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, WrapModes) {
  AnimationCurve c = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  c.postWrapMode = WrapMode::Loop;
  EXPECT_NEAR(c.Evaluate(1.25f), 0.25f, 1e-5f);
  c.postWrapMode = WrapMode::PingPong;
  EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5f);
  EXPECT_NEAR(c.Evaluate(2.25f), 0.25f, 1e-5f);
  c.preWrapMode = WrapMode::Loop;
  EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-5f);
  c.preWrapMode = WrapMode::Clamp;
  EXPECT_EQ(c.Evaluate(-0.25f), 0.0f);
}

TEST(AnimationCurve, KeysOutOfOrderAndEditing) {
  AnimationCurve c;
  // Assigning keys directly bypasses AddKey, so Evaluate has to cope with unsorted keys. The
  // tangents of 10 match the slope from (0, 0) to (1, 10), which makes the segment straight and
  // gives 5 at the middle.
  c.keys = {Keyframe(1.0f, 10.0f, 10.0f, 10.0f), Keyframe(0.0f, 0.0f, 10.0f, 10.0f)};  // as data may give them
  EXPECT_NEAR(c.Evaluate(0.5f), 5.0f, 1e-4f);
  AnimationCurve d;
  EXPECT_EQ(d.AddKey(1.0f, 1.0f), 0);
  // AddKey returns the index where the key lands in time order: time 0 sorts before time 1, so the
  // second key also gets index 0 and pushes the first to index 1.
  EXPECT_EQ(d.AddKey(0.0f, 0.0f), 0);
  EXPECT_EQ(d.AddKey(1.0f, 3.0f), -1);  // a key already has that time
  EXPECT_EQ(d.length(), 2);
  EXPECT_EQ(d.lastTime(), 1.0f);
  d.RemoveKey(0);
  d.RemoveKey(5);  // out of range: nothing
  // Only the key at time 1 is left, so its value holds everywhere. The result 1 also shows that
  // the refused AddKey did not overwrite it with 3.
  EXPECT_EQ(d.Evaluate(0.0f), 1.0f);
}

// ---------------------------------------------------------------- gradients
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;

TEST(Gradient, BlendFixedAndDefaults) {
  Gradient g;
  EXPECT_EQ(g.Evaluate(0.4f), glm::vec4(1.0f));  // no keys: opaque white
  g.SetKeys({GradientColorKey({1, 0, 0, 1}, 0.0f), GradientColorKey({0, 0, 1, 1}, 1.0f)},
            {GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(0.0f, 0.5f)});
  // Colour and alpha are separate tracks with their own key times. At 0.25 the colour is a quarter
  // of the way from red to blue, while alpha is half way from 1 to 0 because its last key is at
  // 0.5.
  glm::vec4 mid = g.Evaluate(0.25f);
  EXPECT_NEAR(mid.r, 0.75f, 1e-5f);
  EXPECT_NEAR(mid.b, 0.25f, 1e-5f);
  EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
  EXPECT_EQ(g.Evaluate(0.9f).a, 0.0f);       // after the last alpha key
  EXPECT_EQ(g.Evaluate(-2.0f), glm::vec4(1, 0, 0, 1));  // time clamped
  g.mode = engine::GradientMode::Fixed;
  EXPECT_EQ(g.Evaluate(0.25f), glm::vec4(0, 0, 1, 0));  // the keys at or after the time
  EXPECT_EQ(g.Evaluate(0.0f), glm::vec4(1, 0, 0, 1));
}

TEST(Gradient, ColourKeysOutOfOrder) {
  Gradient g;
  // Read in time order this is black at 0 and green at 1, so the middle has green 0.5 although the
  // list starts with the later key.
  g.colorKeys = {GradientColorKey({0, 1, 0, 1}, 1.0f), GradientColorKey({0, 0, 0, 1}, 0.0f)};
  EXPECT_NEAR(g.Evaluate(0.5f).g, 0.5f, 1e-5f);
}

}  // namespace
