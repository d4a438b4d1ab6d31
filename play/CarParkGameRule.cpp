#include "play/CarParkGameRule.h"

#include "engine/core/Format.h"

#include <algorithm>

#include "core/Data/GDERecords.h"
#include "core/Main.h"
#include "core/SceneFlow/Loading.h"
#include "core/SceneFlow/MultiSceneManage.h"
#include "core/TimeManager.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "play/CareerLoop.h"
#include "play/CarParkUICtrl.h"
#include "machines/Cameras/SmoothFollow.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/KelvorCarAnimator.h"
#include "play/Level/MissionArrow.h"
#include "play/Level/MissionInfo.h"
#include "roads/MiniMap.h"
#include "roads/TrafficNavigation.h"
#include "core/ModeInfo.h"
#include "machines/GarbageAnimationControl.h"
#include "play/PlaySceneMachines.h"
#include "play/RewardServices.h"
#include "play/TrashcanCreator.h"
#include "services/SDKManager.h"
#include "engine/ui/Selectable.h"
#include "ui/Kit/Gauges.h"
#include "ui/Overlays/BlackScreen.h"
#include "ui/Overlays/MenuTipInfo.h"
#include "ui/Tween/UITween.h"
#include "ui/Tween/WidgetAnimation.h"
#include "ui/Widget/UITween.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using Pos = VantorSystem::InterstitialAdPosition;

engine::Ref<CarParkGameRule> CarParkGameRule::single;

namespace {
[[maybe_unused]] const bool kEnums = [] {
  engine::RegisterEnum<CarType>("CarType", {{"GarbageTruck", CarType::GarbageTruck}, {"Loader", CarType::Loader}});
  engine::RegisterEnum<GameState>("GameState", {{"runing", GameState::runing},
                                                {"pause", GameState::pause},
                                                {"win", GameState::win},
                                                {"fail", GameState::fail}});
  return true;
}();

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

void Active(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}
void Active(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

std::shared_ptr<GDEUserDataData> Profile() { return Main::Sington()->GetUserData(); }

// A delayed call on real time that dies with the controller.
void Later(CarParkGameRule* self, float seconds, std::function<void(CarParkGameRule&)> fn) {
  Ref<CarParkGameRule> ref(self);
  engine::Tweens::DelayedCall(seconds, [ref, fn = std::move(fn)] {
    if (CarParkGameRule* c = ref.get()) fn(*c);
  }).SetTarget(self);
}

}  // namespace

KELVOR_REGISTER(CarParkGameRule) {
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
           {"GetSpecialAction", &CarParkGameRule::GetSpecialAction}})
    r.Method(name, fn);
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
  isFreeMod = mode->IsInFreeMode();
  isLevel = mode->IsInLevelMode();
  single = Ref<CarParkGameRule>(this);
  SetCurrent(this, this);
}

GarbageAnimationControl* CarParkGameRule::CurrentMachineQueue() { return garbageAnimationControl.get(); }

void CarParkGameRule::OnDestroy() {
  engine::NotificationCenter::DefaultCenter().RemoveObserver(this);
  if (single.get() == this) single.reset();
  ClearCurrent(this);
}

void CarParkGameRule::Start() {
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(Pos::GamePlay, false);
  for (const char* n : kObserved) engine::NotificationCenter::DefaultCenter().AddObserver(this, n);
  Invoke("PlayMusic", 0.5f);
  if (isFreeMod) {
    if (GameObject* t = engine::Resources::LoadTemplate("Level/FreeMode"))
      levelTrashcanCreator = Ref<TrashcanCreator>(engine::Instantiate(t)->GetComponent<TrashcanCreator>());
    else
      engine::Debug::LogError("CarParkGameRule: no Free Run content \"Level/FreeMode\"", this);
  } else if (isLevel) {
    LevelLoad();
  } else {
    if (!uiManager) uiManager = Ref<CareerUIManaget>(engine::FindObjectOfType<CareerUIManaget>(true));
    CareerManager* loop = uiManager ? uiManager->careermanager.get() : nullptr;
    if (loop) {
      loop->gameObject()->SetActive(true);
    } else if (GameObject* t = engine::Resources::LoadTemplate("Level/CareerLevel")) {
      GameObject* g = engine::Instantiate(t);
      if (uiManager && !uiManager->careermanager)
        uiManager->careermanager = Ref<CareerManager>(g->GetComponentInChildren<CareerManager>(true));
    } else {
      engine::Debug::LogError("CarParkGameRule: no Career content \"Level/CareerLevel\"", this);
    }
  }
}

void CarParkGameRule::PlayMusic() {
  engine::AudioManager::StopPlaylist();
  engine::AudioManager::StopAllSoundEffects();
  if (engine::Behaviour* l = cameraListener.get()) l->enabled(true);
}

