/*
 * Keeps refill deadlines as text in Prefs, turns the time left into a countdown or a number of
 * earned units, and runs the panels that pay out for a rewarded video. StartRefillClock reads
 * through ReadSavedTime and saves through WriteSavedTime, so both sides share one format. A panel
 * goes from OpenFrom to StartPanel, and either OnClickWatchVideo overload ends in the panel's
 * SuccessWatchADs. Self::current holds the open panel until Forget clears it.
 */
#include "garage/Refill.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/WallClock.h"
#include "garage/Fuel.h"
#include "garage/Lives.h"
#include "garage/RewardAds.h"
#include "services/SDKManager.h"
#include "ui/Dialog/InfoWindowsCtrl.h"

// Returning the parsed text keeps the caller's value equal to what a later read gives; if the read
// rejects it, the argument itself comes back.
double WriteSavedTime(const std::string& key, double epochSeconds) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", epochSeconds);
  engine::Prefs::SetString(key, buf);
  double v = epochSeconds;
  ReadSavedTime(key, v);
  return v;
}

// Writes out only on success, so callers can preset a fallback. The number must fill the whole
// text: "12x" is rejected.
bool ReadSavedTime(const std::string& key, double& out) {
  const std::string saved = engine::Prefs::GetString(key);
  char* end = nullptr;
  const double v = std::strtod(saved.c_str(), &end);
  if (saved.empty() || !end || *end != '\0' || !std::isfinite(v) || v < 0.0) return false;
  out = v;
  return true;
}

std::string RefillCountdownText(float seconds) {
  // The negated test also turns NaN into 0.
  if (!(seconds > 0.0f)) seconds = 0.0f;
  char buf[32];
  if (seconds < 3600.0f) {
    const int m = static_cast<int>(seconds / 60.0f);
    const int s = static_cast<int>(seconds - static_cast<float>(m) * 60.0f);
    std::snprintf(buf, sizeof buf, "%02d:%02d", m, s);
  } else {
    const long total = static_cast<long>(seconds);
    // Hours wrap at 24: 90000 seconds (25 hours) shows "01:00:00".
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", (total / 3600) % 24, (total / 60) % 60, total % 60);
  }
  return buf;
}

double StartRefillClock(const char* firstStartKey, const std::string& deadlineKey, float periodSeconds,
                        const char* owner, const char* thing, const char* unit, bool* firstStart) {
  const double now = engine::WallClock::Now();
  const bool first = engine::Prefs::GetInt(firstStartKey, 0) == 0;
  if (firstStart) *firstStart = first;
  if (first) {
    engine::Prefs::SetInt(firstStartKey, 1);
  } else {
    double v = 0.0;
    // A deadline already past is accepted, so time elapsed since the last run still counts; only
    // one too far ahead is refused.
    if (ReadSavedTime(deadlineKey, v) && v <= now + periodSeconds) return v;
    engine::Debug::LogError(std::string(owner) + ": the saved " + thing + " deadline \"" +
                            engine::Prefs::GetString(deadlineKey) + "\" under \"" + deadlineKey +
                            "\" is not a time up to one " + unit + " ahead; the " + thing +
                            " clock restarts from now");
  }
  return WriteSavedTime(deadlineKey, now + periodSeconds);
}

float RefillUnitsDue(float ahead, float periodSeconds) {
  // With a period of 300, ahead = -750 gives 2, -300 gives 1 and 10 gives 0.
  if (ahead < -periodSeconds) return std::trunc(std::fabs(ahead / periodSeconds));
  return ahead <= 0.0f ? 1.0f : 0.0f;
}

// ------------------------------------------------------------- RefillPanel
template <class Self>
Self* RefillPanel<Self>::OpenFrom(const char* templateName, const char* typeName) {
  if (Self::current) return Self::current.get();
  engine::GameObject* t = engine::Resources::LoadTemplate(templateName);
  engine::GameObject* go = t ? engine::Instantiate(t) : nullptr;
  Self* c = go ? go->GetComponent<Self>() : nullptr;
  if (!c) {
    engine::Debug::LogError(std::string(typeName) + ": the template \"" + templateName + "\" is missing or has no " +
                            typeName + " at its root");
    // Removes the instance just made, which would otherwise stay in the scene without a panel.
    if (go) engine::Object::Destroy(go);
    return nullptr;
  }
  go->name(templateName);
  Self::current = engine::Ref<Self>(c);
  return c;
}

template <class Self>
void RefillPanel<Self>::StartPanel() {
  Self* self = static_cast<Self*>(this);
  if (WatchReward) {
    // The callbacks hold a Ref and test it, since the button may call them once the panel is gone.
    WatchReward->finishWatchAdAction = [panel = engine::Ref<Self>(self)] {
      if (panel) panel->SuccessWatchADs();
    };
    WatchReward->availableActionButton = [panel = engine::Ref<Self>(self)](RewardWatchAdButton* b) {
      if (panel) panel->OnClickWatchVideo(b);
    };
  }
  self->CheckBuyState();
  engine::NotificationCenter::DefaultCenter().AddObserver(this, "CheckBuyState");
}

template <class Self>
void RefillPanel<Self>::Forget() {
  // Compares first, so a panel destroyed late can't clear a newer one.
  if (Self::current.get() == this) Self::current = engine::Ref<Self>();
}

template <class Self>
void RefillPanel<Self>::OnDestroy() {
  engine::NotificationCenter::DefaultCenter().RemoveObserver(this);
  Forget();
}

template <class Self>
void RefillPanel<Self>::OnClickWatchVideo() {
  if (Self::Full()) return;
  if (!SDKManager::IsRewardAdReady()) {
    InfoWindowsCtrl::AddNoAd();
    return;
  }
  SDKManager::WatchRewardAd(this);
}

template <class Self>
void RefillPanel<Self>::OnClickWatchVideo(RewardWatchAdButton* button) {
  if (Self::Full()) return;
  SDKManager::WatchRewardAd(button);
}

template <class Self>
void RefillPanel<Self>::OnRewardAdCompleted() {
  static_cast<Self*>(this)->SuccessWatchADs();
}

// The member templates are defined in this .cpp, so each Self needs an explicit instantiation here
// to link.
template class RefillPanel<OilAddCanvas>;
template class RefillPanel<PPAdderCanvas>;
