/*
 * Counts completed levels in the preferences and asks the player for a rating once enough new ones
 * have been added. CompleteLevel records a level, then either asks at once or leaves the question
 * to the next scene load; its callback runs when the dialog closes, or directly if none is shown
 * at that point. StarHandler takes the player's answer from its buttons and ends in the same
 * OnRatemeDialogClose. SDKManager, where present, tells whether rating is disabled; otherwise a
 * preference does.
 */
#include "play/Rateme.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "services/AnalyticsEvent.h"
#include "services/MessageBox.h"
#include "services/SDKManager.h"

engine::Ref<RatemeLevelHandler> RatemeLevelHandler::instance;

KELVOR_REGISTER(RatemeLevelHandler) {
  r.Field("showRatemeLevelInterval", &RatemeLevelHandler::showRatemeLevelInterval)
      .Field("countLevelOnlyCurrentPlay", &RatemeLevelHandler::countLevelOnlyCurrentPlay)
      .Field("showRatemeCountLimit", &RatemeLevelHandler::showRatemeCountLimit)
      .Field("countLimitOnlyCurrentPlay", &RatemeLevelHandler::countLimitOnlyCurrentPlay)
      .Field("hasTwoLevel", &RatemeLevelHandler::hasTwoLevel)
      .Field("onlyShowDiaglogAfterGameCompleteMenu", &RatemeLevelHandler::onlyShowDiaglogAfterGameCompleteMenu);
  r.Method("ShowRatemeDialog", &RatemeLevelHandler::ShowRatemeDialog)
      .Method("ResetRateme", &RatemeLevelHandler::ResetRateme);
}
KELVOR_REGISTER(StarHandler) {
  r.Field("menuAnalyticsName", &StarHandler::menuAnalyticsName)
      .Field("StarRoot", &StarHandler::StarRoot)
      .Field("SelectedSprite", &StarHandler::SelectedSprite)
      .Field("UnselectedSprite", &StarHandler::UnselectedSprite);
  r.Method("StarClicked", &StarHandler::StarClicked)
      .Method("NeverClicked", &StarHandler::NeverClicked)
      .Method("MaybeClicked", &StarHandler::MaybeClicked);
}
KELVOR_REGISTER(StarButton) { r.Field("ID", &StarButton::ID).Field("Handler", &StarButton::Handler); }
KELVOR_REGISTER(RatemeButton) {}

namespace {
std::string Now() { return engine::ToString(engine::Time::time()); }
void CloseBox() {
  if (MessageBox* box = MessageBox::_instance.get()) box->CloseMessageBox();
}
bool RatemeDone() {
  SDKManager* hub = SDKManager::Instance();
  return hub ? hub->IsRatemeDisabled() : engine::Prefs::GetInt("ratemeDisabled", 0) == 1;
}
void OpenRatePage() {
  if (SDKManager* hub = SDKManager::Instance()) hub->ShowGameRatePage();
  else engine::Prefs::SetInt("ratemeDisabled", 1);
}
}  // namespace

// ------------------------------------------------------ RatemeLevelHandler
RatemeLevelHandler* RatemeLevelHandler::GetInstance() {
  // The static instance is assigned in Awake, not in this method.
  if (instance) return instance.get();
  engine::GameObject* go = nullptr;
  if (engine::GameObject* t = engine::Resources::LoadTemplate("RatemeLevelHandler")) go = engine::Instantiate(t);
  RatemeLevelHandler* h = go ? go->GetComponent<RatemeLevelHandler>() : nullptr;
  if (!h) {
    engine::Debug::LogError(
        "RatemeLevelHandler: the template \"RatemeLevelHandler\" is missing or has no RatemeLevelHandler; "
        "one with the default settings is made");
    // An object made from a template without the component is removed before the replacement is
    // created.
    if (go) engine::Object::Destroy(go);
    go = engine::GameObject::Create("RatemeLevelHandler");
    h = go->AddComponent<RatemeLevelHandler>();
  }
  go->name("RatemeLevelHandler");
  return h;
}

