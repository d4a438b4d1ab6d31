// Loading a level's layout into the city against instantiating the same
// templates directly. "Layout" instantiates the level's content template and
// runs LevelInit (the layout holder rebuilds every record at its pose with its
// settings, the step list is made, the can weights are added up); "Direct"
// instantiates each record's template at its pose under one parent, nothing
// else. Both are torn down at once after each run. The target is a layout
// load at most 1.5 times the direct one (the `ratio` of BM_LayoutAgainstDirect,
// which times both in alternation in one run).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "play/EasyPrefabNode.h"
#include "play/TrashcanCreator.h"

namespace {

using engine::GameObject;
constexpr const char* kLevel = "Level/Level40";  // the largest layout: 15 cans, 5 unloads, the loader

struct City {
  City() {
    engine::Debug::SetConsole(false);
    engine::Runtime::Init({});
    engine::SceneManager::LoadScene("scene1", engine::LoadSceneMode::Additive);
    engine::Runtime::Step();
    content = engine::Resources::LoadTemplate(kLevel);
    if (!content) {
      std::fprintf(stderr, "level_layout_bench: no layout %s\n", kLevel);
      std::abort();
    }
  }
  ~City() { engine::Runtime::Shutdown(); }
  GameObject* content = nullptr;
};
City& TheCity() {
  static City c;
  return c;
}

void LoadLayout() {
  GameObject* g = engine::Instantiate(TheCity().content);
  g->GetComponent<TrashcanCreator>()->LevelInit();
  benchmark::DoNotOptimize(g);
  GameObject::DestroyImmediate(g);
}

void InstantiateDirectly() {
  const auto& records = TheCity().content->GetComponent<EasyPrefabNode>()->nodeList;
  GameObject* root = GameObject::Create("Direct");
  for (const EasyPrefabNodeData& r : records) {
    if (!r.prefab) continue;
    GameObject* g = engine::Instantiate(r.prefab.get(), r.position, engine::Quat::Euler(r.angle.x, r.angle.y, r.angle.z));
    g->transform()->SetParent(root->transform(), true);
  }
  GameObject::DestroyImmediate(root);
}

void BM_LayoutLoad(benchmark::State& state) {
  TheCity();
  for (auto _ : state) LoadLayout();
}
BENCHMARK(BM_LayoutLoad)->Unit(benchmark::kMillisecond);

void BM_DirectInstantiate(benchmark::State& state) {
  TheCity();
  for (auto _ : state) InstantiateDirectly();
}
BENCHMARK(BM_DirectInstantiate)->Unit(benchmark::kMillisecond);

// Both in alternation, so that a busy spell of the machine weighs on both.
void BM_LayoutAgainstDirect(benchmark::State& state) {
  TheCity();
  using Clock = std::chrono::steady_clock;
  double layout = 0, direct = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    LoadLayout();
    auto t1 = Clock::now();
    InstantiateDirectly();
    auto t2 = Clock::now();
    layout += std::chrono::duration<double, std::milli>(t1 - t0).count();
    direct += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["layout_ms"] = layout / n;
  state.counters["direct_ms"] = direct / n;
  state.counters["ratio"] = direct > 0 ? layout / direct : 0;
}
BENCHMARK(BM_LayoutAgainstDirect)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunAll(argc, argv); }
