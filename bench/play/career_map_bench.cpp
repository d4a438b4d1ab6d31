// The career frame and the map markers, headless:
//
//   BM_CareerFrame    one frame of the shipped play scene in Career in the
//                     city (its 40 cans, 20 shown), with the HUD mini map and
//                     the big map both open and a route drawn (target under
//                     400 us);
//   BM_Level1Frame    one frame of the same scene playing level 1, for
//                     comparison;
//   BM_MarkersRefresh one refresh of a mini map holding 200 points (placing,
//                     turning and range-clamping every icon);
//   BM_MarkersPlace   registering and placing the same 200 points once
//                     (their icons made).
// The refresh of a frame must cost at most 1.5 times placing them once; the
// program prints that ratio after the runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "core/ModeInfo.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "play/Career/CareerBigMap.h"
#include "play/Career/CareerStops.h"
#include "play/CareerLoop.h"
#include "play/CarParkGameRule.h"
#include "roads/MiniMap.h"

namespace {

using engine::GameObject;
using engine::Runtime;

double& Refresh() {
  static double v = 0;
  return v;
}
double& Place() {
  static double v = 0;
  return v;
}

bool LoadPlayScene(bool career, benchsupport::BenchDir& dir) {
  engine::RuntimeOptions o;
  o.dataDir = dir.path;
  o.seed = 3;
  Runtime::Init(std::move(o));
  engine::Debug::SetConsole(false);
  engine::DataTables::Reset();
  Main::initDataFlag = true;
  GDEDataExtensions::initDataFlag = true;
  career ? ModeInfo::GetSington()->IsInCareerMode(true) : ModeInfo::GetSington()->IsInLevelMode(true);
  engine::SceneManager::LoadScene("ingame");
  for (int i = 0; i < 600; ++i) {
    Runtime::Step();
    CarParkGameRule* rule = CarParkGameRule::single.get();
    if (rule && rule->car && (!career || engine::FindObjectOfType<CareerManager>())) break;
  }
  Runtime::RunSeconds(4.0);
  return CarParkGameRule::single && CarParkGameRule::single->car;
}

void BM_CareerFrame(benchmark::State& state) {
  benchsupport::BenchDir dir("career-frame");
  if (!LoadPlayScene(true, dir)) {
    state.SkipWithError("the career scene did not start");
    return;
  }
  CareerManager* loop = engine::FindObjectOfType<CareerManager>();
  CarParkGameRule* rule = CarParkGameRule::single.get();
  if (loop && !loop->allClearPoints.empty()) rule->Addnavigation(loop->allClearPoints[0]->gameObject());
  MiniMap::openCareerMap();
  Runtime::Step();
  for (auto _ : state) Runtime::Step();
  state.counters["cans"] = loop ? static_cast<double>(loop->showGarbageCan.size() + loop->hideGarbageCan.size()) : 0;
  state.counters["mini_points"] = MiniMap::single ? static_cast<double>(MiniMap::single->points.size()) : 0;
  state.counters["big_map_open"] = rule->uiManager && rule->uiManager->gameObject()->activeInHierarchy();
  Runtime::Shutdown();
}

void BM_Level1Frame(benchmark::State& state) {
  benchsupport::BenchDir dir("level1-frame");
  if (!LoadPlayScene(false, dir)) {
    state.SkipWithError("level 1 did not start");
    return;
  }
  for (auto _ : state) Runtime::Step();
  Runtime::Shutdown();
}

// A map with 200 points spread over the city.
struct Markers {
  MiniMap* map = nullptr;
  std::vector<MiniMapPoint*> points;
  Markers() {
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
    engine::Debug::SetConsole(false);
    auto* g = GameObject::Create("Map", nullptr, true);
    g->SetActive(false);
    auto* content = GameObject::Create("Content", nullptr, true);
    content->transform()->SetParent(g->transform(), false);
    map = g->AddComponent<MiniMap>();
    map->map = content->rectTransform();
    map->center = g->rectTransform();
    map->useRange = true;
    map->range = 150.0f;
    map->followPlayer = true;
    for (int i = 0; i < 200; ++i) {
      auto* p = GameObject::Create("Point")->AddComponent<MiniMapPoint>();
      p->type = i == 0 ? MiniMapPoint::MiniPointType::Player : MiniMapPoint::MiniPointType::Item;
      p->transform()->position({(i % 20) * 45.0f - 450.0f, 0, (i / 20) * 90.0f - 450.0f});
      p->enabled(false);
      points.push_back(p);
    }
    g->SetActive(true);
    Runtime::Step();
  }
  ~Markers() { Runtime::Shutdown(); }
};

void BM_MarkersRefresh(benchmark::State& state) {
  Markers m;
  for (MiniMapPoint* p : m.points) m.map->AddPoint(p);
  for (auto _ : state) m.map->FreashPoints();
}

void BM_MarkersPlace(benchmark::State& state) {
  Markers m;
  for (auto _ : state) {
    for (MiniMapPoint* p : m.points) m.map->AddPoint(p);
    m.map->FreashPoints();
    state.PauseTiming();
    m.map->ClearPoints();
    Runtime::Step();  // the old icons go
    state.ResumeTiming();
  }
}

// Keeps each benchmark's mean time for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      const double us = r.GetAdjustedRealTime();
      if (r.benchmark_name().rfind("BM_MarkersRefresh", 0) == 0) Refresh() = us;
      if (r.benchmark_name().rfind("BM_MarkersPlace", 0) == 0) Place() = us;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

BENCHMARK(BM_CareerFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_MarkersRefresh)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_MarkersPlace)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

int main(int argc, char** argv) {
  std::vector<char*> storage;
  benchsupport::InterleaveByDefault(argc, argv, storage);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (Place() > 0)
    std::printf("markers: a refresh of 200 points costs %.2f times placing them once (target at most 1.5)\n",
                Refresh() / Place());
  return 0;
}
