/*
 * Turns the scroll content's position into a page index and back, and draws the result as dots.
 * Each frame Update first refreshes the page count, then either follows a drag, deriving the page
 * from the distance moved, or moves the content towards pageOffset * _nowPage. A page change
 * stores the index and fires pageChangeEvent at once; the content catches up in later frames
 * unless a jump is asked for. The dots read page and count from the selector, and the dot window
 * reads both through the dots. Values are measured from initOffset, which Init records before it
 * writes any position.
 */
#include "promotion/VantorScrollListPageSelect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/runtime/Time.h"
#include "promotion/VantorDetailFillItem.h"
#include "promotion/VantorScrollList.h"

namespace VantorSystem {

namespace {

std::string RealTime() { return engine::ToString(engine::Time::realtimeSinceStartup()); }

// The scroll axis: 0 horizontal, 1 vertical, -1 none (logged when both or none).
int ScrollAxis(const engine::ui::ScrollRect* sr) {
  if (!sr) return -1;
  // Equal flags mean that both axes or neither are on. With both on the error is logged and
  // horizontal still wins; with neither, the answer is -1, which GetValue reads as 0 and SetValue
  // as no change.
  if (sr->horizontal == sr->vertical)
    engine::Debug::LogError(sr->gameObject()->name() + "->  Error Scroll Direction Config! ->" + RealTime());
  if (sr->horizontal) return 0;
  if (sr->vertical) return 1;
  return -1;
}

}  // namespace

// ------------------------------------------------------------------ page select

engine::ui::ScrollRect* VantorScrollListPageSelect::scrollRect() const {
  if (scrollList) return scrollList->scrollRect.get();
  return _scrollRect.get();
}

float VantorScrollListPageSelect::GetValue(glm::vec2 position, const engine::ui::ScrollRect* sr) {
  int axis = ScrollAxis(sr);
  return axis < 0 ? 0.0f : position[axis];
}

void VantorScrollListPageSelect::SetValue(glm::vec2& position, const engine::ui::ScrollRect* sr, float value) {
  int axis = ScrollAxis(sr);
  if (axis >= 0) position[axis] = value;
}

float VantorScrollListPageSelect::ContentPosition() const {
  engine::ui::ScrollRect* sr = scrollRect();
  if (!sr || !sr->content) return 0.0f;
  return GetValue(sr->content->anchoredPosition(), sr);
}

void VantorScrollListPageSelect::SetContentPosition(float position) {
  engine::ui::ScrollRect* sr = scrollRect();
  if (!sr || !sr->content) return;
  // Both components are read first so that the one across the scroll axis is written back
  // unchanged.
  glm::vec3 p = sr->content->anchoredPosition3D();
  glm::vec2 xy(p.x, p.y);
  SetValue(xy, sr, position);
  // The depth goes back to 0.
  sr->content->anchoredPosition3D({xy.x, xy.y, 0.0f});
}

// The event fires on every call, even when the page stays the same, and a drag calls this each
// frame, so listeners must cope with repeats. Without withoutTween only the index changes here;
// Update moves the content.
void VantorScrollListPageSelect::SetAndClampNowPageIndex(int page, bool withoutTween) {
  _nowPage = std::clamp(page, 0, std::max(0, _maxPage - 1));
  pageChangeEvent.Invoke();
  if (withoutTween) FixToPagePosition();
}

// Stores the index as given, without the range check of SetAndClampNowPageIndex, so the caller
// must pass a page that exists.
void VantorScrollListPageSelect::nowPage(int value) {
  _nowPage = value;
  pageChangeEvent.Invoke();
}

void VantorScrollListPageSelect::maxPage(int value) {
  // The stored count is at least 1; it is compared as stored, so an empty
  // list (a computed 0) does not re-announce its page every frame.
  int stored = std::max(1, value);
  if (stored == _maxPage) return;
  _maxPage = stored;
  // The current page may lie beyond a smaller count: on page 4 of 5, a new count of 3 moves it to
  // page 2. The event also tells listeners about the new count.
  SetAndClampNowPageIndex(_nowPage, false);
}

int VantorScrollListPageSelect::GetElementPageIndex(int element) const {
  return element / std::max(1, pageElementCount);
}

// Rounds up to whole pages: 7 elements at 3 per page give 6 / 3 + 1 = 3, and 6 elements give 5 / 3
// + 1 = 2. A pageElementCount below 1 counts as 1, which also avoids a division by zero.
void VantorScrollListPageSelect::SetMaxPage(int total) { maxPage((total - 1) / std::max(1, pageElementCount) + 1); }

void VantorScrollListPageSelect::SetMaxPage(int total, int countPerPage) {
  pageElementCount = countPerPage;
  SetMaxPage(total);
}

void VantorScrollListPageSelect::CheckAndSetMaxPage() {
  // With a scroll view but no card list there is nothing to count, so a count set through
  // SetMaxPage stays. With neither, the count becomes 1.
  if (!scrollList && scrollRect()) return;
  int n = scrollList ? static_cast<int>(scrollList->infos.size()) : 0;
  maxPage((n - 1) / std::max(1, pageElementCount) + 1);
}

int VantorScrollListPageSelect::GetPageOffset(float distance) const {
  // A zero page width would divide by zero below. With 100 units per page, a distance of 140 gives
  // 1, 150 gives 2, 250 also gives 2, and -60 gives -1.
  if (pageOffset == 0.0f) return 0;
  // Halves go to the even neighbour.
  return static_cast<int>(std::nearbyint(distance / pageOffset));
}

// Reads the content itself rather than the stored _nowValue, so movement by the scroll view or
// other code is picked up.
float VantorScrollListPageSelect::nowValue() {
  Init();
  _nowValue = ContentPosition() - initOffset;
  return _nowValue;
}

void VantorScrollListPageSelect::nowValue(float value) {
  Init();
  _nowValue = value;
  SetContentPosition(value + initOffset);
}

void VantorScrollListPageSelect::FixToPagePosition() { nowValue(NowPageValue()); }

void VantorScrollListPageSelect::Init() {
  if (inited) return;
  // Set before the work below, because nowValue(0.0f) calls Init again and would otherwise recurse
  // without end.
  inited = true;
  if (engine::ui::ScrollRect* sr = scrollRect()) {
    // Inertia or an elastic pull would go on moving the content after release, against the
    // snapping in Update, so both are switched off and reported as a setup error.
    if (sr->inertia) {
      sr->inertia = false;
      engine::Debug::LogError(sr->gameObject()->name() + "->  ScrollRect.inertia should be false " + RealTime());
    }
    if (sr->movementType == engine::ui::ScrollRect::MovementType::Elastic) {
      sr->movementType = engine::ui::ScrollRect::MovementType::Unrestricted;
      engine::Debug::LogError(sr->gameObject()->name() + "->  ScrollRect.movementType can't be Elastic " + RealTime());
    }
  }
  // Must come before nowValue(0.0f), which writes initOffset back as the position: the place where
  // the content starts becomes value 0 and it does not jump along the scroll axis.
  initOffset = ContentPosition();
  nowValue(0.0f);
  pageChangeEvent.Invoke();
  CheckAndSetMaxPage();
}

// Records page, position and value at the start of the drag. Update works out the whole drag from
// these, so they must stay untouched until EndDragging.
void VantorScrollListPageSelect::BeginDragging() {
  Init();
  _nowValue = oldValue = ContentPosition() - initOffset;
  nowPointDownTime = 0.0f;
  oldPage = _nowPage;
  oldPagePosition = ContentPosition();
  dragging = true;
}

void VantorScrollListPageSelect::EndDragging() {
  dragging = false;
  moveOffset = ContentPosition() - oldPagePosition;
  // A swipe too short to reach the next page still turns one page if it was quick and long enough.
  // With the defaults, 40 units in 0.1 s step forward and -40 step back; 20 units, or 0.3 s, fall
  // back to the old page. If the drag already changed the page, no extra step is added.
  if (_nowPage == oldPage && nowPointDownTime < quickPageStepDuration && std::abs(moveOffset) >= quickPageStepMinOffset)
    PageStep(moveOffset * pageOffset * moveOffsetPageDirection > 0.0f ? 1 : -1);
  moveOffset = 0.0f;
  oldValue = pageOffset * _nowPage;
}

void VantorScrollListPageSelect::OnDrag(engine::ui::PointerEventData& e) {
  // The drag starts with the first drag event; later ones find dragging set and must not reset the
  // recorded start.
  if (e.dragging && !dragging) BeginDragging();
}

void VantorScrollListPageSelect::OnEndDrag(engine::ui::PointerEventData&) {
  if (dragging) EndDragging();
}

void VantorScrollListPageSelect::Update() {
  Init();
  CheckAndSetMaxPage();
  float dt = engine::Time::unscaledDeltaTime();
  if (dragging) {
    nowPointDownTime += dt;
    moveOffset = ContentPosition() - oldPagePosition;
    // Counted from oldPage, not from the current page, because moveOffset is the distance since
    // the drag began; adding it to _nowPage would add the same pages again each frame.
    SetAndClampNowPageIndex(oldPage + moveOffsetPageDirection * GetPageOffset(moveOffset), false);
    nowValue(oldValue + moveOffset * moveOffsetValueDirection);
    _inSnapingPosition = true;
    return;
  }
  float target = tempTargetValue = pageOffset * _nowPage;
  float current = nowValue();
  if (current == target) {
    _inSnapingPosition = false;
    return;
  }
  // The target is the default, so a move that is close enough lands on it instead of creeping
  // towards it.
  float next = target;
  if (forceLinerMoveTime > 0.0f) {
    // Constant speed: one page width takes forceLinerMoveTime seconds of unscaled time. With 100
    // units, 0.5 s and a frame of 0.02 s the step is 4 units, and a jump over two pages takes 1 s.
    float step = std::abs(pageOffset) / forceLinerMoveTime * dt;
    if (std::abs(target - current) > step) next = current + (target > current ? step : -step);
  } else if (std::abs(current - target) > 0.1f) {
    // Used when forceLinerMoveTime is 0 or less. The velocity member carries the speed from one
    // frame to the next, so it must not become a local variable.
    next = engine::Maths::SmoothDamp(current, target, velocity, smoothTime, std::numeric_limits<float>::infinity(), dt);
  }
  nowValue(next);
  _inSnapingPosition = true;
}

// ------------------------------------------------------------------ dots

int VantorScrollListPagePoint::nowPageIndex() const { return scrollPageSelect ? scrollPageSelect->nowPage() : 0; }
int VantorScrollListPagePoint::pageCount() const { return scrollPageSelect ? scrollPageSelect->maxPage() : 0; }

void VantorScrollListPagePoint::MakePoints(std::vector<engine::Ref<engine::ui::Image>>& list, engine::ui::Image* prefab,
                                           engine::Transform* parent, int count) {
  VantorScrollList::MakeItems(list, prefab, count, parent);
}

void VantorScrollListPagePoint::Start() {
  if (!pointParent) pointParent = gameObject()->rectTransform();
  if (!pointPrefab && spriteChangeState && useNativeSize) {
    // A dot template of its own: the "on" sprite at its native size, kept
    // hidden under the dots' parent.
    engine::GameObject* go = engine::GameObject::Create("pointPrefab", nullptr, true);
    // The parent matters: MakeItems hides a template only if it has one.
    if (pointParent) go->transform()->SetParent(pointParent.get(), false);
    auto* image = go->AddComponent<engine::ui::Image>();
    image->sprite = spriteOn;
    image->SetNativeSize();
    pointPrefab = image;
  }
  // Forced, so that sprites and colours are set even where they already seem to match.
  FreshPointIndex(true);
}

void VantorScrollListPagePoint::Update() {
  if (alwayFreshPointState) FreshPointIndex(false);
  if (alwaySetPointPosition) FreshPositions();
}

void VantorScrollListPagePoint::FreshPointIndex(bool ignorePreState) {
  if (!scrollPageSelect) return;
  // The count comes first, so that dots for new pages exist before their state is set.
  CheckPointCount(ignorePreState);
  bool missing = false;
  int now = nowPageIndex();
  for (int i = 0; i < static_cast<int>(pointList.size()); ++i) {
    if (!pointList[i]) {
      missing = true;
      continue;
    }
    SetPointState(pointList[i].get(), i == now, ignorePreState);
  }
  // Destroyed dots are replaced after the loop, since MakeItems drops the empty entries and would
  // change the list while it is being walked.
  if (missing) CheckPointCount(true);
}

void VantorScrollListPagePoint::CheckPointCount(bool ignorePreState) {
  int pages = pageCount();
  // This value only detects changes and is not the number of dots: a single page is noted as 0,
  // yet it gets its dot below. prePointCount starts at -1, so the first call gets through.
  int c = pages == 1 ? 0 : pages;
  if (!ignorePreState && c == prePointCount) return;
  prePointCount = c;
  // One dot per page, a single page included.
  MakePoints(pointList, pointPrefab.get(), pointParent.get(), pages);
  FreshPositions();
}

void VantorScrollListPagePoint::SetPointState(engine::ui::Image* point, bool on, bool ignorePreState) {
  if (!point) return;
  if (spriteChangeState) {
    const auto& sprite = on ? spriteOn : spriteOff;
    if (ignorePreState || point->sprite.get() != sprite.get()) {
      point->sprite = sprite;
      if (useNativeSize) point->SetNativeSize();
    }
  }
  if (colorChangeState) {
    glm::vec4 target = on ? colorOn.vec() : colorOff.vec();
    // Compares the squared distance over all four channels, so colours less than about 0.00001
    // apart count as equal and are not written again.
    glm::vec4 d = point->color().vec() - target;
    if (ignorePreState || glm::dot(d, d) >= 9.9999994e-11f) point->color(engine::Color(target));
  }
}

void VantorScrollListPagePoint::FreshPositions() {
  if (!scrollPageSelect || !setPointPosiiton) return;
  float a = static_cast<float>(pageCount() - 1);
  int align = positionAlignment;
  // The index splits into row and column: 5 gives row 1, column 2. Values outside 0 to 8 are
  // treated as lower left.
  int row = align >= 0 && align <= 8 ? align / 3 : 2;
  int col = align >= 0 && align <= 8 ? align % 3 : 0;
  float y = row == 0 ? -(pointOffset.y * a) : row == 1 ? -0.5f * pointOffset.y * a : 0.0f;
  // Places the first dot so that the row starts at, is centred on or ends at 0. For 5 pages 50
  // apart, column 0 gives 0 to 200, column 1 gives -100 to 100 and column 2 gives -200 to 0.
  float x = col == 0 ? 0.0f : col == 1 ? -0.5f * pointOffset.x * a : -(pointOffset.x * a);
  pointInitPosition = {x, y};
  for (int i = 0; i < static_cast<int>(pointList.size()); ++i)
    if (engine::ui::Image* dot = pointList[i].get())
      dot->rectTransform()->anchoredPosition(pointInitPosition + static_cast<float>(i) * pointOffset);
}

// ------------------------------------------------------------------ dot window

void VantorScrollListPagePointArea::ToggleItem(engine::GameObject* item, bool on) {
  VantorDetailFillItem::SetActive(item, on);
}

void VantorScrollListPagePointArea::InitPointRange() {
  VantorScrollListPagePoint* dots = pagePoint.get();
  if (!dots) return;
  // The sliding in FreshPointState assumes dots spread evenly around the middle of pageRect, so
  // centred alignment and a centred pivot are forced here.
  if (dots->positionAlignment != 4) {
    dots->positionAlignment = 4;
    dots->FreshPositions();
  }
  if (!pageRect) pageRect = dots->gameObject()->rectTransform();
  if (pageRect) pageRect->pivot({0.5f, 0.5f});
  // The larger component of the dot spacing decides; equal components count as vertical. Axis and
  // spacing are copied here, so a later change of the dots' pointOffset needs another call.
  axisDirection = std::abs(dots->pointOffset.x) > std::abs(dots->pointOffset.y) ? AxisDirection::Horizontal
                                                                                 : AxisDirection::Vertical;
  int axis = static_cast<int>(axisDirection);
  pointOffset = dots->pointOffset[axis];
  if (engine::RectTransform* own = gameObject()->rectTransform())
    own->SetSizeWithCurrentAnchors(axis, std::abs(pointOffset) * displayCount);
}

void VantorScrollListPagePointArea::FreshPointState() {
  VantorScrollListPagePoint* dots = pagePoint.get();
  if (!dots) return;
  int axis = static_cast<int>(axisDirection);
  int pages = dots->pageCount();
  countOffset = pages - displayCount;
  // The shift that brings the first dots into the window. For 10 pages, 6 shown and 50 apart,
  // countOffset is 4 and the shift is 100: dots 0 to 5 then lie at -125 to 125.
  maxOffset = pointOffset * countOffset * 0.5f;
  if (pageRect) {
    glm::vec2 p = pageRect->anchoredPosition();
    localOffset = p[axis];
    if (countOffset <= 0) {
      minLocalPosition = maxLocalPosition = 0.0f;
    } else {
      float g = pointOffset;
      int k = dots->nowPageIndex();
      // The two bounds enclose the shifts that keep the current dot visible. In the same example
      // page 7 gives lower 100 - 200 = -100 and upper 100 - 100 = 0, so a window at 100 moves just
      // to 0 and shows dots 2 to 7.
      float lower = maxOffset - g * std::clamp(k, 0, countOffset);
      float upper = maxOffset - g * std::clamp(k + 1 - displayCount, 0, countOffset);
      // A negative spacing swaps the two bounds, and std::clamp needs them in order.
      minLocalPosition = std::min(lower, upper);
      maxLocalPosition = std::max(lower, upper);
      // Brings a shift between two dots back to a whole number of dot steps from maxOffset: 30
      // becomes 100 - 50 = 50.
      if (g != 0.0f) localOffset = maxOffset + g * std::trunc((localOffset - maxOffset) / g);
      localOffset = std::clamp(localOffset, minLocalPosition, maxLocalPosition);
      p[axis] = localOffset;
      pageRect->anchoredPosition(p);
    }
  }
  // Hiding dots needs both arrows; without them the window still slides.
  if (!minArrowFlag || !maxArrowFlag) return;
  engine::Transform* minEnd = minHidePoint ? minHidePoint.get() : minArrowFlag->transform();
  engine::Transform* maxEnd = maxHidePoint ? maxHidePoint.get() : maxArrowFlag->transform();
  minPosition = minEnd->position();
  maxPosition = maxEnd->position();
  bool cutStart = false, cutEnd = false;
  // Spare dots beyond the page count are left out, and the list may hold fewer dots than there are
  // pages.
  int n = std::min(pages, static_cast<int>(dots->pointList.size()));
  for (int i = 0; i < n; ++i) {
    engine::ui::Image* dot = dots->pointList[i].get();
    if (!dot) continue;
    float at = dot->transform()->position()[axis];
    bool enabled;
    // Compares world positions, after pageRect has been moved above. A dot exactly on either end
    // stays visible.
    if (at < minPosition[axis]) {
      enabled = false;
      cutStart = true;
    } else {
      enabled = at <= maxPosition[axis];
      if (!enabled) cutEnd = true;
    }
    // Switches the image, not its game object, whose active state MakeItems uses to tell dots in
    // use from spare ones.
    if (dot->enabled() != enabled) dot->enabled(enabled);
  }
  ToggleItem(minArrowFlag.get(), cutStart);
  ToggleItem(maxArrowFlag.get(), cutEnd);
}

}  // namespace VantorSystem

