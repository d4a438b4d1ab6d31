#include "services/AdButtons.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Time.h"

namespace {
void SetActiveIfDiffers(engine::GameObject* item, bool flag) {
  if (item && item->activeSelf() != flag) item->SetActive(flag);
}
void SetActiveIfDiffers(const std::vector<engine::Ref<engine::GameObject>>& items, bool flag) {
  for (const auto& i : items) SetActiveIfDiffers(i.get(), flag);
}
std::string GameTime() { return engine::ToString(engine::Time::time()); }
}  // namespace

// ------------------------------------------------------------ interstitial button

bool InterstitialAdStateButton::DetectAdState() {
  isInterstitialAdReadyFlag = SDKManager::IsInterstitialAdReady();
  isInterstitialHouseAdReadyFlag = SDKManager::IsInterstitialHouseAdReady();
  isFullScreenInterstitialHouseAdReadyFlag = SDKManager::IsFullScreenInterstitialHouseAdReady();
  if (autoDetectAdStateAndChangeType)
    return isInterstitialAdReadyFlag || isInterstitialHouseAdReadyFlag || isFullScreenInterstitialHouseAdReadyFlag;
  switch (adType) {
    case SDKManager::InterstitialAdsType::InterstitialHouseAd: return isInterstitialHouseAdReadyFlag;
    case SDKManager::InterstitialAdsType::InterstitialAd: return isInterstitialAdReadyFlag;
    case SDKManager::InterstitialAdsType::FullScreenInterstitialHouseAd: return isFullScreenInterstitialHouseAdReadyFlag;
  }
  return false;
}

void InterstitialAdStateButton::SetAdState(bool flag) {
  adStateFlag = preAdStateFalg = flag;
  ToggleActive(availableStateItems, flag);
  ToggleActive(noAvailableStateItems, !flag);
}

void InterstitialAdStateButton::CheckAdState() {
  adStateFlag = DetectAdState();
  if (adStateFlag != preAdStateFalg) SetAdState(adStateFlag);
}

void InterstitialAdStateButton::ShowInterstitialAds() {
  if (SDKManager* hub = SDKManager::Instance()) hub->ShowInterstitialAds(adType, autoDetectAdStateAndChangeType);
}

void InterstitialAdStateButton::ToggleActive(const std::vector<engine::Ref<engine::GameObject>>& items, bool flag) {
  SetActiveIfDiffers(items, flag);
}

// ------------------------------------------------------------ more games

void MoreGameButton::FreshVantorState() {
  currentVantorFlag = SDKManager::CheckMoreGameHadLoadVantor(dialogType);
  SetStateObject();
}

void MoreGameButton::SetStateObject() {
  ToggleActive(vantorStateObject.get(), currentVantorFlag);
  ToggleActive(unVantorStateObject.get(), !currentVantorFlag);
}

void MoreGameButton::ToggleActive(engine::GameObject* item, bool flag) { SetActiveIfDiffers(item, flag); }

void MoreGameButton::OnPointerUp(engine::ui::PointerEventData&) {
  OpenMoreGames(showPublisherPage, dialogType, analyticsKeyWord);
}

// ------------------------------------------------------------ house-ad panel

engine::Ref<InterstitalHouseAdPanel> InterstitalHouseAdPanel::instance;

void InterstitalHouseAdPanel::Awake() { instance = this; }

void InterstitalHouseAdPanel::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void InterstitalHouseAdPanel::Start() {
  if (!initHide) return;
  initHide = false;
  ToggleOjectActive(itemRoot.get(), false);
}

bool InterstitalHouseAdPanel::Show(const std::string& keyword, std::function<void()> actionAfterClose,
                                   bool showMoreGamesWhileNoReady, bool showPublisherPage) {
  InterstitalHouseAdPanel* panel = instance.get();
  if (!panel) {
    engine::Debug::LogError("Null InterstitalHouseAdPanel" + GameTime());
    return false;
  }
  if (!keyword.empty()) panel->analyticsKeyWord = keyword;
  panel->ShowNewGamesPanel(std::move(actionAfterClose), showMoreGamesWhileNoReady, showPublisherPage);
  return true;
}

std::string InterstitalHouseAdPanel::ReadyKeyword() const {
  return analyticsKeyWord + "ready:" + "False" + "GameLink:" + newGamePanelGameLink;
}

void InterstitalHouseAdPanel::ShowNewGamesPanel(std::function<void()> actionAfterClose, bool showMoreGamesWhileNoReady,
                                                bool showPublisherPage) {
  onCloseCallback = std::move(actionAfterClose);
  // The panel has no content of its own: it is never ready.
  if (showMoreGamesWhileNoReady) {
    MoreGameButton::OpenMoreGames(showPublisherPage, MoreGameDialogType::SplashMoreGameList, analyticsKeyWord);
    return;
  }
  ToggleOjectActive(newGameReadyItems, false);
  ToggleOjectActive(newGameNoReadyItems, true);
  initHide = false;
  ToggleOjectActive(itemRoot.get(), true);
  if (sendAnalyticsEvnet) LogItemClickEvent(_houseAdNewsPanel, ReadyKeyword());
}

