/*
 * Fits a panel to the presence of the top bar while it wakes, and hides or shows a currency tween
 * along with the shop panels. Subclasses reach the adaptation by calling the base Awake, as ShopW
 * does before adding its listeners.
 */
#include "ui/Panels/WidgetConflictTopBar.h"

#include "ui/Panels/TopBarW.h"
#include "ui/Tween/UITween.h"

void WidgetConflictTopBar::ToggleOjectActive(engine::GameObject* item, bool flag) {
  // The comparison avoids a SetActive call that would change nothing.
  if (item && item->activeSelf() != flag) item->SetActive(flag);
}

void WidgetConflictTopBar::ToggleOjectActive(const std::vector<engine::Ref<engine::GameObject>>& items, bool flag) {
  for (auto& r : items) ToggleOjectActive(r.get(), flag);
}

void WidgetConflictTopBar::AdaptToTopBar() {
  // Asked once and used for all the parts below, so they agree. A bar that appears or goes later
  // does not change this panel.
  const bool topBar = TopBarW::Exists();
  // With the default of -80 the top edge sits 80 units lower under a bar. The x offset is set to 0
  // in both cases.
  if (panelRootAdjustTopAnchor) panelRootAdjustTopAnchor->offsetMax(glm::vec2(0.0f, topBar ? topBarTopAdjustValue : 0.0f));
  ToggleOjectActive(closeButton.get(), !topBar);
  ToggleOjectActive(itemWithTopbar, topBar);
  ToggleOjectActive(itemsWithoutTopbar, !topBar);
}

void WidgetConflictTopBar::Awake() {
  Widget::Awake();
  AdaptToTopBar();
}

void ShopW::Awake() {
  WidgetConflictTopBar::Awake();
  engine::Ref<ShopW> self(this);
  OnShow.AddListener([self] {
    if (self) self->OnShopShow();
  });
  OnHide.AddListener([self] {
    if (self) self->OnShopHide();
  });
}

void ShopW::OnShopShow() { UITween::HideTween(isCoin ? "CoinAdder" : "GoldAdder"); }
void ShopW::OnShopHide() { UITween::ShowTween(isCoin ? "CoinAdder" : "GoldAdder"); }

void ShopW::ONHide() {
  // Without a manager this does nothing and logs nothing.
  if (auto* m = Tavrin::Widget::WidgetManager::Instance()) m->Pop(Tavrin::Widget::WidgetName::GoldShopPanel, true);
}

KELVOR_REGISTER(WidgetConflictTopBar) {
  using T = WidgetConflictTopBar;
  r.Field("panelRootAdjustTopAnchor", &T::panelRootAdjustTopAnchor)
      .Field("topBarTopAdjustValue", &T::topBarTopAdjustValue)
      .Field("closeButton", &T::closeButton)
      .Field("itemWithTopbar", &T::itemWithTopbar)
      .Field("itemsWithoutTopbar", &T::itemsWithoutTopbar);
}

KELVOR_REGISTER(ShopW) {
  r.Field("isCoin", &ShopW::isCoin)
      .Method("OnShopShow", &ShopW::OnShopShow)
      .Method("OnShopHide", &ShopW::OnShopHide)
      .Method("ONHide", &ShopW::ONHide);
}
