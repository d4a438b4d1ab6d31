// The start-up road: the splash's logos and held-back title load, the
// first-start flag, the more-games gate, the title's play button and the exit
// dialog on the back key. Runs on a copy of the game's assets with its own
// build list, headless on the fixed 1/60 s clock.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "core/SceneFlow/Loading.h"
#include "core/Startup/ExitGame.h"
#include "core/Startup/SceneLoading.h"
#include "core/Startup/SplashScreen.h"
#include "engine/ads/Ads.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "play/Cover.h"
#include "services/AnalyticsEvent.h"
#include "services/OrvaneAdsManagers.h"
#include "services/PromotionServices.h"
#include "services/SDKManager.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using engine::Runtime;
using engine::SceneManager;

// Start calls this after Runtime::Init and before a scene is loaded, so the bridge is in place
// when the splash runs.
void InstallPromotionBridge();

namespace {

// Builds one logo that fades in, stays and fades out, with alpha going from 0 to 1 and back to 0.
// Logo(0.5f, 0.5f, 0.5f) lasts 1.5 s when it is played to its end.
std::string Logo(float show, float keep, float hide) {
  return R"({"splashSprite": "Splash/StudioLogo", "initColor": [1,1,1,0], "showColor": [1,1,1,1], "showDuration": )" +
         std::to_string(show) + R"(, "keepDuration": )" + std::to_string(keep) + R"(, "hideDuration": )" +
         std::to_string(hide) + R"(, "hideColor": [1,1,1,0]})";
}

// The logos go in as ready-made JSON objects joined by commas, and an empty string gives a splash
// without logos. The extra text follows the closing bracket of the list, so it has to start with a
// comma.
std::string SplashScene(const std::string& logos, const std::string& extra = "") {
  return R"({"objects": [
    {"id": "canvas", "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}]},
    {"id": "logo", "name": "SplashImage", "parent": "canvas", "rect": {}, "components": [{"type": "Image"}]},
    {"id": "splash", "name": "SplashScreen", "components": [{"type": "SplashScreen", "fields": {
       "splashImage": {"id": "logo", "component": "Image"}, "splashAnims": [)" +
         logos + "]" + extra + "}}]}]}";
}

struct StartupTest : ::testing::Test {
  testsupport::TempDir assets, data;

  void SetUp() override {
    engine::Debug::SetConsole(false);
    // The real assets are copied because the tests write scenes and a build list of their own,
    // which must not touch the game's files.
    const fs::path real = KELVOR_ASSET_DIR;
    for (const char* d : {"resources", "sprites", "data"})
      fs::copy(real / d, assets / d, fs::copy_options::recursive);
    fs::create_directories(assets / "scenes");
    for (const char* s : {"Cover", "Loading"})
      fs::copy_file(real / "scenes" / (std::string(s) + ".json"), assets / "scenes" / (std::string(s) + ".json"));
    // Help and Garage serve as load targets, so empty scenes are enough. Garage is left out of the
    // build list here, and a test that goes there adds it.
    testsupport::WriteFile(assets / "scenes/Help.json", R"({"objects": []})");
    testsupport::WriteFile(assets / "scenes/Garage.json", R"({"objects": []})");
    BuildList({"Splash", "Cover", "Loading", "Help"});
    engine::ads::Ads::Reset();
    engine::analytics::Analytics::Reset();
    engine::analytics::Analytics::SetFilePath(data / "analytics.jsonl");
  }
  // The order matters: the first name gets build index 0, which Boot loads. {"Splash", "Cover"}
  // becomes {"scenes": ["Splash", "Cover"]}.
  void BuildList(const std::vector<std::string>& scenes) {
    std::string list;
    for (auto& s : scenes) list += (list.empty() ? "\"" : ", \"") + s + "\"";
    testsupport::WriteFile(assets / "build.json", "{\"scenes\": [" + list + "]}");
  }
  void Start(const std::string& splash) {
    // The scene file is written before the runtime starts on the copied assets.
    testsupport::WriteFile(assets / "scenes/Splash.json", splash);
    engine::RuntimeOptions o;
    o.assetRoot = assets.path();
    Runtime::Init(std::move(o));
    // Clearing the preferences makes this a very first start. A test that wants a later start sets
    // its keys after calling Start.
    engine::Prefs::DeleteAll();
    InstallPromotionBridge();
    engine::DataTables::Reset();
    // These values are static and outlive Runtime::Shutdown, so they are put back here. One test
    // starts the runtime twice and needs it for the second run as well.
    Main::initDataFlag = true;
    GDEDataExtensions::initDataFlag = true;
    OrvaneAdsManagers::ResetStatics();
    SDKManager::ResetStatics();
    AnalyticsEvent::ResetForTests();
    Loading::loadName.clear();
  }
  void Boot() { SceneManager::LoadScene(0); }
  void TearDown() override {
    Runtime::Shutdown();
    // The copied assets are deleted together with the fixture, so the root must not keep pointing
    // at them.
    engine::Assets::SetRoot(KELVOR_ASSET_DIR);
    engine::DataTables::Reset();
    engine::ads::Ads::Reset();
    engine::analytics::Analytics::Reset();
  }
  static std::string Active() {
    // There may be no active scene, which is reported as an empty name so that RunUntilScene can
    // keep comparing.
    auto* s = SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
  static double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }
  // 1200 frames are 20 s at 1/60 s per frame, twice the longest wait in these tests. The result is
  // false if the scene does not come in that time.
  static bool RunUntilScene(const std::string& name, int frames = 1200) {
    return Runtime::RunUntil([&] { return Active() == name; }, frames);
  }
  // Press and release get a frame each. Without the released frame, a second Back would look like
  // the key still being held.
  static void Back() {
    engine::Input::PressKey(engine::KeyCode::Escape);
    Runtime::Step();
    engine::Input::ReleaseKey(engine::KeyCode::Escape);
    Runtime::Step();
  }
};

}  // namespace

TEST_F(StartupTest, FirstStartTwoLogosTitleAfterLogosNoMoreGamesWindow) {
  Start(SplashScene(Logo(0.5f, 0.5f, 0.5f) + "," + Logo(0.5f, 0.5f, 0.5f)));
  engine::LogCapture cap;
  Boot();
  Runtime::Step();
  Runtime::Step();
  auto* splash = engine::FindObjectOfType<SplashScreen>();
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(splash->showVantorMoreGameList) << "very first start: no more-games window";
  ASSERT_EQ(splash->logoImages.size(), 2u);
  const double start = Now();
  ASSERT_TRUE(RunUntilScene("Cover"));
  // The last logo does not play its fade-out before the title comes: 0.5 + 0.5 + 0.5 for the first
  // and 0.5 + 0.5 for the second make 2.5 s.
  EXPECT_NEAR(Now() - start, 2.5, 0.1) << "1.5 s for the first logo, 1 s for the last";
  // The flag is stored during this start, so the next one no longer counts as the first.
  EXPECT_EQ(engine::Prefs::GetInt("hasStartUpBefore"), 1);
  EXPECT_EQ(engine::Prefs::GetInt("splashscreen display times {0}"), 1);
  EXPECT_TRUE(cap.Contains("ignoreMoreGameList:(False)"));
  EXPECT_NE(engine::GameObject::Find("SDKManager"), nullptr);
  EXPECT_NE(engine::GameObject::Find("OrvaneAdsManagers"), nullptr);
}

TEST_F(StartupTest, SecondStartWaitsForTheMoreGamesWindowThenReleases) {
  Start(SplashScene(Logo(0.5f, 0.5f, 0.5f)));
  // Must come after Start, which deletes all preferences.
  engine::Prefs::SetInt("hasStartUpBefore", 1);  // not the first start
  engine::LogCapture cap;
  Boot();
  const double start = Now();
  ASSERT_TRUE(RunUntilScene("Cover"));
  // One logo ends at 1 s; the window is not ready and fails when its 10 s time-out ends.
  EXPECT_NEAR(Now() - start, 10.0, 0.1);
  EXPECT_TRUE(cap.Contains("ignoreMoreGameList:(True)"));
}

TEST_F(StartupTest, LoadLongerThanTheLogosHoldsTheTitleUntilLoaded) {
  // The preload scene holds the title load back past the end of the one logo.
  Start(SplashScene(Logo(0.2f, 0.2f, 0.2f), R"(, "preloadScene": "Help", "additionPreloadSceneDelay": 2)"));
  Boot();
  const double start = Now();
  ASSERT_TRUE(RunUntilScene("Cover"));
  // The logo alone would release the title after 0.2 + 0.2 = 0.4 s, so the rest of the wait comes
  // from the preload and its 2 s delay.
  EXPECT_GT(Now() - start, 2.9);
}

TEST_F(StartupTest, BadSplashDataIsLoggedAndTheTitleStillComes) {
  // Three faults at once: a logo without a picture, an unknown preload scene and an unknown first
  // scene. Each must be reported, and none may keep the player on the splash.
  Start(SplashScene(R"({"showDuration": 0.2})", R"(, "preloadScene": "Nowhere", "firstStartUpScene": "Intro")"));
  engine::LogCapture cap;
  Boot();
  ASSERT_TRUE(RunUntilScene("Cover"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "has no picture"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "\"Nowhere\" is not in the build list"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "\"Intro\" is not in the build list"));
}

TEST_F(StartupTest, FirstPlayGoesToLevelOneLaterToTheGarage) {
  Start(SplashScene(""));
  // Loads the title directly, so the test does not wait for the splash.
  SceneManager::LoadScene("Cover");
  Runtime::Step();
  Cover* cover = engine::FindObjectOfType<Cover>();
  ASSERT_NE(cover, nullptr);
  {
    engine::LogCapture cap;
    cover->OnProMode();  // "ingame" is not built yet: logged, nothing stored
    EXPECT_TRUE(cap.Contains("the scene \"ingame\" is not in the build yet"));
    // If the key were stored although the load was refused, the first play would be used up and
    // the player would miss level one.
    EXPECT_EQ(engine::Prefs::GetInt("FristTime"), 0);
  }
  // The new build list is written between shutdown and start, so the second run begins with
  // "ingame" and "Garage" in it.
  Runtime::Shutdown();
  BuildList({"Splash", "Cover", "Loading", "Help", "ingame", "Garage"});
  testsupport::WriteFile(assets / "scenes/ingame.json", R"({"objects": []})");
  Start(SplashScene(""));
  SceneManager::LoadScene("Cover");
  Runtime::Step();
  // The old pointer died with the first runtime, so the title object is looked up again.
  cover = engine::FindObjectOfType<Cover>();
  cover->OnProMode();
  EXPECT_EQ(engine::Prefs::GetInt("FristTime"), 1);
  EXPECT_EQ(Main::Sington()->GetUserData()->nowlevel(), 1);
  // The target's name is handed over in this static field: the Loading scene comes up first and
  // then loads what it names.
  EXPECT_EQ(Loading::loadName, "ingame");
  ASSERT_TRUE(RunUntilScene("Loading"));
  ASSERT_TRUE(RunUntilScene("ingame"));
  SceneManager::LoadScene("Cover");
  Runtime::Step();
  // The key is 1 by now, so the same button leads to the Garage.
  engine::FindObjectOfType<Cover>()->OnProMode();
  EXPECT_EQ(Loading::loadName, "Garage");
}

TEST_F(StartupTest, StarGoalShowsTheProfilesUnlockStars) {
  Start(SplashScene(""));
  SceneManager::LoadScene("Cover");
  Runtime::Step();
  Main::Sington()->GetUserData()->unlockStarsNumber(45);
  Cover* cover = engine::FindObjectOfType<Cover>();
  cover->FreshStarNumber();
  // Without this check an empty list would let the loop below pass without testing anything.
  ASSERT_FALSE(cover->DestStar.empty());
  for (auto& t : cover->DestStar) EXPECT_EQ(t->text(), "/45");
}

TEST_F(StartupTest, BackKeyOpensOneExitDialogAndNotInLoading) {
  Start(SplashScene(""));
  SceneManager::LoadScene("Cover");
  Runtime::Step();
  Back();
  engine::GameObject* dialog = engine::GameObject::Find("ExitGame");
  ASSERT_NE(dialog, nullptr);
  // The dialog is still open, so this press must not create a second one.
  Back();
  EXPECT_EQ(engine::FindObjectsOfType<ExitGame>().size(), 1u) << "one dialog at a time";
  dialog->GetComponent<ExitGame>()->No();
  // The dialog is removed at the end of the frame, so the search for it needs a step first.
  Runtime::Step();
  EXPECT_EQ(engine::GameObject::Find("ExitGame"), nullptr);
  Back();
  ASSERT_NE(engine::GameObject::Find("ExitGame"), nullptr);
  // Three presses count as two displays, because the second one found the dialog open. The single
  // close comes from No.
  EXPECT_EQ(engine::Prefs::GetInt("exit page display times {0}"), 2);
  EXPECT_EQ(engine::Prefs::GetInt("exit page close tap times {0}"), 1);

  engine::FindObjectOfType<ExitGame>()->Yes();
  EXPECT_TRUE(engine::Platform::quitRequested());
  // The quit request lives in Platform, outside the fixture, and would otherwise still be set for
  // later tests.
  engine::Platform::ClearQuitRequest();
}

// The hub comes from its shipped template with the game's store and publisher
// records: "More games" of the exit dialog (no game list yet) opens the
// publisher's page, the rate page opens and sets the rate flag, the social
// pages open; the contact panel comes from its resource and copies its text.
TEST_F(StartupTest, TheShippedHubRecordsOpenThePublisherRateAndSocialPages) {
  Start(SplashScene(""));
  // Keeps the links from reaching the system and lets the test read them back.
  engine::Platform::SetRecordLinksOnly(true);
  engine::Platform::ClearOpenedURLs();
  engine::LogCapture log;
  SceneManager::LoadScene("Cover");
  Runtime::Step();
  SDKManager* hub = SDKManager::Instance();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(hub->publisherInfos);
  ASSERT_TRUE(hub->appInfos);
  auto last = [] { return engine::Platform::openedURLs().empty() ? "" : engine::Platform::openedURLs().back(); };

  Back();
  ASSERT_NE(engine::GameObject::Find("ExitGame"), nullptr);
  engine::FindObjectOfType<ExitGame>()->ShowMoreGame();
  EXPECT_EQ(last(), "market://search?q=pub:TinplateGarageGames");

  EXPECT_FALSE(hub->IsRatemeDisabled());
  hub->ShowGameRatePage();
  EXPECT_EQ(last(), "market://details?id=" + engine::Platform::applicationId());
  EXPECT_EQ(engine::Prefs::GetInt("ratemeDisabled", 0), 1);
  hub->OpenFacebook();
  // rfind with position 0 looks at the start of the string only, so the check holds for any https
  // address and does not tie the test to the shipped link.
  EXPECT_EQ(last().rfind("https://", 0), 0u) << last();
  hub->OpenTwitter();
  EXPECT_EQ(last().rfind("https://", 0), 0u) << last();
  // One link each for the publisher, the rate page and the two social pages, so none was opened
  // twice.
  EXPECT_EQ(engine::Platform::openedURLs().size(), 4u);

  engine::GameObject::Create("Contact")->AddComponent<FillInfo>()->OpenInfo();
  // The panel is a copy made from the resource, and its name carries the "(Clone)" ending.
  engine::GameObject* panel = engine::GameObject::Find("InfoContact(Clone)");
  ASSERT_NE(panel, nullptr);
  auto* info = panel->GetComponent<FillInfo>();
  // Both pointers are checked before use, so a panel without its text field fails the test instead
  // of crashing it.
  ASSERT_TRUE(info && info->contactText);
  info->CopyToBoard();
  EXPECT_NE(engine::Platform::clipboard().find("support@"), std::string::npos);
  for (const char* what : {"SDKManager", "InfoContact", "PublisherInfos", "AppInfos"})
    EXPECT_FALSE(log.Contains(engine::LogType::Error, what)) << what;
  engine::Platform::SetRecordLinksOnly(false);
}

TEST_F(StartupTest, StoreWebLinksOpenAsMarketLinks) {
  // A store details address becomes a market link with the same id. A market link stays as it is,
  // and so does another host with a similar path, so the host decides and not the path alone.
  EXPECT_EQ(OpenApp::StoreLink("https://play.google.com/store/apps/details?id=com.kelvor.game"),
            "market://details?id=com.kelvor.game");
  EXPECT_EQ(OpenApp::StoreLink("market://details?id=x"), "market://details?id=x");
  EXPECT_EQ(OpenApp::StoreLink("https://example.com/store/apps/x"), "https://example.com/store/apps/x");
}

TEST_F(StartupTest, TestSceneLoaderHoldsAnAsyncLoadOneSecondOfRealTime) {
  Start(SplashScene(""));
  SceneManager::LoadScene("Cover");
  Runtime::Step();
  engine::GameObject* go = engine::GameObject::Create("Loader");
  // The loader and its progress object must outlive the change to Help, as both are used again
  // afterwards.
  engine::Object::DontDestroyOnLoad(go);
  engine::GameObject* root = engine::GameObject::Create("Progress", nullptr, true);
  engine::Object::DontDestroyOnLoad(root);
  auto* loader = go->AddComponent<SceneLoading>();
  loader->loadingProcessInfoRoot = root->transform();
  loader->loadingPercentText = root->AddComponent<engine::ui::Text>();
  // With game time stopped, a wait measured in scaled time would never end, and the test would
  // fail at the scene check.
  engine::Time::timeScale(0.0f);
  const double start = Now();
  loader->LoadScene("Help");
  Runtime::Step();
  Runtime::Step();
  EXPECT_TRUE(root->activeSelf());
  // The load itself is done, but progress stands at 90% while activation is held back.
  EXPECT_EQ(loader->loadingPercentText->text(), "90.00%");
  ASSERT_TRUE(RunUntilScene("Help", 200));
  EXPECT_NEAR(Now() - start, 1.0, 0.05) << "activated after 1 s of real time, frozen game time or not";
  engine::Time::timeScale(1.0f);
  // Without a progress root there is nothing to display, so the loader takes the direct road with
  // no one-second hold.
  loader->loadingProcessInfoRoot = nullptr;
  loader->LoadScene("");  // no progress root: build index 0 at once
  Runtime::Step();
  EXPECT_EQ(Active(), "Splash");
  // The object switch also takes a component, for its object; none is skipped.
  SceneLoading::SetActive(root, false);
  // The text component sits on the root object, so switching through it turns on the object that
  // was just switched off.
  SceneLoading::SetActive(static_cast<engine::Component*>(loader->loadingPercentText.get()), true);
  EXPECT_TRUE(root->activeSelf());
  SceneLoading::SetActive(static_cast<engine::Component*>(nullptr), false);
}

// The scene switchers and the exit dialog's page kind come from scene data.
TEST_F(StartupTest, SceneSwitchersFromSceneDataLoadThePickedSceneAndReloadTheCurrentOne) {
  // The list object supplies the scene names, the loader points to it and to the dropdown it
  // fills. The null second switcher tests that a gap is reported by index and does not stop the
  // first one from working.
  testsupport::WriteFile(assets / "scenes/Switch.json", R"({"objects": [
    {"id": "canvas", "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}]},
    {"id": "drop", "name": "Switcher", "parent": "canvas", "rect": {}, "components": [{"type": "Dropdown"}]},
    {"id": "list", "name": "List", "components": [{"type": "SceneLoadingList", "fields": {
       "sceneList": ["Splash", "Switch", "Help"]}}]},
    {"id": "loader", "name": "Loader", "components": [{"type": "SceneLoading", "fields": {
       "sceneListPrefa": {"id": "list", "component": "SceneLoadingList"},
       "changeButton": [{"id": "drop", "component": "Dropdown"}, null]}}]},
    {"id": "exit", "name": "Exit", "components": [{"type": "ExitGame", "fields": {"dialogType": "TapSperatorMoreGame"}}]}
  ]})");
  // The scene has to be in the build list as well as on disk to be loadable by name.
  BuildList({"Splash", "Cover", "Loading", "Help", "Switch"});
  Start(SplashScene(""));
  engine::LogCapture log;
  SceneManager::LoadScene("Switch");
  Runtime::Step();
  Runtime::Step();
  ASSERT_EQ(Active(), "Switch");
  auto* exit = engine::GameObject::Find("Exit")->GetComponent<ExitGame>();
  EXPECT_EQ(exit->dialogType, MoreGameDialogType::TapSperatorMoreGame);
  EXPECT_TRUE(log.Contains("changeButton[1]")) << "a missing switcher is named";

  // A lambda instead of a stored pointer, because the reload below replaces the dropdown with a
  // new object.
  auto drop = [] { return engine::GameObject::Find("Switcher")->GetComponent<engine::ui::Dropdown>(); };
  ASSERT_EQ(drop()->options, (std::vector<std::string>{"Splash", "Switch", "Help"}));
  EXPECT_EQ(drop()->value(), 1) << "the active scene is chosen";

  // Picking the scene already shown loads it again (a new copy of its objects).
  engine::Ref<engine::GameObject> before(engine::GameObject::Find("Loader"));
  drop()->Show();
  // Index 1 is already the chosen value, so a switcher that reacted only to a changed value would
  // do nothing here.
  drop()->Choose(1);
  Runtime::Step();
  Runtime::Step();
  EXPECT_EQ(Active(), "Switch");
  // The reference follows the old loader object and turns false when that is destroyed. The scene
  // name alone could not show a reload.
  EXPECT_FALSE(before) << "the scene was reloaded";

  drop()->Show();
  // Index 2 is Help in the scene list, while build index 2 is Loading, so arriving in Help proves
  // that the choice goes by the listed name.
  drop()->Choose(2);
  Runtime::Step();
  EXPECT_EQ(Active(), "Help");
}
