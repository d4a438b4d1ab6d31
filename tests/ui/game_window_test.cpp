// The older window interface on its "Window/" templates: one current window,
// the window it replaced, toggling, callbacks, ids without a row and windows
// destroyed from outside.
#include <string>
#include <vector>

#include "WidgetStackFixture.h"
#include "ui/Window/GameWindowInterface.h"

using engine::LogCapture;
using engine::LogType;
using engine::Ref;
using G = GameWindow;
using GWI = GameWindowInterface;

namespace {

// Each test starts from an empty window registry: the base fixture starts the runtime first, then
// the static registry fields are cleared.
struct GameWindows : widgettest::Fixture {
  void SetUp() override {
    widgettest::Fixture::SetUp();
    // These three fields are static and shared by the tests of one process. Checks such as a
    // registry size of 1 or a LastWindow of None hold only if no earlier test's window is still
    // listed.
    GWI::LastWindow = G::None;
    GWI::Instance.clear();
    GWI::allWindow.clear();
  }
  std::vector<std::string> events;
  // The callback captures the fixture and its own copy of the text, so it may run at any later
  // point of the test. The order of the events vector is the order in which the callbacks ran.
  GWI::Callback Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
};

TEST_F(GameWindows, TheFirstUseMakesTheWindowClosedFromItsTemplate) {
  GWI* w = GWI::GetWindow(G::Setting);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->gameObject()->name(), "SettingWindow(Clone)");
  EXPECT_FALSE(w->isActivate);
  EXPECT_FALSE(w->gameObject()->activeSelf());
  // A second lookup returns the same pointer and the registry keeps one entry, so the template is
  // instantiated on the first use only.
  EXPECT_EQ(GWI::GetWindow(G::Setting), w);
  EXPECT_EQ(GWI::allWindow.size(), 1u);
}

// Opening the shop closes the daily bonus, and the shop inherits what the daily bonus had replaced
// (None), not the daily bonus itself. The history is therefore one step deep and cannot grow into
// a chain.
TEST_F(GameWindows, OpeningAnotherWindowClosesTheCurrentOneAndRemembersOneStep) {
  GWI* daily = GWI::OpenWindow(G::DailyBonus, false, Note("daily closed"), Note("daily opened"));
  EXPECT_EQ(GWI::LastWindow, G::DailyBonus);
  EXPECT_EQ(daily->lastWindow, G::None);
  EXPECT_TRUE(daily->gameObject()->activeSelf());
  GWI* shop = GWI::OpenWindow(G::Shop, false, nullptr, nullptr);
  // The third argument of OpenWindow runs on closing and the fourth on opening, so "daily closed"
  // appears only once the shop takes over.
  EXPECT_EQ(events, (std::vector<std::string>{"daily opened", "daily closed"}));
  EXPECT_FALSE(daily->isActivate);
  EXPECT_TRUE(shop->isActivate);
  EXPECT_EQ(shop->lastWindow, G::None);  // what the daily bonus had replaced
  EXPECT_EQ(GWI::LastWindow, G::Shop);
  // Closing the shop leaves None as the current window, so the second call finds nothing to close
  // and returns false.
  EXPECT_TRUE(GWI::CloseLastWindow());
  EXPECT_EQ(GWI::LastWindow, G::None);
  EXPECT_FALSE(GWI::CloseLastWindow());
}

TEST_F(GameWindows, ToggleCloseGivesTheSlotBackAndCallbacksRunOncePerOpening) {
  GWI::OpenWindow(G::Setting, false, nullptr, nullptr);
  GWI* daily = GWI::OpenWindow(G::DailyBonus, true, Note("mask off"), Note("mask on"));
  EXPECT_EQ(daily->lastWindow, G::None);
  // With the toggle argument true, opening a window that is already open closes it. "mask off"
  // runs on this call and "mask on" is not repeated.
  GWI::OpenWindow(G::DailyBonus, true, Note("mask off"), Note("mask on"));  // second press closes
  EXPECT_FALSE(daily->isActivate);
  EXPECT_EQ(GWI::LastWindow, G::None);  // no longer names the closed window
  // Opening another window does not close the daily bonus a second time.
  GWI::OpenWindow(G::Shop, false, nullptr, nullptr);
  // If this call ran the callback of the already closed window, a second "mask off" would show up
  // in the events.
  GWI::CloseWindow(G::DailyBonus, nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"mask on", "mask off"}));
  EXPECT_EQ(GWI::LastWindow, G::Shop);  // closing a closed window changes nothing
}

TEST_F(GameWindows, OpeningTheOpenWindowWithoutToggleOnlyReplacesItsCallbacks) {
  GWI* level = GWI::OpenWindow(G::LevelSelect, false, Note("first close"), nullptr);
  // The new close callback takes the place of the old one instead of joining it, so "first close"
  // is never heard.
  GWI::OpenWindow(G::LevelSelect, false, Note("second close"), nullptr);
  EXPECT_TRUE(level->isActivate);
  level->Close();  // its close button
  EXPECT_EQ(events, (std::vector<std::string>{"second close"}));
  EXPECT_FALSE(level->gameObject()->activeSelf());
}