// ---------------------------------------------------------------- level flow
void CarParkGameRule::FreshNowLevelData() { nowLevelData = Main::Sington()->GetNowLevelData(level); }

bool CarParkGameRule::LevelExists(int levelNumber) {
  const auto* keys = Main::Sington()->GetKeysBySchema(Main::SchemaNameOfClass("GDELevelData"));
  if (!keys) return false;
  const std::string key = "level" + std::to_string(levelNumber);
  return std::find(keys->begin(), keys->end(), key) != keys->end();
}

void CarParkGameRule::LevelLoad() {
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
    time = totalTime = 0.0f;
    CarDead(unplayable);
    return;
  }
  if (engine::Prefs::GetInt(maxLevelKey, 1) < level) engine::Prefs::SetInt(maxLevelKey, level);
  FreshNowLevelData();
  time = totalTime = nowLevelData ? nowLevelData->Time() : 0.0f;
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
  levelTrashcanCreator = Ref<TrashcanCreator>(content ? content->GetComponent<TrashcanCreator>() : nullptr);
  if (!levelTrashcanCreator) {
    engine::Debug::LogError("CarParkGameRule: level content \"" + path + "\" is missing or has no TrashcanCreator", this);
    CarDead(unplayable);
    return;
  }
  levelTrashcanCreator->layoutName = path;
  levelTrashcanCreator->LevelInit();  // a broken layout calls LevelUnplayable
  if (!levelMissionInfo) levelMissionInfo = Ref<MissionInfo>(engine::FindObjectOfType<MissionInfo>(true));
  if (MissionInfo* info = levelMissionInfo.get()) info->Init();
  StartCoroutine(DetactTime());
  // The counted analytics event "PlayLevel" + level.
  const std::string event = "PlayLevel" + std::to_string(level);
  engine::Prefs::SetInt(event, engine::Prefs::GetInt(event, 0) + 1);
}

void CarParkGameRule::LevelUnplayable() { CarDead("Level " + std::to_string(level) + " could not be loaded"); }

engine::Coroutine CarParkGameRule::DetactTime() {
  if (nowLevelData) {
    s1Time = nowLevelData->g1st();
    s2Time = nowLevelData->g2st();
    s3Time = nowLevelData->g3st();
  }
  co_await engine::WaitWhile([this] { return time > s3Time; });
  UITween::ShowTween("BestStar1");
  co_await engine::WaitWhile([this] { return time > s2Time; });
  UITween::ShowTween("BestStar2");
  co_await engine::WaitWhile([this] { return time > s1Time; });
  UITween::ShowTween("BestStar3");
}

void CarParkGameRule::Update() {
  const float dt = engine::Time::deltaTime();
  if (!isLevel || isFail) {
    time += dt;
  } else if (!hasWin) {  // a won level's clock stands still: no time-out after a win
    if (time <= 0.0f) {
      CarDead("Time Out!");
      return;
    }
    if (gameState != GameState::pause && !isAnimation) time -= dt;
  }
}

bool CarParkGameRule::IsCanSkip() {
  maxLevel = engine::Prefs::GetInt(maxLevelKey, 1);
  return Profile()->forbiddenSkipLevelCount() < maxLevel;
}

// ---------------------------------------------------------------- fail and win
void CarParkGameRule::CarDead(const std::string& text) {
  // One fail per run: a second death (a death zone fires on entry and on
  // exit) or a death after the win changes nothing.
  if (isFail || hasWin) return;
  engine::Debug::Log("Level failed: " + text, this);
  time = 0.0f;
  isFail = true;
  if (CarParkUICtrl* ui = uiCtrl.get()) ui->ShowInfo(text);
  Later(this, 1.0f, [](CarParkGameRule& c) { c.ShowFail(); });
  engine::AudioManager::PlaySound("TimeOut");
}

void CarParkGameRule::ShowFail() {
  TimeManager::scale(0.0f);
  gameState = GameState::fail;
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(Pos::GameFail, false);
  if (CarParkUICtrl* ui = uiCtrl.get()) ui->OpenFail();
}

void CarParkGameRule::TestComplete() {
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "MissionComplete");
}

void CarParkGameRule::MissionComplete(const engine::Notification&) {
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(Pos::GameComplete, false);
  if (isFreeMod) return;
  if (hasWin || isFail) return;  // one result per run
  hasWin = true;
  TimeManager::scale(0.0f);
  gameState = GameState::win;
  engine::AudioManager::StopAllPlaylists();
  engine::AudioManager::PlaySound("LevelComplete");
  Later(this, 2.0f, [](CarParkGameRule& c) { c.ShowWinUI(); });
}

