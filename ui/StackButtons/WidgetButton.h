#pragma once
// A button that pushes one window (its stored push request), or pops it
// again while that window is on top.
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "ui/Kit/Buttons.h"
#include "ui/Widget/WidgetPushData.h"

class WidgetButton : public engine::Behaviour {
  KELVOR_TYPE(WidgetButton, engine::Behaviour)

 public:
  bool togglePushAndPopClick = true;
  // Delay on real time between the press and its action.
  float actionDelayTime = 0.0f;
  engine::Ref<engine::ui::Button> button;
  // Optional: shows "chosen" while the window is on top.
  engine::Ref<ThreeStateButton> widgetStateItem;
  Tavrin::Widget::WidgetPushData widgetData{Tavrin::Widget::WidgetName::None, true, false, false, false, true};

  void OnButtonClickWithDelay();
  void OnButtonClick();
  void OnPushClick();
  void OnPopClick();
  // The window on top is id, or a window with tabs whose current tab is id.
  static bool CheckTopWidget(Tavrin::Widget::WidgetName id);

  void Reset();
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
};
