// The promotion library from start to end against the loopback HTTPS
// promotion server: the start-up sequence, the lists, the pictures and a
// video (written at test time) downloaded through the queue, a card on
// screen for 2 s and its impression in the next batch, its click report
// and store page, and the offer-wall reward of the clicked game once it is
// installed; the news pop-up's display report.
#include <algorithm>

#include "engine/net/WebRequest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/video/VideoClipWriter.h"
#include "promotion/PromoTestServer.h"
#include "promotion/PromoTestSupport.h"
#include "engine/runtime/Resources.h"
#include "promotion/VantorBroadcast.h"
#include "promotion/VantorDetailFillItem.h"
#include "promotion/VantorOfferWallButton.h"
#include "promotion/VantorOfferWallList.h"
#include "promotion/VantorSystemManagers.h"
#include "promotion/VantorVideoPlayer.h"

using namespace VantorSystem;
using promotest::kAppKey;
using promotest::kSecret;
using promotest::PromoTest;
using promotest::RunUntilReal;

namespace {

std::string Fixture(const std::string& name) {
  return testsupport::ReadFile(std::string(KELVOR_TEST_FIXTURES) + "/promotion/" + name);
}

// One long run through the library, where each stage uses what the stage before it left: the
// downloaded lists fill the card, the card's click makes the offer-wall record, and that record
// plus the installation makes the reward. The server is declared after the certificates it was
// built from, so it is destroyed before them.
struct EndToEnd : PromoTest {
  std::unique_ptr<nettest::TestPki> pki;
  std::unique_ptr<promotest::PromoTestServer> server;

  // The order is fixed: the certificates exist before the server that uses them, and the server
  // runs before its port can be copied into the settings.
  void SetUp() override {
    PromoTest::SetUp();
    VantorOfferWallList::ResetStatics();
    VantorBroadcast::ResetStatics();
    pki = std::make_unique<nettest::TestPki>(dir.path(), "promo");
    server = std::make_unique<promotest::PromoTestServer>(*pki, kAppKey, kSecret);
    ASSERT_TRUE(server->ok());
    // The server's certificate comes from the test's own authority, so web requests must be told
    // of it or the HTTPS connections would be refused.
    engine::WebRequest::SetCaFile(pki->caFile.string());
    // Starts from a copy of the current settings and changes only the port and the timeout, so the
    // other values stay as they were set up before.
    VantorServerSettings s = ServerConnector::serverSettings();
    s.port = server->port();
    s.timeoutSeconds = 2;
    ServerConnector::SetServerSettings(s);
    engine::Screen::SetResolution(800, 600);
  }
  void TearDown() override {
    engine::WebRequest::SetCaFile("");
    VantorOfferWallList::ResetStatics();
    PromoTest::TearDown();
    // The server goes last, after the base class has shut down, so it is still there for requests
    // made until then.
    server.reset();
  }
  std::string Url(const std::string& f) const {
    return "https://127.0.0.1:" + std::to_string(server->port()) + "/files/" + f;
  }
  // Builds one resource entry. Res("18", 0, "icon.png") gives the id as text, the type as a bare
  // number, and the file both as name and as link. Nothing is escaped, so the arguments must hold
  // no quotes.
  std::string Res(const std::string& id, int type, const std::string& file) const {
    return R"({"resource_id":")" + id + R"(","resource_type":)" + std::to_string(type) + R"(,"name":")" + file +
           R"(","url":")" + Url(file) + R"("})";
  }
  // Replaces the whole list of installed apps; it does not add to it. The file is written first,
  // then read by Reload, and the cached answers are dropped last, since an app looked up earlier
  // would otherwise keep its old state.
  void InstallApps(const std::vector<std::string>& packages) {
    std::string list;
    // The comma goes before each entry but the first: a and b become "a","b", and an empty input
    // leaves an empty list.
    for (const auto& p : packages) list += (list.empty() ? "\"" : ",\"") + p + "\"";
    testsupport::WriteFile(dir / "platform.json", R"({"platform":"Android","installedApps":[)" + list + "]}");
    engine::Platform::Reload();
    VantorPlatform::cacheInstalledInfos.clear();
  }
};

}  // namespace

