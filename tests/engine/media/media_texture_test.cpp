// Pictures: PNG and JPEG round trips, row order, caps and bad input.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/media/Texture2D.h"
#include "support/TestSupport.h"

using engine::Texture2D;
using engine::TextureFormat;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Gives each pixel a value that depends on its place, so a flipped row or swapped channel shows
// up. For 7 by 5 the pixel (3, 4) gets red 3/7, green 4/5, blue (21 + 12) % 11 = 0 and, as 3 + 4
// is odd, alpha 1.
Texture2D Pattern(int w, int h, TextureFormat f) {
  Texture2D t(w, h, f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t.SetPixel(x, y, glm::vec4(x / float(w), y / float(h), ((x * 7 + y * 3) % 11) / 10.0f, (x + y) % 2 ? 1.0f : 0.2f));
  return t;
}

// Returns the largest difference in one channel over a's size. b must be at least as large:
// GetPixel clamps, so a smaller b would be compared by its edge pixels.
float MaxDiff(const Texture2D& a, const Texture2D& b, bool alpha) {
  float m = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      glm::vec4 d = glm::abs(a.GetPixel(x, y) - b.GetPixel(x, y));
      m = std::max({m, d.r, d.g, d.b, alpha ? d.a : 0.0f});
    }
  return m;
}

TEST(Texture2D, PngRoundTripIsExactInBothFormats) {
  for (auto f : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
    Texture2D src = Pattern(7, 5, f);
    auto png = src.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    // Starts at another size, so the checks below prove that LoadImage resized it.
    Texture2D back(2, 2, f);
    ASSERT_TRUE(back.LoadImage(png));
    ASSERT_EQ(back.width(), 7);
    ASSERT_EQ(back.height(), 5);
    // Zero is a fair demand here: SetPixel already rounded the source to bytes, and PNG stores
    // bytes without loss.
    EXPECT_EQ(MaxDiff(src, back, true), 0.0f);

    // The file's first row is the texture's top row (y = height - 1).
    int w, h, c;
    // Asking for 4 channels fixes the stride at 4 bytes, also for the RGB24 file. The caller owns
    // the returned buffer.
    std::uint8_t* top = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &c, 4);
    ASSERT_NE(top, nullptr);
    // Rows are stored from the bottom up, so index 4 * 7 + 3 = 31 is x = 3 in the top row of 5. In
    // the decoded file the same pixel is in row 0, at byte 3 * 4 = 12.
    auto expect = src.GetPixels32()[static_cast<std::size_t>(4) * 7 + 3];
    EXPECT_EQ(top[3 * 4 + 0], expect.r);
    EXPECT_EQ(top[3 * 4 + 1], expect.g);
    stbi_image_free(top);
  }
}

TEST(Texture2D, DecodesForeignPngBottomRowFirst) {
  auto png = Bytes(testsupport::ReadFile(std::string(KELVOR_TEST_FIXTURES) + "/net/quad_2x2.png"));
  Texture2D rgba(1, 1, TextureFormat::RGBA32);
  ASSERT_TRUE(rgba.LoadImage(png));
  EXPECT_EQ(rgba.GetPixel(0, 1), glm::vec4(1, 0, 0, 1));  // top left: red
  EXPECT_EQ(rgba.GetPixel(1, 1), glm::vec4(0, 1, 0, 1));  // top right: green
  EXPECT_EQ(rgba.GetPixel(0, 0), glm::vec4(0, 0, 1, 1));  // bottom left: blue
  EXPECT_NEAR(rgba.GetPixel(1, 0).a, 128 / 255.0f, 1e-6);
  // An RGB24 texture keeps its format: alpha reads 1.
  Texture2D rgb(512, 512, TextureFormat::RGB24);
  ASSERT_TRUE(rgb.LoadImage(png));
  EXPECT_EQ(rgb.format(), TextureFormat::RGB24);
  // The same pixel read alpha 128/255 above; here the file's alpha is dropped and its colour kept.
  EXPECT_EQ(rgb.GetPixel(1, 0), glm::vec4(1, 1, 1, 1));
}

TEST(Texture2D, JpegRoundTripIsCloseAndQualityMatters) {
  Texture2D src(32, 32, TextureFormat::RGB24);
  // A smooth ramp suits a lossy format, unlike Pattern's jumps. Dividing by 31 makes the last
  // column and row reach exactly 1.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) src.SetPixel(x, y, glm::vec4(x / 31.0f, y / 31.0f, 0.5f, 1));
  auto best = src.EncodeToJPG(100);
  auto low = src.EncodeToJPG(10);
  ASSERT_GE(best.size(), 3u);
  // FF D8 is the marker that opens a JPEG stream.
  EXPECT_EQ(best[0], 0xFF);
  EXPECT_EQ(best[1], 0xD8);
  EXPECT_LT(low.size(), best.size());
  Texture2D back(1, 1, TextureFormat::RGBA32);
  ASSERT_TRUE(back.LoadImage(best));
  EXPECT_EQ(back.width(), 32);
  // 0.04 allows about 10 of 255 steps per channel.
  EXPECT_LT(MaxDiff(src, back, false), 0.04f);
  EXPECT_EQ(back.GetPixel(3, 3).a, 1.0f);
}

