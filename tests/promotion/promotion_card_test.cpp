// The game card against the loopback promotion server: fill, on-screen
// check, impression batch, click report and store page.
#include "engine/net/WebRequest.h"
#include "engine/runtime/ObjectData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "promotion/PromoServerFixture.h"
#include "promotion/PromoTestServer.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/VantorDetailFillItem.h"
#include "promotion/VantorSystemManagers.h"

using namespace VantorSystem;
using promotest::kAppKey;
using promotest::kSecret;
using promotest::PromoTest;
using promotest::RunUntilReal;

namespace {

// Both tests follow one order: give the server its files and replies, set the manager's resource
// types, call Init, wait for the game list, then build a card and fill it. The replies must be in
// place before Init, because Init sets off the requests that read them.
struct Card : promotest::ServerTest {
  // The base class prepares the server settings first. The fixed 800 x 600 screen then gives the
  // on-screen check known edges: x = 700 is inside, x = 900 is outside.
  void Prepare(VantorServerSettings& s) override {
    ServerTest::Prepare(s);
    engine::Screen::SetResolution(800, 600);
  }
  // The port is known only at run time, so links are built from the running server. The name must
  // match one given to SetFile; a name that was not registered makes a link whose download fails.
  std::string Url(const std::string& f) const {
    return "https://127.0.0.1:" + std::to_string(server->port()) + "/files/" + f;
  }
};

std::string Fixture(const std::string& name) {
  return testsupport::ReadFile(std::string(KELVOR_TEST_FIXTURES) + "/promotion/" + name);
}

}  // namespace

