// The controller's vehicles and views: spawning and swapping the truck and
// the loader, the camera button's presets with the cab view and the maps,
// the action views on the vehicles' anchors, and the skip at the black screen.
#include <gtest/gtest.h>

#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "core/ModeInfo.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "machines/GarbageAnimationControl.h"
#include "ui/Kit/Gauges.h"
#include "engine/vehicle/VehicleController.h"
#include "machines/Cab/CarMachineCtrl.h"
#include "machines/Cameras/SmoothFollow.h"
#include "play/CarParkGameRule.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

namespace {

struct VehiclesTest : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
    engine::DataTables::Reset();
    Main::initDataFlag = true;
    GDEDataExtensions::initDataFlag = true;
    ModeInfo::GetSington()->IsInFreeMode(true);
    rigObj = GameObject::Create("CameraRig");
    auto* anchor = GameObject::Create("AnchorPoint");
    anchor->transform()->SetParent(rigObj->transform(), false);
    cam = GameObject::Create("Camera");
    cam->transform()->SetParent(anchor->transform(), false);
    rig = rigObj->AddComponent<SmoothFollow>();
    for (const char* n : {"NormalCamera", "FirstViewCamera", "FarCamera", "CollectTrashView"}) {
      SmoothFollowData d;
      d.name = n;
      rig->cameraList.push_back(d);
    }
    auto* g = GameObject::Create("GameRule");
    g->SetActive(false);
    rule = g->AddComponent<CarParkGameRule>();
    rule->loadScenename = "";
    rule->followCamera = Ref<SmoothFollow>(rig);
    rule->cameraList = {"NormalCamera", "FirstViewCamera", "FarCamera"};
    rule->cameraIndex = 2;
    rule->cameraNormalParent = Ref<engine::Transform>(anchor->transform());
    rule->cameraTransform = Ref<engine::Transform>(cam->transform());
    hudMap = GameObject::Create("HudMap");
    rule->minimap = Ref<GameObject>(hudMap);
    engine::LogCapture quiet;  // no Free Run content in this build
    g->SetActive(true);
    Runtime::Step();
    spot = GameObject::Create("Spot");
    spot->transform()->position({10, 0, 20});
  }
  void TearDown() override {
    Runtime::Shutdown();
    engine::DataTables::Reset();
  }
  GameObject* rigObj = nullptr;
  GameObject* cam = nullptr;
  GameObject* hudMap = nullptr;
  GameObject* spot = nullptr;
  SmoothFollow* rig = nullptr;
  CarParkGameRule* rule = nullptr;
};

TEST_F(VehiclesTest, SpawnSwapAndRespawnReuseTheMachines) {
  rule->LoadVehicleInLevel(CarType::GarbageTruck, spot->transform(), 0.5f);
  GameObject* truck = rule->car.get();
  ASSERT_TRUE(truck);
  EXPECT_EQ(rule->nowControlType, NowControlCarType::garbagetruck);
  EXPECT_NEAR(truck->transform()->position().y, 0.5f, 1e-4f);
  EXPECT_EQ(rule->userCar.get(), truck->GetComponent<engine::VehicleController>());
  EXPECT_TRUE(rule->garbageAnimationControl);
  EXPECT_EQ(rig->target.get(), truck->transform());
  EXPECT_EQ(rig->now().name, "FarCamera");  // the preset at cameraIndex
  rule->ChangeVihicle();  // only one machine spawned: nothing
  EXPECT_EQ(rule->car.get(), truck);

  rule->LoadVehicleInLevel(CarType::Loader, spot->transform(), 0.5f);
  GameObject* loader = rule->car.get();
  EXPECT_NE(loader, truck);
  EXPECT_FALSE(truck->activeSelf());
  EXPECT_EQ(rule->nowControlType, NowControlCarType::loader);
  EXPECT_EQ(rig->target.get(), loader->transform());
  rule->ChangeVihicle();
  EXPECT_EQ(rule->car.get(), truck);
  EXPECT_TRUE(truck->activeSelf());
  EXPECT_FALSE(loader->activeSelf());
  // Spawning the truck again reuses the hidden one at the new place.
  spot->transform()->position({-5, 0, 0});
  rule->LoadVehicleInLevel(CarType::GarbageTruck, spot->transform(), 0.0f);
  EXPECT_EQ(rule->car.get(), truck);
  Runtime::Step();
  EXPECT_NEAR(truck->transform()->position().x, -5.0f, 0.05f);
}

