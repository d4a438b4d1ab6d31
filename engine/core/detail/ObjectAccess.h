#pragma once
// Engine-internal: what loaders, scenes and the runtime do to objects while
// they build, move or tear them down. Game code never includes a detail/
// header (see engine/core/README.md).
#include "engine/core/GameObject.h"

namespace engine::detail {

struct GameObjectAccess {
  // Moves the object and its subtree into a scene.
  static void SetScene(GameObject& g, Scene* s) { g.internalSetScene(s); }
  // Recomputes activeInHierarchy for the subtree (enable/disable callbacks).
  static void RefreshActive(GameObject& g) { g.internalRefreshActive(); }
  // Sets the saved active flag without any callback (loaders, before Awake).
  static void SetActiveRaw(GameObject& g, bool v) { g.internalSetActiveRaw(v); }
  // An object being built gets no Awake/OnEnable until AwakeTree.
  static bool Building(const GameObject& g) { return g.internalBuilding(); }
  static void SetBuilding(GameObject& g, bool b) { g.internalSetBuilding(b); }
  // SetBuilding(true) and RefreshActive in one, for an object just made by a
  // loader: with nothing on it but its transform (whose callbacks are empty)
  // and no children, it only leaves the hierarchy's active set.
  static void BeginBuild(GameObject& g) {
    g.building_ = true;
    if (g.components_.size() == 1 && g.transform_->childCount() == 0)
      g.activeInHierarchy_ = false;
    else
      g.internalRefreshActive();
  }
  // Room for n components in all (the transform included), for a loader that
  // knows how many it adds.
  static void ReserveComponents(GameObject& g, size_t n) { g.components_.reserve(n); }
  // Ends the build of the subtree: Awake/OnEnable for what was added meanwhile.
  static void AwakeTree(GameObject& g) { g.internalAwakeTree(); }
};

}  // namespace engine::detail
