/*
 * Drives the buttons that offer a rewarded video, from polling its readiness to paying for it. The
 * readiness buttons pass clicks and payouts to callbacks, while the quota buttons hand themselves
 * to SDKManager::WatchRewardAd and pay later in OnRewardAdCompleted. A quota button builds an
 * AdQuota over the settings store when it needs one and keeps copies of its state in wait and
 * lastTime. Start must load those copies before Update counts them down, and after a payout
 * CountVideo must run before CooldownEnd, which reads back the time it wrote.
 */
#include "garage/RewardAds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Main.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/WallClock.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "garage/Fuel.h"
#include "garage/RewardResponses.h"
#include "services/SDKManager.h"
#include "ui/Dialog/InfoWindowsCtrl.h"
#include "ui/Tween/UITween.h"

// The callback members are not registered, so an owner has to install them in code; the readiness
// flags are left out as well because Update refreshes them.
KELVOR_REGISTER(RewardWatchAdButton) {
  r.Field("adStateAvailableText", &RewardWatchAdButton::adStateAvailableText)
      .Field("adStateNoAvailableText", &RewardWatchAdButton::adStateNoAvailableText)
      .Field("adStateImage", &RewardWatchAdButton::adStateImage)
      .Field("availableSprite", &RewardWatchAdButton::availableSprite)
      .Field("noAvailableSprite", &RewardWatchAdButton::noAvailableSprite)
      .Field("showNoVailableAdDialog", &RewardWatchAdButton::showNoVailableAdDialog);
  r.Method("OnClickWatchVideo", &RewardWatchAdButton::OnClickWatchVideo)
      .Method("OnClickNoAvailableVideo", &RewardWatchAdButton::OnClickNoAvailableVideo);
}
// nowAdState, wait and lastTime are not listed: Start rebuilds them from the SDK and the settings
// store.
KELVOR_REGISTER(ShopWacthAd) {
  r.Field("text", &ShopWacthAd::text)
      .Field("coinCount", &ShopWacthAd::coinCount)
      .Field("limitCount", &ShopWacthAd::limitCount)
      .Field("waitSeconds", &ShopWacthAd::waitSeconds)
      .Field("watchAdTweenId", &ShopWacthAd::watchAdTweenId)
      .Field("NoAdToWatchTweenId", &ShopWacthAd::NoAdToWatchTweenId)
      .Field("WaitTweenId", &ShopWacthAd::WaitTweenId)
      .Field("watchButton", &ShopWacthAd::watchButton)
      .Field("noAdButton", &ShopWacthAd::noAdButton)
      .Field("waitDisplay", &ShopWacthAd::waitDisplay);
  r.Method("OnWatchVideo", &ShopWacthAd::OnWatchVideo).Method("OnNoAd", &ShopWacthAd::OnNoAd);
}
KELVOR_REGISTER(NoADAvailable) { r.Method("OnClick", &NoADAvailable::OnClick); }
KELVOR_REGISTER(RewardWatchAdButtonItem) {
  r.Field("adStateAvailableText", &RewardWatchAdButtonItem::adStateAvailableText)
      .Field("adStateNoAvailableText", &RewardWatchAdButtonItem::adStateNoAvailableText)
      .Field("adStateImage", &RewardWatchAdButtonItem::adStateImage)
      .Field("availableSprite", &RewardWatchAdButtonItem::availableSprite)
      .Field("noAvailableSprite", &RewardWatchAdButtonItem::noAvailableSprite)
      .Field("imageAnimation", &RewardWatchAdButtonItem::imageAnimation)
      .Field("showNoVailableAdDialog", &RewardWatchAdButtonItem::showNoVailableAdDialog);
  r.Method("OnClickWatchVideo", &RewardWatchAdButtonItem::OnClickWatchVideo)
      .Method("OnClickNoAvailableVideo", &RewardWatchAdButtonItem::OnClickNoAvailableVideo);
}
KELVOR_REGISTER(WatchAdGetReward) {
  r.Field("keyWord", &WatchAdGetReward::keyWord)
      .Field("watchAdButton", &WatchAdGetReward::watchAdButton)
      .Field("waitAdButton", &WatchAdGetReward::waitAdButton)
      .Field("noAdButton", &WatchAdGetReward::noAdButton)
      .Field("text", &WatchAdGetReward::text)
      .Field("watchTimes", &WatchAdGetReward::watchTimes)
      .Field("waitTime", &WatchAdGetReward::waitTime)
      .Field("OnReward", &WatchAdGetReward::OnReward)
      .Field("autoAddWatchAdButtonEffect", &WatchAdGetReward::autoAddWatchAdButtonEffect);
  r.Method("OnWatchVideo", &WatchAdGetReward::OnWatchVideo)
      .Method("OnNoAdAvilable", &WatchAdGetReward::OnNoAdAvilable)
      .Method("OnNoAd", &WatchAdGetReward::OnNoAd);
}
KELVOR_REGISTER(WatchAdGetRewardButtonEffect) {
  r.Field("clickEffect", &WatchAdGetRewardButtonEffect::clickEffect)
      .Field("IsAnimate", &WatchAdGetRewardButtonEffect::IsAnimate)
      .Field("animteValue", &WatchAdGetRewardButtonEffect::animteValue)
      .Field("clickvalue", &WatchAdGetRewardButtonEffect::clickvalue);
}