int CarParkGameRule::StarsFor(float timeLeft) const {
  if (!nowLevelData) return 0;
  return (timeLeft > nowLevelData->g1st()) + (timeLeft > nowLevelData->g2st()) + (timeLeft > nowLevelData->g3st());
}

void CarParkGameRule::Credit(int coins) {
  creditedReward += coins;
  if (coins > 0) Main::EarnMoney(coins, false);
}

void CarParkGameRule::FillSinglePanel(int starBonus, int stars, int perStar, int seconds, int ratio) {
  if (CarParkUICtrl* ui = uiCtrl.get()) ui->SetWinInfo(starBonus, seconds * ratio, stars, perStar, seconds, ratio);
}

void CarParkGameRule::ShowWinUI() {
  CarParkUICtrl* ui = uiCtrl.get();
  const int profileLevel = Profile()->nowlevel();
  if (ui) {
    Active(ui->garageButton, profileLevel != 1);
    Active(ui->nextLevelButton, profileLevel != 2);
    Active(ui->restartButton, profileLevel != 2);
  }
  hasWin = true;
  if (ui) ui->OpenWin();
  for (const char* t : {"winOver", "winOverButton", "NewRecord"}) UITween::SetTweenHide(t);
  for (const char* t : {"Star1", "Star2", "Star3"}) Tavrin::Widget::UITween::SetTweenHide(t);
  FreshNowLevelData();
  int stars = 0;
  float delay = 1.0f;
  if (nowLevelData) {
    if (time > nowLevelData->g1st()) {
      Tavrin::Widget::UITween::ShowTween("Star1", true);
      stars = 1;
      delay = 1.1f;
    }
    if (time > nowLevelData->g2st()) {
      Tavrin::Widget::UITween::ShowTween("Star2", true);
      ++stars;
      delay += 0.1f;
    }
    if (time > nowLevelData->g3st()) {
      Tavrin::Widget::UITween::ShowTween("Star3", true);
      ++stars;
      delay += 0.1f;
    }
  }
  engine::Debug::Log("has play win star", this);
  const int previous = nowLevelData ? nowLevelData->nowStars() : 0;
  const int fresh = std::max(0, stars - previous);
  const int perStar = nowLevelData ? nowLevelData->money() : 0;
  const int bonus = fresh * perStar;
  if (fresh > 0 && nowLevelData) nowLevelData->nowStars(stars);
  const bool offer = SDKManager::IsRewardAdReady() && fresh > 0;
  GameObject* shown = nullptr;
  if (ui) {
    Active(ui->winDoubleRewardPanel, offer);
    Active(ui->winOneRewardPanel, !offer);
    shown = offer ? ui->winDoubleRewardPanel.get() : ui->winOneRewardPanel.get();
    if (auto* anim = shown ? shown->GetComponent<WidgetAnimation>() : nullptr) anim->SetPreState();
  }
  if (LevelExists(profileLevel + 1)) Main::Sington()->GetNowLevelData(profileLevel + 1)->isunlcok(true);
  const int seconds = static_cast<int>(time);
  const int ratio = nowLevelData ? static_cast<int>(nowLevelData->bounsRatio()) : 0;
  const int timeBonus = seconds * ratio;
  // The panels show the star bonus, the time bonus and their total: the total
  // shown is what is credited.
  if (!offer) {
    FillSinglePanel(bonus, fresh, perStar, seconds, ratio);
    Credit(bonus + timeBonus);
  } else {
    const int m = kDoubleRewardMultiplier;
    if (ui) ui->SetDuBiInfo(bonus, timeBonus, fresh, perStar, seconds, ratio, m);
    // One of the two is taken, once.
    setOneReward = [this, bonus, fresh, perStar, seconds, ratio, timeBonus] {
      FillSinglePanel(bonus, fresh, perStar, seconds, ratio);
      Credit(bonus + timeBonus);
    };
    setDoubleReward = [this, bonus, fresh, perStar, seconds, ratio, timeBonus, m] {
      FillSinglePanel(bonus * m, fresh, perStar * m, seconds, ratio);
      Credit(bonus * m + timeBonus);
    };
  }
  Ref<GameObject> panel(shown);
  Later(this, delay, [panel](CarParkGameRule& c) {
    if (GameObject* p = panel.get())
      if (auto* anim = p->GetComponent<WidgetAnimation>()) {
        Ref<CarParkGameRule> ref(&c);
        anim->endAction = [ref] {
          if (CarParkGameRule* r = ref.get()) r->ShowWinInfoMenu();
        };
        anim->PlayAnimationStart(true);
        return;
      }
    c.ShowWinInfoMenu();
  });
}

