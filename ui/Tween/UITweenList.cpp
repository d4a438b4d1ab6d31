/*
 * Plays the steps of a tween group by turning them into delayed calls. Showing first jumps the
 * tweens to their show start, while hiding starts from wherever they are. Both then pass through
 * StartSteps, which cancels the calls still waiting from an earlier run and schedules the new
 * ones. The overloads with a delay merely arm a countdown that Update runs down before it calls
 * the immediate form.
 */
#include "ui/Tween/UITweenList.h"

#include <algorithm>

#include "engine/runtime/Time.h"

using Tavrin::Widget::UITween;

// Empty references are passed over, so a step without items, or whose tweens are all gone, counts
// as inactive.
bool TweenElement::IsActive() const {
  for (auto& r : items)
    if (UITween* t = r.get(); t && t->gameObject()->activeInHierarchy()) return true;
  return false;
}

void UITweenList::CheckElementHideList() {
  // With the flag set the hide list is rebuilt on each call and whatever it held is lost; with it
  // off, the list filled in by hand is used as it stands.
  if (!hideElemntWithReverOrder) return;
  elementHideList.assign(elementList.rbegin(), elementList.rend());
}

void UITweenList::SetTweensInitShow() {
  for (auto& step : elementList) UITween::SetTweenShow(step.items);
}

void UITweenList::SetTweenInitHide() {
  // Puts the tweens in their show target, the state a hide sets out from, and not in their hidden
  // state.
  CheckElementHideList();
  for (auto& step : elementHideList) UITween::SetTweenTarget(step.items);
}

void UITweenList::CancelSteps() {
  for (auto& c : stepCalls_) c.Kill();
  stepCalls_.clear();
}

float UITweenList::StartSteps(const std::vector<TweenElement>& steps, float interval, const TweenEventMethod& call) {
  CancelSteps();
  // Written as a negated test so that NaN becomes zero along with negative values.
  if (!(interval > 0.0f)) interval = 0.0f;
  int count = 0;
  float sum = 0.0f;
  for (const auto& step : steps) {
    if (ignoreInactiveItemDelay && !step.IsActive()) continue;
    sum += step.delayTime;
    const float delay = interval * static_cast<float>(count) + sum;
    ++count;
    if (delay > 0.0f) {
      engine::Ref<UITweenList> self(this);
      // The call holds its own copy of the items, so editing the lists during the wait does not
      // change what this step plays.
      auto items = step.items;
      engine::Tween t = engine::Tweens::DelayedCall(
          delay,
          [self, items, call] {
            if (self) call(items, true);
          },
          ignoreTimeScale);
      t.SetTarget(this);
      stepCalls_.push_back(t);
    } else {
      call(step.items, true);
    }
  }
  std::erase_if(stepCalls_, [](const engine::Tween& t) { return !t.IsActive(); });
  return sum + interval * static_cast<float>(count);
}

float UITweenList::ShowTweens() {
  SetTweensInitShow();
  return StartSteps(elementList, showInterval,
                    [](const UITween::TweenList& l, bool ignore) { UITween::ShowTween(l, ignore); });
}

float UITweenList::HideTweens() {
  CheckElementHideList();
  return StartSteps(elementHideList, hideInterval,
                    [](const UITween::TweenList& l, bool ignore) { UITween::HideTween(l, ignore); });
}

void UITweenList::ShowTweens(float delay) {
  delayToShow = true;
  delayToHide = false;
  delayLeft = delay;
}

void UITweenList::HideTweens(float delay) {
  delayToShow = false;
  delayToHide = true;
  delayLeft = delay;
}

void UITweenList::Start() {
  if (isAutoPlay) ShowTweens();
}

void UITweenList::Update() {
  if (!delayToShow && !delayToHide) return;
  // The countdown uses unscaled time, whatever ignoreTimeScale says about the steps.
  delayLeft -= engine::Time::unscaledDeltaTime();
  if (delayLeft > 0.0f) return;
  delayLeft = -1.0f;
  if (delayToShow) {
    // The flag is cleared before the call, so a delay armed again from inside the show is kept.
    delayToShow = false;
    ShowTweens();
  } else {
    delayToHide = false;
    HideTweens();
  }
}

void UITweenList::OnDestroy() { CancelSteps(); }

KELVOR_REGISTER_STRUCT(TweenElement) {
  r.Field("delayTime", &TweenElement::delayTime).Field("items", &TweenElement::items);
}

KELVOR_REGISTER(UITweenList) {
  using T = UITweenList;
  r.Field("isAutoPlay", &T::isAutoPlay)
      .Field("ignoreInactiveItemDelay", &T::ignoreInactiveItemDelay)
      .Field("ignoreTimeScale", &T::ignoreTimeScale)
      .Field("showInterval", &T::showInterval)
      .Field("hideInterval", &T::hideInterval)
      .Field("hideElemntWithReverOrder", &T::hideElemntWithReverOrder)
      .Field("elementList", &T::elementList)
      .Field("elementHideList", &T::elementHideList)
      .Field("delayToShow", &T::delayToShow)
      .Field("delayToHide", &T::delayToHide)
      .Field("delayLeft", &T::delayLeft);
  r.Method("StartShowTweens", &T::StartShowTweens)
      .Method("StartHideTweens", &T::StartHideTweens)
      .Method("SetTweensInitShow", &T::SetTweensInitShow)
      .Method("SetTweenInitHide", &T::SetTweenInitHide)
      .Method("CheckElementHideList", &T::CheckElementHideList)
      .MethodFn("ShowTweens", [](T& t, const engine::MethodArg* a) {
        // Without an argument that reads as a float, the immediate form runs; otherwise the value
        // is the delay in seconds.
        auto d = a ? a->As<float>() : std::nullopt;
        if (d) t.ShowTweens(*d); else t.ShowTweens();
        return true;
      })
      .MethodFn("HideTweens", [](T& t, const engine::MethodArg* a) {
        auto d = a ? a->As<float>() : std::nullopt;
        if (d) t.HideTweens(*d); else t.HideTweens();
        return true;
      });
}
