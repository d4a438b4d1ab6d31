// The types of kelvor_ui registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "services/AdButtons.h"

#include "ui/Dialog/InfoWindowsCtrl.h"
#include "ui/Kit/Buttons.h"
#include "ui/Kit/Gauges.h"
#include "ui/Kit/LevelList.h"
#include "ui/Kit/NumberDisplays.h"
#include "ui/Kit/Paging.h"
#include "ui/Kit/UiAnimationKit.h"
#include "ui/Overlays/BlackScreen.h"
#include "ui/Overlays/MenuTipInfo.h"
#include "ui/Overlays/ScrollInfo.h"
#include "ui/Overlays/TipShow.h"
#include "ui/Panels/ItemsTipW.h"
#include "ui/Panels/PanelShells.h"
#include "ui/Panels/TopBarW.h"
#include "ui/Panels/WidgetConflictTopBar.h"
#include "ui/StackButtons/MainBackButton.h"
#include "ui/StackButtons/WidgetButton.h"
#include "ui/StackButtons/WidgetConflictDetect.h"
#include "ui/StackButtons/WidgetPopAndCacheButton.h"
#include "ui/Tween/UITBtnTrigger.h"
#include "ui/Tween/UITween.h"
#include "ui/Tween/UITweenList.h"
#include "ui/Tween/WidgetAnimation.h"
#include "ui/Widget/CompositieWidget.h"
#include "ui/Widget/UITween.h"
#include "ui/Widget/Widget.h"
#include "ui/Widget/WidgetDatabase.h"
#include "ui/Widget/WidgetManager.h"
#include "ui/Widget/WidgetPushData.h"
#include "ui/Window/GameWindowInterface.h"
#include "ui/Window/TestWindow.h"

// Makes the library's types known to the registrar r and fills in the one hook the services layer
// leaves open. The hook is a static that the services header declares and this library assigns, so
// the ui code includes the services header and can hand over its dialog without a call in the
// other direction. A type named below must be complete through one of the includes above, so a new
// class needs its header there as well as its line here.
KELVOR_LIBRARY_TYPES(kelvor_ui) {
  // The services layer's watch-ad buttons say "no video" with the shared dialog.
  WatchAdButtonWithTwoStates::noAdDialog = &InfoWindowsCtrl::AddNoAd;
  r.Add<WidgetAnimation>();
  // This is the global UITween, a different class from Tavrin::Widget::UITween added further down.
  // Both have their own header and their own line, and dropping the qualifier there would add this
  // one twice.
  r.Add<UITween>();
  r.Add<ButtonScaleTween>();
  r.Add<TweenSaver>();
  r.Add<UITweenList>();
  r.Add<TweenElement>();
  r.Add<UITBtnTrigger>();
  r.Add<Tavrin::Widget::UITween>();
  r.Add<InfoWindowsCtrl>();
  r.Add<Fwindow>();
  r.Add<ThreeStateButton>();
  r.Add<ClickChangeSprite>();
  r.Add<ButtonSoundOnClick>();
  r.Add<AttachTarget>();
  r.Add<DependTarget>();
  r.Add<GameObjectSet>();
  r.Add<ChangeImage>();
  r.Add<SetStarSchedule>();
  r.Add<FillImage>();
  r.Add<FillLerp>();
  r.Add<ProcessBar>();
  r.Add<PropertyDisplayer>();
  r.Add<LevelListMaker>();
  r.Add<ONOFF>();
  r.Add<ImageNumberFontChar>();
  r.Add<ImageNumberFontData>();
  r.Add<ImageNumberFont>();
  r.Add<TextChangeAnimation>();
  r.Add<UITextAddAnimation>();
  r.Add<PageSelect>();
  r.Add<SelectType1>();
  r.Add<PageNumber>();
  r.Add<DotsControl>();
  r.Add<UiAnimation>();
  r.Add<MoreGameAnimation>();
  r.Add<FrameImageAnimation>();
  r.Add<ChangeText>();
  r.Add<ChangeTips>();
  r.Add<WidgetButton>();
  r.Add<Tavrin::Widget::Widget>();
  r.Add<WidgetData>();
  r.Add<Tavrin::Widget::WidgetManager>();
  r.Add<Tavrin::Widget::WidgetPushData>();
  r.Add<BlackScreen>();
  r.Add<MenuTipInfo>();
  r.Add<ScrollInfo>();
  r.Add<TipShow>();
  r.Add<ItemsTipW>();
  // Needs its line even though its KELVOR_REGISTER block is empty.
  r.Add<DailyPanelW>();
  r.Add<PhotoPanelW>();
  r.Add<SettingPanelW>();
  r.Add<TopBarW>();
  // The base and the ShopW built on it are added separately, since each has a registration block
  // of its own.
  r.Add<WidgetConflictTopBar>();
  r.Add<ShopW>();
  r.Add<MainBackButton>();
  r.Add<WidgetConflictDetect>();
  r.Add<WidgetPopAndCacheButton>();
  r.Add<Tavrin::Widget::TabWidgetElement>();
  r.Add<Tavrin::Widget::CompositieWidget>();
  r.Add<GameWindowInterface>();
  r.Add<TestWindow>();
}
