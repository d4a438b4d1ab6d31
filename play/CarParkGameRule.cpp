/*
 * Runs the play scene: it picks the content for the mode, starts a numbered level and keeps its
 * clock. Awake reads the mode and registers the object as the scene that machines and city code
 * talk to; Start subscribes to the gameplay notifications and then builds Free Run, Level or
 * Career content. A level is checked for its record, its star thresholds and its layout before the
 * clock matters, and failures along that path end in CarDead with a reason. Update moves the
 * shared time value, and the DetactTime coroutine watches it to show the star tweens.
 */
#include "play/CarParkGameRule.h"

#include "core/Data/GDERecords.h"
#include "core/Main.h"
#include "core/ModeInfo.h"
#include "core/SceneFlow/Loading.h"
#include "core/SceneFlow/MultiSceneManage.h"
#include "core/TimeManager.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/vehicle/VehicleController.h"
#include "machines/Cameras/SmoothFollow.h"
#include "machines/GarbageAnimationControl.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/KelvorCarAnimator.h"
#include "play/CarParkUICtrl.h"
#include "play/Career/CareerBigMap.h"
#include "play/CareerLoop.h"
#include "play/Level/MissionArrow.h"
#include "play/Level/MissionInfo.h"
#include "roads/EnviormentControl.h"
#include "play/PlaySceneMachines.h"
#include "play/RewardServices.h"
#include "play/TrashcanCreator.h"
#include "play/Level/TrashcanConnectInfo.h"
#include "roads/MiniMap.h"
#include "roads/TrafficNavigation.h"
#include "services/AnalyticsEvent.h"
#include "services/SDKManager.h"
#include "ui/Kit/Gauges.h"
#include "ui/Overlays/BlackScreen.h"
#include "ui/Overlays/MenuTipInfo.h"
#include "ui/Tween/UITween.h"
#include "ui/Tween/WidgetAnimation.h"
#include "ui/Widget/UITween.h"
#include <algorithm>
#include "play/CarParkGameRuleParts.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using Pos = VantorSystem::InterstitialAdPosition;
using namespace carpark_detail;

// The most recently awoken rule; OnDestroy gives it up.
engine::Ref<CarParkGameRule> CarParkGameRule::single;

namespace {
// Registers the enum names during static initialisation, so fields such as gameState can be stored
// by name. The bool itself is not read, hence maybe_unused.
[[maybe_unused]] const bool kEnums = [] {
  engine::RegisterEnum<CarType>("CarType", {{"GarbageTruck", CarType::GarbageTruck}, {"Loader", CarType::Loader}});
  engine::RegisterEnum<GameState>("GameState", {{"runing", GameState::runing},
                                                {"pause", GameState::pause},
                                                {"win", GameState::win},
                                                {"fail", GameState::fail}});
  return true;
}();

// Start subscribes to these by string, and the notification reaches the method registered under
// the same name. Each entry therefore needs its counterpart in the second method table of the
// registration below; a new notification means adding it in both places.
const char* const kObserved[] = {"MissionComplete",
                                 "ArcShapeAction",
                                 "CheckKelvorRemainCapacity",
                                 "TimeToClearTrash",
                                 "NotEnoughSpaceToColloceNextTrashcan",
                                 "KelvorEmptyWarning",
                                 "CheckFirstLevelAnimation",
                                 "RecivedKelvor",
                                 // Posted after the backward drive at the station; its handler
                                 // shows the unload button (nobody listened to it before).
                                 "ClearTrash"};

}  // namespace

