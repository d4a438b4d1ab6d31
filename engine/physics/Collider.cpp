/*
 * Keeps colliders in step with the physics world and turns their local sizes into Bullet shapes. A
 * non-null state_ means the collider is in the world: refreshRegistration() compares that with
 * internalWanted() and adds or removes it, and the setters tell the world of a change only while
 * it is set. The internalBuildShape() overrides apply the object's scale and hand back the shape
 * with its offset, while internalVolume() and internalCenter() work on unscaled data.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics_detail::ShapeData;
using physics_detail::World;

// ---------------------------------------------------------------- Collider
Collider::Collider() = default;
// Only a collider still registered has to leave, and Current() may give null, in which case there
// is no world to leave.
Collider::~Collider() {
  if (state_)
    if (World* w = World::Current()) w->RemoveCollider(this);
}

bool Collider::internalWanted() const {
  return enabled_ && !destroyed_ && gameObject() && gameObject()->activeInHierarchy();
}

// Acts only when the wanted and actual states differ, so the awake, active, enabled and destroy
// paths can all call it in any order without adding or removing twice.
void Collider::refreshRegistration() {
  bool want = internalWanted();
  if (want == (state_ != nullptr)) return;
  if (want)
    World::Get().AddCollider(this);
  else if (World* w = World::Current())
    w->RemoveCollider(this);
}

void Collider::enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  refreshRegistration();
}

void Collider::isTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  if (state_) World::Get().ColliderChanged(this);
}

// A collider outside the world just keeps its new data; the shape is built from the current values
// when it is needed.
void Collider::shapeChanged() {
  if (state_) World::Get().ColliderChanged(this);
}

// The search starts at the collider's own object and climbs, so the nearest body wins over one
// further up.
Rigidbody* Collider::attachedRigidbody() const {
  for (GameObject* g = gameObject(); g; g = g->parentObject())
    if (auto* rb = g->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

void Collider::internalActiveChanged() { refreshRegistration(); }
void Collider::internalAwake() { refreshRegistration(); }
void Collider::internalDestroy() {
  // Must be set before the refresh: internalWanted() then turns false and the collider leaves the
  // world, and a later activation cannot bring it back.
  destroyed_ = true;
  refreshRegistration();
}

namespace {

glm::vec3 Abs(const glm::vec3& v) { return glm::abs(v); }

std::string Where(const Component& c) { return c.transform() ? c.transform()->GetPath() : std::string("?"); }

}  // namespace

// ---------------------------------------------------------------- Box
void BoxCollider::center(const glm::vec3& c) {
  center_ = c;
  shapeChanged();
}
void BoxCollider::size(const glm::vec3& s) {
  size_ = s;
  shapeChanged();
}
float BoxCollider::internalVolume() const {
  glm::vec3 s = Abs(size_);
  return s.x * s.y * s.z;
}
std::unique_ptr<ShapeData> BoxCollider::internalBuildShape(const glm::vec3& scale, bool, glm::vec3& offset) const {
  // Negative sizes or scales count by their magnitude, and a flat side gets a minimum half extent:
  // size (2, -1, 0) at scale 1 gives (1, 0.5, 0.0001).
  glm::vec3 half = glm::max(Abs(size_ * scale) * 0.5f, glm::vec3(1e-4f));
  auto d = std::make_unique<ShapeData>();
  auto box = std::make_unique<btBoxShape>(physics_detail::ToBt(half));
  // Bullet keeps its margin inside the box; thin boxes need a thinner one.
  float minHalf = std::min({half.x, half.y, half.z});
  // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 upwards the cap of 0.04
  // applies.
  box->setMargin(std::min(0.04f, minHalf * 0.2f));
  d->shape = std::move(box);
  // The scale keeps its sign here, so a mirrored object mirrors the centre too.
  offset = center_ * scale;
  return d;
}

// ---------------------------------------------------------------- Sphere
void SphereCollider::center(const glm::vec3& c) {
  center_ = c;
  shapeChanged();
}
void SphereCollider::radius(float r) {
  radius_ = r;
  shapeChanged();
}
float SphereCollider::internalVolume() const {
  float r = std::abs(radius_);
  return 4.0f / 3.0f * glm::pi<float>() * r * r * r;
}
std::unique_ptr<ShapeData> SphereCollider::internalBuildShape(const glm::vec3& scale, bool,
                                                              glm::vec3& offset) const {
  glm::vec3 s = Abs(scale);
  // A sphere cannot be stretched, so the largest axis scale decides: radius 0.5 at scale (1, 3, 2)
  // becomes 1.5.
  float r = std::max(std::abs(radius_) * std::max({s.x, s.y, s.z}), 1e-4f);
  auto d = std::make_unique<ShapeData>();
  d->shape = std::make_unique<btSphereShape>(r);
  offset = center_ * scale;
  return d;
}

// ---------------------------------------------------------------- Capsule
void CapsuleCollider::center(const glm::vec3& c) {
  center_ = c;
  shapeChanged();
}
void CapsuleCollider::radius(float r) {
  radius_ = r;
  shapeChanged();
}
void CapsuleCollider::height(float h) {
  height_ = h;
  shapeChanged();
}
void CapsuleCollider::direction(int d) {
  // direction_ is used as a vector index when the shape is built, so a bad value is refused here
  // and the old one stays.
  if (d < 0 || d > 2) {
    Debug::LogError(Format("CapsuleCollider on '{0}': direction {1} is not 0, 1 or 2", Where(*this), d), this);
    return;
  }
  direction_ = d;
  shapeChanged();
}
float CapsuleCollider::internalVolume() const {
  float r = std::abs(radius_);
  // The caps take one radius at each end. Height 2 and radius 0.5 leave a cylinder of 1, and the
  // volume is about 0.785 + 0.524 = 1.309.
  float cyl = std::max(0.0f, std::abs(height_) - 2.0f * r);
  return glm::pi<float>() * r * r * cyl + 4.0f / 3.0f * glm::pi<float>() * r * r * r;
}
std::unique_ptr<ShapeData> CapsuleCollider::internalBuildShape(const glm::vec3& scale, bool,
                                                               glm::vec3& offset) const {
  glm::vec3 s = Abs(scale);
  float axisScale = s[direction_];
  float otherScale = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
  float r = std::max(std::abs(radius_) * otherScale, 1e-4f);
  // Bullet's capsule height leaves out the caps. With height 2, radius 0.5, direction 1 and scale
  // (1, 2, 1) this is 4 - 1 = 3; a height below the diameter gives 0, which is a sphere.
  float cyl = std::max(0.0f, std::abs(height_) * axisScale - 2.0f * r);
  auto d = std::make_unique<ShapeData>();
  if (direction_ == 0)
    d->shape = std::make_unique<btCapsuleShapeX>(r, cyl);
  else if (direction_ == 2)
    d->shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
  else
    d->shape = std::make_unique<btCapsuleShape>(r, cyl);
  offset = center_ * scale;
  return d;
}

// ---------------------------------------------------------------- Mesh
void MeshCollider::convex(bool c) {
  convex_ = c;
  shapeChanged();
}
void MeshCollider::vertices(const std::vector<glm::vec3>& v) {
  vertices_ = v;
  shapeChanged();
}
void MeshCollider::triangles(const std::vector<int>& t) {
  triangles_ = t;
  shapeChanged();
}
// The middle of the bounding box, not the mean of the vertices, so densely packed vertices do not
// pull it to their side.
glm::vec3 MeshCollider::internalCenter() const {
  if (vertices_.empty()) return glm::vec3(0.0f);
  glm::vec3 lo = vertices_[0], hi = vertices_[0];
  for (auto& v : vertices_) lo = glm::min(lo, v), hi = glm::max(hi, v);
  return (lo + hi) * 0.5f;
}
float MeshCollider::internalVolume() const {
  if (vertices_.empty()) return 0.0f;
  glm::vec3 lo = vertices_[0], hi = vertices_[0];
  for (auto& v : vertices_) lo = glm::min(lo, v), hi = glm::max(hi, v);
  glm::vec3 s = hi - lo;
  // The bounding box stands in for the mesh's volume. The floor on each side keeps a flat mesh
  // above zero: 2 x 0 x 3 counts as 0.006.
  return std::max(s.x, 1e-3f) * std::max(s.y, 1e-3f) * std::max(s.z, 1e-3f);
}
std::unique_ptr<ShapeData> MeshCollider::internalBuildShape(const glm::vec3& scale, bool onBody,
                                                            glm::vec3& offset) const {
  // Stays zero, as the vertices themselves carry the position and are scaled one by one.
  offset = glm::vec3(0.0f);
  if (vertices_.empty()) {
    Debug::LogError(Format("MeshCollider on '{0}' has no vertices; it collides with nothing", Where(*this)), this);
    return nullptr;
  }
  for (const glm::vec3& v : vertices_)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      Debug::LogError(Format("MeshCollider on '{0}' has a vertex that is not a finite number; it collides with nothing",
                             Where(*this)),
                      this);
      return nullptr;
    }
  auto d = std::make_unique<ShapeData>();
  bool hull = convex_;
  if (!hull && onBody) {
    if (!warnedConcaveOnBody_) {
      // The flag is mutable because this method is const; it limits the warning to one per
      // collider however often the shape is rebuilt.
      warnedConcaveOnBody_ = true;
      Debug::LogWarning(
          Format("MeshCollider on '{0}' is not convex but belongs to a Rigidbody; its convex hull is used",
                 Where(*this)),
          this);
    }
    hull = true;
  }
  if (hull) {
    auto shape = std::make_unique<btConvexHullShape>();
    // Passing false skips the bounds update for each point, so the single recalculation after the
    // loop is required.
    for (const glm::vec3& v : vertices_) shape->addPoint(physics_detail::ToBt(v * scale), false);
    shape->recalcLocalAabb();
    shape->setMargin(0.01f);
    d->shape = std::move(shape);
    return d;
  }
  const int n = static_cast<int>(vertices_.size());
  // A copy, so that indices generated below never end up in the triangles property.
  std::vector<int> idx = triangles_;
  if (idx.empty()) {
    if (n % 3 != 0)
      Debug::LogWarning(Format("MeshCollider on '{0}': {1} vertices is not a whole number of triangles; the last {2} "
                               "are ignored",
                               Where(*this), n, n % 3),
                        this);
    // Seven vertices give (0, 1, 2) and (3, 4, 5) and drop the last one; fewer than three give no
    // indices and end at the empty check below.
    for (int i = 0; i + 2 < n; i += 3) idx.insert(idx.end(), {i, i + 1, i + 2});
  } else if (idx.size() % 3 != 0) {
    Debug::LogError(Format("MeshCollider on '{0}': {1} triangle indices is not a multiple of 3; it collides with "
                           "nothing",
                           Where(*this), idx.size()),
                    this);
    return nullptr;
  }
  // Has to come before the mesh is filled, where each index subscripts vertices_ unchecked.
  for (int i : idx)
    if (i < 0 || i >= n) {
      Debug::LogError(Format("MeshCollider on '{0}': triangle index {1} is outside the {2} vertices; it collides with "
                             "nothing",
                             Where(*this), i, n),
                      this);
      return nullptr;
    }
  if (idx.empty()) {
    Debug::LogError(Format("MeshCollider on '{0}' has no triangles; it collides with nothing", Where(*this)), this);
    return nullptr;
  }
  // The Bullet shape refers to this mesh without copying it, so ShapeData holds both and the mesh
  // must outlive the shape.
  d->mesh = std::make_unique<btTriangleMesh>();
  // The last argument makes Bullet share equal corners between triangles instead of storing them
  // again.
  for (size_t i = 0; i + 2 < idx.size(); i += 3)
    d->mesh->addTriangle(physics_detail::ToBt(vertices_[idx[i]] * scale), physics_detail::ToBt(vertices_[idx[i + 1]] * scale),
                         physics_detail::ToBt(vertices_[idx[i + 2]] * scale), true);
  d->shape = std::make_unique<btBvhTriangleMeshShape>(d->mesh.get(), true);
  return d;
}

// ---------------------------------------------------------------- registration
KELVOR_REGISTER(Collider) {
  r.Property("enabled", &Collider::enabled, &Collider::enabled)
      .Property("isTrigger", &Collider::isTrigger, &Collider::isTrigger);
}
KELVOR_REGISTER(BoxCollider) {
  r.Property("center", &BoxCollider::center, &BoxCollider::center).Property("size", &BoxCollider::size, &BoxCollider::size);
}
KELVOR_REGISTER(SphereCollider) {
  r.Property("center", &SphereCollider::center, &SphereCollider::center)
      .Property("radius", &SphereCollider::radius, &SphereCollider::radius);
}
// Using the setter for direction also keeps its range check in force for values written as
// properties.
KELVOR_REGISTER(CapsuleCollider) {
  r.Property("center", &CapsuleCollider::center, &CapsuleCollider::center)
      .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::radius)
      .Property("height", &CapsuleCollider::height, &CapsuleCollider::height)
      .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::direction);
}
KELVOR_REGISTER(MeshCollider) {
  r.Property("convex", &MeshCollider::convex, &MeshCollider::convex)
      .Property("vertices", &MeshCollider::vertices, &MeshCollider::vertices)
      .Property("triangles", &MeshCollider::triangles, &MeshCollider::triangles);
}

}  // namespace engine
