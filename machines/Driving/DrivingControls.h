#pragma once
// The on-screen driving controls: the control-type switch and chooser (saved
// in the settings store), the components that feed the driving axes
// (steering wheel, steering buttons, tilt, pedal, gear), the driving-input
// lock of the direction pad, the wheel-collider reset after a scripted move
// and a plain wheel-collider car.
//
// Axes are named values from -1 to 1: the virtual joystick's registry
// (engine::VirtualInput) holds "Horizontal" (steering, negative to the
// left), "Vertical" (throttle, negative in reverse) and "Jump" (brake); the
// pedal writes into the cross-platform layer (engine::AxisInput). Axis
// components register their axis when enabled and unregister it when
// disabled, so only the active control set feeds the axes.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/DirectionPad.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Rigidbody;
class WheelCollider;
namespace ui {
class Button;
class Toggle;
}  // namespace ui
}  // namespace engine

class CnControlTypeButtons;

class CnControlType : public engine::Behaviour {
  KELVOR_TYPE(CnControlType, engine::Behaviour)

 public:
  enum class Type : int { Buttons = 0, SteeringWheel = 1, Tilt = 2 };
  static constexpr const char* typePrefsKey = "ControlType";

  std::vector<engine::Ref<CnControlTypeButtons>> contrlButtons;
  Type nowType = Type::Buttons;

  // "ControlType" parsed as a value name; Buttons when absent or unreadable
  // (with the debug line "Get Control Type Error:" and the reason).
  static Type GetControlType();
  static void SaveControlType(Type type);

  void ChangeCtrl(Type targetType);
  void ChangeCtrl();
  // Shows control set `index`, hides the others (their own objects). An index
  // outside the sets is logged and shows set 0.
  void ChangeCtrl(int index);
  // A set's own button: saves its type and posts "FreashCtrl".
  void ChangeCtrl(CnControlTypeButtons* evt);
  // The handler of "FreashCtrl": applies the saved type.
  void FreashCtrl(const engine::Notification& n);

  // The saved type is applied when the switch starts (a scene opens with the
  // player's controls).
  void Start() override { ChangeCtrl(GetControlType()); }
  void OnEnable() override;
  void OnDisable() override;
};

class CnControlTypeButtons : public engine::Behaviour {
  KELVOR_TYPE(CnControlTypeButtons, engine::Behaviour)

 public:
  CnControlType::Type controlType = CnControlType::Type::Buttons;
  std::vector<engine::Ref<engine::GameObject>> showButtons;
  std::vector<engine::Ref<engine::GameObject>> hideButtons;

  void ToggleShow(CnControlType::Type targetType) { ToggleShow(targetType == controlType); }
  void ToggleShow(bool flag);
  void Toggle(const std::vector<engine::Ref<engine::GameObject>>& objects, bool flag);
  // Bound to the set's own button: choose this set's type.
  void Choose();
};

class CtrlChoose : public engine::Behaviour {
  KELVOR_TYPE(CtrlChoose, engine::Behaviour)

 public:
  static constexpr const char* ctrlPrefsKey = "CtrlType";
  std::vector<engine::Ref<engine::GameObject>> yess;
  int nowChoose = 0;
  engine::Ref<CnControlType> crControlUI;

  void Choose1() { Choose(0); }
  void Choose2() { Choose(1); }
  void Choose3() { Choose(2); }
  void ChooseClicked();
  void Freash();
  void Start() override;

 private:
  void Choose(int index);
};

// The steering wheel turned with a finger.
class SteeringWheel : public engine::Behaviour,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IPointerUpHandler {
  KELVOR_TYPE(SteeringWheel, engine::Behaviour)

 public:
  glm::vec2 savePosition{0.0f};
  glm::vec2 newDir{0.0f}, oldDir{0.0f};
  float m_MaxSteerAngle = 180.0f;
  float m_BackSpeed = 720.0f;
  // "Vertical" until the scene names the steering axis ("Horizontal").
  std::string axisName = "Vertical";
  float zAngle = 0.0f;
  float dir = 0.0f;
  bool isDraging = false;
  std::shared_ptr<engine::VirtualAxis> valueAxis;

  // The signed angle in degrees from p1 to p0 (positive counter-clockwise).
  static float GetAngleDir(const glm::vec2& p0, const glm::vec2& p1);

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  glm::vec2 WheelScreenPosition() const;
};

// Press and release events of a UI object, for the steering buttons.
class PointerPressRelay : public engine::Behaviour,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerUpHandler {
  KELVOR_TYPE(PointerPressRelay, engine::Behaviour)

