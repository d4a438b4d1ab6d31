#pragma once
// The services hub: starts the promotion library, analytics and the ads
// wrapper once; keeps the two persistent ads switches; decides for each place
// of the game which interstitial to show; shows rewarded videos for any
// SDKComponent and hands the reward back to it.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Sprite.h"
#include "services/OrvaneAdsManagers.h"
#include "services/PromotionTypes.h"
#include "services/SDKComponent.h"

// This game's store identity and the rate-prompt key (on the hub's object).
class AppInfos : public engine::Behaviour {
  KELVOR_TYPE(AppInfos, engine::Behaviour)

 public:
  std::string appMarkDetailUrl;
  std::string AndroidBundleID;
  std::string iOSAppID;
  std::string ratemePrefsKey = "ratemeDisabled";

  bool IsRatemeDisabled() const;
  void IsRatemeDisabled(bool value);
  void ResetRateme() { IsRatemeDisabled(false); }
  std::string GetGameMarketUrl();
  void ShowGameRatePage();
  static std::string GetBundleIdentifier();
  static std::string GetCurrentSceneName();
};

// The publisher's links (on the hub's object).
class PublisherInfos : public engine::Behaviour {
  KELVOR_TYPE(PublisherInfos, engine::Behaviour)

 public:
  static inline const char* kStoreDeveloperPage = "https://play.google.com/store/apps/dev?id=";
  std::string publisherSupportEmail;
  std::string publisherMarkDetailUrl;
  std::string AndroidPublisherID;
  std::string AndroidPublisherName;
  std::string iOSPubliserID;
  std::string facebookWebsiteLink;
  std::string twitterWebsiteLink;

  std::string PublisherPageUrl() const;
  void GoToPublisherPage();
  void OpenFacebookWebsite();
  void OpenTwitterWebsite();
};

class SDKBannerAdComponent;

class SDKManager : public engine::Behaviour {
  KELVOR_TYPE(SDKManager, engine::Behaviour)

 public:
  enum class InterstitialAdsType : int { InterstitialHouseAd = 0, InterstitialAd = 1, FullScreenInterstitialHouseAd = 2 };

  bool showHouseAdWhileNoInterstitialAds = false;
  bool isPellixBannerOpen = true;
  bool isPellixInterstitialOpen = true;
  engine::Ref<SDKComponent> rewardResultMessTarget;
  engine::Ref<PublisherInfos> publisherInfos;
  engine::Ref<AppInfos> appInfos;
  // The banner placement that holds the slot for the house banner.
  engine::Ref<engine::GameObject> specialVantorBannerOptionBanenr;

  static engine::Ref<SDKManager> instance;
  static engine::WorldFlag firstInit;  // true until the first attempt in this world
  static inline const char* dateTimeFullStringFormat = "{0}/{1:D2}/{2:D2} {3:D2}:{4:D2}:{5:D2}.{6:D3}";

  static SDKManager* Instance();
  // The last position asked for and how many were asked (the development
  // overlay and tests read them).
  static VantorSystem::InterstitialAdPosition lastInterstitial;
  static int interstitialCount;

  void Awake() override;
  void Update() override { CheckVantorBannerState(specialVantorBannerOptionBanenr.get()); }

  // The banner slot: whether the house banner is shown (once a frame).
  static void CheckVantorBannerState(engine::GameObject* specialitem);
  static void LockBanner(engine::GameObject* item);
  static void UnLockBanner(engine::GameObject* item);
  // The network banner (only the debug line while the banner switch is off,
  // except hide and destroy).
  void LoadBannerAd(const BannerShowOptions& options, bool hide);
  void ShowBannerAd(const BannerShowOptions* options = nullptr);
  void HideBannerAd();
  void DestroyBannerAd();
  // The placement that forces the house banner, taken and given back.
  void AddSpecialVantorBannerOptionComponent(SDKBannerAdComponent* target);
  void RemoveSpecialVantorBannerOptionComponent(SDKBannerAdComponent* target);
  // Copies the network banner's position and size into the house banner's
  // options; true when they were already equal.
  static bool CheckBannerOptions(engine::ads::BannerPosition position, VantorSystem::VantorBannerType size,
                                 HouseBannerOptions& houseOptions);

