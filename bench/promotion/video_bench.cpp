// Promotion video figures, on a 640x360 clip written at start:
//   - frames per second decoded off the main thread (the decoder's thread
//     fills the queue, the main thread only drains it);
//   - the main thread's cost per shown frame: the promotion trailer player
//     and the engine player's frame hand-over (try-lock, one copy into the
//     texture), empty polls between two frames included, in the main
//     thread's processor time. Target: < 0.2 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <vector>
#include <map>
#include <thread>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/video/VideoClipWriter.h"
#include "engine/video/VideoPlayer.h"
#include "promotion/VantorVideoPlayer.h"
#include "bench/support/BenchSupport.h"

namespace {

constexpr int kFrames = 120;

struct Clip {
  benchsupport::BenchDir dir{"kelvor-video-bench"};
  std::string path = (dir.path / "trailer.mp4").string();
  Clip() {
    engine::VideoClipSpec spec;
    spec.width = 640;
    spec.height = 360;
    spec.frames = kFrames;
    spec.fps = 30;
    spec.pixel = [](int f, int x, int y) -> std::uint32_t {
      // Moving bands, so that every frame differs.
      return static_cast<std::uint32_t>(((x + f * 7) & 0xFF) << 16 | ((y + f * 3) & 0xFF) << 8 | ((x ^ y) & 0xFF));
    };
    if (!engine::WriteVideoClip(path, spec)) {
      std::fprintf(stderr, "video_bench: cannot write the clip\n");
      std::abort();
    }
  }
};

Clip& TheClip() {
  static Clip clip;
  return clip;
}

// The main thread's own processor time: a loaded machine that takes the
// core away mid-call does not count as cost of the call.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void InitRuntime() {
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  o.seed = 1;
  engine::Runtime::Init(std::move(o));
}

void BM_VideoDecode640x360(benchmark::State& state) {
  const std::string& path = TheClip().path;
  InitRuntime();
  std::int64_t frames = 0;
  for (auto _ : state) {
    auto* go = engine::GameObject::Create("Video");
    auto* vp = go->AddComponent<engine::VideoPlayer>();
    vp->url = path;
    vp->isLooping = false;
    vp->playbackSpeed = 100000.0f;  // every queued frame is due at once
    bool ended = false;
    vp->loopPointReached = [&](engine::VideoPlayer&) { ended = true; };
    vp->Play();
    while (!ended && !vp->hasError()) {
      engine::Runtime::Step();
      std::this_thread::yield();
    }
    frames += vp->frame();
    engine::Object::DestroyImmediate(go);
  }
  state.SetItemsProcessed(frames);
  state.counters["decoded_fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_VideoDecode640x360)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_VideoShowFrameMainThread(benchmark::State& state) {
  const std::string& path = TheClip().path;
  InitRuntime();
  auto* go = engine::GameObject::Create("Trailer", nullptr, true);
  auto* image = go->AddComponent<engine::ui::RawImage>();
  auto* trailer = go->AddComponent<VantorSystem::VantorVideoPlayer>();
  trailer->videoRawImage = engine::Ref<engine::ui::RawImage>(image);
  engine::Runtime::Step();
  trailer->SetVideoFilePath(path);
  engine::VideoPlayer* vp = trailer->videoCtrl.get();
  while (!vp->isPlaying()) {
    engine::Runtime::Step();
    std::this_thread::yield();
  }
  // From here the main thread is only the two players' frame work; each
  // call advances the clip by one 60 Hz frame, so a 30 fps frame is due on
  // every second call.
  for (auto _ : state) {
    std::int64_t before = vp->frame();
    double spent = 0;
    for (;;) {
      double t0 = ThreadSeconds();
      vp->Update();
      trailer->Update();
      spent += ThreadSeconds() - t0;
      if (vp->frame() != before) break;
      std::this_thread::yield();  // the decoder's turn (not counted)
    }
    state.SetIterationTime(spent);
  }
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_VideoShowFrameMainThread)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The floor of showing a frame: one copy of a 640x360 RGBA picture.
void BM_CopyOneFrame640x360(benchmark::State& state) {
  // Eight source pictures, more than the caches hold, as decoded frames are.
  std::vector<std::vector<std::uint8_t>> from(8, std::vector<std::uint8_t>(640 * 360 * 4, 7));
  std::vector<std::uint8_t> to(640 * 360 * 4);
  std::size_t k = 0;
  for (auto _ : state) {
    const auto& src = from[k++ % from.size()];
    std::memcpy(to.data(), src.data(), src.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyOneFrame640x360)->Unit(benchmark::kMicrosecond);

class FigureReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds, fps;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      seconds[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      auto it = r.counters.find("decoded_fps");
      if (it != r.counters.end()) fps[r.benchmark_name()] = it->second;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::SetConsole(false);
  std::vector<char*> storage;
  benchsupport::InterleaveByDefault(argc, argv, storage);
  benchmark::Initialize(&argc, argv);
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [name, f] : reporter.fps) std::printf("640x360 decoded off the main thread: %.0f frames/s\n", f);
  for (const auto& [name, s] : reporter.seconds)
    if (name.find("BM_CopyOneFrame640x360") != std::string::npos)
      std::printf("one 640x360 RGBA copy (the floor): %.3f ms\n", s * 1e3);
    else if (name.find("BM_VideoShowFrameMainThread") != std::string::npos)
      std::printf("main-thread cost per shown frame: %.3f ms (target under 0.2 ms) %s\n", s * 1e3,
                  s * 1e3 < 0.2 ? "OK" : "OVER");
  benchmark::Shutdown();
  return 0;
}
