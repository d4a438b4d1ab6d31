// The stack's panels on their templates: the top bar's buttons, the shop
// panels under and without a top bar, and the photo panel's time scale.
#include "WidgetStackFixture.h"
#include "core/TimeManager.h"
#include "engine/runtime/Resources.h"
#include "services/album/MobileScreenshotManager.h"
#include "services/album/MobileScreenshotScrollView.h"
#include "ui/Panels/PanelShells.h"
#include "ui/Panels/TopBarW.h"
#include "ui/Panels/WidgetConflictTopBar.h"
#include "ui/Tween/UITween.h"

using engine::LogCapture;
using engine::LogType;
using engine::Ref;
using Tavrin::Widget::Widget;
using W = Tavrin::Widget::WidgetName;

namespace {

// Runs the panels from their real templates on the widget stack, with or without a top bar in the
// scene.
struct Panels : widgettest::Fixture {
  // The top bar as the garage places it: in the scene, on a canvas drawn
  // over the windows.
  TopBarW* PlaceTopBar() {
    auto* top = engine::GameObject::Create("TopCanvas", nullptr, true);
    top->AddComponent<engine::ui::Canvas>()->sortingOrder = 5;
    auto* go = engine::Instantiate(engine::Resources::LoadTemplate("Widgets/TopBar"), top->transform());
    // The bar gets one frame to start before a test pushes windows or looks for it.
    engine::Runtime::Step();
    return go->GetComponent<TopBarW>();
  }
};

TEST_F(Panels, TopBarButtonsPopTheTopAndPushTheirWindowKeepingTheOneBelow) {
  TopBarW* bar = PlaceTopBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(TopBarW::Exists());
  stack->Push(W::ShopPanle, true, false, false, false, true);
  // Scripted: the settings button, then the daily bonus over the settings.
  engine::InputScript::LoadText("0.3 tap TopCanvas/TopBar(Clone)/SettingButton\n"
                                "0.9 tap TopCanvas/TopBar(Clone)/DailyBonusButton\n",
                                "topbar.script");
  // The taps are due at 0.3 s and 0.9 s, and the checks come at about 0.6 s and 1.2 s, so each
  // window has some 0.3 s to change places with the last. The stack stays at one because the bar
  // pops the top before it pushes.
  Seconds(0.6);
  ASSERT_EQ(stack->nowStackSize(), 1);
  EXPECT_EQ(stack->GetTopWidget()->m_id, W::SettingPanel);
  // The id alone would not show that the template carries the right class.
  EXPECT_NE(dynamic_cast<SettingPanelW*>(stack->GetTopWidget()), nullptr);
  Seconds(0.6);
  ASSERT_EQ(stack->nowStackSize(), 1);
  EXPECT_EQ(stack->GetTopWidget()->m_id, W::DailyPanel);

  // Pushes keep the window below active but not interactable.
  bar->OnShopClick();
  bar->OnGoldShopClick();
  EXPECT_EQ(stack->nowStackSize(), 1);
  // This push goes straight to the stack, so the gold shop stays below it. Back then removes one
  // window only, and the uncovered one must take input again.
  stack->Push(W::ShopPanle, true, true, false, false, true);
  bar->OnBack();
  EXPECT_EQ(stack->GetTopWidget()->m_id, W::GoldShopPanel);
  EXPECT_TRUE(stack->GetTopWidget()->GetComponent<engine::ui::CanvasGroup>()->interactable);
}

TEST_F(Panels, ShopPanelMakesRoomForTheTopBarOrShowsItsOwnClose) {
  struct Case {
    bool topBar;
    float topOffset;
    bool closeShown;
  } cases[] = {{false, 0.0f, true}, {true, -80.0f, false}};
  // The order of the cases matters: a placed bar stays in the scene, so the case without one has
  // to run first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topBar);
    if (c.topBar) PlaceTopBar();
    Widget* w = stack->Push(c.topBar ? W::GoldShopPanel : W::ShopPanle, true, false, false, false, true);
    auto* shop = dynamic_cast<ShopW*>(w);
    ASSERT_NE(shop, nullptr);
    // A negative top offset lowers the panel's upper edge: -80 leaves 80 units for the bar, 0 lets
    // the panel reach the top. With a bar, its back button does the closing.
    EXPECT_FLOAT_EQ(shop->panelRootAdjustTopAnchor->offsetMax().y, c.topOffset);
    EXPECT_EQ(shop->closeButton->activeSelf(), c.closeShown);
  }
}

TEST_F(Panels, ShopPanelHidesItsCounterTweensWhileShown) {
  auto* counter = Stretched("CoinCounter", canvas);
  auto* t = counter->AddComponent<UITween>();
  t->tweenType = UITween::UITweenType::uiScale;
  // The shop is given no reference to this counter; the tween's name is what links the two.
  t->tweenName = "CoinAdder";
  t->showTargetScale = glm::vec3(1.0f);
  t->hideScale = glm::vec3(0.0f);
  t->SetTarget();
  stack->Push(W::ShopPanle, true, false, false, false, true);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(counter->transform()->localScale().x, 0.0f);
  stack->Pop(true);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(counter->transform()->localScale().x, 1.0f);
}

