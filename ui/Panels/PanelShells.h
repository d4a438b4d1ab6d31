#pragma once
// Three panel shells of the window stack: the daily bonus, the photo album
// and the settings panels. Their content comes with their own screens.
#include "ui/Widget/Widget.h"

class DailyPanelW : public Tavrin::Widget::Widget {
  KELVOR_TYPE(DailyPanelW, Tavrin::Widget::Widget)

 public:
  void Awake() override {}  // the creation step of its own: nothing
};

class PhotoPanelW : public Tavrin::Widget::Widget {
  KELVOR_TYPE(PhotoPanelW, Tavrin::Widget::Widget)

 public:
  // The panel holds a freeze lock while it is shown; HideReturnTime drops it,
  // so the game runs again unless something else holds the time.
  void OnEnable() override;
  void OnDisable() override;
  void HideReturnTime();
  void OnShopShow() {}
  void OnShopHide() {}
  // Fires the window's show event when it has listeners.
  void Start() override;
  // Opens the photo album's browser (the album lives with the scene's
  // MobileScreenshotManager, or is made from its template). A panel made
  // outside the window stack (the top bar's "UIPrefab/Photo", whose show
  // event calls this) goes once the album is open.
  void OpenAlbum();
  bool closeAfterOpen = false;
};

class SettingPanelW : public Tavrin::Widget::Widget {
  KELVOR_TYPE(SettingPanelW, Tavrin::Widget::Widget)

 public:
  void Awake() override {}  // the creation step of its own: nothing
  // Bound in the scene data: hides the older tweens "SettingButton".
  void OnHide();
  void OnShow() {}
};
