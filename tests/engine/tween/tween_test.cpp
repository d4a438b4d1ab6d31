// Tweens driven by the frame loop: timing, loops, delays, real time, kills,
// destroyed targets, ids, delayed calls and sequences.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "support/TestSupport.h"

using engine::Ease;
using engine::LoopType;
using engine::Runtime;
using engine::Tween;
using engine::Tweens;

// Starts a tween when it wakes up in a loaded scene.
class TweenOnAwake : public engine::Behaviour {
  KELVOR_TYPE(TweenOnAwake, engine::Behaviour)
 public:
  // The scene-load test looks for this id to see whether tweens made by the new scene outlive the
  // kill at load. Ten seconds is long enough for it to be still running when checked.
  void Awake() override { engine::TweenLocalScale(transform(), 2.0f, 10.0f).SetId("awake"); }
};
// The scene JSON names this type in its component list; the body is empty because it has no fields
// to load.
KELVOR_REGISTER(TweenOnAwake) {}

// Keeps the tween library's data types as fields set from scene data.
class CurveHolder : public engine::Behaviour {
  KELVOR_TYPE(CurveHolder, engine::Behaviour)
 public:
  engine::AnimationCurve curve;
  engine::Gradient gradient;
  Ease ease = Ease::Unset;
  LoopType loop = LoopType::Restart;
};
// These names are the keys under "fields" in the scene JSON of
// CurvesGradientsAndEasesComeFromSceneData, so they have to match it.
KELVOR_REGISTER(CurveHolder) {
  r.Field("curve", &CurveHolder::curve)
      .Field("gradient", &CurveHolder::gradient)
      .Field("ease", &CurveHolder::ease)
      .Field("loop", &CurveHolder::loop);
}

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct TweenTest : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
  }
  void TearDown() override {
    // Tweens still alive here may hold references to locals of the finished test body, so they are
    // dropped before the world is shut down and no frame runs in between.
    Tweens::Clear();
    Runtime::Shutdown();
  }
  // Steps whole frames for `seconds` of unscaled time.
  static void Run(double seconds) { Runtime::RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }
  static engine::Transform* NewTransform(const char* name = "T") { return engine::GameObject::Create(name)->transform(); }
};

// A float that generic tweens move.
struct Box {
  float value = 0.0f;
  // Counts setter calls, so a test can tell "never written" from "written with the same value".
  int sets = 0;
};
// The tween keeps a reference to the box, so the box has to outlive the tween or the last frame
// that runs it. With the default null target no object's destruction ends the tween.
Tween FloatTween(Box& b, float end, float duration, const engine::Object* target = nullptr) {
  return engine::To(target, [&b] { return b.value; },
                    [&b](float v) {
                      b.value = v;
                      ++b.sets;
                    },
                    end, duration);
}

