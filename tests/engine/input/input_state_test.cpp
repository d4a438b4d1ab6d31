// Keys, mouse and touches advance once per frame: a change fed between two
// steps is seen during the next frame, its "this frame" flag for one frame.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/VirtualInput.h"
#include "engine/runtime/Runtime.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

namespace {
// Each test gets a fresh runtime and cleared input. The tests then feed changes through Input and
// call Step to make them visible, so every expectation refers to the frame stepped last.
struct InputStateTest : ::testing::Test {
  void SetUp() override {
    engine::RuntimeOptions o;
    // Nothing in these tests loads a scene, so the build list is left out.
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
    Input::Reset();
  }
  void TearDown() override { engine::Runtime::Shutdown(); }
};
}  // namespace

// Traced by frame: the first step gives down and held, the second held only, the third up and no
// longer held, the fourth nothing. V is never fed, so it must stay false throughout.
TEST_F(InputStateTest, KeyDownAndUpLastOneFrameEach) {
  Input::PressKey(KeyCode::Escape);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "nothing changes before the next frame";
  engine::Runtime::Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::anyKeyDown());
  engine::Runtime::Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "down is for the press frame only";
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Input::ReleaseKey(KeyCode::Escape);
  engine::Runtime::Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  engine::Runtime::Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::V));
}

// If both changes landed in one frame, a quick tap would never read as held. The release therefore
// waits: V goes down in the first frame and up in the second. The wait is per key, so C still goes
// down in the first frame.
TEST_F(InputStateTest, PressAndReleaseFedTogetherSpreadOverTwoFrames) {
  Input::PressKey(KeyCode::V);
  Input::ReleaseKey(KeyCode::V);
  Input::PressKey(KeyCode::C);  // another key is not held back
  engine::Runtime::Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::V));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::V));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
  engine::Runtime::Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::V));
  EXPECT_FALSE(Input::GetKey(KeyCode::V));
  EXPECT_TRUE(Input::GetKey(KeyCode::C));
}

// Names match exactly, including case. Two names may share one code, as "Escape" and "Back" do,
// and a digit such as "7" means the Alpha key. The lookup by string answers false for an unknown
// name and logs it.
TEST_F(InputStateTest, KeyNames) {
  struct Case {
    const char* name;
    std::optional<KeyCode> key;
  } cases[] = {{"Escape", KeyCode::Escape}, {"Back", KeyCode::Escape}, {"V", KeyCode::V}, {"q", KeyCode::Q},
               {"7", KeyCode::Alpha7},      {"UpArrow", KeyCode::UpArrow}, {"Mouse1", KeyCode::Mouse1},
               {"escape", std::nullopt},    {"", std::nullopt}, {"Esc ape", std::nullopt}};
  for (auto& c : cases) EXPECT_EQ(engine::ParseKeyCode(c.name), c.key) << c.name;
  engine::LogCapture cap;
  EXPECT_FALSE(Input::GetKeyDown("NoSuchKey"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "unknown key name \"NoSuchKey\""));
}

// GetTouch takes an index into the current list, not a finger id. The two agree while finger 0 is
// listed and part ways once it is gone.
TEST_F(InputStateTest, TouchPhasesAndTheMouseTheyDrive) {
  Input::BeginTouch(0, {100, 200});
  engine::Runtime::Step();
  // This is an ASSERT because the lines below read touch 0, which must exist.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 200));
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the first touch is also the primary mouse button";
  EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 200, 0));
  EXPECT_TRUE(Input::mouseDrivenByTouch());

  engine::Runtime::Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::MoveTouch(0, {110, 190});
  Input::MoveTouch(0, {120, 180});  // two moves in a frame merge
  engine::Runtime::Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta runs from the last frame's position to the final one: (120, 180) - (100, 200) = (20,
  // -20). The second move alone would give only (10, -10).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, -20));

  // One finger lands as the other lifts, between the same two steps. The ended touch stays listed
  // for its last frame, so both are counted, and the mouse sees only finger 0 going up.
  Input::BeginTouch(1, {5, 5});
  Input::EndTouch(0);
  engine::Runtime::Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a second finger does not press the mouse";

  Input::CancelTouch(1);
  engine::Runtime::Step();
  // Finger 0 left the list after its Ended frame, so finger 1 has moved to index 0 while keeping
  // its id. A canceled touch also stays for one frame, then the list is empty.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  engine::Runtime::Step();
  EXPECT_EQ(Input::touchCount(), 0);

  engine::LogCapture cap;
  // A bad index gives a touch with finger id 0 and an error in the log.
  EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "index 3 is out of range"));
}

TEST_F(InputStateTest, RealMouseAndKeyboardAxes) {
  Input::MoveMouse({30, 40});
  Input::PressMouseButton(1);
  Input::PressKey(KeyCode::RightArrow);
  Input::PressKey(KeyCode::Space);
  engine::Runtime::Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::mouseDrivenByTouch());
  EXPECT_EQ(Input::mousePosition(), glm::vec3(30, 40, 0));
  // The right arrow alone gives +1. With A held as well, the +1 and -1 add up to 0.
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  Input::PressKey(KeyCode::A);  // both directions cancel out
  engine::Runtime::Step();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  // Space is still held, but its press belonged to the frame before.
  EXPECT_FALSE(Input::GetButtonDown("Jump"));

  engine::LogCapture cap;
  EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
  // The same name is asked for twice to show that the error is not repeated.
  EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1) << "an axis that is not set up is reported once";
  EXPECT_EQ(Input::GetAxis("TX"), 0.0f);
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
}

TEST_F(InputStateTest, ANewRunStartsFromCleanState) {
  Input::PressKey(KeyCode::Q);
  Input::SetAcceleration({0.5f, 0, 0});
  engine::Runtime::RunFrames(3);
  // Without this check the later GetKey result would prove nothing, as the key might never have
  // been held.
  ASSERT_TRUE(Input::GetKey(KeyCode::Q));
  // Loaded after the frames have run, so the line is still waiting when Init is called again. Due
  // at time 0, it would press V in the new run's first frame if it survived.
  engine::InputScript::LoadText("0 key V\n");  // left over: never plays in the next run
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  engine::Runtime::Init(std::move(o));
  // Controls of the new run may register before its first frame.
  auto axis = std::make_shared<engine::VirtualAxis>("Vertical");
  // Registered between Init and the first Step, so that step must not wipe the controls while it
  // clears old input.
  ASSERT_TRUE(engine::VirtualInput::RegisterAxis(axis));
  engine::Runtime::Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::Q));
  EXPECT_EQ(Input::acceleration().x, 0.0f);
  EXPECT_EQ(engine::InputScript::pendingCount(), 0u);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::V));
  EXPECT_TRUE(engine::VirtualInput::AxisExists("Vertical"));
  EXPECT_EQ(engine::Handheld::vibrationCount(), 0);
  engine::Handheld::Vibrate();
  EXPECT_EQ(engine::Handheld::vibrationCount(), 1);
  EXPECT_GT(engine::Handheld::lastVibrationTime(), 0.0);
  engine::VirtualInput::UnregisterAxis(axis);
}
