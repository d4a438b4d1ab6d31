/*
 * Turns a press on the button, or a call from elsewhere, into one back step: OnBackAction walks a
 * fixed list of cases and stops at the first that applies. Start ties the click to OnBackClick,
 * which drops presses that come too soon and passes the others on. Update calls NeedBackButton,
 * which tests the cache, the stack, the level panel and the back scene without acting on them. The
 * static methods share the hooks, and an unset hook is skipped.
 */
#include "ui/StackButtons/MainBackButton.h"

#include "core/SceneFlow/Loading.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/runtime/Time.h"
#include "ui/Panels/WidgetConflictTopBar.h"
#include "ui/StackButtons/WidgetPopAndCacheButton.h"
#include "ui/Widget/WidgetManager.h"

using Tavrin::Widget::WidgetManager;

MainBackButton::Hooks MainBackButton::hooks;

void MainBackButton::Reset() { backButton = GetComponent<engine::ui::Button>(); }

void MainBackButton::Start() {
  if (!backButton) return;
  engine::Ref<MainBackButton> self(this);
  // The listener holds a checked Ref, so a click that arrives after the component is gone does
  // nothing.
  listener_ = backButton->onClick.AddListener([self] {
    if (self) self->OnBackClick();
  });
}

void MainBackButton::OnDestroy() {
  if (backButton && listener_) backButton->onClick.RemoveListener(listener_);
}

void MainBackButton::OnBackClick() {
  const float now = engine::Time::realtimeSinceStartup();
  // With an interval of 1, a press at 5.0 counts, one at 5.6 is dropped and one at 6.0 counts
  // again. A dropped press leaves lastClickTime alone, so repeated tapping does not prolong the
  // wait.
  if (now - lastClickTime < clickMinInterval) {
    engine::Debug::LogError("Ignore Double Click", this);
    return;
  }
  lastClickTime = now;
  OnBackAction(this, backSceneName);
}

namespace {
bool LevelPanelShown() { return MainBackButton::hooks.levelPanelShown && MainBackButton::hooks.levelPanelShown(); }
}  // namespace

bool MainBackButton::OnBackAction(engine::Component* aSender, const std::string& backSceneName) {
  bool result = false;
  WidgetManager* m = WidgetManager::Instance();
  // This hook acts as well as answers: by the time it returns true the window is closed, so it
  // must be called just once per step.
  if (hooks.closeOpenWindow && hooks.closeOpenWindow()) {
    result = true;
  } else if (WidgetPopAndCacheButton::CheckPushCacheWidgets(false)) {
    WidgetPopAndCacheButton::PushCacheWidgets();
    result = true;
  } else if (m && m->nowStackSize() > 0) {
    m->Pop(true);
    result = true;
  } else if (LevelPanelShown()) {
    if (hooks.hideLevelPanel) hooks.hideLevelPanel();
  } else if (!backSceneName.empty()) {
    if (hooks.garageCheckCarSurface) hooks.garageCheckCarSurface();
    Loading::LoadScene(backSceneName, "Loading");
    result = true;
  }
  // Posted whichever case ran, even when none did.
  engine::NotificationCenter::DefaultCenter().PostNotification(aSender, "SetAllUnchoosed");
  return result;
}

bool MainBackButton::NeedBackButton(const std::string& backSceneName) {
  WidgetManager* m = WidgetManager::Instance();
  // Null entries go before the stack is counted, so that they alone cannot keep the button in
  // view.
  if (m) m->ClearNullItems();
  if (WidgetPopAndCacheButton::CheckPushCacheWidgets(false)) return true;
  if (m && m->nowStackSize() > 0) return true;
  if (LevelPanelShown()) return true;
  return !backSceneName.empty();
}

void MainBackButton::Update() {
  if (!checkifNeedItem) return;
  const bool need = NeedBackButton(backSceneName);
  // Hidden by a scale of 0, which leaves the object itself active.
  if (backButton) backButton->transform()->localScale(glm::vec3(need ? 1.0f : 0.0f));
  WidgetConflictTopBar::ToggleOjectActive(conflitItems, !need);
}

KELVOR_REGISTER(MainBackButton) {
  using T = MainBackButton;
  r.Field("backButton", &T::backButton)
      .Field("backSceneName", &T::backSceneName)
      .Field("clickMinInterval", &T::clickMinInterval)
      .Field("lastClickTime", &T::lastClickTime)
      .Field("checkifNeedItem", &T::checkifNeedItem)
      .Field("conflitItems", &T::conflitItems)
      .Method("OnBackClick", &T::OnBackClick)
      .Method("Reset", &T::Reset);
}
