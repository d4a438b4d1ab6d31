// Road benchmarks, reported as ratios within one run:
// - the engine's nearest point on a winding 2 km spline against a brute-force
//   scan of 10,000 samples of the same spline (both times and the worst
//   distance error of the engine's answer against the scan's);
// - a route request across the generated city (opposite corners) through the
//   route finder, against a plain Dijkstra over the same crossing graph;
// - the route finder's per-frame refresh while the truck drives along the
//   route, and while it stands;
// - generating the whole city.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/spline/Spline.h"
#include "roads/TrafficNavigation.h"
#include "tools/worldgen/CityGenerator.h"
#include <chrono>
#include <queue>

namespace {

struct World {
  explicit World(bool buildList = false) {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = buildList;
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

// The city, loaded as the game loads it.
struct City {
  World w{true};
  TrafficNavigation* nav = nullptr;
  engine::Transform* from = nullptr;
  engine::Transform* to = nullptr;
  City() {
    engine::SceneManager::LoadScene("scene1", engine::LoadSceneMode::Additive);
    engine::Runtime::Step();
    nav = TrafficNavigation::GetInstance();
    from = engine::GameObject::Create("From")->transform();
    to = engine::GameObject::Create("To")->transform();
    from->position({-294.0f, 0.5f, -250.0f});  // by the south-west corner
    to->position({294.0f, 0.5f, 250.0f});      // by the north-east corner
  }
};

void BM_RouteRequest_RouteFinder(benchmark::State& state) {
  City c;
  if (!c.nav) return state.SkipWithError("scene1 has no route finder");
  size_t points = 0;
  for (auto _ : state) {
    c.nav->ClearNavigations();
    TrafficNavigationPath* n = c.nav->AddNavigation(c.from, c.to, NavigationOption::None);
    points = n ? n->crossPath->worldPathPoints.size() : 0;
  }
  state.counters["route_points"] = static_cast<double>(points);
}

// Dijkstra over the crossings, reading lanes and their lengths from the same
// network, between the crossings nearest to the two ends.
void BM_RouteRequest_PlainDijkstra(benchmark::State& state) {
  City c;
  if (!c.nav) return state.SkipWithError("scene1 has no route finder");
  const auto& crosses = c.nav->crossList;
  size_t hops = 0;
  for (auto _ : state) {
    TrafficCross* s = TrafficNavigation::GetNearstCross(crosses, c.from->position());
    TrafficCross* t = TrafficNavigation::GetNearstCross(crosses, c.to->position());
    std::vector<float> dist(crosses.size(), 1e30f);
    std::vector<int> prev(crosses.size(), -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> q;
    dist[static_cast<size_t>(s->crossIndex)] = 0.0f;
    q.push({0.0f, s->crossIndex});
    while (!q.empty()) {
      auto [d, u] = q.top();
      q.pop();
      if (d > dist[static_cast<size_t>(u)]) continue;
      if (u == t->crossIndex) break;
      TrafficCross* cu = crosses[static_cast<size_t>(u)].get();
      for (const auto& nb : cu->nextCrossList) {
        auto lanes = cu->ConnectedRoads(nb.get(), true);
        if (lanes.empty()) continue;
        float nd = d + lanes.front()->Length();
        if (nd < dist[static_cast<size_t>(nb->crossIndex)]) {
          dist[static_cast<size_t>(nb->crossIndex)] = nd;
          prev[static_cast<size_t>(nb->crossIndex)] = u;
          q.push({nd, nb->crossIndex});
        }
      }
    }
    hops = 0;
    for (int at = t->crossIndex; at >= 0 && at != s->crossIndex; at = prev[static_cast<size_t>(at)]) ++hops;
    benchmark::DoNotOptimize(hops);
  }
  state.counters["hops"] = static_cast<double>(hops);
}

// One frame of the route finder (its Update) with one navigation, the truck
// moving 0.3 m a frame along the route (Driving) or standing (Standing).
void BM_PerFrameRefresh(benchmark::State& state) {
  City c;
  if (!c.nav) return state.SkipWithError("scene1 has no route finder");
  TrafficNavigationPath* n = c.nav->AddNavigation(c.from, c.to, NavigationOption::None);
  if (!n || n->crossPath->worldPathPoints.size() < 2) return state.SkipWithError("no route");
  std::vector<glm::vec3> route = n->crossPath->worldPathPoints;
  const bool driving = state.range(0) != 0;
  size_t leg = 0;
  float along = 0.0f;
  for (auto _ : state) {
    if (driving) {
      along += 0.3f;
      glm::vec3 a = route[leg], b = route[leg + 1];
      float len = glm::length(b - a);
      while (along > len && leg + 2 < route.size()) {
        along -= len;
        ++leg;
        a = route[leg], b = route[leg + 1];
        len = glm::length(b - a);
      }
      if (leg + 2 >= route.size() && along > len) leg = 0, along = 0.0f;
      c.from->position(a + (b - a) * (len > 0.0f ? std::min(along / len, 1.0f) : 0.0f));
    }
    c.nav->Update();
  }
}

void BM_GenerateCity(benchmark::State& state) {
  engine::Debug::SetConsole(false);
  benchsupport::BenchDir dir("worldgen");
  std::vector<std::string> errors;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    if (!CityGenerator::Generate(std::string(KELVOR_ASSET_DIR) + "/world/city.json", dir.path, errors))
      return state.SkipWithError("generation failed");
    state.counters["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
}

}  // namespace

BENCHMARK(BM_RouteRequest_RouteFinder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteRequest_PlainDijkstra)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerFrameRefresh)->Arg(1)->Arg(0)->ArgName("driving")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerateCity)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NearestPoint_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearestPoint_Scan10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return benchsupport::RunAll(argc, argv); }
