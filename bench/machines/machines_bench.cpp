// A whole collect operation of the truck "Bus/car1" under skip mode: fill the
// queue, start it and skip, so that all eight steps and their joint sequences
// run inside the call (the instant form the mission code uses). Reported in
// microseconds per operation.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "machines/GarbageAnimationControl.h"
#include "machines/GarbagecanControl.h"

namespace {

void BM_CollectUnderSkip(benchmark::State& state) {
  engine::Debug::SetConsole(false);
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  engine::Runtime::Init(std::move(o));
  engine::GameObject* tpl = engine::Resources::LoadTemplate("Bus/car1");
  if (!tpl) {
    state.SkipWithError("Bus/car1 is missing");
    engine::Runtime::Shutdown();
    return;
  }
  auto* truck = engine::Instantiate(tpl)->GetComponent<GarbageAnimationControl>();
  engine::GameObject* canObject = engine::GameObject::Create("Can");
  auto* can = canObject->AddComponent<GarbagecanControl>();
  engine::GameObject* garbage = engine::GameObject::Create("Garbage");
  garbage->transform()->SetParent(canObject->transform(), false);
  can->garbageGroup.push_back(garbage);
  engine::Runtime::Step();  // Start: the truck registers its sequences

  int ends = 0;
  for (auto _ : state) {
    truck->currentTargetTrashcan = can;
    truck->endAnimation = [&] { ++ends; };
    truck->AddCollectAnimation();
    truck->NextMission();
    truck->Skip();
    truck->inskip = false;  // what the mission's end callback does
  }
  if (ends != static_cast<int>(state.iterations())) state.SkipWithError("a collect did not end inside Skip");
  state.counters["ends"] = ends;
  engine::Runtime::Shutdown();
}

}  // namespace

BENCHMARK(BM_CollectUnderSkip)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
