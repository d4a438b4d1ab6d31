// The photo album: the texture utility's sizes and logo stamp, capture to a
// file in a temporary data folder, listing, the browser's pages and memory
// window, the badge, deleting and clearing, and the album's bad input.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Screen.h"
#include "services/album/MobileScreenshotAutoShow.h"
#include "services/album/MobileScreenshotBrowerButton.h"
#include "services/album/MobileScreenshotManager.h"
#include "services/album/MobileScreenshotScrollView.h"
#include "services/album/TextureUtility.h"
#include "support/TestSupport.h"

using namespace MobileScreenshot;
using engine::Runtime;
using engine::Texture2D;
namespace fs = std::filesystem;

namespace {

// Builds a test picture whose red grows left to right and green bottom to top, with blue fixed at
// 0.5, so a pixel's red tells its column. Red is x / w and stays below 1: column 1100 of 1280 has
// about 0.86. The capture test's thresholds rest on these values.
Texture2D Gradient(int w, int h) {
  Texture2D t(w, h, engine::TextureFormat::RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t.SetPixel(x, y, {x / float(w), y / float(h), 0.5f, 1.0f});
  return t;
}

// ------------------------------------------------------------ texture utility

TEST(TextureUtilityTest, FitSizeStepsOfFivePercentAndMultiplesOfEight) {
  // The target box, the screen size going in, then the expected width and height.
  struct Case {
    glm::vec2 target;
    int sw, sh, w, h;
  } cases[] = {
      {{1920, 1080}, 2340, 1080, 1872, 864},  // f = 0.8
      {{1920, 1080}, 1080, 2340, 864, 1872},  // portrait
      {{1920, 1080}, 1280, 720, 1280, 720},   // never enlarged
      {{1000, 500}, 1000, 500, 1000, 496},    // height to a multiple of 8
      {{1920, 1080}, 3200, 1800, 1920, 1080}, // 1920/3200 is exactly 12 steps, not 11
      {{1920, 1080}, 0, 0, 0, 0},
  };
  engine::LogCapture log;
  for (const Case& c : cases) {
    // First case traced: 1920 / 2340 is 0.82, which drops to the 0.80 step, and 2340 x 0.8 by 1080
    // x 0.8 gives 1872 x 864. The portrait case gets the same factor with the sides swapped, so
    // the target box has to turn with the screen.
    glm::ivec2 s = TextureUtility::GetFitScreenshotSize(c.target, c.sw, c.sh);
    EXPECT_EQ(s, glm::ivec2(c.w, c.h)) << c.sw << "x" << c.sh;
  }
  EXPECT_TRUE(log.Contains("Screen Size (2340, 1080), Target Size (1872, 864)"));
}

// Row 0 is the bottom row here, so a 64x32 logo at the lower right covers columns 1808 (1872 - 64)
// to 1871 and rows 0 to 31. The checks take two opposite corners of that area, then the pixels
// just left of it and just above it.
TEST(TextureUtilityTest, LogoStampPlacementStrengthAndClipping) {
  Texture2D pic = TextureUtility::CreateColorTexture({0, 0, 1, 1}, 1872, 864);
  Texture2D logo = TextureUtility::CreateColorTexture({1, 0, 0, 1}, 64, 32);
  Texture2D out = TextureUtility::CombineTexture(pic, &logo, TextAnchor9::LowerRight, 1.0f);
  EXPECT_EQ(out.GetPixel(1808, 0), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(out.GetPixel(1871, 31), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(out.GetPixel(1807, 0), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(out.GetPixel(1808, 32), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(pic.GetPixel(1808, 0), glm::vec4(0, 0, 1, 1)) << "the source is not changed";

  // The upper left anchor puts the logo's top row at y = 863, the picture's last row, so that is
  // where a stamp would show.
  Texture2D none = TextureUtility::CombineTexture(pic, &logo, TextAnchor9::UpperLeft, 0.0f);
  EXPECT_EQ(none.GetPixel(0, 863), glm::vec4(0, 0, 1, 1)) << "strength 0 leaves the picture";
  // A null logo is accepted and gives the plain picture back.
  EXPECT_EQ(TextureUtility::CombineTexture(pic, nullptr, TextAnchor9::UpperLeft, 1).GetPixel(0, 0), glm::vec4(0, 0, 1, 1));

  // Half-transparent logo at half strength: a quarter of the logo; alpha stays the picture's.
  glm::vec4 c = TextureUtility::CaculateCombineColor({0, 0, 1, 0.3f}, {1, 0, 0, 0.5f}, 0.5f);
  // The logo's weight is its alpha times the strength, 0.5 x 0.5 = 0.25, so red becomes 0.25 and
  // the picture's blue keeps 0.75.
  EXPECT_FLOAT_EQ(c.r, 0.25f);
  EXPECT_FLOAT_EQ(c.b, 0.75f);
  EXPECT_FLOAT_EQ(c.a, 0.3f);

  // A logo larger than the picture is clipped to it, for every anchor.
  Texture2D small = TextureUtility::CreateColorTexture({0, 0, 1, 1}, 10, 6);
  // Larger than the 10x6 picture on both axes, so a centred or right-aligned placement starts at a
  // negative offset.
  Texture2D big = TextureUtility::CreateColorTexture({1, 0, 0, 1}, 25, 17);
  // Values 0 to 8 run through the nine anchors. Both opposite corners must turn red, which shows
  // that the clipped logo still covers the picture whichever way it is aligned.
  for (int a = 0; a <= 8; ++a) {
    Texture2D o = TextureUtility::CombineTexture(small, &big, static_cast<TextAnchor9>(a), 1.0f);
    ASSERT_EQ(o.width(), 10);
    EXPECT_EQ(o.GetPixel(0, 0), glm::vec4(1, 0, 0, 1)) << "anchor " << a;
    EXPECT_EQ(o.GetPixel(9, 5), glm::vec4(1, 0, 0, 1)) << "anchor " << a;
  }
}

TEST(TextureUtilityTest, ScaleKeepsColoursAndRefusesEmptyTargets) {
  Texture2D src = TextureUtility::CreateColorTexture({0.2f, 0.4f, 0.6f, 1}, 64, 36);
  Texture2D out = TextureUtility::ScaleTexture(src, glm::vec2(32, 18));
  ASSERT_EQ(out.width(), 32);
  ASSERT_EQ(out.height(), 18);
  glm::vec4 p = out.GetPixel(31, 17);
  // The tolerance is one step of an 8-bit channel, the most that rounding in storage and scaling
  // may cost here.
  EXPECT_NEAR(p.g, 0.4f, 1.0f / 255);
  // A horizontal gradient stays ordered left to right.
  Texture2D g = TextureUtility::ScaleTexture(Gradient(100, 10), 50, 5);
  // Columns 5 and 40 of 50 come from about 10% and 80% of the source width, far enough apart that
  // filtering cannot blur their order.
  EXPECT_LT(g.GetPixel(5, 2).r, g.GetPixel(40, 2).r);
  // Opened only now, so the count below covers the refused call alone. One zero side is enough for
  // a refusal, even with a valid height.
  engine::LogCapture log;
  EXPECT_EQ(TextureUtility::ScaleTexture(src, 0, 10).width(), 0);
  EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
}

// ------------------------------------------------------------ the album

struct AlbumTest : ::testing::Test {
  // As a fixture member it exists before SetUp and outlives TearDown, so the folder is there for
  // as long as the runtime may use it.
  testsupport::TempDir data;
  // The album folder, ending in a slash, so tests append file names to it directly.
  std::string folder;

  // The data folder has to be in the options before Init, since preferences and album files go
  // there. The statics are reset before the fake screen is installed and the folder is asked for,
  // so nothing carries over from the test before.
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.dataDir = data.path();
    Runtime::Init(std::move(o));
    engine::Screen::SetResolution(1280, 720);
    engine::Prefs::DeleteAll();
    MobileScreenshotManager::ResetStatics();
    // Stands in for the real screen and has the same size as the resolution set above, so a
    // capture needs no scaling. An empty optional means the screen could not be read.
    MobileScreenshotManager::screenReader = [] { return std::optional<Texture2D>(Gradient(1280, 720)); };
    folder = MobileScreenshotManager::GetScreenshotFolder();
  }
  // A capture may still have work on another thread, so it is finished while the runtime is up.
  // The instance pointer is read directly and may be null, as some tests use only the manager's
  // static functions.
  void TearDown() override {
    if (auto* m = MobileScreenshotManager::_instance.get()) m->FinishPendingCapture();
    Runtime::Shutdown();
    MobileScreenshotManager::ResetStatics();
    MobileScreenshotManager::screenReader = [] { return std::optional<Texture2D>(); };
  }
  // Runs n frames. The timed tests count 60 of them to a second.
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Runtime::Step();
  }
  // Frames until the capture's worker has landed.
  static void WaitCapture(MobileScreenshotManager* m) {
    Runtime::Step();  // the frame is read at its end
    // The sleep gives the worker real time and the step lets its result land on the main thread.
    // The limit of 2000 rounds, at least 4 s of waiting, keeps a stuck capture from hanging the
    // run.
    for (int i = 0; i < 2000 && m->busy(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Runtime::Step();
    }
    // This failure leaves only the helper, not the test that called it, so callers check their own
    // result before using it.
    ASSERT_FALSE(m->busy());
  }
  // Writes n small pictures straight into the album folder, without the manager knowing. The index
  // sits inside a 17-digit time stamp, so a higher index is a newer picture: index 2 gives
  // 20260101000002000.jpg. Keep n at 1000 or less, or the names grow a digit and no longer sort by
  // time.
  static void SeedFiles(const std::string& folder, int n) {
    auto jpg = Gradient(64, 36).EncodeToJPG(80);
    for (int i = 0; i < n; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "20260101000%03d000.jpg", i);
      ASSERT_TRUE(engine::Files::WriteAllBytes(folder + name, jpg));
    }
  }
};

TEST_F(AlbumTest, FolderFileNamesAndFormats) {
  EXPECT_EQ(folder, engine::Files::persistentDataPath() + "/Kelvor/");
  EXPECT_TRUE(engine::Files::DirectoryExists(folder));
  // Nine forbidden characters stand between ten letters, and only the letters remain.
  EXPECT_EQ(MobileScreenshotManager::RemoveInvlidFileNameChar("a\\b/c:d*e?f\"g|h<i>j"), "abcdefghij");

  // Names to the millisecond, never the same twice, newest listed first.
  std::string a = MobileScreenshotManager::GetFullFileName("jpg");
  // An empty extension falls back to jpg, and an upper-case one is written in lower case.
  std::string b = MobileScreenshotManager::GetFullFileName("");
  std::string c = MobileScreenshotManager::GetFullFileName("PNG");
  // The calls follow each other so closely that they can share a millisecond, so the clock alone
  // cannot keep the names apart.
  EXPECT_NE(a, b);
  EXPECT_EQ(a.substr(a.size() - 4), ".jpg");
  EXPECT_EQ(b.substr(b.size() - 4), ".jpg");
  EXPECT_EQ(c.substr(c.size() - 4), ".png");
  EXPECT_EQ(fs::path(a).filename().string().size(), 17u + 4u) << "yyyyMMddHHmmss + milliseconds";

  // The encoder follows the extension, not "png" somewhere in the path.
  Texture2D pic = Gradient(32, 18);
  std::string pngFolder = engine::Files::persistentDataPath() + "/pngs/";
  // The folder name contains "png" on purpose: a search of the whole path would pick the wrong
  // encoder for x.jpg. The folder is also not made beforehand, so the write has to create it.
  ASSERT_FALSE(MobileScreenshot::ScreenshotData::IsNullOrEmpty(MobileScreenshotManager::TextureToFile(pic, pngFolder + "x.jpg")));
  ASSERT_FALSE(MobileScreenshot::ScreenshotData::IsNullOrEmpty(MobileScreenshotManager::TextureToFile(pic, pngFolder + "y.PNG")));
  auto jpg = *engine::Files::ReadAllBytes(pngFolder + "x.jpg");
  auto png = *engine::Files::ReadAllBytes(pngFolder + "y.PNG");
  // Checked by content: a JPEG file starts with the byte FF, and a PNG has the letter P as its
  // second byte.
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(png[1], 'P');

  engine::LogCapture log;
  EXPECT_TRUE(MobileScreenshot::ScreenshotData::IsNullOrEmpty(MobileScreenshotManager::TextureToFile(pic, "")));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "invalid file path"));
}

TEST_F(AlbumTest, CaptureWritesListsShowsAndSavesIntoTheBadge) {
  MobileScreenshotManager* m = MobileScreenshotManager::Instance();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->screenshotAutoShow);
  Steps(2);
  MobileScreenshotBrowerButton* button = MobileScreenshotBrowerButton::Instance();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  ScreenshotDataPtr got;
  int calls = 0;
  // Plain nullptr selects the screen capture. The camera overload needs a cast, as in the camera
  // test below.
  m->GetScreenshot(nullptr, [&](const ScreenshotDataPtr& d) { got = d, ++calls; });
  EXPECT_TRUE(m->inProcess);
  // The lock is taken by the call itself, before the frame is read, so this second request is
  // dropped and its callback never runs. That is why calls ends at 1 and not 2.
  m->GetScreenshot(nullptr, [&](const ScreenshotDataPtr&) { ++calls; });  // ignored while one runs
  WaitCapture(m);
  ASSERT_EQ(calls, 1);
  ASSERT_FALSE(ScreenshotData::IsNullOrEmpty(got));
  EXPECT_TRUE(engine::Files::FileExists(got->path));
  // Finding the folder at position 0 means the path starts with it.
  EXPECT_EQ(got->path.rfind(folder, 0), 0u);
  ASSERT_TRUE(got->tex);
  EXPECT_EQ(got->tex->pixels().width(), 1280) << "fitted to the 1280x720 screen: no scaling";
  // The logo (176x52, yellow letters on a dark plate) sits flush in the lower right corner.
  glm::vec4 letter = got->tex->pixels().GetPixel(1280 - 176 + 2, 41);
  // The gradient at column 1106 has red 0.86 and blue 0.5, so red above 0.9 and blue below 0.3 can
  // only come from a yellow letter.
  EXPECT_GT(letter.r, 0.9f);
  EXPECT_LT(letter.b, 0.3f);
  glm::vec4 plate = got->tex->pixels().GetPixel(1280 - 88, 2);
  // Column 1192 has red 0.93 in the bare picture, so a value under 0.6 shows the dark plate on top
  // of it.
  EXPECT_LT(plate.r, 0.6f) << "the plate darkens the picture";
  // Column 1100 lies four pixels left of the logo's first column, 1104, and keeps its own red of
  // 0.86.
  EXPECT_GT(got->tex->pixels().GetPixel(1280 - 180, 2).r, 0.8f) << "left of the logo: the picture";

  MobileScreenshotAutoShow* popup = m->screenshotAutoShow.get();
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  Steps(1);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game waits while the pop-up shows";

  popup->SaveCurrentScreenshot();
  // 120 frames are 2 s, enough for the 1.35 s flight. The pop-up has set the time scale to 0, so
  // the flight must not depend on scaled time.
  for (int i = 0; i < 60 * 2 && popup->gameObject()->activeSelf(); ++i) Runtime::Step();
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "the flight lands after 1.35 s";
  // The lock covers the pop-up as well as the file write: it is released only when the pop-up is
  // done.
  EXPECT_FALSE(m->inProcess);
  EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 1);
  // The badge count is kept in the preferences as well as in memory, and both must agree.
  EXPECT_EQ(engine::Prefs::GetInt(MobileScreenshotBrowerButton::kCountKey, 0), 1);
  // The time scale is not restored within the call that closes the pop-up, so a couple of frames
  // pass before it is read.
  Steps(2);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // The browser opens at the picture, zeroes the badge and freezes the game.
  button->ShowScreenshotBrowser();
  MobileScreenshotScrollView* view = m->scrollViewCanvas.get();
  ASSERT_TRUE(view->gameObject()->activeSelf());
  EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 0);
  ASSERT_EQ(m->dataList.size(), 1u);
  EXPECT_EQ(m->dataList[0]->path, got->path);
  Steps(2);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(view->pageIndexText->text(), "1 / 1");
  EXPECT_FALSE(view->leftButton->gameObject()->activeSelf()) << "one picture: no arrows";
  m->Hide();
  Steps(2);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(view->loadedPictureCount(), 0) << "a closed browser keeps no pictures";
}

