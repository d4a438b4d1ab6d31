// The lottery: its draw table and weighted, forced and backup prizes, the
// three movers and the lamps, and the shipped daily spin window with every
// prize kind granted once and the free spin used once.
#include <map>

#include "GarageFixture.h"

#include "core/TimeManager.h"
#include "engine/core/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Selectable.h"
#include "garage/Fuel.h"
#include "garage/Lottery.h"
#include "garage/LotteryMovers.h"
#include "garage/LotteryReward.h"
#include "services/SDKManager.h"
#include "ui/Panels/ItemsTipW.h"

using engine::GameObject;
using engine::Runtime;
using ViewData = LotteryBaseElement::ViewData;

namespace {

class LotteryTest : public GarageFixture {
 protected:
  // A prize record of its own (not in the game data), with a stock.
  static std::shared_ptr<GDEUnLockItemData> Prize(const std::string& key, int stock) {
    auto u = std::make_shared<GDEUnLockItemData>(key);
    u->goodcount(stock);
    return u;
  }
  static ViewData::Ptr Data(const std::string& key, float weight, std::shared_ptr<GDEUnLockItemData> prize,
                            int forcedAt = -1, const std::string& backup = "") {
    auto d = std::make_shared<ViewData>();
    d->key = key;
    d->probability = weight;
    d->repeatbility = forcedAt;
    d->unLockItem = std::move(prize);
    d->backupUnlockItemKey = backup;
    return d;
  }
  // A bare lottery with no cells of its own (the draw needs none).
  template <class L = LotteryBaseControl>
  static L* Lottery(const std::vector<ViewData::Ptr>& datas) {
    auto* l = GameObject::Create("Lottery")->AddComponent<L>();
    l->SetDatas(datas);
    return l;
  }
  // The daily spin window, pushed on the garage's stack.
  LotteryReward* OpenSpin() {
    OpenGarage(180);  // past the start: the first spin window opens by itself
    auto* w = Stack()->GetWidget(Tavrin::Widget::WidgetName::SpinPrizeWheelPanel);
    if (!w) w = Stack()->Push(Tavrin::Widget::WidgetName::SpinPrizeWheelPanel, true, true, false, false, true);
    Runtime::RunFrames(3);
    return w ? w->GetComponent<LotteryReward>() : nullptr;
  }
  // Runs a forced spin to its reward.
  static void SpinTo(LotteryReward* r, int cell) {
    ASSERT_TRUE(r->StartAction(cell));
    Runtime::RunUntil([r] { return !r->lottery->busy(); }, 2000);
  }
  static int CellOf(LotteryReward* r, const std::string& key) {
    for (int i = 0; i < static_cast<int>(r->viewDatas.size()); ++i)
      if (r->viewDatas[static_cast<std::size_t>(i)]->key == key) return i;
    return -1;
  }
};

}  // namespace

TEST_F(LotteryTest, TheDrawTableNormalisesWeightsAndTheDrawNeverLeavesIt) {
  auto* l = Lottery({Data("a", 1, Prize("pa", -1)), Data("b", 3, Prize("pb", -1)), Data("c", 0, Prize("pc", -1))});
  ASSERT_EQ(l->actionRateList.size(), 3u);
  EXPECT_EQ(l->actionRateList[0], glm::vec3(0, 0.25f, 0.25f));
  EXPECT_EQ(l->actionRateList[1], glm::vec3(0.25f, 1, 0.75f));
  EXPECT_EQ(l->actionRateList[2], glm::vec3(1, 1, 0));
  // r is drawn in [0, 1): the top of the range still names the last cell with a weight.
  EXPECT_EQ(l->IndexForDraw(0.0), 0);
  EXPECT_EQ(l->IndexForDraw(0.25), 1);
  EXPECT_EQ(l->IndexForDraw(std::nextafter(1.0, 0.0)), 1);
  // Over many seeded draws the frequencies follow the weights; the weightless cell never wins.
  engine::Random::InitState(1234);
  std::map<int, int> wins;
  const int n = 20000;
  for (int i = 0; i < n; ++i) ++wins[l->GetRandomActionListIndex()];
  EXPECT_NEAR(wins[0] / double(n), 0.25, 0.015);
  EXPECT_NEAR(wins[1] / double(n), 0.75, 0.015);
  EXPECT_EQ(wins[2] + wins[-1], 0);
}