TEST(Texture2D, RefusesBadOrOversizedInputAndStaysUnchanged) {
  auto png = Pattern(40, 30, TextureFormat::RGBA32).EncodeToPNG();
  engine::ImageLimits defaults;
  // Each copy of the limits tightens one value that the 40 by 30 picture breaks: a side of 40
  // against 32, 1200 pixels against 1000, and a file one byte too long.
  engine::ImageLimits narrow = defaults;
  narrow.maxSide = 32;
  engine::ImageLimits few = defaults;
  few.maxPixels = 1000;
  engine::ImageLimits small = defaults;
  small.maxFileBytes = png.size() - 1;
  // 40 bytes hold the PNG signature (8) and the whole header chunk (25), so the file is recognised
  // and fails only in decoding.
  std::vector<std::uint8_t> truncated(png.begin(), png.begin() + 40);
  // The length is given because the text contains zero bytes, at the first of which a plain C
  // string would end.
  std::vector<std::uint8_t> bmp = Bytes(std::string("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0", 14));
  std::vector<std::uint8_t> noise(300, 0x5A);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    engine::ImageLimits limits;
    const char* why;
  } cases[] = {
      {"empty", {}, defaults, "no image data"},
      {"noise", noise, defaults, "not a PNG or JPEG"},
      {"bmp", bmp, defaults, "not a PNG or JPEG"},
      {"truncated", truncated, defaults, "cannot decode"},
      {"wide", png, narrow, "exceeds the size limit"},
      {"many pixels", png, few, "exceeds the size limit"},
      {"big file", png, small, "exceeds the limit"},
  };
  for (auto& c : cases) {
    // A new capture for each case keeps one case's messages from satisfying the next.
    engine::LogCapture log;
    Texture2D t(3, 2, TextureFormat::RGB24);
    t.SetPixel(1, 1, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(t.LoadImage(c.bytes, c.limits)) << c.name;
    EXPECT_EQ(t.width(), 3) << c.name;
    EXPECT_EQ(t.GetPixel(1, 1), glm::vec4(1, 0, 0, 1)) << c.name;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Texture2D.LoadImage")) << c.name;
    EXPECT_TRUE(log.Contains(c.why)) << c.name;
  }
  // The same bytes load under the default limits, so the refusals above came from the tightened
  // ones.
  Texture2D ok(1, 1);
  EXPECT_TRUE(ok.LoadImage(png, defaults));
}

TEST(Texture2D, PixelAccessClampsAndSamplesBilinearly) {
  Texture2D t(2, 1, TextureFormat::RGBA32);
  t.SetPixel(0, 0, glm::vec4(0, 0, 0, 1));
  t.SetPixel(1, 0, glm::vec4(1, 1, 1, 1));
  t.SetPixel(5, 5, glm::vec4(1, 0, 0, 1));  // outside: ignored
  EXPECT_EQ(t.GetPixel(-3, 0), glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(t.GetPixel(9, 9), glm::vec4(1, 1, 1, 1));
  // With two texels the centres lie at u = 0.25 and 0.75. u = 0.5 is halfway between them; u =
  // 0.375 gives 0.375 * 2 - 0.5 = 0.25 of the way.
  EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-6);
  EXPECT_NEAR(t.GetPixelBilinear(0.375f, 0.0f).r, 0.25f, 1e-6);
  EXPECT_EQ(t.GetPixelBilinear(0.0f, 0.0f).r, 0.0f);  // texel centre of the edge and beyond clamp
  EXPECT_EQ(t.GetPixelBilinear(1.0f, 1.0f).r, 1.0f);
  // Channels are stored as bytes: 0.5 rounds to 128.
  t.SetPixel(0, 0, glm::vec4(0.5f, 2.0f, -1.0f, NAN));
  // Values out of range clamp to 0 or 255, and NaN must end as 0.
  EXPECT_EQ(t.GetPixels32()[0], glm::u8vec4(128, 255, 0, 0));

  engine::LogCapture log;
  Texture2D refused(-1, 5);
  EXPECT_EQ(refused.width(), 0);
  EXPECT_TRUE(refused.EncodeToPNG().empty());
  EXPECT_EQ(log.Count(engine::LogType::Error), 2);
}

}  // namespace
