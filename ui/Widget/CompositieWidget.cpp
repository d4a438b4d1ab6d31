/*
 * Switches between the child windows of a tabbed window and keeps the tab buttons in step. A
 * change by id runs the one-time setup, finds the element, hides the previous window, shows the
 * next and records it in currentElement last. Tabs are recognised by the id that the setup writes
 * into each window, so the setup has to come before a comparison or lookup by m_id. Switching off
 * the current tab moves on to the first tab whose button is still active.
 */
#include "ui/Widget/CompositieWidget.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

namespace Tavrin::Widget {

void CompositieWidget::CheckInitTabWidgets() {
  if (hasInited) return;
  // Set before the loop, so a call that comes back here while a window is being hidden returns at
  // once. The flag is also a registered field: if it is loaded as true, the setup is skipped.
  hasInited = true;
  for (TabWidgetElement& e : tabWidgets) {
    if (Widget* w = e.tabWidget.get()) {
      w->m_id = e.id;
      w->Hide(false);
    } else {
      engine::Debug::LogError(gameObject()->name() + ": the tab " + NameOf(e.id) + " has no window", this);
    }
    ThreeStateButton::SetChoosed(e.tabButton.get(), false);
  }
}

// The pointer leads into tabWidgets; sorting or resizing that list leaves it on another element or
// on none.
TabWidgetElement* CompositieWidget::GetTabWidget(WidgetName id) {
  for (TabWidgetElement& e : tabWidgets)
    if (e.id == id) return &e;
  return nullptr;
}

void CompositieWidget::ChangeToWidget(WidgetName id, bool isPlayHideTween, bool isPlayShowTween) {
  CheckInitTabWidgets();
  // Asking for the tab already shown does nothing, so its show tween is not replayed.
  if (currentElement.tabWidget && currentElement.tabWidget->m_id == id) return;
  TabWidgetElement* next = GetTabWidget(id);
  if (!next) {
    engine::Debug::LogError(gameObject()->name() + " -> Didn't contain target widget :" + NameOf(id) + " -> " +
                                engine::Format("{0}", engine::Time::time()),
                            this);
    return;
  }
  // A copy, because the overload below overwrites currentElement while it still holds this
  // argument by reference.
  const TabWidgetElement previous = currentElement;
  ChangeToWidget(previous, *next, isPlayHideTween, isPlayShowTween);
}

void CompositieWidget::ChangeToWidget(const TabWidgetElement& previous, const TabWidgetElement& next,
                                      bool isPlayHideTween, bool isPlayShowTween) {
  if (Widget* p = previous.tabWidget.get()) {
    p->Hide(isPlayHideTween);
    ThreeStateButton::SetChoosed(previous.tabButton.get(), false);
  }
  ThreeStateButton::SetChoosed(next.tabButton.get(), true);
  if (Widget* n = next.tabWidget.get()) {
    // Moved last among its siblings before it is shown, so it draws over the other windows under
    // the same parent.
    n->transform()->SetAsLastSibling();
    n->Show(isPlayShowTween);
  }
  currentElement = next;
}

void CompositieWidget::ToggleTabWidget(Widget* tabWidget, bool flag) {
  CheckInitTabWidgets();
  if (!tabWidget) return;
  TabWidgetElement* e = GetTabWidget(tabWidget->m_id);
  if (!e) return;
  // The button goes off before a replacement is sought, which keeps the tab being closed from
  // being picked again. If no other button is active, the current tab stays as it is.
  if (e->tabButton && e->tabButton->gameObject()->activeSelf() != flag) e->tabButton->gameObject()->SetActive(flag);
  if (!flag && currentElement.tabWidget.get() == tabWidget) ChangeToTopAavaiableWidget();
}

void CompositieWidget::ChangeToTopAavaiableWidget() {
  for (TabWidgetElement& e : tabWidgets)
    if (e.tabButton && e.tabButton->gameObject()->activeSelf()) {
      ChangeToWidget(e.id, true, true);
      return;
    }
}

void CompositieWidget::SortTabWidgets() {
  // Tabs without a button get -1 and sort to the front. The stable sort keeps their order among
  // themselves, and afterwards list order follows the order of the buttons under their parent.
  auto index = [](const TabWidgetElement& e) { return e.tabButton ? e.tabButton->transform()->GetSiblingIndex() : -1; };
  std::stable_sort(tabWidgets.begin(), tabWidgets.end(),
                   [&](const TabWidgetElement& a, const TabWidgetElement& b) { return index(a) < index(b); });
}

void CompositieWidget::UpdateWidget() {
  for (auto& r : autoUpdateWidgets)
    if (Widget* w = r.get()) w->UpdateWidget();
}

bool CompositieWidget::CurrentTabIs(WidgetName id) const {
  return currentElement.tabWidget && currentElement.tabWidget->m_id == id;
}

}  // namespace Tavrin::Widget

KELVOR_REGISTER_NAMED(Tavrin::Widget::TabWidgetElement, "TabWidgetElement", kelvor_register_tab_widget_element) {
  using T = Tavrin::Widget::TabWidgetElement;
  r.Field("id", &T::id).Field("tabButton", &T::tabButton).Field("tabWidget", &T::tabWidget);
}

KELVOR_REGISTER_AS(Tavrin::Widget::CompositieWidget, "CompositieWidget") {
  using T = Tavrin::Widget::CompositieWidget;
  r.Field("hasInited", &T::hasInited)
      .Field("currentElement", &T::currentElement)
      .Field("tabWidgets", &T::tabWidgets)
      .Field("autoUpdateWidgets", &T::autoUpdateWidgets)
      .Method("ChangeToTopAavaiableWidget", &T::ChangeToTopAavaiableWidget)
      .Method("CheckInitTabWidgets", &T::CheckInitTabWidgets)
      .Method("SortTabWidgets", &T::SortTabWidgets)
      .MethodFn("ChangeToWidget", [](T& t, const engine::MethodArg* a) {
        auto id = a ? a->As<int>() : std::nullopt;
        // False tells the caller that no usable tab id was given; an id that is not in the list
        // still answers true and is logged by the change itself.
        if (!id) return false;
        t.ChangeToWidget(static_cast<Tavrin::Widget::WidgetName>(*id), true, true);
        return true;
      });
}