TEST_F(LotteryTest, TheForcedPrizeOfTheRewardCountWinsEveryDraw) {
  engine::Prefs::SetInt("HasGetRewardIndex", 2);
  auto* l = Lottery({Data("a", 4, Prize("pa", -1)), Data("b", 5, Prize("pb", -1), 2), Data("c", 1, Prize("pc", -1), 2)});
  EXPECT_EQ(l->actionRateList[0], glm::vec3(0));
  EXPECT_EQ(l->actionRateList[1], glm::vec3(0, 1, 1));
  EXPECT_EQ(l->actionRateList[2], glm::vec3(1, 1, 0));
  engine::Random::InitState(7);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(l->GetRandomActionListIndex(), 1);
  // At another count the weights draw again.
  engine::Prefs::SetInt("HasGetRewardIndex", 3);
  l->FreshProbabilityList();
  EXPECT_EQ(l->actionRateList[0], glm::vec3(0, 0.4f, 0.4f));
}

TEST_F(LotteryTest, AnExhaustedPrizeFallsBackOnceToItsBackupAndThenCannotBeWon) {
  // The backup is a record of the game data with stock left.
  auto backup = Main::Sington()->TryGetCustom<GDEUnLockItemData>("LotteryRewardCoin3");
  ASSERT_TRUE(backup);
  auto sold = Prize("soldOut", 0);
  auto own = Prize("ownBackup", 0);
  auto* l = Lottery({Data("toBackup", 2, sold, -1, "LotteryRewardCoin3"), Data("sameKey", 2, own, -1, "ownBackup"),
                     Data("live", 2, Prize("live", -1))});
  EXPECT_EQ(l->viewDatas[0]->unLockItem, backup);
  EXPECT_TRUE(l->CheckAvailable(l->viewDatas[0]));
  EXPECT_FLOAT_EQ(l->viewDatas[0]->probability, 2);
  // A backup key equal to the prize's own: no switch, the cell is out.
  EXPECT_EQ(l->viewDatas[1]->unLockItem, own);
  EXPECT_FLOAT_EQ(l->viewDatas[1]->probability, 0);
  // The backup sold out too: out for good, its weight stays 0 when stock comes back.
  backup->goodcount(0);
  l->CheckAvailable();
  EXPECT_FLOAT_EQ(l->viewDatas[0]->probability, 0);
  backup->goodcount(-1);
  l->FreshProbabilityList();
  EXPECT_EQ(l->actionRateList[0].z, 0.0f);
  EXPECT_EQ(l->actionRateList[2], glm::vec3(0, 1, 1));
}

