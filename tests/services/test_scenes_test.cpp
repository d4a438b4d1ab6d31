// The services layer's development scenes: the log console's line cutting
// and sizing, and each scene loaded from the shipped build list with its
// controller working.
#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "services/OrvaneAdsManagers.h"
#include "services/SDKManager.h"
#include "engine/platform/Files.h"
#include "engine/video/VideoPlayer.h"
#include "promotion/VantorCache.h"
#include "services/test/CacheAndVideoDemos.h"
#include "services/test/ScrollableText.h"
#include "services/test/MobileScreenshotDemo.h"
#include "services/test/ServicesTestDemos.h"
#include "support/TestSupport.h"

using engine::Runtime;

namespace {

// Each test gets a console of its own on a 100 by 100 area. The text component has to be assigned
// before the closing frame, because the first test reads a character limit that depends on its
// font size.
struct ConsoleTest : ::testing::Test {
  ScrollableText* console = nullptr;
  engine::ui::Text* text = nullptr;
  void SetUp() override {
    engine::Debug::SetConsole(false);
    Runtime::Init(engine::RuntimeOptions{});
    auto* go = engine::GameObject::Create("Console", nullptr, true);
    go->rectTransform()->sizeDelta({100, 100});
    text = go->AddComponent<engine::ui::Text>();
    text->fontSize = 20;
    console = go->AddComponent<ScrollableText>();
    console->textCompoment = text;
    Runtime::Step();  // a 100 wide area at 20 points: 5 characters a line
  }
  void TearDown() override { Runtime::Shutdown(); }
};

TEST_F(ConsoleTest, CutsColoursAndSizes) {
  ASSERT_EQ(console->widthCharLimit, 5);
  // Twelve characters at five a line give pieces of 5, 5 and 2. Continuation lines carry four
  // spaces of indent that do not count towards the five, and each piece has its own colour tag, so
  // no tag is cut in half.
  console->Append("abcdefghijkl");
  EXPECT_EQ(console->nowMessage, (std::vector<std::string>{"<color=#FFFFFFFF>abcde</color>",
                                                          "<color=#FFFFFFFF>    fghij</color>",
                                                          "<color=#FFFFFFFF>    kl</color>"}));
  // The channels come out in the order red, green, blue, alpha: 0.5 gives 80, 0 gives 00, 2 is
  // held at FF and -1 at 00.
  EXPECT_EQ(ScrollableText::ColorText(0.5f, 0.0f, 2.0f, -1.0f), "#8000FF00") << "127.5 rounds to even 128, the rest clamped";
  console->ClearMessage();
  // Trailing blanks go as well: "one  " is stored as "one". The shown text puts a line break in
  // front of each message, the first included.
  console->Append("one  \n\ntwo");
  EXPECT_EQ(console->messages.size(), 2u) << "the empty line vanishes";
  EXPECT_EQ(text->text(), "\n<color=#FFFFFFFF>one</color>\n<color=#FFFFFFFF>two</color>");

  console->ClearMessage();
  // Ten lines of 20 units make 200, and the eleventh adds another 20.
  for (int i = 0; i < 10; ++i) console->Append("x");
  EXPECT_EQ(text->rectTransform()->rect().height, 200.0f) << "ten lines: the ten-line minimum";
  console->Append("y");
  EXPECT_EQ(text->rectTransform()->rect().height, 220.0f);

  // A text area narrower than one character: lines are not cut (and it ends).
  text->rectTransform()->sizeDelta({5, 100});
  // The limit follows the area's width only once a frame has run. Here 5 / 20 is below one
  // character, so a cut by that length would never use up the line.
  Runtime::Step();
  ASSERT_LT(console->widthCharLimit, 1);
  console->Append("a long line");
  EXPECT_EQ(console->nowMessage.size(), 1u);
}

// Ads, analytics and the two managers keep static state that would pass from one test to the next,
// so it is reset around each runtime. The temporary folder is a member and is destroyed after
// TearDown, so it is still there while the runtime shuts down.
struct DevScenesTest : ::testing::Test {
  testsupport::TempDir data;
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::ads::Ads::Reset();
    engine::analytics::Analytics::Reset();
    engine::analytics::Analytics::SetFilePath(data / "analytics.jsonl");
    engine::RuntimeOptions o;
    o.dataDir = data.path();
    Runtime::Init(std::move(o));
    OrvaneAdsManagers::ResetStatics();
    SDKManager::ResetStatics();
  }
  void TearDown() override {
    Runtime::Shutdown();
    engine::ads::Ads::Reset();
    engine::analytics::Analytics::Reset();
  }
  // Two frames run after the load before a test looks up the scene's controller.
  static void Load(const char* scene) {
    engine::SceneManager::LoadScene(scene);
    Runtime::Step();
    Runtime::Step();
  }
};

