/*
 * Rasterises glyphs on demand and keeps them in one GL texture. Get looks a glyph up by code
 * point, size and weight; on a miss it sets the face size, renders with FreeType, finds room
 * through Pack and uploads the bitmap. When there is no room, ResetPacking empties the texture and
 * the glyph map and raises the generation, so uvs taken earlier no longer hold. The texture is
 * made on first use, which needs a current GL context.
 */
#include "engine/render/detail/FontAtlas.h"

#include <algorithm>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <stb_rect_pack.h>

#include "engine/core/Log.h"

namespace engine::render {

// ctx keeps pointers into nodes, so nodes may only be resized together with a new
// stbrp_init_target.
struct FontAtlas::Packer {
  stbrp_context ctx;
  std::vector<stbrp_node> nodes;
};

FontAtlas::FontAtlas() : packer_(std::make_unique<Packer>()) {}

// Faces go before the library, because FT_Done_FreeType also destroys the faces that are still
// open.
FontAtlas::~FontAtlas() {
  for (void*& f : faces_)
    if (f) FT_Done_Face(static_cast<FT_Face>(f));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
  // The atlas texture goes with the GL context.
}

// The library stays open for a later Load. With tex_ at 0, the next texture() call builds a new
// atlas and raises the generation.
void FontAtlas::Unload() {
  for (void*& f : faces_) {
    if (f) FT_Done_Face(static_cast<FT_Face>(f));
    f = nullptr;
  }
  // A newly loaded face has no pixel size set, so a remembered size would make SetSize skip the
  // call it needs.
  faceSize_[0] = faceSize_[1] = 0;
  if (tex_) glDeleteTextures(1, &tex_);
  tex_ = 0;
  glyphs_.clear();
}

bool FontAtlas::Load(const std::string& regularFile, const std::string& boldFile) {
  if (!library_) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
      Debug::LogError("Fonts: FreeType does not start; texts draw as boxes");
      return false;
    }
    library_ = lib;
  }
  const std::string files[2] = {regularFile, boldFile};
  for (int i = 0; i < 2; ++i) {
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), files[i].c_str(), 0, &face) != 0) {
      Debug::LogError("Font " + files[i] + " is missing or unreadable; " +
                      (i == 0 ? std::string("texts draw as boxes") : std::string("bold texts use the regular face")));
      faces_[i] = nullptr;
      continue;
    }
    faces_[i] = face;
  }
  if (!faces_[1] && faces_[0]) {
    // Bold falls back to the regular face (a second handle of the same file).
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), regularFile.c_str(), 0, &face) == 0) faces_[1] = face;
  }
  return faces_[0] != nullptr;
}

