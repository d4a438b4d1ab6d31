/*
 * Runs the garage screen for two machine lists, trucks and loaders, where nowShowType decides
 * which one GetNowCar reads. Tabs, carousels and notifications change an index or an item, and
 * FreashPage redraws models, bars, prices and locks from the records. A machine keeps two sets of
 * surface items: the now items it wears, which may be locked ones being tried on, and the temp
 * items, the last owned choice that CheckCarSurface goes back to. Awake must fill the lists and
 * indexes before Start opens the first page. Purchases and upgrades end in FreashPage too.
 */
#include "garage/Garage.h"

#include <algorithm>

#include "core/Main.h"
#include "core/SceneFlow/MultiSceneManage.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Coroutine.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/Selectable.h"
#include "garage/DailyBonus.h"
#include "garage/GarageTouch.h"
#include "garage/ItemCarousels.h"
#include "garage/LotteryReward.h"
#include "garage/ModeSelect.h"
#include "garage/ItemList.h"
#include "garage/RewardResponses.h"
#include "garage/UnlockTypePanel.h"
#include "garage/WatchAdToUnlockItem.h"
#include "services/SDKManager.h"
#include "ui/Dialog/InfoWindowsCtrl.h"
#include "ui/Kit/Buttons.h"
#include "ui/StackButtons/MainBackButton.h"
#include "ui/Panels/TopBarW.h"
#include "ui/Tween/UITween.h"
#include "ui/Widget/UITween.h"
#include "ui/Widget/WidgetManager.h"

using engine::GameObject;
using engine::Ref;
using Tavrin::Widget::WidgetManager;
using Tavrin::Widget::WidgetName;

// Set in Awake and cleared in OnDestroy, so it is null outside the garage; the back button's hooks
// below test it.
Ref<Garage> Garage::single;

KELVOR_REGISTER(Garage) {
  r.Field("nowCar", &Garage::nowCar)
      .Field("nowLoader", &Garage::nowLoader)
      .Field("carShows", &Garage::carShows)
      .Field("loaderShows", &Garage::loaderShows)
      .Field("busSpace", &Garage::busSpace)
      .Field("loaderparent", &Garage::loaderparent)
      .Field("speedLevel", &Garage::speedLevel)
      .Field("speedMaxLevel", &Garage::speedMaxLevel)
      .Field("handlLevel", &Garage::handlLevel)
      .Field("handlMaxLevel", &Garage::handlMaxLevel)
      .Field("tankLevel", &Garage::tankLevel)
      .Field("tankMaxLevel", &Garage::tankMaxLevel)
      .Field("speedLevel2", &Garage::speedLevel2)
      .Field("speedMaxLevel2", &Garage::speedMaxLevel2)
      .Field("handlLevel2", &Garage::handlLevel2)
      .Field("handlMaxLevel2", &Garage::handlMaxLevel2)
      .Field("speedInfo", &Garage::speedInfo)
      .Field("handingInfo", &Garage::handingInfo)
      .Field("tankInfo", &Garage::tankInfo)
      .Field("levelInfo", &Garage::levelInfo)
      .Field("imageFill", &Garage::imageFill)
      .Field("isnowPageLock", &Garage::isnowPageLock)
      .Field("buyCarScroller", &Garage::buyCarScroller)
      .Field("paintScroller", &Garage::paintScroller)
      .Field("wheelScroller", &Garage::wheelScroller)
      .Field("vinylsScroller", &Garage::vinylsScroller)
      .Field("paintButton", &Garage::paintButton)
      .Field("wheelButton", &Garage::wheelButton)
      .Field("vinylsButton", &Garage::vinylsButton)
      .Field("upgredeButton", &Garage::upgredeButton)
      .Field("buyCarButton", &Garage::buyCarButton)
      .Field("CarControl", &Garage::CarControl)
      .Field("paintItemControl", &Garage::paintItemControl)
      .Field("wheelControl", &Garage::wheelControl)
      .Field("vinylsControl", &Garage::vinylsControl)
      .Field("cashBuyCarButton", &Garage::cashBuyCarButton)
      .Field("carUnlockPanel", &Garage::carUnlockPanel)
      .Field("unlockAnimate", &Garage::unlockAnimate)
      .Field("paintList", &Garage::paintList)
      .Field("loadScenename", &Garage::loadScenename)
      .Field("truckTouch", &Garage::truckTouch)
      .Field("loaderTouch", &Garage::loaderTouch)
      .Field("carNameText", &Garage::carNameText)
      .Field("carPriceText", &Garage::carPriceText)
      .Field("upgradePriceText", &Garage::upgradePriceText);
  // The strings in kObserved need a method of the same name here, because Start subscribes with
  // the name alone. FreashPage is overloaded: the notification form keeps that name and the form
  // without arguments is registered as RefreshPage.
  r.Method("ChangeColor", &Garage::ChangeColor)
      .Method("ChangeWheel", &Garage::ChangeWheel)
      .Method("ChangeVinyls", &Garage::ChangeVinyls)
      .Method("ChangeCar", &Garage::ChangeCar)
      .Method("FreashPage", static_cast<void (Garage::*)(const engine::Notification&)>(&Garage::FreashPage))
      .Method("FreashPageData", &Garage::FreashPageData)
      .Method("BuyCarDragEnd", &Garage::BuyCarDragEnd)
      .Method("PaintDragEnd", &Garage::PaintDragEnd)
      .Method("WheelDragEnd", &Garage::WheelDragEnd)
      .Method("VinylsDragEnd", &Garage::VinylsDragEnd)
      .Method("PaintClick", &Garage::PaintClick)
      .Method("WheelClick", &Garage::WheelClick)
      .Method("VinylsClick", &Garage::VinylsClick)
      .Method("UpgradeClick", &Garage::UpgradeClick)
      .Method("BuyCarClick", &Garage::BuyCarClick)
      .Method("ToggleCameraTarge", &Garage::ToggleCameraTarge)
      .Method("BuyCar", &Garage::BuyCar)
      .Method("BuyCarYes", &Garage::BuyCarYes)
      .Method("OnClickUpdate", &Garage::OnClickUpdate)
      .Method("UpgradeYes", &Garage::UpgradeYes)
      .Method("OnFullUpdate", &Garage::OnFullUpdate)
      .Method("OnNoAdAvilable", &Garage::OnNoAdAvilable)
      .Method("GoShop", &Garage::GoShop)
      .Method("Play", &Garage::Play)
      .Method("ShowGarageTip1", &Garage::ShowGarageTip1)
      .Method("RefreshPage", static_cast<void (Garage::*)()>(&Garage::FreashPage))
      .Method("OpenBuyCarPage", &Garage::OpenBuyCarPage);
}