TEST_F(LotteryTest, BadRecordsAreOneErrorNamingTheRecordAndNeverSpinOrGrant) {
  struct Case {
    const char* what;
    std::vector<ViewData::Ptr> datas;
    const char* logged;
  };
  std::vector<Case> cases = {
      {"every weight 0", {Data("w0a", 0, Prize("p1", -1)), Data("w0b", 0, Prize("p2", -1))}, "w0a, w0b"},
      {"missing backup", {Data("noBackup", 3, Prize("gone", 0), -1, "NoSuchUnlock")}, "noBackup"},
      {"forced weight 0", {Data("f", 0, Prize("p3", -1), 0), Data("g", 5, Prize("p4", -1))}, "no prize can be won"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture cap;
    auto* l = Lottery(c.datas);
    int starts = 0, rewards = 0;
    l->callbackEvents.startEvent.AddListener([&] { ++starts; });
    l->callbackEvents.rewardItemEvent.AddListener([&](LotteryBaseElement*) { ++rewards; });
    EXPECT_FALSE(l->StartAction(-1));
    Runtime::RunSeconds(2);
    EXPECT_EQ(starts + rewards, 0);
    EXPECT_FALSE(l->inAction());
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, c.logged)) << (cap.Entries().empty() ? "" : cap.Entries()[0].message);
  }
  // A record that names no prize, and a negative weight, name the record and take the cell out.
  engine::LogCapture cap;
  auto noPrize = std::make_shared<GDELotteryData>("BrokenPrize");
  ViewData d;
  d.SetViewData(noPrize);
  EXPECT_FALSE(d.unLockItem);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "\"BrokenPrize\" names no unlock record"));
  auto negative = Main::Sington()->TryGetCustom<GDELotteryData>("Lottery1");
  negative->probability(-4);
  ViewData n;
  n.SetViewData(negative);
  EXPECT_FLOAT_EQ(n.probability, 0);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "\"Lottery1\" has the negative weight"));
  // A forced cell that is not there is refused too.
  auto* l = Lottery({Data("a", 1, Prize("pa", -1))});
  EXPECT_FALSE(l->StartAction(3));
  EXPECT_FALSE(l->inAction());
}

TEST_F(LotteryTest, TheWheelStopsWithItsTargetUnderThePointerAndEveryAngleNamesACell) {
  std::vector<ViewData::Ptr> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back(Data("c" + std::to_string(i), 1, Prize("p", -1)));
  auto* w = Lottery<LotteryWheelControl>(twelve);
  EXPECT_FLOAT_EQ(w->elementAngleValue, 30);
  EXPECT_FLOAT_EQ(w->StopAngle(5), 870);
  EXPECT_EQ(w->IndexAtAngle(870), 5);
  for (int t = 0; t < 12; ++t) EXPECT_EQ(w->IndexAtAngle(w->StopAngle(t)), t) << t;
  // 719.999 degrees is cell 0 again, not a thirteenth cell; halves go to the even sector.
  EXPECT_EQ(w->IndexAtAngle(719.999f), 0);
  EXPECT_EQ(w->IndexAtAngle(75), 2);
  EXPECT_EQ(w->IndexAtAngle(105), 4);
  EXPECT_EQ(w->IndexAtAngle(-15), 0);
  twelve.resize(7);
  w->SetDatas(twelve);
  EXPECT_FLOAT_EQ(w->elementAngleValue, 51);
}

TEST_F(LotteryTest, TheReelLaysOutItsLimitsAndEndsOnTheTarget) {
  auto* root = GameObject::Create("Reel");
  auto* row = GameObject::Create("Row");
  row->transform()->SetParent(root->transform(), false);
  auto* pivot = GameObject::Create("Pointer");
  pivot->transform()->SetParent(root->transform(), false);
  auto* lo = GameObject::Create("Min");
  lo->transform()->SetParent(root->transform(), false);
  auto* hi = GameObject::Create("Max");
  hi->transform()->SetParent(root->transform(), false);
  auto* cell = GameObject::Create("Cell");
  cell->transform()->SetParent(row->transform(), false);
  auto* reel = root->AddComponent<LotteryAxisMoveControl>();
  reel->itemsParent = engine::Ref<engine::Transform>(row->transform());
  reel->itemPrefab = engine::Ref<LotteryBaseElement>(cell->AddComponent<LotteryAxisMoveElement>());
  reel->axisMoveRoot = engine::Ref<engine::Transform>(row->transform());
  reel->centerPivot = engine::Ref<engine::Transform>(pivot->transform());
  reel->minLimit = engine::Ref<engine::Transform>(lo->transform());
  reel->maxLimit = engine::Ref<engine::Transform>(hi->transform());
  Runtime::RunFrames(1);
  std::vector<ViewData::Ptr> eight;
  for (int i = 0; i < 8; ++i) eight.push_back(Data("c" + std::to_string(i), 1, Prize("p", -1)));
  reel->SetDatas(eight);
  EXPECT_FLOAT_EQ(lo->transform()->localPosition().x, -600);
  EXPECT_FLOAT_EQ(hi->transform()->localPosition().x, 600);
  // Cell 5 under the pointer, then a spin to cell 3.
  row->transform()->localPosition({-5 * 200.0f, 0, 0});
  Runtime::RunFrames(2);
  ASSERT_EQ(reel->GetCurrentPointElementIndex(), 5);
  int rewarded = -1;
  reel->callbackEvents.rewardItemEvent.AddListener([&](LotteryBaseElement* c) { rewarded = c ? reel->CellAt(3) == c : -1; });
  ASSERT_TRUE(reel->StartAction(3));
  Runtime::RunSeconds(reel->duration + reel->delayInvokeRewardTime + 0.3);
  EXPECT_FLOAT_EQ(row->transform()->localPosition().x, -(3 + 16) * 200.0f);
  EXPECT_EQ(reel->GetCurrentPointElementIndex(), 3);
  EXPECT_EQ(rewarded, 1);
  // Every cell stays inside the wrap band around the pointer.
  for (auto& c : reel->items) EXPECT_LE(std::fabs(c->transform()->position().x - pivot->transform()->position().x), 800.1f);
}

