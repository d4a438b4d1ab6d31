#pragma once
// The garage's carousels: endless strips of cells over the recycling scroller
// (engine/ui/RecyclingScroller.h). The data holds `dataNumberMuti` copies of
// the source list so that the strip wraps; a swipe snaps a cell to the centre
// and a tap slides the tapped cell there; either way the carousel raises
// DragEndEvent with the source index now at the centre, the garage turns it
// into the record of that index and clicks the cell of that record nearest the
// centre, and the cell posts its change notification ("ChangeColor", ...).
//
// A locked record opens the unlock dialog (WatchAdToUnlockItem) whatever its
// unlock kind; the dialog's coin answer is BuyYes, its ad answer WatchBuyOk.
#include <memory>
#include <string>
#include <vector>

#include "core/Data/DataRecord.h"
#include "core/Data/GDEDataKeys.h"
#include "core/Data/GDERecords.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {
class Image;
class RecyclingScroller;
class Text;
}  // namespace engine::ui
class Garage;
class ItemViewControl;

// One cell: the record it shows, its lock mark, its selection marks, the
// choice and the unlock answers.
class ItemView : public engine::Behaviour {
  KELVOR_TYPE(ItemView, engine::Behaviour)

 public:
  std::shared_ptr<DataRecord> _data;
  engine::Ref<engine::ui::Image> view;
  engine::Ref<engine::GameObject> lockObj;
  engine::Ref<Garage> garage;
  int number = 0;
  std::vector<engine::Ref<engine::GameObject>> checkedFlag;
  std::string unlockConfirmStr = "Do you wanna unlock this tyre?";
  std::string changeDataNofication = "ChangeWheel";
  int _numberCache = 0;
  // The price of a locked record (optional).
  engine::Ref<engine::ui::Text> priceText;
  // Set by the carousel.
  engine::Ref<ItemViewControl> owner;
  int dataIndex = -1;

  void SetData(std::shared_ptr<DataRecord> data);
  virtual void RefreshCellView();
  virtual void ToggleChecked(bool flag);
  void SetLock(bool isLock);
  void OnClick_Jump();
  void OnClick();
  void BuyYes();
  void WatchBuyOk();
  void ChangeData();
  void GoShop();

  bool IsUnlocked() const;
  std::shared_ptr<GDEUnLockItemData> UnlockRecord() const;
  // The unlock kind's key ("Coin", "WatchAd", "CoinAndAd"), empty without one.
  std::string UnlockKind() const;

 private:
  void Unlock();
};

// A paint, wheel or vinyl cell: paints draw their colour, the others their icon.
class CarItemsView : public ItemView {
  KELVOR_TYPE(CarItemsView, ItemView)

 public:
  GDEItemTypeDataKeys type = GDEItemTypeDataKeys::Paint;
  void RefreshCellView() override;
};

// A truck cell: the machine's icon "Icon/CarIcons/" + toshow.
class BuyCarItemView : public ItemView {
  KELVOR_TYPE(BuyCarItemView, ItemView)

 public:
  std::string iconFolder = "Icon/CarIcons/";
  engine::Ref<engine::ui::Text> nameText;  // optional
  void RefreshCellView() override;
};

// A garbage-truck variant cell (schema "Kelvor"); the garage does not use it.
class KelvorItemView : public ItemView {
  KELVOR_TYPE(KelvorItemView, ItemView)

 public:
  void RefreshCellView() override;
};

// The carousel: feeds the scroller, finds cells by record, keeps the marks.
class ItemViewControl : public engine::Behaviour {
  KELVOR_TYPE(ItemViewControl, engine::Behaviour)

 public:
  std::vector<std::shared_ptr<DataRecord>> _data;
  std::vector<std::shared_ptr<DataRecord>> _sourceDataList;
  engine::Ref<engine::ui::RecyclingScroller> scroller;
  engine::Ref<Garage> garage;
  float CellViewSize = 113.0f;
  int centerNumber = 2;    // the centre, counted from the first visible cell
  int dataNumberMuti = 5;  // copies of the source list in the data
  // Raised with a source index when the strip has settled on a cell.
  engine::ui::UIEvent<int> DragEndEvent;

  // ---- the scroller's data source
  int GetNumberOfCells() const { return static_cast<int>(_data.size()); }
  float GetCellViewSize(int) const { return CellViewSize; }
  void GetCellView(engine::GameObject* cell, int dataIndex);

  void Start() override;
  void Update() override;
  void Init();
  virtual void LoadData();
  void FreshView(bool reloadData);

  // ---- the wrap
  int SourceCount() const;
  int centerDestNumber() const { return centerDest_; }
  int CircleDataIndex(int i) const;
  void SendDragEndEvent(int index);
  // Slides a data index to the centre; DragEndEvent follows when it rests.
  void JumpToDataIndex(int dataIndex, int sourceIndex);

  // ---- cells
  // The cells around the centre in display order: 2 x centerNumber + 1 of
  // them (fewer near the ends of the data).
  std::vector<ItemView*> VisibleCells() const;
  void JumpTo(const std::shared_ptr<DataRecord>& item);
  void DragEndClick(const std::shared_ptr<DataRecord>& item);
  bool CheckItem(const std::shared_ptr<DataRecord>& item, int index);
  void ToggleCheckedFlag(ItemView* cell);
  void JumpComplete();

 protected:
  // Clamps out-of-range items; nullptr keys never match.
  static bool SameKey(const std::shared_ptr<DataRecord>& a, const std::shared_ptr<DataRecord>& b);

 private:
  void OnScrollerDragEnd(int dataIndex);
  int centerDest_ = 0;
  int pendingJump_ = -1;  // source index to report once the slide rests
  bool bound_ = false;
};

class BuyCarControl : public ItemViewControl {
  KELVOR_TYPE(BuyCarControl, ItemViewControl)

 public:
  void LoadData() override;
};
class PaintItemControl : public ItemViewControl {
  KELVOR_TYPE(PaintItemControl, ItemViewControl)

 public:
  void LoadData() override;
};
class WheelItemControl : public ItemViewControl {
  KELVOR_TYPE(WheelItemControl, ItemViewControl)

 public:
  void LoadData() override;
};
class VinylsItemControl : public ItemViewControl {
  KELVOR_TYPE(VinylsItemControl, ItemViewControl)

 public:
  void LoadData() override;
};
class KelvorItemControl : public ItemViewControl {
  KELVOR_TYPE(KelvorItemControl, ItemViewControl)

 public:
  void LoadData() override {}
};
