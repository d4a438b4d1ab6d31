// The promotion manager against the loopback promotion server: start-up,
// switches, lists and pages, the download queue, events and statistics.
#include <algorithm>

#include "engine/net/WebRequest.h"
#include "promotion/PromoServerFixture.h"
#include "promotion/PromoTestServer.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/ServerConnector.h"
#include "promotion/VantorSystemManagers.h"

using namespace VantorSystem;
using promotest::kAppKey;
using promotest::kSecret;
using promotest::PromoTest;
using promotest::Reply;
using promotest::RunUntilReal;

namespace {

// Returns the whole content of a file under the promotion fixtures, used both as reply bodies and
// as picture data.
std::string Fixture(const std::string& name) {
  return testsupport::ReadFile(std::string(KELVOR_TEST_FIXTURES) + "/promotion/" + name);
}

// The default switch reply. Tests rely on its values later: acc7 turns up in click records, and
// g100 is this game's own id, sent in reports and used to drop news about itself.
const char* kFlag =
    R"({"code":"0000","msg":"ok","enable_promote_other":true,"account_id":"acc7","game_id":"g100",
        "enable_interstitial_pos":"2,4"})";

struct Manager : promotest::ServerTest {
  void SetUp() override {
    // The base has to run first, because it provides the server used on the next lines. The
    // replies set here are successes with empty lists, so a test replaces just those it is about.
    ServerTest::SetUp();
    server->SetReply(ServerConnector::getGameVantorFlagAPI, {kFlag});
    server->SetReply(ServerConnector::getVantorGameListAPI, {R"({"code":"0000","msg":"ok","inner_games":[]})"});
    server->SetReply(ServerConnector::getUnVantorGameListAPI, {R"({"code":"0000","msg":"ok","games":[]})"});
    server->SetReply(ServerConnector::getGameBroadcastListApi, {R"({"code":"0000","msg":"ok","result":[]})"});
  }
  // One game record; icon names a file of the server (or none).
  std::string Game(const std::string& id, const std::string& icon, bool interstitial = false,
                   const std::string& tags = "[]") const {
    // Resource ids are "r" plus the game id, and the package in the store link ends in the game
    // id. That is how InstallApps({"com.maker.a2"}) makes game a2 count as installed. The tags
    // text goes in unquoted and must be valid JSON.
    std::string res = icon.empty() ? "[]"
                                   : R"([{"resource_id":"r)" + id + R"(","resource_type":0,"name":"icon.png","md5":"","url":")" +
                                         Url(icon) + R"("}])";
    return R"({"name":"Game )" + id + R"(","game_id":")" + id +
           R"(","url":"https://store.example.com/store/apps/details?id=com.maker.)" + id + R"(","interstitial":)" +
           (interstitial ? "true" : "false") + R"(,"resources":)" + res + R"(,"tags":)" + tags + "}";
  }
  // The key picks the list the reply fills, such as inner_games or games. No records give an empty
  // array, which is still a valid reply.
  static std::string List(const std::string& key, const std::vector<std::string>& games) {
    std::string s = R"({"code":"0000","msg":"ok",")" + key + R"(":[)";
    for (std::size_t i = 0; i < games.size(); ++i) s += (i ? "," : "") + games[i];
    return s + "]}";
  }
  // Returns false if the time runs out, so callers that depend on it assert the result. Even with
  // no traffic at all it takes a little over 0.4 s.
  bool Settled(double seconds = 5.0) {
    // Until no request has arrived for 0.4 s of real time and none is busy.
    std::size_t last = 0;
    auto since = std::chrono::steady_clock::now();
    return RunUntilReal([&] {
      std::size_t n = server->received().size();
      auto now = std::chrono::steady_clock::now();
      // A new arrival or a busy connector restarts the quiet period. A request seen at 1.0 s moves
      // the earliest end to just after 1.4 s, which lets chains of requests finish, where one
      // reply sets off the next request.
      if (n != last || ServerConnector::inActioning) {
        last = n;
        since = now;
      }
      return now - since > std::chrono::milliseconds(400);
    }, seconds);
  }
  void InstallApps(const std::vector<std::string>& packages) {
    std::string list;
    for (const auto& p : packages) list += (list.empty() ? "\"" : ",\"") + p + "\"";
    // Writes the whole file anew, so the packages given replace the former ones and are not added
    // to them.
    testsupport::WriteFile(dir / "platform.json", R"({"platform":"Android","installedApps":[)" + list + "]}");
    // Both steps are needed after the write: the platform reads the file again, and the promotion
    // code drops the install answers it has cached.
    engine::Platform::Reload();
    VantorPlatform::ClearCacheInstalledInfos();
  }
};

}  // namespace

