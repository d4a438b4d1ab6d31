/*
 * Shows a long list through a few reused cells by reducing scrolling to one number, offset_, the
 * content distance at the viewport's leading edge. Drags, glides, settles and direct calls change
 * offset_; UpdateCells then moves the content and hands cells to the items now in range. Glide and
 * settle advance in LateUpdate, and starting one cancels the other. The offset arithmetic reads
 * the cached view_, so refreshView has to run before offsets are clamped or converted.
 */
#include "engine/ui/RecyclingScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"

namespace engine::ui {

namespace {
constexpr float kStopVelocity = 1.0f;  // content units per second
constexpr float kSettleEpsilon = 0.01f;
constexpr double kFlickWindow = 0.05;  // seconds between the last move and the release
}  // namespace

RectTransform* RecyclingScroller::viewRect() const {
  if (viewport) return viewport.get();
  return gameObject()->rectTransform();
}

float RecyclingScroller::viewSize() const {
  RectTransform* v = viewRect();
  if (!v) return 0.0f;
  Rect r = v->rect();
  return horizontal ? r.width : r.height;
}

// The viewport's size is read once per update: measuring a rectangle walks
// its parents, and the offsets below need it many times.
void RecyclingScroller::refreshView() { view_ = viewSize(); }

// With snap the range starts where item 0 is centred, which can be negative: cellSize 200, padding
// 0 and a view of 600 give 100 - 300 = -200.
float RecyclingScroller::minOffset() const {
  if (dataCount_ <= 0) return 0.0f;
  if (snap) return OffsetForIndex(0);
  return 0.0f;
}

// The last item centred is the end when snapping. Otherwise the end is the content length less the
// view; one spacing is taken off because n cells have n - 1 gaps. Ten cells of 200 in a view of
// 600 end at 1600 with snap and at 1400 without.
float RecyclingScroller::maxOffset() const {
  if (dataCount_ <= 0) return 0.0f;
  if (snap) return padding + (dataCount_ - 1) * stride() + cellSize * 0.5f - view_ * 0.5f;
  float length = 2.0f * padding + dataCount_ * stride() - spacing;
  return std::max(0.0f, length - view_);
}

// A value that is not finite leaves the offset where it is.
float RecyclingScroller::clampOffset(float v) const {
  if (!std::isfinite(v)) return offset_;
  float lo = minOffset(), hi = maxOffset();
  // std::clamp needs lo <= hi; a negative stride with snap would break that.
  if (hi < lo) hi = lo;
  return std::clamp(v, lo, hi);
}

float RecyclingScroller::OffsetForIndex(int index) const {
  if (dataCount_ <= 0) return 0.0f;
  index = std::clamp(index, 0, dataCount_ - 1);
  return padding + index * stride() + cellSize * 0.5f - view_ * 0.5f;
}

// Inverse of OffsetForIndex. With cellSize 200, no padding or spacing and a view of 600, offset 0
// gives (0 + 300 - 100) / 200 = 1, so item 1 is centred.
int RecyclingScroller::CenterIndexAt(float atOffset) const {
  if (dataCount_ <= 0) return -1;
  float s = stride();
  if (!(s > 0.0f)) return 0;  // degenerate cells: everything sits at item 0
  float centre = atOffset + view_ * 0.5f - padding - cellSize * 0.5f;
  float i = std::round(centre / s);
  if (!std::isfinite(i)) return 0;
  // Clamped while still a float, because casting a float outside the int range is undefined.
  return static_cast<int>(std::clamp(i, 0.0f, static_cast<float>(dataCount_ - 1)));
}

int RecyclingScroller::CenterIndex() const { return CenterIndexAt(offset_); }

float RecyclingScroller::axisScale() const {
  RectTransform* v = viewRect();
  if (!v) return 1.0f;
  glm::vec3 s = v->lossyScale();
  float a = std::fabs(horizontal ? s.x : s.y);
  // OnDrag divides by this, so a zero or non-finite scale counts as 1.
  return a > 0.0f && std::isfinite(a) ? a : 1.0f;
}

// Runs once, as soon as a content rectangle exists. Anchors and pivot go to the leading edge,
// which lets applyContent use the offset directly as a position; across the scroll axis the
// content stretches with its parent.
void RecyclingScroller::prepareContent() {
  if (prepared_ || !content) return;
  prepared_ = true;
  RectTransform* c = content.get();
  if (horizontal) {
    c->anchorMin({0.0f, 0.0f});
    c->anchorMax({0.0f, 1.0f});
    c->pivot({0.0f, 0.5f});
  } else {
    c->anchorMin({0.0f, 1.0f});
    c->anchorMax({1.0f, 1.0f});
    c->pivot({0.5f, 1.0f});
  }
  if (cellTemplate && cellTemplate->activeSelf()) cellTemplate->SetActive(false);
}

void RecyclingScroller::applyContent() {
  if (!content) return;
  RectTransform* c = content.get();
  float length = dataCount_ > 0 ? 2.0f * padding + dataCount_ * stride() - spacing : 0.0f;
  glm::vec2 size = horizontal ? glm::vec2(length, 0.0f) : glm::vec2(0.0f, length);
  // Later items come into view by moving the content left in a row, but up (positive y) in a
  // column.
  glm::vec2 at = horizontal ? glm::vec2(-offset_, 0.0f) : glm::vec2(0.0f, offset_);
  if (c->sizeDelta() != size) c->sizeDelta(size);
  if (c->anchoredPosition() != at) c->anchoredPosition(at);
}

void RecyclingScroller::Awake() {
  if (!content) Debug::LogError("RecyclingScroller on " + gameObject()->name() + ": no content rectangle");
  if (!cellTemplate) Debug::LogError("RecyclingScroller on " + gameObject()->name() + ": no cell template");
}

void RecyclingScroller::Start() {
  refreshView();
  prepareContent();
  // A count set by code before Start takes precedence over the scene's initial count.
  if (initialDataCount > 0 && dataCount_ == 0) {
    SetDataCount(initialDataCount);
    return;
  }
  offset_ = clampOffset(offset_);
  UpdateCells();
}

void RecyclingScroller::SetDataCount(int count, bool resetPosition) {
  if (count < 0) {
    Debug::LogError("RecyclingScroller on " + gameObject()->name() + ": item count " + std::to_string(count) +
                    " below 0, taken as 0");
    count = 0;
  }
  refreshView();
  bool wasEmpty = dataCount_ == 0;
  dataCount_ = count;
  velocity_ = 0.0f;
  settling_ = false;
  // A list that was empty starts at its first item.
  offset_ = resetPosition || wasEmpty ? minOffset() : clampOffset(offset_);
  // Index -1 lies outside every range, so UpdateCells sends these cells to idle and binds them
  // afresh, even those that return to the same item.
  for (Cell& c : active_) c.index = -1;  // rebind everything
  UpdateCells();
}

void RecyclingScroller::RefreshCells() {
  for (Cell& c : active_) bind(c, c.index);
}

void RecyclingScroller::SetOffset(float value) {
  refreshView();
  velocity_ = 0.0f;
  settling_ = false;
  offset_ = clampOffset(value);
  UpdateCells();
  notifyCenter();
}

void RecyclingScroller::ScrollToIndex(int index, bool immediate) {
  if (dataCount_ <= 0) return;
  refreshView();
  // Without snap an item near an end may not reach the centre: item 0 in the 600 view above wants
  // -200 and gets 0.
  float target = clampOffset(OffsetForIndex(index));
  if (immediate) {
    SetOffset(target);
    return;
  }
  velocity_ = 0.0f;
  // LateUpdate does the moving from here on.
  settleTarget_ = target;
  settling_ = true;
}

GameObject* RecyclingScroller::GetCell(int dataIndex) const {
  for (const Cell& c : active_)
    if (c.index == dataIndex) return c.go.get();
  return nullptr;
}

// Prefers an idle cell, dropping entries whose object is gone, and clones the template when none
// is left. Returns null if no clone can be made.
GameObject* RecyclingScroller::takeCell() {
  while (!idle_.empty()) {
    Ref<GameObject> g = idle_.back().go;
    idle_.pop_back();
    if (g) return g.get();
  }
  if (!cellTemplate || !content) return nullptr;
  GameObject* g = Instantiate(cellTemplate.get(), content.get(), false);
  if (!g) return nullptr;
  ++created_;
  g->name(cellTemplate->name() + "_" + std::to_string(created_ - 1));
  RectTransform* rt = g->rectTransform();
  if (rt) {
    if (horizontal) {
      rt->anchorMin({0.0f, 0.5f});
      rt->anchorMax({0.0f, 0.5f});
      rt->pivot({0.0f, 0.5f});
    } else {
      rt->anchorMin({0.5f, 1.0f});
      rt->anchorMax({0.5f, 1.0f});
      rt->pivot({0.5f, 1.0f});
    }
  }
  return g;
}

void RecyclingScroller::place(const Cell& c) {
  RectTransform* rt = c.go->rectTransform();
  if (!rt) return;
  // The cell's leading edge: with cellSize 200, spacing 10 and padding 20, item 3 sits at 20 + 3 *
  // 210 = 650.
  float at = padding + c.index * stride();
  rt->anchoredPosition(horizontal ? glm::vec2(at, 0.0f) : glm::vec2(0.0f, -at));
}

// The index is stored first because place reads it. binding_ is set just for the length of the
// callbacks, so boundCell() is null outside them.
void RecyclingScroller::bind(Cell& c, int index) {
  c.index = index;
  if (!c.go) return;
  place(c);
  if (!c.go->activeSelf()) c.go->SetActive(true);
  binding_ = c.go;
  Ref<GameObject> keep = c.go;
  if (cellBinder) cellBinder(keep.get(), index);
  // Tested again after the binder ran, so the event is raised only if the cell still exists.
  if (keep) onCellBind.Invoke(index);
  binding_.reset();
}

void RecyclingScroller::UpdateCells() {
  prepareContent();
  applyContent();
  // This empty range stays in force for an empty list, so want becomes 0 and all cells go idle.
  int first = 0, last = -1;
  float s = stride();
  if (dataCount_ > 0 && s > 0.0f) {
    float view = view_;
    // Example with stride 200, view 600, offset 250, no padding and one extra cell: floor(1.25) -
    // 1 = 0 to floor(4.25) + 1 = 5, six cells.
    first = static_cast<int>(std::floor((offset_ - padding) / s)) - extraCells;
    last = static_cast<int>(std::floor((offset_ + view - padding) / s)) + extraCells;
    first = std::max(first, 0);
    last = std::min(last, dataCount_ - 1);
  } else if (dataCount_ > 0) {
    last = 0;  // zero-sized cells: only the first item is shown
  }
  int want = std::max(0, last - first + 1);

  // Keep the cells already on an index in range; the rest go idle.
  scratch_.assign(static_cast<size_t>(want), Cell{});
  for (Cell& c : active_) {
    if (!c.go) continue;
    // The range test comes first, as it guards the index into scratch_. A second cell on the same
    // item goes idle.
    if (c.index >= first && c.index <= last && !scratch_[c.index - first].go) {
      scratch_[c.index - first] = c;
    } else {
      idle_.push_back(c);
    }
  }
  for (int k = 0; k < want; ++k) {
    Cell& c = scratch_[k];
    if (c.go) continue;
    GameObject* g = takeCell();
    if (!g) break;  // no template: nothing more to show
    c.go = Ref<GameObject>(g);
    bind(c, first + k);
  }
  active_.clear();
  for (Cell& c : scratch_)
    if (c.go) active_.push_back(c);
  // Deactivated last, so a cell that went idle and was taken again in this pass is not switched
  // off and on.
  for (Cell& c : idle_)
    if (c.go && c.go->activeSelf()) c.go->SetActive(false);
}

// lastCenter_ starts at -2, so even the -1 of an empty list is reported once. It is stored before
// the event, so a listener that scrolls does not get the same index again.
void RecyclingScroller::notifyCenter() {
  int c = CenterIndex();
  if (c == lastCenter_) return;
  lastCenter_ = c;
  onCenterIndexChanged.Invoke(c);
}

void RecyclingScroller::LateUpdate() {
  refreshView();
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (!dragging_ && dt > 0.0f) {
    if (settling_) {
      // Covers a share of the remaining distance each frame, 10 * 0.016 = 16% at the default
      // speed. The cap at 1 prevents overshoot on a long frame, and the epsilon ends an approach
      // that would otherwise keep shrinking.
      float t = std::clamp(snapSpeed * dt, 0.0f, 1.0f);
      offset_ += (settleTarget_ - offset_) * t;
      if (std::fabs(settleTarget_ - offset_) < kSettleEpsilon) {
        offset_ = settleTarget_;
        settling_ = false;
      }
    } else if (velocity_ != 0.0f) {
      float rate = std::clamp(decelerationRate, 0.0f, 0.999f);
      // The power makes the decay independent of frame rate: at 0.135 a speed of 1000 falls to
      // about 967 after 1/60 s and to 135 after one second.
      velocity_ *= std::pow(rate, dt);
      float next = offset_ + velocity_ * dt;
      float clamped = clampOffset(next);
      // Running into an end of the range stops the glide as well.
      if (clamped != next || std::fabs(velocity_) < kStopVelocity) velocity_ = 0.0f;
      offset_ = clamped;
    }
  }
  UpdateCells();
  notifyCenter();
}

void RecyclingScroller::OnInitializePotentialDrag(PointerEventData&) {
  velocity_ = 0.0f;
  settling_ = false;
}

void RecyclingScroller::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity_ = 0.0f;
  settling_ = false;
}

