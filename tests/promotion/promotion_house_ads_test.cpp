// The house banner, the house interstitials, the more-games window and the
// store pages against the loopback promotion server, through the real
// templates; and the polling rules of the house-ad items.
#include <algorithm>

#include "engine/net/WebRequest.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Screen.h"
#include "engine/platform/ScreenRotation.h"
#include "promotion/PromoServerFixture.h"
#include "promotion/PromoTestServer.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorDetailFillItem.h"
#include "promotion/VantorItem.h"
#include "promotion/VantorSystemManagers.h"
#include "services/PromotionServices.h"

using namespace VantorSystem;
using promotest::kAppKey;
using promotest::kSecret;
using promotest::RunUntilReal;

namespace {

std::string Fixture(const std::string& name) {
  return testsupport::ReadFile(std::string(KELVOR_TEST_FIXTURES) + "/promotion/" + name);
}

// Each test runs against `server`, the loopback server, and `m`, the manager, both set up by
// ServerTest. A test fills the server with Start, calls a show method, then reads the item the
// manager keeps for that kind of ad.
struct HouseAds : promotest::ServerTest {
  void SetUp() override {
    ServerTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so it has to be asked
    // for here before `server` and `m` are used.
    if (HasFatalFailure()) return;
    server->SetFile("icon.png", Fixture("icon.png"));
    // Each kind of ad is narrowed to one resource type, so a single record from Game() is enough
    // to make all three ready. With a type added here that Game() does not list, the readiness
    // wait in Start would time out.
    m->vantorBannerResourceTypes = {VantorResourceType::Icon};
    m->vantorInterstitialResourceTypes = {VantorResourceType::InterstitialHouseAd};
    m->vantorFullScreenInterstitialResourceTypes = {VantorResourceType::FullScreenHouseAd};
  }
  // Builds one entry of the game list as JSON text. The id and name go in unescaped, so a quote or
  // backslash in either would break the whole reply.
  std::string Game(const std::string& id, const std::string& name) const {
    std::string url = "https://127.0.0.1:" + std::to_string(server->port()) + "/files/icon.png";
    std::string res;
    // The resource id is the game id followed by the type, so "g1" gives "g10", "g11" and "g13".
    // All three share one picture address, and type 4 (ShortVideo) is left out, which the
    // general-item test relies on.
    for (int type : {0, 1, 3})
      res += std::string(res.empty() ? "" : ",") + R"({"resource_id":")" + id + std::to_string(type) +
             R"(","resource_type":)" + std::to_string(type) + R"(,"name":"icon.png","url":")" + url + R"("})";
    return R"({"name":")" + name + R"(","game_id":")" + id + R"(","price":"","rating_value":4.0,
               "url":"https://store.example.com/store/apps/details?id=com.maker.)" + id + R"(","resources":[)" + res +
           "]}";
  }
  // Starts the manager against a server that advertises these games.
  void Start(const std::vector<std::string>& games, bool promote = true, const std::string& links = "") {
    std::string list;
    for (const auto& g : games) list += (list.empty() ? "" : ",") + g;
    // `links` is spliced in straight after the boolean, so a caller that passes one must begin it
    // with a comma, as the store page test does.
    server->SetReply(ServerConnector::getGameVantorFlagAPI,
                     {std::string(R"({"code":"0000","msg":"ok","enable_promote_other":)") +
                      (promote ? "true" : "false") + links + "}"});
    server->SetReply(ServerConnector::getVantorGameListAPI, {R"({"code":"0000","msg":"ok","inner_games":[)" + list + "]}"});
    // The other two lists are served well formed but empty, so a game that shows up in a test can
    // only have come from `inner_games`.
    server->SetReply(ServerConnector::getUnVantorGameListAPI, {R"({"code":"0000","msg":"ok","games":[]})"});
    server->SetReply(ServerConnector::getGameBroadcastListApi, {R"({"code":"0000","msg":"ok","result":[]})"});
    m->Init("US", "English");
    ASSERT_TRUE(RunUntilReal([&] { return server->Count(ServerConnector::getGameVantorFlagAPI) == 1; }));
    // With promotion on, readiness of all three kinds is the sign that the list and the pictures
    // have arrived. With it off there is no ready state to wait for, so half a second of frames is
    // run instead to let any late effect appear.
    if (promote) {
      ASSERT_TRUE(RunUntilReal([&] {
        return m->IsVantorBannerReady() && m->IsVantorInterstitialReady() && m->IsVantorFullScreenInterstitialReady();
      }));
    } else {
      engine::Runtime::RunSeconds(0.5);
    }
  }
  // Passes a null item through as a null card, so a test can ask before it knows that the item was
  // made.
  static VantorDetailFillItem* CardOf(VantorItem* item) { return item ? item->detailItem.get() : nullptr; }
  static engine::GameObject* GameObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }
};

