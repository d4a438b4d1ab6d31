/*
 * Imitates an ad network inside the game: loads are answered, filled or not, after a set delay,
 * and shown ads run on a timer. One State, reached through S(), holds the handlers, settings and
 * progress. Load calls put an entry in pending; Update, run as a frame hook, takes out the entries
 * that are due and passes them to Answer, which draws the fill, sets the flags and raises events.
 * A shown interstitial or video stays in showing until Close. Init must come first, because
 * without it no unit is served.
 */
#include "engine/ads/Ads.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRead.h"
#include "engine/platform/Files.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace engine::ads {

namespace {

struct Pending {
  AdUnit unit;
  double answerAt;
};

struct State {
  Events events;
  Settings settings;
  // A negative value means no override, and settings.fill applies; 0 is a real override that fills
  // nothing.
  double fillOverride = -1.0;
  double fillCredit = 0.0;
  bool initialised = false;
  bool debug = false;
  std::string appKey;
  std::vector<AdUnit> units;
  std::vector<Pending> pending;
  bool interstitialReady = false;
  bool rewardedReady = false;
  bool bannerLoaded = false;
  bool bannerDisplayed = false;
  std::optional<std::pair<BannerSize, BannerPosition>> bannerOptions;
  std::optional<Showing> showing;
  int hook = 0;
};

State& S() {
  static State s;
  return s;
}

// Real time, so that loads and shown ads go on while the game's time scale is 0.
double Now() { return Time::realtimeSinceStartupAsDouble(); }

bool Serves(AdUnit u) {
  auto& s = S();
  return s.initialised && std::find(s.units.begin(), s.units.end(), u) != s.units.end();
}

// Fills by a running total and not by chance, so a setting gives a repeatable pattern. From a
// credit of 0, a fill of 0.5 serves every second load; at 0.3 the fourth load is the first to fill
// and leaves a credit of 0.2.
bool DrawFill() {
  auto& s = S();
  double fill = s.fillOverride >= 0.0 ? s.fillOverride : s.settings.fill;
  fill = std::clamp(fill, 0.0, 1.0);
  s.fillCredit += fill;
  // The tolerance absorbs rounding: ten additions of 0.1 come to just under 1.0 in a double and
  // must still fill.
  if (s.fillCredit >= 1.0 - 1e-9) {
    s.fillCredit -= 1.0;
    return true;
  }
  return false;
}

template <class F, class... A>
void Raise(const F& f, const A&... a) {
  if (f) f(a...);
}

void Queue(AdUnit u) {
  auto& s = S();
  for (auto& p : s.pending)
    if (p.unit == u) return;  // one load per unit at a time
  s.pending.push_back({u, Now() + std::max(0.0f, s.settings.latencySeconds)});
}

void Answer(AdUnit u) {
  auto& s = S();
  bool filled = DrawFill();
  AdError noFill{kErrorNoFill, "No ads to show (local back end, fill " +
                                   std::to_string(s.fillOverride >= 0 ? s.fillOverride : s.settings.fill) + ")"};
  switch (u) {
    case AdUnit::Interstitial:
      s.interstitialReady = filled;
      if (filled) Raise(s.events.interstitialReady);
      else Raise(s.events.interstitialLoadFailed, noFill);
      break;
    case AdUnit::Banner:
      s.bannerLoaded = filled;
      if (filled) Raise(s.events.bannerLoaded);
      else Raise(s.events.bannerLoadFailed, noFill);
      break;
    // The event is raised only on a change, so a first load that does not fill raises nothing, as
    // the flag starts false. The retry waits ten times the latency but at least 5 seconds: a
    // latency of 1 gives 10, one of 0.2 gives 5.
    case AdUnit::RewardedVideo:
      if (filled != s.rewardedReady) {
        s.rewardedReady = filled;
        Raise(s.events.rewardedVideoAvailabilityChanged, filled);
      }
      // A video that did not fill is asked for again later, as mediation SDKs do.
      if (!filled) s.pending.push_back({u, Now() + std::max(5.0f, s.settings.latencySeconds * 10.0f)});
      break;
  }
}

void EnsureHook() {
  auto& s = S();
  if (s.hook == 0) s.hook = AddFrameHook(FrameStage::BeginFrame, [] { Ads::Update(); });
}

void Close() {
  auto& s = S();
  if (!s.showing) return;
  // The unit is copied out before the reset, and the reset comes before the events, so a handler
  // finds nothing showing and can start another ad.
  AdUnit u = s.showing->unit;
  s.showing.reset();
  Application::CoverGame(false);  // the game has its focus back before it hears of the close
  if (u == AdUnit::Interstitial) {
    Raise(s.events.interstitialClosed);
  } else {
    Raise(s.events.rewardedVideoClosed);
    Queue(AdUnit::RewardedVideo);  // the next video loads by itself
  }
}

// A missing key leaves out unchanged and logs nothing. A wrong type, a negative number or a
// non-finite one leaves it unchanged too, but is logged and sets bad.
void ReadNumber(const nlohmann::json& j, const char* key, double& out, const std::string& path, bool& bad) {
  if (!j.contains(key)) return;
  const auto& v = j[key];
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) {
    Debug::LogError(path + ": \"" + key + "\" must be a number of at least 0, not " + JsonPreview(v) +
                    "; the default is kept");
    bad = true;
    return;
  }
  out = v.get<double>();
}

}  // namespace

