// The truck on a flat ground, driven by script lines and held axes: the speed
// band of full throttle, the top speed, braking distance, reverse, a turn that
// does not tip it, the control switch, and the wheel colliders themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/vehicle/TruckRig.h"

namespace {

using engine::Input;
using engine::Runtime;

struct DriveTest : ::testing::Test {
  void SetUp() override {
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
    Input::Reset();
    truckrig::Ground();
    truck = truckrig::Truck();
    vc = truck->GetComponent<engine::VehicleController>();
    Runtime::RunSeconds(1.0);  // settle on the springs
  }
  void TearDown() override {
    Input::Reset();
    Runtime::Shutdown();
  }
  // Runs `seconds` of game time, tracking the largest tilt of the truck.
  void Run(double seconds) {
    const double end = engine::Time::timeAsDouble() + seconds;
    while (engine::Time::timeAsDouble() < end) {
      Runtime::Step();
      maxTilt = std::max(maxTilt, Tilt());
    }
  }
  float Tilt() const {
    glm::vec3 up = truck->transform()->up();
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
  }
  float Heading() const {
    glm::vec3 f = truck->transform()->forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  engine::GameObject* truck = nullptr;
  engine::VehicleController* vc = nullptr;
  float maxTilt = 0.0f;
};

TEST_F(DriveTest, RestsOnItsWheels) {
  ASSERT_TRUE(vc->isValid());
  EXPECT_LT(vc->speed(), 0.5f);
  EXPECT_LT(Tilt(), 1.0f);
  for (auto* w : truck->GetComponentsInChildren<engine::WheelCollider>()) {
    engine::WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit)) << w->gameObject()->name();
    EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);
    EXPECT_EQ(hit.collider.get(), engine::GameObject::Find("Ground")->GetComponent<engine::Collider>());
    // Six wheels share the weight.
    EXPECT_NEAR(hit.force, 12000.0f * 9.81f / 6.0f, 12000.0f * 9.81f / 6.0f * 0.35f);
    glm::vec3 p;
    glm::quat q;
    w->GetWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.5f, 0.02f);  // the wheel's centre one radius above the ground
  }
}

TEST_F(DriveTest, ScriptedFullThrottleReachesTheSpeedBandThenTheTopSpeed) {
  // The script's clock starts at 0 with the runtime; the truck settled for 1 s.
  engine::InputScript::LoadText("1.0 axis Vertical 1 for 60\n");
  Run(8.0);
  EXPECT_GT(vc->speed(), 42.0f);
  EXPECT_LT(vc->speed(), 58.0f);
  EXPECT_FALSE(vc->isReversing());
  Run(32.0);
  EXPECT_GT(vc->speed(), 72.0f);
  EXPECT_LT(vc->speed(), 84.0f);
  EXPECT_LT(maxTilt, 5.0f);
  // Straight ahead: no steering input, no drift.
  EXPECT_LT(std::abs(truck->transform()->position().x), 1.0f);
}

TEST_F(DriveTest, BrakeStopsFromFiftyWithinTwentyFiveMetres) {
  Input::HoldAxis("Vertical", 1.0f);
  ASSERT_TRUE(Runtime::RunUntil([&] { return vc->speed() >= 50.0f; }, 60 * 20));
  Input::ReleaseAxis("Vertical");
  Input::HoldAxis("Jump", 1.0f);
  const glm::vec3 from = truck->transform()->position();
  ASSERT_TRUE(Runtime::RunUntil([&] { return vc->speed() < 0.5f; }, 60 * 10));
  EXPECT_LT(glm::length(truck->transform()->position() - from), 25.0f);
  EXPECT_LT(Tilt(), 8.0f);
}

