// The recycling scroller moving through 10,000 items with 20 visible cells
// for 1,000 frames, against laying the same 20 cells out by hand each frame
// (positions set and the text of a cell rebound when its item changes).
// Both run the per-frame work only (no frame loop), so the ratio is the cost
// of the scroller's bookkeeping over the plain layout.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecyclingScroller.h"

namespace {

constexpr int kItems = 10000;
constexpr int kFrames = 1000;
constexpr float kCell = 100.0f;
constexpr float kView = 1800.0f;       // 18 cells wide, 20 live with the part-cells
constexpr float kStepPerFrame = 37.0f;  // a new item about every third frame

struct World {
  engine::GameObject* view = nullptr;
  engine::GameObject* content = nullptr;
  engine::GameObject* cell = nullptr;
  World() {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
    auto* canvas = engine::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::ui::Canvas>()->Fit();
    view = engine::GameObject::Create("List", nullptr, true);
    view->transform()->SetParent(canvas->transform(), false);
    view->rectTransform()->sizeDelta({kView, 200});
    content = engine::GameObject::Create("Content", nullptr, true);
    content->transform()->SetParent(view->transform(), false);
    cell = engine::GameObject::Create("Cell", nullptr, true);
    cell->transform()->SetParent(content->transform(), false);
    cell->rectTransform()->sizeDelta({kCell, 200});
    cell->AddComponent<engine::ui::Text>();
  }
  ~World() { engine::Runtime::Shutdown(); }
};

void Bind(engine::GameObject* cell, int index) {
  cell->GetComponent<engine::ui::Text>()->text(std::to_string(index));
}

float OffsetAt(int frame) {
  float span = kItems * kCell - kView;
  float o = std::fmod(frame * kStepPerFrame, 2.0f * span);
  return o < span ? o : 2.0f * span - o;  // back and forth over the whole list
}

void BM_RecyclingScroller(benchmark::State& state) {
  World w;
  auto* s = w.view->AddComponent<engine::ui::RecyclingScroller>();
  s->content = w.content->rectTransform();
  s->cellTemplate = w.cell;
  s->cellSize = kCell;
  s->extraCells = 0;
  s->cellBinder = Bind;
  s->SetDataCount(kItems);
  int frame = 0;
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) s->SetOffset(OffsetAt(frame++));
    benchmark::DoNotOptimize(s->CenterIndex());
  }
  state.counters["us_per_frame"] = benchsupport::PerFrame(state, kFrames);
  state.counters["cells"] = s->cellCount();
}

void BM_DirectLayout(benchmark::State& state) {
  World w;
  w.cell->SetActive(false);
  const int live = 20;
  std::vector<engine::GameObject*> cells;
  std::vector<int> shown(live, -1);
  for (int i = 0; i < live; ++i) {
    auto* c = engine::Instantiate(w.cell, w.content->transform(), false);
    c->SetActive(true);
    cells.push_back(c);
  }
  int frame = 0;
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      float off = OffsetAt(frame++);
      w.content->rectTransform()->anchoredPosition({-off, 0});
      int first = static_cast<int>(off / kCell);
      for (int k = 0; k < live; ++k) {
        int item = first + k;
        // Each slot holds the items of one residue, so a slot changes item
        // only when its item scrolls out, as in the scroller.
        int slot = item % live;
        cells[slot]->rectTransform()->anchoredPosition({item * kCell, 0});
        if (shown[slot] != item && item < kItems) {
          shown[slot] = item;
          Bind(cells[slot], item);
        }
      }
    }
    benchmark::DoNotOptimize(shown.data());
  }
  state.counters["us_per_frame"] = benchsupport::PerFrame(state, kFrames);
}

BENCHMARK(BM_RecyclingScroller)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_DirectLayout)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunAll(argc, argv); }