KELVOR_REGISTER(CarParkGameRule) {
  // The strings are the keys under which layouts store these values, so a renamed member keeps its
  // key unless the layouts change too.
  r.Field("gameState", &CarParkGameRule::gameState);
  r.Field("time", &CarParkGameRule::time);
  r.Field("level", &CarParkGameRule::level);
  r.Field("uiCtrl", &CarParkGameRule::uiCtrl);
  r.Field("timeToClearTrashStrList", &CarParkGameRule::timeToClearTrashStrList);
  r.Field("notEnoughSpaceToColloceNextTrashcanStrList", &CarParkGameRule::notEnoughSpaceToColloceNextTrashcanStrList);
  r.Field("emptyKelvorCurrentTrashWeightList", &CarParkGameRule::emptyKelvorCurrentTrashWeightList);
  r.Field("timeToclearTrashStrDelay", &CarParkGameRule::timeToclearTrashStrDelay);
  r.Field("notEnoughSpaceStrDelay", &CarParkGameRule::notEnoughSpaceStrDelay);
  r.Field("emptyKelvorStrDelay", &CarParkGameRule::emptyKelvorStrDelay);
  r.Field("kelvorCapacityTips", &CarParkGameRule::kelvorCapacityTips);
  r.Field("loadScenename", &CarParkGameRule::loadScenename);
  r.Field("maxLevelKey", &CarParkGameRule::maxLevelKey);
  r.Field("cameraListener", &CarParkGameRule::cameraListener);
  r.Field("getRewardInfree", &CarParkGameRule::getRewardInfree);
  r.Field("followCamera", &CarParkGameRule::followCamera);
  r.Field("cameraNormalParent", &CarParkGameRule::cameraNormalParent);
  r.Field("cameraTransform", &CarParkGameRule::cameraTransform);
  r.Field("clearTrashActionCameraViewName", &CarParkGameRule::clearTrashActionCameraViewName);
  r.Field("collectTrashActionCameraViewName", &CarParkGameRule::collectTrashActionCameraViewName);
  r.Field("connectTrashcanActionCameraviewName", &CarParkGameRule::connectTrashcanActionCameraviewName);
  r.Field("firstCameraViewName", &CarParkGameRule::firstCameraViewName);
  r.Field("cameraList", &CarParkGameRule::cameraList);
  r.Field("cameraIndex", &CarParkGameRule::cameraIndex);
  r.Field("nowControlType", &CarParkGameRule::nowControlType);
  r.Field("minimap", &CarParkGameRule::minimap);
  r.Field("uiManager", &CarParkGameRule::uiManager);
  r.Field("levelMissionInfo", &CarParkGameRule::levelMissionInfo);
  r.Field("trashcanLoader", &CarParkGameRule::trashcanLoader);
  r.Field("enviormentControl", &CarParkGameRule::enviormentControl);
  // Methods without arguments, reachable by name for things such as Invoke("PlayMusic", ...) in
  // Start. The member pointer type selects the parameterless overload where a name has several.
  for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (CarParkGameRule::*)()>>{
           {"ShowFail", &CarParkGameRule::ShowFail},
           {"CarDead2", &CarParkGameRule::CarDead2},
           {"TestComplete", &CarParkGameRule::TestComplete},
           {"ShowWinUI", &CarParkGameRule::ShowWinUI},
           {"GetOneRewardClicked", &CarParkGameRule::GetOneRewardClicked},
           {"GetDoubleRewardClicked", &CarParkGameRule::GetDoubleRewardClicked},
           {"ShowWinInfoMenu", &CarParkGameRule::ShowWinInfoMenu},
           {"ArcShapeActionButtonClick", &CarParkGameRule::ArcShapeActionButtonClick},
           {"ShowPause", &CarParkGameRule::ShowPause},
           {"HidePause", &CarParkGameRule::HidePause},
           {"ChangeMusic", &CarParkGameRule::ChangeMusic},
           {"OnMenu", &CarParkGameRule::OnMenu},
           {"OnLevelSelect", &CarParkGameRule::OnLevelSelect},
           {"OnReset", &CarParkGameRule::OnReset},
           {"OnNextLevel", &CarParkGameRule::OnNextLevel},
           {"OnGarage", &CarParkGameRule::OnGarage},
           {"OnNextLevePlay", &CarParkGameRule::OnNextLevePlay},
           {"OpenResultPanel", &CarParkGameRule::OpenResultPanel},
           {"OnCareerModeEnter", &CarParkGameRule::OnCareerModeEnter},
           {"FreeModeEnterGuider", &CarParkGameRule::FreeModeEnterGuider},
           {"MissionEnterGuider", &CarParkGameRule::MissionEnterGuider},
           {"ShowTipLevel1", &CarParkGameRule::ShowTipLevel1},
           {"ShowTipLevel2", &CarParkGameRule::ShowTipLevel2},
           {"ShowTipLevel2_2", &CarParkGameRule::ShowTipLevel2_2},
           {"ShowTipLevel3", &CarParkGameRule::ShowTipLevel3},
           {"ShowTipLevel3_2", &CarParkGameRule::ShowTipLevel3_2},
           {"ShoeLevelTip2", &CarParkGameRule::ShoeLevelTip2},
           {"ShoeLevelTip2Now", &CarParkGameRule::ShoeLevelTip2Now},
           {"FinishFirstLevelAnimation", &CarParkGameRule::FinishFirstLevelAnimation},
           {"PlayMusic", &CarParkGameRule::PlayMusic},
           {"ChangeVihicle", &CarParkGameRule::ChangeVihicle},
           {"CameraNextChange", &CarParkGameRule::CameraNextChange},
           {"ChangeToCurrentControlCamera", &CarParkGameRule::ChangeToCurrentControlCamera},
           {"ChangeToFirstpersonView", &CarParkGameRule::ChangeToFirstpersonView},
           {"OnSkipKelvorAnimation", &CarParkGameRule::OnSkipKelvorAnimation},
           {"GetSpecialAction", &CarParkGameRule::GetSpecialAction},
           {"GetNearstPoint", &CarParkGameRule::GetNearstPoint}})
    r.Method(name, fn);
  // These handlers take the notification, so their pointer type differs from the table above and
  // they need a loop of their own. The names match kObserved one for one.
  for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (CarParkGameRule::*)(const engine::Notification&)>>{
           {"MissionComplete", &CarParkGameRule::MissionComplete},
           {"RecivedKelvor", &CarParkGameRule::RecivedKelvor},
           {"ArcShapeAction", &CarParkGameRule::ArcShapeAction},
           {"CheckKelvorRemainCapacity", &CarParkGameRule::CheckKelvorRemainCapacity},
           {"TimeToClearTrash", &CarParkGameRule::TimeToClearTrash},
           {"NotEnoughSpaceToColloceNextTrashcan", &CarParkGameRule::NotEnoughSpaceToColloceNextTrashcan},
           {"KelvorEmptyWarning", &CarParkGameRule::KelvorEmptyWarning},
           {"CheckFirstLevelAnimation", &CarParkGameRule::CheckFirstLevelAnimation},
           {"ClearTrash", &CarParkGameRule::ClearTrash}})
    r.Method(name, fn);
}

