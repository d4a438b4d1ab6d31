#pragma once
// A one-line tip shown through its tween with a given text (the play scene's
// warnings).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

class UITween;

class MenuTipInfo : public engine::Behaviour {
  KELVOR_TYPE(MenuTipInfo, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Text> infoTextMesh;
  engine::Ref<UITween> infoTween;  // optional
  std::string tweenName;           // optional: older tweens shown with the tip

  void ShowTip(const std::string& text);
  bool IsTweening();

  void Start() override;
};