namespace {
// The cooldown countdown of the quota buttons: "mm:ss", never below 00:00.
void ShowCooldown(engine::ui::Text* text, float remaining) {
  // The countdown text is optional; the wait runs the same without it.
  if (!text) return;
  // Both casts drop the fraction: 125.7 s gives 2 minutes and 5 seconds, "02:05", and the last
  // second before the end already reads "00:00". A late frame can bring a negative rest, such as
  // -65 s with minutes -1 and seconds -5, which the clamps below turn into zeros.
  const int minutes = static_cast<int>(remaining / 60.0f);
  const int seconds = static_cast<int>(remaining - static_cast<float>(minutes) * 60.0f);
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes < 0 ? 0 : minutes, seconds < 0 ? 0 : seconds);
  text->text(buf);
}
// Skips a missing component and an object already in the wanted state, so WatchAdGetReward can
// call it through FreshButtons every frame without switching objects again.
void SetActiveIfDiffers(engine::Component* c, bool on) {
  if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}
}  // namespace

// ------------------------------------------------------- ReadyWatchAdButton
template <class Self>
void ReadyWatchAdButton<Self>::Awake() {
  // Draws the first look before any poll. preAdStateFalg starts true, so without this call a video
  // that is ready on the first Update would count as no change and the look would never be
  // applied.
  static_cast<Self*>(this)->SetAdState();
}

// Draws adStateFlag and then records it as shown. Each Self's SetAdState has to come through here,
// because Update would call SetAdState again every frame if preAdStateFalg stayed behind.
template <class Self>
void ReadyWatchAdButton<Self>::ShowAdState() {
  if (adStateNoAvailableText) adStateNoAvailableText->gameObject()->SetActive(!adStateFlag);
  if (adStateAvailableText) adStateAvailableText->gameObject()->SetActive(adStateFlag);
  if (adStateImage) adStateImage->sprite = adStateFlag ? availableSprite : noAvailableSprite;
  preAdStateFalg = adStateFlag;
}

// Reaches SetAdState through a cast to Self, not a virtual call, so the derived class must declare
// a method of that name which this template can access.
template <class Self>
void ReadyWatchAdButton<Self>::Update() {
  adStateFlag = SDKManager::IsRewardAdReady();
  if (adStateFlag != preAdStateFalg) static_cast<Self*>(this)->SetAdState();
}

// Goes by the flag of the last Update instead of asking the SDK again, so the click matches the
// look on screen. The result reports readiness, not whether an action was installed: with no
// callbacks set, a ready button still returns true.
template <class Self>
bool ReadyWatchAdButton<Self>::DispatchClick() {
  Self* self = static_cast<Self*>(this);
  if (adStateFlag) {
    if (availableAction) availableAction();
    if (availableActionButton) availableActionButton(self);
    return true;
  }
  if (noAvailableAction) noAvailableAction();
  if (noAvailableActionButton) noAvailableActionButton(self);
  return false;
}

