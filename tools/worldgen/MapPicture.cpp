/*
 * Flattens a built city's object tree into a top-view picture and draws the marker icons for it.
 * Collect walks the tree and turns drawable objects into flat polygons with a colour and a
 * painting height. Draw sorts these by height and fills them from low to high, so a later shape
 * overwrites an earlier one, and Png encodes the result. The icons take a separate path: Icon
 * samples a signed distance function, Circle or Arrow, and needs no city.
 */
#include "tools/worldgen/MapPicture.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Maths.h"
#include "engine/mesh/PrimitiveMesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"
#include "tools/spline/BrevanSplinePlaneMaker.h"
#include "tools/spline/BrevanSplineRectangleMaker.h"

namespace {

// The height is a painting rank rather than a measured height: slabs and planes use a control
// point's y, fences a fixed 10 and boxes 20 plus twice their centre's y.
struct Shape {
  std::vector<glm::vec2> corners;  // x, z; convex
  glm::vec4 colour;
  float height;  // drawn from low to high
  int order;     // ties keep the hierarchy's order
};

// White stands in when there is no renderer or material, so the shape still shows.
glm::vec4 ColourOf(const engine::GameObject& g) {
  auto* r = g.GetComponent<engine::MeshRenderer>();
  return r && r->material ? r->material->color : glm::vec4(1.0f);
}

// World positions, with z stored in the vec2's y; every polygon here follows that convention.
std::vector<glm::vec2> Points(const engine::Spline& s) {
  std::vector<glm::vec2> out;
  for (engine::SplineControlPoint* p : s.ControlPoints()) {
    glm::vec3 w = p->transform()->position();
    out.push_back({w.x, w.z});
  }
  return out;
}

// A band of the given width along a -> b.
std::vector<glm::vec2> Band(glm::vec2 a, glm::vec2 b, float width) {
  glm::vec2 d = b - a;
  float len = glm::length(d);
  // Coinciding control points would divide by zero below; callers skip the empty result.
  if (len < 1e-4f) return {};
  // The left-hand normal, scaled to half the width. For a = (0, 0), b = (10, 0) and width 4 it is
  // (0, 2), giving corners (0, 2), (10, 2), (10, -2), (0, -2).
  glm::vec2 n = glm::vec2(-d.y, d.x) / len * (width / 2.0f);
  return {a + n, b + n, b - n, a - n};
}

void Collect(const engine::Transform* t, std::vector<Shape>& out, int& order) {
  const engine::GameObject& g = *t->gameObject();
  // Returning here also drops all children of the inactive object.
  if (!g.activeSelf()) return;  // the old houses the full city has replaced
  const glm::vec4 colour = ColourOf(g);
  // The first matching component decides how the object is drawn. A spline maker without a Spline
  // adds no shape, but its children are still visited.
  if (auto* slab = g.GetComponent<BrevanSplineRectangleMaker>()) {
    if (auto* s = g.GetComponent<engine::Spline>()) {
      std::vector<glm::vec2> p = Points(*s);
      // The first control point's height ranks the whole slab, even if the spline climbs.
      float y = s->ControlPointCount() ? s->ControlPoint(0)->transform()->position().y : 0.0f;
      for (std::size_t i = 0; i + 1 < p.size(); ++i)
        if (auto band = Band(p[i], p[i + 1], slab->rectangeSize.x); !band.empty())
          out.push_back({band, colour, y, order++});
    }
  } else if (g.GetComponent<BrevanSplineFenceMaker>()) {
    if (auto* s = g.GetComponent<engine::Spline>()) {
      std::vector<glm::vec2> p = Points(*s);
      // Written as i + 1 < size because size - 1 would wrap round for an empty spline.
      for (std::size_t i = 0; i + 1 < p.size(); ++i)
        if (auto band = Band(p[i], p[i + 1], 3.0f); !band.empty()) out.push_back({band, colour, 10.0f, order++});
    }
  } else if (g.GetComponent<BrevanSplinePlaneMaker>()) {
    if (auto* s = g.GetComponent<engine::Spline>()) {
      std::vector<glm::vec2> p = Points(*s);
      float y = s->ControlPointCount() ? s->ControlPoint(0)->transform()->position().y : 0.0f;
      if (g.name() == "Ground") y = -1e9f;  // under everything, whatever its height
      // Fewer than three points enclose no area.
      if (p.size() >= 3) out.push_back({p, colour, y, order++});
    }
  } else if (auto* box = g.GetComponent<engine::PrimitiveMesh>(); box && g.GetComponent<engine::MeshRenderer>()) {
    // A building (or a prop box): its footprint, turned by its yaw, a little
    // darker than its walls so that it stands out from the pavements.
    glm::vec3 c = t->position(), size = box->size * t->lossyScale();
    float yaw = engine::QuatToEuler(t->rotation()).y * engine::Maths::Deg2Rad;
    // The box's local x and z axes on the map. At yaw 90 degrees az is (1, 0), so the box's depth
    // runs east; pitch and roll are ignored.
    glm::vec2 ax{std::cos(yaw), -std::sin(yaw)}, az{std::sin(yaw), std::cos(yaw)};
    glm::vec2 m{c.x, c.z}, hx = ax * (size.x / 2.0f), hz = az * (size.z / 2.0f);
    glm::vec4 roof = colour * glm::vec4(0.82f, 0.82f, 0.82f, 1.0f);
    // The corners go round the rectangle, as Inside needs consecutive ones to form edges. A box
    // centred at y = 5 ranks 30 and one at y = 12 ranks 44, so the latter is painted on top.
    out.push_back({{m - hx - hz, m - hx + hz, m + hx + hz, m + hx - hz}, roof, 20.0f + c.y * 2.0f, order++});
  }
  for (const engine::Transform* child : t->children()) Collect(child, out, order);
}

// Inside a convex polygon of either winding.
bool Inside(const std::vector<glm::vec2>& p, glm::vec2 q) {
  bool pos = false, neg = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
    // The sign tells which side of the edge q lies on. Mixed signs mean outside; zero, on the
    // edge's line, counts for neither side, so border points are inside.
    float cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    if (cross > 0) pos = true;
    if (cross < 0) neg = true;
    if (pos && neg) return false;
  }
  return true;
}

}  // namespace