TEST_F(AlbumTest, DiscardDeletesTheFileAndUnlocks) {
  MobileScreenshotManager* m = MobileScreenshotManager::Instance();
  Steps(1);
  ScreenshotDataPtr got;
  m->GetScreenshot(nullptr, [&](const ScreenshotDataPtr& d) { got = d; });
  WaitCapture(m);
  // Also guards the uses of got below, since a timeout in WaitCapture does not end this test.
  ASSERT_TRUE(got && engine::Files::FileExists(got->path));
  m->screenshotAutoShow->DiscardCurrentScreenshot();
  EXPECT_FALSE(engine::Files::FileExists(got->path));
  // The file goes at once, but the lock stays until the pop-up has left, so the unlock is waited
  // for.
  for (int i = 0; i < 120 && m->inProcess; ++i) Runtime::Step();
  EXPECT_FALSE(m->inProcess);
  EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 0);
  EXPECT_TRUE(MobileScreenshotManager::LoadScreenshotPaths().empty());
}

TEST_F(AlbumTest, SelfHidingPopUpKeepsTheCaptureLockedUntilTheFlightLands) {
  MobileScreenshotManager* m = MobileScreenshotManager::Instance();
  MobileScreenshotAutoShow* popup = m->screenshotAutoShow.get();
  popup->autoHide = true;
  Steps(1);
  // An empty callback is allowed: the capture runs and shows its pop-up with nobody listening.
  m->GetScreenshot(nullptr, MobileScreenshotManager::Callback{});
  WaitCapture(m);
  // 4 s of showing, then the flight (1.35 s) and the fade (0.5 s) together.
  const double start = engine::Time::realtimeSinceStartupAsDouble();
  // -1 means not seen yet. If the moment never comes, the value stays -1 and the checks below
  // fail.
  double unlockedAt = -1, hiddenAt = -1;
  for (int i = 0; i < 60 * 8; ++i) {
    Runtime::Step();
    const double t = engine::Time::realtimeSinceStartupAsDouble() - start;
    if (unlockedAt < 0 && !m->inProcess) unlockedAt = t;
    if (hiddenAt < 0 && !popup->gameObject()->activeSelf()) hiddenAt = t;
  }
  // Unlocking when the fade ends would let a new capture start while the old picture is still
  // flying.
  EXPECT_NEAR(unlockedAt, 4.0 + 1.35, 0.1) << "not at the fade's end (4.5 s)";
  EXPECT_NEAR(hiddenAt, unlockedAt, 0.05);
  EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 1);

  // A hide from outside stops a flight under way: no count, no late close.
  m->GetScreenshot(nullptr, MobileScreenshotManager::Callback{});
  WaitCapture(m);
  popup->SaveCurrentScreenshot();
  // Ten frames are about 0.17 s, well inside the 1.35 s flight.
  Steps(10);
  popup->Hide(true);
  EXPECT_FALSE(m->inProcess);
  m->GetScreenshot(nullptr, MobileScreenshotManager::Callback{});
  WaitCapture(m);
  // 90 frames are 1.5 s: longer than the stopped flight had left, yet shorter than the 4 s after
  // which the new pop-up would hide itself. If it is gone by then, the old flight closed it.
  Steps(90);  // past where the stopped flight would have ended
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the newer pop-up stays";
  EXPECT_TRUE(m->inProcess);
  EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 1);
}