TEST_F(Card, ShownTwoSecondsReportsItsImpressionAndAClickOpensTheStore) {
  server->SetFile("icon.png", Fixture("icon.png"));
  server->SetFile("clip.mp4", Fixture("clip.mp4"));
  server->SetReply(ServerConnector::getGameVantorFlagAPI,
                   {R"({"code":"0000","msg":"ok","enable_promote_other":true,"account_id":"acc7","game_id":"g100"})"});
  // One game with three resources. 18 and 19 share the same file but differ in id and type, so the
  // ids the card reports show which slots were counted, whatever the file.
  server->SetReply(ServerConnector::getVantorGameListAPI,
                   {R"({"code":"0000","msg":"ok","inner_games":[{"name":"Road Rail","game_id":"g1","price":"",
                      "url":"https://store.example.com/store/apps/details?id=com.maker.one","rating_value":4.5,
                      "resources":[{"resource_id":"17","resource_type":4,"name":"clip.mp4","url":")" + Url("clip.mp4") + R"("},
                                   {"resource_id":"18","resource_type":0,"name":"icon.png","url":")" + Url("icon.png") + R"("},
                                   {"resource_id":"19","resource_type":1,"name":"icon.png","url":")" + Url("icon.png") + R"("}]}]})"});
  server->SetReply(ServerConnector::getUnVantorGameListAPI, {R"({"code":"0000","msg":"ok","games":[]})"});
  server->SetReply(ServerConnector::getGameBroadcastListApi, {R"({"code":"0000","msg":"ok","result":[]})"});
  // The ready check below depends on this list, so it is set before Init: the banner counts as
  // ready on the strength of an icon.
  m->vantorBannerResourceTypes = {VantorResourceType::Icon};
  m->Init("US", "English");
  // The replies and files come over a real connection, so the test waits for the condition instead
  // of running a fixed number of frames. It must hold before vantorGames[0] is used.
  ASSERT_TRUE(RunUntilReal([&] { return m->IsVantorBannerReady(); }));

  // A card on an overlay canvas with two check points; one starts off screen.
  auto* canvasGo = engine::GameObject::Create("Canvas", nullptr, true);
  canvasGo->AddComponent<engine::ui::Canvas>();
  auto* cardGo = engine::GameObject::Create("Card", nullptr, true);
  cardGo->transform()->SetParent(canvasGo->transform(), false);
  auto* checker = cardGo->AddComponent<VantorInScreenChecker>();
  // Makes a check point under the card and enters it in the checker's list. The position is set
  // after SetParent, so parenting cannot shift it. The transform is returned so that a point can
  // be moved later.
  auto point = [&](const char* name, glm::vec3 at) {
    auto* p = engine::GameObject::Create(name);
    p->transform()->SetParent(cardGo->transform(), false);
    p->transform()->position(at);
    checker->checkPointList.emplace_back(p->transform());
    return p->transform();
  };
  point("TopLeft", {100, 500, 0});
  // x = 900 lies beyond the 800 wide screen, so this point alone keeps the card from counting as
  // shown.
  auto* bottomRight = point("BottomRight", {900, 100, 0});
  auto* card = cardGo->AddComponent<VantorDetailFillItem>();
  card->inScreenChecker = engine::Ref<VantorInScreenChecker>(checker);
  auto* icon = engine::GameObject::Create("Icon")->AddComponent<engine::ui::RawImage>();
  card->imageInfos.push_back({});
  card->imageInfos.back().resourceType = VantorResourceType::Icon;
  card->imageInfos.back().image = engine::Ref<engine::ui::RawImage>(icon);
  // This slot has no image target. It asks for the type of resource 19, which must stay out of the
  // reported ids because the card also has a video.
  card->imageInfos.push_back({});
  card->imageInfos.back().resourceType = VantorResourceType::InterstitialHouseAd;
  std::vector<std::string> videoPaths;
  card->videoInfos.push_back({});
  // The slot has no player, only this listener. Keeping each path in order lets the test tell a
  // loaded clip from the empty text sent on clearing.
  card->videoInfos.back().stateChangeEvent = [&](const std::string& p) { videoPaths.push_back(p); };
  auto* nameLabel = engine::GameObject::Create("Name")->AddComponent<engine::ui::Text>();
  card->gameName = engine::Ref<engine::ui::Text>(nameLabel);

  // An invalid record leaves the card as it was.
  card->FillInfo(std::make_shared<VantorResponseGameInfoAndResource>());
  // The record passed in is not a null pointer but one with no data. FillInfo rejects it with this
  // error before it stores anything, so gameInfo stays unset.
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Null Game Info"));
  EXPECT_FALSE(card->gameInfo);

  card->FillInfo(m->vantorGames[0]);
  // No frame runs between FillInfo and this check: the text is set inside the call, while the
  // picture and the video arrive later.
  EXPECT_EQ(nameLabel->text(), "Road Rail");
  // A card with a video reports the video and the icon, not other pictures.
  EXPECT_EQ(card->resource_ids, (std::vector<std::string>{"17", "18"}));
  ASSERT_TRUE(RunUntilReal([&] { return static_cast<bool>(icon->texture); }));
  // An event alone is not enough, since the path may be empty. The clip has arrived once the
  // latest path has text.
  ASSERT_TRUE(RunUntilReal([&] { return !videoPaths.empty() && !videoPaths.back().empty(); }));

  // This call only starts the wait. The flag stays true until all check points have been on screen
  // for 2 s without a break.
  card->SendDisplayedVantorEvent();
  // 3 s is longer than the 2 s needed, so if the card is still waiting, the cause is the point at
  // x = 900 and not the time.
  engine::Runtime::RunSeconds(3);
  EXPECT_TRUE(card->waitForSendDisplayAction);  // one point is off screen
  bottomRight->position({700, 100, 0});
  engine::Runtime::RunSeconds(1);
  bottomRight->position({900, 100, 0});  // leaves for a moment: the 2 s start over
  // One frame must run while the point is outside. Without it the two moves would cancel out
  // before the checker saw them.
  engine::Runtime::Step();
  bottomRight->position({700, 100, 0});
  // Visible time is now 1 + 1.5 = 2.5 s in total but only 1.5 s since the return. Still waiting
  // proves that the count restarted and did not add up.
  engine::Runtime::RunSeconds(1.5);
  EXPECT_TRUE(card->waitForSendDisplayAction);
  // 1.5 + 0.6 = 2.1 s without a break, just past the limit.
  engine::Runtime::RunSeconds(0.6);
  EXPECT_FALSE(card->waitForSendDisplayAction);
  // The impression may still be collecting or already be in a batch being sent, so both lists are
  // added up. The sum of 1 also rules out a double entry.
  ASSERT_EQ(m->currentDisplayedEventIds.size() + m->inSendingDisplayedEventIds.size(), 1u);
  // The impression leaves with the next batch.
  engine::Runtime::RunSeconds(61);
  ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::sendResourceDisplayedEventApi) == 1; }));
  // The text searched for fixes the order of the ids too: the video's 17 comes before the icon's
  // 18.
  for (const auto& r : server->received())
    if (r.path == ServerConnector::sendResourceDisplayedEventApi)
      EXPECT_NE(r.body.find(R"({"game_id":"g1","resource_ids":["17","18"]})"), std::string::npos) << r.body;

  // A click: the click report and the store page.
  card->SendClickVantorEvent();
  card->OpenVantorItem();
  ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::sendResourceClickEventApi) == 1; }));
  // Stops the test on an empty list, because back() on an empty vector is undefined.
  ASSERT_FALSE(engine::Platform::openedURLs().empty());
  EXPECT_NE(engine::Platform::openedURLs().back().find("com.maker.one"), std::string::npos);

  // Clearing passes empty text to the video listeners.
  card->ClearInfo();
  EXPECT_EQ(videoPaths.back(), "");
  // ClearInfo resets the video slots but leaves the label, so the old name stays until the next
  // FillInfo.
  EXPECT_EQ(nameLabel->text(), "Road Rail");
}

