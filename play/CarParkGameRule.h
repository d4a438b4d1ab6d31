#pragma once
// The play-scene controller (one per "ingame" scene, reached through
// `single`): it loads the shared sub-scene and the mode's content, runs the
// level clock, turns the truck's notifications into tips, decides win and
// fail, rates a won level with stars and pays the bonus, serves the pause,
// menu and result buttons, and spawns, swaps and views the player's machines.
// The HUD (CarParkUICtrl) shows what it decides.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/runtime/Coroutine.h"
#include "engine/tween/Tween.h"
#include "machines/MachinePlayScene.h"
#include "roads/CityPlayScene.h"
#include "services/SDKComponent.h"

namespace engine {
class VehicleController;
}
class GarbageAnimationControl;
class KelvorBehaviourControl;
class SmoothFollow;
class CarParkUICtrl;
class MenuTipInfo;
class TrashcanCreator;
class TrashcanLoader;
class CareerUIManaget;
class GDELevelData;
class MissionInfo;
class EnviormentControl;

// Which machine to spawn.
enum class CarType : int { GarbageTruck = 0, Loader = 1 };
enum class GameState : int { runing = 0, pause = 1, win = 2, fail = 3 };

class CarParkGameRule : public SDKComponent, public MachinePlayScene, public CityPlayScene {
  KELVOR_TYPE(CarParkGameRule, SDKComponent)

 public:
  // The star bonus of the win screen's ad offer multiplies by this.
  static constexpr int kDoubleRewardMultiplier = 62;

  static engine::Ref<CarParkGameRule> single;

  // --- flow
  GameState gameState = GameState::runing;
  float totalTime = 0.0f;
  float time = 100.0f;
  int level = 1;
  std::shared_ptr<GDELevelData> nowLevelData;
  bool isFail = false;
  bool isLevel = false, isFreeMod = false;
  bool hasWin = false;
  engine::Ref<CarParkUICtrl> uiCtrl;
  // The Level-mode truck's action sequencer (the sender of "RecivedKelvor").
  engine::Ref<KelvorBehaviourControl> kelvor;
  engine::Ref<engine::VehicleController> userCar;
  std::vector<std::string> timeToClearTrashStrList, notEnoughSpaceToColloceNextTrashcanStrList,
      emptyKelvorCurrentTrashWeightList;
  float timeToclearTrashStrDelay = 1.0f, notEnoughSpaceStrDelay = 0.0f, emptyKelvorStrDelay = 1.0f;
  engine::Ref<MenuTipInfo> kelvorCapacityTips;
  bool hasCheckFirstCarBackward = false;
  engine::Ref<TrashcanCreator> levelTrashcanCreator;
  std::string loadScenename = "scene1";
  std::string maxLevelKey = "MaxLevel";
  int maxLevel = 1;
  engine::Ref<engine::Behaviour> cameraListener;
  float s1Time = 0.0f, s2Time = 0.0f, s3Time = 0.0f;
  bool isAnimation = false;
  std::function<void()> setOneReward, setDoubleReward;
  int eatGuide = 0;
  int getRewardInfree = 100;
  // The Level-mode mission values of the HUD (the truck's capacity and load,
  // the mission target); the scene's one when unset.
  engine::Ref<MissionInfo> levelMissionInfo;
  // The can table; its heaviest can measures the room left in the truck (the
  // scene's one when unset; without cans in it, the level's heaviest can).
  engine::Ref<TrashcanLoader> trashcanLoader;
  float HeaviestTrashcanWeight();
  // Star bonus credited by the last win (for the result screens and tests).
  int creditedReward = 0;

  // --- vehicles and views
  engine::Ref<SmoothFollow> followCamera;
  engine::Ref<engine::Transform> cameraNormalParent, cameraTransform;
  engine::Ref<GarbageAnimationControl> garbageAnimationControl;
  std::string currentSpecialView;  // the named view the camera hangs under, "" for none
  std::string clearTrashActionCameraViewName = "ClearTrashView";
  std::string collectTrashActionCameraViewName = "CollectTrashView";
  std::string connectTrashcanActionCameraviewName = "ConnectTrashcanView";
  std::string firstCameraViewName = "FirstView";
  std::vector<std::string> cameraList;
  int cameraIndex = 0;
  int nowCameraIndex = 0;
  engine::Ref<engine::GameObject> car, garbageTruck, loader;
  NowControlCarType nowControlType = NowControlCarType::none;
  engine::Ref<engine::GameObject> minimap;  // the HUD mini map's object
  engine::Ref<engine::GameObject> nowtarget;
  // The career big map (the scene's one when unset); its careermanager is the career loop.
  engine::Ref<CareerUIManaget> uiManager;
  std::function<void()> specialSkipAction;
  // The world scene's city environment (the scene's one when unset); its
  // landFillmanageANimation is the city's landfill.
  engine::Ref<EnviormentControl> enviormentControl;

