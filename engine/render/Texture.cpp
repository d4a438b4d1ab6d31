/*
 * Keeps sizes within the clamped range and turns any positive depth into 24; Resize raises the
 * version even when the size stays the same.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)), depth_(depth > 0 ? 24 : 0) {}

void RenderTexture::Resize(int width, int height) {
  width_ = std::clamp(width, 1, 8192);
  height_ = std::clamp(height, 1, 8192);
  ++version_;
}

}  // namespace engine