engine::Texture2D MapPicture::Draw(const engine::GameObject& root, float halfSize) {
  // One pixel per metre, at least one: a half size of 250.3 gives 501 pixels.
  const int n = std::max(1, static_cast<int>(std::lround(halfSize * 2.0f)));
  engine::Texture2D tex(n, n, engine::TextureFormat::RGB24);
  // This dark green remains wherever no shape is painted.
  std::vector<glm::u8vec4> px(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), glm::u8vec4(40, 60, 40, 255));
  std::vector<Shape> shapes;
  int order = 0;
  Collect(root.transform(), shapes, order);
  // Stability matters: shapes of equal height keep the order of the walk, so a parent is painted
  // before its children and the same tree gives the same picture.
  std::stable_sort(shapes.begin(), shapes.end(),
                   [](const Shape& a, const Shape& b) { return a.height < b.height; });
  for (const Shape& s : shapes) {
    // Starts inverted so that the first corner sets both bounds.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec2 c : s.corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    // Pixel (i, j) covers x in [-half + i, -half + i + 1), z likewise (row 0 south).
    int i0 = std::max(0, static_cast<int>(std::floor(lo.x + halfSize))), i1 = std::min(n - 1, static_cast<int>(std::ceil(hi.x + halfSize)));
    // Clamping keeps the writes within px; a shape wholly outside the square gives an empty range.
    int j0 = std::max(0, static_cast<int>(std::floor(lo.y + halfSize))), j1 = std::min(n - 1, static_cast<int>(std::ceil(hi.y + halfSize)));
    glm::u8vec4 c(static_cast<std::uint8_t>(std::clamp(s.colour.r, 0.0f, 1.0f) * 255.0f + 0.5f),
                  static_cast<std::uint8_t>(std::clamp(s.colour.g, 0.0f, 1.0f) * 255.0f + 0.5f),
                  static_cast<std::uint8_t>(std::clamp(s.colour.b, 0.0f, 1.0f) * 255.0f + 0.5f), 255);
    // The bounds may include a pixel too many, since the test at each pixel's centre decides.
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i)
        if (Inside(s.corners, {static_cast<float>(i) + 0.5f - halfSize, static_cast<float>(j) + 0.5f - halfSize}))
          px[static_cast<std::size_t>(j) * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)] = c;
  }
  tex.SetPixels32(px);
  return tex;
}

