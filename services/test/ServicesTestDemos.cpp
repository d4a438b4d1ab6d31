/*
 * Connects scene widgets to the services layer. AdsTestDemo and SDKDemoScene look up SDKManager at
 * each press and skip the call when there is none, while SDKBannarTest edits the options of one
 * banner component and reloads it. Start methods first copy the current state into the widgets and
 * then attach callbacks; these hold a Ref to their component and test it, since the event source
 * may outlive the scene's controller. Results come back as console lines, tips or log entries.
 */
#include "services/test/ServicesTestDemos.h"

#include <algorithm>

#include "engine/ads/Ads.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "services/AnalyticsEvent.h"
#include "services/MessageBox.h"
#include "services/SDKManager.h"
#include "services/ServicesTime.h"

// ------------------------------------------------------------ ads

void AdsTestDemo::Start() {
  // A manager set in the scene wins over the shared instance.
  if (!manager) manager = OrvaneAdsManagers::Instance();
  OrvaneAdsManagers* w = manager.get();
  // The toggles take over the current settings without raising their change events, so opening the
  // scene does not run the handlers below.
  if (debugToggle && w) debugToggle->SetIsOnWithoutNotify(w->showDebugLog);
  if (reloadToggle && w) reloadToggle->SetIsOnWithoutNotify(w->autoRefetchWhileFetchFail);
  if (showHouseadWhileNoAds)
    if (SDKManager* hub = SDKManager::Instance()) showHouseadWhileNoAds->SetIsOnWithoutNotify(hub->showHouseAdWhileNoInterstitialAds);
  if (w) {
    engine::Ref<AdsTestDemo> self(this);
    // additionLogInfo is a single slot, so this assignment replaces whatever callback was there.
    // The captured Ref lets a late log line pass harmlessly once this component has been
    // destroyed.
    w->additionLogInfo = [self](const std::string& line) {
      if (self) self->Append(line);
    };
    hooked_ = true;
  }
}

void AdsTestDemo::OnDisable() {
  // Gives the slot back only if Start filled it; a component that was disabled before its Start
  // leaves another owner's callback alone.
  if (hooked_ && manager) manager->additionLogInfo = nullptr;
  hooked_ = false;
}

void AdsTestDemo::OnDebugToggle(bool flag) {
  // A toggle that repeats the current setting stops here, so the ad adapters are told of real
  // changes only.
  if (!manager || manager->showDebugLog == flag) return;
  manager->showDebugLog = flag;
  engine::ads::Ads::SetAdaptersDebug(flag);
}
void AdsTestDemo::OnReloadToggle(bool flag) {
  if (manager) manager->autoRefetchWhileFetchFail = flag;
}
void AdsTestDemo::OnHouseAdToggle(bool flag) {
  if (SDKManager* hub = SDKManager::Instance()) hub->showHouseAdWhileNoInterstitialAds = flag;
}
void AdsTestDemo::IntegrationCheck() {
  if (manager) manager->validateIntegration();
}
void AdsTestDemo::ShowBanner() {
  // Both banner calls use the static preBannerShowOptions, so a change to those options applies to
  // showing and to loading alike.
  if (SDKManager* hub = SDKManager::Instance()) hub->ShowBannerAd(&OrvaneAdsManagers::preBannerShowOptions);
}
void AdsTestDemo::LoadBanner() {
  if (SDKManager* hub = SDKManager::Instance()) hub->LoadBannerAd(OrvaneAdsManagers::preBannerShowOptions, false);
}
void AdsTestDemo::HideBanner() {
  if (SDKManager* hub = SDKManager::Instance()) hub->HideBannerAd();
}
void AdsTestDemo::DestroyBanner() {
  if (SDKManager* hub = SDKManager::Instance()) hub->DestroyBannerAd();
}
void AdsTestDemo::Fetch() {
  if (!manager) return;
  // Requests both kinds of ad directly from the manager, without going through SDKManager as the
  // show and load buttons do.
  manager->FetchIntrstitialAd();
  manager->FetchBannerAd();
}
void AdsTestDemo::ShowInterstitial() {
  if (SDKManager* hub = SDKManager::Instance()) hub->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialAd, false);
}
void AdsTestDemo::ShowHouseInterstitial() {
  if (SDKManager* hub = SDKManager::Instance())
    hub->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd, false);
}
// Hands over this component, whose OnRewardAdCompleted override writes a line to the console.
void AdsTestDemo::ShowRewardVideo() { SDKManager::WatchRewardAd(this); }

void AdsTestDemo::Append(const std::string& text) {
  // Without a console the text goes to the error log, so it is still seen.
  if (!console) {
    engine::Debug::LogError(text);
    return;
  }
  // The prefix is the number of console lines before this one. Long texts are cut into several
  // lines, so the numbers can jump: a text cut into three pieces at 4 is followed by number 7.
  console->Append(std::to_string(console->messages.size()) + "--> " + text);
}

