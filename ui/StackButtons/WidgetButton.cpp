/*
 * Sends a button press, after an optional delay, to the window stack as a push or a pop. Start
 * registers the click, OnButtonClickWithDelay waits, and OnButtonClick then picks the direction by
 * asking CheckTopWidget. Update asks the same question to keep the optional state item in step
 * with the stack.
 */
#include "ui/StackButtons/WidgetButton.h"

#include "engine/tween/Tween.h"
#include "ui/Widget/WidgetManager.h"

using Tavrin::Widget::WidgetManager;
using Tavrin::Widget::WidgetName;

bool WidgetButton::CheckTopWidget(WidgetName id) {
  WidgetManager* m = WidgetManager::Instance();
  return m && m->CheckTopWidget(id);
}

void WidgetButton::Reset() { button = GetComponent<engine::ui::Button>(); }

void WidgetButton::Start() {
  if (!button) return;
  engine::Ref<WidgetButton> self(this);
  listener_ = button->onClick.AddListener([self] {
    // Even a delay of 0 goes through the delayed call.
    if (self) self->OnButtonClickWithDelay();
  });
}

void WidgetButton::Update() {
  if (widgetStateItem) widgetStateItem->SetChoosed(CheckTopWidget(widgetData.id));
}

void WidgetButton::OnDestroy() {
  if (button && listener_) button->onClick.RemoveListener(listener_);
}

void WidgetButton::OnButtonClickWithDelay() {
  engine::Ref<WidgetButton> self(this);
  engine::Tweens::DelayedCall(
      actionDelayTime,
      [self] {
        // The button may be destroyed during the delay, hence the second check of the Ref.
        if (self) self->OnButtonClick();
      },
      true);
}

void WidgetButton::OnButtonClick() {
  // The top window is tested when the delay ends, not at the press, so a stack change in between
  // decides the direction.
  if (togglePushAndPopClick && CheckTopWidget(widgetData.id))
    OnPopClick();
  else
    OnPushClick();
}

void WidgetButton::OnPushClick() { widgetData.Push(); }

void WidgetButton::OnPopClick() {
  WidgetManager* m = WidgetManager::Instance();
  // Pops whatever is on top; the match with widgetData.id is made in OnButtonClick only.
  if (m && m->nowStackSize() > 0) m->Pop(true);
}

KELVOR_REGISTER(WidgetButton) {
  using T = WidgetButton;
  r.Field("togglePushAndPopClick", &T::togglePushAndPopClick)
      .Field("actionDelayTime", &T::actionDelayTime)
      .Field("button", &T::button)
      .Field("widgetStateItem", &T::widgetStateItem)
      .Field("widgetData", &T::widgetData)
      .Method("OnButtonClickWithDelay", &T::OnButtonClickWithDelay)
      .Method("OnButtonClick", &T::OnButtonClick)
      .Method("OnPushClick", &T::OnPushClick)
      .Method("OnPopClick", &T::OnPopClick)
      .Method("Reset", &T::Reset);
}