TEST_F(AlbumTest, OpeningFollowsTheSetOfFilesNotTheirCount) {
  SeedFiles(folder, 3);
  MobileScreenshotManager* m = MobileScreenshotManager::Instance();
  m->Show(0);
  ASSERT_EQ(m->dataList.size(), 3u);
  EXPECT_NE(m->dataList[0]->path.find("000002000.jpg"), std::string::npos) << "newest first";
  m->Hide();
  // One deleted, one added: same count, other files.
  ASSERT_TRUE(engine::Files::DeleteFile(m->dataList[1]->path));
  auto jpg = Gradient(16, 9).EncodeToJPG(80);
  // The 2027 stamp sorts ahead of the 2026 files, so this one must come first.
  ASSERT_TRUE(engine::Files::WriteAllBytes(folder + "20270101000000000.jpg", jpg));
  m->Show(0);
  ASSERT_EQ(m->dataList.size(), 3u);
  EXPECT_NE(m->dataList[0]->path.find("20270101"), std::string::npos);
  // A list kept because 3 still equals 3 would hold the path of the deleted file.
  for (auto& d : m->dataList) EXPECT_TRUE(engine::Files::FileExists(d->path)) << d->path;
}

TEST_F(AlbumTest, BrowserPagesLoopFoldAndKeepOnlyTheWindowInMemory) {
  // With the broken file below this makes 13 entries, newest first: index 0 is seeded file 11,
  // index 11 is seeded file 0 and index 12 is the broken one.
  SeedFiles(folder, 12);
  engine::Files::WriteAllText(folder + "20250101000000000.jpg", "not a picture");  // oldest: last page
  MobileScreenshotManager* m = MobileScreenshotManager::Instance();
  MobileScreenshotScrollView* view = m->scrollViewCanvas.get();
  m->Show(2);
  ASSERT_EQ(view->dataList.size(), 13u);
  EXPECT_EQ(view->screenshotElementList.size(), 3u) << "three recycled pages";
  EXPECT_EQ(view->screenshotElementList[0]->gameObject()->name(), "Element_0");
  // The label counts from 1 and pads to the width of the total, so index 2 of 13 reads 03, while a
  // single picture reads 1 / 1.
  EXPECT_EQ(view->pageIndexText->text(), "03 / 13");
  // An upper bound only, because the worker may not have delivered any picture yet.
  EXPECT_LE(view->loadedPictureCount(), 3);
  for (int i = 0; i < 200 && !view->currentElement()->showsPicture(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Runtime::Step();
  }
  EXPECT_TRUE(view->currentElement()->showsPicture()) << "read on the worker, shown when it lands";

  // Backwards past the first picture shows the last (the unreadable one): an
  // empty page, one logged error, the album still works.
  engine::LogCapture log;
  // From index 2, three steps back give -1, which wraps to index 12, page 13. The second argument
  // makes the step jump without animation.
  view->PageStep(-3, true);
  EXPECT_EQ(view->pageIndexText->text(), "13 / 13");
  // A fixed number of rounds, since a picture that cannot be read gives no event to wait for. They
  // also show that the error is logged once and not again each frame.
  for (int i = 0; i < 100; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Runtime::Step();
  }
  EXPECT_FALSE(view->currentElement()->showsPicture());
  EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "20250101000000000.jpg"));
  EXPECT_EQ(view->loadingFlag->localScale().x, 1.0f) << "the loading mark spins on an empty page";
  const glm::quat spun = view->loadingFlag->localRotation();
  Runtime::Step();
  EXPECT_NE(view->loadingFlag->localRotation(), spun) << "and turns";

  // A picture deleted from the folder behind the album's back: an empty page
  // without an error (the album's next listing drops it).
  ASSERT_TRUE(engine::Files::DeleteFile(view->dataList[10]->path));
  engine::LogCapture gone;
  // Two back from index 12 is index 10, page 11, whose file has just been deleted.
  view->PageStep(-2, true);
  EXPECT_EQ(view->pageIndexText->text(), "11 / 13");
  for (int i = 0; i < 100; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Runtime::Step();
  }
  EXPECT_FALSE(view->currentElement()->showsPicture());
  EXPECT_TRUE(gone.Messages(engine::LogType::Error).empty());
  // Returns to the last page, so the full turns below must end there too.
  view->PageStep(2, true);
  Runtime::Step();

  // Six full turns forward fold the index back without a visible jump.
  auto shownAt = [view] { return view->PagePosition() + view->currentElement()->Position(); };
  EXPECT_NEAR(shownAt(), 0.0f, 1e-3f) << "the shown page sits in the middle";
  // 78 steps are six turns of 13, so the page label must come out unchanged.
  for (int i = 0; i < 13 * 6; ++i) view->PageStep(1, true);
  Runtime::Step();
  EXPECT_EQ(view->pageIndexText->text(), "13 / 13");
  // Counted without folding, the index would go from 2 to -1, -3, -1 and then to 77, beyond this
  // limit of 65. Both 77 and -1 stand for index 12, so folding does not change the picture.
  EXPECT_LE(std::abs(view->TargetDataIndex()), 13 * 5);
  EXPECT_NEAR(shownAt(), 0.0f, 1e-3f);
  EXPECT_LE(view->loadedPictureCount(), 3) << "pictures outside the window are released";

  // An animated step takes the move duration, whatever its length.
  view->PageStep(1);
  const float target = view->targetPagePosition;
  // The cast drops part of a frame, and the two extra frames make up for that. The open browser
  // freezes game time, so the move has to run on unscaled time.
  Steps(static_cast<int>(view->pageMoveDuration * 60) + 2);
  EXPECT_FLOAT_EQ(view->PagePosition(), target);
}

