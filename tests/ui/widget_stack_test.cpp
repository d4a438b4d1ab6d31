// The window stack on the game's own window templates: push and pop, pooling,
// the window below, dialogs replacing dialogs, pops by id and during a show,
// lists of pushes, bad registry rows, and a scripted tap on a close button.
#include <memory>
#include <vector>

#include "WidgetStackFixture.h"
#include "engine/runtime/Resources.h"

using engine::LogCapture;
using engine::LogType;
using engine::Ref;
using Tavrin::Widget::Widget;
using Tavrin::Widget::WidgetManager;
using W = Tavrin::Widget::WidgetName;

namespace {

// Tests drive the fixture's stack directly and read its lists. Windows that may be destroyed are
// watched through a Ref, which turns false when its object goes, while a plain pointer would
// dangle.
struct WidgetStack : widgettest::Fixture {
  // A registry of its own (the real templates, other flags), for the cases
  // the game's registry has no rows for.
  void UseRegistry(std::vector<WidgetData> rows) {
    // The stack gets only a raw pointer, so this member owns the registry. It is destroyed after
    // TearDown, which means the stack still has a valid registry while it is taken down. A second
    // call frees the previous registry.
    db = std::make_unique<WidgetDatabase>();
    db->database = std::move(rows);
    stack->m_database = db.get();
  }
  // Alpha and Interactable read the CanvasGroup on the window's root without a null check, so they
  // suit only windows whose template has one there.
  static float Alpha(Widget* w) { return w->GetComponent<engine::ui::CanvasGroup>()->alpha(); }
  static bool Interactable(Widget* w) { return w->GetComponent<engine::ui::CanvasGroup>()->interactable; }
  // Ids from the top down, so each expected list reads in the reverse of the push order.
  std::vector<W> Ids() const {
    std::vector<W> out;
    for (auto& r : stack->m_stack) out.push_back(r->m_id);
    return out;
  }
  std::unique_ptr<WidgetDatabase> db;
};

TEST_F(WidgetStack, PushShowsTheWindowUnderTheParentAndPopDestroysItAtTheEndOfItsHide) {
  Widget* w = stack->Push(W::SettingPanel, true, false, false, false, true);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->transform()->parent(), canvas->transform());
  EXPECT_EQ(stack->GetTopWidget(), w);
  EXPECT_TRUE(w->IsActive());
  EXPECT_FALSE(w->IsPoolOnLoad());
  Seconds(0.5);
  EXPECT_FLOAT_EQ(Alpha(w), 1.0f);

  // The same id on top: the same window back, nothing replayed.
  EXPECT_EQ(stack->Push(W::SettingPanel, true, false, true, true, false), w);
  EXPECT_EQ(stack->nowStackSize(), 1);

  Ref<Widget> ref(w);
  // Pop takes the window off the stack and marks it inactive at once, but the object lives on
  // until its hide tween ends, somewhere between 0.1 s and 0.4 s from here.
  stack->Pop(true);
  EXPECT_EQ(stack->nowStackSize(), 0);
  EXPECT_FALSE(ref->IsActive());
  Seconds(0.1);
  EXPECT_TRUE(ref);  // still hiding
  Seconds(0.3);
  EXPECT_FALSE(ref);
  // m_pooledWidgets also lists windows that are not pooled, as this one shows, so a destroyed
  // window leaves a dead entry there until this call removes it.
  stack->ClearNullItems();
  EXPECT_TRUE(stack->m_pooledWidgets.empty());
}

TEST_F(WidgetStack, PooledWindowIsReusedAndNeverStackedTwice) {
  Widget* shop = stack->Push(W::ShopPanle, true, false, false, false, true);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->IsPoolOnLoad());
  stack->Pop(true);
  Seconds(0.5);
  EXPECT_FALSE(shop->gameObject()->activeSelf());  // kept, switched off
  // The same pointer comes back: the switched-off instance is reused and no second shop is made.
  EXPECT_EQ(stack->Push(W::ShopPanle, true, false, false, false, true), shop);

  // Shop below the settings, then shop again: it moves to the top.
  stack->Push(W::SettingPanel, true, true, false, false, true);
  // The shop already sits second. The push lifts that entry to the top instead of adding another,
  // so the stack still holds two windows.
  EXPECT_EQ(stack->Push(W::ShopPanle, true, true, false, false, true), shop);
  EXPECT_EQ(Ids(), (std::vector<W>{W::ShopPanle, W::SettingPanel}));
}