namespace {
constexpr const char* kObserved[] = {"ChangeColor", "ChangeWheel", "ChangeCar", "ChangeVinyls", "FreashPage",
                                     "FreashPageData"};

// A record counts as a loader when its key contains "loader" in lower case; the match is
// case-sensitive, so the key "Loader1" would be listed with the trucks.
bool IsLoaderKey(const std::string& key) { return key.find("loader") != std::string::npos; }

// A missing item counts as locked, which makes CheckCarSurface replace it with the temp item.
bool Unlocked(const std::shared_ptr<GDEItemData>& i) { return i && i->isunlcok(); }

int IndexIn(const std::vector<std::shared_ptr<GDEItemData>>& list, const std::shared_ptr<GDEItemData>& item) {
  return Main::GetListIndex(list, item);
}

void Sound(const char* group) { engine::AudioManager::PlaySound(group, 1.0f); }

bool Choosed(const Ref<ThreeStateButton>& b) { return b && b->IsChoosed(); }
void SetChoosed(const Ref<ThreeStateButton>& b, bool on) {
  if (b) b->SetChoosed(on);
}
}  // namespace

// ------------------------------------------------------------------ set-up
void Garage::PlaceShows(std::vector<Car>& list, engine::Transform* parent, std::vector<Ref<GameObject>>& shows,
                        const std::string& profileKey, int& index, const char* what) {
  // Fills shows so that shows[i] is the model of list[i]; FreashPage switches models by that
  // shared index.
  shows.clear();
  index = -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Car& car = list[i];
    CheckCarSurface(car);
    const std::string path = "ShowBus/" + car->toshow();
    GameObject* t = car->toshow().empty() ? nullptr : engine::Resources::LoadTemplate(path);
    GameObject* show = nullptr;
    if (!t) {
      // The lists stay aligned with the records: the machine is shown without
      // a model (an empty object keeps the slot).
      engine::Debug::LogError(engine::Format("Garage: the {0} \"{1}\" names the display model \"{2}\", which does "
                                             "not exist; it is listed without a model",
                                             what, car->Key(), path),
                              this);
      show = engine::GameObject::Create(car->Key() + "(NoModel)");
      if (parent) show->transform()->SetParent(parent, false);
    } else {
      show = engine::Instantiate(t, parent, false);
    }
    shows.emplace_back(show);
    if (car->Key() == profileKey) index = static_cast<int>(i);
  }
  // The saved key may be empty or name a machine that this list does not hold: the first record
  // then stands in. For an empty list the index is 0 as well, which GetNowCar's range test turns
  // into null.
  if (index < 0) {
    if (!list.empty())
      engine::Debug::LogError(engine::Format("Garage: the saved {0} \"{1}\" is not a {0} of the \"Car\" records; the "
                                             "first one, \"{2}\", is current",
                                             what, profileKey, list.front()->Key()),
                              this);
    index = 0;
  }
}

void Garage::ReloadCarsData() {
  allcars.clear();
  cars.clear();
  loads.clear();
  Main* hub = Main::Sington();
  if (!hub) return;
  // Splits the hub's records into trucks and loaders in record order, while allcars keeps both.
  // Without a hub the three lists stay empty. PlaceShows has to follow, because it builds the
  // models and indexes that belong to these lists.
  for (auto& c : hub->GetDataList<GDECarData>()) {
    if (!c) continue;
    allcars.push_back(c);
    (IsLoaderKey(c->Key()) ? loads : cars).push_back(c);
  }
}