using VantorSystem::VantorScrollListPagePoint;
using VantorSystem::VantorScrollListPagePointArea;
using VantorSystem::VantorScrollListPageSelect;

// The casts pick one overload, as a bare name would be ambiguous. The registered PageStep and
// SetAndClampNowPageIndex take one int, so the content glides to the page; calling
// FixToPagePosition afterwards makes it jump.
KELVOR_REGISTER_AS(VantorSystem::VantorScrollListPageSelect, "VantorScrollListPageSelect") {
  r.Field("pageChangeEvent", &VantorScrollListPageSelect::pageChangeEvent)
      .Field("scrollList", &VantorScrollListPageSelect::scrollList)
      .Field("_scrollRect", &VantorScrollListPageSelect::_scrollRect)
      .Field("pageElementCount", &VantorScrollListPageSelect::pageElementCount)
      .Field("_nowPage", &VantorScrollListPageSelect::_nowPage)
      .Field("_maxPage", &VantorScrollListPageSelect::_maxPage)
      .Field("pageOffset", &VantorScrollListPageSelect::pageOffset)
      .Field("forceLinerMoveTime", &VantorScrollListPageSelect::forceLinerMoveTime)
      .Field("smoothTime", &VantorScrollListPageSelect::smoothTime)
      .Field("moveOffsetPageDirection", &VantorScrollListPageSelect::moveOffsetPageDirection)
      .Field("moveOffsetValueDirection", &VantorScrollListPageSelect::moveOffsetValueDirection)
      .Field("quickPageStepDuration", &VantorScrollListPageSelect::quickPageStepDuration)
      .Field("quickPageStepMinOffset", &VantorScrollListPageSelect::quickPageStepMinOffset)
      .Method("PageStep", static_cast<void (VantorScrollListPageSelect::*)(int)>(&VantorScrollListPageSelect::PageStep))
      .Method("SetAndClampNowPageIndex",
              static_cast<void (VantorScrollListPageSelect::*)(int)>(&VantorScrollListPageSelect::SetAndClampNowPageIndex))
      .Method("FixToPagePosition", &VantorScrollListPageSelect::FixToPagePosition)
      .Method("TriggerPageChangeEvent", &VantorScrollListPageSelect::TriggerPageChangeEvent)
      .Method("CheckAndSetMaxPage", &VantorScrollListPageSelect::CheckAndSetMaxPage);
}

