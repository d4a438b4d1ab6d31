#pragma once
// The colour picker: a hue strip and a saturation-brightness square kept in
// sync with six number fields (hue 0..maxH, saturation and brightness 0..100,
// red, green and blue 0..maxRgb), the hue arrow, the square's dot and a
// preview image; it can also read the screen pixel under the pointer.
// ColorValue is a colour with its text form, ColorShow mirrors a text's
// colour as numbers, ColorTexturePicker only holds settings.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/media/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

using Color32 = glm::u8vec4;

struct ColorValue {
  Color32 color{255, 255, 255, 255};
  std::string value;
  void SetColor(const Color32& targetColor);
};

class ColorSlot : public engine::Behaviour {
  KELVOR_TYPE(ColorSlot, engine::Behaviour)

 public:
  int maxH = 359;
  int maxRgb = 255;
  engine::Ref<engine::ui::InputField> hInputField;
  glm::vec3 hArrowBeginPositon{0.0f}, hArrowEndPosition{0.0f};
  engine::Ref<engine::RectTransform> hArrowTransform;
  glm::vec3 svDotBeginPositon{0.0f}, svDotEndPosition{0.0f};
  engine::Ref<engine::RectTransform> svDotTransform;
  engine::Ref<engine::ui::InputField> sInputField, vInputField, rInputField, gInputField, bInputField;
  bool inChangeSlotFlag = false;
  bool inChangeColorFlag = false;
  engine::Ref<engine::ui::Image> ColorImage;
  std::shared_ptr<engine::Texture2D> colorTexture, slotTexture;
  engine::Ref<engine::ui::RawImage> colorTextureImage, slotTextureImage;

  // --- the six values (writing one builds a new colour)
  int h() const { return h_; }
  void h(int value);
  int s() const { return s_; }
  void s(int value);
  int v() const { return v_; }
  void v(int value);
  int r() const { return r_; }
  void r(int value);
  int g() const { return g_; }
  void g(int value);
  int b() const { return b_; }
  void b(int value);

  void SetH(engine::ui::InputField* field) { h(GetIntValue(field, h_)); }
  void SetS(engine::ui::InputField* field) { s(GetIntValue(field, s_)); }
  void SetV(engine::ui::InputField* field) { v(GetIntValue(field, v_)); }
  void SetR(engine::ui::InputField* field) { r(GetIntValue(field, r_)); }
  void SetG(engine::ui::InputField* field) { g(GetIntValue(field, g_)); }
  void SetB(engine::ui::InputField* field) { b(GetIntValue(field, b_)); }
  // The field's text as a whole number 0..maxRgb (also for the hue): the
  // default without a field or for a text that is no number, 0 when empty.
  int GetIntValue(const engine::ui::InputField* field, int defaultValue) const;
  int GetIntValue(const std::string& text, int defaultValue) const;
  void SetIntValue(engine::ui::InputField* field, int value);
  void UpdateInputField();

  const Color32& ColorValue() const { return color_; }
  void ColorValue(const Color32& c);
  Color32 SetColorValue(const Color32& newColorValue, bool updateDotTransform, bool updateColorTextureFlag);

  // --- conversions
  std::array<float, 3> rgb2hsb(int rgbR, int rgbG, int rgbB) const;
  std::array<int, 3> hsb2rgb(float hue, float sat, float bri) const;
  Color32 HSB2Color32(float hue, float sat, float bri) const;
  Color32 HSB2Color32(int hue, int sat, int bri) const;
  static Color32 RGB2Color32(int rgbR, int rgbG, int rgbB);

  // --- textures
  void GetColorTexture();
  void GetSlotTexture();
  void SetSlotTextureIndex(int index, const Color32& color);

  // --- dragging
  void OnUpdateHueColorTransform();
  void OnUpdateColorTransform();
  static void CheckRectTransformPosition(engine::RectTransform* targetTransform, const glm::vec3& targetWorldPosition,
                                         const glm::vec3& beginLimit, const glm::vec3& endLimit);
  // Drag targets without rectangles (the developer overlay's window): the
  // arrow's and the dot's anchored positions, read and written through these.
  glm::vec2 arrowPosition() const;
  glm::vec2 dotPosition() const;
  void arrowPosition(const glm::vec2& p);
  void dotPosition(const glm::vec2& p);

  // --- screen pick: reads the screen at the end of the frame and reports the
  // pixel under the pointer (nothing when the screen cannot be read).
  void GetPixelColor(std::function<void(Color32)> callback);
  void PickColorResult(Color32 result) {}
  // The 32-bit colour of a float colour: each channel clamped to 0..1, times
  // 255, rounded to the nearest integer with halves to even.
  static Color32 ToColor32(const glm::vec4& c);

  void Start() override;
  void Update() override;

 private:
  void moveMarkers();
  int h_ = 0, s_ = 0, v_ = 0, r_ = 0, g_ = 0, b_ = 0;
  Color32 color_{0, 0, 0, 0};
  glm::vec2 arrow_{0.0f}, dot_{0.0f};
};

class ColorShow : public engine::Behaviour {
  KELVOR_TYPE(ColorShow, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Text> targetText;
  Color32 targetColor{0, 0, 0, 0};
  ::ColorValue currentMax;
  void Update() override;
};

class ColorTexturePicker : public engine::Behaviour {
  KELVOR_TYPE(ColorTexturePicker, engine::Behaviour)

 public:
  enum class ChanelMask : int { R = 0, G = 1, B = 2, A = 3, Hue = 4, Saturation = 5, Value = 6 };
  std::string sourceTexture;
  ChanelMask targetMask = ChanelMask::R;
};