// Gives a marker text in place of a null dereference, so a comparison against a game name fails
// with a readable message when the item, its card or the name label is absent.
std::string NameOn(VantorItem* item) {
  auto* card = item ? item->detailItem.get() : nullptr;
  return card && card->gameName ? card->gameName->text() : std::string("<no card>");
}

}  // namespace

// `banner` and `rect` are taken once and used to the end. The later checks through them therefore
// also show that new options, locks and hiding work on the same object and do not replace it.
TEST_F(HouseAds, TheBannerIsMadeLaidOutLockedAndUnlocked) {
  Start({Game("g1", "Road Rail")});
  m->ShowBannerAd();
  VantorBanner* banner = m->currentVantorBannerItem.get();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->gameObject()->name(), "VantorBanner");
  EXPECT_TRUE(banner->gameObject()->activeSelf());
  EXPECT_TRUE(banner->itemRoot->activeSelf());
  EXPECT_EQ(NameOn(banner), "Road Rail");
  EXPECT_TRUE(VantorSystemManagers::IsInShowingBanner());
  // Top, Banner: 0.6 of the 1920 reference width, hanging from the top edge.
  auto* rect = banner->detailItem->gameObject()->rectTransform();
  // 0.6 * 1920 = 1152. The offset of -50 is half the height of 100, so with a centred pivot the
  // strip's upper edge lies on the top edge of the screen.
  EXPECT_EQ(rect->sizeDelta(), glm::vec2(1152, 100));
  EXPECT_EQ(rect->anchorMin(), glm::vec2(0.5f, 1.0f));
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, -50));

  // The same options again only redisplay the item.
  m->ShowBannerAd(VantorBannerShowOptions(VantorBannerPosition::Top, VantorBannerType::Banner));
  EXPECT_EQ(m->currentVantorBannerItem.get(), banner);

  // Other options: the record changes in place and the banner is laid out anew.
  const VantorBannerShowOptions* record = &VantorSystemManagers::preBannerShowOptions;
  m->ShowBannerAd(VantorBannerShowOptions(VantorBannerPosition::Botton, VantorBannerType::SmartBanner));
  EXPECT_EQ(&VantorSystemManagers::preBannerShowOptions, record);
  // The text is built from the names of the enum values, so it carries the spelling "Botton" as
  // the enum has it.
  EXPECT_EQ(VantorSystemManagers::GetOptionsInfo(*record), "Botton,SmartBanner");
  EXPECT_EQ(m->currentVantorBannerItem.get(), banner);
  // SmartBanner takes the full reference width of 1920. It is anchored at the bottom (y = 0) and
  // raised by 45, half its height of 90, so it rests on the edge.
  EXPECT_EQ(rect->sizeDelta(), glm::vec2(1920, 90));
  EXPECT_EQ(rect->anchorMax(), glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, 45));

  // Locks: the same object locks once; a lock hides; the last unlock shows again.
  auto* lockA = engine::GameObject::Create("LockA");
  auto* lockB = engine::GameObject::Create("LockB");
  // Locks are held per object and not counted per call: two calls with `lockA` leave one entry,
  // and the single unlock further down is enough to release it.
  VantorSystemManagers::LockBanner(lockA);
  VantorSystemManagers::LockBanner(lockA);
  EXPECT_EQ(m->lockBannerItems.size(), 1u);
  EXPECT_FALSE(banner->gameObject()->activeSelf());
  EXPECT_FALSE(VantorSystemManagers::IsInShowingBanner());
  // A show under lock still takes in the new options, so the offset goes back from 45 to -50 while
  // the object stays inactive. The unlock then has nothing left to lay out.
  m->ShowBannerAd(VantorBannerShowOptions(VantorBannerPosition::Top, VantorBannerType::Banner));
  EXPECT_FALSE(banner->gameObject()->activeSelf()) << "laid out but kept hidden";
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, -50));
  VantorSystemManagers::UnLockBanner(lockB);  // holds no lock: nothing changes
  EXPECT_FALSE(banner->gameObject()->activeSelf());
  // The unlock brings the banner back by itself, with no further show call, because the banner is
  // still wanted. After HideBannerAd that wish is cleared.
  VantorSystemManagers::UnLockBanner(lockA);
  EXPECT_TRUE(banner->gameObject()->activeSelf());

  // A lock object destroyed without unlocking stops counting at the next check.
  VantorSystemManagers::LockBanner(lockB);
  engine::Object::Destroy(lockB);
  // One frame is run so that the destruction is complete before the lock list is examined.
  engine::Runtime::Step();
  EXPECT_FALSE(m->CheckIsLockBanner());
  // Read after CheckIsLockBanner on purpose, since that check is what drops the entry of the
  // destroyed object.
  EXPECT_TRUE(m->lockBannerItems.empty());
  m->ShowBannerAd();
  EXPECT_TRUE(banner->gameObject()->activeSelf());

  m->HideBannerAd();
  EXPECT_FALSE(VantorSystemManagers::isBannerWantShowNow);
  EXPECT_FALSE(banner->gameObject()->activeSelf());
  // A later Init destroys the banner; the next show makes it again.
  m->Init("US", "English");
  engine::Runtime::Step();
  EXPECT_FALSE(m->currentVantorBannerItem);
  // The show under lock had already put the record back to Top,Banner, so this checks that Init
  // leaves it at that pair.
  EXPECT_EQ(VantorSystemManagers::GetOptionsInfo(VantorSystemManagers::preBannerShowOptions), "Top,Banner");
}

