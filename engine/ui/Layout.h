#pragma once
// Automatic layout: layout elements (size hints), horizontal, vertical and
// grid layout groups that place their children, and content size fitters
// that size a rectangle to its content. Every enabled layout runs once a
// frame (with the canvases), or at once through
// LayoutRebuilder::ForceRebuildLayoutImmediate. Widths are settled before
// heights, parents before children.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

struct RectOffset {
  KELVOR_STRUCT(RectOffset)
 public:
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Size hints of its object for the layouts (-1: no hint).
class LayoutElement : public Behaviour {
  KELVOR_TYPE(LayoutElement, Behaviour)

 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f, minHeight = -1.0f;
  float preferredWidth = -1.0f, preferredHeight = -1.0f;
  float flexibleWidth = -1.0f, flexibleHeight = -1.0f;
  int layoutPriority = 1;
};

class LayoutUtility {
 public:
  // The object's sizes along an axis (0 horizontal, 1 vertical): a layout
  // element's hint wins, else the largest of its layout group and graphic.
  static float GetMinSize(const RectTransform* rt, int axis);
  static float GetPreferredSize(const RectTransform* rt, int axis);  // never below the minimum
  static float GetFlexibleSize(const RectTransform* rt, int axis);
  static float GetMinWidth(const RectTransform* rt) { return GetMinSize(rt, 0); }
  static float GetMinHeight(const RectTransform* rt) { return GetMinSize(rt, 1); }
  static float GetPreferredWidth(const RectTransform* rt) { return GetPreferredSize(rt, 0); }
  static float GetPreferredHeight(const RectTransform* rt) { return GetPreferredSize(rt, 1); }
  static bool IgnoresLayout(const RectTransform* rt);
};

// Common base of layout groups and fitters.
class LayoutController : public Behaviour {
  KELVOR_TYPE(LayoutController, Behaviour)

 public:
  RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
  virtual void SetLayout(int axis) = 0;
  // Everything the layout along an axis depends on. The frame's layout pass
  // skips a controller whose inputs have not changed, so that children moved
  // by code (a tween) stay where they are until something in the layout
  // changes; an empty signature means "always run".
  virtual void Signature(std::vector<uint64_t>& out) {}
  // Internal: whether the layout must run this pass (axis 0, then 1), and
  // the inputs as they stand after it ran.
  bool internalNeedsLayout(int axis);
  void internalLayoutDone();
  void internalMarkDirty() { haveSignature_ = false; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Controllers that size their own rectangle run before those that place
  // children on the same object.
  virtual int order() const { return 1; }

 private:
  std::vector<uint64_t> lastSignature_;
  bool haveSignature_ = false;
  bool runs_ = false;
  std::vector<uint64_t> scratch_;
};

class LayoutGroup : public LayoutController {
  KELVOR_TYPE(LayoutGroup, LayoutController)

 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The group's own sizes along an axis (from its children).
  float minSize(int axis) { return sizes(axis).x; }
  float preferredSize(int axis) { return sizes(axis).y; }
  float flexibleSize(int axis) { return sizes(axis).z; }
  // Active children that take part in the layout, in sibling order.
  std::vector<RectTransform*> rectChildren() const;
  void Signature(std::vector<uint64_t>& out) override;

 protected:
  virtual glm::vec3 CalculateSizes(int axis) = 0;  // min, preferred, flexible
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos);

 private:
  glm::vec3 sizes(int axis);
  glm::vec3 cached_[2]{};
  int cachePass_[2] = {-1, -1};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  KELVOR_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup)

 public:
  float spacing = 0.0f;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childScaleWidth = false;
  bool childScaleHeight = false;
  bool reverseArrangement = false;
  void SetLayout(int axis) override;
  void Signature(std::vector<uint64_t>& out) override;

 protected:
  virtual bool isVertical() const = 0;
  glm::vec3 CalculateSizes(int axis) override;

 private:
  glm::vec3 childSizes(RectTransform* child, int axis) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  KELVOR_TYPE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
 protected:
  bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  KELVOR_TYPE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
 protected:
  bool isVertical() const override { return true; }
};

class GridLayoutGroup : public LayoutGroup {
  KELVOR_TYPE(GridLayoutGroup, LayoutGroup)

 public:
  enum class Corner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : int { Horizontal = 0, Vertical = 1 };
  enum class Constraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;  // at least 1
  void SetLayout(int axis) override;
  void Signature(std::vector<uint64_t>& out) override;

 protected:
  glm::vec3 CalculateSizes(int axis) override;
};

class ContentSizeFitter : public LayoutController {
  KELVOR_TYPE(ContentSizeFitter, LayoutController)

 public:
  enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void SetLayout(int axis) override;
  int order() const override { return 0; }
};

class LayoutRebuilder {
 public:
  // Runs the layouts of the subtree of rt (with rt) now, changed or not.
  static void ForceRebuildLayoutImmediate(RectTransform* rt);
  // Makes the layouts of rt and the groups above it run on the next pass.
  static void MarkLayoutForRebuild(RectTransform* rt);
  // Runs every enabled layout whose inputs changed (once a frame).
  static void RebuildAll();
};

}  // namespace engine::ui