Events& Ads::events() { return S().events; }
void Ads::SetClientSideCallbacks(bool) {}

void Ads::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
  auto& s = S();
  std::string file = Files::persistentDataPath();
  if (!file.empty()) {
    file += "/ads.json";
    if (Files::FileExists(file)) LoadSettings(file);
  }
  s.appKey = appKey;
  s.units = units;
  s.initialised = true;
  EnsureHook();
  Debug::Log("Ads: local back end started (fill " +
             std::to_string(s.fillOverride >= 0 ? s.fillOverride : s.settings.fill) + ", latency " +
             std::to_string(s.settings.latencySeconds) + " s)");
  if (Serves(AdUnit::RewardedVideo)) {
    // A load still pending from an earlier Init would make Queue return at once and keep its old
    // answer time; removing it restarts the wait with the current latency.
    std::erase_if(s.pending, [](const Pending& p) { return p.unit == AdUnit::RewardedVideo; });
    Queue(AdUnit::RewardedVideo);
  }
}

bool Ads::initialised() { return S().initialised; }
void Ads::SetAdaptersDebug(bool on) { S().debug = on; }

void Ads::ValidateIntegration() {
  auto& s = S();
  Debug::Log(std::string("Ads integration: local back end, ") + (s.initialised ? "started" : "not started") +
             ", " + std::to_string(s.units.size()) + " units, no network reached");
}

void Ads::LoadInterstitial() {
  auto& s = S();
  if (!Serves(AdUnit::Interstitial)) {
    Raise(s.events.interstitialLoadFailed, AdError{kErrorNotInitialised, "Interstitial unit not started"});
    return;
  }
  // A loaded interstitial is kept and no event is raised, so a caller must not expect a ready
  // event after each call.
  if (s.interstitialReady) return;
  EnsureHook();
  Queue(AdUnit::Interstitial);
}

bool Ads::IsInterstitialReady() { return S().interstitialReady; }

void Ads::ShowInterstitial() {
  auto& s = S();
  if (!s.interstitialReady || s.showing) {
    Raise(s.events.interstitialShowFailed,
          AdError{kErrorNotReady, s.showing ? "An ad is already showing" : "No interstitial loaded"});
    return;
  }
  s.interstitialReady = false;
  s.showing = Showing{AdUnit::Interstitial, Now(), s.settings.closeAfterSeconds, false, false};
  Application::CoverGame(true);  // a shown ad takes the game's focus, as on the phone
  Raise(s.events.interstitialOpened);
  Raise(s.events.interstitialShowSucceeded);
}

void Ads::LoadBanner(BannerSize size, BannerPosition position) {
  auto& s = S();
  if (!Serves(AdUnit::Banner)) {
    Raise(s.events.bannerLoadFailed, AdError{kErrorNotInitialised, "Banner unit not started"});
    return;
  }
  // If a load is already pending, Queue keeps its answer time, and that answer then takes the size
  // and position stored here.
  s.bannerOptions = std::make_pair(size, position);
  s.bannerLoaded = false;
  s.bannerDisplayed = true;  // a loaded banner shows until hidden
  EnsureHook();
  Queue(AdUnit::Banner);
}

void Ads::DisplayBanner() { S().bannerDisplayed = true; }
// Hiding leaves the banner loaded, so DisplayBanner can bring it back without a new load.
void Ads::HideBanner() { S().bannerDisplayed = false; }

void Ads::DestroyBanner() {
  auto& s = S();
  s.bannerLoaded = false;
  s.bannerDisplayed = false;
  s.bannerOptions.reset();
  // Without this, a late answer could mark the destroyed banner as loaded again.
  std::erase_if(s.pending, [](const Pending& p) { return p.unit == AdUnit::Banner; });
}

bool Ads::bannerVisible() { return S().bannerLoaded && S().bannerDisplayed; }
std::optional<std::pair<BannerSize, BannerPosition>> Ads::bannerLoadedWith() {
  return S().bannerLoaded ? S().bannerOptions : std::nullopt;
}

bool Ads::IsRewardedVideoAvailable() { return S().rewardedReady; }