TEST_F(LotteryTest, TheFrameHopsFromItsCellRoundToTheTargetSkippingOneOutCell) {
  auto* root = GameObject::Create("Frame");
  auto* cells = GameObject::Create("Cells");
  cells->transform()->SetParent(root->transform(), false);
  auto* tmpl = GameObject::Create("Cell");
  tmpl->transform()->SetParent(cells->transform(), false);
  auto* mark = GameObject::Create("Highlight");
  mark->transform()->SetParent(root->transform(), false);
  auto* frame = root->AddComponent<LotteryFrameMoveControl>();
  frame->itemsParent = engine::Ref<engine::Transform>(cells->transform());
  frame->itemPrefab = engine::Ref<LotteryBaseElement>(tmpl->AddComponent<LotteryFrameMoveElement>());
  frame->frameCanvasGroup = engine::Ref<engine::ui::CanvasGroup>(mark->AddComponent<engine::ui::CanvasGroup>());
  for (int i = 0; i < 6; ++i) {
    auto* p = GameObject::Create("Place");
    p->transform()->SetParent(root->transform(), false);
    p->transform()->localPosition({100.0f * i, 0, 0});
    frame->itemPositions.emplace_back(p->transform());
  }
  Runtime::RunFrames(1);
  std::vector<ViewData::Ptr> six;
  for (int i = 0; i < 6; ++i) six.push_back(Data("c" + std::to_string(i), 1, Prize("p", -1)));
  frame->SetDatas(six);
  mark->transform()->position(frame->CellAt(4)->transform()->position());
  std::vector<int> hops;
  frame->callbackEvents.knotItemEvent.AddListener([&](LotteryBaseElement* c) {
    for (int i = 0; i < 6; ++i)
      if (frame->CellAt(i) == c) hops.push_back(i);
  });
  ASSERT_TRUE(frame->StartAction(2));
  EXPECT_EQ(frame->targetValue, 14);
  Runtime::RunUntil([&] { return !frame->busy(); }, 20000);
  EXPECT_EQ(hops.size(), 10u);
  EXPECT_EQ(hops.back(), 2);
  EXPECT_EQ(frame->GetCurrentPointElementIndex(), 2);
  // With cell 3 out, the hop from cell 2 goes to cell 4.
  frame->CellAt(3)->SetAvailable(false);
  hops.clear();
  ASSERT_TRUE(frame->StartAction(5));
  Runtime::RunUntil([&] { return !frame->busy(); }, 20000);
  ASSERT_GE(hops.size(), 2u);
  EXPECT_EQ(hops[0], 4);
}