TEST_F(TweenTest, PositionTweenUsesTheDefaultEaseAndCompletes) {
  auto* t = NewTransform();
  t->position({1, 0, 0});
  int completed = 0, killed = 0;
  Tween tw = engine::TweenPosition(t, {5, 4, 0}, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Run(0.5);
  // OutQuad at half time: 3/4 of the way.
  EXPECT_NEAR(t->position().x, 1 + 4 * 0.75f, 1e-3f);
  EXPECT_NEAR(t->position().y, 4 * 0.75f, 1e-3f);
  EXPECT_TRUE(tw.IsPlaying());
  Run(0.6);
  // The comparison is exact: at 1.1 s the tween has passed its end and must have written the end
  // value itself, not an interpolated one close to it.
  EXPECT_EQ(t->position(), glm::vec3(5, 4, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(tw.IsActive());
  // More frames after the end show that OnComplete does not fire again.
  Run(0.5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, LoopKinds) {
  struct Case {
    LoopType type;
    float at1_25, atEnd;
  };
  // At 1.25 s each tween is a quarter into its second pass. Restart gives 2.5, Yoyo comes back
  // from 10 to 7.5, and Incremental starts the pass at 10 and gives 12.5. After two passes Yoyo is
  // back at 0 and Incremental has reached 20.
  for (Case c : {Case{LoopType::Restart, 2.5f, 10.0f}, Case{LoopType::Yoyo, 7.5f, 0.0f},
                 Case{LoopType::Incremental, 12.5f, 20.0f}}) {
    Box b;
    int steps = 0, completes = 0;
    FloatTween(b, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    Run(1.25);
    EXPECT_NEAR(b.value, c.at1_25, 1e-3f) << engine::EnumName(c.type);
    EXPECT_EQ(steps, 1);
    Run(1.0);
    EXPECT_NEAR(b.value, c.atEnd, 1e-4f) << engine::EnumName(c.type);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1) << "OnComplete only after the last loop";
  }
}

TEST_F(TweenTest, YoyoMirrorsTheEaseOnTheWayBack) {
  Box b;
  FloatTween(b, 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  // Half way back, the mirrored time gives 0.5 * 0.5 = 0.25. Running the ease forward over the
  // return trip would give 1 - 0.25 = 0.75 instead.
  Run(1.5);
  EXPECT_NEAR(b.value, 0.25f, 1e-3f);  // InQuad of the mirrored time 0.5
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  Box b;
  int steps = 0, completes = 0;
  Tween tw = FloatTween(b, 1.0f, 0.5f)
                 .SetLoops(-1, LoopType::Restart)
                 .OnStepComplete([&] { ++steps; })
                 .OnComplete([&] { ++completes; });
  // 2.6 s hold five whole passes of 0.5 s and a part of the sixth.
  Run(2.6);
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(tw.IsActive());
  // An endless tween has no total length, which Duration reports as -1.
  EXPECT_EQ(tw.Duration(), -1.0f);
  tw.Complete();  // no effect on endless loops
  EXPECT_TRUE(tw.IsActive());
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, DelayKeepsTheTweenActiveAndReadsTheStartValueAfterIt) {
  Box b;
  b.value = 1.0f;
  int started = 0;
  Tween tw = FloatTween(b, 3.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f).OnStart([&] { ++started; });
  Run(0.5);
  EXPECT_TRUE(tw.IsActive());
  EXPECT_TRUE(tw.IsPlaying());
  EXPECT_FALSE(tw.IsInitialized());
  EXPECT_EQ(started, 0);
  EXPECT_EQ(b.sets, 0);
  b.value = 2.0f;  // changed during the delay: the tween starts from here
  // The time is now 1.5 s: one second of delay and half of the tween. From 2 to 3 that gives 2.5;
  // a start value read at creation would give 2.
  Run(1.0);
  EXPECT_EQ(started, 1);
  EXPECT_NEAR(b.value, 2.5f, 1e-3f);
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZero) {
  auto* t = NewTransform();
  engine::Time::timeScale(0.0f);
  // SetUpdate(true) puts the tween on unscaled time, so it runs while the time scale is 0.
  Tween real = engine::TweenLocalScale(t, 3.0f, 1.0f).SetUpdate(true);
  Box b;
  Tween scaled = FloatTween(b, 1.0f, 1.0f);
  bool realCall = false, scaledCall = false;
  Tweens::DelayedCall(0.5f, [&] { realCall = true; });  // real time by default
  Tweens::DelayedCall(0.5f, [&] { scaledCall = true; }, false);
  Run(1.1);
  EXPECT_EQ(t->localScale(), glm::vec3(3.0f));
  EXPECT_FALSE(real.IsActive());
  EXPECT_TRUE(realCall);
  EXPECT_EQ(b.value, 0.0f);
  EXPECT_TRUE(scaled.IsActive());
  EXPECT_FALSE(scaledCall);
  // The scaled tween and call have gathered no time so far, so they need their full length from
  // here on; 1.1 s covers both.
  engine::Time::timeScale(1.0f);
  Run(1.1);
  EXPECT_TRUE(scaledCall);
  EXPECT_EQ(b.value, 1.0f);
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
  for (bool complete : {false, true}) {
    Box b;
    int completes = 0, kills = 0;
    Tween tw = FloatTween(b, 10.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Run(0.25);
    float mid = b.value;
    // Kill(true) first writes the end value and fires OnComplete, while a plain Kill leaves the
    // value where it was. Both fire OnKill once.
    tw.Kill(complete);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, complete ? 1 : 0);
    EXPECT_EQ(b.value, complete ? 10.0f : mid);
    Run(0.5);
    EXPECT_EQ(b.value, complete ? 10.0f : mid) << "a killed tween writes nothing more";
    tw.Kill();  // dead handle: nothing
    EXPECT_EQ(kills, 1);
  }
}

TEST_F(TweenTest, CompleteBeforeStartReadsTheStartAndJumpsToTheEnd) {
  Box b;
  b.value = 4.0f;
  int starts = 0, completes = 0;
  Tween tw = FloatTween(b, 2.0f, 1.0f).SetRelative().SetDelay(5.0f).OnStart([&] { ++starts; }).OnComplete([&] {
    ++completes;
  });
  // Complete skips the 5 s delay but still does the start work: it reads the start value 4, adds
  // the relative 2 and fires OnStart once.
  tw.Complete();
  EXPECT_EQ(b.value, 6.0f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenSilently) {
  auto* go = engine::GameObject::Create("Doomed");
  engine::Transform* raw = go->transform();
  int setsAfter = 0, callbacks = 0;
  bool destroyed = false;
  Tween tw = engine::To(raw, [raw] { return raw->localPosition(); },
                        [&, raw](glm::vec3 p) {
                          if (destroyed) ++setsAfter;
                          raw->localPosition(p);
                        },
                        glm::vec3(5, 0, 0), 1.0f)
                 .OnUpdate([&] {
                   if (destroyed) ++callbacks;
                 })
                 .OnComplete([&] { ++callbacks; })
                 .OnKill([&] { ++callbacks; });
  Tween move = engine::TweenPosition(raw, {1, 1, 1}, 1.0f).OnKill([&] { ++callbacks; });
  Run(0.2);
  engine::Object::Destroy(go);
  Runtime::Step();  // the destroy takes effect at the end of this frame
  // Set only after the step, because the target lives until the end of that frame and the tween
  // may still write to it during it.
  destroyed = true;
  engine::LogCapture cap;
  Run(1.5);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(setsAfter, 0);
  // The count includes OnKill: a tween that dies with its target does not report it, since the
  // callback might use the dead object.
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(cap.Entries().empty());
}

TEST_F(TweenTest, DestroyedTargetBeforeTheStart) {
  auto* go = engine::GameObject::Create("Doomed");
  Tween tw = engine::TweenLocalPosition(go->transform(), {1, 2, 3}, 1.0f).SetDelay(0.5f);
  // The tween has not read its start value yet, so coming out of the delay must not reach for the
  // destroyed transform.
  engine::Object::DestroyImmediate(go);
  Run(1.0);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, KillByTargetByTextIdAndByObjectId) {
  auto* a = NewTransform("A");
  auto* b = NewTransform("B");
  auto* owner = NewTransform("Owner");
  engine::TweenPosition(a, {1, 0, 0}, 1.0f);
  engine::TweenLocalScale(a, 2.0f, 1.0f);
  Tween onB = engine::TweenPosition(b, {0, 1, 0}, 1.0f).SetId("panel");
  Box box;
  // This tween has no target, so only its id ties it to the owner and Kill(owner) has to match ids
  // as well as targets.
  Tween byOwner = FloatTween(box, 1.0f, 1.0f).SetId(owner);
  EXPECT_TRUE(Tweens::IsTweening(a));
  EXPECT_TRUE(Tweens::IsTweening("panel"));
  EXPECT_EQ(Tweens::TotalActiveTweens(), 4);

  // Kill returns how many tweens it ended: the position and the scale tween, both with this
  // transform as target.
  EXPECT_EQ(Tweens::Kill(a), 2);
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_TRUE(onB.IsActive());
  EXPECT_EQ(Tweens::Kill("nothing"), 0);
  // Completing on the way out puts B at its end position without a single frame having run.
  EXPECT_EQ(Tweens::Kill("panel", true), 1);
  EXPECT_EQ(b->position(), glm::vec3(0, 1, 0));
  EXPECT_EQ(Tweens::Kill(owner), 1);
  EXPECT_FALSE(byOwner.IsActive());
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, PauseByIdPlayAndRestartRewind) {
  Box b;
  // With auto-kill off a finished tween stays in the manager, which the Rewind and Restart below
  // rely on.
  Tween tw = FloatTween(b, 10.0f, 1.0f).SetEase(Ease::Linear).SetId("x").SetAutoKill(false);
  Run(0.5);
  EXPECT_EQ(Tweens::Pause("x"), 1);
  float v = b.value;
  Run(0.5);
  EXPECT_EQ(b.value, v);
  EXPECT_FALSE(tw.IsPlaying());
  EXPECT_TRUE(Tweens::IsTweening("x"));
  // With true as second argument only playing tweens count, so the paused one is found by the call
  // above but not by this one.
  EXPECT_FALSE(Tweens::IsTweening("x", true));
  Tweens::Play("x");
  Run(1.0);
  EXPECT_EQ(b.value, 10.0f);
  EXPECT_TRUE(tw.IsComplete());
  EXPECT_TRUE(tw.IsActive()) << "auto-kill off keeps it";
  tw.Rewind();
  EXPECT_EQ(b.value, 0.0f);
  // Rewind goes back to the start and stays paused; Restart goes back and plays.
  EXPECT_FALSE(tw.IsPlaying());
  tw.Restart();
  Run(0.25);
  EXPECT_NEAR(b.value, 2.5f, 1e-3f);
}

TEST_F(TweenTest, DelayedCallByIdKilled) {
  int a = 0, b = 0;
  Tween call = Tweens::DelayedCall(1.0f, [&] { ++a; }).SetId("later");
  Tweens::DelayedCall(1.0f, [&] { ++b; });
  Run(0.5);
  EXPECT_TRUE(call.IsActive());
  // Only the call with the id is removed; the other, made at the same time, still fires at 1 s.
  EXPECT_EQ(Tweens::Kill("later"), 1);
  Run(1.0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(TweenTest, TwoTweensOnOnePropertyTheLastCreatedWritesLast) {
  auto* t = NewTransform();
  engine::TweenPosition(t, {10, 0, 0}, 1.0f);
  engine::TweenPosition(t, {-10, 0, 0}, 1.0f);
  Run(0.5);
  // The second read its start in the first frame, after the first one had written.
  float start2 = 10.0f * engine::EvaluateEase(Ease::OutQuad, 1.0f / 60.0f);
  // The first tween wrote about 0.33 in the first frame (10 times OutQuad at 1/60), and the second
  // took that as its start. Three quarters of the way from 0.33 to -10 is about -7.42.
  EXPECT_NEAR(t->position().x, start2 + (-10.0f - start2) * 0.75f, 1e-3f);
  Run(0.6);
  EXPECT_EQ(t->position().x, -10.0f);

  // Also when the newer one takes the slot of a killed older one.
  auto* u = NewTransform();
  Tween gone = engine::TweenPosition(NewTransform(), {1, 1, 1}, 1.0f);
  engine::TweenPosition(u, {10, 0, 0}, 1.0f);
  // The freed slot comes before the older tween's slot. If updates ran in slot order, the newer
  // tween would write first and the object would end at 10; creation order has to decide.
  gone.Kill();
  engine::TweenPosition(u, {-10, 0, 0}, 1.0f);
  Run(1.1);
  EXPECT_EQ(u->position().x, -10.0f);
}

TEST_F(TweenTest, RelativeSnappingAndOneAxis) {
  auto* t = NewTransform();
  t->position({1, 2, 3});
  // The fourth argument turns on snapping to whole numbers. Relative makes 10 an offset, so x goes
  // from 1 to 11.
  engine::TweenPosition(t, {10, 0, 0}, 1.0f, true).SetRelative().SetEase(Ease::Linear);
  Run(0.4);
  EXPECT_EQ(t->position().x, 5.0f);  // 1 + 4, whole
  Run(0.05);
  // The raw value is near 5.5 here and may round either way, so the test only asks for a whole
  // number.
  EXPECT_EQ(t->position().x, std::round(t->position().x));
  Run(1.0);
  EXPECT_EQ(t->position(), glm::vec3(11, 2, 3));

  auto* u = NewTransform();
  u->position({1, 2, 3});
  engine::TweenPositionY(u, 7.0f, 1.0f);
  // A one-axis tween must keep the other axes as they are now. If it wrote back a whole stored
  // position, the two tweens would undo each other.
  engine::TweenPositionX(u, -1.0f, 0.5f);  // another axis at the same time
  Run(1.1);
  EXPECT_EQ(u->position(), glm::vec3(-1, 7, 3));
}

TEST_F(TweenTest, CustomCurveAndFunctionEases) {
  Box a, b;
  // A curve that goes to 1 at half its length and comes back.
  engine::AnimationCurve hump{engine::Keyframe(0, 0), engine::Keyframe(1, 1), engine::Keyframe(2, 0)};
  // The curve's length of 2 is stretched over the duration of 1 s, so half time reads the curve at
  // 1, its peak. At the end the curve is back at 0, and so the tween finishes at its start value
  // and not at 10.
  FloatTween(a, 10.0f, 1.0f).SetEase(hump);
  FloatTween(b, 10.0f, 1.0f).SetEase([](float t) { return t * t * t; });
  Run(0.5);
  EXPECT_NEAR(a.value, 10.0f, 1e-3f);
  EXPECT_NEAR(b.value, 1.25f, 1e-2f);
  Run(0.6);
  EXPECT_NEAR(a.value, 0.0f, 1e-4f);
  EXPECT_EQ(b.value, 10.0f);
}

TEST_F(TweenTest, UnknownStoredEaseIsLoggedAndUsesTheDefault) {
  engine::LogCapture cap;
  Box b;
  // 33 is not a known ease; the tween logs it and goes on with OutQuad, which gives 0.75 at half
  // time.
  FloatTween(b, 1.0f, 1.0f).SetEase(static_cast<Ease>(33));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "unknown ease 33"));
  Run(0.5);
  EXPECT_NEAR(b.value, 0.75f, 1e-3f);
}

TEST_F(TweenTest, PhysicsStepTweensAdvanceByTheFixedStep) {
  Box b;
  FloatTween(b, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(engine::UpdateType::Fixed);
  Runtime::RunFrames(6);  // 0.1 s: five fixed steps of 0.02 s
  EXPECT_NEAR(b.value, 0.1f, 1e-4f);
  // Six frames but five writes: the setter runs once for each physics step, not once for each
  // frame.
  EXPECT_EQ(b.sets, 5);
}

TEST_F(TweenTest, RotationModes) {
  auto* t = NewTransform();
  // Fast: the shortest way, from 0 to 350 about y goes back by 10 degrees.
  engine::TweenRotation(t, {0, 350, 0}, 1.0f).SetEase(Ease::Linear);
  Run(0.5);
  // Going back by 10 degrees, half way is -5, which reads as 355. The long way round would be at
  // 175 here.
  EXPECT_NEAR(t->eulerAngles().y, 355.0f, 0.05f);
  Run(0.6);

  // FastBeyond360: two whole turns; a quarter of the way is at 180.
  auto* u = NewTransform();
  int updates = 0;
  float maxY = 0;
  engine::TweenLocalRotation(u, {0, 720, 0}, 1.0f, engine::RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .OnUpdate([&] {
        ++updates;
        // Two whole turns end in the orientation they began with, so the final check alone would
        // also pass for a tween that never turned. The largest angle seen proves that it went
        // round.
        maxY = std::max(maxY, u->localEulerAngles().y);
      });
  Run(0.25);
  EXPECT_NEAR(u->localEulerAngles().y, 180.0f, 0.05f);
  Run(0.8);
  EXPECT_GT(maxY, 350.0f);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(glm::abs(glm::dot(u->localRotation(), engine::EulerToQuat({0, 0, 0}))), 1.0f, 1e-4f);

  // Additive: about the object's own axes and about the parent's axes.
  auto* parent = NewTransform("P");
  auto* child = NewTransform("C");
  child->SetParent(parent, false);
  child->localRotation(engine::EulerToQuat({90, 0, 0}));
  glm::quat start = child->localRotation();
  engine::TweenLocalRotation(child, {0, 0, 90}, 1.0f, engine::RotateMode::LocalAxisAdd);
  Run(1.1);
  // A turn about the object's own axes multiplies on the right of the start rotation. The
  // world-axis case below multiplies on the left, and the starting tilt of 90 degrees about x
  // makes the two results differ.
  glm::quat expectLocal = start * engine::EulerToQuat({0, 0, 90});
  EXPECT_NEAR(glm::abs(glm::dot(child->localRotation(), expectLocal)), 1.0f, 1e-4f);
  auto* w = NewTransform("W");
  w->rotation(engine::EulerToQuat({90, 0, 0}));
  glm::quat ws = w->rotation();
  engine::TweenRotation(w, {0, 0, 90}, 1.0f, engine::RotateMode::WorldAxisAdd);
  Run(1.1);
  EXPECT_NEAR(glm::abs(glm::dot(w->rotation(), engine::EulerToQuat({0, 0, 90}) * ws)), 1.0f, 1e-4f);
}

TEST_F(TweenTest, ShakeMovesWithinStrengthAndReturns) {
  auto* t = NewTransform();
  t->localPosition({1, 1, 1});
  float maxDist = 0;
  bool moved = false;
  engine::ShakePosition(t, 1.0f, 0.5f, 10, 90.0f).OnUpdate([&] {
    float d = glm::length(t->localPosition() - glm::vec3(1, 1, 1));
    maxDist = std::max(maxDist, d);
    moved = moved || d > 0.05f;
  });
  Run(1.1);
  EXPECT_TRUE(moved);
  // The strength limits each axis, not the distance: with all three axes at 0.5 the offset is 0.5
  // * sqrt(3), about 0.87.
  EXPECT_LE(maxDist, 0.5f * std::sqrt(3.0f) + 1e-4f);
  EXPECT_EQ(t->localPosition(), glm::vec3(1, 1, 1));

  auto* y = NewTransform();
  // A strength of 0 on x and z must leave these axes exactly still in every update.
  engine::ShakePosition(y, 0.5f, glm::vec3(0, 2, 0)).OnUpdate([&] {
    EXPECT_EQ(y->localPosition().x, 0.0f);
    EXPECT_EQ(y->localPosition().z, 0.0f);
  });
  Run(0.6);
}

TEST_F(TweenTest, RectTransformTweens) {
  auto* go = engine::GameObject::Create("R", nullptr, true);
  // The cast gives null if Create did not make a RectTransform, and the ASSERT stops the test
  // before the pointer is used.
  auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
  ASSERT_NE(rt, nullptr);
  rt->anchoredPosition({0, 0});
  engine::TweenAnchoredPosition(rt, {100, -50}, 0.5f);
  engine::TweenSizeDelta(rt, {300, 40}, 0.5f);
  Run(0.6);
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(100, -50));
  EXPECT_EQ(rt->sizeDelta(), glm::vec2(300, 40));
}

TEST_F(TweenTest, CallbacksMayKillCreateAndThrow) {
  engine::LogCapture cap;
  Box a, b;
  Tween second;
  Tween first = FloatTween(a, 1.0f, 0.5f);
  first.OnUpdate([&] {
    if (!second) second = FloatTween(b, 1.0f, 0.5f);  // created during the update: moves from the next one
    // The tween kills itself from inside its own update, while the manager is still working on it.
    first.Kill();
  });
  // An exception from a callback is caught and logged with the callback's name; the tween still
  // ends and the others keep running.
  Tween thrower = FloatTween(b, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
  Run(1.0);
  EXPECT_FALSE(first.IsActive());
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_FALSE(thrower.IsActive());
  EXPECT_TRUE(cap.Contains(engine::LogType::Exception, "Tween.OnComplete: boom"));
}

TEST_F(TweenTest, StaleHandlesNeverReachNewTweens) {
  Box a, b;
  Tween old = FloatTween(a, 1.0f, 0.1f);
  old.Kill();
  Tween fresh = FloatTween(b, 1.0f, 1.0f);  // may take the freed slot
  EXPECT_FALSE(old.IsActive());
  // The new tween may sit in the slot the old handle points to, so pausing through the old handle
  // must leave it playing.
  old.Pause();
  EXPECT_TRUE(fresh.IsPlaying());
  Tweens::Clear();
  Tween after = FloatTween(b, 1.0f, 1.0f);
  // Clear also makes old handles dead, even when a tween created afterwards might reuse the same
  // slot.
  EXPECT_FALSE(fresh.IsActive());
  EXPECT_TRUE(after.IsActive());
}

TEST_F(TweenTest, KillAllAlsoKillsTweensStartedByItsCallbacks) {
  Box b;
  int restarts = 0;
  std::function<void()> again = [&] {
    // The chain ends by itself: the first kill starts a second tween, the second kill a third, and
    // the third raises the count to 3 and starts nothing.
    if (++restarts < 3) FloatTween(b, 1.0f, 10.0f).OnKill(again);
  };
  FloatTween(b, 1.0f, 10.0f).OnKill(again);
  FloatTween(b, 1.0f, 10.0f).OnComplete([&] { FloatTween(b, 2.0f, 10.0f); });
  // Passing true completes the tweens first, so the OnComplete above starts one more tween during
  // the call, and that one has to go as well.
  Tweens::KillAll(true);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
  EXPECT_EQ(restarts, 3);

  // A callback that restarts forever cannot hang the call: it stops and says so.
  std::function<void()> forever = [&] { FloatTween(b, 1.0f, 10.0f).OnKill(forever); };
  FloatTween(b, 1.0f, 10.0f).OnKill(forever);
  engine::LogCapture capture;
  Tweens::KillAll();
  // Each kill starts one replacement, so when the call gives up the last replacement is still
  // alive.
  EXPECT_EQ(Tweens::TotalActiveTweens(), 1);
  EXPECT_TRUE(capture.Contains("kill callbacks keep starting tweens"));
  Tweens::Clear();
}

TEST_F(TweenTest, KillAllAtSceneLoadIsAnOption) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "build.json", R"({"scenes":["A","B"]})");
  std::filesystem::create_directories(dir.path() / "scenes");
  testsupport::WriteFile(dir / "scenes/A.json", R"({"objects":[]})");
  testsupport::WriteFile(dir / "scenes/B.json",
                         R"({"objects":[{"id":"a","name":"A","components":[{"type":"TweenOnAwake"}]}]})");
  engine::RuntimeOptions o;
  o.assetRoot = dir.path();
  // This replaces the world made in SetUp with one that reads its scenes from the temporary
  // folder.
  Runtime::Init(std::move(o));

  Box b;
  Tween survives = FloatTween(b, 1.0f, 10.0f);
  engine::SceneManager::LoadScene("A");
  // Loading does not finish inside LoadScene; the frames give it time to take effect.
  Runtime::RunFrames(2);
  EXPECT_TRUE(survives.IsActive()) << "off by default";

  Tweens::KillAllOnSceneLoad(true);
  int kills = 0, completes = 0;
  Tween goes = FloatTween(b, 1.0f, 10.0f).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
  // An additive load counts as a scene load too, and the kill reaches tweens started both before
  // and after the option was turned on.
  engine::SceneManager::LoadScene("B", engine::LoadSceneMode::Additive);
  Runtime::RunFrames(2);
  EXPECT_FALSE(goes.IsActive());
  EXPECT_FALSE(survives.IsActive());
  EXPECT_EQ(kills, 1);
  // The kill at scene load does not complete the tweens, so only OnKill fires.
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(Tweens::IsTweening("awake")) << "made by the loaded scene as it woke up";

  // A new world keeps the option and listens again.
  engine::RuntimeOptions o2;
  o2.assetRoot = dir.path();
  Runtime::Init(std::move(o2));
  Tween again = FloatTween(b, 1.0f, 10.0f);
  engine::SceneManager::LoadScene("A");
  Runtime::RunFrames(2);
  EXPECT_FALSE(again.IsActive());
  // The option outlives Runtime::Init, as the lines above show, so it is switched off again or it
  // would reach into later tests.
  Tweens::KillAllOnSceneLoad(false);
  Tween kept = FloatTween(b, 1.0f, 10.0f);
  engine::SceneManager::LoadScene("B");
  Runtime::RunFrames(2);
  EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenTest, CurvesGradientsAndEasesComeFromSceneData) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "build.json", R"({"scenes":["C"]})");
  std::filesystem::create_directories(dir.path() / "scenes");
  // The ease is stored as a number and the loop type as a name, so both ways of writing an enum
  // are covered.
  testsupport::WriteFile(dir / "scenes/C.json", R"({"objects":[{"id":"a","name":"A","components":[{"type":"CurveHolder",
    "fields":{"ease":18,"loop":"Yoyo",
      "curve":{"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":2},{"time":1,"value":2,"inTangent":2,"outTangent":0}],
               "postWrapMode":"PingPong"},
      "gradient":{"colorKeys":[{"color":[1,0,0,1],"time":0},{"color":[0,0,1,1],"time":1}],
                  "alphaKeys":[{"alpha":0.5,"time":0}],"mode":"Blend"}}}]}]})");
  engine::RuntimeOptions o;
  o.assetRoot = dir.path();
  Runtime::Init(std::move(o));
  engine::SceneManager::LoadScene("C");
  Runtime::Step();
  auto* h = engine::FindObjectOfType<CurveHolder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->ease, Ease::OutExpo);
  EXPECT_EQ(h->loop, LoopType::Yoyo);
  // The tangents of 2 equal the slope from (0, 0) to (1, 2), so the segment is straight and gives
  // 1 at the middle. At 1.5 ping-pong mirrors the time back to 0.5.
  EXPECT_NEAR(h->curve.Evaluate(0.5f), 1.0f, 1e-5f);
  EXPECT_NEAR(h->curve.Evaluate(1.5f), 1.0f, 1e-5f);  // ping-pong after the last key
  // Half red and half blue; the single alpha key holds 0.5 for the whole range.
  EXPECT_EQ(h->gradient.Evaluate(0.5f), glm::vec4(0.5f, 0, 0.5f, 0.5f));
}