// ------------------------------------------------------------ banner placement

void SDKBannarTest::Start() {
  SDKBannerAdComponent* c = bannerAdComponent.get();
  if (!c) return;
  // Each group of drop-downs is filled from the component's current setting before the listeners
  // are attached, so filling them can't reach the change handlers and reload the banner.
  DropDownItem::InitEnum(c->ShowOption.Size, sizeLists);
  DropDownItem::InitEnum(c->ShowOption.Position, positionLists);
  DropDownItem::InitEnum(c->vantorBannerOption, optionLists);
  engine::Ref<SDKBannarTest> self(this);
  DropDownItem::AddListener([self](DropDownItem* l) { if (self) self->OnSizeChanged(l); }, sizeLists);
  DropDownItem::AddListener([self](DropDownItem* l) { if (self) self->OnPositionChanged(l); }, positionLists);
  DropDownItem::AddListener([self](DropDownItem* l) { if (self) self->OnOptionChanged(l); }, optionLists);
}

void SDKBannarTest::OnSizeChanged(DropDownItem* list) {
  SDKBannerAdComponent* c = bannerAdComponent.get();
  if (!c || !list) return;
  // On success the new value is written into ShowOption and then set on the whole group, so that
  // several drop-downs for one setting stay in step. The banner is loaded again whether or not a
  // value could be read.
  if (list->TryGetEnumValue(c->ShowOption.Size)) DropDownItem::InitEnum(c->ShowOption.Size, sizeLists);
  c->LoadBannerAd();
}

void SDKBannarTest::OnPositionChanged(DropDownItem* list) {
  SDKBannerAdComponent* c = bannerAdComponent.get();
  if (!c || !list) return;
  if (list->TryGetEnumValue(c->ShowOption.Position)) DropDownItem::InitEnum(c->ShowOption.Position, positionLists);
  c->LoadBannerAd();
}

void SDKBannarTest::OnOptionChanged(DropDownItem* list) {
  SDKBannerAdComponent* c = bannerAdComponent.get();
  if (!c || !list) return;
  // The banner is closed while vantorBannerOption still holds the old choice; only then is the
  // option changed and the new banner loaded.
  c->CloseBanner();
  if (list->TryGetEnumValue(c->vantorBannerOption)) DropDownItem::InitEnum(c->vantorBannerOption, optionLists);
  c->LoadBannerAd();
  if (!SDKManager::CheckIfEnableCashAd_Banner()) {
    // The group is filled once more after the load, so the drop-downs show the option the
    // component holds at that point rather than the one picked. The tip says that paid banners are
    // off and that only the forced house banner may be used.
    DropDownItem::InitEnum(c->vantorBannerOption, optionLists);
    MessageBox::ShowTip("变现横幅广告已关闭。只允许 使用 强制自宣横幅广告", "OK");
  }
}

void SDKBannarTest::CloseBanner() {
  if (bannerAdComponent) bannerAdComponent->CloseBanner();
}
void SDKBannarTest::ShowBanner() {
  if (bannerAdComponent) bannerAdComponent->LoadBannerAd();
}

// ------------------------------------------------------------ the services demo

int SDKDemoScene::count = 0;
// Static, so an installed prompt survives scene changes and the callback in TriggerComplete needs
// no pointer to a component.
SDKDemoScene::RatePrompt SDKDemoScene::ratePrompt;

void SDKDemoScene::Awake() {
  const std::string active = engine::SceneManager::GetActiveScene() ? engine::SceneManager::GetActiveScene()->name() : "";
  // A substring test: with gameScenName "Game", a scene called "Game2" matches too. No active
  // scene counts as an empty name.
  if (enabled() && active.find(gameScenName) != std::string::npos)
    if (SDKManager* hub = SDKManager::Instance()) hub->ShowInterstitialAdWithoutAdPosition(false, "");
}

void SDKDemoScene::Start() {
  engine::Debug::Log(std::string(StaticTypeName()) + " -> Start ");
  // The dot starts as its own target and so stays put until the first click.
  if (dot) targetPosition = dot->position();
  AnalyticsEvent::LogEventHit("Change Scene", "Count:", count);
  if (levelIndexInputField) levelIndexInputField->text(std::to_string(count));
  if (adPositionDownItem) {
    adPositionDownItem->InitEnum(adPosition);
    engine::Ref<SDKDemoScene> self(this);
    // The Ref covers a drop-down that outlives this controller. If the entry can't be turned into
    // an enum value, adPosition keeps its last one.
    adPositionDownItem->ValueChangeEvent.AddListener([self](DropDownItem* l) {
      if (!self || !l) return;
      if (auto v = l->GetEnumValue<VantorSystem::InterstitialAdPosition>()) self->adPosition = *v;
    });
  }
}

