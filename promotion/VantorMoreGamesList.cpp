/*
 * Runs the single more-games window, from finding or building it to closing it.
 * InitWithCheckTimeout can arm a time limit, ShowAndCheck stores a request's callbacks and
 * switches, and Update then polls until the list is ready or the time is up. DisplayGameList turns
 * the content on, and CloseGameList picks the success or fail callback, runs it and hides the
 * window through HideItems. The instance pointer, the readiness latch and the start-up countdown
 * are shared statics that ResetStatics puts back.
 */
#include "promotion/VantorMoreGamesList.h"

#include <algorithm>

#include "core/TimeFreezer.h"
#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorDetailFillItem.h"
#include "promotion/VantorOrientation.h"
#include "services/SDKManager.h"

namespace VantorSystem {

using engine::Format;
using engine::ToString;

engine::Ref<VantorMoreGamesList> VantorMoreGamesList::_instance;

namespace {

int VantorGamesCount() {
  auto* m = VantorSystemManagers::Instance();
  return m ? m->vantorGamesCount() : 0;
}
bool HasLoadVantorGameList() { return VantorGamesCount() > 0; }

std::string ActionName(const std::function<void()>& f) { return f ? "Action" : "null"; }

// A landscape screen (either side) is one direction, everything else portrait.
bool ScreenIsLandscape() {
  return VantorOrientationManager::screenDirection() == engine::ScreenOrientation::LandscapeLeft;
}

}  // namespace

// ------------------------------------------------------------------ the one window

VantorMoreGamesList* VantorMoreGamesList::Instance() {
  if (_instance) return _instance.get();
  if (auto* found = engine::FindObjectOfType<VantorMoreGamesList>(true)) {
    _instance = found;
    return found;
  }
  VantorMoreGamesList* window = nullptr;
  if (engine::GameObject* tmpl = engine::Resources::LoadTemplate(GetTargetName())) {
    engine::GameObject* go = engine::Instantiate(tmpl);
    window = go ? go->GetComponent<VantorMoreGamesList>() : nullptr;
    // A copy without the component is of no use and would stay in the scene, so it goes at once.
    if (go && !window) engine::Object::DestroyImmediate(go);
  }
  if (!window) {
    // Without its template the window has no content: it is never ready, so
    // every request ends in its fail action.
    VantorDebug::LogError("The more-games list template \"" + GetTargetName() +
                          "\" is missing or carries no VantorMoreGamesList; the list will not show");
    window = engine::GameObject::Create(GetTargetName())->AddComponent<VantorMoreGamesList>();
  }
  // Set before RenameInstance, which works on _instance and does nothing while it is null.
  _instance = window;
  window->InitItems();
  engine::Object::DontDestroyOnLoad(window->gameObject());
  RenameInstance();
  return window;
}

void VantorMoreGamesList::RenameInstance() {
  if (_instance) _instance->gameObject()->name(GetTargetName());
}

// Restores the shared starting state, with the full two seconds of countdown. It drops the pointer
// to the window but does not destroy the window.
void VantorMoreGamesList::ResetStatics() {
  _instance.reset();
  cachePreReadyToShow = false;
  minWaitForInit = 2.0f;
}

void VantorMoreGamesList::InitItems() {
  VantorDetailFillItem::SetActive(rootItem.get(), false);
  // The device follows the window's target orientation while the window is enabled.
  if (VantorCanvasOrientation* o = canvasOrientation.get()) o->setDeviceOrientation = true;
}

void VantorMoreGamesList::Start() {
  std::string product = engine::Application::productName();
  for (const auto& label : gameTitles)
    if (label) label->text(product);
}

void VantorMoreGamesList::OnDestroy() {
  // Stops the delayed HideItems call that CloseGameList registers under this id. The comparison
  // below keeps a second, stray window from clearing the pointer to the one in use.
  engine::Tweens::Kill(this);
  if (_instance.get() == this) _instance.reset();
}

// ------------------------------------------------------------------ readiness

float VantorMoreGamesList::TimeValue() { return engine::Time::realtimeSinceStartup(); }

// True while the start-up countdown runs. A call that finds time left takes off one frame's time,
// and zero still counts as waiting: from 2.0 with half-second frames, five calls return true (at
// 2.0, 1.5, 1.0, 0.5 and 0.0) and the sixth returns false.
bool VantorMoreGamesList::CheckWaitTime() {
  if (minWaitForInit >= 0.0f) {
    minWaitForInit -= engine::Time::unscaledDeltaTime();
    return true;
  }
  return false;
}

void VantorMoreGamesList::SetReadyToShow(bool value) {
  _readyToShow = value;
  // A latch: passing false does not clear it, so a list that was once ready skips the resource
  // check later.
  if (value) cachePreReadyToShow = true;
}

// More than a getter: it withdraws readiness when the game list is empty, and otherwise may run
// the check itself. Once ready, the && stops early and the countdown is left alone.
bool VantorMoreGamesList::readyToShow() {
  if (!HasLoadVantorGameList()) {
    _readyToShow = false;
    return false;
  }
  if (!_readyToShow && !CheckWaitTime()) CheckGameListReadyToShow();
  return _readyToShow;
}

bool VantorMoreGamesList::CheckGameListReadyToShow() {
  bool result = false;
  if (HasLoadVantorGameList()) {
    // A window without content (no template) can never show.
    result = rootItem && (cachePreReadyToShow || CheckGameResouceReadyCondition());
  } else {
    cachePreReadyToShow = false;
  }
  SetReadyToShow(result);
  return result;
}

bool VantorMoreGamesList::CheckGameResouceReadyCondition() {
  if (!requireResourceReady) return true;
  auto* m = VantorSystemManagers::Instance();
  if (!m) return false;
  const auto& configs = ScreenIsLandscape() ? landscapeResourceReadyConfig : portraitResourceReadyConfig;
  for (const auto& c : configs) {
    if (c.gameCount <= 0 || c.resourceTypes.empty()) continue;
    // The cap keeps a small list from waiting for games it does not have: with gameCount 5 and 3
    // games loaded, 3 are asked for. One unready row fails the whole check; rows without a count
    // or types are skipped.
    if (!m->IsVantorResourceReady(std::min(c.gameCount, VantorGamesCount()), c.resourceTypes)) return false;
  }
  return true;
}

// Both objects must be active along with their parents, so a window that waits with its content
// hidden does not count as showing.
bool VantorMoreGamesList::InShowingVantorMoregameList() const {
  return gameObject()->activeInHierarchy() && rootItem && rootItem->activeInHierarchy();
}

bool VantorMoreGamesList::IsInShowing() { return _instance && _instance->InShowingVantorMoregameList(); }

// ------------------------------------------------------------------ requests

void VantorMoreGamesList::InitWithCheckTimeout(float maxTimeoutDuratio) {
  VantorDebug::Log("InitWithCheckTimeout,  maxTimeoutDuratio " + ToString(maxTimeoutDuratio), gameObject());
  inCheckShowTimeoutCondition = maxTimeoutDuratio > 0.0f;
  currentMaxTimeout = maxTimeoutDuratio;
  startCheckTime = TimeValue();
  CheckGameListReadyToShow();
  // Keeps Update from showing or closing on its own until ShowAndCheck has supplied the callbacks.
  waitForOtherAction = true;
  VantorDetailFillItem::SetActive(rootItem.get(), false);
  VantorDetailFillItem::SetActive(gameObject(), inCheckShowTimeoutCondition);
}

void VantorMoreGamesList::ShowAndCheck(std::function<void()> showSuccessCallback,
                                       std::function<void()> showFailCallback, bool forceTimeOut,
                                       bool checkAllowMoregameInterstitial, bool checkSpalshAd) {
  VantorDebug::LogToDoTestInfo(Format(
      "ShowAndCheck,  forceTimeOut:({0}), checkAllowMoregameInterstitial:({1}). successCallback:{2}. "
      "showFailCallback:({3})",
      forceTimeOut, checkAllowMoregameInterstitial, ActionName(showSuccessCallback), ActionName(showFailCallback)));
  _showSuccessCallback = std::move(showSuccessCallback);
  _showFailCallback = std::move(showFailCallback);
  needCheckAllowMoreGameInsterstitial = checkAllowMoregameInterstitial;
  needCheckAllowSplashAd = checkSpalshAd;
  displayRefused_ = false;
  bool ready = readyToShow();
  waitForOtherAction = false;
  if (ready || forceTimeOut) inCheckShowTimeoutCondition = false;
  if (!ready) {
    VantorDetailFillItem::SetActive(rootItem.get(), false);
    // While a timed wait is armed the window stays active but empty, so that Update goes on
    // polling. Otherwise the request ends here and the fail callback runs before ShowAndCheck
    // returns.
    VantorDetailFillItem::SetActive(gameObject(), inCheckShowTimeoutCondition);
    if (!inCheckShowTimeoutCondition) CloseGameList();
    return;
  }
  // An armed window (active) displays from its next update.
  if (!gameObject()->activeSelf()) DisplayGameList();
}

void VantorMoreGamesList::Update() {
  CheckWaitTime();
  if (!_readyToShow) CheckGameListReadyToShow();
  bool checkTimeout = true;
  if (inCheckShowTimeoutCondition) {
    currentCheckTime = TimeValue();
    // Armed at 10 s with a limit of 3 s, the wait ends once the clock is past 13 s, or sooner if
    // the list gets ready. Until then checkTimeout is false and the block below is skipped.
    if (_readyToShow || currentCheckTime > startCheckTime + currentMaxTimeout)
      inCheckShowTimeoutCondition = false;
    else
      checkTimeout = false;
  }
  if (checkTimeout && !waitForOtherAction) {
    if (!_readyToShow) {
      CloseGameList();
    } else {
      bool rootHidden = !rootItem || !rootItem->activeSelf();
      if (rootHidden && needCheckAllowSplashAd) {
        bool house = SDKManager::IsInterstitialHouseAdReady();
        bool fullScreen = SDKManager::IsFullScreenInterstitialHouseAdReady();
        bool network = SDKManager::IsInterstitialAdReady();
        if (house || fullScreen || network) {
          // Adding twice the delay passes the threshold below in this same frame: with a delay of
          // 3, the duration grows by 6, and 6 >= 3 holds. A ready ad thus ends the wait early.
          forceWaitSplashAdDuration += static_cast<float>(2 * forceWaitSplashAdDelay);
          VantorDebug::LogToDoTestInfo(
              Format("check load SplashAd state.    _readyToShow:({0}), startCheckTime:({1}), currentMaxTimeout:({2}), "
                     "currentCheckTime:({3})",
                     _readyToShow, startCheckTime, currentMaxTimeout, currentCheckTime) +
              Format("\n     _readyToShow:({0}), forceWaitSplashAdDuration:({1}), forceWaitSplashAdDelay:({2}), "
                     "needCheckAllowSplashAd:({3})",
                     _readyToShow, forceWaitSplashAdDuration, forceWaitSplashAdDelay, needCheckAllowSplashAd) +
              Format("\n     _readyToShow:({0}), IsInterstitialHouseAdReady:({1}), "
                     "IsFullScreenInterstitialHouseAdReady:({2}), IsInterstitialAdReady:({3})",
                     _readyToShow, house, fullScreen, network));
        } else {
          // Real time: the window may hold a freeze lock, and scaled time
          // would then never pass.
          forceWaitSplashAdDuration += engine::Time::unscaledDeltaTime();
        }
      }
      if ((!needCheckAllowSplashAd || forceWaitSplashAdDuration >= static_cast<float>(forceWaitSplashAdDelay)) &&
          rootHidden)
        DisplayGameList();
    }
  }
  if (allowEscapeToClose && IsInShowing() && engine::Input::GetKeyDown(engine::KeyCode::Escape)) CloseGameList();
}

void VantorMoreGamesList::DisplayGameList() {
  auto* m = VantorSystemManagers::Instance();
  bool blockMoreGames = needCheckAllowMoreGameInsterstitial && !(m && m->enableMoreGameInterstitial());
  bool blockSplash = needCheckAllowSplashAd && !(m && m->CheckAllowInterstitialAd(InterstitialAdPosition::SplashScreen));
  if (blockMoreGames || blockSplash) {
    // Nothing was shown: the request ends in its fail action.
    displayRefused_ = true;
    // The mark has to be set before this call, which reads it: the list may be ready, and without
    // the mark the success callback could run.
    CloseGameList();
    return;
  }
  SetReadyToShow(true);
  VantorDetailFillItem::SetActive(rootItem.get(), true);
  VantorDetailFillItem::SetActive(gameObject(), true);
}

void VantorMoreGamesList::CloseGameList() {
  auto* m = VantorSystemManagers::Instance();
  bool enableMoreGames = m && m->enableMoreGameInterstitial();
  bool switchBlocks = needCheckAllowMoreGameInsterstitial && !enableMoreGames;
  // Being ready is not enough: a refused display or a blocking switch turns the outcome into a
  // failure.
  bool success = _readyToShow && !switchBlocks && !displayRefused_;
  std::function<void()> action = success ? _showSuccessCallback : _showFailCallback;
  VantorDebug::Log(
      Format("CloseGameList.    _readyToShow:({0}), startCheckTime:({1}), currentMaxTimeout:({2}), currentCheckTime:({3})",
             _readyToShow, startCheckTime, currentMaxTimeout, currentCheckTime) +
          Format("\n     _readyToShow:({0}), forceWaitSplashAdDuration:({1}), forceWaitSplashAdDelay:({2}), "
                 "needCheckAllowSplashAd:({3})",
                 _readyToShow, forceWaitSplashAdDuration, forceWaitSplashAdDelay, needCheckAllowSplashAd),
      gameObject());
  VantorDebug::Log(Format("CloseGameList, successFlag ({0}), closeCallback Action:({1})", success, ActionName(action)) +
                       Format("\n    disableMoreGameInstertitial:({0})", switchBlocks) +
                       Format("\n    needCheckAllowMoreGameInsterstitial:({0})", needCheckAllowMoreGameInsterstitial) +
                       Format("\n    enableMoreGameInsterstitial:({0})", enableMoreGames) +
                       Format("\n    needCheckAllowSplashAd:({0})", needCheckAllowSplashAd),
                   gameObject());
  // The request is wiped before its callback runs, from the copy held in action. A CloseGameList
  // call made inside the callback therefore finds nothing to run, and the callback does not fire
  // twice.
  _showSuccessCallback = nullptr;
  _showFailCallback = nullptr;
  needCheckAllowMoreGameInsterstitial = false;
  needCheckAllowSplashAd = false;
  inCheckShowTimeoutCondition = false;
  displayRefused_ = false;
  // The callback may destroy this window; self shows that afterwards, and the early return then
  // leaves the members alone.
  engine::Ref<VantorMoreGamesList> self(this);
  if (action) {
    // An exception stops here so that the code after it still unfreezes time and hides the window.
    try {
      action();
    } catch (const std::exception& e) {
      VantorDebug::LogError(std::string(" Close Game List") + (_readyToShow ? " Success" : " Fail ") +
                            " Callback Exception : " + e.what());
    } catch (...) {
      VantorDebug::LogError(std::string(" Close Game List") + (_readyToShow ? " Success" : " Fail ") +
                            " Callback Exception : unknown");
    }
  }
  if (!self) return;
  waitForOtherAction = true;
  if (TimeFreezer* f = timeFreezer.get()) f->UnFreezeTime();
  // The delay applies when the list was ready; otherwise the window hides at once. self is tested
  // again inside the call because the window may be gone by the time it fires.
  if (_readyToShow && hideItemDelay > 0.0f) {
    engine::Tweens::DelayedCall(hideItemDelay, [self] {
      if (self) self->HideItems();
    }, true).SetId(this);
  } else {
    HideItems();
  }
}

void VantorMoreGamesList::HideItems() {
  if (_readyToShow) hideItemDelay = 0.0f;
  VantorDetailFillItem::SetActive(rootItem.get(), false);
  // A window that was not ready is kept for the next try, even with destroyToClose set. The
  // pointer is cleared before the destroy, so Instance() does not hand out a window on its way
  // out.
  if (destroyToClose && _readyToShow) {
    if (_instance.get() == this) _instance.reset();
    engine::Object::Destroy(gameObject());
  } else {
    VantorDetailFillItem::SetActive(gameObject(), false);
  }
}

}  // namespace VantorSystem