TEST_F(LotteryTest, TheLampPatternsLightTheRightLamps) {
  auto* ring = GameObject::Create("Lamps")->AddComponent<FlashLightControl>();
  for (int i = 0; i < 10; ++i) ring->lightItems.emplace_back(GameObject::Create("Lamp")->AddComponent<FlashLight>());
  auto lit = [&] {
    std::vector<int> on;
    for (int i = 0; i < static_cast<int>(ring->lightItems.size()); ++i)
      if (ring->lightItems[static_cast<std::size_t>(i)]->lit) on.push_back(i);
    return on;
  };
  ring->lightState = FlashLightControl::LightState::RuningHorseLamp;
  ring->horseLampCount = 3;
  ring->nowIndex = 9;
  ring->FreshState();
  EXPECT_EQ(lit(), (std::vector<int>{0, 1, 9}));
  ring->horseLampCount = 0;
  ring->FreshState();
  EXPECT_EQ(lit(), (std::vector<int>{9}));
  ring->lightState = FlashLightControl::LightState::Normal;
  ring->nowIndex = 0;
  ring->ChangeState();
  EXPECT_EQ(lit(), (std::vector<int>{1, 3, 5, 7, 9}));
  ring->lightItems.resize(1);
  ring->lightState = FlashLightControl::LightState::RuningHorseLamp;
  ring->horseLampCount = 3;
  ring->nowIndex = 0;
  ring->FreshState();
  EXPECT_TRUE(lit().empty());
}

TEST_F(LotteryTest, TheGarageOpensTheSpinOnceAndTheFreeSpinCannotRepeat) {
  LotteryReward* r = OpenSpin();
  ASSERT_TRUE(r);
  EXPECT_TRUE(DailyLotteryReward::HasOpenSpinPanel());
  ASSERT_EQ(r->viewDatas.size(), 18u);
  EXPECT_EQ(r->lottery->items.size(), 18u);
  auto* daily = r->GetComponent<DailyLotteryReward>();
  ASSERT_TRUE(daily && daily->normalButton);
  EXPECT_TRUE(daily->normalButton->activeSelf());
  // The events of a spin, in order: start, pointed cells, then the reward of the target.
  std::vector<std::string> events;
  r->lottery->callbackEvents.startEvent.AddListener([&] { events.push_back("start"); });
  r->lottery->callbackEvents.knotItemEvent.AddListener([&](LotteryBaseElement*) {
    if (events.back() != "knot") events.push_back("knot");
  });
  r->lottery->callbackEvents.rewardItemEvent.AddListener([&](LotteryBaseElement* c) {
    events.push_back("reward " + (c ? c->data->key : std::string("none")));
  });
  daily->DailyNormalSpinButtonClick();
  // A second press while it turns, and one between its stop and its reward, start nothing.
  Runtime::RunFrames(10);
  daily->DailyNormalSpinButtonClick();
  Runtime::RunUntil([r] { return !r->lottery->inAction(); }, 2000);
  daily->DailyNormalSpinButtonClick();
  Runtime::RunUntil([r] { return !r->lottery->busy(); }, 2000);
  // The first prize is forced: the truck vinyl of "Lottery13".
  EXPECT_EQ(events, (std::vector<std::string>{"start", "knot", "reward Lottery13"}));
  auto* wheel = dynamic_cast<LotteryWheelControl*>(r->lottery.get());
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->GetCurrentPointElementIndex(), CellOf(r, "Lottery13"));
  EXPECT_TRUE(Item("car1_Image2")->isunlcok());
  EXPECT_EQ(Item("car1_Image2")->unLockItem()->goodcount(), 0);
  EXPECT_TRUE(DailyLotteryReward::HasGetFirstFreeSpin());
  EXPECT_EQ(DailyLotteryReward::HasGotRewardIndex(), 1);
  EXPECT_TRUE(DailyLotteryReward::HasUsedNormalSpin());
  EXPECT_FALSE(daily->normalButton->activeSelf());
  EXPECT_TRUE(r->watchaAdButton->activeSelf());
  EXPECT_TRUE(Stack()->GetWidget(Tavrin::Widget::WidgetName::OutletsTipPanel));
  // The sold-out vinyl now shows its backup coin pack.
  EXPECT_EQ(r->viewDatas[static_cast<std::size_t>(CellOf(r, "Lottery13"))]->unLockItem->Key(), "LotteryRewardCoin10");
  // The free spin is gone: its button starts nothing.
  daily->DailyNormalSpinButtonClick();
  Runtime::RunFrames(5);
  EXPECT_FALSE(r->lottery->inAction());
  // A later garage visit does not open the spin again.
  Stack()->Pop(false);
  Runtime::RunSeconds(1);
  OpenGarage(180);
  EXPECT_FALSE(Stack()->GetWidget(Tavrin::Widget::WidgetName::SpinPrizeWheelPanel));
}