// Same banner, but driven through PromotionServices. The manager's own fields are read afterwards
// to prove that the calls and options reached it.
TEST_F(HouseAds, ThroughTheServicesSeamTheHubShowsAndHidesTheHouseBanner) {
  Start({Game("g1", "Road Rail")});
  PromotionServices& promo = PromotionServices::Current();
  EXPECT_TRUE(promo.IsVantorBannerReady());
  EXPECT_FALSE(promo.IsInShowingBanner());
  // The seam has its own position enum but shares VantorBannerType with the manager, so the
  // position is the part that must be mapped across. The recorded "Botton,Banner" shows that it
  // was.
  HouseBannerOptions o;
  o.Position = HouseBannerPosition::Botton;
  o.Size = VantorBannerType::Banner;
  promo.ShowBannerAd(o);
  EXPECT_TRUE(promo.IsInShowingBanner());
  EXPECT_EQ(VantorSystemManagers::GetOptionsInfo(VantorSystemManagers::preBannerShowOptions), "Botton,Banner");
  promo.HideBannerAd();
  EXPECT_FALSE(promo.IsInShowingBanner());
  // Hiding deactivates the item but keeps it, so the manager's reference must still be set here.
  ASSERT_TRUE(m->currentVantorBannerItem);
  EXPECT_FALSE(m->currentVantorBannerItem->gameObject()->activeSelf());
}

