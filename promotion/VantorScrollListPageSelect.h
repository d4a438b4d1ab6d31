#pragma once
// Paging of a promotion scroll view. VantorScrollListPageSelect snaps the
// content to whole pages after a drag, turns a short quick swipe into a
// one-page step, and lets other code step or jump between pages; the page
// count follows the games of an attached card list. VantorScrollListPagePoint
// shows one dot per page with the current one highlighted, and
// VantorScrollListPagePointArea shows a sliding window of a few dots with
// arrows that tell that more dots lie beyond.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"
#include "services/ui/EmptyTouchAutoActionDeal.h"

namespace VantorSystem {

class VantorScrollList;

class VantorScrollListPageSelect : public engine::Behaviour,
                                   public engine::ui::IDragHandler,
                                   public engine::ui::IEndDragHandler,
                                   public AutoAdvancePager {
  KELVOR_TYPE(VantorScrollListPageSelect, engine::Behaviour)

 public:
  engine::ui::UIEvent<> pageChangeEvent;
  engine::Ref<VantorScrollList> scrollList;
  engine::Ref<engine::ui::ScrollRect> _scrollRect;
  int pageElementCount = 1;
  int _nowPage = 0;
  int _maxPage = 5;
  float pageOffset = 100.0f;
  bool dragging = false;
  bool _inSnapingPosition = false;
  float forceLinerMoveTime = -1.0f;
  float smoothTime = 0.2f;
  float velocity = 0.0f;
  float moveOffset = 0.0f;
  int moveOffsetPageDirection = 1;
  int moveOffsetValueDirection = 1;
  float oldPagePosition = 0.0f;
  float quickPageStepDuration = 0.25f;
  float quickPageStepMinOffset = 30.0f;
  float nowPointDownTime = 0.0f;
  int oldPage = 0;
  bool inited = false;
  float initOffset = 0.0f;
  float oldValue = 0.0f;
  float tempTargetValue = 0.0f;
  float _nowValue = 0.0f;

  // The card list's scroll view whenever a list is attached.
  engine::ui::ScrollRect* scrollRect() const;
  bool inSnapingPosition() const { return _inSnapingPosition; }

  void SetAndClampNowPageIndex(int page) { SetAndClampNowPageIndex(page, false); }
  void SetAndClampNowPageIndex(int page, bool withoutTween);
  void PageStep(int step) { PageStep(step, false); }
  void PageStep(int step, bool withoutTween) { SetAndClampNowPageIndex(nowPage() + step, withoutTween); }
  int nowPage() const { return _nowPage; }
  void nowPage(int value);
  // The idle auto-advance steps the pages.
  int PagerNowPage() const override { return nowPage(); }
  int PagerMaxPage() const override { return maxPage(); }
  void PagerStep(int step) override { PageStep(step); }
  void PagerSetPage(int page) override { SetAndClampNowPageIndex(page); }
  int maxPage() const { return _maxPage; }
  void maxPage(int value);
  void SetMaxPage(int total);
  void SetMaxPage(int total, int countPerPage);
  void CheckAndSetMaxPage();
  int GetElementPageIndex(int element) const;
  float PageValue(int page) const { return pageOffset * page; }
  float NowPageValue() const { return pageOffset * _nowPage; }
  int GetPageOffset(float distance) const;
  float GetMoveOffset() const { return ContentPosition() - oldPagePosition; }
  static float GetNearstTargetValue(float current, float target) { return target; }
  float nowValue();
  void nowValue(float value);
  void FixToPagePosition();
  void TriggerPageChangeEvent() { pageChangeEvent.Invoke(); }
  void Init();

  // The component of a position along the scroll axis.
  static float GetValue(glm::vec2 position, const engine::ui::ScrollRect* scrollRect);
  static void SetValue(glm::vec2& position, const engine::ui::ScrollRect* scrollRect, float value);

  void Start() override { Init(); }
  void Update() override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

  // The drag steps (also for code that moves the content itself).
  void BeginDragging();
  void EndDragging();

 private:
  float ContentPosition() const;
  void SetContentPosition(float position);
};

class VantorScrollListPagePoint : public engine::Behaviour {
  KELVOR_TYPE(VantorScrollListPagePoint, engine::Behaviour)

 public:
  engine::Ref<VantorScrollListPageSelect> scrollPageSelect;
  bool alwayFreshPointState = false;
  bool spriteChangeState = true;
  bool useNativeSize = true;
  engine::Ref<engine::ui::Sprite> spriteOn, spriteOff;
  bool colorChangeState = false;
  engine::Color colorOn = engine::Color::white();
  engine::Color colorOff = engine::Color::white();
  bool setPointPosiiton = true;
  bool alwaySetPointPosition = false;
  glm::vec2 pointInitPosition{0.0f};
  glm::vec2 pointOffset{50.0f, 0.0f};
  // Nine anchors row by row: 0 upper left ... 4 middle centre ... 8 lower right.
  int positionAlignment = 4;
  engine::Ref<engine::ui::Image> pointPrefab;
  engine::Ref<engine::RectTransform> pointParent;
  std::vector<engine::Ref<engine::ui::Image>> pointList;
  int prePointCount = -1;

  int nowPageIndex() const;
  int pageCount() const;
  void FreshPointIndex() { FreshPointIndex(false); }
  void FreshPointIndex(bool ignorePreState);
  void CheckPointCount(bool ignorePreState);
  void SetPointState(engine::ui::Image* point, bool on, bool ignorePreState);
  void FreshPositions();
  static void MakePoints(std::vector<engine::Ref<engine::ui::Image>>& list, engine::ui::Image* prefab,
                         engine::Transform* parent, int count);

  void Start() override;
  void Update() override;
};

class VantorScrollListPagePointArea : public engine::Behaviour {
  KELVOR_TYPE(VantorScrollListPagePointArea, engine::Behaviour)

 public:
  enum class AxisDirection : int { Horizontal = 0, Vertical = 1 };
  int displayCount = 6;
  engine::Ref<engine::GameObject> minArrowFlag, maxArrowFlag;
  engine::Ref<engine::Transform> minHidePoint, maxHidePoint;
  engine::Ref<VantorScrollListPagePoint> pagePoint;
  engine::Ref<engine::RectTransform> pageRect;
  AxisDirection axisDirection = AxisDirection::Horizontal;
  float pointOffset = 50.0f;
  float maxOffset = 0.0f;
  float localOffset = 0.0f;
  int countOffset = 0;
  float minLocalPosition = 0.0f, maxLocalPosition = 0.0f;
  glm::vec3 minPosition{0.0f}, maxPosition{0.0f};

  void InitPointRange();
  void FreshPointState();
  static void ToggleItem(engine::GameObject* item, bool on);

  void Start() override { InitPointRange(); }
  void Update() override { FreshPointState(); }
};

}  // namespace VantorSystem
