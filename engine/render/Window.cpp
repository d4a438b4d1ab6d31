/*
 * Owns the program's single SDL window with its OpenGL context and turns SDL events into engine
 * input. Open() creates both and Close() releases them; the state between lives in one static
 * object, so most calls do nothing or return a default while no window exists. PollEvents() drains
 * the event queue, offers each event to the filter first, then passes keys, pointer, focus and
 * quit on to the engine. Size changes reach Screen through SyncScreen().
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
struct WindowState {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool fullscreen = false;
  bool touchDown = false;
  std::function<bool(const void*)> filter;
};
// The state is a function-local static, built on first use, so it exists whenever a Window method
// is called.
WindowState& W() {
  static WindowState s;
  return s;
}

// The GL libraries that the context loaded (the EGL or GLX vendor library,
// the driver) stay mapped until the process ends: SDL unloads them when the
// video system quits, and the driver's last allocations, held by its own
// globals until then, would otherwise read as leaks without a library name.
void KeepLoadedLibrariesMapped() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // RTLD_NOLOAD only finds a library that is already mapped, and RTLD_NODELETE then marks it
        // to stay. Entries with an empty name, such as the main program, are skipped.
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        // Zero tells dl_iterate_phdr to go on; another value would stop it at the first library.
        return 0;
      },
      nullptr);
}

std::optional<KeyCode> MapKey(SDL_Keycode k) {
  // The three range mappings add an offset to the first key code, so A to Z, Alpha0 to Alpha9 and
  // F1 to F12 must each stay consecutive in KeyCode. SDLK_c, for one, is SDLK_a + 2 and becomes A
  // + 2.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    // Keys that share a line are one key to the game, so it cannot tell the keypad's Enter from
    // the main one.
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_MENU: case SDLK_APPLICATION: return KeyCode::Menu;
    default: return std::nullopt;
  }
}

void SyncScreen() {
  glm::ivec2 d = Window::drawableSize();
  if (d.x != Screen::width() || d.y != Screen::height()) Screen::SetResolution(d.x, d.y);
}

// Window coordinates (top-left origin, points) to screen pixels (bottom-left).
glm::vec2 ToScreen(int x, int y) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(W().window, &ww, &wh);
  glm::ivec2 d = Window::drawableSize();
  // Window points and drawable pixels differ on high-density displays, hence the scale. With an
  // 800x600 window and a 1600x1200 drawable, the point (100, 50) becomes x = 200 and y = 1200 - 1
  // - 100 = 1099.
  float sx = ww > 0 ? static_cast<float>(d.x) / ww : 1.0f, sy = wh > 0 ? static_cast<float>(d.y) / wh : 1.0f;
  return {x * sx, static_cast<float>(d.y) - 1.0f - y * sy};
}
}  // namespace

bool Window::Open(const WindowOptions& o) {
  auto& s = W();
  // A second call keeps the existing window and ignores the new options.
  if (s.window) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Debug::LogError(std::string("No window: the video system does not start (") + SDL_GetError() + "); running headless");
    return false;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  // Hidden wins over fullscreen, here and in the stored flag below.
  if (o.fullscreen && !o.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, o.width),
                              std::max(1, o.height), flags);
  if (!s.window) {
    Debug::LogError(std::string("No window: ") + SDL_GetError() + "; running headless");
    // Each failure path undoes the steps that succeeded before it and leaves the window null, so
    // isOpen() is false and Open() can be tried again.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) {
    Debug::LogError(std::string("No OpenGL 3.3 context: ") + SDL_GetError() + "; running headless");
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // Has to come after the context exists, since creating it is what loads the driver's libraries.
  KeepLoadedLibrariesMapped();
  SDL_GL_MakeCurrent(s.window, s.context);
  // A hidden window does not wait for the display's refresh; a shown one swaps in step with it.
  SDL_GL_SetSwapInterval(o.hidden ? 0 : 1);
  s.fullscreen = o.fullscreen && !o.hidden;
  s.touchDown = false;
  SyncScreen();
  return true;
}

void Window::Close() {
  auto& s = W();
  if (!s.window) return;
  // The context goes before the window it was made for. The event filter is kept, so it also
  // applies to a window opened later.
  SDL_GL_DeleteContext(s.context);
  SDL_DestroyWindow(s.window);
  s.window = nullptr;
  s.context = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::isOpen() { return W().window != nullptr; }
void* Window::nativeWindow() { return W().window; }
void* Window::glContext() { return W().context; }
void Window::SetEventFilter(std::function<bool(const void*)> f) { W().filter = std::move(f); }

glm::ivec2 Window::drawableSize() {
  int w = 1, h = 1;
  if (W().window) SDL_GL_GetDrawableSize(W().window, &w, &h);
  // At least 1x1 even without a window, so callers can divide by either side.
  return {std::max(1, w), std::max(1, h)};
}

std::string Window::driver() {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

void Window::SetFullscreen(bool on) {
  auto& s = W();
  if (!s.window || on == s.fullscreen) return;
  // The flag follows only a switch that SDL reports as done (0), so fullscreen() keeps telling the
  // real mode after a failure.
  if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) s.fullscreen = on;
  SyncScreen();
}

bool Window::fullscreen() { return W().fullscreen; }

void Window::SwapBuffers() {
  if (W().window) SDL_GL_SwapWindow(W().window);
}

void Window::PollEvents() {
  auto& s = W();
  if (!s.window) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // A filter that returns true consumes the event: nothing below sees it, not even a quit
    // request.
    if (s.filter && s.filter(&e)) continue;
    switch (e.type) {
      case SDL_QUIT: Application::Quit(); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) SyncScreen();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Runtime::SendApplicationFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Runtime::SendApplicationFocus(false);
        break;
      case SDL_KEYDOWN: {
        // Repeats from a held key are dropped, so one hold gives one PressKey and cannot toggle
        // fullscreen over and over.
        if (e.key.repeat) break;
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        // The shortcut does not swallow the key: F11 or Return still goes on to Input below.
        if (e.key.keysym.sym == SDLK_F11 || (alt && e.key.keysym.sym == SDLK_RETURN)) SetFullscreen(!s.fullscreen);
        if (auto k = MapKey(e.key.keysym.sym)) Input::PressKey(*k);
        break;
      }
      case SDL_KEYUP:
        if (auto k = MapKey(e.key.keysym.sym)) Input::ReleaseKey(*k);
        break;
      case SDL_MOUSEMOTION: {
        glm::vec2 p = ToScreen(e.motion.x, e.motion.y);
        // While the left button is held the pointer acts as finger 0, so motion drags the touch
        // and leaves the mouse position alone.
        if (s.touchDown) Input::MoveTouch(0, p);
        else Input::MoveMouse(p);
        break;
      }
      case SDL_MOUSEBUTTONDOWN: {
        glm::vec2 p = ToScreen(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT) {
          // The left button is reported as a touch, not as a mouse button. Of the others, right
          // becomes 1 and all the rest become 2.
          Input::BeginTouch(0, p);
          s.touchDown = true;
        } else {
          Input::MoveMouse(p);
          Input::PressMouseButton(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
        }
        break;
      }
      case SDL_MOUSEBUTTONUP: {
        glm::vec2 p = ToScreen(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT) {
          // A release without a recorded press, for example when the filter took the press, ends
          // no touch.
          if (s.touchDown) Input::EndTouch(0, p);
          s.touchDown = false;
        } else {
          Input::ReleaseMouseButton(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
        }
        break;
      }
      default: break;
    }
  }
}

}  // namespace engine
