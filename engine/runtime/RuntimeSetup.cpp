// Starting and ending a world: Init and Shutdown, the clock, the
// application's flags.
#include "engine/runtime/Runtime.h"

#include <chrono>
#include <utility>

#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/WorldFacilities.h"
#include "engine/runtime/detail/FrameParts.h"

namespace engine {

void InstallRuntimeHost();  // RuntimeHost.cpp

bool Application::isPlaying_ = false;
bool Application::headless_ = true;
bool Application::quitRequested_ = false;
bool Application::gameCovered_ = false;
std::filesystem::path Application::dataPath_;
int Application::targetFrameRate = -1;
bool Application::runInBackground = false;

void Application::Quit() {
  quitRequested_ = true;
  Platform::Quit();
}
bool Application::quitRequested() { return quitRequested_ || Platform::quitRequested(); }
std::string Application::productName() { return Platform::productName(); }

namespace {
struct WorldSetup {
  bool initialized = false;
  std::unique_ptr<Clock> clock = std::make_unique<FixedClock>();
};
WorldSetup& W() {
  static WorldSetup* w = new WorldSetup();
  return *w;
}
uint64_t g_worldId = 1;
}  // namespace

namespace detail {
Clock& FrameClock() { return *W().clock; }
}  // namespace detail

uint64_t Runtime::worldId() { return g_worldId; }
void Runtime::SetClock(std::unique_ptr<Clock> clock) { W().clock = std::move(clock); }
Clock& Runtime::clock() { return *W().clock; }
bool Runtime::initialized() { return W().initialized; }

void Runtime::Guard(const Object* context, const char* callback, const std::function<void()>& fn) {
  GuardCallback(context, callback, fn);
}

void Runtime::Init(RuntimeOptions options) {
  if (W().initialized) Shutdown();
  InstallRuntimeHost();  // the object model's frame, scenes and time are this runtime's
  RegisterLibraries();    // every loaded library's types, once
  auto& s = W();
  s.initialized = true;
  ++g_worldId;
  Application::internalSetHeadless(options.headless);
  Application::internalClearQuit();
  Application::gameCovered_ = false;  // a new world starts uncovered, without callbacks
  Platform::ClearQuitRequest();
  Application::isPlaying(true);
  Time::internalReset();
  if (options.clock)
    s.clock = std::move(options.clock);
  else if (options.headless)
    s.clock = std::make_unique<FixedClock>();
  else
    s.clock = std::make_unique<RealClock>();
  Random::InitState(options.seed ? options.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  if (!options.assetRoot.empty()) Assets::SetRoot(options.assetRoot);
  Application::internalSetDataPath(options.dataDir);
  Files::SetAssetFolder(Assets::Root().string());
  if (!options.dataDir.empty()) Files::SetDataFolder(options.dataDir.string());
  if (!options.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    Prefs::Open(options.dataDir);
  }
  SceneManager::internalReset();
  // After the objects of any earlier world are gone: they may use its states.
  WorldFacilities::internalBegin();
  if (options.loadBuildList) SceneManager::internalLoadBuildList();
}

void Runtime::Shutdown() {
  auto& s = W();
  ++g_worldId;
  // The routines' frames go while their owners still exist: a local of a
  // routine may use its owner when the frame is freed.
  detail::ClearCoroutines();
  SceneManager::internalReset();  // destroys every object of every scene
  Resources::internalClear();
  detail::ClearCoroutines();  // any started while the objects went
  detail::ClearInvokes();
  detail::ClearDestroys();
  detail::ClearLists();
  NotificationCenter::DefaultCenter().Clear();
  // Every object is gone: the facilities' per-world states go now.
  WorldFacilities::internalEnd();
  if (Prefs::IsOpen()) Prefs::Close();
  s.initialized = false;
  Application::isPlaying(false);
}

}  // namespace engine