TEST_F(AlbumTest, EmptyAlbumAndBadgeIndex) {
  MobileScreenshotManager* m = MobileScreenshotManager::Instance();
  MobileScreenshotScrollView* view = m->scrollViewCanvas.get();
  m->Show(0);
  EXPECT_EQ(view->pageIndexText->text(), "0 / 0");
  // An empty album shows its hint and hides the arrows instead of failing.
  EXPECT_TRUE(view->emptyListTip->activeSelf());
  EXPECT_FALSE(view->rightButton->gameObject()->activeSelf());
  m->Hide();

  // The badge counts unseen pictures; opening at it shows the oldest unseen one.
  SeedFiles(folder, 5);
  Steps(1);
  // Sets the badge by hand to three unseen pictures out of the five files.
  MobileScreenshotBrowerButton::FreshElementCount(3);
  MobileScreenshotBrowerButton::Instance()->ShowScreenshotBrowserWithIndex();
  // With the newest first, the three unseen pictures are indices 0, 1 and 2, so the oldest unseen
  // one is at count - 1.
  EXPECT_EQ(view->TargetDataIndex(), 2);
  EXPECT_EQ(MobileScreenshotBrowerButton::GetElementCount(), 0);
  // A negative count is held at 0.
  MobileScreenshotBrowerButton::FreshElementCount(-4);
  EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 0);

  // The browser is still open here, so it has to refresh its own page label as well as lose the
  // files.
  m->ClearAllScreenshots();
  EXPECT_TRUE(MobileScreenshotManager::LoadScreenshotPaths().empty());
  EXPECT_EQ(view->pageIndexText->text(), "0 / 0");
}

