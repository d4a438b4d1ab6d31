// The economy's per-frame work in the shipped garage: the fuel clock, the lives
// clock, the fuel gauge and every coin counter polling the wallet, run as the
// frame runs them (target: under 20 us a frame in all), beside one whole garage
// frame for scale.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/BenchSupport.h"
#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "garage/Coins.h"
#include "garage/Fuel.h"
#include "garage/Lives.h"

namespace {

struct GarageOpen {
  GarageOpen() {
    engine::Debug::SetConsole(false);
    engine::Runtime::Init(engine::RuntimeOptions{});
    engine::Prefs::DeleteAll();
    engine::DataTables::Reset();
    Main::initDataFlag = true;
    GDEDataExtensions::initDataFlag = true;
    engine::SceneManager::LoadScene("Garage");
    engine::Runtime::RunFrames(60);
    Main::Sington()->GetUserData()->gameOil(40.0f);  // refilling: the clock's busy path
    Main::Sington()->GetUserData()->gamePP(2);
    PPAdder::GetSington();
    engine::Runtime::RunFrames(2);
  }
  ~GarageOpen() {
    engine::Runtime::Shutdown();
    engine::DataTables::Reset();
  }
};

void BM_EconomyOfAGarageFrame(benchmark::State& state) {
  GarageOpen g;
  OilAdder* oil = OilAdder::GetSington();
  PPAdder* lives = PPAdder::GetSington();
  std::vector<OiShowlPanel*> gauges = engine::FindObjectsOfType<OiShowlPanel>();
  std::vector<Coins*> coins = engine::FindObjectsOfType<Coins>();
  std::vector<moneyShow*> shows = engine::FindObjectsOfType<moneyShow>();
  for (auto _ : state) {
    oil->Update();
    lives->Update();
    for (OiShowlPanel* p : gauges) p->Update();
    for (Coins* c : coins) c->Refresh();  // the poll's work, every frame instead of every 0.5 s
    for (moneyShow* m : shows) m->FreashCoins(Main::Sington()->GetUserData()->money());
  }
  state.counters["gauges"] = static_cast<double>(gauges.size());
  state.counters["coinCounters"] = static_cast<double>(coins.size() + shows.size());
}

void BM_WholeGarageFrame(benchmark::State& state) {
  GarageOpen g;
  for (auto _ : state) engine::Runtime::Step();
}

BENCHMARK(BM_EconomyOfAGarageFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_WholeGarageFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunAll(argc, argv); }
