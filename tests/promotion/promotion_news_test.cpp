// The news pop-up (template "VantorBroadcast"): shared show-and-close
// states, the close countdown and the close wait on game time, the item
// rotation on real time, display and click reports.
#include "engine/net/WebRequest.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "promotion/PromoServerFixture.h"
#include "promotion/PromoTestServer.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/VantorBroadcast.h"
#include "promotion/VantorSystemManagers.h"

using namespace VantorSystem;
using promotest::kAppKey;
using promotest::kSecret;
using promotest::PromoTest;
using promotest::RunUntilReal;

namespace {

using T = VantorBroadcastType;

struct News : promotest::ServerTest {
  void Prepare(VantorServerSettings&) override {
    VantorBroadcast::ResetStatics();
    // The connector's own time-out; long countdowns in few frames.
    engine::Runtime::SetClock(std::make_unique<engine::FixedClock>(0.1));
  }
  void SetUp() override {
    ServerTest::SetUp();
    if (HasFatalFailure()) return;
    m->vantorFlag->enable_promote_other = true;
    m->vantorFlag->game_id = "g100";
  }
  void TearDown() override {
    VantorBroadcast::ResetStatics();
    ServerTest::TearDown();
  }
  void SetNews(const std::string& items) {
    bool ok = false;
    auto reply = JsonCustom::ToObject<VantorResponseBodyGameBroadcasts>(
        R"({"code":"0000","msg":"ok","result":[)" + items + "]}", ok);
    ASSERT_TRUE(reply && ok);
    reply->ExplainValues();
    m->RequestVantorBroadcastsSuccess(reply);
  }
  VantorBroadcast* Popup(std::vector<T> kinds = {}) {
    auto* go = engine::Instantiate(engine::Resources::LoadTemplate("VantorBroadcast"));
    EXPECT_TRUE(go);
    auto* p = go ? go->GetComponent<VantorBroadcast>() : nullptr;
    if (p) p->requireTypes = std::move(kinds);
    return p;
  }
  static bool Shown(VantorBroadcast* p) { return p->itemRoot->activeSelf(); }
  static std::string Label(VantorBroadcast* p) { return p->m_txtCloseDelayLeft->text(); }
  static void RunUntilTime(double t) {
    engine::Runtime::RunUntil([t] { return engine::Time::timeAsDouble() >= t; });
  }
};

}  // namespace

TEST_F(News, SameKindListsShareOneStateAndOrderMatters) {
  SetNews(R"({"id":"n1","content":"hello","sort":1})");
  auto* a = Popup({T::TextOnly});
  auto* b = Popup({T::TextOnly});
  auto* c = Popup({T::TextOnly, T::MediaOnly});
  auto* d = Popup({T::MediaOnly, T::TextOnly});
  engine::Runtime::RunFrames(2);
  EXPECT_EQ(VantorBroadcast::controlConfigs.size(), 3u);
  EXPECT_EQ(a->config, b->config);
  EXPECT_NE(c->config, d->config);
  for (auto* p : {a, b, c, d}) EXPECT_TRUE(Shown(p));
  EXPECT_EQ(a->m_textInfo->text(), "hello");
  EXPECT_FALSE(log->Contains(engine::LogType::Error, "missing videoCtrl")) << "the template's trailer player";

  a->OnCloseClick();
  engine::Runtime::Step();
  EXPECT_FALSE(Shown(a));
  EXPECT_FALSE(Shown(b));  // closed together
  EXPECT_TRUE(Shown(c));
  EXPECT_TRUE(Shown(d));
  // A pop-up of the same kinds in the next scene stays closed too.
  auto* e = Popup({T::TextOnly});
  engine::Runtime::RunFrames(2);
  EXPECT_FALSE(Shown(e));
}