// Forwards every report it receives without a check for duplicates; an owner that must pay once
// has to rely on its caller for that.
template <class Self>
void ReadyWatchAdButton<Self>::OnRewardAdCompleted() {
  if (finishWatchAdAction) finishWatchAdAction();
  if (finishWatchAdActionButton) finishWatchAdActionButton(static_cast<Self*>(this));
}

// The template's bodies are in this source file and the header only declares them, so a further
// Self needs a line here or its users fail to link.
template class ReadyWatchAdButton<RewardWatchAdButton>;
template class ReadyWatchAdButton<RewardWatchAdButtonItem>;

// ------------------------------------------------------ RewardWatchAdButton
void RewardWatchAdButton::SetAdState() { ShowAdState(); }

// DispatchClick runs first, so the owner's no-video actions are called before the dialog opens.
// showNoVailableAdDialog silences the dialog on this path only; OnClickNoAvailableVideo opens it
// regardless.
void RewardWatchAdButton::OnClickWatchVideo() {
  if (!DispatchClick() && showNoVailableAdDialog) InfoWindowsCtrl::AddNoAd();
}

void RewardWatchAdButton::OnClickNoAvailableVideo() { InfoWindowsCtrl::AddNoAd(); }

// ------------------------------------------------------------------ AdQuota
bool AdQuota::Waiting() const { return engine::Prefs::GetInt(prefix + "CanWatch", 1) == 0; }

// Although const, this may write the settings store when it has to shorten the saved end. An
// unreadable time yields now, so a wait with a damaged entry ends on the next countdown instead of
// locking the button.
double AdQuota::CooldownEnd() const {
  const double now = engine::WallClock::Now();
  double end = now;
  if (!ReadSavedTime(prefix + "LastReTime", end)) {
    engine::Debug::LogError("AdQuota: the saved cooldown end \"" + engine::Prefs::GetString(prefix + "LastReTime") +
                            "\" under \"" + prefix + "LastReTime\" is not a time; the cooldown ends now");
    return now;
  }
  // An end further ahead than one cooldown (a clock set back, a copied save)
  // waits one cooldown from now, saved so that it runs out.
  const double sound = engine::WallClock::ClampDeadline(end, now, waitSeconds);
  if (sound != end) {
    engine::Debug::LogError("AdQuota: the saved cooldown end under \"" + prefix +
                            "LastReTime\" lies more than one cooldown ahead; it waits one cooldown from now");
    return WriteSavedTime(prefix + "LastReTime", sound);
  }
  return end;
}

// Writes a new end after every video, not just the last, so the end is already saved when
// "CanWatch" drops to 0. With limit 3 the counter goes to 1, then 2, and the third video resets it
// to 0 and starts the wait; a limit of 1 or less starts it after the first.
bool AdQuota::CountVideo() {
  WriteSavedTime(prefix + "LastReTime", engine::WallClock::Now() + waitSeconds);
  const int times = engine::Prefs::GetInt(prefix + "CanWatchTimes", 0) + 1;
  if (times < limit) {
    engine::Prefs::SetInt(prefix + "CanWatchTimes", times);
    return false;
  }
  engine::Prefs::SetInt(prefix + "CanWatch", 0);
  engine::Prefs::SetInt(prefix + "CanWatchTimes", 0);
  return true;
}

bool AdQuota::ReopenIfDue() {
  // The saved end is read only during a wait, because outside one it has no meaning and may never
  // have been written.
  if (!Waiting() || CooldownEnd() - engine::WallClock::Now() > 0.0) return false;
  engine::Prefs::SetInt(prefix + "CanWatch", 1);
  return true;
}

// --------------------------------------------------------------- ShopWacthAd
void ShopWacthAd::Start() {
  nowAdState = SDKManager::IsRewardAdReady();
  const AdQuota q = Quota();
  wait = q.Waiting();
  // CountVideo saves an end even when the quota is not used up, so the time counts for something
  // only while waiting.
  if (wait) lastTime = q.CooldownEnd();
  FreshButtons();
}

