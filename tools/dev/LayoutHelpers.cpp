/*
 * Rearranges transforms and reads layout values. The moves that leave children alone record the
 * children's world positions, move the object, then write those positions back. The grid keeps a
 * copy of the inputs of its last layout and lays out again from its frame update when they differ.
 * The UI viewer refreshes stored values on its update, and re-anchoring through the registered
 * methods uses those stored values, so a refresh has to come first. In the same way the
 * mesh-bottom moves rely on numbers stored by an earlier measuring call.
 */
#include "tools/dev/LayoutHelpers.h"

#include <cmath>
#include <limits>

#include "core/Helpers/RigHelpers.h"
#include "engine/core/Log.h"
#include "engine/mesh/MeshFilter.h"

// ------------------------------------------------- moving without children
namespace {
// Moves t to a new local position and every direct child back by the change
// of t's world position, so that the children keep their world positions.
void MoveKeepingChildren(engine::Transform* t, const glm::vec3& newLocal) {
  // World positions are read before the move, because moving t carries its children along. Both
  // loops walk the children in the same order, so i pairs a child with its own saved position;
  // nothing in between may add, remove or reorder children.
  std::vector<glm::vec3> kept;
  for (engine::Transform* c : t->children()) kept.push_back(c->position());
  t->localPosition(newLocal);
  size_t i = 0;
  for (engine::Transform* c : t->children()) c->position(kept[i++]);
}
}  // namespace

void AnchorLocalPosition::SetToAnchorPositionWithoutChangeChildren() {
  // The product is taken per axis from the current local position, so repeated calls compound:
  // local x 8 with an anchor of 0.5 gives 4, then 2. An anchor of 1 keeps an axis in place.
  targetPosition = transform()->localPosition() * anchorValue;
  SetToTargetPositionWithoutChangeChildren();
}

void AnchorLocalPosition::SetToTargetPositionWithoutChangeChildren() { MoveKeepingChildren(transform(), targetPosition); }

void AnchorPositionToParent::AnchorLocalPositionToZero() {
  engine::Transform* p = transform()->parent();
  if (!p) return;
  std::vector<glm::vec3> kept;
  for (engine::Transform* c : transform()->children()) kept.push_back(c->position());
  transform()->position(p->position());
  transform()->localPosition(glm::vec3(0.0f));
  size_t i = 0;
  for (engine::Transform* c : transform()->children()) c->position(kept[i++]);
}

// --------------------------------------------------------------- the grid
namespace {
bool SameVector(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < 9.99999944e-11f;
}
}  // namespace

int GridSetPosition::GetActiveCount(const engine::Transform* root) {
  int n = 0;
  if (!root) return 0;
  for (engine::Transform* c : root->children())
    if (c->gameObject()->activeSelf()) ++n;
  return n;
}

// Compares the inputs with the snapshot SortPosition took; the children enter by their active
// count alone. With the default fields the first check is true, since oldOffset starts at 0 and
// offset at (10, 0, 10).
bool GridSetPosition::CheckNeedSortPosition() const {
  if (!targetRoot) return false;
  if (!SameVector(startPosition, oldStartPosition) || !SameVector(offset, oldOffset) || columnCount != oldcolumnCount ||
      rowCount != oldRowCount)
    return true;
  return GetActiveCount(targetRoot.get()) != activeCount;
}

void GridSetPosition::Update() {
  if (executeInEditModeFlag && CheckNeedSortPosition()) SortPosition();
}

void GridSetPosition::SortPosition() {
  if (!targetRoot) return;
  // The snapshot is taken together with the layout, so CheckNeedSortPosition turns false
  // afterwards until an input changes.
  oldStartPosition = startPosition;
  oldOffset = offset;
  oldcolumnCount = columnCount;
  oldRowCount = rowCount;
  activeCount = GetActiveCount(targetRoot.get());
  const int cols = std::max(1, columnCount), rows = std::max(1, rowCount);
  int n = 0;
  for (engine::Transform* c : targetRoot->children()) {
    if (!c->gameObject()->activeSelf()) continue;
    glm::vec3 p;
    // n fills x first, then z, then y, and inactive children use no slot. With 5 columns and 5
    // rows, n = 32 is column 32 % 5 = 2, layer 32 / 25 = 1 and row (32 % 25) / 5 = 1; an offset of
    // (10, 3, 10) then adds (20, 3, 10) to the start position.
    p.x = startPosition.x + offset.x * static_cast<float>(n % cols);
    p.y = ignoreHeight ? c->localPosition().y : startPosition.y + offset.y * static_cast<float>(n / (cols * rows));
    p.z = startPosition.z + offset.z * static_cast<float>((n % (cols * rows)) / cols);
    c->localPosition(p);
    ++n;
  }
}

