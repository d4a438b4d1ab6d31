// The runtime's costs against bare baselines in the same program:
//  - per-frame dispatch: 10,000 behaviours with an empty Update stepped for
//    1,000 frames, against 1,000 plain loops of virtual Update calls over the
//    same 10,000 objects (target: at most 1.2x);
//  - scene load: a generated scene of 5,000 objects with 3 components each,
//    loaded additively (read, parse, build, wake, first frame), against the
//    bare limit: the same file read and parsed with nlohmann-json, and the
//    same objects, hierarchy, poses, components and field values built by
//    code written for these three types (no lookups by name, no generic
//    field loaders, no error bookkeeping), then the same first frame (target:
//    at most 1.2x). Reading and parsing alone is shown beside it;
//  - coroutines: one frame of 10,000 live coroutines each waiting one frame,
//    against a plain loop resuming 10,000 bare C++20 coroutines that each
//    count and suspend (target: at most 1.5x); also at 1,000 of each, to tell
//    the cost of a step from that of the memory. For reference the program
//    also prints both against calling as many stored std::function (the
//    former baseline: a stored call is half the size of a coroutine frame,
//    so at 10,000 it runs below even the bare coroutines).
// After the runs the program prints the medians and the ratios.
#include <benchmark/benchmark.h>

#include "bench/support/BenchSupport.h"
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <coroutine>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/detail/SceneAccess.h"

namespace fs = std::filesystem;

// ---------------------------------------------------------------- components
class BenchEmpty : public engine::Behaviour {
  KELVOR_TYPE(BenchEmpty, engine::Behaviour)

 public:
  void Update() override {}
};
KELVOR_REGISTER(BenchEmpty) {}

class BenchMover : public engine::Behaviour {
  KELVOR_TYPE(BenchMover, engine::Behaviour)

 public:
  float speed = 1.0f;
  int lane = 0;
  std::string label;
  bool reverse = false;
};
KELVOR_REGISTER(BenchMover) {
  r.Field("speed", &BenchMover::speed)
      .Field("lane", &BenchMover::lane)
      .Field("label", &BenchMover::label)
      .Field("reverse", &BenchMover::reverse);
}

class BenchLink : public engine::Behaviour {
  KELVOR_TYPE(BenchLink, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> target;
  glm::vec3 offset{0.0f};
  std::vector<float> weights;
};
KELVOR_REGISTER(BenchLink) {
  r.Field("target", &BenchLink::target).Field("offset", &BenchLink::offset).Field("weights", &BenchLink::weights);
}

class BenchData : public engine::Component {
  KELVOR_TYPE(BenchData, engine::Component)

 public:
  int id = 0;
  float mass = 0.0f;
  glm::vec2 size{0.0f};
};
KELVOR_REGISTER(BenchData) {
  r.Field("id", &BenchData::id).Field("mass", &BenchData::mass).Field("size", &BenchData::size);
}

class BenchHost : public engine::Behaviour {
  KELVOR_TYPE(BenchHost, engine::Behaviour)

 public:
  engine::Coroutine Loop(long* counter) {
    for (;;) {
      ++*counter;
      co_await engine::NextFrame();
    }
  }
};
KELVOR_REGISTER(BenchHost) {}

namespace {

constexpr int kBehaviours = 10000;
constexpr int kFrames = 1000;
constexpr int kObjects = 5000;
constexpr int kCoroutines = 10000;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "core_bench: %s failed\n", what);
    std::abort();
  }
}

struct DispatchWorld;
DispatchWorld* g_world = nullptr;
void DropWorld();

void InitRuntime(const fs::path& assets = {}) {
  DropWorld();
  engine::RuntimeOptions o;
  o.loadBuildList = !assets.empty();
  o.assetRoot = assets;
  o.seed = 1;
  engine::Runtime::Init(std::move(o));
}

