// The more-games windows against the loopback promotion server: the tabbed
// window's lists (advertised games with installed ones replaced, the other
// games page by page) and tabs, and the full-screen list's gate (time-out,
// readiness, success and fail actions, switches, back key, freeze).
#include <algorithm>

#include "core/TimeManager.h"
#include "engine/input/Input.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "promotion/PromoServerFixture.h"
#include "promotion/VantorMoreGamesList.h"
#include "promotion/VantorMoregames.h"
#include "promotion/VantorScrollList.h"

using namespace VantorSystem;
using engine::Runtime;
using promotest::RunUntilReal;

namespace {

std::string Fixture(const std::string& name) {
  return testsupport::ReadFile(std::string(KELVOR_TEST_FIXTURES) + "/promotion/" + name);
}

struct MoreGames : promotest::ServerTest {
  void SetUp() override {
    ServerTest::SetUp();
    VantorMoreGamesList::ResetStatics();
    VantorMoregames::DestroyCurrent();
    server->SetFile("icon.png", Fixture("icon.png"));
    Flag("true", "1,2,4");
    server->SetReply(ServerConnector::getVantorGameListAPI, {List("inner_games", {Game("a1"), Game("a2"), Game("a3")})});
    server->SetReply(ServerConnector::getUnVantorGameListAPI, {List("games", {})});
    server->SetReply(ServerConnector::getGameBroadcastListApi, {R"({"code":"0000","msg":"ok","result":[]})"});
  }
  void TearDown() override {
    VantorMoreGamesList::ResetStatics();
    ServerTest::TearDown();
  }
  void Flag(const std::string& moreGames, const std::string& positions) {
    server->SetReply(ServerConnector::getGameVantorFlagAPI,
                     {R"({"code":"0000","msg":"ok","enable_promote_other":true,"account_id":"acc7","game_id":"g100",
                         "enable_moregame_interstitial":")" + moreGames + R"(","enable_interstitial_pos":")" + positions + R"("})"});
  }
  std::string Game(const std::string& id) const {
    return R"({"name":"Game )" + id + R"(","game_id":")" + id +
           R"(","url":"https://store.example.com/store/apps/details?id=com.maker.)" + id +
           R"(","resources":[{"resource_id":"r)" + id + R"(","resource_type":0,"name":"icon.png","url":")" + Url("icon.png") +
           R"("}]})";
  }
  void InstallApps(const std::vector<std::string>& packages) {
    std::string list;
    for (const auto& p : packages) list += (list.empty() ? "\"" : ",\"") + p + "\"";
    testsupport::WriteFile(dir / "platform.json", R"({"platform":"Android","installedApps":[)" + list + "]}");
    engine::Platform::Reload();
    VantorPlatform::ClearCacheInstalledInfos();
  }
  // Init and wait for the advertised games and their icons.
  void StartAndLoad(std::size_t games = 3) {
    m->Init("US", "English");
    ASSERT_TRUE(RunUntilReal([&] { return m->vantorGames.size() == games; }));
    ASSERT_TRUE(RunUntilReal([&] { return m->IsVantorResourceReady(static_cast<int>(games), {VantorResourceType::Icon}); }));
  }
  static std::vector<std::string> Ids(const GameList& list) {
    std::vector<std::string> out;
    for (const auto& g : list) out.push_back(g ? g->game_id : "null");
    return out;
  }
};

struct Outcome {
  int success = 0, fail = 0;
  std::function<void()> Success() { return [this] { ++success; }; }
  std::function<void()> Fail() { return [this] { ++fail; }; }
};

bool Shown() { return VantorMoreGamesList::IsInShowing(); }

}  // namespace

// ------------------------------------------------------------- the tabbed window

