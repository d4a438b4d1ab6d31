/*
 * Keeps a drawn copy of the scrollbar's handle in step with the bar's value, converting between
 * that value and an offset from the bar's centre. Start builds the copies; from then on AdjustRect
 * places the clone from the value while no drag is on, and AdjustScrollValue reads the value back
 * from the clone during one. Pointer events move and clamp the clone and leave the value to
 * Update. OffsetPercent and OffsetValue are inverses, so a change to one needs the same change in
 * the other.
 */
#include "services/ui/ScrollbarAdjust.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Resources.h"
#include "engine/ui/Graphic.h"

namespace {
using Dir = engine::ui::Direction;
constexpr float kNoTravel = 1e-6f;
}  // namespace

void ScrollbarAdjust::Awake() {
  if (!scrollbar) scrollbar = GetComponent<engine::ui::Scrollbar>();
  if (scrollbar) {
    if (!handle) handle = scrollbar->handleRect;
    if (!scrollBarRect) scrollBarRect = scrollbar->gameObject()->rectTransform();
  }
}

bool ScrollbarAdjust::horizontal() const {
  return !scrollbar || scrollbar->direction == Dir::LeftToRight || scrollbar->direction == Dir::RightToLeft;
}
bool ScrollbarAdjust::reversed() const {
  return scrollbar && (scrollbar->direction == Dir::RightToLeft || scrollbar->direction == Dir::TopToBottom);
}
float ScrollbarAdjust::barLength() const {
  if (!scrollBarRect) return 0.0f;
  const engine::Rect r = scrollBarRect->rect();
  return horizontal() ? r.width : r.height;
}

// The clone's offset as a share of the bar's length. The handle can travel only 1 - size of the
// bar: value 0.75 at size 0.2 gives 0.25 * 0.8 = 0.2, which is 40 on a bar 200 long.
float ScrollbarAdjust::OffsetPercent() const {
  if (!scrollbar) return 0.0f;
  return (scrollbar->value() - 0.5f) * (1.0f - scrollbar->size());
}

float ScrollbarAdjust::OffsetValue(float offset, float length) const {
  if (!scrollbar) return 0.0f;
  const float travel = 1.0f - scrollbar->size();
  // Both are divisors below. Past this guard, 40 / 200 / 0.8 + 0.5 gives back the 0.75.
  if (travel <= kNoTravel || std::abs(length) <= kNoTravel) return scrollbar->value();
  return offset / length / travel + 0.5f;
}

float ScrollbarAdjust::MaxOffsetValue() const { return scrollbar ? (1.0f - scrollbar->size()) * 0.5f : 0.0f; }

void ScrollbarAdjust::CloneHandle() {
  if (!handle) return;
  // Disabled before the copies are made, so CopyOf has to enable the image again on each.
  if (auto* img = handle->gameObject()->GetComponent<engine::ui::Image>()) img->enabled(false);
  SetExpandArea();
  SetAnchor();
}

static engine::RectTransform* CopyOf(engine::RectTransform* handle, const char* name) {
  engine::GameObject* copy = engine::Instantiate(handle->gameObject(), handle->parent(), false);
  copy->name(name);
  if (auto* img = copy->GetComponent<engine::ui::Image>()) img->enabled(true);
  return copy->rectTransform();
}

// With both anchors on the parent's centre, anchoredPosition is the offset from that centre and
// sizeDelta is the plain size; the offset arithmetic relies on both.
static void Centre(engine::RectTransform* r) {
  r->anchorMin({0.5f, 0.5f});
  r->anchorMax({0.5f, 0.5f});
  r->pivot({0.5f, 0.5f});
  r->localRotation(glm::quat(1, 0, 0, 0));
  r->localScale(glm::vec3(1.0f));
}

void ScrollbarAdjust::SetExpandArea() {
  if (!handle || !scrollBarRect) return;
  if (!expandArea) {
    expandArea = CopyOf(handle.get(), "ExpandScrollArea");
    if (auto* img = expandArea->gameObject()->GetComponent<engine::ui::Image>()) img->color(engine::Color(1, 1, 1, 0));
  }
  engine::RectTransform* r = expandArea.get();
  Centre(r);
  r->anchoredPosition({0.0f, 0.0f});
  const glm::vec2 bar = scrollBarRect->rect().size();
  // Only the thickness grows: a horizontal bar of 200 by 10 with a factor of 3 gets an area of 200
  // by 30.
  r->sizeDelta(horizontal() ? glm::vec2(bar.x, bar.y * expandScrollBarAreaValue)
                            : glm::vec2(bar.x * expandScrollBarAreaValue, bar.y));
}

