// The "+N" reward feedback and its granters, the unlock panel, the unlock
// dialog and the coin shop: grants before animations, one grant per reward,
// purchases that never take the wallet below 0, and the shop's window rules.
#include "EconomyFixture.h"

#include "engine/ads/Ads.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "garage/Coins.h"
#include "garage/ItemList.h"
#include "garage/RewardAds.h"
#include "garage/RewardResponses.h"
#include "garage/Shop.h"
#include "garage/UnlockTypePanel.h"
#include "garage/WatchAdToUnlockItem.h"
#include "play/RewardFeedback.h"
#include "services/OrvaneAdsManagers.h"
#include "services/SDKManager.h"
#include "ui/Dialog/InfoWindowsCtrl.h"
#include "ui/StackButtons/MainBackButton.h"
#include "ui/Window/GameWindowInterface.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Two kinds of test share this class. Some build bare objects by hand and set only the references
// they need. Others call OpenGarage() and work on the real scene, where the windows, the records
// and the wallet act together.
class RewardsTest : public EconomyTest {
 protected:
  // A "+N" text under a canvas, optionally with a marker 300 units above.
  struct Feedback {
    engine::ui::Text* text = nullptr;
    GameObject* marker = nullptr;
  };
  // The text object's name matters: Copies() finds the flying texts by the prefix "Plus", so
  // renaming it here makes the counts below read 0. The marker stays null when none was asked for.
  static Feedback MakeFeedback(bool withMarker) {
    Feedback f;
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::ui::Canvas>();
    GameObject* t = GameObject::Create("Plus", nullptr, true);
    t->transform()->SetParent(canvas->transform(), false);
    f.text = t->AddComponent<engine::ui::Text>();
    // Switched off because Copies() counts active objects only. The prepared text is just the
    // pattern; left on, it would be counted as one more copy.
    t->SetActive(false);
    if (withMarker) {
      f.marker = GameObject::Create("CoinsMarker", nullptr, true);
      // The offset goes 200 sideways as well as 300 up, so a copy that reaches the marker has
      // really left the path of a plain rise.
      f.marker->transform()->position(t->transform()->position() + glm::vec3(200, 300, 0));
      f.marker->AddComponent<FinalPosition>();
    }
    return f;
  }
  // rfind with position 0 is a "starts with" test, so a copy whose name carries something after
  // "Plus" is found as well. Copies under an inactive parent are left out, since the check is on
  // the whole hierarchy.
  static std::vector<GameObject*> Copies() {
    std::vector<GameObject*> out;
    for (GameObject* g : GameObject::AllObjects(false))
      if (g->name().rfind("Plus", 0) == 0 && g->activeInHierarchy()) out.push_back(g);
    return out;
  }
  static int Money() { return Profile()->money(); }
};

}  // namespace

// ------------------------------------------------------------- feedback

TEST_F(RewardsTest, FeedbackGrantsFirstAndEveryCopyFliesToTheMarkerOnItsOwn) {
  // Two players of different types share one prepared text here, so a copy's flight must not lean
  // on state held by the text or overwritten by the next play.
  Feedback f = MakeFeedback(true);
  auto* anim = f.text->gameObject()->AddComponent<GetRewardAnim>();
  anim->targetText = Ref<engine::Transform>(f.text->transform());
  auto* twin = f.text->gameObject()->AddComponent<FlyingMoney>();
  twin->targetText = anim->targetText;
  const int before = Money();
  engine::Time::timeScale(0.0f);  // paused: the feedback runs on real time
  // No frame runs between this call and the wallet check, so the grant has to happen inside the
  // call itself and not in a coroutine or at the end of the flight.
  GetRewardAnim::EarnWithFeedback(150, anim, f.text, false);
  EXPECT_EQ(Money(), before + 150) << "the coins come before the animation";
  EXPECT_EQ(f.text->text(), "+150");
  engine::Runtime::RunSeconds(0.1);
  anim->PlayAnim();
  twin->PlayAnim();
  twin->PlayAnim();  // two copies of the twin: the second never takes over the first
  // One copy comes from EarnWithFeedback, one from anim and two from twin: 1 + 1 + 2 = 4. A player
  // that reused its running copy would give 3.
  ASSERT_EQ(Copies().size(), 4u);
  // The first copy is now 1.75 s old and the others 1.65 s. All four must already hang under the
  // marker and none may be gone; the next 0.6 s must then finish them all.
  engine::Runtime::RunSeconds(1.65);
  for (GameObject* c : Copies()) {
    SCOPED_TRACE(c->name());
    EXPECT_EQ(c->transform()->parent(), f.marker->transform()) << "each copy flies to the marker";
  }
  engine::Runtime::RunSeconds(0.6);
  EXPECT_TRUE(Copies().empty()) << "every copy fades and goes by the end of animTime";
  EXPECT_EQ(Money(), before + 150) << "nothing is granted at the end";
  // The time scale is a global setting and belongs to none of this test's objects, so it is put
  // back by hand.
  engine::Time::timeScale(1.0f);
}

