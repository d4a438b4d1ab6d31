#pragma once
// The game's window and its OpenGL 3.3 core context (SDL2). Open() makes a
// resizable window (fullscreen on request), or a hidden one for offscreen
// runs; with SDL_VIDEODRIVER=offscreen it draws through EGL with no display.
// PollEvents() feeds the keyboard and mouse into engine::Input (the left
// mouse button is touch 0, as a finger on the phone), keeps engine::Screen at
// the drawable size, asks the application to quit when the window closes, and
// toggles fullscreen with F11 or Alt+Enter.
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool hidden = false;  // offscreen: never shown
  std::string title = "Kelvor";
};

class Window {
 public:
  // False with one logged line when no window or GL 3.3 context can be made.
  static bool Open(const WindowOptions& options);
  static void Close();
  static bool isOpen();

  static void PollEvents();
  static void SwapBuffers();
  static void SetFullscreen(bool on);
  static bool fullscreen();
  static glm::ivec2 drawableSize();
  // The video driver in use ("x11", "wayland", "offscreen").
  static std::string driver();

  // Sees every event first (the developer overlay); answering true keeps the
  // event from the game.
  static void SetEventFilter(std::function<bool(const void* sdlEvent)> filter);
  static void* nativeWindow();
  static void* glContext();
};

}  // namespace engine
