#include "services/AdOverlay.h"

#include <cmath>

#include "engine/ads/Ads.h"

void AdOverlay::UpdateBanner() {
  if (!banner) return;
  const auto with = engine::ads::Ads::bannerLoadedWith();
  const bool visible = engine::ads::Ads::bannerVisible() && with;
  if (banner->activeSelf() != visible) banner->SetActive(visible);
  if (!visible) return;
  engine::RectTransform* r = banner->rectTransform();
  if (!r) return;
  const bool top = with->second == engine::ads::BannerPosition::Top;
  const bool smart = with->first == engine::ads::BannerSize::Smart;
  const float y = top ? 1.0f : 0.0f;
  r->anchorMin({smart ? 0.0f : 0.5f, y});
  r->anchorMax({smart ? 1.0f : 0.5f, y});
  r->pivot({0.5f, y});
  r->sizeDelta({smart ? 0.0f : 640.0f, 100.0f});
  r->anchoredPosition({0.0f, 0.0f});
}

void AdOverlay::Update() {
  UpdateBanner();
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
      .Field("closeButton", &AdOverlay::closeButton)
      .Field("banner", &AdOverlay::banner);
  r.Method("Close", &AdOverlay::Close).Method("Click", &AdOverlay::Click);
}