TEST_F(TweenTest, ANewWorldDropsTheOldTweens) {
  int calls = 0;
  Tweens::DelayedCall(0.5f, [&] { ++calls; });
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  Runtime::Init(std::move(o));
  Run(1.0);
  // The call was due at 0.5 s in the old world and must not carry over into the new one.
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, AHandleOfAnEndedWorldNeverControlsANewTween) {
  engine::Tween old = Tweens::DelayedCall(5.0f, [] {});
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  Runtime::Init(std::move(o));  // the old manager goes with its world
  int calls = 0;
  engine::Tween fresh = Tweens::DelayedCall(0.5f, [&] { ++calls; });  // the same slot, a new world
  EXPECT_FALSE(old.IsActive());
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
  Run(1.0);
  EXPECT_EQ(calls, 1);
}

// ---------------------------------------------------------------- sequences
TEST_F(TweenTest, SequenceTiming) {
  Box a, b, c;
  std::vector<std::pair<std::string, double>> events;
  // Returns a callback that notes its label and the game time when it fires; the label pointer is
  // copied, which is fine for string literals.
  auto at = [&](const char* what) { return [&events, what] { events.emplace_back(what, engine::Time::timeAsDouble()); }; };
  engine::Sequence s = Tweens::CreateSequence();
  // The first tween takes 0 to 1 s and the gap lasts until 1.5. Append puts the next at 1.5 to
  // 2.5, and Join starts its tween together with that one, 1.5 to 2. InsertCallback takes an
  // absolute time, so its place in the chain does not matter.
  s.Append(FloatTween(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(at("a")))
      .AppendInterval(0.5f)
      .Append(FloatTween(b, 1.0f, 1.0f).SetEase(Ease::Linear))
      .Join(FloatTween(c, 1.0f, 0.5f).SetEase(Ease::Linear).OnStart(at("c")))
      .InsertCallback(0.25f, at("cb"))
      .AppendCallback(at("end"));
  s.OnComplete(at("done"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Run(0.5);
  EXPECT_NEAR(a.value, 0.5f, 1e-3f);
  EXPECT_EQ(b.sets, 0) << "a later tween reads nothing before its time";
  Run(1.25);  // 1.75
  EXPECT_EQ(a.value, 1.0f);
  // At 1.75 s both later tweens have run for 0.25 s, a quarter of the one and half of the shorter
  // joined one.
  EXPECT_NEAR(b.value, 0.25f, 1e-3f);
  EXPECT_NEAR(c.value, 0.5f, 1e-3f);
  Run(1.0);
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_EQ(c.value, 1.0f);
  EXPECT_FALSE(s.IsActive());
  // The appended callback and the sequence's own OnComplete share the time 2.5, and their order is
  // fixed: the children first, then the sequence.
  const std::pair<const char*, double> expected[] = {{"cb", 0.25}, {"a", 1.0}, {"c", 1.5}, {"end", 2.5}, {"done", 2.5}};
  // An ASSERT, because the loop below indexes expected by the number of events.
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].first, expected[i].first);
    // In the frame that reaches the time (the clock steps 1/60 s).
    EXPECT_GE(events[i].second, expected[i].second - 1e-4) << events[i].first;
    EXPECT_LT(events[i].second, expected[i].second + kFrame + 1e-4) << events[i].first;
  }
}

