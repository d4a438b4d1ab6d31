// Wires the promotion library into the services layer below it: the answers
// the hub, the splash and the exit dialog ask for. Where the controller has
// no operation yet (its start-up, server switches, house interstitials), the
// answer is the one of a controller that has not heard from the server:
// every position allowed, network ads allowed, no promotion item ready.
// Each of those is marked "until the controller has it".
#include "engine/core/Log.h"
#include "promotion/VantorMoreGamesList.h"
#include "promotion/VantorSystemManagers.h"
#include "services/PromotionServices.h"

namespace {

class Bridge : public PromotionServices {
 public:
  void EnsureController() override { VantorSystem::VantorSystemManagers::Instance(); }
  void Init(const std::string& zone, const std::string& language) override {
    VantorSystem::VantorSystemManagers::Instance();
    // Until the controller has its start-up: no server request is sent.
    engine::Debug::Log("VantorSystemManagers.Init: zone \"" + zone + "\", language \"" + language +
                       "\" (the promotion start-up is not built yet: no server request)");
  }
  bool CheckAllowInterstitialAd(VantorSystem::InterstitialAdPosition) override { return true; }
  bool CheckIfEnableRewardAdInterstitial() override { return false; }
  bool InShowingVantorMoregames() override { return false; }
  bool InShowingInterstitalTypeVantorItem() override { return false; }
  bool HasLoadedGameList() override { return false; }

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
