// 10,000 concurrent position tweens (OutQuad) advanced by one frame of the
// tween manager, against a plain loop over the same transforms that keeps its
// own elapsed times, evaluates the same ease and writes the same positions.
// Target: the manager takes at most 2 times the plain loop. After the runs
// the program prints both times per frame (medians over the repetitions,
// e.g. --benchmark_repetitions=5) and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kDuration = 1.0e6f;  // never completes within a run

struct World {
  std::vector<engine::Transform*> transforms;
  std::vector<glm::vec3> starts, ends;
  World() {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
    for (int i = 0; i < kTweens; ++i) {
      auto* go = engine::GameObject::Create("T" + std::to_string(i));
      glm::vec3 s(static_cast<float>(i % 100), static_cast<float>(i / 100), 0.0f);
      go->transform()->position(s);
      transforms.push_back(go->transform());
      starts.push_back(s);
      ends.push_back(s + glm::vec3(10.0f, 5.0f, -3.0f));
    }
  }
  ~World() {
    engine::Tweens::Clear();
    engine::Runtime::Shutdown();
  }
};

benchsupport::RunSeconds g_seconds;  // per frame, by benchmark, one per run

void BM_TweenManager(benchmark::State& state) {
  World w;
  for (int i = 0; i < kTweens; ++i)
    engine::TweenPosition(w.transforms[i], w.ends[i], kDuration).SetEase(engine::Ease::OutQuad);
  engine::Tweens::internalUpdate(engine::UpdateType::Normal, kDt, kDt);  // start-up: start values read
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine::Tweens::internalUpdate(engine::UpdateType::Normal, kDt, kDt);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  benchmark::DoNotOptimize(w.transforms[kTweens - 1]->position());
  if (engine::Tweens::TotalActiveTweens() != kTweens) state.SkipWithError("tweens were lost");
  g_seconds.Record(state, "manager", total);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenManager)->Unit(benchmark::kMicrosecond);

void BM_PlainLoop(benchmark::State& state) {
  World w;
  std::vector<float> elapsed(kTweens, 0.0f);
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kTweens; ++i) {
      elapsed[i] += kDt;
      float e = engine::EvaluateEase(engine::Ease::OutQuad, elapsed[i] / kDuration);
      w.transforms[i]->position(w.starts[i] + (w.ends[i] - w.starts[i]) * e);
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  benchmark::DoNotOptimize(w.transforms[kTweens - 1]->position());
  g_seconds.Record(state, "plain", total);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

// For information: making 10,000 tweens and killing them by target (the
// manager's index by target keeps the kills cheap).
void BM_CreateAndKillByTarget(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) engine::TweenPosition(w.transforms[i], w.ends[i], 1.0f);
    for (int i = 0; i < kTweens; ++i) engine::Tweens::Kill(w.transforms[i]);
  }
  if (engine::Tweens::TotalActiveTweens() != 0) state.SkipWithError("tweens were left");
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_CreateAndKillByTarget)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_seconds.Has("manager") && g_seconds.Has("plain")) {
    double m = g_seconds.MedianOf("manager"), p = g_seconds.MedianOf("plain");
    std::printf(
        "10000 position tweens, one frame (median of runs): manager %.1f us, plain loop %.1f us, ratio %.2f "
        "(target <= 2)\n",
        m * 1e6, p * 1e6, m / p);
  }
  return 0;
}