TEST_F(DevScenesTest, ListedForDevelopmentBuildsAndTheyWork) {
#ifdef NDEBUG
  // The skip returns from the test body, so none of the scene checks below run when NDEBUG is
  // defined.
  GTEST_SKIP() << "release builds list no development scenes";
#endif
  for (const char* s : {"AdsTestDemo", "SDKBannarTest", "SDKDemoScene", "MobileScreenshotDemo", "LogApplicationPath",
                        "MedaiPlayerTestDemo"})
    EXPECT_GE(engine::SceneManager::GetBuildIndexByName(s), 0) << s;

  // Opened before the first load, so that the loop at the end sees the errors of each scene loaded
  // here.
  engine::LogCapture log;
  Load("AdsTestDemo");
  auto* ads = engine::FindObjectOfType<AdsTestDemo>();
  ASSERT_NE(ads, nullptr);
  ads->Fetch();
  EXPECT_GT(ads->console->messages.size(), 0u) << "the wrapper's log lands in the console";
  EXPECT_NE(ads->console->messages[0].find("0--> "), std::string::npos);

  Load("SDKBannarTest");
  auto* banner = engine::FindObjectOfType<SDKBannarTest>();
  ASSERT_NE(banner, nullptr);
  DropDownItem* sizes = banner->sizeLists.at(0).get();
  ASSERT_NE(sizes, nullptr);
  EXPECT_EQ(sizes->itemList, (std::vector<std::string>{"SmartBanner", "Banner"}));
  EXPECT_EQ(sizes->Value(), "SmartBanner");
  // One selection in the list has to reach two places: the options of the scene's banner component
  // and the static options the ads manager uses for preloading.
  sizes->Value("Banner");
  EXPECT_EQ(banner->bannerAdComponent->ShowOption.Size, VantorSystem::VantorBannerType::Banner);
  EXPECT_EQ(OrvaneAdsManagers::preBannerShowOptions.Size, VantorSystem::VantorBannerType::Banner) << "loaded with it";
  DropDownItem* positions = banner->positionLists.at(0).get();
  positions->Value("Bottom");
  EXPECT_EQ(OrvaneAdsManagers::preBannerShowOptions.Position, engine::ads::BannerPosition::Bottom);

  Load("SDKDemoScene");
  auto* demo = engine::FindObjectOfType<SDKDemoScene>();
  ASSERT_NE(demo, nullptr);
  demo->OnLevelIndexEdited("12");
  EXPECT_EQ(SDKDemoScene::count, 12);
  // Text that is not a number sets the count to 0; it does not keep the earlier 12.
  demo->OnLevelIndexEdited("twelve");
  EXPECT_EQ(SDKDemoScene::count, 0);
  demo->adPositionDownItem->Value("GameFail");
  EXPECT_EQ(demo->adPosition, VantorSystem::InterstitialAdPosition::GameFail);
  // The label shows the new scale after a frame. Normal time is restored afterwards so that the
  // next scene does not start frozen.
  demo->FreezeTime();
  Runtime::Step();
  EXPECT_EQ(demo->timeScaleText->text(), "0");
  demo->NormalTime();

  Load("MobileScreenshotDemo");
  auto* album = engine::FindObjectOfType<MobileScreenshotDemo>();
  ASSERT_NE(album, nullptr);
  ASSERT_TRUE(album->timeText);
  const std::string clock = album->timeText->text();  // "HH:MM:SS  mmm"
  // Eight characters of clock, two blanks and three digits of milliseconds make 13.
  ASSERT_EQ(clock.size(), 13u) << clock;
  EXPECT_EQ(clock.substr(8, 2), "  ");
  EXPECT_EQ(album->cameraList.size(), 2u);
  {
    // The scene has two cameras, so index 5 is out of range. The call must log an error and
    // return, and a capture of its own checks just that message.
    engine::LogCapture bad;
    album->GetScreenshotWithSingleCamera(5);
    EXPECT_TRUE(bad.Contains(engine::LogType::Error, "no camera at index 5"));
  }
  // Only errors that mention a path under scenes/ count as load failures, so errors from other
  // sources do not fail the test.
  for (const auto& e : log.Messages(engine::LogType::Error))
    EXPECT_EQ(e.find("scenes/"), std::string::npos) << "the scenes load cleanly: " << e;
}

