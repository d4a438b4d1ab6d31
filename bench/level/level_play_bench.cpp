// Headless play speed: level 1 played from the first start (splash, title,
// loading, the level) by tests/scripts/level1.txt, every frame at the fixed
// step with no pacing, until one second after the script's last event.
//
//   BM_Level1ByScript  the executable's headless run in-process, four times in
//                      one process (each run is a repetition, reported on its
//                      own): game seconds per wall second of the frame loop,
//                      target at least 1000;
//   BM_Level1Process   the executable itself (`kelvor --headless --script`),
//                      start-up and shut-down included, as a child process:
//                      game seconds per wall second of the whole process,
//                      target at least 500.
//
// After the runs the program prints every run's figure against its target.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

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

constexpr double kLoopTarget = 1000.0;
constexpr double kProcessTarget = 500.0;

struct RunFigure {
  const char* what;
  double gameSeconds, wallSeconds;
  bool won;
};
std::vector<RunFigure>& Figures() {
  static std::vector<RunFigure> f;
  return f;
}

void BM_Level1ByScript(benchmark::State& state) {
  double game = 0.0, wall = 0.0;
  bool won = true;
  for (auto _ : state) {
    benchsupport::BenchDir dir("level-play-bench");
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.headless = true;
    o.dataDir = dir.path;
    o.seed = 1;  // the seed the script was recorded with (the traffic draws from it)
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
    const double w = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double g = engine::Time::unscaledTimeAsDouble();
    wall += w;
    game += g;
    CarParkGameRule* rule = CarParkGameRule::single.get();
    const bool runWon = rule && rule->hasWin;
    won = won && runWon;
    Figures().push_back({"frame loop", g, w, runWon});
    engine::Runtime::SendApplicationQuit();
    engine::Runtime::Shutdown();
  }
  if (!won) state.SkipWithError("the script did not win level 1");
  state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0.0;
  state.counters["game_s"] = game / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Level1ByScript)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(4)->ReportAggregatesOnly(false);

// Runs the executable and answers the frames it reports ("Stopped after N
// frames."), -1 when it failed.
long RunGame(const std::string& dataDir) {
  const std::string cmd = std::string("'") + KELVOR_APP + "' --headless --script '" + KELVOR_LEVEL1_SCRIPT +
                          "' --data-dir '" + dataDir + "' 2>/dev/null";
  FILE* out = popen(cmd.c_str(), "r");
  if (!out) return -1;
  long frames = -1;
  char line[4096];
  while (std::fgets(line, sizeof line, out)) std::sscanf(line, "Stopped after %ld frames.", &frames);
  const int status = pclose(out);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? frames : -1;
}

void BM_Level1Process(benchmark::State& state) {
  double game = 0.0, wall = 0.0;
  for (auto _ : state) {
    benchsupport::BenchDir dir("level-play-bench");
    const auto start = std::chrono::steady_clock::now();
    const long frames = RunGame(dir.path.string());
    const double w = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (frames <= 0) {
      state.SkipWithError("the executable failed");
      return;
    }
    const double g = static_cast<double>(frames) / 60.0;  // the headless clock's 1/60 s frames
    wall += w;
    game += g;
    Figures().push_back({"process", g, w, true});
  }
  state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0.0;
}
BENCHMARK(BM_Level1Process)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(4)->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n");
  int n = 0;
  for (const RunFigure& f : Figures()) {
    const double target = std::string(f.what) == "process" ? kProcessTarget : kLoopTarget;
    const double speed = f.wallSeconds > 0 ? f.gameSeconds / f.wallSeconds : 0.0;
    std::printf("run %d, %-10s: %.1f game s in %.1f ms: %.0f x real time (target >= %.0f): %s%s\n", ++n, f.what,
                f.gameSeconds, f.wallSeconds * 1e3, speed, target, speed >= target ? "met" : "NOT MET",
                f.won ? "" : " (level 1 not won)");
  }
  benchmark::Shutdown();
  return 0;
}
