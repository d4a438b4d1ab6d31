// Wires the promotion library into the services layer below it: the answers
// the hub, the splash and the exit dialog ask for, from the controller's
// start-up and server switches. The house interstitials are not built yet:
// none is ever ready or showing.
#include "engine/core/Log.h"
#include "promotion/VantorPlatform.h"
#include "promotion/VantorMoreGamesList.h"
#include "promotion/VantorSystemManagers.h"
#include "services/PromotionServices.h"

namespace {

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
  // Until the house interstitials are built: none is ever ready or showing.
  bool InShowingVantorMoregames() override { return false; }
  bool InShowingInterstitalTypeVantorItem() override { return false; }
  // The switch reply's links (empty until a reply came).
  std::string GameUrl() override {
    auto* m = Manager();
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
    return m && !m->vantorGames.empty();
  }

  void MoreGamesInitWithCheckTimeout() override { VantorSystem::VantorMoreGamesList::Instance()->InitWithCheckTimeout(); }
  void MoreGamesShowAndCheckAfterTimeout(std::function<void()> success, std::function<void()> fail, bool a,
                                         bool b) override {
    VantorSystem::VantorMoreGamesList::Instance()->ShowAndCheckAfterTimeout(std::move(success), std::move(fail), a, b);
  }
  void MoreGamesShowAndCheckRightNow(std::function<void()> success, std::function<void()> fail, bool a) override {
    VantorSystem::VantorMoreGamesList::Instance()->ShowAndCheckRightNow(std::move(success), std::move(fail), a);
  }
  bool MoreGamesReadyToShow() override {
    auto* l = VantorSystem::VantorMoreGamesList::_instance.get();
    return l && l->readyToShow();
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
  static Bridge bridge;
  PromotionServices::Install(&bridge);
}
namespace {
const bool kInstalled = (InstallPromotionBridge(), true);
}
