/*
 * Shows one tab's window at the centre marker, parks the others at the left marker, and slides
 * between them on a click. Start reaches ChangeToTap through InitTapWindows, which places the
 * first tab without a slide; clicks reach it through OnTapClick. ChangeToTap settles running
 * slides, updates the button looks and has TweenTap move the old and the new window. current_ is
 * the shown tab's index in taps, and inTweeningTweens holds the slides in progress. The manager
 * holds the window itself, so the static functions look it up there.
 */
#include "promotion/VantorMoregames.h"

#include <algorithm>

#include "engine/runtime/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorSystemManagers.h"

namespace VantorSystem {

// ------------------------------------------------------------------ tab button

void VantorMoregameTapButton::SetButtonStateView(bool on) {
  // The image and the label are both optional. A state without a sprite leaves the image as it was
  // instead of blanking it, while the label colour is set either way.
  if (engine::ui::Image* image = stateImage.get()) {
    const auto& sprite = on ? onStateSprite : offStateSprite;
    if (sprite) image->sprite = sprite;
  }
  if (engine::ui::Text* label = stateLable.get()) label->color(on ? onStateLableColor : offStateLableColor);
}

void VantorMoregameTapButton::InvokeClickEvent() { onClickEvent.Invoke(this); }

// ------------------------------------------------------------------ tab record

VantorMoregamesTap* VantorMoregamesTap::GetTapByButton(std::vector<VantorMoregamesTap>& taps,
                                                      const VantorMoregameTapButton* button) {
  // A null button must stop here: a tab without a button also holds null and would otherwise
  // match. The result points into the given vector, so it is good only until that vector is
  // resized or replaced.
  if (!button) return nullptr;
  for (auto& t : taps)
    if (t.tapButton.get() == button) return &t;
  return nullptr;
}

void VantorMoregamesTap::SetButtonStateView(bool on) {
  if (tapButton) tapButton->SetButtonStateView(on);
}

void VantorMoregamesTap::CaculateScrollContentSize() {
  if (scrollList) scrollList->CaculateScrollContentSize();
}

// ------------------------------------------------------------------ the one window

namespace {
// A marker that is not set counts as (0, 0), so a window sent to a missing marker lands at its
// anchor instead of failing.
glm::vec2 AnchoredOf(const engine::Ref<engine::RectTransform>& r) {
  return r ? r->anchoredPosition() : glm::vec2(0.0f);
}
void SetActive(engine::RectTransform* window, bool on) {
  if (window) VantorDetailFillItem::SetActive(window->gameObject(), on);
}
}  // namespace

glm::vec2 VantorMoregames::leftSideHidePosition() const { return AnchoredOf(leftSideHideTransform); }
glm::vec2 VantorMoregames::centerShowPosition() const { return AnchoredOf(centerShowTransform); }
glm::vec2 VantorMoregames::rightSideHidePosition() const { return AnchoredOf(rightSideHideTransform); }

// The window is the manager's (made from its resource by OpenVantorMoreGames).
VantorMoregames* VantorMoregames::Current() {
  auto* m = VantorSystemManagers::Instance();
  return m ? dynamic_cast<VantorMoregames*>(m->currentVantorMoregames.get()) : nullptr;
}

bool VantorMoregames::IsDisplaying() {
  VantorMoregames* w = Current();
  return w && w->gameObject()->activeInHierarchy();
}

VantorMoregames* VantorMoregames::Open() {
  auto* m = VantorSystemManagers::Instance();
  return m && m->OpenVantorMoreGames(false) ? Current() : nullptr;
}

// Dropping the manager's reference as well makes Current() answer null at once, whatever the state
// of the destroyed object.
void VantorMoregames::DestroyCurrent() {
  auto* m = VantorSystemManagers::Instance();
  if (VantorMoregames* w = Current()) engine::Object::Destroy(w->gameObject());
  if (m) m->currentVantorMoregames.reset();
}

void VantorMoregames::OnDestroy() {
  // A window going away stops its slides where they are.
  for (auto& t : inTweeningTweens)
    if (t.IsActive()) t.Kill();
  inTweeningTweens.clear();
}

// With destroyToClose off the window is only deactivated, so its tabs and current_ keep their
// state for the next time it is shown.
void VantorMoregames::Close() {
  if (destroyToClose) {
    engine::Object::Destroy(gameObject());
  } else {
    VantorDetailFillItem::SetActive(gameObject(), false);
  }
}

void VantorMoregames::CaculateScrollContentSize() {
  for (auto& t : taps) t.CaculateScrollContentSize();
}

// ------------------------------------------------------------------ tabs

void VantorMoregames::InitTapWindows() {
  if (taps.empty()) {
    VantorDebug::LogError("Error Tap Window Count", gameObject());
    return;
  }
  // The button named in currentTap picks the first tab. If it is unset or belongs to no entry of
  // taps, the first entry is used.
  VantorMoregamesTap* first = currentTap.tapButton ? VantorMoregamesTap::GetTapByButton(taps, currentTap.tapButton.get())
                                                   : nullptr;
  if (!first) first = &taps.front();
  for (auto& t : taps)
    if (&t != first) InitTapWindows(t);
  // With no tab counted as shown, ChangeToTap cannot take its early return for an unchanged tab,
  // so the first window really gets activated and placed in the centre.
  current_ = -1;
  ChangeToTap(first, true);
}

// Parks a window at the left marker. Which side does not matter for later slides, since TweenTap
// sets the starting position itself.
void VantorMoregames::InitTapWindows(VantorMoregamesTap& tap) {
  engine::RectTransform* window = tap.tapWindow.get();
  if (!window) return;
  window->anchoredPosition(leftSideHidePosition());
  if (tap.disactiveInHide && window->gameObject()->activeSelf()) SetActive(window, false);
}

// Makes next the shown tab. next must point to an element of taps, because its index is worked out
// by pointer subtraction; a copy or a tab from another vector would give a meaningless current_.
void VantorMoregames::ChangeToTap(VantorMoregamesTap* next, bool withoutTween) {
  if (!next) return;
  // Done before the early return below, so choosing the tab already shown still recalculates its
  // scroll content.
  next->CaculateScrollContentSize();
  VantorMoregamesTap* previous = shownTap();
  current_ = static_cast<int>(next - taps.data());
  currentTap = *next;
  if (previous == next) return;
  for (auto& t : taps) t.SetButtonStateView(&t == next);
  // Earlier slides are brought to their end before new ones start. Otherwise a quick second click
  // could leave two slides moving the same window, or let a late completion step deactivate a
  // window that has just been shown again.
  FinishWindowTweening();
  if (engine::RectTransform* window = next->tapWindow.get()) {
    // As last sibling the incoming window is drawn over the outgoing one while the two overlap.
    window->SetAsLastSibling();
    SetActive(window, true);
  }
  if (withoutTween) {
    if (previous && previous->tapWindow) {
      previous->tapWindow->anchoredPosition(leftSideHidePosition());
      if (previous->disactiveInHide && previous->tapWindow->gameObject()->activeSelf())
        SetActive(previous->tapWindow.get(), false);
    }
    if (next->tapWindow) next->tapWindow->anchoredPosition(centerShowPosition());
    return;
  }
  // The direction follows tapIndex, not the position in taps. Going from index 0 to 2 is forward:
  // the old window leaves to the left and the new one enters from the right. From 2 to 0 both
  // sides are swapped. Equal indexes count as forward.
  bool forward = !previous || next->tapIndex >= previous->tapIndex;
  if (previous)
    TweenTap(*previous, centerShowPosition(), forward ? leftSideHidePosition() : rightSideHidePosition(),
             tweenDuration, hideTweenType, inTweeningTweens, true);
  TweenTap(*next, forward ? rightSideHidePosition() : leftSideHidePosition(), centerShowPosition(), tweenDuration,
           showTweenType, inTweeningTweens, false);
}

// Puts the window at from, then slides it to to. The tween is recorded in running until it
// completes; a tab without a window is skipped.
void VantorMoregames::TweenTap(VantorMoregamesTap& tap, glm::vec2 from, glm::vec2 to, float duration,
                               engine::Ease ease, std::vector<engine::Tween>& running, bool hideOnComplete) {
  engine::RectTransform* window = tap.tapWindow.get();
  if (!window) return;
  window->anchoredPosition(from);
  engine::Ref<engine::RectTransform> target(window);
  bool hide = hideOnComplete && tap.disactiveInHide;
  // The running list outlives nothing of the window: it is a field of the
  // window, and the tween dies with its target.
  auto* list = &running;
  // The completion step has to recognise its own tween, which does not exist until the call below
  // returns, so the tween goes into a shared holder that the lambda can capture.
  auto holder = std::make_shared<engine::Tween>();
  *holder = engine::TweenAnchoredPosition(window, to, duration).SetEase(ease).SetUpdate(true);
  holder->OnComplete([list, holder, target, hide] {
    // Finished tweens are dropped along with this one, so the list does not gather dead entries.
    std::erase_if(*list, [&](const engine::Tween& t) { return !t.IsActive() || t == *holder; });
    if (hide && target) SetActive(target.get(), false);
  });
  running.push_back(*holder);
}

// Ends the slides at their targets, including the deactivation of outgoing windows.
void VantorMoregames::FinishWindowTweening() {
  // Completing runs each tween's completion step, which takes it off the list.
  auto tweens = inTweeningTweens;
  // The loop walks a copy because the completion steps erase from inTweeningTweens, which would
  // invalidate iterators into it.
  for (auto& t : tweens)
    if (t.IsActive()) t.Complete();
  inTweeningTweens.clear();
}

// A button that belongs to no tab is logged and the shown tab stays as it is.
void VantorMoregames::OnTapClick(VantorMoregameTapButton* button) {
  VantorMoregamesTap* tap = VantorMoregamesTap::GetTapByButton(taps, button);
  if (!tap) {
    VantorDebug::LogError("Cann't Find Target TapWindow", gameObject());
    return;
  }
  ChangeToTap(tap, false);
}

}  // namespace VantorSystem