TEST_F(WidgetStack, ReshownDuringItsHideAPooledWindowStaysOn) {
  Widget* shop = stack->Push(W::ShopPanle, true, false, false, false, true);
  Seconds(0.5);
  stack->Pop(true);
  Seconds(0.05);
  // This push comes 0.05 s into the hide. The end of that hide would switch the pooled window off,
  // so the new show has to cancel it; 0.6 s later is well past both.
  stack->Push(W::ShopPanle, true, false, false, false, true);
  Seconds(0.6);
  EXPECT_TRUE(shop->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(shop), 1.0f);
}

TEST_F(WidgetStack, WindowBelowStaysOnlyWhenKeptActiveAndComesBackInteractable) {
  Widget* settings = stack->Push(W::SettingPanel, true, false, false, false, true);
  // The second flag keeps the window below on the stack and active. It only stops taking input, so
  // clicks cannot reach it while it is covered.
  Widget* shop = stack->Push(W::ShopPanle, true, true, false, false, true);
  EXPECT_EQ(Ids(), (std::vector<W>{W::ShopPanle, W::SettingPanel}));
  EXPECT_TRUE(settings->IsActive());
  EXPECT_FALSE(Interactable(settings));
  Seconds(0.5);
  // The window below takes input again as soon as Pop returns, without waiting for the shop's hide
  // to finish.
  stack->Pop(true);
  EXPECT_EQ(stack->GetTopWidget(), settings);
  EXPECT_TRUE(Interactable(settings));
  Seconds(0.5);
  EXPECT_FALSE(shop->gameObject()->activeSelf());

  // Not kept active: the settings go off the stack, and (not pooled) away.
  Ref<Widget> old(settings);
  // With the flag off, the push removes the settings from the stack for good. Popping the shop
  // afterwards therefore leaves an empty stack.
  stack->Push(W::ShopPanle, true, false, false, false, true);
  EXPECT_EQ(Ids(), (std::vector<W>{W::ShopPanle}));
  Seconds(0.5);
  EXPECT_FALSE(old);
  stack->Pop(true);
  EXPECT_EQ(stack->nowStackSize(), 0);  // the settings do not come back
}

TEST_F(WidgetStack, DialogOverDialogReplacesItAndPopLeavesWhatWasBelow) {
  // In a row the third value is PoolOnLoad and the fourth marks a dialog. The shop templates only
  // stand in as bodies here; the ids and flags are what the test relies on.
  UseRegistry({{W::SettingPanel, "Widgets/SettingPanel", false, false},
               {W::DialogPanel, "Widgets/ShopPanel", false, true},
               {W::SubmitPanel, "Widgets/GoldShopPanel", false, true}});
  stack->Push(W::SettingPanel, true, false, false, false, true);
  Widget* a = stack->Push(W::DialogPanel, true, true, false, false, true);
  Ref<Widget> aRef(a);
  // Keeping the window below does not apply between two dialogs: the stack goes from dialog,
  // settings to submit, settings. The replaced dialog is not pooled, so it is destroyed once its
  // hide ends.
  Widget* b = stack->Push(W::SubmitPanel, true, true, false, false, true);
  EXPECT_EQ(Ids(), (std::vector<W>{W::SubmitPanel, W::SettingPanel}));
  EXPECT_FALSE(a->IsActive());
  Seconds(0.5);
  EXPECT_FALSE(aRef);
  stack->Pop(true);
  EXPECT_EQ(Ids(), (std::vector<W>{W::SettingPanel}));
  EXPECT_FALSE(b->IsActive());
}

