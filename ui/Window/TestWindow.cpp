/*
 * Button handlers that open and close windows through GameWindowInterface and pass it callbacks to
 * switch menu objects. In each OpenWindow call the first lambda is the close event and the second
 * the open event. The window keeps these callbacks after the handler returns, so they hold a Ref
 * to the controller and test it before use.
 */
#include "ui/Window/TestWindow.h"

#include "engine/core/Log.h"
#include "ui/Tween/UITween.h"
#include "ui/Window/GameWindowInterface.h"

engine::Ref<TestWindow> TestWindow::test;

void TestWindow::Awake() { test = this; }

// Empty entries are skipped, so a group may contain objects that are already gone.
void TestWindow::SetGroup(const std::vector<engine::Ref<engine::GameObject>>& group, bool on) {
  for (auto& g : group)
    if (g) g->SetActive(on);
}

void TestWindow::OpenShop(engine::GameObject* but) {
  if (but) but->SetActive(false);
  GameWindowInterface::OpenWindow(GameWindow::Shop, false, nullptr, nullptr);
}

void TestWindow::OpenHelp() {
  GameWindowInterface* setting = GameWindowInterface::GetWindow(GameWindow::Setting);
  // A second press closes the window, which runs the close event below and restores the menu.
  // Testing here, instead of passing bol as true, keeps ActivateState from running on the closing
  // press.
  if (setting && setting->isActivate) {
    GameWindowInterface::CloseWindow(GameWindow::Setting, nullptr);
    return;
  }
  if (settingobj) settingobj->ActivateState();
  UITween::SetTweenHide("unlockbg");
  engine::Ref<TestWindow> self(this);
  GameWindowInterface::OpenWindow(
      GameWindow::Setting, false,
      [self] {
        if (!self) return;
        if (self->settingobj) self->settingobj->NoActivateState();
        UITween::SetTweenTarget("unlockbg");
        SetGroup(self->SettingHideOBJ, true);
      },
      [self] {
        UITween::SetTweenHide("unlockbg");
        if (self) SetGroup(self->SettingHideOBJ, false);
        engine::Debug::Log("关闭设置按钮");
      });
}

void TestWindow::OpenLevelWindow() {
  engine::Ref<TestWindow> self(this);
  GameWindowInterface::OpenWindow(
      GameWindow::LevelSelect, false,
      [self] {
        if (self) SetGroup(self->LevelsHideOBJ, true);
      },
      [self] {
        if (self) SetGroup(self->LevelsHideOBJ, false);
      });
}

void TestWindow::OpenDaily() {
  engine::Ref<TestWindow> self(this);
  // bol is true, so pressing again while the window is open closes it: the new callbacks are
  // stored, then the first one hides Mask.
  GameWindowInterface::OpenWindow(
      GameWindow::DailyBonus, true,
      [self] {
        if (self && self->Mask) self->Mask->SetActive(false);
      },
      [self] {
        if (self && self->Mask) self->Mask->SetActive(true);
      });
}

void TestWindow::OpenGarage() {
  // If Shop is not open, this leaves LastWindow as it is and fires no event.
  GameWindowInterface::CloseWindow(GameWindow::Shop, nullptr);
  // The help screen has no window of this interface: nothing to close.
}

// The flag of the Hide methods goes straight to SetActive, so true shows the group and false hides
// it.
KELVOR_REGISTER(TestWindow) {
  using T = TestWindow;
  r.Field("settingobj", &T::settingobj)
      .Field("Mask", &T::Mask)
      .Field("SettingHideOBJ", &T::SettingHideOBJ)
      .Field("LevelsHideOBJ", &T::LevelsHideOBJ)
      .Field("ShopHideOBJ", &T::ShopHideOBJ)
      .Method("OpenShop", &T::OpenShop)
      .Method("OpenHelp", &T::OpenHelp)
      .Method("OpenLevelWindow", &T::OpenLevelWindow)
      .Method("OpenDaily", &T::OpenDaily)
      .Method("OpenGarage", &T::OpenGarage)
      .Method("HideSettingOBJ", &T::HideSettingOBJ)
      .Method("HideLevelOBJ", &T::HideLevelOBJ)
      .Method("HideShopOBJ", &T::HideShopOBJ);
}
