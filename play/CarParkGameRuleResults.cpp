/*
 * Ends a run as a fail or a win and pays for the win. CarDead and MissionComplete set their flag
 * at once, which shuts out any later result, and open their screen after a delay. ShowWinUI turns
 * the time left into stars and coins, then either credits them directly or leaves two reward
 * closures for the player to choose from. TakeReward runs one of them and drops both. The delays
 * go through Later, which uses real time, because the win path stops the game clock before it
 * waits.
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
#include "engine/core/Reflection.h"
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
#include "play/CareerLoop.h"
#include "play/Level/MissionArrow.h"
#include "play/Level/MissionInfo.h"
#include "play/PlaySceneMachines.h"
#include "play/Rateme.h"
#include "play/RewardServices.h"
#include "play/TrashcanCreator.h"
#include "roads/MiniMap.h"
#include "roads/TrafficNavigation.h"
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

// ---------------------------------------------------------------- fail and win
void CarParkGameRule::CarDead(const std::string& text) {
  // One fail per run: a second death (a death zone fires on entry and on
  // exit) or a death after the win changes nothing.
  if (isFail || hasWin) return;
  engine::Debug::Log("Level failed: " + text, this);
  time = 0.0f;
  // Set now rather than in ShowFail, so a mission completed during the one-second wait no longer
  // counts as a win.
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
  // Goes through the notification center instead of calling the handler, so whatever observes this
  // name is told as in a real completion.
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "MissionComplete");
}

void CarParkGameRule::MissionComplete(const engine::Notification&) {
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(Pos::GameComplete, false);
  if (isFreeMod) return;
  if (hasWin || isFail) return;  // one result per run
  // Set before the two-second wait, so a CarDead in that time returns early.
  hasWin = true;
  TimeManager::scale(0.0f);
  gameState = GameState::win;
  engine::AudioManager::StopAllPlaylists();
  engine::AudioManager::PlaySound("LevelComplete");
  Later(this, 2.0f, [](CarParkGameRule& c) { c.ShowWinUI(); });
}

int CarParkGameRule::StarsFor(float timeLeft) const {
  if (!nowLevelData) return 0;
  // Each comparison adds 0 or 1. With thresholds 10, 20 and 30, a time of 20 earns one star, since
  // equality does not count.
  return (timeLeft > nowLevelData->g1st()) + (timeLeft > nowLevelData->g2st()) + (timeLeft > nowLevelData->g3st());
}

void CarParkGameRule::Credit(int coins) {
  // Adds up over calls, while a zero amount never reaches EarnMoney.
  creditedReward += coins;
  if (coins > 0) Main::EarnMoney(coins, false);
}

void CarParkGameRule::FillSinglePanel(int starBonus, int stars, int perStar, int seconds, int ratio) {
  if (CarParkUICtrl* ui = uiCtrl.get()) ui->SetWinInfo(starBonus, seconds * ratio, stars, perStar, seconds, ratio);
}

// Runs once per win, since it may credit coins. The earlier star count has to be read before the
// new one is stored, and the panel is chosen before any reward is set up.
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
  // Everything is hidden first, so only the stars earned below appear. The stars belong to a
  // different UITween class from the other names.
  for (const char* t : {"winOver", "winOverButton", "NewRecord"}) UITween::SetTweenHide(t);
  for (const char* t : {"Star1", "Star2", "Star3"}) Tavrin::Widget::UITween::SetTweenHide(t);
  FreshNowLevelData();
  int stars = 0;
  float delay = 1.0f;
  if (nowLevelData) {
    if (time > nowLevelData->g1st()) {
      Tavrin::Widget::UITween::ShowTween("Star1", true);
      stars = 1;
      // Each star lengthens the wait before the reward panel plays: 1.0 s with none, 1.1 s with
      // one, 1.3 s with three.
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
  engine::Debug::Log(engine::Format("CarParkGameRule: level {0} won with {1} stars, {2:f1} s left", level, stars, time), this);
  const int previous = nowLevelData ? nowLevelData->nowStars() : 0;
  // Only stars beyond the stored best pay. Going from 1 to 3 stars at 50 coins each gives fresh 2
  // and bonus 100; winning again with 3 or fewer gives 0.
  const int fresh = std::max(0, stars - previous);
  const int perStar = nowLevelData ? nowLevelData->money() : 0;
  const int bonus = fresh * perStar;
  // Stored only when improved, so a weaker replay does not lower the record.
  if (fresh > 0 && nowLevelData) nowLevelData->nowStars(stars);
  // The multiplier applies to the star bonus alone, so without new stars there is nothing for the
  // ad to multiply.
  const bool offer = SDKManager::IsRewardAdReady() && fresh > 0;
  GameObject* shown = nullptr;
  if (ui) {
    Active(ui->winDoubleRewardPanel, offer);
    Active(ui->winOneRewardPanel, !offer);
    shown = offer ? ui->winDoubleRewardPanel.get() : ui->winOneRewardPanel.get();
    if (auto* anim = shown ? shown->GetComponent<WidgetAnimation>() : nullptr) anim->SetPreState();
  }
  // The next level is unlocked whichever reward is taken; the check keeps the last level from
  // asking for a record that does not exist.
  if (LevelExists(profileLevel + 1)) Main::Sington()->GetNowLevelData(profileLevel + 1)->isunlcok(true);
  // Time and ratio are both cut to whole numbers before multiplying, so the factors on the panel
  // give exactly the bonus shown: 42.9 s at ratio 2.5 pays 42 * 2 = 84.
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
      // The single panel's video offer multiplies this star bonus (its
      // RewardResponses pays what its texts then add).
      if (CarParkUICtrl* u = uiCtrl.get())
        if (GameObject* offer = u->watchAdInOneReward.get()) offer->SendMessage("SetReward", engine::MethodArg(bonus));
    };
    // Only the star part is multiplied. With bonus 100, time bonus 84 and m = 62 this credits
    // 6284, against 184 for the plain reward. The amounts are captured by value, so later changes
    // to time or level data do not alter them.
    setDoubleReward = [this, bonus, fresh, perStar, seconds, ratio, timeBonus, m] {
      FillSinglePanel(bonus * m, fresh, perStar * m, seconds, ratio);
      Credit(bonus * m + timeBonus);
    };
  }
  Ref<GameObject> panel(shown);
  // The panel is looked up again after the wait, as it may be gone by then. With or without an
  // animation the path ends in ShowWinInfoMenu.
  Later(this, delay, [panel](CarParkGameRule& c) {
    if (GameObject* p = panel.get())
      if (auto* anim = p->GetComponent<WidgetAnimation>()) {
        // The animation keeps this callback, so it holds a checked Ref rather than a bare pointer
        // to the controller.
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
  // The choice is moved out and both members are cleared before it runs. A second click or a late
  // ad completion then finds an empty function and credits nothing.
  auto take = std::move(this->*chosen);
  setOneReward = nullptr;
  setDoubleReward = nullptr;
  if (CarParkUICtrl* ui = uiCtrl.get()) Active(ui->watchAdInOneReward, offerAd);
  if (take) take();
  if (CarParkUICtrl* ui = uiCtrl.get()) {
    Active(ui->winOneRewardPanel, true);
    Active(ui->winDoubleRewardPanel, false);
    if (GameObject* p = ui->winOneRewardPanel.get())
      if (auto* anim = p->GetComponent<WidgetAnimation>()) anim->PlayAnimationStart(true);
  }
  UITween::ShowTween("winOverButton");
}

void CarParkGameRule::GetOneRewardClicked() { TakeReward(&CarParkGameRule::setOneReward, true); }

// Nothing is credited here. Both closures stay in place until OnRewardAdCompleted, so the plain
// reward can still be taken if the ad does not complete.
void CarParkGameRule::GetDoubleRewardClicked() { SDKManager::WatchRewardAd(this); }

void CarParkGameRule::OnRewardAdCompleted() {
  TakeReward(&CarParkGameRule::setDoubleReward, false);
  SDKComponent::OnRewardAdCompleted();
}

void CarParkGameRule::ShowWinInfoMenu() {
  Later(this, 0.5f, [](CarParkGameRule& c) {
    // The button tween is handed over as a callback, so it appears when the rating handler calls
    // back. The callback captures nothing and does not depend on the controller still existing.
    RatemeLevelHandler::GetInstance()->CompleteLevel(std::to_string(c.level), [] { UITween::ShowTween("winOverButton"); });
  });
}