// ------------------------------------------------------------- start-up and switches

TEST_F(Manager, SwitchDefaultsBeforeAnyReplyAndTheirReadings) {
  // With no reply yet, the promotion switches read as off but the cash ad switches as on. An
  // interstitial position is allowed too, as long as no list of positions has arrived.
  EXPECT_FALSE(m->enableVantor());
  EXPECT_FALSE(m->enableOfferWall());
  EXPECT_FALSE(m->enableMoreGameInterstitial());
  EXPECT_FALSE(m->enableRewardAdInterstitial());
  EXPECT_TRUE(m->enableCashAd_Banner());
  EXPECT_TRUE(m->enableCashAd_Interstitial());
  EXPECT_TRUE(m->enableCashAd_RewardVideo());
  EXPECT_TRUE(m->CheckAllowInterstitialAd(static_cast<InterstitialAdPosition>(3)));

  // Parses a reply and installs it without the server. ExplainValues runs before the flag is
  // assigned, so the manager doesn't see a flag with raw values. A failed ASSERT in here leaves
  // just the lambda, not the test.
  auto flag = [&](const std::string& json) {
    bool ok = false;
    auto f = JsonCustom::ToObject<VantorResponseBodyVantorFlag>(json, ok);
    ASSERT_TRUE(f && ok);
    f->ExplainValues();
    m->vantorFlag = f;
  };
  // Spaces and upper case are tolerated, so " ON" is on, while "yes" is not a known word for on.
  // The reward video switch is absent and keeps its default of on.
  flag(R"({"code":"0000","enable_cash_ad_banner":" ON","enable_cash_ad_interstitial":"yes","enable_offerwall":"1"})");
  EXPECT_TRUE(m->enableCashAd_Banner());
  EXPECT_FALSE(m->enableCashAd_Interstitial());
  EXPECT_TRUE(m->enableCashAd_RewardVideo());
  EXPECT_FALSE(m->enableRewardAdInterstitial());
  EXPECT_FALSE(m->enableOfferWall());  // promotion is off
  // Brackets around the positions are accepted. The offer wall has no entry of its own here and
  // comes on with promotion.
  flag(R"({"code":"0000","enable_promote_other":true,"enable_interstitial_pos":"[3]"})");
  EXPECT_TRUE(m->enableOfferWall());
  EXPECT_TRUE(m->enableMoreGameInterstitial());
  EXPECT_TRUE(m->CheckAllowInterstitialAd(static_cast<InterstitialAdPosition>(3)));
  EXPECT_FALSE(m->CheckAllowInterstitialAd(static_cast<InterstitialAdPosition>(2)));
  // A list that is present but names no position refuses position 2. This differs from having no
  // list, which allowed position 3 at the top.
  flag(R"({"code":"0000","enable_interstitial_pos":","})");
  EXPECT_FALSE(m->CheckAllowInterstitialAd(static_cast<InterstitialAdPosition>(2)));

  // Spaces inside the code go as well as those at the ends.
  m->country(" U S ");
  EXPECT_EQ(m->country(), "US");
  EXPECT_EQ(m->platform(), VantorPlatformType::Android);
  // With -1, a single recorded attempt is enough to refuse the next one. With a limit of 2, one
  // record still leaves room.
  EXPECT_TRUE(m->CheckCanRetryAction("a", -1));
  m->AddRetryActionRecord("a");
  EXPECT_FALSE(m->CheckCanRetryAction("a", -1));
  EXPECT_TRUE(m->CheckCanRetryAction("a", 2));
}

