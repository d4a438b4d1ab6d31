#pragma once
// Window ids of the window stack. The numbers are stored in scene data and
// registry rows, so they never change; the gaps are unused numbers.
#include <string>

namespace Tavrin::Widget {

enum class WidgetName : int {
  TopBar = 0,
  ShopPanle = 1,
  GoldShopPanel = 2,
  SettingPanel = 3,
  DailyPanel = 4,
  LevelSelectPanel = 5,
  StuntPanel = 8,
  SubmitPanel = 9,
  HighScorePanel = 10,
  GeneraLeaderBoardPanel = 11,
  DialogPanel = 12,
  AchievementPanel = 13,
  ScenePanel = 14,
  SpinPrizeWheelPanel = 15,
  OutletsPanel = 16,
  OutletsTipPanel = 17,
  PhotoPanel = 19,
  SkillPanel = 20,
  ModeselectPanel = 22,
  None = 24,
};

// The member's name ("ShopPanle"), or the number for an unnamed value.
std::string NameOf(WidgetName id);

}  // namespace Tavrin::Widget
