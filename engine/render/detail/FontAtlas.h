#pragma once
// Glyphs of the UI font (regular and bold faces, FreeType), rendered at the
// pixel sizes asked for and packed into one single-channel atlas texture with
// stb_rect_pack, each with an empty border. The atlas also holds a white block, so that untextured quads
// and text share one texture and one batch. A full atlas is cleared and
// refilled. A missing font file logs one error; its glyphs then draw as boxes.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine::render {

struct Glyph {
  glm::vec2 uv0{0.0f}, uv1{0.0f};
  glm::vec2 bearing{0.0f};  // from the pen position to the bitmap's top-left, pixels (y up)
  glm::vec2 size{0.0f};     // bitmap pixels
  float advance = 0.0f;
};

class FontAtlas {
 public:
  FontAtlas();
  ~FontAtlas();
  // False (logged once) when a face cannot be loaded; drawing then uses boxes.
  bool Load(const std::string& regularFile, const std::string& boldFile);
  // Frees the faces and the atlas texture (the GL context must be current).
  void Unload();
  bool loaded() const { return faces_[0] != nullptr; }

  const Glyph& Get(uint32_t codepoint, int pixelSize, bool bold);
  float Ascender(int pixelSize, bool bold);
  GLuint texture();
  glm::vec2 whiteUV() const { return whiteUV_; }
  // Bumped when the atlas was cleared (vertices made before then are stale).
  uint64_t generation() const { return generation_; }

 private:
  bool SetSize(int face, int px);
  void ResetPacking();
  bool Pack(int w, int h, int& x, int& y);

  static constexpr int kSize = 1024;
  static constexpr int kPadding = 1;  // empty texels around each glyph
  void* library_ = nullptr;
  void* faces_[2] = {nullptr, nullptr};
  int faceSize_[2] = {0, 0};
  struct Packer;
  std::unique_ptr<Packer> packer_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  GLuint tex_ = 0;
  glm::vec2 whiteUV_{0.0f};
  uint64_t generation_ = 0;
  Glyph box_;
};

}  // namespace engine::render
