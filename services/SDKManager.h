#pragma once
// The services hub, in the least form the play scene needs while no ads SDK
// is in the program: interstitial requests are remembered (and logged), no
// rewarded ad is ever ready unless a test says so, and a granted reward calls
// the asking component back once.
#include <string>

#include "engine/core/GameObject.h"
#include "services/SDKComponent.h"

// Interstitial positions, by the values of the promotion library's
// InterstitialAdPosition (which sits above this layer).
struct AdPosition {
  static constexpr int SplashScreen = 1, GamePlay = 2, GamePause = 3, GameComplete = 4, GameFail = 5, ExitDialog = 6;
};

class SDKManager {
 public:
  static void ShowInterstitialAdByCheckAllAdTypes(int adPosition, bool ignoreMoreGameList);
  static bool IsRewardAdReady();
  // Without a ready ad: the log line "ignore WatchRewardAd action while reward
  // ad didn't ready yet." and nothing else.
  static void WatchRewardAd(SDKComponent* target);

  // The last interstitial position asked for (0 for none) and how many were asked.
  static int lastInterstitial;
  static int interstitialCount;
  // Test and tool switches: whether a rewarded ad is ready, and granting the
  // reward of the ad being watched.
  static bool rewardAdReady;
  static void GrantReward();

 private:
  static engine::Ref<SDKComponent> watching_;
};