TEST_F(Manager, StartUpSendsEachRequestOnceAndTheInstallOncePerInstallation) {
  m->Init("", "Chinese Simplified");
  EXPECT_EQ(m->country(), "Unknown");
  EXPECT_EQ(m->lang(), "ChineseSimplified");
  ASSERT_TRUE(Settled());
  for (const char* api : {ServerConnector::getGameVantorFlagAPI, ServerConnector::sendGameStartEventApi,
                          ServerConnector::sendGameInstalledEventApi, ServerConnector::getVantorGameListAPI,
                          ServerConnector::getGameBroadcastListApi, ServerConnector::getUnVantorGameListAPI})
    EXPECT_EQ(server->Count(api), 1) << api;
  EXPECT_TRUE(m->enableVantor());
  EXPECT_FALSE(log->Contains("Wait For Last One Request"));
  // The count of one checked above makes sure that this loop finds an install report, so the body
  // checks do run.
  for (const auto& r : server->received())
    if (r.path == ServerConnector::sendGameInstalledEventApi) {
      EXPECT_NE(r.body.find(R"("game_id":"g100")"), std::string::npos) << r.body;
      EXPECT_NE(r.body.find(R"("lang":"ChineseSimplified")"), std::string::npos) << r.body;
    }
  EXPECT_TRUE(VantorPlayerPrefs::hasSendInstalledEvent());
  // The second Init stands for another start. The stored mark holds back the install report, which
  // stays at 1, while the start event is sent again and reaches 2.
  m->Init("US", "English");
  ASSERT_TRUE(Settled());
  EXPECT_EQ(server->Count(ServerConnector::sendGameInstalledEventApi), 1);
  EXPECT_EQ(server->Count(ServerConnector::sendGameStartEventApi), 2);
}

// A plain server failure is tried once more, two requests in total, while code 2001 ends the
// attempts after the first.
TEST_F(Manager, SwitchRetryRules) {
  struct Case {
    const char* name;
    Reply reply;
    int requests;
  } cases[] = {
      {"two plain failures", {"boom", 500}, 2},
      {"code 2001 stops at once", {Fixture("flag_2001.json")}, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->SetReply(ServerConnector::getGameVantorFlagAPI, c.reply);
    // The server's count runs on from case to case, so each case compares against its own starting
    // value.
    int before = server->Count(ServerConnector::getGameVantorFlagAPI);
    m->Init("US", "English");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(server->Count(ServerConnector::getGameVantorFlagAPI) - before, c.requests);
    EXPECT_FALSE(m->enableVantor());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "RequestVantorFlagFail:"));
  }
  // The game list is asked for after a successful switch reply. Neither case had one, so no list
  // request may have gone out.
  EXPECT_EQ(server->Count(ServerConnector::getVantorGameListAPI), 0);
}

TEST_F(Manager, SecondInitWhileTheSwitchRequestIsInFlightRunsOneSequence) {
  // The reply is held back, so the request is still open when the second Init comes a few frames
  // later.
  server->SetReply(ServerConnector::getGameVantorFlagAPI, {kFlag, 200, 300});
  m->Init("US", "English");
  // Lets the first sequence get going, so that the second Init interrupts a running request and
  // not one that is yet to start.
  engine::Runtime::RunFrames(3);
  EXPECT_TRUE(m->inActioning());
  m->Init("US", "English");
  // The stopped request gave the busy flag back: the new one was sent.
  ASSERT_TRUE(Settled());
  // (The stopped request may or may not have reached the server.)
  EXPECT_GE(server->Count(ServerConnector::getGameVantorFlagAPI), 1);
  // One list request and one start event show that the first sequence ended with its request: had
  // it gone on, both counts would be 2.
  EXPECT_EQ(server->Count(ServerConnector::getVantorGameListAPI), 1);
  EXPECT_EQ(server->Count(ServerConnector::sendGameStartEventApi), 1);
  EXPECT_FALSE(log->Contains("Wait For Last One Request"));
  EXPECT_FALSE(m->inActioning());
}

