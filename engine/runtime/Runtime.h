#pragma once
// The frame loop. One Step() is, in order (engine/runtime/README.md has the
// details; facilities hook in at the stages of engine/core/FrameHooks.h):
//   1. BeginFrame hooks;
//   2. Start for behaviours that have not started (Awake/OnEnable ran when
//      they were created or activated);
//   3. the fixed steps (0.02 s of scaled time each): FixedUpdate, FixedStep
//      hooks, Physics hooks (the physics world, its trigger and collision
//      callbacks), fixed-step coroutine waits;
//   4. Update; coroutines resumed; due delayed calls;
//   5. AfterUpdate hooks (tweens);
//   6. LateUpdate;
//   7. Render hooks (drawing and OnGUI, nothing when headless), end-of-frame
//      waits, EndOfFrame hooks;
//   8. deferred destroys and scene activations.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Time.h"

namespace engine {

class Behaviour;
class Object;

struct RuntimeOptions {
  bool headless = true;
  std::unique_ptr<Clock> clock;  // default: FixedClock(1/60) headless, RealClock otherwise
  std::filesystem::path dataDir;  // empty: settings store in memory
  std::filesystem::path assetRoot;  // empty: the build's assets folder
  uint64_t seed = 0;               // 0: from the clock
  bool loadBuildList = true;
};

class Runtime;

class Application {
 public:
  static bool isPlaying() { return isPlaying_; }
  static void isPlaying(bool p) { isPlaying_ = p; }
  static bool isHeadless() { return headless_; }
  static void Quit();
  static bool quitRequested();
  static const std::filesystem::path& persistentDataPath() { return dataPath_; }
  static std::string productName();
  static int targetFrameRate;
  static bool runInBackground;

  // A full-screen page of the platform over the game (an ad), as another
  // app's screen over the game on a phone. Covering sends every behaviour
  // OnApplicationFocus(false) then OnApplicationPause(true); while covered no
  // game time passes (the scaled frame and fixed deltas are 0; real time goes
  // on) and the game reads no input (engine/input: keys, mouse, touches,
  // tilt and the axes read as untouched; the UI's pointer still reaches the
  // page on top). Uncovering sends OnApplicationPause(false) then
  // OnApplicationFocus(true). A call that changes nothing sends nothing.
  static bool gameCovered() { return gameCovered_; }
  static void CoverGame(bool covered);

 private:
  // Set by Runtime::Init only.
  friend class Runtime;
  static void internalSetHeadless(bool h) { headless_ = h; }
  static void internalSetDataPath(std::filesystem::path p) { dataPath_ = std::move(p); }
  static void internalClearQuit() { quitRequested_ = false; }

  static bool isPlaying_;
  static bool headless_;
  static bool quitRequested_;
  static bool gameCovered_;
  static std::filesystem::path dataPath_;
};

class Runtime {
 public:
  // Sets up time, the random source, the settings store, assets and the
  // build list. Safe to call again (tests): tears the previous world down.
  static void Init(RuntimeOptions options = {});
  static void Shutdown();
  static bool initialized();

  static void Step();
  static void RunFrames(int frames);
  // Steps until pred() is true or maxFrames pass; answers pred().
  static bool RunUntil(const std::function<bool()>& pred, int maxFrames = 100000);
  // Steps until `seconds` of unscaled time have passed.
  static void RunSeconds(double seconds);

  static void SetClock(std::unique_ptr<Clock> clock);
  static Clock& clock();

  // Application callbacks to every active behaviour.
  static void SendApplicationPause(bool paused);
  static void SendApplicationFocus(bool focused);
  static void SendApplicationQuit();
  // OnGUI to every active behaviour that has one (the front end's GUI pass).
  static void SendOnGUI();

  // Changes at every Init and Shutdown: a key for memos that must not
  // outlive their world (facility state itself lives in WorldFacilities).
  static uint64_t worldId();

  // Runs fn inside the guard that logs a failure with the component and the
  // callback name and goes on.
  static void Guard(const Object* context, const char* callback, const std::function<void()>& fn);

  // Internal registries, used by Behaviour.
  static void internalRegisterBehaviour(Behaviour* b);
  static void internalUnregisterBehaviour(Behaviour* b);
  static void internalQueueDestroy(Object* o, float delay);
  static void internalFlushDestroys();
  static int internalBehaviourCount();
};

// A class-wide flag that starts over in every world: the "not made yet" mark
// of a singleton made on first use, so that each world makes its own. It
// reads `initial` until it is set in the current world.
class WorldFlag {
 public:
  constexpr explicit WorldFlag(bool initial) : initial_(initial), value_(initial) {}
  operator bool() const { return world_ == Runtime::worldId() ? value_ : initial_; }
  WorldFlag& operator=(bool v) {
    value_ = v;
    world_ = Runtime::worldId();
    return *this;
  }

 private:
  bool initial_;
  bool value_;
  uint64_t world_ = 0;  // the world it was set in (world ids start at 1)
};

}  // namespace engine
