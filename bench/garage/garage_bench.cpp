// The garage's two costs:
// - opening it: the shipped scene "Garage" loaded, the city "scene1" behind
//   it, the display models placed and the carousels filled, against building
//   the same objects alone (the city, the garage's objects with its controller
//   switched off and the five display models);
// - a carousel of 200 items (40 paint records x 5 copies, the garage's cells)
//   scrolled for 600 frames, against laying out and binding its visible cells
//   once a frame by hand.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "core/SceneFlow/MultiSceneManage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/runtime/ObjectData.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/RecyclingScroller.h"
#include "garage/Garage.h"
#include "garage/ItemCarousels.h"

namespace {

// Scoped set-up and tear-down of the runtime. The flags are set before a benchmark loads its first
// scene, and the destructor shuts the runtime down before it resets the tables.
struct Run {
  Run() {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    engine::Runtime::Init(std::move(o));
    engine::DataTables::Reset();
    Main::initDataFlag = true;
    GDEDataExtensions::initDataFlag = true;
  }
  ~Run() {
    engine::Runtime::Shutdown();
    engine::DataTables::Reset();
  }
};

// Moves to another scene and runs one frame, so that the next load starts from outside the garage.
// Callers run it with the timing paused.
void Leave() {
  engine::SceneManager::LoadScene("Loading");
  engine::Runtime::Step();
}

void BM_OpenGarage(benchmark::State& state) {
  Run run;
  for (auto _ : state) {
    state.PauseTiming();
    Leave();
    state.ResumeTiming();
    engine::SceneManager::LoadScene("Garage");
    // LoadScene alone does not end the work: frames run until the garage object exists and a
    // current scene is set, and one further frame is then timed as well.
    engine::Runtime::RunUntil([] { return Garage::single && MultiSceneManage::nowScene(); }, 600);
    engine::Runtime::Step();
    benchmark::DoNotOptimize(Garage::single->carShows.size());
  }
}

void BM_GarageObjectsAlone(benchmark::State& state) {
  Run run;
  auto doc = engine::Assets::ReadJson("scenes/Garage.json");
  // The loop takes references, so the edit changes the document that is built below. Testing
  // contains first matters, because operator[] on a mutable JSON object would insert a null "id"
  // where there is none.
  for (auto& o : (*doc)["objects"])
    if (o.contains("id") && o["id"] == "garage") o["active"] = false;
  // With the controller inactive, these models are instantiated by hand below to match the work of
  // opening the garage.
  const char* shows[] = {"ShowBus/car1", "ShowBus/car2", "ShowBus/car3", "ShowBus/loader1", "ShowBus/loader2"};
  for (auto _ : state) {
    state.PauseTiming();
    Leave();
    state.ResumeTiming();
    engine::SceneManager::LoadScene("scene1");
    // The city gets a frame of its own before the garage's objects are built; the second Step
    // below gives those objects theirs.
    engine::Runtime::Step();
    engine::BuildOptions opts;
    opts.file = "scenes/Garage.json";
    auto roots = engine::BuildObjects(*doc, opts);
    for (const char* s : shows) engine::Instantiate(engine::Resources::LoadTemplate(s));
    engine::Runtime::Step();
    benchmark::DoNotOptimize(roots.size());
  }
}

// ---- the carousel
constexpr int kFrames = 600;
constexpr float kStep = 23.0f;  // a new item about every eleventh frame

// Opens the garage and refills its paint carousel for both scrolling benchmarks. The two raw
// pointers refer to objects of the loaded scene and do not own them, so they are usable while that
// scene and the runtime last.
struct Carousel {
  Run run;
  engine::ui::RecyclingScroller* scroller = nullptr;
  ItemViewControl* control = nullptr;
  Carousel() {
    engine::SceneManager::LoadScene("Garage");
    engine::Runtime::RunFrames(40);
    Garage* g = Garage::single.get();
    control = g->paintItemControl.get();
    scroller = g->paintScroller.get();
    // 40 paints of the data, five copies: 200 cells.
    std::vector<std::shared_ptr<DataRecord>> source;
    for (auto& car : g->allcars)
      for (auto& p : car->paint_list()) source.push_back(p);
    // Wheels top the list up to 40 when the paints fall short: with 36 paints, four wheels are
    // added. The size is tested before each push, so the remaining wheels are passed over.
    for (auto& car : g->allcars)
      for (auto& p : car->wheel_list())
        if (source.size() < 40) source.push_back(p);
    control->_sourceDataList = source;
    // The qualified name calls ItemViewControl's own LoadData, even if the object's class
    // overrides it. The source list must be replaced before this call.
    control->ItemViewControl::LoadData();
  }
  // Turns a running frame number into a back-and-forth scroll that stays within the content. With
  // a span of 1000, frame 50 gives 1150, past the end, and folds back to 2000 - 1150 = 850. The
  // cells must be longer than the view, since a span of zero would make fmod return NaN.
  float OffsetAt(int frame) const {
    const float span = static_cast<float>(control->GetNumberOfCells()) * scroller->stride() - scroller->viewSize();
    const float o = std::fmod(frame * kStep, 2.0f * span);
    return o < span ? o : 2.0f * span - o;
  }
};

void BM_CarouselScrolled(benchmark::State& state) {
  Carousel c;
  // Runs on across iterations, so the scroll continues where it stopped instead of jumping back to
  // the start.
  int frame = 0;
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      c.scroller->SetOffset(c.OffsetAt(frame++));
      c.scroller->UpdateCells();
    }
    benchmark::DoNotOptimize(c.scroller->CenterIndex());
  }
  state.counters["us_per_frame"] = benchsupport::PerFrame(state, kFrames);
  state.counters["cells"] = c.scroller->cellCount();
}

void BM_VisibleCellsLaidOutOnce(benchmark::State& state) {
  Carousel c;
  c.scroller->SetOffset(c.OffsetAt(0));
  c.scroller->UpdateCells();
  std::vector<engine::GameObject*> cells;
  // Looks at 16 indices around the centre, starting no lower than 0. Indices for which GetCell
  // returns null are left out, so fewer cells may be collected.
  const int first = std::max(0, c.scroller->CenterIndex() - 8);
  for (int i = first; i < first + 16; ++i)
    if (engine::GameObject* cell = c.scroller->GetCell(i)) cells.push_back(cell);
  int frame = 0;
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      const float off = c.OffsetAt(frame++);
      // Truncation gives the first cell in view. With a stride of 100 and an offset of 250, that
      // is cell 2, placed at 200 - 250 = -50, and the next one lands at 50.
      const int at = static_cast<int>(off / c.scroller->stride());
      for (std::size_t k = 0; k < cells.size(); ++k) {
        // The remainder keeps the index valid near the end: with 200 cells, 195 + 7 becomes 2.
        const int index = (at + static_cast<int>(k)) % c.control->GetNumberOfCells();
        cells[k]->rectTransform()->anchoredPosition({index * c.scroller->stride() - off, 0});
        c.control->GetCellView(cells[k], index);
      }
    }
    benchmark::DoNotOptimize(cells.data());
  }
  state.counters["us_per_frame"] = benchsupport::PerFrame(state, kFrames);
  state.counters["cells"] = static_cast<double>(cells.size());
}

BENCHMARK(BM_OpenGarage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GarageObjectsAlone)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CarouselScrolled)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_VisibleCellsLaidOutOnce)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunAll(argc, argv); }
