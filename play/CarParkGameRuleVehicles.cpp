/*
 * Puts the player's vehicle into the level and keeps the camera, the two maps and the drawn route
 * in step with it. LoadVehicleInLevel sets the current vehicle, and the camera, map and route
 * methods then work on that one. The driving view is picked by cameraIndex, while nowCameraIndex
 * picks the anchor the camera is attached to; both index the same cameraList. A truck action
 * switches to a special view through ToggleActionCameraView, which also restores the driving view
 * when called with None. Changing the map draws the current route again on the map that has become
 * visible.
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

// ---------------------------------------------------------------- vehicles
void CarParkGameRule::LoadVehicleInLevel(CarType type, Transform* target, float offsetY) {
  // Creates the vehicle on first use and reuses it afterwards, so each type has at most one live
  // object held in its slot. The target gives position and rotation, with offsetY added to the
  // height; without a target the vehicle is placed at the origin, raised by offsetY.
  auto profile = Profile();
  const bool isLoader = type == CarType::Loader;
  // A reference, so the instantiated object below is stored in the member itself.
  Ref<GameObject>& slot = isLoader ? loader : garbageTruck;
  const glm::vec3 pos = target ? target->position() + glm::vec3(0.0f, offsetY, 0.0f) : glm::vec3(0.0f, offsetY, 0.0f);
  const glm::quat rot = target ? target->rotation() : glm::quat(1, 0, 0, 0);
  if (!slot) {
    const std::string path = "Bus/" + (isLoader ? profile->nowloader() : profile->nowcar());
    GameObject* t = engine::Resources::LoadTemplate(path);
    if (!t) {
      engine::Debug::LogError("CarParkGameRule: no vehicle template \"" + path + "\"", this);
      // The slot stays empty and the current vehicle is unchanged on this path; the attempt ends
      // through CarDead instead of going on with a null object.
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
      // A reused vehicle may still carry speed from when it was last driven. It is moved through
      // its rigidbody and both velocities are cleared, so it starts at rest in the new place.
      rb->position(pos);
      rb->rotation(rot);
      rb->velocity(glm::vec3(0.0f));
      rb->angularVelocity(glm::vec3(0.0f));
    } else {
      slot->transform()->SetPositionAndRotation(pos, rot);
    }
  }
  // The current vehicle has to be set before the camera, queue and interface calls below, since
  // they read it.
  car = slot;
  nowControlType = isLoader ? NowControlCarType::loader : NowControlCarType::garbagetruck;
  // The other vehicle is hidden but kept, which is what lets ChangeVihicle bring it back.
  Active(isLoader ? garbageTruck : loader, false);
  userCar = Ref<engine::VehicleController>(car->GetComponent<engine::VehicleController>());
  if (!userCar) engine::Debug::LogError("CarParkGameRule: vehicle '" + car->name() + "' has no VehicleController", this);
  PlaySceneMachines& m = PlaySceneMachines::Get();
  m.CameraTarget(followCamera.get(), car->transform());
  // The modulo keeps the index inside the list even if the list is shorter than when the index was
  // chosen: index 4 with 3 presets uses entry 1.
  if (!cameraList.empty()) m.CameraPreset(followCamera.get(), cameraList[cameraIndex % cameraList.size()], true);
  m.CameraSnap(followCamera.get());
  m.TakeQueue(*this, car.get());
  // The cab's own gauge changes with the vehicle, so the clock in CarParkUICtrl is pointed at the
  // new one.
  if (CarParkUICtrl* ui = uiCtrl.get()) ui->timeImageCar = Ref<FillImage>(m.CabOf(car.get()).imageStart);
}

// Works only once both vehicles exist. The one being switched to is passed its own transform with
// no offset, so it reappears where it was left.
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
  // Without control or without presets the view stays put; the second check also keeps the modulo
  // below from dividing by zero.
  if (!playerHasControl() || cameraList.empty()) return;
  cameraIndex = (cameraIndex + 1) % static_cast<int>(cameraList.size());
  PlaySceneMachines::Get().CameraPreset(followCamera.get(), cameraList[cameraIndex], true);
  InsideOutside(cameraList[cameraIndex] == "FirstViewCamera");
}

// Applies the preset in use again without advancing the index, which is how the rig gets back from
// an action view.
void CarParkGameRule::ChangeToCurrentControlCamera() {
  if (cameraList.empty()) return;
  cameraIndex %= static_cast<int>(cameraList.size());
  PlaySceneMachines::Get().CameraPreset(followCamera.get(), cameraList[cameraIndex], true);
  InsideOutside(cameraList[cameraIndex] == "FirstViewCamera");
}

void CarParkGameRule::ChangeToOtherViewCamera(const std::string& name) {
  // Leaving the cab view means the outer model must be visible again before an outside preset is
  // applied. cameraIndex isn't changed, so ChangeToCurrentControlCamera can still return to the
  // earlier view.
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

// If the list has no such preset the camera and index stay as they are, but the cab models and the
// map are switched all the same.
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
  // Returning before the other map is hidden means a missing map never leaves the player without
  // the one in use.
  if (!show || show->activeSelf()) return;
  Active(other, false);
  if (MiniMap* m = show->GetComponentInChildren<MiniMap>(true)) m->ClearPoints();
  // The old points and the shared map pointer are cleared before the new map is activated, and the
  // notification goes out after that, when the map can take part.
  MiniMap::single = {};
  show->SetActive(true);
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "AddToAnotherMap");
  // The route was drawn for the map now hidden, so it is laid again, provided that the mission
  // arrow still has a target.
  if (nowtarget) {
    MissionArrow* arrow = engine::FindObjectOfType<MissionArrow>();
    if (arrow && arrow->missionTarget) Addnavigation(nowtarget.get());
  }
}

// A flag other than None opens an action view and takes the driving controls away; None hides the
// skip button, gives the controls back and restores the driving view.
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
    // The preset is applied only when the vehicle has an anchor of that name; otherwise the camera
    // keeps its driving preset.
    if (CheckSpecialViewName(view)) m.CameraPreset(followCamera.get(), view, true);
  } else {
    if (ui) {
      ui->ToggleSkipButton(false, 0.0f);
      ui->ToggleControlButton(true);
    }
    // Step 0 keeps the attached view where it is, except that NextCameraView moves on by one if it
    // points at the connect view.
    NextCameraView(0);
    // The rig leaves the action view's preset for the driving one in use
    // (else it would stay on the action view's angle, in front of the truck).
    ChangeToCurrentControlCamera();
    for (int i = 0; i < 3; ++i) m.CameraSnap(followCamera.get());
  }
}

bool CarParkGameRule::CheckActionCameraView(ActionFlags flag) const {
  if (flag == ActionFlags::None || !followCamera) return false;
  const std::string& view =
      flag == ActionFlags::ClearTrashAction ? clearTrashActionCameraViewName : collectTrashActionCameraViewName;
  return followCamera->gameObject()->name() == view;
}

// Does more than check: it also attaches the camera to the anchor it finds. When there is none, a
// camera still on a special view goes back to its normal parent.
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
    // The local position and rotation are zeroed after the change of parent, so the camera sits
    // exactly on the anchor. A null anchor stands for the normal parent and goes with an empty
    // view name.
    cam->SetParent(anchor ? anchor : cameraNormalParent.get(), false);
    cam->localPosition(glm::vec3(0.0f));
    cam->localRotation(glm::quat(1, 0, 0, 0));
  }
  currentSpecialView = view;
}

void CarParkGameRule::NextCameraView(int nextStep) {
  if (cameraList.empty()) return;
  // Stepping is refused while an action view is showing, but step 0 passes so that
  // ToggleActionCameraView can restore the view.
  if (nextStep != 0 && followCamera) {
    const std::string& n = followCamera->gameObject()->name();
    if (n == collectTrashActionCameraViewName || n == clearTrashActionCameraViewName) return;
  }
  const int count = static_cast<int>(cameraList.size());
  // C++ remainders keep the sign of the dividend, so the count is added before the second modulo:
  // index -1 with 3 views gives -1, then 2.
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

// Picks what to skip in order of priority: a special action set beforehand, the truck's running
// action, then the vehicle's queue. The choice is made now, but the work is handed to BlackScreen.
void CarParkGameRule::OnSkipKelvorAnimation() {
  std::function<void()> action;
  if (specialSkipAction) {
    action = std::move(specialSkipAction);
    // Cleared so that the special action is used for one skip and the next one falls through to
    // the truck or the queue.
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
  // The finder is looked up once and kept, with the scene's own one preferred over the global
  // instance.
  if (!trafficNavitation) {
    SceneItem* scene = MultiSceneManage::nowScene();
    engine::Behaviour* finder = scene ? scene->trafficNavitaion.get() : nullptr;
    if (!finder) finder = TrafficNavigation::GetInstance();
    trafficNavitation = Ref<engine::Behaviour>(finder);
  }
  ClearExtraPoint();
  // Stored before the checks below, so ToogleUIMiniMap can lay the route later even if it can't be
  // drawn now. A null target just clears the old route.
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

// Puts the vehicle back on the nearest road point. Nothing is touched until a point has been
// found, so a failed search leaves the vehicle where it is.
void CarParkGameRule::GetNearstPoint() {
  auto* nav = dynamic_cast<TrafficNavigation*>(trafficNavitation.get());
  GameObject* c = car.get();
  if (!nav || !c) return;
  glm::vec3 point, euler;
  if (!nav->GetNearstPoint(c->transform()->position(), point, euler)) return;
  auto* rb = c->GetComponent<engine::Rigidbody>();
  if (rb) {
    rb->velocity(glm::vec3(0.0f));
    // Physics is suspended during the jump and switched on again at the end, with the speed
    // cleared so the vehicle doesn't carry on with its old motion.
    rb->isKinematic(true);
  }
  // The loose garbage copy the machine carries goes along with the vehicle.
  GameObject* copy = garbageAnimationControl ? garbageAnimationControl->copyGarbage.get() : nullptr;
  if (copy && !copy->activeInHierarchy()) copy = nullptr;
  // Parented with its world pose kept, the copy makes the same move as the vehicle, and it is
  // detached again afterwards. An inactive copy stays where it is.
  if (copy) copy->transform()->SetParent(c->transform(), true);
  // The half unit of height lets the vehicle settle onto the road: a point at height 2 puts it at
  // 2.5.
  c->transform()->SetPositionAndRotation(point + glm::vec3(0.0f, 0.5f, 0.0f), engine::EulerToQuat(euler));
  if (copy) copy->transform()->SetParent(nullptr, true);
  if (rb) {
    rb->velocity(glm::vec3(0.0f));
    rb->isKinematic(false);
  }
}
