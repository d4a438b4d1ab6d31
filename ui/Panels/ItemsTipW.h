#pragma once
// The reward tip of the window stack (the lottery's cash-pack reward): shows
// the won items, plays its animation, hides its congratulation and closes
// itself, all on real time: 0.5 s to the animation, 4 s of the items, 2 s
// more to the end, then the back action and the close.
//
// The close pops this tip by its own id, so a window pushed by the back
// action stays.
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "ui/Kit/UiAnimationKit.h"
#include "ui/Widget/Widget.h"

class ItemsTipW : public Tavrin::Widget::Widget {
  KELVOR_TYPE(ItemsTipW, Tavrin::Widget::Widget)

 public:
  float infoShowDuration = 4.0f;
  float itemAnimDelay = 0.5f;
  float itemAnimDuration = 2.0f;
  std::vector<engine::Ref<engine::ui::Image>> icons;
  engine::Ref<UiAnimation> uiAnimation;  // optional
  std::string hideItemTweenName = "Congratulation";
  engine::Ref<engine::ui::Text> describesText;
  std::function<void()> backAction;

  void SetIcons(bool setnatise, const std::vector<engine::Ref<engine::ui::Sprite>>& targetIcons);
  void SetText(const std::string& _descri, std::function<void()> _backAction);
  void PlayAnim();
  virtual void PlayItemAnim();
  virtual void PlayItemAnimFinish();
  void CloseTip();

  void Awake() override {}  // the creation step of its own: nothing
  // The start step: the timed sequence, once per window object.
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Tween> steps_;
};
