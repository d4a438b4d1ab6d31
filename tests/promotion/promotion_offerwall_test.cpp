// The offer wall: offers, the click and reward histories, the claim (once,
// to one relay, kept while no handler takes it), the button's looks and
// the window's auto-close.
#include "engine/prefs/Prefs.h"
#include "engine/ui/Layout.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/VantorDetailFillItem.h"
#include "promotion/VantorOfferWallButton.h"
#include "promotion/VantorOfferWallList.h"
#include "promotion/VantorSystemManagers.h"

using namespace VantorSystem;
using promotest::PromoTest;
using Wall = VantorOfferWallList;

namespace {

// The url ends in com.maker. plus the id, the package name InstallApps writes for that id, so
// InstallApps({"a"}) makes MakeGame("a", ...) count as installed. The reward is passed as text in
// gtoken and parsed by the wall. An empty token or description makes a game that is no offer.
VantorGamePtr MakeGame(const std::string& id, const std::string& token, const std::string& desc = "Get coins") {
  auto g = std::make_shared<VantorResponseGameInfoAndResource>();
  g->game_id = id;
  g->name = "Game " + id;
  g->gtoken = token;
  g->gtoken_desc = desc;
  g->url = "https://store.example.com/store/apps/details?id=com.maker." + id;
  return g;
}

// A relay whose event pays into `coins` (a code listener), or stays unbound.
struct Relay {
  // Stays null in a default Relay, which lets ButtonLooks tell a case without a relay from one
  // whose relay must be destroyed.
  engine::GameObject* go = nullptr;
  VantorOfferWallRewardRegister* relay = nullptr;
};

// Fixture with promotion and the offer wall switched on. Games go straight into m->vantorGames and
// installs into platform.json, so a test controls both sides of a claim: the recorded click and
// the installed package.
struct OfferWall : PromoTest {
  VantorSystemManagers* m = nullptr;

  void SetUp() override {
    PromoTest::SetUp();
    // The wall's histories and window are static and outlive a test, so they are reset on both
    // sides of it. Otherwise a record from one test could be claimed in the next.
    Wall::ResetStatics();
    m = VantorSystemManagers::Instance();
    m->vantorFlag->enable_promote_other = true;
    // This switch is text, "1" or "0", unlike the bool above it.
    m->vantorFlag->enable_offerwall = "1";
  }
  void TearDown() override {
    Wall::ResetStatics();
    PromoTest::TearDown();
  }
  // Replaces the whole list of installed apps, so an empty argument uninstalls everything. Takes
  // bare game ids: {"a", "b"} is written as "com.maker.a","com.maker.b".
  void InstallApps(const std::vector<std::string>& packages) {
    std::string list;
    for (const auto& p : packages) list += (list.empty() ? "\"com.maker." : ",\"com.maker.") + p + "\"";
    testsupport::WriteFile(dir / "platform.json", R"({"platform":"Android","installedApps":[)" + list + "]}");
    engine::Platform::Reload();
    // Install answers are cached apart from the platform data. Without this, a lookup made before
    // the change could still answer for the old list.
    VantorPlatform::cacheInstalledInfos.clear();
  }
  // With coins null the relay is enabled but its event has no listener. The listener keeps the raw
  // pointer, so the counter must live as long as the relay can still be paid.
  Relay MakeRelay(const char* name, int* coins) {
    Relay r;
    r.go = engine::GameObject::Create(name);
    r.relay = r.go->AddComponent<VantorOfferWallRewardRegister>();
    if (coins) r.relay->OnOfferWallRewardEvent.AddListener([coins](int v) { *coins += v; });
    engine::Runtime::Step();  // enabled: listening
    return r;
  }
  static std::string Saved(const char* key) { return engine::Prefs::GetString(key); }
  // A new run: the histories are read again from the settings store.
  static void NewRun() {
    // Dropping this flag makes the next use load the records again. The lists are emptied by hand
    // while the saved settings stay, so whatever shows up afterwards was really saved.
    Wall::initedRecordDatas = false;
    Wall::offerWallClickHistory.clear();
    Wall::offerWallRewardHistory.clear();
    Wall::offerWallPendingClaims.clear();
  }
};

}  // namespace

