#pragma once
// A picture in memory: width, height and 8-bit pixels (RGB24 or RGBA32),
// rows stored from the bottom row up, so that pixel (0, 0) is the lower
// left corner and texture coordinates (u, v) run right and up. Colours are
// read and written as floats in 0..1. PNG and JPEG decode and encode with
// stb; decoding refuses input past the size caps before decoding it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec4.hpp>
#include <glm/gtc/type_precision.hpp>

namespace engine {

enum class TextureFormat : int {
  RGB24 = 0,   // 3 bytes a pixel; alpha reads as 1
  RGBA32 = 1,  // 4 bytes a pixel
};

struct ImageLimits {
  std::size_t maxFileBytes = 32u * 1024u * 1024u;  // encoded size
  int maxSide = 8192;                              // width and height each
  std::int64_t maxPixels = 4096ll * 4096ll;        // width x height
};

class Texture2D {
 public:
  // Largest side a texture may be created with.
  static constexpr int kMaxSide = 16384;

  Texture2D() = default;
  // A texture cleared to transparent black (alpha 1 for RGB24 reads). Mip
  // levels are never kept; the flag is accepted for the game's calls. A
  // size past kMaxSide (or negative) is refused with a logged error and
  // gives an empty texture.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == TextureFormat::RGB24 ? 3 : 4; }
  // Changes size (and format), clearing the pixels. False when refused.
  bool Reinitialize(int width, int height);
  bool Reinitialize(int width, int height, TextureFormat format);

  // Coordinates outside the texture are clamped to its edge; an empty
  // texture reads as transparent black.
  glm::vec4 GetPixel(int x, int y) const;
  // Ignored outside the texture.
  void SetPixel(int x, int y, const glm::vec4& color);
  // Bilinear sample at (u, v) in 0..1 with texel centres at (i + 0.5) / size,
  // clamped at the edges.
  glm::vec4 GetPixelBilinear(float u, float v) const;
  // Row by row from the bottom: element x + width * y.
  std::vector<glm::vec4> GetPixels() const;
  bool SetPixels(std::span<const glm::vec4> pixels);  // false when the count differs
  std::vector<glm::u8vec4> GetPixels32() const;
  bool SetPixels32(std::span<const glm::u8vec4> pixels);
  std::span<const std::uint8_t> GetRawTextureData() const { return pixels_; }
  std::span<std::uint8_t> rawData() { return pixels_; }
  // Pixels are used as written; kept for callers that apply their changes.
  void Apply() {}

  // Decodes a PNG or JPEG into this texture, which takes the picture's size
  // and keeps its own format (alpha is dropped for RGB24, and reads 1 from
  // a JPEG). On any failure the error is logged, the texture is unchanged
  // and the result is false.
  bool LoadImage(std::span<const std::uint8_t> bytes);
  bool LoadImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits);
  // The same without a log line: the reason goes to *error (for callers that
  // name the file in their own line, or decode off the main thread).
  bool LoadImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits, std::string* error);

  // Encoded file bytes; empty (with a logged error) for an empty texture.
  std::vector<std::uint8_t> EncodeToPNG() const;
  std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;  // quality 1..100

  static ImageLimits DefaultLimits();
  static void SetDefaultLimits(const ImageLimits& limits);

 private:
  std::vector<std::uint8_t> TopDown() const;
  int width_ = 0;
  int height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA32;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