int RatemeLevelHandler::PlayedLevelCount() {
  // Counts the stored list, not nowLevelIds, so the result does not depend on CheckLevelTrigger
  // having run.
  return static_cast<int>(String2List(engine::Prefs::GetString(nowLevelPrefsKey, "")).size());
}

std::string RatemeLevelHandler::List2String(const std::vector<std::string>& list) {
  std::string s;
  for (std::size_t i = 0; i < list.size(); ++i) s += (i ? "," : "") + list[i];
  return s;
}

// Reverses List2String: "a,b" gives two entries.
std::vector<std::string> RatemeLevelHandler::String2List(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Splitting an empty text gives one empty entry; dropping it makes the count 0 instead of 1.
  if (!out.empty() && out.front().empty()) out.erase(out.begin());
  return out;
}

void RatemeLevelHandler::Awake() {
  // A second handler removes itself here, before it touches the preferences or adds a scene
  // listener.
  if (instance && instance.get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  instance = engine::Ref<RatemeLevelHandler>(this);
  engine::Object::DontDestroyOnLoad(gameObject());
  // Takes the levels stored so far as the baseline, so only those of this run count: with 4 ids
  // stored and an interval of 3, the question is due at 7. Has to come before CheckLevelTrigger,
  // which reads the baseline.
  if (countLevelOnlyCurrentPlay) UpdatePreLevel();
  if (countLimitOnlyCurrentPlay) {
    engine::Prefs::SetInt(nowShowRatemeCountPrefsKey, 0);
    engine::Debug::Log("Rest Reteme Count Limit : " +
                       std::to_string(engine::Prefs::GetInt(nowShowRatemeCountPrefsKey, 0)));
  }
  CheckLevelTrigger();
  // The listener holds a reference that it tests before use, not a bare this.
  engine::Ref<RatemeLevelHandler> self(this);
  sceneListener_ = engine::SceneManager::AddSceneLoaded([self](engine::Scene&, engine::LoadSceneMode) {
    if (self) self->OnSceneLoaded();
  });
}

void RatemeLevelHandler::OnDestroy() {
  // A duplicate removed by Awake ends here too; without the test it would clear the instance that
  // is still in use.
  if (instance.get() != this) return;
  engine::SceneManager::RemoveSceneLoaded(sceneListener_);
  instance = engine::Ref<RatemeLevelHandler>();
}

void RatemeLevelHandler::OnSceneLoaded() {
  // Tells ShowRatemeDialogWithCheck that the scene has changed since the last level was completed,
  // so that it no longer opens a dialog.
  sceneChangeFlagWhileDelay = true;
  if (!onlyShowDiaglogAfterGameCompleteMenu && canShowDialgoNow) {
    canShowDialgoNow = false;
    ShowRatemeDialog();
  }
}

// Reloads both lists from the preferences, so changes have to be stored before this is called.
void RatemeLevelHandler::CheckLevelTrigger() {
  nowLevelIds = String2List(engine::Prefs::GetString(nowLevelPrefsKey, ""));
  preLevelIds = String2List(engine::Prefs::GetString(preLevelPrefsKey, ""));
  const int shown = engine::Prefs::GetInt(nowShowRatemeCountPrefsKey, 0);
  const bool done = RatemeDone();
  engine::Debug::Log("now Ids (" + List2String(nowLevelIds) + " ) --> Old ids ( " + List2String(preLevelIds) +
                     " ) + current Limit : " + std::to_string(shown) +
                     " --> Limit In :" + std::to_string(showRatemeCountLimit));
  engine::Debug::Log(std::string("Is Diable : ") + engine::ToString(done));
  // Due when enough ids were added since the last question, the limit of showings is not reached
  // and rating is not disabled. With 2 old ids and an interval of 3, the fifth id makes it due.
  canShowDialgoNow = nowLevelIds.size() >= preLevelIds.size() + static_cast<std::size_t>(showRatemeLevelInterval) &&
                     shown < showRatemeCountLimit && !done;
}

void RatemeLevelHandler::UpdatePreLevel() {
  engine::Prefs::SetString(preLevelPrefsKey, engine::Prefs::GetString(nowLevelPrefsKey, ""));
}
void RatemeLevelHandler::AddShowRateMe() {
  engine::Prefs::SetInt(nowShowRatemeCountPrefsKey, engine::Prefs::GetInt(nowShowRatemeCountPrefsKey, 0) + 1);
}
// The baseline and the count are stored first because the check reads them back. Afterwards the
// old list equals the new one, so with 5 ids and an interval of 3 the next question waits for the
// eighth.
void RatemeLevelHandler::OnShowRateMe() {
  UpdatePreLevel();
  AddShowRateMe();
  CheckLevelTrigger();
}

void RatemeLevelHandler::ResetRateme() {
  engine::Prefs::DeleteKey(nowShowRatemeCountPrefsKey);
  engine::Prefs::DeleteKey(preLevelPrefsKey);
  engine::Prefs::DeleteKey(nowLevelPrefsKey);
}

void RatemeLevelHandler::CompleteLevelWithoutDialog(const std::string& levelId) {
  // Cleared for each completed level, before the early returns below; the next scene load sets it
  // again.
  sceneChangeFlagWhileDelay = false;
  for (const std::string& id : nowLevelIds)
    if (id == levelId) {
      // A replayed level adds nothing and leaves canShowDialgoNow as it was.
      engine::Debug::Log(" Already have target ID : " + levelId);
      return;
    }
  // The list is kept as ids joined with ','; an id holding one would split.
  if (levelId.find(',') != std::string::npos) {
    engine::Debug::LogError("RatemeLevelHandler: the level id \"" + levelId + "\" holds a ',' and is not counted");
    return;
  }
  nowLevelIds.push_back(levelId);
  engine::Prefs::SetString(nowLevelPrefsKey, List2String(nowLevelIds));
  CheckLevelTrigger();
}

void RatemeLevelHandler::CompleteLevel(const std::string& levelId, Callback callback) {
  CompleteLevelWithoutDialog(levelId);
  // Stored before either branch, as both can reach OnRatemeDialogClose, which runs it. A callback
  // still waiting from an earlier level is replaced.
  onCloseCallBack = std::move(callback);
  if (onlyShowDiaglogAfterGameCompleteMenu)
    ShowRatemeDialogWithCheck();
  else
    OnRatemeDialogClose();
}

void RatemeLevelHandler::ShowRatemeDialogWithCheck(const Callback&) {
  engine::Debug::Log(std::string("ShowRateMeDialogWithCheck : ") + engine::ToString(sceneChangeFlagWhileDelay) +
                     " canShowDialgoNow : " + engine::ToString(canShowDialgoNow) + " --> " + Now());
  // When no dialog is due, the close path runs directly, so the caller's callback is not left
  // waiting.
  if (!sceneChangeFlagWhileDelay && canShowDialgoNow)
    ShowRatemeDialog();
  else
    OnRatemeDialogClose();
}

void RatemeLevelHandler::ShowRatemeDialog() {
  // The showing is recorded before the box opens, so it counts whatever the player answers.
  OnShowRateMe();
  engine::Ref<RatemeLevelHandler> self(this);
  const std::string product = engine::Application::productName();
  if (hasTwoLevel) {
    // "Yes" only moves on to the rating panel and leaves the close callback pending; "No" runs it
    // and closes the box.
    MessageBox::ShowYesNoDialog(
        "Are you enjoying " + product + " ?", "Yes", [product] { MessageBox::ShowRatepanel(product); }, "No",
        [self] {
          if (self) self->OnRatemeDialogClose();
          CloseBox();
        });
    return;
  }
  // The one-step box closes on either answer.
  MessageBox::ShowYesNoDialog(
      "Would you like to rate us?", "Yes",
      [self] {
        if (self) self->OnRatemeDialogClose();
        CloseBox();
        // Comes last: the callback has run and the box is closed before the rating page opens.
        OpenRatePage();
      },
      "No",
      [self] {
        if (self) self->OnRatemeDialogClose();
        CloseBox();
      });
}

void RatemeLevelHandler::OnRatemeDialogClose() {
  engine::Debug::Log("OnRatemeDialogClose : " + Now());
  if (!onCloseCallBack) return;
  // Moved out and cleared before the call, so it runs once at most, and a callback that calls
  // CompleteLevel can store a new one without having it wiped afterwards.
  Callback cb = std::move(onCloseCallBack);
  onCloseCallBack = nullptr;
  cb();
}

// ------------------------------------------------------------- StarHandler
void StarHandler::Start() {
  if (!StarRoot) return;
  engine::Transform* root = StarRoot->transform();
  // Each child of StarRoot becomes a star. An existing StarButton is reused, and its ID is set to
  // the child index, which is what Mark expects.
  for (int i = 0; i < root->childCount(); ++i) {
    engine::GameObject* star = root->GetChild(i)->gameObject();
    StarButton* b = star->GetComponent<StarButton>();
    if (!b) b = star->AddComponent<StarButton>();
    b->Handler = engine::Ref<StarHandler>(this);
    b->ID = i;
  }
}

void StarHandler::OnEnable() { AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}"); }

void StarHandler::Mark(int id, bool selected) {
  if (!StarRoot) return;
  engine::Transform* root = StarRoot->transform();
  // Changes the stars from the first up to id: hovering over id 2 selects three stars, and leaving
  // it resets the same three. Children without an Image are passed over.
  for (int i = 0; i <= id && i < root->childCount(); ++i)
    if (auto* image = root->GetChild(i)->gameObject()->GetComponent<engine::ui::Image>())
      image->sprite = selected ? SelectedSprite : UnselectedSprite;
}
void StarHandler::HoverStar(int id) { Mark(id, true); }
void StarHandler::HoverExitStar(int id) { Mark(id, false); }

void StarHandler::LogButtonClickEvent(const std::string& buttonType) {
  AnalyticsEvent::LogEventCount(menuAnalyticsName + " " + buttonType + " tap times {0}");
}

// The common end of the three answers: first the pending level callback, then the box.
void StarHandler::Finish() {
  if (RatemeLevelHandler* h = RatemeLevelHandler::UnSafeInstance()) h->OnRatemeDialogClose();
  CloseBox();
}

// Takes no star number; a tap on any star opens the rating page.
void StarHandler::StarClicked() {
  LogButtonClickEvent("ok");
  OpenRatePage();
  Finish();
}
void StarHandler::NeverClicked() {
  LogButtonClickEvent("never");
  // The refusal is stored through appInfos when available, otherwise in the preference that
  // RatemeDone reads when there is no SDKManager.
  if (SDKManager* hub = SDKManager::Instance(); hub && hub->appInfos)
    hub->appInfos->IsRatemeDisabled(true);
  else
    engine::Prefs::SetInt("ratemeDisabled", 1);
  Finish();
}
// Leaves the disabled flag alone, so the question can come back after the next interval.
void StarHandler::MaybeClicked() {
  LogButtonClickEvent("maybelater");
  Finish();
}

// -------------------------------------------------------------- StarButton
void StarButton::OnPointerClick(engine::ui::PointerEventData&) {
  // Handler is set by StarHandler::Start; until then the button ignores the pointer.
  if (Handler) Handler->StarClicked();
}
void StarButton::OnPointerEnter(engine::ui::PointerEventData&) {
  if (Handler) Handler->HoverStar(ID);
}
void StarButton::OnPointerExit(engine::ui::PointerEventData&) {
  if (Handler) Handler->HoverExitStar(ID);
}

void RatemeButton::ShowGameRatePage() { OpenRatePage(); }
