/*
 * Hands callers the installed promotion implementation, or one shared base-class object when none
 * is set, and opens links through the platform by default.
 */
#include "services/PromotionServices.h"

namespace {
PromotionServices* g_installed = nullptr;
}  // namespace

PromotionServices& PromotionServices::Current() {
  static PromotionServices none;
  return g_installed ? *g_installed : none;
}

void PromotionServices::Install(PromotionServices* impl) { g_installed = impl; }

#include "engine/platform/Platform.h"

bool PromotionServices::OpenMarketPage(const std::string& link) { return engine::Platform::OpenURL(link); }