// An offer needs both a description and a token that parses to a value other than 0. The two
// checks are separate: "50" without a description is no offer but still has the value 50, and -5
// with one is an offer.
TEST_F(OfferWall, WhatCountsAsAnOffer) {
  struct Case {
    const char* token;
    const char* desc;
    bool offer;
    int value;
  } cases[] = {
      {"50", "", false, 50},        // no description
      {"50", "Get 50", true, 50},
      {"abc", "Get", false, 0},     // does not parse
      {"-5", "Get", true, -5},      // an offer, never claimable
      {" 7 ", "Get", true, 7},
      {"0", "Get", false, 0},
      {"", "Get", false, 0},
      {"99999999999", "Get", false, 0},  // out of range
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    auto g = MakeGame("x", c.token, c.desc);
    EXPECT_EQ(Wall::CheckAllowOfferWall(g), c.offer);
    EXPECT_EQ(Wall::GetOfferWallRewardValue(g, false), c.value);
  }
  EXPECT_FALSE(Wall::CheckAllowOfferWall(nullptr));
  // Must stay before the next call. The loop asked with false as the second argument, so its
  // unparsable tokens left no error; the same kind of token asked with true logs one.
  EXPECT_FALSE(log->Contains(engine::LogType::Error, "Error Offer Wall Token Value"));
  Wall::GetOfferWallRewardValue(MakeGame("x", "abc"), true);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Error Offer Wall Token Value: (abc)"));
}

// Of the five click events, two leave a record: the first is not from an offer-wall card, the
// third repeats game a, and the fourth has no description. The negative reward is recorded too,
// since it counts as an offer.
TEST_F(OfferWall, ClicksOnOfferCardsAreRecordedOnceAndSaved) {
  auto a = MakeGame("a", "50"), plain = MakeGame("p", "50", ""), neg = MakeGame("n", "-5");
  m->vantorGames = {a, plain, neg};
  m->AddClickEvent(a, {"r1"}, /*isOfferWallItem*/ false);  // not an offer-wall card
  EXPECT_TRUE(Wall::offerWallClickHistory.empty());
  m->AddClickEvent(a, {"r1"}, true);
  m->AddClickEvent(a, {"r1"}, true);
  m->AddClickEvent(plain, {"r2"}, true);
  m->AddClickEvent(neg, {"r3"}, true);
  ASSERT_EQ(Wall::offerWallClickHistory.size(), 2u);
  EXPECT_EQ(Wall::offerWallClickHistory[0].rewardValue, 50);
  EXPECT_EQ(Wall::offerWallClickHistory[1].gameId, "n");
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "offer wall Ignore already exist item. containedInClickHistory:(True)"));
  // Compared as one string, so the field names, their order and the order of the records are all
  // part of the saved format.
  EXPECT_EQ(Saved(VantorPlayerPrefs::OfferWallClickHistoryKey),
            R"([{"gameId":"a","rewardValue":50,"gameUrl":"https://store.example.com/store/apps/details?id=com.maker.a"},)"
            R"({"gameId":"n","rewardValue":-5,"gameUrl":"https://store.example.com/store/apps/details?id=com.maker.n"}])");
  // The card passes its own flag.
  auto* card = engine::GameObject::Create("Card")->AddComponent<VantorDetailFillItem>();
  // This game is not in m->vantorGames; the card's own gameInfo is enough for the record.
  card->gameInfo = MakeGame("c", "10");
  card->resource_ids = {"r9"};
  card->SendClickVantorEvent();
  // The card's flag is still off, so the click adds nothing. The same click with the flag set
  // brings the count from 2 to 3.
  EXPECT_EQ(Wall::offerWallClickHistory.size(), 2u);
  card->isOfferWallRewardItem = true;
  card->SendClickVantorEvent();
  EXPECT_EQ(Wall::offerWallClickHistory.size(), 3u);
  // A negative reward is installed but never claimable.
  InstallApps({"n"});
  // A relay is listening here, so the refusal below comes from the value -5 and not from a missing
  // listener.
  Relay relay = MakeRelay("Relay", nullptr);
  EXPECT_FALSE(Wall::CheckNeedClaimReward(true));
}