TEST_F(TweenTest, SequenceChainsMovesOnOneObjectAndPrepends) {
  auto* t = NewTransform();
  engine::Sequence s = Tweens::CreateSequence();
  // Prepend moves what is already there back by its own length: z runs from 0 to 0.5, x from 0.5
  // to 1 and y from 1 to 1.5. At 0.6 s, then, z is done, x is moving and y has not begun.
  s.Append(engine::TweenPositionX(t, 5.0f, 0.5f))
      .Append(engine::TweenPositionY(t, 3.0f, 0.5f))
      .Prepend(engine::TweenPositionZ(t, -2.0f, 0.5f));
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  Run(0.6);
  EXPECT_EQ(t->position().z, -2.0f);
  EXPECT_GT(t->position().x, 0.0f);  // moving
  EXPECT_LT(t->position().x, 5.0f);
  EXPECT_EQ(t->position().y, 0.0f);
  Run(1.0);
  EXPECT_EQ(t->position(), glm::vec3(5, 3, -2));
}

TEST_F(TweenTest, SequenceLoopsAndKill) {
  Box a;
  int cb = 0, steps = 0;
  engine::Sequence s = Tweens::CreateSequence();
  s.Append(FloatTween(a, 1.0f, 1.0f).SetEase(Ease::Linear)).AppendCallback([&] { ++cb; });
  s.SetLoops(3, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  Run(1.5);
  EXPECT_NEAR(a.value, 0.5f, 1e-3f);  // on the way back
  Run(1.0);
  EXPECT_NEAR(a.value, 0.5f, 1e-3f);  // forward again
  Run(1.0);
  // Three yoyo passes go forward, back and forward, so the value ends at 1 and not at 0.
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(cb, 2) << "the callback at the end is crossed on each forward pass";

  Box b;
  engine::Sequence r = Tweens::CreateSequence();
  int innerKills = 0;
  Tween inner = FloatTween(b, 1.0f, 1.0f).SetEase(Ease::Linear).OnKill([&] { ++innerKills; });
  r.Append(inner).SetLoops(-1, LoopType::Restart);
  Run(1.25);
  EXPECT_NEAR(b.value, 0.25f, 1e-3f);
  // The sequence owns its children: killing it kills the inner tween, whose OnKill fires once
  // although it was played more than once.
  r.Kill();
  EXPECT_FALSE(inner.IsActive());
  EXPECT_EQ(innerKills, 1);
}

TEST_F(TweenTest, SequenceRefusesStartedTweensAndChangesAfterStart) {
  engine::LogCapture cap;
  Box a, b;
  Tween running = FloatTween(a, 1.0f, 1.0f);
  Run(0.1);
  engine::Sequence s = Tweens::CreateSequence();
  // A tween that has already run can't join a sequence. It is refused with a warning, adds no
  // length and goes on playing on its own, as the last check shows.
  s.Append(running);
  EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
  EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "can't be added"));
  s.Append(FloatTween(b, 1.0f, 1.0f));
  Run(0.1);
  // The sequence has started by now, so its length is fixed and the interval is ignored: the
  // duration stays 1 and not 3.
  s.AppendInterval(2.0f);
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  EXPECT_TRUE(running.IsPlaying());
}

