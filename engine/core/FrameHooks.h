#pragma once
// Hooks that facilities below the object model (web requests, audio mixing,
// ...) use to be driven by the frame loop without depending on it. The frame
// runs each stage's hooks in the order they were added.
#include <functional>

namespace engine {

enum class FrameStage : int {
  BeginFrame = 0,   // before Awake/Start of the frame: async results (web replies) arrive here
  AfterUpdate = 1,  // after Update, coroutines and delayed calls: tweens advance here
  EndOfFrame = 2,   // after rendering, before deferred destroys
};

int AddFrameHook(FrameStage stage, std::function<void()> hook);
void RemoveFrameHook(int id);
void RunFrameHooks(FrameStage stage);

}  // namespace engine