// Credits the chosen reward once (both offers end with it) and shows the
// single-reward panel; the ad offer stays only after the plain reward.
void CarParkGameRule::TakeReward(std::function<void()> CarParkGameRule::*chosen, bool offerAd) {
  auto take = std::move(this->*chosen);
  setOneReward = nullptr;
  setDoubleReward = nullptr;
  if (take) take();
  if (CarParkUICtrl* ui = uiCtrl.get()) {
    Active(ui->winOneRewardPanel, true);
    Active(ui->winDoubleRewardPanel, false);
    Active(ui->watchAdInOneReward, offerAd);
    if (GameObject* p = ui->winOneRewardPanel.get())
      if (auto* anim = p->GetComponent<WidgetAnimation>()) anim->PlayAnimationStart(true);
  }
  UITween::ShowTween("winOverButton");
}

void CarParkGameRule::GetOneRewardClicked() { TakeReward(&CarParkGameRule::setOneReward, true); }

void CarParkGameRule::GetDoubleRewardClicked() { SDKManager::WatchRewardAd(this); }

void CarParkGameRule::OnRewardAdCompleted() {
  TakeReward(&CarParkGameRule::setDoubleReward, false);
  SDKComponent::OnRewardAdCompleted();
}

void CarParkGameRule::ShowWinInfoMenu() {
  Later(this, 0.5f, [](CarParkGameRule& c) {
    RatemeLevelHandler::GetInstance().CompleteLevel(std::to_string(c.level), [] { UITween::ShowTween("winOverButton"); });
  });
}

// ---------------------------------------------------------------- buttons
bool CarParkGameRule::playerHasControl() const { return userCar && userCar->canControl; }

void CarParkGameRule::ShowPause() {
  // Only while playing: not after a win or a fail (closing the pause would
  // restart a clock that has ended).
  if (!playerHasControl() || gameState != GameState::runing) return;
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(Pos::GamePause, false);
  gameState = GameState::pause;
  TimeManager::scale(0.0f);
  if (CarParkUICtrl* ui = uiCtrl.get()) ui->OpenPause();
}

void CarParkGameRule::HidePause() {
  if (gameState != GameState::pause) return;
  gameState = GameState::runing;
  TimeManager::scale(1.0f);
  if (CarParkUICtrl* ui = uiCtrl.get()) ui->ClosePause();
}

void CarParkGameRule::ChangeMusic() { engine::AudioManager::PlaylistNextClip(); }

void CarParkGameRule::OnMenu() {
  TimeManager::scale(1.0f);
  Loading::LoadScene("Cover", "Loading");
}
void CarParkGameRule::OnLevelSelect() {
  TimeManager::scale(1.0f);
  Loading::LoadScene("LevelSelect", "Loading");
}
void CarParkGameRule::OnReset() {
  TimeManager::scale(1.0f);
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  Loading::LoadScene(s ? s->name() : std::string("ingame"), "Loading");
}
void CarParkGameRule::OnGarage() { Loading::LoadScene("Garage", "Loading"); }

void CarParkGameRule::OnNextLevel() {
  auto profile = Profile();
  if (!LevelExists(profile->nowlevel() + 1)) {
    Loading::LoadScene("Cover", "Loading");
    return;
  }
  profile->nowlevel(profile->nowlevel() + 1);
  Loading::LoadScene("Garage", "Loading");
}

void CarParkGameRule::OnNextLevePlay() {
  auto profile = Profile();
  if (!LevelExists(profile->nowlevel() + 1)) {
    OnNextLevel();
    return;
  }
  profile->nowlevel(profile->nowlevel() + 1);
  Loading::LoadScene("ingame", "Loading");
}

void CarParkGameRule::OpenResultPanel() {
  UITween::HideTween("Pause");
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(Pos::GameComplete, false);
  engine::AudioManager::PlaySound("LevelComplete");
  if (CarParkUICtrl* ui = uiCtrl.get()) {
    if (isFreeMod)
      ui->OpenResult(eatGuide, getRewardInfree);
    else if (CareerManager* loop = uiManager && uiManager->careermanager ? uiManager->careermanager.get() : nullptr)
      ui->OpenCareerResult(loop->hasClearCanNum, loop->clearGarbageCanReward, loop->hasClearFillNum,
                           loop->clearLoaderReward);
    else {
      engine::Debug::LogError("CarParkGameRule.OpenResultPanel: no career loop (uiManager.careermanager)", this);
      ui->OpenCareerResult(0, 0, 0, 0);
    }
  }
}

void CarParkGameRule::OnCareerModeEnter() {
  Later(this, 1.0f, [](CarParkGameRule& c) {
    ++c.eatGuide;
    engine::AudioManager::PlaySound("Buy");
  });
}

