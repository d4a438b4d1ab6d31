/*
 * Pays coin rewards and their bonus, and plays the feedback that goes with them. SetReward stores
 * the base amount and opens it for one bonus; CoinRewardWithAnim or CashRewardWithAnim then pays
 * that bonus into the wallet at once and, when the cash animation ends, lets the texts count up to
 * the new amounts. Both share reward and bonusPaid_, so whichever pays first shuts out the other
 * until the next SetReward. UnlockAnimate pops two transforms one after the other, and UseUITween
 * switches a named tween by video readiness or an object's active state.
 */
#include "garage/RewardResponses.h"

#include <cmath>
#include <cstdlib>

#include "core/Main.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "play/RewardFeedback.h"
#include "services/SDKManager.h"
#include "ui/Kit/NumberDisplays.h"
#include "ui/Tween/UITween.h"

using engine::GameObject;
using engine::Ref;

KELVOR_REGISTER(RewardResponses) {
  using T = RewardResponses;
  r.Field("cashAnim", &T::cashAnim)
      .Field("cashAnimText", &T::cashAnimText)
      .Field("TargetText", &T::TargetText)
      .Field("TargetText2", &T::TargetText2)
      .Field("TargetTotalText", &T::TargetTotalText)
      .Field("TargetMultiText", &T::TargetMultiText)
      .Field("watchAdButton", &T::watchAdButton)
      .Field("watchAd", &T::watchAd)
      .Field("reward", &T::reward);
  r.Method("SetReward", &T::SetReward)
      .Method("CoinReward", &T::CoinReward)
      .Method("CoinRewardWithAnim", &T::CoinRewardWithAnim)
      .Method("CashRewardWithAnim", &T::CashRewardWithAnim);
}
KELVOR_REGISTER(UnlockAnimate) { r.Field("list", &UnlockAnimate::list); r.Method("shake", &UnlockAnimate::shake); }
KELVOR_REGISTER(UseUITween) {
  using T = UseUITween;
  r.Field("isUseTween", &T::isUseTween)
      .Field("isUseObjectActive", &T::isUseObjectActive)
      .Field("useObject", &T::useObject)
      .Field("tweenName", &T::tweenName)
      .Field("useTwo", &T::useTwo);
}

// --------------------------------------------------------- RewardResponses
void RewardResponses::Start() {
  if (GameObject* a = cashAnim.get(); a && a->activeSelf()) a->SetActive(false);
}

// Has to be called for each new reward: it clears bonusPaid_, without which the bonus methods
// refuse to pay.
void RewardResponses::SetReward(int value) {
  reward = value;
  bonusPaid_ = false;
  if (TargetText) TargetText->text(std::to_string(value));
}

// Null, for a missing cashAnim or one without the component, tells the callers to skip the
// animation and change the texts directly.
GetRewardAnim* RewardResponses::Anim() const {
  return cashAnim ? cashAnim->GetComponent<GetRewardAnim>() : nullptr;
}

float RewardResponses::AnimTime() const {
  GetRewardAnim* a = Anim();
  return a ? a->animTime : 0.0f;
}

void RewardResponses::HideWatchAd() {
  if (GameObject* b = watchAdButton.get(); b && b->activeSelf()) b->SetActive(false);
}

// atoi stops at the first character that is not a digit: "250" gives 250, "1,200" gives 1 and an
// empty text 0. The texts counted from here must therefore hold plain numbers.
int RewardResponses::Shown(const engine::ui::Text* text) {
  return text ? std::atoi(text->text().c_str()) : 0;
}

// Without a text nothing runs, and end is not called either, so a caller must not depend on it for
// a text that may be missing.
void RewardResponses::Count(engine::ui::Text* text, int from, int to, float seconds, std::function<void()> end) {
  if (!text) return;
  auto* anim = text->gameObject()->GetComponent<TextChangeAnimation>();
  if (!anim) {
    anim = text->gameObject()->AddComponent<TextChangeAnimation>();
    anim->text = Ref<engine::ui::Text>(text);
  }
  // A count already under way keeps its present number and only gets a new goal; resetting it to
  // from would make the digits jump back.
  if (!anim->isStartChange) {
    text->text(std::to_string(from));
    anim->currentNum = from;
  }
  anim->ChangeNum(to, std::move(end), false, seconds);
}

// Stands apart from the bonus: it changes neither reward nor bonusPaid_, so it can pay repeatedly.
// Without cashAnimText the feedback gets a null animation even if cashAnim is set.
void RewardResponses::CoinReward(int coin) {
  if (coin <= 0) return;
  GetRewardAnim* a = cashAnimText ? Anim() : nullptr;
  GetRewardAnim::EarnWithFeedback(coin, a, cashAnimText.get(), true);
}

