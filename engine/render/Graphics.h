#pragma once
// The renderer of the frame. Attach() (with a window open) makes the
// runtime's render stage draw: every enabled camera in depth order (its sky
// or clear colour, the shadow map of the sun, opaque meshes near to far,
// transparent ones and world sprites far to near, into its viewport of the
// screen or its target texture), then the UI canvases back to front, then
// the OnGUI pass (full-screen pictures of scene changes), then the developer
// overlay. Headless nothing here is used and no GL call is made.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/media/Texture2D.h"
#include "engine/ui/Color.h"

namespace engine {

class Camera;
class RenderTexture;
namespace ui {
class Sprite;
}

struct RenderStats {
  int drawCalls = 0;
  long long triangles = 0;
  int visibleRenderers = 0;
  int cameras = 0;
  double frameMs = 0.0;  // CPU time of the last frame's drawing
};

// One layer of a texture composite (the development tools' compositing demo):
// mask and map are material texture paths below assets/textures ("" for none).
struct CompositeLayerPass {
  std::string mask, map;
  int maskChannel = 0;  // 0 red, 1 green, 2 blue, 3 alpha, 4 all four
  bool inverseMask = false;
  glm::vec4 mul{1.0f};
  int operation = 0;  // 0 normal, 1 multiply, 2 add, 3 subtract, 4 inverse subtract
  glm::vec4 writeMask{1.0f};
};

class Graphics {
 public:
  // Starts drawing into the window's GL context. False (logged) without one.
  static bool Attach();
  static void Detach();
  static bool attached();

  // One frame into the screen (the runtime's render stage calls this).
  static void RenderFrame();
  // One camera now, into its target (or its viewport of the screen).
  static void RenderCamera(Camera& camera);

  // The OnGUI pass's picture: drawn at once over everything, a rectangle of
  // screen pixels with (x, y) its top-left corner as the GUI counts (y down).
  static void DrawScreenTexture(const ui::Sprite* picture, float x, float y, float w, float h, const Color& tint);

  // The pixels of the screen's back buffer (rows bottom-up), after the frame.
  static std::optional<Texture2D> ReadScreen();
  static std::optional<Texture2D> ReadRenderTexture(const RenderTexture& texture);
  // Composites the layers on the graphics card with the pass "Hidden/CompositeMap":
  // two render targets of width x height cleared to transparent black, each
  // layer drawn as one full-target quad over the result so far (ping-pong),
  // the last target read back. The result so far, the map times mul, the
  // layer's operation, then the mask's channel (inverted on request) times
  // the write mask blends the operation's result over the result so far.
  // nullopt (logged) without a renderer.
  static std::optional<Texture2D> RenderComposite(int width, int height, const std::vector<CompositeLayerPass>& layers);
  // Writes the screen as a PNG; false (logged) when it cannot.
  static bool SaveScreenshot(const std::filesystem::path& file);

  static const RenderStats& stats();
  // The UI font faces (DejaVu Sans by default).
  static void SetFontFiles(std::string regular, std::string bold);
  // Drawn last in every frame (the developer overlay).
  static void SetOverlay(std::function<void()> draw);
};

}  // namespace engine