// The copy must rise by moveUpDistance from where the text stood and keep the text's parent. After
// 1.05 s the rise is complete but the copy still exists; at 1.35 s it has to be gone.
TEST_F(RewardsTest, WithoutAMarkerTheCopyRisesAndFadesWhereItStands) {
  Feedback f = MakeFeedback(false);
  auto* anim = f.text->gameObject()->AddComponent<GetRewardAnim>();
  anim->targetText = Ref<engine::Transform>(f.text->transform());
  const float y = f.text->transform()->position().y;
  anim->PlayAnim();
  GameObject* copy = anim->lastCopy();
  ASSERT_NE(copy, nullptr);
  engine::Runtime::RunSeconds(1.05);
  EXPECT_NEAR(copy->transform()->position().y, y + anim->moveUpDistance, 0.5f);
  EXPECT_EQ(copy->transform()->parent(), f.text->transform()->parent());
  engine::Runtime::RunSeconds(0.3);
  EXPECT_TRUE(Copies().empty());
  // No prepared text: nothing plays.
  anim->targetText = Ref<engine::Transform>();
  // The earlier copy has gone and this call may make no new one, so lastCopy() has to be null
  // afterwards and not a leftover from the first play.
  anim->PlayAnim();
  EXPECT_EQ(anim->lastCopy(), nullptr);
}

// The scene is left 0.3 s into the flight. Coins tied to the end of the animation would be lost
// with the objects that carry it.
TEST_F(RewardsTest, ASceneChangeDuringTheFeedbackLosesNoCoins) {
  OpenGarage();
  const int before = Money();
  Shop* shop = dynamic_cast<Shop*>(GameWindowInterface::OpenWindow(GameWindow::Shop, false));
  ASSERT_NE(shop, nullptr);
  auto* video = shop->GetComponentInChildren<ShopWacthAd>(true);
  ASSERT_NE(video, nullptr);
  video->ChangeCoin(1000);  // what a paid-out shop video does
  EXPECT_EQ(Money(), before + 1000);
  engine::Runtime::RunSeconds(0.3);
  EXPECT_FALSE(Copies().empty()) << "the +1000 flies";
  engine::SceneManager::LoadScene("Cover");
  // Runs well past the flight, so a second, late grant would show as well: the wallet must stand
  // at exactly 1000 more, neither less nor 2000.
  engine::Runtime::RunSeconds(3.0);
  EXPECT_EQ(Money(), before + 1000);
}

// -------------------------------------------------------------- granters