void ScrollbarAdjust::SetAnchor() {
  if (!handle || !scrollBarRect || !scrollbar) return;
  // Update comes through here each frame: the copy is made once, then just its size follows the
  // bar. Its anchoredPosition is left alone, or a drag would be lost.
  if (!targetCloneHandle) {
    targetCloneHandle = CopyOf(handle.get(), "CloneHandle");
    scrollbar->targetGraphic = targetCloneHandle->gameObject()->GetComponent<engine::ui::Image>();
  }
  engine::RectTransform* r = targetCloneHandle.get();
  Centre(r);
  const glm::vec2 bar = scrollBarRect->rect().size();
  r->sizeDelta(horizontal() ? glm::vec2(bar.x * scrollbar->size(), bar.y) : glm::vec2(bar.x, bar.y * scrollbar->size()));
}

void ScrollbarAdjust::AdjustRect() {
  if (!targetCloneHandle || !scrollbar || !scrollBarRect) {
    // Without these parts there is nothing to keep in step, so the component stops its own
    // updates.
    enabled(false);
    return;
  }
  SetAnchor();
  float along = OffsetPercent() * barLength();
  if (reversed()) along = -along;
  glm::vec2 p = targetCloneHandle->anchoredPosition();
  (horizontal() ? p.x : p.y) = along;
  targetCloneHandle->anchoredPosition(p);
  targetAnchorPosition = p;
}

void ScrollbarAdjust::AdjustScrollValue() {
  if (!targetCloneHandle || !scrollbar || !scrollBarRect) {
    enabled(false);
    return;
  }
  SetAnchor();
  const glm::vec2 p = targetCloneHandle->anchoredPosition();
  const float along = horizontal() ? p.x : p.y;
  const float v = OffsetValue(along, barLength());
  // Mirrors the sign flip in AdjustRect: value 0.75 on a reversed bar sits at -40, which reads as
  // 0.25 and is turned back into 0.75.
  scrollbar->value(reversed() ? 1.0f - v : v);
}

void ScrollbarAdjust::ClampHandle() {
  if (!targetCloneHandle || !scrollbar) return;
  // Half the travel, which stops the handle's edge at the bar's end: length 200 and size 0.25 give
  // 75, and half the handle adds the last 25.
  const float limit = barLength() * (1.0f - scrollbar->size()) * 0.5f;
  glm::vec2 p = targetCloneHandle->anchoredPosition();
  if (horizontal()) p = {std::clamp(p.x, -limit, limit), 0.0f};
  else p = {0.0f, std::clamp(p.y, -limit, limit)};
  targetCloneHandle->anchoredPosition(p);
  targetAnchorPosition = p;
}

void ScrollbarAdjust::MoveToPointer(const glm::vec2& screen) {
  if (!targetCloneHandle) return;
  // The handle's centre jumps to the pointer, with screen coordinates used as world ones;
  // ClampHandle then puts the cross axis back to 0.
  targetCloneHandle->position(glm::vec3(screen, 0.0f));
  ClampHandle();
}

void ScrollbarAdjust::OnPointerDown(engine::ui::PointerEventData& e) {
  drag = true;
  MoveToPointer(e.position);
}

void ScrollbarAdjust::OnPointerUp(engine::ui::PointerEventData& e) {
  MoveToPointer(e.position);
  drag = false;
}

KELVOR_REGISTER(ScrollbarAdjust) {
  r.Field("scrollbar", &ScrollbarAdjust::scrollbar)
      .Field("scrollRect", &ScrollbarAdjust::scrollRect)
      .Field("scrollBarRect", &ScrollbarAdjust::scrollBarRect)
      .Field("handle", &ScrollbarAdjust::handle)
      .Field("targetCloneHandle", &ScrollbarAdjust::targetCloneHandle)
      .Field("expandArea", &ScrollbarAdjust::expandArea)
      .Field("expandScrollBarAreaValue", &ScrollbarAdjust::expandScrollBarAreaValue);
  r.Method("UpDateScrollRect", &ScrollbarAdjust::UpDateScrollRect);
}
