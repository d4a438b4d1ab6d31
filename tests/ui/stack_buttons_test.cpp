// The stack's buttons: the back button's steps and double-click guard, the
// set-aside cache (also over an older cache), the push/pop button and the
// conflict watcher.
#include <string>
#include <vector>

#include "WidgetStackFixture.h"
#include "core/SceneFlow/Loading.h"
#include "engine/core/NotificationCenter.h"
#include "ui/StackButtons/MainBackButton.h"
#include "ui/StackButtons/WidgetButton.h"
#include "ui/StackButtons/WidgetConflictDetect.h"
#include "ui/StackButtons/WidgetPopAndCacheButton.h"

using engine::LogCapture;
using engine::LogType;
using W = Tavrin::Widget::WidgetName;

namespace {

// Counts "SetAllUnchoosed" posts.
class UnchooseProbe : public engine::Behaviour {
  KELVOR_TYPE(UnchooseProbe, engine::Behaviour)
 public:
  int posts = 0;
  void SetAllUnchoosed(const engine::Notification&) { ++posts; }
};

}  // namespace

// SetUp subscribes the probe by this string, so the spelling here and in the AddObserver call have
// to agree for posts to count.
KELVOR_REGISTER(UnchooseProbe) { r.Method("SetAllUnchoosed", &UnchooseProbe::SetAllUnchoosed); }