void CarParkGameRule::FreeModeEnterGuider() {
  Later(this, 1.0f, [](CarParkGameRule& c) {
    ++c.eatGuide;
    if (CarParkUICtrl* ui = c.uiCtrl.get()) ui->ShowCashReward(c.getRewardInfree, c.eatGuide);
    engine::AudioManager::PlaySound("Buy");
  });
}

void CarParkGameRule::MissionEnterGuider() {
  Later(this, 1.0f, [](CarParkGameRule& c) {
    if (CarParkUICtrl* ui = c.uiCtrl.get()) ui->ShowCashReward(c.getRewardInfree, c.eatGuide);
    engine::AudioManager::PlaySound("Buy");
  });
}

// ---------------------------------------------------------------- tips
void CarParkGameRule::ShowTip(const char* name) {
  if (GameObject* t = engine::Resources::LoadTemplate(name))
    engine::Instantiate(t);
  else
    engine::Debug::LogError(std::string("CarParkGameRule: no hint template \"") + name + "\"", this);
}

std::string CarParkGameRule::StringArrayMeessage(const std::vector<std::string>& list, bool addNextLine) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0 && addNextLine) out += "\n";
    out += list[i];
  }
  return out;
}

void CarParkGameRule::ShowCapacityTip(const std::vector<std::string>& lines, float delay) {
  const std::string text = StringArrayMeessage(lines, true);
  Later(this, delay, [text](CarParkGameRule& c) {
    if (MenuTipInfo* tip = c.kelvorCapacityTips.get()) tip->ShowTip(text);
  });
}

void CarParkGameRule::ShoeLevelTip2() {
  if (Profile()->nowlevel() == 2) Invoke("ShoeLevelTip2Now", 1.0f);
}
void CarParkGameRule::ShoeLevelTip2Now() { GetNowCarFullCapacity() ? ShowTipLevel2() : ShowTipLevel2_2(); }

void CarParkGameRule::FinishFirstLevelAnimation() {
  if (userCar) userCar->canControl = true;
  ShowTipLevel1();
}

void CarParkGameRule::RecivedKelvor(const engine::Notification& n) {
  kelvor = Ref<KelvorBehaviourControl>(dynamic_cast<KelvorBehaviourControl*>(n.sender.get()));
}

void CarParkGameRule::CheckFirstLevelAnimation(const engine::Notification&) {
  if (firstLevelChecked_) return;
  firstLevelChecked_ = true;
  hasCheckFirstCarBackward = true;
  if (Profile()->nowlevel() == 1 && !isFreeMod) Invoke("ShowTipLevel3", 0.5f);
}

void CarParkGameRule::ArcShapeAction(const engine::Notification&) {
  CarParkUICtrl* ui = uiCtrl.get();
  if (ui && ui->arcShapeActionButton) {
    ui->ToggleArcShapeButton(true);
    ui->ToggleSkipButton(false, 0.0f);
    if (kelvor) kelvor->ClearInSkip();
  } else {
    ArcShapeActionButtonClick();
  }
}

void CarParkGameRule::ArcShapeActionButtonClick() {
  engine::Debug::Log("play animation2", this);
  CarParkUICtrl* ui = uiCtrl.get();
  if (ui) ui->ToggleArcShapeButton(false);
  if (auto resume = std::move(armResume_)) {
    armResume_ = nullptr;
    resume();
  }
  if (ui) ui->ToggleSkipButton(true, 0.5f);
  Later(this, 13.0f, [](CarParkGameRule& c) { c.ShoeLevelTip2(); });
}

float CarParkGameRule::Capacity() const {
  if (const KelvorBehaviourControl* k = kelvor.get()) return k->load.capacity();
  const MissionInfo* info = levelMissionInfo.get();
  return info ? info->kelvorFullCapacityValue : 0.0f;
}
float CarParkGameRule::Load() const {
  const KelvorBehaviourControl* k = kelvor.get();
  return k ? k->load.value() : 0.0f;
}

void CarParkGameRule::WaitForArm(std::function<void()> resume) { armResume_ = std::move(resume); }

bool CarParkGameRule::LevelWon() {
  TrashcanCreator* root = levelTrashcanCreator.get();
  return root && root->CheckMissionFinish();
}

bool CarParkGameRule::LevelHasCans() {
  TrashcanCreator* root = levelTrashcanCreator.get();
  return root && root->TrashExitWeight > 0.0f;
}

void CarParkGameRule::CheckKelvorRemainCapacity(const engine::Notification& n) {
  if (heaviestTrashcanWeight > Capacity() - Load()) TimeToClearTrash(n);
}

void CarParkGameRule::TimeToClearTrash(const engine::Notification&) {
  if (Profile()->nowlevel() > 3 && !isFreeMod) ShowCapacityTip(timeToClearTrashStrList, timeToclearTrashStrDelay);
}

