// The prototype vehicle's set-up checks, speed cap and drag rule, the ride
// triggers, and the helicopter's lift-off, rotor and sound.
#include "DevTestRuntime.h"
#include "engine/core/NotificationCenter.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "tools/dev/Prototypes.h"

namespace {

using Prototype::VehicleController;

// The fixture's Car builds a prototype car that is still switched off. A test first sets the
// fields it needs, such as NumWheels, and then activates the object, which is when the controller
// checks its set-up.
struct PrototypeTest : DevToolTest {
  void SetUp() override {
    DevToolTest::SetUp();
    engine::Application::isPlaying(true);
  }
  engine::GameObject* Car(int wheels, const std::string& throttle = "Vertical") {
    auto* car = engine::GameObject::Create("Proto");
    // The object is inactive while it is put together, so the controller does not start before its
    // wheels and axis names are in place.
    car->SetActive(false);
    // This 0.3 is the drag that must come back once there is input. Without input the controller
    // uses a higher one.
    car->AddComponent<engine::Rigidbody>()->drag(0.3f);
    auto* v = car->AddComponent<VehicleController>();
    v->ThrottleAxisName = throttle;
    v->EBrakePower = 100;
    for (int i = 0; i < wheels; ++i) {
      auto* w = Make("Wheel" + std::to_string(i), car);
      Prototype::WheelControl c;
      c.Collider = w->AddComponent<engine::WheelCollider>();
      c.Transform = Make("Visual", car)->transform();
      c.HasTorque = true;
      c.Torque = 50;
      // Just the first two wheels steer, while all of them get torque and the brake.
      c.HasSteering = i < 2;
      c.SteerAngle = 30;
      c.HasEBrake = true;
      v->Wheels.push_back(c);
    }
    return car;
  }
};

TEST_F(PrototypeTest, SetUpCutsTheWheelListAndRefusesUnknownAxes) {
  auto* car = Car(4);
  auto* v = car->GetComponent<VehicleController>();
  // Four wheels were added but two are asked for, so the list must be cut to 2 and the set-up
  // still succeeds.
  v->NumWheels = 2;
  car->SetActive(true);
  EXPECT_TRUE(v->IsInitialized());
  EXPECT_EQ(v->Wheels.size(), 2u);

  engine::LogCapture log;
  auto* bad = Car(2, "Throttle");
  auto* bv = bad->GetComponent<VehicleController>();
  bv->NumWheels = 2;
  bad->SetActive(true);
  EXPECT_FALSE(bv->IsInitialized());
  const auto errors = log.Messages(engine::LogType::Error);
  // Two errors in this order: first the cause, naming the object and the axis, then the refusal to
  // run.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "VehicleController: Proto's throttle axis (Throttle) is not a valid axis name.");
  EXPECT_EQ(errors[1], "VehicleController: There were problems initializing Proto. This class will not run.");
  // The car is allowed to drive and its axis is held, so the failed set-up is what must keep the
  // torque at 0.
  bv->isCanUse = true;
  engine::Input::HoldAxis("Throttle", 1.0f);
  Steps(3);
  EXPECT_EQ(bv->Wheels[0].Collider->motorTorque, 0.0f);  // never driven
  engine::Input::ReleaseAxis("Throttle");
}

TEST_F(PrototypeTest, SpeedCapAndDragFollowTheInput) {
  // The horizontal part (6, 8) is 10 long, so it is halved to fit the cap of 5, while y keeps its
  // -3. In the next line the horizontal part is about 1.4 and below the cap, and the fall of 30
  // does not count towards it.
  EXPECT_EQ(VehicleController::CapHorizontal({6, -3, 8}, 5), glm::vec3(3, -3, 4));
  EXPECT_EQ(VehicleController::CapHorizontal({1, -30, 1}, 5), glm::vec3(1, -30, 1));
  auto* car = Car(2);
  auto* v = car->GetComponent<VehicleController>();
  v->NumWheels = 2;
  car->SetActive(true);
  v->isCanUse = true;
  Steps(2);
  EXPECT_FLOAT_EQ(car->GetComponent<engine::Rigidbody>()->drag(), 2.0f);  // no input: NotCtrlGrag
  engine::Input::HoldAxis("Vertical", 1.0f);
  engine::Input::HoldAxis("Horizontal", -0.5f);
  Steps(2);
  EXPECT_FLOAT_EQ(car->GetComponent<engine::Rigidbody>()->drag(), 0.3f);
  // The axis value scales the wheel's own settings: 1.0 * 50 gives a torque of 50, and -0.5 * 30
  // gives a steering angle of -15.
  EXPECT_FLOAT_EQ(v->Wheels[0].Collider->motorTorque, 50.0f);
  EXPECT_FLOAT_EQ(v->Wheels[0].Collider->steerAngle, -15.0f);
  v->isCanUse = false;  // the wheels keep their last values
  // If the input were still read, holding the axis at 0 would bring the torque down to 0.
  engine::Input::HoldAxis("Vertical", 0.0f);
  Steps(1);
  EXPECT_FLOAT_EQ(v->Wheels[0].Collider->motorTorque, 50.0f);
  engine::Input::ReleaseAxis("Vertical");
  engine::Input::ReleaseAxis("Horizontal");
}

TEST_F(PrototypeTest, RideTriggerHandsTheCarOverAndBack) {
  auto* car = Car(2);
  car->GetComponent<VehicleController>()->NumWheels = 2;
  car->SetActive(true);
  auto* trig = Make("Door")->AddComponent<Prototype::RideTriger>();
  // The trigger only needs the car object. Riding and leaving show in the controller's isCanUse,
  // which is found on that object.
  trig->car = car;
  trig->DoRide();
  EXPECT_TRUE(car->GetComponent<VehicleController>()->isCanUse);
  trig->DoUnRide();
  EXPECT_FALSE(car->GetComponent<VehicleController>()->isCanUse);
}

TEST_F(PrototypeTest, HelicopterLiftsOffAfterTenSecondsOfFullPower) {
  auto* craft = Make("Heli");
  auto* body = craft->AddComponent<engine::Rigidbody>();
  body->useGravity(false);
  body->isKinematic(true);
  auto* heli = craft->AddComponent<Prototype::Helicopter>();
  auto* rotor = Make("Rotor", craft)->AddComponent<Prototype::Airscrew>();
  Steps(1);
  Steps(60);
  EXPECT_EQ(heli->powerValue, 0.0f);  // isCanUse off: nothing moves
  heli->isCanUse = true;
  // Holding the axis at -1 raises the power. It grows by 0.1 a second: 300 steps give 0.5, still
  // on land, and full power comes after ten seconds.
  engine::Input::HoldAxis("LeftVertical", -1.0f);
  Steps(60 * 5);
  EXPECT_EQ(heli->state, Prototype::Helicopter::HelicoperState::Land);
  EXPECT_NEAR(heli->powerValue, 0.5f, 0.02f);
  EXPECT_NEAR(rotor->nowSpeed, 1100.0f, 50.0f);
  // Ten steps more than the ten seconds, so that small rounding errors in the summed power can't
  // leave it just short of lift-off.
  Steps(60 * 5 + 10);
  EXPECT_EQ(heli->state, Prototype::Helicopter::HelicoperState::Fly);
  engine::Input::ReleaseAxis("LeftVertical");
  // The power is set directly to half. One step later the rotor must turn at exactly 1100, so its
  // speed follows the power at once and does not run down slowly.
  heli->powerValue = 0.5f;
  Steps(1);
  EXPECT_FLOAT_EQ(rotor->nowSpeed, 1100.0f);
}

TEST_F(PrototypeTest, FlyingFasterThanTheCapSlowsToIt) {
  auto* craft = Make("Heli");
  auto* rb = craft->AddComponent<engine::Rigidbody>();
  auto* heli = craft->AddComponent<Prototype::Helicopter>();
  heli->isCanUse = true;
  // The state is set by hand to skip the ten seconds of lift-off.
  heli->state = Prototype::Helicopter::HelicoperState::Fly;
  Steps(1);
  // Gravity goes off after the start-up step, so falling adds nothing to the speed measured below.
  rb->useGravity(false);
  // The length of (30, 0, 40) is 50. A single step must bring it down to the cap of 10.
  rb->velocity({30, 0, 40});
  engine::Runtime::Step();
  EXPECT_NEAR(glm::length(rb->velocity()), 10.0f, 0.05f);
}

}  // namespace