void Garage::Awake() {
  MultiSceneManage::GetSingle();
  MultiSceneManage::LoadScene(loadScenename);
  single = Ref<Garage>(this);
  ReloadCarsData();
  auto user = Main::Sington()->GetUserData();
  PlaceShows(cars, busSpace.get(), carShows, user ? user->nowcar() : std::string(), nowCar, "truck");
  PlaceShows(loads, loaderparent.get(), loaderShows, user ? user->nowloader() : std::string(), nowLoader, "loader");
  if (cars.empty()) engine::Debug::LogError("Garage: the \"Car\" records hold no truck", this);
  if (loads.empty()) engine::Debug::LogError("Garage: the \"Car\" records hold no loader", this);
  if (paintItemControl) paintItemControl->Init();
  if (wheelControl) wheelControl->Init();
  if (vinylsControl) vinylsControl->Init();
}

void Garage::Start() {
  engine::Debug::Log(engine::Format("Garage: open with {0} trucks and {1} loaders (real time {2} s)", cars.size(),
                                    loads.size(), engine::Time::realtimeSinceStartup()));
  UITween::SetTweenTarget("BottomDisplay");
  // Starts from unchosen, so that the delayed BuyCarClick below takes its opening branch and not
  // the closing one.
  SetChoosed(buyCarButton, false);
  // self is a parameter and not a capture: a coroutine copies its parameters into its own frame,
  // while captures live in the temporary lambda, which is gone by the time the wait ends.
  StartCoroutine([](Garage* self) -> engine::Coroutine {
    co_await engine::WaitForSecondsRealtime(0.45f);
    self->BuyCarClick();
    // BuyCarClick shows the buying banner and hides BottomDisplay; this further UpgradeClick then
    // hides that banner again, so the garage opens on the upgrade page.
    self->UpgradeClick();
  }(this));
  auto& nc = engine::NotificationCenter::DefaultCenter();
  for (const char* n : kObserved) nc.AddObserver(this, n);
  if (buyCarScroller && CarControl) CarControl->DragEndEvent.AddListener([this](int i) { BuyCarDragEnd(i); });
  if (paintItemControl) paintItemControl->DragEndEvent.AddListener([this](int i) { PaintDragEnd(i); });
  if (wheelControl) wheelControl->DragEndEvent.AddListener([this](int i) { WheelDragEnd(i); });
  if (vinylsControl) vinylsControl->DragEndEvent.AddListener([this](int i) { VinylsDragEnd(i); });
  tabListeners_.push_back(TopBarW::AddListener(paintButton.get(), [this] { PaintClick(); }));
  tabListeners_.push_back(TopBarW::AddListener(wheelButton.get(), [this] { WheelClick(); }));
  tabListeners_.push_back(TopBarW::AddListener(upgredeButton.get(), [this] { UpgradeClick(); }));
  tabListeners_.push_back(TopBarW::AddListener(buyCarButton.get(), [this] { BuyCarClick(); }));
  tabListeners_.push_back(TopBarW::AddListener(vinylsButton.get(), [this] { VinylsClick(); }));
  // The start-up panels, 2 s after the garage opens: the first daily spin
  // (once ever, on an empty stack), then the daily bonus on the first visit of
  // a day (the test records the day whatever the stack holds, so on the day
  // of the first spin no bonus opens).
  StartCoroutine([](Garage* self) -> engine::Coroutine {
    co_await engine::WaitForSecondsRealtime(2.0f);
    self->OpenFirstDailySpin();
    const bool firstToday = DailyBonusControl::TodayIsFirstEnterGame();
    WidgetManager* w = WidgetManager::Instance();
    if (firstToday && w && w->nowStackSize() == 0) w->Push(WidgetName::DailyPanel, true, true, false, false, true);
  }(this));
  FreashPage();
}

void Garage::OpenFirstDailySpin() {
  WidgetManager* w = WidgetManager::Instance();
  // With another panel open the method returns before the flag is set, so the first spin is tried
  // again on a later garage visit.
  if (DailyLotteryReward::HasOpenSpinPanel() || !w || w->nowStackSize() != 0) return;
  if (TopBarW::Exists()) {
    TopBarW::instance->OnDailySpinClick();
  } else {
    w->Push(WidgetName::SpinPrizeWheelPanel, true, true, false, false, true);
  }
  DailyLotteryReward::HasOpenSpinPanel(true);
}

void Garage::OnDestroy() {
  engine::NotificationCenter::DefaultCenter().RemoveObserver(this);
  // A newer garage may already have set single in its Awake; the test keeps that one registered.
  if (single.get() == this) single = Ref<Garage>();
}

