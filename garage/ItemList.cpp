/*
 * Builds a row of buy buttons by cloning a template once, then loads later records into the same
 * clones. Each clone knows its index and its list, so a click first moves the list's highlight and
 * then branches on the entry's lock state. A locked wheel or paint entry hands two callbacks to a
 * shared panel: the coin path takes the payment and then joins the video path in WatchBuyOk, which
 * unlocks the record and tells observers. Car entries go no further than recording their index in
 * NowItemIndex.
 */
#include "garage/ItemList.h"

#include "core/Main.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Graphic.h"
#include "garage/Garage.h"
#include "garage/UnlockTypePanel.h"
#include "ui/Dialog/InfoWindowsCtrl.h"
#include "ui/Window/GameWindowInterface.h"

using engine::GameObject;
using engine::Ref;

KELVOR_REGISTER(ItemListCtrl) {
  using T = ItemListCtrl;
  r.Field("plane", &T::plane)
      .Field("copyobj", &T::copyobj)
      .Field("offectDistance", &T::offectDistance)
      .Field("isScroll", &T::isScroll)
      .Field("NowItemIndex", &T::NowItemIndex);
  // DefaultOnCilic is overloaded, so the cast picks the int version for registration.
  r.Method("DefaultOnCilic", static_cast<void (T::*)(int)>(&T::DefaultOnCilic))
      .Method("FreashCarData", &T::FreashCarData)
      .Method("CheckSelectItem", &T::CheckSelectItem);
}
KELVOR_REGISTER(ItemBuyButton) {
  using T = ItemBuyButton;
  r.Field("datalist", &T::datalist)
      .Field("nowIndex", &T::nowIndex)
      .Field("SelectImage", &T::SelectImage)
      .Field("paintColor", &T::paintColor)
      .Field("button", &T::button)
      .Field("carlock", &T::carlock)
      .Field("needmoney", &T::needmoney)
      .Field("type", &T::type)
      .Field("buyUnlcokButton", &T::buyUnlcokButton);
  r.Method("OnClick", &T::OnClick).Method("BuyYes", &T::BuyYes).Method("WatchBuyOk", &T::WatchBuyOk).Method("GoShop",
                                                                                                         &T::GoShop);
}

namespace {
// The constant exists to run the lambda during static initialization, which registers the enum
// names; its value is not read.
[[maybe_unused]] const bool kEnum = [] {
  engine::RegisterEnum<ItemBuyButton::ItemType>("ItemBuyButton.ItemType", {{"wheel", ItemBuyButton::ItemType::wheel},
                                                                          {"paint", ItemBuyButton::ItemType::paint},
                                                                          {"car", ItemBuyButton::ItemType::car}});
  return true;
}();

// Accepts null and skips the call when the object is already in the wanted state.
void SetActive(engine::Component* c, bool on) {
  if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}
}  // namespace

// ------------------------------------------------------------ ItemListCtrl
void ItemListCtrl::Start() {
  if (copyobj && copyobj->activeSelf()) copyobj->SetActive(false);
}

void ItemListCtrl::CreatList(const std::vector<std::shared_ptr<GDEItemData>>& items) {
  // After the first build the clones are kept, and a repeated call becomes a reload instead of a
  // second set of objects.
  if (isFreash) {
    FreashData(items);
    return;
  }
  if (!copyobj || !plane) {
    engine::Debug::LogError("ItemListCtrl: " + gameObject()->name() + " has no entry template or no plane", this);
    return;
  }
  list.clear();
  itemlist.clear();
  engine::RectTransform* tmpl = copyobj->rectTransform();
  // The template's own position is the origin: entry i sits at startpos + i * offectDistance. With
  // startpos (0, 0) and the default step (0, -120), entry 2 lands at (0, -240).
  startpos = tmpl ? tmpl->anchoredPosition() : glm::vec2(0.0f);
  if (isScroll) {
    // The step is negative for a downward list, so its absolute value gives the height: 3 items at
    // the default step make 360.
    plane->sizeDelta(glm::vec2(140.0f, std::abs(offectDistance.y) * static_cast<float>(items.size())));
    if (auto* img = plane->gameObject()->GetComponent<engine::ui::Image>()) img->enabled(false);
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    GameObject* g = engine::Instantiate(copyobj.get(), plane.get(), false);
    if (!g) continue;
    g->transform()->localScale(glm::vec3(1.0f));
    // Start hides the template, and a clone of an inactive object is inactive too, so each clone
    // is switched on explicitly.
    g->SetActive(true);
    g->name("ItemListInfo_[" + std::to_string(i) + "]");
    if (engine::RectTransform* rt = g->rectTransform())
      rt->anchoredPosition(startpos + static_cast<float>(i) * offectDistance);
    list.emplace_back(g);
    if (auto* b = g->GetComponent<ItemBuyButton>()) {
      // OnClick needs both the index and the list reference to report back, so they are set before
      // the entry can be clicked.
      b->nowIndex = static_cast<int>(i);
      b->datalist = Ref<ItemListCtrl>(this);
      itemlist.emplace_back(b);
      b->LoadData(items[i]);
    }
  }
  CheckSelect(nullptr);  // nothing is selected before the first click
  isFreash = true;
}