// ------------------------------------------------------------- lists

TEST_F(Manager, ListsPagesAndReplacementOfInstalledGames) {
  server->SetFile("icon.png", Fixture("icon.png"));
  // Has to come before Init, so that a2 is already known as installed when the first list is
  // sorted.
  InstallApps({"com.maker.a2"});
  server->SetReply(ServerConnector::getVantorGameListAPI,
                   {List("inner_games", {Game("a1", "icon.png", true), Game("a2", "icon.png"), Game("a3", "")})});
  server->SetReply(ServerConnector::getUnVantorGameListAPI,
                   {List("games", {Game("u1", "icon.png"), Game("u2", "icon.png"), Game("u3", "")})});
  // Supplies the resources of u1, the game that takes the place of a2. The replacement is
  // delivered after this reply.
  server->SetReply(ServerConnector::getGameResourceListAPI,
                   {R"({"code":"0000","msg":"ok","results":[{"game_id":"u1","resources":[{"resource_id":"x1","resource_type":0,"name":"icon.png","url":")" +
                    Url("icon.png") + R"("}]}]})"});
  std::vector<std::string> got;
  auto* widget = engine::GameObject::Create("List");
  m->Init("US", "English");
  // Asks before any reply has arrived, so the widget has to wait. The callback appends, because
  // the games may come in several calls: a1 and a3 first, u1 later.
  m->GetVantorGameInfos(widget, [&](const GameList* games) {
    for (const auto& g : *games) got.push_back(g->game_id);
  });
  ASSERT_TRUE(Settled());
  // a2 is installed: it waits for a replacement, u1 (the first page's first
  // game with an icon) replaces it after the resource reply.
  EXPECT_EQ(got, (std::vector<std::string>{"a1", "a3", "u1"}));
  // a1 is the one game of the list marked as interstitial.
  ASSERT_EQ(m->vantorInterstitialGames.size(), 1u);
  EXPECT_EQ(m->vantorInterstitialGames[0]->game_id, "a1");
  // Both waiting lists must be empty again: a2 has been replaced, and u1 has moved on from the
  // extras to the widget.
  EXPECT_TRUE(m->vantorGames_Installed.empty());
  EXPECT_TRUE(m->vantorGames_Addition.empty());
  // The page is culled by the icon type; paging repeats the same page here,
  // so once u2 is in, more pages follow only while widgets wait.
  ASSERT_FALSE(m->unVantorGames.empty());
  // u1 was used as the replacement and u3 has no icon, which leaves u2 at the front.
  EXPECT_EQ(m->unVantorGames[0]->game_id, "u2");
  // Counts the page as the server sent it, u1 to u3, and not what is left after culling.
  EXPECT_EQ(m->unVantorGamesPageElementCount, 3);
  EXPECT_EQ(server->Count(ServerConnector::getGameResourceListAPI), 1);

  // A widget asks for the other games from index 0; the server's next page
  // is empty: the widget gets what is there and then the end marker.
  server->SetReply(ServerConnector::getUnVantorGameListAPI, {List("games", {})});
  std::vector<std::string> page;
  bool endMarker = false;
  m->GetUnVantorGameInfos(widget, [&](const GameList* games) {
    // A null list is the end marker, so it has to be tested before the games are read.
    if (!games) endMarker = true;
    else for (const auto& g : *games) page.push_back(g->game_id);
  }, 0);
  ASSERT_TRUE(RunUntilReal([&] { return endMarker; }));
  EXPECT_TRUE(m->HasReachUnVantorListEnd());
  EXPECT_FALSE(page.empty());
  EXPECT_EQ(page[0], "u2");
  // After the end has been reached, a direct request is refused with an error in the log, and the
  // count of page requests must not move.
  int pages = server->Count(ServerConnector::getUnVantorGameListAPI);
  m->RequestUnVantorListFromServer();
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "RequestUnVantorListFail:Has Reach The End"));
  EXPECT_EQ(server->Count(ServerConnector::getUnVantorGameListAPI), pages);
}