// Exactly one of the three looks is on, and the wait wins over readiness: a ready video during the
// cooldown still shows the wait look.
void ShopWacthAd::FreshButtons() {
  const bool watch = nowAdState && !wait, none = !nowAdState && !wait;
  // Each look can be a named tween, a plain object or both. The tween is set on every call, the
  // object only when its state differs.
  auto look = [](const std::string& id, engine::GameObject* obj, bool on) {
    if (on)
      UITween::SetTweenTarget(id);
    else
      UITween::SetTweenHide(id);
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
  };
  look(watchAdTweenId, watchButton.get(), watch);
  look(NoAdToWatchTweenId, noAdButton.get(), none);
  look(WaitTweenId, waitDisplay.get(), wait);
}

void ShopWacthAd::Update() {
  const bool ready = SDKManager::IsRewardAdReady();
  // Redraws on a change only, since FreshButtons sets all three tweens each time it runs.
  if (ready != nowAdState) {
    nowAdState = ready;
    FreshButtons();
  }
  if (!wait) return;
  // Subtract in double and narrow afterwards: a float holding present-day epoch seconds moves in
  // steps of 128 s, far too coarse for a countdown.
  const float remaining = static_cast<float>(lastTime - engine::WallClock::Now());
  ShowCooldown(text.get(), remaining);
  if (remaining <= 0.0f) {
    wait = false;
    engine::Prefs::SetInt("CanWatch", 1);
    FreshButtons();
  }
}

void ShopWacthAd::OnWatchVideo() {
  if (wait) return;  // a button shown during the cooldown asks for nothing
  // Nothing is paid here; the component passes itself along and the grant waits for
  // OnRewardAdCompleted.
  SDKManager::WatchRewardAd(this);
}

void ShopWacthAd::OnNoAd() { InfoWindowsCtrl::AddNoAd(); }

// The granter is looked up at each payout. CoinReward ignores a count of zero or less, while the
// direct branch hands the count to the wallet as it is.
void ShopWacthAd::ChangeCoin(int count) {
  // With a reward granter beside it the coins fly to the counter ("+N").
  if (RewardResponses* r = GetComponent<RewardResponses>())
    r->CoinReward(count);
  else
    Main::EarnMoney(count, false);
}

void ShopWacthAd::OnRewardAdCompleted() {
  engine::Debug::Log(gameObject()->name() + "OnRewardAdCompleted -> Add Coin Count :" + std::to_string(coinCount));
  ChangeCoin(coinCount);
  AdQuota q = Quota();
  // CountVideo saves the end that CooldownEnd reads below, so swapping them would load the time of
  // an earlier video.
  wait = q.CountVideo();
  // Assume no video until the next Update polls the SDK; if one is ready by then, the difference
  // triggers a redraw.
  nowAdState = false;
  lastTime = q.CooldownEnd();
  FreshButtons();
}

void NoADAvailable::OnClick() { InfoWindowsCtrl::AddNoAd(); }

// --------------------------------------------------- RewardWatchAdButtonItem
void RewardWatchAdButtonItem::SetAdState() {
  // The animated picture shows only while a video is ready; the picture takes
  // its sprite's size.
  if (adStateImage && imageAnimation) imageAnimation->SetActive(adStateFlag);
  // ShowAdState swaps the sprite, so the resize has to follow it or the picture would take the
  // size of the old one.
  ShowAdState();
  if (adStateImage) adStateImage->SetNativeSize();
}

// The result is dropped, but the owner's no-video actions still run inside DispatchClick.
void RewardWatchAdButtonItem::OnClickWatchVideo() { DispatchClick(); }

// ---------------------------------------------------------- WatchAdGetReward
void WatchAdGetReward::Start() {
  // An effect already on the button is reused, but its IsAnimate is overwritten. Only the watch
  // button pulses; the other two still react to a press as far as their clickEffect allows.
  if (autoAddWatchAdButtonEffect) {
    auto add = [](engine::ui::Button* b, bool animate) {
      if (!b) return;
      auto* e = b->gameObject()->GetComponent<WatchAdGetRewardButtonEffect>();
      if (!e) e = b->gameObject()->AddComponent<WatchAdGetRewardButtonEffect>();
      e->IsAnimate = animate;
    };
    add(watchAdButton.get(), true);
    add(waitAdButton.get(), false);
    add(noAdButton.get(), false);
  }
  if (watchAdButton)
    clickListener_ = watchAdButton->onClick.AddListener([self = engine::Ref<WatchAdGetReward>(this)] {
      if (self) self->OnWatchVideo();
    });
  else
    engine::Debug::LogError("WatchAdGetReward on \"" + gameObject()->name() + "\": the watch button is not set");
  nowAdState = SDKManager::IsRewardAdReady();
  const AdQuota q = Quota();
  wait = q.Waiting();
  if (wait) lastTime = q.CooldownEnd();
  FreshButtons();
}

