/*
 * Plays the logos and loads the next scene side by side, and lets that scene in only when both are
 * done. Start launches LogoSequence and, after a short wait, Load_Scene, whose LoadSequence holds
 * activation back on async. The two meet in hasFinishLogo: LogoSequence clears it at the beginning
 * and sets it at the end, and LoadSequence polls it. A flag in Prefs tells the first run from
 * later ones and is read before LoadSequence sets it. ScreenSleepManager works on its own,
 * switching the platform's sleep timeout on start, pause, focus and quit.
 */
#include "core/Startup/SplashScreen.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "services/AnalyticsEvent.h"
#include "services/PromotionServices.h"
#include "services/SDKManager.h"

using engine::Time;

namespace {
std::string RealTime() { return engine::ToString(Time::realtimeSinceStartup()); }

// Moves a colour (and nothing else) over a time on scaled time.
engine::Coroutine Fade(engine::Ref<engine::ui::Image> img, engine::Color from, engine::Color to, float duration) {
  // A duration of 0 skips the loop, so nothing is divided by zero and the colour goes straight to
  // its end value. The image is looked up again after each wait because it may have been destroyed
  // meanwhile.
  float t = 0.0f;
  while (t < duration) {
    if (engine::ui::Image* i = img.get()) i->color(engine::Color::Lerp(from, to, t / duration));
    co_await engine::NextFrame();
    t += Time::deltaTime();
  }
  if (engine::ui::Image* i = img.get()) i->color(to);
}
}  // namespace

bool SplashScreen::hasStartUpBefore() const { return engine::Prefs::GetInt(prefsKey_hasStartUpBefore, 0) == 1; }
void SplashScreen::hasStartUpBefore(int value) const { engine::Prefs::SetInt(prefsKey_hasStartUpBefore, value); }

void SplashScreen::Start() {
  SDKManager::Instance();
  PromotionServices::Current().MoreGamesInitWithCheckTimeout();
  // The first run does not offer the more-games window, so LoadSequence then ends in
  // CheckShowAd(false).
  if (!hasStartUpBefore()) showVantorMoreGameList = false;
  // Fade advances by deltaTime, so a scale of 0 left over from before would keep its loop from
  // ending.
  TimeManager::scale(1.0f);
  StartCoroutine(LogoSequence());
  StartCoroutine(LoadAfter(splashAnims.size() < 2 ? 1.0f : 0.1f));
}

engine::Coroutine SplashScreen::LoadAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  Load_Scene();
}

engine::GameObject* SplashScreen::CopyObj(engine::GameObject* original, engine::Transform* parent) {
  engine::GameObject* copy = engine::Instantiate(original, parent, false);
  if (!copy) return nullptr;
  // The template is switched off by LogoSequence before it is copied, so the copy is switched on
  // here.
  copy->SetActive(true);
  copy->transform()->localScale(original->transform()->localScale());
  copy->transform()->localPosition(original->transform()->localPosition());
  return copy;
}

engine::Coroutine SplashScreen::LogoSequence() {
  hasFinishLogo = false;
  if (!splashImage) {
    if (!splashAnims.empty())
      engine::Debug::LogError(gameObject()->name() + ": SplashScreen has no splashImage template; the logos are skipped");
    // Set on this path too, or LoadSequence would wait for the logos forever.
    hasFinishLogo = true;
    co_return;
  }
  engine::GameObject* tmpl = splashImage->gameObject();
  tmpl->SetActive(false);
  // Copies first, so that every logo exists (hidden by its start colour) from the start.
  struct Step {
    engine::Ref<engine::ui::Image> img;
    const SplashImage* anim;
  };
  // Each step points into splashAnims, so that vector must not be resized while the logos play.
  std::vector<Step> steps;
  std::vector<std::pair<engine::Ref<engine::ui::Image>, float>> growths;
  for (size_t i = 0; i < splashAnims.size(); ++i) {
    const SplashImage& a = splashAnims[i];
    if (!a.splashSprite) {
      engine::Debug::LogError(gameObject()->name() + ": splash logo " + std::to_string(i) +
                              " has no picture; it is skipped");
      continue;
    }
    engine::GameObject* copy = CopyObj(tmpl, tmpl->transform()->parent());
    auto* img = copy ? copy->GetComponent<engine::ui::Image>() : nullptr;
    if (!img) continue;
    img->sprite = a.splashSprite;
    img->color(a.initColor);
    logoImages.emplace_back(img);
    steps.push_back({img, &a});
    // The growth spans the logo's whole time: with the default durations 0.5 + 0.5 + 0.5 = 1.5
    // seconds.
    if (a.useScale) growths.emplace_back(img, a.showDuration + a.keepDuration + a.hideDuration);
  }
  // Started but not awaited, so the growth runs alongside the fades below.
  if (!growths.empty()) StartCoroutine(ScaleSequence(growths));
  for (size_t i = 0; i < steps.size(); ++i) {
    const SplashImage& a = *steps[i].anim;
    co_await Fade(steps[i].img, a.initColor, a.showColor, a.showDuration);
    co_await engine::WaitForSeconds(a.keepDuration);
    // The last logo is not faded out, so the screen is not left bare while the load finishes: of
    // three logos the first two fade away and the third stays in its show colour.
    if (a.hideDuration > 0.0f && i + 1 < steps.size()) co_await Fade(steps[i].img, a.showColor, a.hideColor, a.hideDuration);
  }
  hasFinishLogo = true;
}

