#pragma once
// The promotion library's enumerations that the services layer and the
// screens below the promotion library use. They belong to the promotion
// namespace; they are declared here, at the services layer, so that callers
// below the promotion library can name them.
#include <string>

namespace VantorSystem {

// Places of the game that ask for an interstitial; there is no 0.
enum class InterstitialAdPosition : int {
  SplashScreen = 1,
  GamePlay = 2,
  GamePause = 3,
  GameComplete = 4,
  GameFail = 5,
  ExitDialog = 6,
};

// The network and house banner sizes.
enum class VantorBannerType : int { SmartBanner = 0, Banner = 1 };

// The name of a position (its analytics key); "" for a value outside the list.
inline std::string PositionName(InterstitialAdPosition p) {
  switch (p) {
    case InterstitialAdPosition::SplashScreen: return "SplashScreen";
    case InterstitialAdPosition::GamePlay: return "GamePlay";
    case InterstitialAdPosition::GamePause: return "GamePause";
    case InterstitialAdPosition::GameComplete: return "GameComplete";
    case InterstitialAdPosition::GameFail: return "GameFail";
    case InterstitialAdPosition::ExitDialog: return "ExitDialog";
  }
  return std::to_string(static_cast<int>(p));
}

}  // namespace VantorSystem

// How the more-games page is shown.
enum class MoreGameDialogType : int { TapSperatorMoreGame = 0, SplashMoreGameList = 1 };

// Where and how large the house banner is asked to show (the services side
// of the promotion library's banner options).
enum class HouseBannerPosition : int { Top = 0, Botton = 1 };
struct HouseBannerOptions {
  HouseBannerPosition Position = HouseBannerPosition::Botton;
  VantorSystem::VantorBannerType Size = VantorSystem::VantorBannerType::SmartBanner;
};
