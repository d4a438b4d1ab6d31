// Headless play speed: level 1 played from the first start (splash, title,
// loading, the level) by tests/scripts/level1.txt, every frame at the fixed
// step with no pacing, until one second after the script's last event - the
// executable's headless run in-process. Reported: game seconds per wall second
// ("game_s_per_wall_s", target at least 200) and the game seconds played.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/BenchSupport.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/StartupHooks.h"
#include "engine/runtime/Time.h"
#include "play/CarParkGameRule.h"
#include "promotion/ServerConnector.h"

namespace {

void BM_Level1ByScript(benchmark::State& state) {
  double game = 0.0, wall = 0.0;
  bool won = true;
  for (auto _ : state) {
    benchsupport::BenchDir dir("level-play-bench");
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.headless = true;
    o.dataDir = dir.path;
    engine::Runtime::Init(std::move(o));
    VantorSystem::ServerConnector::LoadServerSettings("");
    engine::RunStartupHooks();
    if (!engine::InputScript::LoadFile(KELVOR_LEVEL1_SCRIPT)) {
      state.SkipWithError("no level-1 script");
      engine::Runtime::Shutdown();
      return;
    }
    engine::SceneManager::LoadScene(0);
    const auto start = std::chrono::steady_clock::now();
    double doneAt = -1.0;
    while (true) {
      engine::Runtime::Step();
      const double now = engine::Time::unscaledTimeAsDouble();
      if (engine::InputScript::pendingCount() == 0) {
        if (doneAt < 0) doneAt = now;
        if (now - doneAt >= 1.0) break;
      }
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game += engine::Time::unscaledTimeAsDouble();
    CarParkGameRule* rule = CarParkGameRule::single.get();
    won = won && rule && rule->hasWin;
    engine::Runtime::SendApplicationQuit();
    engine::Runtime::Shutdown();
  }
  if (!won) state.SkipWithError("the script did not win level 1");
  state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0.0;
  state.counters["game_s"] = game / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Level1ByScript)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