TEST_F(TweenTest, SequenceTargetDestroyedMidway) {
  auto* go = engine::GameObject::Create("Gone");
  auto* t = go->transform();
  Box a;
  bool done = false;
  engine::Sequence s = Tweens::CreateSequence();
  s.Append(engine::TweenPosition(t, {1, 0, 0}, 0.5f)).Append(FloatTween(a, 1.0f, 0.5f)).OnComplete([&] {
    done = true;
  });
  Run(0.2);
  // The move dies at 0.2 s, but its place in the timeline stays, so the second tween still runs
  // from 0.5 to 1 s and the sequence completes.
  engine::Object::Destroy(go);
  Run(1.0);
  EXPECT_TRUE(done) << "the rest of the sequence goes on";
  EXPECT_EQ(a.value, 1.0f);
}

TEST_F(TweenTest, SequenceRestartLoopSkipsAChildWhoseTargetIsGone) {
  auto* go = engine::GameObject::Create("Gone");
  Box a;
  engine::Sequence s = Tweens::CreateSequence();
  s.Append(engine::TweenLocalPosition(go->transform(), {1, 0, 0}, 0.2f))
      .Append(FloatTween(a, 1.0f, 0.2f))
      .SetLoops(3, LoopType::Restart);
  Run(0.3);  // the move has started, so a restart would rewind it
  engine::Object::DestroyImmediate(go);
  // Three passes of 0.4 s take 1.2 s, and the total run time is 1.3 s. Each restart rewinds the
  // children, so it has to pass over the one whose transform is gone.
  Run(1.0);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(a.value, 1.0f);
}

