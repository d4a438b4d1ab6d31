/*
 * Decides when the player gets a hint about the garbage truck, and ties the arm and unload actions
 * to the interface buttons. Notification handlers check the level number, the free mode flag and
 * the truck's load, then show a template tip or queue a capacity text. Capacity, Load and
 * HeaviestTrashcanWeight supply the numbers for the space check. The arm action comes in two
 * parts: WaitForArm stores a continuation, and ArcShapeActionButtonClick later takes it out and
 * runs it.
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
#include "play/CareerLoop.h"
#include "play/Level/MissionArrow.h"
#include "play/Level/MissionInfo.h"
#include "play/PlaySceneMachines.h"
#include "play/RewardServices.h"
#include "play/TrashcanCreator.h"
#include "play/Level/LevelMissionSteps.h"
#include "play/Level/TrashcanConnectInfo.h"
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

// ---------------------------------------------------------------- tips
void CarParkGameRule::ShowTip(const char* name) {
  if (GameObject* t = engine::Resources::LoadTemplate(name))
    engine::Instantiate(t);
  else
    engine::Debug::LogError(std::string("CarParkGameRule: no hint template \"") + name + "\"", this);
}

// Puts the line break between entries and not after the last one: "A" and "B" give A, a break,
// then B. KelvorEmptyWarning compares the text on screen with this result, so a change of format
// here affects both sides of that check.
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
  // The joined text is captured by value because the caller's list need not stay the same until
  // the delay is over. The tip widget is looked up when the call fires, and nothing happens if it
  // is gone by then.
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
  // The latch lets just the first notification through, so the delayed tip is requested at most
  // once.
  if (firstLevelChecked_) return;
  firstLevelChecked_ = true;
  hasCheckFirstCarBackward = true;
  if (Profile()->nowlevel() == 1 && !isFreeMod) Invoke("ShowTipLevel3", 0.5f);
}

void CarParkGameRule::ArcShapeAction(const engine::Notification&) {
  CarParkUICtrl* ui = uiCtrl.get();
  // With a button on screen the player's click starts the arm, and skipping is withdrawn until
  // then. Without one the stored continuation runs at once, so the arm doesn't wait for a click
  // that can't come.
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
    // A moved-from std::function has no guaranteed state, hence the explicit reset. It comes
    // before the call so that a continuation which calls WaitForArm again keeps its new value.
    armResume_ = nullptr;
    resume();
  }
  if (ui) ui->ToggleSkipButton(true, 0.5f);
  // ShoeLevelTip2 adds one second of its own, so on level 2 the tip follows the click by about 14
  // seconds.
  Later(this, 13.0f, [](CarParkGameRule& c) { c.ShoeLevelTip2(); });
}

// The truck's own figure wins; before a truck has reported through RecivedKelvor the level's
// configured value stands in, and 0 if there is neither.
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

float CarParkGameRule::HeaviestTrashcanWeight() {
  // The loader is searched for again on later calls as long as none has been found.
  if (!trashcanLoader) trashcanLoader = Ref<TrashcanLoader>(engine::FindObjectOfType<TrashcanLoader>(true));
  if (TrashcanLoader* table = trashcanLoader.get(); table && !table->trashcanConnectInfoPrefabList.empty())
    return table->GetMaximunTrashWeight();
  // No can table in the scene: the heaviest can of the level's own steps.
  float heaviest = 0.0f;
  if (TrashcanCreator* root = levelTrashcanCreator.get())
    for (auto& m : root->missionList)
      if (auto* collect = dynamic_cast<CollectionTrashNode*>(m.get())) heaviest = std::max(heaviest, collect->CanWeight());
  return heaviest;
}

void CarParkGameRule::CheckKelvorRemainCapacity(const engine::Notification& n) {
  // Warns as soon as the heaviest can would no longer fit. With capacity 100 and load 85, a can of
  // 20 exceeds the remaining 15 and warns; at load 80 it fits exactly and stays silent.
  if (HeaviestTrashcanWeight() > Capacity() - Load()) TimeToClearTrash(n);
}

void CarParkGameRule::TimeToClearTrash(const engine::Notification&) {
  if (Profile()->nowlevel() > 3 && !isFreeMod) ShowCapacityTip(timeToClearTrashStrList, timeToclearTrashStrDelay);
}

void CarParkGameRule::NotEnoughSpaceToColloceNextTrashcan(const engine::Notification&) {
  if (!GetNowCarFullCapacity() || isFreeMod) return;
  // Level 3 has its own template tip, later levels use the capacity text, and earlier ones show
  // nothing.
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

void CarParkGameRule::ClearTrash(const engine::Notification& n) {
  // The end point of the backward drive is where the truck backs the unload out from.
  if (GameObject* c = car.get())
    if (auto* truck = c->GetComponent<KelvorCarAnimator>()) {
      // The sender may be a component or the game object itself, so both casts are tried;
      // otherwise the pivot keeps its old value.
      auto* sender = dynamic_cast<engine::Component*>(n.sender.get());
      GameObject* go = sender ? sender->gameObject() : dynamic_cast<GameObject*>(n.sender.get());
      if (go) truck->backwardPivotTransform = Ref<Transform>(go->transform());
    }
  CarParkUICtrl* ui = uiCtrl.get();
  if (ui && ui->ToggleClearTrashToggle(true)) return;
  // Without the unload button the unload starts at once.
  if (GameObject* c = car.get())
    if (auto* truck = c->GetComponent<KelvorCarAnimator>()) truck->ClearTrash();
  if (ui) ui->ToggleSkipButton(true, 0.5f);
}