TEST_F(HouseAds, WithPromotionOffTheBannerStaysHiddenAndNoGamesCount) {
  Start({Game("g1", "Road Rail")}, false);
  // A record is put in by hand so that the list is not empty. The count of 0 then comes from the
  // switch being off and not from a lack of games.
  m->vantorGames.push_back(std::make_shared<VantorResponseGameInfoAndResource>());
  EXPECT_EQ(m->vantorGamesCount(), 0);
  EXPECT_FALSE(m->hasLoadVantorGameList());
  m->ShowBannerAd();
  // The kinds differ here: the banner object is made even with promotion off and is kept inactive,
  // while neither interstitial is created at all.
  ASSERT_TRUE(m->currentVantorBannerItem);
  EXPECT_FALSE(m->currentVantorBannerItem->gameObject()->activeSelf());
  m->ShowInterstitialAds();
  m->ShowFullScreenInterstitialAds();
  EXPECT_FALSE(m->currentVantorInterstital);
  EXPECT_FALSE(m->currentVantorFullScreenInterstital);
  EXPECT_FALSE(m->CheckAllowOfferWallButton());
}

// Both interstitials go through the same steps in one loop: show, check the game, wait for the
// picture, close. The regular one is then shown a second time.
TEST_F(HouseAds, HouseInterstitialsShowTheirGameAndCloseThroughTheirButton) {
  Start({Game("g1", "Road Rail")});
  PromotionServices& promo = PromotionServices::Current();
  EXPECT_TRUE(promo.IsInterstitialHouseAdReady());
  EXPECT_TRUE(promo.IsFullScreenInterstitialHouseAdReady());
  EXPECT_FALSE(promo.InShowingInterstitalTypeVantorItem());

  // One row of the loop. `item` is a function and not a pointer because the item does not exist
  // until `show` has run. It returns the base type so that both kinds fit the same checks.
  struct Kind {
    std::function<void()> show;
    std::function<VantorItem*()> item;
    const char* name;
    VantorResourceType picture;
  };
  // `name` serves twice: as the expected name of the game object and as the first part of the path
  // to its close button. Renaming a template root therefore breaks both checks.
  for (const Kind& k : {Kind{[&] { promo.ShowInterstitialAds(); }, [&]() -> VantorItem* { return m->currentVantorInterstital.get(); },
                             "VantorInterstital", VantorResourceType::InterstitialHouseAd},
                        Kind{[&] { promo.ShowFullScreenInterstitialAds(); },
                             [&]() -> VantorItem* { return m->currentVantorFullScreenInterstital.get(); },
                             "VantorFullScreenInterstital", VantorResourceType::FullScreenHouseAd}}) {
    k.show();
    VantorItem* item = k.item();
    ASSERT_NE(item, nullptr) << k.name;
    EXPECT_EQ(item->gameObject()->name(), k.name);
    EXPECT_TRUE(item->itemRoot->activeSelf());
    EXPECT_EQ(NameOn(item), "Road Rail");
    EXPECT_TRUE(promo.InShowingInterstitalTypeVantorItem());
    // Its picture slot shows the kind's picture once loaded.
    auto* card = CardOf(item);
    // Fatal because element 0 is indexed in the lines that follow.
    ASSERT_FALSE(card->imageInfos.empty());
    EXPECT_EQ(card->imageInfos[0].resourceType, k.picture);
    // The item is on screen before its texture is there, so the picture needs a wait of its own
    // although the game's name can be checked at once.
    ASSERT_TRUE(RunUntilReal([&] { return static_cast<bool>(card->imageInfos[0].image->texture); })) << k.name;
    // The close button of the template hides it.
    engine::GameObject* close = engine::GameObject::Find(std::string(k.name) + "/Root/Close");
    // The lookup depends on the template keeping a child "Close" under "Root". Starting the path
    // at the item's own name keeps it from finding the other kind's button.
    ASSERT_NE(close, nullptr) << k.name;
    auto* button = close->GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    // Runs the listeners attached to the button without any pointer input, so it tests the
    // template's wiring and not hit testing.
    button->onClick.Invoke();
    EXPECT_FALSE(promo.InShowingInterstitalTypeVantorItem()) << k.name;
  }
  // Shown again, the same kept item.
  VantorItem* first = m->currentVantorInterstital.get();
  promo.ShowInterstitialAds();
  EXPECT_TRUE(promo.InShowingInterstitalTypeVantorItem());
  EXPECT_EQ(m->currentVantorInterstital.get(), first);
}

