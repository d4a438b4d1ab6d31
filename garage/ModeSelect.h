#pragma once
// The way into the modes: the mode-select window the garage's play button
// pushes (`ModeSelect`: Career, Free Run, Level; Free Run and Career need at
// least 5 % fuel), and the level selection it opens (`LevelAndScenePanelControl`
// with its `LevelSelect`): one `LevelIcon` per level of the current scene on
// pages, the stars won, the locks, the page dots (`PagePoint1`) and the page
// locks over the last pages (`LevelIconAdditionLock`), each bought once with
// coins ("LevelAdditionLock" + index). The "LevelSelect" scene shows the same
// selection full screen (`LevelSelectScene`).
#include <memory>
#include <string>
#include <vector>

#include "core/Data/GDERecords.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEvent.h"
#include "services/SDKComponent.h"
#include "ui/Window/GameWindowInterface.h"

namespace engine::ui {
class Image;
class Sprite;
class Text;
}  // namespace engine::ui
class LevelListMaker;
class PageNumber;
class PageSelect;
class SelectType1;
class UITween;
class LevelSelect;

class ModeSelect : public SDKComponent {
  KELVOR_TYPE(ModeSelect, SDKComponent)

 public:
  enum class ModeType : int { Level = 0, FreeRun = 1, Career = 2 };

  engine::Ref<engine::GameObject> levelButton, freeRunButton, careerButton;
  engine::Ref<engine::ui::Text> describleText;
  std::vector<engine::Ref<engine::GameObject>> allModeButtons;
  bool useFirstSelectUnlocked = false;
  ModeType selectedType = ModeType::Career;
  bool isHide = true;
  std::string lastChooseModeTye;

  // The fuel rule of Free Run and Career: the profile's fuel at least 5 % of
  // its tank ("UserData" gameOil and MaxOil).
  static bool OilIsEnough();

  void Start() override;
  void CareerSelected();
  void FreeRunSelected();
  void LevelSelected();
  void PlayButtonClicked();
  void OpenOilCanvas();
  void OnClose();

  void SetStartType();
  void FreshModeButtonState(engine::GameObject* selectButton);
  void ShowModeInfo();
  void OnLevelMode();
  void OnFreeMode();
  void OnCareerMode();

 private:
  void Select(ModeType type, int stored, engine::GameObject* mark, const char* analytics);
};

class LevelAndScenePanelControl : public SDKComponent {
  KELVOR_TYPE(LevelAndScenePanelControl, SDKComponent)

 public:
  bool isShow = false;
  static engine::Ref<LevelAndScenePanelControl> _instance;
  static LevelAndScenePanelControl* instance() { return _instance.get(); }
  std::vector<engine::Ref<engine::Behaviour>> uitween;  // Tavrin.Widget.UITween components
  engine::Ref<LevelSelect> levelSelect;

  void Awake() override;
  void Start() override;
  void Show();
  void Hide();
  void OnDestroy() override;
};

class LevelIcon : public engine::Behaviour {
  KELVOR_TYPE(LevelIcon, engine::Behaviour)

 public:
  std::shared_ptr<GDELevelData> _data;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Image> lockimage;
  std::vector<engine::Ref<engine::ui::Image>> stars;
  engine::Ref<engine::ui::Image> star;
  engine::Ref<engine::ui::Sprite> lightStar, darkStar;
  int level = 0;
  int starCount = 0;
  bool islock = false;
  bool hideLevelNumberInLock = true;
  engine::ui::UIEvent<> onUnlockClick, onlockClick;
  bool requireCheckToLoadLevel = false;
  std::vector<engine::Ref<engine::GameObject>> checkFlagList;

  void OnClick();
  void SetLock();
  void SetUnLock();
  void SetAdditionLock();
  void SetAdditionUnlock();
  void ToggleChecked(bool flag);
  bool currentCheckFlag() const;
  static void EventInvoke(const engine::ui::UIEvent<>& e) { e.Invoke(); }
};

class LevelIconAdditionLock : public engine::Behaviour {
  KELVOR_TYPE(LevelIconAdditionLock, engine::Behaviour)

 public:
  int unlockMoney = 0;
  engine::Ref<engine::GameObject> lockImage;
  engine::Ref<engine::ui::Text> priceText;
  std::vector<engine::Ref<LevelIcon>> levels;

  void SetPrice(int price);
  void SetState(bool lockFlag);
  void SetUnlockSuccess();
  void SetPosition(engine::Transform* left, engine::Transform* right);
  // The lock's button: asks the level selection to confirm the purchase.
  void OnClick();
};

class PagePoint1 : public engine::Behaviour {
  KELVOR_TYPE(PagePoint1, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Sprite> choosePoint, noChoosePoint;
  std::vector<engine::Ref<engine::ui::Image>> points;
  float xDistance = 10.0f;
  float yDistance = 0.0f;
  glm::vec2 positionOffset{0.0f};
  engine::Ref<PageSelect> selector;
  bool freashPositionInRuntime = false;

  void Start() override;
  void Update() override;
  void Creat();
  void FreashPosition();
  void FreashPoint();
};

class LevelSelect : public GameWindowInterface {
  KELVOR_TYPE(LevelSelect, GameWindowInterface)

 public:
  engine::Ref<LevelListMaker> maker;
  engine::Ref<SelectType1> pageSelect;
  std::vector<engine::Ref<LevelIcon>> levelButtons;
  engine::Ref<engine::GameObject> additionUnlockConfirmRoot;
  engine::Ref<engine::ui::Text> confirmDialogPriceText;
  engine::Ref<LevelIconAdditionLock> currentAdditionLockItem;
  bool unlockAllExtraLevels = false;
  engine::Ref<LevelIconAdditionLock> additionLockPrefab;
  std::vector<engine::Ref<LevelIconAdditionLock>> additionLockList;
  std::vector<int> additionMomeyPrice;
  engine::Ref<LevelAndScenePanelControl> levelAndScene;
  engine::Ref<UITween> WindowAnim;
  engine::Ref<engine::ui::Image> pageHintImage;
  float offectx = 10.0f;
  engine::Ref<engine::ui::Sprite> pageActivateSprite, pageNoActivateSprite;
  engine::Ref<SelectType1> Page;
  std::vector<engine::Ref<engine::ui::Image>> pagelist;
  int nowPageIndex = 0;
  engine::Ref<PageNumber> pagenum;
  bool isUseHint = false;

  static engine::Ref<LevelSelect> current;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OpenWindow() override;
  void CloseWindow() override;
  void Back() { CloseWindow(); }
  void ShowAdditionLevelUnlockConfirm(LevelIconAdditionLock* lock);
  void HideAdditionLevelUnlockConfirm();
  void OnAdditionLevelUnlock();

  void CreatePageHint();
  void CreatPageNum();
  void ToggleChecked();
  void JumpPage();
  // The page of the current level, inside 0 .. maxPage - 1.
  int CurrentLevelPage() const;

 private:
  bool built_ = false;
};

// The "LevelSelect" scene (reached from the help page and from a level's
// results): the level selection on its own. Entering it puts the game in Level
// mode, so a tapped icon starts that level as the garage's selection does;
// back goes to the garage, the hub where the player picks machines and modes.
class LevelSelectScene : public engine::Behaviour {
  KELVOR_TYPE(LevelSelectScene, engine::Behaviour)

 public:
  void Start() override;
  void Back();
};