// ---------------------------------------------------------------- dispatch
// One world for both dispatch benchmarks, so that the baseline calls the very
// objects the frame calls, in the same order and the same memory layout.
struct DispatchWorld {
  std::vector<engine::Behaviour*> list;
};
void DropWorld() {
  delete g_world;
  g_world = nullptr;
}
DispatchWorld& World() {
  if (!g_world) {
    InitRuntime();
    auto* w = new DispatchWorld();
    w->list.reserve(kBehaviours);
    for (int i = 0; i < kBehaviours; ++i) w->list.push_back(engine::GameObject::Create("B")->AddComponent<BenchEmpty>());
    engine::Runtime::Step();  // Start
    Check(engine::Runtime::internalBehaviourCount() == kBehaviours, "behaviour count");
    g_world = w;
  }
  return *g_world;
}

void BM_DispatchRuntime(benchmark::State& state) {
  World();
  for (auto _ : state)
    for (int f = 0; f < kFrames; ++f) engine::Runtime::Step();
  state.SetItemsProcessed(state.iterations() * kFrames * kBehaviours);
}

void BM_DispatchBaseline(benchmark::State& state) {
  const std::vector<engine::Behaviour*>& list = World().list;
  for (auto _ : state)
    for (int f = 0; f < kFrames; ++f) {
      for (engine::Behaviour* b : list) b->Update();
      benchmark::ClobberMemory();
    }
  state.SetItemsProcessed(state.iterations() * kFrames * kBehaviours);
}

// ---------------------------------------------------------------- scene load
std::string SceneText() {
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < kObjects; ++i) {
    nlohmann::json o;
    o["id"] = "o" + std::to_string(i);
    o["name"] = "Object" + std::to_string(i);
    o["parent"] = i % 10 == 0 ? nlohmann::json(nullptr) : nlohmann::json("o" + std::to_string(i - i % 10));
    o["position"] = {i * 0.5, 0.0, -i * 0.25};
    o["rotation"] = {0.0, (i * 7) % 360, 0.0};
    o["scale"] = {1, 1, 1};
    o["components"] = {
        {{"type", "BenchMover"},
         {"fields", {{"speed", 1.5 + i % 7}, {"lane", i % 4}, {"label", "car " + std::to_string(i)}, {"reverse", i % 2 == 0}}}},
        {{"type", "BenchLink"},
         {"fields",
          {{"target", i ? "o" + std::to_string(i - 1) : std::string("o0")},
           {"offset", {0.0, 1.0, i * 0.1}},
           {"weights", {0.25, 0.5, 0.25}}}}},
        {{"type", "BenchData"}, {"fields", {{"id", i}, {"mass", 1000.0 + i}, {"size", {2.0, 4.5}}}}},
    };
    objects.push_back(std::move(o));
  }
  return nlohmann::json{{"objects", std::move(objects)}}.dump(1);
}

struct SceneFiles {
  benchsupport::BenchDir dir{"kelvor-core-bench"};
  fs::path assets;
  fs::path file;
  SceneFiles() {
    assets = dir.path / "assets";
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "build.json") << R"({"scenes": ["Big"]})";
    file = assets / "scenes/Big.json";
    std::ofstream(file) << SceneText();
  }
};

SceneFiles& Files() {
  static SceneFiles f;
  return f;
}