namespace {

// Counts the clicks raised by the card's onClickEvent (bound in the card's data).
class CardClicks : public engine::Behaviour {
  KELVOR_TYPE(CardClicks, engine::Behaviour)
 public:
  // Pointers in the order of the calls, not owned. They show both how often the event came and
  // which card it carried.
  std::vector<VantorDetailFillItem*> cards;
  void Clicked(VantorDetailFillItem* card) { cards.push_back(card); }
};
// The data below finds the component and its method by these names, so "CardClicks" and "Clicked"
// must be spelled the same in both places.
KELVOR_REGISTER(CardClicks) { r.Method("Clicked", &CardClicks::Clicked); }

}  // namespace

// A card made from data: its platform marks follow their platform types, its
// click event is bound there, and a refill shows no picture until the new
// game's own picture has downloaded (here: never, its link is broken).
TEST_F(Card, ACardFromDataMarksItsPlatformRaisesItsClickAndShowsOnlyTheNewGamesPicture) {
  server->SetFile("icon.png", Fixture("icon.png"));
  // Builds one game from its id: "g1" gives the name "Game g1", the resource id "ig1" and the
  // package com.maker.g1. Only the file is chosen separately, so one game can have a good link and
  // the other a broken one.
  auto game = [&](const std::string& id, const std::string& file) {
    return R"({"name":"Game )" + id + R"(","game_id":")" + id +
           R"(","price":"","url":"https://store.example.com/store/apps/details?id=com.maker.)" + id +
           R"(","resources":[{"resource_id":"i)" + id + R"(","resource_type":0,"name":"icon.png","url":")" + Url(file) +
           R"("}]})";
  };
  server->SetReply(ServerConnector::getGameVantorFlagAPI,
                   {R"({"code":"0000","msg":"ok","enable_promote_other":true,"account_id":"acc7","game_id":"g100"})"});
  server->SetReply(ServerConnector::getVantorGameListAPI, {R"({"code":"0000","msg":"ok","inner_games":[)" +
                                                           game("g1", "icon.png") + "," + game("g2", "missing.png") +
                                                           "]}"});
  server->SetReply(ServerConnector::getUnVantorGameListAPI, {R"({"code":"0000","msg":"ok","games":[]})"});
  server->SetReply(ServerConnector::getGameBroadcastListApi, {R"({"code":"0000","msg":"ok","result":[]})"});
  m->vantorBannerResourceTypes = {VantorResourceType::Icon};
  m->Init("US", "English");
  // The banner can be ready with g1's icon alone, as g2's never arrives. The size is checked as
  // well because both entries are indexed below.
  ASSERT_TRUE(RunUntilReal([&] { return m->IsVantorBannerReady() && m->vantorGames.size() == 2; }));

  // The card refers by id to objects that are declared after it. Only "card" and "clicks" have no
  // parent, so they are the two roots, in that order; the other objects are reached through the
  // card's transform.
  auto roots = engine::BuildObjects(engine::Json::parse(R"({"objects": [
    {"id": "card", "name": "Card", "rect": {}, "components": [{"type": "VantorDetailFillItem", "fields": {
       "imageInfos": [{"resourceType": 0, "image": {"id": "icon", "component": "RawImage"}}],
       "gameName": {"id": "name", "component": "Text"},
       "platformFlags": [{"platformType": "IOS", "platformFlags": ["iosMark"]},
                         {"platformType": "Android", "platformFlags": ["androidMark"]}],
       "onClickEvent": [{"target": {"id": "clicks", "component": "CardClicks"}, "method": "Clicked"}]}}]},
    {"id": "icon", "name": "Icon", "parent": "card", "rect": {}, "components": [{"type": "RawImage"}]},
    {"id": "name", "name": "Name", "parent": "card", "rect": {}, "components": [{"type": "Text"}]},
    {"id": "iosMark", "name": "IosMark", "parent": "card"},
    {"id": "androidMark", "name": "AndroidMark", "parent": "card"},
    {"id": "clicks", "name": "Clicks", "components": [{"type": "CardClicks"}]}
  ]})"),
                                    {"card.json"});
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_FALSE(log->Contains(engine::LogType::Error, "card.json"));
  auto* card = roots[0]->GetComponent<VantorDetailFillItem>();
  auto* icon = roots[0]->transform()->Find("Icon")->GetComponent<engine::ui::RawImage>();
  ASSERT_NE(card, nullptr);

  // g1's picture has to be on the card first. Otherwise an empty slot after the refill would prove
  // nothing.
  card->FillInfo(m->vantorGames[0]);
  ASSERT_TRUE(RunUntilReal([&] { return static_cast<bool>(icon->texture); })) << "g1's picture";
  // The expected marks come from the manager's own platform, so one mark must be on and the other
  // off without the test fixing which.
  const bool ios = m->platform() == VantorPlatformType::IOS;
  EXPECT_EQ(roots[0]->transform()->Find("IosMark")->gameObject()->activeSelf(), ios);
  EXPECT_EQ(roots[0]->transform()->Find("AndroidMark")->gameObject()->activeSelf(), !ios);

  card->FillInfo(m->vantorGames[1]);
  EXPECT_EQ(card->gameName->text(), "Game g2");
  // No frame has run since FillInfo, so the old texture must have been dropped inside that call
  // and not when the next download ended.
  EXPECT_FALSE(icon->texture) << "no picture of the previous game beside the new name";
  engine::Runtime::RunSeconds(1.0);
  EXPECT_FALSE(icon->texture) << "the new game's download failed: still none";

  card->InvokeClickEvent();
  auto* clicks = roots[1]->GetComponent<CardClicks>();
  ASSERT_EQ(clicks->cards.size(), 1u);
  // The data names only a target and a method. The card itself arrives as the argument from
  // InvokeClickEvent.
  EXPECT_EQ(clicks->cards[0], card);
}