void SDKDemoScene::Update() {
  // A click gives the target in screen coordinates; z is set to 0.
  if (engine::Input::GetMouseButtonDown(0)) targetPosition = glm::vec3(glm::vec2(engine::Input::mousePosition()), 0.0f);
  if (dot) {
    glm::vec3 p = dot->position();
    glm::vec3 d = targetPosition - p;
    const float step = speed * engine::Time::deltaTime();
    const float len = glm::length(d);
    // Moves at most step towards the target and lands on it when it is closer than that, so the
    // dot never overshoots; a distance of 0 is also caught before the division. At speed 30 and a
    // frame of 0.02 s the step is 0.6, one fifth of a distance of 3.
    dot->position(len <= step || len <= 0.0f ? targetPosition : p + d / len * step);
  }
  if (timeScaleText) timeScaleText->text(engine::ToString(ServicesTime::scale()));
}

void SDKDemoScene::OnLevelIndexEdited(std::string text) {
  // Text that isn't a number sets the count to 0, so "7" gives 7 and "abc" gives 0.
  auto v = engine::ParseInt64(text);
  count = v ? static_cast<int>(*v) : 0;
}

void SDKDemoScene::TestAnalytics() {
  // Counted before sending: after a count of 4 the event carries 5. The total is static and goes
  // on across scenes.
  ++count;
  AnalyticsEvent::LogEventHit(levelInputField ? levelInputField->text() : std::string(), "Count:", count);
}

void SDKDemoScene::TriggerComplete() {
  const std::string level = levelInputField ? levelInputField->text() : std::string();
  // An empty completeLevel means that no prompt was installed, and calling an empty std::function
  // would throw.
  if (!ratePrompt.completeLevel) {
    engine::Debug::LogWarning("SDKDemoScene: no rate prompt in this build");
    return;
  }
  // The dialog is opened from the callback passed as onClose, not straight after the call.
  // showDialog is tested when the callback runs, since it may be unset even where completeLevel is
  // set.
  ratePrompt.completeLevel(level, [] {
    engine::Debug::Log("Show Winmenu Buttons");
    if (ratePrompt.showDialog) ratePrompt.showDialog();
  });
}

void SDKDemoScene::ShowRatePrompt() {
  if (ratePrompt.showDialog) ratePrompt.showDialog();
  else engine::Debug::LogWarning("SDKDemoScene: no rate prompt in this build");
}
void SDKDemoScene::ResetRatePrompt() {
  if (SDKManager* hub = SDKManager::Instance()) hub->ResetRateme();
}
// The scale set here and in NormalTime shows up in timeScaleText at the next Update.
void SDKDemoScene::FreezeTime() { ServicesTime::scale(0.0f); }
void SDKDemoScene::NormalTime() { ServicesTime::scale(1.0f); }
void SDKDemoScene::LoadCover() { engine::SceneManager::LoadScene(coverSceneName); }
void SDKDemoScene::LoadGame() { engine::SceneManager::LoadScene(gameScenName); }
void SDKDemoScene::LoadSceneByName(std::string name) { engine::SceneManager::LoadScene(name); }
void SDKDemoScene::Reload() {
  // Loads the active scene again by its name; with no active scene nothing happens.
  if (auto* s = engine::SceneManager::GetActiveScene()) engine::SceneManager::LoadScene(s->name());
}
void SDKDemoScene::Quit() {
  engine::Debug::Log("ExitGame.QuitGame");
  engine::Application::Quit();
}

void SDKDemoScene::DeleteAllSettings() {
  // The settings are wiped before the question is asked. The answer decides only about quitting:
  // "No" closes the box and the settings stay deleted.
  engine::Prefs::DeleteAll();
  MessageBox::ShowYesNoDialog(
      "All settings were deleted. Quit and restart the game?", "Yes", [] { engine::Application::Quit(); }, "No",
      [] {
        if (MessageBox* box = MessageBox::Instance()) box->CloseMessageBox();
      });
}

void SDKDemoScene::OfferWallReward(int total) {
  MessageBox::ShowTip(engine::Format("Offer Wall Reward ({0})", total), "OK");
}

// Uses the position last picked in adPositionDownItem, or the field's own value if none was
// picked.
void SDKDemoScene::ShowByPosition() { SDKManager::ShowInterstitialAdByCheckAllAdTypes(adPosition, false); }

// ------------------------------------------------------------ registration

