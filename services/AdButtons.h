#pragma once
// Small scene components that put the services hub on screen: a button that
// shows an interstitial and swaps its look with the interstitial's
// readiness, a more-games button that follows the promotion library's
// readiness, two rewarded-video buttons, Facebook and Twitter buttons, the
// new-games house-ad panel with its opening button, and a retired house-ad
// banner that only switches itself off. Every one shows or hides an object
// only when its state differs, and skips absent objects.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "services/AnalyticsEvent.h"
#include "services/SDKComponent.h"
#include "services/SDKManager.h"

class InterstitialAdStateButton : public engine::Behaviour {
  KELVOR_TYPE(InterstitialAdStateButton, engine::Behaviour)

 public:
  SDKManager::InterstitialAdsType adType = SDKManager::InterstitialAdsType::InterstitialHouseAd;
  bool autoDetectAdStateAndChangeType = true;
  bool adStateFlag = false;
  bool preAdStateFalg = true;
  bool isInterstitialAdReadyFlag = false;
  bool isInterstitialHouseAdReadyFlag = false;
  bool isFullScreenInterstitialHouseAdReadyFlag = false;
  std::vector<engine::Ref<engine::GameObject>> availableStateItems;
  std::vector<engine::Ref<engine::GameObject>> noAvailableStateItems;

  bool DetectAdState();
  void SetAdState(bool flag);
  void SetAdState() { SetAdState(adStateFlag); }
  void CheckAdState();
  void ShowInterstitialAds();
  static void ToggleActive(const std::vector<engine::Ref<engine::GameObject>>& items, bool flag);

  void Start() override { SetAdState(DetectAdState()); }
  void Update() override { CheckAdState(); }
};

class MoreGameButton : public engine::Behaviour, public engine::ui::IPointerUpHandler {
  KELVOR_TYPE(MoreGameButton, engine::Behaviour)

 public:
  MoreGameDialogType dialogType = MoreGameDialogType::SplashMoreGameList;
  bool showPublisherPage = false;
  std::string analyticsKeyWord;
  bool currentVantorFlag = false;
  engine::Ref<engine::GameObject> vantorStateObject;
  engine::Ref<engine::GameObject> unVantorStateObject;

  void FreshVantorState();
  void SetStateObject();
  static void OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod) {
    SDKManager::OpenMoreGames(publisherPageFlag, dialogType, keyWrod);
  }
  static void ToggleActive(engine::GameObject* item, bool flag);

  void Start() override { FreshVantorState(); }
  void Update() override { FreshVantorState(); }
  void OnPointerUp(engine::ui::PointerEventData& e) override;
};

class InterstitalHouseAdPanel : public AnalyticsEvent {
  KELVOR_TYPE(InterstitalHouseAdPanel, AnalyticsEvent)

 public:
  static engine::Ref<InterstitalHouseAdPanel> instance;
  engine::Ref<engine::GameObject> itemRoot;
  std::string newGamePanelGameLink;
  std::vector<engine::Ref<engine::GameObject>> newGameReadyItems;
  std::vector<engine::Ref<engine::GameObject>> newGameNoReadyItems;
  std::function<void()> onCloseCallback;
  bool initHide = true;

  // False (with the error line "Null InterstitalHouseAdPanel") when the scene has no panel.
  static bool Show(const std::string& analyticsKeyWord, std::function<void()> actionAfterClose,
                   bool showMoreGamesWhileNoReady, bool showPublisherPage);
  void ShowNewGamesPanel(std::function<void()> actionAfterClose, bool showMoreGamesWhileNoReady, bool showPublisherPage);
  void TogglePanel(bool flag);
  void OnClickNewGame();
  void CloseNewGamesPanel();
  static void ToggleOjectActive(engine::GameObject* item, bool flag);
  static void ToggleOjectActive(const std::vector<engine::Ref<engine::GameObject>>& items, bool flag);
  // What an analytics keyword becomes in a click event.
  std::string ReadyKeyword() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

class InterstitalHouseAdPanelButton : public engine::Behaviour, public engine::ui::IPointerUpHandler {
  KELVOR_TYPE(InterstitalHouseAdPanelButton, engine::Behaviour)

 public:
  std::string analyticsKeyWord;
  bool showMoreGamesWhileNoReady = true;
  bool showPublisherPage = false;
  // Without a panel in the scene the button can do nothing: it logs the
  // panel's error and hides itself.
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void Open();
};

class WatchAdButtonWithTwoStates : public SDKComponent {
  KELVOR_TYPE(WatchAdButtonWithTwoStates, SDKComponent)

 public:
  std::string analyticsKeyWord;
  bool sendAnalyticsEvnet = true;
  bool adStateFlag = false;
  bool preAdStateFalg = true;
  engine::Ref<engine::GameObject> availableObject;
  engine::Ref<engine::GameObject> noAvailableObject;
  std::function<void()> onClickWatchVideoAnalyticsAction;
  engine::ui::UIEvent<> onNoAvailable;
  engine::ui::UIEvent<> OnReward;
  // The dialog that says no video is available (the UI framework installs it).
  static std::function<void()> noAdDialog;

  void OnClickWatchVideo();
  void OnNoAd();
  void CheckAdState(bool ignorePreState);
  void CheckVidwoAdPreloadState() { CheckAdState(false); }
  void SetAdState();
  static void ToggleActive(engine::GameObject* target, bool flag);
  void OnRewardAdCompleted() override;

  void OnEnable() override { SetAdState(); }
  void Update() override { CheckAdState(false); }
};

class WatchADsGetRewardNoWait : public SDKComponent {
  KELVOR_TYPE(WatchADsGetRewardNoWait, SDKComponent)

 public:
  engine::Ref<engine::ui::Button> watchAdButton;
  engine::Ref<engine::ui::Button> noAdButton;
  float keepTime = 0.0f;
  engine::ui::UIEvent<> OnReward;

  void OnWatchVideo();
  void OnRewardAdCompleted() override;
  void Start() override;
  void Update() override;

 private:
  void ShowState(bool ready);
};

class FaceBookButton : public engine::Behaviour, public engine::ui::IPointerUpHandler {
  KELVOR_TYPE(FaceBookButton, engine::Behaviour)
 public:
  static void OpenFacebook();
  void OnPointerUp(engine::ui::PointerEventData&) override { OpenFacebook(); }
};

class TwitterButton : public engine::Behaviour, public engine::ui::IPointerUpHandler {
  KELVOR_TYPE(TwitterButton, engine::Behaviour)
 public:
  static void OpenTwitter();
  void OnPointerUp(engine::ui::PointerEventData&) override { OpenTwitter(); }
};

// A retired remote house-ad banner: it reports that it should be removed and
// switches its object off.
class houseadnew : public SDKComponent {
  KELVOR_TYPE(houseadnew, SDKComponent)
 public:
  void Awake() override;
  void FreashData() override {}
};
