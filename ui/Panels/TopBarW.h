#pragma once
// The top bar of the garage screen: buttons for the daily bonus, the daily
// spin, the outlets, the photo album and the settings, each popping the top
// window and pushing its own. Every push keeps the window below active but
// not interactable; every pop plays the show tween of the window below.
#include <functional>
#include <string>

#include "engine/core/NotificationCenter.h"
#include "engine/ui/Selectable.h"
#include "ui/Kit/Buttons.h"
#include "ui/Widget/WidgetManager.h"


class TopBarW : public Tavrin::Widget::Widget {
  KELVOR_TYPE(TopBarW, Tavrin::Widget::Widget)

 public:
  static engine::Ref<TopBarW> instance;
  // Whether the current scene has a live top bar.
  static bool Exists();

  engine::Ref<engine::ui::Button> dailyBonusButton, dailySpinButton, photoButtonOne, outletsButton, settingButton;
  engine::Ref<engine::GameObject> parentTransform;  // read by no operation

  void OnDailyClicked();
  void OnDailySpinClick();
  void OnOutlestClick();
  void OnSettingClick();
  void OnPhotoClick();
  void OnShopClick();
  void OnGoldShopClick();
  void OnBack();
  void OnCanvasBack();
  void ChechTweenOverButtonState();
  void WidgetDialogButtonClick(engine::ui::Button* dialogButton, Tavrin::Widget::WidgetName id,
                               const std::string& tweenName);

  // Adds or removes a click callback on a button that exists; answers the
  // listener id (0 when there is no button).
  static int AddListener(engine::ui::Button* button, std::function<void()> callback);
  static void RemoveListener(engine::ui::Button* button, int id);
  // The same on a tab button, through its button.
  static int AddListener(ThreeStateButton* button, std::function<void()> callback);
  static void RemoveListener(ThreeStateButton* button, int id);

  // Notification handlers (the top bar has no reaction).
  void SetAllUnchoosed(const engine::Notification&) {}
  void FreshRedPointSymbol(const engine::Notification&) {}
  void FreshDailySpinButton(const engine::Notification&) {}

  // The creation step of the top bar (the base's is not run).
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PopTopIfAny();
  void PushOwn(Tavrin::Widget::WidgetName id);
  struct Wired {
    engine::Ref<engine::ui::Button> button;
    int id = 0;
  };
  std::vector<Wired> wired_;
};
