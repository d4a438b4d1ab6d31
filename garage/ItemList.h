#pragma once
// The garage's quick-buy list: a column of buy buttons, one per item (paint
// swatch or icon, lock mark, coin price), built from a template. A locked
// paint or wheel entry shows the shared coin/video pair (`NewUnlockItem`);
// paying (checked and paid in one call) or a watched video unlocks it, and the
// carousels redraw. Machine entries show a machine and remember the one chosen
// last; they unlock nothing here.
#include <memory>
#include <vector>

#include "core/Data/GDERecords.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class ItemBuyButton;
class NewUnlockItem;

class ItemListCtrl : public engine::Behaviour {
  KELVOR_TYPE(ItemListCtrl, engine::Behaviour)

 public:
  engine::Ref<engine::RectTransform> plane;
  engine::Ref<engine::GameObject> copyobj;
  std::vector<engine::Ref<engine::GameObject>> list;
  glm::vec2 startpos{0.0f};
  glm::vec2 offectDistance{0.0f, -120.0f};
  bool isScroll = false;
  int NowItemIndex = -1;
  bool isFreash = false;
  std::vector<engine::Ref<ItemBuyButton>> itemlist;

  void Start() override;
  void CreatList(const std::vector<std::shared_ptr<GDEItemData>>& items);
  void FreashData(const std::vector<std::shared_ptr<GDEItemData>>& items);
  // Machine entries: each shows its machine (white, the machine's icon, its
  // lock); the machines' records are only read.
  void CreateCarList(const std::vector<std::shared_ptr<GDECarData>>& cars, int index);
  void DefaultOnCilic(int index);
  void DefaultOnCilic(const std::shared_ptr<GDEItemData>& item);
  void CheckSelect(ItemBuyButton* entry);
  void FreashCarData() {}
  void CheckSelectItem() {}
};

class ItemBuyButton : public engine::Behaviour {
  KELVOR_TYPE(ItemBuyButton, engine::Behaviour)

 public:
  enum class ItemType : int { wheel = 0, paint = 1, car = 2 };

  engine::Ref<ItemListCtrl> datalist;
  int nowIndex = 0;
  engine::Ref<engine::ui::Image> SelectImage, paintColor, button, carlock;
  engine::Ref<engine::ui::Text> needmoney;
  std::shared_ptr<GDEItemData> data;
  std::shared_ptr<GDECarData> car;  // a machine entry's machine
  ItemType type = ItemType::paint;
  engine::Ref<NewUnlockItem> buyUnlcokButton;

  void LoadData(const std::shared_ptr<GDEItemData>& ndata);
  void LoadCar(const std::shared_ptr<GDECarData>& machine);
  bool IsUnlocked() const;
  void SetUnLock();
  void SetLock();
  void OnClick(bool isSound);
  void BuyYes();
  void WatchBuyOk();
  void ChangeData();
  void GoShop();
};
