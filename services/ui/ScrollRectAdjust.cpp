/*
 * Watches a scroll area for being pulled past its end, asks for more content when the pull lasts,
 * and fades a scrollbar out after a period of rest. Each Update compares the content's anchored
 * position with the range that GetPositionRange derives from sizes, anchors and pivot. The static
 * helpers share that geometry with other callers and also compute how long a grid or line of
 * elements must be, resizing the content to match. They keep no state of their own, though the
 * layout helpers write to the grid and content they are given.
 */
#include "services/ui/ScrollRectAdjust.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

namespace {
std::string Since() { return engine::ToString(engine::Time::realtimeSinceStartup()); }
int A(ScrollAxis axis) { return axis == ScrollAxis::Horizontal ? 0 : 1; }
}  // namespace

void ScrollRectAdjust::GetItems() {
  if (!scrollRect) scrollRect = GetComponent<engine::ui::ScrollRect>();
  // If either rect is missing, both are taken again from the scroll area, replacing one that was
  // set by hand.
  if (scrollRect && (!scrollRectRectTransform || !contentRectTransform)) {
    scrollRectRectTransform = scrollRect->gameObject()->rectTransform();
    contentRectTransform = scrollRect->content;
  }
}

void ScrollRectAdjust::InvokeRequestMoreContensEvent() {
  // Set before the handlers run, so a handler that clears the flag is not overruled afterwards.
  hasSendEvent = true;
  requestMoreContensEvent.Invoke();
}

void ScrollRectAdjust::Update() {
  // Comes before the early return so the scrollbar fades even without a scroll area or content.
  CheckAutoHideScrollBar();
  if (!scrollRect || !contentRectTransform) return;
  currentContentPosition = contentRectTransform->anchoredPosition();
  inOutRangeState = CheckOutRange();
  if (inOutRangeState) {
    currentOutRangeRangeTime += engine::Time::unscaledDeltaTime();
    // One request per pull: the flag holds back further ones until the content is back in range,
    // which also restarts the timer. A short overshoot that returns within minOutRangeDuration
    // sends nothing.
    if (!hasSendEvent && currentOutRangeRangeTime > minOutRangeDuration) InvokeRequestMoreContensEvent();
  } else {
    hasSendEvent = false;
    currentOutRangeRangeTime = 0.0f;
  }
}

bool ScrollRectAdjust::CheckOutRange() {
  if (!scrollRectRectTransform || !contentRectTransform) return false;
  scrollRectSize = scrollRectRectTransform->rect().size();
  contentSize = contentRectTransform->rect().size();
  // The raw difference may be negative; the scrolling axes below replace it with the clamped one.
  contentSizeOffset = contentSize - scrollRectSize;
  bool out = false;
  float f = 0, a = 0, p = 0;
  if (scrollRect->horizontal) {
    GetPositionRange(contentHorizontalPositionRange, f, a, p, scrollRectSize.x, contentSize.x,
                     contentRectTransform->anchorMin().x, contentRectTransform->anchorMax().x,
                     contentRectTransform->pivot().x);
    contentSizeOffset.x = f;
    anchorPositionOffset.x = a;
    pivotPositionOffset.x = p;
    // Horizontally the far end is the low end of the range, as content moves left to show what
    // follows; vertically it is the high end, as content moves up. Pulling past the near end does
    // not count.
    out = out || contentHorizontalPositionRange.x - currentContentPosition.x > minOutRangeOffset;
  }
  if (scrollRect->vertical) {
    GetPositionRange(contentVerticalPositionRange, f, a, p, scrollRectSize.y, contentSize.y,
                     contentRectTransform->anchorMin().y, contentRectTransform->anchorMax().y,
                     contentRectTransform->pivot().y);
    contentSizeOffset.y = f;
    anchorPositionOffset.y = a;
    pivotPositionOffset.y = p;
    out = out || currentContentPosition.y - contentVerticalPositionRange.y > minOutRangeOffset;
  }
  return out;
}

void ScrollRectAdjust::CheckAutoHideScrollBar() {
  engine::ui::CanvasGroup* g = autoHideScrollbarCanvasGroup.get();
  // Once the time has run out the alpha is left alone, so other code may set it until the
  // countdown is started again.
  if (!g || autoHideScrollIntervalTimeLeft <= 0.0f) return;
  autoHideScrollIntervalTimeLeft -= engine::Time::unscaledDeltaTime();
  const float left = autoHideScrollIntervalTimeLeft;
  // Without a fade time the bar switches off at once, which also avoids a division by zero.
  // Otherwise it stays opaque until the fade time remains: with 0.5 of fade and 0.2 left, alpha is
  // 0.4.
  if (autoHideFadeTime <= 0.0f) g->alpha(left > 0.0f ? 1.0f : 0.0f);
  else g->alpha(left > autoHideFadeTime ? 1.0f : std::clamp(left / autoHideFadeTime, 0.0f, 1.0f));
}