TEST_F(MoreGames, TabbedWindowListsAdvertisedGamesAndPagesTheOthers) {
  InstallApps({"com.maker.a2"});
  server->SetReply(ServerConnector::getUnVantorGameListAPI,
                   {List("games", {Game("u1"), Game("u2"), Game("u3"), Game("u4")})});
  server->SetReply(ServerConnector::getGameResourceListAPI,
                   {R"({"code":"0000","msg":"ok","results":[{"game_id":"u1","resources":[{"resource_id":"x1","resource_type":0,"name":"icon.png","url":")" +
                    Url("icon.png") + R"("}]}]})"});
  m->Init("US", "English");
  // a2 is installed: the first other game takes its place.
  ASSERT_TRUE(RunUntilReal([&] { return Ids(m->vantorGames) == std::vector<std::string>{"a1", "a3", "u1"}; }));

  VantorMoregames* w = VantorMoregames::Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(VantorMoregames::Open(), w);  // one window
  EXPECT_TRUE(VantorMoregames::IsDisplaying());
  Runtime::Step();
  ASSERT_EQ(w->taps.size(), 2u);
  auto* featured = w->taps[0].scrollList.get();
  auto* others = dynamic_cast<VantorScrollList_UnVantorGames*>(w->taps[1].scrollList.get());
  ASSERT_TRUE(featured && others);
  EXPECT_EQ(Ids(featured->infos), (std::vector<std::string>{"a1", "a3", "u1"}));
  EXPECT_EQ(featured->items[2]->gameName->text(), "Game u1");
  // Only the first tab's window is shown; the other one waits hidden at the left.
  EXPECT_TRUE(w->taps[0].tapWindow->gameObject()->activeSelf());
  EXPECT_FALSE(w->taps[1].tapWindow->gameObject()->activeSelf());

  // The other games, from the first page on; the next page is empty, so the
  // list ends with the end marker and shows the all-loaded state.
  server->SetReply(ServerConnector::getUnVantorGameListAPI, {List("games", {})});
  w->OnTapClick(w->taps[1].tapButton.get());
  ASSERT_TRUE(RunUntilReal([&] { return !others->infos.empty(); }));
  EXPECT_EQ(others->infos[0]->game_id, "u2");
  others->LoadNextPage();
  ASSERT_TRUE(RunUntilReal([&] { return others->hasLoadAllContent; }));
  Runtime::Step();
  int requests = server->Count(ServerConnector::getUnVantorGameListAPI);
  std::size_t held = others->infos.size();
  others->LoadNextPage();
  Runtime::RunSeconds(1);
  EXPECT_EQ(server->Count(ServerConnector::getUnVantorGameListAPI), requests);
  EXPECT_EQ(others->infos.size(), held);
  for (const auto& f : others->hasLoadAllContentFlags) EXPECT_TRUE(f->activeSelf());
  for (const auto& f : others->dragToLoadMoreContentFlags) EXPECT_FALSE(f->activeSelf());

  w->Close();
  Runtime::Step();
  EXPECT_EQ(VantorMoregames::Current(), nullptr);
}