TEST_F(GameWindows, AnIdWithoutARowIsOneErrorAndChangesNothing) {
  GWI::OpenWindow(G::Shop, false, nullptr, nullptr);
  for (G id : {G::Help, G::None}) {
    // The capture is made anew for each id, so the three errors are one each from opening, closing
    // and looking up.
    LogCapture cap;
    EXPECT_EQ(GWI::OpenWindow(id, false, nullptr, nullptr), nullptr);
    EXPECT_EQ(GWI::CloseWindow(id, nullptr), nullptr);
    EXPECT_EQ(GWI::GetWindow(id), nullptr);
    EXPECT_EQ(cap.Count(LogType::Error), 3);
    EXPECT_TRUE(cap.Contains(LogType::Error, "has no registry row"));
    EXPECT_EQ(GWI::LastWindow, G::Shop);
    EXPECT_TRUE(GWI::GetWindow(G::Shop)->isActivate);
  }
}

TEST_F(GameWindows, ADestroyedWindowIsMadeAgainAndSelfRegisteredOnesKeepTheirState) {
  GWI* shop = GWI::OpenWindow(G::Shop, false, nullptr, nullptr);
  // Told apart by handle: the new window may take the old one's memory.
  const engine::Ref<GWI> first(shop);
  const int firstId = shop->GetInstanceID();
  engine::Object::Destroy(shop->gameObject());
  // The step lets the requested destruction take effect. After it the handle tests false, and the
  // next lookup has to build a new, closed window.
  engine::Runtime::Step();
  EXPECT_FALSE(first);
  GWI* again = GWI::GetWindow(G::Shop);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->GetInstanceID(), firstId);
  EXPECT_FALSE(again->isActivate);

  LogCapture cap;
  auto* placed = engine::GameObject::Create("PlacedSetting")->AddComponent<GWI>();
  // The type is set before Awake because Awake registers the window under it. With isInitLive set,
  // the window stays active through registration.
  placed->windowType = G::Setting;
  placed->isInitLive = true;
  placed->isActivate = true;
  placed->Awake();  // what the scene's creation does for a placed window
  EXPECT_TRUE(cap.Contains("注册:Setting"));
  EXPECT_EQ(GWI::GetWindow(G::Setting), placed);
  EXPECT_TRUE(placed->isActivate);
}

}  // namespace

#include "ui/Window/TestWindow.h"

namespace {

// Adds a menu whose references are wired by hand to the window tests, and keeps their registry
// reset by calling the parent SetUp first.
struct MenuWindows : GameWindows {
  void SetUp() override {
    GameWindows::SetUp();
    menu = engine::GameObject::Create("Menu")->AddComponent<TestWindow>();
    mask = engine::GameObject::Create("Mask");
    // The mask starts hidden, so seeing it active after the first press proves that the open
    // callback ran.
    mask->SetActive(false);
    menu->Mask = mask;
    settingHidden = engine::GameObject::Create("SettingHidden");
    menu->SettingHideOBJ.emplace_back(settingHidden);
    auto* look = engine::GameObject::Create("SettingButton", nullptr, true);
    look->AddComponent<engine::ui::Image>();
    settingLook = look->AddComponent<ClickChangeSprite>();
    settingLook->_iamge = look->GetComponent<engine::ui::Image>();
    menu->settingobj = settingLook;
  }
  TestWindow* menu = nullptr;
  engine::GameObject* mask = nullptr;
  engine::GameObject* settingHidden = nullptr;
  ClickChangeSprite* settingLook = nullptr;
};

TEST_F(MenuWindows, DailyButtonTogglesTheWindowAndItsMask) {
  EXPECT_EQ(TestWindow::test.get(), menu);
  menu->OpenDaily();
  EXPECT_TRUE(mask->activeSelf());
  menu->OpenDaily();
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_FALSE(GWI::GetWindow(G::DailyBonus)->isActivate);
  // The mask is switched on by hand as a probe: a repeated close callback of the daily bonus would
  // hide it again.
  mask->SetActive(true);
  menu->OpenLevelWindow();  // the daily bonus is not closed (and its callback not run) again
  EXPECT_TRUE(mask->activeSelf());
}

TEST_F(MenuWindows, HelpButtonTogglesTheSettingsAndTheirHiddenGroup) {
  menu->OpenHelp();
  GWI* setting = GWI::GetWindow(G::Setting);
  EXPECT_TRUE(setting->isActivate);
  // The hidden group is the inverse of the settings window: off while the window is open, back on
  // when the second press closes it.
  EXPECT_FALSE(settingHidden->activeSelf());
  menu->OpenHelp();
  EXPECT_FALSE(setting->isActivate);
  EXPECT_TRUE(settingHidden->activeSelf());
  EXPECT_EQ(GWI::LastWindow, G::None);

  auto* shopButton = engine::GameObject::Create("ShopButton");
  menu->OpenShop(shopButton);
  EXPECT_FALSE(shopButton->activeSelf());
  LogCapture cap;
  menu->OpenGarage();
  EXPECT_FALSE(GWI::GetWindow(G::Shop)->isActivate);
  EXPECT_EQ(cap.Count(LogType::Error), 0);
}

}  // namespace