TEST_F(WidgetStack, PopByIdRemovesTheWindowWhereverItSitsAndUncoversOnlyForTheTop) {
  Widget* settings = stack->Push(W::SettingPanel, true, false, false, false, true);
  Widget* shop = stack->Push(W::ShopPanle, true, true, false, false, true);
  Widget* gold = stack->Push(W::GoldShopPanel, true, true, false, false, true);
  Seconds(0.5);
  // Removing the bottom window must not touch the cover state of the others: the shop is still
  // under the gold shop and stays closed to input.
  stack->Pop(W::SettingPanel, true);
  EXPECT_EQ(Ids(), (std::vector<W>{W::GoldShopPanel, W::ShopPanle}));
  EXPECT_FALSE(Interactable(shop));  // still covered by the gold shop
  EXPECT_TRUE(gold->IsActive());
  Ref<Widget> settingsRef(settings);
  Seconds(0.5);
  EXPECT_FALSE(settingsRef);

  LogCapture cap;
  stack->Pop(W::DailyPanel, true);
  EXPECT_TRUE(cap.Contains("There is no Active Widget by this Id:</color> DailyPanel"));
  EXPECT_EQ(stack->nowStackSize(), 2);
  // Popping the top by its id uncovers the next window just as a plain Pop does, so the shop takes
  // input again.
  stack->Pop(W::GoldShopPanel, true);
  EXPECT_TRUE(Interactable(shop));
}

TEST_F(WidgetStack, PopDuringTheShowDestroysTheWindowAtTheEndOfItsHideNotOfItsShow) {
  Widget* w = stack->Push(W::SettingPanel, true, false, false, false, true);
  Ref<Widget> ref(w);
  // The pop comes 0.05 s into the show. At 0.2 s the window must still exist, and at 0.5 s it must
  // be gone, so the end of the interrupted show may not trigger the destruction meant for the end
  // of the hide.
  Seconds(0.05);
  stack->Pop(true);
  Seconds(0.15);  // the show would have ended by now
  EXPECT_TRUE(ref);
  Seconds(0.3);
  EXPECT_FALSE(ref);
}

TEST_F(WidgetStack, PushWidgetsPlaysEveryShowButTheLastAndKeepsThemStacked) {
  // The list is pushed from first to last, so its last id ends on top and is the window returned.
  Widget* last = stack->PushWidgets({W::SettingPanel, W::ShopPanle, W::GoldShopPanel});
  EXPECT_EQ(Ids(), (std::vector<W>{W::GoldShopPanel, W::ShopPanle, W::SettingPanel}));
  EXPECT_EQ(last->m_id, W::GoldShopPanel);
  EXPECT_FLOAT_EQ(Alpha(last), 1.0f);                      // jumped to its shown state
  EXPECT_TRUE(stack->GetWidget(1)->UITweens()->isTweening);  // still fading in
  EXPECT_EQ(stack->PushWidgets(std::vector<W>{}), nullptr);
  // Index 0 is the top, so three windows have the valid indexes 0 to 2. An index outside them on
  // either side gives null.
  EXPECT_EQ(stack->GetWidget(3), nullptr);
  EXPECT_EQ(stack->GetWidget(-1), nullptr);
  EXPECT_TRUE(stack->CheckWidget(W::SettingPanel));
  EXPECT_TRUE(stack->CheckTopWidget(W::GoldShopPanel));
  EXPECT_FALSE(stack->CheckTopWidget(W::ShopPanle));
  stack->PopAllWidgets();
  EXPECT_EQ(stack->nowStackSize(), 0);
}