void CarParkGameRule::NotEnoughSpaceToColloceNextTrashcan(const engine::Notification&) {
  if (!GetNowCarFullCapacity() || isFreeMod) return;
  const int l = Profile()->nowlevel();
  if (l == 3)
    ShowTipLevel3_2();
  else if (l > 3)
    ShowCapacityTip(notEnoughSpaceToColloceNextTrashcanStrList, notEnoughSpaceStrDelay);
}

void CarParkGameRule::KelvorEmptyWarning(const engine::Notification&) {
  if (MenuTipInfo* tip = kelvorCapacityTips.get())
    if (tip->infoTextMesh && tip->infoTextMesh->text() == StringArrayMeessage(emptyKelvorCurrentTrashWeightList, true) &&
        tip->IsTweening())
      return;  // the empty-truck tip is on its way already
  if (Profile()->nowlevel() <= 3 || isFreeMod) return;
  ShowCapacityTip(emptyKelvorCurrentTrashWeightList, emptyKelvorStrDelay);
}

void CarParkGameRule::ClearTrash(const engine::Notification&) {
  CarParkUICtrl* ui = uiCtrl.get();
  if (ui && ui->ToggleClearTrashToggle(true)) return;
  // Without the unload button the unload starts at once.
  if (GameObject* c = car.get())
    if (auto* truck = c->GetComponent<KelvorCarAnimator>()) truck->ClearTrash();
  if (ui) ui->ToggleSkipButton(true, 0.5f);
}

// ---------------------------------------------------------------- vehicles
void CarParkGameRule::LoadVehicleInLevel(CarType type, Transform* target, float offsetY) {
  auto profile = Profile();
  const bool isLoader = type == CarType::Loader;
  Ref<GameObject>& slot = isLoader ? loader : garbageTruck;
  const glm::vec3 pos = target ? target->position() + glm::vec3(0.0f, offsetY, 0.0f) : glm::vec3(0.0f, offsetY, 0.0f);
  const glm::quat rot = target ? target->rotation() : glm::quat(1, 0, 0, 0);
  if (!slot) {
    const std::string path = "Bus/" + (isLoader ? profile->nowloader() : profile->nowcar());
    GameObject* t = engine::Resources::LoadTemplate(path);
    if (!t) {
      engine::Debug::LogError("CarParkGameRule: no vehicle template \"" + path + "\"", this);
      CarDead("No vehicle to drive");
      return;
    }
    slot = Ref<GameObject>(engine::Instantiate(t, pos, rot));
    // The play scene gives the vehicle to physics; the template keeps it still.
    if (auto* rb = slot->GetComponent<engine::Rigidbody>()) {
      rb->isKinematic(false);
      rb->useGravity(true);
    }
  } else {
    slot->SetActive(true);
    if (auto* rb = slot->GetComponent<engine::Rigidbody>()) {
      rb->position(pos);
      rb->rotation(rot);
      rb->velocity(glm::vec3(0.0f));
      rb->angularVelocity(glm::vec3(0.0f));
    } else {
      slot->transform()->SetPositionAndRotation(pos, rot);
    }
  }
  car = slot;
  nowControlType = isLoader ? NowControlCarType::loader : NowControlCarType::garbagetruck;
  Active(isLoader ? garbageTruck : loader, false);
  userCar = Ref<engine::VehicleController>(car->GetComponent<engine::VehicleController>());
  if (!userCar) engine::Debug::LogError("CarParkGameRule: vehicle '" + car->name() + "' has no VehicleController", this);
  PlaySceneMachines& m = PlaySceneMachines::Get();
  m.CameraTarget(followCamera.get(), car->transform());
  if (!cameraList.empty()) m.CameraPreset(followCamera.get(), cameraList[cameraIndex % cameraList.size()], true);
  m.CameraSnap(followCamera.get());
  m.TakeQueue(*this, car.get());
  if (CarParkUICtrl* ui = uiCtrl.get()) ui->timeImageCar = Ref<FillImage>(m.CabOf(car.get()).imageStart);
}

void CarParkGameRule::ChangeVihicle() {
  if (!garbageTruck || !loader) return;
  if (nowControlType == NowControlCarType::garbagetruck)
    LoadVehicleInLevel(CarType::Loader, loader->transform(), 0.0f);
  else
    LoadVehicleInLevel(CarType::GarbageTruck, garbageTruck->transform(), 0.0f);
}

// ---------------------------------------------------------------- cameras
void CarParkGameRule::InsideOutside(bool firstPerson) {
  PlaySceneMachines::Cab cab = PlaySceneMachines::Get().CabOf(car.get());
  Active(cab.inside, firstPerson);
  Active(cab.outside, !firstPerson);
  firstPerson ? UITween::SetTweenShow("OutSide") : UITween::SetTweenTarget("OutSide");
  ToogleUIMiniMap(!firstPerson);
}

