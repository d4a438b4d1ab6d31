#pragma once
// A tween button: on a click, a press or a release it shows or hides the
// framework tweens of a list of names.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

class UITBtnTrigger : public engine::Behaviour,
                      public engine::ui::IPointerClickHandler,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler {
  KELVOR_TYPE(UITBtnTrigger, engine::Behaviour)

 public:
  enum class UITweenButtonEventType : int { OnClick = 0, OnUp = 1, OnDown = 2 };

  UITweenButtonEventType type = UITweenButtonEventType::OnClick;
  bool useShow = true;
  std::vector<std::string> ids{std::string()};

  void Trigger();
  void OnPointerClick(engine::ui::PointerEventData& e) override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
};
