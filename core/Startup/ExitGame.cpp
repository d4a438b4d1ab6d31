/*
 * Opens and serves the exit dialog, and holds two small helpers for store links and a contact
 * panel. CheckExitGame polls the back key each frame and creates the dialog from a prefab; the
 * dialog's buttons then quit, close it or open the list of other games. The two are linked only by
 * exitGameInstance, which empties when the dialog destroys itself and so allows the next one.
 */
#include "core/Startup/ExitGame.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Selectable.h"
#include "services/AdButtons.h"
#include "services/AnalyticsEvent.h"
#include "services/PromotionServices.h"
#include "services/SDKManager.h"

void CheckExitGame::Update() {
  if (!exitGamePrefab) {
    engine::Debug::LogError(gameObject()->name() + " --> Null ExitGame Prefab");
    return;
  }
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  // A case-sensitive match anywhere in the scene name.
  if (active && active->name().find("Loading") != std::string::npos) return;
  // One dialog at a time: the ref holds while the dialog exists and tests false after No or
  // ShowMoreGame has destroyed it.
  if (exitGameInstance) return;
  PromotionServices& promo = PromotionServices::Current();
  if (promo.InShowingInterstitalTypeVantorItem() || promo.InShowingVantorMoregames() ||
      promo.InShowingVantorMoregameList())
    return;
  // The ad is requested before the dialog is created, and the dialog opens whatever comes of the
  // request.
  if (showAdaBeforeDialog)
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(VantorSystem::InterstitialAdPosition::ExitDialog, false);
  engine::GameObject* dialog = engine::Instantiate(exitGamePrefab.get());
  if (!dialog) return;
  dialog->name("ExitGame");
  exitGameInstance = dialog;
}

KELVOR_REGISTER(CheckExitGame) {
  r.Field("showAdaBeforeDialog", &CheckExitGame::showAdaBeforeDialog)
      .Field("exitGamePrefab", &CheckExitGame::exitGamePrefab);
}

// The {0} is passed on unfilled for LogEventCount. With the default name the text is "exit page
// display times {0}".
void ExitGame::Start() { AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}"); }

void ExitGame::LogButtonClickEvent(const std::string& buttonType) {
  AnalyticsEvent::LogEventCount(menuAnalyticsName + " " + buttonType + " tap times {0}");
}

void ExitGame::Yes() {
  // Logged first, because nothing after the quit can be relied on to run.
  LogButtonClickEvent("exit");
  QuitGame();
}

void ExitGame::No() {
  LogButtonClickEvent("close");
  engine::Object::Destroy(gameObject());
}

void ExitGame::ShowMoreGame() {
  LogButtonClickEvent("moregames");
  MoreGameButton::OpenMoreGames(moreGamesPublisherPageFlag, dialogType, "");
  engine::Object::Destroy(gameObject());
}

void ExitGame::QuitGame() {
  engine::Debug::Log("Application.Quit ();");
  engine::Platform::Quit();
}

KELVOR_REGISTER(ExitGame) {
  r.Field("menuAnalyticsName", &ExitGame::menuAnalyticsName)
      .Field("moreGamesPublisherPageFlag", &ExitGame::moreGamesPublisherPageFlag)
      .Field("dialogType", &ExitGame::dialogType);
  r.Method("Yes", &ExitGame::Yes).Method("No", &ExitGame::No).Method("ShowMoreGame", &ExitGame::ShowMoreGame);
}

// Calling rfind with position 0 tests only the start of the string. A web store link that
// continues with "details?id=abc" keeps that tail behind the market scheme; a link that already
// starts with "market", or any other link, comes back unchanged.
std::string OpenApp::StoreLink(const std::string& url) {
  static const std::string kWebStore = "https://play.google.com/store/apps/";
  if (url.rfind("market", 0) == 0) return url;
  if (url.rfind(kWebStore, 0) == 0) return "market://" + url.substr(kWebStore.size());
  return url;
}

void OpenApp::Start() {
  // The button is optional: without one, OpenApplication is still reachable by its registered
  // name.
  if (auto* b = GetComponent<engine::ui::Button>()) {
    engine::Ref<OpenApp> self(this);
    // The ref keeps a click from reaching a component that has been destroyed.
    b->onClick.AddListener([self] {
      if (self) self->OpenApplication();
    });
  }
}

void OpenApp::OpenApplication() { engine::Platform::OpenURL(StoreLink(url)); }

KELVOR_REGISTER(OpenApp) {
  r.Field("url", &OpenApp::url);
  r.Method("OpenApplication", &OpenApp::OpenApplication);
}

void FillInfo::ClosePanel() { engine::Object::Destroy(gameObject()); }
void FillInfo::CopyToBoard() {
  // With no text assigned the clipboard keeps its content.
  if (contactText) engine::Platform::clipboard(contactText->text());
}
void FillInfo::OpenInfo() {
  engine::GameObject* tmpl = engine::Resources::LoadTemplate("InfoContact");
  // A missing template is reported and nothing opens.
  if (!tmpl) {
    engine::Debug::LogError(gameObject()->name() + ": the resource \"InfoContact\" is missing");
    return;
  }
  engine::Instantiate(tmpl);
}

KELVOR_REGISTER(FillInfo) {
  r.Field("contactText", &FillInfo::contactText);
  r.Method("ClosePanel", &FillInfo::ClosePanel).Method("CopyToBoard", &FillInfo::CopyToBoard).Method("OpenInfo", &FillInfo::OpenInfo);
}