TEST_F(RewardsTest, RewardGrantersEarnWhatThePanelAddsOncePerReward) {
  Feedback f = MakeFeedback(true);
  GameObject* panel = GameObject::Create("RewardPanel", nullptr, true);
  auto* r = panel->AddComponent<RewardResponses>();
  auto* anim = f.text->gameObject()->AddComponent<GetRewardAnim>();
  anim->targetText = Ref<engine::Transform>(f.text->transform());
  // The object to show and the text to fill are one and the same here, and it also carries the
  // GetRewardAnim, so the granter finds its player on cashAnim.
  r->cashAnim = Ref<GameObject>(f.text->gameObject());
  r->cashAnimText = Ref<engine::ui::Text>(f.text);
  auto text = [&](const char* name, const char* value) {
    auto* t = GameObject::Create(name, nullptr, true)->AddComponent<engine::ui::Text>();
    t->transform()->SetParent(panel->transform(), false);
    t->text(value);
    return t;
  };
  // The starting values count: the multiplier begins at x1 and grows from there through all three
  // cases below.
  r->TargetText = Ref<engine::ui::Text>(text("Reward", "0"));
  r->TargetMultiText = Ref<engine::ui::Text>(text("Multi", "x1"));
  r->TargetTotalText = Ref<engine::ui::Text>(text("Total", "0"));
  GameObject* button = GameObject::Create("WatchAd", nullptr, true);
  r->watchAdButton = Ref<GameObject>(button);
  engine::Runtime::Step();

  // The bonus is reward times pesent with the fraction dropped, and the text ends at reward plus
  // bonus. For 75 at 0.5 that is 37.5, paid as 37, and 75 + 37 = 112 shown.
  struct Case {
    float pesent;
    int reward, earned, shown;
  };
  // The reward the panel shows comes from its owner, never from the text.
  for (const Case c : {Case{1.0f, 150, 150, 300}, Case{2.0f, 100, 200, 300}, Case{0.5f, 75, 37, 112}}) {
    SCOPED_TRACE(c.pesent);
    // Each payout leaves the button hidden, so it is switched on again; otherwise the last check
    // of a round would pass on the state left by the round before.
    button->SetActive(true);
    // A new reward also opens a new bonus. Without this call the second and third cases would pay
    // nothing, just as the repeated CoinRewardWithAnim below does.
    r->SetReward(c.reward);
    // If the granter read its amount back from the text, the first case would pay 9999 and not
    // 150.
    r->TargetText->text("9999");  // a text that lies is not money
    const int before = Money();
    r->CoinRewardWithAnim(c.pesent);
    EXPECT_EQ(Money(), before + c.earned) << "paid at once";
    r->CoinRewardWithAnim(c.pesent);
    EXPECT_EQ(Money(), before + c.earned) << "one bonus per reward";
    // The wait follows animTime, so a longer animation setting does not break the test. The texts
    // are compared only once they have stopped changing.
    engine::Runtime::RunSeconds(anim->animTime + 2.2);
    EXPECT_EQ(r->TargetText->text(), std::to_string(c.shown)) << "the text adds what was earned";
    EXPECT_EQ(r->TargetTotalText->text(), std::to_string(Money())) << "the total is the wallet";
    EXPECT_FALSE(button->activeSelf());
  }
  // Each bonus multiplies the factor by 1 + pesent: 1 x 2 = 2, then 2 x 3 = 6, then 6 x 1.5 = 9.
  // It carries over between rewards, since SetReward does not put it back to x1.
  EXPECT_EQ(r->TargetMultiText->text(), "x9") << "x1, then x2, x6 and x9: the reward's own growth";

  // The cash bonus: paid before anything shows, kept when the panel goes early.
  r->SetReward(40);
  const int before = Money();
  r->CashRewardWithAnim(60);
  EXPECT_EQ(Money(), before + 60);
  // Destroys the panel with its RewardResponses while the animation is still due. The "+N" text
  // survives, because it hangs under the canvas and not under the panel.
  engine::Object::Destroy(panel);
  engine::Runtime::RunSeconds(anim->animTime + 2.0);
  EXPECT_EQ(Money(), before + 60);

  // The plain reward: earned at once with its "+N".
  GameObject* other = GameObject::Create("Other", nullptr, true);
  // This granter has no target texts and no button set, so CoinReward must manage with cashAnim
  // and cashAnimText alone.
  auto* plain = other->AddComponent<RewardResponses>();
  plain->cashAnim = Ref<GameObject>(f.text->gameObject());
  plain->cashAnimText = Ref<engine::ui::Text>(f.text);
  plain->CoinReward(25);
  // Still measured from the value taken before the cash bonus: 60 + 25 = 85.
  EXPECT_EQ(Money(), before + 85);
  EXPECT_EQ(f.text->text(), "+25");
}

