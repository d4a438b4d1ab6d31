#pragma once
// A stored push request of the window stack (used by push buttons and the
// set-aside cache).
#include <memory>
#include <string>

#include "engine/core/Reflection.h"
#include "ui/Widget/WidgetName.h"

namespace Tavrin::Widget {

class Widget;

struct WidgetPushData {
  KELVOR_STRUCT(WidgetPushData)
  WidgetName compositieId = WidgetName::None;
  WidgetName id = WidgetName::None;
  bool isPlayHideTween = true;
  bool lastActive = false;
  bool lastInteractive = false;
  bool firstChild = false;
  bool isPlayShowTween = true;
  // Declared; no operation uses it.
  std::shared_ptr<WidgetPushData> widgetData;

  WidgetPushData() = default;
  WidgetPushData(WidgetName id_, bool isPlayHideTween_, bool lastActive_, bool lastInteractive_, bool firstChild_,
                 bool isPlayShowTween_)
      : id(id_),
        isPlayHideTween(isPlayHideTween_),
        lastActive(lastActive_),
        lastInteractive(lastInteractive_),
        firstChild(firstChild_),
        isPlayShowTween(isPlayShowTween_) {}

  // Pushes the request on the scene's stack; nullptr without a stack.
  Widget* Push() const;
  // "compositieId, id, isPlayHideTween, lastActive, lastInteractive".
  std::string ToString() const;
};

}  // namespace Tavrin::Widget
