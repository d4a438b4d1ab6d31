// Road benchmarks, reported as ratios within one run:
// - the engine's nearest point on a winding 2 km spline against a brute-force
//   scan of 10,000 samples of the same spline (both times and the worst
//   distance error of the engine's answer against the scan's);
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/spline/Spline.h"

namespace {

struct World {
  World() {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
  }
  ~World() { engine::Runtime::Shutdown(); }
};

// About 2 km: 100 points 20 m apart along a meandering line.
engine::Spline* LongSpline() {
  auto* s = engine::GameObject::Create("Long")->AddComponent<engine::Spline>();
  for (int i = 0; i < 101; ++i) {
    float x = i * 19.0f;
    s->Add(glm::vec3(x, 2.0f * std::sin(i * 0.3f), 60.0f * std::sin(i * 0.11f)));
  }
  s->Refresh();
  return s;
}

std::vector<glm::vec3> Queries() {
  std::vector<glm::vec3> q;
  for (int i = 0; i < 64; ++i) q.push_back({i * 29.0f + 3.0f, 1.0f, 40.0f * std::cos(i * 0.7f)});
  return q;
}

float Scan(const engine::Spline* s, const glm::vec3& q) {
  float best = FLT_MAX;
  for (int i = 0; i < 10000; ++i) best = std::min(best, glm::length(s->Interpolate(i / 9999.0f) - q));
  return best;
}

void BM_NearestPoint_Engine(benchmark::State& state) {
  World w;
  auto* s = LongSpline();
  auto q = Queries();
  float worst = 0.0f;
  for (const auto& p : q) {
    glm::vec3 n;
    s->GetNearestPointTF(p, &n);
    worst = std::max(worst, glm::length(n - p) - Scan(s, p));
  }
  size_t i = 0;
  for (auto _ : state) {
    glm::vec3 n;
    benchmark::DoNotOptimize(s->GetNearestPointTF(q[i++ % q.size()], &n));
  }
  state.counters["length_m"] = s->Length();
  state.counters["worst_error_cm"] = worst * 100.0f;
}

void BM_NearestPoint_Scan10000(benchmark::State& state) {
  World w;
  auto* s = LongSpline();
  auto q = Queries();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Scan(s, q[i++ % q.size()]));
}

}  // namespace

BENCHMARK(BM_NearestPoint_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearestPoint_Scan10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  std::vector<char*> storage;
  benchsupport::InterleaveByDefault(argc, argv, storage);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