// ---------------------------------------------------------------- lifecycle
void CarParkGameRule::Awake() {
  if (!loadScenename.empty()) MultiSceneManage::LoadScene(loadScenename);
  ModeInfo* mode = ModeInfo::GetSington();
  // Both flags are read here because Start chooses its branch by them and Update the direction of
  // the clock. With neither set the scene runs Career.
  isFreeMod = mode->IsInFreeMode();
  isLevel = mode->IsInLevelMode();
  single = Ref<CarParkGameRule>(this);
  // The object is passed twice: as the owner whose lifetime is watched, and as the interface that
  // callers receive.
  MachinePlayScene::SetCurrent(this, this);
  CityPlayScene::SetCurrent(this, this);
}

GarbageAnimationControl* CarParkGameRule::CurrentMachineQueue() { return garbageAnimationControl.get(); }

void CarParkGameRule::OnDestroy() {
  engine::NotificationCenter::DefaultCenter().RemoveObserver(this);
  // A newer scene may already have put itself here in its Awake, and its entry must survive the
  // end of this one.
  if (single.get() == this) single.reset();
  MachinePlayScene::ClearCurrent(this);
  CityPlayScene::ClearCurrent(this);
}

void CarParkGameRule::ToggleDrivingHud(bool show) {
  // Without a HUD the request is dropped.
  if (CarParkUICtrl* ui = uiCtrl.get()) ui->ToggleWithoutAnimationUI(show);
}
void CarParkGameRule::PlayBuildingAnimation(float seconds, std::function<void()> done) {
  if (CarParkUICtrl* ui = uiCtrl.get())
    ui->PlayBuildingAnimation(seconds, std::move(done));
  else if (done)
    engine::Tweens::DelayedCall(seconds, std::move(done));
}
void CarParkGameRule::PrepareUpgradeHud() {
  if (CarParkUICtrl* ui = uiCtrl.get()) ui->PrepareCityUpgrade();
}
void CarParkGameRule::HideBuildingAnimation() {
  if (CarParkUICtrl* ui = uiCtrl.get()) Active(ui->buildingAnimation, false);
}