void WatchAdGetReward::FreshButtons() {
  SetActiveIfDiffers(watchAdButton.get(), nowAdState && !wait);
  SetActiveIfDiffers(noAdButton.get(), !nowAdState && !wait);
  SetActiveIfDiffers(waitAdButton.get(), wait);
}

// Readiness and buttons are refreshed every frame, without the change check the shop button has,
// because SetActiveIfDiffers already filters repeats.
void WatchAdGetReward::Update() {
  nowAdState = SDKManager::IsRewardAdReady();
  if (wait) {
    const float remaining = static_cast<float>(lastTime - engine::WallClock::Now());
    ShowCooldown(text.get(), remaining);
    if (remaining <= 0.0f) {
      wait = false;
      // Saved under the key Quota reads, so the next Start does not find the button waiting again.
      engine::Prefs::SetInt(keyWord + "CanWatch", 1);
    }
  }
  FreshButtons();
  // Unscaled time keeps this window running down while the game's time scale is zero.
  if (keepTime > 0.0f) keepTime -= engine::Time::unscaledDeltaTime();
}

void WatchAdGetReward::OnWatchVideo() {
  if (wait) return;  // the cooldown's button asks for nothing
  SDKManager::WatchRewardAd(this);
}

void WatchAdGetReward::OnNoAdAvilable() { InfoWindowsCtrl::AddNoAd(); }
void WatchAdGetReward::OnNoAd() { InfoWindowsCtrl::AddNoAd(); }

void WatchAdGetReward::OnRewardAdCompleted() {
  engine::Debug::Log(gameObject()->name() + "OnRewardAdCompleted");
  // Two reports in one frame, or 0.1 s apart, count as one: the first sets 0.5 s and the second
  // returns before it touches the quota or raises OnReward.
  if (keepTime > 0.0f) return;  // a second report of the same video pays nothing
  keepTime = 0.5f;
  AdQuota q = Quota();
  wait = q.CountVideo();
  nowAdState = SDKManager::IsRewardAdReady();
  lastTime = q.CooldownEnd();
  FreshButtons();
  // Raised last, so listeners find the quota saved and the buttons already switched.
  OnReward.Invoke();
}

// ---------------------------------------------- WatchAdGetRewardButtonEffect
void WatchAdGetRewardButtonEffect::OnPointerDown(engine::ui::PointerEventData&) {
  if (clickEffect) clickDir = 1;
}
void WatchAdGetRewardButtonEffect::OnPointerUp(engine::ui::PointerEventData&) {
  if (clickEffect) clickDir = 0;
}

void WatchAdGetRewardButtonEffect::Update() {
  const float dt = engine::Time::deltaTime();
  // The press multiplies the breathing value: at nowValue 1.05 and clickvalue 0.1 the held button
  // heads for 1.155, and on release the target falls back to 1.05.
  const float target = nowValue * (1.0f + clickvalue * static_cast<float>(clickDir));
  const float now = transform()->localScale().x;
  // The scale moves by at most dt, one unit per second, so growing from 1.0 to 1.1 takes about a
  // tenth of a second. The x scale stands for all three axes, and a button laid out at another
  // scale is drawn towards this target.
  const float next = now + std::clamp(target - now, -dt, dt);
  transform()->localScale(glm::vec3(next));
  if (!IsAnimate) return;
  // At 0.2 per second and animteValue 0.1, one way takes half a second and a full breath about
  // one.
  nowValue += dt * static_cast<float>(nowDir) * 0.2f;
  // The direction is chosen by the side that was overshot, not flipped, so a long frame that
  // leaves the value outside for several updates cannot turn it back and forth.
  if (nowValue > 1.0f + animteValue || nowValue < 1.0f) nowDir = nowValue < 1.0f ? 1 : -1;
}
