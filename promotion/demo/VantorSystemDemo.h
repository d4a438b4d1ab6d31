#pragma once
// A development scene for trying the promotion library: its handlers are
// bound to the scene's buttons, toggles, input fields and drop-down lists.
// It switches the manager's platform and bundle id (each a full re-Init),
// toggles the culling of installed games, moves and resizes the banner,
// shows a house interstitial, arms and shows the more-games list window,
// opens a mail link and pays the offer wall's rewards as a tip. No game
// scene loads it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/runtime/Coroutine.h"
#include "engine/ui/Selectable.h"
#include "services/OrvaneAdsManagers.h"

namespace VantorSystem {

class VantorSystemManagers;

class VantorSystemDemo : public engine::Behaviour {
  KELVOR_TYPE(VantorSystemDemo, engine::Behaviour)

 public:
  engine::Ref<engine::ui::InputField> startHead;
  engine::Ref<engine::ui::InputField> targetEmail;
  engine::Ref<engine::ui::Dropdown> bundleDrowDown;
  engine::Ref<engine::ui::InputField> bundleInput;
  engine::Ref<engine::ui::Dropdown> platform;
  engine::Ref<VantorSystemManagers> manager;
  engine::Ref<engine::ui::Dropdown> bannerType;
  engine::Ref<engine::ui::Dropdown> bannerPosition;
  // The banner request the demo moves and resizes (the placement's options).
  BannerShowOptions ShowOption;
  engine::Ref<engine::ui::Toggle> CullInstallFlagToggle;

  void Start() override;

  void InitLists();
  void OnPlatformChanged(int index);
  void Init();
  void OnBundleChanged(int index);
  void AddBundle();
  void OnBannerSizeChanged(int index);
  void OnBannerPositionChanged(int index);
  void HideBanner();
  void ShowBanner();
  void ShowInterstitial();
  // The promotion manager's own house ads (the banner takes ShowOption's
  // position and size) and its tabbed more-games window.
  void ShowHouseBanner();
  void HideHouseBanner();
  void ShowFullScreenHouseAd();
  void OpenMoreGames();
  void InitMoreGamesList();
  void ShowMoreGamesListAfterDelay();
  void ShowMoreGamesList(bool forceTimeOut);
  void ShowMoreGamesListForceTimeOut() { ShowMoreGamesList(true); }
  void ShowMoreGamesListNow() { ShowMoreGamesList(false); }
  void ShowOfferWall();
  void Tip(std::string text);
  void SendEmail();
  // Bound to the offer-wall relay: the demo's "reward handler".
  void OnOfferWallReward(int total);

 private:
  engine::Coroutine InitListsLater();
  void ReloadBanner();
  static std::string Chosen(const engine::ui::Dropdown* list);
};

}  // namespace VantorSystem