KELVOR_REGISTER(AdsTestDemo) {
  // The strings are the names under which fields and methods can be reached from outside the code,
  // so renaming a member must leave its string as it is or existing bindings no longer match.
  r.Field("console", &AdsTestDemo::console)
      .Field("manager", &AdsTestDemo::manager)
      .Field("debugToggle", &AdsTestDemo::debugToggle)
      .Field("reloadToggle", &AdsTestDemo::reloadToggle)
      .Field("showHouseadWhileNoAds", &AdsTestDemo::showHouseadWhileNoAds);
  // ShowBanner is registered a second time as DisplayBanner, so both names lead to the same
  // handler.
  r.Method("OnDebugToggle", &AdsTestDemo::OnDebugToggle)
      .Method("OnReloadToggle", &AdsTestDemo::OnReloadToggle)
      .Method("OnHouseAdToggle", &AdsTestDemo::OnHouseAdToggle)
      .Method("IntegrationCheck", &AdsTestDemo::IntegrationCheck)
      .Method("ShowBanner", &AdsTestDemo::ShowBanner)
      .Method("DisplayBanner", &AdsTestDemo::ShowBanner)
      .Method("LoadBanner", &AdsTestDemo::LoadBanner)
      .Method("HideBanner", &AdsTestDemo::HideBanner)
      .Method("DestroyBanner", &AdsTestDemo::DestroyBanner)
      .Method("Fetch", &AdsTestDemo::Fetch)
      .Method("ShowInterstitial", &AdsTestDemo::ShowInterstitial)
      .Method("ShowHouseInterstitial", &AdsTestDemo::ShowHouseInterstitial)
      .Method("ShowRewardVideo", &AdsTestDemo::ShowRewardVideo);
}
KELVOR_REGISTER(SDKBannarTest) {
  r.Field("bannerAdComponent", &SDKBannarTest::bannerAdComponent)
      .Field("sizeLists", &SDKBannarTest::sizeLists)
      .Field("positionLists", &SDKBannarTest::positionLists)
      .Field("optionLists", &SDKBannarTest::optionLists);
  // The three change handlers are not listed, since Start attaches them to the drop-downs in code.
  r.Method("CloseBanner", &SDKBannarTest::CloseBanner).Method("ShowBanner", &SDKBannarTest::ShowBanner);
}
KELVOR_REGISTER(SDKDemoScene) {
  // Ties each position to a text name; a new enum value needs an entry here as well to be known by
  // name.
  engine::RegisterEnum<VantorSystem::InterstitialAdPosition>(
      "InterstitialAdPosition", {{"SplashScreen", VantorSystem::InterstitialAdPosition::SplashScreen},
                                 {"GamePlay", VantorSystem::InterstitialAdPosition::GamePlay},
                                 {"GamePause", VantorSystem::InterstitialAdPosition::GamePause},
                                 {"GameComplete", VantorSystem::InterstitialAdPosition::GameComplete},
                                 {"GameFail", VantorSystem::InterstitialAdPosition::GameFail},
                                 {"ExitDialog", VantorSystem::InterstitialAdPosition::ExitDialog}});
  r.Field("dot", &SDKDemoScene::dot)
      .Field("speed", &SDKDemoScene::speed)
      .Field("coverSceneName", &SDKDemoScene::coverSceneName)
      .Field("gameScenName", &SDKDemoScene::gameScenName)
      .Field("levelInputField", &SDKDemoScene::levelInputField)
      .Field("timeScaleText", &SDKDemoScene::timeScaleText)
      .Field("levelIndexInputField", &SDKDemoScene::levelIndexInputField)
      .Field("adPosition", &SDKDemoScene::adPosition)
      .Field("adPositionDownItem", &SDKDemoScene::adPositionDownItem);
  // LoadSceneByName is registered as LoadScene, so a binding must use that shorter name.
  r.Method("OnLevelIndexEdited", &SDKDemoScene::OnLevelIndexEdited)
      .Method("TestAnalytics", &SDKDemoScene::TestAnalytics)
      .Method("TriggerComplete", &SDKDemoScene::TriggerComplete)
      .Method("ShowRatePrompt", &SDKDemoScene::ShowRatePrompt)
      .Method("ResetRatePrompt", &SDKDemoScene::ResetRatePrompt)
      .Method("FreezeTime", &SDKDemoScene::FreezeTime)
      .Method("NormalTime", &SDKDemoScene::NormalTime)
      .Method("LoadCover", &SDKDemoScene::LoadCover)
      .Method("LoadGame", &SDKDemoScene::LoadGame)
      .Method("LoadScene", &SDKDemoScene::LoadSceneByName)
      .Method("Reload", &SDKDemoScene::Reload)
      .Method("Quit", &SDKDemoScene::Quit)
      .Method("DeleteAllSettings", &SDKDemoScene::DeleteAllSettings)
      .Method("OfferWallReward", &SDKDemoScene::OfferWallReward)
      .Method("ShowByPosition", &SDKDemoScene::ShowByPosition);
}
