#pragma once
// The virtual joystick's direction pad: axis buttons (UI rectangles) that set
// a named virtual axis of VirtualInput to their multiplier while a pointer
// holds them, and the pad that hands pointer presses and releases at a screen
// point to its buttons. Buttons of one axis name share the axis object.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/VirtualInput.h"

namespace engine {

class DpadAxisButton : public Behaviour {
  KELVOR_TYPE(DpadAxisButton, engine::Behaviour)

 public:
  std::string axisName = "Horizontal";
  float multiplier = 1.0f;
  int lastFingerId = -1;                // the pointer holding the button, -1 when free
  std::shared_ptr<VirtualAxis> axis;    // registered while enabled

  bool isHeld() const { return lastFingerId != -1; }
  // True when the screen point is inside the button's rectangle.
  bool Contains(const glm::vec2& screen) const;
  void Press(int fingerId);
  void Release();

  void OnEnable() override;
  void OnDisable() override;
};

class DirectionPad : public Behaviour {
  KELVOR_TYPE(DirectionPad, engine::Behaviour)

 public:
  // The pad's buttons; the enabled ones below the pad when left empty.
  std::vector<Ref<DpadAxisButton>> buttons;

  // Presses every enabled button under the point.
  void OnPointerDown(const glm::vec2& screen, int pointerId);
  // Releases the buttons that pointer holds; a button of the same axis still
  // held by another pointer sets the axis again.
  void OnPointerUp(const glm::vec2& screen, int pointerId);
  // Frees every held button: its axis reads 0 and its finger id -1.
  void ResetButtons();
  static void ResetButtons(const std::vector<Ref<DpadAxisButton>>& buttons);

  void Awake() override;

 private:
  std::vector<DpadAxisButton*> live();
};

}  // namespace engine
