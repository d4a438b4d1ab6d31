/*
 * Controls write axis values and button presses into a registry by name, and readers look the same
 * names up each frame. Registering checks the name and refuses duplicates, so a write or an
 * unregister by name has at most one target. Button edges are worked out from the frame numbers
 * stored at press and release, with no per-frame update step. The static readers at the end choose
 * between a registry's entry and the engine's own input, and differ in when they fall back.
 */
#include "engine/input/VirtualInput.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Time.h"

namespace engine {

// ---------------------------------------------------------------- buttons
void VirtualButton::Pressed() {
  // Repeated calls while the button is held must not move pressedFrame_, or GetButtonDown would
  // report a fresh press each time.
  if (pressed_) return;
  pressed_ = true;
  pressedFrame_ = Time::frameCount();
}
void VirtualButton::Released() {
  if (!pressed_) return;
  pressed_ = false;
  releasedFrame_ = Time::frameCount();
}
// The edge shows one frame late, so all readers see it whatever order they run in: a press in
// frame 10 reads true throughout frame 11 and false from frame 12. The starting value of -100
// keeps an untouched button from matching in the first frames.
bool VirtualButton::GetButtonDown() const { return Time::frameCount() - pressedFrame_ == 1; }
bool VirtualButton::GetButtonUp() const { return Time::frameCount() - releasedFrame_ == 1; }

// ---------------------------------------------------------------- registry
bool AxisRegistry::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  // The unsigned type matters: as signed chars, UTF-8 bytes from 0x80 up would be negative and
  // fail the 0x20 test. The length limit counts bytes, so 22 three-byte characters (66 bytes) are
  // refused.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return false;
  return name.front() != ' ' && name.back() != ' ';
}

bool AxisRegistry::CheckName(std::string_view name, const char* what) const {
  if (IsValidName(name)) return true;
  Debug::LogError(Format("{0}: invalid virtual {1} name \"{2}\" (1 to 64 printable characters, no blank at either end)",
                         owner_, what, name));
  return false;
}

bool AxisRegistry::RegisterAxis(std::shared_ptr<VirtualAxis> axis) {
  if (!axis) {
    Debug::LogError(owner_ + ": cannot register a null virtual axis");
    return false;
  }
  if (!CheckName(axis->name(), "axis")) return false;
  if (axes_.count(axis->name())) {
    Debug::LogError(Format("{0}: there is already a virtual axis named {1} registered.", owner_, axis->name()));
    return false;
  }
  // The name reference stays valid here: std::move is only a cast, and the map entry copies its
  // key before it takes over the pointer.
  axes_.emplace(axis->name(), std::move(axis));
  return true;
}

void AxisRegistry::UnregisterAxis(const std::shared_ptr<VirtualAxis>& axis) {
  if (!axis) return;
  auto it = axes_.find(axis->name());
  // Comparing pointers protects the current holder of the name: a control whose registration was
  // refused as a duplicate can still unregister without removing the other control's axis.
  if (it != axes_.end() && it->second == axis) axes_.erase(it);
}
void AxisRegistry::UnregisterAxis(std::string_view name) {
  auto it = axes_.find(name);
  if (it != axes_.end()) axes_.erase(it);
}
bool AxisRegistry::AxisExists(std::string_view name) const { return axes_.find(name) != axes_.end(); }
std::shared_ptr<VirtualAxis> AxisRegistry::GetAxisObject(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? nullptr : it->second;
}
// Blocked input reads 0 even for a held axis. A held value of 0 still hides what the control
// wrote.
float AxisRegistry::GetAxis(std::string_view name) const {
  if (Input::blocked()) return 0.0f;
  if (auto h = Input::HeldAxis(name)) return *h;
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second->GetValue();
}
// The value is stored as given, with no clamping.
void AxisRegistry::SetAxis(std::string_view name, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end()) {
    Debug::LogError(Format("{0}: no virtual axis named {1} is registered", owner_, name));
    return;
  }
  it->second->Update(value);
}