TEST_F(WidgetStack, PushThatCannotMakeItsWindowIsOneErrorAndChangesNothing) {
  // Each bad id fails at a different stage: StuntPanel has no row at all, DailyPanel has a row
  // whose template does not exist, and PhotoPanel has a template that loads but carries no Widget.
  UseRegistry({{W::SettingPanel, "Widgets/SettingPanel", false, false},
               {W::DailyPanel, "Widgets/NoSuchPanel", false, false},
               {W::PhotoPanel, "Dialog", false, false}});  // a template without a Widget
  Widget* top = stack->Push(W::SettingPanel, true, false, false, false, true);
  struct Case {
    W id;
    const char* error;
  } cases[] = {{W::StuntPanel, "Didn't Find Target Widget prefab :StuntPanel"},
               {W::DailyPanel, "\"Widgets/NoSuchPanel\" of the window DailyPanel cannot be loaded"},
               {W::PhotoPanel, "\"Dialog\" of the window PhotoPanel has no Widget at its root"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    LogCapture cap;
    // This push asks not to keep the window below, so a success would remove the settings. The new
    // window therefore has to be made and checked before the stack is touched, or a failure would
    // lose them.
    EXPECT_EQ(stack->Push(c.id, true, false, false, false, true), nullptr);
    EXPECT_EQ(cap.Count(LogType::Error), 1);
    EXPECT_TRUE(cap.Contains(LogType::Error, c.error));
    EXPECT_EQ(Ids(), (std::vector<W>{W::SettingPanel}));
    EXPECT_TRUE(top->IsActive());
    // The one entry is that of the settings; a failed push adds none.
    EXPECT_EQ(stack->m_pooledWidgets.size(), 1u);
  }
  // The Dialog copy is made before its missing Widget is noticed, and destruction is not
  // immediate, so a few frames pass before the search by name.
  Seconds(0.1);
  EXPECT_EQ(engine::GameObject::Find("Dialog(Clone)"), nullptr);  // the useless copy went
}

TEST_F(WidgetStack, EmptyStackAndUnstackedIdsAreReportedAndChangeNothing) {
  LogCapture cap;
  stack->Pop(true);
  stack->Pop(W::ShopPanle, true);
  stack->SetPopOver(W::ShopPanle);
  EXPECT_TRUE(cap.Contains("There is no more Widget in stack:"));
  // One plain log line for each of the three calls: asking for a window that is not there is
  // reported but is not an error.
  EXPECT_EQ(cap.Messages(LogType::Log).size(), 3u);
  Widget* w = stack->Push(W::SettingPanel, true, false, false, false, true);
  Ref<Widget> ref(w);
  // The object is switched off inside the call and destroyed during the next step, because this
  // window is not pooled.
  stack->SetPopOver(W::SettingPanel);  // at once, no tween
  EXPECT_FALSE(w->gameObject()->activeSelf());
  EXPECT_EQ(stack->nowStackSize(), 0);
  engine::Runtime::Step();
  EXPECT_FALSE(ref);
}

TEST_F(WidgetStack, RegistryRowsThatCannotBeUsedAreLeftOutWithTheirPlace) {
  LogCapture cap;
  // Rows are counted from 0 in the messages. Only row 0 is usable; rows 1 to 5 fail in turn on an
  // unknown id, no id, no path, a path that is not a string and an id that is not a string. That
  // gives five errors and a count of 1.
  auto db = WidgetDatabase::FromJson(engine::Json::parse(R"({"database": [
      {"Id": "ShopPanle", "perfabPath": "Widgets/ShopPanel", "PoolOnLoad": true},
      {"Id": "NoSuchWindow", "perfabPath": "x"},
      {"perfabPath": "y"},
      {"Id": "TopBar"},
      {"Id": "DailyPanel", "perfabPath": 3},
      {"Id": 7, "perfabPath": "z"}]})"),
                                     "resources/WidgetDatabase.json");
  ASSERT_EQ(db->COUNT(), 1);
  EXPECT_TRUE(db->Find(W::ShopPanle)->PoolOnLoad);
  EXPECT_EQ(cap.Count(LogType::Error), 5);
  EXPECT_TRUE(cap.Contains("row 5 is left out: the Id 7 is no window id"));
  EXPECT_TRUE(cap.Contains("resources/WidgetDatabase.json: row 1 is left out"));
  EXPECT_TRUE(cap.Contains("row 3 is left out: the row has no perfabPath"));
  // The game's registry loads whole.
  WidgetDatabase* game = stack->Database();
  ASSERT_NE(game, nullptr);
  EXPECT_NE(game->Find(W::SettingPanel), nullptr);
  // An index past the end gives null instead of reading outside the rows.
  EXPECT_EQ(game->GameUI(99), nullptr);
}

TEST_F(WidgetStack, ASecondStackDestroysItselfAndTheFirstStaysTheInstance) {
  auto* second = engine::GameObject::Create("Second")->AddComponent<WidgetManager>();
  // The Ref is taken before the step, since the component goes away together with its object and
  // can no longer be asked for it.
  Ref<engine::GameObject> secondGo(second->gameObject());
  engine::Runtime::Step();
  EXPECT_FALSE(secondGo);
  EXPECT_EQ(WidgetManager::Instance(), stack);
}

