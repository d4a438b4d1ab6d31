/*
 * Binds garage records to recycled cells, reports which record has come to rest at the centre, and
 * carries a cell's click through to payment and unlocking. Each list-specific LoadData fills
 * _sourceDataList and then calls the base version, which repeats it into _data; the scroller
 * fetches cells through GetCellView. Taps and swipes only note a source index, and Update raises
 * the event once the strip is still. Cells are rebound as the strip moves, so anything lasting,
 * such as the unlocked state, is kept in the record and not in the cell.
 */
#include "garage/ItemCarousels.h"

#include <cstdlib>
#include <set>

#include "core/Data/GDEProperties.h"
#include "core/Main.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/Sprite.h"
#include "garage/Garage.h"
#include "garage/WatchAdToUnlockItem.h"
#include "ui/Dialog/InfoWindowsCtrl.h"
#include "ui/Widget/WidgetManager.h"

using engine::GameObject;
using engine::Ref;

KELVOR_REGISTER(ItemView) {
  r.Field("view", &ItemView::view)
      .Field("lockObj", &ItemView::lockObj)
      .Field("garage", &ItemView::garage)
      .Field("number", &ItemView::number)
      .Field("checkedFlag", &ItemView::checkedFlag)
      .Field("unlockConfirmStr", &ItemView::unlockConfirmStr)
      .Field("changeDataNofication", &ItemView::changeDataNofication)
      .Field("priceText", &ItemView::priceText);
  // BuyYes, WatchBuyOk and OnClick are also handed to the dialogs as strings, so these names must
  // stay in step with the calls below.
  r.Method("OnClick_Jump", &ItemView::OnClick_Jump)
      .Method("OnClick", &ItemView::OnClick)
      .Method("BuyYes", &ItemView::BuyYes)
      .Method("WatchBuyOk", &ItemView::WatchBuyOk)
      .Method("ChangeData", &ItemView::ChangeData)
      .Method("GoShop", &ItemView::GoShop);
}
KELVOR_REGISTER(CarItemsView) { r.Field("type", &CarItemsView::type); }
KELVOR_REGISTER(BuyCarItemView) {
  r.Field("iconFolder", &BuyCarItemView::iconFolder).Field("nameText", &BuyCarItemView::nameText);
}
KELVOR_REGISTER(KelvorItemView) {}
KELVOR_REGISTER(ItemViewControl) {
  r.Field("scroller", &ItemViewControl::scroller)
      .Field("garage", &ItemViewControl::garage)
      .Field("CellViewSize", &ItemViewControl::CellViewSize)
      .Field("centerNumber", &ItemViewControl::centerNumber)
      .Field("dataNumberMuti", &ItemViewControl::dataNumberMuti);
  r.Method("JumpComplete", &ItemViewControl::JumpComplete);
}
KELVOR_REGISTER(BuyCarControl) {}
KELVOR_REGISTER(PaintItemControl) {}
KELVOR_REGISTER(WheelItemControl) {}
KELVOR_REGISTER(VinylsItemControl) {}
KELVOR_REGISTER(KelvorItemControl) {}

namespace {
// A sprite by path, or null; a missing one is logged once per path.
engine::ui::Sprite* SpriteAt(const std::string& path) {
  static std::set<std::string> missing;
  // The set lives for the whole run, so a path that failed once is not loaded again. Callers treat
  // null as "leave the image as it is".
  if (path.empty() || missing.count(path)) return nullptr;
  auto* s = engine::Resources::Load<engine::ui::Sprite>(path);
  if (!s) missing.insert(path);
  return s;
}

template <class T>
std::vector<std::shared_ptr<DataRecord>> AsRecords(const std::vector<std::shared_ptr<T>>& list) {
  // Null records are dropped, so positions can differ from the garage's own list: A, null, B
  // becomes A, B, and B has index 1. Source indices reported by the carousel refer to this
  // shortened list.
  std::vector<std::shared_ptr<DataRecord>> out;
  for (auto& r : list)
    if (r) out.push_back(r);
  return out;
}
}  // namespace

