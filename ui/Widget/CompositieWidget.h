#pragma once
// A window with tabs: each tab is a child window with its tab button, one
// shown at a time. The tabs are set up once, before the first tab operation:
// each tab window takes its element's id and starts hidden, its button not
// chosen.
#include <vector>

#include "ui/Kit/Buttons.h"
#include "ui/Widget/Widget.h"

namespace Tavrin::Widget {

struct TabWidgetElement {
  KELVOR_STRUCT(TabWidgetElement)
  WidgetName id = WidgetName::None;
  engine::Ref<ThreeStateButton> tabButton;
  engine::Ref<Widget> tabWidget;
};

class CompositieWidget : public Widget {
  KELVOR_TYPE(CompositieWidget, Widget)

 public:
  bool hasInited = false;
  TabWidgetElement currentElement;
  std::vector<TabWidgetElement> tabWidgets;
  std::vector<engine::Ref<Widget>> autoUpdateWidgets;

  void ChangeToWidget(WidgetName id, bool isPlayHideTween, bool isPlayShowTween);
  void ChangeToWidget(const TabWidgetElement& previous, const TabWidgetElement& next, bool isPlayHideTween,
                      bool isPlayShowTween);
  void ToggleTabWidget(Widget* tabWidget, bool flag);
  void ChangeToTopAavaiableWidget();
  void CheckInitTabWidgets();
  // The first element with that id, or nullptr.
  TabWidgetElement* GetTabWidget(WidgetName id);
  void SortTabWidgets();

  // Refreshes the listed windows that exist, in list order.
  void UpdateWidget() override;
  bool CurrentTabIs(WidgetName id) const override;
  void ChangeToTab(WidgetName id, bool isPlayHideTween, bool isPlayShowTween) override {
    ChangeToWidget(id, isPlayHideTween, isPlayShowTween);
  }

  void Update() override { UpdateWidget(); }
};

}  // namespace Tavrin::Widget
