/*
 * Turns a current value, a maximum and a target into the parts of a gauge. Init stores the range
 * and then calls FreshInfo, which derives currentPercent and draws text, fill, pole and colour
 * from it. Init has to come before useful FreshInfo calls, because the percentage is divided by
 * maxSlot. Update reads currentPercent every frame and lets ToggleWarning show or hide the
 * warning, so a new value affects the warning without a call of its own.
 */
#include "play/Level/ImageSlot.h"

#include <algorithm>

#include "core/Main.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "ui/Tween/UITween.h"

KELVOR_REGISTER(ImageSlot) {
  r.Field("head", &ImageSlot::head)
      .Field("middle", &ImageSlot::middle)
      .Field("trail", &ImageSlot::trail)
      .Field("onlyShowTotal", &ImageSlot::onlyShowTotal)
      .Field("text", &ImageSlot::text)
      .Field("strFormat", &ImageSlot::strFormat)
      .Field("maxSlot", &ImageSlot::maxSlot)
      .Field("targetSlot", &ImageSlot::targetSlot)
      .Field("currentSlot", &ImageSlot::currentSlot)
      .Field("currentImage", &ImageSlot::currentImage)
      .Field("targetImage", &ImageSlot::targetImage)
      .Field("colorChangeImage", &ImageSlot::colorChangeImage)
      .Field("normalColor", &ImageSlot::normalColor)
      .Field("warningColor", &ImageSlot::warningColor)
      .Field("currentPercent", &ImageSlot::currentPercent)
      .Field("targetPoleImage", &ImageSlot::targetPoleImage)
      .Field("currentPoleImage", &ImageSlot::currentPoleImage)
      .Field("targetPoleStartLocalPosition", &ImageSlot::targetPoleStartLocalPosition)
      .Field("targetPoleEndLocalPosition", &ImageSlot::targetPoleEndLocalPosition)
      .Field("warningImage", &ImageSlot::warningImage)
      .Field("warningTimeLeft", &ImageSlot::warningTimeLeft)
      .Field("warningTween", &ImageSlot::warningTween)
      .Field("warningFillValue", &ImageSlot::warningFillValue);
  r.Method("FreshInfo", &ImageSlot::FreshInfo);
}

std::string ImageSlot::FormatValue(float v) const { return engine::ToString(v, strFormat); }

// The fill is measured against maxSlot but the text shows targetSlot. With the default strings, a
// value of 5, a maximum of 10 and a target of 8 give the text "5/8t" and a fill of 0.5. Parts that
// are not set are skipped.
void ImageSlot::FreshInfo(float currentValue) {
  currentSlot = currentValue;
  // A gauge without a range shows an empty fraction rather than a NaN.
  currentPercent = maxSlot > 0.0f ? std::clamp(currentValue / maxSlot, 0.0f, 1.0f) : 0.0f;
  if (engine::ui::Text* t = text.get()) {
    if (onlyShowTotal)
      t->text(FormatValue(targetSlot) + trail);
    else
      t->text(head + FormatValue(currentValue) + middle + FormatValue(targetSlot) + trail);
  }
  if (currentImage) currentImage->fillAmount(currentPercent);
  if (currentPoleImage)
    currentPoleImage->transform()->localPosition(
        targetPoleStartLocalPosition + (targetPoleEndLocalPosition - targetPoleStartLocalPosition) * currentPercent);
  // Linear blend: normalColor at 0, warningColor at 1, halfway between them at 0.5.
  if (colorChangeImage) colorChangeImage->color(engine::Color(normalColor + (warningColor - normalColor) * currentPercent));
}

// Starts the gauge again from zero. The fields must be set before FreshInfo runs, since it reads
// both maxSlot and targetSlot.
void ImageSlot::Init(float max, float target) {
  currentSlot = 0.0f;
  maxSlot = max;
  targetSlot = target;
  FreshInfo(0.0f);
  const float f = max > 0.0f ? target / max : 0.0f;
  if (targetImage)
    targetImage->fillAmount(f);
  else
    engine::Debug::LogError("ImageSlot \"" + gameObject()->name() + "\": no target image to fill", this);
  if (currentPoleImage)
    currentPoleImage->transform()->localPosition(targetPoleStartLocalPosition +
                                                 (targetPoleEndLocalPosition - targetPoleStartLocalPosition) *
                                                     std::clamp(f, 0.0f, 1.0f));
}

void ImageSlot::Start() {
  Main* m = Main::Sington();
  if (!m || m->GetUserData()->nowlevel() != 2) warningTimeLeft = 0.2f;
}

void ImageSlot::Update() {
  // Both ends of the range count. The default range of 2 to 2 is never met, because currentPercent
  // is at most 1.
  ToggleWarning(warningFillValue.x <= currentPercent && currentPercent <= warningFillValue.y);
}

// Hides by scale, not by deactivating, and writes the scale only when it differs. The delay runs
// down only while the warning is on and is not refilled here, so leaving the range pauses it and
// the tween is started at most once per delay.
void ImageSlot::ToggleWarning(bool warnFlag) {
  engine::ui::Image* w = warningImage.get();
  if (!w) return;
  engine::Transform* t = w->transform();
  if (!warnFlag) {
    if (t->localScale() != glm::vec3(0.0f)) t->localScale(glm::vec3(0.0f));
    return;
  }
  if (t->localScale() != glm::vec3(1.0f)) t->localScale(glm::vec3(1.0f));
  if (warningTimeLeft > 0.0f) {
    warningTimeLeft -= engine::Time::deltaTime();
    if (warningTimeLeft <= 0.0f && warningTween && !warningTween->isTweening) warningTween->Show();
  }
}