// ----------------------------------------------------------------- queries
Garage::Car Garage::GetNowCar() const {
  // Both lists have their own index, so switching the view keeps the choice in the other one. An
  // index out of range, as with an empty list, gives null, and the callers test for it.
  const auto& list = nowShowType == NowShowType::loader ? loads : cars;
  const int i = nowShowType == NowShowType::loader ? nowLoader : nowCar;
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(i)];
}
std::vector<Garage::Item> Garage::GetPainList() const {
  auto c = GetNowCar();
  return c ? c->paint_list() : std::vector<Item>{};
}
std::vector<Garage::Item> Garage::GetWheelList() const {
  auto c = GetNowCar();
  return c ? c->wheel_list() : std::vector<Item>{};
}
std::vector<Garage::Item> Garage::GetVinyls() const {
  auto c = GetNowCar();
  return c ? c->image_list() : std::vector<Item>{};
}
// Looks up the temp item, not the worn one: a locked item being tried on is not what the tab opens
// on. The wheel and vinyl versions do the same. No machine gives -1.
int Garage::GetNowPaintNumber() const {
  auto c = GetNowCar();
  return c ? IndexIn(c->paint_list(), c->temppaint()) : -1;
}
int Garage::GetNowWheelNumber() const {
  auto c = GetNowCar();
  return c ? IndexIn(c->wheel_list(), c->tempwheel()) : -1;
}
int Garage::GetNowVinylsNumber() const {
  auto c = GetNowCar();
  return c ? IndexIn(c->image_list(), c->tempimage()) : -1;
}
Garage::Car Garage::GetCarData(const std::string& key) const {
  for (auto& c : cars)
    if (c && c->Key() == key) return c;
  return nullptr;
}

// ------------------------------------------------- applied/temporary items
void Garage::CheckCarSurface(const Car& car) {
  if (!car) return;
  // One locked or missing item sends all three back to the temp set. Owned choices survive this,
  // because ApplyItem writes an owned item to temp as well as to now: with an owned wheel and a
  // locked paint on, the wheel stays and the paint returns.
  if (Unlocked(car->nowpaint()) && Unlocked(car->nowwheel()) && Unlocked(car->nowimage())) return;
  car->nowpaint(car->temppaint());
  car->nowwheel(car->tempwheel());
  car->nowimage(car->tempimage());
}

void Garage::CheckCarSurface() {
  // Both current machines are restored, not just the one in view, since items may have been tried
  // on before the camera was switched. The notification goes out even when nothing changed.
  if (nowCar >= 0 && nowCar < static_cast<int>(cars.size())) CheckCarSurface(cars[static_cast<std::size_t>(nowCar)]);
  if (nowLoader >= 0 && nowLoader < static_cast<int>(loads.size()))
    CheckCarSurface(loads[static_cast<std::size_t>(nowLoader)]);
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "FreashRovelkSurface");
}

void Garage::ApplyItem(Kind kind, const engine::Notification& n) {
  auto* cell = dynamic_cast<ItemView*>(n.sender.get());
  if (!cell) return;
  ItemViewControl* control = kind == Kind::Paint   ? static_cast<ItemViewControl*>(paintItemControl.get())
                             : kind == Kind::Wheel ? static_cast<ItemViewControl*>(wheelControl.get())
                                                   : static_cast<ItemViewControl*>(vinylsControl.get());
  if (control) control->ToggleCheckedFlag(cell);
  auto item = std::dynamic_pointer_cast<GDEItemData>(cell->_data);
  Car m = GetNowCar();
  if (!item || !m) return;
  // An owned item also becomes the one to go back to; a locked one is only worn. With an owned red
  // paint on, choosing a locked blue gives nowpaint blue and temppaint red, and CheckCarSurface
  // later restores red.
  if (item->isunlcok()) {
    if (kind == Kind::Paint) m->temppaint(item);
    if (kind == Kind::Wheel) m->tempwheel(item);
    if (kind == Kind::Vinyl) m->tempimage(item);
  }
  auto now = kind == Kind::Paint ? m->nowpaint() : kind == Kind::Wheel ? m->nowwheel() : m->nowimage();
  // This test must follow the temp update: an item tried on while locked and unlocked since is
  // already worn, yet it still has to become the temp item. The return also avoids a sound and a
  // redraw when the item already worn is clicked again.
  if (now && now->Key() == item->Key()) return;
  Sound(kind == Kind::Paint ? "Paint" : kind == Kind::Wheel ? "WheelUpdate" : "vinyls");
  if (kind == Kind::Paint) m->nowpaint(item);
  if (kind == Kind::Wheel) m->nowwheel(item);
  if (kind == Kind::Vinyl) m->nowimage(item);
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "FreashRovelkSurface");
}