// ------------------------------------------------------------------ cells
bool ItemView::IsUnlocked() const {
  // The cast goes sideways to a property interface that only some record types implement. An empty
  // cell, or a record without that property, counts as locked.
  auto* p = dynamic_cast<IGDEPropertyIsunlcok*>(_data.get());
  return p && p->isunlcok();
}

std::shared_ptr<GDEUnLockItemData> ItemView::UnlockRecord() const {
  auto* p = dynamic_cast<IGDEPropertyUnLockItem*>(_data.get());
  return p ? p->unLockItem() : nullptr;
}

std::string ItemView::UnlockKind() const {
  auto u = UnlockRecord();
  auto t = u ? u->unlockType() : nullptr;
  return t ? t->Key() : std::string();
}

void ItemView::SetData(std::shared_ptr<DataRecord> data) {
  _data = std::move(data);
  RefreshCellView();
}

void ItemView::RefreshCellView() {
  SetLock(!IsUnlocked());
  if (priceText) {
    auto u = UnlockRecord();
    const std::string kind = UnlockKind();
    // A locked CoinAndAd record priced 300 shows "300", a WatchAd one shows "AD", and a negative
    // price shows "0". The text is cleared for unlocked records, because a reused cell would
    // otherwise keep the previous record's price.
    priceText->text(IsUnlocked() || !u ? std::string() : kind == "WatchAd" ? std::string("AD") : std::to_string(std::max(0, u->coin())));
  }
}

void ItemView::SetLock(bool isLock) {
  if (lockObj && lockObj->activeSelf() != isLock) lockObj->SetActive(isLock);
}

void ItemView::ToggleChecked(bool flag) {
  for (auto& f : checkedFlag)
    if (f && f->activeSelf() != flag) f->SetActive(flag);
}

// Passes both positions: dataIndex is this very copy in the repeated strip, number is the record's
// place in the source list, which the carousel reports later.
void ItemView::OnClick_Jump() {
  _numberCache = number;
  if (owner) owner->JumpToDataIndex(dataIndex, _numberCache);
}

void ItemView::OnClick() {
  if (!_data) return;
  engine::Debug::Log(gameObject()->name() + " Data " + _data->Key() + " -> on click" + UnlockKind());
  // Every locked record opens the unlock dialog, "Coin" ones included: the
  // dialog is the only way to pay for an item.
  if (IsUnlocked())
    WatchAdToUnlockItem::CloseInfo();
  else if (UnlockRecord())
    WatchAdToUnlockItem::AddInfo(gameObject(), unlockConfirmStr, UnlockRecord(), "BuyYes", "WatchBuyOk");
  // Runs for locked records too, so observers hear of the choice before anything is bought.
  ChangeData();
}

void ItemView::BuyYes() {
  auto u = UnlockRecord();
  // Checked again here because the dialog's answer arrives later than the click that opened it; a
  // record unlocked in the meantime is not charged twice.
  if (!_data || !u || IsUnlocked()) return;
  if (u->coin() < 0) {
    engine::Debug::LogError(engine::Format("ItemView: \"{0}\" has the price {1} (below 0) in \"{2}\"; it is not sold",
                                           _data->Key(), u->coin(), u->Key()),
                            this);
    return;
  }
  // Stock and balance are both tested before PayMoeny is called, so a refused purchase never
  // reaches the payment. A price of 0 passes the check above and is sold like any other.
  if (!Main::CheckUnlockItemsAvailable(u)) {
    engine::Debug::LogError("ItemView: \"" + _data->Key() + "\" is sold out (\"" + u->Key() + "\")", this);
    return;
  }
  if (!Main::CheckEnoughtMoney(u)) {
    // If the window calls OnClick back, the still locked record opens its unlock dialog again.
    InfoWindowsCtrl::AddInfo(gameObject(), InfoWindowsCtrl::notenoughMoney, "", true, "OnClick", "");
    return;
  }
  Main::PayMoeny(u, true);
  engine::Debug::Log(engine::Format("Garage: \"{0}\" bought for {1} coins", _data->Key(), u->coin()));
  Unlock();
}