void RecyclingScroller::OnDrag(PointerEventData& e) {
  if (!dragging_) return;
  // Dragging right brings back earlier items, hence the minus; dragging up brings later ones.
  // Dividing by the scale keeps the content under the pointer: 20 pixels at scale 2 are 10 units.
  float d = (horizontal ? -e.delta.x : e.delta.y) * dragScale / axisScale();
  if (!std::isfinite(d)) return;
  refreshView();
  // A sample that does not move (the release, a resting finger) keeps the
  // speed of the last move; how long ago that was decides at the drag end.
  if (d == 0.0f) return;
  float before = offset_;
  offset_ = clampOffset(offset_ + d);
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0.0f) dt = 1.0f / 60.0f;
  // Measured from the clamped offset, so pushing against an end gives no speed.
  velocity_ = (offset_ - before) / dt;
  lastMoveTime_ = Time::unscaledTimeAsDouble();
  UpdateCells();
  notifyCenter();
}

void RecyclingScroller::OnEndDrag(PointerEventData&) {
  if (!dragging_) return;
  refreshView();
  dragging_ = false;
  // A finger that rested before it lifted does not flick.
  if (!inertia || Time::unscaledTimeAsDouble() - lastMoveTime_ > kFlickWindow) velocity_ = 0.0f;
  // Where a glide would come to rest: the decay v * rate^t covers v / -ln(rate).
  float glide = 0.0f;
  // The upper limit keeps log(rate) away from 0, which is divided by below. At rate 0.135 a
  // release at 1000 units per second glides about 499 units.
  float rate = std::clamp(decelerationRate, 0.0f, 0.999f);
  if (velocity_ != 0.0f && rate > 0.0f) glide = velocity_ / -std::log(rate);
  float rest = clampOffset(offset_ + glide);
  int index = CenterIndexAt(rest);
  // Snapping replaces the glide by a settle onto the item where the glide would have ended, so a
  // fast flick still passes several items.
  if (snap && dataCount_ > 0) {
    velocity_ = 0.0f;
    settleTarget_ = clampOffset(OffsetForIndex(index));
    settling_ = true;
  } else if (rate <= 0.0f) {
    velocity_ = 0.0f;
  }
  // Raised at the release, before the list has come to rest on that item.
  onDragEnd.Invoke(index);
}

}  // namespace engine::ui

