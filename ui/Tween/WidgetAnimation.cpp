/*
 * Runs a reveal as a chain in which one stage starts the next: the start stage waits preTime, the
 * middle stage fills a mask or waits animationTime, and the end stage raises its event and can
 * show tweens by name. Waits go through Later, which does nothing once the component is gone or
 * about to go. SetPreState stands apart from the chain and has to be called by whoever wants that
 * event.
 */
#include "ui/Tween/WidgetAnimation.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "ui/Widget/UITween.h"

namespace {
// A delayed call that runs only while the sequence lives.
void Later(WidgetAnimation* self, float delay, bool realTime, std::function<void(WidgetAnimation&)> fn) {
  engine::Ref<WidgetAnimation> ref(self);
  engine::Tweens::DelayedCall(
                    delay,
                    [ref, fn = std::move(fn)] {
                      if (WidgetAnimation* w = ref.get(); w && !w->destroyRequested()) fn(*w);
                    },
                    realTime)
      .SetTarget(self);
}
}  // namespace

void WidgetAnimation::SetPreState() { preStartSetEvent.Invoke(); }

void WidgetAnimation::PlayAnimationStart(bool isPlayMiddel) {
  // This event fires at once, before the wait; startEvent and startAction follow after preTime.
  // With isPlayMiddel false the chain stops there, and the caller has to start the middle stage
  // itself.
  preEndSetEvent.Invoke();
  Later(this, preTime, false, [isPlayMiddel](WidgetAnimation& w) {
    w.startEvent.Invoke();
    if (w.startAction) w.startAction();
    if (isPlayMiddel) w.PlayAnimationMiddle();
  });
}

void WidgetAnimation::PlayAnimationMiddle() {
  if (isUseMaskAnimation) {
    if (engine::ui::Image* m = mask.get()) {
      m->fillAmount(startFillAmoutn);
      // Runs on this component; a mask removed meanwhile is written no more
      // and the end step still comes.
      engine::Ref<engine::ui::Image> maskRef(m);
      engine::Ref<WidgetAnimation> self(this);
      engine::To(
          this, [maskRef] { return maskRef ? maskRef->fillAmount() : 1.0f; },
          [maskRef](float f) {
            if (maskRef) maskRef->fillAmount(f);
          },
          1.0f, animationTime)
          .SetId(m)
          .OnComplete([self] {
            if (WidgetAnimation* w = self.get()) w->PlayAnimationEnd();
          });
      return;
    }
    engine::Debug::LogError("WidgetAnimation.PlayAnimationMiddle: '" + gameObject()->name() +
                            "' has no mask image to fill; waiting instead");
  }
  Later(this, animationTime, isIgnorTimeScale, [](WidgetAnimation& w) { w.PlayAnimationEnd(); });
}

void WidgetAnimation::PlayAnimationEnd() {
  endEvent.Invoke();
  // The action is kept after the call, so it runs again on the next play.
  if (endAction) endAction();
  if (!endUITween.empty()) Tavrin::Widget::UITween::ShowTween(endUITween, true);
}

void WidgetAnimation::OnEnable() {
  // With isAutoPlay set, alwaysPlay decides between the two entry points: here the sequence
  // replays each time the component is enabled, while Start plays it once. The conditions exclude
  // each other, so the first enabling does not play it twice.
  if (isAutoPlay && alwaysPlay) PlayAnimationStart(true);
}

void WidgetAnimation::Start() {
  if (isAutoPlay && !alwaysPlay) PlayAnimationStart(true);
}

KELVOR_REGISTER(WidgetAnimation) {
  using T = WidgetAnimation;
  r.Field("alwaysPlay", &T::alwaysPlay)
      .Field("isAutoPlay", &T::isAutoPlay)
      .Field("animationTime", &T::animationTime)
      .Field("mask", &T::mask)
      .Field("isUseMaskAnimation", &T::isUseMaskAnimation)
      .Field("startFillAmoutn", &T::startFillAmoutn)
      .Field("preTime", &T::preTime)
      .Field("preStartSetEvent", &T::preStartSetEvent)
      .Field("preEndSetEvent", &T::preEndSetEvent)
      .Field("startEvent", &T::startEvent)
      .Field("endEvent", &T::endEvent)
      .Field("endUITween", &T::endUITween)
      .Field("isIgnorTimeScale", &T::isIgnorTimeScale);
  r.Method("SetPreState", &T::SetPreState)
      .Method("PlayAnimationStart", &T::PlayAnimationStart)
      .Method("PlayAnimationMiddle", &T::PlayAnimationMiddle)
      .Method("PlayAnimationEnd", &T::PlayAnimationEnd);
}
