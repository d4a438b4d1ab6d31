// 10,000 sets of distinct integer keys, each written through, in two forms:
// Prefs::SetInt on a fresh store, and a raw prepared SQLite upsert committed
// per statement on a database set up the same way (WAL, synchronous=NORMAL,
// same table). Only the sets are timed; opening and closing are not. After the
// runs the program prints the ratio of the two medians (target: at most 1.3).
// The disk makes single runs noisy (each commit appends to the WAL, and the
// automatic checkpoints sync it), so the repetitions of the two are interleaved
// at random and the medians are compared, in wall time and in CPU time.
#include <benchmark/benchmark.h>

#include "bench/support/BenchSupport.h"
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSets = 10000;

const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    k.reserve(kSets);
    for (int i = 0; i < kSets; ++i) k.push_back("UserData_value " + std::to_string(i));
    return k;
  }();
  return keys;
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "prefs_bench: %s failed\n", what);
    std::abort();
  }
}

void BM_PrefsSetInt(benchmark::State& state) {
  const auto& keys = Keys();
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<benchsupport::BenchDir>("kelvor-prefs-bench");
    engine::Prefs::DeleteAll();
    Check(engine::Prefs::Open(dir->path), "Prefs::Open");
    state.ResumeTiming();
    for (int i = 0; i < kSets; ++i) engine::Prefs::SetInt(keys[i], i);
    state.PauseTiming();
    Check(engine::Prefs::GetInt(keys[kSets - 1]) == kSets - 1, "read back");
    engine::Prefs::Close();
    engine::Prefs::DeleteAll();
    dir.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSets);
}

// The store's own share of a set: the same sets with no database open.
void BM_PrefsSetIntMemoryOnly(benchmark::State& state) {
  const auto& keys = Keys();
  for (auto _ : state) {
    state.PauseTiming();
    engine::Prefs::Close();
    engine::Prefs::DeleteAll();
    state.ResumeTiming();
    for (int i = 0; i < kSets; ++i) engine::Prefs::SetInt(keys[i], i);
  }
  engine::Prefs::DeleteAll();
  state.SetItemsProcessed(state.iterations() * kSets);
}

void Exec(sqlite3* db, const char* sql) { Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql); }

void BM_RawUpsert(benchmark::State& state) {
  const auto& keys = Keys();
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<benchsupport::BenchDir>("kelvor-prefs-bench");
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2((dir->path / "prefs.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
              SQLITE_OK,
          "sqlite3_open_v2");
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=NORMAL");
    Exec(db,
         "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
         "WITHOUT ROWID");
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v3(db,
                             "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                             -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) == SQLITE_OK,
          "prepare");
    state.ResumeTiming();
    for (int i = 0; i < kSets; ++i) {
      const std::string& k = keys[i];
      sqlite3_bind_text(st, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
      sqlite3_bind_int(st, 2, 0);
      sqlite3_bind_int(st, 3, i);
      if (sqlite3_step(st) != SQLITE_DONE) Check(false, "upsert");
      sqlite3_reset(st);
    }
    state.PauseTiming();
    sqlite3_finalize(st);
    sqlite3_close(db);
    dir.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSets);
}

BENCHMARK(BM_RawUpsert)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(12);
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(12);
BENCHMARK(BM_PrefsSetIntMemoryOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// Passes everything to the console and keeps the median time of each benchmark
// (the plain time when it ran without repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string& name = r.run_name.function_name;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (median || (r.run_type == Run::RT_Iteration && r.repetitions <= 1))
        times_[name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio() const {
    auto p = times_.find("BM_PrefsSetInt"), raw = times_.find("BM_RawUpsert");
    if (p == times_.end() || raw == times_.end()) return;
    const double ratio = p->second.first / raw->second.first;
    std::printf("\n%d sets, median wall time: Prefs %.2f ms, raw upsert %.2f ms; ratio %.3f (target <= 1.30): %s\n",
                kSets, p->second.first, raw->second.first, ratio, ratio <= 1.3 ? "met" : "NOT MET");
    std::printf("%d sets, median CPU time: Prefs %.2f ms, raw upsert %.2f ms; ratio %.3f\n", kSets, p->second.second,
                raw->second.second, p->second.second / raw->second.second);
  }

 private:
  std::map<std::string, std::pair<double, double>> times_;  // wall, CPU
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
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
