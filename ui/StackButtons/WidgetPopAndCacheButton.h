#pragma once
// A button that sets the whole window stack aside (pops every window and
// remembers it) and, on the next press or on back, pushes them all back.
// The cache lives for the whole run; its ids go into whatever stack the
// scene has when it is pushed back.
//
// Setting the stack aside again over a cache that was not pushed back keeps
// the older windows below the newer ones (the old cache first).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "ui/Widget/WidgetPushData.h"

class WidgetPopAndCacheButton : public engine::Behaviour {
  KELVOR_TYPE(WidgetPopAndCacheButton, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Button> button;
  // The windows set aside, bottom of the stack first.
  static std::vector<Tavrin::Widget::WidgetPushData> cacheWidgets;
  static int cacheWidgetCount() { return static_cast<int>(cacheWidgets.size()); }

  void OnButtonClick();
  static void CacheWidgets();
  static void PushCacheWidgets();
  // True when windows are set aside and the stack is empty; with pushCache
  // the cache is pushed back whatever the answer.
  static bool CheckPushCacheWidgets(bool pushCache);

  void Reset();
  void Start() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
};