TEST_F(RewardsTest, UnlockAnimatePopsBothItemsBackToTheirSize) {
  Garage* g = OpenGarage();
  ASSERT_NE(g->unlockAnimate, nullptr);
  UnlockAnimate* u = g->unlockAnimate.get();
  ASSERT_GE(u->list.size(), 2u);
  // The index counts from 0, so 1 is the second machine. It has to be locked, because the
  // animation belongs to the step towards buying.
  g->BuyCarDragEnd(1);  // car2, still locked
  engine::Runtime::RunFrames(1);
  EXPECT_LT(u->list[1]->localScale().x, 0.9f) << "the second item pops at once";
  engine::Runtime::RunSeconds(0.7);
  // s1 and s2 hold the items' own sizes. Comparing with them and not with 1 keeps the check right
  // for items that are scaled in the scene.
  EXPECT_NEAR(u->list[0]->localScale().x, u->s1.x, 1e-3f);
  EXPECT_NEAR(u->list[1]->localScale().x, u->s2.x, 1e-3f);
}

// ---------------------------------------------------------- unlock panel

TEST_F(RewardsTest, ThePanelOffersWhatTheUnlockKindAllows) {
  // The panel is put together by hand, so the table below tests the choice of roots alone, without
  // a record, a price or an icon.
  GameObject* root = GameObject::Create("Panel", nullptr, true);
  auto* p = root->AddComponent<UnlockTypePanel>();
  auto child = [&](const char* n) {
    GameObject* g = GameObject::Create(n, nullptr, true);
    g->transform()->SetParent(root->transform(), false);
    return Ref<GameObject>(g);
  };
  p->unlockTypesRoot = child("Types");
  p->unlockTypeMaskRoot = child("Mask");
  p->coinUnlockRoot = child("Coin");
  p->coinUnlockMaskRoot = child("CoinMask");
  p->watchUnlockRoot = child("Watch");
  p->watchUnlockMaskRoot = child("WatchMask");
  // In each row exactly one of types and mask is true, as available decides. The kind then picks
  // the options inside: "CoinAndAd" gives coin and watch when available, and coinMask and
  // watchMask when not. An empty kind acts like "CoinAndAd".
  struct Case {
    const char* key;
    bool available;
    bool types, mask, coin, coinMask, watch, watchMask;
  };
  const Case cases[] = {
      {"", true, true, false, true, false, true, false},
      {"Coin", true, true, false, true, false, false, false},
      {"WatchAd", true, true, false, false, false, true, false},
      {"CoinAndAd", true, true, false, true, false, true, false},
      {"Coin", false, false, true, false, true, false, false},
      {"CoinAndAd", false, false, true, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.available ? " available" : " not available"));
    // One panel serves all rows, so every call must also switch off what the row before left on.
    // Going from "CoinAndAd" to the unavailable "Coin" has to clear both open options.
    p->SetUnlockType(c.key, c.available);
    EXPECT_EQ(p->unlockTypesRoot->activeSelf(), c.types);
    EXPECT_EQ(p->unlockTypeMaskRoot->activeSelf(), c.mask);
    EXPECT_EQ(p->coinUnlockRoot->activeSelf(), c.coin);
    EXPECT_EQ(p->coinUnlockMaskRoot->activeSelf(), c.coinMask);
    EXPECT_EQ(p->watchUnlockRoot->activeSelf(), c.watch);
    EXPECT_EQ(p->watchUnlockMaskRoot->activeSelf(), c.watchMask);
  }
  p->SetUnlockAnalyticsAction("Vehicle");
  EXPECT_TRUE(p->coinClickAnalyticsAction && p->watchAdSuccessAnalyticsAction);
  // An empty name must clear all four actions; one left over would report a later unlock under the
  // previous name.
  p->SetUnlockAnalyticsAction("");
  EXPECT_FALSE(p->coinClickAnalyticsAction || p->coinSuccessAnalyticsAction || p->watchAdClickAnalyticsAction ||
               p->watchAdSuccessAnalyticsAction);
}