void InterstitalHouseAdPanel::TogglePanel(bool flag) {
  initHide = false;
  ToggleOjectActive(itemRoot.get(), flag);
}

void InterstitalHouseAdPanel::OnClickNewGame() {
  if (sendAnalyticsEvnet) LogItemClickEvent(_houseAdNewsPanel, analyticsKeyWord + "_OnClickNewGame:" + newGamePanelGameLink);
  if (newGamePanelGameLink.empty()) {
    engine::Debug::Log("New Game Panel Game Link : is empty . Should not have this event --> Time " + GameTime());
    return;
  }
  engine::Debug::Log("New Game Panel Game Link :(" + newGamePanelGameLink + ") --> Time " + GameTime());
  engine::Platform::OpenURL(newGamePanelGameLink);
}

void InterstitalHouseAdPanel::CloseNewGamesPanel() {
  initHide = false;
  ToggleOjectActive(itemRoot.get(), false);
  if (onCloseCallback) onCloseCallback();
}

void InterstitalHouseAdPanel::ToggleOjectActive(engine::GameObject* item, bool flag) { SetActiveIfDiffers(item, flag); }
void InterstitalHouseAdPanel::ToggleOjectActive(const std::vector<engine::Ref<engine::GameObject>>& items, bool flag) {
  SetActiveIfDiffers(items, flag);
}

void InterstitalHouseAdPanelButton::Open() {
  if (!InterstitalHouseAdPanel::Show(analyticsKeyWord, nullptr, showMoreGamesWhileNoReady, showPublisherPage))
    gameObject()->SetActive(false);
}

void InterstitalHouseAdPanelButton::OnPointerUp(engine::ui::PointerEventData&) { Open(); }

// ------------------------------------------------------------ rewarded videos

std::function<void()> WatchAdButtonWithTwoStates::noAdDialog;

void WatchAdButtonWithTwoStates::ToggleActive(engine::GameObject* target, bool flag) { SetActiveIfDiffers(target, flag); }

void WatchAdButtonWithTwoStates::SetAdState() {
  ToggleActive(availableObject.get(), adStateFlag);
  ToggleActive(noAvailableObject.get(), !adStateFlag);
  preAdStateFalg = adStateFlag;
}

void WatchAdButtonWithTwoStates::CheckAdState(bool ignorePreState) {
  adStateFlag = SDKManager::IsRewardAdReady();
  if (ignorePreState || adStateFlag != preAdStateFalg) SetAdState();
}

void WatchAdButtonWithTwoStates::OnClickWatchVideo() {
  if (onClickWatchVideoAnalyticsAction) onClickWatchVideoAnalyticsAction();
  AnalyticsEvent::LogEventCount(analyticsKeyWord, "tap times {0}");
  if (adStateFlag) SDKManager::WatchRewardAd(this);
  else onNoAvailable.Invoke();
}

void WatchAdButtonWithTwoStates::OnNoAd() {
  if (noAdDialog) noAdDialog();
  else engine::Debug::LogWarning("WatchAdButtonWithTwoStates: no video is available (no dialog to say so)");
}

void WatchAdButtonWithTwoStates::OnRewardAdCompleted() {
  AnalyticsEvent::LogEventCount(analyticsKeyWord, "success times {0}");
  CheckAdState(false);
  OnReward.Invoke();
}

void WatchADsGetRewardNoWait::ShowState(bool ready) {
  if (watchAdButton) SetActiveIfDiffers(watchAdButton->gameObject(), ready);
  if (noAdButton) SetActiveIfDiffers(noAdButton->gameObject(), !ready);
}

void WatchADsGetRewardNoWait::Start() {
  if (watchAdButton) {
    engine::Ref<WatchADsGetRewardNoWait> self(this);
    watchAdButton->onClick.AddListener([self] {
      if (self) self->OnWatchVideo();
    });
  }
  ShowState(SDKManager::IsRewardAdReady());
}

void WatchADsGetRewardNoWait::Update() {
  ShowState(SDKManager::IsRewardAdReady());
  if (keepTime > 0.0f) keepTime -= engine::Time::unscaledDeltaTime();
}

void WatchADsGetRewardNoWait::OnWatchVideo() { SDKManager::WatchRewardAd(this); }

void WatchADsGetRewardNoWait::OnRewardAdCompleted() {
  if (keepTime > 0.0f) return;
  keepTime = 0.5f;
  ShowState(false);
  OnReward.Invoke();
}

// ------------------------------------------------------------ pages and the retired banner