TEST_F(LotteryTest, EachPrizeKindIsGrantedOnceAsItsKindSays) {
  LotteryReward* r = OpenSpin();
  ASSERT_TRUE(r);
  engine::Prefs::SetInt("HasGetRewardIndex", 5);  // past the forced first prize
  auto user = Profile();

  // Coins: paid when the tip finishes, not before.
  user->money(0);
  SpinTo(r, CellOf(r, "Lottery3"));  // 50 coins
  EXPECT_EQ(user->money(), 0);
  Runtime::RunSeconds(8);
  EXPECT_EQ(user->money(), 50);

  // The machine: unlocked, one of its stock taken, the garage page redrawn.
  auto loader2 = Car("loader2");
  ASSERT_FALSE(loader2->isunlcok());
  SpinTo(r, CellOf(r, "Lottery9"));
  EXPECT_TRUE(loader2->isunlcok());
  EXPECT_EQ(loader2->unLockItem()->goodcount(), 0);
  Runtime::RunSeconds(8);

  // No more ads: the network ads go off for good and the prize is sold out.
  ASSERT_TRUE(SDKManager::Instance()->isPellixInterstitialOpen);
  SpinTo(r, CellOf(r, "Lottery8"));
  EXPECT_FALSE(SDKManager::Instance()->isPellixInterstitialOpen);
  EXPECT_FALSE(SDKManager::Instance()->isPellixBannerOpen);
  EXPECT_EQ(Main::Sington()->TryGetCustom<GDEUnLockItemData>("removead")->goodcount(), 0);
  EXPECT_EQ(r->viewDatas[static_cast<std::size_t>(CellOf(r, "Lottery8"))]->unLockItem->Key(), "LotteryRewardCoin9");
  Runtime::RunSeconds(8);

  // Fuel: its units, capped at the tank.
  user->gameOil(user->MaxOil() - 20);
  SpinTo(r, CellOf(r, "Lottery7"));
  EXPECT_FLOAT_EQ(user->gameOil(), user->MaxOil());
  Runtime::RunSeconds(8);

  // The paint: unlocked and sold out.
  SpinTo(r, CellOf(r, "Lottery12"));
  EXPECT_TRUE(Item("car1_Paint5")->isunlcok());
  Runtime::RunSeconds(8);

  // Nothing: only its dialog; another spin: its dialog and a spin of its own 1.5 s later.
  const int money = user->money();
  SpinTo(r, CellOf(r, "Lottery11"));
  EXPECT_TRUE(r->claimDialog->gameObject()->activeSelf());
  r->claimDialog->OnClaim();
  EXPECT_EQ(user->money(), money);
  SpinTo(r, CellOf(r, "Lottery10"));
  Runtime::RunSeconds(1.6);
  EXPECT_TRUE(r->lottery->inAction());
  Runtime::RunUntil([r] { return !r->lottery->busy(); }, 2000);
  // Every prize counted once.
  EXPECT_GE(DailyLotteryReward::HasGotRewardIndex(), 5 + 8);
}
