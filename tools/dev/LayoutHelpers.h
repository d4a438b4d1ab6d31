#pragma once
// Layout and transform helpers: moving an object without moving its children,
// laying children out on a grid, lifting a mesh onto the ground, snapping
// position, rotation and scale to units, reading a UI element's layout values
// and re-anchoring it onto its own pivot, storing a world pose, and a fraction
// reducer. The grid, the UI value reader and the fraction reducer also run
// once a frame; the other operations run by hand (registered methods).
#include "engine/core/GameObject.h"

class AnchorLocalPosition : public engine::Behaviour {
  KELVOR_TYPE(AnchorLocalPosition, engine::Behaviour)
 public:
  glm::vec3 anchorValue{1.0f};
  glm::vec3 targetPosition{0.0f};
  void Reset() { targetPosition = transform()->localPosition(); }
  void SetToAnchorPositionWithoutChangeChildren();
  void SetToTargetPositionWithoutChangeChildren();
};

class AnchorPositionToParent : public engine::Behaviour {
  KELVOR_TYPE(AnchorPositionToParent, engine::Behaviour)
 public:
  void AnchorLocalPositionToZero();
};

class GridSetPosition : public engine::Behaviour {
  KELVOR_TYPE(GridSetPosition, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> targetRoot;
  glm::vec3 startPosition{0.0f};
  glm::vec3 offset{10.0f, 0.0f, 10.0f};
  int columnCount = 5;
  int rowCount = 5;
  glm::vec3 oldStartPosition{0.0f}, oldOffset{0.0f};
  int oldcolumnCount = 0, oldRowCount = 5;
  bool ignoreHeight = false;
  bool executeInEditModeFlag = false;
  int activeCount = 0;

  void Reset() { targetRoot = transform(); }
  void Update() override;
  bool CheckNeedSortPosition() const;
  // Lays the active children out; column and row counts below 1 count as 1.
  void SortPosition();
  static int GetActiveCount(const engine::Transform* root);
};

class PivotBottomOffset : public engine::Behaviour {
  KELVOR_TYPE(PivotBottomOffset, engine::Behaviour)
 public:
  float offset = 0.0f;
  float lowest = 0.0f;
  // Logged, nothing changed, without a mesh filter with a mesh.
  void CaculateOffset();
  void MoveOffset() { MoveTargetOffset(offset); }
  void MoveLower() { MoveTargetOffset(lowest); }
  // Puts the origin at world height -lowest (for an unturned, unscaled object its
  // lowest vertex then sits at 0).
  void SetGroudPosition() { MoveTargetOffset(-transform()->position().y - lowest); }
  void MoveTargetOffset(float targetOffset);
};

class SnapTransformValue : public engine::Behaviour {
  KELVOR_TYPE(SnapTransformValue, engine::Behaviour)
 public:
  glm::vec3 localPositionSnapUnit{0.0f}, localRotationSnapUnit{0.0f}, localScaleSnapUnit{0.0f};
  void SnapValue();
  void SnapLocalPosition();
  void SnapLocalRotaiton();
  void SnapLocalScale();
  static glm::vec3 snapVector3(const glm::vec3& value, const glm::vec3& unit);
  static float snapFloat(float value, float unit);
};

class RectTransformInfoViewer : public engine::Behaviour {
  KELVOR_TYPE(RectTransformInfoViewer, engine::Behaviour)
 public:
  struct RectValueInfo {
    glm::vec2 anchoredPosition{0.0f};
    glm::vec3 anchoredPosition3D{0.0f};
    glm::vec2 anchorMax{0.0f}, anchorMin{0.0f}, offsetMax{0.0f}, offsetMin{0.0f}, pivot{0.0f};
    engine::Rect rect;
    glm::vec2 rectSize{0.0f}, sizeDelta{0.0f}, inParentAnchor{0.0f};
    void GetValueInfo(const engine::RectTransform* target);
  };
  engine::Ref<engine::RectTransform> targetRect;
  RectValueInfo valueInfo;

  void Reset() { targetRect = dynamic_cast<engine::RectTransform*>(transform()); }
  void Update() override;
  void SetHorizontalToParentAnchor() { SetToParentAnchorByAxis(targetRect.get(), valueInfo.inParentAnchor, 0); }
  void SetVerticalToParentAnchor() { SetToParentAnchorByAxis(targetRect.get(), valueInfo.inParentAnchor, 1); }
  void SetAllAnchorToParentAnchor() { SetToParentAnchorBothAxis(targetRect.get(), valueInfo.inParentAnchor); }
  static void SetToParentAnchorByAxis(engine::RectTransform* rect, const glm::vec2& inParentAnchor, int axis);
  static void SetToParentAnchorBothAxis(engine::RectTransform* rect, const glm::vec2& inParentAnchor);
  static glm::vec2 CaculateInParentAnchor(const engine::RectTransform* rect);
  static float CaculateAnchorPosition(float currentPosition, float parentSizeValue, float contentAnchorMin,
                                      float contentAnchorMax, float contentPivot);
};

struct TransformInfo {
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  void SaveInfo(const engine::Transform* t);
  void LoadInfo(engine::Transform* t) const;
};

class ModNumbers : public engine::Behaviour {
  KELVOR_TYPE(ModNumbers, engine::Behaviour)
 public:
  int numerator = 0, denominator = 0;
  int resultNumerator = 0, resultDenominator = 0;
  int maxModNumber = 100;
  void Update() override { CaculeteFraction(); }
  // 0/0 is shown as it is: every factor divides both, so it is not reduced.
  void CaculeteFraction();
  static int GetMaxMod(int& a, int& b, int countLenght);
};