  // --- level flow
  void LevelLoad();
  // The level's content cannot be played (a broken layout): the level fails
  // with "Level <n> could not be loaded".
  void LevelUnplayable();
  void FreshNowLevelData();
  bool IsCanSkip();
  void CarDead(const std::string& text);
  void CarDead2() { CarDead("Game Over!"); }
  void ShowFail();
  void TestComplete();
  void MissionComplete(const engine::Notification& n);
  void ShowWinUI();
  void GetOneRewardClicked();
  void GetDoubleRewardClicked();
  void OnRewardAdCompleted() override;
  void ShowWinInfoMenu();
  // The stars `time` left earns against the level's thresholds (strictly above each).
  int StarsFor(float timeLeft) const;

  // --- buttons
  void ArcShapeActionButtonClick();
  void ShowPause();
  void HidePause();
  void ChangeMusic();
  void OnMenu();
  void OnLevelSelect();
  void OnReset();
  void OnNextLevel();
  void OnGarage();
  void OnNextLevePlay();
  void OpenResultPanel();
  void OnCareerModeEnter();
  void FreeModeEnterGuider();
  void MissionEnterGuider();

  // --- tips
  void ShowTipLevel1() { ShowTip("TipLevel1"); }
  void ShowTipLevel2() { ShowTip("TipLevel2"); }
  void ShowTipLevel2_2() { ShowTip("TipLevel2_2"); }
  void ShowTipLevel3() { ShowTip("TipLevel3"); }
  void ShowTipLevel3_2() { ShowTip("TipLevel3_2"); }
  void ShoeLevelTip2();
  void ShoeLevelTip2Now();
  void FinishFirstLevelAnimation();
  void PlayMusic();
  static std::string StringArrayMeessage(const std::vector<std::string>& list, bool addNextLine);

  // --- notifications
  void RecivedKelvor(const engine::Notification& n);
  void ArcShapeAction(const engine::Notification& n);
  void CheckKelvorRemainCapacity(const engine::Notification& n);
  void TimeToClearTrash(const engine::Notification& n);
  void NotEnoughSpaceToColloceNextTrashcan(const engine::Notification& n);
  void KelvorEmptyWarning(const engine::Notification& n);
  void CheckFirstLevelAnimation(const engine::Notification& n);
  void ClearTrash(const engine::Notification& n);

  // --- vehicles, cameras and routes
  void LoadVehicleInLevel(CarType type, engine::Transform* target, float offsetY);
  void ChangeVihicle();
  bool GetNowCarFullCapacity() const { return Capacity() <= Load(); }
  float Capacity() const;
  float Load() const;
  void CameraNextChange();
  void ChangeToOtherViewCamera(const std::string& name);
  void ChangeToCurrentControlCamera();
  void ChangeToFirstpersonView();
  void ToogleUIMiniMap(bool uiMapShow);
  void ToggleActionCameraView(ActionFlags flag, bool skipFlag) override;
  bool CheckActionCameraView(ActionFlags flag) const;
  bool CheckSpecialViewName(const std::string& name);
  void NextCameraView(int nextStep);
  void SetCameraView(int index);
  void SetCameraParent(const std::string& view, engine::Transform* anchor);
  void OnSkipKelvorAnimation();
  // Routes on the map: to a target, cleared, and back onto the nearest road.
  void Addnavigation(engine::GameObject* target);
  void ClearExtraPoint();
  void GetNearstPoint();
  engine::Ref<engine::Behaviour> trafficNavitation;  // the route finder (a TrafficNavigation)
  void GetSpecialAction();
  bool playerHasControl() const;

  // MachinePlayScene
  GarbageAnimationControl* CurrentMachineQueue() override;
  NowControlCarType CurrentControlType() override { return nowControlType; }
  std::vector<std::string> ActionViewNames() override {
    return {clearTrashActionCameraViewName, collectTrashActionCameraViewName, connectTrashcanActionCameraviewName,
            firstCameraViewName};
  }
  void WaitForArm(std::function<void()> resume) override;
  bool LevelWon() override;
  bool LevelHasCans() override;

  // CityPlayScene: the HUD of the city's upgrade sequences.
  void ToggleDrivingHud(bool show) override;
  void PlayBuildingAnimation(float seconds, std::function<void()> done) override;
  void PrepareUpgradeHud() override;
  void HideBuildingAnimation() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void TakeReward(std::function<void()> CarParkGameRule::*chosen, bool offerAd);
  void ShowTip(const char* name);
  void ShowCapacityTip(const std::vector<std::string>& lines, float delay);
  void FillSinglePanel(int starBonus, int stars, int perStar, int seconds, int ratio);
  void Credit(int coins);
  void InsideOutside(bool firstPerson);
  static bool LevelExists(int levelNumber);
  engine::Coroutine DetactTime();
  bool firstLevelChecked_ = false;
  std::function<void()> armResume_;  // the Level truck's collect, waiting for the arm button
  int pendingStarBonus_ = 0, pendingStars_ = 0, pendingPerStar_ = 0, pendingSeconds_ = 0, pendingRatio_ = 0;
};