void RewardResponses::CoinRewardWithAnim(float pesent) {
  if (bonusPaid_) {
    engine::Debug::Log(gameObject()->name() + ": the bonus of this reward is paid already");
    return;
  }
  const int from = reward;
  // A share of the base, cut to whole coins: 0.5 of 300 adds 150, 0.5 of 5 adds 2. A share that
  // comes to zero returns before bonusPaid_ is set, so the bonus remains open.
  const int extra = static_cast<int>(std::trunc(pesent * static_cast<float>(from)));
  if (extra <= 0) return;
  // The wallet gets exactly what the reward text will add, before anything shows.
  bonusPaid_ = true;
  // from keeps the old amount for the count, since reward already includes the bonus when the
  // texts start to move.
  reward = from + extra;
  Main::EarnMoney(extra, false);
  // The video that paid it is not offered again for a bonus that is paid.
  if (engine::Behaviour* w = watchAd.get()) w->enabled(false);
  HideWatchAd();
  if (cashAnimText) cashAnimText->text("+" + std::to_string(extra));
  GetRewardAnim* a = Anim();
  Ref<RewardResponses> self(this);
  // Runs after the animation, when the component may be gone; hence the Ref and the amounts
  // captured by value.
  auto counts = [self, from, extra, pesent] {
    RewardResponses* r = self.get();
    if (!r) return;
    engine::AudioManager::PlaySound("Buy", 1.0f);
    auto hide = [self] {
      if (RewardResponses* x = self.get()) x->HideWatchAd();
    };
    if (r->TargetText) {
      engine::AudioManager::PlaySound("GetReward", 1.0f);
      Count(r->TargetText.get(), from, from + extra, 2.0f, hide);
    }
    // Counts on from the number this text shows, which need not equal reward.
    if (engine::ui::Text* t2 = r->TargetText2.get()) Count(t2, Shown(t2), Shown(t2) + extra, 2.0f, nullptr);
    // The goal is the wallet's balance at this moment, which already contains the bonus paid
    // above.
    if (r->TargetTotalText) Count(r->TargetTotalText.get(), Shown(r->TargetTotalText.get()),
                                  Main::Sington()->GetUserData()->money(), 1.0f, hide);
    if (engine::ui::Text* m = r->TargetMultiText.get()) {
      const std::string s = m->text();
      char* endp = nullptr;
      // The length check keeps the parse behind the first character, and endp must reach the end
      // of the text. "x2" with pesent 1 becomes "x4"; "x3" with 0.5 gives 4.5 and shows "x4".
      const long v = s.size() > 1 ? std::strtol(s.c_str() + 1, &endp, 10) : 0;
      // The reward grew (1 + pesent) times, so does its multiplier (x2 for 1).
      if (s.size() > 1 && endp && *endp == '\0')
        m->text("x" + std::to_string(static_cast<long>(std::trunc(static_cast<double>(v) * (1.0 + pesent)))));
      else
        engine::Debug::LogError("RewardResponses: the multiplier text \"" + s + "\" of " + r->gameObject()->name() +
                                " is not \"x\" and a whole number");
    }
  };
  if (!a) {
    // No feedback: the numbers change at once.
    if (TargetText) TargetText->text(std::to_string(from + extra));
    if (TargetText2) TargetText2->text(std::to_string(Shown(TargetText2.get()) + extra));
    if (TargetTotalText) TargetTotalText->text(std::to_string(Main::Sington()->GetUserData()->money()));
    return;
  }
  a->PlayAnim();
  engine::Tweens::DelayedCall(a->animTime, counts).SetTarget(this);
}