void Garage::ChangeColor(const engine::Notification& n) { ApplyItem(Kind::Paint, n); }
void Garage::ChangeWheel(const engine::Notification& n) { ApplyItem(Kind::Wheel, n); }
void Garage::ChangeVinyls(const engine::Notification& n) { ApplyItem(Kind::Vinyl, n); }
// Moves the check mark only; nowCar changes when the carousel comes to rest, in BuyCarDragEnd.
void Garage::ChangeCar(const engine::Notification& n) {
  if (auto* cell = dynamic_cast<ItemView*>(n.sender.get()))
    if (CarControl) CarControl->ToggleCheckedFlag(cell);
}

// ---------------------------------------------------------- drag ends
void Garage::BuyCarDragEnd(int index) {
  if (index < 0 || index >= static_cast<int>(cars.size())) return;  // -1: nothing is centred
  // The index is set before the refresh, which reads it through GetNowCar. The item carousels are
  // then reloaded, because each truck has its own paint, wheel and vinyl lists.
  nowCar = index;
  engine::Debug::Log(engine::Format("BuyCarDragEnd :{0} data Key {1} --> centerDestNumber {2}", index,
                                    cars[static_cast<std::size_t>(index)]->Key(),
                                    CarControl ? CarControl->centerDestNumber() : -1));
  FreashPage();
  FreshItemCarousels(true);
  // Resting on a machine still to be bought pops its unlock options.
  if (UnlockAnimate* u = unlockAnimate.get(); u && !cars[static_cast<std::size_t>(index)]->isunlcok()) u->shake();
}

void Garage::ItemDragEnd(Kind kind, int index) {
  const auto list = kind == Kind::Paint ? GetPainList() : kind == Kind::Wheel ? GetWheelList() : GetVinyls();
  // A temporary item missing from its own list gives -1: there is nothing to click.
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  ItemViewControl* control = kind == Kind::Paint   ? static_cast<ItemViewControl*>(paintItemControl.get())
                             : kind == Kind::Wheel ? static_cast<ItemViewControl*>(wheelControl.get())
                                                   : static_cast<ItemViewControl*>(vinylsControl.get());
  if (control) control->DragEndClick(list[static_cast<std::size_t>(index)]);
}
void Garage::PaintDragEnd(int index) { ItemDragEnd(Kind::Paint, index); }
void Garage::WheelDragEnd(int index) { ItemDragEnd(Kind::Wheel, index); }
void Garage::VinylsDragEnd(int index) { ItemDragEnd(Kind::Vinyl, index); }

void Garage::FreshItemCarousels(bool reload) {
  if (paintItemControl) paintItemControl->FreshView(reload);
  if (wheelControl) wheelControl->FreshView(reload);
  if (vinylsControl) vinylsControl->FreshView(reload);
}

// ------------------------------------------------------------------ tabs
void Garage::OpenItemTab(Kind kind) {
  // Indexed by the value of Kind, so the order of the names has to match the order of the enum.
  static const char* banners[] = {"PaintBanner", "WheelBanner", "VinylsBanner"};
  const int k = static_cast<int>(kind);
  UITween::ShowTween(banners[k]);
  UITween::ShowTween("FullMask");
  for (int i = 0; i < 3; ++i)
    if (i != k) UITween::HideTween(banners[i]);
  UITween::HideTween("BuyCarBanner");
  UITween::HideTween("UpgardeBanner");
  SetChoosed(paintButton, kind == Kind::Paint);
  SetChoosed(wheelButton, kind == Kind::Wheel);
  SetChoosed(vinylsButton, kind == Kind::Vinyl);
  SetChoosed(upgredeButton, false);
  Car m = GetNowCar();
  ItemViewControl* control = kind == Kind::Paint   ? static_cast<ItemViewControl*>(paintItemControl.get())
                             : kind == Kind::Wheel ? static_cast<ItemViewControl*>(wheelControl.get())
                                                   : static_cast<ItemViewControl*>(vinylsControl.get());
  // The owned item is centred and then clicked through ItemDragEnd, as if the carousel had come to
  // rest on it. With no such item n is -1 and ItemDragEnd returns.
  const int n = kind == Kind::Paint ? GetNowPaintNumber() : kind == Kind::Wheel ? GetNowWheelNumber() : GetNowVinylsNumber();
  if (m && control) control->JumpTo(kind == Kind::Paint ? m->temppaint() : kind == Kind::Wheel ? m->tempwheel() : m->tempimage());
  ItemDragEnd(kind, n);
  // Opening a tab ends the trying-on of locked items from the other tabs, on both current
  // machines.
  CheckCarSurface();
}
void Garage::PaintClick() { OpenItemTab(Kind::Paint); }
void Garage::WheelClick() { OpenItemTab(Kind::Wheel); }
void Garage::VinylsClick() { OpenItemTab(Kind::Vinyl); }

// buyCarButton is left as it is, because BuyCarClick calls this in the middle of its opening
// branch and the FreashPage at the end reads both buttons.
void Garage::UpgradeClick() {
  for (const char* b : {"PaintBanner", "WheelBanner", "BuyCarBanner", "VinylsBanner"}) UITween::HideTween(b);
  UITween::ShowTween("UpgardeBanner");
  SetChoosed(upgredeButton, true);
  SetChoosed(paintButton, false);
  SetChoosed(wheelButton, false);
  SetChoosed(vinylsButton, false);
  WatchAdToUnlockItem::CloseInfo();
  FreashPage();
}

