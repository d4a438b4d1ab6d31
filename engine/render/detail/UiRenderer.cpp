/*
 * Draws the UI canvases, full-screen pictures and world sprites through one shader and one
 * streamed vertex buffer. The draw methods append coloured, textured triangles to a list, and a
 * new draw entry starts when the texture or the clip rectangle changes; Flush() uploads the list,
 * issues the entries in order and empties it. For a canvas, Walk() goes down the object tree and
 * leaves the clip and the current object's corners in members that the image and text code reads.
 * Order of insertion is order of painting, so nothing may be regrouped by texture.
 */
#include "engine/render/detail/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/RichText.h"
#include "engine/render/detail/Shaders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::render {

namespace {
// Alpha is multiplied before clamping and rounding: 0.8 with a group alpha of 0.5 packs to 102.
// Callers test the packed alpha, so a value that rounds to 0 counts as invisible.
glm::u8vec4 Pack(const Color& c, float alpha) {
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a * alpha)};
}
// Rectangles are (left, bottom, right, top). A right edge below the left one in a means no clip
// yet, so b is taken whole; (0,0,100,100) with (50,20,200,80) gives (50,20,100,80).
glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
  if (a.z < a.x) return b;
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}
}  // namespace

// The GL context has to be current here, as for the other methods that call GL.
UiRenderer::~UiRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

