#pragma once
// The physics facility: world settings, the layer collision matrix and the
// scene queries (ray casts, line casts, sphere overlaps).
//
// Layer masks are unsigned 32-bit: layer n is bit n, layer 31 included.
// Queries see the scene as it is now: transforms moved since the last physics
// step are synced before a query runs.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction : int { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  Ray() = default;
  Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(d) {}
  glm::vec3 GetPoint(float distance) const;
};

// One hit of a cast. The object accessors answer nullptr once the object is
// gone; keep a RaycastHit no longer than the frame.
class RaycastHit {
 public:
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;

  Collider* collider() const;
  Rigidbody* rigidbody() const;  // the body owning the collider, if any
  Transform* transform() const;  // the body's transform, else the collider's
  GameObject* gameObject() const;

  // Internal.
  void internalSet(Collider* c);

 private:
  uint32_t colliderIndex_ = 0, colliderGeneration_ = 0;
};

class Physics {
 public:
  static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
  static constexpr uint32_t IgnoreRaycastLayer = 1u << 2;
  // Every layer but "Ignore Raycast" (layer 2).
  static constexpr uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Gravity of the world, (0, -9.81, 0) by default. The world settings (gravity,
  // layer matrix, trigger query default) start from their defaults with every
  // runtime world.
  static glm::vec3 gravity();
  static void gravity(const glm::vec3& g);
  // Default for queries given QueryTriggerInteraction::UseGlobal (true).
  static bool queriesHitTriggers();
  static void queriesHitTriggers(bool value);

  // The layer collision matrix: colliders on ignored layer pairs neither
  // collide nor meet as triggers. Layers outside 0..31 are logged and ignored.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // The nearest hit along the ray within maxDistance (infinite: 100 km).
  // A zero direction hits nothing. A ray starting inside a convex collider
  // does not hit it; triangle meshes are hit from their front side only.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                      uint32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, uint32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  // Every collider along the ray, one hit each (its nearest), sorted by
  // distance, nearest first.
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kInfinity,
                                            uint32_t layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            uint32_t layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  // A cast from start to end.
  static bool Linecast(const glm::vec3& start, const glm::vec3& end, uint32_t layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                       uint32_t layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  // Colliders touching or inside the sphere, each once, in no particular order.
  static std::vector<Collider*> OverlapSphere(const glm::vec3& position, float radius,
                                              uint32_t layerMask = AllLayers,
                                              QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

  // Pushes moved transforms and changed colliders to the world now (queries
  // and steps do this by themselves).
  static void SyncTransforms();
  // One physics step of dt seconds: sync, simulate, write the dynamic bodies
  // back to their transforms, then the trigger and collision callbacks. The
  // runtime calls it once per fixed step; tools and benchmarks may call it.
  static void Simulate(float dt);

  // Internal: the dynamics world, for facilities built on it (vehicles).
  static btDiscreteDynamicsWorld* internalWorld();
};

}  // namespace engine
