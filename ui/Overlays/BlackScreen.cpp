/*
 * Runs queued actions halfway through a black fade and then hides the image. The static PlayBlack
 * finds the current screen through blackanim, which Start sets, and forwards to PlayBlackStart;
 * that queues the action, starts the tween and books two delayed calls, one for the queue and one
 * for the switch-off.
 */
#include "ui/Overlays/BlackScreen.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "ui/Tween/UITween.h"

engine::Ref<UITween> BlackScreen::blackanim;

void BlackScreen::Start() {
  blackanim = GetComponent<UITween>();
  blackimage = GetComponent<engine::ui::Image>();
  // Off between fades, so it neither draws nor catches touches.
  if (blackimage) blackimage->enabled(false);
  if (!blackanim || !blackimage)
    engine::Debug::LogError("BlackScreen: '" + gameObject()->name() + "' needs a UITween and an Image on its object",
                            this);
}

void BlackScreen::PlayBlack(Action blackevent, float time) {
  BlackScreen* screen = blackanim ? blackanim->GetComponent<BlackScreen>() : nullptr;
  if (!screen) {
    engine::Debug::LogError("BlackScreen.PlayBlack: the scene has no black screen; the action runs at once");
    if (blackevent) blackevent();
    return;
  }
  screen->PlayBlackStart(std::move(blackevent), time);
}

void BlackScreen::PlayBlackStart(Action blackevent, float time) {
  if (blackevent) playblackevent.push_back(std::move(blackevent));
  if (blackimage) blackimage->enabled(true);
  if (UITween* anim = GetComponent<UITween>()) {
    anim->showTime = time;
    anim->Show();
  }
  // With calls of 1 s made at 0 and 0.3 s, both actions run at 0.5 s. The first call's end at 1 s
  // sees serial 1 against calls_ 2 and leaves the image on; the second switches it off at 1.3 s.
  const unsigned serial = ++calls_;
  engine::Ref<BlackScreen> self(this);
  engine::Tweens::DelayedCall(
      time / 2.0f,
      [self] {
        if (self) self->RunBlackEvent();
      },
      true);
  engine::Tweens::DelayedCall(
      time,
      [self, serial] {
        // Only the last call switches the image off.
        if (self && self->calls_ == serial) self->CloseblackAnim();
      },
      true);
}

void BlackScreen::RunBlackEvent() {
  // Taken out first: what the actions queue now belongs to a later half-way.
  std::vector<Action> due;
  // An action that calls PlayBlack grows playblackevent, which could invalidate a loop running
  // over it directly.
  due.swap(playblackevent);
  for (auto& a : due) a();
}

void BlackScreen::CloseblackAnim() {
  if (blackimage) blackimage->enabled(false);
}

KELVOR_REGISTER(BlackScreen) {
  r.Field("blackimage", &BlackScreen::blackimage)
      .Method("RunBlackEvent", &BlackScreen::RunBlackEvent)
      .Method("CloseblackAnim", &BlackScreen::CloseblackAnim);
}
