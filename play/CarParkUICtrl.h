#pragma once
// The HUD of the play scene: the opening black mask and start text, the level
// clock and its gauges, the message line, the arm and skip buttons, the
// driving-control group, the pause, fail, win and result panels with their
// numbers, the checkpoint cash reward, the city-upgrade overlay and the groups
// hidden during automatic animations. The controller decides; the HUD shows.
// Beside it: the skip-level offer test, the hint queue and per-mode groups.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/runtime/Coroutine.h"
#include "engine/tween/Tween.h"
#include "services/SDKComponent.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class CarParkGameRule;
class FillImage;
class GetRewardAnim;

class CarParkUICtrl : public engine::Behaviour {
  KELVOR_TYPE(CarParkUICtrl, engine::Behaviour)

 public:
  using Callback = std::function<void()>;

  engine::Ref<CarParkGameRule> gameRule;
  // clock
  engine::Ref<engine::ui::Text> gameTimeText;
  engine::Ref<FillImage> timeImageGame, timeImageCar;
  int fen = 0, miao = 0;
  // messages
  engine::Ref<engine::ui::Text> infoText;
  std::vector<engine::Ref<engine::ui::Text>> deathInfoTexts;
  engine::Ref<engine::ui::Text> startInfoText;
  // panels
  engine::Ref<engine::GameObject> pause, win, fail, result, blackmask, buildingAnimation;
  // The template of the city upgrade's captions and building overlay, made
  // under the HUD when the first fly-by needs it (PrepareCityUpgrade); its
  // "Building" child becomes buildingAnimation when that is unset.
  std::string cityUpgrade;
  engine::Ref<engine::GameObject> winOneRewardPanel, winDoubleRewardPanel, watchAdInOneReward, garageButton,
      nextLevelButton, restartButton;
  engine::Ref<engine::ui::Text> starBonue, timeBonus, totalBonus, starInfo, starInfoPrice, timeInfo, timeInfoPrice;
  engine::Ref<engine::ui::Text> starBonueD1, timeBonusD1, totalBonusD1, starInfoD1, starInfoPriceD1, timeInfoD1,
      timeInfoPriceD1;
  engine::Ref<engine::ui::Text> starBonueD2, timeBonusD2, totalBonusD2, starInfoD2, starInfoPriceD2, timeInfoD2,
      timeInfoPriceD2;
  // buttons
  engine::Ref<engine::ui::Button> arcShapeActionButton, clearTrashButton, collectTrashButton, skipButton;
  // results
  engine::Ref<engine::ui::Text> guideNumTex, guidePrice, freeTotalBonus;
  engine::Ref<engine::ui::Text> careerCanNum, careerCanPrice, careerCanReward, careerFillNum, careerFillPrice,
      careerFillReward, careerTotalReward;
  // career row
  engine::Ref<engine::ui::Image> careerMap;
  std::vector<engine::Ref<engine::GameObject>> maxNum, fillNum;
  engine::Ref<engine::ui::Text> clearLevelText;
  engine::Ref<engine::ui::Image> clearProgress;
  engine::Ref<engine::GameObject> tankGroupRoot;
  // animation groups
  std::vector<engine::Ref<engine::GameObject>> withoutAnimationUI, withoutAnimationCareerUI, withoutAnimationMissionUI;
  // cash reward
  engine::Ref<engine::ui::Text> rewardText, guideText;
  engine::Ref<GetRewardAnim> rewardAnim;
  // other
  engine::Ref<engine::ui::Text> resultText;
  std::string careerMapHasOpenkey = "CareerMapHasOpen";
  float fadeTime = 1.0f;

  void ShowBlackMask(float seconds, Callback callback);
  void TestShowBlack() { ShowBlackMask(fadeTime, nullptr); }
  void ShowInfo(const std::string& text);
  void OpenFail();
  void OpenWin();
  void SetWinInfo(int starB, int timeB, int stars, int coinsPerStar, int seconds, int coinsPerSecond);
  void SetDuBiInfo(int starB, int timeB, int stars, int coinsPerStar, int seconds, int coinsPerSecond, int multiValue);
  void OpenPause();
  void ClosePause();
  void OpenResult(int num, int price);
  void OpenCareerResult(int cannum, int canprice, int fillnum, int fillprice);
  void ShowCashReward(int reward, int guideNum);
  void PlayBuildingAnimation(float seconds, Callback callback);
  // Makes the city upgrade's HUD content from `cityUpgrade`, once.
  void PrepareCityUpgrade();
  void SetResultInfo(int money);
  bool ToggleSkipButton(bool show, float delay);
  void ToggleControlButton(bool flag);
  void ToggleWithoutAnimationUI(bool flag);
  bool ToggleArcShapeButton(bool show) { return ToggleActionButtonWithResult(arcShapeActionButton.get(), show); }
  bool ToggleClearTrashToggle(bool show) { return ToggleActionButtonWithResult(clearTrashButton.get(), show); }
  bool ToggleCollectTrashToggle(bool show) { return ToggleActionButtonWithResult(collectTrashButton.get(), show); }
  static bool ToggleActionButtonWithResult(engine::ui::Button* button, bool show);
  static std::string GetTimeString(float seconds);
  void OnPauseButtonClick();
  void CameraNextChange();
  // The clock refresh, once (every 0.3 s of game time while the HUD lives).
  void RefreshClock();

  void Start() override;
  // The back key: the pause panel while playing, back to the game while paused.
  void Update() override;

 private:
  engine::Coroutine ClockLoop();
  engine::Coroutine CountUp(int to);
  void Opening();
  engine::Tween mask_, skipCall_, pauseCall_;
  engine::Ref<engine::GameObject> cityUpgrade_;
};

// Whether the skip-level offer may show: Level mode, a next level exists and
// it is still locked.
class NextLevelIsUnlock : public engine::Behaviour {
  KELVOR_TYPE(NextLevelIsUnlock, engine::Behaviour)

 public:
  static bool CheckShow(engine::GameObject* button);
  void Start() override { CheckShow(gameObject()); }
};

// The rewarded-ad skip-level button: shown while an ad is ready; the granted
// reward unlocks and starts the next level.
class SkipLevelButton : public SDKComponent {
  KELVOR_TYPE(SkipLevelButton, SDKComponent)

 public:
  void OnClick();
  void OnRewardAdCompleted() override;
  void Update() override;
};

// A queue of (text, seconds) hints shared by every instance.
class FreeModHit : public engine::Behaviour {
  KELVOR_TYPE(FreeModHit, engine::Behaviour)

 public:
  static std::vector<std::string>& showinfos();
  static std::vector<float>& showtime();
  float nowtime = 0.0f;
  std::string info;
  engine::Ref<engine::Behaviour> showanim;  // its own older tween
  bool isShowing = false;
  engine::Ref<engine::ui::Text> showtext;

  static void ShowHit(const std::string& text, float seconds);
  void HideHit();
  void RecoverHit();
  void Start() override;
  void FixedUpdate() override;
};

// Interface groups hidden per mode.
class FreeModeUI : public engine::Behaviour {
  KELVOR_TYPE(FreeModeUI, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::GameObject>> freeModeUI, levelModeUI, careerModeUI;
  void SetModeUI();
  void ShowAllUIItems();
  void Awake() override { SetModeUI(); }
};