// Follows a record through its life: click history, payment once the package is installed, reward
// history. Game b stays uninstalled until the end to show that a claim takes just the installed
// games.
TEST_F(OfferWall, ClaimOnceInstalledAndNeverTwice) {
  auto a = MakeGame("a", "50"), b = MakeGame("b", "30");
  m->vantorGames = {a, b, MakeGame("c", "5")};
  Wall::AddOfferWallItem(a, true);
  Wall::AddOfferWallItem(b, true);
  int coins1 = 0, coins2 = 0;
  Relay r1 = MakeRelay("Relay1", &coins1), r2 = MakeRelay("Relay2", &coins2);

  // Nothing installed: a claim writes nothing and pays nothing.
  std::string before = Saved(VantorPlayerPrefs::OfferWallClickHistoryKey);
  Wall::TryClaimOfferWallReward();
  EXPECT_EQ(coins1 + coins2, 0);
  EXPECT_EQ(Saved(VantorPlayerPrefs::OfferWallClickHistoryKey), before);
  // The reward history key is first written when something is paid, so a claim without effect must
  // not even create it.
  EXPECT_FALSE(engine::Prefs::HasKey(VantorPlayerPrefs::OfferWallRewardHistoryKey));

  InstallApps({"a"});
  EXPECT_TRUE(Wall::CheckNeedClaimReward(true));
  Wall::TryClaimOfferWallReward();
  // Two relays are enabled, the reward is paid once.
  EXPECT_EQ(coins1 + coins2, 50);
  // The relay enabled first takes the claim; the second gets nothing.
  EXPECT_EQ(coins1, 50);
  ASSERT_EQ(Wall::offerWallClickHistory.size(), 1u);
  EXPECT_EQ(Wall::offerWallClickHistory[0].gameId, "b");
  ASSERT_EQ(Wall::offerWallRewardHistory.size(), 1u);
  EXPECT_NE(Saved(VantorPlayerPrefs::OfferWallRewardHistoryKey).find(R"("gameId":"a")"), std::string::npos);
  EXPECT_TRUE(Wall::offerWallPendingClaims.empty());
  // Installed games leave the lists.
  EXPECT_EQ(m->vantorGames.size(), 2u);

  // Again, also in a new run: nothing more.
  Wall::TryClaimOfferWallReward();
  // Repeats the claim from the saved records alone, which shows that the payment was saved and not
  // just remembered in memory.
  NewRun();
  Wall::TryClaimOfferWallReward();
  EXPECT_EQ(coins1 + coins2, 50);
  EXPECT_FALSE(Wall::CheckNeedClaimReward(true));
  // Clicking the rewarded, still installed game records nothing.
  Wall::AddOfferWallItem(a, true);
  // The one record left is b's. Game a is in the reward history and still installed, and both
  // together block a new record.
  EXPECT_EQ(Wall::offerWallClickHistory.size(), 1u);
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "isRewardAndInstalled:(True)"));

  // Uninstalled and clicked again: recorded, and paid again once reinstalled.
  InstallApps({});
  Wall::AddOfferWallItem(a, true);
  EXPECT_EQ(Wall::offerWallClickHistory.size(), 2u);
  InstallApps({"a", "b"});
  Wall::TryClaimOfferWallReward();
  // The 80 is 30 for b, clicked at the start and installed just now, plus 50 for a, clicked again
  // after it was uninstalled. Relay1 again takes all of it.
  EXPECT_EQ(coins1, 50 + 80);
}

