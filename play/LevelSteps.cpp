/*
 * Sets the vehicle into the level and waits for it to be parked. The placing step does its work in
 * a single call and completes at once, while the parking step shows its zone at the start and
 * polls it each frame until it reports success. Both prepare their objects in MissionInit, so that
 * has to run before MissionStart.
 */
#include "play/LevelSteps.h"

#include "engine/core/Log.h"
#include "machines/GarbageAnimationControl.h"
#include "core/ModeInfo.h"
#include "play/ParkArea.h"

KELVOR_REGISTER(InitKelvorNode) {
  r.Field("viewRoot", &InitKelvorNode::viewRoot);
  r.Field("initCarType", &InitKelvorNode::initCarType);
  r.Field("offsetY", &InitKelvorNode::offsetY);
  r.Field("isHaveGarbage", &InitKelvorNode::isHaveGarbage);
}

KELVOR_REGISTER(ParkCarNode) {
  r.Field("parckAre", &ParkCarNode::parckAre);
  r.Field("parkInfoBar", &ParkCarNode::parkInfoBar);
  r.Field("eat", &ParkCarNode::eat);
  r.Field("package", &ParkCarNode::package);
  r.Field("gas", &ParkCarNode::gas);
  r.Field("rest", &ParkCarNode::rest);
  r.Field("police", &ParkCarNode::police);
  r.Field("hosiptal", &ParkCarNode::hosiptal);
  r.Field("keepTime", &ParkCarNode::keepTime);
  r.Field("isOther", &ParkCarNode::isOther);
}

template <>
std::string EasyPrefabTypeName<CarType>() {
  return "CarType";
}

// ---------------------------------------------------------------- vehicle
void InitKelvorNode::GetExData() {
  MissionNode::GetExData();
  RegisterValue(initCarType, "initCarType");
  RegisterValue(isHaveGarbage, "isHaveGarbage");
  RegisterValue(offsetY, "offsetY");
}

void InitKelvorNode::SetExData(const std::vector<EasyPrefabsStringData>& list) {
  MissionNode::SetExData(list);
  ApplyEnum(list, "initCarType", initCarType);
}

void InitKelvorNode::MissionInit() {
  MissionNode::MissionInit();
  if (!viewRoot) viewRoot = engine::Ref<engine::Transform>(transform());
  // Scaling to zero hides the marker but leaves its object active. When viewRoot is the step's own
  // transform, its position and rotation still serve to place the vehicle.
  viewRoot->localScale(glm::vec3(0.0f));
  // Free Run content starts no steps: the vehicle is placed now.
  if (ModeInfo::GetSington()->IsInFreeMode())
    if (CarParkGameRule* rule = CarParkGameRule::single.get()) rule->LoadVehicleInLevel(initCarType, transform(), offsetY);
}

// Completes even when no rule exists, so that the steps after it are not held up.
void InitKelvorNode::MissionStart() {
  CarParkGameRule* rule = CarParkGameRule::single.get();
  if (!rule) {
    engine::Debug::LogError("InitKelvorNode '" + gameObject()->name() + "': no play scene to place the vehicle in", this);
  } else {
    rule->LoadVehicleInLevel(initCarType, transform(), offsetY);
    // Has to follow the loading, because the queue that shows the garbage is read from the rule
    // once the vehicle is in place.
    if (isHaveGarbage)
      if (GarbageAnimationControl* q = rule->garbageAnimationControl.get()) {
        q->ToggleCopyGarbage(true);
        q->ToggleGarbageRigidbodyParent(true);
      }
  }
  MissionComplete();
}

// ---------------------------------------------------------------- park
void ParkCarNode::GetExData() {
  MissionNode::GetExData();
  RegisterValue(parkInfoBar, "parkInfoBar");
  RegisterValue(eat, "eat");
  RegisterValue(package, "package");
  RegisterValue(gas, "gas");
  RegisterValue(rest, "rest");
  RegisterValue(police, "police");
  RegisterValue(hosiptal, "hosiptal");
  RegisterValue(keepTime, "keepTime");
}

void ParkCarNode::MissionInit() {
  MissionNode::MissionInit();
  ParkArea* zone = parckAre.get();
  if (!zone) {
    engine::Debug::LogError("ParkCarNode '" + gameObject()->name() + "' has no parking zone", this);
    return;
  }
  // Hidden until MissionStart, so that zones of later steps cannot be seen or used early.
  zone->gameObject()->SetActive(false);
  using T = ParkInfo::ParkType;
  // The flags are tested in list order and the last one set wins: with eat and gas both true the
  // zone ends up as GasInfo. With none set it keeps the type it already had.
  for (auto [flag, type] : {std::pair{eat, T::EatInfo}, std::pair{package, T::PackageInfo}, std::pair{gas, T::GasInfo},
                            std::pair{rest, T::RestInfo}, std::pair{police, T::PoliceInfo},
                            std::pair{hosiptal, T::HospitalInfo}})
    if (flag) zone->parkType = type;
  zone->completeTime = keepTime;
}

void ParkCarNode::MissionStart() {
  MissionNode::MissionStart();
  if (ParkArea* zone = parckAre.get()) zone->gameObject()->SetActive(true);
}

void ParkCarNode::Update() {
  // The zone only records its success, so the step has to look for it; the isActive test keeps a
  // step that is not running from completing.
  if (isActive() && parckAre && parckAre->succeed) MissionComplete();
}

void ParkCarNode::MissionComplete() {
  // The zone goes before the base completion, so it is already hidden when the mission moves on.
  if (ParkArea* zone = parckAre.get()) zone->gameObject()->SetActive(false);
  MissionNode::MissionComplete();
}