TEST_F(RewardsTest, AMachineIsBoughtThroughItsUnlockPanelAndShortCoinsLeadToTheShop) {
  Garage* g = OpenGarage();
  ASSERT_NE(g->carUnlockPanel, nullptr);
  UnlockTypePanel* p = g->carUnlockPanel.get();
  // Setting nowCar alone changes only the index. FreashPage then brings the unlock panel in line
  // with the chosen machine, and the checks on p depend on that.
  g->nowCar = 1;
  g->FreashPage();
  auto car2 = Car("car2");
  const int price = car2->unLockItem()->coin();
  EXPECT_TRUE(p->available());
  EXPECT_TRUE(p->coinUnlockRoot->activeInHierarchy() || p->coinUnlockRoot->activeSelf());
  EXPECT_FALSE(p->watchUnlockRoot->activeSelf()) << "a \"Coin\" machine offers no video";
  EXPECT_EQ(p->coinPriceText->text(), std::to_string(price));
  // Short of coins: nothing paid, the question whose Yes opens the shop.
  Profile()->money(price - 1);
  p->UnLockByCashBuy();
  EXPECT_EQ(Money(), price - 1);
  EXPECT_FALSE(car2->isunlcok());
  InfoWindowsCtrl* d = InfoWindowsCtrl::Current();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->info->text(), "Not Enough Money");
  d->OnYes();
  engine::Runtime::RunFrames(2);
  EXPECT_NE(Shop::OpenShop(), nullptr) << "Yes opens the coin shop";
  // Closed before the next purchase, so that the rest of the test works on the garage page again.
  // The true result also confirms that a shop was open.
  EXPECT_TRUE(Shop::CloseIfOpen());
  // Exactly the price: 0 left, owned, the panel's options gone.
  Profile()->money(price);
  // Price minus 1 was refused above and exactly the price is accepted here, which pins the
  // comparison to "at least the price".
  p->UnLockByCashBuy();
  EXPECT_EQ(Money(), 0);
  EXPECT_TRUE(car2->isunlcok());
  EXPECT_FALSE(p->available());
  EXPECT_FALSE(p->unlockTypesRoot->activeSelf());
  // Owned: another press pays nothing.
  Profile()->money(price);
  // The wallet was filled up again first, so only ownership can be the reason for the refusal and
  // not a lack of coins.
  p->UnLockByCashBuy();
  EXPECT_EQ(Money(), price);
}