TEST_F(MoreGames, TabsSlideAndCompleteRunningSlides) {
  VantorMoregames* w = VantorMoregames::Open();
  ASSERT_NE(w, nullptr);
  Runtime::Step();
  auto& first = w->taps[0];
  auto& second = w->taps[1];
  auto* b0 = first.tapButton.get();
  auto* b1 = second.tapButton.get();
  EXPECT_EQ(b0->stateLable->color().vec(), b0->onStateLableColor.vec());
  EXPECT_EQ(b1->stateLable->color().vec(), b1->offStateLableColor.vec());

  // The tab already shown: nothing changes.
  w->OnTapClick(b0);
  EXPECT_TRUE(w->inTweeningTweens.empty());

  // Forward: the shown window leaves to the left, the new one comes from the right.
  w->OnTapClick(b1);
  EXPECT_EQ(w->inTweeningTweens.size(), 2u);
  EXPECT_EQ(second.tapWindow->anchoredPosition(), w->rightSideHidePosition());
  EXPECT_EQ(b1->stateLable->color().vec(), b1->onStateLableColor.vec());
  Runtime::Step();
  // A quick second click completes the running slides before its own start:
  // the first window had reached the left and is now coming back from there.
  w->OnTapClick(b0);
  EXPECT_EQ(w->inTweeningTweens.size(), 2u);
  EXPECT_TRUE(first.tapWindow->gameObject()->activeSelf());
  EXPECT_EQ(first.tapWindow->anchoredPosition(), w->leftSideHidePosition()) << "backward: comes from the left";
  EXPECT_EQ(second.tapWindow->anchoredPosition(), w->centerShowPosition()) << "its slide in was completed";
  Runtime::RunSeconds(1);
  EXPECT_FALSE(second.tapWindow->gameObject()->activeSelf()) << "the leaving window is hidden at the end";
  EXPECT_TRUE(w->inTweeningTweens.empty());
  EXPECT_EQ(first.tapWindow->anchoredPosition(), w->centerShowPosition());
  EXPECT_EQ(second.tapWindow->anchoredPosition(), w->rightSideHidePosition());

  // A tab that stays active when hidden keeps its window active.
  second.disactiveInHide = false;
  w->OnTapClick(b1);
  Runtime::RunSeconds(1);
  w->OnTapClick(b0);
  Runtime::RunSeconds(1);
  EXPECT_TRUE(second.tapWindow->gameObject()->activeSelf());

  // An unknown button is an error and changes nothing.
  auto* stray = engine::GameObject::Create("Stray")->AddComponent<VantorMoregameTapButton>();
  w->OnTapClick(stray);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Cann't Find Target TapWindow"));
  EXPECT_EQ(w->shownTap(), &w->taps[0]);
}

// ------------------------------------------------------------- the full-screen list's gate

TEST_F(MoreGames, ArmedRequestWaitsForTheListOrTheTimeOut) {
  StartAndLoad();
  GameList saved = m->vantorGames;

  // Not ready while the 10 s run: nothing happens until the time-out, then
  // the fail action in the first frame after it.
  m->vantorGames.clear();
  Outcome late;
  auto* w = VantorMoreGamesList::Instance();
  w->InitWithCheckTimeout();
  EXPECT_TRUE(w->gameObject()->activeSelf());
  EXPECT_FALSE(w->rootItem->activeSelf());
  w->ShowAndCheckAfterTimeout(late.Success(), late.Fail(), true, true);
  Runtime::RunSeconds(9.9);
  EXPECT_EQ(late.fail + late.success, 0);
  Runtime::RunSeconds(0.2);
  EXPECT_EQ(late.fail, 1);
  EXPECT_EQ(late.success, 0);
  EXPECT_FALSE(Shown());

  // Ready within the time-out: shown after the 1 s splash-ad wait, also while
  // a freeze holds game time at 0 (the wait runs on real time).
  Outcome ok;
  w = VantorMoreGamesList::Instance();
  w->InitWithCheckTimeout();
  w->ShowAndCheckAfterTimeout(ok.Success(), ok.Fail(), true, true);
  Runtime::RunSeconds(2);
  EXPECT_FALSE(Shown());
  auto* freezer = engine::GameObject::Create("Freezer");
  TimeManager::FreezeTime(freezer);
  // Shown within the 1 s splash-ad wait (at once when an interstitial is
  // ready), though game time stands still.
  m->vantorGames = saved;
  Runtime::RunSeconds(1.1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(ok.success + ok.fail, 0);
  TimeManager::UnFreezeTime(freezer);

  // Shown: game time is frozen until the window closes.
  Runtime::Step();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  w->CloseGameList();
  EXPECT_EQ(ok.success, 1);
  EXPECT_EQ(ok.fail, 0);
  Runtime::Step();
  Runtime::Step();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // The content hides at once, the window goes 0.5 s later; the next one is
  // ready at once (the cached readiness).
  EXPECT_NE(VantorMoreGamesList::_instance.get(), nullptr);
  Runtime::RunSeconds(0.6);
  EXPECT_EQ(VantorMoreGamesList::_instance.get(), nullptr);
  EXPECT_TRUE(VantorMoreGamesList::Instance()->readyToShow());
}

TEST_F(MoreGames, SwitchesDecideBetweenTheSuccessAndTheFailAction) {
  struct Case {
    const char* moreGames;
    const char* positions;
    bool checkMoreGames, checkSplash;
    bool shows;
    int success, fail;  // after closing
  } cases[] = {
      {"true", "1,2", true, true, true, 1, 0},
      {"false", "1,2", true, true, false, 0, 1},   // the switch blocks
      {"false", "1,2", false, false, true, 1, 0},  // not asked for
      {"true", "2,4", true, true, false, 0, 1},    // the splash position is refused: never shown, fail
      {"true", "2,4", true, false, true, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.moreGames) + " " + c.positions + " " + (c.checkSplash ? "splash" : "-"));
    if (auto* old = VantorMoreGamesList::_instance.get()) engine::Object::DestroyImmediate(old->gameObject());
    VantorMoreGamesList::ResetStatics();
    Flag(c.moreGames, c.positions);
    StartAndLoad();
    Outcome o;
    auto* w = VantorMoreGamesList::Instance();
    w->InitWithCheckTimeout();
    w->ShowAndCheckAfterTimeout(o.Success(), o.Fail(), c.checkMoreGames, c.checkSplash);
    Runtime::RunSeconds(1.5);
    EXPECT_EQ(Shown(), c.shows);
    if (Shown()) VantorMoreGamesList::Instance()->CloseGameList();
    EXPECT_EQ(o.success, c.success);
    EXPECT_EQ(o.fail, c.fail);
  }
}