// ------------------------------------------------------------ lowest point
void PivotBottomOffset::CaculateOffset() {
  auto* f = GetComponent<engine::MeshFilter>();
  if (!f || !f->sharedMesh()) {
    engine::Debug::LogError("PivotBottomOffset: " + gameObject()->name() + " has no mesh", gameObject());
    return;
  }
  lowest = std::numeric_limits<float>::max();
  for (const glm::vec3& v : f->sharedMesh()->vertices) lowest = std::min(lowest, v.y);
  // Height 3 and lowest -0.5 give 3.5. SetGroudPosition works from lowest instead and asks for -3
  // + 0.5 = -2.5 on the same object, which ends at height 0.5.
  offset = transform()->position().y - lowest;
}

void PivotBottomOffset::MoveTargetOffset(float targetOffset) {
  auto* adjust = GetComponent<TransformAdjust>();
  if (!adjust) adjust = gameObject()->AddComponent<TransformAdjust>();
  // Space, property, calculation and amount are set before Adjust runs, since a reused component
  // may still hold other settings.
  adjust->targetSpace = TransformAdjustSpace::World;
  adjust->targetProperties = TransformProperties::Position;
  adjust->targetCaculation = TransformAdjustCalculation::Addition;
  adjust->adjustValue = glm::vec3(0.0f, targetOffset, 0.0f);
  adjust->Adjust();
}

// ---------------------------------------------------------------- snapping
float SnapTransformValue::snapFloat(float value, float unit) {
  // A unit of 0, the default of the snap fields, switches snapping off for that axis. The negated
  // test also catches a NaN unit.
  if (!(unit > 0.0f)) return value;
  // The cast cuts toward zero, and the next two lines correct to the nearest multiple. With unit
  // 5, 8 gives 5, and as 3 > 2.5 it becomes 10; -8 gives -5, and as -3 < -2.5 the result is -10.
  // An exact half goes toward zero: 7.5 gives 5. The quotient has to fit into int32_t.
  float a = static_cast<float>(static_cast<int32_t>(value / unit)) * unit;
  if (value - a > unit / 2.0f) a += unit;
  if (value - a < -unit / 2.0f) return a - unit;
  return a;
}

glm::vec3 SnapTransformValue::snapVector3(const glm::vec3& v, const glm::vec3& u) {
  return {snapFloat(v.x, u.x), snapFloat(v.y, u.y), snapFloat(v.z, u.z)};
}

void SnapTransformValue::SnapLocalPosition() {
  transform()->localPosition(snapVector3(transform()->localPosition(), localPositionSnapUnit));
}
void SnapTransformValue::SnapLocalRotaiton() {
  transform()->localEulerAngles(snapVector3(transform()->localEulerAngles(), localRotationSnapUnit));
}
void SnapTransformValue::SnapLocalScale() {
  transform()->localScale(snapVector3(transform()->localScale(), localScaleSnapUnit));
}
void SnapTransformValue::SnapValue() {
  SnapLocalPosition();
  SnapLocalRotaiton();
  SnapLocalScale();
}

// --------------------------------------------------------------- UI values
void RectTransformInfoViewer::RectValueInfo::GetValueInfo(const engine::RectTransform* t) {
  if (!t) return;
  anchoredPosition = t->anchoredPosition();
  anchoredPosition3D = t->anchoredPosition3D();
  anchorMax = t->anchorMax();
  anchorMin = t->anchorMin();
  offsetMax = t->offsetMax();
  offsetMin = t->offsetMin();
  pivot = t->pivot();
  rect = t->rect();
  rectSize = rect.size();
  sizeDelta = t->sizeDelta();
  inParentAnchor = CaculateInParentAnchor(t);
}

