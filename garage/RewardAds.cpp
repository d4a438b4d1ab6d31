#include "garage/RewardAds.h"

#include <cmath>
#include <cstdio>

#include "core/Main.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/WallClock.h"
#include "engine/ui/Graphic.h"
#include "garage/Fuel.h"
#include "services/SDKManager.h"
#include "ui/Dialog/InfoWindowsCtrl.h"
#include "ui/Tween/UITween.h"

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

// ------------------------------------------------------ RewardWatchAdButton
void RewardWatchAdButton::Awake() { SetAdState(); }

void RewardWatchAdButton::SetAdState() {
  if (adStateNoAvailableText) adStateNoAvailableText->gameObject()->SetActive(!adStateFlag);
  if (adStateAvailableText) adStateAvailableText->gameObject()->SetActive(adStateFlag);
  if (adStateImage) adStateImage->sprite = adStateFlag ? availableSprite : noAvailableSprite;
  preAdStateFalg = adStateFlag;
}

void RewardWatchAdButton::Update() {
  adStateFlag = SDKManager::IsRewardAdReady();
  if (adStateFlag != preAdStateFalg) SetAdState();
}

void RewardWatchAdButton::OnClickWatchVideo() {
  if (adStateFlag) {
    if (availableAction) availableAction();
    if (availableActionButton) availableActionButton(this);
    return;
  }
  if (noAvailableAction) noAvailableAction();
  if (noAvailableActionButton) noAvailableActionButton(this);
  if (showNoVailableAdDialog) InfoWindowsCtrl::AddNoAd();
}

void RewardWatchAdButton::OnClickNoAvailableVideo() { InfoWindowsCtrl::AddNoAd(); }

void RewardWatchAdButton::OnRewardAdCompleted() {
  if (finishWatchAdAction) finishWatchAdAction();
  if (finishWatchAdActionButton) finishWatchAdActionButton(this);
}

// ------------------------------------------------------------------ AdQuota
bool AdQuota::Waiting() const { return engine::Prefs::GetInt(prefix + "CanWatch", 1) == 0; }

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
  if (!Waiting() || CooldownEnd() - engine::WallClock::Now() > 0.0) return false;
  engine::Prefs::SetInt(prefix + "CanWatch", 1);
  return true;
}

// --------------------------------------------------------------- ShopWacthAd
void ShopWacthAd::Start() {
  nowAdState = SDKManager::IsRewardAdReady();
  const AdQuota q = Quota();
  wait = q.Waiting();
  if (wait) lastTime = q.CooldownEnd();
  FreshButtons();
}

void ShopWacthAd::FreshButtons() {
  const bool watch = nowAdState && !wait, none = !nowAdState && !wait;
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
  if (ready != nowAdState) {
    nowAdState = ready;
    FreshButtons();
  }
  if (!wait) return;
  const float remaining = static_cast<float>(lastTime - engine::WallClock::Now());
  const int minutes = static_cast<int>(remaining / 60.0f);
  const int seconds = static_cast<int>(remaining - static_cast<float>(minutes) * 60.0f);
  if (text) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes < 0 ? 0 : minutes, seconds < 0 ? 0 : seconds);
    text->text(buf);
  }
  if (remaining <= 0.0f) {
    wait = false;
    engine::Prefs::SetInt("CanWatch", 1);
    FreshButtons();
  }
}

void ShopWacthAd::OnWatchVideo() {
  if (wait) return;  // a button shown during the cooldown asks for nothing
  SDKManager::WatchRewardAd(this);
}

void ShopWacthAd::OnNoAd() { InfoWindowsCtrl::AddNoAd(); }

void ShopWacthAd::ChangeCoin(int count) { Main::EarnMoney(count, false); }

void ShopWacthAd::OnRewardAdCompleted() {
  engine::Debug::Log(gameObject()->name() + "OnRewardAdCompleted -> Add Coin Count :" + std::to_string(coinCount));
  ChangeCoin(coinCount);
  AdQuota q = Quota();
  wait = q.CountVideo();
  nowAdState = false;
  lastTime = q.CooldownEnd();
  FreshButtons();
}

void NoADAvailable::OnClick() { InfoWindowsCtrl::AddNoAd(); }
