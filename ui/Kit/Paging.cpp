/*
 * Turns drags, flicks and button clicks into a page number and eases the content towards that
 * page. The pager's nowPage is the shared state: the drag handlers and the buttons write it, while
 * Update, the page label and the dots read it. A drag moves the rectangle directly, and Update
 * stays out until OnEndDrag clears draging. The dots poll nowPage, but the label follows when
 * FreshPage runs, and its buttons are hooked up by Init.
 */
#include "ui/Kit/Paging.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Screen.h"

using engine::Debug;

// ---------------------------------------------------------------- drag pager

int SelectType1::ClampPage(int page) const { return std::clamp(page, 0, std::max(0, maxPage - 1)); }

// Content moves to the negative side as pages go up, hence the sign flip: with pageDistance 1280
// an offset of -1280 is page 1, and -1920 (1.5 pages) rounds to page 2. The result may lie outside
// the panel, so OnDrag clamps it afterwards.
int SelectType1::PageAt(float offset) const {
  if (!(pageDistance != 0.0f)) return 0;
  float p = -std::nearbyint(offset / pageDistance);  // halves to the even page
  if (!std::isfinite(p)) return 0;
  // Casting a float outside the int range is undefined, so the value is bounded before the cast.
  return static_cast<int>(std::clamp(p, -1.0e6f, 1.0e6f));
}

// Records the resting position of page 0, from which the drag and easing code measure their
// offsets, so the content must sit on page 0 here. On a 1600 wide screen screenScale becomes 0.5.
void SelectType1::Awake() {
  int w = engine::Screen::width();
  screenScale = w > 0 ? 800.0f / static_cast<float>(w) : 1.0f;
  if (rectTransfrom)
    oldAnchoredPosition = rectTransfrom->anchoredPosition();
  else
    Debug::LogError("SelectType1 on " + gameObject()->name() + ": no content rectangle to page", this);
}

void SelectType1::OnPointerDown(engine::ui::PointerEventData&) { oldPage = nowPage; }

void SelectType1::OnPointerUp(engine::ui::PointerEventData&) {}

void SelectType1::OnDrag(engine::ui::PointerEventData& e) {
  // Drag events count only when the pointer moved: the sample of the release
  // repeats the last position and must not wipe the flick's delta.
  if (!e.IsPointerMoving()) return;
  if (rectTransfrom) {
    glm::vec2 pos = rectTransfrom->anchoredPosition();
    if (moveX) nowPage = PageAt(pos.x - oldAnchoredPosition.x);
    if (moveY) nowPage = PageAt(pos.y - oldAnchoredPosition.y);
    nowPage = ClampPage(nowPage);
    glm::vec2 move = e.delta * moveScale * screenScale;
    if (moveX) pos.x += move.x;
    if (moveY) pos.y += move.y;
    if (fixLimit) {
      // Offsets run from the last page to 0: five pages of 1280 give -5120 to 0. A negative
      // pageDistance would make lo positive, and std::clamp needs a lower bound that is not above
      // the upper one.
      float lo = -(pageDistance * std::max(0, maxPage - 1));
      if (lo > 0.0f) lo = 0.0f;
      if (moveX) pos.x = oldAnchoredPosition.x + std::clamp(pos.x - oldAnchoredPosition.x, lo, 0.0f);
      if (moveY) pos.y = oldAnchoredPosition.y + std::clamp(pos.y - oldAnchoredPosition.y, lo, 0.0f);
    }
    rectTransfrom->anchoredPosition(pos);
  }
  draging = e.dragging;
  vec = e.delta;
}

void SelectType1::OnEndDrag(engine::ui::PointerEventData&) {
  draging = false;
  if (nowPage != oldPage) return;  // the drag itself carried the content to another page
  if (moveX) {
    // A flick towards positive x goes back a page: with the threshold at 50, a last delta of 60 on
    // page 2 gives page 1.
    if (vec.x > movePageByDragSpeed)
      nowPage = nowPage - 1;
    else if (vec.x < -movePageByDragSpeed)
      nowPage = nowPage + 1;
  }
  if (moveY) {
    if (vec.y > movePageByDragSpeed)
      nowPage = nowPage - 1;
    else if (vec.y < -movePageByDragSpeed)
      nowPage = nowPage + 1;
  }
  nowPage = ClampPage(nowPage);
}

