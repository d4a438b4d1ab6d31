#pragma once
// A tween group: an ordered list of steps, each a set of framework tweens,
// shown one step after the other with a fixed interval plus a delay per step,
// and hidden in reverse order (or from its own hide list).
//
// A new show or hide of the group cancels the steps of the previous one that
// have not started yet, so a late show step can never play over a hide.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "ui/Widget/UITween.h"

// One step of a group.
struct TweenElement {
  KELVOR_STRUCT(TweenElement)
  float delayTime = 0.0f;
  std::vector<engine::Ref<Tavrin::Widget::UITween>> items;

  // At least one tween exists and its object is active in the hierarchy.
  bool IsActive() const;
};

class UITweenList : public engine::Behaviour {
  KELVOR_TYPE(UITweenList, engine::Behaviour)

 public:
  using TweenEventMethod = std::function<void(const Tavrin::Widget::UITween::TweenList&, bool)>;
  using TweenStateMethod = std::function<void(const Tavrin::Widget::UITween::TweenList&)>;

  bool isAutoPlay = false;
  bool ignoreInactiveItemDelay = true;
  bool ignoreTimeScale = true;
  float showInterval = 0.3f;
  float hideInterval = 0.3f;
  bool hideElemntWithReverOrder = true;
  std::vector<TweenElement> elementList;
  std::vector<TweenElement> elementHideList;
  bool delayToShow = false;
  bool delayToHide = false;
  float delayLeft = -1.0f;

  // Jumps every step to its show start, then starts the show steps; answers
  // the seconds until the last step starts plus one interval per started step.
  float ShowTweens();
  float HideTweens();
  // Arms a delayed show or hide (real time), replacing one already armed.
  void ShowTweens(float delay);
  void HideTweens(float delay);
  void StartShowTweens() { ShowTweens(); }
  void StartHideTweens() { HideTweens(); }
  void SetTweensInitShow();
  void SetTweenInitHide();
  void CheckElementHideList();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float StartSteps(const std::vector<TweenElement>& steps, float interval, const TweenEventMethod& call);
  void CancelSteps();
  std::vector<engine::Tween> stepCalls_;
};
