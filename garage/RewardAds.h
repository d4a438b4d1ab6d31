#pragma once
// The rewarded-video buttons. `RewardWatchAdButton` shows whether a video is
// ready and forwards clicks and the payout to callbacks its owner installs
// (the refuel and lives panels). `ShopWacthAd` pays 1000 coins a video with a
// quota: after 3 videos it waits 600 s, the state kept in the settings store
// ("CanWatch", "CanWatchTimes", "LastReTime", a saved time in epoch seconds).
// `NoADAvailable` only shows the no-video dialog. `RewardWatchAdButtonItem` is
// the daily bonus's button (an animated picture while a video is ready, no
// dialog). `WatchAdGetReward` is a quota button like the shop's under keys of
// its own prefix that raises `OnReward` for the granting component beside it,
// with `WatchAdGetRewardButtonEffect` pulsing its buttons. Only the services
// hub's payout (`OnRewardAdCompleted`, once per watched video) grants anything.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"
#include "services/SDKComponent.h"

namespace engine::ui {
class Text;
class Image;
class Sprite;
class Button;
}  // namespace engine::ui

// What the two readiness buttons share: the looks follow
// SDKManager::IsRewardAdReady once a frame (SetAdState of Self only when the
// readiness changed), a click calls the owner's actions for the state it
// shows, and the payout calls the finish actions, each action with the
// button as Self.
template <class Self>
class ReadyWatchAdButton : public SDKComponent {
 public:
  bool adStateFlag = false;
  bool preAdStateFalg = true;
  engine::Ref<engine::ui::Text> adStateAvailableText, adStateNoAvailableText;
  engine::Ref<engine::ui::Image> adStateImage;
  engine::Ref<engine::ui::Sprite> availableSprite, noAvailableSprite;
  std::function<void()> availableAction, noAvailableAction, finishWatchAdAction;
  std::function<void(Self*)> availableActionButton, noAvailableActionButton, finishWatchAdActionButton;
  bool showNoVailableAdDialog = true;

  void Awake() override;
  void Update() override;
  void OnRewardAdCompleted() override;

 protected:
  // The captions and the picture of adStateFlag.
  void ShowAdState();
  // The click's actions; false when no video was ready.
  bool DispatchClick();
};

class RewardWatchAdButton : public ReadyWatchAdButton<RewardWatchAdButton> {
  KELVOR_TYPE(RewardWatchAdButton, SDKComponent)

 public:
  void SetAdState();
  void OnClickWatchVideo();
  void OnClickNoAvailableVideo();
};

class RewardWatchAdButtonItem : public ReadyWatchAdButton<RewardWatchAdButtonItem> {
  KELVOR_TYPE(RewardWatchAdButtonItem, SDKComponent)

 public:
  // showNoVailableAdDialog has no effect here: this button opens no dialog.
  engine::Ref<engine::GameObject> imageAnimation;

  void SetAdState();
  void OnClickWatchVideo();
  void OnClickNoAvailableVideo() {}
};

// The cooldown state of a video quota under its keys (prefix + "CanWatch" ...).
struct AdQuota {
  std::string prefix;
  int limit = 3;
  double waitSeconds = 600.0;

  bool Waiting() const;                  // "CanWatch" is 0
  double CooldownEnd() const;            // sound: at most now + waitSeconds
  // Counts one paid video; true when it reached the limit and the wait starts.
  bool CountVideo();
  // Ends a finished wait ("CanWatch" = 1); true when it did.
  bool ReopenIfDue();
};

class ShopWacthAd : public SDKComponent {
  KELVOR_TYPE(ShopWacthAd, SDKComponent)

 public:
  bool nowAdState = false;
  bool wait = false;
  double lastTime = 0.0;
  engine::Ref<engine::ui::Text> text;
  int coinCount = 1000;
  int limitCount = 3;
  int waitSeconds = 600;
  std::string watchAdTweenId = "WatchAd";
  std::string NoAdToWatchTweenId = "NoAdToWatch";
  std::string WaitTweenId = "Wait";
  // The three looks when the window has no named tweens for them.
  engine::Ref<engine::GameObject> watchButton, noAdButton, waitDisplay;

  void Start() override;
  void Update() override;
  void OnWatchVideo();
  void OnNoAd();
  void ChangeCoin(int count);
  void OnRewardAdCompleted() override;
  void FreshButtons();

 private:
  AdQuota Quota() const { return AdQuota{"", limitCount, static_cast<double>(waitSeconds)}; }
};

class WatchAdGetReward : public SDKComponent {
  KELVOR_TYPE(WatchAdGetReward, SDKComponent)

 public:
  std::string keyWord;
  engine::Ref<engine::ui::Button> watchAdButton, waitAdButton, noAdButton;
  engine::Ref<engine::ui::Text> text;
  int watchTimes = 3;
  float waitTime = 600.0f;
  bool nowAdState = false;
  bool wait = false;
  double lastTime = 0.0;
  // Real seconds during which a second payout report pays nothing.
  float keepTime = 0.0f;
  engine::ui::UIEvent<> OnReward;
  bool autoAddWatchAdButtonEffect = true;

  void Start() override;
  void Update() override;
  void OnWatchVideo();
  void OnNoAdAvilable();
  void OnNoAd();
  void OnRewardAdCompleted() override;
  void FreshButtons();

 private:
  AdQuota Quota() const { return AdQuota{keyWord, watchTimes, static_cast<double>(waitTime)}; }
  int clickListener_ = 0;
};

// The breathing of a watch-ad button and its growth while pressed.
class WatchAdGetRewardButtonEffect : public engine::Behaviour,
                                     public engine::ui::IPointerDownHandler,
                                     public engine::ui::IPointerUpHandler {
  KELVOR_TYPE(WatchAdGetRewardButtonEffect, engine::Behaviour)

 public:
  bool clickEffect = true;
  bool IsAnimate = true;
  float animteValue = 0.1f;
  float clickvalue = 0.1f;
  float nowValue = 1.0f;
  int nowDir = 1;
  int clickDir = 0;

  void Update() override;
  void OnPointerDown(engine::ui::PointerEventData&) override;
  void OnPointerUp(engine::ui::PointerEventData&) override;
};

class NoADAvailable : public engine::Behaviour {
  KELVOR_TYPE(NoADAvailable, engine::Behaviour)

 public:
  void OnClick();
};
