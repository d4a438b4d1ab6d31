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
  // Back to the normal game speed.
  void HideReturnTime();
  void OnShopShow() {}
  void OnShopHide() {}
  // Fires the window's show event when it has listeners.
  void Start() override;
};

class SettingPanelW : public Tavrin::Widget::Widget {
  KELVOR_TYPE(SettingPanelW, Tavrin::Widget::Widget)

 public:
  void Awake() override {}  // the creation step of its own: nothing
  // Bound in the scene data: hides the older tweens "SettingButton".
  void OnHide();
  void OnShow() {}
};
