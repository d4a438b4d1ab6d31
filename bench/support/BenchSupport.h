#pragma once
// Shared by the benchmark programs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace benchsupport {

// A fresh folder under the system's temporary folder, removed at the end.
struct BenchDir {
  std::filesystem::path path;
  explicit BenchDir(const char* prefix) {
    std::string t = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(t.data())) {
      std::fprintf(stderr, "%s: cannot make a temporary folder\n", prefix);
      std::abort();
    }
    path = t;
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
};

// Interleaves the repetitions of every benchmark unless the command line says
// otherwise, so that a busy spell of a shared machine does not land on one
// side of a ratio only.
// Rewrites argc/argv (backed by storage, which must outlive their use).
inline void InterleaveByDefault(int& argc, char**& argv, std::vector<char*>& storage) {
  storage.assign(argv, argv + argc);
  bool given = false;
  for (char* a : storage) given |= std::string(a).rfind("--benchmark_enable_random_interleaving", 0) == 0;
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  if (!given) storage.insert(storage.begin() + 1, interleave);
  argc = static_cast<int>(storage.size());
  storage.push_back(nullptr);
  argv = storage.data();
}

// The main of a benchmark program: runs what the command line selects,
// interleaved unless it says otherwise; 1 for a flag it does not know.
inline int RunAll(int argc, char** argv) {
  std::vector<char*> storage;
  InterleaveByDefault(argc, argv, storage);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The middle value of a sample (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Seconds an iteration, one figure a run, by name: for the ratios a program
// prints after its runs from times it measured itself.
class RunSeconds {
 public:
  // Adds a run that took totalSeconds over the state's iterations.
  void Record(const benchmark::State& state, const std::string& name, double totalSeconds) {
    if (state.iterations() > 0) runs_[name].push_back(totalSeconds / static_cast<double>(state.iterations()));
  }
  bool Has(const std::string& name) const { return runs_.count(name) != 0; }
  double MedianOf(const std::string& name) const {
    auto it = runs_.find(name);
    return it == runs_.end() ? 0.0 : Median(it->second);
  }

 private:
  std::map<std::string, std::vector<double>> runs_;
};

// Passes everything to the console and keeps the last real time of each
// benchmark by its full name, in the unit it was asked for.
class TimesByName : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) ns[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
};

// The time of one frame for a benchmark that runs `frames` frames an
// iteration ("us_per_frame").
inline benchmark::Counter PerFrame(const benchmark::State& state, int frames) {
  return benchmark::Counter(static_cast<double>(state.iterations()) * frames,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

}  // namespace benchsupport
