// The virtual axis registries: register, exists, set, unregister, names, and
// the values the input script holds over them.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/input/DirectionPad.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/runtime/Runtime.h"

using engine::AxisInput;
using engine::Input;
using engine::VirtualAxis;
using engine::VirtualButton;
using engine::VirtualInput;

namespace {
// Gives each test its own runtime. The tests reuse the same axis names, and some end with an axis
// still registered, so they depend on a fresh start between them.
struct AxesTest : ::testing::Test {
  void SetUp() override {
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
    Input::Reset();
  }
  void TearDown() override { engine::Runtime::Shutdown(); }
  // As a member it is built before SetUp and destroyed after TearDown, so it outlives the runtime
  // it listens to.
  engine::LogCapture cap;
};
}  // namespace

TEST_F(AxesTest, RegisterReadSetAndUnregister) {
  auto steer = std::make_shared<VirtualAxis>("Horizontal");
  EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
  ASSERT_TRUE(VirtualInput::RegisterAxis(steer));
  EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
  // The value is written through the test's own pointer and read back by name, which shows that
  // the registry refers to this very object. The three setters below go the other way: written by
  // name, read from the object.
  steer->Update(-0.25f);
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -0.25f);
  EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f) << "a missing axis reads 0";

  auto& reg = VirtualInput::Registry();
  reg.SetAxisPositive("Horizontal");
  EXPECT_EQ(steer->GetValue(), 1.0f);
  reg.SetAxisNegative("Horizontal");
  EXPECT_EQ(steer->GetValue(), -1.0f);
  reg.SetAxisZero("Horizontal");
  EXPECT_EQ(steer->GetValue(), 0.0f);

  // A second axis of the same name is refused; the first stays.
  auto other = std::make_shared<VirtualAxis>("Horizontal");
  EXPECT_FALSE(VirtualInput::RegisterAxis(other));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "already a virtual axis named Horizontal"));
  VirtualInput::UnregisterAxis(other);  // not the registered one: nothing happens
  // Unregistering goes by object and not by name alone, so passing the refused duplicate must
  // leave the first axis in place.
  EXPECT_EQ(VirtualInput::GetAxisObject("Horizontal"), steer);
  VirtualInput::UnregisterAxis(steer);
  EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));

  // The two layers are separate registries.
  EXPECT_TRUE(AxisInput::RegisterVirtualAxis(std::make_shared<VirtualAxis>("Vertical")));
  EXPECT_FALSE(VirtualInput::AxisExists("Vertical"));
  AxisInput::SetAxisNegative("Vertical");
  EXPECT_EQ(AxisInput::GetAxis("Vertical"), -1.0f);
  // Writing to a name that is not registered logs an error and creates no axis, whereas reading a
  // missing one just gave 0.
  AxisInput::SetAxisPositive("Pedal");
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "no virtual axis named Pedal"));
}

TEST_F(AxesTest, NameValidation) {
  // A name needs 1 to 64 characters, with no space at either end and no tab inside; a single inner
  // space is fine, as in "Mouse X".
  struct Case {
    std::string name;
    bool ok;
  } cases[] = {{"Horizontal", true},        {"Mouse X", true},   {"TX", true},        {"", false},
               {" Vertical", false},        {"Vertical ", false}, {"Ju\tmp", false}, {std::string(64, 'a'), true},
               {std::string(65, 'a'), false}};
  for (auto& c : cases) {
    EXPECT_EQ(engine::AxisRegistry::IsValidName(c.name), c.ok) << "'" << c.name << "'";
    // An axis object can be made with a bad name; it is RegisterAxis that refuses it, and it must
    // agree with IsValidName in each row.
    auto axis = std::make_shared<VirtualAxis>(c.name);
    EXPECT_EQ(VirtualInput::RegisterAxis(axis), c.ok) << "'" << c.name << "'";
    VirtualInput::UnregisterAxis(axis);
  }
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "invalid virtual axis name \" Vertical\""));
  EXPECT_FALSE(VirtualInput::RegisterAxis(nullptr));
}

TEST_F(AxesTest, AxisInputFallsBackToTheKeyboard) {
  Input::PressKey(engine::KeyCode::LeftArrow);
  // The key press is queried after a frame has run.
  engine::Runtime::Step();
  EXPECT_EQ(AxisInput::GetAxis("Horizontal"), -1.0f);
  auto axis = std::make_shared<VirtualAxis>("Horizontal");
  AxisInput::RegisterVirtualAxis(axis);
  // The arrow key has not been released, so 0 here means that the registered axis hides the
  // keyboard even while it is at rest.
  EXPECT_EQ(AxisInput::GetAxis("Horizontal"), 0.0f) << "a registered axis wins over the keyboard";
  EXPECT_EQ(AxisInput::VirtualAxisReference("Horizontal"), axis);
}

