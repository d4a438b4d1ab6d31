// A window with tabs: set-up, switching, the tab push through the stack,
// the top test of a tab, toggling a tab off, and the push button's tab look.
#include <string>
#include <vector>

#include "WidgetStackFixture.h"
#include "ui/Kit/Buttons.h"
#include "ui/StackButtons/WidgetButton.h"
#include "ui/Widget/CompositieWidget.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using Tavrin::Widget::CompositieWidget;
using Tavrin::Widget::TabWidgetElement;
using Tavrin::Widget::Widget;
using W = Tavrin::Widget::WidgetName;

namespace {

// The window, its pages and its tab buttons are built by hand, so the tests need no loaded assets;
// each test then drives the window through the stack or directly.
struct WidgetTabs : widgettest::Fixture {
  // A tabbed window with three tabs (ids without rows of their own), kept in
  // the stack's instances as a pooled window of id ScenePanel.
  void SetUp() override {
    widgettest::Fixture::SetUp();
    GameObject* root = Stretched("Tabs", canvas);
    root->AddComponent<engine::ui::CanvasGroup>();
    tabs = root->AddComponent<CompositieWidget>();
    // The order of this list is the index used by Page() and Look(): 0 is StuntPanel, 1 is
    // SubmitPanel, 2 is HighScorePanel.
    for (W id : {W::StuntPanel, W::SubmitPanel, W::HighScorePanel}) {
      GameObject* page = Stretched("Page" + std::to_string(static_cast<int>(id)), root);
      page->AddComponent<engine::ui::CanvasGroup>();
      Widget* w = page->AddComponent<Widget>();
      GameObject* btn = Stretched("Tab" + std::to_string(static_cast<int>(id)), root);
      auto* look = btn->AddComponent<ThreeStateButton>();
      look->selectedObj = Stretched("SelectedImage", btn);
      tabs->tabWidgets.push_back(TabWidgetElement{id, look, w});
    }
    tabs->m_id = W::ScenePanel;
    tabs->m_isPool = true;
    // The stack finds this instance by its id, so a push of ScenePanel returns it and its database
    // path is not loaded.
    stack->m_pooledWidgets.emplace_back(tabs);
    db = std::make_unique<WidgetDatabase>();
    // Only ScenePanel and SettingPanel have rows. The three tab ids must stay out of this table,
    // because an id with a row is pushed as a window of its own.
    db->database = {{W::ScenePanel, "Widgets/NotLoaded", true, false}, {W::SettingPanel, "Widgets/SettingPanel", false, false}};
    // The stack gets a plain pointer here, so db has to live for as long as the stack may use it.
    stack->m_database = db.get();
  }
  Widget* Page(int i) { return tabs->tabWidgets[static_cast<size_t>(i)].tabWidget.get(); }
  ThreeStateButton* Look(int i) { return tabs->tabWidgets[static_cast<size_t>(i)].tabButton.get(); }
  CompositieWidget* tabs = nullptr;
  std::unique_ptr<WidgetDatabase> db;
};

TEST_F(WidgetTabs, TabPushShowsTheTabbedWindowOnThatTabAndPushingAgainSwitches) {
  // The second id names the tab. The call returns the window that holds it, not the page.
  Widget* w = stack->Push(W::ScenePanel, W::SubmitPanel, true, false, false, false, true);
  EXPECT_EQ(w, tabs);
  EXPECT_TRUE(tabs->hasInited);
  EXPECT_TRUE(Page(1)->IsActive());
  EXPECT_FALSE(Page(0)->gameObject()->activeSelf());
  EXPECT_TRUE(Look(1)->choosed);
  // The tab on show and the window that holds it both count as the top, while a tab that is not on
  // show does not.
  EXPECT_TRUE(stack->CheckTopWidget(W::SubmitPanel));
  EXPECT_TRUE(WidgetButton::CheckTopWidget(W::ScenePanel));
  EXPECT_FALSE(stack->CheckTopWidget(W::StuntPanel));

  EXPECT_EQ(stack->Push(W::ScenePanel, W::HighScorePanel, true, false, false, false, false), tabs);
  // The second push switches the tab inside the same stack entry, so the size stays at 1.
  EXPECT_EQ(stack->nowStackSize(), 1);
  EXPECT_TRUE(stack->CheckTopWidget(W::HighScorePanel));
  EXPECT_FALSE(Page(1)->IsActive());
  EXPECT_FALSE(Look(1)->choosed);
  // The page on show must be the last sibling to be drawn over the others. Page(2) was created
  // before its own button, so it has to be moved there.
  EXPECT_EQ(Page(2)->transform()->GetSiblingIndex(), Page(2)->transform()->parent()->childCount() - 1);

  // A tab id with a row of its own is a window of its own.
  Widget* own = stack->Push(W::ScenePanel, W::SettingPanel, true, true, false, false, true);
  EXPECT_NE(own, tabs);
  EXPECT_EQ(own->m_id, W::SettingPanel);
}

TEST_F(WidgetTabs, ToggledOffCurrentTabMovesToTheFirstShownTabAndUnknownTabsAreLogged) {
  tabs->ChangeToWidget(W::StuntPanel, false, false);
  // The fallback needs a tab whose button is on. With button 0 off, index 1 is the first such tab
  // in list order.
  tabs->tabWidgets[1].tabButton->gameObject()->SetActive(true);
  tabs->ToggleTabWidget(Page(0), false);
  EXPECT_FALSE(Look(0)->gameObject()->activeSelf());
  EXPECT_TRUE(tabs->CurrentTabIs(W::SubmitPanel));
  EXPECT_FALSE(Page(0)->IsActive());  // (without a tween of its own its object stays on)

  LogCapture cap;
  tabs->ChangeToWidget(W::SkillPanel, true, true);
  EXPECT_TRUE(cap.Contains(LogType::Error, "Tabs -> Didn't contain target widget :SkillPanel -> "));
  // A failed change leaves the current tab as it was.
  EXPECT_TRUE(tabs->CurrentTabIs(W::SubmitPanel));
  tabs->ToggleTabWidget(stack->Push(W::SettingPanel, true, true, false, false, true), false);  // not a tab
  EXPECT_TRUE(tabs->CurrentTabIs(W::SubmitPanel));
}

TEST_F(WidgetTabs, PushButtonShowsChosenWhileItsWindowIsOnTop) {
  GameObject* go = Stretched("SettingsButton", canvas);
  auto* b = go->AddComponent<WidgetButton>();
  auto* look = go->AddComponent<ThreeStateButton>();
  look->selectedObj = Stretched("SelectedImage", go);
  b->widgetStateItem = look;
  b->widgetData.id = W::SettingPanel;
  // The look is checked after a step each time, once the button has had a frame to follow the
  // stack.
  engine::Runtime::Step();
  EXPECT_FALSE(look->IsChoosed());
  stack->Push(W::SettingPanel, true, false, false, false, true);
  engine::Runtime::Step();
  EXPECT_TRUE(look->IsChoosed());
  stack->Pop(true);
  engine::Runtime::Step();
  EXPECT_FALSE(look->IsChoosed());
}

}  // namespace
