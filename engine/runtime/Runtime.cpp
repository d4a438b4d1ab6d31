// The frame: one Step() over the callback lists, the fixed steps, the
// coroutines, delayed calls, the stages' hooks and the end-of-frame work.
#include "engine/runtime/Runtime.h"

#include "engine/core/FrameHooks.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/detail/FrameParts.h"

namespace engine {

void Runtime::Step() {
  Application::isPlaying(true);
  Time::internalAdvance(detail::FrameClock().NextDelta());
  // 1. BeginFrame hooks.
  RunFrameHooks(FrameStage::BeginFrame, Time::deltaTime());

  // 2. Start.
  detail::RunStarts();

  // 3. The fixed steps: FixedUpdate, FixedStep and Physics hooks, fixed waits.
  Time::internalFixedAccumulator += Time::deltaTime();
  const double fixed = Time::fixedDeltaTime();
  int steps = 0;
  while (fixed > 0 && Time::internalFixedAccumulator >= fixed - 1e-9 && steps < 50) {
    Time::internalFixedAccumulator -= fixed;
    ++steps;
    Time::internalFixedStep(true);
    detail::RunFixedUpdates();
    RunFrameHooks(FrameStage::FixedStep, static_cast<float>(fixed));
    RunFrameHooks(FrameStage::Physics, static_cast<float>(fixed));
    detail::ResumeCoroutines(detail::CoroutinePhase::Fixed);
    Time::internalAdvanceFixed();
    Time::internalFixedStep(false);
  }

  // 4. Update, coroutines, delayed calls.
  detail::RunUpdates();
  detail::ResumeCoroutines(detail::CoroutinePhase::Update);
  detail::RunInvokes();

  // 5. AfterUpdate hooks: tweens and other after-update facilities.
  RunFrameHooks(FrameStage::AfterUpdate, Time::deltaTime());

  // 6. LateUpdate.
  detail::RunLateUpdates();

  // 7. Render hooks (and OnGUI with them), end-of-frame waits, EndOfFrame hooks.
  RunFrameHooks(FrameStage::Render, Time::deltaTime());
  detail::ResumeCoroutines(detail::CoroutinePhase::EndOfFrame);
  RunFrameHooks(FrameStage::EndOfFrame, Time::deltaTime());

  // 8. Deferred destroys and scene activations.
  internalFlushDestroys();
  SceneManager::internalProcessLoads();
  internalFlushDestroys();
  detail::CompactLists();
}

void Runtime::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

bool Runtime::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    Step();
  }
  return pred();
}

void Runtime::RunSeconds(double seconds) {
  double end = Time::unscaledTimeAsDouble() + seconds - 1e-9;
  while (Time::unscaledTimeAsDouble() < end) Step();
}

}  // namespace engine