namespace {

struct StackButtons : widgettest::Fixture {
  void SetUp() override {
    widgettest::Fixture::SetUp();
    // The cache and the hooks are static and outlive a test, so each test starts by emptying both;
    // a cached window left behind would make NeedBackButton true in the next one.
    WidgetPopAndCacheButton::cacheWidgets.clear();
    MainBackButton::hooks = {};
    probe = engine::GameObject::Create("Probe")->AddComponent<UnchooseProbe>();
    engine::NotificationCenter::DefaultCenter().AddObserver(probe, "SetAllUnchoosed");
    back = MakeButton("Back")->AddComponent<MainBackButton>();
    back->Reset();
  }
  void TearDown() override {
    // The default center is shared by the whole process and still lists this test's probe, so it
    // is cleared before the base fixture takes the scene down.
    engine::NotificationCenter::DefaultCenter().Clear();
    // Tests install hooks that capture their own locals by reference. Those locals are gone by
    // now, so the hooks must go before anything can call them again.
    MainBackButton::hooks = {};
    widgettest::Fixture::TearDown();
  }
  engine::GameObject* MakeButton(const std::string& name) {
    auto* go = Stretched(name, canvas);
    go->AddComponent<engine::ui::Image>();
    go->AddComponent<engine::ui::Button>();
    return go;
  }
  // Ids from the top of the stack down: index 0 is the window pushed last.
  std::vector<W> Ids() const {
    std::vector<W> out;
    for (auto& r : stack->m_stack) out.push_back(r->m_id);
    return out;
  }
  UnchooseProbe* probe = nullptr;
  MainBackButton* back = nullptr;
};

TEST_F(StackButtons, BackWithNothingToUndoLeavesForTheBackSceneAfterTheGarageDropsItsPreview) {
  int garage = 0;
  MainBackButton::hooks.garageCheckCarSurface = [&] { ++garage; };
  Loading::loadName.clear();
  EXPECT_TRUE(MainBackButton::OnBackAction(back, "Cover"));
  EXPECT_EQ(garage, 1);
  EXPECT_EQ(Loading::loadName, "Cover");
  EXPECT_EQ(probe->posts, 1);
}

TEST_F(StackButtons, BackWithoutABackSceneOnlyPostsAndHidesTheButton) {
  auto* other = Stretched("ShownInstead", canvas);
  other->SetActive(false);
  back->backSceneName = "";
  back->checkifNeedItem = true;
  // Items listed here mirror the button: on while it is hidden, off while it shows. The item
  // starts switched off so that the change can be seen.
  back->conflitItems.emplace_back(other);
  EXPECT_FALSE(MainBackButton::OnBackAction(back, ""));
  EXPECT_EQ(probe->posts, 1);
  // The button's look is refreshed during a step, not inside OnBackAction. It hides by scaling to
  // 0, and the later return to 1 relies on it still being updated while hidden.
  engine::Runtime::Step();
  EXPECT_FLOAT_EQ(back->transform()->localScale().x, 0.0f);
  EXPECT_TRUE(other->activeSelf());

  // The level panel counts as something to go back from.
  bool shown = true;
  // The two hooks share one flag, so hiding the panel also ends the reason for showing the button.
  MainBackButton::hooks.levelPanelShown = [&] { return shown; };
  MainBackButton::hooks.hideLevelPanel = [&] { shown = false; };
  engine::Runtime::Step();
  EXPECT_FLOAT_EQ(back->transform()->localScale().x, 1.0f);
  EXPECT_FALSE(other->activeSelf());
  // Going back here closes the level panel, yet the result is still false, so false does not mean
  // that nothing happened.
  EXPECT_FALSE(MainBackButton::OnBackAction(back, ""));
  EXPECT_FALSE(shown);
}

TEST_F(StackButtons, TwoBackPressesHalfASecondApartPopOneWindow) {
  stack->Push(W::SettingPanel, true, false, false, false, true);
  stack->Push(W::ShopPanle, true, true, false, false, true);
  back->transform()->SetAsLastSibling();  // drawn over the windows
  LogCapture cap;
  // Both taps land on the button, at 0.5 s and 1.0 s. The first pops the shop; the second falls
  // inside the guard and only logs. Without the guard it would pop the settings too and leave the
  // stack empty.
  engine::InputScript::LoadText("0.5 tap Canvas/Back\n1.0 tap Canvas/Back\n", "back.script");
  Seconds(1.2);
  EXPECT_EQ(Ids(), (std::vector<W>{W::SettingPanel}));
  EXPECT_TRUE(cap.Contains(LogType::Error, "Ignore Double Click"));
}

TEST_F(StackButtons, CachedStackComesBackInItsOrderAndAnOlderCacheGoesOnTop) {
  stack->PushWidgets({W::SettingPanel, W::ShopPanle, W::GoldShopPanel});
  WidgetPopAndCacheButton::CacheWidgets();
  EXPECT_EQ(stack->nowStackSize(), 0);
  EXPECT_EQ(WidgetPopAndCacheButton::cacheWidgetCount(), 3);
  // The stack is empty here and no back scene is given, so the three cached windows alone make the
  // button needed.
  EXPECT_TRUE(MainBackButton::NeedBackButton(""));
  // With a cache waiting, going back restores it in one go. The pushes run from the old bottom
  // (settings) to the old top (gold shop), which gives the same order again and empties the cache.
  EXPECT_TRUE(MainBackButton::OnBackAction(back, ""));
  EXPECT_EQ(Ids(), (std::vector<W>{W::GoldShopPanel, W::ShopPanle, W::SettingPanel}));
  EXPECT_EQ(WidgetPopAndCacheButton::cacheWidgetCount(), 0);

  // Cache, push one more, cache again: the current stack goes in front of the
  // older cache, so the older windows come back over it.
  WidgetPopAndCacheButton::CacheWidgets();
  Seconds(0.5);
  stack->Push(W::DailyPanel, true, false, false, false, true);
  LogCapture cap;
  // The error is only a notice: the second caching still happens. The daily panel joins the three
  // older windows, is pushed first on return and so ends at the bottom of four.
  WidgetPopAndCacheButton::CacheWidgets();
  EXPECT_TRUE(cap.Contains(LogType::Error, "Already Cache widgets before"));
  WidgetPopAndCacheButton::PushCacheWidgets();
  EXPECT_EQ(Ids(), (std::vector<W>{W::GoldShopPanel, W::ShopPanle, W::SettingPanel, W::DailyPanel}));
}

TEST_F(StackButtons, WidgetButtonPopsItsWindowFromTheTopAndPushesItAgain) {
  auto* go = MakeButton("ShopButton");
  auto* b = go->AddComponent<WidgetButton>();
  b->Reset();
  b->widgetData.id = W::ShopPanle;
  engine::Runtime::Step();
  // One button does both jobs: a click pushes the window when it is not on top and pops it when it
  // is. The effect is checked after a step.
  b->button->onClick.Invoke();
  engine::Runtime::Step();
  EXPECT_TRUE(WidgetButton::CheckTopWidget(W::ShopPanle));
  b->button->onClick.Invoke();
  engine::Runtime::Step();
  EXPECT_EQ(stack->nowStackSize(), 0);
  // The delay holds back the action, not the click: 0.3 s after it the stack is still empty, and
  // at 0.6 s, past the 0.5 s delay, the shop is on top.
  b->actionDelayTime = 0.5f;
  b->button->onClick.Invoke();
  Seconds(0.3);
  EXPECT_EQ(stack->nowStackSize(), 0);
  Seconds(0.3);
  EXPECT_TRUE(WidgetButton::CheckTopWidget(W::ShopPanle));
}

TEST_F(StackButtons, ConflictWatcherCountsACoveredWindowOnlyWhenNotRequiredOnTop) {
  auto* on = Stretched("Available", canvas);
  auto* off = Stretched("Unavailable", canvas);
  auto* w = engine::GameObject::Create("Watcher")->AddComponent<WidgetConflictDetect>();
  // The watcher's flag is true while no listed window conflicts. The active items follow the flag,
  // the inverse items oppose it, and the scale items take the unavailable scale while it is false.
  w->conflictWidgets = {W::SettingPanel};
  w->setActiveItems.emplace_back(on);
  w->setInverseActiveItems.emplace_back(off);
  w->scaleItems.emplace_back(on->rectTransform());
  w->unAvailableStateScale = glm::vec3(0.5f);
  engine::Runtime::Step();
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());

  stack->Push(W::SettingPanel, true, false, false, false, true);
  // The second flag keeps the settings on the stack under the shop. Without it they would leave
  // the stack and there would be no covered window to test.
  stack->Push(W::ShopPanle, true, true, false, false, true);
  engine::Runtime::Step();
  EXPECT_TRUE(w->stateFlag);  // covered: available
  // From here a listed window conflicts wherever it sits in the stack, so the covered settings now
  // turn the flag off although nothing was pushed or popped.
  w->requireTopWidget = false;
  engine::Runtime::Step();
  EXPECT_FALSE(w->stateFlag);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  EXPECT_FLOAT_EQ(on->transform()->localScale().x, 0.5f);
}

}  // namespace