// When a reply has both kinds, the special games take the place of the inner ones: s1 is kept and
// a1 is not. The news arrives unsorted and is ordered by its sort value.
TEST_F(Manager, SpecialGamesAndNewsOrder) {
  server->SetReply(ServerConnector::getVantorGameListAPI,
                   {R"({"code":"0000","msg":"ok","special_games":[)" + Game("s1", "") + R"(],"inner_games":[)" +
                    Game("a1", "") + "]}"});
  server->SetReply(ServerConnector::getGameBroadcastListApi,
                   {R"({"code":"0000","msg":"ok","result":[{"id":"n3","content":"three","sort":3},
                       {"id":"n1","content":"one","sort":1},{"id":"own","content":"me","sort":0,"type":"1","game":{"game_id":"g100","name":"Me"}},
                       {"id":"n2","content":"two","sort":2},{"id":"m1","image":")" + Url("missing.png") + R"(","sort":4}]})"});
  m->Init("US", "English");
  ASSERT_TRUE(Settled());
  ASSERT_EQ(m->vantorGames.size(), 1u);
  EXPECT_EQ(m->vantorGames[0]->game_id, "s1");
  std::vector<std::string> ids;
  for (const auto& b : m->vantorBroadcasts()->result) ids.push_back(b->id);
  // The item "own" would come first with sort 0, but its game is g100, this game itself, so it is
  // dropped.
  EXPECT_EQ(ids, (std::vector<std::string>{"n1", "n2", "n3", "m1"}));
  // With no previous item the pick starts at the front of the sorted list.
  auto first = m->GetVantorBroadcastInfo(nullptr, nullptr);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, "n1");
  // A picture-only item whose picture cannot be fetched is never picked.
  auto third = m->vantorBroadcasts()->result[2];
  // The item after n3 would be m1, which is passed over for its missing picture, so the pick wraps
  // round to n1.
  EXPECT_EQ(m->GetVantorBroadcastInfo(third, nullptr)->id, "n1");
}

// ------------------------------------------------------------- downloads