void FaceBookButton::OpenFacebook() {
  if (SDKManager* hub = SDKManager::Instance()) hub->OpenFacebook();
}
void TwitterButton::OpenTwitter() {
  if (SDKManager* hub = SDKManager::Instance()) hub->OpenTwitter();
}

void houseadnew::Awake() {
  engine::Debug::LogError(gameObject()->name() + " should be delete :" + engine::ToString(engine::Time::realtimeSinceStartup()));
  gameObject()->SetActive(false);
}

// ------------------------------------------------------------ registration

KELVOR_REGISTER(InterstitialAdStateButton) {
  engine::RegisterEnum<SDKManager::InterstitialAdsType>(
      "SDKManager.InterstitialAdsType",
      {{"InterstitialHouseAd", SDKManager::InterstitialAdsType::InterstitialHouseAd},
       {"InterstitialAd", SDKManager::InterstitialAdsType::InterstitialAd},
       {"FullScreenInterstitialHouseAd", SDKManager::InterstitialAdsType::FullScreenInterstitialHouseAd}});
  r.Field("adType", &InterstitialAdStateButton::adType)
      .Field("autoDetectAdStateAndChangeType", &InterstitialAdStateButton::autoDetectAdStateAndChangeType)
      .Field("availableStateItems", &InterstitialAdStateButton::availableStateItems)
      .Field("noAvailableStateItems", &InterstitialAdStateButton::noAvailableStateItems);
  r.Method("ShowInterstitialAds", &InterstitialAdStateButton::ShowInterstitialAds);
}
KELVOR_REGISTER(MoreGameButton) {
  engine::RegisterEnum<MoreGameDialogType>("MoreGameDialogType",
                                           {{"TapSperatorMoreGame", MoreGameDialogType::TapSperatorMoreGame},
                                            {"SplashMoreGameList", MoreGameDialogType::SplashMoreGameList}});
  r.Field("dialogType", &MoreGameButton::dialogType)
      .Field("showPublisherPage", &MoreGameButton::showPublisherPage)
      .Field("analyticsKeyWord", &MoreGameButton::analyticsKeyWord)
      .Field("vantorStateObject", &MoreGameButton::vantorStateObject)
      .Field("unVantorStateObject", &MoreGameButton::unVantorStateObject);
}
KELVOR_REGISTER(InterstitalHouseAdPanel) {
  r.Field("itemRoot", &InterstitalHouseAdPanel::itemRoot)
      .Field("newGamePanelGameLink", &InterstitalHouseAdPanel::newGamePanelGameLink)
      .Field("newGameReadyItems", &InterstitalHouseAdPanel::newGameReadyItems)
      .Field("newGameNoReadyItems", &InterstitalHouseAdPanel::newGameNoReadyItems)
      .Field("initHide", &InterstitalHouseAdPanel::initHide);
  r.Method("OnClickNewGame", &InterstitalHouseAdPanel::OnClickNewGame)
      .Method("CloseNewGamesPanel", &InterstitalHouseAdPanel::CloseNewGamesPanel)
      .Method("TogglePanel", &InterstitalHouseAdPanel::TogglePanel);
}
KELVOR_REGISTER(InterstitalHouseAdPanelButton) {
  r.Field("analyticsKeyWord", &InterstitalHouseAdPanelButton::analyticsKeyWord)
      .Field("showMoreGamesWhileNoReady", &InterstitalHouseAdPanelButton::showMoreGamesWhileNoReady)
      .Field("showPublisherPage", &InterstitalHouseAdPanelButton::showPublisherPage);
  r.Method("Open", &InterstitalHouseAdPanelButton::Open);
}
KELVOR_REGISTER(WatchAdButtonWithTwoStates) {
  r.Field("analyticsKeyWord", &WatchAdButtonWithTwoStates::analyticsKeyWord)
      .Field("availableObject", &WatchAdButtonWithTwoStates::availableObject)
      .Field("noAvailableObject", &WatchAdButtonWithTwoStates::noAvailableObject)
      .Field("onNoAvailable", &WatchAdButtonWithTwoStates::onNoAvailable)
      .Field("OnReward", &WatchAdButtonWithTwoStates::OnReward);
  r.Method("OnClickWatchVideo", &WatchAdButtonWithTwoStates::OnClickWatchVideo).Method("OnNoAd", &WatchAdButtonWithTwoStates::OnNoAd);
}
KELVOR_REGISTER(WatchADsGetRewardNoWait) {
  r.Field("watchAdButton", &WatchADsGetRewardNoWait::watchAdButton)
      .Field("noAdButton", &WatchADsGetRewardNoWait::noAdButton)
      .Field("keepTime", &WatchADsGetRewardNoWait::keepTime)
      .Field("OnReward", &WatchADsGetRewardNoWait::OnReward);
}
KELVOR_REGISTER(FaceBookButton) {}
KELVOR_REGISTER(TwitterButton) {}
KELVOR_REGISTER(houseadnew) {}
