// One headless frame of the play scene (the runtime's whole frame: physics at
// the fixed step, the truck's vehicle controller and cab, the driving HUD and
// the in-game HUD, the follow camera, the controller's clock), with the truck
// driving circles on a flat ground under full throttle. The time per
// iteration is the time of one frame (target under 300 us on this machine).
#include <benchmark/benchmark.h>

#include "bench/support/BenchSupport.h"
#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "core/ModeInfo.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/Kit/Gauges.h"
#include "machines/Cab/CarMachineCtrl.h"
#include "machines/Cameras/SmoothFollow.h"
#include "play/CarParkGameRule.h"
#include "play/CarParkUICtrl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"

namespace {

using engine::GameObject;
using engine::Ref;

engine::ui::Text* Text(const char* name) { return GameObject::Create(name)->AddComponent<engine::ui::Text>(); }

void BuildScene() {
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  engine::Runtime::Init(std::move(o));
  engine::Debug::SetConsole(false);
  engine::DataTables::Reset();
  Main::initDataFlag = true;
  GDEDataExtensions::initDataFlag = true;
  ModeInfo::GetSington()->IsInFreeMode(true);  // the clock runs; no level content needed
  auto* ground = GameObject::Create("Ground");
  ground->transform()->position({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->size({3000, 1, 3000});

  // The driving HUD.
  auto* truckUi = GameObject::Create("TruckUi")->AddComponent<TruckUi>();
  truckUi->speedArrow = Ref<engine::Transform>(GameObject::Create("SpeedArrow")->transform());
  truckUi->waterArrow = Ref<engine::Transform>(GameObject::Create("WaterArrow")->transform());
  truckUi->speedText = Ref<engine::ui::Text>(Text("SpeedText"));
  // The follow camera.
  auto* rig = GameObject::Create("CameraRig");
  auto* anchor = GameObject::Create("AnchorPoint");
  anchor->transform()->SetParent(rig->transform(), false);
  auto* follow = rig->AddComponent<SmoothFollow>();
  SmoothFollowData drive;
  drive.name = "Drive";
  drive.distance = 14.0f;
  drive.positionOffset = {0, 4.5f, 0};
  drive.isDetectWall = true;
  drive.cullLayer = 1u;
  follow->cameraList = {drive};
  // The in-game HUD and the controller.
  auto* hudObj = GameObject::Create("HUD");
  hudObj->SetActive(false);
  auto* hud = hudObj->AddComponent<CarParkUICtrl>();
  hud->gameTimeText = Ref<engine::ui::Text>(Text("Clock"));
  auto* ruleObj = GameObject::Create("GameRule");
  ruleObj->SetActive(false);
  auto* rule = ruleObj->AddComponent<CarParkGameRule>();
  rule->loadScenename = "";
  rule->uiCtrl = Ref<CarParkUICtrl>(hud);
  rule->followCamera = Ref<SmoothFollow>(follow);
  rule->cameraList = {"Drive"};
  hud->gameRule = Ref<CarParkGameRule>(rule);
  ruleObj->SetActive(true);
  hudObj->SetActive(true);
  engine::Runtime::Step();
  rule->LoadVehicleInLevel(CarType::GarbageTruck, nullptr, 0.3f);
  engine::Input::HoldAxis("Vertical", 1.0f);
  engine::Input::HoldAxis("Horizontal", 0.3f);
  engine::Runtime::RunFrames(120);  // settled and moving
}

void BM_PlaySceneFrame(benchmark::State& state) {
  BuildScene();
  for (auto _ : state) engine::Runtime::Step();
  // What was measured: a truck under way and a clock that ran.
  if (CarParkGameRule* rule = CarParkGameRule::single.get()) {
    state.counters["truck_kmh"] = rule->userCar ? rule->userCar->speed() : -1.0;
    state.counters["clock_s"] = rule->time;
  }
  engine::Input::Reset();
  engine::Runtime::Shutdown();
}

}  // namespace

BENCHMARK(BM_PlaySceneFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char** argv) { return benchsupport::RunAll(argc, argv); }
