#pragma once
// Engine-internal: what the scene manager's helpers, the object loaders and
// the runtime's object host do to scenes and their loads. Game code never
// includes a detail/ header (see engine/core/README.md).
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Scene.h"

namespace engine::detail {

struct SceneAccess {
  // The scene's root objects, in hierarchy order (loaders append to it).
  static std::vector<GameObject*>& Roots(Scene& s) { return s.internalRoots(); }
  static void SetLoaded(Scene& s, bool loaded) { s.internalSetLoaded(loaded); }
  static bool IsTemplateStore(const Scene& s) { return s.internalIsTemplateStore(); }
  static void SetProgress(AsyncOperation& op, float progress, bool done) { op.internalSet(progress, done); }

  // The loaded scenes, the persistent one ("DontDestroyOnLoad") and the store
  // that holds loaded templates (never in play).
  static std::vector<std::unique_ptr<Scene>>& Scenes() { return SceneManager::internalScenes(); }
  static Scene* PersistentScene() { return SceneManager::internalPersistentScene(); }
  static Scene* TemplateStore() { return SceneManager::internalTemplateStore(); }
  static Scene* CreateScene(std::string name, std::string path, int buildIndex) {
    return SceneManager::internalCreateScene(std::move(name), std::move(path), buildIndex);
  }
};

}  // namespace engine::detail
