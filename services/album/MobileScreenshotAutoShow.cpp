/*
 * Shows a freshly taken picture and plays the animation that closes it. ShowWithCheck loads the
 * record and activates the object, which holds a freeze lock while setTimeScale is on. A save
 * flight or a discard slide follows, started from outside or, with autoHide, by the countdown in
 * Update; both end in EndAnimation and then Hide(true). Hide(true) is the one place here that puts
 * the layout back and unlocks the manager for the next capture, so a way of closing that bypassed
 * it would leave captures blocked.
 */
#include "services/album/MobileScreenshotAutoShow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "services/ServicesTime.h"
#include "services/album/MobileScreenshotBrowerButton.h"
#include "services/album/MobileScreenshotManager.h"
#include "services/album/MobileScreenshotScrollView.h"

namespace MobileScreenshot {

namespace {
// World-size diagonal, the rect's sides times the lossy scale, so that rects under different
// parents compare. A null transform gives 0, which a caller must not divide by.
float Diagonal(const engine::RectTransform* t) {
  if (!t) return 0.0f;
  const engine::Rect r = t->rect();
  const glm::vec3 s = t->lossyScale();
  return std::hypot(r.width * s.x, r.height * s.y);
}

// A turn about the view axis, added to the current one.
engine::Tween TurnBy(engine::Transform* t, float degrees, float duration) {
  auto start = std::make_shared<float>(0.0f);
  auto base = std::make_shared<glm::vec3>(t->localEulerAngles());
  engine::Ref<engine::Transform> ref(t);
  return engine::To(
             t, [start] { return *start; },
             [start, base, ref](float v) {
               *start = v;
               if (ref) ref->localEulerAngles(glm::vec3(base->x, base->y, base->z + v));
             },
             degrees, duration)
      .OnStart([base, ref] {
        // The base angle is read again at the start because delayed turns are created before the
        // earlier ones have run. From 0, the default turns end at 20, then 20 - 45 = -25, then -25
        // - 405 = -430 degrees.
        if (ref) *base = ref->localEulerAngles();
      });
}
}  // namespace

void MobileScreenshotAutoShow::Start() {
  started_ = true;
  if (animationRoot) {
    // The centring comes before the recording, so in the self-hiding mode Hide puts the root back
    // at the centre and not where the layout had it.
    if (autoHide) animationRoot->localPosition(glm::vec3(0.0f));
    initLocalPosition = animationRoot->localPosition();
    initLocalScale = animationRoot->localScale();
  }
  if (bgMask) initBgMaskColor = bgMask->color();
}

void MobileScreenshotAutoShow::OnEnable() {
  if (setTimeScale) ServicesTime::FreezeTime(gameObject());
}

void MobileScreenshotAutoShow::OnDisable() { ServicesTime::UnFreezeTime(gameObject()); }

// True hands the capture lock to the pop-up, whose Hide(true) gives it back; on false the manager
// unlocks at once.
bool MobileScreenshotAutoShow::ShowWithCheck(const ScreenshotDataPtr& data) {
  if (!browerButton) browerButton = MobileScreenshotBrowerButton::Instance();
  if (!enableAutoShow || ScreenshotData::IsNullOrEmpty(data)) return false;
  engine::Ref<engine::GameObject> self(gameObject());
  if (delayShow > 0.0f) {
    engine::Tweens::DelayedCall(delayShow, [self] {
      if (self) self->SetActive(true);
    }).SetTarget(gameObject());
  } else {
    gameObject()->SetActive(true);
  }
  if (canvasGroup) canvasGroup->alpha(1.0f);
  if (showElement) showElement->Load(data);
  intervalLeft = autoHideShowDuration;
  if (autoHide) {
    SetButtonsActive(false);
    intervalLeft = 2.0f * autoHideShowDuration;
  }
  return true;
}

void MobileScreenshotAutoShow::Update() {
  if (setTimeScale) ServicesTime::FreezeTime(gameObject());
  if (!autoHide) return;
  // Real time counts here, since the pop-up itself may hold the game's scale at 0. The flight
  // starts once, in the frame that crosses 0, and the fade follows from the next frame on.
  const float dt = engine::Time::unscaledDeltaTime();
  if (intervalLeft > 0.0f) {
    intervalLeft -= dt;
    if (intervalLeft <= 0.0f) Hide(false);
    return;
  }
  if (!canvasGroup) return;
  if (canvasGroup->alpha() > 0.0f) {
    // One frame takes off at most 0.02 / 0.5 = 0.04 at the default duration, so a long frame
    // cannot skip the fade. The lower bound avoids dividing by 0.
    canvasGroup->alpha(canvasGroup->alpha() - std::clamp(dt, 0.0f, 0.02f) / std::max(hideTweenDuration, 1e-4f));
  } else if (!animating_) {
    // Faded out: it closes once the flight has landed (the flight's end
    // closes it), so the capture stays locked until then.
    Hide(true);
  }
}

void MobileScreenshotAutoShow::SaveCurrentScreenshot() { BeginSaveAnimation(); }

void MobileScreenshotAutoShow::DiscardCurrentScreenshot() {
  if (showElement && !ScreenshotData::IsNullOrEmpty(showElement->data)) {
    if (auto* m = MobileScreenshotManager::Instance()) m->DeleteScreenshot(showElement->data);
  }
  BeginHideAnimation(false);
}

// When the manager shows a record its file is already written; saving is only the flight and the
// badge. Without a root the pop-up closes at once and the picture is still counted.
void MobileScreenshotAutoShow::BeginSaveAnimation() {
  engine::RectTransform* root = animationRoot.get();
  if (!root) {
    EndAnimation(true);
    return;
  }
  StopAnimations();
  animating_ = true;
  glm::vec3 target(0.0f);
  float s = maxAnimationLocalScale;
  MobileScreenshotBrowerButton* button = browerButton.get();
  if (button && button->gameObject()->activeInHierarchy() && button->rootTransform) {
    target = button->rootTransform->position();
    const float d = Diagonal(root);
    // Twice the button's share of the picture: diagonals 100 and 1000 give 0.2, while 200 and 1000
    // give 0.4, capped at the default 0.25. std::clamp needs maxAnimationLocalScale to be at least
    // 0.01.
    s = d > 0.0f ? std::clamp(2.0f * Diagonal(button->rootTransform.get()) / d, 0.01f, maxAnimationLocalScale)
                 : maxAnimationLocalScale;
  } else if (animationSavePosition) {
    target = animationSavePosition->position();
  }
  const glm::vec3 D = saveAnimationDurationVector, R = saveAnimationRotationValueVector;
  // With the defaults the picture shrinks and tilts until 0.4 s, rests until 0.6, then flies until
  // 1.35, turning by R.y until 0.85 and by R.z after it.
  const float d = D.x + 0.2f;
  engine::TweenLocalScale(root, s, D.x).SetUpdate(true);
  TurnBy(root, R.x, D.x).SetUpdate(true);
  if (animationSaveInitPosition)
    engine::TweenPosition(root, animationSaveInitPosition->position(), D.x).SetUpdate(true);
  engine::TweenPosition(root, target, D.z).SetDelay(d).SetEase(saveMoveTweenType).SetUpdate(true);
  engine::TweenLocalScale(root, s * 0.125f, D.z).SetDelay(d).SetEase(saveMoveTweenType).SetUpdate(true);
  TurnBy(root, R.y, D.y).SetDelay(d).SetEase(saveMoveTweenType).SetUpdate(true);
  engine::Ref<MobileScreenshotAutoShow> self(this);
  // This turn ends together with the flight, d + D.y + (D.z - D.y) = d + D.z, so its end can close
  // the pop-up. D.z has to exceed D.y.
  TurnBy(root, R.z, D.z - D.y)
      .SetDelay(d + D.y)
      .SetEase(saveMoveTweenType)
      .SetUpdate(true)
      .OnComplete([self] {
        if (self) self->EndAnimation(true);
      });
  HideBgAndButtons();
}

void MobileScreenshotAutoShow::BeginHideAnimation(bool saveFlag) {
  (void)saveFlag;
  StopAnimations();
  animating_ = true;
  engine::Ref<MobileScreenshotAutoShow> self(this);
  if (animationRoot && animationHidePosition) {
    engine::TweenPosition(animationRoot.get(), animationHidePosition->position(), autoHideShowDuration * 0.5f)
        .SetUpdate(true)
        .OnComplete([self] {
          if (self) self->EndAnimation(false);
        });
  } else {
    // This has just restored the mask and the buttons through Hide(true), so HideBgAndButtons must
    // not run after it.
    EndAnimation(false);
    return;
  }
  HideBgAndButtons();
}

void MobileScreenshotAutoShow::HideBgAndButtons() {
  if (bgMask) {
    engine::Ref<engine::ui::Image> mask = bgMask;
    engine::To(
        mask, [mask] { return mask ? mask->color().a : 0.0f; },
        [mask](float a) {
          if (!mask) return;
          engine::Color c = mask->color();
          c.a = a;
          mask->color(c);
        },
        0.0f, autoHideShowDuration * 0.25f)
        .SetUpdate(true);
  }
  SetButtonsActive(false);
}

void MobileScreenshotAutoShow::EndAnimation(bool addElementFlag) {
  engine::Debug::Log("EndShowAnimation");
  animating_ = false;
  if (addElementFlag) MobileScreenshotBrowerButton::AddElementCount(1);
  Hide(true);
}

void MobileScreenshotAutoShow::StopAnimations() {
  if (animationRoot) engine::Tweens::Kill(animationRoot.get());
  if (bgMask) engine::Tweens::Kill(bgMask.get());
}

void MobileScreenshotAutoShow::SetButtonsActive(bool on) {
  for (auto& b : buttons)
    if (b && b->activeSelf() != on) b->SetActive(on);
}

void MobileScreenshotAutoShow::Hide(bool withoutTween) {
  if (!withoutTween) {
    if (autoHide) BeginSaveAnimation();
    else intervalLeft = -1.0f;
    return;
  }
  // A flight still under way stops here: its end must not close a newer
  // pop-up or unlock a newer capture.
  StopAnimations();
  animating_ = false;
  engine::Tweens::Kill(gameObject());  // a pending delayed show
  if (canvasGroup) canvasGroup->alpha(0.0f);
  SetButtonsActive(true);
  // Before Start nothing has been recorded, and restoring would apply the fields' defaults instead
  // of the layout.
  if (bgMask && started_) bgMask->color(initBgMaskColor);
  if (animationRoot && started_) {
    animationRoot->localPosition(initLocalPosition);
    animationRoot->localScale(initLocalScale);
    animationRoot->localRotation(glm::quat(1, 0, 0, 0));
  }
  gameObject()->SetActive(false);
  ServicesTime::UnFreezeTime(gameObject());
  // _instance is read directly because Instance() could create a manager just to unlock it.
  if (auto* m = MobileScreenshotManager::_instance.get()) m->UnlockScreenshotProcess();
}

}  // namespace MobileScreenshot