TEST_F(DevScenesTest, StreamingAssetsGoToThePromotionCacheAndItsVideosPlayFromTheList) {
#ifdef NDEBUG
  GTEST_SKIP() << "release builds list no development scenes";
#endif
  // The data folder is new for each test, so the cache directory is reset before the scene asks
  // for it.
  VantorSystem::VantorCache::ResetCachesDir();
  engine::LogCapture log;
  Load("LogApplicationPath");
  auto* paths = engine::FindObjectOfType<LogApplicationPath>();
  ASSERT_NE(paths, nullptr);
  ASSERT_TRUE(paths->infoText);
  const std::string cache = VantorSystem::VantorCache::CachesDir();
  // With an empty path the search below would be satisfied by the heading alone.
  ASSERT_FALSE(cache.empty());
  paths->ShowFolders();
  EXPECT_NE(paths->infoText->text().find("CachesDir:             \n  " + cache), std::string::npos);
  EXPECT_NE(paths->infoText->text().find("streamingAssetsPath:\n  " + engine::Files::streamingAssetsPath()),
            std::string::npos);
  // The shipped clip is copied; a name that is not there is logged and the
  // sequence goes on to its end.
  paths->ItemPaths = {"missing.mp4", "clip.mp4"};
  paths->CacheItems();
  // The copy runs over several frames. The limit of 200 keeps a stuck copy from hanging the test,
  // and the assertion after the loop tells a finished copy from one that ran out of frames.
  for (int i = 0; i < 200 && paths->copying(); ++i) Runtime::Step();
  ASSERT_FALSE(paths->copying());
  const std::string info = paths->infoText->text();
  EXPECT_NE(info.find("Start ToCache Item Count:2 ->Time  "), std::string::npos) << info;
  EXPECT_NE(info.find("Write ToCache File :"), std::string::npos) << info;
  // The count is of the items asked for, so it stays 2 although one of them was not found.
  EXPECT_NE(info.find("End ToCache Item Count:2"), std::string::npos) << info;
  EXPECT_TRUE(VantorSystem::VantorCache::CheckCachesDirFileExit("clip.mp4"));
  EXPECT_FALSE(VantorSystem::VantorCache::CheckCachesDirFileExit("missing.mp4"));

  // The video list starts on the promotion cache: one file, the other
  // buttons "Null"; a file button plays it through the promotion player.
  Load("MedaiPlayerTestDemo");
  auto* media = engine::FindObjectOfType<MedaiPlayerTestDemo>();
  ASSERT_NE(media, nullptr);
  // This depends on the copy made above: the one file in the cache is the clip from the previous
  // scene.
  EXPECT_EQ(media->videoFiles, std::vector<std::string>{"clip.mp4"});
  ASSERT_GE(media->buttons.size(), 2u);
  EXPECT_EQ(media->buttons[1]->GetComponentInChildren<engine::ui::Text>()->text(), "Null");
  media->buttons[0]->onClick.Invoke();
  ASSERT_TRUE(media->scrMedia);
  EXPECT_NE(media->scrMedia->url.find("clip.mp4"), std::string::npos) << media->scrMedia->url;
  // The name is the full path, and the separator is added only when the cache directory does not
  // already end in one.
  EXPECT_EQ(media->currentVideoName, cache + (cache.ends_with('/') ? "" : "/") + "clip.mp4");
  media->OnMute(false);
  Runtime::Step();
  EXPECT_EQ(media->infoText->text(), " -> mute :False");
  EXPECT_NE(media->stateInfoText->text().find(" ->Speed :1 ->Duration :("), std::string::npos);
  for (const auto& e : log.Messages(engine::LogType::Error))
    EXPECT_EQ(e.find("scenes/"), std::string::npos) << "the scenes load cleanly: " << e;
}

TEST(MediaListTest, SpeedsWrapAndFoldersListTheirVideosOnly) {
  const std::vector<float> speeds{0.5f, 1.0f, 2.0f, 4.0f};
  // 4 is the last speed and wraps to 0.5; 3 is not in the list and also goes to the first entry; 1
  // moves on to 2.
  for (auto [from, to] : std::vector<std::pair<float, float>>{{4.0f, 0.5f}, {3.0f, 0.5f}, {1.0f, 2.0f}})
    EXPECT_FLOAT_EQ(MedaiPlayerTestDemo::NextSpeedOf(from, speeds), to) << from;
  testsupport::TempDir dir;
  // Just two of these five entries qualify. The extension matches in either case, a file named
  // "mp4" has no extension, and a folder is left out whatever its name. The result is sorted,
  // though b.MP4 is written first.
  for (const char* f : {"b.MP4", "a.mp4", "notes.txt", "mp4"}) engine::Files::WriteAllText((dir / f).string(), "x");
  engine::Files::CreateDirectory((dir / "folder.mp4").string());
  EXPECT_EQ(MedaiPlayerTestDemo::ListVideoFiles(dir.path().string() + "/", {"mp4"}), (std::vector<std::string>{"a.mp4", "b.MP4"}));
  // A folder that does not exist gives an empty list.
  EXPECT_TRUE(MedaiPlayerTestDemo::ListVideoFiles((dir / "none").string(), {"mp4"}).empty());
}

}  // namespace
