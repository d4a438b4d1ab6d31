/*
 * Keeps the badge count in a static shared by all instances, mirrors it to the settings store and
 * shows it on the button registered in _instance. Start registers the button and loads the stored
 * count; later changes pass through the static FreshElementCount, which saves first and animates
 * after.
 */
#include "services/album/MobileScreenshotBrowerButton.h"

#include <cmath>

#include "engine/prefs/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "services/album/MobileScreenshotManager.h"

namespace MobileScreenshot {

engine::Ref<MobileScreenshotBrowerButton> MobileScreenshotBrowerButton::_instance;
int MobileScreenshotBrowerButton::elementCount = 0;

int MobileScreenshotBrowerButton::GetElementCount() { return engine::Prefs::GetInt(kCountKey, 0); }
void MobileScreenshotBrowerButton::SetElementCount(int count) { engine::Prefs::SetInt(kCountKey, count); }

void MobileScreenshotBrowerButton::AddElementCount(int count) { FreshElementCount(count + elementCount); }

void MobileScreenshotBrowerButton::FreshElementCount(int count) {
  elementCount = count < 0 ? 0 : count;
  SetElementCount(elementCount);
  // The bool argument picks the member overload; an int here would call this static function again
  // without end.
  if (_instance) _instance->FreshElementCount(false);
}

void MobileScreenshotBrowerButton::FreshElementCount(bool withoutTween) {
  if (targetElementCountText) targetElementCountText->text(std::to_string(elementCount));
  engine::Transform* dot = dotFlag.get();
  if (!dot) return;
  engine::Tweens::Kill(dot);
  if (elementCount <= 0) {
    if (withoutTween) dot->localScale(glm::vec3(0.0f));
    else engine::TweenLocalScale(dot, 0.0f, 0.2f).SetUpdate(true);
  } else if (withoutTween) {
    dot->localScale(glm::vec3(1.0f));
  } else if (std::abs(dot->localScale().x - 1.0f) <= 0.00001f) {
    // A dot already at full size pulses, up to 1.2 and back in 0.2 s each way; a dot of another
    // size pops to 1 in the branch below.
    engine::TweenLocalScale(dot, 1.2f, 0.2f).SetLoops(2, engine::LoopType::Yoyo).SetUpdate(true);
  } else {
    engine::TweenLocalScale(dot, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
}

void MobileScreenshotBrowerButton::ShowScreenshotBrowser() {
  if (auto* m = MobileScreenshotManager::Instance()) m->Show(0);
}

void MobileScreenshotBrowerButton::ShowScreenshotBrowserWithIndex() {
  // Three unseen pictures give index 2. Show sets the count to 0, so it is read before that call.
  const int unseen = elementCount;
  if (auto* m = MobileScreenshotManager::Instance()) m->Show(unseen > 0 ? unseen - 1 : 0);
}

void MobileScreenshotBrowerButton::Start() {
  _instance = this;
  if (!rootTransform) rootTransform = gameObject()->rectTransform();
  if (auto* b = GetComponent<engine::ui::Button>()) {
    engine::Ref<MobileScreenshotBrowerButton> self(this);
    b->onClick.AddListener([self] {
      if (self) self->ShowScreenshotBrowser();
    });
  }
  // The stored count has to be loaded first, since the refresh shows elementCount; it appears
  // without a tween at start-up.
  elementCount = GetElementCount();
  FreshElementCount(true);
}

void MobileScreenshotBrowerButton::OnDestroy() {
  // A button destroyed after another one has registered must not clear the newer one.
  if (_instance.get() == this) _instance.reset();
}

}  // namespace MobileScreenshot

KELVOR_REGISTER_AS(MobileScreenshot::MobileScreenshotBrowerButton, "MobileScreenshotBrowerButton") {
  using B = MobileScreenshot::MobileScreenshotBrowerButton;
  r.Field("dotFlag", &B::dotFlag)
      .Field("targetElementCountText", &B::targetElementCountText)
      .Field("rootTransform", &B::rootTransform);
  r.Method("ShowScreenshotBrowser", &B::ShowScreenshotBrowser)
      .Method("ShowScreenshotBrowserWithIndex", &B::ShowScreenshotBrowserWithIndex);
}
