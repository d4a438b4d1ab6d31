/*
 * Moves fill images and progress bars toward their values and writes the matching numbers as text.
 * PropertyDisplayer writes the raw value into a text and hands value / fullValue to a ProcessBar,
 * so fullValue must be right before Fill is called. ProcessBar::Fill rounds that to a multiple of
 * unit and stores it as targetProcess; FreshProcess, run by Fill and again by Update, brings
 * currentProces closer, and ShowProcess applies it to whichever indicators are set. FillImage and
 * FillLerp work on a single image without that chain.
 */
#include "ui/Kit/Gauges.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

using engine::Debug;

// ---------------------------------------------------------------- fill image

void FillImage::ChangeValue(float _value) {
  if (maskImage) {
    maskImage->fillAmount(offsetMul * _value);
  } else if (!warned_) {
    warned_ = true;
    Debug::LogError("FillImage on " + gameObject()->name() + ": no image to fill", this);
  }
}

// Editing helper: both references are taken from this object and become null if the component is
// absent.
void FillImage::Reset() {
  mask = GetComponent<engine::ui::Mask>();
  maskImage = GetComponent<engine::ui::Image>();
}

void FillLerp::Update() {
  if (!image) return;
  // The share of the remaining distance covered this frame. With changeSpeed 5 and a frame of 0.02
  // s it is 0.1, so a fill going from 0 to 1 reaches 0.1 and then 0.19. The upper limit of 1 keeps
  // a long frame from overshooting.
  float t = std::clamp(changeSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
  float f = image->fillAmount();
  image->fillAmount(f + (targetValue - f) * t);
}

// ---------------------------------------------------------------- progress bar

void ProcessBar::Fill(float value) {
  // NaN would pass through the clamp below and has no defined conversion to an integer, so the old
  // target is kept.
  if (!std::isfinite(value)) {
    Debug::LogError("ProcessBar on " + gameObject()->name() + ": progress " + engine::FormatArg(value).ToString() +
                        " is not a number; kept " + engine::FormatArg(targetProcess).ToString(),
                    this);
    return;
  }
  // Guards the division; the corrected unit stays in the field for later calls.
  if (unit <= 0.0f) unit = 0.001f;
  // With unit 0.05 a value of 0.33 gives 6.6, rounds to 7 and becomes a target of 0.35. A half
  // such as 2.5 goes to 2.
  float steps = std::nearbyint(value / unit);  // halves to the even step
  // INT_MAX as a float rounds up to 2147483648, which no longer fits an int32_t. Subtracting 128
  // gives 2147483520, the largest float below it, so the cast stays in range even if the division
  // overflowed.
  steps = std::clamp(steps, static_cast<float>(INT_MIN), static_cast<float>(INT_MAX) - 128.0f);
  targetProcess = unit * static_cast<float>(static_cast<int32_t>(steps));
  FreshProcess();
}

void ProcessBar::FreshProcess() {
  // A negative currentProces means there is no position to move from, so the bar jumps to its
  // target, as it does without tweening or outside play.
  if (currentProces < 0.0f || withoutTween || !engine::Application::isPlaying()) {
    currentProces = targetProcess;
  } else {
    // Unscaled time keeps the bar moving while the game's time scale is 0. With speed 2 and a
    // frame of 0.016 s the step is 0.032: from 0.5 toward 0.8, the linear way reaches 0.532, while
    // useLerp covers that share of the 0.3 left and reaches 0.5096.
    float step = tweenMoveSpeed * engine::Time::unscaledDeltaTime();
    float diff = targetProcess - currentProces;
    if (useLerp) {
      currentProces += diff * std::clamp(step, 0.0f, 1.0f);
    } else if (step >= std::fabs(diff)) {
      // Landing exactly on the target stops the bar from swinging around it by one step.
      currentProces = targetProcess;
    } else {
      currentProces += diff >= 0.0f ? step : -step;
    }
  }
  ShowProcess(currentProces);
}

void ProcessBar::ShowProcess(float value) {
  if (slotImage) slotImage->fillAmount(value);
  // The slot image receives the raw value, the other indicators the limited one, so 1.2 leaves
  // them at their end state.
  float v = std::clamp(value, 0.0f, 1.0f);
  if (positionIndicator) positionIndicator->localPosition(startPosition + (endPosition - startPosition) * v);
  // Angles are blended per axis as plain numbers: from 350 to 10 the midpoint is 180, not 0.
  if (rotationIndicator) rotationIndicator->localEulerAngles(startEuler + (endEuler - startEuler) * v);
  if (scaleIndicator) scaleIndicator->localScale(startScale + (endScale - startScale) * v);
  if (canvasGroupAlphaIndication)
    canvasGroupAlphaIndication->alpha(alphaValues.x + (alphaValues.y - alphaValues.x) * v);
  if (colorIndication) colorIndication->color(startColor + (endColor - startColor) * v);
}

void ProcessBar::Fill(ProcessBar* bar, float value) {
  if (engine::IsAlive(bar)) bar->Fill(value);
}

void ProcessBar::Fill(const std::vector<engine::Ref<ProcessBar>>& bars, float value) {
  for (auto& b : bars)
    if (b) b->Fill(value);
}

void ProcessBar::Update() {
  // Only a bar without tweening rests here; a tweened one is applied again each frame even at its
  // target. A targetProcess changed directly is picked up by the next Update.
  if (withoutTween && currentProces == targetProcess) return;
  FreshProcess();
}

// ---------------------------------------------------------------- property display

bool PropertyDisplayer::RequireIntFormat(const std::string& valueFormat) {
  // A d anywhere in the format counts, also inside literal text.
  return valueFormat.find_first_of("Dd") != std::string::npos;
}

std::string PropertyDisplayer::ValueToStringWithFormatCheck(float value, const std::string& valueFormat) {
  if (valueFormat.empty()) return engine::FormatArg(value).ToString();
  if (RequireIntFormat(valueFormat)) {
    // Cuts toward zero, so 7.9 becomes 7 and -7.9 becomes -7. NaN and infinities become 0, and the
    // limits keep the cast within int32_t.
    float t = std::trunc(value);
    int32_t i = std::isfinite(t) ? static_cast<int32_t>(std::clamp(t, -2147483648.0f, 2147483520.0f)) : 0;
    return engine::FormatArg(i).ToString(valueFormat);
  }
  return engine::FormatArg(value).ToString(valueFormat);
}

// Each "{0}" is replaced by fullValue in the same format as the value: if that reads 100, "/{0}"
// becomes "/100". Text without the mark is returned as it is.
std::string PropertyDisplayer::trailStr() const {
  auto p = _trailStr.find("{0}");
  if (p == std::string::npos) return _trailStr;
  std::string out = _trailStr;
  std::string full = ValueToStringWithFormatCheck(fullValue, valueStringForamt);
  while (p != std::string::npos) {
    out.replace(p, 3, full);
    // The search goes on behind the inserted text, so that text is never expanded itself and the
    // loop ends.
    p = out.find("{0}", p + full.size());
  }
  return out;
}

void PropertyDisplayer::FillInfoValue(engine::ui::Text* text, float value) {
  if (engine::IsAlive(text)) text->text(headerStr + ValueToStringWithFormatCheck(value, valueStringForamt) + trailStr());
}

void PropertyDisplayer::Fill(ProcessBar* bar, float value) {
  if (engine::IsAlive(bar)) bar->Fill(value);
}

float PropertyDisplayer::Ratio(float value) const {
  // A full value of 0 has no ratio: the bar shows empty rather than a
  // division by zero.
  if (fullValue == 0.0f) {
    Debug::LogError("PropertyDisplayer on " + gameObject()->name() + ": full value 0, bars shown empty", this);
    return 0.0f;
  }
  // Not limited: 30 of 120 gives 0.25, and a value above fullValue gives more than 1.
  return value / fullValue;
}

// Text and bar are independent, and either may be unset. The other forms build on this one and add
// the target and then the maximum.
void PropertyDisplayer::Fill(float currentValue) {
  FillInfoValue(currentInfoText.get(), currentValue);
  Fill(current.get(), Ratio(currentValue));
}

void PropertyDisplayer::Fill(float currentValue, float targetValue) {
  Fill(currentValue);
  FillInfoValue(targetInfoText.get(), targetValue);
  Fill(target.get(), Ratio(targetValue));
}

// maxValue is shown relative to fullValue and does not replace it.
void PropertyDisplayer::Fill(float currentValue, float targetValue, float maxValue) {
  Fill(currentValue, targetValue);
  Fill(max.get(), Ratio(maxValue));
  FillInfoValue(maxInfoText.get(), maxValue);
}

// Only stores the number; texts and bars change at the next Fill.
void PropertyDisplayer::SetFullValue(const List& displays, float value) {
  for (auto& d : displays)
    if (d) d->fullValue = value;
}
// The list forms skip empty or destroyed entries, and each display uses its own fullValue and
// format.
void PropertyDisplayer::Fill(const List& displays, float c) {
  for (auto& d : displays)
    if (d) d->Fill(c);
}
void PropertyDisplayer::Fill(const List& displays, float c, float t) {
  for (auto& d : displays)
    if (d) d->Fill(c, t);
}
void PropertyDisplayer::Fill(const List& displays, float c, float t, float m) {
  for (auto& d : displays)
    if (d) d->Fill(c, t, m);
}

// ---------------------------------------------------------------- registration

KELVOR_REGISTER(FillImage) {
  r.Field("mask", &FillImage::mask)
      .Field("maskImage", &FillImage::maskImage)
      .Field("offsetMul", &FillImage::offsetMul)
      .Field("targetProcess", &FillImage::targetProcess);
  r.Method("ChangeValue", &FillImage::ChangeValue);
}

KELVOR_REGISTER(FillLerp) {
  r.Field("image", &FillLerp::image)
      .Field("targetValue", &FillLerp::targetValue)
      .Field("changeSpeed", &FillLerp::changeSpeed);
}

KELVOR_REGISTER(ProcessBar) {
  using T = ProcessBar;
  r.Field("currentProces", &T::currentProces)
      .Field("targetProcess", &T::targetProcess)
      .Field("withoutTween", &T::withoutTween)
      .Field("useLerp", &T::useLerp)
      .Field("tweenMoveSpeed", &T::tweenMoveSpeed)
      .Field("unit", &T::unit)
      .Field("slotImage", &T::slotImage)
      .Field("positionIndicator", &T::positionIndicator)
      .Field("startPosition", &T::startPosition)
      .Field("endPosition", &T::endPosition)
      .Field("rotationIndicator", &T::rotationIndicator)
      .Field("startEuler", &T::startEuler)
      .Field("endEuler", &T::endEuler)
      .Field("scaleIndicator", &T::scaleIndicator)
      .Field("startScale", &T::startScale)
      .Field("endScale", &T::endScale)
      .Field("colorIndication", &T::colorIndication)
      .Field("startColor", &T::startColor)
      .Field("endColor", &T::endColor)
      .Field("canvasGroupAlphaIndication", &T::canvasGroupAlphaIndication)
      .Field("alphaValues", &T::alphaValues);
  // The cast selects the member form, since Fill also has two static overloads.
  r.Method("Fill", static_cast<void (T::*)(float)>(&T::Fill))
      .Method("FreshProcess", &T::FreshProcess)
      .Method("ShowProcess", &T::ShowProcess);
}

KELVOR_REGISTER(PropertyDisplayer) {
  using T = PropertyDisplayer;
  r.Field("fullValue", &T::fullValue)
      .Field("headerStr", &T::headerStr)
      .Field("valueStringForamt", &T::valueStringForamt)
      .Field("_trailStr", &T::_trailStr)
      .Field("maxInfoText", &T::maxInfoText)
      .Field("max", &T::max)
      .Field("targetInfoText", &T::targetInfoText)
      .Field("target", &T::target)
      .Field("currentInfoText", &T::currentInfoText)
      .Field("current", &T::current);
  // Only the form with one value can be called by name; target and maximum are set from code.
  r.Method("Fill", static_cast<void (T::*)(float)>(&T::Fill));
}
