#pragma once
// Textures that objects refer to by handle: a render texture (the target of a
// camera, shown by a RawImage or a material) and an image texture (pixels
// made in code: a photo, a video frame). Headless they keep their size and
// pixels; the renderer uploads them when a window exists.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/media/Texture2D.h"

namespace engine {

class RenderTexture final : public Object {
 public:
  // depth: bits of the depth buffer (0 or 24). Sizes are clamped to 1..8192.
  RenderTexture(int width, int height, int depth = 24);
  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }
  // Changes the size; the renderer makes new buffers on the next draw.
  void Resize(int width, int height);
  uint64_t version() const { return version_; }

 private:
  int width_, height_, depth_;
  uint64_t version_ = 1;
};

class ImageTexture final : public Object {
 public:
  ImageTexture() = default;
  explicit ImageTexture(Texture2D pixels) : pixels_(std::move(pixels)) {}
  const Texture2D& pixels() const { return pixels_; }
  // Edit the pixels, then call Apply() so that the renderer uploads them.
  Texture2D& editPixels() { return pixels_; }
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }

 private:
  Texture2D pixels_;
  uint64_t version_ = 1;
};

}  // namespace engine
