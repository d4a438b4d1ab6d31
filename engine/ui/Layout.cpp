/*
 * Works out sizes and positions of UI rectangles in two passes, widths first, because a height may
 * depend on a width. Enabled controllers sit in one shared list; Run sorts them parents first and
 * lets those whose inputs changed place their children or resize themselves. Wanted sizes flow up
 * through LayoutUtility, which merges the layout element, group and graphic of a rectangle, while
 * final sizes flow down through SetLayout. Group sizes are cached under the counter g_pass, which
 * has to move on when rectangles have changed. The last part registers enums and fields by name.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Registry.h"

namespace engine::ui {

namespace {
// Stamp for the sizes cached in LayoutGroup::sizes: a cached value counts as current while this
// number stays the same, so raising it drops the cached sizes of all groups at once.
int g_pass = 0;

// Returns the live list by reference. Enabling or disabling a controller edits it in place, so
// code that runs layouts works on a copy.
std::vector<LayoutController*>& Controllers() {
  static detail::WorldList<LayoutController> v;
  return v.items();
}

// The first enabled element decides; further ones on the same object are not consulted. GroupOf
// and GraphicOf choose in the same way.
LayoutElement* ElementOf(const RectTransform* rt) {
  for (auto* e : rt->gameObject()->GetComponents<LayoutElement>())
    if (e->enabled()) return e;
  return nullptr;
}
LayoutGroup* GroupOf(const RectTransform* rt) {
  for (auto* g : rt->gameObject()->GetComponents<LayoutGroup>())
    if (g->enabled()) return g;
  return nullptr;
}
Graphic* GraphicOf(const RectTransform* rt) {
  for (auto* g : rt->gameObject()->GetComponents<Graphic>())
    if (g->enabled()) return g;
  return nullptr;
}

// kind 0 min, 1 preferred, 2 flexible.
float Hint(const RectTransform* rt, int axis, int kind) {
  // Negative values mean "no opinion" throughout, and the result is raised to 0 at the end, so
  // callers don't have to handle -1.
  if (!rt) return 0.0f;
  // A value of 0 or more set on the element wins outright, even over a larger size from the group
  // or graphic. With preferredWidth 50 on an image that prefers 100, the result is 50; with -1 it
  // is 100.
  if (LayoutElement* e = ElementOf(rt); e && !e->ignoreLayout) {
    float v = kind == 0 ? (axis == 0 ? e->minWidth : e->minHeight)
            : kind == 1 ? (axis == 0 ? e->preferredWidth : e->preferredHeight)
                        : (axis == 0 ? e->flexibleWidth : e->flexibleHeight);
    if (v >= 0.0f) return v;
  }
  // Without a word from the element, the larger of group and graphic counts: a group asking for 80
  // on an image asking for 100 gives 100.
  float best = -1.0f;
  if (LayoutGroup* g = GroupOf(rt)) {
    best = std::max(best, kind == 0 ? g->minSize(axis) : kind == 1 ? g->preferredSize(axis) : g->flexibleSize(axis));
  }
  if (Graphic* gr = GraphicOf(rt)) {
    // Graphics have no flexible size, so kind 2 adds nothing here.
    float v = kind == 0 ? (axis == 0 ? gr->minWidth() : gr->minHeight())
            : kind == 1 ? (axis == 0 ? gr->preferredWidth() : gr->preferredHeight())
                        : -1.0f;
    best = std::max(best, v);
  }
  return std::max(best, 0.0f);
}

// Number of ancestors: 0 for a root, 1 for its children. Run sorts by it.
int Depth(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
  return d;
}

// Lays out the given controllers, both axes. With force they run even when their signature is
// unchanged.
void Run(const std::vector<LayoutController*>& list, bool force) {
  struct Item {
    LayoutController* c;
    int depth;
    int order;
  };
  std::vector<Item> items;
  items.reserve(list.size());
  // Controllers without a RectTransform are dropped here; the SetLayout and Signature methods rely
  // on this and use the rectangle unchecked.
  for (auto* c : list)
    if (IsAlive(c) && c->isActiveAndEnabled() && c->rectTransform())
      items.push_back({c, Depth(c->transform()), c->order()});
  // Parents come before children, because a parent sets the size its child group then divides up.
  // At equal depth order() decides, and the stable sort leaves remaining ties in list order.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
  });
  for (int axis = 0; axis < 2; ++axis) {
    ++g_pass;  // heights may depend on the widths just set
    // The items hold raw pointers across SetLayout calls, so each is checked again before use.
    // internalNeedsLayout stands before force on purpose of order: it updates runs_, which the
    // height pass reads, and would be skipped if force came first.
    for (auto& it : items)
      if (IsAlive(it.c) && (it.c->internalNeedsLayout(axis) || force)) it.c->SetLayout(axis);
  }
  // The height pass has changed rectangles, so the signatures below must not read sizes cached
  // during it.
  ++g_pass;
  // Remember the settled inputs, so an unchanged layout is left alone.
  for (auto& it : items)
    if (IsAlive(it.c)) it.c->internalLayoutDone();
  // Sizes cached while recording the signatures are not carried over to later queries.
  ++g_pass;
}
}  // namespace

// ---------------------------------------------------------------- LayoutUtility
bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
  // A null rectangle or a disabled element does not ignore layout.
  LayoutElement* e = rt ? ElementOf(rt) : nullptr;
  return e && e->ignoreLayout;
}
float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) { return Hint(rt, axis, 0); }
float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
  // The preferred size is never below the minimum: minimum 100 with preferred 50 gives 100. The
  // interpolation in SetLayout counts on that order.
  return std::max(Hint(rt, axis, 0), Hint(rt, axis, 1));
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) { return Hint(rt, axis, 2); }

// ---------------------------------------------------------------- LayoutController
void LayoutController::OnEnable() {
  // The settings may have changed while the controller was off, so an earlier signature should not
  // be relied on.
  internalMarkDirty();
  auto& v = Controllers();
  // The search keeps the list free of duplicates; a second entry would lay out the same controller
  // twice per pass.
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}
void LayoutController::OnDisable() { std::erase(Controllers(), this); }
// Erasing an entry that OnDisable has already removed does nothing, so the two may both run.
void LayoutController::OnDestroy() { std::erase(Controllers(), this); }

// Decides whether SetLayout has to run by comparing the present inputs with those of the last
// settled layout. On the height axis they are compared again even if the widths were left alone,
// as another controller may have changed something in between.
bool LayoutController::internalNeedsLayout(int axis) {
  if (axis == 1 && runs_) return true;  // the widths ran: the heights follow
  scratch_.clear();
  Signature(scratch_);
  // An empty signature means the inputs can't be tracked, so such a controller runs in every pass.
  // The result is kept for the height pass.
  runs_ = scratch_.empty() || !haveSignature_ || scratch_ != lastSignature_;
  return runs_;
}

// Records the inputs after both axes are done. Taken earlier, the signature would hold sizes that
// the layout itself was still changing, and the next run would see a difference.
void LayoutController::internalLayoutDone() {
  runs_ = false;
  lastSignature_.clear();
  Signature(lastSignature_);
  haveSignature_ = !lastSignature_.empty();
}

namespace {
// Appends values to a signature as 64-bit words. Floats go in by their bits, so the comparison is
// exact: 0.0 and -0.0 differ, while a NaN with the same bits counts as unchanged.
struct Sig {
  std::vector<uint64_t>& out;
  void f(float v) { out.push_back(std::bit_cast<uint32_t>(v)); }
  void i(int64_t v) { out.push_back(static_cast<uint64_t>(v)); }
  void p(const void* ptr) { out.push_back(reinterpret_cast<uintptr_t>(ptr)); }
  void v2(glm::vec2 v) { f(v.x), f(v.y); }
};
}  // namespace

// ---------------------------------------------------------------- LayoutGroup
void LayoutGroup::Signature(std::vector<uint64_t>& out) {
  Sig s{out};
  RectTransform* rt = rectTransform();
  s.i(1);  // never empty
  // The group's own size is an input as well: a parent that resizes it triggers a new layout.
  s.v2(rt->rect().size());
  s.i(padding.left), s.i(padding.right), s.i(padding.top), s.i(padding.bottom);
  s.i(static_cast<int>(childAlignment));
  // Pointers in hierarchy order make adding, removing or reordering children show up. The sizes of
  // nested groups come in through LayoutUtility, so a change deep below also reaches this
  // signature.
  for (RectTransform* c : rectChildren()) {
    s.p(c);
    s.v2(c->sizeDelta());
    s.v2(glm::vec2(c->localScale()));
    for (int a = 0; a < 2; ++a) {
      s.f(LayoutUtility::GetMinSize(c, a));
      s.f(LayoutUtility::GetPreferredSize(c, a));
      s.f(LayoutUtility::GetFlexibleSize(c, a));
    }
  }
}

// The children that take part in the layout, in hierarchy order. Inactive ones, those with an
// ignoring layout element and those without a RectTransform leave no gap, since sizes and
// positions are both worked out from this list.
std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  RectTransform* rt = rectTransform();
  if (!rt) return out;
  for (Transform* c : rt->children()) {
    auto* r = dynamic_cast<RectTransform*>(c);
    if (!r || !r->gameObject()->activeInHierarchy() || LayoutUtility::IgnoresLayout(r)) continue;
    out.push_back(r);
  }
  return out;
}

// Minimum, preferred and flexible size in x, y and z. They are calculated once per pass and axis;
// without the cache, nested groups would recalculate their whole subtree for each query from
// above.
glm::vec3 LayoutGroup::sizes(int axis) {
  axis = axis ? 1 : 0;
  if (cachePass_[axis] != g_pass) {
    // The stamp is set before the calculation, so a nested query for the same group and axis would
    // get the earlier value instead of recursing.
    cachePass_[axis] = g_pass;
    cached_[axis] = CalculateSizes(axis);
  }
  return cached_[axis];
}

// The anchors are numbered row by row, three to a row, giving 0, 0.5 or 1 on either axis.
// LowerCenter is 7: 7 % 3 = 1 gives 0.5 across, 7 / 3 = 2 gives 1 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Where a block of the given size begins, measured from the left or top. Width 300, padding 10 on
// both sides, block 200, centred: the surplus is 300 - 220 = 80, so it starts at 10 + 40 = 50. A
// negative surplus moves a centred or right-aligned block back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  float available = rectTransform()->rect().size()[axis];
  float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  RectTransformUtility::SetInsetAndSizeFromParentEdge(child, axis == 0 ? 0 : 2, pos, size);
}
// For children whose size is not controlled: their own sizeDelta is passed back as the size, and
// only the position is chosen by the group.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  RectTransformUtility::SetInsetAndSizeFromParentEdge(child, axis == 0 ? 0 : 2, pos, child->sizeDelta()[axis]);
}

// ---------------------------------------------------------------- H/V
glm::vec3 HorizontalOrVerticalLayoutGroup::childSizes(RectTransform* child, int axis) const {
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  glm::vec3 s;
  // An uncontrolled child is rigid: its current size serves as both minimum and preferred, with
  // nothing flexible.
  if (!control) {
    s.x = child->sizeDelta()[axis];
    s.y = s.x;
    s.z = 0.0f;
  } else {
    s.x = LayoutUtility::GetMinSize(child, axis);
    s.y = LayoutUtility::GetPreferredSize(child, axis);
    s.z = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Forced expansion gives a child at least one share of spare room. For an uncontrolled child
  // that widens its cell, not the child itself.
  if (expand) s.z = std::max(s.z, 1.0f);
  return s;
}

glm::vec3 HorizontalOrVerticalLayoutGroup::CalculateSizes(int axis) {
  float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  // Example: for a vertical group, axis 0 gives true and the widths are overlaid by maximum; axis
  // 1 gives false and the heights are added up.
  bool along = isVertical() != (axis == 1);  // true: across the main axis
  float tMin = pad, tPref = pad, tFlex = 0.0f;
  auto kids = rectChildren();
  for (RectTransform* c : kids) {
    glm::vec3 s = childSizes(c, axis);
    float scale = useScale ? c->localScale()[axis] : 1.0f;
    if (along) {
      tMin = std::max(s.x * scale + pad, tMin);
      tPref = std::max(s.y * scale + pad, tPref);
      tFlex = std::max(s.z * scale, tFlex);
    } else {
      tMin += s.x * scale + spacing;
      tPref += s.y * scale + spacing;
      tFlex += s.z * scale;
    }
  }
  // The loop adds spacing after each child, so the last one is taken off again. Three children of
  // 50 with spacing 10 and padding 20 give 20 + 180 - 10 = 190. An empty group keeps just its
  // padding.
  if (!along && !kids.empty()) {
    tMin -= spacing;
    tPref -= spacing;
  }
  tPref = std::max(tMin, tPref);
  return {tMin, tPref, tFlex};
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  RectTransform* rt = rectTransform();
  float size = rt->rect().size()[axis];
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  float align = GetAlignmentOnAxis(axis);
  bool along = isVertical() != (axis == 1);
  auto kids = rectChildren();
  // Reversal changes the placement only; the sums and maxima in CalculateSizes do not depend on
  // order.
  if (reverseArrangement) std::reverse(kids.begin(), kids.end());
  if (along) {
    float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* c : kids) {
      glm::vec3 s = childSizes(c, axis);
      float scale = useScale ? c->localScale()[axis] : 1.0f;
      // The child fills the inner space within its limits. With size 200, padding 20, minimum 50
      // and preferred 100 it gets 100, or 180 if flexible. Below its minimum it overflows instead
      // of shrinking. The inner max keeps the upper bound from falling under the lower one, which
      // std::clamp requires.
      float required = std::clamp(inner, s.x, std::max(s.x, s.z > 0.0f ? size : s.y));
      float start = GetStartOffset(axis, required * scale);
      if (control) {
        SetChildAlongAxis(c, axis, start, required);
      } else {
        // The child is aligned inside its cell: a cell of 180 and a child of 80, centred, shift it
        // by 50.
        float offsetInCell = (required - c->sizeDelta()[axis]) * align;
        SetChildAlongAxis(c, axis, start + offsetInCell * scale);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  float itemFlex = 0.0f;
  float tMin = minSize(axis), tPref = preferredSize(axis), tFlex = flexibleSize(axis);
  // tPref includes the padding, so this is the room left once the children have their preferred
  // sizes.
  float surplus = size - tPref;
  if (surplus > 0.0f) {
    // With nothing flexible the children stay together and are aligned as one block.
    // GetStartOffset adds the padding itself, hence the subtraction. Otherwise the surplus is
    // split into shares: 100 spare over a total of 2 is 50 per unit.
    if (tFlex == 0.0f)
      pos = GetStartOffset(axis, tPref - (axis == 0 ? padding.horizontal() : padding.vertical()));
    else if (tFlex > 0.0f)
      itemFlex = surplus / tFlex;
  }
  float lerp = 0.0f;
  // How far the children grow from minimum to preferred. Minimum 100, preferred 200 and size 150
  // give 0.5, so a child with 20 and 60 gets 40. Equal totals would divide by zero and leave 0.
  if (tMin != tPref) lerp = std::clamp((size - tMin) / (tPref - tMin), 0.0f, 1.0f);
  for (RectTransform* c : kids) {
    glm::vec3 s = childSizes(c, axis);
    float scale = useScale ? c->localScale()[axis] : 1.0f;
    float childSize = s.x + (s.y - s.x) * lerp + s.z * itemFlex;
    if (control) {
      SetChildAlongAxis(c, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - c->sizeDelta()[axis]) * align;
      SetChildAlongAxis(c, axis, pos + offsetInCell * scale);
    }
    // The scale applies to the child but not to the spacing, matching the sums in CalculateSizes.
    pos += childSize * scale + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::Signature(std::vector<uint64_t>& out) {
  LayoutGroup::Signature(out);
  Sig s{out};
  s.f(spacing);
  // One bit per switch, so flipping any of the seven changes the word. A new switch that affects
  // the layout needs a bit of its own here, or changing it would go unnoticed.
  s.i(childForceExpandWidth | childForceExpandHeight << 1 | childControlWidth << 2 | childControlHeight << 3 |
      childScaleWidth << 4 | childScaleHeight << 5 | reverseArrangement << 6);
}

// ---------------------------------------------------------------- Grid
void GridLayoutGroup::Signature(std::vector<uint64_t>& out) {
  LayoutGroup::Signature(out);
  Sig s{out};
  s.v2(cellSize);
  s.v2(spacing);
  s.i(static_cast<int>(startCorner)), s.i(static_cast<int>(startAxis)), s.i(static_cast<int>(constraint));
  s.i(constraintCount);
}

glm::vec3 GridLayoutGroup::CalculateSizes(int axis) {
  int n = static_cast<int>(rectChildren().size());
  // A count below 1 is treated as 1, which also keeps the divisions below from dividing by zero.
  int cc = std::max(constraintCount, 1);
  if (axis == 0) {
    int minCols = 1, prefCols = 1;
    if (constraint == Constraint::FixedColumnCount) {
      minCols = prefCols = cc;
    } else if (constraint == Constraint::FixedRowCount) {
      // The small subtraction keeps rounding noise from adding a column: 9 children in 3 rows stay
      // at 3, while 10 give 4.
      minCols = prefCols = static_cast<int>(std::ceil(n / static_cast<float>(cc) - 0.001f));
    } else {
      minCols = 1;
      // Prefers a roughly square grid: 10 children ask for 4 columns. The minimum stays at one
      // column.
      prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = static_cast<float>(padding.horizontal());
    return {pad + (cellSize.x + spacing.x) * minCols - spacing.x, pad + (cellSize.x + spacing.x) * prefCols - spacing.x,
            -1.0f};
  }
  int rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    rows = static_cast<int>(std::ceil(n / static_cast<float>(cc) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    rows = cc;
  } else {
    // Uses the width set in the pass before, which is why heights come second. The last column
    // needs no spacing after it, so one spacing is added: width 320, cells of 100 and spacing 10
    // give 330 / 110 = 3 columns. Ten children then need 4 rows.
    float width = rectTransform()->rect().width;
    int cols = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                        std::max(cellSize.x + spacing.x, 1e-6f))));
    rows = static_cast<int>(std::ceil(n / static_cast<float>(cols)));
  }
  float v = padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
  return {v, v, -1.0f};
}

void GridLayoutGroup::SetLayout(int axis) {
  auto kids = rectChildren();
  // Cells have a fixed size: everything is placed once the widths are known.
  if (axis == 0) return;
  int n = static_cast<int>(kids.size());
  // An empty grid has to stop here: the clamps below run from 1 to n, and std::clamp requires the
  // lower bound not to exceed the upper.
  if (n == 0) return;
  Rect r = rectTransform()->rect();
  int cc = std::max(constraintCount, 1);
  int cellX = 1, cellY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellX = cc;
    if (n > cellX) cellY = n / cellX + (n % cellX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellY = cc;
    if (n > cellY) cellX = n / cellY + (n % cellY > 0 ? 1 : 0);
  } else {
    // Cells that take up no room fit in any number. INT_MAX stands for that and is cut down to the
    // children present by the clamps below.
    cellX = cellSize.x + spacing.x <= 0.0f
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) /
                                                          (cellSize.x + spacing.x))));
    cellY = cellSize.y + spacing.y <= 0.0f
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) /
                                                          (cellSize.y + spacing.y))));
  }
  // The corner number is split into a column side and a row side; 1 counts from the opposite side.
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  int perMain, actualX, actualY;
  // perMain is how many cells are filled before the next line begins. The actual counts cover only
  // cells in use, so that a partly filled grid is aligned by what it shows: 7 children with room
  // for 3 by 5 occupy 3 by 3.
  if (startAxis == Axis::Horizontal) {
    perMain = cellX;
    actualX = std::clamp(cellX, 1, n);
    actualY = std::clamp(cellY, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMain))));
  } else {
    perMain = cellY;
    actualY = std::clamp(cellY, 1, n);
    actualX = std::clamp(cellX, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMain))));
  }
  glm::vec2 required(actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y);
  glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (startAxis == Axis::Horizontal) {
      px = i % perMain;
      py = i / perMain;
    } else {
      px = i / perMain;
      py = i % perMain;
    }
    // Mirrors the index within the occupied block. With three columns, child 3 falls in column 0
    // of row 1, and mirrored in column 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(kids[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(kids[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

// ---------------------------------------------------------------- ContentSizeFitter
void ContentSizeFitter::SetLayout(int axis) {
  // Resizes its own rectangle, not its children, to the size its content asks for.
  FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  if (fit == FitMode::Unconstrained) return;
  RectTransform* rt = rectTransform();
  float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  // The tolerance leaves a rectangle alone that already fits, so rounding differences cause no new
  // resize.
  if (std::abs(rt->rect().size()[axis] - size) > 1e-4f) rt->SetSizeWithCurrentAnchors(axis, size);
}

// ---------------------------------------------------------------- LayoutRebuilder
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
  // Runs at once and regardless of signatures, but only for registered controllers that IsChildOf
  // places under rt. Null does nothing.
  if (!rt) return;
  std::vector<LayoutController*> list;
  for (auto* c : Controllers())
    if (c->transform()->IsChildOf(rt)) list.push_back(c);
  Run(list, true);
}

void LayoutRebuilder::RebuildAll() {
  // This auto makes a copy, so controllers that switch on or off during the run do not disturb the
  // list being worked on.
  auto list = Controllers();
  Run(list, false);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rt) {
  // Goes up through the ancestors because a parent's layout depends on the sizes of what lies
  // below it. Null does nothing.
  for (Transform* t = rt; t; t = t->parent())
    for (auto* c : t->gameObject()->GetComponents<LayoutController>()) c->internalMarkDirty();
}

}  // namespace engine::ui

using namespace engine::ui;

namespace {
// The lambda runs during static initialisation; the constant exists only to trigger it. The
// strings are the registered names, separate from the C++ identifiers.
[[maybe_unused]] const bool kEnums = [] {
  engine::RegisterEnum<GridLayoutGroup::Corner>("GridLayoutGroup.Corner",
                                                {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                                 {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                                 {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                                 {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
  engine::RegisterEnum<GridLayoutGroup::Axis>("GridLayoutGroup.Axis", {{"Horizontal", GridLayoutGroup::Axis::Horizontal},
                                                                       {"Vertical", GridLayoutGroup::Axis::Vertical}});
  engine::RegisterEnum<GridLayoutGroup::Constraint>("GridLayoutGroup.Constraint",
                                                    {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                                     {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                                     {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
  engine::RegisterEnum<ContentSizeFitter::FitMode>("ContentSizeFitter.FitMode",
                                                   {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                                    {"MinSize", ContentSizeFitter::FitMode::MinSize},
                                                    {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
  return true;
}();
}  // namespace

KELVOR_REGISTER_STRUCT(RectOffset) {
  r.Field("left", &RectOffset::left).Field("right", &RectOffset::right).Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
}
KELVOR_REGISTER_AS(LayoutElement, "LayoutElement") {
  r.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight)
      .Field("layoutPriority", &LayoutElement::layoutPriority);
}
// No fields: the signatures and the run flag are working state and are not registered.
KELVOR_REGISTER_AS(LayoutController, "LayoutController") {}
KELVOR_REGISTER_AS(LayoutGroup, "LayoutGroup") {
  r.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}
KELVOR_REGISTER_AS(HorizontalOrVerticalLayoutGroup, "HorizontalOrVerticalLayoutGroup") {
  using H = HorizontalOrVerticalLayoutGroup;
  r.Field("spacing", &H::spacing)
      .Field("childForceExpandWidth", &H::childForceExpandWidth)
      .Field("childForceExpandHeight", &H::childForceExpandHeight)
      .Field("childControlWidth", &H::childControlWidth)
      .Field("childControlHeight", &H::childControlHeight)
      .Field("childScaleWidth", &H::childScaleWidth)
      .Field("childScaleHeight", &H::childScaleHeight)
      .Field("reverseArrangement", &H::reverseArrangement);
}
KELVOR_REGISTER_AS(HorizontalLayoutGroup, "HorizontalLayoutGroup") {}
KELVOR_REGISTER_AS(VerticalLayoutGroup, "VerticalLayoutGroup") {}
KELVOR_REGISTER_AS(GridLayoutGroup, "GridLayoutGroup") {
  r.Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}
KELVOR_REGISTER_AS(ContentSizeFitter, "ContentSizeFitter") {
  r.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}
