// Buying, upgrading and trying on in the shipped garage, with their coin
// checks and the faults of a plain reading in their sound form.
#include "GarageFixture.h"

#include "engine/ui/Selectable.h"
#include "garage/ItemCarousels.h"
#include "garage/WatchAdToUnlockItem.h"
#include "ui/Kit/Buttons.h"

namespace {

void Click(ThreeStateButton* b) { b->_button->onClick.Invoke(); }

ItemView* CellOf(ItemViewControl* c, const std::string& key) {
  for (ItemView* v : c->VisibleCells())
    if (v && v->_data && v->_data->Key() == key) return v;
  return nullptr;
}

}  // namespace

TEST_F(GarageFixture, TheMachinesButtonTogglesBetweenTheMachinePageAndTheCustomisingTabs) {
  Garage* g = OpenGarage();
  ASSERT_TRUE(g->buyCarButton->IsChoosed());
  Click(g->buyCarButton.get());
  engine::Runtime::RunFrames(5);
  EXPECT_FALSE(g->buyCarButton->IsChoosed());
  Click(g->paintButton.get());
  engine::Runtime::RunFrames(30);
  EXPECT_TRUE(g->paintButton->IsChoosed());
  EXPECT_FALSE(g->upgredeButton->IsChoosed());
}


TEST_F(GarageFixture, BuyingAndUpgradingPayOnlyWhatTheWalletHoldsAndStopAtLevelTen) {
  Garage* g = OpenGarage();
  auto user = Profile();
  auto car1 = Car("car1");
  // Upgrade with exactly the price leaves 0 coins; short of coins nothing changes.
  user->money(car1->upDateMoney());
  g->UpgradeYes();
  EXPECT_EQ(user->money(), 0);
  EXPECT_EQ(car1->nowLevel(), 1);
  EXPECT_EQ(engine::Prefs::GetInt("car1_nowLevel", -1), 1);
  g->UpgradeYes();
  EXPECT_EQ(car1->nowLevel(), 1);
  EXPECT_EQ(user->money(), 0);
  // Level 10 is the top: no step beyond it, no coins taken, MAX shown.
  user->money(100000);
  for (int i = 0; i < 15; ++i) g->UpgradeYes();
  EXPECT_EQ(car1->nowLevel(), 10);
  EXPECT_EQ(user->money(), 100000 - 9 * car1->upDateMoney());
  EXPECT_EQ(g->levelInfo->text(), "<color=green>MAX</color>");
  EXPECT_FLOAT_EQ(g->imageFill->fillAmount(), 1.0f);
  // A locked machine: refused when short, bought with its price.
  g->nowCar = 1;  // car2
  g->FreashPage();
  auto car2 = Car("car2");
  ASSERT_FALSE(car2->isunlcok());
  EXPECT_TRUE(g->cashBuyCarButton->activeSelf());
  const int price = car2->unLockItem()->coin();
  user->money(price - 1);
  g->BuyCarYes();
  EXPECT_FALSE(car2->isunlcok());
  EXPECT_EQ(user->money(), price - 1);
  g->UpgradeYes();  // not owned: no upgrade either
  EXPECT_EQ(car2->nowLevel(), 0);
  user->money(price);
  g->BuyCarYes();
  EXPECT_TRUE(car2->isunlcok());
  EXPECT_EQ(user->money(), 0);
  EXPECT_FALSE(g->cashBuyCarButton->activeSelf());
}

TEST_F(GarageFixture, UpgradeTextsShowTheNextLevelAndTheStatsBarsTheirShare) {
  Garage* g = OpenGarage();
  auto car1 = Car("car1");
  car1->nowLevel(9);
  g->FreashPage();
  EXPECT_EQ(g->levelInfo->text(), "9-><color=orange>10</color>");
  EXPECT_EQ(g->handingInfo->text(), "33.5-><color=orange>35</color>");
  EXPECT_FLOAT_EQ(g->imageFill->fillAmount(), 0.9f);
  EXPECT_FLOAT_EQ(g->speedLevel->value(), (80.0f + 18.0f) / 100.0f);
  EXPECT_FLOAT_EQ(g->speedMaxLevel->value(), 1.0f);
}