TEST_F(TweenTest, NestedSequenceUnderAYoyoParent) {
  Box a, b;
  engine::Sequence inner = Tweens::CreateSequence();
  inner.Append(FloatTween(a, 1.0f, 0.5f).SetEase(Ease::Linear)).Append(FloatTween(b, 1.0f, 0.5f).SetEase(Ease::Linear));
  engine::Sequence outer = Tweens::CreateSequence();
  outer.AppendInterval(0.5f).Append(inner).SetLoops(2, LoopType::Yoyo);
  // One pass is the 0.5 s interval and the inner 1 s; two passes make 3 s, counted in the
  // duration.
  EXPECT_FLOAT_EQ(outer.Duration(), 3.0f);
  Run(1.25);  // inner at 0.75: a done, b half
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_NEAR(b.value, 0.5f, 1e-3f);
  Run(0.75);  // 2.0: on the way back at outer 1.0, inner at 0.5: b back at its start, a at its end
  EXPECT_NEAR(b.value, 0.0f, 1e-3f);
  EXPECT_NEAR(a.value, 1.0f, 1e-3f);
  Run(0.25);  // 2.25: inner at 0.25
  EXPECT_NEAR(a.value, 0.5f, 1e-3f);
  Run(0.35);  // 2.6: inner back at its start, the interval goes on
  EXPECT_NEAR(a.value, 0.0f, 1e-4f);
  EXPECT_TRUE(outer.IsActive());
  // The total is now 3.1 s, past the end of the way back, so everything is at its start value.
  Run(0.5);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_EQ(a.value, 0.0f);
}

