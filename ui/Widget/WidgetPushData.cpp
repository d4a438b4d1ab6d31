/*
 * Hands a stored push request to the scene's window stack and renders it as text. Push only finds
 * the manager and passes itself on; the choice between a window and a tab of another window is
 * made there.
 */
#include "ui/Widget/WidgetPushData.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "ui/Widget/WidgetManager.h"

namespace Tavrin::Widget {

Widget* WidgetPushData::Push() const {
  WidgetManager* m = WidgetManager::Instance();
  if (!m) {
    engine::Debug::LogError("WidgetPushData.Push: the scene has no WidgetManager; " + NameOf(id) + " is not pushed");
    return nullptr;
  }
  return m->Push(this);
}

std::string WidgetPushData::ToString() const {
  auto b = [](bool v) { return std::string(v ? "True" : "False"); };
  // Default values give "None, None, True, False, False"; firstChild and isPlayShowTween are not
  // part of the text.
  return engine::Format("{0}, {1}, {2}, {3}, {4}", NameOf(compositieId), NameOf(id), b(isPlayHideTween),
                        b(lastActive), b(lastInteractive));
}

}  // namespace Tavrin::Widget

KELVOR_REGISTER_NAMED(Tavrin::Widget::WidgetPushData, "WidgetPushData", kelvor_register_widget_push_data) {
  using T = Tavrin::Widget::WidgetPushData;
  r.Field("compositieId", &T::compositieId)
      .Field("id", &T::id)
      .Field("isPlayHideTween", &T::isPlayHideTween)
      .Field("lastActive", &T::lastActive)
      .Field("lastInteractive", &T::lastInteractive)
      .Field("firstChild", &T::firstChild)
      .Field("isPlayShowTween", &T::isPlayShowTween);
}
