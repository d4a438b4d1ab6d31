#pragma once
// The developer overlay of development builds: frame time, draw calls,
// triangles, the active scene and the main camera, drawn with Dear ImGui over
// the frame. F3 shows and hides it. Release builds (NDEBUG) leave it out:
// Install() then does nothing.
//
// Other libraries add panels (AddPanel): each draws its own ImGui windows
// inside the overlay's frame, while the overlay shows, or always with
// whileHidden. They include <imgui.h> and call it without linking ImGui: its
// one copy lives in this library. Release builds keep no panel.
#include <functional>
#include <string>

namespace engine {

class DevOverlay {
 public:
  // Needs an open window and an attached renderer; answers whether it is in.
  static bool Install();
  static void Uninstall();
  static bool visible();
  static void visible(bool on);

  using Panel = std::function<void()>;
  static int AddPanel(std::string name, Panel draw, bool whileHidden = false);
  static void RemovePanel(int id);
};

}  // namespace engine