// Has to succeed before something can be drawn. A failed build returns before GL objects are made,
// and Flush() then discards what it is given.
bool UiRenderer::Init() {
  if (!program_.Build("ui", shaders::kUiVS, shaders::kUiFS, "")) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // glVertexAttribPointer records the buffer bound at that moment, so the bind has to come first.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps the bytes 0..255 to 0..1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

// Call it before appending the vertices, because a new entry takes its start from the current list
// size. Two quads in a row with equal texture and clip become one entry of 12 vertices; the same
// two with another texture between them stay apart, which keeps the painting order.
void UiRenderer::Begin(GLuint tex, int vertices) {
  if (draws_.empty() || draws_.back().texture != tex || draws_.back().clip != clip_)
    draws_.push_back({tex, static_cast<int>(verts_.size()), 0, clip_});
  draws_.back().count += vertices;
}

void UiRenderer::Quad(GLuint tex, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                      glm::vec2 uv0, glm::vec2 uv1, glm::u8vec4 col) {
  // a bottom-left, b top-left, c top-right, d bottom-right; uv0 at a, uv1 at c.
  Begin(tex, 6);
  Vertex va{a, uv0, col}, vb{b, {uv0.x, uv1.y}, col}, vc{c, uv1, col}, vd{d, {uv1.x, uv0.y}, col};
  verts_.insert(verts_.end(), {va, vb, vc, va, vc, vd});
}

void UiRenderer::Tri(GLuint tex, const glm::vec3 p[3], const glm::vec2 uv[3], glm::u8vec4 col) {
  Begin(tex, 3);
  for (int i = 0; i < 3; ++i) verts_.push_back({p[i], uv[i], col});
}

// Returns the number of draw calls issued. The list is emptied on each way out, so the next batch
// starts clean.
int UiRenderer::Flush(const glm::mat4& proj, glm::ivec2 screen) {
  // With submit_ off the geometry is still built, glyph requests included, but nothing reaches GL.
  if (draws_.empty() || !program_.valid() || !submit_) {
    verts_.clear();
    draws_.clear();
    return 0;
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // New storage for each flush lets GL go on reading the previous batch without a stall.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vertex)), verts_.data(), GL_STREAM_DRAW);
  program_.Use();
  program_.Set("uProj", proj);
  program_.Set("uTex", 0);
  glActiveTexture(GL_TEXTURE0);
  int calls = 0;
  for (const Draw& d : draws_) {
    if (d.count == 0) continue;
    if (d.clip.z >= d.clip.x) {
      // Rounding outward keeps partly covered pixels: 10.3 to 20.2 becomes x 10 with width 11.
      int x0 = static_cast<int>(std::floor(d.clip.x)), y0 = static_cast<int>(std::floor(d.clip.y));
      int x1 = static_cast<int>(std::ceil(d.clip.z)), y1 = static_cast<int>(std::ceil(d.clip.w));
      // glScissor rejects a negative width or height, and an empty box would draw nothing.
      if (x1 <= x0 || y1 <= y0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, x1 - x0, y1 - y0);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, d.texture);
    glDrawArrays(GL_TRIANGLES, d.first, d.count);
    ++calls;
  }
  // A scissor left on would also cut later draws and glClear.
  glDisable(GL_SCISSOR_TEST);
  (void)screen;
  verts_.clear();
  draws_.clear();
  return calls;
}

// ---------------------------------------------------------------- canvases
void UiRenderer::BuildCanvases() {
  canvasOrder_.clear();
  // A canvas that is not a sorting root is left out here; Walk() meets it while going through its
  // parent.
  for (ui::Canvas* c : ui::Canvas::All())
    if (c->isActiveAndEnabled() && c->isSortingRoot() && !c->gameObject()->isTemplate()) canvasOrder_.push_back(c);
  // Back to front, so that later canvases cover earlier ones. The test in both directions makes
  // two canvases that each claim the front compare as equal, since the sort needs an ordering that
  // cannot hold both ways; ties keep their order from All().
  std::stable_sort(canvasOrder_.begin(), canvasOrder_.end(),
                   [](ui::Canvas* a, ui::Canvas* b) { return b->InFrontOf(*a) && !a->InFrontOf(*b); });
}

// With submit false the canvases are still walked and their text laid out, but the result is 0
// calls.
int UiRenderer::DrawCanvases(glm::ivec2 screen, bool submit) {
  BuildCanvases();
  submit_ = submit;
  // Coverage between UI elements comes from drawing order alone.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The separate alpha factors add up coverage in the target: 0.5 drawn over 0 stores 0.5, where
  // the colour factors would store 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  int calls = 0;
  // One unit is one screen pixel with the origin at the bottom left; the wide depth range keeps
  // elements with a z offset from being clipped.
  const glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f, static_cast<float>(screen.y), -1e6f, 1e6f);
  for (ui::Canvas* c : canvasOrder_) {
    glm::mat4 proj = ortho;
    worldCanvas_ = c->renderMode == ui::RenderMode::WorldSpace;
    if (worldCanvas_) {
      // In the world, seen by the canvas's camera (else the main one), over the 3D scene.
      Camera* cam = dynamic_cast<Camera*>(c->worldCamera.get());
      if (!cam) cam = Camera::main();
      // A world-space canvas without a camera is skipped.
      if (!cam) continue;
      proj = cam->projectionMatrix() * cam->worldToCameraMatrix();
    }
    // A glyph atlas refilled during the walk makes the texts walked before it
    // stale: walk the canvas again on the refilled atlas.
    for (int pass = 0; pass < 2; ++pass) {
      // The lists are cleared at the start of each pass, so the stale geometry of the first is not
      // drawn. The second pass is kept even if the atlas changes again, which bounds the work.
      const uint64_t generation = font_.generation();
      clip_ = {0, 0, -1, -1};
      verts_.clear();
      draws_.clear();
      // The starting alpha already contains the groups that apply to the canvas object, which is
      // why Walk() ignores a group on the root.
      Walk(c->transform(), ui::CanvasGroup::EffectiveAlpha(c->gameObject()), clip_, true);
      if (font_.generation() == generation) break;
    }
    calls += Flush(proj, screen);
  }
  return calls;
}

// Depth first, a parent's graphics before its children's. groupAlpha and clip are passed by value,
// so changes made for one subtree do not leak into its siblings.
void UiRenderer::Walk(Transform* t, float groupAlpha, glm::vec4 clip, bool root) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  // One pass over the components by their registered types (no dynamic casts:
  // across libraries those compare type names).
  static const TypeInfo& kCanvas = ui::Canvas::StaticType();
  static const TypeInfo& kGroup = ui::CanvasGroup::StaticType();
  static const TypeInfo& kMask = ui::Mask::StaticType();
  static const TypeInfo& kRectMask = ui::RectMask2D::StaticType();
  static const TypeInfo& kGraphic = ui::Graphic::StaticType();
  ui::Mask* mask = nullptr;
  ui::RectMask2D* rectMask = nullptr;
  int graphics = 0;
  for (auto& comp : go->components()) {
    const TypeInfo* ti = comp->typeInfo();
    if (!ti || comp->destroyRequested()) continue;
    // Comparing addresses matches the exact type. Graphics use IsA() further down because their
    // derived types have to match too.
    if (ti == &kCanvas) {
      auto* nested = static_cast<ui::Canvas*>(comp.get());
      // Leaves the whole subtree, since BuildCanvases() is meant to supply this canvas separately.
      // Without the root test a root with overrideSorting would return at once and not be drawn.
      if (!root && nested->enabled() && nested->overrideSorting) return;  // drawn in its own place
    } else if (ti == &kGroup) {
      auto* g = static_cast<ui::CanvasGroup*>(comp.get());
      // Group alphas multiply down the tree: 0.5 above and 0.4 here give 0.2, or 0.4 if parent
      // groups are ignored.
      if (!root && g->enabled()) groupAlpha = g->ignoreParentGroups ? g->alpha() : groupAlpha * g->alpha();
    } else if (ti == &kMask) {
      if (static_cast<ui::Mask*>(comp.get())->enabled()) mask = static_cast<ui::Mask*>(comp.get());
    } else if (ti == &kRectMask) {
      if (static_cast<ui::RectMask2D*>(comp.get())->enabled()) rectMask = static_cast<ui::RectMask2D*>(comp.get());
    } else if (ti->IsA(kGraphic)) {
      ++graphics;
    }
  }
  if (groupAlpha <= 0.0f) return;
  // This object's own graphics use the incoming clip; its masks narrow childClip, which takes
  // effect from the children on.
  clip_ = clip;
  glm::vec4 childClip = clip;
  RectTransform* rt = go->rectTransform();
  if (mask && rt) {
    Rect r = rt->worldRect();
    // A mask clips to its world rectangle, whatever the shape of its picture.
    childClip = Intersect(clip, {r.x, r.y, r.x + r.width, r.y + r.height});
  }
  if (rectMask && rt) {
    Rect r = rt->worldRect();
    const glm::vec4& p = rectMask->padding;
    // Padding is left, bottom, right, top and shrinks the box when positive: 10 on each side of
    // 0..100 leaves 10..90. It narrows what a Mask on the same object has already cut.
    childClip = Intersect(childClip, {r.x + p.x, r.y + p.y, r.x + r.width - p.z, r.y + r.height - p.w});
  }
  // A mask with its graphic hidden suppresses the graphics of this object, while the children are
  // still drawn.
  if (graphics > 0 && rt && !(mask && !mask->showMaskGraphic)) {
    static const TypeInfo& kImage = ui::Image::StaticType();
    static const TypeInfo& kRaw = ui::RawImage::StaticType();
    static const TypeInfo& kText = ui::Text::StaticType();
    bool corners = false;
    for (auto& comp : go->components()) {
      const TypeInfo* ti = comp->typeInfo();
      if (!ti || comp->destroyRequested() || !ti->IsA(kGraphic)) continue;
      auto* g = static_cast<ui::Graphic*>(comp.get());
      if (!g->enabled()) continue;
      // The corners are fetched once per object, at its first enabled graphic. The children
      // overwrite corners_, so these graphics have to be finished before the recursion below.
      if (!corners) {
        rt->GetWorldCorners(corners_);
        corners = true;
      }
      const float alpha = g->rendererAlpha * groupAlpha;
      if (ti->IsA(kImage)) DrawImage(*static_cast<ui::Image*>(g), alpha);
      else if (ti->IsA(kRaw)) DrawRawImage(*static_cast<ui::RawImage*>(g), alpha);
      else if (ti->IsA(kText)) DrawText(*static_cast<ui::Text*>(g), alpha);
    }
  }
  for (Transform* c : t->children()) Walk(c, groupAlpha, childClip, false);
  // The children have changed clip_, so this object's value is put back.
  clip_ = clip;
}

