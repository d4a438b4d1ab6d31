/*
 * Gives three window panels their own small behaviour on top of the shared Widget base. The photo
 * panel ties a time freeze to being enabled, using its game object as the key for both taking and
 * dropping it.
 */
#include "ui/Panels/PanelShells.h"

#include "core/TimeManager.h"
#include "services/album/MobileScreenshotManager.h"
#include "ui/Tween/UITween.h"

void PhotoPanelW::OnEnable() {
  Widget::OnEnable();
  TimeManager::FreezeTime(gameObject());
}
void PhotoPanelW::OnDisable() {
  // Undoes OnEnable in reverse order. After HideReturnTime this is a second release for the same
  // object.
  TimeManager::UnFreezeTime(gameObject());
  Widget::OnDisable();
}
void PhotoPanelW::HideReturnTime() { TimeManager::UnFreezeTime(gameObject()); }

void PhotoPanelW::Start() {
  // Counts listeners added in code and those bound in the scene data, so either kind is enough to
  // fire the event.
  if (Widget::OnShow.listenerCount() > 0 || Widget::OnShow.GetPersistentEventCount() > 0) Widget::OnShow.Invoke();
}

void PhotoPanelW::OpenAlbum() {
  if (auto* m = MobileScreenshot::MobileScreenshotManager::Instance()) m->Show(0);
  if (closeAfterOpen) engine::Object::Destroy(gameObject());
}

void SettingPanelW::OnHide() { UITween::HideTween("SettingButton"); }

KELVOR_REGISTER(DailyPanelW) {}
KELVOR_REGISTER(PhotoPanelW) {
  r.Field("closeAfterOpen", &PhotoPanelW::closeAfterOpen)
      .Method("OpenAlbum", &PhotoPanelW::OpenAlbum)
      .Method("HideReturnTime", &PhotoPanelW::HideReturnTime)
      .Method("OnShopShow", &PhotoPanelW::OnShopShow)
      .Method("OnShopHide", &PhotoPanelW::OnShopHide);
}
KELVOR_REGISTER(SettingPanelW) {
  r.Method("OnHide", &SettingPanelW::OnHide).Method("OnShow", &SettingPanelW::OnShow);
}
