#pragma once
// The full-screen more-games window: one object made from the resource
// "VantorMoreGamesList" on first use and kept across scene loads. The splash
// arms it with a time-out at start and later asks it to show with a success
// and a fail action; the services hub asks whether it is ready to stand in for
// an interstitial. Its content (cards, card lists, the close button bound to
// CloseGameList, titles) comes from the template.
//
// Readiness: the manager has advertised games and, when the template asks for
// it, enough of them have their pictures downloaded. A request shows the
// window once it is ready, or runs the fail action once the armed time-out
// (real time) has passed; closing runs the success action when the window had
// been ready and the server's switch did not block it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "promotion/VantorSystemManagers.h"

class TimeFreezer;

namespace VantorSystem {

class VantorCanvasOrientation;

struct ResourceReadyConfig {
  KELVOR_STRUCT(ResourceReadyConfig)
  int gameCount = 0;
  ResourceTypes resourceTypes;
  std::vector<int> resourceTypes_numbers() const { return VantorSystemManagers::ToNumbers(resourceTypes); }
  void resourceTypes_numbers(std::vector<int> v) { resourceTypes = VantorSystemManagers::FromNumbers(v); }
};

class VantorMoreGamesList : public engine::Behaviour {
  KELVOR_TYPE(VantorMoreGamesList, engine::Behaviour)

 public:
  static engine::Ref<VantorMoreGamesList> _instance;
  std::vector<engine::Ref<engine::ui::Text>> gameTitles;
  bool allowEscapeToClose = false;
  bool destroyToClose = true;
  engine::Ref<TimeFreezer> timeFreezer;
  float hideItemDelay = 0.5f;
  engine::Ref<engine::GameObject> rootItem;
  // The window canvas's orientation component.
  engine::Ref<VantorCanvasOrientation> canvasOrientation;
  static inline bool cachePreReadyToShow = false;
  bool _readyToShow = false;
  std::function<void()> _showSuccessCallback;
  std::function<void()> _showFailCallback;
  bool needCheckAllowMoreGameInsterstitial = false;
  bool needCheckAllowSplashAd = false;
  int forceWaitSplashAdDelay = 1;
  float forceWaitSplashAdDuration = 0.0f;
  static inline float minWaitForInit = 2.0f;
  float defaultMaxTimeout = 10.0f;
  float currentMaxTimeout = 0.0f;
  bool requireResourceReady = false;
  bool inCheckShowTimeoutCondition = true;
  float startCheckTime = 0.0f;
  float currentCheckTime = 0.0f;
  bool waitForOtherAction = true;
  std::vector<ResourceReadyConfig> landscapeResourceReadyConfig;
  std::vector<ResourceReadyConfig> portraitResourceReadyConfig;

  // ---- the one window
  static VantorMoreGamesList* Instance();
  static std::string GetTargetName() { return "VantorMoreGamesList"; }
  static void RenameInstance();
  // The class-wide state of a new run (tests).
  static void ResetStatics();
  void InitItems();

  // ---- readiness
  bool readyToShow();
  bool CheckGameListReadyToShow();
  bool CheckGameResouceReadyCondition();
  static bool CheckWaitTime();
  bool InShowingVantorMoregameList() const;
  static bool IsInShowing();
  static float TimeValue();

  // ---- requests
  void InitWithCheckTimeout() { InitWithCheckTimeout(defaultMaxTimeout); }
  void InitWithCheckTimeout(float maxTimeoutDuratio);
  void ShowAndCheck(std::function<void()> showSuccessCallback, std::function<void()> showFailCallback,
                    bool forceTimeOut, bool checkAllowMoregameInterstitial, bool checkSpalshAd);
  void ShowAndCheckAfterTimeout(std::function<void()> showSuccessCallback, std::function<void()> showFailCallback,
                                bool checkAllowMoregameInterstitial, bool checkSpalshAd) {
    ShowAndCheck(std::move(showSuccessCallback), std::move(showFailCallback), false, checkAllowMoregameInterstitial,
                 checkSpalshAd);
  }
  void ShowAndCheckRightNow(std::function<void()> showSuccessCallback, std::function<void()> showFailCallback,
                            bool checkAllowMoregameInterstitial) {
    ShowAndCheck(std::move(showSuccessCallback), std::move(showFailCallback), true, checkAllowMoregameInterstitial,
                 false);
  }
  void DisplayGameList();
  void CloseGameList();
  void HideItems();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetReadyToShow(bool value);
  // A display the server's switches refused: the window never showed.
  bool displayRefused_ = false;
  bool hideScheduled_ = false;
};

}  // namespace VantorSystem
