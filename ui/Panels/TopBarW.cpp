/*
 * Turns clicks on the bar into window stack operations: a handler first pops the current top
 * window, then pushes its own through PushOwn. The photo album differs, being instantiated from a
 * template instead of pushed. Awake wires the buttons and publishes the shared instance, which
 * other panels query through Exists to choose their layout. OnDestroy takes back the listeners and
 * the notification observers.
 */
#include "ui/Panels/TopBarW.h"

#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "ui/Tween/UITween.h"

using Tavrin::Widget::WidgetManager;
using Tavrin::Widget::WidgetName;

engine::Ref<TopBarW> TopBarW::instance;

bool TopBarW::Exists() {
  TopBarW* t = instance.get();
  // A bar whose destruction has been requested already counts as gone, even while the object is
  // still there.
  return t && !t->gameObject()->destroyRequested();
}

namespace {
WidgetManager* Stack(const engine::Object* context) {
  WidgetManager* m = WidgetManager::Instance();
  // Logs the missing manager here, so callers just skip their work on null.
  if (!m) engine::Debug::LogError("TopBarW: the scene has no WidgetManager", context);
  return m;
}
}  // namespace

int TopBarW::AddListener(engine::ui::Button* button, std::function<void()> callback) {
  if (!button) return 0;
  return button->onClick.AddListener(std::move(callback));
}

void TopBarW::RemoveListener(engine::ui::Button* button, int id) {
  // Id 0 is what AddListener answers without a button, so it means there is nothing to remove.
  if (button && id) button->onClick.RemoveListener(id);
}

int TopBarW::AddListener(ThreeStateButton* button, std::function<void()> callback) {
  return button ? AddListener(button->_button.get(), std::move(callback)) : 0;
}

void TopBarW::RemoveListener(ThreeStateButton* button, int id) {
  if (button) RemoveListener(button->_button.get(), id);
}

void TopBarW::Awake() {
  engine::Ref<TopBarW> self(this);
  auto wire = [&](const engine::Ref<engine::ui::Button>& b, void (TopBarW::*fn)()) {
    if (!b) return;
    // The callback holds a reference and tests it, so a click arriving after the bar is gone does
    // nothing.
    int id = AddListener(b.get(), [self, fn] {
      if (self) (self.get()->*fn)();
    });
    // Button and id are kept together so that OnDestroy removes exactly these callbacks and leaves
    // other listeners on the same button.
    wired_.push_back({b, id});
  };
  wire(dailyBonusButton, &TopBarW::OnDailyClicked);
  wire(dailySpinButton, &TopBarW::OnDailySpinClick);
  wire(outletsButton, &TopBarW::OnOutlestClick);
  wire(photoButtonOne, &TopBarW::OnPhotoClick);
  wire(settingButton, &TopBarW::OnSettingClick);
  // The latest bar to wake replaces the earlier one. OnDestroy does not reset this, which is why
  // Exists checks the object itself.
  instance = this;
}

void TopBarW::Start() {
  auto& center = engine::NotificationCenter::DefaultCenter();
  // The three names are also registered as methods at the end of the file; keep both in step when
  // renaming.
  center.AddObserver(this, "SetAllUnchoosed");
  center.AddObserver(this, "FreshRedPointSymbol");
  center.AddObserver(this, "FreshDailySpinButton");
}

void TopBarW::OnDestroy() {
  for (auto& w : wired_) RemoveListener(w.button.get(), w.id);
  wired_.clear();
  engine::NotificationCenter::DefaultCenter().RemoveObserver(this);
  // Skipped when destruction of the object was already requested, so it is not started a second
  // time.
  if (!gameObject()->destroyRequested()) DestroyWidget();
}

void TopBarW::PopTopIfAny() {
  // An empty stack is a normal case and passes silently; a missing manager is logged.
  if (WidgetManager* m = Stack(this); m && m->nowStackSize() > 0) m->Pop(true);
}