TEST_F(HouseAds, StorePagesAndTheMoreGamesWindow) {
  // No links in the switch reply: no page opens.
  Start({Game("g1", "Road Rail")});
  // The argument selects the target: true asks for the publisher's store page, false, used at the
  // end of the test, asks for the window inside the game.
  EXPECT_FALSE(m->OpenVantorMoreGames(true));
  EXPECT_FALSE(m->OpenGameMarketPage());
  EXPECT_TRUE(engine::Platform::openedURLs().empty());

  // Start is run a second time on the same manager, now with both links in the reply, so the pages
  // that refused to open above must open after a new Init.
  Start({Game("g1", "Road Rail")}, true,
        R"(,"account_url":"https://store.example.com/store/apps/dev?id=4711","game_url":"https://store.example.com/store/apps/details?id=com.kelvor.game")");
  EXPECT_TRUE(m->OpenVantorMoreGames(true));
  EXPECT_TRUE(m->OpenGameMarketPage());
  ASSERT_EQ(engine::Platform::openedURLs().size(), 2u);
  // The list keeps the order of the calls: entry 0 is the publisher's page from `account_url`,
  // entry 1 the game's own page from `game_url`.
  EXPECT_NE(engine::Platform::openedURLs()[0].find("4711"), std::string::npos);
  EXPECT_NE(engine::Platform::openedURLs()[1].find("com.kelvor.game"), std::string::npos);

  // The more-games window: shown when its template is there; otherwise a
  // logged error, false, and the seam opens the publisher's page instead.
  engine::Platform::ClearOpenedURLs();
  // Whether the template is among the resources decides which branch is right, so the test asks
  // for it and holds in both cases.
  bool hasWindow = engine::Resources::Exists("VantorMoregames");
  PromotionServices::Current().OpenMoreGamesPage();
  EXPECT_EQ(PromotionServices::Current().InShowingVantorMoregames(), hasWindow);
  if (!hasWindow) {
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Can't find target item:(VantorMoregames)"));
    // The list was cleared before the call, so the one entry is the page the seam opened as its
    // fallback.
    ASSERT_EQ(engine::Platform::openedURLs().size(), 1u);
    EXPECT_NE(engine::Platform::openedURLs()[0].find("4711"), std::string::npos);
    EXPECT_FALSE(m->OpenVantorMoreGames(false));
  } else {
    EXPECT_TRUE(m->OpenVantorMoreGames(false));
  }
}

// Covers two ways of failing: no template of that name, and a template that lacks the wanted
// component. Each gives null and one recognisable error text, told apart by the part in brackets.
TEST_F(HouseAds, AMissingTemplateIsLoggedAndGivesNoItem) {
  engine::Ref<engine::Component> ref;
  EXPECT_EQ(VantorItem::CheckAndCreate(ref, "NoSuchPromotionWindow", true), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Can't find target item:(NoSuchPromotionWindow). (no template resource"));
  // A template without the component: the copy is removed again.
  engine::Ref<engine::Component> wrong;
  EXPECT_EQ(VantorItem::CheckAndCreate(wrong, "Dialog", true), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Can't find target item:(Dialog). (the template resource has no"));
  // The rejected copy needs a frame to go away. Without this step Find could still return it.
  engine::Runtime::Step();
  EXPECT_EQ(engine::GameObject::Find("Dialog"), nullptr);
  // Display is given no name. The error text shows that it looked for a template called
  // VantorVideo, the same as the item's type.
  engine::Ref<VantorVideo> video;  // no template of that name
  EXPECT_EQ(VantorItem::Display(video), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Can't find target item:(VantorVideo)"));
}

// Follows one banner through time. The values to watch are `gameInfo` (which record is shown),
// `waitForSendDisplayAction` (an impression is pending) and the two id lists (impressions already
// queued).
TEST_F(HouseAds, AnItemRepicksOnItsTimerAndKeepsTheOnlyReadyGameWithoutANewImpression) {
  Start({Game("g1", "Road Rail")});
  // Moves the next sending far beyond the 22.5 seconds this test runs, so the queued id stays
  // where it can be counted.
  m->nextSendDisplayEventTime = 1e9f;  // impressions stay in the batch
  m->ShowBannerAd();
  VantorBanner* banner = m->currentVantorBannerItem.get();
  ASSERT_NE(banner, nullptr);
  VantorDetailFillItem* card = CardOf(banner);
  // This shared pointer keeps the record alive after the list entry is swapped further down, so
  // the comparisons stay valid.
  VantorGamePtr shown = card->gameInfo;
  ASSERT_TRUE(shown);
  EXPECT_TRUE(card->waitForSendDisplayAction) << "a pending impression";
  engine::Runtime::RunSeconds(2.5);
  EXPECT_FALSE(card->waitForSendDisplayAction) << "2 s on screen: the impression is queued";
  // An id is either waiting in the current list or already being sent, so both lists are added to
  // get the true number.
  size_t impressions = m->currentDisplayedEventIds.size() + m->inSendingDisplayedEventIds.size();
  EXPECT_EQ(impressions, 1u);
  // 20 s later the item asks again: the same only game, no refill, no new impression.
  engine::Runtime::RunSeconds(20);
  // 2.5 + 20 = 22.5 seconds have passed, which is beyond the 20 second interval, so at least one
  // timed check has run by now.
  EXPECT_EQ(card->gameInfo, shown);
  EXPECT_FALSE(card->waitForSendDisplayAction);
  EXPECT_FALSE(banner->waitToShow);
  EXPECT_EQ(m->currentDisplayedEventIds.size(), 1u);
  // The list fetched again holds a new record of the same game: still the same game.
  auto again = std::make_shared<VantorResponseGameInfoAndResource>(*shown);
  // std::replace compares shared pointers by address, so exactly the shown entry is exchanged for
  // a copy with equal contents at a new address.
  std::replace(m->vantorGames.begin(), m->vantorGames.end(), shown, again);
  banner->CheckInfoState();
  // The card still holds the old record although the list no longer does, so sameness is not
  // judged by address.
  EXPECT_EQ(card->gameInfo, shown);
  EXPECT_FALSE(card->waitForSendDisplayAction) << "no second impression of the same game";
  // Disabled and enabled again: the next check refills and registers a new impression.
  banner->gameObject()->SetActive(false);
  // Set by the disabling itself. It makes the next check treat the game as new, even though the
  // same one is still the only choice.
  EXPECT_TRUE(banner->ignoreCheckSameInfo);
  banner->gameObject()->SetActive(true);
  banner->CheckInfoState();
  EXPECT_TRUE(card->waitForSendDisplayAction);

  // The switch off: the next check hides the root and clears the card.
  m->enableVantor(false);
  // enableVantor only flips the switch. The item notices when it is checked, so the check is
  // called directly here without waiting for the timer.
  banner->CheckInfoState();
  EXPECT_FALSE(banner->itemRoot->activeSelf());
  EXPECT_FALSE(card->gameInfo);
  EXPECT_TRUE(banner->waitToShow);
}

TEST_F(HouseAds, WithoutATimerAShowingItemStaysAndAWaitingOneRetriesEveryThirtiethFrame) {
  // Two games are ready, so a card that never changes cannot be explained by a lack of
  // alternatives.
  Start({Game("g1", "Road Rail"), Game("g2", "Bay Ferry")});
  m->ShowInterstitialAds();
  VantorInterstital* item = m->currentVantorInterstital.get();
  ASSERT_NE(item, nullptr);
  // An interval of 0 turns the timed re-pick off.
  item->updateTimeInterval = 0;
  VantorGamePtr shown = CardOf(item)->gameInfo;
  // Sixty seconds is three times the 20 second interval of the previous test, long enough for a
  // re-pick to show if one still happened.
  engine::Runtime::RunSeconds(60);
  EXPECT_EQ(CardOf(item)->gameInfo, shown) << "never re-picked by time";

  m->enableVantor(false);
  item->CheckInfoState();
  ASSERT_TRUE(item->waitToShow);
  m->enableVantor(true);
  int checks = 0;
  // A waiting item retries on every 30th frame, so any run of 30 frames holds one retry wherever
  // the frame count stands. Starting 17 frames into a period, for example, it comes after 13
  // steps.
  for (int i = 0; i < 30 && item->waitToShow; ++i, ++checks) engine::Runtime::Step();
  EXPECT_FALSE(item->waitToShow);
  EXPECT_LE(checks, 30);
  EXPECT_TRUE(item->itemRoot->activeSelf());
}

TEST_F(HouseAds, TheBannerTakesThePresetsOfTheScreensDirectionAndKeepsItsLayoutForAnUnknownKind) {
  Start({Game("g1", "Road Rail")});
  // The "Not Such Type" line is written to the debug log, which stays silent unless this switch is
  // on.
  VantorDebug::SetDebug(true);
  // Must come before the first show, because the preset list is chosen by direction when the
  // banner is laid out.
  engine::ScreenRotation::orientation(engine::ScreenOrientation::Portrait);
  m->ShowBannerAd(VantorBannerShowOptions(VantorBannerPosition::Botton, VantorBannerType::Banner));
  VantorBanner* banner = m->currentVantorBannerItem.get();
  ASSERT_NE(banner, nullptr);
  auto* rect = banner->detailItem->gameObject()->rectTransform();
  // The template's portrait Banner preset: 0.9 of the reference width, 120 high, on the bottom edge.
  EXPECT_EQ(rect->sizeDelta(), glm::vec2(1728, 120));
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, 60));
  // Relies on the template's portrait list holding SmartBanner as its second entry. If the
  // template is reordered, this index has to follow.
  banner->bannerSizePortraitPreset.erase(banner->bannerSizePortraitPreset.begin() + 1);  // no SmartBanner
  m->ShowBannerAd(VantorBannerShowOptions(VantorBannerPosition::Top, VantorBannerType::SmartBanner));
  EXPECT_TRUE(log->Contains(engine::LogType::Log, "Not Such Type Banner:SmartBanner"));
  // The request also asked for Top, yet the offset is still the bottom one: with no matching
  // preset neither size nor position is changed.
  EXPECT_EQ(rect->sizeDelta(), glm::vec2(1728, 120));
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, 60));
  // Direction and debug switch are static and outlive the test, so both are put back for the tests
  // that follow.
  engine::ScreenRotation::Reset();
  VantorDebug::SetDebug(false);
}