void Garage::BuyCarClick() {
  if (Choosed(buyCarButton)) {
    SetChoosed(buyCarButton, false);
    engine::Debug::Log("should hide");
    WatchAdToUnlockItem::CloseInfo();
    UITween::SetTweenShow("BottomDisplay");
    UITween::ShowTween("BottomDisplay");
    UITween::HideTween("BuyCarBanner");
  } else {
    // Order matters twice here. buyCarButton is chosen first, since the FreashPage inside
    // UpgradeClick hides FullMask only with both buttons chosen; and the buying banner is shown
    // after the call, since UpgradeClick hides it.
    SetChoosed(buyCarButton, true);
    UpgradeClick();
    UITween::SetTweenTarget("BottomDisplay");
    UITween::HideTween("BottomDisplay");
    UITween::ShowTween("BuyCarBanner");
  }
  FreashPage();
  CheckCarSurface();
}

void Garage::OpenBuyCarPage() {
  // BuyCarClick is a toggle and would close a page that is already open.
  if (!Choosed(buyCarButton)) BuyCarClick();
}

void Garage::ToggleCameraTarge() {
  // nowShowType is switched before the refreshes, which read the current machine through it, and
  // canRota is left on for just the machine now in view.
  if (nowShowType == NowShowType::loader) {
    Tavrin::Widget::UITween::ShowTween("RotateGarage", true);
    nowShowType = NowShowType::garbageTruck;
    if (truckTouch) truckTouch->canRota = true;
    if (loaderTouch) loaderTouch->canRota = false;
  } else {
    Tavrin::Widget::UITween::HideTween("RotateGarage", true);
    nowShowType = NowShowType::loader;
    if (truckTouch) truckTouch->canRota = false;
    if (loaderTouch) loaderTouch->canRota = true;
  }
  // The other machine has its own item lists, so the carousels reload, and the open tab is clicked
  // again to centre its item for that machine. With no tab chosen, the page is just redrawn.
  FreshItemCarousels(true);
  if (Choosed(paintButton))
    PaintClick();
  else if (Choosed(wheelButton))
    WheelClick();
  else if (Choosed(vinylsButton))
    VinylsClick();
  else if (Choosed(upgredeButton))
    UpgradeClick();
  FreashPage();
}

// ---------------------------------------------------------- page refresh
void Garage::SetSlider(engine::ui::Slider* s, float v) {
  if (s) s->value(v);
}

std::string Garage::General(float v) { return engine::Format("{0}", v); }