using VantorSystem::VantorMoregames;
using VantorSystem::VantorMoregamesTap;
using VantorSystem::VantorMoregameTapButton;

KELVOR_REGISTER_AS(VantorSystem::VantorMoregameTapButton, "VantorMoregameTapButton") {
  r.Field("onClickEvent", &VantorMoregameTapButton::onClickEvent)
      .Field("stateImage", &VantorMoregameTapButton::stateImage)
      .Field("onStateSprite", &VantorMoregameTapButton::onStateSprite)
      .Field("offStateSprite", &VantorMoregameTapButton::offStateSprite)
      .Field("stateLable", &VantorMoregameTapButton::stateLable)
      .Field("onStateLableColor", &VantorMoregameTapButton::onStateLableColor)
      .Field("offStateLableColor", &VantorMoregameTapButton::offStateLableColor)
      .Method("SetButtonStateView", &VantorMoregameTapButton::SetButtonStateView)
      .Method("InvokeClickEvent", &VantorMoregameTapButton::InvokeClickEvent);
}

KELVOR_REGISTER_AS(VantorSystem::VantorMoregamesTap, "VantorMoregamesTap") {
  r.Field("tapIndex", &VantorMoregamesTap::tapIndex)
      .Field("disactiveInHide", &VantorMoregamesTap::disactiveInHide)
      .Field("tapButton", &VantorMoregamesTap::tapButton)
      .Field("tapWindow", &VantorMoregamesTap::tapWindow)
      .Field("scrollList", &VantorMoregamesTap::scrollList);
}

