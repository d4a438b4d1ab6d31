// Bad input reaching the promotion surfaces through the manager, against the
// loopback server: broken or huge list replies and a server that stops
// answering fail through the fail callback with a logged line and are not
// asked again without bound; a picture or a video that is not one, and a
// store link of another scheme, leave the card empty and open nothing.
// (Reply parsing, hostile bodies and single downloads are tested in the
// protocol, JSON and cache tests.)
#include "engine/net/WebRequest.h"
#include "engine/ui/Canvas.h"
#include "promotion/PromoServerFixture.h"
#include "promotion/PromoTestServer.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/VantorDetailFillItem.h"
#include "promotion/VantorOfferWallList.h"
#include "promotion/VantorSystemManagers.h"
#include "promotion/VantorVideoPlayer.h"

using namespace VantorSystem;
using promotest::kAppKey;
using promotest::kSecret;
using promotest::PromoTest;
using promotest::Reply;
using promotest::RunUntilReal;

namespace {

struct BadInput : promotest::ServerTest {
  void Prepare(VantorServerSettings& s) override {
    // Generous: the thousands-of-games reply takes a while on a loaded machine;
    // the hung-server case shortens it itself.
    s.timeoutSeconds = 5;
  }
  void SetUp() override {
    ServerTest::SetUp();
    VantorOfferWallList::ResetStatics();
    server->SetReply(ServerConnector::getGameVantorFlagAPI,
                     {R"({"code":"0000","msg":"ok","enable_promote_other":true,"game_id":"g100"})"});
    server->SetReply(ServerConnector::getUnVantorGameListAPI, {R"({"code":"0000","msg":"ok","games":[]})"});
    server->SetReply(ServerConnector::getGameBroadcastListApi, {R"({"code":"0000","msg":"ok","result":[]})"});
  }
  void TearDown() override {
    VantorOfferWallList::ResetStatics();
    ServerTest::TearDown();
  }
  std::string Game(const std::string& id, const std::string& url, const std::string& resources = "[]") const {
    return R"({"name":"Game )" + id + R"(","game_id":")" + id + R"(","url":")" + url + R"(","resources":)" + resources +
           "}";
  }
  bool Settled(int idleMs = 300) {
    std::size_t last = 0;
    auto since = std::chrono::steady_clock::now();
    return RunUntilReal([&] {
      std::size_t n = server->received().size();
      auto now = std::chrono::steady_clock::now();
      if (n != last || ServerConnector::inActioning) {
        last = n;
        since = now;
      }
      return now - since > std::chrono::milliseconds(idleMs);
    }, 8.0);
  }
};

}  // namespace

