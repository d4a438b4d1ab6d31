/*
 * Computes what the visual components report without drawing them: alpha, native and preferred
 * sizes, and the layout of text. Image sizes go through pixelsPerUnit, which joins the scales of
 * sprite and canvas. Text sizes come from Measure, which strips tags if rich text is on, walks
 * UTF-8 code points and adds up estimated glyph widths; fontSizeUsed calls it repeatedly to find a
 * fitting size, and preferredHeight builds on both. Enums, fields and setters are registered by
 * name at the end.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

// ---------------------------------------------------------------- Graphic
Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

void Graphic::CrossFadeAlpha(float alpha, float, bool) {
  // Nothing is drawn headless: the fade lands at once.
  if (std::isfinite(alpha)) rendererAlpha = std::clamp(alpha, 0.0f, 1.0f);
}

void Graphic::CrossFadeColor(const Color& target, float, bool, bool useAlpha) {
  Color c = target;
  if (!useAlpha) c.a = color_.a;
  color(c);
}

// The three factors multiply: 0.8, 0.5 and a group at 0.5 give 0.2.
float Graphic::effectiveAlpha() const { return color_.a * rendererAlpha * CanvasGroup::EffectiveAlpha(gameObject()); }

// ---------------------------------------------------------------- Image
void Image::fillAmount(float f) {
  // Checked before the clamp, which would let NaN through; the old amount stays.
  if (!std::isfinite(f)) {
    Debug::LogWarning("Image '" + (gameObject() ? gameObject()->name() : std::string()) + "': fill amount " + std::to_string(f) + " refused", this);
    return;
  }
  fillAmount_ = std::clamp(f, 0.0f, 1.0f);
}

// Gives sprite pixels per canvas unit. A sprite at 200 on a canvas with reference 100 gives 2, so
// 64 pixels take 32 units. A reference or multiplier that is not positive falls back to 100 or 1.
float Image::pixelsPerUnit() const {
  float spritePpu = 100.0f;
  if (Sprite* s = activeSprite()) spritePpu = s->pixelsPerUnit();
  float refPpu = 100.0f;
  if (Canvas* c = canvas()) refPpu = c->referencePixelsPerUnit;
  float ppu = spritePpu / (refPpu > 0.0f ? refPpu : 100.0f);
  float m = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
  return ppu * m;
}

void Image::SetNativeSize() {
  Sprite* s = activeSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  glm::vec2 size = s->size() / pixelsPerUnit();
  // With both anchors at one point the parent's size adds nothing, so sizeDelta is the whole size.
  rt->anchorMax(rt->anchorMin());
  rt->sizeDelta(size);
}

float Image::preferredWidth() const {
  Sprite* s = activeSprite();
  return s ? s->size().x / pixelsPerUnit() : 0.0f;
}
float Image::preferredHeight() const {
  Sprite* s = activeSprite();
  return s ? s->size().y / pixelsPerUnit() : 0.0f;
}

// ---------------------------------------------------------------- RawImage
void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  // Without a known texture size the rect stays as it is. z and w of uvRect scale the result: a
  // 128 x 64 texture with z = 0.5 and w = 1 gives 64 x 64.
  if (!rt || textureSize.x <= 0.0f || textureSize.y <= 0.0f) return;
  rt->anchorMax(rt->anchorMin());
  rt->sizeDelta({textureSize.x * uvRect.z, textureSize.y * uvRect.w});
}

// ---------------------------------------------------------------- Text
namespace {
bool IsRichTag(const std::string& name) {
  return name == "b" || name == "i" || name == "size" || name == "color" || name == "material" || name == "quad";
}

// Next code point of UTF-8 text (malformed bytes count as one narrow char).
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The high bits of the lead byte give the length: C3 A9 has length 2 and decodes to (3 << 6) |
  // 0x29 = E9.
  int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  // A sequence cut short by the end of the text is taken as one byte, so the loop below stays
  // inside the string.
  if (i + n > s.size()) n = 1;
  uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += n;
  return cp;
}

// Width in ems, estimated from the code point alone: 1 for East Asian wide ranges, 0.55 otherwise.
// Measure takes a full em as the mark of a glyph it may break around.
float Advance(uint32_t cp) {
  if (cp >= 0x1100 && (cp <= 0x115F || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
                       (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFF60) || cp >= 0x20000))
    return 1.0f;
  return 0.55f;
}
}  // namespace

std::string Text::StripRichText(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      size_t close = s.find('>', i + 1);
      if (close != std::string::npos) {
        size_t b = i + 1;
        if (b < close && s[b] == '/') ++b;
        size_t e = b;
        while (e < close && s[e] != '=' && s[e] != ' ') ++e;
        // The name ends at '=' or a space, so color=red is recognised as color. Tags need not pair
        // up. An unknown tag, or '<' without a later '>', is copied as text.
        if (IsRichTag(s.substr(b, e - b))) {
          i = close + 1;
          continue;
        }
      }
    }
    out += s[i++];
  }
  return out;
}

std::string Text::VisibleText() const { return supportRichText ? StripRichText(text_) : text_; }

glm::vec2 Text::Measure(int size, float maxWidth) const {
  const std::string vis = VisibleText();
  const float em = static_cast<float>(std::max(size, 0));
  const float lineH = em * 1.15f * (lineSpacing > 0.0f ? lineSpacing : 1.0f);
  float widest = 0.0f, line = 0.0f, word = 0.0f, spaces = 0.0f;
  int lines = vis.empty() ? 0 : 1;
  // Moves the pending word to the line. At a break the spaces before it are dropped; a word on an
  // empty line stays there even when wider than maxWidth, so no empty line is made.
  auto flushWord = [&] {
    if (maxWidth >= 0.0f && line > 0.0f && line + spaces + word > maxWidth) {
      widest = std::max(widest, line);
      ++lines;
      line = word;
    } else {
      line += spaces + word;
    }
    word = 0.0f;
    spaces = 0.0f;
  };
  size_t i = 0;
  while (i < vis.size()) {
    uint32_t cp = NextCodePoint(vis, i);
    if (cp == '\n') {
      flushWord();
      widest = std::max(widest, line);
      line = 0.0f;
      ++lines;
      continue;
    }
    float adv = Advance(cp) * em;
    if (cp == ' ') {
      if (word > 0.0f) flushWord();
      spaces += adv;
    } else if (adv >= em) {
      // Wide glyphs break anywhere.
      flushWord();
      word = adv;
      flushWord();
    } else {
      word += adv;
    }
  }
  flushWord();
  widest = std::max(widest, line);
  return {widest, lines * lineH};
}

int Text::fontSizeUsed() const {
  if (!resizeTextForBestFit) return fontSize;
  RectTransform* rt = rectTransform();
  if (!rt) return fontSize;
  Rect r = rt->rect();
  // Minimum and maximum may come swapped. Sizes are tried from the top, so the first that fits is
  // the largest: with 10 and 40 the loop tests 40 down to 11 and otherwise returns 10 untested.
  int lo = std::max(0, std::min(resizeTextMinSize, resizeTextMaxSize));
  int hi = std::max(resizeTextMinSize, resizeTextMaxSize);
  bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  for (int s = hi; s > lo; --s) {
    glm::vec2 m = Measure(s, wrap ? r.width : -1.0f);
    if (m.x <= r.width + 1e-3f && m.y <= r.height + 1e-3f) return s;
  }
  return lo;
}

float Text::preferredWidth() const { return Measure(fontSize, -1.0f).x; }

// Wraps at the rect's current width, so the width has to be settled before this is asked;
// preferredWidth ignores wrapping and best fit.
float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  float w = rt && horizontalOverflow == HorizontalWrapMode::Wrap ? rt->rect().width : -1.0f;
  return Measure(fontSizeUsed(), w).y;
}

}  // namespace engine::ui

using namespace engine::ui;

namespace {
// The constant exists for its initialiser, which registers the enums during static initialisation.
[[maybe_unused]] const bool kEnums = [] {
  engine::RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                                                  {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                                                  {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                                                  {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                                                  {"LowerRight", TextAnchor::LowerRight}});
  engine::RegisterEnum<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced},
                                                {"Tiled", ImageType::Tiled}, {"Filled", ImageType::Filled}});
  engine::RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                                                  {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180},
                                                  {"Radial360", FillMethod::Radial360}});
  engine::RegisterEnum<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold},
                                                {"Italic", FontStyle::Italic}, {"BoldAndItalic", FontStyle::BoldAndItalic}});
  engine::RegisterEnum<HorizontalWrapMode>("HorizontalWrapMode", {{"Wrap", HorizontalWrapMode::Wrap},
                                                                  {"Overflow", HorizontalWrapMode::Overflow}});
  engine::RegisterEnum<VerticalWrapMode>("VerticalWrapMode", {{"Truncate", VerticalWrapMode::Truncate},
                                                              {"Overflow", VerticalWrapMode::Overflow}});
  return true;
}();

}  // namespace

KELVOR_REGISTER_AS(Graphic, "Graphic") {
  r.Property("color", &Graphic::color, &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}
KELVOR_REGISTER_AS(MaskableGraphic, "MaskableGraphic") { r.Field("maskable", &MaskableGraphic::maskable); }
// fillAmount goes through its setter, so values set by name are clamped and non-finite ones
// refused as well.
KELVOR_REGISTER_AS(Image, "Image") {
  r.Field("sprite", &Image::sprite)
      .Field("overrideSprite", &Image::overrideSprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillCenter", &Image::fillCenter)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
      .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
      .Property("fillAmount", &Image::fillAmount, &Image::fillAmount);
  r.Method("SetNativeSize", &Image::SetNativeSize);
}
KELVOR_REGISTER_AS(RawImage, "RawImage") {
  r.Field("texture", &RawImage::texture).Field("textureSize", &RawImage::textureSize).Field("uvRect", &RawImage::uvRect);
}
KELVOR_REGISTER_AS(Text, "Text") {
  r.Property("text", &Text::text, &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("supportRichText", &Text::supportRichText)
      .Field("alignment", &Text::alignment)
      .Field("alignByGeometry", &Text::alignByGeometry)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
      .Field("resizeTextMinSize", &Text::resizeTextMinSize)
      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}
KELVOR_REGISTER_AS(Mask, "Mask") { r.Field("showMaskGraphic", &Mask::showMaskGraphic); }
// The pointer walk in EventSystem.cpp shrinks the clip area by this padding.
KELVOR_REGISTER_AS(RectMask2D, "RectMask2D") { r.Field("padding", &RectMask2D::padding); }