void ItemListCtrl::FreashData(const std::vector<std::shared_ptr<GDEItemData>>& items) {
  if (items.size() > itemlist.size())
    engine::Debug::LogError("ItemListCtrl: " + std::to_string(items.size()) + " items for " +
                                std::to_string(itemlist.size()) + " entries; the rest are not shown",
                            this);
  // Stops at the shorter of the two sizes. No clones are added here: 5 items for 3 entries load
  // the first 3.
  for (std::size_t i = 0; i < items.size() && i < itemlist.size(); ++i)
    if (ItemBuyButton* b = itemlist[i].get()) b->LoadData(items[i]);
  isFreash = true;
}

void ItemListCtrl::CreateCarList(const std::vector<std::shared_ptr<GDECarData>>& cars, int index) {
  if (isFreash) return;
  // Passes one null record per car, just to get the clones made. LoadData stores the null and
  // returns, and LoadCar then fills each entry.
  CreatList(std::vector<std::shared_ptr<GDEItemData>>(cars.size()));
  for (std::size_t i = 0; i < cars.size() && i < itemlist.size(); ++i)
    if (ItemBuyButton* b = itemlist[i].get()) b->LoadCar(cars[i]);
  // Selecting through OnClick sets the highlight and NowItemIndex just as a real click would.
  DefaultOnCilic(index);
}

void ItemListCtrl::DefaultOnCilic(int index) {
  // An index outside the list is ignored, which also covers the fallback to entry 0 on an empty
  // list.
  if (index < 0 || index >= static_cast<int>(itemlist.size())) return;
  if (ItemBuyButton* b = itemlist[static_cast<std::size_t>(index)].get()) b->OnClick(false);
}

// Compares keys rather than pointers, because ChangeData can replace an entry's record with
// another object of the same key. A null or unmatched item falls back to the first entry.
void ItemListCtrl::DefaultOnCilic(const std::shared_ptr<GDEItemData>& item) {
  for (auto& r : itemlist)
    if (ItemBuyButton* b = r.get(); b && b->data && item && b->data->Key() == item->Key()) {
      b->OnClick(false);
      return;
    }
  DefaultOnCilic(0);
}

// Highlights the given entry and clears the others. Null matches no entry, so it clears the whole
// list.
void ItemListCtrl::CheckSelect(ItemBuyButton* entry) {
  for (auto& r : itemlist)
    if (ItemBuyButton* b = r.get(); b && b->SelectImage) b->SelectImage->enabled(b == entry);
}

// ----------------------------------------------------------- ItemBuyButton
void ItemBuyButton::LoadData(const std::shared_ptr<GDEItemData>& ndata) {
  // A null record is stored, but the entry keeps its present look.
  data = ndata;
  if (!data) return;
  if (IsUnlocked())
    SetUnLock();
  else
    SetLock();
}

void ItemBuyButton::LoadCar(const std::shared_ptr<GDECarData>& machine) {
  car = machine;
  // Must be set before the IsUnlocked calls below, which use the type to choose between car and
  // data.
  type = ItemType::car;
  if (!car) return;
  if (paintColor) {
    paintColor->color(engine::Color(1, 1, 1, 1));
    if (auto* s = UnlockTypePanel::GetIcon("Icon/CarIcons/" + car->toshow())) paintColor->overrideSprite = Ref<engine::ui::Sprite>(s);
  }
  if (button) button->color(IsUnlocked() ? engine::Color(1, 1, 1, 1) : engine::Color(0.5f, 0.5f, 0.5f, 1));
  SetActive(carlock.get(), !IsUnlocked());
  auto u = car->unLockItem();
  if (needmoney) needmoney->text(!IsUnlocked() && u ? std::to_string(u->coin()) : std::string());
}

// An entry without its record counts as locked.
bool ItemBuyButton::IsUnlocked() const {
  if (type == ItemType::car) return car && car->isunlcok();
  return data && data->isunlcok();
}

void ItemBuyButton::SetUnLock() {
  if (paintColor && data) {
    // A paint is a plain swatch, so any earlier sprite is dropped and the record's colour shows.
    // Other types then load their icon and go back to white, since the colour would otherwise tint
    // it.
    paintColor->overrideSprite = Ref<engine::ui::Sprite>();
    paintColor->color(engine::Color(data->paintcolor()));
    if (type != ItemType::paint) {
      if (auto* s = UnlockTypePanel::GetIcon("Icon/" + data->icon())) paintColor->overrideSprite = Ref<engine::ui::Sprite>(s);
      paintColor->color(engine::Color(1, 1, 1, 1));
    }
  }
  if (button) button->color(engine::Color(1, 1, 1, 1));
  SetActive(carlock.get(), false);
  if (needmoney) needmoney->text("");
}