TEST_F(RewardsTest, ARecordWithoutPriceOrIconIsLoggedOnceAndNothingIsPaid) {
  GameObject* root = GameObject::Create("Panel", nullptr, true);
  auto* p = root->AddComponent<UnlockTypePanel>();
  p->iconImage = Ref<engine::ui::Image>(GameObject::Create("Icon", nullptr, true)->AddComponent<engine::ui::Image>());
  auto bare = std::make_shared<GDEUnLockItemData>("ShopOfferWithoutData");  // no price, no icon
  int unlocked = 0;
  Profile()->money(500);
  engine::LogCapture cap;
  p->SetUnlockType(bare, [&] { ++unlocked; }, true);
  // Every round sets the panel up again and tries to buy. With the first setup that makes four
  // setups and three purchases, yet only two error lines may come out.
  for (int i = 0; i < 3; ++i) {
    p->SetUnlockType(true);
    p->UnLockByCashBuy();
  }
  EXPECT_EQ(unlocked, 0);
  EXPECT_EQ(Money(), 500);
  EXPECT_EQ(cap.Count(engine::LogType::Error), 2) << "one line for the price, one for the icon";
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "\"ShopOfferWithoutData\" has no coin price"));
  // The unlock dialog with such a record offers no coin button, the rest works.
  OpenGarage();
  cap.Clear();
  WatchAdToUnlockItem* w = WatchAdToUnlockItem::AddInfo(Garage::single->gameObject(), "?", bare, "BuyYes", "WatchBuyOk");
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->coinButton->activeSelf());
  EXPECT_TRUE(w->adButton->activeSelf()) << "an empty kind allows a video";
  // The capture was cleared just before, so 0 lines here means that the memory of what was logged
  // outlives the panel that logged it.
  EXPECT_EQ(cap.Count(engine::LogType::Error), 0) << "logged once already";
  // A missing picture path: one line, the screen goes on.
  cap.Clear();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(UnlockTypePanel::GetIcon("Icon/NoSuchPicture"), nullptr);
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1) << testing::PrintToString(cap.Messages(engine::LogType::Error));
}

TEST_F(RewardsTest, AVideoUnlockPaysOutOnceAndNotForAThingUnlockedMeanwhile) {
  OpenGarage();
  // Must come before the press: without a ready video UnLockByWatchAd takes the other way, the
  // dialog checked at the end of this test.
  VideosFill();
  GameObject* root = GameObject::Create("Panel", nullptr, true);
  auto* p = root->AddComponent<UnlockTypePanel>();
  auto record = Main::Sington()->TryGetCustom<GDEUnLockItemData>("WatchAdUnlockWheel");
  ASSERT_NE(record, nullptr);
  int unlocked = 0, listeners = 0;
  // The panel has two outlets for a success, the callback given with the record and this list of
  // listeners. Each must run once per paid-out video.
  p->successAdditionAction.AddListener([&] { ++listeners; });
  p->SetUnlockType(record, [&] { ++unlocked; }, true);
  p->UnLockByWatchAd();
  PlayVideoToItsEnd();
  EXPECT_EQ(unlocked, 1);
  EXPECT_EQ(listeners, 1);
  // No video was started for this report. The first payout must have used up the pending reward,
  // or the count would go to 2.
  SDKManager::Instance()->WatchRewardAdComplete();  // a repeated report
  EXPECT_EQ(unlocked, 1);
  // Unlocked another way while its video plays: the video grants nothing more.
  p->UnLockByWatchAd();
  // Changed after the press and before the video ends, so the payout has to look at availability
  // at that moment and not only when the button was pressed.
  p->SetAvailable(false);
  PlayVideoToItsEnd();
  EXPECT_EQ(unlocked, 1);
  // No video ready: the no-video dialog, nothing unlocked.
  engine::ads::Ads::SetFillOverride(0.0);
  // The fill override is set first, so anything requested after the reset finds no video either.
  engine::ads::Ads::Reset();
  p->SetAvailable(true);
  p->UnLockByWatchAd();
  EXPECT_NE(InfoWindowsCtrl::Current(), nullptr);
  EXPECT_EQ(unlocked, 1);
}

// ---------------------------------------------------------------- shop