bool AxisRegistry::RegisterButton(std::shared_ptr<VirtualButton> button) {
  if (!button) {
    Debug::LogError(owner_ + ": cannot register a null virtual button");
    return false;
  }
  if (!CheckName(button->name(), "button")) return false;
  if (buttons_.count(button->name())) {
    Debug::LogError(Format("{0}: there is already a virtual button named {1} registered.", owner_, button->name()));
    return false;
  }
  buttons_.emplace(button->name(), std::move(button));
  return true;
}
void AxisRegistry::UnregisterButton(const std::shared_ptr<VirtualButton>& button) {
  if (!button) return;
  auto it = buttons_.find(button->name());
  if (it != buttons_.end() && it->second == button) buttons_.erase(it);
}
void AxisRegistry::UnregisterButton(std::string_view name) {
  auto it = buttons_.find(name);
  if (it != buttons_.end()) buttons_.erase(it);
}
bool AxisRegistry::ButtonExists(std::string_view name) const { return buttons_.find(name) != buttons_.end(); }
std::shared_ptr<VirtualButton> AxisRegistry::GetButtonObject(std::string_view name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : it->second;
}
bool AxisRegistry::GetButton(std::string_view name) const {
  if (Input::blocked()) return false;
  // Any nonzero held value counts, so -1 reads as pressed, while a held 0 reads as released even
  // if the button is down.
  if (auto h = Input::HeldAxis(name)) return *h != 0.0f;
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second->GetButton();
}
bool AxisRegistry::GetButtonDown(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second->GetButtonDown();
}
bool AxisRegistry::GetButtonUp(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second->GetButtonUp();
}
void AxisRegistry::SetButtonDown(std::string_view name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) {
    Debug::LogError(Format("{0}: no virtual button named {1} is registered", owner_, name));
    return;
  }
  it->second->Pressed();
}
void AxisRegistry::SetButtonUp(std::string_view name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) {
    Debug::LogError(Format("{0}: no virtual button named {1} is registered", owner_, name));
    return;
  }
  it->second->Released();
}
// Controls that still own their objects keep them; unregistering one afterwards finds nothing and
// does nothing.
void AxisRegistry::Clear() {
  axes_.clear();
  buttons_.clear();
}

// ---------------------------------------------------------------- the two layers
AxisRegistry& VirtualInput::Registry() {
  // Created on first use and never deleted, so static destructors running at exit can still reach
  // it.
  static AxisRegistry* r = new AxisRegistry("VirtualInput");
  return *r;
}

AxisRegistry& AxisInput::Registry() {
  static AxisRegistry* r = new AxisRegistry("AxisInput");
  return *r;
}

float VirtualInput::GetDrivingAxis(std::string_view name) {
  const float v = Registry().GetAxis(name);
  // A 0 may mean a resting control, a missing one or blocked input; all of them go on to
  // Input::GetAxis. A wheel at 0.3 hides the keyboard.
  return v != 0.0f ? v : Input::GetAxis(name);
}

float AxisInput::GetAxis(std::string_view name) {
  if (auto h = Input::HeldAxis(name)) return *h;
  // Unlike GetDrivingAxis, registration decides here, not the value: a registered axis resting at
  // 0 returns 0 and the engine's axis is not read.
  if (Registry().AxisExists(name)) return Registry().GetAxis(name);
  return Input::GetAxisRaw(name);
}
bool AxisInput::GetButton(std::string_view name) {
  // A registered button hides the engine's button of that name even while released.
  if (Registry().ButtonExists(name)) return Registry().GetButton(name);
  return Input::GetButton(name);
}
bool AxisInput::GetButtonDown(std::string_view name) {
  if (Registry().ButtonExists(name)) return Registry().GetButtonDown(name);
  return Input::GetButtonDown(name);
}
bool AxisInput::GetButtonUp(std::string_view name) {
  if (Registry().ButtonExists(name)) return Registry().GetButtonUp(name);
  return Input::GetButtonUp(name);
}

}  // namespace engine