TEST_F(MoreGames, RightNowAndBackKeyAndAFailingAction) {
  // Nothing loaded: the fail action runs in the call and the window stays, inactive.
  Outcome none;
  auto* w = VantorMoreGamesList::Instance();
  w->ShowAndCheckRightNow(none.Success(), none.Fail(), false);
  EXPECT_EQ(none.fail, 1);
  EXPECT_FALSE(w->gameObject()->activeSelf());
  Runtime::Step();
  EXPECT_EQ(VantorMoreGamesList::_instance.get(), w);

  StartAndLoad();
  // The property alone waits out its 2 s start-up wait, one frame per call.
  EXPECT_FALSE(w->readyToShow());
  ASSERT_TRUE(Runtime::RunUntil([&] { return w->readyToShow(); }, 200));
  Outcome o;
  w->ShowAndCheckRightNow(o.Success(), [] { throw std::runtime_error("boom"); }, false);
  Runtime::Step();
  ASSERT_TRUE(Shown());
  // The back key closes the shown window when allowed.
  engine::Input::PressKey(engine::KeyCode::Escape);
  Runtime::Step();
  engine::Input::ReleaseKey(engine::KeyCode::Escape);
  EXPECT_EQ(o.success, 1);
  Runtime::RunSeconds(0.6);  // the content hides 0.5 s after the close
  EXPECT_FALSE(Shown());

  // An armed window only waiting ignores the back key; a throwing action is logged.
  w = VantorMoreGamesList::Instance();
  w->InitWithCheckTimeout(5);
  engine::Input::PressKey(engine::KeyCode::Escape);
  Runtime::Step();
  engine::Input::ReleaseKey(engine::KeyCode::Escape);
  EXPECT_TRUE(w->gameObject()->activeSelf());
  m->vantorGames.clear();
  w->ShowAndCheckRightNow(nullptr, [] { throw std::runtime_error("boom"); }, false);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, " Close Game List Fail  Callback Exception : boom"));
  EXPECT_FALSE(w->gameObject()->activeSelf());
}

TEST_F(MoreGames, WithoutItsTemplateTheListNeverShows) {
  testsupport::TempDir empty;
  std::filesystem::create_directories(empty / "resources");
  engine::Assets::SetRoot(empty.path());
  StartAndLoad();
  Outcome o;
  auto* w = VantorMoreGamesList::Instance();
  engine::Assets::SetRoot(KELVOR_ASSET_DIR);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "\"VantorMoreGamesList\" is missing"));
  w->InitWithCheckTimeout(1);
  w->ShowAndCheckAfterTimeout(o.Success(), o.Fail(), false, false);
  Runtime::RunSeconds(1.2);
  EXPECT_EQ(o.fail, 1);
  EXPECT_EQ(o.success, 0);
}
