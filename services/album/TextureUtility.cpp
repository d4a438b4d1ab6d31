/*
 * Computes picture sizes and pixels for the photo album on the CPU, through static functions that
 * share no state. The size fit turns a requested size and a screen size into capture dimensions.
 * Scaling and logo stamping build a new picture and leave the source as it was. The stamp visits
 * each logo pixel, asks GetIndex where it lands, and blends the two colours there. The overloads
 * taking float sizes truncate them to whole pixels and hand over to the integer ones.
 */
#include "services/album/TextureUtility.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

glm::vec2 TextureUtility::GetFitScreenshotSize(glm::vec2 initSize) {
  glm::ivec2 s = GetFitScreenshotSize(initSize, engine::Screen::width(), engine::Screen::height());
  return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

glm::ivec2 TextureUtility::GetFitScreenshotSize(glm::vec2 initSize, int screenWidth, int screenHeight) {
  std::int64_t w = std::max(0, screenWidth), h = std::max(0, screenHeight);
  // Only the longer sides are compared, so orientation does not matter: a 1280x720 request gives
  // 1248x696 on a 1920x1080 screen and 696x1248 on a 1080x1920 one.
  const std::int64_t m = std::max(w, h);
  const std::int64_t t = static_cast<std::int64_t>(std::max(initSize.x, initSize.y));
  // The second test keeps the division below from dividing by zero when the screen has no size. A
  // request at least as large as the screen skips the scaling and gets only the truncation to 8.
  if (m > t && m > 0) {
    // For 1920x1080 and a longer side of 1280 this is 25600 / 1920 = 13 steps, so 1248x702, and
    // the truncation below makes that 1248x696.
    const std::int64_t steps = 20 * std::max<std::int64_t>(t, 0) / m;  // whole 5 % steps
    w = w * steps / 20;
    h = h * steps / 20;
  }
  w = w / 8 * 8;
  h = h / 8 * 8;
  engine::Debug::Log(engine::Format("Screen Size ({0}, {1}), Target Size ({2}, {3})", screenWidth, screenHeight, w, h));
  return {static_cast<int>(w), static_cast<int>(h)};
}

engine::Texture2D TextureUtility::ScaleTexture(const engine::Texture2D& source, int targetWidth, int targetHeight) {
  if (targetWidth <= 0 || targetHeight <= 0 || source.width() <= 0 || source.height() <= 0) {
    engine::Debug::LogError(engine::Format("TextureUtility: cannot scale a {0}x{1} picture to {2}x{3}", source.width(),
                                           source.height(), targetWidth, targetHeight));
    return {};
  }
  engine::Texture2D result(targetWidth, targetHeight, source.format());
  const int bpp = result.bytesPerPixel();
  const int sbpp = source.bytesPerPixel();
  auto src = source.GetRawTextureData();
  auto dst = result.rawData();
  const int sw = source.width(), sh = source.height();
  // Bilinear at (x / w, y / h) with texel centres at (i + 0.5) / size and
  // clamped edges, as the texture's own sampler, in integer-free floats per
  // row so that a 1280x720 frame stays cheap off the main thread.
  for (int y = 0; y < targetHeight; ++y) {
    const float fy = static_cast<float>(y) / targetHeight * sh - 0.5f;
    // Floor, not a plain cast, because fy is -0.5 on the first row: floor gives -1 and both rows
    // clamp to 0, while a cast would give 0 and blend row 1 into the edge.
    const int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, sh - 1);
    const int y1 = std::clamp(static_cast<int>(std::floor(fy)) + 1, 0, sh - 1);
    const float ty = std::clamp(fy - std::floor(fy), 0.0f, 1.0f);
    for (int x = 0; x < targetWidth; ++x) {
      // Scaling 4 pixels to 2 puts x = 1 at 1.5, an even mix of texels 1 and 2, while x = 0 lands
      // at -0.5 and takes texel 0 alone.
      const float fx = static_cast<float>(x) / targetWidth * sw - 0.5f;
      const int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, sw - 1);
      const int x1 = std::clamp(static_cast<int>(std::floor(fx)) + 1, 0, sw - 1);
      const float tx = std::clamp(fx - std::floor(fx), 0.0f, 1.0f);
      // Widening to size_t before multiplying keeps the row offset out of int arithmetic.
      const std::uint8_t* p00 = &src[(static_cast<size_t>(y0) * sw + x0) * sbpp];
      const std::uint8_t* p10 = &src[(static_cast<size_t>(y0) * sw + x1) * sbpp];
      const std::uint8_t* p01 = &src[(static_cast<size_t>(y1) * sw + x0) * sbpp];
      const std::uint8_t* p11 = &src[(static_cast<size_t>(y1) * sw + x1) * sbpp];
      std::uint8_t* o = &dst[(static_cast<size_t>(y) * targetWidth + x) * bpp];
      for (int c = 0; c < bpp; ++c) {
        const float v = (p00[c] * (1 - tx) + p10[c] * tx) * (1 - ty) + (p01[c] * (1 - tx) + p11[c] * tx) * ty;
        // Adding 0.5 before the truncating cast rounds to nearest: 15.5 becomes 16.
        o[c] = static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
      }
    }
  }
  return result;
}

