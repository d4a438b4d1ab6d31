/*
 * Turns an edit of hue, saturation, brightness, red, green or blue into one stored colour and
 * spreads that colour back to the widgets. The setters build a Color32 and pass it to
 * SetColorValue, which has ColorValue store it and derive all six numbers again, then moves the
 * markers or repaints the square if asked, and last refreshes the fields. Dragging runs the other
 * way: pointer to marker position, position to degrees or percent, then the same store. Screen
 * picking stands apart as a coroutine that hands its colour to a callback.
 */
#include "tools/dev/ColorSlot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Coroutine.h"

// Sets the colour and its text together so that the two agree. The casts pass the 8-bit channels
// on as whole numbers; opaque red becomes "255, 0, 0, 255".
void ColorValue::SetColor(const Color32& c) {
  color = c;
  value = engine::Format("{0}, {1}, {2}, {3}", int(c.r), int(c.g), int(c.b), int(c.a));
}

// ------------------------------------------------------------------ values
void ColorSlot::h(int value) { SetColorValue(HSB2Color32(value, s_, v_), false, true); }
// The square's texture depends on the hue alone, so saturation and brightness move the markers
// without repainting it. The hue setter does the reverse: it repaints the square and leaves the
// markers where they are.
void ColorSlot::s(int value) { SetColorValue(HSB2Color32(h_, value, v_), true, false); }
void ColorSlot::v(int value) { SetColorValue(HSB2Color32(h_, s_, value), true, false); }
void ColorSlot::r(int value) { SetColorValue(RGB2Color32(value, g_, b_), true, false); }
void ColorSlot::g(int value) { SetColorValue(RGB2Color32(r_, value, b_), true, false); }
void ColorSlot::b(int value) { SetColorValue(RGB2Color32(r_, g_, value), true, false); }

int ColorSlot::GetIntValue(const engine::ui::InputField* field, int defaultValue) const {
  if (!field) return defaultValue;
  return GetIntValue(field->text(), defaultValue);
}

// Works on the text alone, so "300" gives 255 and "abc" gives defaultValue. The SetH to SetB
// handlers pass the present value as the default, which makes an unreadable entry keep the old
// number.
int ColorSlot::GetIntValue(const std::string& text, int defaultValue) const {
  if (text.empty() || text == "0") return 0;
  auto n = engine::ParseInt(text);
  if (!n) return defaultValue;
  // The cap is maxRgb for every field, the hue's too.
  return std::clamp(*n, 0, maxRgb);
}

void ColorSlot::SetIntValue(engine::ui::InputField* field, int value) {
  if (!field) return;
  std::string t = engine::ToString(value);
  // A field that already shows the number is left untouched, so a refresh of all six writes just
  // the ones that differ.
  if (field->text() != t) field->SetTextWithoutNotify(t);
}

void ColorSlot::UpdateInputField() {
  SetIntValue(hInputField.get(), h_);
  SetIntValue(sInputField.get(), s_);
  SetIntValue(vInputField.get(), v_);
  SetIntValue(rInputField.get(), r_);
  SetIntValue(gInputField.get(), g_);
  SetIntValue(bInputField.get(), b_);
}

// Derives every number from the colour's bytes, not from what a setter was given. The casts cut
// off fractions: grey 128 has brightness 0.502 and is kept as 50.
void ColorSlot::ColorValue(const Color32& c) {
  color_ = c;
  if (ColorImage) ColorImage->color(engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f));
  r_ = c.r;
  g_ = c.g;
  b_ = c.b;
  auto hsb = rgb2hsb(r_, g_, b_);
  h_ = static_cast<int>(hsb[0]);
  s_ = static_cast<int>(hsb[1] * 100.0f);
  v_ = static_cast<int>(hsb[2] * 100.0f);
}

Color32 ColorSlot::SetColorValue(const Color32& c, bool updateDotTransform, bool updateColorTextureFlag) {
  // Has to come first: the markers, the texture and the fields below all read the numbers that
  // this call derives.
  ColorValue(c);
  if (updateDotTransform) moveMarkers();
  if (updateColorTextureFlag) GetColorTexture();
  UpdateInputField();
  return color_;
}