// The list is taken by value because this coroutine can outlive LogoSequence: with one logo and
// the default durations that one ends after about 1.0 second, the growth after 1.5. Entries grow
// one after another, each to 1.1 times its own starting scale, so 2 becomes 2.2.
engine::Coroutine SplashScreen::ScaleSequence(std::vector<std::pair<engine::Ref<engine::ui::Image>, float>> growths) {
  for (auto& [img, duration] : growths) {
    if (!img) continue;
    glm::vec3 from = img->transform()->localScale();
    glm::vec3 to = from * 1.1f;
    float t = 0.0f;
    while (t < duration && img) {
      img->transform()->localScale(from + (to - from) * (t / duration));
      co_await engine::NextFrame();
      t += Time::deltaTime();
    }
    if (img) img->transform()->localScale(to);
  }
}

void SplashScreen::Load_Scene() {
  // The timer from Start and the registered Load_Scene method can both arrive here; the flag is
  // not cleared again, so only the first call starts a sequence.
  if (loadStarted_) return;
  loadStarted_ = true;
  StartCoroutine(LoadSequence());
}

engine::Coroutine SplashScreen::LoadSequence() {
  AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}");
  if (!preloadScene.empty()) {
    if (engine::SceneManager::GetBuildIndexByName(preloadScene) < 0) {
      engine::Debug::LogError(gameObject()->name() + ": the preload scene \"" + preloadScene +
                              "\" is not in the build list; it is skipped");
    } else if (auto pre = engine::SceneManager::LoadSceneAsync(preloadScene, engine::LoadSceneMode::Additive)) {
      while (pre->progress() < 0.8f && !pre->isDone()) co_await engine::WaitForSeconds(1.0f);
      co_await engine::WaitForSeconds(additionPreloadSceneDelay);
    }
  }
  // Left empty, this means build index 1. That is the case on later runs, when no first-start
  // scene is set, and when its name is not in the build list.
  std::string target;
  if (!firstStartUpScene.empty() && !hasStartUpBefore()) {
    if (engine::SceneManager::GetBuildIndexByName(firstStartUpScene) < 0) {
      engine::Debug::LogError(gameObject()->name() + ": the first-start scene \"" + firstStartUpScene +
                              "\" is not in the build list; the title scene loads instead");
    } else {
      target = firstStartUpScene;
      if (showSplashLoadingAd) {
        showSplashLoadingAd = false;
        engine::Debug::Log("diable showSplashLoadingAd while directly enter " + firstStartUpScene);
      }
    }
  }
  async = target.empty() ? engine::SceneManager::LoadSceneAsync(1) : engine::SceneManager::LoadSceneAsync(target);
  // Written only after the test above has read it; set any earlier, it would hide the first-start
  // scene on the very first run.
  hasStartUpBefore(1);
  if (!async) {
    engine::Debug::LogError(gameObject()->name() + ": the title scene could not be loaded; the splash stays");
    co_return;
  }
  // With activation held back, the load is awaited up to 0.9 and not to isDone. The logos are
  // checked after that, so whichever takes longer decides the moment of release.
  async->allowSceneActivation = false;
  while (async->progress() < 0.9f) co_await engine::WaitForEndOfFrame();
  while (!hasFinishLogo) co_await engine::WaitForEndOfFrame();
  if (showVantorMoreGameList) {
    // The callbacks may run after this object is gone, so they capture a handle to test, the
    // operation itself and a copy of the name. Either one lets the scene in, through op or through
    // CheckShowAd.
    engine::Ref<SplashScreen> self(this);
    std::shared_ptr<engine::AsyncOperation> op = async;
    PromotionServices::Current().MoreGamesShowAndCheckAfterTimeout(
        [op, name = menuAnalyticsName] {
          op->allowSceneActivation = true;
          AnalyticsEvent::LogEventCount(name + " house-ad page popup times {0}");
          engine::Debug::Log("SplashScreen.CheckShowAd  show moregames success  -> Time:(" + RealTime() + ")");
        },
        [self, op] {
          if (self) self->CheckShowAd(true);
          else op->allowSceneActivation = true;
        },
        true, true);
  } else {
    CheckShowAd(false);
  }
}

void SplashScreen::CheckShowAd(bool ignoreMoreGameList) {
  engine::Debug::Log("SplashScreen.CheckShowAd, showSplashLoadingAd:(" + engine::ToString(showSplashLoadingAd) +
                     "), ignoreMoreGameList:(" + engine::ToString(ignoreMoreGameList) + "),  -> Time:(" + RealTime() +
                     ")");
  // Released before the ad is requested, so the scene change does not depend on an ad. The method
  // is public and may be called before a load exists, hence the test.
  if (async) async->allowSceneActivation = true;
  if (showSplashLoadingAd)
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(VantorSystem::InterstitialAdPosition::SplashScreen,
                                                    ignoreMoreGameList);
}