void SelectType1::Update() {
  if (draging || !rectTransfrom) return;
  // The cap at 1 keeps a long frame from overshooting. At speed 5, a 0.02 s frame covers a tenth
  // of the remaining distance.
  float t = std::clamp(moveSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
  glm::vec2 pos = rectTransfrom->anchoredPosition();
  glm::vec2 target = oldAnchoredPosition;
  if (moveX) {
    target.x = oldAnchoredPosition.x - nowPage * pageDistance;
    pos += (target - pos) * t;
  }
  if (moveY) {
    target = {oldAnchoredPosition.x, oldAnchoredPosition.y - nowPage * pageDistance};
    pos += (target - pos) * t;
  }
  if (moveX || moveY) rectTransfrom->anchoredPosition(pos);
}

// ---------------------------------------------------------------- page number

void PageNumber::Init() {
  if (!pageselect) {
    Debug::LogError("PageNumber on " + gameObject()->name() + ": no pager to show", this);
    return;
  }
  // Hooked once: a second Init does not double the clicks.
  if (hookedLeft_ && leftListener_) hookedLeft_->onClick.RemoveListener(leftListener_);
  if (hookedRight_ && rightListener_) hookedRight_->onClick.RemoveListener(rightListener_);
  // The hooked buttons are remembered apart from leftButton and rightButton, so the next Init
  // unhooks the right ones even if those fields were reassigned.
  hookedLeft_ = leftButton;
  hookedRight_ = rightButton;
  engine::Ref<PageNumber> self(this);
  leftListener_ = leftButton ? leftButton->onClick.AddListener([self] {
    if (self) self->LeftButtonClicked();
  })
                             : 0;
  rightListener_ = rightButton ? rightButton->onClick.AddListener([self] {
    if (self) self->RightButtonClicked();
  })
                               : 0;
  maxPageNum = pageselect->maxPage;
  if (maxPageText) maxPageText->text(std::to_string(maxPageNum));
  FreshPage();
}

// PageNumber has no Update, so code that changes nowPage by other means must call this for the
// label and buttons to follow. With five pages, page 0 shows 1 and hides the left button; page 4
// shows 5 and hides the right one.
void PageNumber::FreshPage() {
  if (!pageselect) return;
  nowPageNum = pageselect->nowPage;
  if (nowPageText) nowPageText->text(std::to_string(nowPageNum + 1));
  auto show = [](engine::ui::Button* b, bool on) {
    if (b && b->gameObject()->activeSelf() != on) b->gameObject()->SetActive(on);
  };
  show(leftButton.get(), nowPageNum > 0);
  show(rightButton.get(), nowPageNum + 1 != maxPageNum);
}

void PageNumber::LeftButtonClicked() {
  if (!pageselect) return;
  pageselect->nowPage = pageselect->nowPage - 1;
  FreshPage();
}

void PageNumber::RightButtonClicked() {
  if (!pageselect) return;
  pageselect->nowPage = pageselect->nowPage + 1;
  FreshPage();
}

// ---------------------------------------------------------------- dots

void DotsControl::Start() {
  if (!pageSelect) {
    Debug::LogError("DotsControl on " + gameObject()->name() + ": no pager to follow", this);
    return;
  }
  InitDots(pageSelect->nowPage);
}

void DotsControl::InitDots(int targetIndex) {
  for (size_t i = 0; i < dots.size(); ++i) {
    engine::ui::Image* d = dots[i].get();
    if (!d) continue;
    d->sprite = static_cast<int>(i) == targetIndex ? lightDotSprite : darkDotSprite;
    d->gameObject()->name(d->gameObject()->name() + " " + std::to_string(i));
  }
  oldIndex = targetIndex;
}

void DotsControl::FreshLightDots(int targetIndex) {
  int n = static_cast<int>(dots.size());
  if (n > 0) {
    // C++ remainders keep the sign, so n is added back: with 5 dots, -1 gives 4 and 5 gives 0.
    auto wrap = [n](int i) { return ((i % n) + n) % n; };
    // Dark goes first, so that a dot which is both old and new after wrapping ends up light.
    if (engine::ui::Image* d = dots[wrap(oldIndex)].get()) d->sprite = darkDotSprite;
    if (engine::ui::Image* d = dots[wrap(targetIndex)].get()) d->sprite = lightDotSprite;
  }
  // Stored unwrapped, because Update compares it with nowPage; a wrapped value would differ on
  // every frame for a page beyond the dots.
  oldIndex = targetIndex;
}

void DotsControl::Update() {
  if (pageSelect && pageSelect->nowPage != oldIndex) FreshLightDots(pageSelect->nowPage);
}

// ---------------------------------------------------------------- registration

KELVOR_REGISTER(PageSelect) { r.Field("nowPage", &PageSelect::nowPage).Field("maxPage", &PageSelect::maxPage); }

KELVOR_REGISTER(SelectType1) {
  using T = SelectType1;
  r.Field("draging", &T::draging)
      .Field("moveScale", &T::moveScale)
      .Field("moveSpeed", &T::moveSpeed)
      .Field("movePageByDragSpeed", &T::movePageByDragSpeed)
      .Field("rectTransfrom", &T::rectTransfrom)
      .Field("moveX", &T::moveX)
      .Field("moveY", &T::moveY)
      .Field("fixLimit", &T::fixLimit)
      .Field("pageDistance", &T::pageDistance)
      .Field("vec", &T::vec)
      .Field("oldPosition", &T::oldPosition)
      .Field("oldAnchoredPosition", &T::oldAnchoredPosition)
      .Field("oldPage", &T::oldPage)
      .Field("screenScale", &T::screenScale);
}

KELVOR_REGISTER(PageNumber) {
  using T = PageNumber;
  r.Field("nowPageNum", &T::nowPageNum)
      .Field("maxPageNum", &T::maxPageNum)
      .Field("nowPageText", &T::nowPageText)
      .Field("maxPageText", &T::maxPageText)
      .Field("leftButton", &T::leftButton)
      .Field("rightButton", &T::rightButton)
      .Field("pageselect", &T::pageselect);
  r.Method("Init", &T::Init)
      .Method("FreshPage", &T::FreshPage)
      .Method("LeftButtonClicked", &T::LeftButtonClicked)
      .Method("RightButtonClicked", &T::RightButtonClicked);
}

KELVOR_REGISTER(DotsControl) {
  using T = DotsControl;
  r.Field("pageSelect", &T::pageSelect)
      .Field("oldIndex", &T::oldIndex)
      .Field("lightDotSprite", &T::lightDotSprite)
      .Field("darkDotSprite", &T::darkDotSprite)
      .Field("dots", &T::dots);
  r.Method("InitDots", &T::InitDots).Method("FreshLightDots", &T::FreshLightDots);
}
