#pragma once
// The first scene's start-up: starts the services layer and arms the
// more-games window, plays the logos, loads the title scene behind them with
// activation held back, and releases it when both the load and the logos are
// done: after the more-games window was shown and closed, or at once together
// with the splash interstitial request. ScreenSleepManager keeps the screen
// awake while the game has focus.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

class SplashScreen : public engine::Behaviour {
  KELVOR_TYPE(SplashScreen, engine::Behaviour)

 public:
  struct SplashImage {
    KELVOR_STRUCT(SplashImage)
   public:
    engine::Ref<engine::ui::Sprite> splashSprite;
    engine::Color initColor{0, 0, 0, 0};
    engine::Color showColor{1, 1, 1, 1};
    float showDuration = 0.5f;
    float keepDuration = 0.5f;
    float hideDuration = 0.5f;
    engine::Color hideColor{0, 0, 0, 0};
    bool useScale = false;
  };

  std::string menuAnalyticsName = "splashscreen";
  bool showVantorMoreGameList = true;
  bool showSplashLoadingAd = false;
  float additionPreloadSceneDelay = 1.0f;
  std::string preloadScene;
  std::string firstStartUpScene;
  std::string prefsKey_hasStartUpBefore = "hasStartUpBefore";
  engine::Ref<engine::ui::Image> splashImage;
  std::vector<SplashImage> splashAnims;
  std::shared_ptr<engine::AsyncOperation> async;
  bool hasFinishLogo = false;
  // The logo copies made, in order (tests and the front end look at them).
  std::vector<engine::Ref<engine::ui::Image>> logoImages;

  bool hasStartUpBefore() const;
  void hasStartUpBefore(int value) const;

  void Start() override;
  void Load_Scene();
  void CheckShowAd(bool ignoreMoreGameList);
  void ChangeScene();
  static engine::GameObject* CopyObj(engine::GameObject* original, engine::Transform* parent);

 private:
  engine::Coroutine LogoSequence();
  engine::Coroutine ScaleSequence(std::vector<std::pair<engine::Ref<engine::ui::Image>, float>> growths);
  engine::Coroutine LoadAfter(float seconds);
  engine::Coroutine LoadSequence();
  bool loadStarted_ = false;
};

class ScreenSleepManager : public engine::Behaviour {
  KELVOR_TYPE(ScreenSleepManager, engine::Behaviour)

 public:
  bool disableScreenSleepWhenFocuson = true;
  bool enableScreenSlepWhenQuit = true;
  static engine::Ref<ScreenSleepManager> _instance;

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationQuit() override;
  void SetScreenNeverSleep();
  void SetScreenSleepWithSystemSetting();
};
