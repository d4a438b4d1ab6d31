#pragma once
// Draws the UI: every enabled root canvas back to front (camera canvases under
// overlays, then by sorting order), each as one pass of batched quads in
// hierarchy order, clipped by masks (scissor), faded by canvas groups; texts
// laid out with the font atlas. Also the OnGUI pictures and world sprites.
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

#include "engine/render/detail/FontAtlas.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GpuCache.h"
#include "engine/ui/Color.h"

namespace engine {
class Transform;
class Camera;
namespace ui {
class Canvas;
class Image;
class RawImage;
class Text;
}  // namespace ui
}  // namespace engine

namespace engine::render {

class UiRenderer {
 public:
  UiRenderer(GpuCache& cache, FontAtlas& font) : cache_(cache), font_(font) {}
  ~UiRenderer();
  bool Init();

  // Every canvas into the screen (size in pixels). Answers draw calls made.
  // Without submit the vertices are made and dropped (measuring the CPU side).
  int DrawCanvases(glm::ivec2 screen, bool submit = true);
  // A picture over the screen, rectangle in pixels from the bottom-left.
  int DrawScreenQuad(GLuint texture, glm::vec4 rect, const Color& tint, glm::ivec2 screen);
  // The world sprites seen by a camera (transparent, far to near).
  int DrawSprites(const Camera& camera, const glm::mat4& viewProj);

  size_t vertexCount() const { return verts_.size(); }

 private:
  struct Vertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::u8vec4 color;
  };
  struct Draw {
    GLuint texture;
    int first, count;
    glm::vec4 clip;  // x0, y0, x1, y1 in screen pixels; x1 < x0 when none
  };
  void BuildCanvases();
  void Walk(Transform* t, float groupAlpha, glm::vec4 clip, bool root);
  void DrawImage(const ui::Image& img, float alpha);
  void DrawRawImage(const ui::RawImage& img, float alpha);
  void DrawText(const ui::Text& text, float alpha);
  void Quad(GLuint tex, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, glm::vec2 uv0,
            glm::vec2 uv1, glm::u8vec4 col);
  void Tri(GLuint tex, const glm::vec3 p[3], const glm::vec2 uv[3], glm::u8vec4 col);
  void Begin(GLuint tex, int vertices);
  int Flush(const glm::mat4& proj, glm::ivec2 screen);

  GpuCache& cache_;
  FontAtlas& font_;
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<Vertex> verts_;
  std::vector<Draw> draws_;
  glm::vec4 clip_{0, 0, -1, -1};
  glm::vec3 corners_[4];  // the current graphic's corners: bottom-left, top-left, top-right, bottom-right
  std::vector<ui::Canvas*> canvasOrder_;
  bool submit_ = true;
  bool worldCanvas_ = false;  // the canvas being walked is in the world (corners in metres)
};

}  // namespace engine::render
