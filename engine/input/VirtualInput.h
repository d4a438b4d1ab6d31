#pragma once
// Virtual axes and buttons: named values that on-screen controls (steering
// wheel, pedal, direction pad, tilt) write and driving code reads.
//
// Two registries with the same rules serve the two input layers the game
// uses: VirtualInput (the virtual joystick's registry) and
// AxisInput (the cross-platform input layer, which falls back to
// the engine's keyboard axes for names nobody registered). Controls create
// their axis object, register it when enabled and unregister it when
// disabled; the registries share ownership, so an axis never dangles.
//
// A value held by the input script (Input::HoldAxis) wins over what the
// controls wrote, in both registries.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class VirtualAxis {
 public:
  explicit VirtualAxis(std::string name, bool matchWithInputManager = true)
      : name_(std::move(name)), matchWithInputManager_(matchWithInputManager) {}
  const std::string& name() const { return name_; }
  bool matchWithInputManager() const { return matchWithInputManager_; }
  void Update(float value) { value_ = value; }
  float GetValue() const { return value_; }
  float GetValueRaw() const { return value_; }
  // Both ends and the middle, as the pedal and gear controls set them.
  void SetPositive() { value_ = 1.0f; }
  void SetNegative() { value_ = -1.0f; }
  void SetZero() { value_ = 0.0f; }

 private:
  std::string name_;
  bool matchWithInputManager_;
  float value_ = 0.0f;
};

class VirtualButton {
 public:
  explicit VirtualButton(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  void Pressed();
  void Released();
  bool GetButton() const { return pressed_; }
  // True during the frame after the press (or the release), once.
  bool GetButtonDown() const;
  bool GetButtonUp() const;

 private:
  std::string name_;
  bool pressed_ = false;
  int pressedFrame_ = -100;
  int releasedFrame_ = -100;
};

class AxisRegistry {
 public:
  explicit AxisRegistry(std::string owner) : owner_(std::move(owner)) {}

  // Axis names: 1 to 64 bytes, no control characters, no leading or
  // trailing blank.
  static bool IsValidName(std::string_view name);

  // False (logged) for an invalid name or a name already registered.
  bool RegisterAxis(std::shared_ptr<VirtualAxis> axis);
  // Removes the axis only if it is the one registered under its name.
  void UnregisterAxis(const std::shared_ptr<VirtualAxis>& axis);
  void UnregisterAxis(std::string_view name);
  bool AxisExists(std::string_view name) const;
  std::shared_ptr<VirtualAxis> GetAxisObject(std::string_view name) const;  // null when missing
  // Held value, else the registered axis's value, else 0.
  float GetAxis(std::string_view name) const;
  // Set a registered axis; a missing one is logged and nothing changes.
  void SetAxis(std::string_view name, float value);
  void SetAxisPositive(std::string_view name) { SetAxis(name, 1.0f); }
  void SetAxisNegative(std::string_view name) { SetAxis(name, -1.0f); }
  void SetAxisZero(std::string_view name) { SetAxis(name, 0.0f); }

  bool RegisterButton(std::shared_ptr<VirtualButton> button);
  void UnregisterButton(const std::shared_ptr<VirtualButton>& button);
  void UnregisterButton(std::string_view name);
  bool ButtonExists(std::string_view name) const;
  std::shared_ptr<VirtualButton> GetButtonObject(std::string_view name) const;
  bool GetButton(std::string_view name) const;  // a held axis of the name counts as pressed
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  void SetButtonDown(std::string_view name);
  void SetButtonUp(std::string_view name);

  size_t axisCount() const { return axes_.size(); }
  void Clear();

 private:
  bool CheckName(std::string_view name, const char* what) const;
  std::string owner_;
  std::map<std::string, std::shared_ptr<VirtualAxis>, std::less<>> axes_;
  std::map<std::string, std::shared_ptr<VirtualButton>, std::less<>> buttons_;
};

// The virtual joystick's registry.
class VirtualInput {
 public:
  static AxisRegistry& Registry();
  static bool RegisterAxis(std::shared_ptr<VirtualAxis> axis) { return Registry().RegisterAxis(std::move(axis)); }
  static void UnregisterAxis(const std::shared_ptr<VirtualAxis>& axis) { Registry().UnregisterAxis(axis); }
  static void UnregisterAxis(std::string_view name) { Registry().UnregisterAxis(name); }
  static bool AxisExists(std::string_view name) { return Registry().AxisExists(name); }
  static std::shared_ptr<VirtualAxis> GetAxisObject(std::string_view name) { return Registry().GetAxisObject(name); }
  static float GetAxis(std::string_view name) { return Registry().GetAxis(name); }
  static float GetAxisRaw(std::string_view name) { return Registry().GetAxis(name); }
  // The driving axes as the vehicle and the cab read them: the registry's
  // value, or the keyboard's (arrows/WASD, Space) while the on-screen control
  // of that name reads 0 or is not there, so a desktop player can drive too.
  static float GetDrivingAxis(std::string_view name);
  static void Clear() { Registry().Clear(); }
};

// The cross-platform input layer: its own registry; names that nobody
// registered read the engine's axes and buttons (Input::GetAxis).
class AxisInput {
 public:
  static AxisRegistry& Registry();
  static bool AxisExists(std::string_view name) { return Registry().AxisExists(name); }
  static bool ButtonExists(std::string_view name) { return Registry().ButtonExists(name); }
  static bool RegisterVirtualAxis(std::shared_ptr<VirtualAxis> axis) { return Registry().RegisterAxis(std::move(axis)); }
  static bool RegisterVirtualButton(std::shared_ptr<VirtualButton> b) { return Registry().RegisterButton(std::move(b)); }
  static void UnRegisterVirtualAxis(std::string_view name) { Registry().UnregisterAxis(name); }
  static void UnRegisterVirtualButton(std::string_view name) { Registry().UnregisterButton(name); }
  static std::shared_ptr<VirtualAxis> VirtualAxisReference(std::string_view name) {
    return Registry().GetAxisObject(name);
  }
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static void SetAxisPositive(std::string_view name) { Registry().SetAxisPositive(name); }
  static void SetAxisNegative(std::string_view name) { Registry().SetAxisNegative(name); }
  static void SetAxisZero(std::string_view name) { Registry().SetAxisZero(name); }
  static void SetAxis(std::string_view name, float value) { Registry().SetAxis(name, value); }
  static void SetButtonDown(std::string_view name) { Registry().SetButtonDown(name); }
  static void SetButtonUp(std::string_view name) { Registry().SetButtonUp(name); }
  static void Clear() { Registry().Clear(); }
};

}  // namespace engine