TEST_F(AlbumTest, BadInputOneErrorEachAndTheCaptureUnlocks) {
  MobileScreenshotManager* m = MobileScreenshotManager::Instance();
  Steps(1);
  {  // A zero-size capture: nothing drawn.
    MobileScreenshotManager::screenReader = [] { return std::optional<Texture2D>(); };
    engine::LogCapture log;
    ScreenshotDataPtr got;
    m->GetScreenshot(nullptr, [&](const ScreenshotDataPtr& d) { got = d; });
    // Two frames are enough without WaitCapture: with no picture read there is nothing for the
    // worker to do.
    Steps(2);
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(ScreenshotData::IsNullOrEmpty(got));
    EXPECT_FALSE(m->inProcess);
    EXPECT_FALSE(m->screenshotAutoShow->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  }
  MobileScreenshotManager::screenReader = [] { return std::optional<Texture2D>(Gradient(320, 180)); };
  {  // A logo that does not load: one error, the picture is saved without it.
    engine::LogCapture log;
    // The test owns this sprite and the manager gets a bare pointer to it, so the pointer is
    // cleared again before the block ends.
    std::unique_ptr<engine::ui::Sprite> none = engine::ui::Sprite::Create("NoFile", {8, 8});
    m->screenshotLogo = none.get();
    ScreenshotDataPtr got;
    m->GetScreenshot(nullptr, [&](const ScreenshotDataPtr& d) { got = d; });
    WaitCapture(m);
    // Closes the pop-up at once and releases the lock; otherwise the next capture request would be
    // ignored.
    m->screenshotAutoShow->Hide(true);
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "logo"));
    EXPECT_FALSE(ScreenshotData::IsNullOrEmpty(got));
    m->screenshotLogo = nullptr;
  }
  {  // An album folder that cannot be written: one error, unlocked, nothing else lost.
    // Seeded while the normal folder is still the target, so the later listing can show that the
    // failed write left the album alone.
    SeedFiles(folder, 2);
    const std::string blocker = engine::Files::persistentDataPath() + "/blocker";
    ASSERT_TRUE(engine::Files::WriteAllText(blocker, "a file where a folder should be"));
    // The path runs through a plain file, so no folder can be created there.
    MobileScreenshotManager::targetSaveFolderPath = blocker + "/album/";
    engine::LogCapture log;
    // Starts out holding a path, so an empty result below proves that the callback ran and
    // reported the failure.
    ScreenshotDataPtr got = std::make_shared<ScreenshotData>("x");
    m->GetScreenshot(nullptr, [&](const ScreenshotDataPtr& d) { got = d; });
    WaitCapture(m);
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(ScreenshotData::IsNullOrEmpty(got));
    EXPECT_FALSE(m->inProcess);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    MobileScreenshotManager::targetSaveFolderPath = folder;
    // Neither the zero-size capture nor the blocked one left a file; the one taken without a logo
    // did.
    EXPECT_EQ(MobileScreenshotManager::LoadScreenshotPaths().size(), 3u) << "the two seeded and the first capture";
  }
  {  // A product folder that cannot be made: the data folder itself, logged.
    MobileScreenshotManager::ResetStatics();
    // The folder has to go first, because a file cannot take the name of an existing directory.
    ASSERT_TRUE(engine::Files::DeleteDirectory(folder));
    ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::persistentDataPath() + "/Kelvor", "x"));
    engine::LogCapture log;
    EXPECT_EQ(MobileScreenshotManager::GetScreenshotFolder(), engine::Files::persistentDataPath() + "/");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Access Denied! --> Use Self persistentDataPath Folder:"));
  }
}

TEST_F(AlbumTest, CameraCaptureNeedsACameraAndAWindow) {
  MobileScreenshotManager* m = MobileScreenshotManager::Instance();
  // The cast picks the camera overload. A null camera is turned down before the lock is taken.
  EXPECT_EQ(m->GetScreenshot(static_cast<engine::Camera*>(nullptr), nullptr), nullptr);
  EXPECT_FALSE(m->inProcess) << "a missing camera does not lock";
  // The lock is set by hand to stand for a running capture, and must be cleared by hand too, since
  // no capture will end and release it.
  m->inProcess = true;
  EXPECT_EQ(m->GetScreenshot(std::vector<engine::Camera*>{}, nullptr), nullptr);
  m->inProcess = false;
}

}  // namespace