// Differs from CoinRewardWithAnim in taking a fixed amount instead of a share, and in hiding this
// component's whole object once the counts are done.
void RewardResponses::CashRewardWithAnim(int extra) {
  if (bonusPaid_) {
    engine::Debug::Log(gameObject()->name() + ": the bonus of this reward is paid already");
    return;
  }
  // Returns before bonusPaid_ is set, so an empty bonus does not use up the one allowed.
  if (extra <= 0) return;
  const int from = reward;
  bonusPaid_ = true;
  reward = from + extra;
  Main::EarnMoney(extra, false);
  if (engine::Behaviour* w = watchAd.get()) w->enabled(false);
  HideWatchAd();
  if (cashAnimText) cashAnimText->text("+" + std::to_string(extra));
  GetRewardAnim* a = Anim();
  if (!a) {
    if (TargetText) TargetText->text(std::to_string(from + extra));
    if (TargetText2) TargetText2->text(std::to_string(Shown(TargetText2.get()) + extra));
    if (TargetTotalText) TargetTotalText->text(std::to_string(Main::Sington()->GetUserData()->money()));
    return;
  }
  Ref<RewardResponses> self(this);
  a->PlayAnim();
  engine::Tweens::DelayedCall(a->animTime, [self, from, extra] {
    RewardResponses* r = self.get();
    if (!r) return;
    engine::AudioManager::PlaySound("Buy", 1.0f);
    auto hideSelf = [self] {
      if (RewardResponses* x = self.get()) x->gameObject()->SetActive(false);
    };
    // The total counts for 1.5 s and the other texts for 1 s. With a total text only its end may
    // hide the object, or the total would vanish half a second early; without one, the shorter
    // counts do it.
    auto hideUnlessTotal = [self, hideSelf] {
      if (RewardResponses* x = self.get(); x && !x->TargetTotalText) hideSelf();
    };
    if (r->TargetText) {
      engine::AudioManager::PlaySound("GetReward", 1.0f);
      Count(r->TargetText.get(), from, from + extra, 1.0f, hideUnlessTotal);
    }
    if (engine::ui::Text* t2 = r->TargetText2.get()) Count(t2, Shown(t2), Shown(t2) + extra, 1.0f, hideUnlessTotal);
    if (r->TargetTotalText)
      Count(r->TargetTotalText.get(), Shown(r->TargetTotalText.get()), Main::Sington()->GetUserData()->money(), 1.5f,
            hideSelf);
  }).SetTarget(this);
}

// ----------------------------------------------------------- UnlockAnimate
void UnlockAnimate::Start() {
  // Remembers the laid-out scales as the goals of every later pop, so Start must have run before
  // Play1 or Play2. Entries after the second are not animated.
  if (!list.empty() && list[0]) s1 = list[0]->localScale();
  if (list.size() > 1 && list[1]) s2 = list[1]->localScale();
}

void UnlockAnimate::Pop(std::size_t i, const glm::vec3& to) {
  if (i >= list.size() || !list[i]) return;
  engine::Transform* t = list[i].get();
  // Stops a pop still running on this transform, so that two tweens do not pull at one scale. As
  // the goal is the remembered scale, interrupted pops do not shrink the object bit by bit.
  engine::Tweens::Kill(t, false);
  // A laid-out scale of 2 starts at 1 and springs to 2 within half a second, swinging past it on
  // the way.
  t->localScale(to * 0.5f);
  engine::TweenLocalScale(t, to, 0.5f).SetEase(engine::Ease::OutElastic);
}

void UnlockAnimate::Play1() { Pop(0, s1); }
void UnlockAnimate::Play2() { Pop(1, s2); }

// The second entry pops first and the first follows 0.1 s later. Both calls are delayed, so each
// checks its Ref before touching the component.
void UnlockAnimate::shake() {
  Ref<UnlockAnimate> self(this);
  engine::Tweens::DelayedCall(0.0f, [self] {
    if (UnlockAnimate* u = self.get()) u->Play2();
  }).SetTarget(this);
  engine::Tweens::DelayedCall(0.1f, [self] {
    if (UnlockAnimate* u = self.get()) u->Play1();
  }).SetTarget(this);
}

// -------------------------------------------------------------- UseUITween
bool UseUITween::Condition() const {
  // With isUseObjectActive the object alone decides and video readiness is ignored; an unset
  // object counts as inactive.
  if (isUseObjectActive) return useObject && useObject->activeSelf();
  return SDKManager::IsRewardAdReady();
}

bool UseUITween::Joint() const { return SDKManager::IsRewardAdReady() && useObject && useObject->activeSelf(); }

void UseUITween::Jump(bool shown) {
  if (shown)
    UITween::SetTweenTarget(tweenName);
  else
    UITween::SetTweenShow(tweenName);
}

void UseUITween::OnEnable() {
  if (isUseTween) {
    const bool c = Condition();
    Jump(c);
    preFlagShow = c;
  }
  // Runs after the block above on the same tween and the same preFlagShow, so with both options
  // on, Joint has the last word.
  if (useTwo) {
    const bool d = Joint();
    Jump(d);
    preFlagShow = d;
  }
}

void UseUITween::Update() {
  const bool c = Condition();
  // The shown state is applied once when the condition becomes true; the
  // start state from the second frame on which it is false.
  if (isUseTween && !preFlagShow) Jump(c);
  preFlagShow = c;
  if (useTwo) {
    const bool d = Joint();
    // No check for a change here: with useTwo the tween is set every frame from readiness and the
    // object together.
    Jump(d);
    preFlagShow = d;
  }
}