 public:
  engine::ui::UIEvent<engine::GameObject*> onDown, onUp;
  void OnPointerDown(engine::ui::PointerEventData&) override { onDown.Invoke(gameObject()); }
  void OnPointerUp(engine::ui::PointerEventData&) override { onUp.Invoke(gameObject()); }
};

// Left and right steering buttons.
class MobileButtonDirHandle : public engine::Behaviour {
  KELVOR_TYPE(MobileButtonDirHandle, engine::Behaviour)

 public:
  std::string axisName = "Horizontal";
  float responseSpeed = 3.0f;
  std::shared_ptr<engine::VirtualAxis> m_Axis;
  engine::Ref<engine::GameObject> addButton, subButton;  // right, left
  float nowValue = 0.0f;
  bool isAdd = false, isSub = false;
  float lastDir = 0.0f;

  void OnAddDown(engine::GameObject*) { isAdd = true, lastDir = 1.0f; }
  void OnAddUp(engine::GameObject*) { isAdd = false; }
  void OnSubDown(engine::GameObject*) { isSub = true, lastDir = -1.0f; }
  void OnSubUp(engine::GameObject*) { isSub = false; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

// Tilt steering: the device's acceleration along x, into the joystick's registry.
class AccelerometerAxis : public engine::Behaviour {
  KELVOR_TYPE(AccelerometerAxis, engine::Behaviour)

 public:
  std::string axisName = "Horizontal";
  float gyroTiltMultiplier = 2.0f;
  std::shared_ptr<engine::VirtualAxis> valueAxis;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

// The same into the cross-platform layer: reuses an axis of the name when the
// layer has one, never unregisters.
class CrossPlatformAccelerometerAxis : public engine::Behaviour {
  KELVOR_TYPE(CrossPlatformAccelerometerAxis, engine::Behaviour)

 public:
  std::string axisName = "Horizontal";
  float gyroTiltMultiplier = 2.0f;
  std::shared_ptr<engine::VirtualAxis> valueAxis;
  void OnEnable() override;
  void Update() override;
};

// The pedal: the axis `Name` of the cross-platform layer at its positive end
// (gears on) or negative end while pressed.
class ThrottleCtrl1 : public engine::Behaviour {
  KELVOR_TYPE(ThrottleCtrl1, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Toggle> gears;
  std::string Name = "Vertical";
  void OnThrottleDown();
  void OnThrottleUp();
};

// The gear buttons: drive (multiplier 1) or reverse (-1) on a pad button.
class DirCtrl : public engine::Behaviour {
  KELVOR_TYPE(DirCtrl, engine::Behaviour)

 public:
  engine::Ref<engine::DpadAxisButton> button;
  engine::Ref<engine::GameObject> dButton, rButton;
  void OnUp();
  void OnDown();
  void Start() override { OnUp(); }
};

// Feeds the direction pad on its object from touches and the mouse; its
// enabled state is the driving-input lock.
class DpadInputHelper : public engine::Behaviour {
  KELVOR_TYPE(DpadInputHelper, engine::Behaviour)

 public:
  engine::Ref<engine::DirectionPad> pad;
  int lastFingerId = -1;

  static void ToggleControlInput(bool flag, bool resetAllControl);
  static void ResetDpadButtons(const std::vector<engine::Ref<engine::DpadAxisButton>>& buttons);

  void Awake() override;
  void Update() override;
};

// Gives a vehicle its wheel colliders back a while after a scripted move.
class RigidbodyisKinematicChecker : public engine::Behaviour {
  KELVOR_TYPE(RigidbodyisKinematicChecker, engine::Behaviour)

 public:
  engine::Ref<engine::Rigidbody> targetRigidbody;
  std::vector<engine::Ref<engine::WheelCollider>> wheels;
  float freshInterval = 1.0f;
  bool preIskinematicState = false;

  void FreshWheelCollider();
  void FreshWheelEnable(bool flag);
  void FreshWheelEnableOn() { FreshWheelEnable(true); }
  void Awake() override;
  void Update() override;
};

struct AxleInfo {
  KELVOR_STRUCT(AxleInfo)
 public:
  engine::Ref<engine::WheelCollider> leftWheel, rightWheel;
  bool motor = false, steering = false, braking = false;
};

class SimpleCarController : public engine::Behaviour {
  KELVOR_TYPE(SimpleCarController, engine::Behaviour)

 public:
  std::vector<AxleInfo> axleInfos;
  float maxMotorTorque = 0.0f, maxSteeringAngle = 0.0f, normalBrakeTorque = 0.0f, brakingBrakeTorque = 0.0f;
  float motor = 0.0f, steering = 0.0f;
  bool braking = false;

  static void ApplyLocalPositionToVisuals(engine::WheelCollider* collider);
  void Update() override;
  void FixedUpdate() override;
};
