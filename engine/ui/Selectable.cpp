/*
 * Gives the UI controls their behaviour and registers them with the engine's type registry.
 * Pointer handlers check that the control can react, turn the event into a new value and pass it
 * to the control's own Set. That method drops a value that changes nothing, stores the rest,
 * refreshes the visuals and then raises the change event, unless the caller asked for silence or
 * the object is still being built from scene data. Toggles add one step: their group may switch
 * other members off or refuse the change. Because listeners run inside these calls, state is
 * stored before an event is raised.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/core/detail/ObjectAccess.h"

namespace engine::ui {

namespace {
bool Horizontal(Direction d) { return d == Direction::LeftToRight || d == Direction::RightToLeft; }
bool Reversed(Direction d) { return d == Direction::RightToLeft || d == Direction::TopToBottom; }
// Maps every non-finite input to 0, infinity included. The test is needed because NaN fails each
// comparison in std::clamp and would come back out unchanged.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
// Values read from scene data set no callbacks.
bool Loading(const Component* c) {
  // A component without a game object counts as not loading, so its callbacks do run.
  return c->gameObject() && engine::detail::GameObjectAccess::Building(*c->gameObject());
}

// Sets the anchors on one axis and keeps those of the other, so a horizontal slider leaves the
// vertical layout of its parts alone. Nothing is written when both anchors already match.
void SetAnchorsAlong(RectTransform* rt, int axis, float lo, float hi) {
  glm::vec2 mn = rt->anchorMin(), mx = rt->anchorMax();
  if (mn[axis] == lo && mx[axis] == hi) return;
  mn[axis] = lo;
  mx[axis] = hi;
  rt->anchorMin(mn);
  rt->anchorMax(mx);
}

// Normalised position of a pointer along an axis of a rectangle (0..1).
bool PointerAlong(const RectTransform* rt, const glm::vec2& screen, int axis, float& out) {
  glm::vec2 local;
  if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, local)) return false;
  // The rectangle's own minimum is subtracted because local coordinates need not start at 0. With
  // x running from -50 to 50, a local x of 25 gives (25 + 50) / 100 = 0.75.
  Rect r = rt->rect();
  float size = r.size()[axis];
  // An empty rectangle has no usable position and would divide by zero. On a false return the
  // output is left unset, so callers must check the result first.
  if (size <= 0.0f) return false;
  out = Clamp01((local[axis] - r.min()[axis]) / size);
  return true;
}
}  // namespace

// ---------------------------------------------------------------- Selectable
void Selectable::interactable(bool v) { interactable_ = v; }

// Tests this control's own flag first and asks the canvas groups only when there is a game object
// to start from. Active and enabled state is not part of the answer; callers that need it test
// isActiveAndEnabled as well.
bool Selectable::IsInteractable() const {
  return interactable_ && gameObject() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::Select() {
  if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

// The order of the tests is the priority: disabled beats pressed, and pressed beats highlighted. A
// control held down with the pointer inside therefore gives pressedColor.
Color Selectable::currentTint() const {
  if (!IsInteractable()) return colors.disabledColor;
  if (pointerDown_) return colors.pressedColor;
  if (pointerInside_) return colors.highlightedColor;
  return colors.normalColor;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  Select();
}
// Clears the flag without asking IsInteractable, so a control that was made non-interactable
// during a press does not stay pressed.
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }
// Forgets the pointer state so that a control enabled again later does not start out pressed or
// highlighted. Overrides in derived controls must call this one.
void Selectable::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
}

// ---------------------------------------------------------------- Button
void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}
void Button::OnPointerClick(PointerEventData&) { Press(); }

// ---------------------------------------------------------------- Toggle
void Toggle::group(Ref<ToggleGroup> g) {
  if (group_ == g) return;
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = g;
  if (ToggleGroup* ng = group_.get(); ng && isActiveAndEnabled()) {
    ng->RegisterToggle(this);
    if (isOn_) ng->NotifyToggleOn(this, true);
  }
}

void Toggle::Set(bool v, bool send) {
  if (isOn_ == v) return;
  // Stored before the group is consulted, since AnyTogglesOn reads this flag. When switching on,
  // the other members see this one on and may go off; when switching off, the group must no longer
  // count it.
  isOn_ = v;
  if (ToggleGroup* g = group_.get(); g && isActiveAndEnabled()) {
    if (isOn_) {
      // The others go off first, so their callbacks arrive before this toggle's own. Each of them
      // runs through Set in turn, and its off branch finds this toggle on and lets the change
      // stand.
      g->NotifyToggleOn(this, send);
    } else if (!g->allowSwitchOff && !g->AnyTogglesOn()) {
      isOn_ = true;  // the last toggle of a group without switch-off stays on
      // Leaves before the graphic and the callback, because seen from outside the toggle never
      // changed.
      return;
    }
  }
  showGraphic();
  if (send && !Loading(this)) onValueChanged.Invoke(isOn_);
}

void Toggle::showGraphic() {
  if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  isOn(!isOn_);
}

// Registers with the group but does not switch other members off, even when this toggle is on.
void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.get()) g->RegisterToggle(this);
  showGraphic();
}
void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}
void Toggle::Start() { showGraphic(); }

// ---------------------------------------------------------------- ToggleGroup
void ToggleGroup::RegisterToggle(Toggle* t) {
  RemoveDead(toggles_);
  if (t && std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) toggles_.emplace_back(t);
}
void ToggleGroup::UnregisterToggle(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}
void ToggleGroup::NotifyToggleOn(Toggle* t, bool sendCallback) {
  // Works on a copy because the callbacks may register or unregister toggles, which would
  // invalidate iterators into toggles_. A toggle destroyed on the way yields null from its
  // reference and is skipped.
  auto snapshot = toggles_;
  for (auto& r : snapshot)
    if (Toggle* o = r.get(); o && o != t) o->internalSet(false, sendCallback);
}
bool ToggleGroup::AnyTogglesOn() const {
  for (auto& r : toggles_)
    if (r && r->isOn()) return true;
  return false;
}
// Returns raw pointers in order of registration, so the caller should use them at once and not
// keep them.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (r && r->isOn()) out.push_back(r.get());
  return out;
}
Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto a = ActiveToggles();
  return a.empty() ? nullptr : a.front();
}
void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool keep = allowSwitchOff;
  // Lifted for the duration of the loop; otherwise Toggle::Set would turn the last member straight
  // back on. The previous setting is restored at the end.
  allowSwitchOff = true;
  auto snapshot = toggles_;
  for (auto& r : snapshot)
    if (Toggle* t = r.get()) t->internalSet(false, sendCallback);
  allowSwitchOff = keep;
}
void ToggleGroup::EnsureValidState() {
  RemoveDead(toggles_);
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->isOn(true);
  // Collected after the step above, whose callbacks may have changed the set. With several toggles
  // on, the earliest registered one wins and the rest go off, even when allowSwitchOff is true.
  auto on = ActiveToggles();
  if (on.size() > 1) {
    Toggle* first = on.front();
    for (Toggle* t : on)
      if (t != first) t->isOn(false);
  }
}

// ---------------------------------------------------------------- Slider
float Slider::clampValue(float v) const {
  if (!std::isfinite(v)) v = minValue_;
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}
// Set refreshes the visuals only when the value itself changes, so they are updated again here.
// With value 5 in 0..10, raising the minimum to 5 keeps the value but moves the normalised
// position from 0.5 to 0.
void Slider::minValue(float v) {
  if (!std::isfinite(v)) return;
  minValue_ = v;
  Set(value_, true);
  updateVisuals();
}
void Slider::maxValue(float v) {
  if (!std::isfinite(v)) return;
  maxValue_ = v;
  Set(value_, true);
  updateVisuals();
}
void Slider::wholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
  updateVisuals();
}
// Equal bounds return 0 instead of dividing by zero. A reversed range works too: with minimum 10
// and maximum 0, a value of 7.5 gives -2.5 / -10 = 0.25.
float Slider::normalizedValue() const {
  if (maxValue_ == minValue_) return 0.0f;
  return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}
void Slider::normalizedValue(float v) { value(minValue_ + (maxValue_ - minValue_) * Clamp01(v)); }

// Compares after clamping and rounding, so a drag that stays within one whole number raises no
// repeated events.
void Slider::Set(float v, bool send) {
  float nv = clampValue(v);
  if (nv == value_) return;
  value_ = nv;
  updateVisuals();
  if (send && !Loading(this)) onValueChanged.Invoke(value_);
}

// The fill stretches from the starting edge to the value, while the handle gets both anchors at
// one point. At 0.3 the fill spans 0..0.3, or 0.7..1 when reversed, with the handle at 0.3 or 0.7.
void Slider::updateVisuals() {
  int axis = Horizontal(direction) ? 0 : 1;
  float n = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    if (Reversed(direction)) SetAnchorsAlong(f, axis, 1.0f - n, 1.0f);
    else SetAnchorsAlong(f, axis, 0.0f, n);
  }
  if (RectTransform* h = handleRect.get()) {
    float a = Reversed(direction) ? 1.0f - n : n;
    SetAnchorsAlong(h, axis, a, a);
  }
}

// Measures the pointer against the rectangle the handle moves in, which is its parent; failing
// that, the fill's parent, then the slider itself. The handle's own rectangle would not do, since
// it moves with the value.
void Slider::updateDrag(const PointerEventData& e) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.get()) area = dynamic_cast<RectTransform*>(h->parent());
  if (!area)
    if (RectTransform* f = fillRect.get()) area = dynamic_cast<RectTransform*>(f->parent());
  if (!area) area = rectTransform();
  float n;
  if (!PointerAlong(area, e.position, Horizontal(direction) ? 0 : 1, n)) return;
  normalizedValue(Reversed(direction) ? 1.0f - n : n);
}

// Jumps to the pressed position at once, without waiting for a drag. The base call comes first, so
// the control is marked pressed and selected before value listeners run.
void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) updateDrag(e);
}
void Slider::OnDrag(PointerEventData& e) {
  if (isActiveAndEnabled() && IsInteractable()) updateDrag(e);
}
void Slider::OnEnable() {
  // Assigned directly and not through Set, so bringing the value into range raises no event.
  value_ = clampValue(value_);
  updateVisuals();
}

// ---------------------------------------------------------------- Scrollbar
void Scrollbar::size(float s) {
  size_ = Clamp01(s);
  updateVisuals();
}
void Scrollbar::numberOfSteps(int n) {
  // Set then moves the current value onto the new step grid and raises the event if that changes
  // it.
  numberOfSteps_ = std::clamp(n, 0, 11);
  Set(value_, true);
}
void Scrollbar::Set(float v, bool send) {
  float nv = Clamp01(v);
  // N steps give N positions including both ends, hence N - 1 intervals. With 5 steps, 0.4 becomes
  // round(1.6) / 4 = 0.5. Counts of 0 and 1 mean no snapping, which also avoids dividing by zero.
  if (numberOfSteps_ > 1) nv = std::round(nv * (numberOfSteps_ - 1)) / (numberOfSteps_ - 1);
  if (nv == value_) return;
  value_ = nv;
  updateVisuals();
  if (send && !Loading(this)) onValueChanged.Invoke(value_);
}
void Scrollbar::updateVisuals() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  int axis = Horizontal(direction) ? 0 : 1;
  float steps = numberOfSteps_ > 1 ? 1.0f / numberOfSteps_ : 0.0f;
  float s = std::max(size_, steps);
  float lo = value_ * (1.0f - s);
  if (Reversed(direction)) SetAnchorsAlong(h, axis, 1.0f - lo - s, 1.0f - lo);
  else SetAnchorsAlong(h, axis, lo, lo + s);
}
void Scrollbar::updateDrag(const PointerEventData& e) {
  RectTransform* area = handleRect ? dynamic_cast<RectTransform*>(handleRect->parent()) : nullptr;
  if (!area) area = rectTransform();
  int axis = Horizontal(direction) ? 0 : 1;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
  Rect r = area->rect();
  // Only the part of the track not covered by the handle carries values. At size 1 nothing is left
  // to move along, so the pointer is ignored.
  float track = r.size()[axis] * (1.0f - size_);
  if (track <= 0.0f) return;
  float handle = r.size()[axis] * size_;
  // Half the handle is taken off so that the pointer stands for the handle's middle. On a 100 unit
  // track with size 0.2, a pointer at 50 gives (50 - 10) / 80 = 0.5.
  float v = Clamp01((local[axis] - r.min()[axis] - handle * 0.5f) / track);
  value(Reversed(direction) ? 1.0f - v : v);
}
void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) updateDrag(e);
}
void Scrollbar::OnBeginDrag(PointerEventData& e) {
  if (isActiveAndEnabled() && IsInteractable()) updateDrag(e);
}
void Scrollbar::OnDrag(PointerEventData& e) {
  if (isActiveAndEnabled() && IsInteractable()) updateDrag(e);
}
void Scrollbar::OnEnable() {
  value_ = Clamp01(value_);
  updateVisuals();
}

// ---------------------------------------------------------------- InputField
namespace {
// Reads one UTF-8 code point and moves i past it. The bytes C3 A9 give 3, then (3 << 6) | 0x29 =
// 0xE9. A sequence cut off by the end of the string, or a stray byte, is taken as a single byte,
// so i always advances and loops over the string end. The caller must make sure that i < s.size().
uint32_t DecodeAt(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  if (i + n > s.size()) n = 1;
  uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += n;
  return cp;
}
size_t CountCodePoints(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) DecodeAt(s, i), ++n;
  return n;
}
// Drops continuation bytes (10xxxxxx) from the end until the byte that starts the character is
// gone too, so no partial character remains. An empty string is left as it is.
void PopCodePoint(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

// Judges a character against the text before it: a minus is accepted only at the start and a
// decimal point only once. Standard and Password share the default case, which refuses control
// characters other than newline and tab.
bool InputField::accepts(uint32_t cp, const std::string& cur) const {
  switch (contentType) {
    case ContentType::IntegerNumber:
      return (cp >= '0' && cp <= '9') || (cp == '-' && cur.empty());
    case ContentType::DecimalNumber:
      return (cp >= '0' && cp <= '9') || (cp == '-' && cur.empty()) ||
             (cp == '.' && cur.find('.') == std::string::npos);
    case ContentType::Alphanumeric:
      return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    default:
      return cp >= 0x20 || cp == '\n' || cp == '\t';
  }
}

// Cuts text at the limit in code points, not bytes, so a multi-byte character is never split. The
// content type is not checked here; only typed text passes through accepts.
void InputField::Set(std::string v, bool send) {
  if (characterLimit > 0 && CountCodePoints(v) > static_cast<size_t>(characterLimit)) {
    std::string cut;
    size_t n = 0;
    for (size_t i = 0; i < v.size() && n < static_cast<size_t>(characterLimit); ++n) {
      size_t start = i;
      DecodeAt(v, i);
      cut.append(v, start, i - start);
    }
    v = std::move(cut);
  }
  if (v == text_) return;
  text_ = std::move(v);
  refreshDisplay();
  if (send && !Loading(this)) onValueChanged.Invoke(text_);
}

void InputField::refreshDisplay() {
  // One asterisk per code point, so the mask shows the number of characters and not of bytes.
  if (Text* t = textComponent.get())
    t->text(contentType == ContentType::Password ? std::string(CountCodePoints(text_), '*') : text_);
  if (Graphic* p = placeholder.get()) p->enabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable() || readOnly) return;
  focused_ = true;
  Select();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that ends the edit again returns at the check above
  // and onEndEdit is not raised twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::ProcessText(const std::string& typed) {
  if (!focused_ || readOnly) return;
  // Edits a copy and stores it once, so a batch of typed characters raises at most one
  // onValueChanged.
  std::string cur = text_;
  for (size_t i = 0; i < typed.size();) {
    size_t start = i;
    uint32_t cp = DecodeAt(typed, i);
    if (cp == '\b') {
      PopCodePoint(cur);
      continue;
    }
    if ((cp == '\n' || cp == '\r') && lineType != LineType::MultiLineNewline) {
      // The text is stored before the edit ends, so onEndEdit receives the final version. Whatever
      // follows the line break is dropped: "12a\n3" typed into an empty single-line integer field
      // ends the edit with "12".
      Set(cur, true);
      DeactivateInputField();
      return;
    }
    if (!accepts(cp, cur)) continue;
    if (characterLimit > 0 && CountCodePoints(cur) >= static_cast<size_t>(characterLimit)) continue;
    cur.append(typed, start, i - start);
  }
  Set(cur, true);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnEnable() { refreshDisplay(); }
void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

// ---------------------------------------------------------------- Dropdown
void Dropdown::Set(int v, bool send) {
  int n = static_cast<int>(options.size());
  // An empty list forces 0, since std::clamp needs a valid range and n - 1 would be -1.
  v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  if (send && !Loading(this)) onValueChanged.Invoke(value_);
}
void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}
// Resets the choice directly, so emptying the list raises no onValueChanged.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}
void Dropdown::RefreshShownValue() {
  if (Text* t = captionText.get())
    t->text(value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_] : std::string());
}
void Dropdown::Show() {
  if (isActiveAndEnabled() && IsInteractable()) expanded_ = true;
}
// Closes the list before raising anything, so listeners see it collapsed. onValueChanged comes
// first if the choice changed, then onPicked with the clamped value, which may differ from the
// index passed in.
void Dropdown::Choose(int index) {
  if (!expanded_) return;
  expanded_ = false;
  value(index);
  onPicked.Invoke(value_);
}
void Dropdown::OnPointerClick(PointerEventData&) {
  if (expanded_) Hide();
  else Show();
}
void Dropdown::OnDisable() {
  Selectable::OnDisable();
  expanded_ = false;
}

}  // namespace engine::ui

using namespace engine::ui;

namespace {
// A static initialiser: the lambda runs once as the program loads, and the constant exists only to
// hold its result.
[[maybe_unused]] const bool kEnums = [] {
  engine::RegisterEnum<Transition>("Transition", {{"None", Transition::None}, {"ColorTint", Transition::ColorTint},
                                                  {"SpriteSwap", Transition::SpriteSwap}, {"Animation", Transition::Animation}});
  engine::RegisterEnum<Direction>("Direction", {{"LeftToRight", Direction::LeftToRight}, {"RightToLeft", Direction::RightToLeft},
                                                {"BottomToTop", Direction::BottomToTop}, {"TopToBottom", Direction::TopToBottom}});
  engine::RegisterEnum<Toggle::ToggleTransition>("Toggle.ToggleTransition", {{"None", Toggle::ToggleTransition::None},
                                                                             {"Fade", Toggle::ToggleTransition::Fade}});
  engine::RegisterEnum<InputField::ContentType>("InputField.ContentType",
                                                {{"Standard", InputField::ContentType::Standard},
                                                 {"IntegerNumber", InputField::ContentType::IntegerNumber},
                                                 {"DecimalNumber", InputField::ContentType::DecimalNumber},
                                                 {"Alphanumeric", InputField::ContentType::Alphanumeric},
                                                 {"Password", InputField::ContentType::Password}});
  engine::RegisterEnum<InputField::LineType>("InputField.LineType", {{"SingleLine", InputField::LineType::SingleLine},
                                                                     {"MultiLineSubmit", InputField::LineType::MultiLineSubmit},
                                                                     {"MultiLineNewline", InputField::LineType::MultiLineNewline}});
  return true;
}();
}  // namespace

KELVOR_REGISTER_STRUCT(ColorBlock) {
  r.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
}
KELVOR_REGISTER_AS(Selectable, "Selectable") {
  r.Property("interactable", &Selectable::interactable, &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::colors);
  r.Method("Select", &Selectable::Select);
}
KELVOR_REGISTER_AS(Button, "Button") {
  r.Field("onClick", &Button::onClick);
  r.Method("Press", &Button::Press);
}
KELVOR_REGISTER_AS(Toggle, "Toggle") {
  r.Field("toggleTransition", &Toggle::toggleTransition)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Property("group", &Toggle::group, &Toggle::group)
      .Property("isOn", &Toggle::isOn, &Toggle::isOn);
  r.Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}
KELVOR_REGISTER_AS(ToggleGroup, "ToggleGroup") {
  r.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  r.Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}
KELVOR_REGISTER_AS(Slider, "Slider") {
  // Set clamps to the current bounds, so a value of 50 applied while the maximum is still 1 would
  // end as 1. The bounds are listed ahead of the value.
  r.Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Property("minValue", &Slider::minValue, &Slider::minValue)
      .Property("maxValue", &Slider::maxValue, &Slider::maxValue)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::wholeNumbers)
      .Property("value", &Slider::value, &Slider::value)
      .Field("onValueChanged", &Slider::onValueChanged);
}
KELVOR_REGISTER_AS(Scrollbar, "Scrollbar") {
  r.Field("handleRect", &Scrollbar::handleRect)
      .Field("direction", &Scrollbar::direction)
      .Property("size", &Scrollbar::size, &Scrollbar::size)
      .Property("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::numberOfSteps)
      .Property("value", &Scrollbar::value, &Scrollbar::value)
      .Field("onValueChanged", &Scrollbar::onValueChanged);
}
KELVOR_REGISTER_AS(Dropdown, "Dropdown") {
  // The chosen index is clamped against the options, so one applied to an empty list becomes 0.
  // The options are listed first.
  r.Field("options", &Dropdown::options)
      .Field("captionText", &Dropdown::captionText)
      .Property("value", &Dropdown::value, &Dropdown::value)
      .Field("onValueChanged", &Dropdown::onValueChanged);
  r.Method("RefreshShownValue", &Dropdown::RefreshShownValue);
}
KELVOR_REGISTER_AS(InputField, "InputField") {
  r.Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("contentType", &InputField::contentType)
      .Field("lineType", &InputField::lineType)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("readOnly", &InputField::readOnly)
      .Property("text", &InputField::text, &InputField::text)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit);
  r.Method("ActivateInputField", &InputField::ActivateInputField);
  r.Method("DeactivateInputField", &InputField::DeactivateInputField);
}
