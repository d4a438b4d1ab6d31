#pragma once
// The base of panels that adapt their layout to the top bar: under a top bar
// the panel's top edge moves down and the top bar's back replaces the
// panel's own close button. The adaptation runs once per window object. The
// coin and gold shop panels (ShopW) are built on it.
#include <type_traits>
#include <vector>

#include "ui/Widget/Widget.h"

class WidgetConflictTopBar : public Tavrin::Widget::Widget {
  KELVOR_TYPE(WidgetConflictTopBar, Tavrin::Widget::Widget)

 public:
  engine::Ref<engine::RectTransform> panelRootAdjustTopAnchor;  // optional
  float topBarTopAdjustValue = -80.0f;
  engine::Ref<engine::GameObject> closeButton;  // optional
  std::vector<engine::Ref<engine::GameObject>> itemWithTopbar;
  std::vector<engine::Ref<engine::GameObject>> itemsWithoutTopbar;

  // Sets an object active or inactive when it exists and its own flag differs.
  static void ToggleOjectActive(engine::GameObject* item, bool flag);
  static void ToggleOjectActive(const std::vector<engine::Ref<engine::GameObject>>& items, bool flag);
  template <class C, std::enable_if_t<std::is_base_of_v<engine::Component, C>, int> = 0>
  static void ToggleOjectActive(C* item, bool flag) {
    if (item) ToggleOjectActive(item->gameObject(), flag);
  }
  template <class C, std::enable_if_t<std::is_base_of_v<engine::Component, C>, int> = 0>
  static void ToggleOjectActive(const std::vector<engine::Ref<C>>& items, bool flag) {
    for (auto& r : items) ToggleOjectActive(r.get(), flag);
  }

  void Awake() override;

 protected:
  void AdaptToTopBar();
};

// The coin shop (isCoin) or the gold shop panel: while shown, the older
// tweens "CoinAdder" (or "GoldAdder") are hidden.
class ShopW : public WidgetConflictTopBar {
  KELVOR_TYPE(ShopW, WidgetConflictTopBar)

 public:
  bool isCoin = true;

  void OnShopShow();
  void OnShopHide();
  // Pops the gold shop window by its id.
  void ONHide();

  void Awake() override;
};