TEST_F(DriveTest, NegativeThrottleBrakesThenReverses) {
  Input::HoldAxis("Vertical", 1.0f);
  Run(3.0);
  const float moving = vc->forwardSpeed();
  ASSERT_GT(moving, 10.0f);
  Input::HoldAxis("Vertical", -1.0f);
  Run(0.5);
  EXPECT_LT(vc->forwardSpeed(), moving);  // braking first
  EXPECT_FALSE(vc->isReversing());
  Run(8.0);
  EXPECT_TRUE(vc->isReversing());
  EXPECT_LT(vc->forwardSpeed(), -5.0f);
  EXPECT_GT(vc->forwardSpeed(), -vc->maxReverseSpeed - 2.0f);
}

TEST_F(DriveTest, NinetyDegreeTurnAtThirtyDoesNotTip) {
  Input::HoldAxis("Vertical", 1.0f);
  ASSERT_TRUE(Runtime::RunUntil([&] { return vc->speed() >= 30.0f; }, 60 * 10));
  const float start = Heading();
  Input::HoldAxis("Horizontal", 1.0f);  // full right lock
  float turned = 0.0f;
  for (int i = 0; i < 60 * 15 && turned < 90.0f; ++i) {
    // Hold about 30 km/h through the turn.
    Input::HoldAxis("Vertical", vc->speed() < 30.0f ? 1.0f : 0.0f);
    Runtime::Step();
    maxTilt = std::max(maxTilt, Tilt());
    turned = std::fmod(Heading() - start + 360.0f, 360.0f);
  }
  EXPECT_GE(turned, 90.0f);  // positive steering turns right (clockwise from above)
  EXPECT_LT(maxTilt, 20.0f);
  EXPECT_GT(truck->transform()->up().y, 0.9f);
}

TEST_F(DriveTest, ControlSwitchAndEngine) {
  vc->canControl = false;
  Input::HoldAxis("Vertical", 1.0f);
  Run(2.0);
  EXPECT_LT(vc->speed(), 0.5f);
  vc->canControl = true;
  vc->StopEngine();
  Run(2.0);
  EXPECT_LT(vc->speed(), 0.5f);
  vc->ToggleEngine();
  EXPECT_TRUE(vc->engineRunning);
  Run(2.0);
  EXPECT_GT(vc->speed(), 5.0f);
}

TEST_F(DriveTest, KeyboardDrivesWhenNoControlIsThere) {
  Input::PressKey(engine::KeyCode::W);
  Run(2.0);
  EXPECT_GT(vc->forwardSpeed(), 5.0f);
  Input::ReleaseKey(engine::KeyCode::W);
}

TEST_F(DriveTest, WheelsOffAndOnAgain) {
  auto wheels = truck->GetComponentsInChildren<engine::WheelCollider>();
  for (auto* w : wheels) w->enabled(false);
  Run(1.0);
  for (auto* w : wheels) EXPECT_FALSE(w->isGrounded());
  // Without its wheels the body drops onto its box.
  EXPECT_LT(truck->transform()->position().y, -0.2f);
  for (auto* w : wheels) w->enabled(true);
  Run(2.0);
  for (auto* w : wheels) EXPECT_TRUE(w->isGrounded());
  EXPECT_GT(truck->transform()->position().y, -0.15f);
}

TEST(VehicleErrors, MissingBodyOrWheelsIsOneLoggedError) {
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  Runtime::Init(std::move(o));
  engine::LogCapture cap;
  auto* a = engine::GameObject::Create("NoBody");
  a->AddComponent<engine::VehicleController>();
  auto* b = engine::GameObject::Create("NoWheels");
  b->AddComponent<engine::Rigidbody>();
  b->AddComponent<engine::VehicleController>();
  auto* w = engine::GameObject::Create("LoneWheel");
  w->AddComponent<engine::WheelCollider>();
  Runtime::RunFrames(10);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "'NoBody' has no Rigidbody"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "'NoWheels' has no wheel colliders"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "WheelCollider 'LoneWheel' has no Rigidbody"));
  EXPECT_EQ(cap.Count(engine::LogType::Error), 3);
  Runtime::Shutdown();
}

}  // namespace