KELVOR_REGISTER_AS(MobileScreenshot::MobileScreenshotAutoShow, "MobileScreenshotAutoShow") {
  using A = MobileScreenshot::MobileScreenshotAutoShow;
  r.Field("enableAutoShow", &A::enableAutoShow)
      .Field("autoHideShowDuration", &A::autoHideShowDuration)
      .Field("showElement", &A::showElement)
      .Field("hideTweenDuration", &A::hideTweenDuration)
      .Field("canvasGroup", &A::canvasGroup)
      .Field("delayShow", &A::delayShow)
      .Field("autoHide", &A::autoHide)
      .Field("setTimeScale", &A::setTimeScale)
      .Field("browerButton", &A::browerButton)
      .Field("maxAnimationLocalScale", &A::maxAnimationLocalScale)
      .Field("animationRoot", &A::animationRoot)
      .Field("animationHidePosition", &A::animationHidePosition)
      .Field("animationSavePosition", &A::animationSavePosition)
      .Field("animationSaveInitPosition", &A::animationSaveInitPosition)
      .Field("buttons", &A::buttons)
      .Field("bgMask", &A::bgMask)
      .Field("saveAnimationDurationVector", &A::saveAnimationDurationVector)
      .Field("saveAnimationRotationValueVector", &A::saveAnimationRotationValueVector)
      .Field("saveMoveTweenType", &A::saveMoveTweenType);
  // "Hide" is bound to HideNow, so calling it by name closes at once without a flight.
  r.Method("SaveCurrentScreenshot", &A::SaveCurrentScreenshot)
      .Method("DiscardCurrentScreenshot", &A::DiscardCurrentScreenshot)
      .Method("Hide", &A::HideNow);
}
