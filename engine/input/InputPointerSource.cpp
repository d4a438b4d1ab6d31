#include "engine/input/InputPointerSource.h"

#include "engine/input/Input.h"

namespace engine {

void InputPointerSource::Poll(std::vector<ui::PointerSample>& out) {
  // The UI sees the pointer even under a page over the game: the page on
  // top takes it (an ad's close button), nothing below.
  Input::RawScope raw;
  for (const Touch& t : Input::touches()) {
    ui::PointerSample s;
    s.pointerId = t.fingerId;
    s.position = t.position;
    switch (t.phase) {
      case TouchPhase::Began: s.phase = ui::PointerPhase::Down; break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: s.phase = ui::PointerPhase::Held; break;
      // The UI has no cancel: a cancelled contact ends like a release.
      case TouchPhase::Ended:
      case TouchPhase::Canceled: s.phase = ui::PointerPhase::Up; break;
    }
    out.push_back(s);
  }
  if (!Input::mousePresent() || Input::mouseDrivenByTouch()) return;
  ui::PointerSample m;
  m.pointerId = kMousePointerId;
  m.position = glm::vec2(Input::mousePosition());
  if (Input::GetMouseButtonDown(0))
    m.phase = ui::PointerPhase::Down;
  else if (Input::GetMouseButtonUp(0))
    m.phase = ui::PointerPhase::Up;
  else if (Input::GetMouseButton(0))
    m.phase = ui::PointerPhase::Held;
  else
    m.phase = ui::PointerPhase::Hover;
  out.push_back(m);
}

InputPointerSource& InputPointerSource::Instance() {
  static auto* s = new InputPointerSource();
  return *s;
}

void InputPointerSource::Install() { ui::EventSystem::SetPointerInput(&Instance()); }

namespace {
const bool kInstalled = [] {
  InputPointerSource::Install();
  return true;
}();
}  // namespace

}  // namespace engine
