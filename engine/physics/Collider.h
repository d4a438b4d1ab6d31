#pragma once
// Colliders: the shapes of the physics world. A collider with no Rigidbody on
// its object or an ancestor is static (it still follows its transform when
// moved); otherwise the nearest such body owns it and it moves with the body.
// A trigger collider does not collide: it reports who enters, stays in and
// leaves it. Sizes are in the object's local space and scale with it.
//
// The trigger and collision callbacks and their rules: engine/physics/README.md.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

class btCollisionShape;

namespace engine {

class Rigidbody;

namespace physics_detail {
struct ColliderState;
struct ShapeData;
}

class Collider : public Component {
  KELVOR_TYPE(Collider, Component)

 public:
  Collider();
  ~Collider() override;

  bool enabled() const { return enabled_; }
  void enabled(bool value);
  bool isTrigger() const { return isTrigger_; }
  void isTrigger(bool value);
  // The body that owns this collider (on this object or an ancestor), or null.
  Rigidbody* attachedRigidbody() const;

  // Internal.
  void internalActiveChanged() override;
  void internalAwake() override;
  void internalDestroy() override;
  // Builds the shape for the given world scale of the object, placed in the
  // object's unscaled local frame (shape offset out). Null (logged) when the
  // data cannot make a shape.
  // onBody: the shape goes into a moving body's compound (convex only).
  virtual std::unique_ptr<physics_detail::ShapeData> internalBuildShape(const glm::vec3& scale, bool onBody,
                                                                          glm::vec3& offset) const = 0;
  // Volume at scale 1, for the default centre of mass.
  virtual float internalVolume() const = 0;
  virtual glm::vec3 internalCenter() const = 0;
  physics_detail::ColliderState* internalState() const { return state_.get(); }
  std::unique_ptr<physics_detail::ColliderState>& internalStateSlot() { return state_; }
  bool internalWanted() const;  // enabled, on an active object, not destroyed

 protected:
  // Call after a change of the shape's data.
  void shapeChanged();

 private:
  void refreshRegistration();
  bool enabled_ = true;
  bool isTrigger_ = false;
  bool destroyed_ = false;
  std::unique_ptr<physics_detail::ColliderState> state_;  // set while in the world
};

class BoxCollider : public Collider {
  KELVOR_TYPE(BoxCollider, Collider)

 public:
  const glm::vec3& center() const { return center_; }
  void center(const glm::vec3& c);
  const glm::vec3& size() const { return size_; }
  void size(const glm::vec3& s);

  std::unique_ptr<physics_detail::ShapeData> internalBuildShape(const glm::vec3& scale, bool onBody,
                                                                glm::vec3& offset) const override;
  float internalVolume() const override;
  glm::vec3 internalCenter() const override { return center_; }

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
  KELVOR_TYPE(SphereCollider, Collider)

 public:
  const glm::vec3& center() const { return center_; }
  void center(const glm::vec3& c);
  float radius() const { return radius_; }
  void radius(float r);

  std::unique_ptr<physics_detail::ShapeData> internalBuildShape(const glm::vec3& scale, bool onBody,
                                                                glm::vec3& offset) const override;
  float internalVolume() const override;
  glm::vec3 internalCenter() const override { return center_; }

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
};

// A capsule along one local axis (direction 0 x, 1 y, 2 z); height is the
// whole length, caps included.
class CapsuleCollider : public Collider {
  KELVOR_TYPE(CapsuleCollider, Collider)

 public:
  const glm::vec3& center() const { return center_; }
  void center(const glm::vec3& c);
  float radius() const { return radius_; }
  void radius(float r);
  float height() const { return height_; }
  void height(float h);
  int direction() const { return direction_; }
  void direction(int d);  // 0..2; others logged and ignored

  std::unique_ptr<physics_detail::ShapeData> internalBuildShape(const glm::vec3& scale, bool onBody,
                                                                glm::vec3& offset) const override;
  float internalVolume() const override;
  glm::vec3 internalCenter() const override { return center_; }

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// A mesh from a vertex list: a convex hull of the vertices when convex, else a
// triangle mesh. Triangles are index triples into vertices; when empty, every
// three vertices in order make one triangle. A triangle mesh on a Rigidbody is
// used as its convex hull (logged once), as moving bodies need convex shapes.
class MeshCollider : public Collider {
  KELVOR_TYPE(MeshCollider, Collider)

 public:
  bool convex() const { return convex_; }
  void convex(bool c);
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  void vertices(const std::vector<glm::vec3>& v);
  const std::vector<int>& triangles() const { return triangles_; }
  void triangles(const std::vector<int>& t);

  std::unique_ptr<physics_detail::ShapeData> internalBuildShape(const glm::vec3& scale, bool onBody,
                                                                glm::vec3& offset) const override;
  float internalVolume() const override;
  glm::vec3 internalCenter() const override;

 private:
  bool convex_ = false;
  std::vector<glm::vec3> vertices_;
  std::vector<int> triangles_;
  mutable bool warnedConcaveOnBody_ = false;
};

}  // namespace engine