void CarParkGameRule::Start() {
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(Pos::GamePlay, false);
  // Subscribed before any content is created below, so notifications posted while the content sets
  // itself up are already heard.
  for (const char* n : kObserved) engine::NotificationCenter::DefaultCenter().AddObserver(this, n);
  // Called by its registered name after half a second.
  Invoke("PlayMusic", 0.5f);
  if (!enviormentControl) enviormentControl = Ref<EnviormentControl>(engine::FindObjectOfType<EnviormentControl>(true));
  if (isFreeMod) {
    // Unlike a level, Free Run needs no record and no time limit: its content is created directly,
    // and a missing template is logged without ending in a fail state.
    if (GameObject* t = engine::Resources::LoadTemplate("Level/FreeMode"))
      levelTrashcanCreator = Ref<TrashcanCreator>(engine::Instantiate(t)->GetComponent<TrashcanCreator>());
    else
      engine::Debug::LogError("CarParkGameRule: no Free Run content \"Level/FreeMode\"", this);
  } else if (isLevel) {
    LevelLoad();
  } else {
    // Career prefers the manager already tied to the UI and just activates it. The template is
    // instantiated when there is none, so the scene does not end up with two career loops.
    if (!uiManager) uiManager = Ref<CareerUIManaget>(engine::FindObjectOfType<CareerUIManaget>(true));
    CareerManager* loop = uiManager ? uiManager->careermanager.get() : nullptr;
    if (loop) {
      loop->gameObject()->SetActive(true);
    } else if (GameObject* t = engine::Resources::LoadTemplate("Level/CareerLevel")) {
      GameObject* g = engine::Instantiate(t);
      // Links the new manager to the UI so that both sides find each other, unless the
      // instantiated content has already done so.
      if (uiManager && !uiManager->careermanager)
        uiManager->careermanager = Ref<CareerManager>(g->GetComponentInChildren<CareerManager>(true));
    } else {
      engine::Debug::LogError("CarParkGameRule: no Career content \"Level/CareerLevel\"", this);
    }
  }
}

void CarParkGameRule::PlayMusic() {
  // Despite the name no track starts here: the running playlist and sound effects are stopped,
  // then the camera's listener is enabled.
  engine::AudioManager::StopPlaylist();
  engine::AudioManager::StopAllSoundEffects();
  if (engine::Behaviour* l = cameraListener.get()) l->enabled(true);
}

// ---------------------------------------------------------------- level flow
void CarParkGameRule::FreshNowLevelData() { nowLevelData = Main::Sington()->GetNowLevelData(level); }

bool CarParkGameRule::LevelExists(int levelNumber) {
  // The records decide whether a level exists, not the layout files. Level 7 needs the exact key
  // "level7", and a missing schema counts as no levels at all.
  const auto* keys = Main::Sington()->GetKeysBySchema(Main::SchemaNameOfClass("GDELevelData"));
  if (!keys) return false;
  const std::string key = "level" + std::to_string(levelNumber);
  return std::find(keys->begin(), keys->end(), key) != keys->end();
}

