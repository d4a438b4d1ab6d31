// The glyph atlas keeps an empty texel around every glyph, also after a full
// atlas was refilled: large letters drawn scaled or turned sample those
// borders, and leftovers there show as faint lines of the glyph boxes.
#include <vector>

#include "RenderFixture.h"
#include "engine/render/detail/FontAtlas.h"

namespace {

using engine::render::FontAtlas;
using engine::render::Glyph;

class FontAtlasTest : public RenderTest {};

// The texels of the one-texel ring around a glyph's box.
std::vector<unsigned char> Ring(const std::vector<unsigned char>& tex, int size, const Glyph& g) {
  const int x0 = static_cast<int>(g.uv0.x * size + 0.5f) - 1, y0 = static_cast<int>(g.uv0.y * size + 0.5f) - 1;
  const int x1 = static_cast<int>(g.uv1.x * size + 0.5f), y1 = static_cast<int>(g.uv1.y * size + 0.5f);
  std::vector<unsigned char> out;
  for (int x = x0; x <= x1; ++x)
    for (int y : {y0, y1}) out.push_back(tex[static_cast<size_t>(y) * size + x]);
  for (int y = y0; y <= y1; ++y)
    for (int x : {x0, x1}) out.push_back(tex[static_cast<size_t>(y) * size + x]);
  return out;
}

TEST_F(FontAtlasTest, GlyphBordersStayEmptyAcrossARefill) {
  FontAtlas atlas;
  if (!atlas.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"))
    GTEST_SKIP() << "no font here";
  constexpr int kSize = 1024;
  // Large letters until the atlas is full and starts again, and then some.
  const uint64_t first = atlas.generation();
  int px = 120;
  while (atlas.generation() == first) {
    atlas.Get('A' + px % 26, px, px % 2 == 0);
    px = px < 250 ? px + 1 : 120;
  }
  std::vector<Glyph> after;
  for (uint32_t c : {'W', 'M', 'g', 'O'}) after.push_back(atlas.Get(c, 90, false));
  ASSERT_EQ(atlas.generation(), first + 1);
  std::vector<unsigned char> tex(static_cast<size_t>(kSize) * kSize);
  glBindTexture(GL_TEXTURE_2D, atlas.texture());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, tex.data());
  for (const Glyph& g : after) {
    ASSERT_GT(g.size.x, 0.0f);
    for (unsigned char v : Ring(tex, kSize, g)) ASSERT_EQ(v, 0) << "a texel beside the glyph box is not empty";
  }
  atlas.Unload();
}

}  // namespace
