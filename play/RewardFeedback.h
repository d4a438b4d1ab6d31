#pragma once
// The "+N" reward feedback of every screen (garage, shop, daily bonus, lottery,
// the play scene's HUD): a copy of a prepared text rises, flies to the scene's
// `FinalPosition` marker (usually on the coin counter) and fades out, all on
// real time, so it also runs while the game is paused. Every copy carries its
// own state: several flights may run at once, and a copy whose scene goes
// away simply disappears with it.
//
// Coins are granted when the feedback starts, never when it ends: a scene
// change in the middle of a flight kills the flight, not the reward.
// `GetRewardAnim::EarnWithFeedback` is the one call for "earn N coins and show
// +N"; callers that grant something else grant first and then `PlayAnim`.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"

namespace engine::ui {
class Text;
}

// Where the "+N" texts fly to: the first active one of the loaded scenes.
class FinalPosition : public engine::Behaviour {
  KELVOR_TYPE(FinalPosition, engine::Behaviour)

 public:
  static FinalPosition* Find();
};

// The timings of one flight (shared by the two feedback components).
struct RewardFlight {
  float animTime = 2.0f;
  float moveUpDistance = 40.0f;
  float moveUpTimePecent = 0.5f;
  float disappearTimepesent = 0.1f;
  engine::Ease loopType = engine::Ease::OutExpo;
  bool skipFlight = false;   // rise, then fade where it stands
  bool logMarker = true;     // "//////finalPosition:" + marker name
  float addedGroupFade = -1; // fade share when a canvas group had to be added (< 0: disappearTimepesent)

  // Copies `text` under its parent, activates it and starts the flight; the
  // copy destroys itself at the end of its fade. nullptr without a text.
  engine::GameObject* Play(engine::Transform* text) const;
};

class GetRewardAnim : public engine::Behaviour {
  KELVOR_TYPE(GetRewardAnim, engine::Behaviour)

 public:
  // The prepared text copied for each play; callers set its text first.
  engine::Ref<engine::Transform> targetText;
  float animTime = 2.0f;
  float moveUpDistance = 40.0f;
  float moveUpTimePecent = 0.5f;
  float disappearTimepesent = 0.1f;
  engine::Ease loopType = engine::Ease::OutExpo;
  bool isUseAni3 = false;  // no flight: rise, then fade where it stands

  // Starts one flight and returns at once; nothing without `targetText`.
  void PlayAnim();
  // The copy the last play made (nullptr once it has gone).
  engine::GameObject* lastCopy() const { return last_.get(); }

  // Earns `coins` at once (the sound "Buy" when asked), then, when there is
  // an animation, shows "+coins" on `text` (the animation's own target text
  // when null) and plays it. Coins of 0 or less earn nothing and show nothing.
  static void EarnWithFeedback(int coins, GetRewardAnim* anim, engine::ui::Text* text = nullptr, bool sound = true);

 private:
  engine::Ref<engine::GameObject> last_;
};

// The older twin of GetRewardAnim with its own defaults (a lower, shorter
// rise and a longer flight). `_targetObj` is the copy started last; each
// flight keeps its own copy, so a second play never takes over the first.
class FlyingMoney : public engine::Behaviour {
  KELVOR_TYPE(FlyingMoney, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> targetText;
  float animTime = 2.0f;
  float moveUpDistance = 20.0f;
  float moveUpTimePecent = 0.4f;
  float disappearTimepesent = 0.1f;
  engine::Ease loopType = engine::Ease::OutExpo;
  engine::Ref<engine::Transform> _targetObj;

  void PlayAnim();
};
