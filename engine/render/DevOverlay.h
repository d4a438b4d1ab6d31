#pragma once
// The developer overlay of development builds: frame time, draw calls,
// triangles, the active scene and the main camera, drawn with Dear ImGui over
// the frame. F3 shows and hides it. Release builds (NDEBUG) leave it out:
// Install() then does nothing.
namespace engine {

class DevOverlay {
 public:
  // Needs an open window and an attached renderer; answers whether it is in.
  static bool Install();
  static void Uninstall();
  static bool visible();
  static void visible(bool on);
};

}  // namespace engine