void RectTransformInfoViewer::Update() {
  if (targetRect) valueInfo.GetValueInfo(targetRect.get());
}

float RectTransformInfoViewer::CaculateAnchorPosition(float pos, float size, float aMin, float aMax, float pivot) {
  if (std::fabs(size) <= 1.401298e-45f) return 0.5f;
  // The terms cancel down to aMin * (1 - pivot) + aMax * pivot + pos / size, the pivot's place as
  // a fraction of the parent. With size 200, both anchors 0.5 and pos 50, c is 0, g is -100 and
  // the result is 150 / 200 = 0.75. A pivot outside the parent gives a value below 0 or above 1.
  const float c = size * ((0.5f - aMax) * pivot + (0.5f - aMin) * (1.0f - pivot));
  const float g = c - size * 0.5f;
  return (pos - g) / (size * 0.5f + c - g);
}

glm::vec2 RectTransformInfoViewer::CaculateInParentAnchor(const engine::RectTransform* t) {
  if (!t) return {0.5f, 0.5f};
  auto* parent = dynamic_cast<const engine::RectTransform*>(t->parent());
  if (!parent) return {0.5f, 0.5f};
  const glm::vec2 size = parent->rect().size();
  const glm::vec2 a = t->anchoredPosition();
  return {CaculateAnchorPosition(a.x, size.x, t->anchorMin().x, t->anchorMax().x, t->pivot().x),
          CaculateAnchorPosition(a.y, size.y, t->anchorMin().y, t->anchorMax().y, t->pivot().y)};
}

void RectTransformInfoViewer::SetToParentAnchorByAxis(engine::RectTransform* t, const glm::vec2& in, int axis) {
  if (!t) {
    engine::Debug::LogError("SetToParentAnchorByAxis Null targetRect value");
    return;
  }
  // Read before the anchors change, because the size of a stretched element depends on them; it is
  // put back at the end.
  const glm::vec2 size = t->rect().size();
  glm::vec2 mn = t->anchorMin(), mx = t->anchorMax(), ap = t->anchoredPosition();
  // Both anchors meet at one point, and the zero anchored position puts the pivot onto it. With
  // the fraction from CaculateInParentAnchor that is where the pivot already was, so the element
  // stays in place. The other axis is written back as read. axis is 0 for horizontal, 1 for
  // vertical.
  mn[axis] = in[axis];
  mx[axis] = in[axis];
  ap[axis] = 0.0f;
  t->anchorMin(mn);
  t->anchorMax(mx);
  t->anchoredPosition(ap);
  t->SetSizeWithCurrentAnchors(axis, size[axis]);
}

void RectTransformInfoViewer::SetToParentAnchorBothAxis(engine::RectTransform* t, const glm::vec2& in) {
  if (!t) {
    engine::Debug::LogError("SetToParentAnchorByAxis Null targetRect value");
    return;
  }
  const glm::vec2 size = t->rect().size();
  t->anchorMin(in);
  t->anchorMax(in);
  t->anchoredPosition(glm::vec2(0.0f));
  t->SetSizeWithCurrentAnchors(0, size.x);
  t->SetSizeWithCurrentAnchors(1, size.y);
}

// ------------------------------------------------------------ stored pose
void TransformInfo::SaveInfo(const engine::Transform* t) {
  if (!t) return;
  position = t->position();
  rotation = t->eulerAngles();
}
void TransformInfo::LoadInfo(engine::Transform* t) const {
  if (!t) return;
  t->position(position);
  t->eulerAngles(rotation);
}

// -------------------------------------------------------- fraction reducer
int ModNumbers::GetMaxMod(int& a, int& b, int countLenght) {
  if (countLenght < 1) return 1;
  for (int n = countLenght; n >= 1; --n) {
    if (a % n == 0 && b % n == 0) {
      a /= n;
      b /= n;
      return n;
    }
  }
  return 1;
}

