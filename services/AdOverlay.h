#pragma once
// The full-screen picture of an ad on show (engine/ads): a dark page with
// what is showing, the countdown and, once it has run, the close button.
// Made by the ads wrapper from the template "AdOverlay"; kept across scenes.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

class AdOverlay : public engine::Behaviour {
  KELVOR_TYPE(AdOverlay, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> countdownText;
  engine::Ref<engine::GameObject> closeButton;

  void Update() override;
  void Close();   // the close button
  void Click();   // a tap on the ad itself
};