void Ads::ShowRewardedVideo(const std::string&) {
  auto& s = S();
  if (!s.rewardedReady || s.showing) {
    Raise(s.events.rewardedVideoShowFailed,
          AdError{kErrorNotReady, s.showing ? "An ad is already showing" : "No video available"});
    return;
  }
  s.rewardedReady = false;
  Raise(s.events.rewardedVideoAvailabilityChanged, false);
  s.showing = Showing{AdUnit::RewardedVideo, Now(), s.settings.showSeconds, false, false};
  Application::CoverGame(true);
  Raise(s.events.rewardedVideoOpened);
  Raise(s.events.rewardedVideoStarted);
}

void Ads::OnApplicationPause(bool) {}

// The pointer leads into the shared state and holds only until the ad closes or Reset runs.
const Showing* Ads::showing() { return S().showing ? &*S().showing : nullptr; }

bool Ads::CloseShowing() {
  auto& s = S();
  // For a video canClose can come before showSeconds, and closing it then gives no reward.
  if (!s.showing || !s.showing->canClose) return false;
  Close();
  return true;
}

void Ads::ClickShowing() {
  auto& s = S();
  if (!s.showing) return;
  if (s.showing->unit == AdUnit::Interstitial) Raise(s.events.interstitialClicked);
  else Raise(s.events.rewardedVideoClicked, Placement{});
}

void Ads::LoadSettings(const std::string& path) {
  auto text = Files::ReadAllText(path);
  if (!text) {
    Debug::LogError(path + ": the ads settings cannot be read; the defaults are used");
    return;
  }
  auto j = ParseJsonOrLog(*text, path);
  if (!j) return;
  if (!j->is_object()) {
    Debug::LogError(path + ": the ads settings must be an object, not " + JsonPreview(*j) + "; the defaults are used");
    return;
  }
  // Starts from the defaults and not from the settings in force, so a key left out of the file
  // goes back to its default.
  Settings st;
  double fill = st.fill, latency = st.latencySeconds, show = st.showSeconds, closeAfter = st.closeAfterSeconds;
  bool bad = false;
  ReadNumber(*j, "fill", fill, path, bad);
  ReadNumber(*j, "latencySeconds", latency, path, bad);
  ReadNumber(*j, "showSeconds", show, path, bad);
  ReadNumber(*j, "closeAfterSeconds", closeAfter, path, bad);
  st.fill = std::min(fill, 1.0);
  st.latencySeconds = static_cast<float>(std::min(latency, 3600.0));
  st.showSeconds = static_cast<float>(std::min(show, 3600.0));
  // Closing must be possible by the end of the ad: with showSeconds 10, a closeAfterSeconds of 20
  // becomes 10.
  st.closeAfterSeconds = static_cast<float>(std::min(closeAfter, st.showSeconds * 1.0));
  S().settings = st;
}

const Settings& Ads::settings() { return S().settings; }
void Ads::SetSettings(const Settings& st) { S().settings = st; }
void Ads::SetFillOverride(double fill) { S().fillOverride = fill; }

void Ads::Update() {
  auto& s = S();
  double now = Now();
  // Answers due now; an answer may queue a new load, so take them out first.
  std::vector<AdUnit> due;
  for (auto it = s.pending.begin(); it != s.pending.end();) {
    if (it->answerAt <= now) {
      due.push_back(it->unit);
      it = s.pending.erase(it);
    } else {
      ++it;
    }
  }
  for (AdUnit u : due) Answer(u);
  if (s.showing) {
    Showing& sh = *s.showing;
    double elapsed = now - sh.startedAt;
    if (!sh.canClose && elapsed >= s.settings.closeAfterSeconds) sh.canClose = true;
    sh.countdown = static_cast<float>(std::max(0.0, s.settings.closeAfterSeconds - elapsed));
    // The flag is set before the handlers run, so a showing is rewarded once. The video then stays
    // half a second longer: with showSeconds 10 the reward is due at 10 and the forced close at
    // 10.5, while an interstitial goes at 10.
    if (sh.unit == AdUnit::RewardedVideo && !sh.rewarded && elapsed >= s.settings.showSeconds) {
      sh.rewarded = true;
      sh.canClose = true;
      Raise(s.events.rewardedVideoEnded);
      Raise(s.events.rewardedVideoRewarded, Placement{});
    }
    // Nobody pressed close: the ad goes at the end of its time.
    if (s.showing && elapsed >= s.settings.showSeconds + (sh.unit == AdUnit::RewardedVideo ? 0.5 : 0.0)) Close();
  }
}

void Ads::Reset() {
  auto& s = S();
  if (s.showing) Application::CoverGame(false);
  // The hook has to go while its id is still known, since the new State below clears the id along
  // with the handlers and settings.
  if (s.hook) RemoveFrameHook(s.hook);
  s = State{};
}

}  // namespace engine::ads
