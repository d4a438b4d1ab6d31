#pragma once
// The one way to run something at a stage of the frame. Facilities hook in
// here (web replies, sound, tweens, the physics step, rendering) and the
// frame (engine/runtime, Runtime::Step) runs each stage's hooks in the order
// they were added; engine/runtime/README.md lists where each stage falls.
// A hook gets the stage's time step in seconds (the fixed step in FixedStep,
// Physics and PhysicsPreStep, the scaled frame time elsewhere). Hooks are
// program-wide: a facility whose hook serves one world removes it when that
// world's state goes (see engine/runtime/WorldFacilities.h).
#include <functional>

namespace engine {

enum class FrameStage : int {
  BeginFrame = 0,      // before Start of the frame: async results (web replies), input
  FixedStep = 1,       // each fixed step, after FixedUpdate: fixed-step tweens
  Physics = 2,         // each fixed step, after FixedStep: the physics world steps
  PhysicsPreStep = 3,  // inside the physics step, transforms synced, before the solver: wheels
  AfterUpdate = 4,     // after Update, coroutines and delayed calls: tweens advance here
  Render = 5,          // after LateUpdate: drawing and OnGUI
  EndOfFrame = 6,      // after rendering and end-of-frame waits, before deferred destroys
};
inline constexpr int kFrameStageCount = 7;

int AddFrameHook(FrameStage stage, std::function<void(float dt)> hook);
int AddFrameHook(FrameStage stage, std::function<void()> hook);
void RemoveFrameHook(int id);
// Runs the stage's hooks, each inside the guard ("FrameHook.<Stage>: ...").
void RunFrameHooks(FrameStage stage, float dt = 0.0f);
bool HasFrameHooks(FrameStage stage);

}  // namespace engine