namespace {
// A point of the rectangle from its normalised coordinates (0..1 each way).
glm::vec3 At(const glm::vec3 c[4], float u, float v) { return c[0] + u * (c[3] - c[0]) + v * (c[1] - c[0]); }

// Where a ray from p at angle a leaves the unit square.
glm::vec2 SquareExit(glm::vec2 p, float a) {
  // From (0.5, 0.5) at angle 0, t is 0.5 and the exit (1, 0.5). The 1e-6 limits matter for a ray
  // along an edge: from (0, 0) at pi/2 the cosine is a tiny non-zero number, which could otherwise
  // give t = 0 and an exit at the start.
  glm::vec2 d{std::cos(a), std::sin(a)};
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1.0f - p.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -p.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1.0f - p.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -p.y / d.y);
  return p + d * t;
}
}  // namespace

// Expects corners_ to hold this image's corners. Cases that lack what they need leave the switch
// and end in the plain quad at the bottom.
void UiRenderer::DrawImage(const ui::Image& img, float alpha) {
  const ui::Sprite* sprite = img.activeSprite();
  const bool textured = sprite && sprite->hasImage();
  // An image without a picture samples the white texel of the glyph atlas, so it can share a draw
  // entry with neighbouring text.
  const GLuint tex = textured ? cache_.SpriteTexture(sprite) : font_.texture();
  const glm::vec2 w = font_.whiteUV();
  auto uvAt = [&](float u, float v) { return textured ? glm::vec2(u, v) : w; };
  const glm::u8vec4 col = Pack(img.color(), alpha);
  if (col.a == 0) return;
  const glm::vec3* c = corners_;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (img.preserveAspect && sprite && sprite->size().x > 0 && sprite->size().y > 0) {
    float rw = glm::length(c[3] - c[0]), rh = glm::length(c[1] - c[0]);
    float sa = sprite->size().x / sprite->size().y, ra = rh > 0 ? rw / rh : 1.0f;
    // A square sprite in a 200 x 100 rectangle has ra 2 and sa 1, so f is 0.5 and the quad spans u
    // 0.25 to 0.75. These insets are used by the plain quad at the end.
    if (ra > sa) {
      float f = sa / ra;
      u0 = 0.5f - f * 0.5f, u1 = 0.5f + f * 0.5f;
    } else if (ra > 0) {
      float f = ra / sa;
      v0 = 0.5f - f * 0.5f, v1 = 0.5f + f * 0.5f;
    }
  }
  // Takes positions as fractions of the rectangle, so a rotated or scaled image needs no special
  // case.
  auto quad = [&](float x0, float y0, float x1, float y1, glm::vec2 t0, glm::vec2 t1) {
    Quad(tex, At(c, x0, y0), At(c, x0, y1), At(c, x1, y1), At(c, x1, y0), textured ? t0 : w, textured ? t1 : w, col);
  };
  switch (img.type) {
    case ui::ImageType::Sliced: {
      glm::vec4 b = sprite ? sprite->border() : glm::vec4(0.0f);
      // Without borders there is nothing to slice, and the image is stretched as a whole.
      if (!sprite || b == glm::vec4(0.0f) || !textured) break;
      Rect r = img.rectTransform()->rect();
      float ppu = std::max(1e-4f, img.pixelsPerUnit());  // sprite pixels per canvas unit, multiplier included
      // Border sizes become fractions of the rectangle: 16 sprite pixels at 2 pixels per unit are
      // 8 units, or 0.1 of a width of 80.
      glm::vec4 n{b.x / ppu / std::max(r.width, 1e-4f), b.y / ppu / std::max(r.height, 1e-4f),
                  b.z / ppu / std::max(r.width, 1e-4f), b.w / ppu / std::max(r.height, 1e-4f)};
      // The shares are kept: 0.6 and 0.9 become 0.4 and 0.6, which leaves the middle column no
      // width.
      if (n.x + n.z > 1.0f) n.x /= n.x + n.z, n.z = 1.0f - n.x;  // borders wider than the rectangle shrink
      if (n.y + n.w > 1.0f) n.y /= n.y + n.w, n.w = 1.0f - n.y;
      glm::vec2 s = sprite->size();
      const float xs[4] = {0, n.x, 1 - n.z, 1}, ys[4] = {0, n.y, 1 - n.w, 1};
      // Texture cuts are fractions of the sprite, position cuts fractions of the rectangle; this
      // difference keeps the corners at their size while the middle stretches.
      const float us[4] = {0, b.x / s.x, 1 - b.z / s.x, 1}, vs[4] = {0, b.y / s.y, 1 - b.w / s.y, 1};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          if (i == 1 && j == 1 && !img.fillCenter) continue;
          quad(xs[i], ys[j], xs[i + 1], ys[j + 1], {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
        }
      return;
    }
    case ui::ImageType::Tiled: {
      // The picture repeats at its own size from the bottom-left corner; the
      // last row and column are cut (one quad a tile, at most 64 x 64).
      if (!textured) break;
      Rect r = img.rectTransform()->rect();
      float ppu = std::max(1e-4f, img.pixelsPerUnit());  // sprite pixels per canvas unit, multiplier included
      glm::vec2 tile = sprite->size() / ppu;
      if (tile.x <= 1e-3f || tile.y <= 1e-3f || r.width <= 0 || r.height <= 0) break;
      // The lower bound of 1/64 limits the loops; smaller tiles are enlarged to it.
      glm::vec2 n = glm::max(tile / glm::vec2(r.width, r.height), glm::vec2(1.0f / 64.0f));  // a tile, normalised
      // The tolerance stops rounding errors in the running sum from adding a sliver of a tile at
      // the far edge.
      for (float y = 0; y < 1.0f - 1e-5f; y += n.y)
        for (float x = 0; x < 1.0f - 1e-5f; x += n.x) {
          float x1 = std::min(1.0f, x + n.x), y1 = std::min(1.0f, y + n.y);
          // A cut tile shows the matching part of the picture: with n.x 0.4 the third tile runs
          // from 0.8 to 1 and ends at u 0.5.
          quad(x, y, x1, y1, {0, 0}, {(x1 - x) / n.x, (y1 - y) / n.y});
        }
      return;
    }
    case ui::ImageType::Filled: {
      const float f = img.fillAmount();
      if (f <= 0.0f) return;
      if (img.fillMethod == ui::FillMethod::Horizontal) {
        // Positions and texture coordinates are cut alike, so the picture is uncovered and not
        // squeezed: origin 1 with f 0.25 shows its right quarter.
        if (img.fillOrigin == 1) quad(1 - f, 0, 1, 1, {1 - f, 0}, {1, 1});
        else quad(0, 0, f, 1, {0, 0}, {f, 1});
        return;
      }
      if (img.fillMethod == ui::FillMethod::Vertical) {
        if (img.fillOrigin == 1) quad(0, 1 - f, 1, 1, {0, 1 - f}, {1, 1});
        else quad(0, 0, 1, f, {0, 0}, {1, f});
        return;
      }
      // Radial: a fan from the centre (360), an edge's middle (180) or a corner (90).
      const float pi = 3.14159265f;
      glm::vec2 centre{0.5f, 0.5f};
      float start = 0, sweep = 2 * pi;
      // Keeps the origin inside the four-entry tables below.
      int o = std::clamp(img.fillOrigin, 0, 3);
      if (img.fillMethod == ui::FillMethod::Radial360) {
        // Angles are in radians, counter-clockwise from the right with y up.
        const float starts[4] = {-pi / 2, pi, pi / 2, 0};  // bottom, left, top, right
        start = starts[o];
      } else if (img.fillMethod == ui::FillMethod::Radial180) {
        const glm::vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        // For the bottom edge a clockwise sweep starts at pi (left), passes pi/2 (up) and ends at
        // 0 (right).
        const float starts[4] = {pi, pi / 2, 0, -pi / 2};
        centre = centres[o];
        start = starts[o];
        sweep = pi;
      } else {
        const glm::vec2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float starts[4] = {pi / 2, 0, -pi / 2, pi};
        centre = centres[o];
        start = starts[o];
        sweep = pi / 2;
      }
      const float dir = img.fillClockwise ? -1.0f : 1.0f;
      const float total = sweep * f;
      // Boundary points: the start, the square's corners passed, the end.
      std::vector<std::pair<float, glm::vec2>> pts{{0.0f, SquareExit(centre, start)}};
      const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      for (const glm::vec2& k : corners) {
        glm::vec2 d = k - centre;
        // In a 90-degree fan the centre is itself a corner and has no direction.
        if (glm::length(d) < 1e-5f) continue;
        float a = std::atan2(d.y, d.x);
        // The corner's angular distance from the start, along the fill direction. Adding 4 pi
        // keeps the argument positive, because fmod keeps the sign of its first operand. From the
        // bottom clockwise, corner (0,0) at -3pi/4 gives pi/4.
        float t = std::fmod((a - start) * dir + 4 * pi, 2 * pi);
        // Corners at either end are left out, as the end points already stand there.
        if (t > 1e-5f && t < total - 1e-5f) pts.push_back({t, k});
      }
      pts.push_back({total, SquareExit(centre, start + dir * total)});
      // The corners were added in table order, and the fan needs them by angle. A half-filled
      // circle from the bottom passes (0,0) and (0,1), so four points make three triangles;
      // without the corners the fan would cut across them.
      std::sort(pts.begin(), pts.end(), [](auto& a, auto& b) { return a.first < b.first; });
      for (size_t i = 0; i + 1 < pts.size(); ++i) {
        glm::vec2 q[3] = {centre, pts[i].second, pts[i + 1].second};
        glm::vec3 p[3];
        glm::vec2 uv[3];
        for (int k = 0; k < 3; ++k) {
          p[k] = At(c, q[k].x, q[k].y);
          uv[k] = uvAt(q[k].x, q[k].y);
        }
        Tri(tex, p, uv, col);
      }
      return;
    }
    default: break;
  }
  // Reached by plain images and by the cases above that broke out.
  quad(u0, v0, u1, v1, {0, 0}, {1, 1});
}

void UiRenderer::DrawRawImage(const ui::RawImage& img, float alpha) {
  const glm::u8vec4 col = Pack(img.color(), alpha);
  if (col.a == 0) return;
  GLuint tex = cache_.TextureOf(img.texture.get());
  // uvRect is an origin and a size, not two corners: (0.5, 0, 0.5, 1) shows the right half.
  glm::vec4 r = img.uvRect;
  Quad(tex, corners_[0], corners_[1], corners_[2], corners_[3], {r.x, r.y}, {r.x + r.z, r.y + r.w}, col);
}

// Works in three steps: parse the tags, place glyphs into lines measured from x = 0, then align
// the lines and emit quads. Alignment has to wait because it needs the final line widths and the
// total height.
void UiRenderer::DrawText(const ui::Text& text, float alpha) {
  if (text.text().empty()) return;
  const glm::vec3* c = corners_;
  const float wpx = glm::length(c[3] - c[0]), hpx = glm::length(c[1] - c[0]);
  Rect local = text.rectTransform()->rect();
  // The width and height are divisors below.
  if (local.width <= 0 || local.height <= 0 || wpx <= 0 || hpx <= 0) return;
  // Layout and glyphs are in raster pixels: on screen one per screen pixel; on a
  // world-space canvas one per canvas unit (its corners are in metres there, which
  // would rasterise every glyph a pixel or two wide: a blank box).
  const float units = worldCanvas_ ? wpx / local.width : 1.0f;  // corner units per raster pixel
  // On screen, a rectangle 200 units wide that covers 300 pixels gives 1.5, so a size of 20 is
  // rasterised at 30 pixels.
  const float scale = worldCanvas_ ? 1.0f : wpx / local.width;  // raster pixels per canvas unit
  const float W = wpx / units, H = hpx / units;
  const int sizeUsed = text.fontSizeUsed();
  const bool bold = text.fontStyle == ui::FontStyle::Bold || text.fontStyle == ui::FontStyle::BoldAndItalic;
  const bool italic = text.fontStyle == ui::FontStyle::Italic || text.fontStyle == ui::FontStyle::BoldAndItalic;
  std::vector<StyledChar> chars =
      ParseRichText(text.text(), text.supportRichText, text.color(), bold, italic, static_cast<float>(sizeUsed));
  // The tag sizes scale with best fit the way the base size does.
  const float fit = text.fontSize > 0 ? static_cast<float>(sizeUsed) / static_cast<float>(text.fontSize) : 1.0f;
  // x counts from the start of the line; ch is the index into chars, through which colour and
  // italics are found when drawing.
  struct Placed {
    Glyph g;
    float x;
    int px;
    size_t ch;
  };
  struct Line {
    std::vector<Placed> glyphs;
    float width = 0;
    int maxPx = 0;
  };
  std::vector<Line> lines(1);
  const bool wrap = text.horizontalOverflow == ui::HorizontalWrapMode::Wrap;
  const float spacing = text.lineSpacing > 0 ? text.lineSpacing : 1.0f;
  size_t lineStartWord = 0;  // index in the current line's glyphs where the current word starts
  for (size_t i = 0; i < chars.size(); ++i) {
    const StyledChar& sc = chars[i];
    if (sc.codepoint == '\n') {
      lines.emplace_back();
      lineStartWord = 0;
      continue;
    }
    // The base size already includes best fit; sizes from tags do not. With fontSize 40 fitted to
    // 20, a tag size of 60 becomes 30.
    float size = (sc.size == static_cast<float>(sizeUsed) ? sc.size : sc.size * fit);
    int px = std::max(1, static_cast<int>(std::lround(size * scale)));
    Glyph g = font_.Get(sc.codepoint, px, sc.bold);
    Line* line = &lines.back();
    line->maxPx = std::max(line->maxPx, px);
    // Spaces are placed without a wrap test, so they may hang over the right edge but do not start
    // a wrapped line.
    if (sc.codepoint == ' ') {
      line->glyphs.push_back({g, line->width, px, i});
      line->width += g.advance;
      lineStartWord = line->glyphs.size();
      continue;
    }
    // Characters from U+2E80 up can be parted from their neighbours without a space.
    const bool wide = sc.codepoint >= 0x2E80;
    // A glyph wider than the box still goes on an empty line; without that test it would only open
    // further empty ones.
    if (wrap && line->width + g.advance > W && !line->glyphs.empty()) {
      Line next;
      if (!wide && lineStartWord > 0 && lineStartWord < line->glyphs.size()) {
        // Move the current word to the next line.
        float shift = line->glyphs[lineStartWord].x;
        for (size_t k = lineStartWord; k < line->glyphs.size(); ++k) {
          Placed p = line->glyphs[k];
          p.x -= shift;
          next.glyphs.push_back(p);
          next.maxPx = std::max(next.maxPx, p.px);
        }
        next.width = line->width - shift;
        line->glyphs.resize(lineStartWord);
      }
      // The trailing spaces of the broken line do not count for alignment.
      while (!line->glyphs.empty() && chars[line->glyphs.back().ch].codepoint == ' ') line->glyphs.pop_back();
      line->width = line->glyphs.empty() ? 0 : line->glyphs.back().x + line->glyphs.back().g.advance;
      lines.push_back(std::move(next));
      // push_back may have moved the lines in memory, so the old pointer must not be used.
      line = &lines.back();
      line->maxPx = std::max(line->maxPx, px);
      lineStartWord = 0;
    }
    // The next word starts behind this glyph, which is pushed just below; hence the + 1.
    if (wide) lineStartWord = line->glyphs.size() + 1;
    line->glyphs.push_back({g, line->width, px, i});
    line->width += g.advance;
  }
  const int basePx = std::max(1, static_cast<int>(std::lround(sizeUsed * scale)));
  float total = 0;
  for (Line& l : lines) {
    // An empty line has no glyph to set its height and takes the base size.
    if (l.maxPx == 0) l.maxPx = basePx;
    total += l.maxPx * 1.15f * spacing;
  }
  const int a = static_cast<int>(text.alignment);
  // Relies on the enum running by rows of three: 4 gives column 1 and row 1, centred both ways.
  const int hAlign = a % 3, vAlign = a / 3;
  // y runs upward from the bottom edge. With H 100 and a total of 40, top is 100, 70 or 40.
  float top = vAlign == 0 ? H : vAlign == 1 ? H * 0.5f + total * 0.5f : total;
  const GLuint tex = font_.texture();
  // Steps of one raster pixel along the rectangle's edges, so the text follows its rotation and
  // scale.
  const glm::vec3 ux = (c[3] - c[0]) / W, uy = (c[1] - c[0]) / H;
  const bool truncate = text.verticalOverflow == ui::VerticalWrapMode::Truncate;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    const float lineH = l.maxPx * 1.15f * spacing;
    // The first line is drawn even if it does not fit; the half pixel absorbs rounding.
    if (truncate && li > 0 && top - lineH < -0.5f) break;
    // With top 100, lineH 23 and maxPx 20 the baseline is 100 - 11.5 - 6.92 = 81.58. Mixed sizes
    // on a line share it.
    const float baseline = top - lineH * 0.5f - l.maxPx * 0.5f * (0.928f - 0.236f) - 0.0f;
    const float x0 = hAlign == 0 ? 0.0f : hAlign == 1 ? (W - l.width) * 0.5f : W - l.width;
    for (const Placed& p : l.glyphs) {
      // Glyphs without a picture have already done their part through their advance.
      if (p.g.size.x <= 0 || p.g.size.y <= 0) continue;
      const StyledChar& sc = chars[p.ch];
      const glm::u8vec4 col = Pack(sc.color, alpha);
      // Whole pixels keep the glyph's texels from being smeared over two.
      const float gx = std::round(x0 + p.x + p.g.bearing.x), gyTop = std::round(baseline) + p.g.bearing.y;
      const float gyBot = gyTop - p.g.size.y;
      const float shear = sc.italic ? 0.2f : 0.0f;
      // The slant is measured from the baseline: a point 10 pixels above it moves 2 to the right,
      // one below it to the left.
      auto P = [&](float x, float y) { return c[0] + ux * (x + shear * (y - baseline)) + uy * y; };
      // Atlas rows run top-down: the glyph's top is at uv0.y.
      Begin(tex, 6);
      Vertex vbl{P(gx, gyBot), {p.g.uv0.x, p.g.uv1.y}, col}, vtl{P(gx, gyTop), p.g.uv0, col};
      Vertex vtr{P(gx + p.g.size.x, gyTop), {p.g.uv1.x, p.g.uv0.y}, col}, vbr{P(gx + p.g.size.x, gyBot), p.g.uv1, col};
      verts_.insert(verts_.end(), {vbl, vtl, vtr, vbl, vtr, vbr});
    }
    top -= lineH;
  }
}

