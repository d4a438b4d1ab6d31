#pragma once
// Position, rotation and scale of an object, and the hierarchy. Coordinates
// are y up, z forward, x right; Euler angles are degrees, applied z, then x,
// then y, and read back in [0, 360).
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class Space : int { World = 0, Self = 1 };

// The deepest object tree the readers of files (scenes, templates, models)
// build: world-space queries walk the parents one call per level.
inline constexpr int kMaxHierarchyDepth = 1000;

class RectTransform;

class Transform : public Component {
  KELVOR_TYPE(Transform, Component)

 public:
  Transform();
  ~Transform() override;

  // Local pose.
  const glm::vec3& localPosition() const { return localPosition_; }
  void localPosition(const glm::vec3& p);
  const glm::quat& localRotation() const { return localRotation_; }
  void localRotation(const glm::quat& q);
  const glm::vec3& localScale() const { return localScale_; }
  void localScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const;
  void localEulerAngles(const glm::vec3& e);

  // World pose.
  glm::vec3 position() const;
  void position(const glm::vec3& p);
  glm::quat rotation() const;
  void rotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void eulerAngles(const glm::vec3& e);
  glm::vec3 lossyScale() const;
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  glm::vec3 forward() const;
  void forward(const glm::vec3& f);
  glm::vec3 up() const;
  void up(const glm::vec3& u);
  glm::vec3 right() const;
  void right(const glm::vec3& r);

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;

  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;  // rotation only
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
  glm::vec3 TransformVector(const glm::vec3& v) const;  // rotation and scale
  glm::vec3 InverseTransformVector(const glm::vec3& v) const;

  void Translate(const glm::vec3& delta, Space relativeTo = Space::Self);
  void Rotate(const glm::vec3& eulers, Space relativeTo = Space::Self);
  void Rotate(const glm::vec3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float angle);
  void LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // This transform as a rectangle of the UI, or nullptr (a flag set by
  // RectTransform's constructor: no dynamic cast on the UI's hot paths).
  RectTransform* asRect();
  const RectTransform* asRect() const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void parent(Transform* p) { SetParent(p, true); }
  // Re-parents keeping the world pose (keepWorld) or the local one. Refused
  // (logged) when p is this transform or one of its descendants.
  void SetParent(Transform* p, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a child by name, or by a path "A/B/C" of names below this one.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* p) const;  // true for p == this too
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  void DetachChildren();
  // "Root/Child/Leaf" from the scene root down to this transform.
  std::string GetPath() const;

  // Bumped whenever this transform or an ancestor moves; lets dependants
  // (physics bodies) notice a teleport.
  uint64_t poseVersion() const { return poseVersion_; }
  bool hasChanged = false;

  // Internal: a watched transform (the physics world's static colliders and
  // triggers watch theirs) joins the moved list once when it or an ancestor
  // moves, so that its watcher visits what moved instead of everything it
  // watches. Watches are counted; TakeMovedTransforms empties the list.
  void internalWatchPose(bool watch) {
    if (watch)
      ++poseWatchers_;
    else if (poseWatchers_ > 0)
      --poseWatchers_;
  }
  static std::vector<Ref<Transform>> internalTakeMovedTransforms();

  // Internal.
  void internalRemoveChild(Transform* c);
  void internalAddChild(Transform* c, int index = -1);
  void internalSetParentRaw(Transform* p) { parent_ = p; }

 protected:
  virtual void onParentChanged() {}
  void touch();

 private:
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t poseVersion_ = 0;
  uint32_t poseWatchers_ = 0;
  bool inMovedList_ = false;

 protected:
  bool isRect_ = false;
};

// A rectangle of the UI, placed relative to its parent's rectangle.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec2 position() const { return {x, y}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const glm::vec2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform : public Transform {
  KELVOR_TYPE(RectTransform, Transform)

 public:
  RectTransform();

  const glm::vec2& anchorMin() const { return anchorMin_; }
  void anchorMin(const glm::vec2& v);
  const glm::vec2& anchorMax() const { return anchorMax_; }
  void anchorMax(const glm::vec2& v);
  const glm::vec2& pivot() const { return pivot_; }
  void pivot(const glm::vec2& v);
  const glm::vec2& sizeDelta() const { return sizeDelta_; }
  void sizeDelta(const glm::vec2& v);
  glm::vec2 anchoredPosition() const;
  void anchoredPosition(const glm::vec2& v);
  glm::vec3 anchoredPosition3D() const;
  void anchoredPosition3D(const glm::vec3& v);
  glm::vec2 offsetMin() const;
  void offsetMin(const glm::vec2& v);
  glm::vec2 offsetMax() const;
  void offsetMax(const glm::vec2& v);

  // The rectangle in local space (relative to the pivot).
  Rect rect() const;
  // Sets the size along one axis (0 horizontal, 1 vertical), keeping anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(glm::vec3 out[4]) const;
  // The rectangle in world space (axis-aligned, from the corners).
  Rect worldRect() const;

  // Root rectangles (canvases) take their size from here.
  void internalSetRootSize(const glm::vec2& size);

 protected:
  void onParentChanged() override;

 private:
  glm::vec2 parentSize() const;
  glm::vec2 anchorReference() const;  // the anchor point the pivot is placed from, in parent local space
  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  bool hasRootSize_ = false;
};

inline RectTransform* Transform::asRect() { return isRect_ ? static_cast<RectTransform*>(this) : nullptr; }
inline const RectTransform* Transform::asRect() const {
  return isRect_ ? static_cast<const RectTransform*>(this) : nullptr;
}

// The anchored placement of a rectangle and of the rectangles below it,
// parents first: taken before a change of parent and put back after it, so
// that each keeps its place against its anchors in the new parent.
class AnchoredTree {
 public:
  explicit AnchoredTree(Transform* root);
  void Restore() const;

 private:
  std::vector<std::pair<RectTransform*, glm::vec3>> entries_;
};

// Euler helpers with the engine's order (z, then x, then y).
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);  // each angle in [0, 360)

}  // namespace engine