void Garage::FreashPage() {
  FreshItemCarousels(false);
  // The current truck and the current loader are both active, whichever of them is in view.
  // SetActive is called only where the state differs, which spares the other models on this often
  // repeated refresh.
  for (std::size_t i = 0; i < carShows.size(); ++i)
    if (carShows[i] && carShows[i]->activeSelf() != (static_cast<int>(i) == nowCar))
      carShows[i]->SetActive(static_cast<int>(i) == nowCar);
  for (std::size_t i = 0; i < loaderShows.size(); ++i)
    if (loaderShows[i] && loaderShows[i]->activeSelf() != (static_cast<int>(i) == nowLoader))
      loaderShows[i]->SetActive(static_cast<int>(i) == nowLoader);
  Car m = GetNowCar();
  // Without a machine the models and carousels are done, and the rest of the page keeps its last
  // values.
  if (!m) return;
  if (ItemListCtrl* l = paintList.get()) l->CreatList(GetPainList());
  const bool locked = !m->isunlcok();
  if (cashBuyCarButton && cashBuyCarButton->activeSelf() != locked) cashBuyCarButton->SetActive(locked);
  if (UnlockTypePanel* p = carUnlockPanel.get()) {
    // The callback may arrive after the garage is gone, so it holds a reference that it tests
    // instead of a bare this. It is handed over again at each refresh along with the machine now
    // in view.
    Ref<Garage> self(this);
    p->SetUnlockData(m, [self] {
      if (Garage* g = self.get()) g->OnCarUnlocked();
    });
  }
  if (locked) {
    // isnowPageLock remembers that the lock is showing, so its tween starts on a change and not on
    // each refresh. ResetCamera, in contrast, is posted on each refresh of a locked machine.
    if (!isnowPageLock) {
      UITween::ShowTween("CarLock");
      isnowPageLock = true;
    }
    engine::NotificationCenter::DefaultCenter().PostNotification(this, "ResetCamera");
  } else if (isnowPageLock) {
    UITween::HideTween("CarLock");
    isnowPageLock = false;
  }
  const int L = std::clamp(m->nowLevel(), 0, kMaxUpgradeLevel);
  if (L <= 9 && Choosed(upgredeButton) && Choosed(buyCarButton))
    UITween::HideTween("FullMask");
  else
    UITween::ShowTween("FullMask");
  const float s = StatAt(m->speed(), m->addspeed(), L), h = StatAt(m->handle(), m->addhandle(), L),
              t = StatAt(m->tankStart(), m->addTank(), L);
  const float S10 = StatAt(m->speed(), m->addspeed(), 10), H10 = StatAt(m->handle(), m->addhandle(), 10),
              T10 = StatAt(m->tankStart(), m->addTank(), 10);
  // Sliders take a fraction of a fixed full scale: a speed of 60 gives 0.6, a tank of 10 gives
  // 0.4. SetSlider skips sliders that are not assigned.
  SetSlider(speedLevel.get(), s / 100.0f);
  SetSlider(speedMaxLevel.get(), S10 / 100.0f);
  SetSlider(handlLevel.get(), h / 40.0f);
  SetSlider(handlMaxLevel.get(), H10 / 40.0f);
  SetSlider(tankLevel.get(), t / 25.0f);
  SetSlider(tankMaxLevel.get(), T10 / 25.0f);
  SetSlider(speedLevel2.get(), s / 100.0f);
  SetSlider(speedMaxLevel2.get(), S10 / 100.0f);
  SetSlider(handlLevel2.get(), h / 80.0f);
  SetSlider(handlMaxLevel2.get(), H10 / 80.0f);
  if (imageFill) imageFill->fillAmount(static_cast<float>(L) / 10.0f);
  auto setText = [](const Ref<engine::ui::Text>& t, const std::string& v) {
    if (t) t->text(v);
  };
  // At level 10 there is no next step to show. Below it, L + 1 is at most 10, and each line reads
  // now->next: at level 3 the level line shows 3->4 with the 4 in orange.
  if (L > 9) {
    const std::string max = "<color=green>MAX</color>";
    setText(speedInfo, max);
    setText(handingInfo, max);
    setText(tankInfo, max);
    setText(levelInfo, max);
  } else {
    auto next = [](float now, float then) { return General(now) + "-><color=orange>" + General(then) + "</color>"; };
    setText(speedInfo, next(s, StatAt(m->speed(), m->addspeed(), L + 1)));
    setText(handingInfo, next(h, StatAt(m->handle(), m->addhandle(), L + 1)));
    setText(tankInfo, next(t, StatAt(m->tankStart(), m->addTank(), L + 1)));
    setText(levelInfo, std::to_string(L) + "-><color=orange>" + std::to_string(L + 1) + "</color>");
  }
  auto unlock = m->unLockItem();
  setText(carNameText, m->Key());
  // A negative price and a missing unlock item are both shown as 0; the upgrade price is clamped
  // the same way.
  setText(carPriceText, std::to_string(unlock ? std::max(0, unlock->coin()) : 0));
  setText(upgradePriceText, L >= kMaxUpgradeLevel ? std::string("MAX") : std::to_string(std::max(0, m->upDateMoney())));
}

// --------------------------------------------------- buying and upgrading
void Garage::BuyCarYes() {
  Car m = GetNowCar();
  if (!m || m->isunlcok()) return;
  // With an unlock panel assigned, the panel does the whole sale, and the code below is the path
  // for a garage without one.
  if (UnlockTypePanel* p = carUnlockPanel.get()) {
    p->UnLockByCashBuy();  // checks and pays the machine's price, then OnCarUnlocked
    return;
  }
  auto unlock = m->unLockItem();
  const int price = unlock ? unlock->coin() : 0;
  if (price < 0) {
    // A negative price would pay the player: the machine is not for sale.
    engine::Debug::LogError(engine::Format("Garage: the machine \"{0}\" has the price {1} (below 0); it is not sold",
                                           m->Key(), price),
                            this);
    return;
  }
  // The check comes before PayMoeny and the unlock, so a short balance changes nothing but opens
  // the message window.
  if (!Main::CheckEnoughtMoney(price)) {
    InfoWindowsCtrl::AddInfo(gameObject(), InfoWindowsCtrl::notenoughMoney, "", true, "", "");
    return;
  }
  Main::PayMoeny(price, true);
  m->isunlcok(true);
  engine::Debug::Log(engine::Format("Garage: \"{0}\" bought for {1} coins", m->Key(), price));
  FreashPage();
  Sound("Buy");
}

void Garage::OnCarUnlocked() {
  Car m = GetNowCar();
  // An owned or missing machine ends it here, so a second report of the same unlock neither
  // redraws nor plays the sound. The machine in view at the time of the call is the one unlocked.
  if (!m || m->isunlcok()) return;
  m->isunlcok(true);
  engine::Debug::Log(engine::Format("Garage: \"{0}\" unlocked", m->Key()));
  FreashPage();
  Sound("Buy");
}