TEST_F(RewardsTest, TheShopInTheGarageHidesAndRestoresExactlyWhatItHid) {
  OpenGarage();
  Coins* counter = engine::FindObjectOfType<Coins>();
  ASSERT_NE(counter, nullptr);
  // This button plays two parts: it opens the shop, and the open shop hides it. That makes it the
  // object whose state shows what was hidden and restored.
  GameObject* shopButton = counter->transform()->Find("Button")->gameObject();
  shopButton->GetComponent<engine::ui::Button>()->onClick.Invoke();  // the counter's "+"
  engine::Runtime::RunFrames(2);
  Shop* shop = Shop::OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shopButton->activeSelf());
  EXPECT_FALSE(shop->closeButton->activeSelf()) << "in the garage the garage's back closes it";
  EXPECT_FALSE(shop->coins->activeSelf());
  // The garage's back button closes the shop and stays in the garage.
  EXPECT_TRUE(MainBackButton::OnBackAction(nullptr, "Cover"));
  engine::Runtime::RunFrames(2);
  EXPECT_EQ(Shop::OpenShop(), nullptr);
  // An empty load name shows that the back action was used up by the shop and did not start
  // loading "Cover".
  EXPECT_TRUE(Loading::loadName.empty());
  EXPECT_TRUE(shopButton->activeSelf());
  // Closing twice restores nothing the second time.
  shopButton->SetActive(false);
  // The button was switched off by hand after the first close. If this call restored again, it
  // would come back on; the shop must forget what it hid once it has put it back.
  shop->CloseWindow();
  EXPECT_FALSE(shopButton->activeSelf());
}

TEST_F(RewardsTest, TheShopOutsideTheGarageShowsItsOwnCloseAndCounter) {
  // The same window as in the test before, but with no garage around it. Its own close button and
  // counter must now be on, since nothing else on the screen takes their place.
  engine::SceneManager::LoadScene("Cover");
  engine::Runtime::RunFrames(5);
  Shop* shop = dynamic_cast<Shop*>(GameWindowInterface::OpenWindow(GameWindow::Shop, false));
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->closeButton->activeSelf());
  EXPECT_TRUE(shop->coins->activeSelf());
  shop->Close();
  EXPECT_EQ(Shop::OpenShop(), nullptr);
}

TEST_F(RewardsTest, RemovingAdsInTheShopSwitchesThemOffAndIsSoldOnce) {
  OpenGarage();
  Shop* shop = dynamic_cast<Shop*>(GameWindowInterface::OpenWindow(GameWindow::Shop, false));
  ASSERT_NE(shop, nullptr);
  engine::Runtime::RunFrames(2);
  UnlockTypePanel* offer = nullptr;
  // Inactive panels are searched too, and a panel without a record is skipped before its key is
  // read. The offer is found by key, so its place in the shop does not matter.
  for (auto* p : shop->GetComponentsInChildren<UnlockTypePanel>(true))
    if (p->unLockItem && p->unLockItem->Key() == "removead") offer = p;
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->available());
  EXPECT_NE(offer->iconImage->activeSprite(), nullptr);
  const int price = offer->unLockItem->coin();
  Profile()->money(price);
  offer->UnLockByCashBuy();
  EXPECT_EQ(Money(), 0);
  // The default is 1, so a missing entry reads as "ads on". The check passes only if the purchase
  // really wrote a 0.
  EXPECT_EQ(engine::Prefs::GetInt("IsInterstitialOpen", 1), 0) << "the ads stop";
  EXPECT_EQ(engine::Prefs::GetInt("IsBannerOpen", 1), 0);
  EXPECT_EQ(offer->unLockItem->goodcount(), 0);
  EXPECT_FALSE(offer->available());
  EXPECT_TRUE(offer->unlockTypeMaskRoot->activeSelf()) << "shown as done";
  Profile()->money(price);
  offer->UnLockByCashBuy();
  EXPECT_EQ(Money(), price) << "sold once";
}

TEST_F(RewardsTest, TheUnlockDialogsVideoButtonFollowsReadiness) {
  OpenGarage();
  auto record = Main::Sington()->TryGetCustom<GDEUnLockItemData>("UnlockImageType5");  // "CoinAndAd"
  // A "CoinAndAd" record is used so that both buttons show. Readiness then only decides which of
  // the two texts is on, one at a time.
  WatchAdToUnlockItem* w = WatchAdToUnlockItem::AddInfo(Garage::single->gameObject(), "?", record, "BuyYes", "WatchBuyOk");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->coinButton->activeSelf());
  EXPECT_TRUE(w->adButton->activeSelf());
  engine::Runtime::RunFrames(2);
  EXPECT_FALSE(w->watchAdText->activeSelf());
  EXPECT_TRUE(w->noAdText->activeSelf());
  VideosFill();
  EXPECT_TRUE(w->watchAdText->activeSelf());
  EXPECT_FALSE(w->noAdText->activeSelf());
}

