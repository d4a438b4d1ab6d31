/*
 * Scrolls one content rectangle by changing its anchored position. Drag, wheel and scrollbar input
 * move it directly; LateUpdate measures speed during a drag and afterwards applies inertia and the
 * elastic pull back. notifyIfChanged compares view, content and position with the last snapshot,
 * then updates the scrollbars and raises the event. Input handlers take a first snapshot before
 * moving anything, since a change can be noticed only against one.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
// Visible overshoot for a pull past the edge; it grows ever more slowly and stays below viewSize.
// A pull of 100 in a view of 500 shows (1 - 1 / 1.11) * 500, about 49.5.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / ((std::abs(over) * 0.55f / viewSize) + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Critically damped spring step; e approximates exp(-x), and velocity carries the motion from
// frame to frame.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or passed the target; it then ends exactly there with no speed
  // left.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
  }
  return out;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject()->rectTransform();
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
  RectTransform* v = viewRect();
  if (!v) return {};
  Rect r = v->rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::contentBounds() const {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return {};
  glm::vec3 corners[4];
  c->GetWorldCorners(corners);
  Bounds b;
  // Corners are taken into the view's space, so a scaled or rotated content still gives a box
  // comparable with the view.
  b.min = b.max = glm::vec2(v->InverseTransformPoint(corners[0]));
  for (int i = 1; i < 4; ++i) {
    glm::vec2 p(v->InverseTransformPoint(corners[i]));
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  // Content smaller than the view grows around its pivot to the view's size.
  Bounds vb = viewBounds();
  glm::vec2 pivot = c->pivot();
  // Content 300 high in a view of 500 with pivot y 1 gets its lower edge moved down by 200 and
  // keeps its top, so short content rests at the pivot's side.
  for (int a = 0; a < 2; ++a) {
    float diff = vb.size()[a] - b.size()[a];
    if (diff > 0.0f) {
      b.min[a] -= diff * pivot[a];
      b.max[a] += diff * (1.0f - pivot[a]);
    }
  }
  return b;
}

// The correction that, added after a move by delta, makes the content cover the view again. A
// content minimum 30 inside the view's gives -30. Since contentBounds is at least as large as the
// view, at most one edge per axis can be short; the small tolerance absorbs rounding.
glm::vec2 ScrollRect::calculateOffset(const glm::vec2& delta) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds vb = viewBounds(), cb = contentBounds();
  glm::vec2 mn = cb.min + delta, mx = cb.max + delta;
  bool on[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!on[a]) continue;
    if (mn[a] > vb.min[a] + 1e-3f) offset[a] = vb.min[a] - mn[a];
    else if (mx[a] < vb.max[a] - 1e-3f) offset[a] = vb.max[a] - mx[a];
  }
  return offset;
}

// 0 has the left or bottom edges aligned, 1 the right or top ones. Content 1000 wide in a view of
// 400 with its left edge 150 outside gives 150 / 600 = 0.25.
float ScrollRect::normalizedAlong(int axis) const {
  Bounds vb = viewBounds(), cb = contentBounds();
  float cs = cb.size()[axis], vs = vb.size()[axis];
  // Nothing is hidden, so the division is avoided and the answer is one of the two ends.
  if (cs <= vs + 1e-4f) return vb.min[axis] > cb.min[axis] + 1e-4f ? 1.0f : 0.0f;
  return (vb.min[axis] - cb.min[axis]) / (cs - vs);
}

void ScrollRect::setNormalizedAlong(float v, int axis) {
  RectTransform* c = content.get();
  if (!c || !std::isfinite(v)) return;
  if (!havePrev_) notifyIfChanged();  // remember the state before the move
  Bounds vb = viewBounds(), cb = contentBounds();
  float hidden = cb.size()[axis] - vb.size()[axis];
  // Inverse of normalizedAlong: 0.25 of 600 hidden units puts the content's minimum 150 before the
  // view's. Values outside 0 to 1 are not clamped here.
  float wantMin = vb.min[axis] - v * hidden;
  float delta = wantMin - cb.min[axis];
  if (std::abs(delta) > 0.001f) {
    glm::vec2 ap = c->anchoredPosition();
    ap[axis] += delta;
    c->anchoredPosition(ap);
    velocity_[axis] = 0.0f;
  }
  notifyIfChanged();
}

// Each axis notifies on its own, so a change on both raises the event twice.
void ScrollRect::normalizedPosition(const glm::vec2& v) {
  setNormalizedAlong(v.x, 0);
  setNormalizedAlong(v.y, 1);
}

void ScrollRect::setContentAnchoredPosition(glm::vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  glm::vec2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p != cur) c->anchoredPosition(p);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  if (!havePrev_) notifyIfChanged();
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
  pointerStart_ = local;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
  // Computed from the positions at the drag's start, not by adding up steps, so rounding does not
  // build up and the content returns with the pointer.
  glm::vec2 pos = contentStart_ + (local - pointerStart_);
  glm::vec2 offset = calculateOffset(pos - content->anchoredPosition());
  // This puts the content back at the edge; elastic movement then gives back the damped part of
  // the overshoot.
  pos += offset;
  if (movementType == MovementType::Elastic) {
    Bounds vb = viewBounds();
    if (offset.x != 0.0f) pos.x -= RubberDelta(offset.x, vb.size().x);
    if (offset.y != 0.0f) pos.y -= RubberDelta(offset.y, vb.size().y);
  }
  setContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  if (!havePrev_) notifyIfChanged();
  glm::vec2 d = e.scrollDelta;
  d.y *= -1.0f;
  // A scroller with one axis takes the stronger wheel component, so a sideways wheel also moves a
  // vertical list.
  if (vertical && !horizontal) {
    if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
    d.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::abs(d.y) > std::abs(d.x)) d.x = d.y;
    d.y = 0.0f;
  }
  // Makes the elastic return three times slower in the next LateUpdate.
  scrolling_ = true;
  glm::vec2 pos = content->anchoredPosition() + d * scrollSensitivity;
  if (movementType == MovementType::Clamped) pos += calculateOffset(pos - content->anchoredPosition());
  setContentAnchoredPosition(pos);
}

void ScrollRect::OnEnable() {
  if (Scrollbar* h = horizontalScrollbar.get()) {
    // Remembers which bar got the listener, so OnDisable removes it from that bar even if the
    // field has been reassigned.
    hBound_ = horizontalScrollbar;
    hListener_ = h->onValueChanged.AddListener([this](float v) { horizontalNormalizedPosition(v); });
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    vBound_ = verticalScrollbar;
    vListener_ = v->onValueChanged.AddListener([this](float x) { verticalNormalizedPosition(x); });
  }
  // The next check takes a fresh snapshot and updates the bars without raising the event.
  havePrev_ = false;
}

void ScrollRect::OnDisable() {
  if (Scrollbar* h = hBound_.get()) h->onValueChanged.RemoveListener(hListener_);
  if (Scrollbar* v = vBound_.get()) v->onValueChanged.RemoveListener(vListener_);
  hBound_.reset();
  vBound_.reset();
  dragging_ = false;
  scrolling_ = false;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::updateScrollbars(const glm::vec2& offset) {
  Bounds vb = viewBounds(), cb = contentBounds();
  if (Scrollbar* h = horizontalScrollbar.get()) {
    float cs = cb.size().x;
    // The handle shows the visible share and shrinks on overshoot: view 400, content 1000 and 50
    // past the edge give 0.35 instead of 0.4.
    h->size(cs > 0.0f ? std::clamp((vb.size().x - std::abs(offset.x)) / cs, 0.0f, 1.0f) : 1.0f);
    // Set without notifying, or the bar's listener would move the content again.
    h->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    float cs = cb.size().y;
    v->size(cs > 0.0f ? std::clamp((vb.size().y - std::abs(offset.y)) / cs, 0.0f, 1.0f) : 1.0f);
    v->SetValueWithoutNotify(verticalNormalizedPosition());
  }
}

void ScrollRect::notifyIfChanged() {
  RectTransform* c = content.get();
  if (!c) return;
  Bounds vb = viewBounds(), cb = contentBounds();
  glm::vec2 pos = c->anchoredPosition();
  bool changed = !havePrev_ || pos != prevPosition_ || vb.min != prevView_.min || vb.max != prevView_.max ||
                 cb.min != prevContent_.min || cb.max != prevContent_.max;
  // Stored before the event, so a listener that moves the content is compared with the new state.
  prevPosition_ = pos;
  prevView_ = vb;
  prevContent_ = cb;
  bool first = !havePrev_;
  havePrev_ = true;
  if (!changed) return;
  updateScrollbars(calculateOffset(glm::vec2(0.0f)));
  if (!first) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  glm::vec2 offset = calculateOffset(glm::vec2(0.0f));
  // Position at the last snapshot; OnDrag does not renew an existing one, so the difference below
  // covers the movement since then.
  glm::vec2 before = prevPosition_;
  if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f)) && dt > 0.0f) {
    glm::vec2 pos = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      // An axis past its edge springs back; one within its range glides on.
      if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
        float speed = velocity_[a];
        float smooth = scrolling_ ? elasticity * 3.0f : elasticity;
        pos[a] = SmoothDamp(pos[a], pos[a] + offset[a], speed, smooth, dt);
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        velocity_[a] = speed;
      } else if (inertia) {
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
        pos[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) pos += calculateOffset(pos - c->anchoredPosition());
    setContentAnchoredPosition(pos);
  }
  if (dragging_ && inertia && dt > 0.0f && havePrev_) {
    glm::vec2 nv = (c->anchoredPosition() - before) / dt;
    // Blends a share of the newest speed, one sixth at 60 frames per second, so a single jerky
    // frame does not decide the flick.
    velocity_ = velocity_ + (nv - velocity_) * std::min(dt * 10.0f, 1.0f);
  }
  scrolling_ = false;
  notifyIfChanged();
}

}  // namespace engine::ui

using engine::ui::ScrollRect;

namespace {
// The initializer runs the registration during static initialization; the constant itself is not
// read.
[[maybe_unused]] const bool kEnums = [] {
  engine::RegisterEnum<ScrollRect::MovementType>("ScrollRect.MovementType",
                                                 {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                                  {"Elastic", ScrollRect::MovementType::Elastic},
                                                  {"Clamped", ScrollRect::MovementType::Clamped}});
  return true;
}();
}  // namespace

KELVOR_REGISTER_AS(ScrollRect, "ScrollRect") {
  r.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Field("onValueChanged", &ScrollRect::onValueChanged);
  r.Method("StopMovement", &ScrollRect::StopMovement);
}
