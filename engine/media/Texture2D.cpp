/*
 * Holds a picture as tightly packed 8-bit pixels with the bottom row first, and converts between
 * that layout, float colours and encoded PNG or JPEG bytes. Reinitialize and LoadImage are where
 * the size and the buffer change, and they change them together, so the buffer length stays width
 * x height x bytes per pixel, which the pixel accessors index by. The image library works from the
 * top row down, so rows are flipped once on loading and once before encoding. A process-wide set
 * of limits applies to loads that bring none of their own.
 */
#include "engine/media/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

ImageLimits& Limits() {
  static ImageLimits limits;
  return limits;
}

// Clamps, then rounds to nearest: 0.5 becomes 127.5 and is stored as 128. The negated comparison
// is what catches NaN, since every ordered comparison with NaN is false.
std::uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

bool IsPng(std::span<const std::uint8_t> b) {
  static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return b.size() >= 8 && std::memcmp(b.data(), sig, 8) == 0;
}

bool IsJpeg(std::span<const std::uint8_t> b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// Write callback for the encoders. It appends, because the encoder may deliver the file in several
// pieces; context is the output vector.
void Collect(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

bool SizeOk(int w, int h) { return w >= 0 && h >= 0 && w <= Texture2D::kMaxSide && h <= Texture2D::kMaxSide; }

}  // namespace

// The format is set before the call because the two-argument Reinitialize reads it. A refused size
// leaves the members at their defaults, a 0x0 texture.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool /*mipChain*/) : format_(format) {
  Reinitialize(width, height);
}

bool Texture2D::Reinitialize(int width, int height) { return Reinitialize(width, height, format_); }

bool Texture2D::Reinitialize(int width, int height, TextureFormat format) {
  // Checked before any member changes, so a refused call keeps the old size, format and pixels.
  if (!SizeOk(width, height)) {
    Debug::LogError("Texture2D: refused size " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  // Must come before the assign below, since bytesPerPixel() depends on it.
  format_ = format;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * height * bytesPerPixel(), 0);
  return true;
}

glm::vec4 Texture2D::GetPixel(int x, int y) const {
  // The empty case has to leave first: with a width of 0 the clamp below would get an upper bound
  // of -1, under its lower bound.
  if (width_ == 0 || height_ == 0) return glm::vec4(0.0f);
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel()];
  float a = format_ == TextureFormat::RGBA32 ? p[3] / 255.0f : 1.0f;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, a};
}

void Texture2D::SetPixel(int x, int y, const glm::vec4& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel()];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  if (format_ == TextureFormat::RGBA32) p[3] = ToByte(c.a);
}

glm::vec4 Texture2D::GetPixelBilinear(float u, float v) const {
  if (width_ == 0 || height_ == 0) return glm::vec4(0.0f);
  // NaN would pass through clamp unchanged, and converting it to int is undefined. Infinities are
  // also read as 0 rather than as the far edge.
  if (!std::isfinite(u)) u = 0.0f;
  if (!std::isfinite(v)) v = 0.0f;
  // Subtracting 0.5 puts whole numbers on texel centres. With width 4, u = 0.5 gives fx = 1.5, so
  // x0 = 1 and tx = 0.5: an even mix of columns 1 and 2.
  float fx = std::clamp(u * width_ - 0.5f, 0.0f, static_cast<float>(width_ - 1));
  float fy = std::clamp(v * height_ - 0.5f, 0.0f, static_cast<float>(height_ - 1));
  int x0 = static_cast<int>(std::floor(fx));
  int y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  // x0 + 1 and y0 + 1 may lie one past the last texel; GetPixel clamps them, so the edge texel
  // blends with itself.
  glm::vec4 a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0);
  glm::vec4 c = GetPixel(x0, y0 + 1), d = GetPixel(x0 + 1, y0 + 1);
  glm::vec4 bottom = a + (b - a) * tx;
  glm::vec4 top = c + (d - c) * tx;
  return bottom + (top - bottom) * ty;
}

std::vector<glm::vec4> Texture2D::GetPixels() const {
  std::vector<glm::vec4> out;
  out.reserve(static_cast<std::size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.push_back(GetPixel(x, y));
  return out;
}

// A wrong count writes nothing. Values go through SetPixel, so they are clamped to 0..1 and
// rounded to bytes.
bool Texture2D::SetPixels(std::span<const glm::vec4> px) {
  if (px.size() != static_cast<std::size_t>(width_) * height_) {
    Debug::LogError("Texture2D.SetPixels: " + std::to_string(px.size()) + " pixels for a " + std::to_string(width_) +
                    "x" + std::to_string(height_) + " texture");
    return false;
  }
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, px[static_cast<std::size_t>(y) * width_ + x]);
  return true;
}

std::vector<glm::u8vec4> Texture2D::GetPixels32() const {
  std::vector<glm::u8vec4> out(static_cast<std::size_t>(width_) * height_);
  int bpp = bytesPerPixel();
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::uint8_t* p = &pixels_[i * bpp];
    // RGB24 stores no fourth byte, so alpha is filled in as 255 and p[3], which belongs to the
    // next pixel, is not read.
    out[i] = glm::u8vec4(p[0], p[1], p[2], bpp == 4 ? p[3] : 255);
  }
  return out;
}

