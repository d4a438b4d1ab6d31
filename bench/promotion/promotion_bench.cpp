// Promotion library figures:
//   - signing a 2 KB request body against a bare SHA-1 of the same 2 KB
//     (the signature must cost at most 1.5 times the digest);
//   - trimming a cache folder of 1,000 files to 10 videos and 200 others.
// The ratio is printed after the run, beside the absolute times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "bench/support/BenchSupport.h"
#include "engine/core/Log.h"
#include "engine/media/Digest.h"
#include "engine/platform/Files.h"
#include "promotion/JsonCustom.h"
#include "promotion/ServerConnector.h"
#include "promotion/VantorCache.h"
#include "promotion/VantorMessageBodies.h"

namespace {

using namespace VantorSystem;

const char* kKey = "fedcba9876543210fedcba9876543210";
const char* kSecret = "0123456789abcdef0123456789abcdef";

// A resource-list request of about 2 KB, as the manager sends them.
std::string Body2KB() {
  std::vector<VantorRequestBodyGameIDResourceType> games;
  std::string json;
  for (int i = 0; json.size() < 2048; ++i) {
    games.emplace_back("game" + std::to_string(100000 + i),
                       std::vector<VantorResourceType>{VantorResourceType::Icon, VantorResourceType::ShortVideo,
                                                       VantorResourceType::InterstitialHouseAd});
    json = JsonCustom::ToJson(VantorRequestBodyGameResourceList(games));
  }
  return json.substr(0, 2048);
}

void BM_SignBody2KB(benchmark::State& state) {
  std::string body = Body2KB();
  for (auto _ : state) benchmark::DoNotOptimize(ServerConnector::GetSign(body, "1700000000000", kSecret, kKey));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_SignBody2KB);

void BM_Sha1Bare2KB(benchmark::State& state) {
  std::string body = Body2KB();
  for (auto _ : state) benchmark::DoNotOptimize(engine::Sha1Hex(body));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_Sha1Bare2KB);

void BM_TrimCache1000Files(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("kelvor_promo_bench_" + std::to_string(::getpid()));
  fs::create_directories(root);
  engine::Files::SetDataFolder(root.string());
  VantorCache::ResetCachesDir();
  fs::path cache = VantorCache::CachesDir();
  auto now = fs::file_time_type::clock::now();
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 1000; ++i) {
      // 100 videos and 900 other files, of different ages.
      std::string name = (i % 10 == 0 ? "4_" : "0_") + std::to_string(i) + (i % 10 == 0 ? ".mp4" : ".png");
      std::FILE* f = std::fopen((cache / name).c_str(), "wb");
      std::fputs("x", f);
      std::fclose(f);
      fs::last_write_time(cache / name, now - std::chrono::seconds(i));
    }
    state.ResumeTiming();
    VantorCache::ClaimCachesDirFiles(10, 200);
  }
  fs::remove_all(root);
}
BENCHMARK(BM_TrimCache1000Files)->Unit(benchmark::kMillisecond)->Iterations(5);

using RatioReporter = benchsupport::TimesByName;  // each run printed, its time kept for the ratio

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto sign = reporter.ns.find("BM_SignBody2KB");
  auto sha = reporter.ns.find("BM_Sha1Bare2KB");
  if (sign != reporter.ns.end() && sha != reporter.ns.end() && sha->second > 0) {
    double ratio = sign->second / sha->second;
    std::printf("sign 2 KB: %.0f ns, bare SHA-1 2 KB: %.0f ns, ratio %.2f (limit 1.5) %s\n", sign->second, sha->second,
                ratio, ratio <= 1.5 ? "OK" : "OVER");
  }
  benchmark::Shutdown();
  return 0;
}
