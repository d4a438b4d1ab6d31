// The house banner and the house interstitial drawn offscreen: the banner
// strip hangs at the top centre of the screen, the interstitial covers it
// with its dimmed backdrop and centred card. KELVOR_TEST_SHOTS=<folder> keeps
// the frames as PNGs to look at. Skipped where no GL context can be made.
#include <cstdlib>

#include "engine/net/WebRequest.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "engine/runtime/Time.h"
#include "promotion/PromoTestServer.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/VantorItem.h"
#include "promotion/VantorSystemManagers.h"

using namespace VantorSystem;
using promotest::RunUntilReal;

namespace {

// Sets up the runtime with a real GL context, as pixels are to be read back, and repeats the
// server set-up for it. The order in SetUp matters: window, runtime, graphics, then the static
// promotion state, then the server and its settings.
struct HouseRender : ::testing::Test {
  // A quarter of the 1920 by 1080 reference in both directions, so a banner 100 units high covers
  // 25 pixel rows.
  static constexpr int kWidth = 480, kHeight = 270;
  testsupport::TempDir dir;
  std::unique_ptr<nettest::TestPki> pki;
  std::unique_ptr<promotest::PromoTestServer> server;
  // TearDown also runs after a skipped SetUp. This flag tells it whether there is a runtime and a
  // window to take down.
  bool open = false;