void BM_SceneLoadRuntime(benchmark::State& state) {
  InitRuntime(Files().assets);
  engine::SceneManager::GetActiveScene();  // a base scene, so the loaded one can be unloaded
  for (auto _ : state) {
    engine::SceneManager::LoadScene("Big", engine::LoadSceneMode::Additive);
    engine::Runtime::Step();
    state.PauseTiming();
    engine::Scene* s = engine::SceneManager::GetSceneByName("Big");
    Check(s && s->rootCount() == kObjects / 10, "scene loaded");
    Check(engine::SceneManager::UnloadScene(s), "unload");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
  engine::Runtime::Shutdown();
}

nlohmann::json ReadAndParse(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
}

void BM_SceneLoadParse(benchmark::State& state) {
  const fs::path& file = Files().file;
  for (auto _ : state) {
    nlohmann::json doc = ReadAndParse(file);
    Check(doc["objects"].size() == kObjects, "parse");
    benchmark::DoNotOptimize(doc);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}

template <int N>
glm::vec<N, float> Floats(const nlohmann::json& a) {
  glm::vec<N, float> v;
  for (int i = 0; i < N; ++i) v[i] = a.at(i).get<float>();
  return v;
}

// The bare limit of the load: what a loader written for this one file would
// do through the engine's object API. Parents come before their children in
// the file, so each child leaves the scene's roots at once (it was the last
// one added).
void BuildBare(const nlohmann::json& doc, engine::Scene& scene) {
  const nlohmann::json& objects = doc.at("objects");
  std::unordered_map<std::string, engine::GameObject*> ids;
  ids.reserve(objects.size());
  std::vector<engine::GameObject*> made;
  made.reserve(objects.size());
  auto& roots = engine::detail::SceneAccess::Roots(scene);
  for (const nlohmann::json& o : objects) {
    engine::GameObject* g = engine::GameObject::Create(o.at("name").get<std::string>(), &scene);
    engine::Transform* t = g->transform();
    const nlohmann::json& parent = o.at("parent");
    if (!parent.is_null()) {
      roots.pop_back();
      ids.at(parent.get_ref<const std::string&>())->transform()->internalAddChild(t);
    }
    t->localPosition(Floats<3>(o.at("position")));
    t->localRotation(engine::EulerToQuat(Floats<3>(o.at("rotation"))));
    t->localScale(Floats<3>(o.at("scale")));
    ids.emplace(o.at("id").get<std::string>(), g);
    made.push_back(g);
  }
  for (size_t i = 0; i < objects.size(); ++i) {
    const nlohmann::json& comps = objects[i].at("components");
    engine::GameObject* g = made[i];
    const nlohmann::json& mf = comps.at(0).at("fields");
    auto* m = g->AddComponent<BenchMover>();
    m->speed = mf.at("speed").get<float>();
    m->lane = mf.at("lane").get<int>();
    m->label = mf.at("label").get<std::string>();
    m->reverse = mf.at("reverse").get<bool>();
    const nlohmann::json& lf = comps.at(1).at("fields");
    auto* l = g->AddComponent<BenchLink>();
    l->target = ids.at(lf.at("target").get_ref<const std::string&>());
    l->offset = Floats<3>(lf.at("offset"));
    l->weights = lf.at("weights").get<std::vector<float>>();
    const nlohmann::json& df = comps.at(2).at("fields");
    auto* d = g->AddComponent<BenchData>();
    d->id = df.at("id").get<int>();
    d->mass = df.at("mass").get<float>();
    d->size = Floats<2>(df.at("size"));
  }
}

void BM_SceneLoadBaseline(benchmark::State& state) {
  InitRuntime(Files().assets);
  engine::SceneManager::GetActiveScene();
  const fs::path& file = Files().file;
  for (auto _ : state) {
    engine::Scene* s = engine::SceneManager::CreateScene("Bare");
    {
      nlohmann::json doc = ReadAndParse(file);
      BuildBare(doc, *s);
    }
    engine::Runtime::Step();
    state.PauseTiming();
    Check(s->rootCount() == kObjects / 10, "bare scene built");
    Check(engine::SceneManager::UnloadScene(s), "unload");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
  engine::Runtime::Shutdown();
}

// ---------------------------------------------------------------- coroutines
// The argument is the number of live routines (10,000 is the measured case; a
// smaller one shows how much of the cost is the memory the routines occupy).
void BM_CoroutinesRuntime(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  InitRuntime();
  auto* host = engine::GameObject::Create("Host")->AddComponent<BenchHost>();
  long counter = 0;
  for (int i = 0; i < count; ++i) host->StartCoroutine(host->Loop(&counter));
  engine::Runtime::Step();
  counter = 0;
  for (auto _ : state) engine::Runtime::Step();
  Check(counter == static_cast<long>(state.iterations()) * count, "every coroutine resumed once a frame");
  state.SetItemsProcessed(state.iterations() * count);
  engine::Runtime::Shutdown();
}

// A bare coroutine: frames from the default allocator, no scheduler state.
struct BareRoutine {
  struct promise_type {
    BareRoutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};

BareRoutine BareLoop(long* counter) {
  for (;;) {
    ++*counter;
    co_await std::suspend_always{};
  }
}

void BM_CoroutinesBaseline(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  long counter = 0;
  std::vector<std::coroutine_handle<>> routines;
  routines.reserve(count);
  for (int i = 0; i < count; ++i) routines.push_back(BareLoop(&counter).handle);
  for (std::coroutine_handle<> h : routines) h.resume();  // started, as the runtime's are
  counter = 0;
  for (auto _ : state) {
    for (std::coroutine_handle<> h : routines) h.resume();
    benchmark::ClobberMemory();
  }
  Check(counter == static_cast<long>(state.iterations()) * count, "every bare coroutine resumed once a frame");
  for (std::coroutine_handle<> h : routines) h.destroy();
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_CoroutinesCallBaseline(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  long counter = 0;
  std::vector<std::function<void()>> calls;
  calls.reserve(count);
  for (int i = 0; i < count; ++i) calls.emplace_back([&counter] { ++counter; });
  for (auto _ : state) {
    for (auto& f : calls) f();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_DispatchBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_DispatchRuntime)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_SceneLoadParse)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_SceneLoadBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_SceneLoadRuntime)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_CoroutinesBaseline)->Arg(kCoroutines)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_CoroutinesCallBaseline)->Arg(kCoroutines)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_CoroutinesRuntime)->Arg(kCoroutines)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(9);

// Passes everything to the console and keeps, for each benchmark, the median
// and the fastest of its repetitions (the machine may be shared: the fastest
// run is the least disturbed one).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      std::string name = r.run_name.function_name;
      if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
      Figures& f = figures_[name];
      f.unit = benchmark::GetTimeUnitString(r.time_unit);
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") f.median = r.GetAdjustedRealTime();
      if (r.run_type == Run::RT_Iteration) {
        f.fastest = f.fastest < 0 ? r.GetAdjustedRealTime() : std::min(f.fastest, r.GetAdjustedRealTime());
        if (r.repetitions <= 1) f.median = r.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // A target of 0 prints the ratio only.
  void PrintRatio(const char* what, const std::string& runtime, const std::string& baseline, double target) const {
    auto a = figures_.find(runtime), b = figures_.find(baseline);
    if (a == figures_.end() || b == figures_.end()) return;
    const Figures &x = a->second, &y = b->second;
    const double ratio = x.median / y.median, best = x.fastest / y.fastest;
    std::printf("%-12s median: runtime %9.3f %s, baseline %9.3f %s, ratio %5.2f | fastest: %9.3f / %9.3f, ratio %5.2f",
                what, x.median, x.unit, y.median, y.unit, ratio, x.fastest, y.fastest, best);
    if (target > 0)
      std::printf(" (target <= %.1f): %s", target,
                  ratio <= target ? "met" : (best <= target ? "met by the fastest runs only" : "NOT MET"));
    std::printf("\n");
  }

 private:
  struct Figures {
    double median = 0, fastest = -1;
    const char* unit = "";
  };
  std::map<std::string, Figures> figures_;
};

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::SetConsole(false);
  std::vector<char*> args;
  benchsupport::InterleaveByDefault(argc, argv, args);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  reporter.PrintRatio("dispatch", "BM_DispatchRuntime", "BM_DispatchBaseline", 1.2);
  reporter.PrintRatio("scene load", "BM_SceneLoadRuntime", "BM_SceneLoadBaseline", 1.2);
  reporter.PrintRatio("(vs parse)", "BM_SceneLoadRuntime", "BM_SceneLoadParse", 0);
  reporter.PrintRatio("coroutines", "BM_CoroutinesRuntime/10000", "BM_CoroutinesBaseline/10000", 1.5);
  reporter.PrintRatio("(1,000 co.)", "BM_CoroutinesRuntime/1000", "BM_CoroutinesBaseline/1000", 1.5);
  reporter.PrintRatio("vs calls", "BM_CoroutinesRuntime/10000", "BM_CoroutinesCallBaseline/10000", 1.5);
  reporter.PrintRatio("(1,000 v.c.)", "BM_CoroutinesRuntime/1000", "BM_CoroutinesCallBaseline/1000", 1.5);
  benchmark::Shutdown();
  return 0;
}