// The ad path takes no coins; a repeated answer finds the record unlocked and stops, so the stock
// is not reduced twice.
void ItemView::WatchBuyOk() {
  if (!_data || IsUnlocked()) return;
  Unlock();
}

void ItemView::Unlock() {
  // The flag is set before the refresh below, which reads it to hide the lock and clear the price.
  if (auto* p = dynamic_cast<IGDEPropertyIsunlcok*>(_data.get())) p->isunlcok(true);
  // One unit of the stock: an unlimited stock (-1) stays as it is.
  if (auto u = UnlockRecord(); u && u->goodcount() != -1) Main::SellUnlockItems(u);
  SetLock(false);
  RefreshCellView();
  ChangeData();
  engine::AudioManager::PlaySound("Buy", 1.0f);
}

void ItemView::ChangeData() {
  // An empty name turns the notification off for this cell.
  if (changeDataNofication.empty()) return;
  engine::NotificationCenter::DefaultCenter().PostNotification(this, changeDataNofication);
}

void ItemView::GoShop() {
  if (auto* w = Tavrin::Widget::WidgetManager::Instance())
    w->Push(Tavrin::Widget::WidgetName::ShopPanle, true, false, false, false, true);
}

void CarItemsView::RefreshCellView() {
  if (auto item = std::dynamic_pointer_cast<GDEItemData>(_data); item && view) {
    if (type == GDEItemTypeDataKeys::Paint) {
      // Paints drop any icon override and tint the image with their own colour. The icon branch
      // sets the tint back to white, or an icon would be drawn in a colour left over from earlier.
      view->overrideSprite = Ref<engine::ui::Sprite>();
      view->color(engine::Color(item->paintcolor()));
    } else if (auto* s = SpriteAt("Icon/" + item->icon())) {
      view->overrideSprite = Ref<engine::ui::Sprite>(s);
      view->color(engine::Color(1, 1, 1, 1));
    }
  }
  ItemView::RefreshCellView();
}

void BuyCarItemView::RefreshCellView() {
  if (auto car = std::dynamic_pointer_cast<GDECarData>(_data)) {
    if (view)
      if (auto* s = SpriteAt(iconFolder + car->toshow())) {
        view->overrideSprite = Ref<engine::ui::Sprite>(s);
        view->color(engine::Color(1, 1, 1, 1));
      }
    if (nameText) nameText->text(car->Key());
  }
  ItemView::RefreshCellView();
}

void KelvorItemView::RefreshCellView() {
  if (auto k = std::dynamic_pointer_cast<GDEKelvorData>(_data); k && view)
    if (auto* s = SpriteAt("Icon/" + k->toshow())) view->overrideSprite = Ref<engine::ui::Sprite>(s);
  ItemView::RefreshCellView();
}

// -------------------------------------------------------------- carousel
void ItemViewControl::Start() {
  if (!scroller) {
    engine::Debug::LogError("ItemViewControl \"" + gameObject()->name() + "\": no scroller", this);
    return;
  }
  // The size and the binder have to be in place before LoadData hands the scroller its count.
  // bound_ keeps a repeated Start from adding the drag listener twice, which would handle each
  // swipe twice.
  if (!bound_) {
    bound_ = true;
    scroller->cellSize = CellViewSize;
    scroller->cellBinder = [this](GameObject* cell, int index) { GetCellView(cell, index); };
    scroller->onDragEnd.AddListener([this](int index) { OnScrollerDragEnd(index); });
  }
  LoadData();
}

void ItemViewControl::Init() {
  if (_data.empty()) LoadData();
}

// Length of one copy: 20 entries with 5 copies give 4. It relies on dataNumberMuti being unchanged
// since the last LoadData.
int ItemViewControl::SourceCount() const {
  const int muti = std::max(1, dataNumberMuti);
  return static_cast<int>(_data.size()) / muti;
}