// Copies bytes without any float conversion, so GetPixels32 followed by SetPixels32 restores the
// same pixels. For RGB24 the given alpha is ignored.
bool Texture2D::SetPixels32(std::span<const glm::u8vec4> px) {
  if (px.size() != static_cast<std::size_t>(width_) * height_) {
    Debug::LogError("Texture2D.SetPixels32: " + std::to_string(px.size()) + " pixels for a " +
                    std::to_string(width_) + "x" + std::to_string(height_) + " texture");
    return false;
  }
  int bpp = bytesPerPixel();
  for (std::size_t i = 0; i < px.size(); ++i) {
    std::uint8_t* p = &pixels_[i * bpp];
    p[0] = px[i].r;
    p[1] = px[i].g;
    p[2] = px[i].b;
    if (bpp == 4) p[3] = px[i].a;
  }
  return true;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) { return LoadImage(bytes, Limits()); }

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
  return LoadImage(bytes, limits, nullptr);
}

// Does the work for all three overloads. The checks run from cheap to costly: byte count,
// signature, header, and only then the full decode. The picture is built in a local buffer and the
// members are replaced last, so a failure at any step leaves the texture as it was.
bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits, std::string* error) {
  auto fail = [&](const std::string& why) {
    std::string line = why + " (" + std::to_string(bytes.size()) + " bytes)";
    // A null error pointer selects logging; otherwise the caller gets the text and nothing is
    // logged.
    if (error) *error = std::move(line);
    else Debug::LogError("Texture2D.LoadImage: " + line);
    return false;
  };
  if (bytes.empty()) return fail("no image data");
  if (bytes.size() > limits.maxFileBytes)
    return fail("image file exceeds the limit of " + std::to_string(limits.maxFileBytes) + " bytes");
  // The decoder takes its length as an int, so this must hold before the cast below, even when the
  // caller's limit is larger.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return fail("image file too large");
  if (!IsPng(bytes) && !IsJpeg(bytes)) return fail("not a PNG or JPEG image");
  int w = 0, h = 0, comp = 0;
  int len = static_cast<int>(bytes.size());
  if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &comp))
    return fail(std::string("cannot read the image header: ") + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
  // The product is taken in 64 bits so it cannot overflow int. With the default limits 8192x2048
  // passes at exactly 16777216 pixels, while 8192x4096 is refused although each side is allowed.
  if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide ||
      static_cast<std::int64_t>(w) * h > limits.maxPixels)
    return fail("image of " + std::to_string(w) + "x" + std::to_string(h) + " exceeds the size limit (" +
                std::to_string(limits.maxSide) + " a side, " + std::to_string(limits.maxPixels) + " pixels)");
  int bpp = bytesPerPixel();
  int dw = 0, dh = 0, dc = 0;
  // Passing bpp makes the decoder convert to this texture's channel count, whatever the file
  // holds; dc receives the file's own count and is not used.
  std::uint8_t* decoded = stbi_load_from_memory(bytes.data(), len, &dw, &dh, &dc, bpp);
  if (!decoded)
    return fail(std::string("cannot decode the image: ") + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
  if (dw != w || dh != h) {
    stbi_image_free(decoded);
    return fail("decoded size differs from the header");
  }
  std::size_t row = static_cast<std::size_t>(w) * bpp;
  std::vector<std::uint8_t> px(row * h);
  // Decoded row 0 is the top of the picture, so it goes to row h - 1 of the buffer.
  for (int y = 0; y < h; ++y) std::memcpy(&px[static_cast<std::size_t>(h - 1 - y) * row], decoded + y * row, row);
  stbi_image_free(decoded);
  width_ = w;
  height_ = h;
  pixels_ = std::move(px);
  return true;
}

// Undoes the bottom-up order for the encoders. Callers make sure the texture is not empty first.
std::vector<std::uint8_t> Texture2D::TopDown() const {
  std::size_t row = static_cast<std::size_t>(width_) * bytesPerPixel();
  std::vector<std::uint8_t> out(row * height_);
  for (int y = 0; y < height_; ++y)
    std::memcpy(&out[static_cast<std::size_t>(height_ - 1 - y) * row], &pixels_[y * row], row);
  return out;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<std::uint8_t> out;
  if (width_ == 0 || height_ == 0) {
    Debug::LogError("Texture2D.EncodeToPNG: the texture is empty");
    return out;
  }
  auto rows = TopDown();
  int bpp = bytesPerPixel();
  // The last argument is the row stride in bytes; rows are packed without gaps.
  if (!stbi_write_png_to_func(&Collect, &out, width_, height_, bpp, rows.data(), width_ * bpp)) {
    Debug::LogError("Texture2D.EncodeToPNG: encoding failed");
    // Drops pieces already collected, so that a failed encoding answers empty and not a truncated
    // file.
    out.clear();
  }
  return out;
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
  std::vector<std::uint8_t> out;
  if (width_ == 0 || height_ == 0) {
    Debug::LogError("Texture2D.EncodeToJPG: the texture is empty");
    return out;
  }
  auto rows = TopDown();
  // A quality outside 1..100 is clamped, not refused. JPEG has no alpha, so the encoder ignores
  // the fourth channel of RGBA32.
  if (!stbi_write_jpg_to_func(&Collect, &out, width_, height_, bytesPerPixel(), rows.data(), std::clamp(quality, 1, 100))) {
    Debug::LogError("Texture2D.EncodeToJPG: encoding failed");
    out.clear();
  }
  return out;
}

ImageLimits Texture2D::DefaultLimits() { return Limits(); }
// Affects later LoadImage calls that pass no limits; calls with their own limits are not touched.
void Texture2D::SetDefaultLimits(const ImageLimits& limits) { Limits() = limits; }

}  // namespace engine
