/*
 * Passes paging state through plain public fields. SelectType1 inherits nowPage and maxPage from
 * PageSelect, and the label and the dots hold a reference to the pager instead of being notified
 * by it. PageNumber needs a SelectType1, while DotsControl accepts any PageSelect.
 */
#pragma once
// Paging of a wide panel: the page state (PageSelect), a drag pager that
// moves a content rectangle with the finger and eases it onto a page
// (SelectType1), a page number with left and right buttons (PageNumber) and
// one dot per page (DotsControl). Pages count from 0.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

class PageSelect : public engine::Behaviour {
  KELVOR_TYPE(PageSelect, engine::Behaviour)

 public:
  int nowPage = 0;
  // A count, not the last index: with 5, pages run from 0 to 4.
  int maxPage = 5;
};

class SelectType1 : public PageSelect,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IEndDragHandler {
  KELVOR_TYPE(SelectType1, PageSelect)

 public:
  bool draging = false;
  float moveScale = 3.0f;
  float moveSpeed = 5.0f;
  float movePageByDragSpeed = 50.0f;
  engine::Ref<engine::RectTransform> rectTransfrom;
  bool moveX = true;
  bool moveY = false;
  bool fixLimit = false;
  // Distance between neighbouring pages, in the units of anchoredPosition; 0 makes PageAt answer
  // page 0.
  float pageDistance = 1280.0f;
  // Pointer delta of the last counted drag event, unscaled; OnEndDrag judges the flick by it.
  glm::vec2 vec{0.0f};
  glm::vec2 oldPosition{0.0f};
  // Position of the content on page 0, taken in Awake.
  glm::vec2 oldAnchoredPosition{0.0f};
  // Page at pointer down, which OnEndDrag compares with nowPage to see whether the drag already
  // turned it.
  int oldPage = 0;
  float screenScale = 1.0f;

  void Awake() override;
  void Update() override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

 private:
  int ClampPage(int page) const;
  int PageAt(float offset) const;
};

class PageNumber : public engine::Behaviour {
  KELVOR_TYPE(PageNumber, engine::Behaviour)

 public:
  int nowPageNum = 0;
  int maxPageNum = 0;
  engine::Ref<engine::ui::Text> nowPageText;
  engine::Ref<engine::ui::Text> maxPageText;
  engine::Ref<engine::ui::Button> leftButton;
  engine::Ref<engine::ui::Button> rightButton;
  engine::Ref<SelectType1> pageselect;

  void Init();
  void FreshPage();
  void LeftButtonClicked();
  void RightButtonClicked();

 private:
  // 0 stands for no listener, so Init skips the removal.
  int leftListener_ = 0, rightListener_ = 0;
  engine::Ref<engine::ui::Button> hookedLeft_, hookedRight_;
};

class DotsControl : public engine::Behaviour {
  KELVOR_TYPE(DotsControl, engine::Behaviour)

 public:
  engine::Ref<PageSelect> pageSelect;
  // Last page drawn, not wrapped to the dot count.
  int oldIndex = 0;
  engine::Ref<engine::ui::Sprite> lightDotSprite;
  engine::Ref<engine::ui::Sprite> darkDotSprite;
  std::vector<engine::Ref<engine::ui::Image>> dots;

  void Start() override;
  void Update() override;
  void InitDots(int targetIndex);
  void FreshLightDots(int targetIndex);
};
