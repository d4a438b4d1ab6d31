/*
 * Turns pointer presses on screen rectangles into values of named virtual axes. The pad passes
 * each pointer event to its enabled buttons, and a button writes its multiplier or 0 to the axis
 * object it fetched or registered when enabled. Buttons of one name share that object, so a count
 * per name decides which disable unregisters it.
 */
#include "engine/input/DirectionPad.h"

#include <map>

namespace engine {

KELVOR_REGISTER(DpadAxisButton) {
  r.Field("axisName", &DpadAxisButton::axisName)
      .Field("multiplier", &DpadAxisButton::multiplier)
      .Field("lastFingerId", &DpadAxisButton::lastFingerId);
}

KELVOR_REGISTER(DirectionPad) { r.Field("buttons", &DirectionPad::buttons); }

namespace {
// Enabled buttons per axis name, so the shared axis leaves the registry
// with the last of them.
std::map<std::string, int>& Users() {
  static auto* m = new std::map<std::string, int>();
  return *m;
}
}  // namespace

bool DpadAxisButton::Contains(const glm::vec2& screen) const {
  RectTransform* rt = gameObject()->rectTransform();
  return rt && rt->worldRect().Contains(screen);
}

void DpadAxisButton::Press(int fingerId) {
  lastFingerId = fingerId;
  if (axis) axis->Update(multiplier);
}

void DpadAxisButton::Release() {
  lastFingerId = -1;
  if (axis) axis->Update(0.0f);
}

void DpadAxisButton::OnEnable() {
  axis = VirtualInput::GetAxisObject(axisName);
  if (axis) {
    ++Users()[axisName];
    return;
  }
  auto created = std::make_shared<VirtualAxis>(axisName);
  if (!VirtualInput::RegisterAxis(created)) return;  // invalid name: logged
  axis = created;
  // A fresh axis sets the count to 1 rather than adding to it, because a count left from before a
  // registry clear would keep the axis registered too long.
  Users()[axisName] = 1;
}

void DpadAxisButton::OnDisable() {
  if (!axis) return;
  // Has to come before the reset below, after which Release could no longer zero the shared axis.
  if (isHeld()) Release();
  // Only the axis still registered under the name is counted (the registry
  // may have been cleared since).
  if (VirtualInput::GetAxisObject(axisName) == axis && --Users()[axisName] <= 0) {
    VirtualInput::UnregisterAxis(axis);
    Users().erase(axisName);
  }
  axis.reset();
}

void DirectionPad::Awake() {
  if (!buttons.empty()) return;
  for (auto* b : gameObject()->GetComponentsInChildren<DpadAxisButton>(true)) buttons.emplace_back(b);
}

std::vector<DpadAxisButton*> DirectionPad::live() {
  std::vector<DpadAxisButton*> out;
  for (auto& r : buttons)
    if (DpadAxisButton* b = r.get(); b && b->isActiveAndEnabled()) out.push_back(b);
  return out;
}

void DirectionPad::OnPointerDown(const glm::vec2& screen, int pointerId) {
  for (DpadAxisButton* b : live())
    if (b->Contains(screen)) b->Press(pointerId);
}

// Release writes 0 to the shared axis even if another button still holds it, so a second pass
// writes held values back. With left (-1) and right (1) held, lifting right gives 0, then -1.
void DirectionPad::OnPointerUp(const glm::vec2&, int pointerId) {
  auto bs = live();
  for (DpadAxisButton* b : bs)
    if (b->lastFingerId == pointerId) b->Release();
  for (DpadAxisButton* b : bs)
    if (b->isHeld() && b->axis) b->axis->Update(b->multiplier);
}

void DirectionPad::ResetButtons(const std::vector<Ref<DpadAxisButton>>& list) {
  for (auto& r : list)
    if (DpadAxisButton* b = r.get(); b && b->isHeld()) b->Release();
}

void DirectionPad::ResetButtons() { ResetButtons(buttons); }

}  // namespace engine
