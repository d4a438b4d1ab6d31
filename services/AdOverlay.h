#pragma once
// The full-screen picture of an ad on show (engine/ads): a dark page with
// what is showing, the countdown and, once it has run, the close button.
// Also the network banner while it is displayed: a strip at the top or the
// bottom of the screen, full width for the smart size, 640x100 for the
// standard one. Made by the ads wrapper from the template "AdOverlay"; kept
// across scenes.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

class AdOverlay : public engine::Behaviour {
  KELVOR_TYPE(AdOverlay, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> countdownText;
  engine::Ref<engine::GameObject> closeButton;
  engine::Ref<engine::GameObject> banner;

  void Update() override;
  void Close();   // the close button
  void Click();   // a tap on the ad itself

 private:
  void UpdateBanner();
};