  void SetUp() override {
    // Has to be set before the window is opened, as SDL picks its video driver then. Setting
    // KELVOR_TEST_DISPLAY leaves SDL's own choice in force.
    if (!std::getenv("KELVOR_TEST_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The last argument 0 means that a value already in the environment wins, unlike the driver
    // setting above.
    setenv("LP_NUM_THREADS", "2", 0);
    engine::Debug::SetConsole(false);
    engine::WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.hidden = true;
    {
      engine::LogCapture cap;
      // The skip returns from SetUp at once, so nothing below runs and `open` stays false.
      if (!engine::Window::Open(wo)) GTEST_SKIP() << "no GL context can be made here";
    }
    open = true;
    engine::RuntimeOptions o;
    o.headless = false;
    // A fixed clock makes each frame advance game time by a set step, so the frames do not depend
    // on the speed of the machine.
    o.clock = std::make_unique<engine::FixedClock>();
    o.loadBuildList = false;
    o.dataDir = dir.path();
    engine::Runtime::Init(std::move(o));
    ASSERT_TRUE(engine::Graphics::Attach());
    engine::Platform::Reload();
    engine::Platform::SetRecordLinksOnly(true);
    // These five calls clear static state that an earlier test in the same process may have left,
    // and they come before the manager is first used.
    VantorCache::ResetCachesDir();
    VantorPlayerPrefs::ResetHeldLists();
    VantorPlatform::cacheInstalledInfos.clear();
    ServerConnector::inActioning = false;
    VantorSystemManagers::ResetStatics();
    pki = std::make_unique<nettest::TestPki>(dir.path(), "promo");
    server = std::make_unique<promotest::PromoTestServer>(*pki, promotest::kAppKey, promotest::kSecret);
    ASSERT_TRUE(server->ok());
    engine::WebRequest::SetCaFile(pki->caFile.string());
    // The server has to be running by now, because its port is part of the settings handed to
    // ServerConnector.
    VantorServerSettings s;
    s.host = "127.0.0.1";
    s.port = server->port();
    s.appKey = promotest::kAppKey;
    s.appSecretId = promotest::kSecret;
    s.androidStoreHost = "store.example.com";
    s.timeoutSeconds = 2;
    ServerConnector::SetServerSettings(s);
  }
  void TearDown() override {
    if (!open) return;
    engine::WebRequest::SetCaFile("");
    // The runtime is shut down while graphics and window still exist, so that objects holding GL
    // resources can go first. The window, which carries the context, is closed after both.
    engine::Runtime::Shutdown();
    engine::Graphics::Detach();
    engine::Window::Close();
    server.reset();
  }
  // Draws one more frame and reads it back. A failed read is reported and gives an empty texture.
  // ASSERT cannot be used in a function that returns a value, so the caller checks the width
  // before it reads pixels.
  static engine::Texture2D Frame(const char* name) {
    engine::Runtime::Step();
    auto img = engine::Graphics::ReadScreen();
    EXPECT_TRUE(img.has_value());
    if (const char* shots = std::getenv("KELVOR_TEST_SHOTS"); shots && img)
      engine::Graphics::SaveScreenshot(std::string(shots) + "/" + name + ".png");
    return img ? std::move(*img) : engine::Texture2D();
  }
  // Pixel rows count from the bottom.
  static glm::vec3 Rgb(const engine::Texture2D& t, int x, int yFromTop) {
    // In a frame 270 high, 4 rows from the top is row 265. Converting to vec3 keeps the colour
    // alone.
    return glm::vec3(t.GetPixel(x, t.height() - 1 - yFromTop));
  }
};

}  // namespace

// Takes two frames of the same scene, first with the banner alone and then with the interstitial
// over it, and samples single pixels in each. The sums of red, green and blue run from 0 to 3.
TEST_F(HouseRender, TheBannerHangsAtTheTopAndTheInterstitialCoversTheScreen) {
  std::string icon = "https://127.0.0.1:" + std::to_string(server->port()) + "/files/icon.png";
  server->SetFile("icon.png", testsupport::ReadFile(std::string(KELVOR_TEST_FIXTURES) + "/promotion/icon.png"));
  server->SetReply(ServerConnector::getGameVantorFlagAPI, {R"({"code":"0000","msg":"ok","enable_promote_other":true})"});
  std::string res;
  // Only the picture types of the two ads under test are listed, and the wait below asks for just
  // those two to be ready.
  for (int type : {0, 1})
    res += std::string(res.empty() ? "" : ",") + R"({"resource_id":"r)" + std::to_string(type) +
           R"(","resource_type":)" + std::to_string(type) + R"(,"name":"icon.png","url":")" + icon + R"("})";
  server->SetReply(ServerConnector::getVantorGameListAPI,
                   {R"({"code":"0000","msg":"ok","inner_games":[{"name":"Road Rail","game_id":"g1","price":"",
                      "rating_value":4.0,"url":"https://store.example.com/store/apps/details?id=com.maker.one",
                      "resources":[)" + res + "]}]}"});
  server->SetReply(ServerConnector::getUnVantorGameListAPI, {R"({"code":"0000","msg":"ok","games":[]})"});
  server->SetReply(ServerConnector::getGameBroadcastListApi, {R"({"code":"0000","msg":"ok","result":[]})"});
  auto* m = VantorSystemManagers::Instance();
  m->vantorBannerResourceTypes = {VantorResourceType::Icon};
  m->vantorInterstitialResourceTypes = {VantorResourceType::InterstitialHouseAd};
  m->Init("US", "English");
  ASSERT_TRUE(RunUntilReal([&] { return m->IsVantorBannerReady() && m->IsVantorInterstitialReady(); }));

  m->ShowBannerAd();
  ASSERT_TRUE(m->currentVantorBannerItem);
  engine::Runtime::RunSeconds(0.2);
  engine::Texture2D shot = Frame("house_banner");
  ASSERT_GT(shot.width(), 0);
  // The strip (0.6 of the width, 100/1080 of the height) at the top centre is light.
  glm::vec3 strip = Rgb(shot, kWidth / 2, 4);
  EXPECT_GT(strip.r + strip.g + strip.b, 2.4f);
  // Beside it and below it the screen's clear colour shows.
  glm::vec3 beside = Rgb(shot, 10, 4), below = Rgb(shot, kWidth / 2, kHeight / 2);
  EXPECT_LT(beside.r + beside.g + beside.b, 2.0f);
  EXPECT_LT(below.r + below.g + below.b, 2.0f);

  m->ShowInterstitialAds();
  ASSERT_TRUE(m->InShowingInterstitalTypeVantorItem());
  engine::Runtime::RunSeconds(0.2);
  engine::Texture2D inter = Frame("house_interstitial");
  // The dimmed backdrop darkens the banner's corner of the screen; the card's info row is light.
  glm::vec3 corner = Rgb(inter, 10, 4);
  EXPECT_LT(corner.r + corner.g + corner.b, beside.r + beside.g + beside.b + 0.01f);
  // This is pixel (300, 230), right of the centre and low on the card, where the info row is
  // expected. It moves if the template's card is laid out differently.
  glm::vec3 row = Rgb(inter, kWidth / 2 + 60, kHeight / 2 + 95);
  EXPECT_GT(row.r + row.g + row.b, 2.4f);
}