TEST_F(HouseAds, AGeneralItemShowsAGameThatHasEveryResourceOfItsTypes) {
  Start({Game("g1", "Road Rail")});
  auto* go = engine::GameObject::Create("General", nullptr, true);
  // The object stays inactive while it is put together, so the item is first enabled with its
  // types and its card already in place.
  go->SetActive(false);
  auto* item = go->AddComponent<VantorItem_UnSpecialItem>();
  item->resourceTypes = {VantorResourceType::Icon, VantorResourceType::FullScreenHouseAd};
  auto* card = go->AddComponent<VantorDetailFillItem>();
  item->detailItem = engine::Ref<VantorDetailFillItem>(card);
  go->SetActive(true);
  engine::Runtime::Step();  // the first check runs in the item's first frame
  ASSERT_TRUE(item->targetGroup);
  // The first check builds the group from the item's own types, so `resourceTypes` has to be set
  // before that frame.
  EXPECT_EQ(item->targetGroup->resourceTypes, item->resourceTypes);
  // Two clocks are involved: the downloads need real time, the item's retry needs game time. Each
  // turn of the wait therefore also advances the game by half a second.
  ASSERT_TRUE(RunUntilReal([&] {
    engine::Runtime::RunSeconds(0.5);
    return card->gameInfo != nullptr;
  }));
  EXPECT_EQ(card->gameInfo->game_id, "g1");
  EXPECT_FALSE(item->waitToShow);
  // A type no game has: nothing to show.
  item->resourceTypes = {VantorResourceType::ShortVideo};
  item->CheckInfoState();
  EXPECT_TRUE(item->waitToShow);
  EXPECT_FALSE(card->gameInfo);
}