void ItemBuyButton::SetLock() {
  if (paintColor && data) {
    if (type == ItemType::paint) {
      glm::vec4 c = data->paintcolor();
      // A locked swatch is drawn opaque whatever alpha the record holds; SetUnLock uses the
      // record's alpha unchanged.
      c.a = 1.0f;
      paintColor->overrideSprite = Ref<engine::ui::Sprite>();
      paintColor->color(engine::Color(c));
    } else if (auto* s = UnlockTypePanel::GetIcon("Icon/" + data->icon())) {
      paintColor->overrideSprite = Ref<engine::ui::Sprite>(s);
    }
  }
  if (button) button->color(engine::Color(0.5f, 0.5f, 0.5f, 1));
  SetActive(carlock.get(), true);
  // The label has three cases: empty without an unlock record, the price when coins are accepted
  // (a coin value of 500 gives "500"), and "AD" otherwise.
  auto u = data ? data->unLockItem() : nullptr;
  if (needmoney)
    needmoney->text(!u ? std::string() : UnlockTypePanel::CoinUnlockAvailable(u) ? std::to_string(u->coin()) : "AD");
}

void ItemBuyButton::OnClick(bool) {
  // The highlight moves before any check, so locked and empty entries can be selected too.
  if (ItemListCtrl* l = datalist.get()) l->CheckSelect(this);
  if (!data && !car) return;
  if (IsUnlocked()) {
    // A newly chosen car updates the list's index. Everything else goes to ChangeData, which does
    // nothing unless the entry is a paint.
    if (type == ItemType::car && datalist && nowIndex != datalist->NowItemIndex)
      datalist->NowItemIndex = nowIndex;
    else
      ChangeData();
    if (NewUnlockItem* p = buyUnlcokButton.get()) p->HideButton();
    return;
  }
  if (type == ItemType::car) {
    if (datalist) datalist->NowItemIndex = nowIndex;
    return;
  }
  NewUnlockItem* p = buyUnlcokButton.get();
  auto u = data->unLockItem();
  if (!p || !u) return;
  // The panel may run these callbacks later, so they hold a Ref and test it again in case the
  // entry is gone by then.
  Ref<ItemBuyButton> self(this);
  UnlockTypePanel::ToggleOjectActive(p->coinButton, UnlockTypePanel::CoinUnlockAvailable(u));
  p->SetMoneyButton(std::to_string(u->coin()),
                    [self] {
                      if (ItemBuyButton* b = self.get()) b->BuyYes();
                    },
                    [self] {
                      if (ItemBuyButton* b = self.get()) b->WatchBuyOk();
                    });
}

void ItemBuyButton::BuyYes() {
  auto u = data ? data->unLockItem() : nullptr;
  // The unlock test comes before the payment, so a second press on an item already bought takes no
  // more coins.
  if (!u || data->isunlcok() || type == ItemType::car) return;
  // Not for coins ("WatchAd"), no price in the data, or a negative one:
  // nothing is sold (a data fault is logged once).
  if (!UnlockTypePanel::CoinUnlockAvailable(u) || !UnlockTypePanel::HasCoinPrice(u) || u->coin() < 0) return;
  // This call both checks and takes the money. On failure the dialog opens and the item stays
  // locked.
  if (!Main::TryPayMoney(u->coin(), true)) {
    InfoWindowsCtrl::AddInfo(gameObject(), InfoWindowsCtrl::notenoughMoney, "", true, "", "");
    return;
  }
  WatchBuyOk();
}

void ItemBuyButton::WatchBuyOk() {
  // The video callback arrives here directly, without passing BuyYes, so the guards are repeated.
  // A second call for the same item ends here, with no sound or notification.
  if (!data || data->isunlcok() || type == ItemType::car) return;
  // Set before the notification goes out, so observers that read this record already find it
  // unlocked.
  data->isunlcok(true);
  SetUnLock();
  ChangeData();
  if (NewUnlockItem* p = buyUnlcokButton.get()) p->HideButton();
  engine::AudioManager::PlaySound("Buy", 1.0f);
  // The carousels show the unlock at once.
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "FreashPage");
}

void ItemBuyButton::ChangeData() {
  if (type != ItemType::paint || !data) return;
  // Looks the paint up again by key and keeps the record it has when the lookup finds nothing.
  if (auto fresh = Main::Sington()->TryGetCustom<GDEItemData>(data->Key())) data = fresh;
}

void ItemBuyButton::GoShop() { GameWindowInterface::OpenWindow(GameWindow::Shop, false); }