void CarParkGameRule::CameraNextChange() {
  if (!playerHasControl() || cameraList.empty()) return;
  cameraIndex = (cameraIndex + 1) % static_cast<int>(cameraList.size());
  PlaySceneMachines::Get().CameraPreset(followCamera.get(), cameraList[cameraIndex], true);
  InsideOutside(cameraList[cameraIndex] == "FirstViewCamera");
}

void CarParkGameRule::ChangeToCurrentControlCamera() {
  if (cameraList.empty()) return;
  cameraIndex %= static_cast<int>(cameraList.size());
  PlaySceneMachines::Get().CameraPreset(followCamera.get(), cameraList[cameraIndex], true);
  InsideOutside(cameraList[cameraIndex] == "FirstViewCamera");
}

void CarParkGameRule::ChangeToOtherViewCamera(const std::string& name) {
  const bool inCab = !cameraList.empty() && cameraList[cameraIndex % cameraList.size()] == "FirstViewCamera";
  if (inCab) {
    PlaySceneMachines::Cab cab = PlaySceneMachines::Get().CabOf(car.get());
    Active(cab.inside, false);
    Active(cab.outside, true);
    UITween::SetTweenShow("OutSide");
    ToogleUIMiniMap(false);
  } else {
    ToogleUIMiniMap(true);
  }
  PlaySceneMachines::Get().CameraPreset(followCamera.get(), name, true);
}

void CarParkGameRule::ChangeToFirstpersonView() {
  for (size_t i = 0; i < cameraList.size(); ++i)
    if (cameraList[i] == "FirstViewCamera") {
      cameraIndex = static_cast<int>(i);
      PlaySceneMachines::Get().CameraPreset(followCamera.get(), cameraList[i], true);
      break;
    }
  PlaySceneMachines::Cab cab = PlaySceneMachines::Get().CabOf(car.get());
  Active(cab.inside, true);
  Active(cab.outside, false);
  UITween::SetTweenShow("OutSide");
  ToogleUIMiniMap(false);
}

void CarParkGameRule::ToogleUIMiniMap(bool uiMapShow) {
  GameObject* hud = minimap.get();
  GameObject* dash = PlaySceneMachines::Get().CabOf(car.get()).map;
  GameObject* show = uiMapShow ? hud : dash;
  GameObject* other = uiMapShow ? dash : hud;
  if (!show || show->activeSelf()) return;
  Active(other, false);
  if (MiniMap* m = show->GetComponentInChildren<MiniMap>(true)) m->ClearPoints();
  MiniMap::single = {};
  show->SetActive(true);
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "AddToAnotherMap");
  if (nowtarget) {
    MissionArrow* arrow = engine::FindObjectOfType<MissionArrow>();
    if (arrow && arrow->missionTarget) Addnavigation(nowtarget.get());
  }
}

void CarParkGameRule::ToggleActionCameraView(ActionFlags flag, bool skipFlag) {
  engine::Debug::Log("ToggleActionCameraView" + engine::EnumName(flag) + " --> Skip Flag :" +
                         (skipFlag ? "True" : "False") + " --> Time :" + std::to_string(engine::Time::time()),
                     this);
  CarParkUICtrl* ui = uiCtrl.get();
  PlaySceneMachines& m = PlaySceneMachines::Get();
  if (flag != ActionFlags::None) {
    if (skipFlag && ui) ui->ToggleSkipButton(true, 1.0f);
    if (ui) ui->ToggleControlButton(false);
    std::string view = clearTrashActionCameraViewName;
    if (flag == ActionFlags::CollectTrashAction) {
      engine::Debug::Log("test change cmaera", this);
      view = collectTrashActionCameraViewName;
    }
    if (CheckSpecialViewName(view)) m.CameraPreset(followCamera.get(), view, true);
  } else {
    if (ui) {
      ui->ToggleSkipButton(false, 0.0f);
      ui->ToggleControlButton(true);
    }
    NextCameraView(0);
    for (int i = 0; i < 3; ++i) m.CameraSnap(followCamera.get());
  }
}

bool CarParkGameRule::CheckActionCameraView(ActionFlags flag) const {
  if (flag == ActionFlags::None || !followCamera) return false;
  const std::string& view =
      flag == ActionFlags::ClearTrashAction ? clearTrashActionCameraViewName : collectTrashActionCameraViewName;
  return followCamera->gameObject()->name() == view;
}

