#pragma once
// Reward granters of the reward panels, the unlock "pop" and the ad-ready
// tween holder.
//
// `RewardResponses` pays a reward and then shows it: the coins are in the
// wallet before the "+N" feedback (play/RewardFeedback.h) starts, so a scene
// change during the feedback loses nothing. The panel's reward comes from
// `SetReward` (the owner's number, never read back from a text) and the
// total counts to the wallet. A panel pays its bonus (`CoinRewardWithAnim`
// or `CashRewardWithAnim`) once per `SetReward`.
//   CoinReward (coin)            earn coin, "+coin"
//   CoinRewardWithAnim (pesent)  earn pesent x reward: what the reward text
//                                and the second text then add (150 shown,
//                                pesent 1: +150 -> 300; the multiplier x1 ->
//                                x2); the video button goes at once
//   CashRewardWithAnim (extra)   earn extra, the video button goes
//
// `UnlockAnimate` pops two items (half size back to full, out-elastic) when
// the garage comes to rest on a machine that is still locked.
// `UseUITween` holds an older named tween shown while a rewarded video is
// ready (or an object is active).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "services/SDKComponent.h"

namespace engine::ui {
class Text;
}
class GetRewardAnim;

class RewardResponses : public engine::Behaviour {
  KELVOR_TYPE(RewardResponses, engine::Behaviour)

 public:
  // The object carrying the GetRewardAnim to play (hidden at start) and the
  // "+N" text it copies.
  engine::Ref<engine::GameObject> cashAnim;
  engine::Ref<engine::ui::Text> cashAnimText;
  engine::Ref<engine::ui::Text> TargetText, TargetText2, TargetTotalText, TargetMultiText;
  // The panel's video button, hidden once a bonus is paid, and the component
  // asking for the video, switched off by a cash bonus (both optional).
  engine::Ref<engine::GameObject> watchAdButton;
  engine::Ref<engine::Behaviour> watchAd;
  int reward = 0;

  void Start() override;
  // The panel's reward: shown on TargetText, and the bonus may be paid again.
  void SetReward(int value);
  void CoinReward(int coin);
  void CoinRewardWithAnim(float pesent);
  void CashRewardWithAnim(int extra);
  bool bonusPaid() const { return bonusPaid_; }

 private:
  GetRewardAnim* Anim() const;
  float AnimTime() const;
  void HideWatchAd();
  static void Count(engine::ui::Text* text, int from, int to, float seconds, std::function<void()> end);
  static int Shown(const engine::ui::Text* text);
  bool bonusPaid_ = false;
};

class UnlockAnimate : public engine::Behaviour {
  KELVOR_TYPE(UnlockAnimate, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Transform>> list;
  glm::vec3 s1{1.0f}, s2{1.0f};

  void Start() override;
  void shake();
  void Play1();
  void Play2();

 private:
  void Pop(std::size_t i, const glm::vec3& to);
};

class UseUITween : public SDKComponent {
  KELVOR_TYPE(UseUITween, SDKComponent)

 public:
  bool isUseTween = false;
  bool isUseObjectActive = false;
  engine::Ref<engine::GameObject> useObject;
  std::string tweenName;
  bool preFlagShow = false;
  bool useTwo = false;

  void OnEnable() override;
  void Update() override;

 private:
  bool Condition() const;
  bool Joint() const;
  void Jump(bool shown);
};
