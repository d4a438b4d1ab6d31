// The driving controls: saved control type and choice, the steering wheel and
// buttons feeding their axes, the pedal, the input lock, and the wheel reset
// after a scripted move.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "machines/Driving/DrivingControls.h"
#include "machines_fixture.h"

using engine::GameObject;
using engine::Input;
using engine::Prefs;
using engine::Ref;
using engine::Runtime;
using engine::VirtualInput;

namespace {

// Held axes and the simulated acceleration live in the static Input, so they are cleared on both
// sides of each test to keep one from steering the next.
struct DrivingControlsTest : MachinesTest {
  void SetUp() override {
    MachinesTest::SetUp();
    Input::Reset();
  }
  void TearDown() override {
    Input::Reset();
    MachinesTest::TearDown();
  }
  // A switch with three sets, each showing one object and hiding another.
  CnControlType* Switch() {
    auto* g = GameObject::Create("ControlSwitch");
    auto* sw = g->AddComponent<CnControlType>();
    for (int i = 0; i < 3; ++i) {
      auto* set = GameObject::Create("Set" + std::to_string(i));
      auto* b = set->AddComponent<CnControlTypeButtons>();
      // The loop index becomes the enum value, so a set's place in contrlButtons has to agree with
      // its type. The chooser test relies on this when it compares indices with types.
      b->controlType = static_cast<CnControlType::Type>(i);
      shown[i] = GameObject::Create("Show" + std::to_string(i));
      b->showButtons.emplace_back(shown[i]);
      sw->contrlButtons.emplace_back(b);
    }
    return sw;
  }
  GameObject* shown[3] = {};
};

// The type is stored by name as a string, while the chooser's own key holds an integer. The
// fallback to Buttons covers both a missing value and a name that is not recognized, but the
// latter also logs an error.
TEST_F(DrivingControlsTest, SavedControlTypeAndItsFaults) {
  EXPECT_EQ(CnControlType::GetControlType(), CnControlType::Type::Buttons);  // fresh install
  EXPECT_EQ(Prefs::GetInt(CtrlChoose::ctrlPrefsKey, 0), 0);
  CnControlType::SaveControlType(CnControlType::Type::Tilt);
  EXPECT_EQ(Prefs::GetString("ControlType"), "Tilt");
  EXPECT_EQ(CnControlType::GetControlType(), CnControlType::Type::Tilt);
  Prefs::SetString("ControlType", "Wheel");
  engine::LogCapture cap;
  EXPECT_EQ(CnControlType::GetControlType(), CnControlType::Type::Buttons);
  EXPECT_TRUE(cap.Contains("Get Control Type Error:"));
}

TEST_F(DrivingControlsTest, ChoosingByTypeShowsAtOnceThroughFreashCtrl) {
  CnControlType* sw = Switch();
  Runtime::Step();
  // One call saves the type, updates the switch and changes what is shown. The checks follow
  // without a frame, so nothing here may wait for the next update.
  sw->contrlButtons[2]->Choose();  // the set's own button
  EXPECT_EQ(Prefs::GetString("ControlType"), "Tilt");
  EXPECT_EQ(sw->nowType, CnControlType::Type::Tilt);
  EXPECT_TRUE(shown[2]->activeSelf());
  EXPECT_FALSE(shown[0]->activeSelf());
  EXPECT_FALSE(shown[1]->activeSelf());
}

TEST_F(DrivingControlsTest, ChooserCyclesAndKeepsBothKeysInStep) {
  CnControlType* sw = Switch();
  auto* g = GameObject::Create("Chooser");
  auto* ch = g->AddComponent<CtrlChoose>();
  for (int i = 0; i < 3; ++i) ch->yess.emplace_back(GameObject::Create("Tick" + std::to_string(i)));
  Runtime::Step();
  EXPECT_EQ(ch->nowChoose, 0);
  // Starting from 0, three clicks give 1, 2 and back to 0, so the last one checks the wrap-around.
  const int expect[] = {1, 2, 0};
  for (int want : expect) {
    ch->ChooseClicked();
    EXPECT_EQ(ch->nowChoose, want);
    // The choice is kept twice, as an integer under CtrlType and as a name read by GetControlType.
    // Both have to change in the same click, or the ticks and the controls would disagree.
    EXPECT_EQ(Prefs::GetInt("CtrlType"), want);
    EXPECT_EQ(static_cast<int>(CnControlType::GetControlType()), want);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ch->yess[i]->activeSelf(), i == want);
      EXPECT_EQ(sw->contrlButtons[i]->gameObject()->activeSelf(), i == want);
    }
  }
  // A saved index out of range falls back to the first choice with one error.
  Prefs::SetInt("CtrlType", 7);
  engine::LogCapture cap;
  // Field and saved key both get 7, past the last index 2, so neither still holds a good value to
  // recover from. Freash has to correct both before it uses the index.
  ch->nowChoose = 7;
  ch->Freash();
  EXPECT_EQ(ch->nowChoose, 0);
  EXPECT_EQ(Prefs::GetInt("CtrlType"), 0);
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
}