TEST_F(BadInput, BrokenHugeAndMissingListReplies) {
  std::string many = R"({"code":"0000","msg":"ok","inner_games":[)";
  for (int i = 0; i < 3000; ++i)
    many += (i ? "," : "") + Game("m" + std::to_string(i), "https://store.example.com/store/apps/details?id=com.maker.m" +
                                                             std::to_string(i),
                                  "[]");
  many += "]}";
  struct Case {
    const char* name;
    Reply reply;
    std::size_t games;
    const char* error;  // a logged line that names what failed ("" none)
  } cases[] = {
      {"missing list", {R"({"code":"0000","msg":"ok"})"}, 0, ""},
      {"list of the wrong type", {R"({"code":"0000","inner_games":"abc"})"}, 0, "inner_games"},
      {"game field of the wrong type", {R"({"code":"0000","inner_games":[{"game_id":"x","name":{"a":1}}]})"}, 0,
       "inner_games[0].name"},
      {"thousands of games", {many}, 3000, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    server->SetReply(ServerConnector::getVantorGameListAPI, c.reply);
    int before = server->Count(ServerConnector::getVantorGameListAPI);
    m->Init("US", "English");
    if (*c.error) {
      ASSERT_TRUE(RunUntilReal([&] { return log->Contains(engine::LogType::Error, c.error); }));
    }
    // A big reply is read off the main thread after the server went quiet: wait for it.
    if (c.games) {
      ASSERT_TRUE(RunUntilReal([&] { return m->vantorGames.size() == c.games; }, 30.0));
    }
    ASSERT_TRUE(Settled());
    EXPECT_EQ(m->vantorGames.size(), c.games);
    // Downloads stay within the queue's limit, whatever the list's size.
    EXPECT_LE(m->inRequestingInfoLoaderList.size(), 5u);
    // Asked at most once more (the one retry), also over the next minutes.
    engine::Runtime::RunSeconds(130);
    Settled(150);
    EXPECT_LE(server->Count(ServerConnector::getVantorGameListAPI) - before, 2);
  }
}

TEST_F(BadInput, ServerThatStopsAnsweringMidSequence) {
  // The switch reply comes, then the server hangs: the list and the news
  // fail by time-out, each asked at most once more, and nothing shows.
  VantorServerSettings s = ServerConnector::serverSettings();
  s.timeoutSeconds = 1;
  ServerConnector::SetServerSettings(s);
  server->SetReply(ServerConnector::getVantorGameListAPI, {R"({"code":"0000","inner_games":[]})", 200, 1500});
  server->SetReply(ServerConnector::getGameBroadcastListApi, {R"({"code":"0000","result":[]})", 200, 1500});
  m->Init("US", "English");
  ASSERT_TRUE(RunUntilReal([&] { return log->Contains(engine::LogType::Error, "RequestVantorListFail:"); }));
  ASSERT_TRUE(RunUntilReal([&] { return log->Contains(engine::LogType::Error, "RequestVantorBroadcastsFail:"); }));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Request timeout"));
  Settled();
  EXPECT_TRUE(m->vantorGames.empty());
  EXPECT_FALSE(m->GetVantorBroadcastInfo(nullptr, nullptr));
  EXPECT_LE(server->Count(ServerConnector::getVantorGameListAPI), 2);
  EXPECT_LE(server->Count(ServerConnector::getGameBroadcastListApi), 2);
  EXPECT_EQ(server->Count(ServerConnector::getGameVantorFlagAPI), 1);
}

TEST_F(BadInput, MediaThatIsNotMediaAndForeignStoreLinks) {
  server->SetFile("icon.png", "this is not a picture");
  server->SetFile("clip.mp4", "this is not a video either");
  server->SetReply(ServerConnector::getVantorGameListAPI,
                   {R"({"code":"0000","inner_games":[)" +
                    Game("g1", "javascript:alert(1)",
                         R"([{"resource_id":"1","resource_type":0,"name":"icon.png","url":")" + Url("icon.png") +
                             R"("},{"resource_id":"2","resource_type":4,"name":"clip.mp4","url":")" + Url("clip.mp4") +
                             R"("}])") +
                    "," + Game("g2", "file:///etc/passwd") + "]}"});
  m->Init("US", "English");
  ASSERT_TRUE(Settled());
  ASSERT_EQ(m->vantorGames.size(), 2u);

  auto* cardGo = engine::GameObject::Create("Card", nullptr, true);
  auto* card = cardGo->AddComponent<VantorDetailFillItem>();
  auto* icon = engine::GameObject::Create("Icon", nullptr, true)->AddComponent<engine::ui::RawImage>();
  card->imageInfos.push_back({});
  card->imageInfos.back().image = engine::Ref<engine::ui::RawImage>(icon);
  auto* videoGo = engine::GameObject::Create("Trailer", nullptr, true);
  auto* screen = videoGo->AddComponent<engine::ui::RawImage>();
  auto* trailer = videoGo->AddComponent<VantorVideoPlayer>();
  trailer->videoRawImage = engine::Ref<engine::ui::RawImage>(screen);
  card->videoInfos.push_back({});
  card->videoInfos.back().videoPlayer = engine::Ref<VantorVideoPlayer>(trailer);
  card->FillInfo(m->vantorGames[0]);

  // The video fails to decode and shows black; the picture never shows.
  ASSERT_TRUE(RunUntilReal([&] { return trailer->videoCtrl && trailer->videoCtrl->hasError(); }));
  EXPECT_EQ(screen->texture.get(), VantorVideoPlayer::BlackTexture());
  auto picture = card->imageInfos[0].infoLoader;
  ASSERT_TRUE(picture);
  // Over two minutes the broken picture is fetched again only now and then.
  int fetches = 0;
  auto previous = picture->state;
  for (int i = 0; i < 120 * 60; ++i) {
    engine::Runtime::Step();
    if (picture->state == VantorResourceInfoLoaderState::InRequesting && previous != picture->state) ++fetches;
    previous = picture->state;
  }
  EXPECT_FALSE(icon->texture);
  EXPECT_LE(fetches, 13);  // at most once per failReconnectDelay (10 s)
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "icon.png"));

  // Store links of other schemes open nothing.
  engine::Platform::ClearOpenedURLs();
  card->OpenVantorItem();
  card->FillInfo(m->vantorGames[1]);
  card->OpenVantorItem();
  for (const auto& u : engine::Platform::openedURLs()) ADD_FAILURE() << u;
  // (A web link of the store itself opens as the store app's page.)
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "OpenMarketPage refused"));
}
