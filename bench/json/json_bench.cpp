// 1. ParseJson (depth and value limits, positions) against nlohmann::json::parse
//    of the same 1 MB document: the limits should cost little.
// 2. Building a scene document of N objects, and of one object with N canvases
//    (then one frame): the time per object should stay flat as N grows ten-fold.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRead.h"
#include "engine/runtime/ObjectData.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"

namespace {

// Writes a comma before each object except the first, so the array stays valid JSON. The ids
// differ, and the rest of each object is identical.
std::string Document() {
  std::string s = "{\"objects\": [";
  for (int i = 0; i < 10000; ++i)
    s += std::string(i ? "," : "") + R"({"id": ")" + std::to_string(i) +
         R"(", "name": "Object", "position": [1.5, 2.25, -3], "components": [{"type": "Canvas", "fields": {"sortingOrder": 3}}]})";
  return s + "]}";
}

void BM_ParseJson(benchmark::State& st) {
  const std::string text = Document();
  // The result is a temporary destroyed within the loop, so freeing the parsed tree is timed here
  // as it is in BM_LibraryParse.
  for (auto _ : st) benchmark::DoNotOptimize(engine::ParseJson(text));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * text.size()));
}
BENCHMARK(BM_ParseJson)->Unit(benchmark::kMillisecond);

void BM_LibraryParse(benchmark::State& st) {
  const std::string text = Document();
  for (auto _ : st) benchmark::DoNotOptimize(engine::Json::parse(text, nullptr, true, true));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * text.size()));
}
BENCHMARK(BM_LibraryParse)->Unit(benchmark::kMillisecond);

// Shared body of the two scaling benchmarks. The root object's text is left open so that each
// branch can finish it: with n = 2, one branch gives the root a components array of two canvases,
// and the other closes the root and adds two children that name it as parent.
void Build(benchmark::State& st, bool canvases) {
  engine::Debug::SetConsole(false);
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  engine::Runtime::Init(std::move(o));
  const int n = static_cast<int>(st.range(0));
  std::string s = R"({"objects": [{"id": "root", "name": "Root", "rect": {})";
  if (canvases) {
    s += R"(, "components": [)";
    for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + R"({"type": "Canvas"})";
    s += "]}";
  } else {
    s += "}";
    for (int i = 0; i < n; ++i) s += R"(, {"id": ")" + std::to_string(i) + R"(", "parent": "root"})";
  }
  // Parsed once before the loop, so the timing covers building and the frame, not parsing. value()
  // requires that the parse succeeded.
  const engine::Json doc = engine::ParseJson(s + "]}").value();
  for (auto _ : st) {
    engine::BuildOptions opt;
    opt.scene = engine::SceneManager::GetActiveScene();
    auto roots = engine::BuildObjects(doc, opt);
    engine::Runtime::Step();
    // Removing the objects is not timed, but it must happen in each iteration, or the scene would
    // grow and later iterations would measure a larger one.
    st.PauseTiming();
    for (auto* g : roots) engine::Object::DestroyImmediate(g);
    st.ResumeTiming();
  }
  // Counts n items per iteration, which makes the rates for 1000 and 10000 directly comparable.
  st.SetItemsProcessed(st.iterations() * n);
  engine::Runtime::Shutdown();
}
void BM_BuildObjects(benchmark::State& st) { Build(st, false); }
void BM_BuildCanvasesOnOneObject(benchmark::State& st) { Build(st, true); }
BENCHMARK(BM_BuildObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCanvasesOnOneObject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
