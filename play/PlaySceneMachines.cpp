/*
 * Passes play-scene requests on to the machine components of the given rig or vehicle. The class
 * has no data of its own and looks the vehicle's component up on each call. CameraTarget and
 * TakeQueue, however, store references in the rig and in the rule, so both have to be called again
 * when the vehicle changes.
 */
#include "play/PlaySceneMachines.h"

#include "machines/Cab/CarMachineCtrl.h"
#include "machines/Cameras/SmoothFollow.h"
#include "machines/Driving/DrivingControls.h"
#include "machines/GarbageAnimationControl.h"
#include "play/CarParkGameRule.h"
#include "ui/Kit/Gauges.h"

PlaySceneMachines& PlaySceneMachines::Get() {
  // Built on the first call to Get.
  static PlaySceneMachines machines;
  return machines;
}

void PlaySceneMachines::CameraPreset(SmoothFollow* rig, const std::string& name, bool smooth) {
  if (rig) rig->ChangeCameraByName(name, smooth);
}

void PlaySceneMachines::CameraSnap(SmoothFollow* rig) {
  if (rig) rig->UpdateCamera(true);
}

void PlaySceneMachines::CameraTarget(SmoothFollow* rig, engine::Transform* target) {
  SmoothFollow* f = rig;
  if (!f) return;
  // The presets follow the vehicle in use, not the one spawned first.
  f->target = engine::Ref<engine::Transform>(target);
  for (auto& p : f->cameraList) p.singleTarget = engine::Ref<engine::Transform>(target);
}

// Without a vehicle or a CarMachineCtrl, the pointers are all null; single ones can be null too,
// so check each before use.
PlaySceneMachines::Cab PlaySceneMachines::CabOf(engine::GameObject* vehicle) {
  Cab cab;
  auto* c = vehicle ? vehicle->GetComponent<CarMachineCtrl>() : nullptr;
  if (!c) return cab;
  cab.imageStart = c->imageStart.get();
  cab.inside = c->insideTruckObject.get();
  cab.outside = c->outsideTruckObject.get();
  cab.map = c->mini3Dmap ? c->mini3Dmap->gameObject() : nullptr;
  return cab;
}

engine::Transform* PlaySceneMachines::SpecialView(engine::GameObject* vehicle, const std::string& name) {
  auto* v = vehicle ? vehicle->GetComponent<SpecialCameraView>() : nullptr;
  ::SpecialView* view = v ? v->SetSpecialView(name, true) : nullptr;
  return view ? view->targetTransform.get() : nullptr;
}

void PlaySceneMachines::TakeQueue(CarParkGameRule& rule, engine::GameObject* vehicle) {
  // Assigned even when there is no queue, so the rule does not keep the one of the former vehicle.
  rule.garbageAnimationControl =
      engine::Ref<GarbageAnimationControl>(vehicle ? vehicle->GetComponent<GarbageAnimationControl>() : nullptr);
}

void PlaySceneMachines::SkipQueue(engine::GameObject* vehicle) {
  if (auto* q = vehicle ? vehicle->GetComponent<GarbageAnimationControl>() : nullptr) q->Skip();
}

void PlaySceneMachines::ToggleControlInput(bool flag, bool resetAllControl) {
  DpadInputHelper::ToggleControlInput(flag, resetAllControl);
}
