/*
 * Drives the animations in two ways. The tween components share one pattern: StartTween kills the
 * running tween, writes the start value at once so that it shows during the delay, then builds a
 * tween and gives it the shared settings through Common. Transform tweens are keyed to the item
 * they move, colour and text tweens to their own component, and EndTween must use the same key.
 * The colour stepper and the marquee have no tween and advance a little in each Update.
 */
#include "services/ui/UITweenAnimations.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"

namespace {
// A template because the animation classes share field names but no base class holding them.
// SetUpdate(true) selects unscaled time.
template <class C>
engine::Tween& Common(engine::Tween& t, const C& c) {
  t.SetDelay(c.delay).SetLoops(c.loopCount, c.loopType).SetEase(c.easeType).SetUpdate(true);
  return t;
}

// Byte length of the first n code points of a UTF-8 text.
size_t PrefixBytes(const std::string& s, long n) {
  size_t i = 0;
  for (long k = 0; k < n && i < s.size(); ++k) {
    // Steps over a lead byte, then over its continuation bytes (10xxxxxx), so a character is never
    // cut: for "né!" n = 2 gives 3 bytes. An n past the end gives the whole text, and 0 or less
    // gives none.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}
}  // namespace

// ------------------------------------------------------------ transform tweens

void AnchorPositionAnimation::StartTween() {
  // The kill looks at the current item, so call EndTween before assigning another one; afterwards
  // the old item's tween can't be reached from here.
  EndTween();
  engine::RectTransform* t = item.get();
  if (!t) return;
  t->anchoredPosition3D(startValue);
  // The lambdas outlive this call, so they hold a Ref and test it each time in case the item is
  // destroyed while the tween runs.
  engine::Ref<engine::RectTransform> ref(t);
  engine::Tween tw = engine::To(
      t, [ref] { return ref ? ref->anchoredPosition3D() : glm::vec3(0.0f); },
      [ref](const glm::vec3& v) {
        if (ref) ref->anchoredPosition3D(v);
      },
      endValue, duration);
  Common(tw, *this);
}
void AnchorPositionAnimation::EndTween() {
  if (item) engine::Tweens::Kill(item.get());
}

void RotationAnimation::StartTween() {
  EndTween();
  engine::RectTransform* t = item.get();
  if (!t) return;
  t->localEulerAngles(startValue);
  engine::Tween tw = engine::TweenLocalRotation(t, endValue, duration, rotateMode);
  Common(tw, *this);
}
void RotationAnimation::EndTween() {
  if (item) engine::Tweens::Kill(item.get());
}

void ScaleAnimation::StartTween() {
  EndTween();
  engine::RectTransform* t = item.get();
  if (!t) return;
  t->localScale(startValue);
  engine::Tween tw = engine::TweenLocalScale(t, endValue, duration);
  Common(tw, *this);
}
void ScaleAnimation::EndTween() {
  if (item) engine::Tweens::Kill(item.get());
}

// ------------------------------------------------------------ value tweens

void ColorAnimation::StartTween() {
  // No check of item here: the tween moves currentValue regardless and FreshColor skips painting
  // while item is empty, so an item assigned later is picked up.
  EndTween();
  currentValue = startValue;
  FreshColor();
  engine::Ref<ColorAnimation> self(this);
  engine::Tween tw = engine::To(
      this, [self] { return self ? self->currentValue : 0.0f; },
      [self](float v) {
        if (!self) return;
        self->currentValue = v;
        self->FreshColor();
      },
      endValue, duration);
  Common(tw, *this).SetId(this);
}
void ColorAnimation::EndTween() { engine::Tweens::Kill(this); }
void ColorAnimation::FreshColor() {
  if (item) item->color(engine::Color(colorGradient.Evaluate(currentValue)));
}

void TextAnimation::StartTween() {
  EndTween();
  currentLength = startValue;
  FreshText();
  engine::Ref<TextAnimation> self(this);
  engine::Tween tw = engine::To(
      this, [self] { return self ? self->currentLength : 0.0f; },
      [self](float v) {
        if (!self) return;
        self->currentLength = v;
        self->FreshText();
      },
      endValue, duration);
  Common(tw, *this).SetId(this);
}
void TextAnimation::EndTween() { engine::Tweens::Kill(this); }
void TextAnimation::FreshText() {
  if (!item) return;
  // Truncation shows a character only once the value reaches its whole number: 2.9 still shows
  // two. For the full text endValue must be at least the number of code points in tipInfo.
  const long n = std::max(0L, static_cast<long>(std::trunc(currentLength)));
  item->text(tipInfo.substr(0, PrefixBytes(tipInfo, n)));
}

// ------------------------------------------------------------ colour stepper

void ColorImageAnimation::CheckChangeColor() {
  if (colors.empty() || !item) return;
  if (timeIntervalLeft > 0.0f) timeIntervalLeft -= engine::Time::unscaledDeltaTime();
  if (timeIntervalLeft <= 0.0f) {
    // The overshoot is dropped, so at most one colour passes per frame: with an interval of 1 and
    // frames of 0.3 the change comes on the fourth frame, at 1.2. Since Start leaves the time at 0
    // and the index begins at -1, the first Update shows colors[0].
    timeIntervalLeft = timeInterval;
    nowColorIndex = (nowColorIndex + 1) % static_cast<int>(colors.size());
    item->color(colors[nowColorIndex]);
  }
}

// ------------------------------------------------------------ marquee

void ContentScrollAnimation::CheckTextFontSize() {
  if (!content) return;
  // The Text is looked up again only when content changes, as this runs on each reconfiguration.
  if (preCheckContent.get() != content.get()) {
    preCheckContent = content;
    preCheckContentText = content->gameObject()->GetComponent<engine::ui::Text>();
  }
  engine::ui::Text* t = preCheckContentText.get();
  if (!t || t->resizeTextForBestFit || !isHorizontal) return;
  const float limit = content->rect().height * maxDefaultFontSizeRatio;
  // Only ever lowers the size: a height of 40 gives a limit of 35.6, so a font of 50 becomes 35
  // and one of 30 stays.
  if (t->fontSize > limit) t->fontSize = static_cast<int>(limit);
}

// Measures both rectangles and derives the axis, sign and range that Update works with. Update
// calls it again only when a size changes, so call it after changing direction or addtionOffset,
// or after setting a missing showArea or content. moveSpeed and ignoreTimeScale are read each
// frame and need no call.
void ContentScrollAnimation::UpdateMoveConfig() {
  if (!showArea || !content) return;
  const int d = static_cast<int>(direction);
  // Relies on the enum's numbers: the two horizontal directions are 0 and 1. It must be set before
  // CheckTextFontSize, which reads it.
  isHorizontal = d < 2;
  moveDirectonSign = (direction == Direction::LeftToRight || direction == Direction::BottomToTop) ? 1 : -1;
  showAreaSize = showArea->rect().size();
  contentSize = content->rect().size();
  CheckTextFontSize();
  content->pivot(glm::vec2(centerPivot));
  content->SetSizeWithCurrentAnchors(0, contentSize.x);
  content->SetSizeWithCurrentAnchors(1, contentSize.y);
  readyToMove = true;
  const int axis = isHorizontal ? 0 : 1;
  // At this distance between centres the content is just out of sight: a window of 400 and a text
  // of 200 give 300, where the text's near edge is at 200, the window's edge. The centred pivot
  // makes the range symmetric.
  const float r = (showAreaSize[axis] + contentSize[axis]) * 0.5f + addtionOffset;
  moveRange = {-r, r};
}

void ContentScrollAnimation::MoveStep(float& x) const {
  const float dt = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  x += moveSpeed * moveDirectonSign * dt;
  const float l = moveRange.y - moveRange.x;
  // Guards the divisions below; an empty or negative range moves on without wrapping.
  if (l <= 0.0f) return;
  // Shifts by whole ranges, which keeps the overshoot and copes with a long frame: in -300..300,
  // 310 becomes -290 and 1000 becomes -200.
  if (x > moveRange.y) x -= l * std::ceil((x - moveRange.y) / l);
  else if (x < moveRange.x) x += l * std::ceil((moveRange.x - x) / l);
}

void ContentScrollAnimation::Update() {
  if (!readyToMove || !showArea || !content) return;
  auto changed = [](glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    // Compares the squared distance, so sizes closer than 0.00001 count as equal and rounding
    // doesn't trigger a new configuration.
    return d.x * d.x + d.y * d.y >= 1e-10f;
  };
  if (changed(showArea->rect().size(), showAreaSize) || changed(content->rect().size(), contentSize)) UpdateMoveConfig();
  // Read back from the content each frame, so a move made elsewhere is kept, as is the position on
  // the other axis.
  nowContentPosition = content->anchoredPosition();
  MoveStep(isHorizontal ? nowContentPosition.x : nowContentPosition.y);
  content->anchoredPosition(nowContentPosition);
}

// ------------------------------------------------------------ registration

namespace {
// The constant exists for its initialiser, which registers the enum during static initialisation.
[[maybe_unused]] const bool kEnums = [] {
  engine::RegisterEnum<ContentScrollAnimation::Direction>(
      "ContentScrollAnimation.Direction", {{"LeftToRight", ContentScrollAnimation::Direction::LeftToRight},
                                           {"RightToLeft", ContentScrollAnimation::Direction::RightToLeft},
                                           {"BottomToTop", ContentScrollAnimation::Direction::BottomToTop},
                                           {"TopToBottom", ContentScrollAnimation::Direction::TopToBottom}});
  return true;
}();
}  // namespace

// Expects the registration's r in scope and all these members in T, or it won't compile. The last
// statement has no semicolon; the caller supplies it.
#define KELVOR_TWEEN_COMMON(T)                                                                            \
  r.Field("delay", &T::delay).Field("duration", &T::duration).Field("item", &T::item)                     \
      .Field("startValue", &T::startValue).Field("endValue", &T::endValue).Field("easeType", &T::easeType) \
      .Field("loopCount", &T::loopCount).Field("loopType", &T::loopType);                                 \
  r.Method("StartTween", &T::StartTween).Method("EndTween", &T::EndTween)

KELVOR_REGISTER(AnchorPositionAnimation) { KELVOR_TWEEN_COMMON(AnchorPositionAnimation); }
KELVOR_REGISTER(RotationAnimation) {
  KELVOR_TWEEN_COMMON(RotationAnimation);
  r.Field("rotateMode", &RotationAnimation::rotateMode);
}
KELVOR_REGISTER(ScaleAnimation) { KELVOR_TWEEN_COMMON(ScaleAnimation); }
KELVOR_REGISTER(ColorAnimation) {
  KELVOR_TWEEN_COMMON(ColorAnimation);
  r.Field("currentValue", &ColorAnimation::currentValue).Field("colorGradient", &ColorAnimation::colorGradient);
}
// A currentLength set on the scene object doesn't last: StartTween overwrites it with startValue.
KELVOR_REGISTER(TextAnimation) {
  KELVOR_TWEEN_COMMON(TextAnimation);
  r.Field("tipInfo", &TextAnimation::tipInfo).Field("currentLength", &TextAnimation::currentLength);
}
KELVOR_REGISTER(ColorImageAnimation) {
  r.Field("item", &ColorImageAnimation::item)
      .Field("timeInterval", &ColorImageAnimation::timeInterval)
      .Field("nowColorIndex", &ColorImageAnimation::nowColorIndex)
      .Field("colors", &ColorImageAnimation::colors);
}
KELVOR_REGISTER(ContentScrollAnimation) {
  r.Field("showArea", &ContentScrollAnimation::showArea)
      .Field("content", &ContentScrollAnimation::content)
      .Field("direction", &ContentScrollAnimation::direction)
      .Field("addtionOffset", &ContentScrollAnimation::addtionOffset)
      .Field("ignoreTimeScale", &ContentScrollAnimation::ignoreTimeScale)
      .Field("moveSpeed", &ContentScrollAnimation::moveSpeed);
  r.Method("UpdateMoveConfig", &ContentScrollAnimation::UpdateMoveConfig);
}
