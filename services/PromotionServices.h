#pragma once
// What the services layer and the screens below the promotion library ask of
// it. The promotion library sits above them, so it installs an
// implementation of this interface at start-up (promotion/PromotionBridge.cpp);
// without one every answer is the "no promotion" answer (nothing ready,
// interstitials allowed, the more-games window fails at once).
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "services/PromotionTypes.h"

class PromotionServices {
 public:
  virtual ~PromotionServices() = default;

  // The controller (VantorSystemManagers).
  virtual void Init(const std::string& locationZone, const std::string& language) { (void)locationZone, (void)language; }
  virtual void EnsureController() {}
  virtual bool CheckAllowInterstitialAd(VantorSystem::InterstitialAdPosition) { return true; }
  virtual bool CheckIfEnableRewardAdInterstitial() { return false; }
  virtual bool CheckIfEnableMoregameInterstitial() { return true; }
  virtual bool CheckIfEnableCashAd_Interstitial() { return true; }
  virtual bool CheckIfEnableCashAd_Banner() { return true; }
  virtual bool CheckIfEnableCashAd_RewardVideo() { return true; }
  virtual bool enableVantor() { return false; }
  virtual bool IsInterstitialHouseAdReady() { return false; }
  virtual bool IsFullScreenInterstitialHouseAdReady() { return false; }
  virtual void ShowInterstitialAds() {}
  virtual void ShowFullScreenInterstitialAds() {}
  virtual bool InShowingVantorMoregames() { return false; }
  virtual bool InShowingInterstitalTypeVantorItem() { return false; }
  // The controller has loaded its list of the publisher's games.
  virtual bool HasLoadedGameList() { return false; }
  virtual void OpenMoreGamesPage() {}
  // Links of the server's switch reply; empty when it sent none.
  virtual std::string GameUrl() { return {}; }
  virtual std::string AccountUrl() { return {}; }
  // The store page of AccountUrl / GameUrl.
  virtual void OpenPublisherStorePage() { OpenMarketPage(AccountUrl()); }
  virtual void OpenGameMarketPage() { OpenMarketPage(GameUrl()); }
  // Opens a store or publisher link; by default the engine's link opener
  // (which refuses any link that is not a store or https link).
  virtual bool OpenMarketPage(const std::string& link);

  // The house banner.
  virtual bool IsVantorBannerReady() { return false; }
  virtual bool IsInShowingBanner() { return false; }
  virtual void HideBannerAd() {}
  virtual void ShowBannerAd(const HouseBannerOptions& options) { (void)options; }
  // The house banner's options (VantorSystemManagers.preBannerShowOptions).
  HouseBannerOptions preBannerShowOptions;

  // The full-screen more-games window (VantorMoreGamesList).
  virtual void MoreGamesInitWithCheckTimeout() {}
  virtual void MoreGamesShowAndCheckAfterTimeout(std::function<void()> success, std::function<void()> fail,
                                                 bool checkAllowMoregameInterstitial, bool checkSpalshAd) {
    (void)success, (void)checkAllowMoregameInterstitial, (void)checkSpalshAd;
    if (fail) fail();
  }
  virtual void MoreGamesShowAndCheckRightNow(std::function<void()> success, std::function<void()> fail,
                                             bool checkAllowMoregameInterstitial) {
    (void)success, (void)checkAllowMoregameInterstitial;
    if (fail) fail();
  }
  virtual bool MoreGamesReadyToShow() { return false; }
  virtual bool InShowingVantorMoregameList() { return false; }

  // The promotion cache folder and its writer (VantorCache), for the
  // development scenes; without promotion: no folder, nothing written.
  virtual std::string CachesDir() { return {}; }
  // The full path written, or empty text on failure (logged).
  virtual std::string SaveFileToCachesDir(const std::string& fileName, std::span<const std::uint8_t> bytes,
                                          bool overwrite) {
    (void)fileName, (void)bytes, (void)overwrite;
    return {};
  }
  // Hands a file to a promotion video player (a VantorVideoPlayer component
  // of the scene); false when the component is not one.
  virtual bool SetVideoFilePath(engine::Behaviour* videoPlayer, const std::string& path) {
    (void)videoPlayer, (void)path;
    return false;
  }

  // The installed implementation, else the "no promotion" one.
  static PromotionServices& Current();
  static void Install(PromotionServices* impl);  // nullptr: back to the "no promotion" answers
};
