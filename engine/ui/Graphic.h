#pragma once
// Graphics of the UI: images, raw images and texts, plus masks. Headless,
// nothing is drawn: graphics keep their state, take part in layouts (their
// preferred sizes) and in raycasts (raycastTarget).
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Canvas;

enum class TextAnchor : int {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

class Graphic : public Behaviour {
  KELVOR_TYPE(Graphic, Behaviour)

 public:
  const Color& color() const { return color_; }
  virtual void color(const Color& c) { color_ = c; }
  bool raycastTarget = true;

  RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
  Canvas* canvas() const;
  // Draw order inside its canvas is the hierarchy order (later in front).
  // Extra per-graphic hit test after the rectangle test (e.g. alpha); true
  // by default.
  virtual bool Raycast(const glm::vec2& screenPoint) const { return true; }

  // Layout input of the graphic (-1: no opinion).
  virtual float minWidth() const { return 0.0f; }
  virtual float minHeight() const { return 0.0f; }
  virtual float preferredWidth() const { return -1.0f; }
  virtual float preferredHeight() const { return -1.0f; }
  virtual void SetNativeSize() {}

  // Alpha of the renderer (CrossFadeAlpha); multiplies with colour and canvas
  // groups in effectiveAlpha().
  float rendererAlpha = 1.0f;
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
  float effectiveAlpha() const;

 protected:
  Color color_ = Color::white();
};

class MaskableGraphic : public Graphic {
  KELVOR_TYPE(MaskableGraphic, Graphic)

 public:
  bool maskable = true;
};

enum class ImageType : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public MaskableGraphic {
  KELVOR_TYPE(Image, MaskableGraphic)

 public:
  Ref<Sprite> sprite;
  // Shown in place of sprite while set.
  Ref<Sprite> overrideSprite;
  Sprite* activeSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1.0f;
  float alphaHitTestMinimumThreshold = 0.0f;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a non-finite value is refused (kept).
  void fillAmount(float f);

  // Sprite pixels per canvas unit.
  float pixelsPerUnit() const;
  // Sizes the rectangle to the active sprite (no sprite: no change).
  void SetNativeSize() override;
  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  float fillAmount_ = 1.0f;
};

class RawImage : public MaskableGraphic {
  KELVOR_TYPE(RawImage, MaskableGraphic)

 public:
  Ref<engine::Object> texture;
  glm::vec2 textureSize{0.0f};  // pixels of the texture (set with it)
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, w, h
  void SetNativeSize() override;
  float preferredWidth() const override { return textureSize.x * uvRect.z; }
  float preferredHeight() const override { return textureSize.y * uvRect.w; }
};

enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode : int { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int { Truncate = 0, Overflow = 1 };

// A text. The content is kept exactly as set, rich-text tags included
// ("<color=orange>10</color>"); measuring ignores the tags when
// supportRichText is on. Glyph metrics are estimated (no font files headless):
// an advance of 0.55 em for narrow characters, 1 em for wide (CJK) ones, a
// line of 1.15 em times lineSpacing.
class Text : public MaskableGraphic {
  KELVOR_TYPE(Text, MaskableGraphic)

 public:
  const std::string& text() const { return text_; }
  virtual void text(std::string value) { text_ = std::move(value); }
  std::string font = "Default";
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1.0f;
  bool supportRichText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool alignByGeometry = false;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  // The text without rich-text tags (when supportRichText), as laid out.
  std::string VisibleText() const;
  // The size used: fontSize, or with best fit the largest size in
  // [resizeTextMinSize, resizeTextMaxSize] whose text fits the rectangle.
  int fontSizeUsed() const;
  // Width and height of the text at a size, wrapped at maxWidth (< 0: no wrap).
  glm::vec2 Measure(int size, float maxWidth) const;
  float preferredWidth() const override;
  float preferredHeight() const override;

  // Removes the supported tags (b, i, size, color, material, quad).
  static std::string StripRichText(const std::string& s);

 private:
  std::string text_;
};

// Limits raycasts (and drawing) of its descendants to its rectangle.
class Mask : public Behaviour {
  KELVOR_TYPE(Mask, Behaviour)

 public:
  bool showMaskGraphic = true;
  RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
};

// The same for a rectangle without a graphic.
class RectMask2D : public Behaviour {
  KELVOR_TYPE(RectMask2D, Behaviour)

 public:
  glm::vec4 padding{0.0f};  // left, bottom, right, top (shrinks the area)
  RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
};

}  // namespace engine::ui
