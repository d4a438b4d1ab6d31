/*
 * Pages a strip of machine buttons and keeps the garage's current machine in step with it.
 * CarListView makes one button per entry of cars and gives the pager its page count. Pointer
 * events move the strip, and the end of a drag sends the page number by message to DragEnd, which
 * selects that machine; a click on a button selects its machine directly. Between drags Update
 * eases the strip towards nowPage. Messages and notifications find their methods by name, so the
 * registrations must match those strings.
 */
#include "garage/CarList.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioManager.h"
#include "engine/core/Reflection.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "garage/RewardResponses.h"
#include "garage/Garage.h"
#include "ui/Kit/LevelList.h"

using engine::Ref;

KELVOR_REGISTER(CarButtonDrag) {
  r.Field("moveScale", &CarButtonDrag::moveScale)
      .Field("moveSpeed", &CarButtonDrag::moveSpeed)
      .Field("movePageByDragSpeed", &CarButtonDrag::movePageByDragSpeed)
      .Field("rectTransfrom", &CarButtonDrag::rectTransfrom)
      .Field("moveX", &CarButtonDrag::moveX)
      .Field("moveY", &CarButtonDrag::moveY)
      .Field("fixLimit", &CarButtonDrag::fixLimit)
      .Field("pageDistance", &CarButtonDrag::pageDistance)
      .Field("dragEndMessage", &CarButtonDrag::dragEndMessage)
      .Field("sendToAncestors", &CarButtonDrag::sendToAncestors);
  r.Method("SendDragEnd", &CarButtonDrag::SendDragEnd);
}
KELVOR_REGISTER(CarPreviewButton) {
  r.Field("carView", &CarPreviewButton::carView)
      .Field("lockObj", &CarPreviewButton::lockObj)
      .Field("clickButton", &CarPreviewButton::clickButton)
      .Field("garage", &CarPreviewButton::garage)
      .Field("number", &CarPreviewButton::number)
      .Field("choosedImage", &CarPreviewButton::choosedImage);
  // SetUnChoosed has two overloads, so the cast picks the one that takes a Notification.
  r.Method("OnClick", &CarPreviewButton::OnClick)
      .Method("SetUnChoosed", static_cast<void (CarPreviewButton::*)(const engine::Notification&)>(&CarPreviewButton::SetUnChoosed));
}
KELVOR_REGISTER(CarListView) {
  r.Field("carButtonsMaker", &CarListView::carButtonsMaker).Field("carButtonDrag", &CarListView::carButtonDrag);
  r.Method("DragEnd", &CarListView::DragEnd)
      .Method("FreshButtonState", static_cast<void (CarListView::*)(const engine::Notification&)>(&CarListView::FreshButtonState));
}

// ------------------------------------------------------------------ pager
void CarButtonDrag::Awake() {
  const int w = engine::Screen::width();
  // Converts pointer pixels to a layout 800 units wide: a 1600 pixel screen gives 0.5. With
  // moveScale 3, a 10 pixel drag then moves the strip 15 units.
  screenScale = w > 0 ? 800.0f / static_cast<float>(w) : 1.0f;
  // This position counts as page 0 for all later offsets, so the strip must stand there when Awake
  // runs.
  if (rectTransfrom) oldAnchoredPosition = rectTransfrom->anchoredPosition();
}

int CarButtonDrag::PageAt(float offset) const {
  // Later pages lie at negative offsets. With pageDistance 1280, an offset of -1920 is 1.5 pages
  // and gives page 2, while -3200 is 2.5 and also gives page 2. The clamp below keeps the result
  // at 0 when there are no pages.
  const float pages = pageDistance != 0.0f ? -offset / pageDistance : 0.0f;
  const int p = static_cast<int>(std::nearbyint(pages));  // halves to the even page
  return std::clamp(p, 0, std::max(0, maxPage - 1));
}

void CarButtonDrag::OnPointerDown(engine::ui::PointerEventData&) { oldPage = nowPage; }

void CarButtonDrag::Drag(const glm::vec2& delta, bool dragging) {
  if (!rectTransfrom) return;
  glm::vec2 pos = rectTransfrom->anchoredPosition();
  _movePosition = pos - oldAnchoredPosition;
  nowPage = PageAt(moveX ? _movePosition.x : _movePosition.y + pageDistance / 2.0f);
  if (moveX)
    pos.x += screenScale * moveScale * delta.x;
  else if (moveY)
    pos.y += screenScale * moveScale * delta.y;
  if (fixLimit) {
    float& o = moveX ? pos.x : pos.y;
    const float base = moveX ? oldAnchoredPosition.x : oldAnchoredPosition.y;
    // With four pages of 1280 the offset stays between -3840 and 0. pageDistance must not be
    // negative here, because clamp needs its lower bound first.
    o = std::clamp(o - base, -pageDistance * static_cast<float>(std::max(0, maxPage - 1)), 0.0f) + base;
  }
  rectTransfrom->anchoredPosition(pos);
  draging = dragging;
  vec = delta;
}

void CarButtonDrag::OnDrag(engine::ui::PointerEventData& e) { Drag(e.delta, true); }

void CarButtonDrag::EndDrag() {
  draging = false;
  // A flick counts only if the drag itself has not changed the page, so one gesture does not add a
  // page on top. vec is the last raw pointer movement: from page 2, an x of -60 passes the limit
  // of 50 and gives page 3.
  if (nowPage == oldPage) {
    if (vec.x > movePageByDragSpeed) nowPage -= 1;
    if (vec.x < -movePageByDragSpeed) nowPage += 1;
    nowPage = std::clamp(nowPage, 0, std::max(0, maxPage - 1));
  }
  SendDragEnd();
}

