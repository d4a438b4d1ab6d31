#pragma once
// The rate prompt. `RatemeLevelHandler` (one persistent object, made from the
// template "RatemeLevelHandler") counts the distinct won levels ("Rateme_nowLevel")
// and asks the player to rate the game through the message box once 3 more
// distinct levels were won since the last asking, at most twice a run and
// never after the store page was opened or "never" was chosen. The box asks
// first whether the player enjoys the game, then shows the star panel
// (`StarHandler` with its `StarButton`s); the one-step form asks directly.
// Every answer closes the box and runs the caller's continuation once.
// `RatemeButton` opens the store page from a menu.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
class Sprite;
}

class RatemeLevelHandler : public engine::Behaviour {
  KELVOR_TYPE(RatemeLevelHandler, engine::Behaviour)

 public:
  using Callback = std::function<void()>;
  static engine::Ref<RatemeLevelHandler> instance;
  int showRatemeLevelInterval = 3;
  bool countLevelOnlyCurrentPlay = false;
  int showRatemeCountLimit = 2;
  bool countLimitOnlyCurrentPlay = true;
  std::vector<std::string> preLevelIds, nowLevelIds;
  bool hasTwoLevel = true;
  static constexpr const char* nowShowRatemeCountPrefsKey = "Rateme_nowShowRateme";
  static constexpr const char* preLevelPrefsKey = "Rateme_preLevel";
  static constexpr const char* nowLevelPrefsKey = "Rateme_nowLevel";
  bool onlyShowDiaglogAfterGameCompleteMenu = true;
  bool canShowDialgoNow = false;
  bool sceneChangeFlagWhileDelay = false;
  Callback onCloseCallBack;

  // The instance, made from the template "RatemeLevelHandler" when there is none.
  static RatemeLevelHandler* GetInstance();
  static RatemeLevelHandler* UnSafeInstance() { return instance.get(); }
  static int PlayedLevelCount();

  void CompleteLevel(const std::string& levelId, Callback callback);
  void CompleteLevelWithoutDialog(const std::string& levelId);
  void ShowRatemeDialogWithCheck(const Callback& unused = nullptr);
  void ShowRatemeDialog();
  void OnRatemeDialogClose();
  void CheckLevelTrigger();
  void UpdatePreLevel();
  void AddShowRateMe();
  void OnShowRateMe();
  // Development: forgets the counts.
  void ResetRateme();

  static std::string List2String(const std::vector<std::string>& list);
  static std::vector<std::string> String2List(const std::string& text);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded();
  int sceneListener_ = 0;
};

class StarButton;

// The star panel of the message box: every star opens the store page.
class StarHandler : public engine::Behaviour {
  KELVOR_TYPE(StarHandler, engine::Behaviour)

 public:
  std::string menuAnalyticsName = "rating";
  engine::Ref<engine::GameObject> StarRoot;
  engine::Ref<engine::ui::Sprite> SelectedSprite, UnselectedSprite;

  void Start() override;
  void OnEnable() override;
  void HoverStar(int id);
  void HoverExitStar(int id);
  void StarClicked();
  void NeverClicked();
  void MaybeClicked();
  void LogButtonClickEvent(const std::string& buttonType);

 private:
  void Finish();
  void Mark(int id, bool selected);
};

class StarButton : public engine::Behaviour,
                   public engine::ui::IPointerClickHandler,
                   public engine::ui::IPointerEnterHandler,
                   public engine::ui::IPointerExitHandler,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler {
  KELVOR_TYPE(StarButton, engine::Behaviour)

 public:
  int ID = 0;
  engine::Ref<StarHandler> Handler;

  void OnPointerClick(engine::ui::PointerEventData&) override;
  void OnPointerEnter(engine::ui::PointerEventData&) override;
  void OnPointerExit(engine::ui::PointerEventData&) override;
  void OnPointerDown(engine::ui::PointerEventData&) override {}
  void OnPointerUp(engine::ui::PointerEventData&) override {}
};

// A plain rate button of the menus: the store page on pointer up.
class RatemeButton : public engine::Behaviour, public engine::ui::IPointerUpHandler {
  KELVOR_TYPE(RatemeButton, engine::Behaviour)

 public:
  void OnPointerUp(engine::ui::PointerEventData&) override { ShowGameRatePage(); }
  static void ShowGameRatePage();
};
