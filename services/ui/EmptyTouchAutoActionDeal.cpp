/*
 * Runs an idle countdown on each Update and, once it drops below zero, advances a pager, a scroll
 * area or both. CheckTimeValues counts nextActionTimeLeft down or, while a touch is held, puts it
 * back to the full pause; TriggerAutoAction reloads it, then runs the two step methods and the
 * event. Both step methods read moveDirection, which a Yoyo turn flips, with the pager going
 * first. If neither target is assigned, Awake looks for one among the children.
 */
#include "services/ui/EmptyTouchAutoActionDeal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"

int EmptyTouchAutoActionDeal::touchCountOverride = -1;

int EmptyTouchAutoActionDeal::currentScreenTouchCount() {
  // An override of 0 reads as an untouched screen even while a finger is down.
  if (touchCountOverride >= 0) return touchCountOverride;
  if (int n = engine::Input::touchCount(); n > 0) return n;
  return (engine::Input::GetMouseButton(0) ? 1 : 0) + (engine::Input::GetMouseButton(1) ? 1 : 0);
}

float EmptyTouchAutoActionDeal::deltaTime() const {
  // Unscaled time keeps the countdown going while the time scale is zero.
  return ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

// Null when the component does not implement the pager interface, which makes the page step a
// no-op.
AutoAdvancePager* EmptyTouchAutoActionDeal::pager() const { return dynamic_cast<AutoAdvancePager*>(pageSelect.get()); }

void EmptyTouchAutoActionDeal::Awake() {
  // One assigned target is enough to skip the lookup; elementOffset then keeps its set value
  // instead of being measured from the content.
  if (!pageSelect && !scrollRect) CheckPageSelectOrScrollItemInfo();
}

void EmptyTouchAutoActionDeal::Start() {
  detectTouchDelayLeft = detectTouchDelay;
  nextActionTimeLeft = RestartPause();
}

void EmptyTouchAutoActionDeal::CheckTimeValues() {
  const float dt = deltaTime();
  if (detectTouchDelayLeft > 0.0f) detectTouchDelayLeft -= dt;
  if (currentScreenTouchCount() == 0) {
    nextActionTimeLeft -= dt;
    if (nextActionTimeLeft < 0.0f) TriggerAutoAction();
  } else {
    // Reloaded on each frame of a touch, so the wait starts at release: with the default 2.0 the
    // next step comes about two seconds after the finger lifts.
    nextActionTimeLeft = RestartPause();
  }
}

void EmptyTouchAutoActionDeal::TriggerAutoAction() {
  // Must come before the steps: the scroll step caps its tween by this value, and a leftover
  // negative one would cut the duration to 0.
  nextActionTimeLeft = actionIntervalAfterPreAction;
  CheckTriggePageStepAction();
  CheckTriggerScrollRectScrollContent();
  addtionActionAfterAutoAction.Invoke();
}

void EmptyTouchAutoActionDeal::CheckTriggePageStepAction() {
  AutoAdvancePager* p = pager();
  if (!p) return;
  const int d = moveDirection;
  const int now = p->PagerNowPage();
  // The furthest page of a forward walk: 5 pages with maxPageOffset 1 give 3, so on page 3 a
  // forward step counts as the end.
  const int last = p->PagerMaxPage() - 1 - maxPageOffset;
  bool atEnd = false;
  if (d == -1) {
    if (now != 0) p->PagerStep(-1);
    else atEnd = true;
  } else if (d == 1) {
    if (now < last) p->PagerStep(1);
    else atEnd = true;
  } else {
    // Other step sizes go to the pager as they are, with no end check and so no looping here.
    p->PagerStep(d);
  }
  if (!atEnd) return;
  if (moveLoopType == LoopType::Yoyo) {
    // Turns and steps back in the same action, so no interval is spent waiting at the end.
    moveDirection = -d;
    p->PagerStep(-d);
  } else {
    // A forward walk ends on a later page and restarts at 0; a backward walk ends on 0 and
    // restarts at the last page. The max covers an offset larger than the page count.
    p->PagerSetPage(now != 0 ? 0 : std::max(0, last));
  }
}

void EmptyTouchAutoActionDeal::CaculateScrollRectContentPositionRange() {
  if (!scrollRect) return;
  scrollAxis = ScrollRectAdjust::GetScrollRectDirectionAxis(scrollRect.get());
  ScrollRectAdjust::GetPositionRange(contentPositionRange, scrollRect->gameObject()->rectTransform(),
                                     scrollRect->content.get(), scrollAxis);
}

void EmptyTouchAutoActionDeal::CheckTriggerScrollRectScrollContent() {
  if (!scrollRect || !scrollRect->content) return;
  // A zero range means not measured yet. A measured one is reused, so content that changes size
  // later needs alwayCaculatePositionRange or a new measuring call.
  if (alwayCaculatePositionRange || contentPositionRange == glm::vec2(0.0f)) CaculateScrollRectContentPositionRange();
  // Finishing the running glide before the position is read makes the next step start from its
  // target, not from somewhere midway.
  if (preTweener.IsActive()) preTweener.Complete(), preTweener.Kill();
  preTweener = engine::Tween();
  engine::RectTransform* content = scrollRect->content.get();
  const int i = scrollAxis == ScrollAxis::Horizontal ? 0 : 1;
  const float x = content->anchoredPosition()[i];
  const float lo = contentPositionRange.x, hi = contentPositionRange.y;
  const int d = moveDirection;
  const bool atEnd = (d == -1 && x <= lo) || (d == 1 && x >= hi);
  float target;
  if (!atEnd) {
    target = x + d * elementOffset;
  } else if (moveLoopType == LoopType::Yoyo) {
    moveDirection = -d;
    target = x - d * elementOffset;
  } else {
    target = x > lo ? lo : hi;
  }
  // With range -300 to 0, offset 100 and direction 1, x = -50 aims at 50 and is held at 0. The
  // next action finds the end: Restart goes to -300, Yoyo to -100.
  target = std::clamp(target, lo, hi);
  // Never longer than the time to the next action: an interval of 0.3 shortens a 0.5 glide to 0.3.
  const float duration = std::max(0.0f, std::min(scrollContentTweenDuration, nextActionTimeLeft));
  preTweener = i == 0 ? engine::TweenAnchoredPositionX(content, target, duration)
                      : engine::TweenAnchoredPositionY(content, target, duration);
  preTweener.SetUpdate(ignoreTimeScale);
}

void EmptyTouchAutoActionDeal::CheckPageSelectOrScrollItemInfo() {
  for (engine::Behaviour* b : gameObject()->GetComponentsInChildren<engine::Behaviour>(true)) {
    if (dynamic_cast<AutoAdvancePager*>(b)) {
      // The first pager found wins, and the scroll area is then not looked up.
      pageSelect = b;
      return;
    }
  }
  auto* s = gameObject()->GetComponentInChildren<engine::ui::ScrollRect>(true);
  if (!s) return;
  scrollRect = s;
  scrollAxis = ScrollRectAdjust::GetScrollRectDirectionAxis(s);
  engine::RectTransform* content = s->content.get();
  if (!content) return;
  const int i = scrollAxis == ScrollAxis::Horizontal ? 0 : 1;
  if (auto* grid = content->gameObject()->GetComponent<engine::ui::GridLayoutGroup>()) {
    // One step is a cell plus its gap, cut to a whole number: 100.5 + 10 gives 110.
    elementOffset = static_cast<int>(grid->cellSize[i] + grid->spacing[i]);
  } else if (auto* line = content->gameObject()->GetComponent<engine::ui::HorizontalOrVerticalLayoutGroup>()) {
    if (content->childCount() == 0) return;
    engine::Transform* first = content->GetChild(0);
    const auto* e = first->gameObject()->GetComponent<engine::ui::LayoutElement>();
    const auto* r = first->gameObject()->rectTransform();
    // The first child stands for the rest: its layout minimum if it has a LayoutElement, else its
    // current rect size.
    const float size = e ? ScrollRectAdjust::GetElementSizeValue(scrollAxis, e) : (r ? r->rect().size()[i] : 0.0f);
    elementOffset = static_cast<int>(line->spacing + size);
  }
}

void EmptyTouchAutoActionDeal::FreshTestInfo() {
  if (!testInfo) return;
  testInfo->text(engine::Format("{0} -> TouchDelay {1} -> DelayLeft {2:f1} -> AfterPointUp {3}", gameObject()->name(),
                                detectTouchDelay, detectTouchDelayLeft, actionIntervalAfterPointUp) +
                 "\n" +
                 engine::Format("-> actionInterval {0} -> nextTimeLeft {1:f1}, Count1 {2}", actionIntervalAfterPreAction,
                                nextActionTimeLeft, currentScreenTouchCount()));
}

KELVOR_REGISTER(EmptyTouchAutoActionDeal) {
  using E = EmptyTouchAutoActionDeal;
  engine::RegisterEnum<E::LoopType>("EmptyTouchAutoActionDeal.LoopType",
                                    {{"Restart", E::LoopType::Restart}, {"Yoyo", E::LoopType::Yoyo}});
  r.Field("testInfo", &E::testInfo)
      .Field("ignoreTimeScale", &E::ignoreTimeScale)
      .Field("detectTouchDelay", &E::detectTouchDelay)
      .Field("actionIntervalAfterPointUp", &E::actionIntervalAfterPointUp)
      .Field("actionIntervalAfterPreAction", &E::actionIntervalAfterPreAction)
      .Field("addtionActionAfterAutoAction", &E::addtionActionAfterAutoAction)
      .Field("moveDirection", &E::moveDirection)
      .Field("moveLoopType", &E::moveLoopType)
      .Field("maxPageOffset", &E::maxPageOffset)
      .Field("pageSelect", &E::pageSelect)
      .Field("scrollRect", &E::scrollRect)
      .Field("elementOffset", &E::elementOffset)
      .Field("scrollContentTweenDuration", &E::scrollContentTweenDuration)
      .Field("alwayCaculatePositionRange", &E::alwayCaculatePositionRange);
  r.Method("TriggerAutoAction", &E::TriggerAutoAction);
}