void CarButtonDrag::OnEndDrag(engine::ui::PointerEventData&) { EndDrag(); }

void CarButtonDrag::SendDragEnd() {
  if (sendToAncestors)
    gameObject()->SendMessageUpwards(dragEndMessage, engine::MethodArg(nowPage));
  else
    gameObject()->SendMessage(dragEndMessage, engine::MethodArg(nowPage));
}

void CarButtonDrag::Settle(float dt) {
  if (draging || !rectTransfrom) return;
  // Covers a share of the remaining way each frame: moveSpeed 5 and dt 0.02 give a tenth. The cap
  // of 1 keeps a long frame from overshooting the page.
  const float t = std::min(1.0f, std::max(0.0f, moveSpeed * dt));
  glm::vec2 pos = rectTransfrom->anchoredPosition();
  const glm::vec2 target(oldAnchoredPosition.x - pageDistance * static_cast<float>(nowPage), oldAnchoredPosition.y);
  rectTransfrom->anchoredPosition(pos + (target - pos) * t);
}

void CarButtonDrag::Update() { Settle(engine::Time::deltaTime()); }

// ------------------------------------------------------------- buttons
void CarPreviewButton::Start() { engine::NotificationCenter::DefaultCenter().AddObserver(this, "SetUnChoosed"); }
void CarPreviewButton::OnDestroy() { engine::NotificationCenter::DefaultCenter().RemoveObserver(this); }

void CarPreviewButton::LoadData(const std::shared_ptr<GDECarData>& car) {
  data = car;
  // A null car shows no lock, and OnClick then leaves the garage alone.
  SetLock(car && !car->isunlcok());
}
void CarPreviewButton::SetLock(bool on) {
  if (lockObj && lockObj->activeSelf() != on) lockObj->SetActive(on);
}
void CarPreviewButton::SetChoosed() {
  if (choosedImage) choosedImage->enabled(true);
}
void CarPreviewButton::SetUnChoosed() {
  if (choosedImage) choosedImage->enabled(false);
}

void CarPreviewButton::OnClick() {
  SetChoosed();
  engine::AudioManager::PlaySound("Menu_Click01", 1.0f);
  Garage* g = garage ? garage.get() : Garage::single.get();
  if (g && data) {
    // The machine by key: the button's own place may differ from the garage's list.
    for (std::size_t i = 0; i < g->cars.size(); ++i)
      if (g->cars[i]->Key() == data->Key()) g->nowCar = static_cast<int>(i);
    g->FreashPage();
  }
  if (data && !data->isunlcok())
    if (UnlockAnimate* u = engine::FindObjectOfType<UnlockAnimate>()) u->shake();
  engine::NotificationCenter::DefaultCenter().PostNotification(this, "SetUnChoosed");
  // This button observes SetUnChoosed too, so the post clears its own mark as well; it has to be
  // set again afterwards.
  SetChoosed();
}

// ---------------------------------------------------------------- list
void CarListView::Awake() {
  Tavrin::Widget::Widget::Awake();
  garage = Garage::single;
  // A list filled beforehand is kept. Otherwise Garage::single must already be set, or no buttons
  // are made.
  if (cars.empty() && garage) cars = garage->cars;
  CreatCarView();
  if (carButtonDrag) carButtonDrag->maxPage = std::max(1, static_cast<int>(cars.size()));
  engine::NotificationCenter::DefaultCenter().AddObserver(this, "FreshButtonState");
}

void CarListView::OnDestroy() {
  engine::NotificationCenter::DefaultCenter().RemoveObserver(this);
  DestroyWidget();
}

void CarListView::CreatCarView() {
  ButtonList.clear();
  if (!carButtonsMaker || cars.empty()) return;  // no machines: no pages, nothing to lay out
  const auto& made = carButtonsMaker->MakeList(static_cast<int>(cars.size()));
  for (std::size_t i = 0; i < made.size() && i < cars.size(); ++i) {
    // Null entries are kept too, so that an index means the same machine in ButtonList and in
    // cars; FreshButtonState relies on that.
    ButtonList.push_back(made[i]);
    if (auto* b = made[i] ? made[i]->GetComponent<CarPreviewButton>() : nullptr) {
      b->number = static_cast<int>(i);
      b->LoadData(cars[i]);
    }
  }
}

void CarListView::FreshButtonState() {
  for (std::size_t i = 0; i < ButtonList.size() && i < cars.size(); ++i)
    if (auto* b = ButtonList[i] ? ButtonList[i]->GetComponent<CarPreviewButton>() : nullptr) b->LoadData(cars[i]);
}

void CarListView::DragEnd(int number) {
  engine::AudioManager::PlaySound("Menu_Click01", 1.0f);
  Garage* g = garage ? garage.get() : Garage::single.get();
  // maxPage is at least 1, so an empty list can still report page 0, which is rejected here.
  if (!g || number < 0 || number >= static_cast<int>(cars.size())) return;
  const std::string key = cars[static_cast<std::size_t>(number)]->Key();
  for (std::size_t i = 0; i < g->cars.size(); ++i)
    if (g->cars[i]->Key() == key) g->nowCar = static_cast<int>(i);
  if (!cars[static_cast<std::size_t>(number)]->isunlcok())
    if (UnlockAnimate* u = engine::FindObjectOfType<UnlockAnimate>()) u->shake();
}
