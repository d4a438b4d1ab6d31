#pragma once
// The ads-mediation facility: interstitial, banner and rewarded-video units
// with the events a mediation SDK raises. No ad network is reached: a local
// back end fills loads after a latency with a fill rate, both read from
// "<data folder>/ads.json":
//   { "fill": 1.0,              // 0..1: share of loads that fill (0: every load fails)
//     "latencySeconds": 0.5,    // time from a load to its answer
//     "showSeconds": 5,         // length of a shown interstitial or video
//     "closeAfterSeconds": 3 }  // countdown before the close button appears
// A shown ad is a full-screen overlay (Ads::showing()) that a front end draws
// and that covers the game (engine::Application::CoverGame) until it closes:
// the game loses its focus and pauses, gets no game time and no input;
// it closes by CloseShowing() once its countdown has run (the close button),
// or by itself at the end of showSeconds. A rewarded video raises its
// rewarded event only when it has played to its end. Events are raised on the
// main thread from the frame loop (or from the call that causes them).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::ads {

enum class AdUnit : int { RewardedVideo = 0, Interstitial = 1, Banner = 2 };
enum class BannerPosition : int { Top = 0, Bottom = 1 };
enum class BannerSize : int { Smart = 0, Standard = 1 };

struct AdError {
  int code = 0;
  std::string description;
};

struct Placement {
  std::string name = "DefaultRewardedVideo";
  int amount = 1;
};

struct Settings {
  double fill = 1.0;
  float latencySeconds = 0.5f;
  float showSeconds = 5.0f;
  float closeAfterSeconds = 3.0f;
};

// The event subscriptions of the SDK; unset ones are skipped.
struct Events {
  std::function<void()> bannerLoaded, bannerClicked, bannerScreenPresented, bannerScreenDismissed,
      bannerLeftApplication;
  std::function<void(const AdError&)> bannerLoadFailed;
  std::function<void()> interstitialReady, interstitialShowSucceeded, interstitialClicked, interstitialOpened,
      interstitialClosed;
  std::function<void(const AdError&)> interstitialLoadFailed, interstitialShowFailed;
  std::function<void(const Placement&)> rewardedVideoRewarded, rewardedVideoClicked;
  std::function<void(const AdError&)> rewardedVideoShowFailed;
  std::function<void(bool)> rewardedVideoAvailabilityChanged;
  std::function<void()> rewardedVideoOpened, rewardedVideoClosed, rewardedVideoStarted, rewardedVideoEnded;
};

// The ad on screen.
struct Showing {
  AdUnit unit = AdUnit::Interstitial;
  double startedAt = 0.0;       // real time
  float countdown = 0.0f;       // seconds until the close button shows
  bool canClose = false;
  bool rewarded = false;        // a video's reward was granted
};

// Error codes of the local back end.
constexpr int kErrorNoFill = 509;
constexpr int kErrorNotReady = 520;
constexpr int kErrorNotInitialised = 508;

class Ads {
 public:
  static Events& events();

  static void SetClientSideCallbacks(bool on);
  // Starts the back end with the application key and the units to serve.
  // Reads the settings file. The rewarded unit loads by itself.
  static void Init(const std::string& appKey, const std::vector<AdUnit>& units);
  static bool initialised();
  static void SetAdaptersDebug(bool on);
  // Logs what the back end serves (the integration check of the ads test scene).
  static void ValidateIntegration();

  static void LoadInterstitial();
  static bool IsInterstitialReady();
  static void ShowInterstitial();

  static void LoadBanner(BannerSize size, BannerPosition position);
  static void DisplayBanner();
  static void HideBanner();
  static void DestroyBanner();
  // The banner the front end draws: loaded and displayed (not hidden).
  static bool bannerVisible();
  static std::optional<std::pair<BannerSize, BannerPosition>> bannerLoadedWith();

  static bool IsRewardedVideoAvailable();
  static void ShowRewardedVideo(const std::string& placement = "DefaultRewardedVideo");

  static void OnApplicationPause(bool paused);

  // The overlay and its buttons.
  static const Showing* showing();
  // The close button: honoured once the countdown has run. Returns whether it closed.
  static bool CloseShowing();
  static void ClickShowing();

  // Settings: Init reads "<data folder>/ads.json"; LoadSettings reads a given file
  // (wrong types: one logged error, the defaults of those values kept).
  static void LoadSettings(const std::string& path);
  static const Settings& settings();
  static void SetSettings(const Settings& s);
  // Command-line override of the fill (kelvor --ads-fill F); negative: none.
  static void SetFillOverride(double fill);

  // Advances pending loads and the shown ad (also run by a frame hook).
  static void Update();
  // Tests: forget everything (events, settings, units).
  static void Reset();
};

}  // namespace engine::ads
