#pragma once
// What fuel (Fuel.h) and lives (Lives.h) share: a persistent keeper whose
// refill clock runs on a deadline of the wall clock saved in the settings
// store (epoch seconds, so it also runs while the game is closed), and a panel
// made from a template, one at a time, that offers a rewarded video through
// its RewardWatchAdButton.
#include <string>

#include "engine/core/GameObject.h"
#include "services/SDKComponent.h"

class RewardWatchAdButton;

namespace engine::ui {
class Text;
}  // namespace engine::ui

// The saved times of the refill clocks and cooldowns: the decimal text (15
// significant digits) of epoch seconds. Write returns the value read back;
// Read is false for an absent, malformed, non-finite or negative entry.
double WriteSavedTime(const std::string& key, double epochSeconds);
bool ReadSavedTime(const std::string& key, double& out);

// The countdown text of the refill clocks: "mm:ss" below an hour, else
// "hh:mm:ss" of the hour component (days are not shown).
std::string RefillCountdownText(float seconds);

// The deadline a refill clock starts from. On the first start (firstStartKey
// not yet 1; it is set, and firstStart reports it) a new one, one period from
// now. A saved deadline that is not a time up to one period ahead (a clock set
// back, a copied save) is a data fault: one logged error ("<owner>: the saved
// <thing> deadline ... up to one <unit> ahead; the <thing> clock restarts from
// now") and a new one. Either new one is saved under deadlineKey.
double StartRefillClock(const char* firstStartKey, const std::string& deadlineKey, float periodSeconds,
                        const char* owner, const char* thing, const char* unit, bool* firstStart = nullptr);
// The units a refill clock has earned when its deadline is `ahead` seconds
// away: none before it, one at it, the whole periods past it when it is more
// than one period late.
float RefillUnitsDue(float ahead, float periodSeconds);

// The keeper's single instance, made on first use on an object that survives
// scene loads.
template <class T>
T* PersistentSington(engine::Ref<T>& slot, const char* objectName) {
  if (!slot) {
    auto* go = engine::GameObject::Create(objectName);
    engine::Object::DontDestroyOnLoad(go);
    slot = engine::Ref<T>(go->AddComponent<T>());
  }
  return slot.get();
}

// The refill panel of Self (OilAddCanvas, PPAdderCanvas). Self gives
// `static engine::Ref<Self> current`, `static bool Full()` (nothing left to
// refill), `CheckBuyState()` and `SuccessWatchADs()` (the grant).
template <class Self>
class RefillPanel : public SDKComponent {
 public:
  engine::Ref<RewardWatchAdButton> WatchReward;
  engine::Ref<engine::GameObject> watchADsMask;
  engine::Ref<engine::ui::Text> remainTime_OneLife;

  // The panel asks for a video on its own behalf (nothing when full; the
  // no-video dialog when none is ready); its payout runs SuccessWatchADs.
  void OnClickWatchVideo();
  // The panel's ad button asks for the video on its own behalf; its payout
  // runs SuccessWatchADs through the button's finish action.
  void OnClickWatchVideo(RewardWatchAdButton* button);
  void OnRewardAdCompleted() override;
  void OnDestroy() override;

 protected:
  // The open panel, or a new one from the template named by templateName
  // (nullptr, logged, when the template is missing or has no Self at its root).
  static Self* OpenFrom(const char* templateName, const char* typeName);
  // Binds the ad button to this panel, shows the buy state and follows
  // "CheckBuyState".
  void StartPanel();
  // Forgets this panel as the open one.
  void Forget();
};
