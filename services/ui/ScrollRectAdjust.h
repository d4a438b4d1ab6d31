#pragma once
// A helper on a scroll area: asks for more content when the user keeps the
// content pulled past the end of the list, and fades out a scrollbar a few
// seconds after it was last shown. Its static operations give the content
// size of a list of cells, the range a content can move in, a scroll area's
// axis and the normalised position of a cell (the idle auto-advance uses
// them). Every division guards against an empty or degenerate list.
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"

enum class ScrollAxis : int { Horizontal = 0, Vertical = 1 };

class ScrollRectAdjust : public engine::Behaviour {
  KELVOR_TYPE(ScrollRectAdjust, engine::Behaviour)

 public:
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> scrollRectRectTransform;
  engine::Ref<engine::RectTransform> contentRectTransform;
  bool hasSendEvent = false;
  engine::ui::UIEvent<> requestMoreContensEvent;
  bool inOutRangeState = false;
  float minOutRangeDuration = 0.5f;
  float currentOutRangeRangeTime = 0.0f;
  float minOutRangeOffset = 10.0f;
  glm::vec2 scrollRectSize{0.0f}, contentSize{0.0f}, contentSizeOffset{0.0f};
  glm::vec2 contentHorizontalPositionRange{0.0f}, contentVerticalPositionRange{0.0f};
  glm::vec2 currentContentPosition{0.0f};
  glm::vec2 anchorPositionOffset{0.0f}, pivotPositionOffset{0.0f};
  float autoHideFadeTime = 1.0f;
  float autoHideScrollInterval = 5.0f;
  float autoHideScrollIntervalTimeLeft = 0.0f;
  engine::Ref<engine::ui::CanvasGroup> autoHideScrollbarCanvasGroup;

  void ResetAutoHideTimeLeft() { autoHideScrollIntervalTimeLeft = autoHideScrollInterval; }
  void InvokeRequestMoreContensEvent();
  bool CheckOutRange();
  void CheckAutoHideScrollBar();
  void GetItems();
  void Awake() override { GetItems(); }
  void Update() override;

  static ScrollAxis GetScrollRectDirectionAxis(const engine::ui::ScrollRect* scrollRect);
  static float GetVectorAxisValue(ScrollAxis axis, glm::vec2 v) { return axis == ScrollAxis::Horizontal ? v.x : v.y; }
  static float GetElementSizeValue(ScrollAxis axis, const engine::ui::LayoutElement* preset);
  static void GetPositionRange(glm::vec2& range, float& freeMoveSizeOffset, float& anchorPositionOffset,
                               float& pivotPositionOffset, float scrollRectSizeValue, float contentSizeValue,
                               float contentAnchorMin, float contentAnchorMax, float contentPivot);
  static void GetPositionRange(glm::vec2& range, const engine::RectTransform* scrollRect,
                               const engine::RectTransform* scrollContent, ScrollAxis axis);
  static bool CheckAnchorPositionRange(glm::vec2& range, float& freeMoveSizeOffset, float& anchorPositionOffset,
                                       float& pivotPositionOffset, float currentPosition, float maxOffset,
                                       bool checkMinRange, float scrollRectSizeValue, float contentSizeValue,
                                       float contentAnchorMin, float contentAnchorMax, float contentPivot);
  static float CaculateLayoutSize(int elementCount, engine::ui::LayoutGroup* layoutGroup,
                                  const engine::ui::LayoutElement* layoutElementPreset,
                                  const engine::ui::ScrollRect* scrollRect, float additionLayoutSize);
  static float CaculateLayoutSize(int elementCount, engine::ui::LayoutGroup* layoutGroup,
                                  const engine::ui::LayoutElement* layoutElementPreset, ScrollAxis axis,
                                  engine::RectTransform* contentRect, float additionLayoutSize,
                                  const engine::RectTransform* limitShowAreaRect);
  static float GetMinLayoutSize(int elementCount, glm::vec2 cellSize, engine::ui::GridLayoutGroup* grid,
                                ScrollAxis axis, float additionLayoutSize);
  static float GetMinLayoutSize(int elementCount, float elementSize, float elementSpace, float layoutPadding) {
    return elementCount * elementSize + (elementCount - 1) * elementSpace + layoutPadding;
  }
  // Cells that fit in a line; 0 when a cell has no size.
  static int GetMaxElementCount(float layoutSize, float elementSize, float elementSpace, float layoutPadding);
  static float GetPaddingValue(const engine::ui::LayoutGroup* group, ScrollAxis axis);
  // 0..1; 0 for an empty list or lines of no cells.
  static float CacualteNormalizedPosition(int elementIndex, int totalElementCount, int singleLineElementCount);
};