ScrollAxis ScrollRectAdjust::GetScrollRectDirectionAxis(const engine::ui::ScrollRect* s) {
  if (!s) return ScrollAxis::Horizontal;
  if (s->vertical && !s->horizontal) return ScrollAxis::Vertical;
  if (s->horizontal && !s->vertical) return ScrollAxis::Horizontal;
  // Reached when both directions or neither are enabled; after the log, both gives Horizontal and
  // neither gives Vertical.
  engine::Debug::LogError(s->gameObject()->name() + "-> Unknow scroll Direction " + Since());
  return s->horizontal ? ScrollAxis::Horizontal : ScrollAxis::Vertical;
}

float ScrollRectAdjust::GetElementSizeValue(ScrollAxis axis, const engine::ui::LayoutElement* e) {
  if (!e) return 0.0f;
  return axis == ScrollAxis::Horizontal ? e->minWidth : e->minHeight;
}

// Here a + p is the anchored position that centres the content on the view, and f / 2 is the
// travel to each side of it. View 400, content 1000, anchors and pivot at 1 give f = 600, a =
// -200, p = 500 and the range 0 to 600. Content no larger than the view has f = 0, so both ends
// meet at the centred position.
void ScrollRectAdjust::GetPositionRange(glm::vec2& range, float& f, float& a, float& p, float view, float content,
                                        float anchorMin, float anchorMax, float pivot) {
  f = std::max(0.0f, content - view);
  a = ((0.5f - anchorMax) * pivot + (0.5f - anchorMin) * (1.0f - pivot)) * view;
  p = (pivot - 0.5f) * content;
  range = glm::vec2(-f / 2 + a + p, f / 2 + a + p);
}

void ScrollRectAdjust::GetPositionRange(glm::vec2& range, const engine::RectTransform* view,
                                        const engine::RectTransform* content, ScrollAxis axis) {
  // A missing rect leaves a zero range, which the idle auto-advance takes as not measured and asks
  // for again.
  range = glm::vec2(0.0f);
  if (!view || !content) return;
  const int i = A(axis);
  float f = 0, a = 0, p = 0;
  GetPositionRange(range, f, a, p, view->rect().size()[i], content->rect().size()[i], content->anchorMin()[i],
                   content->anchorMax()[i], content->pivot()[i]);
}

bool ScrollRectAdjust::CheckAnchorPositionRange(glm::vec2& range, float& f, float& a, float& p, float position,
                                                float maxOffset, bool checkMinRange, float view, float content,
                                                float anchorMin, float anchorMax, float pivot) {
  GetPositionRange(range, f, a, p, view, content, anchorMin, anchorMax, pivot);
  // Tests one end per call: the low end with checkMinRange, else the high end. A position exactly
  // maxOffset beyond it still counts as inside.
  return checkMinRange ? range.x - position > maxOffset : position - range.y > maxOffset;
}

int ScrollRectAdjust::GetMaxElementCount(float layoutSize, float elementSize, float elementSpace, float layoutPadding) {
  const float cell = elementSize + elementSpace;
  if (cell <= 0.0f) return 0;
  // n elements need only n - 1 gaps, so one gap is added before dividing: 320 with padding 20,
  // size 90 and gap 10 gives 310 / 100, so 3 fit.
  return std::max(0, static_cast<int>(std::floor((layoutSize - layoutPadding + elementSpace) / cell)));
}

float ScrollRectAdjust::GetPaddingValue(const engine::ui::LayoutGroup* g, ScrollAxis axis) {
  if (!g) return 0.0f;
  return static_cast<float>(axis == ScrollAxis::Vertical ? g->padding.vertical() : g->padding.horizontal());
}

float ScrollRectAdjust::GetMinLayoutSize(int count, glm::vec2 cellSize, engine::ui::GridLayoutGroup* grid,
                                         ScrollAxis axis, float addition) {
  if (!grid) return 0.0f;
  // Changes the grid itself, so its real layout uses the same cells as this calculation.
  grid->cellSize = cellSize;
  const int along = A(axis), across = 1 - along;
  const engine::RectTransform* r = grid->gameObject()->rectTransform();
  const float acrossPadding = GetPaddingValue(grid, axis == ScrollAxis::Horizontal ? ScrollAxis::Vertical : ScrollAxis::Horizontal);
  const int perLine = GetMaxElementCount(r ? r->rect().size()[across] : 0.0f, cellSize[across], grid->spacing[across],
                                         acrossPadding);
  // Rounds up to whole lines: 7 elements at 3 per line need 3. If not even one fits across, there
  // are no lines and just padding and addition remain.
  const int lines = perLine > 0 ? (count + perLine - 1) / perLine : 0;
  return GetPaddingValue(grid, axis) + addition + cellSize[along] * lines + grid->spacing[along] * std::max(0, lines - 1);
}