void Garage::Upgrade(const Car& m, bool pay) {
  if (!m) return;
  // The level limit is tested before the payment, so no coins go for a step that does not exist.
  if (m->nowLevel() >= kMaxUpgradeLevel) {
    engine::Debug::Log(engine::Format("Garage: \"{0}\" is at the top upgrade level", m->Key()));
    return;
  }
  if (pay) {
    const int price = m->upDateMoney();
    if (price < 0) {
      engine::Debug::LogError(engine::Format("Garage: the machine \"{0}\" has the upgrade price {1} (below 0); it is "
                                             "not upgraded",
                                             m->Key(), price),
                              this);
      return;
    }
    if (!Main::CheckEnoughtMoney(price)) {
      InfoWindowsCtrl::AddInfo(gameObject(), InfoWindowsCtrl::notenoughMoney, "", true, "", "");
      return;
    }
    Main::PayMoeny(price, true);
  }
  m->nowLevel(m->nowLevel() + 1);
  engine::Debug::Log(engine::Format("Garage: \"{0}\" upgraded to level {1}", m->Key(), m->nowLevel()));
  FreashPage();
  Sound("upgrade");
}

void Garage::UpgradeYes() {
  Car m = GetNowCar();
  if (m && !m->isunlcok()) return;  // a machine not owned is bought first
  Upgrade(m, true);
}

void Garage::OnFullUpdate() {
  Car m = GetNowCar();
  // Tested before the video starts, so the player does not watch one for an upgrade that Upgrade
  // would refuse.
  if (!m || m->nowLevel() >= kMaxUpgradeLevel) return;
  SDKManager::WatchRewardAd(this);
}
// The upgrade goes to the machine in view when the reward arrives, and Upgrade tests the level
// again.
void Garage::OnRewardAdCompleted() { Upgrade(GetNowCar(), false); }
void Garage::OnNoAdAvilable() { InfoWindowsCtrl::AddNoAd(); }

void Garage::GoShop() {
  if (auto* w = WidgetManager::Instance()) w->Push(WidgetName::ShopPanle, true, false, false, false, true);
}

// ------------------------------------------------------------------ play
void Garage::Play() {
  auto user = Main::Sington()->GetUserData();
  if (!user) return;
  // Only owned machines play: a truck or loader shown but not bought leaves
  // the profile's choice as it was (the last owned one), else the first owned.
  auto choose = [this](std::vector<Car>& list, int& index, const std::string& saved) -> std::string {
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<std::size_t>(index)]->isunlcok())
      return list[static_cast<std::size_t>(index)]->Key();
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i]->Key() == saved && list[i]->isunlcok()) {
        index = static_cast<int>(i);
        return saved;
      }
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i]->isunlcok()) {
        index = static_cast<int>(i);
        return list[i]->Key();
      }
    // Nothing owned: the index stays and the empty key tells the caller to leave the profile
    // alone.
    return std::string();
  };
  // The index is passed by reference: the machine that will be played also becomes the one shown.
  // If the truck at index 3 is in view but not owned and the saved truck is owned at index 0,
  // nowCar becomes 0 and the profile keeps its key.
  const std::string truck = choose(cars, nowCar, user->nowcar());
  const std::string loader = choose(loads, nowLoader, user->nowloader());
  if (!truck.empty()) user->nowcar(truck);
  if (!loader.empty()) user->nowloader(loader);
  // Runs after both choices, so locked items are taken off the two machines that will be played
  // before the mode panel opens.
  CheckCarSurface();
  FreashPage();
  if (auto* w = WidgetManager::Instance()) {
    w->Pop(true);
    w->Push(WidgetName::ModeselectPanel, true, true, false, false, true);
  }
}

void Garage::ShowGarageTip1() {
  auto* w = WidgetManager::Instance();
  if (w && w->nowStackSize() != 0) return;
  if (GameObject* t = engine::Resources::LoadTemplate("Garege_Tip1")) {
    engine::Instantiate(t);
    // Counts the times the tip was shown; it grows only after the template was found.
    engine::Prefs::SetInt("ShowGarageTip1", engine::Prefs::GetInt("ShowGarageTip1", 0) + 1);
  } else {
    engine::Debug::LogError("Garage: no template \"Garege_Tip1\"", this);
  }
}

// The back button's steps that belong to the garage scene: the level panel
// hides first, and leaving the garage takes back locked items tried on.
namespace {
// The lambda runs once while the program's statics are initialised, and the bool exists only to
// run it. The hooks stay installed in other scenes too, so each one looks up its panel or garage
// at the time of the call and copes with null.
[[maybe_unused]] const bool kBackHooks = [] {
  MainBackButton::hooks.levelPanelShown = [] {
    LevelAndScenePanelControl* p = LevelAndScenePanelControl::instance();
    return p && p->isShow;
  };
  MainBackButton::hooks.hideLevelPanel = [] {
    if (LevelAndScenePanelControl* p = LevelAndScenePanelControl::instance()) p->Hide();
    Tavrin::Widget::UITween::HideTween("LevelSelect", true);
  };
  MainBackButton::hooks.garageCheckCarSurface = [] {
    if (Garage* g = Garage::single.get()) g->CheckCarSurface();
  };
  return true;
}();
}  // namespace