// The cast picks the InitTapWindows overload without parameters, since the bare name is ambiguous.
// The running slides and current_ are run-time state and are not registered.
KELVOR_REGISTER_AS(VantorSystem::VantorMoregames, "VantorMoregames") {
  r.Field("destroyToClose", &VantorMoregames::destroyToClose)
      .Field("hideTweenType", &VantorMoregames::hideTweenType)
      .Field("showTweenType", &VantorMoregames::showTweenType)
      .Field("tweenDuration", &VantorMoregames::tweenDuration)
      .Field("leftSideHideTransform", &VantorMoregames::leftSideHideTransform)
      .Field("centerShowTransform", &VantorMoregames::centerShowTransform)
      .Field("rightSideHideTransform", &VantorMoregames::rightSideHideTransform)
      .Field("currentTap", &VantorMoregames::currentTap)
      .Field("taps", &VantorMoregames::taps)
      .Method("OnTapClick", &VantorMoregames::OnTapClick)
      .Method("FinishWindowTweening", &VantorMoregames::FinishWindowTweening)
      .Method("Close", &VantorMoregames::Close)
      .Method("CaculateScrollContentSize", &VantorMoregames::CaculateScrollContentSize)
      .Method("InitTapWindows", static_cast<void (VantorMoregames::*)()>(&VantorMoregames::InitTapWindows));
}
