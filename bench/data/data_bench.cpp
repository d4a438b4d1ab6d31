// Two ratios, each printed after the runs with the absolute medians beside it:
//   1. loading "gde_data" into the tables and building every record of every
//      schema once, against parsing the same text alone (target: at most 1.5);
//   2. a record setter that saves (UserData.money, written through to the
//      database), against Prefs::SetInt of the same key (target: at most 1.2).
// The text is read from disk once, outside the timing. The repetitions of each
// pair are interleaved at random and medians are compared.
#include <benchmark/benchmark.h>

#include "bench/support/BenchSupport.h"
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Data/GDERecords.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"

namespace fs = std::filesystem;
using engine::DataTables;

namespace {

// Aborts the whole process instead of skipping one benchmark, so no ratio is printed from a run
// whose setup failed. Unlike assert, it stays active in release builds.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "data_bench: %s failed\n", what);
    std::abort();
  }
}

// The static is filled by its lambda on the first call, which also sets the asset root that
// ReadText resolves against. The benchmarks call this before their timed loops, so the disk read
// falls outside the measurement.
const std::string& AssetText() {
  static const std::string text = [] {
    engine::Assets::SetRoot(KELVOR_ASSET_DIR);
    auto t = engine::Assets::ReadText("data/gde_data.json");
    Check(t.has_value(), "reading assets/data/gde_data.json");
    return *t;
  }();
  return text;
}

// ---------------------------------------------------------------- loading

void BM_ParseOnly(benchmark::State& state) {
  const std::string& text = AssetText();
  for (auto _ : state) {
    // The third argument leaves exceptions on, so malformed text throws rather than yielding a
    // discarded value. The document is destroyed at the end of the loop body, so its teardown is
    // timed too.
    auto doc = engine::Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    benchmark::DoNotOptimize(doc);
  }
}

// Appends one record of schema T for each key in the tables. InitFromText has to run first,
// because a null key list aborts through Check with the schema's name as the message.
template <class T>
void BuildAll(std::vector<std::shared_ptr<DataRecord>>& held) {
  const auto* keys = DataTables::GetAllKeysBySchema(T::SchemaName());
  Check(keys != nullptr, T::SchemaName().c_str());
  for (const auto& k : *keys) held.push_back(DataTables::Build<T>(k));
}

void BM_LoadAndBuildEveryRecord(benchmark::State& state) {
  const std::string& text = AssetText();
  engine::Prefs::Close();
  engine::Prefs::DeleteAll();
  std::size_t records = 0;
  for (auto _ : state) {
    Check(DataTables::InitFromText(text, "gde_data"), "InitFromText");
    // Holding the shared pointers keeps all records alive together until the iteration ends. The
    // vector is local to the loop body, so releasing them is part of the measured time.
    std::vector<std::shared_ptr<DataRecord>> held;
    held.reserve(256);
    BuildAll<GDEUserDataData>(held);
    BuildAll<GDELevelData>(held);
    BuildAll<GDECarData>(held);
    BuildAll<GDEItemData>(held);
    BuildAll<GDEUnLockItemData>(held);
    BuildAll<GDEUnlockTypeData>(held);
    BuildAll<GDEItemTypeData>(held);
    BuildAll<GDELotteryData>(held);
    BuildAll<GDESceneData>(held);
    BuildAll<GDEShopData>(held);
    BuildAll<GDEKelvorData>(held);
    // Assigned, not added up, so the counter shows the records of one iteration however many
    // iterations run.
    records = held.size();
    benchmark::DoNotOptimize(held.data());
  }
  state.counters["records"] = static_cast<double>(records);
  // The tables are static state shared by the benchmarks, and repetitions may be interleaved, so
  // each benchmark clears what it loaded.
  DataTables::Reset();
}

// ---------------------------------------------------------------- setters

constexpr int kSets = 2000;

