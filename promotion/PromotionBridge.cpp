// Wires the promotion library into the services layer below it: the answers
// the hub, the splash and the exit dialog ask for, from the controller's
// start-up and server switches, its house banner, house interstitials,
// more-games window and store pages.
#include "engine/core/Log.h"
#include "promotion/VantorCache.h"
#include "promotion/VantorPlatform.h"
#include "promotion/VantorVideoPlayer.h"
#include "promotion/VantorMoreGamesList.h"
#include "promotion/VantorSystemManagers.h"
#include "services/PromotionServices.h"
#include "ui/Kit/UiAnimationKit.h"

namespace {

// Forwards the calls of the services interface to the promotion library and keeps no state of its
// own. The manager is fetched anew for each call and may be null: the cash-ad questions then
// answer yes, so ordinary ads are not held back, while the house-ad questions answer no, as there
// is nothing to show.
class Bridge : public PromotionServices {
  static VantorSystem::VantorSystemManagers* Manager() { return VantorSystem::VantorSystemManagers::Instance(); }

 public:
  void EnsureController() override { VantorSystem::VantorSystemManagers::Instance(); }
  void Init(const std::string& zone, const std::string& language) override {
    if (auto* m = Manager()) m->Init(zone, language);
  }
  bool CheckAllowInterstitialAd(VantorSystem::InterstitialAdPosition position) override {
    auto* m = Manager();
    return !m || m->CheckAllowInterstitialAd(position);
  }
  bool CheckIfEnableRewardAdInterstitial() override {
    auto* m = Manager();
    return m && m->enableRewardAdInterstitial();
  }
  bool CheckIfEnableMoregameInterstitial() override {
    auto* m = Manager();
    return m && m->enableMoreGameInterstitial();
  }
  bool CheckIfEnableCashAd_Interstitial() override {
    auto* m = Manager();
    return !m || m->enableCashAd_Interstitial();
  }
  bool CheckIfEnableCashAd_Banner() override {
    auto* m = Manager();
    return !m || m->enableCashAd_Banner();
  }
  bool CheckIfEnableCashAd_RewardVideo() override {
    auto* m = Manager();
    return !m || m->enableCashAd_RewardVideo();
  }
  bool enableVantor() override {
    auto* m = Manager();
    return m && m->enableVantor();
  }
  bool IsInterstitialHouseAdReady() override {
    auto* m = Manager();
    return m && m->IsVantorInterstitialReady();
  }
  bool IsFullScreenInterstitialHouseAdReady() override {
    auto* m = Manager();
    return m && m->IsVantorFullScreenInterstitialReady();
  }
  void ShowInterstitialAds() override {
    if (auto* m = Manager()) m->ShowInterstitialAds();
  }
  void ShowFullScreenInterstitialAds() override {
    if (auto* m = Manager()) m->ShowFullScreenInterstitialAds();
  }
  bool InShowingVantorMoregames() override {
    auto* m = Manager();
    return m && m->InShowingVantorMoregames();
  }
  bool InShowingInterstitalTypeVantorItem() override {
    auto* m = Manager();
    return m && m->InShowingInterstitalTypeVantorItem();
  }
  // The more-games window; when it cannot be made (no template), the
  // publisher's store page stands in for it.
  void OpenMoreGamesPage() override {
    auto* m = Manager();
    // The second call is made only when the first answers false. Without a manager neither one
    // runs.
    if (m && !m->OpenVantorMoreGames(false)) m->OpenVantorMoreGames(true);
  }
  void OpenPublisherStorePage() override {
    if (auto* m = Manager()) m->OpenVantorMoreGames(true);
  }
  void OpenGameMarketPage() override {
    if (auto* m = Manager()) m->OpenGameMarketPage();
  }
  // The switch reply's links (empty until a reply came).
  std::string GameUrl() override {
    auto* m = Manager();
    // && binds tighter than ?:, so both the manager and its vantorFlag must exist before game_url
    // is read.
    return m && m->vantorFlag ? m->vantorFlag->game_url : std::string();
  }
  std::string AccountUrl() override {
    auto* m = Manager();
    return m && m->vantorFlag ? m->vantorFlag->account_url : std::string();
  }
  bool OpenMarketPage(const std::string& link) override { return VantorSystem::VantorPlatform::OpenMarketPage(link); }
  bool IsVantorBannerReady() override {
    auto* m = Manager();
    return m && m->IsVantorBannerReady();
  }
  bool HasLoadedGameList() override {
    auto* m = Manager();
    return m && m->hasLoadVantorGameList();
  }
  // A static question on the manager class, so it needs no instance and no null test.
  bool IsInShowingBanner() override { return VantorSystem::VantorSystemManagers::IsInShowingBanner(); }
  void HideBannerAd() override {
    if (auto* m = Manager()) m->HideBannerAd();
  }
  void ShowBannerAd(const HouseBannerOptions& options) override {
    using VantorSystem::VantorBannerPosition;
    auto* m = Manager();
    if (!m) return;
    // A single test maps the position: Top stays Top and every other value becomes Botton, so a
    // new HouseBannerPosition would be passed as Botton until it has its own case.
    VantorSystem::VantorBannerShowOptions o(
        options.Position == HouseBannerPosition::Top ? VantorBannerPosition::Top : VantorBannerPosition::Botton,
        options.Size);
    m->ShowBannerAd(o);
  }

