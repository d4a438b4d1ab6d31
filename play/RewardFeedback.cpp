/*
 * Plays the "+N" feedback as a chain of tweens on a copy of the prepared text: rise, flight to the
 * marker, fade, with each step started by the completion of the one before. `PlayAnim` of either
 * component gathers its settings into a `RewardFlight` and hands over to `RewardFlight::Play`,
 * which returns while the copy is still rising. From then on the steps hold only a reference to
 * the copy and their own copy of the settings. `EarnWithFeedback` pays the coins before any of
 * this begins.
 */
#include "play/RewardFeedback.h"

#include "core/Main.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

using engine::GameObject;
using engine::Ref;

KELVOR_REGISTER(FinalPosition) {}
KELVOR_REGISTER(GetRewardAnim) {
  using T = GetRewardAnim;
  r.Field("targetText", &T::targetText)
      .Field("animTime", &T::animTime)
      .Field("moveUpDistance", &T::moveUpDistance)
      .Field("moveUpTimePecent", &T::moveUpTimePecent)
      .Field("disappearTimepesent", &T::disappearTimepesent)
      .Field("loopType", &T::loopType)
      .Field("isUseAni3", &T::isUseAni3);
  r.Method("PlayAnim", &T::PlayAnim);
}
KELVOR_REGISTER(FlyingMoney) {
  using T = FlyingMoney;
  r.Field("targetText", &T::targetText)
      .Field("animTime", &T::animTime)
      .Field("moveUpDistance", &T::moveUpDistance)
      .Field("moveUpTimePecent", &T::moveUpTimePecent)
      .Field("disappearTimepesent", &T::disappearTimepesent)
      .Field("loopType", &T::loopType)
      .Field("_targetObj", &T::_targetObj);
  r.Method("PlayAnim", &T::PlayAnim);
}

FinalPosition* FinalPosition::Find() { return engine::FindObjectOfType<FinalPosition>(); }

namespace {

// Fades the copy out and destroys it; `share` of animTime.
void Fade(const Ref<GameObject>& copy, float seconds) {
  GameObject* go = copy.get();
  if (!go) return;
  auto* group = go->GetComponent<engine::ui::CanvasGroup>();
  // The fade needs a group to drive the alpha of the whole copy; one that came with the prepared
  // text is reused and fades from its current alpha.
  if (!group) group = go->AddComponent<engine::ui::CanvasGroup>();
  engine::To(
      group, [group] { return group->alpha(); }, [group](float a) { group->alpha(a); }, 0.0f, seconds)
      .SetUpdate(true)
      .OnComplete([copy] {
        // The copy may have gone with its scene before the fade ends, so the reference is checked
        // again before destroying.
        if (GameObject* g = copy.get()) engine::Object::Destroy(g);
      });
}

}  // namespace

GameObject* RewardFlight::Play(engine::Transform* text) const {
  if (!text) return nullptr;
  GameObject* go = engine::Instantiate(text->gameObject(), text->parent(), false);
  if (!go) return nullptr;
  go->SetActive(true);
  // The copy starts at normal size whatever scale the prepared text was left at.
  go->transform()->localScale(glm::vec3(1.0f));
  const Ref<GameObject> copy(go);
  // Copied by value because the callers keep their `RewardFlight` in a local variable that is gone
  // long before the tweens complete.
  const RewardFlight f = *this;
  engine::Transform* t = go->transform();
  // With the GetRewardAnim defaults the rise takes 2.0 * 0.5 = 1 s, the flight 2.0 * (1 - 0.5 -
  // 0.1) = 0.8 s and the fade 2.0 * 0.1 = 0.2 s.
  const float rise = f.animTime * f.moveUpTimePecent;
  // The flight's steps capture the copy and the timings only: the component
  // that started it may go first.
  engine::TweenPositionY(t, t->position().y + f.moveUpDistance, rise)
      .SetUpdate(true)
      .OnComplete([copy, f] {
        GameObject* g = copy.get();
        if (!g) return;
        // Must be asked before `Fade` runs, as `Fade` adds the missing group itself.
        const bool added = !g->GetComponent<engine::ui::CanvasGroup>();
        const float fadeShare = added && f.addedGroupFade >= 0.0f ? f.addedGroupFade : f.disappearTimepesent;
        FinalPosition* marker = f.skipFlight ? nullptr : FinalPosition::Find();
        // Without a marker the flight's share of the time is dropped, not waited for: at the
        // defaults the copy is gone after 1.2 s instead of 2 s.
        if (!marker) {
          Fade(copy, f.animTime * fadeShare);
          return;
        }
        if (f.logMarker) engine::Debug::Log("//////finalPosition:" + marker->gameObject()->name());
        // Keeps the world position, so the copy does not jump when it changes parent. The target
        // position below is read once, when the flight starts.
        g->transform()->SetParent(marker->transform(), true);
        engine::TweenPosition(g->transform(), marker->transform()->position(),
                              f.animTime * (1.0f - f.moveUpTimePecent - f.disappearTimepesent))
            .SetEase(f.loopType)
            .SetUpdate(true)
            .OnComplete([copy, f, fadeShare] { Fade(copy, f.animTime * fadeShare); });
      });
  return go;
}

// ------------------------------------------------------------ GetRewardAnim
namespace {
// The timings of a feedback component.
template <class C>
RewardFlight TimingsOf(const C& c) {
  // Copies only the timings and the ease; `skipFlight`, `logMarker` and `addedGroupFade` keep
  // their defaults until the caller sets them.
  RewardFlight f;
  f.animTime = c.animTime;
  f.moveUpDistance = c.moveUpDistance;
  f.moveUpTimePecent = c.moveUpTimePecent;
  f.disappearTimepesent = c.disappearTimepesent;
  f.loopType = c.loopType;
  return f;
}
}  // namespace

void GetRewardAnim::PlayAnim() {
  RewardFlight f = TimingsOf(*this);
  f.skipFlight = isUseAni3;
  last_ = Ref<GameObject>(f.Play(targetText.get()));
}

void GetRewardAnim::EarnWithFeedback(int coins, GetRewardAnim* anim, engine::ui::Text* text, bool sound) {
  if (coins <= 0) return;
  Main::EarnMoney(coins, sound);
  if (!anim) return;
  if (!text && anim->targetText) text = anim->targetText->gameObject()->GetComponent<engine::ui::Text>();
  // Written before `PlayAnim`, because the flight shows a copy taken at that moment. `PlayAnim`
  // copies `targetText`, so another `text` appears in the flight only if it belongs to that
  // object.
  if (text) text->text("+" + std::to_string(coins));
  anim->PlayAnim();
}

// -------------------------------------------------------------- FlyingMoney
void FlyingMoney::PlayAnim() {
  RewardFlight f = TimingsOf(*this);
  f.logMarker = false;
  // Replaces `disappearTimepesent` for the fade alone, and only when the copy had no canvas group;
  // the flight's length still follows the field.
  f.addedGroupFade = 0.1f;
  GameObject* go = f.Play(targetText.get());
  _targetObj = Ref<engine::Transform>(go ? go->transform() : nullptr);
}