void ModNumbers::CaculeteFraction() {
  resultNumerator = numerator;
  resultDenominator = denominator;
  if (maxModNumber <= 0) return;
  // 0/0: every n divides both and the reduction would never end.
  if (resultNumerator == 0 && resultDenominator == 0) return;
  // Repeats because one divisor is at most maxModNumber. With a limit of 10, 60/120 is divided by
  // 10 to 6/12, then by 6 to 1/2, and the next call returns 1. A prime factor above the limit
  // stays: 202/303 is not reduced at 100.
  while (GetMaxMod(resultNumerator, resultDenominator, maxModNumber) != 1) {
  }
}

KELVOR_REGISTER(AnchorLocalPosition) {
  r.Field("anchorValue", &AnchorLocalPosition::anchorValue).Field("targetPosition", &AnchorLocalPosition::targetPosition);
  r.Method("Reset", &AnchorLocalPosition::Reset)
      .Method("SetToAnchorPositionWithoutChangeChildren", &AnchorLocalPosition::SetToAnchorPositionWithoutChangeChildren)
      .Method("SetToTargetPositionWithoutChangeChildren", &AnchorLocalPosition::SetToTargetPositionWithoutChangeChildren);
}
KELVOR_REGISTER(AnchorPositionToParent) {
  r.Method("AnchorLocalPositionToZero", &AnchorPositionToParent::AnchorLocalPositionToZero);
}
KELVOR_REGISTER(GridSetPosition) {
  r.Field("targetRoot", &GridSetPosition::targetRoot)
      .Field("startPosition", &GridSetPosition::startPosition)
      .Field("offset", &GridSetPosition::offset)
      .Field("columnCount", &GridSetPosition::columnCount)
      .Field("rowCount", &GridSetPosition::rowCount)
      .Field("ignoreHeight", &GridSetPosition::ignoreHeight)
      .Field("executeInEditModeFlag", &GridSetPosition::executeInEditModeFlag);
  r.Method("Reset", &GridSetPosition::Reset).Method("SortPosition", &GridSetPosition::SortPosition);
}
KELVOR_REGISTER(PivotBottomOffset) {
  r.Field("offset", &PivotBottomOffset::offset).Field("lowest", &PivotBottomOffset::lowest);
  // CaculateOffset has to run before the three moves, which use the offset and lowest it stores.
  r.Method("CaculateOffset", &PivotBottomOffset::CaculateOffset)
      .Method("MoveOffset", &PivotBottomOffset::MoveOffset)
      .Method("MoveLower", &PivotBottomOffset::MoveLower)
      .Method("SetGroudPosition", &PivotBottomOffset::SetGroudPosition);
}
KELVOR_REGISTER(SnapTransformValue) {
  r.Field("localPositionSnapUnit", &SnapTransformValue::localPositionSnapUnit)
      .Field("localRotationSnapUnit", &SnapTransformValue::localRotationSnapUnit)
      .Field("localScaleSnapUnit", &SnapTransformValue::localScaleSnapUnit);
  r.Method("SnapValue", &SnapTransformValue::SnapValue)
      .Method("SnapLocalPosition", &SnapTransformValue::SnapLocalPosition)
      .Method("SnapLocalRotaiton", &SnapTransformValue::SnapLocalRotaiton)
      .Method("SnapLocalScale", &SnapTransformValue::SnapLocalScale);
}
KELVOR_REGISTER(RectTransformInfoViewer) {
  r.Field("targetRect", &RectTransformInfoViewer::targetRect);
  r.Method("Reset", &RectTransformInfoViewer::Reset)
      .Method("SetHorizontalToParentAnchor", &RectTransformInfoViewer::SetHorizontalToParentAnchor)
      .Method("SetVerticalToParentAnchor", &RectTransformInfoViewer::SetVerticalToParentAnchor)
      .Method("SetAllAnchorToParentAnchor", &RectTransformInfoViewer::SetAllAnchorToParentAnchor);
}
KELVOR_REGISTER(ModNumbers) {
  r.Field("numerator", &ModNumbers::numerator)
      .Field("denominator", &ModNumbers::denominator)
      .Field("resultNumerator", &ModNumbers::resultNumerator)
      .Field("resultDenominator", &ModNumbers::resultDenominator)
      .Field("maxModNumber", &ModNumbers::maxModNumber);
}
