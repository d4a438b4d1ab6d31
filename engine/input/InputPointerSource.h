#pragma once
// Feeds the UI event system from the engine's input: every touch as a
// pointer of its finger id, and a real mouse (not one driven by a touch) as
// pointer -1. Installed with the engine_input_ui library, so a scripted tap
// on an object reaches the UI as a press and a release at its centre.
#include "engine/ui/EventSystem.h"

namespace engine {

class InputPointerSource final : public ui::PointerInput {
 public:
  static constexpr int kMousePointerId = -1;
  void Poll(std::vector<ui::PointerSample>& out) override;
  // The source the library installs.
  static InputPointerSource& Instance();
  // Makes it the event system's source again (after a test replaced it).
  static void Install();
};

}  // namespace engine
