// The machines' look and top speed on the models: the garage's display model
// and the drivable machine of the play scene follow the same record.
#include "GarageFixture.h"

#include "engine/mesh/MeshFilter.h"
#include "engine/model/ModelInstance.h"
#include "engine/render/Material.h"
#include "engine/runtime/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "machines/Rovelk.h"

namespace {
engine::GameObject* Spawn(const std::string& path) {
  engine::GameObject* t = engine::Resources::LoadTemplate(path);
  EXPECT_NE(t, nullptr) << path;
  return t ? engine::Instantiate(t) : nullptr;
}
}  // namespace

TEST_F(GarageFixture, DrivableAndDisplayModelsWearTheAppliedItemsAndTheUpgradedTopSpeed) {
  auto car = Car("car1");
  car->nowLevel(3);
  engine::GameObject* drive = Spawn("Bus/car1");
  engine::GameObject* show = Spawn("ShowBus/car1");
  engine::Runtime::RunFrames(2);
  auto* vc = drive->GetComponent<engine::VehicleController>();
  ASSERT_NE(vc, nullptr);
  EXPECT_FLOAT_EQ(vc->maxSpeed, car->speed() + 3 * car->addspeed());
  Rovelk* r = show->GetComponent<Rovelk>();
  ASSERT_NE(r->body, nullptr);
  EXPECT_EQ(r->body.get(), drive->GetComponent<Rovelk>()->body.get()) << "one shared material per machine";
  EXPECT_EQ(r->body->mainTexture, "CarTex/car1_Paint1");
  // A new paint, vinyl and wheel reach both models with one notification.
  car->nowpaint(Item("car1_Paint2"));
  car->nowimage(Item("car1_Image3"));
  car->nowwheel(Item("car1_Wheel4"));
  engine::NotificationCenter::DefaultCenter().PostNotification(nullptr, "FreashRovelkSurface");
  EXPECT_EQ(r->body->mainTexture, "CarTex/car1_Paint2");
  EXPECT_NE(r->body->GetTexture("_Detail"), nullptr) << "the vinyl";
  EXPECT_NE(r->body->texture.get(), nullptr) << "the paint with the vinyl over it";
  EXPECT_EQ(r->wheel->mainTexture, "CarTex/car1_Wheel4");
  for (auto* model : {drive, show}) {
    auto* wheel = model->transform()->Find("WheelFrontLeft");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->GetComponent<engine::MeshFilter>()->meshPath, "Truck#TruckWheel4");
    EXPECT_NE(wheel->GetComponent<engine::MeshFilter>()->sharedMesh(), nullptr);
  }
  // Refreshing again with the same wheel keeps the wheel model (the garage
  // refreshes every display model on each change).
  for (int i = 0; i < 2; ++i)
    engine::NotificationCenter::DefaultCenter().PostNotification(nullptr, "FreashRovelkSurface");
  for (auto* model : {drive, show})
    EXPECT_NE(model->transform()->Find("WheelFrontLeft")->GetComponent<engine::MeshFilter>()->sharedMesh(), nullptr);
  // The display model has no vehicle: no speed to set, no error.
  EXPECT_EQ(show->GetComponent<engine::VehicleController>(), nullptr);
}

TEST_F(GarageFixture, AnItemNamingAMissingTextureLeavesTheSlotEmptyWithOneError) {
  Item("car2_Paint1")->resouce("NoSuchTexture");
  engine::LogCapture cap;
  engine::GameObject* show = Spawn("ShowBus/car2");
  engine::Runtime::RunFrames(2);
  Rovelk* r = show->GetComponent<Rovelk>();
  EXPECT_EQ(r->body->mainTexture, "");
  r->FreashRovelkSurface();
  int errors = 0;
  for (auto& m : cap.Messages(engine::LogType::Error)) errors += m.find("CarTex/NoSuchTexture") != std::string::npos;
  EXPECT_EQ(errors, 1);
  // A model whose key has no record changes nothing.
  r->CarName = "car99";
  Item("car2_Paint1")->resouce("car2_Paint1");
  r->FreashRovelkSurface();
  EXPECT_EQ(r->body->mainTexture, "");
}