// The white block is placed here too, so whiteUV() means something only after the first call.
GLuint FontAtlas::texture() {
  if (!tex_) {
    glGenTextures(1, &tex_);
    glBindTexture(GL_TEXTURE_2D, tex_);
    std::vector<unsigned char> zero(static_cast<size_t>(kSize) * kSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampled as white with the coverage in alpha, like an RGBA picture.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    ResetPacking();
  }
  return tex_;
}

void FontAtlas::ResetPacking() {
  // With as many nodes as the atlas is wide, stb_rect_pack need not round widths up.
  packer_->nodes.assign(kSize, stbrp_node{});
  stbrp_init_target(&packer_->ctx, kSize, kSize, packer_->nodes.data(), kSize);
  glyphs_.clear();
  ++generation_;
  // A refill starts from empty texels: what the old glyphs left would show as
  // faint lines in the new glyphs' borders.
  if (generation_ > 1) {
    std::vector<unsigned char> zero(static_cast<size_t>(kSize) * kSize, 0);
    glBindTexture(GL_TEXTURE_2D, tex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RED, GL_UNSIGNED_BYTE, zero.data());
  }
  // The white block: 4x4 texels, sampled at its centre.
  int x = 0, y = 0;
  Pack(4, 4, x, y);
  std::vector<unsigned char> white(16, 255);
  glBindTexture(GL_TEXTURE_2D, tex_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, 4, 4, GL_RED, GL_UNSIGNED_BYTE, white.data());
  // With the block at (1, 1) the centre is (3, 3) / 1024, where linear filtering reads white
  // texels only.
  whiteUV_ = glm::vec2(x + 2.0f, y + 2.0f) / static_cast<float>(kSize);
  box_ = Glyph{};
  box_.uv0 = box_.uv1 = whiteUV_;
}

// Returns the inner corner: a 10x12 glyph reserves 12x14, and a place at (20, 30) gives (21, 31).
// On false the atlas is left for the caller to reset.
bool FontAtlas::Pack(int w, int h, int& x, int& y) {
  // An empty texel on every side, so that filtering at a glyph's edge (a
  // scaled or turned text) never reaches a neighbour.
  stbrp_rect r{};
  r.w = w + 2 * kPadding;
  r.h = h + 2 * kPadding;
  if (!stbrp_pack_rects(&packer_->ctx, &r, 1) || !r.was_packed) return false;
  x = r.x + kPadding;
  y = r.y + kPadding;
  return true;
}

bool FontAtlas::SetSize(int face, int px) {
  if (!faces_[face]) return false;
  if (faceSize_[face] != px) {
    if (FT_Set_Pixel_Sizes(static_cast<FT_Face>(faces_[face]), 0, static_cast<FT_UInt>(px)) != 0) return false;
    faceSize_[face] = px;
  }
  return true;
}

float FontAtlas::Ascender(int px, bool bold) {
  int f = bold ? 1 : 0;
  if (!SetSize(f, px)) return px * 0.8f;
  // FreeType gives scaled metrics in 64ths of a pixel, so 1216 means 19 pixels.
  return static_cast<float>(static_cast<FT_Face>(faces_[f])->size->metrics.ascender) / 64.0f;
}

// The reference lasts only until a later Get refills the atlas. Without a usable face it is the
// shared box_, which the next such call overwrites, so copy what is needed.
const Glyph& FontAtlas::Get(uint32_t cp, int px, bool bold) {
  texture();
  px = std::clamp(px, 1, 256);
  int f = bold ? 1 : 0;
  // The clamped size fits in bits 1 to 9, below the code point at bit 20: code point 65 at 16
  // pixels in bold gives (65 << 20) | 33.
  uint64_t key = (uint64_t(cp) << 20) | (uint64_t(px) << 1) | uint64_t(f);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  if (!SetSize(f, px)) {
    box_.advance = px * 0.55f;
    box_.size = glm::vec2(px * 0.45f, px * 0.7f);
    box_.bearing = glm::vec2(px * 0.05f, px * 0.7f);
    return box_;
  }
  FT_Face face = static_cast<FT_Face>(faces_[f]);
  Glyph g;
  // A glyph that fails to load is stored empty, so it is not tried again until the map is cleared.
  if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) return glyphs_[key] = g;
  FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  g.advance = static_cast<float>(slot->advance.x) / 64.0f;
  g.bearing = glm::vec2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top));
  g.size = glm::vec2(static_cast<float>(bm.width), static_cast<float>(bm.rows));
  // A space has no bitmap: it keeps its advance and takes no room in the atlas.
  if (bm.width > 0 && bm.rows > 0) {
    int x = 0, y = 0;
    if (!Pack(static_cast<int>(bm.width), static_cast<int>(bm.rows), x, y)) {
      ResetPacking();  // full: start again (texts re-fetch their glyphs)
      // Failing in an empty atlas means the glyph is too big for it; it keeps its metrics with
      // zero uvs.
      if (!Pack(static_cast<int>(bm.width), static_cast<int>(bm.rows), x, y)) return glyphs_[key] = g;
    }
    // Rows of the atlas run top-down like the bitmap; uv v grows with rows.
    std::vector<unsigned char> rows(static_cast<size_t>(bm.width) * bm.rows);
    // pitch is the byte step between bitmap rows and may exceed the width, so the rows are packed
    // tightly for the upload.
    for (unsigned r = 0; r < bm.rows; ++r)
      std::copy_n(bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch, bm.width, rows.data() + r * bm.width);
    glBindTexture(GL_TEXTURE_2D, tex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, static_cast<GLsizei>(bm.width), static_cast<GLsizei>(bm.rows), GL_RED,
                    GL_UNSIGNED_BYTE, rows.data());
    g.uv0 = glm::vec2(x, y) / static_cast<float>(kSize);
    g.uv1 = glm::vec2(x + bm.width, y + bm.rows) / static_cast<float>(kSize);
  }
  return glyphs_[key] = g;
}

}  // namespace engine::render