TEST_F(GarageFixture, ALockedItemIsTriedOnAndTakenBackWhenAnotherTabOpens) {
  Garage* g = OpenGarage();
  Click(g->buyCarButton.get());
  Click(g->paintButton.get());
  engine::Runtime::RunFrames(40);
  auto car1 = Car("car1");
  ItemView* red = CellOf(g->paintItemControl.get(), "car1_Paint2");
  ASSERT_NE(red, nullptr);
  red->OnClick_Jump();
  engine::Runtime::RunFrames(150);
  // Tried on: applied, not kept as the last owned choice; the unlock dialog asks.
  EXPECT_EQ(car1->nowpaint()->Key(), "car1_Paint2");
  EXPECT_EQ(car1->temppaint()->Key(), "car1_Paint1");
  EXPECT_TRUE(WatchAdToUnlockItem::IsOpen());
  Click(g->wheelButton.get());
  engine::Runtime::RunFrames(5);
  EXPECT_EQ(car1->nowpaint()->Key(), "car1_Paint1");
  EXPECT_EQ(car1->nowwheel()->Key(), "car1_Wheel1");
  EXPECT_FALSE(WatchAdToUnlockItem::IsOpen());
}

TEST_F(GarageFixture, CoinAnswerOfTheUnlockDialogBuysTheItemAndKeepsIt) {
  Garage* g = OpenGarage();
  Click(g->buyCarButton.get());
  Click(g->paintButton.get());
  engine::Runtime::RunFrames(40);
  auto user = Profile();
  auto car1 = Car("car1");
  auto paint = Item("car1_Paint2");
  ItemView* red = CellOf(g->paintItemControl.get(), "car1_Paint2");
  ASSERT_NE(red, nullptr);
  // Short of coins: the tip, nothing paid or unlocked.
  user->money(paint->unLockItem()->coin() - 1);
  red->BuyYes();
  EXPECT_FALSE(paint->isunlcok());
  EXPECT_EQ(user->money(), paint->unLockItem()->coin() - 1);
  user->money(paint->unLockItem()->coin());
  red->OnClick();
  ASSERT_TRUE(WatchAdToUnlockItem::IsOpen());
  WatchAdToUnlockItem::current->OnCoinClick();
  engine::Runtime::RunFrames(2);
  EXPECT_TRUE(paint->isunlcok());
  EXPECT_EQ(user->money(), 0);
  EXPECT_EQ(car1->nowpaint()->Key(), "car1_Paint2");
  EXPECT_EQ(car1->temppaint()->Key(), "car1_Paint2");
  // The unlimited shared stock stays unlimited.
  EXPECT_EQ(paint->unLockItem()->goodcount(), -1);
  // A "Coin" item opens the dialog too, and a lottery prize of stock 1 is sold once.
  auto vinyl = Item("car1_Image2");
  ASSERT_EQ(vinyl->unLockItem()->goodcount(), 1);
  Click(g->vinylsButton.get());
  engine::Runtime::RunFrames(40);
  g->vinylsControl->JumpTo(vinyl);
  engine::Runtime::RunFrames(40);
  ItemView* v = CellOf(g->vinylsControl.get(), "car1_Image2");
  ASSERT_NE(v, nullptr);
  user->money(1000);
  v->BuyYes();
  EXPECT_TRUE(vinyl->isunlcok());
  EXPECT_EQ(vinyl->unLockItem()->goodcount(), 0);
}

TEST_F(GarageFixture, PlayWritesOnlyOwnedMachinesAndRevertsTryOns) {
  Garage* g = OpenGarage();
  auto user = Profile();
  g->nowCar = 2;  // car3, not bought
  Car("car1")->nowpaint(Item("car1_Paint3"));  // a locked paint left applied
  g->Play();
  EXPECT_EQ(user->nowcar(), "car1");
  EXPECT_EQ(g->nowCar, 0);
  EXPECT_EQ(Car("car1")->nowpaint()->Key(), "car1_Paint1");
  Car("car2")->isunlcok(true);
  g->nowCar = 1;
  g->Play();
  EXPECT_EQ(user->nowcar(), "car2");
}

TEST_F(GarageFixture, IndicesOutsideTheShownListsAreIgnored) {
  Garage* g = OpenGarage();
  const int before = g->nowCar;
  g->BuyCarDragEnd(-1);
  g->BuyCarDragEnd(99);
  g->PaintDragEnd(-1);
  g->WheelDragEnd(42);
  g->VinylsDragEnd(-1);
  EXPECT_EQ(g->nowCar, before);
}

TEST_F(GarageFixture, ASavedMachineKeyOfTheWrongKindFallsBackToTheFirstWithOneError) {
  Profile()->nowcar("loader2");  // a machine, but no truck
  engine::LogCapture cap;
  Garage* g = OpenGarage();
  EXPECT_EQ(g->nowCar, 0);
  int errors = 0;
  for (auto& m : cap.Messages(engine::LogType::Error)) errors += m.find("is not a truck") != std::string::npos;
  EXPECT_EQ(errors, 1);
}