TEST_F(TweenTest, KillingANestedTweenByTargetLeavesTheSequenceRunning) {
  auto* t = NewTransform();
  Box a;
  bool done = false;
  engine::Sequence s = Tweens::CreateSequence();
  s.Append(engine::TweenPosition(t, {4, 0, 0}, 1.0f)).Join(FloatTween(a, 1.0f, 1.0f)).OnComplete([&] { done = true; });
  Run(0.5);
  float x = t->position().x;
  // Kill by target also finds tweens nested in a sequence. The sequence is not counted, since it
  // does not have this transform as its target.
  EXPECT_EQ(Tweens::Kill(t), 1);
  Run(0.6);
  EXPECT_EQ(t->position().x, x);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, LookAtTurnsTowardThePoint) {
  auto* t = NewTransform();
  t->position({0, 0, 0});
  engine::TweenLookAt(t, {10, 0, 0}, 0.5f);
  Run(0.6);
  // The point lies on the x axis from the origin, so a forward of unit length must have x equal to
  // 1.
  EXPECT_NEAR(t->forward().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, TimeScaleElapsedAndRestartById) {
  Box a;
  // At time scale 2 the tween gets 0.5 s of its own time from 0.25 s of frames, and Elapsed
  // reports that scaled time.
  Tween fast = FloatTween(a, 1.0f, 1.0f).SetEase(Ease::Linear).SetTimeScale(2.0f).SetId("r").SetAutoKill(false);
  Run(0.25);
  EXPECT_NEAR(a.value, 0.5f, 1e-3f);
  EXPECT_NEAR(fast.Elapsed(), 0.5f, 1e-3f);
  Run(0.5);
  EXPECT_TRUE(fast.IsComplete());
  EXPECT_EQ(Tweens::Restart("r"), 1);
  // Restart writes the start value at once, without waiting for the next frame.
  EXPECT_EQ(a.value, 0.0f);
  Run(0.25);
  EXPECT_NEAR(a.value, 0.5f, 1e-3f);
  fast.TogglePause();
  Run(0.25);
  EXPECT_NEAR(a.value, 0.5f, 1e-3f);
}

TEST_F(TweenTest, SequencePrependIntervalAndCallback) {
  Box a;
  std::vector<int> order;
  engine::Sequence s = Tweens::CreateSequence();
  // The callback is prepended last, so it lands at time 0, before the interval. It takes no time
  // itself: the length is 0.5 + 0.5 = 1.
  s.Append(FloatTween(a, 1.0f, 0.5f).SetEase(Ease::Linear).OnStart([&] { order.push_back(2); }))
      .PrependInterval(0.5f)
      .PrependCallback([&] { order.push_back(1); });
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Runtime::Step();
  EXPECT_EQ(order, std::vector<int>{1});
  Run(0.5);
  // After 31 frames the time is one frame past the tween's start at 0.5 s, so the value is about
  // (1/60) / 0.5 = 0.033.
  EXPECT_NEAR(a.value, 0.0f + 1.0f / 60.0f / 0.5f, 2e-2f);
  Run(0.6);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TweenTest, IncrementalRotationTurnsOnEachPass) {
  auto* t = NewTransform();
  engine::TweenLocalRotation(t, {0, 90, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  Run(1.6);
  // Each pass starts where the last one ended: 90, 180, then 270 degrees about y.
  EXPECT_NEAR(glm::abs(glm::dot(t->localRotation(), engine::EulerToQuat({0, 270, 0}))), 1.0f, 1e-4f);
}

TEST_F(TweenTest, ValueTweenAndCompleteAll) {
  std::vector<float> seen;
  Tweens::Value(0.0f, 4.0f, 1.0f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Run(0.5);
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back(), 2.0f, 1e-3f);
  // CompleteAll returns how many tweens it finished and sends the exact end value through the
  // setter, so 4 is the last value seen.
  EXPECT_EQ(Tweens::CompleteAll(), 1);
  EXPECT_EQ(seen.back(), 4.0f);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

}  // namespace
