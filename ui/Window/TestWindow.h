#pragma once
// The older menu controller: opens the older windows from menu buttons and
// hides groups of menu objects while they are open.
#include <vector>

#include "engine/core/GameObject.h"
#include "ui/Kit/Buttons.h"

class TestWindow : public engine::Behaviour {
  KELVOR_TYPE(TestWindow, engine::Behaviour)

 public:
  engine::Ref<ClickChangeSprite> settingobj;
  engine::Ref<engine::GameObject> Mask;
  std::vector<engine::Ref<engine::GameObject>> SettingHideOBJ, LevelsHideOBJ, ShopHideOBJ;
  // The last TestWindow created.
  static engine::Ref<TestWindow> test;

  void OpenShop(engine::GameObject* but);
  void OpenHelp();
  void OpenLevelWindow();
  void OpenDaily();
  void OpenGarage();
  void HideSettingOBJ(bool bol) { SetGroup(SettingHideOBJ, bol); }
  void HideLevelOBJ(bool bol) { SetGroup(LevelsHideOBJ, bol); }
  void HideShopOBJ(bool bol) { SetGroup(ShopHideOBJ, bol); }

  void Awake() override;

 private:
  static void SetGroup(const std::vector<engine::Ref<engine::GameObject>>& group, bool on);
};