TEST_F(Panels, PhotoPanelHoldsTheTimeWhileShownAndGivesBackOnlyItsOwnLock) {
  TimeManager::scale(0.5f);
  auto* w = dynamic_cast<PhotoPanelW*>(stack->Push(W::PhotoPanel, true, false, false, false, true));
  ASSERT_NE(w, nullptr);
  // The setter stores the wanted speed, while the getter gives the speed in force: 0 as long as
  // anyone holds a lock, then the stored 0.5 again.
  EXPECT_FLOAT_EQ(TimeManager::scale(), 0.0f);
  w->HideReturnTime();
  EXPECT_FLOAT_EQ(TimeManager::scale(), 0.5f) << "the requested speed comes back, not 1";
  // Another holder (a pause window) keeps the game frozen.
  engine::GameObject* pause = engine::GameObject::Create("Pause");
  TimeManager::FreezeTime(pause);
  // Switching the panel off and on makes it take its lock anew, now beside the pause window's.
  // Giving back its own must leave the other in force, so the scale is 0 until the pause lets go.
  w->gameObject()->SetActive(false);
  w->gameObject()->SetActive(true);
  w->HideReturnTime();
  EXPECT_FLOAT_EQ(TimeManager::scale(), 0.0f);
  TimeManager::UnFreezeTime(pause);
  EXPECT_FLOAT_EQ(TimeManager::scale(), 0.5f);
  // The speed is static state, so it is put back for whatever runs next.
  TimeManager::scale(1.0f);
}

TEST_F(Panels, TopBarFinishesAPopWhoseWindowIsAlreadyOff) {
  TopBarW* bar = PlaceTopBar();
  Widget* w = stack->Push(W::SettingPanel, true, false, false, false, true);
  w->gameObject()->SetActive(false);
  // Nothing has asked for a pop here. An inactive window on top is enough for this check to take
  // it off the stack.
  bar->ChechTweenOverButtonState();
  EXPECT_EQ(stack->nowStackSize(), 0);
  LogCapture cap;
  bar->OnPhotoClick();  // empty stack: nothing to pop, only the album opens
  EXPECT_FALSE(cap.Contains("There is no more Widget in stack"));
}

TEST_F(Panels, PhotoButtonOpensTheAlbumBrowserAndLeavesNoPanelBehind) {
  TopBarW* bar = PlaceTopBar();
  stack->Push(W::SettingPanel, true, false, false, false, true);
  LogCapture cap;
  bar->OnPhotoClick();
  engine::Runtime::Step();
  engine::Runtime::Step();
  EXPECT_EQ(stack->nowStackSize(), 0);
  auto* m = MobileScreenshot::MobileScreenshotManager::Instance();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->scrollViewCanvas);
  EXPECT_TRUE(m->scrollViewCanvas->gameObject()->activeInHierarchy());
  // The search includes inactive objects, so a panel that was merely hidden would be found too.
  EXPECT_EQ(engine::FindObjectOfType<PhotoPanelW>(true), nullptr);
  EXPECT_FALSE(cap.Contains(LogType::Error, "UIPrefab/Photo"));
  // The browser belongs to a shared manager, so it is closed again before the test ends.
  m->Hide();
}

}  // namespace

#include "ui/Panels/ItemsTipW.h"

namespace {

TEST_F(Panels, RewardTipRunsItsStepsOnRealTimeAndClosesItselfNotTheWindowItsActionPushed) {
  engine::Time::timeScale(0.0f);
  auto* tip = dynamic_cast<ItemsTipW*>(stack->Push(W::OutletsTipPanel, true, false, false, false, true));
  ASSERT_NE(tip, nullptr);
  // The action covers the tip with another window before the tip closes. Popping the top at that
  // moment would remove the settings, so the tip has to be closed by its id.
  tip->SetText("500 coins", [this] { stack->Push(W::SettingPanel, true, true, false, false, true); });
  EXPECT_EQ(tip->describesText->text(), "500 coins");
  LogCapture cap;
  // Four sprites for three icons: the surplus is reported in the log.
  tip->SetIcons(false, {nullptr, nullptr, nullptr, nullptr});
  EXPECT_TRUE(cap.Contains(LogType::Error, "has 3 icons for 4 sprites"));
  engine::GameObject* congrats = tip->transform()->Find("Panel/Congratulation")->gameObject();
  // SetText is called before any frame has run, so the times count from the push. The
  // congratulation is at full size at 4.4 s and gone at 4.9 s with the tip still on top; by 6.6 s
  // the action has run and the tip has left.
  Seconds(4.4);
  EXPECT_FLOAT_EQ(congrats->transform()->localScale().x, 1.0f);
  Seconds(0.5);  // 4.9 s: hidden
  EXPECT_FLOAT_EQ(congrats->transform()->localScale().x, 0.0f);
  EXPECT_EQ(stack->GetTopWidget(), tip);
  Seconds(1.7);  // 6.6 s: the action pushed the settings, the tip closed by its id
  ASSERT_EQ(stack->nowStackSize(), 1);
  EXPECT_EQ(stack->GetTopWidget()->m_id, W::SettingPanel);
}

}  // namespace
