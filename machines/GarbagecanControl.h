#pragma once
// The visual model of one trash can: the body meshes, whose material shows the
// kind of waste, the garbage groups lying in the can (one per kind), the can's
// working copy of a group (career cans) and the lid collider. It changes only
// when the code that owns the can asks: the career cans, the Level collect
// step and the truck's machine action queue.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

// The kind of waste of a trash can; layouts store the value's name.
enum class GarbageCanType : int { Harmful = 0, Recycle = 1, Kichen = 2, Other = 3 };

class GarbagecanControl : public engine::Behaviour {
  KELVOR_TYPE(GarbagecanControl, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Material>> materials;             // one per can type, by type number
  std::vector<engine::Ref<engine::MeshRenderer>> garbageCanMesh;    // the body meshes; always one material
  std::vector<engine::Ref<engine::GameObject>> garbageGroup;  // one garbage group per can type
  engine::Ref<engine::GameObject> copyGarbage;              // working copy of a group (career cans)
  engine::Ref<engine::GameObject> topCollider;              // the lid collider
  engine::Ref<engine::GameObject> garbageShowInLevel;       // the group last chosen by SetGarbage

  // Every body mesh gets the material of the type.
  void SetGarbageType(GarbageCanType type);
  // Every body mesh gets one material drawn uniformly from materials.
  void SetRangeMaterial();
  // Shows only the group of the type, which becomes garbageShowInLevel; a
  // type outside the groups hides them all and keeps garbageShowInLevel.
  void SetGarbage(GarbageCanType type);
  // Shows or hides the whole can.
  void ToggleGarbageCanActive(bool flag);
  // Makes the working copy of the type's group when the can has none: at the
  // group's world placement, under the group's parent, active.
  void Copygarbage(GarbageCanType type);
  // false destroys the working copy first; then every group is shown (true)
  // or hidden (false).
  void ToggleGarbage(bool flag);
  // Hands the can's garbage to newParent keeping its world placement: in
  // Career mode the working copy, otherwise every group active in the
  // hierarchy.
  void ResetGarbageTransform(engine::Transform* newParent);

 private:
  // The entry of the type, or null with a logged error naming the can.
  template <class T>
  T* Entry(const std::vector<engine::Ref<T>>& list, GarbageCanType type, const char* field, const char* op) const;
};