TEST_F(WidgetStack, AScriptedTapOnTheCloseButtonPopsTheWindow) {
  Widget* w = stack->Push(W::SettingPanel, true, false, false, false, true);
  ASSERT_NE(w, nullptr);
  // The script finds the button by its path of object names, so the name given to the copy has to
  // match the one written in the tap below.
  ASSERT_EQ(w->gameObject()->name(), "SettingPanel(Clone)");
  engine::InputScript::LoadText("0.5 tap Canvas/SettingPanel(Clone)/Panel/CloseButton\n", "close.script");
  // Just before the tap at 0.5 s the window is still stacked; at 0.65 s it is gone, because
  // leaving the stack does not wait for the hide tween.
  Seconds(0.45);
  EXPECT_EQ(stack->nowStackSize(), 1);
  Seconds(0.2);
  EXPECT_EQ(stack->nowStackSize(), 0);
}

}  // namespace

namespace {

TEST_F(WidgetStack, SetPushOverShowsAtOnceAndUnwindingDestroysEveryInstance) {
  Widget* shop = stack->SetPushOver(W::ShopPanle, false, false, false);
  ASSERT_NE(shop, nullptr);
  EXPECT_FLOAT_EQ(Alpha(shop), 1.0f);  // no show tween
  EXPECT_FALSE(shop->UITweens()->isTweening);
  // The fourth flag puts the new window first among its siblings, so it is drawn behind them
  // although it is the top of the stack.
  stack->Push(W::SettingPanel, true, true, false, true, true);
  EXPECT_EQ(stack->GetTopWidget()->transform()->GetSiblingIndex(), 0);  // first child
  Ref<Widget> a(shop), b(stack->GetTopWidget());
  // Unwinding ignores pooling: the pooled shop is destroyed along with the settings. Both lists
  // are empty on return, while the objects themselves go during the next step.
  stack->UnWindStack();
  EXPECT_EQ(stack->nowStackSize(), 0);
  EXPECT_TRUE(stack->m_pooledWidgets.empty());
  engine::Runtime::Step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

}  // namespace

namespace {

// Windows that bring their own canvas: a plain window goes under the canvas
// of the own-canvas window pushed last, also when that one is a pooled window
// pushed again over another.
TEST_F(WidgetStack, APlainWindowGoesUnderTheOwnCanvasWindowPushedLast) {
  // Both shops are pooled here on purpose: each is pushed and popped once to receive its canvas,
  // and an unpooled window would be destroyed by that pop.
  UseRegistry({{W::ShopPanle, "Widgets/ShopPanel", true, false},
               {W::GoldShopPanel, "Widgets/GoldShopPanel", true, false},
               {W::SettingPanel, "Widgets/SettingPanel", false, false}});
  // Two pooled windows, each given a canvas of its own once made.
  auto own = [&](W id) {
    // SetPushOver makes the instance and SetPopOver puts it back switched off, so the canvas is
    // added while the window is off the stack. Later pushes reuse this same instance, now with its
    // own canvas.
    Widget* w = stack->SetPushOver(id, false, false, false);
    stack->SetPopOver(id);
    w->gameObject()->AddComponent<engine::ui::Canvas>();
    w->gameObject()->AddComponent<engine::ui::CanvasScaler>();
    return w;
  };
  Widget* shop = own(W::ShopPanle);
  Widget* gold = own(W::GoldShopPanel);
  stack->Push(W::ShopPanle, false, true, true, false, false);
  stack->Push(W::GoldShopPanel, false, true, true, false, false);
  // The shop was pushed first, then the gold shop. Pushing the shop again has to renew its place
  // in the canvas order as well as in the stack; with the old order the settings would land under
  // the gold shop.
  stack->Push(W::ShopPanle, false, true, true, false, false);  // back on top, over the gold shop
  ASSERT_EQ(stack->GetTopWidget(), shop);
  Widget* settings = stack->Push(W::SettingPanel, false, true, true, false, false);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->transform()->parent(), shop->transform());
  EXPECT_NE(settings->transform()->parent(), gold->transform());
}

}  // namespace