void ColorSlot::moveMarkers() {
  auto clamp01 = [](float x) { return std::clamp(x, 0.0f, 1.0f); };
  // Maps the hue to a fraction of the way from begin to end, so 0 sits on the begin point and maxH
  // on the end point. The dot does the same per axis, with saturation along x and brightness along
  // y.
  const float th = clamp01(static_cast<float>(h_) / static_cast<float>(maxH));
  arrowPosition(glm::vec2(hArrowBeginPositon) + th * glm::vec2(hArrowEndPosition - hArrowBeginPositon));
  const glm::vec2 f(clamp01(s_ / 100.0f), clamp01(v_ / 100.0f));
  dotPosition(glm::vec2(svDotBeginPositon) + f * glm::vec2(svDotEndPosition - svDotBeginPositon));
}

glm::vec2 ColorSlot::arrowPosition() const { return hArrowTransform ? hArrowTransform->anchoredPosition() : arrow_; }
glm::vec2 ColorSlot::dotPosition() const { return svDotTransform ? svDotTransform->anchoredPosition() : dot_; }
void ColorSlot::arrowPosition(const glm::vec2& p) {
  // The position is kept here as well as in the transform, so the getter still has an answer when
  // no transform is assigned.
  arrow_ = p;
  if (hArrowTransform) hArrowTransform->anchoredPosition(p);
}
void ColorSlot::dotPosition(const glm::vec2& p) {
  dot_ = p;
  if (svDotTransform) svDotTransform->anchoredPosition(p);
}

// ------------------------------------------------------------- conversions
std::array<float, 3> ColorSlot::rgb2hsb(int r, int g, int b) const {
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
  float hue = 0.0f;
  // A grey has no hue, and d would be 0 and divide by zero, so the hue stays 0.
  if (mx != mn) {
    const float d = static_cast<float>(mx - mn);
    if (r == mx) {
      // Between red and magenta g - b is negative, and adding 360 brings the hue back into range.
      // For 255, 0, 128 this is 60 * -128 / 255 + 360, about 329.9.
      hue = 60.0f * (g - b) / d + (g < b ? 360.0f : 0.0f);
    } else if (g == mx) {
      hue = 60.0f * (b - r) / d + 120.0f;
    } else {
      hue = 60.0f * (r - g) / d + 240.0f;
    }
  }
  const float sat = mx == 0 ? 0.0f : static_cast<float>(mx - mn) / static_cast<float>(mx);
  return {hue, sat, mx / 255.0f};
}

std::array<int, 3> ColorSlot::hsb2rgb(float hue, float sat, float bri) const {
  // Dividing by 60 splits the circle into six sectors: i picks the sector and f is the place
  // within it. With maxH at 359 the quotient stays below 6. Hue 90 gives 1.5, so i is 1 and f is
  // 0.5; at full saturation and brightness the result is 127, 255, 0.
  hue = std::clamp(hue, 0.0f, static_cast<float>(maxH)) / 60.0f;
  const int i = static_cast<int>(std::fmod(hue, 6.0f));
  const float f = hue - static_cast<float>(i);
  sat = std::clamp(sat, 0.0f, 1.0f);
  bri = std::clamp(bri, 0.0f, 1.0f);
  const float p = bri * (1 - sat), q = bri * (1 - sat * f), t = bri * (1 - sat * (1 - f));
  float rr = bri, gg = t, bb = p;
  switch (i) {
    case 0: rr = bri, gg = t, bb = p; break;
    case 1: rr = q, gg = bri, bb = p; break;
    case 2: rr = p, gg = bri, bb = t; break;
    case 3: rr = p, gg = q, bb = bri; break;
    case 4: rr = t, gg = p, bb = bri; break;
    default: rr = bri, gg = p, bb = q; break;
  }
  // Cuts off the fraction where ToColor32 rounds, so 0.5 becomes 127 here and 128 there.
  auto ch = [](float x) { return static_cast<int>(static_cast<double>(x) * 255.0); };
  return {ch(rr), ch(gg), ch(bb)};
}

Color32 ColorSlot::HSB2Color32(float hue, float sat, float bri) const {
  auto c = hsb2rgb(hue, sat, bri);
  return RGB2Color32(c[0], c[1], c[2]);
}
// Takes saturation and brightness as percentages, while the float overload expects 0..1; the
// argument types decide which one runs.
Color32 ColorSlot::HSB2Color32(int hue, int sat, int bri) const {
  return HSB2Color32(static_cast<float>(hue), sat / 100.0f, bri / 100.0f);
}
Color32 ColorSlot::RGB2Color32(int r, int g, int b) {
  // Masking keeps the low eight bits and does not clamp: 300 becomes 44. Alpha is fixed at 255, so
  // colours built from the six numbers are opaque.
  return Color32(static_cast<uint8_t>(r & 0xff), static_cast<uint8_t>(g & 0xff), static_cast<uint8_t>(b & 0xff), 255);
}