std::vector<std::uint8_t> MapPicture::Png(const engine::GameObject& root, float halfSize) {
  return Draw(root, halfSize).EncodeToPNG();
}

namespace {
// A 64 x 64 picture, transparent outside `inside`, with a dark ring of
// `ring` pixels around the fill (4x4 samples a pixel for smooth edges).
std::vector<std::uint8_t> Icon(const std::function<float(glm::vec2)>& distance, glm::vec4 fill, float ring) {
  const int n = 64;
  engine::Texture2D tex(n, n, engine::TextureFormat::RGBA32);
  std::vector<glm::u8vec4> px(static_cast<std::size_t>(n * n));
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      glm::vec4 sum(0.0f);
      for (int sj = 0; sj < 4; ++sj)
        for (int si = 0; si < 4; ++si) {
          glm::vec2 q{(static_cast<float>(i) + (static_cast<float>(si) + 0.5f) / 4.0f) / n * 2.0f - 1.0f,
                      (static_cast<float>(j) + (static_cast<float>(sj) + 0.5f) / 4.0f) / n * 2.0f - 1.0f};
          // One unit of q is 32 pixels, so a distance of -0.1 becomes -3.2.
          float d = distance(q) * n / 2.0f;  // in pixels; negative inside
          // The ring is taken from the shape's inside, so it does not enlarge the outline. Samples
          // outside add nothing, which leaves alpha as the covered share.
          if (d <= -ring) sum += fill;
          else if (d <= 0.0f) sum += glm::vec4(0.1f, 0.1f, 0.1f, 1.0f);
        }
      sum /= 16.0f;
      // Dividing by alpha undoes the darkening from empty samples: 8 white samples of 16 average
      // to 0.5 in all channels, and the colour returns to 1 with alpha 0.5.
      glm::vec3 rgb = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
      px[static_cast<std::size_t>(j * n + i)] = glm::u8vec4(glm::clamp(rgb, 0.0f, 1.0f) * 255.0f + 0.5f,
                                                            std::clamp(sum.a, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  tex.SetPixels32(px);
  return tex.EncodeToPNG();
}

// Negative inside. The radius of 0.9 is 28.8 pixels, leaving a 3.2 pixel margin to the picture's
// border.
float Circle(glm::vec2 q) { return glm::length(q) - 0.9f; }
// An arrow head pointing up (+y): the largest signed distance to its edges.
float Arrow(glm::vec2 q) {
  // Point c is the notch in the tail, which makes the outline concave and calls for the split into
  // two halves.
  const glm::vec2 a{0.0f, 0.95f}, b{0.75f, -0.8f}, c{0.0f, -0.4f}, d{-0.75f, -0.8f};
  auto edge = [&](glm::vec2 p0, glm::vec2 p1) {
    glm::vec2 e = p1 - p0, nrm = glm::normalize(glm::vec2(-e.y, e.x));  // outward (clockwise)
    return glm::dot(q - p0, nrm);
  };
  // Two convex halves: a-b-c and a-c-d.
  float right = std::max({edge(a, b), edge(b, c), edge(c, a)});
  float left = std::max({edge(a, c), edge(c, d), edge(d, a)});
  // Within a half the largest edge distance is negative only if q is inside all three edges; the
  // minimum joins the halves.
  return std::min(right, left);
}
}  // namespace

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MapPicture::Icons() {
  // With a ring of 5 the circles' fill has a radius of 23.8 pixels.
  return {{"Map/Arrow", Icon(Arrow, {1.0f, 0.85f, 0.2f, 1.0f}, 3.0f)},
          {"Map/Can", Icon(Circle, {0.3f, 0.85f, 0.35f, 1.0f}, 5.0f)},
          {"Map/CanOff", Icon(Circle, {0.55f, 0.55f, 0.55f, 1.0f}, 5.0f)},
          {"Map/Dot", Icon(Circle, {1.0f, 1.0f, 1.0f, 1.0f}, 5.0f)}};
}
