/*
 * Drives a ticker from countdowns stepped in Update: one to the next panel while isScroll is set,
 * otherwise a random pause to the next automatic run. BeginScorll resets the run and hands over to
 * ShowNextInfo, which hides the current panel, advances currentInfoIndex and shows the next, until
 * the passes are used up and EndScroll scales the root to zero. Panel moves go through ToggleInfo,
 * and the index steps rely on it ignoring positions outside the list.
 */
#include "ui/Overlays/ScrollInfo.h"

#include "engine/core/Random.h"
#include "engine/runtime/Time.h"
#include "ui/Tween/UITween.h"

void ScrollInfo::ScaleRoot(float s) {
  if (root) root->localScale(glm::vec3(s));
}

void ScrollInfo::Start() {
  showDelayTimeLeft = -20.0f;
  HideAll();
  if (!stateThereAnyway) return;
  enabled(false);
  if (count() > 0) {
    // The modulo keeps the pick inside the list: with three panels a draw of 250 gives panel 1. An
    // empty list is skipped first, as it would divide by zero.
    const int draw = engine::Random::Range(0, 100 * count());
    if (UITween* t = infoScrollTween[static_cast<size_t>(draw % count())].get()) t->SetTarget();
  }
}

void ScrollInfo::Update() {
  const float dt = engine::Time::deltaTime();
  if (isScroll) {
    nextInfoLeftTime -= dt;
    if (nextInfoLeftTime <= 0.0f) ShowNextInfo();
  } else if (showDelayTimeLeft < -10.0f) {
    // Runs whenever isScroll is false and no delay is pending, so this pause counts down after
    // PauseScroll as well as after EndScroll.
    if (randomShowScrollLeft <= 0.0f)
      BeginScorll();
    else
      randomShowScrollLeft -= dt;
  }
  // A delay has run out once it lies in (-10, 0]. With 0.01 s left and a frame of 0.016 s it drops
  // to -0.006, and the next Update starts the scroll.
  if (showDelayTimeLeft <= 0.0f && showDelayTimeLeft > -10.0f)
    BeginScorll();
  else if (showDelayTimeLeft > -20.0f)
    showDelayTimeLeft -= dt;
}

void ScrollInfo::BeginScorllWithDelay(float delayTime) {
  showDelayTimeLeft = delayTime;
  // A ticker left still by Start is disabled, and the delay would not count down without this.
  enabled(true);
}

void ScrollInfo::BeginScorll() {
  showDelayTimeLeft = -20.0f;
  randomShowScrollLeft = engine::Random::Range(randomShowScrollRandom.x, randomShowScrollRandom.y);
  isScroll = true;
  currentLoopInfoLeftCount = loopInfoCount;
  HideAll();
  // Index -1 lets ShowNextInfo hide nothing and step to panel 0.
  currentInfoIndex = -1;
  ShowNextInfo();
  ScaleRoot(1.0f);
}

void ScrollInfo::ShowNextInfo() {
  nextInfoLeftTime = infoSingleDuration + infoTweenDuration;
  ToggleInfo(currentInfoIndex, false, true);
  // Reached one call after the last hide. With three panels and one pass, the index goes 0, 1, 2,
  // then 3 while panel 2 tweens out, and the call after that ends the scroll here.
  if (currentInfoIndex == count()) EndScroll();
  currentInfoIndex += 1;
  if (currentInfoIndex == count()) {
    if (loopInfoCount == -1) {
      currentInfoIndex = 0;
    } else {
      currentLoopInfoLeftCount -= 1;
      if (currentLoopInfoLeftCount < 1)
        nextInfoLeftTime = infoTweenDuration;  // the last hide, then the end
      else
        currentInfoIndex = 0;
    }
  }
  ToggleInfo(currentInfoIndex, true, true);
}

void ScrollInfo::HideAll() {
  for (int i = 0; i < count(); ++i) ToggleInfo(i, false, false);
}

float ScrollInfo::ToggleInfo(int targetIndex, bool showFlag, bool withTween) {
  if (targetIndex < 0 || targetIndex >= count()) return 0.0f;
  UITween* t = infoScrollTween[static_cast<size_t>(targetIndex)].get();
  if (!t) return 0.0f;
  if (!withTween) {
    if (showFlag)
      t->SetShow();
    else
      t->SetHide();
    return 0.0f;
  }
  if (showFlag) {
    t->showTime = infoTweenDuration;
    t->Show();
    return infoTweenDuration + t->showDelayTime;
  }
  t->hideTime = infoTweenDuration;
  t->Hide();
  return infoTweenDuration + t->hideDelayTime;
}

void ScrollInfo::EndScroll() {
  currentPercentPosition = 0.0f;
  isScroll = false;
  ScaleRoot(0.0f);
}

KELVOR_REGISTER(ScrollInfo) {
  using T = ScrollInfo;
  r.Field("root", &T::root)
      .Field("infoScrollTween", &T::infoScrollTween)
      .Field("loopInfoCount", &T::loopInfoCount)
      .Field("currentLoopInfoLeftCount", &T::currentLoopInfoLeftCount)
      .Field("currentInfoIndex", &T::currentInfoIndex)
      .Field("infoSingleDuration", &T::infoSingleDuration)
      .Field("infoTweenDuration", &T::infoTweenDuration)
      .Field("nextInfoLeftTime", &T::nextInfoLeftTime)
      .Field("currentPercentPosition", &T::currentPercentPosition)
      .Field("isScroll", &T::isScroll)
      .Field("showDelayTimeLeft", &T::showDelayTimeLeft)
      .Field("randomShowScrollLeft", &T::randomShowScrollLeft)
      .Field("randomShowScrollRandom", &T::randomShowScrollRandom)
      .Field("stateThereAnyway", &T::stateThereAnyway)
      .Field("infosRoot", &T::infosRoot)
      .Field("movePercentSpeed", &T::movePercentSpeed)
      .Field("positionLerpLow", &T::positionLerpLow)
      .Field("positionLerpHeigth", &T::positionLerpHeigth)
      .Field("tempTargetPosition", &T::tempTargetPosition)
      .Method("BeginScorll", &T::BeginScorll)
      .Method("BeginScorllWithDelay", &T::BeginScorllWithDelay)
      .Method("EndScroll", &T::EndScroll)
      .Method("PauseScroll", &T::PauseScroll)
      .Method("ResumeScroll", &T::ResumeScroll)
      .Method("ShowNextInfo", &T::ShowNextInfo)
      .Method("HideAll", &T::HideAll);
}