Color32 ColorSlot::ToColor32(const glm::vec4& c) {
  auto ch = [](float x) {
    return static_cast<uint8_t>(engine::RoundHalfEven(static_cast<double>(std::clamp(x, 0.0f, 1.0f) * 255.0f)));
  };
  return Color32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

// ---------------------------------------------------------------- textures
void ColorSlot::GetColorTexture() {
  const int n = maxRgb + 1;
  // The texture is reused while its width still fits maxRgb + 1, since this runs again on each hue
  // change.
  if (!colorTexture || colorTexture->width() != n) colorTexture = std::make_shared<engine::Texture2D>(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Whole-number division snaps both axes to full percents, the same steps that s_ and v_ use.
      // Pixel 128 gives 12800 / 255 = 50, thus 0.5.
      Color32 c = HSB2Color32(static_cast<float>(h_), (i * 100 / maxRgb) / 100.0f, (j * 100 / maxRgb) / 100.0f);
      colorTexture->SetPixel(i, j, glm::vec4(c) / 255.0f);
    }
}

void ColorSlot::GetSlotTexture() {
  // One row for each degree from 0 to maxH, which makes 360 rows by default.
  slotTexture = std::make_shared<engine::Texture2D>(6, maxH + 1);
  for (int y = 0; y <= maxH; ++y) SetSlotTextureIndex(y, HSB2Color32(static_cast<float>(y), 1.0f, 1.0f));
}

void ColorSlot::SetSlotTextureIndex(int index, const Color32& color) {
  if (!slotTexture || index < 0 || index >= slotTexture->height()) return;
  for (int x = 0; x < slotTexture->width(); ++x) slotTexture->SetPixel(x, index, glm::vec4(color) / 255.0f);
}

// ---------------------------------------------------------------- dragging
void ColorSlot::CheckRectTransformPosition(engine::RectTransform* t, const glm::vec3& position,
                                           const glm::vec3& beginLimit, const glm::vec3& endLimit) {
  if (!t) return;
  // The pointer is applied as a world position first and read back as an anchored one, because the
  // limits are in anchored coordinates. Taking min and max per axis lets begin and end lie in
  // either order.
  t->position(position);
  glm::vec2 a = t->anchoredPosition();
  a.x = std::clamp(a.x, std::min(beginLimit.x, endLimit.x), std::max(beginLimit.x, endLimit.x));
  a.y = std::clamp(a.y, std::min(beginLimit.y, endLimit.y), std::max(beginLimit.y, endLimit.y));
  t->anchoredPosition(a);
}

void ColorSlot::OnUpdateHueColorTransform() {
  if (hArrowTransform)
    CheckRectTransformPosition(hArrowTransform.get(), engine::Input::mousePosition(), hArrowBeginPositon,
                               hArrowEndPosition);
  // Without a transform the position last stored through arrowPosition is used. Equal end points
  // would divide by zero and are skipped. With begin 0, end -200 and the arrow at -100, the ratio
  // is 0.5 and the hue 179.
  const float span = hArrowEndPosition.y - hArrowBeginPositon.y;
  if (span == 0.0f) return;
  h(static_cast<int>((arrowPosition().y - hArrowBeginPositon.y) / span * static_cast<float>(maxH)));
}

void ColorSlot::OnUpdateColorTransform() {
  if (svDotTransform)
    CheckRectTransformPosition(svDotTransform.get(), engine::Input::mousePosition(), svDotBeginPositon,
                               svDotEndPosition);
  const glm::vec2 span = glm::vec2(svDotEndPosition - svDotBeginPositon);
  if (span.x == 0.0f || span.y == 0.0f) return;
  const glm::vec2 d = dotPosition();
  const int ss = static_cast<int>((d.x - svDotBeginPositon.x) / span.x * 100.0f);
  const int vv = static_cast<int>((d.y - svDotBeginPositon.y) / span.y * 100.0f);
  // Calls ColorValue directly instead of SetColorValue, so the dot stays where the pointer put it
  // and the texture is not rebuilt during the drag.
  ColorValue(HSB2Color32(static_cast<float>(h_), ss / 100.0f, vv / 100.0f));
  UpdateInputField();
}

// ------------------------------------------------------------- screen pick
namespace {
// The callback is taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the wait.
engine::Coroutine PickAtFrameEnd(std::function<void(Color32)> callback) {
  co_await engine::WaitForEndOfFrame();
  auto screen = engine::Graphics::ReadScreen();
  if (!screen) co_return;
  const glm::vec3 m = engine::Input::mousePosition();
  const int x = static_cast<int>(m.x), y = static_cast<int>(m.y);
  // A pointer outside the screen image ends the pick without a callback, so a caller cannot count
  // on getting an answer.
  if (x < 0 || y < 0 || x >= screen->width() || y >= screen->height()) co_return;
  Color32 c = ColorSlot::ToColor32(screen->GetPixel(x, y));
  if (callback) callback(c);
}
}  // namespace

void ColorSlot::GetPixelColor(std::function<void(Color32)> callback) { StartCoroutine(PickAtFrameEnd(std::move(callback))); }

// --------------------------------------------------------------- lifecycle
void ColorSlot::Start() {
  // The strip depends on maxH alone and is built once here; the square is painted by the next call
  // and again whenever the hue is set.
  GetSlotTexture();
  SetColorValue(color_, true, true);
}

void ColorSlot::Update() {
  // While the flag is set the arrow follows the pointer on every update. The square's handler is
  // not polled here but registered by name below.
  if (inChangeSlotFlag) OnUpdateHueColorTransform();
}

void ColorShow::Update() {
  // Without a text the last targetColor stays, and its text form is still rebuilt on each update.
  if (targetText) targetColor = ColorSlot::ToColor32(targetText->color().vec());
  currentMax.SetColor(targetColor);
}

KELVOR_REGISTER(ColorSlot) {
  // The two generated textures are left out of this list, since Start builds them.
  r.Field("maxH", &ColorSlot::maxH)
      .Field("maxRgb", &ColorSlot::maxRgb)
      .Field("hInputField", &ColorSlot::hInputField)
      .Field("hArrowBeginPositon", &ColorSlot::hArrowBeginPositon)
      .Field("hArrowEndPosition", &ColorSlot::hArrowEndPosition)
      .Field("hArrowTransform", &ColorSlot::hArrowTransform)
      .Field("svDotBeginPositon", &ColorSlot::svDotBeginPositon)
      .Field("svDotEndPosition", &ColorSlot::svDotEndPosition)
      .Field("svDotTransform", &ColorSlot::svDotTransform)
      .Field("sInputField", &ColorSlot::sInputField)
      .Field("vInputField", &ColorSlot::vInputField)
      .Field("rInputField", &ColorSlot::rInputField)
      .Field("gInputField", &ColorSlot::gInputField)
      .Field("bInputField", &ColorSlot::bInputField)
      .Field("inChangeSlotFlag", &ColorSlot::inChangeSlotFlag)
      .Field("inChangeColorFlag", &ColorSlot::inChangeColorFlag)
      .Field("ColorImage", &ColorSlot::ColorImage)
      .Field("colorTextureImage", &ColorSlot::colorTextureImage)
      .Field("slotTextureImage", &ColorSlot::slotTextureImage);
  r.Method("OnUpdateColorTransform", &ColorSlot::OnUpdateColorTransform);
  r.Method("UpdateInputField", &ColorSlot::UpdateInputField);
}
KELVOR_REGISTER(ColorShow) { r.Field("targetText", &ColorShow::targetText); }
KELVOR_REGISTER(ColorTexturePicker) {
  engine::RegisterEnum<ColorTexturePicker::ChanelMask>(
      "ColorTexturePicker.ChanelMask",
      {{"R", ColorTexturePicker::ChanelMask::R}, {"G", ColorTexturePicker::ChanelMask::G},
       {"B", ColorTexturePicker::ChanelMask::B}, {"A", ColorTexturePicker::ChanelMask::A},
       {"Hue", ColorTexturePicker::ChanelMask::Hue}, {"Saturation", ColorTexturePicker::ChanelMask::Saturation},
       {"Value", ColorTexturePicker::ChanelMask::Value}});
  r.Field("sourceTexture", &ColorTexturePicker::sourceTexture).Field("targetMask", &ColorTexturePicker::targetMask);
}