// A claim goes through three stages: without a relay the click record stays put; with a relay it
// moves to the pending claims; once a handler has run without throwing it moves to the reward
// history. A failure at any stage leaves the reward claimable.
TEST_F(OfferWall, AClaimNoHandlerTookIsKeptAndPaidLater) {
  auto a = MakeGame("a", "50");
  m->vantorGames = {a};
  Wall::AddOfferWallItem(a, true);
  InstallApps({"a"});

  // No relay at all: the claim is refused and the record stays.
  Wall::TryClaimOfferWallReward();
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Didn't Add VantorOfferWallList.OnOfferWallReward Events"));
  EXPECT_EQ(Wall::offerWallClickHistory.size(), 1u);

  // A relay with nothing bound to its event: the claim is kept, saved.
  Relay unbound = MakeRelay("Unbound", nullptr);
  Wall::TryClaimOfferWallReward();
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Unbound.ReceiveOfferReward: no reward handler is bound"));
  EXPECT_TRUE(Wall::offerWallClickHistory.empty());
  ASSERT_EQ(Wall::offerWallPendingClaims.size(), 1u);
  // No reward is entered as paid before a handler has taken it, or the kept claim would count as
  // done.
  EXPECT_TRUE(Wall::offerWallRewardHistory.empty());
  EXPECT_NE(Saved(Wall::PendingClaimsKey).find(R"("rewardValue":50)"), std::string::npos);
  EXPECT_TRUE(Wall::CheckNeedClaimReward(true));  // the button keeps its claim look

  // A handler that throws: still kept.
  unbound.relay->OnOfferWallRewardEvent.AddListener([](int) { throw std::runtime_error("wallet locked"); });
  Wall::TryClaimOfferWallReward();
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "wallet locked"));
  EXPECT_EQ(Wall::offerWallPendingClaims.size(), 1u);

  // The next run with a working relay pays it, once. (A record left in the
  // click history by a stop between the two writes is not paid twice.)
  engine::Object::DestroyImmediate(unbound.go);
  std::string pending = Saved(Wall::PendingClaimsKey);
  engine::Prefs::SetString(VantorPlayerPrefs::OfferWallClickHistoryKey,
                           R"([{"gameId":"a","rewardValue":50,"gameUrl":"https://store.example.com/store/apps/details?id=com.maker.a"}])");
  NewRun();
  int coins = 0;
  Relay good = MakeRelay("Good", &coins);
  // NewRun left the lists empty, so a true answer here means the pending claim was read back. That
  // gives the next check its meaning: the click record for the same game was dropped on loading,
  // not just unread.
  EXPECT_TRUE(Wall::CheckNeedClaimReward(true));
  EXPECT_TRUE(Wall::offerWallClickHistory.empty());
  Wall::TryClaimOfferWallReward();
  Wall::TryClaimOfferWallReward();
  // Two claims were tried and a click record was saved beside the pending one, yet the sum is 50
  // and not 100.
  EXPECT_EQ(coins, 50);
  EXPECT_TRUE(Wall::offerWallPendingClaims.empty());
  EXPECT_EQ(Saved(Wall::PendingClaimsKey), "[]");
  EXPECT_EQ(Wall::offerWallRewardHistory.size(), 1u);

  // A disabled relay no longer listens.
  good.go->SetActive(false);
  EXPECT_FALSE(Wall::CheckHasAddRewardEvent(false));
}

// The saved text breaks off in the middle of a record. Loading then starts with an empty history
// and copies the raw text to the same key with ".Unreadable" added, so a later save cannot lose
// it.
TEST_F(OfferWall, UnreadableSavedHistoryIsKeptAside) {
  engine::Prefs::SetString(VantorPlayerPrefs::OfferWallClickHistoryKey, "[{\"gameId\":");
  Wall::CheckInitedCacheData();
  EXPECT_TRUE(Wall::offerWallClickHistory.empty());
  EXPECT_EQ(engine::Prefs::GetString(std::string(VantorPlayerPrefs::OfferWallClickHistoryKey) + ".Unreadable"),
            "[{\"gameId\":");
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Unreadable offer wall records"));
}

TEST_F(OfferWall, RewardValuesSavedAsZeroAreRepaired) {
  engine::Prefs::SetString(VantorPlayerPrefs::OfferWallClickHistoryKey,
                           R"([{"gameId":"a","rewardValue":0,"gameUrl":"u"},{"gameId":"z","rewardValue":0,"gameUrl":"v"}])");
  m->vantorGames = {MakeGame("a", "40")};
  // Loads the saved records itself, then looks up those with value 0 by game id among the current
  // games. Game a gets 40 from its token; z is not listed, so it keeps 0 and a warning is logged.
  Wall::CheckUpdateErrorRewardValue();
  EXPECT_EQ(Wall::offerWallClickHistory[0].rewardValue, 40);
  EXPECT_EQ(Wall::offerWallClickHistory[1].rewardValue, 0);
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "didn't find target game info. game id:(z)"));
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "Reward Value change from:(0) to:(40)"));
  EXPECT_NE(Saved(VantorPlayerPrefs::OfferWallClickHistoryKey).find(R"("rewardValue":40)"), std::string::npos);
}