engine::Texture2D TextureUtility::ScaleTexture(const engine::Texture2D& source, glm::vec2 targetSize) {
  return ScaleTexture(source, static_cast<int>(targetSize.x), static_cast<int>(targetSize.y));
}

void TextureUtility::GetIndex(TextAnchor9 anchor, glm::ivec2 small, glm::ivec2 big, int smallX, int smallY,
                              int& bigX, int& bigY) {
  // The remainder picks the column (left, centre, right) and the quotient the row (top, middle,
  // bottom). Rows count from the bottom, so the top row needs the height offset and the bottom row
  // none. A 100x40 logo on 1280x720 starts at (0, 680) for anchor 0 and at (1180, 0) for anchor 8.
  const int a = static_cast<int>(anchor);
  switch (a % 3) {
    case 0: bigX = smallX; break;
    case 1: bigX = smallX + (big.x - small.x) / 2; break;
    default: bigX = big.x - small.x + smallX; break;
  }
  switch (a / 3) {
    case 0: bigY = big.y - small.y + smallY; break;
    case 1: bigY = smallY + (big.y - small.y) / 2; break;
    default: bigY = smallY; break;
  }
}

glm::vec4 TextureUtility::CaculateCombineColor(const glm::vec4& s, const glm::vec4& l, float strength) {
  // The logo's own alpha is scaled by the strength: 0.5 at strength 0.5 gives a weight of 0.25.
  // The result keeps the source's alpha.
  const float a = l.a * strength;
  return {l.r * a + s.r * (1 - a), l.g * a + s.g * (1 - a), l.b * a + s.b * (1 - a), s.a};
}

engine::Texture2D TextureUtility::CombineTexture(const engine::Texture2D& source, const engine::Texture2D* logo,
                                                 TextAnchor9 anchor, float logoAlpha) {
  if (!logo || logo->width() <= 0 || logo->height() <= 0) return source;
  engine::Texture2D result = source;
  const glm::ivec2 small{logo->width(), logo->height()}, big{source.width(), source.height()};
  for (int x = 0; x < small.x; ++x) {
    for (int y = 0; y < small.y; ++y) {
      int bx = 0, by = 0;
      GetIndex(anchor, small, big, x, y, bx, by);
      if (bx < 0 || by < 0 || bx >= big.x || by >= big.y) continue;  // a logo larger than the picture: clipped
      result.SetPixel(bx, by, CaculateCombineColor(source.GetPixel(bx, by), logo->GetPixel(x, y), logoAlpha));
    }
  }
  return result;
}

engine::Texture2D TextureUtility::CreateTexture(int width, int height, engine::TextureFormat format, bool mipmap) {
  return engine::Texture2D(width, height, format, mipmap);
}

engine::Texture2D TextureUtility::CreateColorTexture(const glm::vec4& color, int width, int height) {
  // The picture has no alpha channel, so the colour's alpha is not kept.
  engine::Texture2D t(width, height, engine::TextureFormat::RGB24);
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, color);
  return t;
}

engine::Texture2D TextureUtility::CreateColorTexture(const glm::vec4& color, glm::vec2 size) {
  return CreateColorTexture(color, static_cast<int>(size.x), static_cast<int>(size.y));
}

KELVOR_REGISTER(TextureUtility) {}