void CarParkGameRule::LevelLoad() {
  // The profile decides which level runs; a value set in the layout's level field is overwritten.
  level = Profile()->nowlevel();
  const std::string path = "Level/Level" + std::to_string(level);
  const std::string unplayable = "Level " + std::to_string(level) + " could not be loaded";
  UITween::SetTweenHide("FreeHideAnim");
  // A level that cannot start ends in its fail state, with the reason shown
  // and one error naming the layout; nothing of it is saved.
  if (!LevelExists(level)) {
    engine::Debug::LogError("CarParkGameRule: level " + std::to_string(level) + " does not exist (no record \"level" +
                                std::to_string(level) + "\"); the layout \"" + path + "\" is not loaded",
                            this);
    // Clears the clock and the limit, so values from the layout's time field do not remain for a
    // level that did not start.
    time = totalTime = 0.0f;
    CarDead(unplayable);
    return;
  }
  // The stored maximum only rises: replaying level 3 with 7 stored leaves 7. IsCanSkip reads the
  // same key.
  if (engine::Prefs::GetInt(maxLevelKey, 1) < level) engine::Prefs::SetInt(maxLevelKey, level);
  FreshNowLevelData();
  // The limit is kept in totalTime while time counts down from it.
  time = totalTime = nowLevelData ? nowLevelData->Time() : 0.0f;
  // All comparisons are strict, so 0 < 30 < 60 < 90 < 120 passes while two equal thresholds are
  // refused. DetactTime relies on this order, as it waits for the thresholds from the highest to
  // the lowest.
  if (!nowLevelData || !(nowLevelData->g1st() > 0.0f && nowLevelData->g1st() < nowLevelData->g2st() &&
                         nowLevelData->g2st() < nowLevelData->g3st() && nowLevelData->g3st() < nowLevelData->Time())) {
    engine::Debug::LogError(
        engine::Format("CarParkGameRule: the record \"level{0}\" of the layout \"{1}\" lacks its time limit or star "
                       "thresholds (Time {2}, g1st {3}, g2st {4}, g3st {5}; needs 0 < g1st < g2st < g3st < Time)",
                       level, path, nowLevelData ? nowLevelData->Time() : 0.0f, nowLevelData ? nowLevelData->g1st() : 0.0f,
                       nowLevelData ? nowLevelData->g2st() : 0.0f, nowLevelData ? nowLevelData->g3st() : 0.0f),
        this);
    time = totalTime = 0.0f;
    CarDead(unplayable);
    return;
  }
  GameObject* t = engine::Resources::LoadTemplate(path);
  GameObject* content = t ? engine::Instantiate(t) : nullptr;
  // A missing template and a template without the creator both end as a null reference, so one
  // test below covers the two cases.
  levelTrashcanCreator = Ref<TrashcanCreator>(content ? content->GetComponent<TrashcanCreator>() : nullptr);
  if (!levelTrashcanCreator) {
    engine::Debug::LogError("CarParkGameRule: level content \"" + path + "\" is missing or has no TrashcanCreator", this);
    CarDead(unplayable);
    return;
  }
  // The layout name and the start step flag are set before LevelInit, so that they are in place
  // while it runs.
  levelTrashcanCreator->layoutName = path;
  engine::Debug::Log(engine::Format("CarParkGameRule: level {0} starts ({1}, time limit {2} s)", level, path, totalTime), this);
  levelTrashcanCreator->needsStartStep = true;
  levelTrashcanCreator->LevelInit();  // a broken layout calls LevelUnplayable
  if (!levelMissionInfo) levelMissionInfo = Ref<MissionInfo>(engine::FindObjectOfType<MissionInfo>(true));
  if (MissionInfo* info = levelMissionInfo.get()) info->Init();
  // Started once time and nowLevelData are filled in: with time still at 0 every wait would be
  // over at once and all three stars would show together.
  StartCoroutine(DetactTime());
  AnalyticsEvent::LogEventCount("PlayLevel" + std::to_string(level));
}

void CarParkGameRule::LevelUnplayable() { CarDead("Level " + std::to_string(level) + " could not be loaded"); }

engine::Coroutine CarParkGameRule::DetactTime() {
  // The thresholds are seconds left on the clock, not seconds played.
  if (nowLevelData) {
    s1Time = nowLevelData->g1st();
    s2Time = nowLevelData->g2st();
    s3Time = nowLevelData->g3st();
  }
  // With a limit of 120 and thresholds 30, 60 and 90, the first tween shows when 90 seconds are
  // left, which is after 30 seconds of play. The others follow at 60 and 30 left. The waits run
  // one after another, and as they look at time alone, a paused clock holds them too.
  co_await engine::WaitWhile([this] { return time > s3Time; });
  UITween::ShowTween("BestStar1");
  co_await engine::WaitWhile([this] { return time > s2Time; });
  UITween::ShowTween("BestStar2");
  co_await engine::WaitWhile([this] { return time > s1Time; });
  UITween::ShowTween("BestStar3");
}

void CarParkGameRule::Update() {
  const float dt = engine::Time::deltaTime();
  // Outside Level mode the clock counts up as time played. A failed level also takes this branch,
  // which keeps the time-out below from firing again.
  if (!isLevel || isFail) {
    time += dt;
  } else if (!hasWin) {  // a won level's clock stands still: no time-out after a win
    // Tested before the subtraction, so the step that crosses zero does not fail the level itself:
    // 0.01 left minus a frame of 0.016 gives -0.006, and the next Update ends it.
    if (time <= 0.0f) {
      CarDead("Time Out!");
      return;
    }
    // The countdown holds during a pause and while an animation plays, so the player loses no time
    // to either.
    if (gameState != GameState::pause && !isAnimation) time -= dt;
  }
}

bool CarParkGameRule::IsCanSkip() {
  // Refreshes the maxLevel member as a side effect, with 1 as the value for a player who has
  // nothing stored.
  maxLevel = engine::Prefs::GetInt(maxLevelKey, 1);
  // Skipping is allowed while the count lies below the highest level reached: a count of 3 with
  // level 5 reached allows it, a count of 5 does not.
  return Profile()->forbiddenSkipLevelCount() < maxLevel;
}