// ------------------------------------------------------------- item list

TEST_F(RewardsTest, TheQuickBuyListBuildsOnceAndBuysPaintsOnlyAsTheirKindAllows) {
  Garage* g = OpenGarage();
  ASSERT_NE(g->paintList, nullptr);
  ItemListCtrl* l = g->paintList.get();
  const auto paints = g->GetPainList();
  ASSERT_EQ(l->itemlist.size(), paints.size());
  // Building again only reloads: no second set of entries.
  const int children = l->plane->childCount();
  // Called directly and then, through FreashPage, by way of the normal page refresh; neither may
  // add entries to the plane.
  l->CreatList(paints);
  g->FreashPage();
  EXPECT_EQ(l->plane->childCount(), children);
  // Entry i stands i steps of offectDistance.y from startpos, so the third entry, index 2, is two
  // steps away.
  EXPECT_NEAR(l->list[2]->rectTransform()->anchoredPosition().y - l->startpos.y, 2 * l->offectDistance.y, 1e-3f);
  // An item not in the list clicks the first entry.
  l->DefaultOnCilic(Item("car2_Paint2"));
  EXPECT_TRUE(l->itemlist[0]->SelectImage->enabled());
  EXPECT_FALSE(l->itemlist[1]->SelectImage->enabled());

  // Returns the first entry of that kind that is still locked, as an owned paint would make the
  // purchase checks empty. It gives null when there is none, so callers assert before using it.
  auto entryOf = [&](const char* kind) -> ItemBuyButton* {
    for (auto& r : l->itemlist)
      if (r->data && !r->data->isunlcok() && UnlockTypePanel::KindKey(r->data->unLockItem()) == kind) return r.get();
    return nullptr;
  };
  // A video-only paint is not sold for coins, whatever its price says.
  ItemBuyButton* video = entryOf("WatchAd");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->needmoney->text(), "AD");
  video->OnClick(true);
  EXPECT_FALSE(video->buyUnlcokButton->coinButton->activeSelf());
  const int before = Money();
  // Called directly although the coin button is hidden, because the refusal has to sit in the
  // purchase itself and not only in what the dialog shows.
  video->BuyYes();
  EXPECT_FALSE(video->data->isunlcok());
  EXPECT_EQ(Money(), before);
  // A coin paint: short, refused; with exactly the price, 0 left and unlocked in white.
  ItemBuyButton* coin = entryOf("Coin");
  ASSERT_NE(coin, nullptr);
  const int price = coin->data->unLockItem()->coin();
  coin->OnClick(true);
  EXPECT_TRUE(coin->buyUnlcokButton->coinButton->activeSelf());
  EXPECT_EQ(coin->buyUnlcokButton->MoneyText->text(), std::to_string(price));
  Profile()->money(price - 1);
  coin->buyUnlcokButton->BuyItem();
  EXPECT_FALSE(coin->data->isunlcok());
  EXPECT_EQ(Money(), price - 1);
  Profile()->money(price);
  // No new OnClick is needed after the refusal: the dialog still holds the same entry, and the
  // second press buys it once the coins are there.
  coin->buyUnlcokButton->BuyItem();
  EXPECT_TRUE(coin->data->isunlcok());
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(coin->button->color(), engine::Color(1, 1, 1, 1));
  EXPECT_FALSE(coin->carlock->gameObject()->activeSelf());
  // Read straight from the stored settings under the item's key plus "_isunlcok", not from the
  // record in memory, so an unlock that was never written would be caught.
  EXPECT_TRUE(engine::Prefs::GetInt(coin->data->Key() + "_isunlcok", 0) != 0) << "saved at once";
}
