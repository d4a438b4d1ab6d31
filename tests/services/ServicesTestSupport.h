#pragma once
// Shared set-up of the services tests: a fresh runtime with an empty settings
// store, the ads and analytics reset (analytics written into the test's
// folder), the services' statics reset, and the test's promotion side
// installed; and the matching tear-down.
#include <filesystem>

#include "engine/ads/Ads.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "services/AnalyticsEvent.h"
#include "services/OrvaneAdsManagers.h"
#include "services/PromotionServices.h"
#include "services/SDKManager.h"

namespace servicestest {

inline void StartServices(const std::filesystem::path& folder, PromotionServices* promo) {
  engine::Debug::SetConsole(false);
  engine::ads::Ads::Reset();
  engine::analytics::Analytics::Reset();
  engine::analytics::Analytics::SetFilePath(folder / "analytics.jsonl");
  engine::Runtime::Init(engine::RuntimeOptions{});
  engine::Prefs::DeleteAll();
  OrvaneAdsManagers::ResetStatics();
  SDKManager::ResetStatics();
  AnalyticsEvent::ResetForTests();
  PromotionServices::Install(promo);
}

inline void StopServices() {
  PromotionServices::Install(nullptr);
  engine::Runtime::Shutdown();
  engine::ads::Ads::Reset();
  engine::analytics::Analytics::Reset();
}

}  // namespace servicestest