TEST_F(DrivingControlsTest, SteeringWheelHalfTurnAndBack) {
  auto* g = GameObject::Create("Wheel");
  g->transform()->position({500, 500, 0});
  // The axis is registered under axisName when the wheel is enabled. Keeping the object inactive
  // until the name is set avoids registering the default one.
  g->SetActive(false);
  auto* w = g->AddComponent<SteeringWheel>();
  EXPECT_EQ(w->axisName, "Vertical");  // until the scene names the steering axis
  w->axisName = "Horizontal";
  g->SetActive(true);
  Runtime::Step();
  ASSERT_TRUE(VirtualInput::AxisExists("Horizontal"));
  engine::ui::PointerEventData e;
  // The pointer starts 100 straight above the wheel's centre, so the drag points below are quarter
  // turns around it.
  e.position = {500, 600};
  w->OnPointerDown(e);
  // The three moves turn the wheel to -90, -180 and what would be -270. The last one has to be
  // held at the -180 stop.
  for (glm::vec2 p : {glm::vec2(600, 500), glm::vec2(500, 400), glm::vec2(400, 500)}) {  // clockwise, past the lock
    e.position = p;
    w->OnDrag(e);
  }
  Runtime::Step();
  EXPECT_FLOAT_EQ(w->zAngle, -180.0f);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 1.0f);  // clockwise steers right
  w->OnPointerUp(e);
  const float released = engine::Time::time();
  Runtime::RunUntil([&] { return VirtualInput::GetAxis("Horizontal") == 0.0f; }, 60);
  // From full lock the wheel has 0.25 s to centre itself. One frame is added because the axis can
  // be seen at zero only at the end of a frame.
  EXPECT_LE(engine::Time::time() - released, 0.25f + 1.0f / 60.0f + 1e-4f);
  g->SetActive(false);
  // Disabling must remove the axis again, so that another control can register the same name.
  EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
}

TEST_F(DrivingControlsTest, SteeringButtonsRampAndLastPressWins) {
  auto* g = GameObject::Create("Steer");
  auto* right = GameObject::Create("Right");
  auto* left = GameObject::Create("Left");
  auto* h = g->AddComponent<MobileButtonDirHandle>();
  h->addButton = Ref<GameObject>(right);
  h->subButton = Ref<GameObject>(left);
  // Awake already ran when the component was added, with both buttons empty. Running it again puts
  // the press relays on the two objects, which the next lines look up.
  h->Awake();  // bind to the buttons now that they are set
  engine::ui::PointerEventData e;
  right->GetComponent<PointerPressRelay>()->OnPointerDown(e);
  // The axis climbs at 3 per second, so full right takes 1/3 s; the extra 0.02 s is a little more
  // than one frame.
  Runtime::RunSeconds(1.0 / 3.0 + 0.02);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 1.0f);
  // Right is still held here. The newer press wins, and going from 1 to -1 takes 2/3 s at the same
  // rate, within the 1 s run.
  left->GetComponent<PointerPressRelay>()->OnPointerDown(e);
  Runtime::RunSeconds(1.0);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), -1.0f);
  left->GetComponent<PointerPressRelay>()->OnPointerUp(e);
  Runtime::RunSeconds(1.0);
  // Releasing left hands control back to right, which was never released, so the axis returns to 1
  // and not to 0.
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 1.0f);
}

