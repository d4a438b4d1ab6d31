// The video player on clips written at test time.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/video/VideoClipWriter.h"
#include "engine/video/VideoPlayer.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Each test gets a fresh runtime, its own temporary directory for clips and a capture of the log.
// Decoding takes real time, so tests wait through Until for a player's state or callback instead
// of counting on a fixed number of frames.
struct Video : ::testing::Test {
  testsupport::TempDir dir;
  // Held by pointer so that the capture starts after Init and ends before Shutdown, rather than
  // living as long as the fixture.
  std::unique_ptr<LogCapture> log;
  void SetUp() override {
    Debug::SetConsole(false);
    RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
    log = std::make_unique<LogCapture>();
  }
  void TearDown() override {
    log.reset();
    Runtime::Shutdown();
  }
  // Frame i is red on top and a grey level of i * 20 below.
  std::string Clip(int frames = 12) {
    std::string path = (dir / "clip.mp4").string();
    VideoClipSpec spec;
    spec.width = 32;
    spec.height = 16;
    spec.frames = frames;
    spec.fps = 12;
    // Pixels are packed as 0xRRGGBB with y counted from the top. Frame 5 gives 5 * 20 = 100, or
    // 0x646464. The grey fits its byte up to frame 12 (240); frame 13 would give 260 and spill
    // into the neighbouring channel.
    spec.pixel = [](int i, int, int y) -> std::uint32_t {
      if (y < 8) return 0xff0000u;
      std::uint32_t g = static_cast<std::uint32_t>(i * 20);
      return g << 16 | g << 8 | g;
    };
    // ASSERT_TRUE needs a function returning void, so a failed write is recorded here and the test
    // carries on.
    EXPECT_TRUE(WriteVideoClip(path, spec));
    return path;
  }
  // Steps frames (1/60 s each) while the decoder works in real time.
  static bool Until(const std::function<bool()>& pred, int maxFrames = 3000) {
    // The condition is tested before each step, so one that already holds costs no frame. The 1 ms
    // sleep gives the decoder wall-clock time; 3000 rounds make 50 s of game time.
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Runtime::Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  }
};

}  // namespace

TEST_F(Video, PreparesPlaysLoopsAndShowsTheFrames) {
  auto* vp = GameObject::Create("Video")->AddComponent<VideoPlayer>();
  vp->url = Clip();
  int prepared = 0, startedCount = 0, loops = 0;
  vp->prepareCompleted = [&](VideoPlayer&) { ++prepared; };
  vp->started = [&](VideoPlayer&) { ++startedCount; };
  vp->loopPointReached = [&](VideoPlayer&) { ++loops; };
  vp->isLooping = true;
  // Play is called without Prepare, so it must prepare the clip by itself and then start it.
  vp->Play();
  ASSERT_TRUE(Until([&] { return vp->isPrepared(); }));
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(startedCount, 1);
  EXPECT_EQ(vp->width(), 32);
  EXPECT_EQ(vp->height(), 16);
  EXPECT_NEAR(vp->frameRate(), 12.0, 0.01);
  ASSERT_TRUE(vp->texture());
  // Rows are kept from the bottom: the top row (red) is the last one.
  glm::vec4 top = vp->texture()->pixels().GetPixel(16, 15);
  EXPECT_GT(top.r, 0.8f);
  EXPECT_LT(top.g, 0.2f);
  // Two passes of a 1 s clip: twice the end of the clip.
  ASSERT_TRUE(Until([&] { return loops >= 2; }));
  EXPECT_TRUE(vp->isPlaying());
  // The frame number keeps counting across loops: two passes of 12 frames bring it to at least 24.
  EXPECT_GE(vp->frame(), 24);
  // Pause holds the picture; Play goes on.
  vp->Pause();
  auto at = vp->frame();
  // 30 steps are half a second of game time, the span of six clip frames at 12 fps.
  Runtime::RunFrames(30);
  EXPECT_EQ(vp->frame(), at);
  vp->Play();
  ASSERT_TRUE(Until([&] { return vp->frame() > at; }));
  vp->Stop();
  // Unlike Pause, Stop also gives up the prepared state.
  EXPECT_FALSE(vp->isPlaying());
  EXPECT_FALSE(vp->isPrepared());
}

TEST_F(Video, WithoutLoopingItEndsOnce) {
  auto* vp = GameObject::Create("Video")->AddComponent<VideoPlayer>();
  vp->url = Clip(6);
  vp->isLooping = false;
  int ends = 0;
  vp->loopPointReached = [&](VideoPlayer&) { ++ends; };
  vp->Play();
  ASSERT_TRUE(Until([&] { return ends == 1; }));
  EXPECT_FALSE(vp->isPlaying());
  // Another second, twice the length of the clip, would reveal a second end event.
  Runtime::RunFrames(60);
  EXPECT_EQ(ends, 1);
  // The grey level of the last frame stays on the bottom rows.
  EXPECT_NEAR(vp->texture()->pixels().GetPixel(16, 2).g, 100.0f / 255.0f, 0.08f);
}

TEST_F(Video, FilesThatAreNotVideosGiveTheErrorEvent) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {{"text.mp4", "this is not a video"}, {"empty.mp4", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = (dir / c.name).string();
    testsupport::WriteFile(dir / c.name, c.bytes);
    auto* vp = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    vp->url = path;
    std::string error;
    vp->errorReceived = [&](VideoPlayer&, const std::string& e) { error = e; };
    vp->Play();
    ASSERT_TRUE(Until([&] { return !error.empty(); }));
    EXPECT_FALSE(vp->isPlaying());
    EXPECT_TRUE(log->Contains(LogType::Error, "VideoPlayer: " + path + ": "));
  }
  auto* vp = GameObject::Create("Video")->AddComponent<VideoPlayer>();
  vp->url = (dir / "missing.webm").string();
  bool failed = false;
  vp->errorReceived = [&](VideoPlayer&, const std::string&) { failed = true; };
  // Prepare alone must report the failure too, without any Play.
  vp->Prepare();
  ASSERT_TRUE(Until([&] { return failed; }));
}

// Only local files are opened: neither a link given as the file nor one
// inside a local playlist reaches the network (a loopback listener sees no
// connection).
TEST_F(Video, NetworkLinksAreNotFollowed) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port was left at 0, so the system picks a free one; getsockname below reads it back for
  // the link.
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  socklen_t len = sizeof addr;
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  const std::string link = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/clip.mp4";
  // The playlist itself is a local file; only its single segment points at the listener.
  testsupport::WriteFile(dir / "list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + link + "\n#EXT-X-ENDLIST\n");
  for (const std::string& url : {link, (dir / "list.m3u8").string()}) {
    SCOPED_TRACE(url);
    auto* vp = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    vp->url = url;
    std::string error;
    vp->errorReceived = [&](VideoPlayer&, const std::string& e) { error = e; };
    vp->Play();
    ASSERT_TRUE(Until([&] { return !error.empty(); }));
    EXPECT_FALSE(vp->isPlaying());
    EXPECT_TRUE(log->Contains(LogType::Error, "VideoPlayer: " + url + ": "));
  }
  EXPECT_TRUE(log->Contains(LogType::Error, "VideoPlayer: " + link + ": only local files are played"));
  pollfd p{listener, POLLIN, 0};
  // A pending connection would make the listening socket readable even without accept. A result of
  // 0 means that 200 ms passed with none, which also leaves time for a late attempt.
  EXPECT_EQ(poll(&p, 1, 200), 0) << "the player connected to the listener";
  close(listener);
}
