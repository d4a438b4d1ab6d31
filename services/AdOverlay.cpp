#include "services/AdOverlay.h"

#include <cmath>

#include "engine/ads/Ads.h"

void AdOverlay::Update() {
  const engine::ads::Showing* s = engine::ads::Ads::showing();
  if (panel && panel->activeSelf() != (s != nullptr)) panel->SetActive(s != nullptr);
  if (!s) return;
  if (titleText)
    titleText->text(s->unit == engine::ads::AdUnit::RewardedVideo ? "Rewarded video (local ads back end)"
                                                                   : "Advertisement (local ads back end)");
  if (countdownText)
    countdownText->text(s->canClose ? "" : "Close in " + std::to_string(static_cast<int>(std::ceil(s->countdown))));
  if (closeButton && closeButton->activeSelf() != s->canClose) closeButton->SetActive(s->canClose);
}

void AdOverlay::Close() { engine::ads::Ads::CloseShowing(); }
void AdOverlay::Click() { engine::ads::Ads::ClickShowing(); }

KELVOR_REGISTER(AdOverlay) {
  r.Field("panel", &AdOverlay::panel)
      .Field("titleText", &AdOverlay::titleText)
      .Field("countdownText", &AdOverlay::countdownText)
      .Field("closeButton", &AdOverlay::closeButton);
  r.Method("Close", &AdOverlay::Close).Method("Click", &AdOverlay::Click);
}
