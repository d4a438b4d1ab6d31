// Photo album figures.
//
// Capture: the main thread's share of capturing one 1280x720 frame (handing
// the read-back frame to the worker, then picking the finished picture up and
// giving it to the pop-up) must stay under 2 ms; the worker's time (scale,
// logo, JPEG encode, write) is reported. The read-back itself needs a window
// and is not part of this headless figure.
//
// Carousel: the browser over 500 pictures. Memory must stay within the
// pictures in view (the three pages), reported in MB after a walk through
// the whole album (each page held until its picture shows); one frame of
// scrolling (moving the row, recycling and refilling the pages) must cost at
// most 1.5 times laying out the visible cells (the canvas layout pass over
// the browser).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "services/album/MobileScreenshotAutoShow.h"
#include "services/album/MobileScreenshotManager.h"
#include "services/album/MobileScreenshotScrollView.h"
#include "bench/support/BenchSupport.h"

namespace {

using namespace MobileScreenshot;

constexpr int kPictures = 500;

engine::Texture2D Frame() {
  engine::Texture2D t(1280, 720, engine::TextureFormat::RGBA32);
  auto px = t.rawData();
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 11));
  return t;
}

struct World {
  benchsupport::BenchDir dir{"kelvor-album-bench"};
  MobileScreenshotManager* manager = nullptr;
  World() {
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.dataDir = dir.path;
    o.seed = 1;
    engine::Runtime::Init(std::move(o));
    engine::Screen::SetResolution(1280, 720);
    MobileScreenshotManager::ResetStatics();
    manager = MobileScreenshotManager::Instance();
    if (!manager) {
      std::fprintf(stderr, "album_bench: no MobileScreenshotManager template\n");
      std::abort();
    }
    engine::Runtime::Step();
  }
  ~World() { engine::Runtime::Shutdown(); }
};

World& TheWorld() {
  static World w;
  return w;
}

double g_workerMs = 0.0;

void BM_CaptureMainThread(benchmark::State& state) {
  World& w = TheWorld();
  const engine::Texture2D frame = Frame();
  for (auto _ : state) {
    state.PauseTiming();
    engine::Texture2D copy = frame;  // the read-back frame
    state.ResumeTiming();
    w.manager->CaptureFrame(std::move(copy));
    state.PauseTiming();
    while (w.manager->busy() && !w.manager->jobReady()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    state.ResumeTiming();
    w.manager->FinishPendingCapture();
    state.PauseTiming();
    g_workerMs = w.manager->lastWorkerMilliseconds();
    w.manager->screenshotAutoShow->Hide(true);
    if (!w.manager->currnetScreenshotData || w.manager->currnetScreenshotData->path.empty()) {
      std::fprintf(stderr, "album_bench: the capture was not saved\n");
      std::abort();
    }
    engine::Files::DeleteFile(w.manager->currnetScreenshotData->path);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CaptureMainThread)->Unit(benchmark::kMillisecond)->Iterations(20);

struct Album {
  MobileScreenshotScrollView* view = nullptr;
  Album() {
    World& w = TheWorld();
    const std::string folder = MobileScreenshotManager::GetScreenshotFolder();
    auto jpg = Frame().EncodeToJPG(90);
    for (int i = 0; i < kPictures; ++i) {
      char name[40];
      std::snprintf(name, sizeof name, "2026010100%07d.jpg", i);
      engine::Files::WriteAllBytes(folder + name, jpg);
    }
    w.manager->Show(0);
    view = w.manager->scrollViewCanvas.get();
    view->pageMoveDuration = 0.25f;
  }
};

Album& TheAlbum() {
  static Album a;
  return a;
}

double g_peakMB = 0.0;
int g_peakPictures = 0;

void Track(MobileScreenshotScrollView* view) {
  int n = 0;
  double bytes = 0.0;
  for (const auto& d : view->dataList) {
    if (d && (d->tex || d->reading())) ++n;
    if (d && d->tex) bytes += static_cast<double>(d->tex->pixels().GetRawTextureData().size());
  }
  g_peakPictures = std::max(g_peakPictures, n);
  g_peakMB = std::max(g_peakMB, bytes / (1024.0 * 1024.0));
}

void BM_CarouselScrollFrame(benchmark::State& state) {
  Album& a = TheAlbum();
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 20 == 0) a.view->PageStep(1);
    a.view->FreshPagePosition();
  }
}
BENCHMARK(BM_CarouselScrollFrame)->Unit(benchmark::kMicrosecond);

// A frame of the browser at rest on a read picture (no page change): the
// share of a scroll frame that does not come from starting and releasing reads.
void BM_CarouselRestFrame(benchmark::State& state) {
  Album& a = TheAlbum();
  a.view->PageStep(1, true);
  for (int i = 0; i < 400 && !a.view->currentElement()->showsPicture(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    a.view->FreshPagePosition();
  }
  for (auto _ : state) a.view->FreshPagePosition();
}
BENCHMARK(BM_CarouselRestFrame)->Unit(benchmark::kMicrosecond);

void BM_LayoutVisibleCells(benchmark::State& state) {
  Album& a = TheAlbum();
  engine::RectTransform* root = a.view->gameObject()->rectTransform();
  for (auto _ : state) {
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    engine::ui::Canvas::ForceUpdateCanvases();
  }
}
BENCHMARK(BM_LayoutVisibleCells)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) ns[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
};

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::SetConsole(false);
  std::vector<char*> storage;
  benchsupport::InterleaveByDefault(argc, argv, storage);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bool ok = true;
  auto find = [&](const char* prefix) {
    for (auto& [k, v] : reporter.ns)
      if (k.rfind(prefix, 0) == 0) return v;
    return -1.0;
  };
  if (double capture = find("BM_CaptureMainThread"); capture >= 0) {
    // Google Benchmark reports in the unit asked for (ms).
    std::printf("capture 1280x720: main thread %.3f ms (limit 2) %s; worker (scale, logo, JPEG, write) %.1f ms\n",
                capture, capture < 2.0 ? "ok" : "OVER", g_workerMs);
    ok = ok && capture < 2.0;
  }
  {  // Memory: a walk through the whole album, each page held until its
     // picture shows (so the decoded pictures of the window are counted).
    Album& a = TheAlbum();
    for (int page = 0; page < kPictures + 3; ++page) {
      a.view->PageStep(1);
      for (int f = 0; f < 4 || (f < 400 && !a.view->currentElement()->showsPicture()); ++f) {
        if (f >= 4) std::this_thread::sleep_for(std::chrono::microseconds(500));
        engine::Runtime::Step();
        Track(a.view);
      }
    }
  }
  const double scroll = find("BM_CarouselScrollFrame"), layout = find("BM_LayoutVisibleCells");
  if (scroll >= 0 && layout > 0) {
    std::printf("carousel of %d pictures: scroll frame %.2f us, layout of the visible cells %.2f us, ratio %.2f "
                "(limit 1.5) %s; at most %d pictures in memory, %.1f MB\n",
                kPictures, scroll, layout, scroll / layout, scroll / layout <= 1.5 ? "ok" : "OVER", g_peakPictures,
                g_peakMB);
    ok = ok && scroll / layout <= 1.5 && g_peakPictures <= 3;
    if (double rest = find("BM_CarouselRestFrame"); rest >= 0)
      std::printf("carousel at rest on a read picture: %.2f us a frame (ratio %.2f to the layout pass)\n", rest,
                  rest / layout);
  }
  benchmark::Shutdown();
  ScreenshotData::WaitForAbandonedReads();
  return ok ? 0 : 1;
}