TEST_F(Manager, DownloadQueueLimitFailuresAndExpiredLinks) {
  server->SetFile("icon.png", Fixture("icon.png"));
  // Init isn't called in this test, so promotion is switched on by hand before loaders are asked
  // for.
  m->vantorFlag->enable_promote_other = true;
  // The ids differ while the links may be the same: seven resources with one link still give seven
  // loaders.
  auto res = [&](const std::string& id, const std::string& url) {
    auto r = std::make_shared<VantorResponseResourceInfo>();
    r->resource_id = id;
    r->resource_type = VantorResourceType::Icon;
    r->name = "icon.png";
    r->url = url;
    return r;
  };
  std::vector<VantorResourceInfoLoaderPtr> loaders;
  // Seven loaders against a limit of five: q0 to q4 start at once, q5 and q6 wait until a place is
  // free.
  for (int i = 0; i < 7; ++i) loaders.push_back(m->GetResourceLoader(true, res("q" + std::to_string(i), Url("icon.png"))));
  EXPECT_EQ(m->inRequestingInfoLoaderList.size(), 5u);
  EXPECT_EQ(m->waitingInfoLoaderList.size(), 2u);
  EXPECT_EQ(loaders[6]->state, VantorResourceInfoLoaderState::DelayInRequesting);
  ASSERT_TRUE(RunUntilReal([&] {
    return std::all_of(loaders.begin(), loaders.end(),
                       [](const auto& l) { return l->state == VantorResourceInfoLoaderState::Success; });
  }));
  EXPECT_TRUE(m->waitingInfoLoaderList.empty());

  // Failed loaders at the head of the waiting list do not stall the queue.
  m->items.clear();
  // With a single place the order is easy to follow: whichever loader is asked for while another
  // runs has to wait.
  m->maxResourceLoading = 1;
  server->SetReply("/files/slow.png", {Fixture("icon.png"), 200, 300});
  auto bad1 = m->GetResourceLoader(true, res("b1", Url("nothing1.png")));
  auto bad2 = m->GetResourceLoader(true, res("b2", Url("nothing2.png")));
  // Both have to have failed before the next part, so that they sit in the waiting list ahead of
  // the new loader.
  ASSERT_TRUE(RunUntilReal([&] { return bad1->state == VantorResourceInfoLoaderState::Failed; }));
  ASSERT_TRUE(RunUntilReal([&] { return bad2->state == VantorResourceInfoLoaderState::Failed; }));
  // Takes the one free place and holds it for a while, which forces the next loader into the
  // queue.
  auto slow = m->GetResourceLoader(true, res("s1", Url("slow.png")));
  auto good = m->GetResourceLoader(true, res("g1", Url("icon.png")));
  EXPECT_EQ(good->state, VantorResourceInfoLoaderState::DelayInRequesting);
  // Failed loaders stay in the waiting list, so it holds bad1, bad2 and then good.
  ASSERT_EQ(m->waitingInfoLoaderList.size(), 3u);
  EXPECT_EQ(m->waitingInfoLoaderList[2], good);
  // When the slow one ends, the queue passes over the two failed ones.
  ASSERT_TRUE(RunUntilReal([&] { return good->state == VantorResourceInfoLoaderState::Success; }));
  EXPECT_EQ(slow->state, VantorResourceInfoLoaderState::Success);
  EXPECT_EQ(bad1->state, VantorResourceInfoLoaderState::Failed);

  // Expired links reload the lists, but not once per link.
  m->maxResourceLoading = 5;
  server->SetReply("/files/expired.png", {"<Error><Expires>1</Expires></Error>", 403});
  server->SetFile("expired.png", "");
  int lists = server->Count(ServerConnector::getVantorGameListAPI);
  // Init would normally come before a list reload; this test sets the mark itself instead.
  m->hasSetCountryAndLang = true;
  for (int i = 0; i < 3; ++i) {
    auto l = m->GetResourceLoader(true, res("e" + std::to_string(i), Url("expired.png")));
    // Waits for each failure before starting the next, so the links expire as three separate
    // events and not in one burst.
    ASSERT_TRUE(RunUntilReal([&] { return l->state == VantorResourceInfoLoaderState::Failed; }));
  }
  // The result is not checked. The wait just gives a second reload, if there were one, time to
  // reach the server.
  Settled(2.0);
  EXPECT_LE(server->Count(ServerConnector::getVantorGameListAPI) - lists, 1);
}