TEST_F(EndToEnd, StartUpListsDownloadsCardImpressionClickAndOfferWallReward) {
  // The video the server hands out is made now, with the engine's writer.
  engine::VideoClipSpec clip;
  // 8 frames at 8 frames a second make a clip of one second. The odd little size of 64 x 36 is
  // compared with the player's size after the download.
  clip.width = 64;
  clip.height = 36;
  clip.frames = 8;
  clip.fps = 8;
  auto clipPath = dir / "made" / "trailer.mp4";
  std::filesystem::create_directories(clipPath.parent_path());
  ASSERT_TRUE(engine::WriteVideoClip(clipPath.string(), clip));
  server->SetFile("trailer.mp4", testsupport::ReadFile(clipPath.string()));
  server->SetFile("icon.png", Fixture("icon.png"));
  // The same picture is served under three names, so each has its own link and is fetched
  // separately.
  server->SetFile("big.png", Fixture("icon.png"));
  server->SetFile("news.png", Fixture("icon.png"));

  server->SetReply(ServerConnector::getGameVantorFlagAPI,
                   {R"({"code":"0000","msg":"ok","enable_promote_other":true,"enable_offerwall":"1",
                       "account_id":"acc7","game_id":"g100"})"});
  // The two games differ on purpose in what they carry. Both have an icon and a large picture and
  // are marked for interstitials, but only g1 has a video and a reward. That gives the list sizes
  // checked below: two games, two interstitials, one video.
  server->SetReply(ServerConnector::getVantorGameListAPI,
                   {R"({"code":"0000","msg":"ok","inner_games":[
                       {"name":"Road Rail","game_id":"g1","interstitial":true,"gtoken":"120","gtoken_desc":"Reach level 3",
                        "url":"https://store.example.com/store/apps/details?id=com.maker.one","rating_value":4.5,
                        "resources":[)" + Res("17", 4, "trailer.mp4") + "," + Res("18", 0, "icon.png") + "," +
                    Res("19", 1, "big.png") + R"(]},
                       {"name":"Sky Post","game_id":"g2","interstitial":true,
                        "url":"https://store.example.com/store/apps/details?id=com.maker.two",
                        "resources":[)" + Res("28", 0, "icon.png") + "," + Res("29", 1, "big.png") + R"(]}]})"});
  server->SetReply(ServerConnector::getUnVantorGameListAPI,
                   {R"({"code":"0000","msg":"ok","games":[
                       {"name":"Dock Crane","game_id":"u1","url":"https://store.example.com/store/apps/details?id=com.maker.u1",
                        "resources":[)" + Res("38", 0, "icon.png") + R"(]}]})"});
  // n1 has only text and n2 only a picture. The sort values put n1 first, and n2 has to wait for
  // its download.
  server->SetReply(ServerConnector::getGameBroadcastListApi,
                   {R"({"code":"0000","msg":"ok","result":[
                       {"id":"n1","content":"Season two is out","sort":1,"link":"https://store.example.com/news/1"},
                       {"id":"n2","image":")" + Url("news.png") + R"(","sort":2}]})"});

  auto* m = VantorSystemManagers::Instance();
  // Each kind of advert is given the resource type it needs before Init, because the three ready
  // checks below depend on these lists.
  m->vantorBannerResourceTypes = {VantorResourceType::Icon};
  m->vantorInterstitialResourceTypes = {VantorResourceType::InterstitialHouseAd};
  m->vantorVideoResourceTypes = {VantorResourceType::ShortVideo};
  m->Init("US", "English");

  // The start-up sequence, each request once, each signed.
  ASSERT_TRUE(RunUntilReal([&] { return !m->unVantorGames.empty() && m->vantorBroadcasts()->result.size() == 2; }));
  ASSERT_TRUE(RunUntilReal([&] { return m->IsVantorBannerReady(); }));
  ASSERT_TRUE(RunUntilReal([&] { return m->IsVantorInterstitialReady(); }));
  ASSERT_TRUE(RunUntilReal([&] { return m->IsVantorVideoReady(); }));
  // A count of exactly 1 catches a missing request as well as a repeated one, and the message
  // names the call that failed.
  for (const char* api : {ServerConnector::getGameVantorFlagAPI, ServerConnector::sendGameStartEventApi,
                          ServerConnector::sendGameInstalledEventApi, ServerConnector::getVantorGameListAPI,
                          ServerConnector::getGameBroadcastListApi})
    EXPECT_EQ(server->Count(api), 1) << api;
  for (const auto& r : server->received()) EXPECT_TRUE(r.signOk) << r.path;

  // The lists are filled.
  ASSERT_EQ(m->vantorGames.size(), 2u);
  EXPECT_EQ(m->vantorInterstitialGames.size(), 2u);
  ASSERT_EQ(m->vantorVideoGames.size(), 1u);  // the one with a trailer
  ASSERT_FALSE(m->unVantorGames.empty());
  EXPECT_EQ(m->unVantorGames[0]->game_id, "u1");
  EXPECT_EQ(m->vantorBroadcasts()->result.size(), 2u);
  // The picture-only news item is offered once its picture is downloaded.
  ASSERT_TRUE(RunUntilReal([&] {
    // With null the search starts at the front; with an item it gives the one that follows. So n2
    // turns up in the second call only when its picture is there.
    auto first = m->GetVantorBroadcastInfo(nullptr, nullptr);
    return first && m->GetVantorBroadcastInfo(first, nullptr)->id == "n2";
  }));

  // The news pop-up shows the first item and reports its display.
  auto* news = engine::Instantiate(engine::Resources::LoadTemplate("VantorBroadcast"))->GetComponent<VantorBroadcast>();
  ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::sendBroadcastDisplayedEventApi) == 1; }));
  EXPECT_TRUE(news->itemRoot->activeSelf());
  // n1 comes first in the order, so its text must show even though n2 is ready by now.
  EXPECT_EQ(news->m_textInfo->text(), "Season two is out");

  // A card with an icon slot and a video slot that plays the downloaded clip.
  auto* canvasGo = engine::GameObject::Create("Canvas", nullptr, true);
  canvasGo->AddComponent<engine::ui::Canvas>();
  auto* cardGo = engine::GameObject::Create("Card", nullptr, true);
  cardGo->transform()->SetParent(canvasGo->transform(), false);
  auto* checker = cardGo->AddComponent<VantorInScreenChecker>();
  // Both points lie inside the 800 x 600 screen from the start, so the 2 s count has nothing to
  // hold it back.
  for (glm::vec3 at : {glm::vec3(100, 500, 0), glm::vec3(700, 100, 0)}) {
    auto* p = engine::GameObject::Create("Point");
    p->transform()->SetParent(cardGo->transform(), false);
    p->transform()->position(at);
    checker->checkPointList.emplace_back(p->transform());
  }
  auto* card = cardGo->AddComponent<VantorDetailFillItem>();
  // The click on this card is expected in the offer-wall history later, where the reward starts.
  card->isOfferWallRewardItem = true;
  card->inScreenChecker = engine::Ref<VantorInScreenChecker>(checker);
  auto* icon = engine::GameObject::Create("Icon", nullptr, true)->AddComponent<engine::ui::RawImage>();
  // The slot keeps its default resource type; the ids checked after FillInfo show that it takes
  // the icon, 18.
  card->imageInfos.push_back({});
  card->imageInfos.back().image = engine::Ref<engine::ui::RawImage>(icon);
  auto* videoGo = engine::GameObject::Create("Trailer", nullptr, true);
  auto* screen = videoGo->AddComponent<engine::ui::RawImage>();
  auto* trailer = videoGo->AddComponent<VantorVideoPlayer>();
  // The player draws into the image on the same object, which is why the two textures are compared
  // below.
  trailer->videoRawImage = engine::Ref<engine::ui::RawImage>(screen);
  card->videoInfos.push_back({});
  card->videoInfos.back().videoPlayer = engine::Ref<VantorVideoPlayer>(trailer);

  card->FillInfo(m->vantorGames[0]);
  EXPECT_EQ(card->resource_ids, (std::vector<std::string>{"17", "18"}));
  // Both downloads went through the queue into the cache and reached the slots.
  ASSERT_TRUE(RunUntilReal([&] { return static_cast<bool>(icon->texture); }));
  // Playing alone could mean a clip stuck on its first picture. A frame number above 0 shows that
  // decoding moves on.
  ASSERT_TRUE(RunUntilReal([&] { return trailer->isPlaying() && trailer->videoCtrl->frame() > 0; }));
  auto videoLoader = card->videoInfos[0].infoLoader;
  ASSERT_TRUE(videoLoader);
  EXPECT_EQ(videoLoader->state, VantorResourceInfoLoaderState::Success);
  // Equal sizes show that the cached file is complete, not cut short.
  EXPECT_EQ(std::filesystem::file_size(videoLoader->GetFilePath()), std::filesystem::file_size(clipPath));
  EXPECT_EQ(trailer->videoCtrl->width(), 64);
  EXPECT_EQ(trailer->videoCtrl->height(), 36);
  // Compares the addresses: the image must show the player's own texture, not a copy that would
  // stop changing.
  EXPECT_EQ(screen->texture.get(), trailer->videoCtrl->texture());
  // Both lists are empty once the downloads are done: none is running and none is waiting for a
  // place.
  EXPECT_TRUE(m->inRequestingInfoLoaderList.empty());
  EXPECT_TRUE(m->waitingInfoLoaderList.empty());

  // Two seconds on screen: the impression goes with the next batch.
  card->SendDisplayedVantorEvent();
  // 1.9 s is just short of the 2 s limit, and the 0.2 s that follow bring it to 2.1 s. The two
  // checks pin the limit from both sides.
  engine::Runtime::RunSeconds(1.9);
  EXPECT_TRUE(card->waitForSendDisplayAction);
  engine::Runtime::RunSeconds(0.2);
  EXPECT_FALSE(card->waitForSendDisplayAction);
  // Engine time brings the next batch round; the wait after it gives the request real time to
  // reach the server.
  engine::Runtime::RunSeconds(61);
  ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::sendResourceDisplayedEventApi) == 1; }));
  for (const auto& r : server->received())
    if (r.path == ServerConnector::sendResourceDisplayedEventApi)
      EXPECT_NE(r.body.find(R"({"game_id":"g1","resource_ids":["17","18"]})"), std::string::npos) << r.body;

  // The click: its report, the store page, and the offer-wall record.
  card->SendClickVantorEvent();
  card->OpenVantorItem();
  ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::sendResourceClickEventApi) == 1; }));
  for (const auto& r : server->received())
    if (r.path == ServerConnector::sendResourceClickEventApi)
      EXPECT_NE(r.body.find(R"("game_id":"g1")"), std::string::npos) << r.body;
  ASSERT_FALSE(engine::Platform::openedURLs().empty());
  EXPECT_NE(engine::Platform::openedURLs().back().find("com.maker.one"), std::string::npos);
  ASSERT_EQ(VantorOfferWallList::offerWallClickHistory.size(), 1u);
  // The reply carried the reward as the text "120"; the click record holds it as a number.
  EXPECT_EQ(VantorOfferWallList::offerWallClickHistory[0].rewardValue, 120);

  // The player installs the game and comes back: the install report goes
  // out, the button shows its claim look, the claim pays 120 once.
  int coins = 0;
  auto* relayGo = engine::GameObject::Create("Relay");
  // The listener adds up what it gets, so a second payment would show as 240 and not pass
  // unnoticed.
  relayGo->AddComponent<VantorOfferWallRewardRegister>()->OnOfferWallRewardEvent.AddListener([&](int v) { coins += v; });
  auto* buttonGo = engine::GameObject::Create("OfferWallButton");
  auto* claimLook = engine::GameObject::Create("Claim");
  buttonGo->AddComponent<VantorOfferWallButton>()->waitCliamRewardStateItems.emplace_back(claimLook);
  // The button needs a frame to set its look. Nothing is installed yet, so the claim look must be
  // off.
  engine::Runtime::Step();
  EXPECT_FALSE(claimLook->activeSelf());
  InstallApps({"com.maker.one"});
  // Regaining focus is what makes the library look for new installations, so it has to follow the
  // change of the app list.
  engine::Runtime::SendApplicationFocus(true);
  ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::sendGameInnerInstallOtherEventApi) == 1; }));
  engine::Runtime::Step();
  EXPECT_TRUE(claimLook->activeSelf());
  // Called twice in a row: the first call pays and uses up the claim, the second finds nothing, so
  // the total stays at 120.
  VantorOfferWallList::TryClaimOfferWallReward();
  VantorOfferWallList::TryClaimOfferWallReward();
  EXPECT_EQ(coins, 120);
  // The look follows the claims on the next frame, not inside the claim call.
  engine::Runtime::Step();
  EXPECT_FALSE(claimLook->activeSelf());
  // The installed game left the advertised list.
  EXPECT_EQ(m->vantorGames.size(), 1u);
  // g2 has moved up to index 0, since g1 was taken out of the list once its package was installed.
  EXPECT_EQ(m->vantorGames[0]->game_id, "g2");
}