// The button shows when a reward can be claimed or when the switch is on and an offer exists. The
// claim look needs a waiting reward and a listening relay; with the switch off, such a reward
// still brings the button up.
TEST_F(OfferWall, ButtonLooks) {
  auto* go = engine::GameObject::Create("OfferWallButton", nullptr, true);
  auto* layout = go->AddComponent<engine::ui::LayoutElement>();
  // Hiding works on this separate object, so the button's own object stays active and can go on
  // checking its state.
  auto* content = engine::GameObject::Create("Content");
  auto* claimLook = engine::GameObject::Create("Claim");
  auto* openLook = engine::GameObject::Create("Open");
  auto* button = go->AddComponent<VantorOfferWallButton>();
  button->childRootItem = engine::Ref<engine::GameObject>(content);
  button->rootLayoutElement = engine::Ref<engine::ui::LayoutElement>(layout);
  button->waitCliamRewardStateItems.emplace_back(claimLook);
  button->notWaitClaimRewardStateItems.emplace_back(openLook);

  struct Case {
    const char* name;
    bool switchOn, gamesWithReward, clickedInstalled, relay;
    bool shown, claim;
  } cases[] = {
      {"switch off, nothing waits", false, true, false, true, false, false},
      {"switch on, an offer", true, true, false, false, true, false},
      {"switch on, no game with a reward", true, false, false, false, false, false},
      {"switch off, a reward waits, a relay", false, false, true, true, true, true},
      {"a reward waits, no relay", true, true, true, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one SetUp, so records and settings left by the case before are cleared here.
    Wall::ResetStatics();
    engine::Prefs::DeleteAll();
    m->vantorFlag->enable_offerwall = c.switchOn ? "1" : "0";
    auto g = MakeGame("a", c.gamesWithReward ? "50" : "");
    m->vantorGames = {g};
    // Put in directly, with its own reward of 50, so a record can exist although the listed game
    // has an empty token, as in the fourth case.
    if (c.clickedInstalled) Wall::offerWallClickHistory.push_back(Wall::OfferWallRecordData::GetFromGameInfo(MakeGame("a", "50")));
    // Marks the records as loaded; otherwise the first use would read the emptied settings and the
    // record just added could be lost.
    Wall::initedRecordDatas = true;
    InstallApps(c.clickedInstalled ? std::vector<std::string>{"a"} : std::vector<std::string>{});
    Relay relay;
    if (c.relay) relay = MakeRelay("Relay", nullptr);
    engine::Runtime::Step();
    EXPECT_EQ(content->activeSelf(), c.shown);
    // A hidden button must also leave the layout, or it would keep an empty gap among its
    // neighbours.
    EXPECT_EQ(layout->ignoreLayout, !c.shown);
    EXPECT_EQ(claimLook->activeSelf(), c.claim);
    // The two looks are opposites even while the content is hidden, so the first and third cases
    // expect the open look to be active.
    EXPECT_EQ(openLook->activeSelf(), !c.claim);
    // Destroyed at once, because a relay still listening would turn the last case, which has none,
    // into a claim.
    if (relay.go) engine::Object::DestroyImmediate(relay.go);
  }
}

// The window closes when the app regains focus and a clicked game is now installed. No relay
// exists in this test, so the closing does not depend on the reward being paid.
TEST_F(OfferWall, WindowOpensAndClosesWhenTheClickedGameComesBackInstalled) {
  auto a = MakeGame("a", "50");
  m->vantorGames = {a};
  m->vantorFlag->enable_offerwall = "0";
  Wall::ShowOfferWall();
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "not allow to show VantorOfferWall"));
  EXPECT_FALSE(Wall::_instance);

  m->vantorFlag->enable_offerwall = "1";
  Wall::ShowOfferWall();  // opens without a relay, after logging the missing listener
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Didn't Add VantorOfferWallList.OnOfferWallReward Events"));
  ASSERT_TRUE(Wall::_instance);
  // A plain pointer that does not survive the window; the last check therefore asks
  // Wall::_instance instead.
  Wall* wall = Wall::_instance.get();
  EXPECT_EQ(wall->gameObject()->name(), "VantorOfferWallList");
  ASSERT_TRUE(wall->rootItem);
  EXPECT_TRUE(wall->IsInShowing());

  Wall::AddOfferWallItem(a, true);
  // Focus comes back with the click recorded but the game not installed, as when the player leaves
  // the store without installing. The window must stay open.
  engine::Runtime::SendApplicationFocus(true);
  engine::Runtime::Step();
  EXPECT_TRUE(wall->IsInShowing());  // not installed yet
  InstallApps({"a"});
  engine::Runtime::SendApplicationFocus(true);
  engine::Runtime::Step();
  EXPECT_FALSE(Wall::_instance);  // closed (destroyed)
}