TEST_F(Manager, ReadyChecksPickAndPreloadLimit) {
  server->SetFile("icon.png", Fixture("icon.png"));
  std::vector<std::string> games;
  // All eight are marked as interstitial, three more than the five that may be loaded ahead.
  for (int i = 0; i < 8; ++i) games.push_back(Game("i" + std::to_string(i), "icon.png", true));
  server->SetReply(ServerConnector::getVantorGameListAPI, {List("inner_games", games)});
  // With the banner types left in, their downloads would add to the loader count checked below.
  m->vantorBannerResourceTypes.clear();  // only the interstitial kind downloads
  m->vantorInterstitialResourceTypes = {VantorResourceType::Icon};
  m->Init("US", "English");
  ASSERT_TRUE(Settled());
  ASSERT_EQ(m->vantorInterstitialGames.size(), 8u);
  // Only the first five candidates got loaders.
  EXPECT_EQ(VantorResourceInfoLoaderArray::GetLoaders(m->items, VantorResourceType::Icon).size(), 5u);
  EXPECT_TRUE(m->IsVantorInterstitialReady());
  // A copy, so the games stay at hand whatever later calls do to the manager's own list.
  auto only = m->vantorInterstitialResourceReadyGames;
  ASSERT_EQ(only.size(), 5u);
  GameList two{only[0], only[1]};
  // The second argument is the game to avoid. With two games the other one must come up every
  // time; an even pick between both would pass ten rounds by luck just once in 1024.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(VantorSystemManagers::GetRandomGamsInfo(two, only[0]), only[1]);
  // With nothing else to choose, the game to avoid is returned after all, not null.
  EXPECT_EQ(VantorSystemManagers::GetRandomGamsInfo({only[0]}, only[0]), only[0]);
  // An empty type array: every game ready, nothing downloaded.
  std::size_t before = server->received().size();
  EXPECT_TRUE(m->IsVantorResourceReady(3, {}));
  // Gives a download that was started by mistake a few frames to reach the server before the count
  // is compared.
  engine::Runtime::RunFrames(3);
  EXPECT_EQ(server->received().size(), before);
  // Promotion off: every ready check answers false.
  m->enableVantor(false);
  // The icons are still loaded at this point, so the answer comes from the switch alone.
  EXPECT_FALSE(m->IsVantorInterstitialReady());
}

// ------------------------------------------------------------- events

