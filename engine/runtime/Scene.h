#pragma once
// Scenes: JSON files listed in assets/build.json (index 0 is the splash
// scene). Loads are single or additive, synchronous or asynchronous; an
// asynchronous load with allowSceneActivation held back stalls at 0.9.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Runtime;
namespace detail {
struct SceneAccess;
}

class Scene {
 public:
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  int handle() const { return handle_; }
  bool IsValid() const { return handle_ != 0; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  // Made and kept by the scene manager; the engine's loaders reach the roots
  // through detail::SceneAccess (engine/runtime/detail/SceneAccess.h).
  friend class SceneManager;
  friend struct detail::SceneAccess;
  Scene(std::string name, std::string path, int buildIndex, int handle)
      : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex), handle_(handle) {}
  std::vector<GameObject*>& internalRoots() { return roots_; }
  void internalSetLoaded(bool l) { loaded_ = l; }
  bool internalIsTemplateStore() const { return templateStore_; }
  void internalMarkTemplateStore() { templateStore_ = true; }

  std::string name_;
  std::string path_;
  int buildIndex_;
  int handle_;
  bool loaded_ = false;
  bool templateStore_ = false;
  std::vector<GameObject*> roots_;
};

enum class LoadSceneMode : int { Single = 0, Additive = 1 };

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  bool allowSceneActivation = true;
  int priority = 0;
  std::function<void(AsyncOperation&)> completed;

 private:
  friend class SceneManager;
  friend struct detail::SceneAccess;
  void internalSet(float progress, bool done) {
    progress_ = progress;
    done_ = done;
  }

  float progress_ = 0.0f;
  bool done_ = false;
};

template <class E> class Event;

class SceneManager {
 public:
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* s);
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(std::string_view name);
  static int sceneCountInBuildSettings();
  static std::string GetSceneNameByBuildIndex(int index);
  static int GetBuildIndexByName(std::string_view name);  // -1 when not in the build list

  // Unknown names and indices are logged and change nothing.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  static bool UnloadScene(Scene* s);

  // sceneLoaded(scene, mode): after a scene's objects got Awake/OnEnable.
  using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;
  static int AddSceneLoaded(LoadedListener l);
  static void RemoveSceneLoaded(int id);
  using ActiveChangedListener = std::function<void(Scene*, Scene*)>;
  static int AddActiveSceneChanged(ActiveChangedListener l);
  static void RemoveActiveSceneChanged(int id);

  // An empty loaded scene made at run time (not from a file, not in the
  // build list); it becomes the active scene only when set so.
  static Scene* CreateScene(std::string name);

 private:
  // The frame (Runtime) processes loads and resets the scenes; the engine's
  // loaders reach the persistent scene and the template store through
  // detail::SceneAccess.
  friend class Runtime;
  friend struct detail::SceneAccess;
  static std::vector<std::unique_ptr<Scene>>& internalScenes();
  static Scene* internalPersistentScene();  // "DontDestroyOnLoad"
  static Scene* internalTemplateStore();    // holds loaded templates, never in play
  static Scene* internalCreateScene(std::string name, std::string path, int buildIndex);
  static void internalProcessLoads();  // called by the frame (step 7)
  static void internalReset();
  static void internalLoadBuildList();
};

}  // namespace engine