  // Pages. Links go only through the promotion seam's store opener (the
  // engine's link opener by default), which opens store and https links only.
  static bool CheckMoreGameHadLoadVantor(MoreGameDialogType dialogType);
  void OpenGameList(MoreGameDialogType moreGameDialogType);
  void GoToPublisherPage();
  void OpenFacebook();
  void OpenTwitter();
  void ShowGameRatePage();
  bool IsRatemeDisabled();
  void ResetRateme();
  std::string GetGameMarketUrl();

  // Interstitials by position.
  static void ShowInterstitialAdByCheckAllAdTypes(VantorSystem::InterstitialAdPosition adPosition,
                                                  bool ignoreMoreGameList);
  void ShowInterstitialAdWithoutAdPosition(bool ignoreMoreGameList, const std::string& menuAnalyticsName);
  void ShowInterstitialAds(InterstitialAdsType adType, bool autoDetectAdStateAndChangeType);
  void ShowInterstitialAds(InterstitialAdsType adType) {
    ShowInterstitialAds(adType, showHouseAdWhileNoInterstitialAds);
  }
  // No preloaded house interstitial is offered: always false, no picture, no link.
  static bool GetPreLoadInterstitialAdsInfo(engine::Ref<engine::ui::Sprite>& sprite, std::string& link);
  InterstitialAdsType DetectTargetAdType(InterstitialAdsType sourceAdType);
  // Draws 0..99 from the engine's random source unless a draw is given.
  static void CheckRandomHouseAdType(InterstitialAdsType& targetType, bool houseReady, bool fullScreenReady,
                                     int draw = -1);

  // Readiness.
  static bool CheckIfEnableCashAd_Banner();
  static bool CheckIfEnableCashAd_Interstitial();
  static bool CheckIfEnableCashAd_RewardVideo();
  static bool CheckIfEnableMoregameInterstitial();
  static bool CheckIfEnableRewardAdInterstitial();
  static bool IsInterstitialAdReady();
  static bool IsInterstitialHouseAdReady();
  static bool IsFullScreenInterstitialHouseAdReady();
  static bool IsRewardAdReady();
  // Network banners allowed and the wrapper's banner loaded (with these options).
  static bool IsBannerAdReady();
  static bool IsBannerAdReady(const BannerShowOptions& options);

  // Rewarded videos.
  static void WatchRewardAd(SDKComponent* target);
  void WatchRewardAdComplete();

  // The switches.
  void ClosePellixInterstitialAllTheTime();
  void ClosePellixBannerAllTheTime();
  void OpenPellixInterstitialAllTheTime();
  void OpenPellixBannerAllTheTime();
  static void FreashSDKComponents();

  // More games (the more-games button's operation).
  static void OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod);

  // Time helpers.
  static int64_t TotalSecondFormTimeStart();
  static int64_t TotalSecondFormTimeStart(double nowUnixSeconds);
  static int64_t TotalSecondFormTimeStart(double nowSeconds, double startSeconds);
  // "2019/03/07 09:05:02.045" of a UTC time in milliseconds since 1970.
  static std::string DateTimeToFullString(int64_t unixMilliseconds);

  static void ResetStatics();

 private:
  void Log(const std::string& text) const;
  AppInfos* App();
  PublisherInfos* Publisher();
};

class PurchaseRemoveAdButton {
 public:
  static void CloseAds(bool removeInterstitailAd, bool removeBannerAd);
};

class DeviceInfo {
 public:
  static std::string GetLocationZoneName();
  static std::string GetUniqueIdentifier();
  static std::string GetLanguage();
};

// Run-once-per-version hooks, on the object "AppVersionAction" that the hub makes.
class AppVersionAction : public engine::Behaviour {
  KELVOR_TYPE(AppVersionAction, engine::Behaviour)

 public:
  struct VersionAction {
    std::string versionName;
    std::string versionCode;
    std::function<void()> additionAction;
    std::string prefsKey() const { return "VersionAction (" + versionName + ":" + versionCode + ")"; }
  };
  std::vector<VersionAction> actions;

  void Start() override;
  // Runs one hook unless it ran before. The flag is stored only after the
  // hook succeeded, so a hook that failed runs again at the next start.
  static bool Run(const VersionAction& action);
  void VersionCode_1_Action() {}
  void VersionCode_2_Action() {}
};
