/*
 * Turns the life of a banner placement into calls on the SDKManager hub: starting it loads or
 * shows the network banner, disabling it hides or destroys that banner. A load also offers the
 * placement to the hub as a holder for the house banner, and a close withdraws it. The toggler
 * passes its own object to the hub as a banner lock.
 */
#include "services/SDKBannerAdComponent.h"

#include "services/SDKManager.h"

bool SDKBannerAdComponent::hasInitPellix = false;

bool SDKBannerAdComponent::isBannerAdReadyFlag() const { return SDKManager::IsBannerAdReady(ShowOption); }

void SDKBannerAdComponent::LoadBannerAd() {
  // This has to come before the hub call at the end, which ignores a placement whose option is
  // still None.
  if (vantorBannerOption == VantorBannerOption::None && !SDKManager::CheckIfEnableCashAd_Banner())
    vantorBannerOption = VantorBannerOption::ForceVantorBanner;
  // The hub starts with the game (the splash screen); a scene opened on its
  // own (a test, --scene) shows no banner rather than starting the ads.
  SDKManager* hub = SDKManager::instance.get();
  if (!hub) return;
  // The flag is shared by all placements, so the first request of a run goes through the load path
  // even if a banner is reported ready.
  if (hasInitPellix && isBannerAdReadyFlag()) {
    hub->ShowBannerAd(&ShowOption);
  } else {
    hasInitPellix = true;
    hub->LoadBannerAd(ShowOption, false);
  }
  hub->AddSpecialVantorBannerOptionComponent(this);
}

void SDKBannerAdComponent::CloseBanner() {
  SDKManager* hub = SDKManager::instance.get();
  if (!hub) return;
  if (destroyToClose) {
    hub->DestroyBannerAd();
    hub->LoadBannerAd(ShowOption, true);  // a hidden banner ready for the next placement
  } else {
    hub->HideBannerAd();
  }
  // The hub acts on this only if it holds this placement's object, so closing one placement cannot
  // release another's lock.
  hub->RemoveSpecialVantorBannerOptionComponent(this);
}

void SDKBannerAdComponent::FreashData() {
  SDKManager* hub = SDKManager::instance.get();
  if (hub && hub->isPellixBannerOpen) LoadBannerAd();
  else CloseBanner();
}

void SDKBannerAdComponent::Start() { LoadBannerAd(); }

void SDKBannerAdComponent::Update() {
  // The cash banner switch can go off after Start. The network banner is closed first, then the
  // reload registers the placement as forced; the changed option keeps this from repeating on the
  // next frame.
  if (vantorBannerOption == VantorBannerOption::None && !SDKManager::CheckIfEnableCashAd_Banner()) {
    CloseBanner();
    vantorBannerOption = VantorBannerOption::ForceVantorBanner;
    LoadBannerAd();
  }
}

void SDKBannerAdComponent::OnDisable() { CloseBanner(); }

void BannerToggler::LockBanner(engine::GameObject* item) { SDKManager::LockBanner(item); }
void BannerToggler::UnLockBanner(engine::GameObject* item) { SDKManager::UnLockBanner(item); }

void BannerToggler::OnEnable() {
  if (autoLockBanner) LockBanner(gameObject());
}

void BannerToggler::OnDisable() {
  if (autoUnLockBanner) UnLockBanner(gameObject());
}

KELVOR_REGISTER_STRUCT(BannerShowOptions) {
  engine::RegisterEnum<engine::ads::BannerPosition>(
      "BannerPosition", {{"Top", engine::ads::BannerPosition::Top}, {"Bottom", engine::ads::BannerPosition::Bottom}});
  engine::RegisterEnum<VantorSystem::VantorBannerType>(
      "VantorBannerType",
      {{"SmartBanner", VantorSystem::VantorBannerType::SmartBanner}, {"Banner", VantorSystem::VantorBannerType::Banner}});
  r.Field("Position", &BannerShowOptions::Position).Field("Size", &BannerShowOptions::Size);
}

KELVOR_REGISTER(SDKBannerAdComponent) {
  engine::RegisterEnum<SDKBannerAdComponent::VantorBannerOption>(
      "VantorBannerOption", {{"None", SDKBannerAdComponent::VantorBannerOption::None},
                             {"ForceVantorBanner", SDKBannerAdComponent::VantorBannerOption::ForceVantorBanner}});
  r.Field("ShowOption", &SDKBannerAdComponent::ShowOption)
      .Field("destroyToClose", &SDKBannerAdComponent::destroyToClose)
      .Field("vantorBannerOption", &SDKBannerAdComponent::vantorBannerOption);
  r.Method("LoadBannerAd", &SDKBannerAdComponent::LoadBannerAd).Method("CloseBanner", &SDKBannerAdComponent::CloseBanner);
}

KELVOR_REGISTER(BannerToggler) {
  r.Field("autoLockBanner", &BannerToggler::autoLockBanner).Field("autoUnLockBanner", &BannerToggler::autoUnLockBanner);
  // The cast picks the overload without arguments, which locks the toggler's own object; the bare
  // name would be ambiguous.
  r.Method("LockBanner", static_cast<void (BannerToggler::*)()>(&BannerToggler::LockBanner))
      .Method("UnLockBanner", static_cast<void (BannerToggler::*)()>(&BannerToggler::UnLockBanner));
}