void TopBarW::PushOwn(WidgetName id) {
  // The bar's pushes all pass through this call, so they share one set of flags; a change here
  // affects every window it opens.
  if (WidgetManager* m = Stack(this)) m->Push(id, true, true, false, false, true);
}

void TopBarW::WidgetDialogButtonClick(engine::ui::Button* dialogButton, WidgetName id, const std::string& tweenName) {
  // The button serves only as a condition: a bar without it neither pops nor pushes.
  if (!dialogButton) return;
  // The pop has to come before the push, or it would take away the window just opened.
  PopTopIfAny();
  PushOwn(id);
  if (!tweenName.empty()) UITween::ShowTween(tweenName);
}

void TopBarW::OnDailyClicked() { WidgetDialogButtonClick(dailyBonusButton.get(), WidgetName::DailyPanel, ""); }
void TopBarW::OnDailySpinClick() {
  WidgetDialogButtonClick(dailySpinButton.get(), WidgetName::SpinPrizeWheelPanel, "");
}
void TopBarW::OnOutlestClick() { WidgetDialogButtonClick(outletsButton.get(), WidgetName::OutletsPanel, ""); }

void TopBarW::OnSettingClick() {
  PopTopIfAny();
  PushOwn(WidgetName::SettingPanel);
}

void TopBarW::OnPhotoClick() {
  // Happens before the template is loaded, so a failed load still leaves the previous window
  // popped.
  PopTopIfAny();
  engine::GameObject* tmpl = engine::Resources::LoadTemplate("UIPrefab/Photo");
  if (!tmpl) {
    engine::Debug::LogError("TopBarW.OnPhotoClick: the photo album template \"UIPrefab/Photo\" cannot be loaded", this);
    return;
  }
  engine::Instantiate(tmpl);
}

void TopBarW::OnShopClick() {
  if (WidgetManager* m = Stack(this)) m->Pop(true);
  PushOwn(WidgetName::ShopPanle);
}

void TopBarW::OnGoldShopClick() {
  if (WidgetManager* m = Stack(this)) m->Pop(true);
  PushOwn(WidgetName::GoldShopPanel);
}

void TopBarW::OnBack() { PopTopIfAny(); }

void TopBarW::OnCanvasBack() {
  if (WidgetManager* m = Stack(this)) m->Pop(true);
  UITween::SetTweenHide("TopBarpanel");
}

void TopBarW::ChechTweenOverButtonState() {
  WidgetManager* m = Stack(this);
  // The size check guards the dereference of the top widget below.
  if (!m || m->nowStackSize() == 0) return;
  Tavrin::Widget::Widget* top = m->GetTopWidget();
  // A top window still on the stack but with its own active flag off is reported to the manager by
  // its id.
  if (!top->gameObject()->activeSelf()) m->SetPopOver(top->m_id);
}

KELVOR_REGISTER(TopBarW) {
  using T = TopBarW;
  r.Field("dailyBonusButton", &T::dailyBonusButton)
      .Field("dailySpinButton", &T::dailySpinButton)
      .Field("photoButtonOne", &T::photoButtonOne)
      .Field("outletsButton", &T::outletsButton)
      .Field("settingButton", &T::settingButton)
      .Field("parentTransform", &T::parentTransform)
      .Method("OnDailyClicked", &T::OnDailyClicked)
      .Method("OnDailySpinClick", &T::OnDailySpinClick)
      .Method("OnOutlestClick", &T::OnOutlestClick)
      .Method("OnSettingClick", &T::OnSettingClick)
      .Method("OnPhotoClick", &T::OnPhotoClick)
      .Method("OnShopClick", &T::OnShopClick)
      .Method("OnGoldShopClick", &T::OnGoldShopClick)
      .Method("OnBack", &T::OnBack)
      .Method("OnCanvasBack", &T::OnCanvasBack)
      .Method("ChechTweenOverButtonState", &T::ChechTweenOverButtonState)
      .Method("SetAllUnchoosed", &T::SetAllUnchoosed)
      .Method("FreshRedPointSymbol", &T::FreshRedPointSymbol)
      .Method("FreshDailySpinButton", &T::FreshDailySpinButton);
}
