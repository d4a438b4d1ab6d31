#pragma once
// The only code that talks to the ads-mediation facility (engine/ads): it
// starts it once, keeps a network interstitial loaded, owns the one network
// banner (its options, loaded state, whether a screen wants it and the list
// of objects that hold it hidden) and shows rewarded videos with a completion
// callback that runs at most once.
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "services/PromotionTypes.h"

// The network banner request.
struct BannerShowOptions {
  KELVOR_STRUCT(BannerShowOptions)
  engine::ads::BannerPosition Position = engine::ads::BannerPosition::Top;
  VantorSystem::VantorBannerType Size = VantorSystem::VantorBannerType::SmartBanner;
  BannerShowOptions() = default;
  BannerShowOptions(engine::ads::BannerPosition p, VantorSystem::VantorBannerType s) : Position(p), Size(s) {}
  engine::ads::BannerSize GetBannerSize() const {
    return Size == VantorSystem::VantorBannerType::Banner ? engine::ads::BannerSize::Standard
                                                          : engine::ads::BannerSize::Smart;
  }
};

class OrvaneAdsManagers : public engine::Behaviour {
  KELVOR_TYPE(OrvaneAdsManagers, engine::Behaviour)

 public:
  std::string appKey;
  bool autoRefetchWhileFetchFail = true;
  bool showDebugLog = true;
  std::vector<engine::Ref<engine::GameObject>> lockBannerItems;
  bool inited = false;
  std::function<void()> rewardVideoCompleteCallBack;
  std::function<void(const std::string&)> additionLogInfo;

  // A failed load is asked again after this many seconds, doubling per
  // failure up to the maximum, and back to the first after a fill (offline,
  // a load never tries again at once).
  static constexpr float kFirstRetrySeconds = 2.0f;
  static constexpr float kMaxRetrySeconds = 64.0f;
  float interstitialRetry = kFirstRetrySeconds;
  float bannerRetry = kFirstRetrySeconds;
  // When (real seconds since start) the waiting retries are due; -1 = none.
  // The wrapper's own clock, not a tween: scene changes kill every tween.
  double interstitialRetryAt = -1.0;
  double bannerRetryAt = -1.0;

  static bool isBannerWantShowNow;
  static bool bannerLoaded;
  static BannerShowOptions preBannerShowOptions;
  static engine::Ref<OrvaneAdsManagers> _instance;
  static engine::WorldFlag firstInit;  // true until the first attempt in this world

  static OrvaneAdsManagers* Instance();
  static std::string GetTargetName() { return "OrvaneAdsManagers"; }
  static void RenameInstance();

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void InitOrvane();
  void AddListenerEvents();
  void Append(const std::string& text);
  void validateIntegration();

  void FetchIntrstitialAd();
  void ShowInterstitialAds();
  static bool IsInterstitialAdReady();
  void FetchAds();
  void ShowInterstitialHouseAd();

  void ShowRewardAd(std::function<void()> rewardCallback);
  static bool IsRewardAdReady();
  void CompleteRewardVideo();

  void ShowBannerAd(const BannerShowOptions* options);
  void ShowBannerAd() { ShowBannerAd(nullptr); }
  void HideBannerAd();
  void DestroyBannerAd();
  void LoadBanner(const BannerShowOptions* options, bool hide);
  void FetchBannerAd();
  static void LockBanner(engine::GameObject* item);
  static void UnLockBanner(engine::GameObject* item);
  bool CheckIsLockBanner();
  void ClearNullLockBannerItems();
  bool CheckIsOnlyLockBySpecialItem(engine::GameObject* item) const;

  static bool IsBannerAdReady(const BannerShowOptions& options);
  static bool IsBannerAdReady() { return IsBannerAdReady(preBannerShowOptions); }
  static bool IsWantShowShowBanner() { return isBannerWantShowNow; }
  static bool HasLockByItems();
  static bool IsWaitingLoadingBanner();
  static bool IsInShowingBanner();
  static bool IsWaitingBySpecialItem(engine::GameObject* item);
  static engine::ads::BannerPosition preBannerPosition() { return preBannerShowOptions.Position; }
  static VantorSystem::VantorBannerType preBannerSize() { return preBannerShowOptions.Size; }

  static bool CompareShowOptions(const BannerShowOptions& a, const BannerShowOptions& b) {
    return a.Position == b.Position && a.Size == b.Size;
  }
  static void CopyShowOptions(BannerShowOptions& old, const BannerShowOptions& value) {
    old.Position = value.Position;
    old.Size = value.Size;
  }
  static std::string GetOptionsInfo(const BannerShowOptions& options);

  // The SDK events.
  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(const engine::ads::AdError& e);
  void InterstitialAdLoadFailedEvent(const engine::ads::AdError& e);
  void InterstitialAdShowFailEvent(const engine::ads::AdError& e);
  void InterstitialAdClosedEvent();
  void InterstitialAdReadyEvent();
  void InterstitialAdRewardedEvent();
  void RewardedVideoAdRewardedEvent(const engine::ads::Placement& p);

  // Tests: forget the statics.
  static void ResetStatics();

 private:
  void Retry(bool interstitial);
};