void ItemViewControl::LoadData() {
  _data.clear();
  const int muti = std::max(1, dataNumberMuti);
  for (int k = 0; k < muti; ++k) _data.insert(_data.end(), _sourceDataList.begin(), _sourceDataList.end());
  if (!scroller) return;
  // The strip starts on the middle copy so that it wraps both ways.
  scroller->SetDataCount(GetNumberOfCells(), true);
  if (!_sourceDataList.empty()) {
    // With 4 records and 5 copies the strip has 20 entries and starts at 4 * 2 = 8, the first
    // record of the third copy. No jump is noted here, so loading alone raises no DragEndEvent.
    const int centre = static_cast<int>(_sourceDataList.size()) * (muti / 2);
    scroller->ScrollToIndex(centre, true);
    centerDest_ = 0;
  }
}

// Even without reloadData the first call loads the list, since Init fills an empty one; after that
// only the cells are redrawn.
void ItemViewControl::FreshView(bool reloadData) {
  if (reloadData) LoadData();
  Init();
  if (scroller) scroller->RefreshCells();
}

void ItemViewControl::GetCellView(GameObject* cell, int dataIndex) {
  if (!cell || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return;
  auto* view = cell->GetComponent<ItemView>();
  if (!view) return;
  const int count = SourceCount();
  // Maps a place in the repeated strip back to the source list: with 4 records, entry 9 shows
  // record 1.
  view->number = count > 0 ? dataIndex % count : 0;
  view->dataIndex = dataIndex;
  cell->name("Cell_" + std::to_string(dataIndex) + "_" + std::to_string(view->number));
  view->owner = Ref<ItemViewControl>(this);
  view->garage = garage;
  view->SetData(_data[static_cast<std::size_t>(dataIndex)]);
}

// Steps back from the centre to the first visible cell, wrapping once past the start: with 20
// entries and centerNumber 2, 1 gives 19.
int ItemViewControl::CircleDataIndex(int i) const {
  int v = i - centerNumber;
  if (v < 0) v += GetNumberOfCells();
  return v;
}

void ItemViewControl::SendDragEndEvent(int index) { DragEndEvent.Invoke(index); }

void ItemViewControl::JumpToDataIndex(int dataIndex, int sourceIndex) {
  if (!scroller || dataIndex < 0) return;
  scroller->ScrollToIndex(dataIndex, false);
  // A second jump before the strip rests overwrites this index, so only the last target is
  // reported.
  pendingJump_ = sourceIndex;
}

void ItemViewControl::OnScrollerDragEnd(int dataIndex) {
  const int count = SourceCount();
  if (count <= 0 || dataIndex < 0) return;
  // Only noted here, because the strip may still be sliding when the finger lifts.
  pendingJump_ = dataIndex % count;
}

void ItemViewControl::Update() {
  if (pendingJump_ < 0 || !scroller || scroller->dragging() || scroller->settling()) return;
  const int index = pendingJump_;
  // Cleared before the event is raised: a listener may start a new jump, and clearing afterwards
  // would discard it.
  pendingJump_ = -1;
  centerDest_ = index;
  SendDragEndEvent(index);
}

std::vector<ItemView*> ItemViewControl::VisibleCells() const {
  std::vector<ItemView*> out;
  if (!scroller) return out;
  const int c = scroller->CenterIndex();
  if (c < 0) return out;
  // Positions without a cell are filled with null, so the centre cell is always at centerNumber in
  // a non-empty result. With centre 0 and centerNumber 2, the first two of the five entries are
  // null.
  for (int i = c - centerNumber; i <= c + centerNumber; ++i) {
    GameObject* cell = i >= 0 ? scroller->GetCell(i) : nullptr;
    out.push_back(cell ? cell->GetComponent<ItemView>() : nullptr);
  }
  return out;
}

// Compares keys and not pointers, so two objects with the same key count as one item; empty keys
// match nothing.
bool ItemViewControl::SameKey(const std::shared_ptr<DataRecord>& a, const std::shared_ptr<DataRecord>& b) {
  return a && b && !a->Key().empty() && a->Key() == b->Key();
}

void ItemViewControl::JumpTo(const std::shared_ptr<DataRecord>& item) {
  if (!scroller || !item) return;
  // The copy of the item nearest the centre, visible or not (a list longer
  // than the strip still jumps to an item scrolled out of view).
  const int c = scroller->CenterIndex();
  int best = -1;
  // With 4 records, 5 copies and the centre at 8, record 3 is found at 3, 7, 11, 15 and 19, and 7
  // wins. On a tie the lower index stays, because the comparison is strict.
  for (int i = 0; i < GetNumberOfCells(); ++i)
    if (SameKey(_data[static_cast<std::size_t>(i)], item) && (best < 0 || std::abs(i - c) < std::abs(best - c))) best = i;
  if (best < 0) return;
  const int count = SourceCount();
  JumpToDataIndex(best, count > 0 ? best % count : 0);
  if (GameObject* cell = scroller->GetCell(best))
    if (auto* v = cell->GetComponent<ItemView>()) ToggleCheckedFlag(v);
}

// The index is a position among the visible cells, not in the data. A match is clicked at once, so
// this is more than a test.
bool ItemViewControl::CheckItem(const std::shared_ptr<DataRecord>& item, int index) {
  auto cells = VisibleCells();
  if (index < 0 || index >= static_cast<int>(cells.size()) || !cells[static_cast<std::size_t>(index)]) return false;
  ItemView* v = cells[static_cast<std::size_t>(index)];
  if (!SameKey(v->_data, item)) return false;
  v->OnClick();
  return true;
}

void ItemViewControl::DragEndClick(const std::shared_ptr<DataRecord>& item) {
  const int c = centerNumber;
  const int n = static_cast<int>(VisibleCells().size());
  // Searches outward from the centre: with five cells it tries positions 2, 3 and 1. It stops at
  // the first match, since neighbouring copies of the same record would otherwise be clicked as
  // well.
  for (int i = 0; i <= (n - c) / 2; ++i) {
    if (CheckItem(item, c + i)) return;
    if (i > 0 && CheckItem(item, c - i)) return;
  }
}

// Passing null clears the mark on every visible cell.
void ItemViewControl::ToggleCheckedFlag(ItemView* cell) {
  for (ItemView* v : VisibleCells())
    if (v) v->ToggleChecked(v == cell);
}

void ItemViewControl::JumpComplete() {
  auto cells = VisibleCells();
  const std::string name = scroller ? scroller->gameObject()->name() : gameObject()->name();
  engine::Debug::Log(engine::Format("{0}  Item count {1} --> Time :{2}", name, cells.size(), engine::Time::time()));
  if (!cells.empty()) {
    if (centerNumber < static_cast<int>(cells.size())) ToggleCheckedFlag(cells[static_cast<std::size_t>(centerNumber)]);
    return;
  }
  engine::Debug::Log(engine::Format("{0} Delay Jump Complete{1} -> {2}", name, 0.5f, engine::Time::time()));
  // With no cells yet, tries again after half a second of real time, and repeats until some
  // appear. The carousel is passed as a parameter because a coroutine keeps its parameters,
  // whereas captures would vanish with the temporary lambda.
  StartCoroutine([](ItemViewControl* self) -> engine::Coroutine {
    co_await engine::WaitForSecondsRealtime(0.5f);
    self->JumpComplete();
  }(this));
}

// The source list must be set before the base call, which copies it into the strip. Without a
// garage the strip is emptied.
void BuyCarControl::LoadData() {
  _sourceDataList = garage ? AsRecords(garage->cars) : std::vector<std::shared_ptr<DataRecord>>{};
  ItemViewControl::LoadData();
}
void PaintItemControl::LoadData() {
  _sourceDataList = garage ? AsRecords(garage->GetPainList()) : std::vector<std::shared_ptr<DataRecord>>{};
  ItemViewControl::LoadData();
}
// The list is copied but the records are shared: an unlock shows on the next cell refresh, while
// added or removed entries need another load, such as FreshView(true).
void WheelItemControl::LoadData() {
  _sourceDataList = garage ? AsRecords(garage->GetWheelList()) : std::vector<std::shared_ptr<DataRecord>>{};
  ItemViewControl::LoadData();
}
void VinylsItemControl::LoadData() {
  _sourceDataList = garage ? AsRecords(garage->GetVinyls()) : std::vector<std::shared_ptr<DataRecord>>{};
  ItemViewControl::LoadData();
}
