// Random operations on many tweens over many frames: creation and kills
// from callbacks, sequences, destroyed targets, completes and restarts. It
// checks that nothing crashes or touches freed memory (run it under the
// sanitizer preset) and that the manager's counts stay consistent.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace {

// The parameter is the random seed, so a failing run can be repeated by its seed.
class TweenStress : public ::testing::TestWithParam<unsigned> {};

TEST_P(TweenStress, RandomOperationsStayConsistent) {
  engine::Debug::SetConsole(false);
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  engine::Runtime::Init(std::move(o));
  std::mt19937 rng(GetParam());
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<engine::Ref<engine::Transform>> objects;
  std::vector<engine::Tween> handles;
  for (int i = 0; i < 40; ++i) objects.emplace_back(engine::GameObject::Create("S")->transform());
  auto anyTransform = [&]() -> engine::Transform* { return objects[pick(static_cast<int>(objects.size()))].get(); };
  auto anyHandle = [&]() -> engine::Tween {
    return handles.empty() ? engine::Tween() : handles[pick(static_cast<int>(handles.size()))];
  };

  // A std::function, because its own callbacks call it again. The callbacks capture it, the
  // handles and the generator by reference, so the tweens have to be gone before this test's
  // locals are.
  std::function<engine::Tween()> make = [&]() -> engine::Tween {
    engine::Transform* t = anyTransform();
    if (!t) return {};
    engine::Tween tw;
    switch (pick(5)) {
      // The duration can come out as 0, which covers tweens that end as soon as they run.
      case 0: tw = engine::TweenPosition(t, {pick(10), 0, 0}, 0.05f * pick(10)); break;
      case 1: tw = engine::TweenLocalRotation(t, {0, pick(720), 0}, 0.1f, static_cast<engine::RotateMode>(pick(4))); break;
      case 2: tw = engine::ShakePosition(t, 0.2f, 1.0f); break;
      case 3: tw = engine::To(t, [t] { return t->localScale(); }, [t](glm::vec3 s) { t->localScale(s); },
                              glm::vec3(2.0f), 0.3f);
        break;
      default: tw = engine::Tweens::DelayedCall(0.05f * pick(5), [&] { handles.push_back(make()); }, pick(2) == 0);
    }
    // The loop count runs from -1 (endless) to 2, so 0 is tried too; the ease covers the stored
    // values 0 to 31.
    tw.SetLoops(pick(4) - 1, static_cast<engine::LoopType>(pick(3)))
        .SetDelay(0.02f * pick(3))
        .SetEase(static_cast<engine::Ease>(pick(32)));
    // The random handle may be this very tween, so a tween can be killed from inside its own
    // update.
    if (pick(3) == 0) tw.OnUpdate([&] { anyHandle().Kill(pick(2) == 0); });
    // The limit of 400 handles stops completions from breeding new tweens without end.
    if (pick(3) == 0) tw.OnComplete([&] { if (handles.size() < 400) handles.push_back(make()); });
    if (pick(4) == 0) tw.OnKill([&] { anyHandle().Complete(); });
    return tw;
  };

  for (int frame = 0; frame < 600; ++frame) {
    int ops = pick(6);
    for (int k = 0; k < ops; ++k) {
      switch (pick(10)) {
        case 0:
        case 1:
        case 2: handles.push_back(make()); break;
        case 3: {
          engine::Sequence s = engine::Tweens::CreateSequence();
          for (int c = pick(3) + 1; c > 0; --c) {
            // A child may loop endlessly or be an empty handle, as make() does not filter for
            // sequences.
            if (pick(2)) s.Append(make()); else s.Join(make());
          }
          s.AppendCallback([&] { anyHandle().Kill(); });
          s.SetLoops(pick(3), static_cast<engine::LoopType>(pick(3)));
          handles.push_back(s);
          break;
        }
        case 4: anyHandle().Kill(pick(2) == 0); break;
        case 5: anyHandle().Restart(); break;
        case 6: engine::Tweens::Kill(anyTransform(), pick(2) == 0); break;
        case 7: {
          int i = pick(static_cast<int>(objects.size()));
          if (engine::Transform* t = objects[i].get()) {
            // Destroy takes effect at the end of the frame and DestroyImmediate at once, so
            // running tweens lose their target in both ways. The slot is refilled below, which
            // keeps 40 objects in play.
            if (pick(2)) engine::Object::Destroy(t->gameObject()); else engine::Object::DestroyImmediate(t->gameObject());
          }
          objects[i] = engine::GameObject::Create("S")->transform();
          break;
        }
        case 8: anyHandle().Complete(); break;
        default: anyHandle().Rewind(); break;
      }
    }
    // Dropping handles does not stop their tweens; they run on with nobody holding them.
    if (handles.size() > 2000) handles.erase(handles.begin(), handles.begin() + 1000);
    // The handles kept from before this point are stale, and the later frames go on calling them.
    if (frame == 300) engine::Tweens::Clear();
    engine::Runtime::Step();
  }
  EXPECT_GE(engine::Tweens::TotalActiveTweens(), engine::Tweens::TotalPlayingTweens());
  // An OnKill here may complete another tween, whose OnComplete may create more, so the count of 0
  // also covers tweens born during the call.
  engine::Tweens::KillAll();
  EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 0);
  for (auto& h : handles) EXPECT_FALSE(h.IsActive());
  engine::Tweens::Clear();
  engine::Runtime::Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Seeds, TweenStress, ::testing::Values(2u, 7u, 12345u));

}  // namespace
