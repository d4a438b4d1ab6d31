#pragma once
// A reveal sequence: a pre-state, a start step after a wait, a middle step
// (a mask image filling up, or a plain wait) and an end step that can show a
// framework tween by name.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

class WidgetAnimation : public engine::Behaviour {
  KELVOR_TYPE(WidgetAnimation, engine::Behaviour)

 public:
  bool alwaysPlay = true;
  bool isAutoPlay = true;
  float animationTime = 0.0f;
  engine::Ref<engine::ui::Image> mask;
  bool isUseMaskAnimation = false;
  float startFillAmoutn = 0.0f;
  float preTime = 0.0f;
  engine::ui::UIEvent<> preStartSetEvent;
  engine::ui::UIEvent<> preEndSetEvent;
  engine::ui::UIEvent<> startEvent;
  engine::ui::UIEvent<> endEvent;
  std::function<void()> startAction;
  std::function<void()> endAction;
  std::string endUITween;
  bool isIgnorTimeScale = false;

  void SetPreState();
  void PlayAnimationStart(bool isPlayMiddel);
  void PlayAnimationMiddle();
  void PlayAnimationEnd();

  void OnEnable() override;
  void Start() override;
};