// ---------------------------------------------------------------- screen and world pictures
int UiRenderer::DrawScreenQuad(GLuint texture, glm::vec4 r, const Color& tint, glm::ivec2 screen) {
  // Sets its own GL state, so it does not depend on what was drawn before.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  clip_ = {0, 0, -1, -1};
  // r holds two corners (left, bottom, right, top) in screen pixels.
  Quad(texture, {r.x, r.y, 0}, {r.x, r.w, 0}, {r.z, r.w, 0}, {r.z, r.y, 0}, {0, 0}, {1, 1}, Pack(tint, 1.0f));
  // DrawCanvases() may have left this off, which would make Flush() discard the quad.
  submit_ = true;
  return Flush(glm::ortho(0.0f, float(screen.x), 0.0f, float(screen.y), -1.0f, 1.0f), screen);
}

int UiRenderer::DrawSprites(const Camera& camera, const glm::mat4& viewProj) {
  struct Item {
    SpriteRenderer* s;
    float depth;
  };
  std::vector<Item> items;
  const glm::vec3 eye = camera.transform()->position(), fwd = camera.transform()->forward();
  for (SpriteRenderer* s : SpriteRenderer::All()) {
    GameObject* go = s->gameObject();
    if (!s->isActiveAndEnabled() || !s->sprite || go->isTemplate()) continue;
    // Layer 5 tests bit 32 of the mask.
    if (!((static_cast<uint32_t>(camera.cullingMask) >> go->layer()) & 1u)) continue;
    // Depth is measured along the view direction and not as distance from the eye.
    items.push_back({s, glm::dot(s->transform()->position() - eye, fwd)});
  }
  if (items.empty()) return 0;
  // sortingOrder decides first; within one order the farthest goes first, so that nearer sprites
  // blend over it.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.s->sortingOrder != b.s->sortingOrder) return a.s->sortingOrder < b.s->sortingOrder;
    return a.depth > b.depth;
  });
  clip_ = {0, 0, -1, -1};
  for (const Item& it : items) {
    const ui::Sprite* sp = it.s->sprite.get();
    // 64 pixels at 32 per unit make 2 units; a pivot of (0.5, 0.5) then puts the corners at -1 and
    // 1.
    glm::vec2 size = sp->size() / std::max(1e-4f, sp->pixelsPerUnit());
    glm::vec2 lo = -sp->pivot() * size, hi = lo + size;
    glm::mat4 m = it.s->transform()->localToWorldMatrix();
    auto P = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
    // A flip swaps the texture ends and leaves the corners alone, so the sprite stays in place
    // around its pivot.
    glm::vec2 uv0{it.s->flipX ? 1.0f : 0.0f, it.s->flipY ? 1.0f : 0.0f};
    glm::vec2 uv1{1.0f - uv0.x, 1.0f - uv0.y};
    Quad(cache_.SpriteTexture(sp), P(lo.x, lo.y), P(lo.x, hi.y), P(hi.x, hi.y), P(hi.x, lo.y), uv0, uv1,
         Pack(it.s->color, 1.0f));
  }
  glEnable(GL_DEPTH_TEST);
  // Sprites are hidden by nearer scene geometry but write no depth, so their transparent parts do
  // not block what is drawn later.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  submit_ = true;
  int calls = Flush(viewProj, {0, 0});
  // Turned on again because a closed depth mask would also stop glClear from clearing depth.
  glDepthMask(GL_TRUE);
  return calls;
}

}  // namespace engine::render
