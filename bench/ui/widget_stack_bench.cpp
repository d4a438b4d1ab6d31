// Push and pop of a pooled window on the window stack (the coin shop panel:
// show tween, then pop and hide tween, each completed by stepping frames),
// against instantiating the same template and destroying it again without
// the stack, playing and stepping the same tweens. Target: the stack takes
// at most 1.5 times the plain way. After the runs the program prints both
// times per cycle (medians over the repetitions) and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "ui/Widget/WidgetManager.h"

namespace {

using Tavrin::Widget::UITween;
using Tavrin::Widget::Widget;
using Tavrin::Widget::WidgetManager;
using Tavrin::Widget::WidgetName;

struct World {
  engine::GameObject* canvas = nullptr;
  WidgetManager* stack = nullptr;
  World() {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
    engine::Runtime::Init(std::move(o));
    canvas = engine::GameObject::Create("Canvas", nullptr, true);
    canvas->tag("Parent");
    canvas->AddComponent<engine::ui::Canvas>();
    stack = engine::GameObject::Create("WidgetManager")->AddComponent<WidgetManager>();
    engine::Runtime::Step();
  }
  ~World() {
    engine::Tweens::Clear();
    engine::Runtime::Shutdown();
  }
};

// Steps frames until the window's own tween has ended.
bool StepUntilStill(Widget* w) {
  return engine::Runtime::RunUntil([w] { return !w->UITweens()->isTweening; }, 600);
}

benchsupport::RunSeconds g_seconds;  // per cycle, by benchmark, one per run

void BM_StackPushPopPooled(benchmark::State& state) {
  World world;
  // The first push makes the pooled instance; every timed one reuses it.
  Widget* first = world.stack->Push(WidgetName::ShopPanle, true, false, false, false, true);
  if (!first || !StepUntilStill(first)) state.SkipWithError("the first push did not finish");
  world.stack->Pop(true);
  StepUntilStill(first);
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    Widget* w = world.stack->Push(WidgetName::ShopPanle, true, false, false, false, true);
    if (!w || !StepUntilStill(w)) state.SkipWithError("the push did not finish");
    world.stack->Pop(true);
    if (!StepUntilStill(w)) state.SkipWithError("the pop did not finish");
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  if (world.stack->m_pooledWidgets.size() != 1) state.SkipWithError("the pooled window was not reused");
  g_seconds.Record(state, "stack", total);
}
BENCHMARK(BM_StackPushPopPooled)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroy(benchmark::State& state) {
  World world;
  engine::GameObject* tmpl = engine::Resources::LoadTemplate("Widgets/ShopPanel");
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine::GameObject* go = engine::Instantiate(tmpl, world.canvas->transform());
    Widget* w = go->GetComponent<Widget>();
    w->UITweens()->Show();
    UITween::ShowTween(w->uiTweenList, true);
    if (!StepUntilStill(w)) state.SkipWithError("the show did not finish");
    w->UITweens()->Hide();
    UITween::HideTween(w->uiTweenList, true);
    if (!StepUntilStill(w)) state.SkipWithError("the hide did not finish");
    engine::Object::Destroy(go);
    engine::Runtime::Step();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  g_seconds.Record(state, "plain", total);
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (int rc = benchsupport::RunAll(argc, argv)) return rc;
  if (g_seconds.Has("stack") && g_seconds.Has("plain")) {
    double s = g_seconds.MedianOf("stack"), p = g_seconds.MedianOf("plain");
    std::printf(
        "pooled window push+pop through the stack %.1f us, instantiate+destroy without it %.1f us per cycle "
        "(median of runs), ratio %.2f (target <= 1.5)\n",
        s * 1e6, p * 1e6, s / p);
  }
  return 0;
}
