/*
 * Draws a developer window and registered panels with Dear ImGui in debug builds; with NDEBUG
 * defined, stubs that do nothing take its place. Install() creates the GUI context, then hooks an
 * event filter into Window and a draw callback into Graphics, and Uninstall() undoes this in
 * reverse. The filter, the callback and the public methods share one state object. Panels live
 * there independently of the context, so they can be added before Install() and outlast
 * Uninstall().
 */
#include "engine/render/DevOverlay.h"

#ifndef NDEBUG
#include <SDL2/SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <deque>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#endif

namespace engine {

#ifdef NDEBUG
// Answers 0, which is no panel's id in the debug build, where ids start at 1.
int DevOverlay::AddPanel(std::string, Panel, bool) { return 0; }
void DevOverlay::RemovePanel(int) {}
bool DevOverlay::Install() { return false; }
void DevOverlay::Uninstall() {}
bool DevOverlay::visible() { return false; }
void DevOverlay::visible(bool) {}
#else

namespace {
struct PanelEntry {
  int id;
  std::string name;
  DevOverlay::Panel draw;
  bool whileHidden;
};
struct OverlayState {
  bool installed = false;
  bool visible = false;
  std::deque<float> frameMs;
  std::vector<PanelEntry> panels;
  int nextId = 1;
};
// Built at the first call, so a panel may be added even while other static objects are being
// initialized.
OverlayState& O() {
  static OverlayState s;
  return s;
}

void Draw() {
  auto& o = O();
  const RenderStats& st = Graphics::stats();
  // Recorded before the early return, so the graph already has its history when the overlay is
  // opened. The newest 120 frames are kept.
  o.frameMs.push_back(static_cast<float>(Time::unscaledDeltaTime() * 1000.0));
  if (o.frameMs.size() > 120) o.frameMs.pop_front();
  bool any = o.visible;
  for (auto& p : o.panels) any = any || p.whileHidden;
  // Must leave before NewFrame: a GUI frame once begun has to be ended by Render.
  if (!any) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // A panel may add or remove panels: walk a copy.
  const std::vector<PanelEntry> panels = o.panels;
  // The panel an earlier one removes is still drawn this frame, and one just added waits for the
  // next.
  for (auto& p : panels)
    if (p.draw && (o.visible || p.whileHidden)) p.draw();
  // Only panels shown while hidden were drawn; their frame still has to be finished, without the
  // developer window.
  if (!o.visible) {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    return;
  }
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.75f);
  ImGui::Begin("Developer", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing);
  std::vector<float> samples(o.frameMs.begin(), o.frameMs.end());
  float avg = 0;
  for (float v : samples) avg += v;
  avg = samples.empty() ? 0 : avg / static_cast<float>(samples.size());
  // The rate comes from the mean frame time, so slow frames weigh in fully: 119 frames of 10 ms
  // and one of 130 ms average 11 ms, shown as 91 fps.
  ImGui::Text("frame %.2f ms (%.0f fps), drawing %.2f ms", avg, avg > 0 ? 1000.0f / avg : 0.0f, st.frameMs);
  // The fixed scale of 0 to 50 ms keeps bar heights comparable from frame to frame.
  if (!samples.empty()) ImGui::PlotLines("##frames", samples.data(), static_cast<int>(samples.size()), 0, nullptr, 0.0f, 50.0f, ImVec2(240, 40));
  ImGui::Text("draw calls %d, triangles %lld", st.drawCalls, st.triangles);
  ImGui::Text("cameras %d, renderers drawn %d", st.cameras, st.visibleRenderers);
  Scene* scene = SceneManager::GetActiveScene();
  ImGui::Text("scene %s", scene ? scene->name().c_str() : "(none)");
  if (Camera* c = Camera::main()) {
    glm::vec3 p = c->transform()->position();
    ImGui::Text("camera \"%s\" at (%.1f, %.1f, %.1f), fov %.0f", c->gameObject()->name().c_str(), p.x, p.y, p.z,
                c->fieldOfView);
  } else {
    ImGui::Text("no main camera");
  }
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
}  // namespace

bool DevOverlay::Install() {
  auto& o = O();
  if (o.installed) return true;
  // Both back ends need the window and its GL context. Nothing has been created yet, so a caller
  // may try again later.
  if (!Window::isOpen() || !Graphics::attached()) return false;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing written beside the game
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(Window::nativeWindow()), Window::glContext()) ||
      !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    Debug::LogError("Developer overlay: the GUI back ends do not start");
    ImGui::DestroyContext();
    return false;
  }
  Window::SetEventFilter([](const void* ev) {
    const SDL_Event* e = static_cast<const SDL_Event*>(ev);
    // Key repeats are ignored, or holding F3 would flicker the overlay.
    if (e->type == SDL_KEYDOWN && e->key.keysym.sym == SDLK_F3 && !e->key.repeat) {
      O().visible = !O().visible;
      return true;
    }
    // Panels shown while the overlay is hidden (a demo's own window) take input too.
    bool live = O().visible;
    for (auto& p : O().panels) live = live || p.whileHidden;
    if (!live) return false;
    ImGui_ImplSDL2_ProcessEvent(e);
    const ImGuiIO& io = ImGui::GetIO();
    const bool mouse = e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEWHEEL;
    // Only presses, wheel and text are claimed while the GUI wants them. Releases and mouse motion
    // answer false even though the GUI has seen them, so a key pressed before a panel took the
    // focus does not seem stuck.
    return (mouse && io.WantCaptureMouse) || ((e->type == SDL_KEYDOWN || e->type == SDL_TEXTINPUT) && io.WantCaptureKeyboard);
  });
  Graphics::SetOverlay(Draw);
  o.installed = true;
  return true;
}

void DevOverlay::Uninstall() {
  auto& o = O();
  if (!o.installed) return;
  // The hooks go first, since both use the context destroyed below. The back ends shut down before
  // the context that holds their data, and the GL context must still exist then.
  Graphics::SetOverlay(nullptr);
  Window::SetEventFilter(nullptr);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  o.installed = false;
  o.visible = false;
}

bool DevOverlay::visible() { return O().visible; }
void DevOverlay::visible(bool on) { O().visible = on; }

int DevOverlay::AddPanel(std::string name, Panel draw, bool whileHidden) {
  auto& o = O();
  // The id is copied into the entry before the counter moves on. Ids are not reused, so an old one
  // cannot remove a newer panel; names may repeat.
  o.panels.push_back({o.nextId, std::move(name), std::move(draw), whileHidden});
  return o.nextId++;
}

void DevOverlay::RemovePanel(int id) { std::erase_if(O().panels, [id](const PanelEntry& p) { return p.id == id; }); }

#endif

}  // namespace engine