using VantorSystem::ResourceReadyConfig;
using VantorSystem::VantorMoreGamesList;

// Types are registered as numbers: resourceTypes is a property whose getter and setter are the two
// resourceTypes_numbers overloads, not the member itself.
KELVOR_REGISTER_AS(VantorSystem::ResourceReadyConfig, "ResourceReadyConfig") {
  r.Field("gameCount", &ResourceReadyConfig::gameCount)
      .Property("resourceTypes", &ResourceReadyConfig::resourceTypes_numbers,
                &ResourceReadyConfig::resourceTypes_numbers);
}

// The strings are the names the engine knows these members by, so keep them when a C++ member is
// renamed. The three methods are registered by name and take no arguments.
KELVOR_REGISTER_AS(VantorSystem::VantorMoreGamesList, "VantorMoreGamesList") {
  r.Field("gameTitles", &VantorMoreGamesList::gameTitles)
      .Field("allowEscapeToClose", &VantorMoreGamesList::allowEscapeToClose)
      .Field("destroyToClose", &VantorMoreGamesList::destroyToClose)
      .Field("timeFreezer", &VantorMoreGamesList::timeFreezer)
      .Field("hideItemDelay", &VantorMoreGamesList::hideItemDelay)
      .Field("rootItem", &VantorMoreGamesList::rootItem)
      .Field("canvasOrientation", &VantorMoreGamesList::canvasOrientation)
      .Field("forceWaitSplashAdDelay", &VantorMoreGamesList::forceWaitSplashAdDelay)
      .Field("defaultMaxTimeout", &VantorMoreGamesList::defaultMaxTimeout)
      .Field("requireResourceReady", &VantorMoreGamesList::requireResourceReady)
      .Field("landscapeResourceReadyConfig", &VantorMoreGamesList::landscapeResourceReadyConfig)
      .Field("portraitResourceReadyConfig", &VantorMoreGamesList::portraitResourceReadyConfig)
      .Method("CloseGameList", &VantorMoreGamesList::CloseGameList)
      .Method("DisplayGameList", &VantorMoreGamesList::DisplayGameList)
      .Method("HideItems", &VantorMoreGamesList::HideItems);
}