float ScrollRectAdjust::CaculateLayoutSize(int count, engine::ui::LayoutGroup* group,
                                           const engine::ui::LayoutElement* preset,
                                           const engine::ui::ScrollRect* scrollRect, float addition) {
  // Needs exactly one scroll direction; otherwise it returns 0 and leaves the content's size as it
  // was.
  if (!scrollRect || scrollRect->horizontal == scrollRect->vertical) return 0.0f;
  const ScrollAxis axis = scrollRect->horizontal ? ScrollAxis::Horizontal : ScrollAxis::Vertical;
  return CaculateLayoutSize(count, group, preset, axis, scrollRect->content.get(), addition,
                            scrollRect->gameObject()->rectTransform());
}

float ScrollRectAdjust::CaculateLayoutSize(int count, engine::ui::LayoutGroup* group,
                                           const engine::ui::LayoutElement* preset, ScrollAxis axis,
                                           engine::RectTransform* contentRect, float addition,
                                           const engine::RectTransform* limit) {
  if (!group) {
    engine::Debug::LogError("target layoutGroup is null.  " + Since());
    return 0.0f;
  }
  float size = 0.0f;
  if (auto* grid = dynamic_cast<engine::ui::GridLayoutGroup*>(group)) {
    // A grid can fall back on its own cell size, while a line has none and so requires the preset.
    const glm::vec2 cell = preset ? glm::vec2(preset->minWidth, preset->minHeight) : grid->cellSize;
    size = GetMinLayoutSize(count, cell, grid, axis, addition);
  } else if (auto* line = dynamic_cast<engine::ui::HorizontalOrVerticalLayoutGroup*>(group)) {
    if (!preset) {
      engine::Debug::LogError("target layoutElementPreset is null.  " + Since());
      return 0.0f;
    }
    // Four elements of 100 with spacing 10 take 430, plus padding and addition. The max keeps an
    // empty list from subtracting a gap.
    size = GetPaddingValue(group, axis) + addition + GetElementSizeValue(axis, preset) * count +
           line->spacing * std::max(0, count - 1);
  } else {
    engine::Debug::LogError("target layoutGroup is neither a grid nor a line.  " + Since());
    return 0.0f;
  }
  // Content is kept at least as long as the view. The error returns above come before the resize,
  // so a failed call does not touch the content.
  if (limit) size = std::max(size, limit->rect().size()[A(axis)]);
  if (contentRect) contentRect->SetSizeWithCurrentAnchors(A(axis), size);
  return size;
}

float ScrollRectAdjust::CacualteNormalizedPosition(int index, int total, int perLine) {
  if (total <= 0 || perLine <= 0) return 0.0f;
  const int lines = (total + perLine - 1) / perLine;
  const int k = (index + 1 + perLine - 1) / perLine;
  const int line = k < lines / 2 ? k - 1 : k;
  return std::clamp(static_cast<float>(line) / lines, 0.0f, 1.0f);
}

KELVOR_REGISTER(ScrollRectAdjust) {
  engine::RegisterEnum<ScrollAxis>("ScrollAxis", {{"Horizontal", ScrollAxis::Horizontal}, {"Vertical", ScrollAxis::Vertical}});
  // Registers the references and settings; running state such as hasSendEvent and the measured
  // ranges is not among these fields.
  r.Field("scrollRect", &ScrollRectAdjust::scrollRect)
      .Field("scrollRectRectTransform", &ScrollRectAdjust::scrollRectRectTransform)
      .Field("contentRectTransform", &ScrollRectAdjust::contentRectTransform)
      .Field("requestMoreContensEvent", &ScrollRectAdjust::requestMoreContensEvent)
      .Field("minOutRangeDuration", &ScrollRectAdjust::minOutRangeDuration)
      .Field("minOutRangeOffset", &ScrollRectAdjust::minOutRangeOffset)
      .Field("autoHideFadeTime", &ScrollRectAdjust::autoHideFadeTime)
      .Field("autoHideScrollInterval", &ScrollRectAdjust::autoHideScrollInterval)
      .Field("autoHideScrollbarCanvasGroup", &ScrollRectAdjust::autoHideScrollbarCanvasGroup);
  r.Method("ResetAutoHideTimeLeft", &ScrollRectAdjust::ResetAutoHideTimeLeft);
}