// The registered FreshPointIndex is the one without arguments, which redraws only what changed.
// With alwayFreshPointState off, something has to call it after a page change, since Update then
// leaves the dots' state alone.
KELVOR_REGISTER_AS(VantorSystem::VantorScrollListPagePoint, "VantorScrollListPagePoint") {
  r.Field("scrollPageSelect", &VantorScrollListPagePoint::scrollPageSelect)
      .Field("alwayFreshPointState", &VantorScrollListPagePoint::alwayFreshPointState)
      .Field("spriteChangeState", &VantorScrollListPagePoint::spriteChangeState)
      .Field("useNativeSize", &VantorScrollListPagePoint::useNativeSize)
      .Field("spriteOn", &VantorScrollListPagePoint::spriteOn)
      .Field("spriteOff", &VantorScrollListPagePoint::spriteOff)
      .Field("colorChangeState", &VantorScrollListPagePoint::colorChangeState)
      .Field("colorOn", &VantorScrollListPagePoint::colorOn)
      .Field("colorOff", &VantorScrollListPagePoint::colorOff)
      .Field("setPointPosiiton", &VantorScrollListPagePoint::setPointPosiiton)
      .Field("alwaySetPointPosition", &VantorScrollListPagePoint::alwaySetPointPosition)
      .Field("pointOffset", &VantorScrollListPagePoint::pointOffset)
      .Field("positionAlignment", &VantorScrollListPagePoint::positionAlignment)
      .Field("pointPrefab", &VantorScrollListPagePoint::pointPrefab)
      .Field("pointParent", &VantorScrollListPagePoint::pointParent)
      .Field("pointList", &VantorScrollListPagePoint::pointList)
      .Method("FreshPointIndex", static_cast<void (VantorScrollListPagePoint::*)()>(&VantorScrollListPagePoint::FreshPointIndex))
      .Method("FreshPositions", &VantorScrollListPagePoint::FreshPositions);
}

// Only the settings are registered; spacing, shifts and bounds are worked out again by
// InitPointRange and FreshPointState.
KELVOR_REGISTER_AS(VantorSystem::VantorScrollListPagePointArea, "VantorScrollListPagePointArea") {
  r.Field("displayCount", &VantorScrollListPagePointArea::displayCount)
      .Field("minArrowFlag", &VantorScrollListPagePointArea::minArrowFlag)
      .Field("maxArrowFlag", &VantorScrollListPagePointArea::maxArrowFlag)
      .Field("minHidePoint", &VantorScrollListPagePointArea::minHidePoint)
      .Field("maxHidePoint", &VantorScrollListPagePointArea::maxHidePoint)
      .Field("pagePoint", &VantorScrollListPagePointArea::pagePoint)
      .Field("pageRect", &VantorScrollListPagePointArea::pageRect);
}