TEST_F(Manager, ImpressionAndClickBatchesAndClickRecords) {
  server->SetReply(ServerConnector::getVantorGameListAPI,
                   {List("inner_games", {Game("a1", "", false, R"([{"tag_id":"t1","name":"Race"}])"), Game("a2", "")})});
  m->Init("US", "English");
  ASSERT_TRUE(Settled());
  ASSERT_EQ(m->vantorGames.size(), 2u);
  auto a1 = m->vantorGames[0], a2 = m->vantorGames[1];
  // Set before the first click, so that the click batch fails while the other reports still get
  // their usual replies.
  server->SetReply(ServerConnector::sendResourceClickEventApi, {"down", 500});
  // Impressions wait for the frame check: one batch of three.
  for (int i = 0; i < 3; ++i) m->AddDisplayedEvent(a1, {"r" + std::to_string(i)});
  m->AddDisplayedEvent(a2, {});  // no resource ids: no entry
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Game a2 -> Null Vantor Event Resource Ids of Game a2, "));
  // A few frames are not enough for the periodic check, so nothing may have been sent yet.
  engine::Runtime::RunFrames(5);
  EXPECT_EQ(server->Count(ServerConnector::sendResourceDisplayedEventApi), 0);
  // Just over a minute, enough for the check to come round. The three impressions then leave in
  // one request, whose body must also hold the last of them, r2.
  engine::Runtime::RunSeconds(61);
  ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::sendResourceDisplayedEventApi) == 1; }));
  for (const auto& r : server->received())
    if (r.path == ServerConnector::sendResourceDisplayedEventApi)
      EXPECT_NE(r.body.find(R"("resource_ids":["r2"])"), std::string::npos) << r.body;

  // A click goes out at once; it fails and comes back for the next batch.
  m->AddClickEvent(a1, {"c1"});
  ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::sendResourceClickEventApi) == 1; }));
  // The server counts a request when it arrives, before the manager has dealt with the reply. This
  // second wait makes sure the failure has been handled and c1 is back in the current list.
  ASSERT_TRUE(RunUntilReal([&] { return m->inSendingClickEventIds.empty(); }));
  EXPECT_EQ(m->currentClickEventIds.size(), 1u);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "SendClickEventFail:"));
  // The first click report goes first, then the each-click report, then the tags.
  ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::sendGameInnerEachClickEventApi) == 1; }));
  EXPECT_EQ(server->Count(ServerConnector::sendGameInnerFirstClickEventApi), 1);
  EXPECT_EQ(server->Count(ServerConnector::sendGameFavoriteTagEventApi), 1);
  // Read back from the stored preferences, not from the manager. The record also keeps the account
  // id acc7 from the switch reply.
  auto first = VantorPlayerPrefs::CheckHasRecordInnerFirstClickEvent("a1");
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->hasSendInnerFirstClick);
  EXPECT_EQ(first->vantor_account_id, "acc7");
  server->SetReply(ServerConnector::sendResourceClickEventApi, {R"({"code":"0000","msg":"ok"})"});
  m->AddClickEvent(a1, {"c2"});  // waits: the last batch left less than 60 s ago
  // The two entries are c1, back from the failed batch, and the new c2.
  EXPECT_EQ(m->currentClickEventIds.size(), 2u);
  ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::sendGameInnerEachClickEventApi) == 2; }));
  // The second click on the same game adds an each-click report but no further first-click report.
  EXPECT_EQ(server->Count(ServerConnector::sendGameInnerFirstClickEventApi), 1);
  // Long enough for the minute between batches and the next check to pass, so c1 and c2 leave
  // together.
  engine::Runtime::RunSeconds(121);
  ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::sendResourceClickEventApi) == 2; }));
  // One named copy, so that both iterators in the search below belong to the same container and
  // remain valid while the body is read.
  const auto all = server->received();
  // Searches from the end, because the first click batch, the failed one, is also in the list and
  // holds c1 alone.
  auto last = std::find_if(all.rbegin(), all.rend(), [](const auto& r) { return r.path == ServerConnector::sendResourceClickEventApi; });
  // The older click must come first. If c1 were missing, find would give npos, the largest value,
  // and the comparison would fail.
  EXPECT_LT(last->body.find(R"(["c1"])"), last->body.find(R"(["c2"])"));
  // Closes the gap left by the line above: a missing c2 would give npos there and let the
  // comparison pass.
  EXPECT_NE(last->body.find(R"(["c2"])"), std::string::npos) << last->body;

  // The clicked game gets installed while the game is in the background:
  // its install report goes out when focus comes back, once.
  InstallApps({"com.maker.a1"});
  // Coming back into focus is what makes the manager look for clicked games that are now
  // installed.
  engine::Runtime::SendApplicationFocus(true);
  ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::sendGameInnerInstallOtherEventApi) == 1; }));
  // Waits until the first report is finished. Otherwise the second focus might be passed over
  // because a report was still running, and the count wouldn't prove that the stored mark works.
  ASSERT_TRUE(RunUntilReal([&] { return !m->nowSendInstallOtherData; }));
  engine::Runtime::SendApplicationFocus(true);
  Settled(1.0);
  EXPECT_EQ(server->Count(ServerConnector::sendGameInnerInstallOtherEventApi), 1);
  // The mark is kept with the click record, so the report is not repeated for this game.
  EXPECT_TRUE(VantorPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent("a1")->hasSendInnerInstallOther);
}

// Without a game the click is filed under the news id n9, with this game's own g100 as the sender.
// It still gives one first-click and one each-click report.
TEST_F(Manager, NewsClickWithoutGameIsQueuedAsFirstAndEachClick) {
  m->Init("US", "English");
  ASSERT_TRUE(Settled());
  auto news = std::make_shared<VantorResponseBroadcastInfo>();
  news->id = "n9";
  m->SendBroadcastClickEvent(news);
  // The each-click report follows the first-click one, so once it has arrived the first-click
  // count can be checked without another wait.
  ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::sendGameInnerEachClickEventApi) == 1; }));
  EXPECT_EQ(server->Count(ServerConnector::sendGameInnerFirstClickEventApi), 1);
  // The body is matched as one unbroken piece of text, so the order of these fields counts as well
  // as their values.
  for (const auto& r : server->received())
    if (r.path == ServerConnector::sendGameInnerFirstClickEventApi)
      EXPECT_NE(r.body.find(R"("game_id":"g100","vantor_account_id":"","vantor_game_id":"","vantor_broadcast_id":"n9")"),
                std::string::npos)
          << r.body;
}
