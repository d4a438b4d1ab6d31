#include "ui/Panels/PanelShells.h"

#include "core/TimeManager.h"
#include "ui/Tween/UITween.h"

void PhotoPanelW::HideReturnTime() { TimeManager::scale(1.0f); }

void PhotoPanelW::Start() {
  if (Widget::OnShow.listenerCount() > 0 || Widget::OnShow.GetPersistentEventCount() > 0) Widget::OnShow.Invoke();
}

void SettingPanelW::OnHide() { UITween::HideTween("SettingButton"); }

KELVOR_REGISTER(DailyPanelW) {}
KELVOR_REGISTER(PhotoPanelW) {
  r.Method("HideReturnTime", &PhotoPanelW::HideReturnTime)
      .Method("OnShopShow", &PhotoPanelW::OnShopShow)
      .Method("OnShopHide", &PhotoPanelW::OnShopHide);
}
KELVOR_REGISTER(SettingPanelW) {
  r.Method("OnHide", &SettingPanelW::OnHide).Method("OnShow", &SettingPanelW::OnShow);
}
