/*
 * Declares independent scene components whose Ref fields may be left empty, because the methods
 * test them before use. State that belongs to one scene sits in plain members, while SDKDemoScene
 * keeps its counter and its rate prompt static so that they outlast a scene change. Console
 * output, drop-down lists and banner handling are left to the components they refer to.
 */
#pragma once
// The controllers of the services layer's development scenes (listed only
// in development builds): advertisements, the banner placement with its
// drop-downs, and analytics, rate prompt, interstitial by position, time
// scale, scene loading and wiping the settings. Their public handlers are
// bound to the scenes' buttons, toggles and fields.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "services/OrvaneAdsManagers.h"
#include "services/PromotionTypes.h"
#include "services/SDKBannerAdComponent.h"
#include "services/SDKComponent.h"
#include "services/test/ScrollableText.h"
#include "services/ui/DropDownItem.h"

class AdsTestDemo : public SDKComponent {
  KELVOR_TYPE(AdsTestDemo, SDKComponent)

 public:
  engine::Ref<ScrollableText> console;
  // Start fills this with the shared instance when it is empty; the handlers rely on it
  // afterwards.
  engine::Ref<OrvaneAdsManagers> manager;
  engine::Ref<engine::ui::Toggle> debugToggle;
  engine::Ref<engine::ui::Toggle> reloadToggle;
  engine::Ref<engine::ui::Toggle> showHouseadWhileNoAds;

  void Start() override;
  void OnDisable() override;
  void OnDebugToggle(bool flag);
  void OnReloadToggle(bool flag);
  void OnHouseAdToggle(bool flag);
  void IntegrationCheck();
  void ShowBanner();
  void LoadBanner();
  void HideBanner();
  void DestroyBanner();
  void Fetch();
  void ShowInterstitial();
  void ShowHouseInterstitial();
  void ShowRewardVideo();
  // Reports the finished reward ad as a console line; no reward is given here.
  void OnRewardAdCompleted() override { Append("OnRewardAdCompleted"); }
  void Append(const std::string& text);

 private:
  // True while additionLogInfo holds this component's callback; OnDisable clears the slot only
  // then.
  bool hooked_ = false;
};

class SDKBannarTest : public engine::Behaviour {
  KELVOR_TYPE(SDKBannarTest, engine::Behaviour)

 public:
  engine::Ref<SDKBannerAdComponent> bannerAdComponent;
  // Several drop-downs may control one setting; a change in one is copied to the rest of its
  // group.
  std::vector<engine::Ref<DropDownItem>> sizeLists;
  std::vector<engine::Ref<DropDownItem>> positionLists;
  std::vector<engine::Ref<DropDownItem>> optionLists;

  void Start() override;
  void OnSizeChanged(DropDownItem* list);
  void OnPositionChanged(DropDownItem* list);
  void OnOptionChanged(DropDownItem* list);
  void CloseBanner();
  void ShowBanner();
};

class SDKDemoScene : public engine::Behaviour {
  KELVOR_TYPE(SDKDemoScene, engine::Behaviour)

 public:
  engine::Ref<engine::RectTransform> dot;
  // Distance per second: 30 moves the dot 15 units in half a second.
  float speed = 30.0f;
  std::string coverSceneName;
  std::string gameScenName;
  // Where the dot is heading; set from the dot itself at Start and from mouse clicks later.
  glm::vec3 targetPosition{0.0f};
  static int count;
  engine::Ref<engine::ui::InputField> levelInputField;
  engine::Ref<engine::ui::Text> timeScaleText;
  engine::Ref<engine::ui::InputField> levelIndexInputField;
  VantorSystem::InterstitialAdPosition adPosition = VantorSystem::InterstitialAdPosition::SplashScreen;
  engine::Ref<DropDownItem> adPositionDownItem;

  // The rate prompt lives above this layer; the game installs it.
  struct RatePrompt {
    // Takes the level's text and a callback that TriggerComplete uses to open showDialog. Either
    // function may be empty and must be tested before the call.
    std::function<void(const std::string& levelId, std::function<void()> onClose)> completeLevel;
    std::function<void()> showDialog;
  };
  static RatePrompt ratePrompt;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnLevelIndexEdited(std::string text);
  void TestAnalytics();
  void TriggerComplete();
  void ShowRatePrompt();
  void ResetRatePrompt();
  void FreezeTime();
  void NormalTime();
  void LoadCover();
  void LoadGame();
  void LoadSceneByName(std::string name);
  void Reload();
  void Quit();
  void DeleteAllSettings();
  void OfferWallReward(int total);
  void ShowByPosition();
};