// Loads nothing itself: it ends LoadSequence's wait for the logos, while LogoSequence keeps
// running. A call made before LogoSequence starts is undone, since that begins by clearing the
// flag.
void SplashScreen::ChangeScene() { hasFinishLogo = true; }

KELVOR_REGISTER_STRUCT(SplashScreen::SplashImage) {
  r.Field("splashSprite", &SplashScreen::SplashImage::splashSprite)
      .Field("initColor", &SplashScreen::SplashImage::initColor)
      .Field("showColor", &SplashScreen::SplashImage::showColor)
      .Field("showDuration", &SplashScreen::SplashImage::showDuration)
      .Field("keepDuration", &SplashScreen::SplashImage::keepDuration)
      .Field("hideDuration", &SplashScreen::SplashImage::hideDuration)
      .Field("hideColor", &SplashScreen::SplashImage::hideColor)
      .Field("useScale", &SplashScreen::SplashImage::useScale);
}

KELVOR_REGISTER(SplashScreen) {
  r.Field("menuAnalyticsName", &SplashScreen::menuAnalyticsName)
      .Field("showVantorMoreGameList", &SplashScreen::showVantorMoreGameList)
      .Field("showSplashLoadingAd", &SplashScreen::showSplashLoadingAd)
      .Field("additionPreloadSceneDelay", &SplashScreen::additionPreloadSceneDelay)
      .Field("preloadScene", &SplashScreen::preloadScene)
      .Field("firstStartUpScene", &SplashScreen::firstStartUpScene)
      .Field("prefsKey_hasStartUpBefore", &SplashScreen::prefsKey_hasStartUpBefore)
      .Field("splashImage", &SplashScreen::splashImage)
      .Field("splashAnims", &SplashScreen::splashAnims)
      .Field("hasFinishLogo", &SplashScreen::hasFinishLogo);
  r.Method("Load_Scene", &SplashScreen::Load_Scene).Method("ChangeScene", &SplashScreen::ChangeScene);
}

// ------------------------------------------------------------ screen sleep

engine::Ref<ScreenSleepManager> ScreenSleepManager::_instance;

namespace {
std::string Timeout() { return std::to_string(engine::Platform::sleepTimeout()); }
}  // namespace

void ScreenSleepManager::SetScreenNeverSleep() {
  if (disableScreenSleepWhenFocuson) engine::Platform::sleepTimeout(engine::Platform::kNeverSleep);
}
void ScreenSleepManager::SetScreenSleepWithSystemSetting() {
  if (enableScreenSlepWhenQuit) engine::Platform::sleepTimeout(engine::Platform::kSystemSetting);
}

void ScreenSleepManager::Start() {
  if (_instance && _instance.get() != this) {
    // A later copy removes its whole object, not just this component, and leaves the first manager
    // in charge.
    engine::Object::Destroy(gameObject());
    return;
  }
  _instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
  // Applied here as well, so that the start does not rely on a focus or pause event arriving
  // first.
  if (disableScreenSleepWhenFocuson) engine::Platform::sleepTimeout(engine::Platform::kNeverSleep);
}

void ScreenSleepManager::OnApplicationPause(bool paused) {
  // The two flags act separately: with enableScreenSlepWhenQuit off, a pause leaves the timeout as
  // it was.
  if (paused) {
    if (enableScreenSlepWhenQuit) engine::Platform::sleepTimeout(engine::Platform::kSystemSetting);
  } else if (disableScreenSleepWhenFocuson) {
    engine::Platform::sleepTimeout(engine::Platform::kNeverSleep);
  }
  engine::Debug::Log("OnApplicationPause : " + engine::ToString(paused) + " Sleep Time Out " + Timeout());
}

void ScreenSleepManager::OnApplicationFocus(bool focus) {
  if (focus) {
    if (disableScreenSleepWhenFocuson) engine::Platform::sleepTimeout(engine::Platform::kNeverSleep);
  } else if (enableScreenSlepWhenQuit) {
    engine::Platform::sleepTimeout(engine::Platform::kSystemSetting);
  }
  engine::Debug::Log("OnApplicationFocus : " + engine::ToString(focus) + " Sleep Time Out " + Timeout());
}

void ScreenSleepManager::OnApplicationQuit() {
  if (enableScreenSlepWhenQuit) engine::Platform::sleepTimeout(engine::Platform::kSystemSetting);
  engine::Debug::Log("OnApplicationQuit :  Sleep Time Out " + Timeout());
}

KELVOR_REGISTER(ScreenSleepManager) {
  r.Field("disableScreenSleepWhenFocuson", &ScreenSleepManager::disableScreenSleepWhenFocuson)
      .Field("enableScreenSlepWhenQuit", &ScreenSleepManager::enableScreenSlepWhenQuit);
  r.Method("SetScreenNeverSleep", &ScreenSleepManager::SetScreenNeverSleep)
      .Method("SetScreenSleepWithSystemSetting", &ScreenSleepManager::SetScreenSleepWithSystemSetting);
}
