/*
 * Turns button presses into changes of game state, time scale and scene. Pausing and resuming move
 * gameState and the time scale as a pair. The handlers that leave the scene pass a scene name to
 * Loading, and the two next-level handlers first raise the level number in the profile. The pickup
 * handlers wait one second through Later and share eatGuide, the count that OpenResultPanel shows
 * in free mode.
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
#include "play/PlaySceneMachines.h"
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

// ---------------------------------------------------------------- buttons
bool CarParkGameRule::playerHasControl() const { return userCar && userCar->canControl; }

// Also refuses while userCar is unset or its canControl is off, so a pause cannot begin while the
// player has no control of the vehicle.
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
  // Acts only on a real pause. If a delayed ShowFail has meanwhile set the state to fail, closing
  // the panel must not set the clock going again.
  if (gameState != GameState::pause) return;
  gameState = GameState::runing;
  TimeManager::scale(1.0f);
  if (CarParkUICtrl* ui = uiCtrl.get()) ui->ClosePause();
}

void CarParkGameRule::ChangeMusic() { engine::AudioManager::PlaylistNextClip(); }

void CarParkGameRule::OnMenu() {
  // Pause, win and fail each leave the scale at 0, so it goes back to 1 before the load is
  // requested.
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
  // Reloads whichever scene is active, by name; "ingame" is used when there is no active scene.
  Loading::LoadScene(s ? s->name() : std::string("ingame"), "Loading");
}
void CarParkGameRule::OnGarage() { Loading::LoadScene("Garage", "Loading"); }

void CarParkGameRule::OnNextLevel() {
  auto profile = Profile();
  // With nowlevel 7, level 8 must exist before the profile moves to it. After the last level the
  // number stays as it is and the player goes to the cover.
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
    // Here the next level does not exist, so OnNextLevel repeats the same test, fails it too and
    // loads the cover. Otherwise this differs from it only in going straight to play instead of
    // the garage.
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
    // Free mode is tested first and needs no career objects. The career figures come from the loop
    // behind uiManager, and both links may be unset.
    if (isFreeMod)
      ui->OpenResult(eatGuide, getRewardInfree);
    else if (CareerManager* loop = uiManager && uiManager->careermanager ? uiManager->careermanager.get() : nullptr)
      ui->OpenCareerResult(loop->hasClearCanNum, loop->clearGarbageCanReward, loop->hasClearFillNum,
                           loop->clearLoaderReward);
    else {
      engine::Debug::LogError("CarParkGameRule.OpenResultPanel: no career loop (uiManager.careermanager)", this);
      // The panel still opens, with zeros, so the player is not left without a result screen.
      ui->OpenCareerResult(0, 0, 0, 0);
    }
  }
}

void CarParkGameRule::OnCareerModeEnter() {
  Later(this, 1.0f, [](CarParkGameRule& c) {
    // Only counts and plays the sound; unlike the two handlers below, it shows no cash reward.
    ++c.eatGuide;
    engine::AudioManager::PlaySound("Buy");
  });
}

void CarParkGameRule::FreeModeEnterGuider() {
  Later(this, 1.0f, [](CarParkGameRule& c) {
    // Counted before it is shown, so from the default 0 the third pickup shows 100 and 3.
    ++c.eatGuide;
    if (CarParkUICtrl* ui = c.uiCtrl.get()) ui->ShowCashReward(c.getRewardInfree, c.eatGuide);
    engine::AudioManager::PlaySound("Buy");
  });
}

void CarParkGameRule::MissionEnterGuider() {
  Later(this, 1.0f, [](CarParkGameRule& c) {
    // Shows the reward with the current count but does not raise it.
    if (CarParkUICtrl* ui = c.uiCtrl.get()) ui->ShowCashReward(c.getRewardInfree, c.eatGuide);
    engine::AudioManager::PlaySound("Buy");
  });
}
