/*
 * Stores each object's local pose and derives the world pose on demand by walking up the parents;
 * no world value is cached. World setters convert into the parent's space, and pose setters end in
 * touch(), which bumps versions through the subtree and queues watched transforms. A link is held
 * on both sides, as parent_ and in the parent's children_, while objects without a parent stand in
 * their scene's root list, so re-parenting must update them together. Rectangles store no anchored
 * position: it is derived from the local one, so layout changes save it first and put it back
 * afterwards.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/detail/ObjectHost.h"

namespace engine {

namespace {
float Wrap360(float a) {
  // fmod keeps the sign of its argument: -450 gives -90, which the next step lifts to 270.
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  // Tiny negative values read back as 0, not 360.
  if (r > 359.9999f) r = 0.0f;
  return r;
}
}  // namespace

glm::quat EulerToQuat(const glm::vec3& d) {
  const glm::quat qy = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
  const glm::quat qx = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
  const glm::quat qz = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
  // The rightmost factor acts first. QuatToEuler reads its angles out of this same product, so the
  // two must change together.
  return qy * qx * qz;
}

// The angles returned describe the same orientation but need not be the ones it was built from: x
// comes from asin and so lies within 90 degrees of zero, and (100, 0, 0) reads back as about (80,
// 180, 180).
glm::vec3 QuatToEuler(const glm::quat& qIn) {
  glm::quat q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);  // m[col][row]
  auto R = [&](int row, int col) { return m[col][row]; };
  // Rounding can push the element slightly past 1, where asin would give NaN.
  float sx = std::clamp(-R(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same line and the elements used above
    // shrink to zero. The whole turn goes to y: (90, 30, 10) reads back as about (90, 20, 0).
    y = std::atan2(-R(2, 0), R(0, 0));
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform::Transform() = default;
Transform::~Transform() = default;

namespace {
// Allocated once and not freed, so the list stays usable while other static objects are destroyed
// at exit.
std::vector<Ref<Transform>>& MovedList() {
  static std::vector<Ref<Transform>>* list = new std::vector<Ref<Transform>>();
  return *list;
}
}  // namespace

// World poses depend on the ancestors, so a change must reach the whole subtree, and it does so
// even when the value set equals the old one. The inMovedList_ flag holds a watched transform to
// one entry however often it moves before the list is taken.
void Transform::touch() {
  ++poseVersion_;
  hasChanged = true;
  if (poseWatchers_ && !inMovedList_) {
    inMovedList_ = true;
    MovedList().emplace_back(this);
  }
  for (Transform* c : children_) c->touch();
}

std::vector<Ref<Transform>> Transform::internalTakeMovedTransforms() {
  std::vector<Ref<Transform>> moved;
  moved.swap(MovedList());
  // Clearing the flag lets the next move queue the transform again; left set, it would be reported
  // once and not after that.
  for (auto& r : moved)
    if (Transform* t = r.get()) t->inMovedList_ = false;
  return moved;
}

void Transform::localPosition(const glm::vec3& p) {
  localPosition_ = p;
  touch();
}
void Transform::localRotation(const glm::quat& q) {
  // Products of many small turns drift from unit length, which the matrix conversion and the
  // rotation of vectors rely on.
  localRotation_ = glm::normalize(q);
  touch();
}
void Transform::localScale(const glm::vec3& s) {
  localScale_ = s;
  touch();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::localEulerAngles(const glm::vec3& e) { localRotation(EulerToQuat(e)); }

glm::mat4 Transform::localToWorldMatrix() const {
  // Scale acts first, then rotation, then translation, the same order as in TransformPoint.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}
void Transform::position(const glm::vec3& p) { localPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
void Transform::rotation(const glm::quat& q) {
  // The world rotation is parent times local, so the parent's inverse goes on the left.
  localRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::eulerAngles(const glm::vec3& e) { rotation(EulerToQuat(e)); }

// Multiplies scales axis by axis and ignores rotations between levels, so it is exact only when
// the axes line up. Under a parent scaled (2, 1, 1), a child turned 90 degrees about z still
// reports (2, 1, 1), though it is its y axis that is stretched.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  // Both set, then one move of the subtree (the physics writes every body
  // back this way each step).
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  touch();
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
// These three setters replace the whole rotation: the result depends on the given vector alone,
// and any twist the transform had about it is lost.
void Transform::forward(const glm::vec3& f) { rotation(Quat::LookRotation(f, glm::vec3(0, 1, 0))); }
void Transform::up(const glm::vec3& u) { rotation(Quat::FromToRotation(glm::vec3(0, 1, 0), u)); }
void Transform::right(const glm::vec3& r) { rotation(Quat::FromToRotation(glm::vec3(1, 0, 0), r)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  glm::vec3 local = localPosition_ + localRotation_ * (localScale_ * p);
  return parent_ ? parent_->TransformPoint(local) : local;
}
// Undoes TransformPoint from the root down: the ancestors first, then translation, rotation and
// scale of this level. With position (1, 0, 0), no rotation and scale 2, the point (5, 0, 0)
// becomes 4, then 2 on x. An axis of zero scale gives 0 instead of a division by zero.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  glm::vec3 v = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
// As TransformPoint without the translations, so the result does not depend on where the transform
// stands.
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
  glm::vec3 local = localRotation_ * (localScale_ * v);
  return parent_ ? parent_->TransformVector(local) : local;
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
  glm::vec3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  glm::vec3 r = glm::inverse(localRotation_) * inParent;
  auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}

// In Self space the step is turned but not scaled: a delta of length 1 is one world unit whatever
// the scale.
void Transform::Translate(const glm::vec3& d, Space s) {
  if (s == Space::World)
    position(position() + d);
  else
    position(position() + TransformDirection(d));
}

// A factor on the right turns about the transform's own axes, one on the left about the world's.
void Transform::Rotate(const glm::vec3& e, Space s) {
  glm::quat q = EulerToQuat(e);
  if (s == Space::Self)
    localRotation(localRotation_ * q);
  else
    rotation(q * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float angle, Space s) {
  glm::vec3 a = Vec::Normalize(axis);
  // Without a direction there is nothing to turn about; returning here also leaves the pose
  // version alone.
  if (a == glm::vec3(0.0f)) return;
  glm::quat q = glm::angleAxis(glm::radians(angle), a);
  if (s == Space::Self)
    localRotation(localRotation_ * q);
  else
    rotation(q * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float angle) {
  glm::vec3 a = Vec::Normalize(axis);
  if (a == glm::vec3(0.0f)) return;
  glm::quat q = glm::angleAxis(glm::radians(angle), a);
  // The offset from the point is turned, then the transform itself by the same q, so it keeps the
  // same side towards the point. About the origin, 90 degrees around y takes (1, 0, 0) to (0, 0,
  // -1).
  position(point + q * (position() - point));
  rotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  // A target at the transform's own position gives no direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  rotation(Quat::LookRotation(dir, worldUp));
}
void Transform::LookAt(const Transform& t, const glm::vec3& worldUp) { LookAt(t.position(), worldUp); }

// ---------------------------------------------------------------- hierarchy
Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Debug::LogError("Transform child out of bounds");
    return nullptr;
  }
  return children_[index];
}

// Follows the first child of each name and does not go back: "A/B" fails if the first A has no B,
// even when a second A has one. Empty parts are skipped, so "/A//B/" finds the same as "A/B".
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  // A path without any name in it has not moved from this transform, and counts as not found.
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* p) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == p) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
  }
  // Objects without a parent are ordered by their scene's root list; with no scene either, the
  // index is 0.
  if (GameObject* g = gameObject(); g && g->scene()) {
    auto& r = GetObjectHost()->RootsOf(*g->scene());
    return static_cast<int>(std::find(r.begin(), r.end(), g) - r.begin());
  }
  return 0;
}

// The index counts places after this transform has been taken out. In A, B, C, moving A to 1 gives
// B, A, C, and 2 or more puts it last. Order does not affect the pose, so there is no touch().
void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
  } else if (GameObject* g = gameObject(); g && g->scene()) {
    auto& r = GetObjectHost()->RootsOf(*g->scene());
    r.erase(std::find(r.begin(), r.end(), g));
    index = std::clamp(index, 0, static_cast<int>(r.size()));
    r.insert(r.begin() + index, g);
  }
}
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// Relies on the clamp in SetSiblingIndex to bring this down to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Changes the links only. Pose, scene and root list are left to the caller, as SetParent does.
void Transform::internalRemoveChild(Transform* c) {
  children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
  c->parent_ = nullptr;
}
// The caller must first have taken c out of its former parent or the root list, or it would be
// listed twice. An index out of range appends.
void Transform::internalAddChild(Transform* c, int index) {
  c->parent_ = this;
  if (index < 0 || index > childCount())
    children_.push_back(c);
  else
    children_.insert(children_.begin() + index, c);
}

namespace {
// Goes on through transforms that are not rectangles, so that rectangles further down are captured
// too.
void CollectAnchoredTree(Transform* t, std::vector<std::pair<RectTransform*, glm::vec3>>& out) {
  if (auto* rc = t->asRect()) out.emplace_back(rc, rc->anchoredPosition3D());
  for (Transform* c : t->children()) CollectAnchoredTree(c, out);
}
}  // namespace

AnchoredTree::AnchoredTree(Transform* root) {
  if (root) CollectAnchoredTree(root, entries_);
}

// The setter works out the anchor reference afresh from the new parent, and so gives a new local
// position for the same anchored one. The entries are plain pointers: the rectangles must still
// exist here.
void AnchoredTree::Restore() const {
  for (auto& [rc, ap] : entries_) rc->anchoredPosition3D(ap);
}

void Transform::SetParent(Transform* p, bool worldStays) {
  if (p == parent_) return;
  // Only an object with children can be an ancestor of the new parent (the
  // walk up from a deep parent is then spared).
  if (p && (p == this || (!children_.empty() && p->IsChildOf(this)))) {
    Debug::LogError("SetParent: '" + gameObject()->name() + "' cannot be a child of itself or of its descendant");
    return;
  }
  // Read before any link changes, as these walk parent_ and would answer for the new place
  // afterwards.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  // Moved without keeping its world pose, a rectangle keeps its placement
  // against its anchors, and so do the rectangles below it (their local
  // positions alone would shift with the new parent's size).
  AnchoredTree anchored(worldStays ? nullptr : this);
  GameObject* g = gameObject();
  Scene* oldScene = g->scene();
  // Leaves the old list before joining the new one, so that the object stands in one place: a
  // parent's children or the roots of a scene.
  if (parent_) {
    parent_->internalRemoveChild(this);
  } else if (oldScene) {
    auto& r = GetObjectHost()->RootsOf(*oldScene);
    r.erase(std::remove(r.begin(), r.end(), g), r.end());
  }
  if (p) {
    p->internalAddChild(this);
    // The object follows its new parent into that scene; without a parent it becomes a root of the
    // scene it was in.
    if (p->gameObject()->scene() != oldScene) g->internalSetScene(p->gameObject()->scene());
  } else if (oldScene) {
    GetObjectHost()->RootsOf(*oldScene).push_back(g);
  }
  // The fields are written directly, so the single touch() below covers them all. Scale is divided
  // by the parent's: a world scale of 2 under a parent of 4 becomes 0.5, and 0 where the parent's
  // is 0.
  if (worldStays) {
    localPosition_ = p ? p->InverseTransformPoint(wp) : wp;
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * wr : wr);
    glm::vec3 ps = p ? p->lossyScale() : glm::vec3(1.0f);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
  }
  // Needs the new links in place, since the anchors are measured against the new parent. When the
  // world pose is kept, nothing was captured and this does nothing.
  anchored.Restore();
  touch();
  onParentChanged();
  g->internalRefreshActive();
}

void Transform::DetachChildren() {
  // SetParent takes each child out of children_, so the loop must run over a copy.
  auto kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

// The path begins with the root's own name, whereas Find starts with the names below the transform
// it is called on.
std::string Transform::GetPath() const {
  std::string path = gameObject()->name();
  for (Transform* t = parent_; t; t = t->parent_) path = t->gameObject()->name() + "/" + path;
  return path;
}

// ---------------------------------------------------------------- RectTransform
RectTransform::RectTransform() { isRect_ = true; }

// A missing parent, or one that is no rectangle, counts as size zero, so anchors then add nothing
// to size or position.
glm::vec2 RectTransform::parentSize() const {
  if (const RectTransform* p = parent() ? parent()->asRect() : nullptr) return p->rect().size();
  return glm::vec2(0.0f);
}

// The point lies between the two anchors in the proportion of the pivot. For a parent 200 wide
// with its left edge at -100, anchors 0 and 0.5 and pivot 0.5 give 0.25, hence -100 + 50 = -50.
glm::vec2 RectTransform::anchorReference() const {
  glm::vec2 ps = parentSize();
  glm::vec2 pmin(0.0f);
  if (const RectTransform* p = parent() ? parent()->asRect() : nullptr) pmin = p->rect().min();
  glm::vec2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pmin + ps * a;
}

Rect RectTransform::rect() const {
  // The anchors take a share of the parent's size and sizeDelta_ adds to it: parent width 200,
  // anchors 0 to 1 and -20 give 180, and with pivot 0.5 x is -90. A root size replaces the sum.
  glm::vec2 size = hasRootSize_ ? sizeDelta_ : parentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

namespace {
// Stops at a child that is no rectangle: those below it see a parent size of zero, so nothing
// changed above alters their reference.
void CollectAnchored(const Transform& t, std::vector<std::pair<RectTransform*, glm::vec2>>& out) {
  for (Transform* c : t.children())
    if (auto* rc = c->asRect()) {
      out.emplace_back(rc, rc->anchoredPosition());
      CollectAnchored(*rc, out);
    }
}
// Runs fn keeping the anchored positions of the rects below self, as their
// placement follows their parent's rectangle (a stretched child changes size
// with its parent, and so moves its own children). Restored parents first.
template <class F>
void KeepChildren(RectTransform& self, F&& fn) {
  std::vector<std::pair<RectTransform*, glm::vec2>> kids;
  // Must come before fn, as the anchored positions are worked out from the values that fn changes.
  CollectAnchored(self, kids);
  fn();
  for (auto& [rc, ap] : kids) rc->anchoredPosition(ap);
}
}  // namespace

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(localPosition()) - anchorReference(); }
void RectTransform::anchoredPosition(const glm::vec2& v) {
  glm::vec2 p = anchorReference() + v;
  localPosition(glm::vec3(p, localPosition().z));
}
glm::vec3 RectTransform::anchoredPosition3D() const { return glm::vec3(anchoredPosition(), localPosition().z); }
void RectTransform::anchoredPosition3D(const glm::vec3& v) {
  glm::vec2 p = anchorReference() + glm::vec2(v);
  localPosition(glm::vec3(p, v.z));
}

// The reference moves with the anchors, so this rectangle's own anchored position is saved as
// well; KeepChildren covers only those below.
void RectTransform::anchorMin(const glm::vec2& v) {
  glm::vec2 ap = anchoredPosition();
  KeepChildren(*this, [&] { anchorMin_ = v; });
  anchoredPosition(ap);
}
void RectTransform::anchorMax(const glm::vec2& v) {
  glm::vec2 ap = anchoredPosition();
  KeepChildren(*this, [&] { anchorMax_ = v; });
  anchoredPosition(ap);
}
// The pivot also shifts rect().min(), from which the children's anchors are measured, so they need
// replacing even though the size is the same.
void RectTransform::pivot(const glm::vec2& v) {
  glm::vec2 ap = anchoredPosition();
  KeepChildren(*this, [&] { pivot_ = v; });
  anchoredPosition(ap);
}
void RectTransform::sizeDelta(const glm::vec2& v) {
  // The rectangle's own reference does not use sizeDelta_, so its position holds and it grows
  // around its pivot.
  KeepChildren(*this, [&] { sizeDelta_ = v; });
}
// The distance from the lower anchor corner to the rectangle's lower corner; the stretched part of
// the size cancels out.
glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
// Moves the lower corner and leaves the upper one in place. With size delta 100, pivot 0.5 and
// position 0, going from -50 to -30 gives size delta 80 and position 10, so the upper offset is
// still 10 + 40 = 50.
void RectTransform::offsetMin(const glm::vec2& v) {
  glm::vec2 offset = v - offsetMin();
  glm::vec2 ap = anchoredPosition();
  sizeDelta(sizeDelta_ - offset);
  anchoredPosition(ap + offset * (glm::vec2(1.0f) - pivot_));
}
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
void RectTransform::offsetMax(const glm::vec2& v) {
  glm::vec2 offset = v - offsetMax();
  glm::vec2 ap = anchoredPosition();
  sizeDelta(sizeDelta_ + offset);
  // The lower corner stays put because the position moves by the pivot's share of the growth.
  anchoredPosition(ap + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  glm::vec2 sd = sizeDelta_;
  glm::vec2 ps = parentSize();
  // Solves rect() for the size delta: a size of 150 in a parent of 200 with anchors 0 to 1 needs
  // -50. The axis indexes a vec2, so it must be 0 or 1.
  sd[axis] = size - ps[axis] * (anchorMax_[axis] - anchorMin_[axis]);
  sizeDelta(sd);
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
  Rect r = rect();
  out[0] = TransformPoint({r.x, r.y, 0});
  out[1] = TransformPoint({r.x, r.y + r.height, 0});
  out[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = TransformPoint({r.x + r.width, r.y, 0});
}

// For a turned rectangle this is the box around it: a square of 10 turned by 45 degrees gives
// about 14.1 each way.
Rect RectTransform::worldRect() const {
  glm::vec3 c[4];
  GetWorldCorners(c);
  glm::vec2 mn(c[0]), mx(c[0]);
  for (auto& p : c) {
    mn = glm::min(mn, glm::vec2(p));
    mx = glm::max(mx, glm::vec2(p));
  }
  return Rect{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

void RectTransform::internalSetRootSize(const glm::vec2& size) {
  KeepChildren(*this, [&] {
    // From now on rect() takes sizeDelta_ as the full size and ignores the anchors; the flag is
    // not cleared again.
    hasRootSize_ = true;
    sizeDelta_ = size;
  });
}

void RectTransform::onParentChanged() {}

KELVOR_REGISTER(Transform) {}
KELVOR_REGISTER(RectTransform) {}

}  // namespace engine