// The baseline for BM_RecordSetter: same key, same number of sets and the same kind of fresh
// directory. The value rises with each set, so no write repeats the one before it.
void BM_PrefsSetInt(benchmark::State& state) {
  benchsupport::BenchDir dir("kelvor-data-bench");
  engine::Prefs::DeleteAll();
  Check(engine::Prefs::Open(dir.path), "Prefs::Open");
  int v = 0;
  for (auto _ : state)
    for (int i = 0; i < kSets; ++i) engine::Prefs::SetInt("UserData_money", ++v);
  engine::Prefs::Close();
  engine::Prefs::DeleteAll();
  state.SetItemsProcessed(state.iterations() * kSets);
}

void BM_RecordSetter(benchmark::State& state) {
  benchsupport::BenchDir dir("kelvor-data-bench");
  engine::Prefs::DeleteAll();
  Check(engine::Prefs::Open(dir.path), "Prefs::Open");
  Check(DataTables::InitFromText(AssetText(), "gde_data"), "InitFromText");
  // Built once before the loop, so the timing covers the setter and not the record's construction.
  auto user = DataTables::Build<GDEUserDataData>("UserData");
  int v = 0;
  for (auto _ : state)
    for (int i = 0; i < kSets; ++i) user->money(++v);
  // Shows that the setter really wrote through: after three iterations v is 6000, and the store
  // must return 6000 under the key the baseline uses. It has to come before Close and DeleteAll.
  Check(engine::Prefs::GetInt("UserData_money") == v, "read back");
  user.reset();
  DataTables::Reset();
  engine::Prefs::Close();
  engine::Prefs::DeleteAll();
  state.SetItemsProcessed(state.iterations() * kSets);
}

// Both halves of a pair use the same time unit, since Ratio divides the reported figures directly
// and main prints a fixed unit label beside them.
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMicrosecond)->Repetitions(10);
BENCHMARK(BM_LoadAndBuildEveryRecord)->Unit(benchmark::kMicrosecond)->Repetitions(10);
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BM_RecordSetter)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);

// Keeps the medians as they pass to the console, so that main can compare two benchmarks once the
// runs are over.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colour codes are left out when stdout is not a terminal, which keeps redirected output plain.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // With several repetitions the median aggregate is stored. A single repetition has no
      // aggregates, so its plain iteration run is taken instead.
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (median || (r.run_type == Run::RT_Iteration && r.repetitions <= 1))
        times_[r.run_name.function_name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Judges by wall time; the CPU figures are printed for information. Medians of 3.0 and 2.0 give
  // 1.5, which still meets a target of 1.5. If either benchmark did not run, for example because
  // of a filter, nothing is printed.
  void Ratio(const char* what, const char* a, const char* b, const char* unit, double target) const {
    auto x = times_.find(a), y = times_.find(b);
    if (x == times_.end() || y == times_.end()) return;
    const double ratio = x->second.first / y->second.first;
    std::printf(
        "%s: median wall time %.3f %s against %.3f %s; ratio %.3f (target <= %.1f): %s"
        " [CPU %.3f against %.3f, ratio %.3f]\n",
        what, x->second.first, unit, y->second.first, unit, ratio, target, ratio <= target ? "met" : "NOT MET",
        x->second.second, y->second.second, x->second.second / y->second.second);
  }

 private:
  // Keyed by the bare function name, without suffixes such as "/real_time"; holds the wall time
  // first and the CPU time second.
  std::map<std::string, std::pair<double, double>> times_;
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
  reporter.Ratio("load + build every record vs parse alone", "BM_LoadAndBuildEveryRecord", "BM_ParseOnly", "us", 1.5);
  // The temporary string from Format lives until the call's full expression ends, so the c_str()
  // pointer stays valid inside Ratio.
  reporter.Ratio(engine::Format("record setter vs Prefs::SetInt ({0} sets)", kSets).c_str(), "BM_RecordSetter",
                 "BM_PrefsSetInt", "ms", 1.2);
  benchmark::Shutdown();
  return 0;
}
