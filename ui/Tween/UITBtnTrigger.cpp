/*
 * Plays or hides a list of named tweens when the chosen pointer event arrives. The three handlers
 * each compare their event with type and pass a match to Trigger, which can also be called by
 * name.
 */
#include "ui/Tween/UITBtnTrigger.h"

#include "ui/Widget/UITween.h"

void UITBtnTrigger::Trigger() {
  const auto names = ids;  // a shown tween's callbacks may change the list
  for (const auto& name : names) {
    if (useShow)
      Tavrin::Widget::UITween::ShowTween(name, true);
    else
      Tavrin::Widget::UITween::HideTween(name, true);
  }
}

void UITBtnTrigger::OnPointerClick(engine::ui::PointerEventData&) {
  // A full press can raise down, up and click in turn; since type matches just one of them, the
  // list runs once.
  if (type == UITweenButtonEventType::OnClick) Trigger();
}
void UITBtnTrigger::OnPointerDown(engine::ui::PointerEventData&) {
  if (type == UITweenButtonEventType::OnDown) Trigger();
}
void UITBtnTrigger::OnPointerUp(engine::ui::PointerEventData&) {
  if (type == UITweenButtonEventType::OnUp) Trigger();
}

namespace {
// The constant exists for its initialiser, which registers the enum names during static
// initialisation.
[[maybe_unused]] const bool kButtonTypeRegistered = [] {
  using K = UITBtnTrigger::UITweenButtonEventType;
  engine::RegisterEnum<K>("UITBtnTrigger.UITweenButtonEventType",
                          {{"OnClick", K::OnClick}, {"OnUp", K::OnUp}, {"OnDown", K::OnDown}});
  return true;
}();
}  // namespace

KELVOR_REGISTER(UITBtnTrigger) {
  r.Field("type", &UITBtnTrigger::type).Field("useShow", &UITBtnTrigger::useShow).Field("ids", &UITBtnTrigger::ids);
  r.Method("Trigger", &UITBtnTrigger::Trigger);
}