TEST_F(AxesTest, VirtualButtonsDownForOneFrame) {
  auto pedal = std::make_shared<VirtualButton>("Throttle");
  ASSERT_TRUE(AxisInput::RegisterVirtualButton(pedal));
  // The held state is visible at once, but the down edge is checked after the next Step and must
  // be gone one Step later. The release below follows the same pattern.
  AxisInput::SetButtonDown("Throttle");
  EXPECT_TRUE(AxisInput::GetButton("Throttle"));
  engine::Runtime::Step();
  EXPECT_TRUE(AxisInput::GetButtonDown("Throttle"));
  engine::Runtime::Step();
  EXPECT_FALSE(AxisInput::GetButtonDown("Throttle"));
  AxisInput::SetButtonUp("Throttle");
  engine::Runtime::Step();
  EXPECT_TRUE(AxisInput::GetButtonUp("Throttle"));
  EXPECT_FALSE(AxisInput::GetButton("Throttle"));
}

TEST_F(AxesTest, HeldValuesWinOverControlsUntilReleased) {
  auto steer = std::make_shared<VirtualAxis>("Horizontal");
  VirtualInput::RegisterAxis(steer);
  steer->Update(0.5f);
  Input::HoldAxis("Horizontal", -1.0f);
  // No axis or button named Jump is registered; holding the name is enough to drive the Input
  // button queries.
  Input::HoldAxis("Jump", 1.0f);
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -1.0f);
  EXPECT_EQ(AxisInput::GetAxis("Horizontal"), -1.0f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_TRUE(Input::GetButton("Jump"));
  // A held value gives its down edge in the same frame, without the Step that a virtual button
  // needs in the test above.
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  engine::Runtime::Step();
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  Input::ReleaseAxis("Horizontal");
  Input::ReleaseAxis("Jump");
  // The hold only covered the axis: the 0.5 written before it is still there once the hold ends.
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.5f);
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_FALSE(Input::GetButton("Jump"));
  engine::Runtime::Step();
  EXPECT_FALSE(Input::GetButtonUp("Jump"));
}

TEST_F(AxesTest, DirectionPadButtonsDriveTheirAxisPerFinger) {
  auto* pad = engine::GameObject::Create("Dpad", nullptr, true);
  // Makes a child of the pad at (x, 100) with a size of 100 by 100. No axis name is set, so both
  // buttons use the default one, which the checks below show to be "Horizontal".
  auto button = [&](const char* name, float x, float mult) {
    auto* go = engine::GameObject::Create(name, nullptr, true);
    go->transform()->SetParent(pad->transform(), false);
    go->rectTransform()->sizeDelta({100, 100});
    go->transform()->position({x, 100, 0});
    auto* b = go->AddComponent<engine::DpadAxisButton>();
    b->multiplier = mult;
    return b;
  };
  auto* left = button("Left", 100, -1.0f);
  auto* right = button("Right", 300, 1.0f);
  // Added after the buttons have been parented, because the checks that follow expect the pad to
  // have found both and their axis to be registered already.
  auto* dpad = pad->AddComponent<engine::DirectionPad>();
  ASSERT_EQ(dpad->buttons.size(), 2u);
  ASSERT_TRUE(VirtualInput::AxisExists("Horizontal"));
  EXPECT_EQ(left->axis, right->axis) << "buttons of one axis share it";

  dpad->OnPointerDown({100, 100}, 3);
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -1.0f);
  EXPECT_EQ(left->lastFingerId, 3);
  // A second finger on the other button takes over the shared axis, so the latest press decides:
  // -1 becomes 1. When it lifts, the button still held by finger 3 decides again.
  dpad->OnPointerDown({300, 120}, 4);
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 1.0f);
  dpad->OnPointerUp({300, 120}, 4);
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -1.0f) << "the left button is still held";
  dpad->OnPointerDown({700, 100}, 5);  // outside every button
  EXPECT_EQ(right->lastFingerId, -1);

  // The multiplier is changed between presses, and the next press must use the new value: the
  // right button now gives -1.
  right->multiplier = -1.0f;  // reverse gear
  dpad->OnPointerDown({300, 100}, 255);
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -1.0f);
  // Both buttons are held at this point, by fingers 3 and 255, so the reset has to clear each
  // finger as well as the axis.
  dpad->ResetButtons();
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(left->lastFingerId, -1);
  EXPECT_EQ(right->lastFingerId, -1);

  // The axis is shared, so disabling one button must not unregister it while the other is still
  // enabled.
  left->enabled(false);
  EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
  right->enabled(false);
  EXPECT_FALSE(VirtualInput::AxisExists("Horizontal")) << "the last button takes the axis away";
}