KELVOR_REGISTER_AS(engine::ui::RecyclingScroller, "RecyclingScroller") {
  using T = engine::ui::RecyclingScroller;
  r.Field("content", &T::content)
      .Field("viewport", &T::viewport)
      .Field("cellTemplate", &T::cellTemplate)
      .Field("horizontal", &T::horizontal)
      .Field("cellSize", &T::cellSize)
      .Field("spacing", &T::spacing)
      .Field("padding", &T::padding)
      .Field("extraCells", &T::extraCells)
      .Field("snap", &T::snap)
      .Field("snapSpeed", &T::snapSpeed)
      .Field("inertia", &T::inertia)
      .Field("decelerationRate", &T::decelerationRate)
      .Field("dragScale", &T::dragScale)
      .Field("ignoreTimeScale", &T::ignoreTimeScale)
      .Field("initialDataCount", &T::initialDataCount)
      .Field("onDragEnd", &T::onDragEnd)
      .Field("onCenterIndexChanged", &T::onCenterIndexChanged)
      .Field("onCellBind", &T::onCellBind);
  // By name the position is kept, and a missing or non-integer argument returns false without
  // touching the list.
  r.MethodFn("SetDataCount", [](T& s, const engine::MethodArg* a) {
    auto n = a ? a->As<int>() : std::nullopt;
    if (!n) return false;
    s.SetDataCount(*n, false);
    return true;
  });
  // By name the scroll is eased, not immediate.
  r.MethodFn("ScrollToIndex", [](T& s, const engine::MethodArg* a) {
    auto n = a ? a->As<int>() : std::nullopt;
    if (!n) return false;
    s.ScrollToIndex(*n, false);
    return true;
  });
  r.Method("RefreshCells", &T::RefreshCells);
}