TEST_F(VehiclesTest, CameraButtonCyclesPresetsWithTheCabViewAndItsMap) {
  rule->LoadVehicleInLevel(CarType::GarbageTruck, spot->transform(), 0.0f);
  auto* cab = rule->car->GetComponent<CarMachineCtrl>();
  auto* inside = GameObject::Create("Inside");
  auto* outside = GameObject::Create("Outside");
  auto* dash = GameObject::Create("DashMap");
  auto* mapComp = dash->AddComponent<TruckUi>();  // any behaviour stands for the map
  cab->insideTruckObject = Ref<GameObject>(inside);
  cab->outsideTruckObject = Ref<GameObject>(outside);
  cab->mini3Dmap = Ref<engine::Behaviour>(mapComp);
  dash->SetActive(false);
  hudMap->SetActive(false);
  rule->CameraNextChange();  // 2 -> 0: outside, HUD map
  EXPECT_EQ(rule->cameraIndex, 0);
  EXPECT_EQ(rig->now().name, "NormalCamera");
  EXPECT_TRUE(hudMap->activeSelf());
  EXPECT_FALSE(dash->activeSelf());
  EXPECT_TRUE(outside->activeSelf());
  EXPECT_FALSE(inside->activeSelf());
  rule->CameraNextChange();  // the cab view with the dashboard map
  EXPECT_EQ(rig->now().name, "FirstViewCamera");
  EXPECT_TRUE(inside->activeSelf());
  EXPECT_FALSE(outside->activeSelf());
  EXPECT_TRUE(dash->activeSelf());
  EXPECT_FALSE(hudMap->activeSelf());
  // Not while an automatic animation holds the control.
  rule->userCar->canControl = false;
  rule->CameraNextChange();
  EXPECT_EQ(rule->cameraIndex, 1);
}

TEST_F(VehiclesTest, ActionViewsHangTheCameraOnTheVehiclesAnchor) {
  rule->LoadVehicleInLevel(CarType::GarbageTruck, spot->transform(), 0.0f);
  Runtime::Step();  // the anchors register their views at start
  engine::Transform* normal = cam->transform()->parent();
  rule->ToggleActionCameraView(ActionFlags::CollectTrashAction, false);
  ASSERT_EQ(rule->currentSpecialView, "CollectTrashView");
  EXPECT_EQ(cam->transform()->parent()->gameObject()->name(), "CollectTrashView");
  EXPECT_EQ(cam->transform()->localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(rig->now().name, "CollectTrashView");
  rule->ToggleActionCameraView(ActionFlags::None, false);  // back on the rig
  EXPECT_EQ(cam->transform()->parent(), normal);
  EXPECT_EQ(rule->currentSpecialView, "");
  EXPECT_FALSE(rule->CheckSpecialViewName("NoSuchView"));
}

TEST_F(VehiclesTest, SkipRunsTheInstalledActionOnceThenSkipsTheQueue) {
  rule->LoadVehicleInLevel(CarType::GarbageTruck, spot->transform(), 0.0f);
  int special = 0;
  rule->specialSkipAction = [&] { ++special; };
  rule->OnSkipKelvorAnimation();
  Runtime::RunSeconds(1.2);  // the black screen's half-way point
  EXPECT_EQ(special, 1);
  EXPECT_FALSE(rule->specialSkipAction);
  rule->OnSkipKelvorAnimation();  // the machine queue this time
  Runtime::RunSeconds(1.2);
  EXPECT_EQ(special, 1);
}

TEST_F(VehiclesTest, FillSpecialViewAddsTheControllersViewNamesOnceAndInOrder) {
  auto* views = GameObject::Create("Truck")->AddComponent<SpecialCameraView>();
  auto* seat = GameObject::Create("Seat");
  views->AddSpecialView("CollectTrashView", seat->transform());
  rule->firstCameraViewName = "CabView";
  views->FillSpecialView();
  std::vector<std::string> names;
  for (const auto& v : views->specialViewList) names.push_back(v.viewName);
  EXPECT_EQ(names, (std::vector<std::string>{"CollectTrashView", "ClearTrashView", "ConnectTrashcanView", "CabView"}));
  EXPECT_EQ(views->specialViewList[0].targetTransform.get(), seat->transform());  // kept
  views->FillSpecialView();
  EXPECT_EQ(views->specialViewList.size(), 4u);
  // Without a play scene: one error naming the vehicle, the list unchanged.
  engine::Object::Destroy(rule->gameObject());
  Runtime::Step();
  engine::LogCapture cap;
  views->FillSpecialView();
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "SpecialCameraView.FillSpecialView: no play-scene controller for \"Truck\""));
  EXPECT_EQ(views->specialViewList.size(), 4u);
}

}  // namespace
