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
#include "services/test/ScrollableText.h"
#include "services/test/MobileScreenshotDemo.h"
#include "services/test/ServicesTestDemos.h"
#include "support/TestSupport.h"

using engine::Runtime;

namespace {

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
  console->Append("abcdefghijkl");
  EXPECT_EQ(console->nowMessage, (std::vector<std::string>{"<color=#FFFFFFFF>abcde</color>",
                                                          "<color=#FFFFFFFF>    fghij</color>",
                                                          "<color=#FFFFFFFF>    kl</color>"}));
  EXPECT_EQ(ScrollableText::ColorText(0.5f, 0.0f, 2.0f, -1.0f), "#8000FF00") << "127.5 rounds to even 128, the rest clamped";
  console->ClearMessage();
  console->Append("one  \n\ntwo");
  EXPECT_EQ(console->messages.size(), 2u) << "the empty line vanishes";
  EXPECT_EQ(text->text(), "\n<color=#FFFFFFFF>one</color>\n<color=#FFFFFFFF>two</color>");

  console->ClearMessage();
  for (int i = 0; i < 10; ++i) console->Append("x");
  EXPECT_EQ(text->rectTransform()->rect().height, 200.0f) << "ten lines: the ten-line minimum";
  console->Append("y");
  EXPECT_EQ(text->rectTransform()->rect().height, 220.0f);

  // A text area narrower than one character: lines are not cut (and it ends).
  text->rectTransform()->sizeDelta({5, 100});
  Runtime::Step();
  ASSERT_LT(console->widthCharLimit, 1);
  console->Append("a long line");
  EXPECT_EQ(console->nowMessage.size(), 1u);
}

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
  static void Load(const char* scene) {
    engine::SceneManager::LoadScene(scene);
    Runtime::Step();
    Runtime::Step();
  }
};

TEST_F(DevScenesTest, ListedForDevelopmentBuildsAndTheyWork) {
#ifdef NDEBUG
  GTEST_SKIP() << "release builds list no development scenes";
#endif
  for (const char* s : {"AdsTestDemo", "SDKBannarTest", "SDKDemoScene", "MobileScreenshotDemo"})
    EXPECT_GE(engine::SceneManager::GetBuildIndexByName(s), 0) << s;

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
  demo->OnLevelIndexEdited("twelve");
  EXPECT_EQ(SDKDemoScene::count, 0);
  demo->adPositionDownItem->Value("GameFail");
  EXPECT_EQ(demo->adPosition, VantorSystem::InterstitialAdPosition::GameFail);
  demo->FreezeTime();
  Runtime::Step();
  EXPECT_EQ(demo->timeScaleText->text(), "0");
  demo->NormalTime();

  Load("MobileScreenshotDemo");
  auto* album = engine::FindObjectOfType<MobileScreenshotDemo>();
  ASSERT_NE(album, nullptr);
  ASSERT_TRUE(album->timeText);
  const std::string clock = album->timeText->text();  // "HH:MM:SS  mmm"
  ASSERT_EQ(clock.size(), 13u) << clock;
  EXPECT_EQ(clock.substr(8, 2), "  ");
  EXPECT_EQ(album->cameraList.size(), 2u);
  {
    engine::LogCapture bad;
    album->GetScreenshotWithSingleCamera(5);
    EXPECT_TRUE(bad.Contains(engine::LogType::Error, "no camera at index 5"));
  }
  for (const auto& e : log.Messages(engine::LogType::Error))
    EXPECT_EQ(e.find("scenes/"), std::string::npos) << "the scenes load cleanly: " << e;
}

}  // namespace