TEST_F(DrivingControlsTest, PedalTiltAndInputLock) {
  auto* pedal = GameObject::Create("Pedal")->AddComponent<ThrottleCtrl1>();
  // The pedal does not create its axis, so one is registered here before the first press.
  engine::AxisInput::RegisterVirtualAxis(std::make_shared<engine::VirtualAxis>("Vertical"));
  pedal->OnThrottleDown();
  EXPECT_EQ(engine::AxisInput::GetAxis("Vertical"), 1.0f);
  pedal->OnThrottleUp();
  EXPECT_EQ(engine::AxisInput::GetAxis("Vertical"), 0.0f);

  GameObject::Create("Tilt")->AddComponent<AccelerometerAxis>();
  Input::SetAcceleration({0.25f, 0, -0.9f});
  Runtime::RunFrames(2);
  // A sideways acceleration of 0.25 gives half of full steering, so the axis reads twice the tilt
  // here.
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.5f);

  auto* padObj = GameObject::Create("Pad");
  auto* btnObj = GameObject::Create("Gas");
  btnObj->transform()->SetParent(padObj->transform(), false);
  auto* btn = btnObj->AddComponent<engine::DpadAxisButton>();
  // Adding the button enabled it under its default axis name. Switching it off, renaming and
  // switching it on again makes it register Jump.
  btn->enabled(false);
  btn->axisName = "Jump";
  btn->enabled(true);
  padObj->AddComponent<engine::DirectionPad>();
  padObj->AddComponent<DpadInputHelper>();
  Runtime::Step();
  btn->Press(3);
  EXPECT_EQ(VirtualInput::GetAxis("Jump"), 1.0f);
  // Locking the input has to let go of the button as well. Otherwise the axis would stay at 1 with
  // the finger's release no longer handled.
  DpadInputHelper::ToggleControlInput(false, true);
  EXPECT_EQ(VirtualInput::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(btn->lastFingerId, -1);
  EXPECT_FALSE(padObj->GetComponent<DpadInputHelper>()->enabled());
  // A press during the lock is dropped and not remembered: after unlocking the axis still reads 0.
  btn->Press(4);
  DpadInputHelper::ToggleControlInput(true, true);
  EXPECT_EQ(VirtualInput::GetAxis("Jump"), 0.0f);
  EXPECT_TRUE(padObj->GetComponent<DpadInputHelper>()->enabled());
}

TEST_F(DrivingControlsTest, VehicleReleasedFromScriptedMoveHasNoWheelsForOneSecond) {
  auto* car = GameObject::Create("Car");
  auto* rb = car->AddComponent<engine::Rigidbody>();
  rb->isKinematic(true);
  auto* w = GameObject::Create("Wheel");
  w->transform()->SetParent(car->transform(), false);
  auto* wc = w->AddComponent<engine::WheelCollider>();
  auto* chk = car->AddComponent<RigidbodyisKinematicChecker>();
  chk->targetRigidbody = Ref<engine::Rigidbody>(rb);
  chk->wheels.emplace_back(wc);
  // Awake runs again now that the body and the wheel are set, since adding the component ran it
  // with both empty.
  chk->Awake();
  // This frame lets the checker see the body as kinematic. It reacts to the change from kinematic
  // to free, so without it there would be no change to notice.
  Runtime::Step();
  rb->isKinematic(false);
  Runtime::Step();
  EXPECT_FALSE(wc->enabled());
  const float off = engine::Time::time();
  // The limit of 200 frames is a little over 3 s at 60 per second, well above the expected 1 s, so
  // wheels that never come back end in a failed check.
  Runtime::RunUntil([&] { return wc->enabled(); }, 200);
  EXPECT_NEAR(engine::Time::time() - off, 1.0f, 0.05f);
}

}  // namespace