  void MoreGamesInitWithCheckTimeout() override { VantorSystem::VantorMoreGamesList::Instance()->InitWithCheckTimeout(); }
  void MoreGamesShowAndCheckAfterTimeout(std::function<void()> success, std::function<void()> fail, bool a,
                                         bool b) override {
    // The callbacks arrive by value and are moved on instead of being copied.
    VantorSystem::VantorMoreGamesList::Instance()->ShowAndCheckAfterTimeout(std::move(success), std::move(fail), a, b);
  }
  void MoreGamesShowAndCheckRightNow(std::function<void()> success, std::function<void()> fail, bool a) override {
    VantorSystem::VantorMoreGamesList::Instance()->ShowAndCheckRightNow(std::move(success), std::move(fail), a);
  }
  bool MoreGamesReadyToShow() override {
    // Reads _instance directly instead of calling Instance() as the showing calls do, and takes a
    // missing list as not ready.
    auto* l = VantorSystem::VantorMoreGamesList::_instance.get();
    return l && l->readyToShow();
  }
  std::string CachesDir() override { return VantorSystem::VantorCache::CachesDir(); }
  std::string SaveFileToCachesDir(const std::string& fileName, std::span<const std::uint8_t> bytes,
                                  bool overwrite) override {
    return VantorSystem::VantorCache::SaveFileToCachesDir(fileName, bytes, overwrite);
  }
  bool SetVideoFilePath(engine::Behaviour* videoPlayer, const std::string& path) override {
    // dynamic_cast gives null both for a null pointer and for a component of another type, and
    // either one answers false. True says that the path was handed over, not that the video can be
    // played.
    auto* p = dynamic_cast<VantorSystem::VantorVideoPlayer*>(videoPlayer);
    if (!p) return false;
    p->SetVideoFilePath(path);
    return true;
  }
  bool InShowingVantorMoregameList() override {
    auto* l = VantorSystem::VantorMoreGamesList::_instance.get();
    return l && l->InShowingVantorMoregameList();
  }
};

}  // namespace

// Installed when the program starts (kept in static builds by the library's
// registration function).
void InstallPromotionBridge() {
  // Static, because Install receives its address and the object must outlive this call. Running
  // the function again passes the same object, so no second bridge is built.
  static Bridge bridge;
  PromotionServices::Install(&bridge);
  // The more-games button's attention loop plays while the full-screen list is ready.
  MoreGameAnimation::readyToShow = [] {
    // Looked up at each call, because the list may come or go after the hook is set; a pointer
    // captured once could dangle.
    auto* l = VantorSystem::VantorMoreGamesList::_instance.get();
    return l && l->readyToShow();
  };
}
namespace {
// The initializer runs the function while the program's static objects are set up; the comma
// expression is there to give the constant a value. It takes effect only if this object file is
// linked in.
const bool kInstalled = (InstallPromotionBridge(), true);
}