bool CarParkGameRule::CheckSpecialViewName(const std::string& name) {
  Transform* anchor = PlaySceneMachines::Get().SpecialView(car.get(), name);
  engine::Debug::Log("CheckSpecialViewName : " + name + " Result " + (anchor ? "True" : "False"), this);
  if (anchor) {
    SetCameraParent(name, anchor);
    return true;
  }
  if (!currentSpecialView.empty()) SetCameraParent("", nullptr);
  return false;
}

void CarParkGameRule::SetCameraParent(const std::string& view, Transform* anchor) {
  if (Transform* cam = cameraTransform.get()) {
    cam->SetParent(anchor ? anchor : cameraNormalParent.get(), false);
    cam->localPosition(glm::vec3(0.0f));
    cam->localRotation(glm::quat(1, 0, 0, 0));
  }
  currentSpecialView = view;
}

void CarParkGameRule::NextCameraView(int nextStep) {
  if (cameraList.empty()) return;
  if (nextStep != 0 && followCamera) {
    const std::string& n = followCamera->gameObject()->name();
    if (n == collectTrashActionCameraViewName || n == clearTrashActionCameraViewName) return;
  }
  const int count = static_cast<int>(cameraList.size());
  const int i = ((nowCameraIndex % count) + count) % count;
  const int step = nextStep == 0 && cameraList[i] == connectTrashcanActionCameraviewName ? 1 : nextStep;
  nowCameraIndex += step;
  SetCameraView(nowCameraIndex);
}

void CarParkGameRule::SetCameraView(int index) {
  if (cameraList.empty()) return;
  const int count = static_cast<int>(cameraList.size());
  nowCameraIndex = ((index % count) + count) % count;
  CheckSpecialViewName(cameraList[nowCameraIndex]);
}

void CarParkGameRule::OnSkipKelvorAnimation() {
  std::function<void()> action;
  if (specialSkipAction) {
    action = std::move(specialSkipAction);
    specialSkipAction = nullptr;
  } else if (KelvorBehaviourControl* k = kelvor.get(); k && k->inActionState()) {
    // Level mode: the truck's own action (collect or unload) jumps to its end.
    Ref<KelvorBehaviourControl> truck(k);
    action = [truck] {
      if (KelvorBehaviourControl* t = truck.get()) t->Skip();
    };
  } else {
    Ref<GameObject> vehicle = car;
    action = [vehicle] { PlaySceneMachines::Get().SkipQueue(vehicle.get()); };
  }
  BlackScreen::PlayBlack(action, 1.0f);
  if (CarParkUICtrl* ui = uiCtrl.get()) ui->ToggleSkipButton(false, 0.0f);
}

void CarParkGameRule::GetSpecialAction() {
  engine::Debug::LogError(std::string("special skip action") + (specialSkipAction ? "not empty" : "empty"), this);
}

// ---------------------------------------------------------------- routes
void CarParkGameRule::Addnavigation(GameObject* target) {
  if (!trafficNavitation) {
    SceneItem* scene = MultiSceneManage::nowScene();
    engine::Behaviour* finder = scene ? scene->trafficNavitaion.get() : nullptr;
    if (!finder) finder = TrafficNavigation::GetInstance();
    trafficNavitation = Ref<engine::Behaviour>(finder);
  }
  ClearExtraPoint();
  nowtarget = Ref<GameObject>(target);
  auto* nav = dynamic_cast<TrafficNavigation*>(trafficNavitation.get());
  if (!nav || !target || !car) return;
  GameObject* mapObj = minimap && minimap->activeSelf() ? minimap.get() : PlaySceneMachines::Get().CabOf(car.get()).map;
  nav->mapNavigationPathConfigure.map = Ref<MiniMap>(mapObj ? mapObj->GetComponent<MiniMap>() : nullptr);
  nav->AddNavigation(car->transform(), target->transform(), NavigationOption::Map);
}

void CarParkGameRule::ClearExtraPoint() {
  // The route finder removes the markers of a route that left its list.
  if (auto* nav = dynamic_cast<TrafficNavigation*>(trafficNavitation.get())) nav->targetNavigationList.clear();
}

void CarParkGameRule::GetNearstPoint() {
  auto* nav = dynamic_cast<TrafficNavigation*>(trafficNavitation.get());
  GameObject* c = car.get();
  if (!nav || !c) return;
  glm::vec3 point, euler;
  if (!nav->GetNearstPoint(c->transform()->position(), point, euler)) return;
  auto* rb = c->GetComponent<engine::Rigidbody>();
  if (rb) {
    rb->velocity(glm::vec3(0.0f));
    rb->isKinematic(true);
  }
  c->transform()->SetPositionAndRotation(point + glm::vec3(0.0f, 0.5f, 0.0f), engine::EulerToQuat(euler));
  if (rb) {
    rb->velocity(glm::vec3(0.0f));
    rb->isKinematic(false);
  }
}
