#pragma once
// The garage's paged machine list: a drag pager (`CarButtonDrag`: the strip
// follows the finger, a flick turns one page, the settled page is sent as a
// message), the list window (`CarListView`: one `CarPreviewButton` per machine,
// in pages; its page message makes that machine the current truck).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Data/GDERecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/EventSystem.h"
#include "ui/Kit/Paging.h"
#include "ui/Widget/Widget.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui
class Garage;
class LevelListMaker;

class CarButtonDrag : public PageSelect,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
  KELVOR_TYPE(CarButtonDrag, PageSelect)

 public:
  bool draging = false;
  float moveScale = 3.0f;
  float moveSpeed = 5.0f;
  float movePageByDragSpeed = 50.0f;
  engine::Ref<engine::RectTransform> rectTransfrom;
  bool moveX = true;
  bool moveY = false;
  bool fixLimit = false;
  float pageDistance = 1280.0f;
  glm::vec2 vec{0.0f};
  glm::vec2 oldAnchoredPosition{0.0f};
  int oldPage = 0;
  float screenScale = 1.0f;
  std::string dragEndMessage = "DragEnd";
  bool sendToAncestors = false;
  glm::vec2 _movePosition{0.0f};

  void Awake() override;
  void Update() override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData&) override {}
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;
  void SendDragEnd();

  // The drag's steps without the event system (pointer movement in pixels).
  void Drag(const glm::vec2& delta, bool dragging);
  void EndDrag();
  void Settle(float dt);
  // The page under an offset from page 0 (halves round to the even page).
  int PageAt(float offset) const;
};

class CarPreviewButton : public engine::Behaviour {
  KELVOR_TYPE(CarPreviewButton, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Image> carView;
  engine::Ref<engine::GameObject> lockObj;
  std::shared_ptr<GDECarData> data;
  engine::Ref<engine::ui::Button> clickButton;
  engine::Ref<Garage> garage;
  int number = 0;
  engine::Ref<engine::ui::Image> choosedImage;

  void Start() override;
  void OnDestroy() override;
  void LoadData(const std::shared_ptr<GDECarData>& car);
  void SetLock(bool on);
  void SetChoosed();
  void SetUnChoosed();
  void SetUnChoosed(const engine::Notification&) { SetUnChoosed(); }
  void OnClick();
  void LoadIcon() {}
};

class CarListView : public Tavrin::Widget::Widget {
  KELVOR_TYPE(CarListView, Tavrin::Widget::Widget)

 public:
  std::vector<std::shared_ptr<GDECarData>> cars;
  engine::Ref<LevelListMaker> carButtonsMaker;
  engine::Ref<CarButtonDrag> carButtonDrag;
  std::vector<engine::Ref<engine::GameObject>> ButtonList;
  engine::Ref<Garage> garage;

  void Awake() override;
  void OnDestroy() override;
  void CreatCarView();
  void FreshButtonState();
  void FreshButtonState(const engine::Notification&) { FreshButtonState(); }
  // The pager's message: the machine of that page becomes the current truck
  // (found in the garage by key: the list may hold fewer machines than the garage).
  void DragEnd(int number);
};
