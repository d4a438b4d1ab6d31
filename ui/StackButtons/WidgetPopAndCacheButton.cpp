/*
 * Moves the whole window stack into a static list of push requests and back again. OnButtonClick
 * chooses the direction by whether the list holds anything, and back handling elsewhere uses
 * CheckPushCacheWidgets and PushCacheWidgets for the return. As the list is static, all buttons of
 * this class share one cache.
 */
#include "ui/StackButtons/WidgetPopAndCacheButton.h"

#include "engine/core/Log.h"
#include "ui/Widget/WidgetManager.h"

using Tavrin::Widget::Widget;
using Tavrin::Widget::WidgetManager;
using Tavrin::Widget::WidgetPushData;

std::vector<WidgetPushData> WidgetPopAndCacheButton::cacheWidgets;

void WidgetPopAndCacheButton::Reset() { button = GetComponent<engine::ui::Button>(); }

void WidgetPopAndCacheButton::Start() {
  if (!button) return;
  engine::Ref<WidgetPopAndCacheButton> self(this);
  listener_ = button->onClick.AddListener([self] {
    if (self) self->OnButtonClick();
  });
}

void WidgetPopAndCacheButton::OnDestroy() {
  if (button && listener_) button->onClick.RemoveListener(listener_);
}

void WidgetPopAndCacheButton::OnButtonClick() {
  if (cacheWidgetCount() != 0)
    CheckPushCacheWidgets(true);
  else
    CacheWidgets();
}

void WidgetPopAndCacheButton::CacheWidgets() {
  if (!cacheWidgets.empty())
    engine::Debug::LogError("Already Cache widgets before, Please push it before cache widgets again");
  WidgetManager* m = WidgetManager::Instance();
  if (!m) return;
  m->ClearNullItems();
  std::vector<WidgetPushData> taken;  // bottom first
  while (m->nowStackSize() > 0) {
    Widget* top = m->GetWidget(0);
    // The state of the window beneath is read before the Pop, while both are still on the stack.
    // With no window beneath, or one without a CanvasGroup, it stays false.
    bool lastInteractive = false;
    if (Widget* below = m->GetWidget(1))
      if (auto* g = below->GetComponent<engine::ui::CanvasGroup>()) lastInteractive = g->interactable;
    const bool firstChild = top->transform()->GetSiblingIndex() == 0;
    // Windows come off top first, so each goes in at the front: a stack of A, B, C with C on top
    // gives C, then B C, then A B C.
    taken.insert(taken.begin(), WidgetPushData(top->m_id, false, true, lastInteractive, firstChild, true));
    const int before = m->nowStackSize();
    m->Pop(false);
    if (m->nowStackSize() >= before) break;  // nothing came off: stop rather than loop
  }
  // In front of a cache set aside before (bottom first), as each window is taken.
  cacheWidgets.insert(cacheWidgets.begin(), taken.begin(), taken.end());
}

void WidgetPopAndCacheButton::PushCacheWidgets() {
  WidgetManager* m = WidgetManager::Instance();
  if (!m) {
    if (!cacheWidgets.empty())
      engine::Debug::LogError("WidgetPopAndCacheButton.PushCacheWidgets: the scene has no WidgetManager; the " +
                              std::to_string(cacheWidgets.size()) + " set-aside windows stay set aside");
    return;
  }
  std::vector<WidgetPushData> requests;
  // The swap empties the shared cache before any window is pushed, so code that runs during the
  // push finds nothing to push a second time.
  requests.swap(cacheWidgets);
  m->PushWidgets(requests);
}

bool WidgetPopAndCacheButton::CheckPushCacheWidgets(bool pushCache) {
  WidgetManager* m = WidgetManager::Instance();
  // Worked out before the push, which empties the cache and fills the stack and would turn the
  // answer false. A missing manager counts as an empty stack.
  const bool result = !cacheWidgets.empty() && (!m || m->nowStackSize() == 0);
  if (pushCache) PushCacheWidgets();
  return result;
}

KELVOR_REGISTER(WidgetPopAndCacheButton) {
  r.Field("button", &WidgetPopAndCacheButton::button)
      .Method("OnButtonClick", &WidgetPopAndCacheButton::OnButtonClick)
      .Method("Reset", &WidgetPopAndCacheButton::Reset);
}