TEST_F(News, CountdownsRunOnGameTime) {
  SetNews(R"({"id":"n1","content":"hello","sort":1})");
  auto* p = Popup();
  engine::Runtime::RunFrames(2);
  ASSERT_TRUE(Shown(p));
  const double start = p->config->lastShowTime;
  EXPECT_TRUE(p->config->isFirstTimeShow);
  EXPECT_TRUE(p->closeDelayRoot->activeSelf());
  EXPECT_FALSE(p->closeButton->gameObject()->activeSelf());

  // The label is the whole seconds left, cut towards zero.
  RunUntilTime(start + 0.4);
  EXPECT_EQ(Label(p), "99");
  // Frozen game time holds the countdown.
  engine::Time::timeScale(0);
  engine::Runtime::RunSeconds(50);
  EXPECT_EQ(Label(p), "99");
  engine::Time::timeScale(1);
  RunUntilTime(start + 99.5);
  EXPECT_EQ(Label(p), "0");
  EXPECT_FALSE(p->closeButton->gameObject()->activeSelf());
  RunUntilTime(start + 100.2);
  EXPECT_TRUE(p->closeButton->gameObject()->activeSelf());
  EXPECT_FALSE(p->closeDelayRoot->activeSelf());

  // Closed at 500 (through the template's close button): back after 600,
  // the close button at 700 at the earliest.
  RunUntilTime(500);
  p->closeButton->Press();
  engine::Runtime::Step();
  EXPECT_FALSE(Shown(p));
  engine::Time::timeScale(0);
  engine::Runtime::RunSeconds(200);  // no game time passes: still closed
  EXPECT_FALSE(Shown(p));
  engine::Time::timeScale(1);
  RunUntilTime(599.9);
  EXPECT_FALSE(Shown(p));
  RunUntilTime(600.3);
  EXPECT_TRUE(Shown(p));
  EXPECT_FALSE(p->config->isFirstTimeShow);
  RunUntilTime(699.8);
  EXPECT_FALSE(p->closeButton->gameObject()->activeSelf());
  RunUntilTime(700.5);
  EXPECT_TRUE(p->closeButton->gameObject()->activeSelf());
}

TEST_F(News, ItemsRotateOnRealTimeAndEachDisplayIsReported) {
  // One item stays; with three, they rotate every 60 s.
  SetNews(R"({"id":"n1","content":"one","sort":1})");
  auto* p = Popup();
  engine::Runtime::RunFrames(2);
  ASSERT_TRUE(p->broadcastInfo);
  engine::Runtime::RunSeconds(130);
  EXPECT_EQ(p->broadcastInfo->id, "n1");

  SetNews(R"({"id":"n1","content":"one","sort":1},{"id":"n2","content":"two","sort":2},)"
          R"({"id":"n3","content":"three","link":"https://store.example.com/news/3","sort":3})");
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    engine::Runtime::RunSeconds(60.05);
    seen.push_back(p->broadcastInfo->id);
  }
  // (The new list's first item replaces the old list's copy of it.)
  EXPECT_EQ(seen, (std::vector<std::string>{"n1", "n2", "n3", "n1"}));
  EXPECT_EQ(p->m_textInfo->text(), "one");
  EXPECT_TRUE(p->textInfoRoot->activeSelf());
  // Every shown item was reported: the first n1 and these four.
  ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::sendBroadcastDisplayedEventApi) == 5; }));

  // A click opens the item's link and reports it; no link, or a link of
  // another scheme, does neither.
  struct Case {
    const char* link;
    bool opened;
  } cases[] = {{"", false}, {"javascript:alert(1)", false}, {"file:///etc/passwd", false},
               {"https://store.example.com/news/3", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    engine::Platform::ClearOpenedURLs();
    p->broadcastInfo->link = c.link;
    p->OnClickBroadcast();
    EXPECT_EQ(engine::Platform::openedURLs().size(), c.opened ? 1u : 0u);
  }
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "OnClickBroadcast refused, not a store or https link: javascript:alert(1)"));
  ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::sendGameInnerEachClickEventApi) == 1; }));
}

TEST_F(News, WithoutAcceptedItemsThePopupWaitsHidden) {
  SetNews(R"({"id":"t1","content":"only text","sort":1})");
  auto* p = Popup({T::MediaOnly});
  engine::Runtime::RunFrames(40);
  EXPECT_FALSE(Shown(p));
  EXPECT_TRUE(p->waitToShow);
  // The first countdown waits for an item.
  EXPECT_NEAR(p->config->lastShowTime, engine::Time::time(), 0.11);
  // An item of the accepted kind arrives (its picture is a local file): it
  // shows within 30 frames.
  testsupport::WriteFile(dir / "pic.png", testsupport::ReadFile(std::string(KELVOR_TEST_FIXTURES) + "/promotion/icon.png"));
  SetNews(R"({"id":"m1","image":"file://)" + (dir / "pic.png").string() + R"(","sort":1})");
  ASSERT_TRUE(RunUntilReal([&] { return Shown(p); }));
  EXPECT_EQ(p->broadcastInfo->id, "m1");
  EXPECT_FALSE(p->textInfoRoot->activeSelf());
  ASSERT_TRUE(RunUntilReal([&] { return static_cast<bool>(p->imageInfos[0].image->texture); }));
}