namespace {

// The shipped demo scene from the build list: it loads without an error, V
// hands the car over behind the fade, and the throttle drives it.
TEST(PrototypeDemoScene, TheCarIsDrivableAfterV) {
  engine::Debug::SetConsole(false);
  engine::RuntimeOptions o;
  engine::Runtime::Init(std::move(o));
  engine::Application::isPlaying(true);
  engine::LogCapture log;
  engine::SceneManager::LoadScene("PrototypeDemo");
  for (int i = 0; i < 60; ++i) engine::Runtime::Step();
  // The text after the check is evaluated only if the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty()) << log.Messages(engine::LogType::Error).front();
  engine::GameObject* car = engine::GameObject::Find("ProtoCar");
  ASSERT_NE(car, nullptr);
  auto* v = car->GetComponent<Prototype::VehicleController>();
  ASSERT_TRUE(v && v->IsInitialized());
  // The car is ready but not handed over yet, so it is the V key that must make the difference.
  EXPECT_FALSE(v->isCanUse);
  engine::Input::PressKey(engine::KeyCode::V);
  engine::Runtime::Step();
  engine::Input::ReleaseKey(engine::KeyCode::V);
  // 90 steps are 1.5 seconds, which leaves half a second after the dark point for the hand-over to
  // show.
  for (int i = 0; i < 90; ++i) engine::Runtime::Step();  // the fade's dark point is after 1 s
  EXPECT_TRUE(v->isCanUse);
  // Read after the hand-over and before the throttle, so the distance along z comes from the two
  // seconds of driving.
  const glm::vec3 start = car->transform()->position();
  engine::Input::HoldAxis("Vertical", 1.0f);
  for (int i = 0; i < 120; ++i) engine::Runtime::Step();
  engine::Input::ReleaseAxis("Vertical");
  EXPECT_GT(car->transform()->position().z - start.z, 1.0f);
  engine::Runtime::Shutdown();
}

}  // namespace
