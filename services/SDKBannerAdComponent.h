#pragma once
// The screens' side of the one banner slot. A banner placement asks for the
// network banner while it is active (or, forced, gives the slot to the
// house banner while that one is ready); a banner toggler keeps the banner
// hidden while its object is active (under a dialog, a full-screen panel).
// The hub's per-frame slot rule does the rest.
#include "services/OrvaneAdsManagers.h"
#include "services/SDKComponent.h"

class SDKBannerAdComponent : public SDKComponent {
  KELVOR_TYPE(SDKBannerAdComponent, SDKComponent)

 public:
  enum class VantorBannerOption : int { None = 0, ForceVantorBanner = 1 };

  BannerShowOptions ShowOption{engine::ads::BannerPosition::Top, VantorSystem::VantorBannerType::SmartBanner};
  bool destroyToClose = false;
  VantorBannerOption vantorBannerOption = VantorBannerOption::None;
  // Some placement has asked for the network banner once in this run.
  static bool hasInitPellix;

  bool isBannerAdReadyFlag() const;
  void LoadBannerAd();
  void CloseBanner();
  void FreashData() override;

  void Start() override;
  void Update() override;
  void OnDisable() override;
};

class BannerToggler : public engine::Behaviour {
  KELVOR_TYPE(BannerToggler, engine::Behaviour)

 public:
  bool autoLockBanner = false;
  bool autoUnLockBanner = false;

  void LockBanner() { LockBanner(gameObject()); }
  void UnLockBanner() { UnLockBanner(gameObject()); }
  static void LockBanner(engine::GameObject* item);
  static void UnLockBanner(engine::GameObject* item);

  void OnEnable() override;
  void OnDisable() override;
};
