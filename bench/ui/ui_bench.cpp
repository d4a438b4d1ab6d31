// Pointer routing through a canvas of 2,000 elements against a plain
// front-to-back rectangle test over the same elements.
//
// The canvas holds a full-screen background and 1,999 cells in panels of a
// grid (three levels below the canvas, as in real screens); taps land on
// points spread over the whole screen, so both searches walk about half of
// the elements on average.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"

namespace {

using namespace engine::ui;

struct World {
  EventSystem* events = nullptr;
  std::vector<engine::RectTransform*> frontToBack;  // every element, topmost first
  std::vector<glm::vec2> taps;

  static engine::GameObject* Rect(engine::Transform* parent, float x, float y, float w, float h) {
    auto* go = engine::GameObject::Create("E", nullptr, true);
    go->transform()->SetParent(parent, false);
    auto* rt = go->rectTransform();
    rt->anchorMin({0, 0});
    rt->anchorMax({0, 0});
    rt->pivot({0, 0});
    rt->sizeDelta({w, h});
    rt->anchoredPosition({x, y});
    return go;
  }

  World() {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
    engine::Screen::Reset();
    events = engine::GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* cgo = engine::GameObject::Create("Canvas", nullptr, true);
    cgo->AddComponent<Canvas>();
    std::vector<engine::RectTransform*> drawOrder;
    auto* bg = Rect(cgo->transform(), 0, 0, 1920, 1080);
    bg->AddComponent<Image>();
    drawOrder.push_back(bg->rectTransform());
    // 10 x 8 panels of 192 x 135; 25 cells each (5 x 5); 80 * 25 = 2000 - 1 cells.
    int cells = 0;
    for (int py = 0; py < 8; ++py)
      for (int px = 0; px < 10; ++px) {
        auto* panel = Rect(bg->transform(), px * 192.0f, py * 135.0f, 192, 135);
        for (int i = 0; i < 25 && cells < 1999; ++i, ++cells) {
          auto* cell = Rect(panel->transform(), (i % 5) * 38.0f + 1, (i / 5) * 27.0f + 1, 36, 25);
          cell->AddComponent<Image>();
          cell->AddComponent<Button>();
          drawOrder.push_back(cell->rectTransform());
        }
      }
    frontToBack.assign(drawOrder.rbegin(), drawOrder.rend());
    Canvas::ForceUpdateCanvases();
    uint32_t seed = 12345;
    for (int i = 0; i < 1024; ++i) {
      seed = seed * 1664525u + 1013904223u;
      float x = static_cast<float>((seed >> 8) % 1920);
      seed = seed * 1664525u + 1013904223u;
      float y = static_cast<float>((seed >> 8) % 1080);
      taps.push_back({x, y});
    }
  }
  ~World() { engine::Runtime::Shutdown(); }
};

World& TheWorld() {
  static World w;
  return w;
}

// Both searches must agree on every tap point before anything is timed.
void BM_CheckSameHits(benchmark::State& state) {
  World& w = TheWorld();
  int mismatches = 0;
  for (const glm::vec2& p : w.taps) {
    engine::GameObject* plain = nullptr;
    for (auto* rt : w.frontToBack)
      if (rt->worldRect().Contains(p)) {
        plain = rt->gameObject();
        break;
      }
    if (plain != w.events->RaycastTop(p)) ++mismatches;
  }
  if (mismatches) state.SkipWithError("the event system and the plain test disagree");
  for (auto _ : state) benchmark::DoNotOptimize(mismatches);
  state.counters["mismatches"] = mismatches;
}
BENCHMARK(BM_CheckSameHits)->Iterations(1);

// The reference: the first element, front to back, whose rectangle holds the point.
void BM_PlainRectTest(benchmark::State& state) {
  World& w = TheWorld();
  size_t i = 0;
  for (auto _ : state) {
    const glm::vec2 p = w.taps[i++ & 1023];
    engine::RectTransform* hit = nullptr;
    for (auto* rt : w.frontToBack)
      if (rt->worldRect().Contains(p)) {
        hit = rt;
        break;
      }
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_PlainRectTest)->Unit(benchmark::kMicrosecond);

// For scale only: the same search over rectangles computed beforehand (no
// transform work at all, so no hierarchy, group or mask rules either).
void BM_PrecomputedRectArray(benchmark::State& state) {
  World& w = TheWorld();
  std::vector<engine::Rect> rects;
  for (auto* rt : w.frontToBack) rects.push_back(rt->worldRect());
  size_t i = 0;
  for (auto _ : state) {
    const glm::vec2 p = w.taps[i++ & 1023];
    int hit = -1;
    for (size_t k = 0; k < rects.size(); ++k)
      if (rects[k].Contains(p)) {
        hit = static_cast<int>(k);
        break;
      }
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_PrecomputedRectArray)->Unit(benchmark::kMicrosecond);

// One routed pointer sample (raycast plus enter/exit and handlers).
void BM_RouteOneSample(benchmark::State& state) {
  World& w = TheWorld();
  size_t i = 0;
  for (auto _ : state) {
    w.events->ProcessPointer(0, w.taps[i++ & 1023], PointerPhase::Hover);
  }
}
BENCHMARK(BM_RouteOneSample)->Unit(benchmark::kMicrosecond);

// A tap: press and release (two routed samples, down/up/click to a button).
void BM_Tap(benchmark::State& state) {
  World& w = TheWorld();
  size_t i = 0;
  for (auto _ : state) {
    const glm::vec2 p = w.taps[i++ & 1023];
    w.events->ProcessPointer(0, p, PointerPhase::Down);
    w.events->ProcessPointer(0, p, PointerPhase::Up);
  }
}
BENCHMARK(BM_Tap)->Unit(benchmark::kMicrosecond);

// The raycast alone.
void BM_RaycastTop(benchmark::State& state) {
  World& w = TheWorld();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(w.events->RaycastTop(w.taps[i++ & 1023]));
}
BENCHMARK(BM_RaycastTop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
