#pragma once
// The sub-scene: a shared map (default "scene1") loaded additively on top of
// the garage and the play scene. Its root SceneItem keeps itself across
// scene loads, so a scene that asks for the same sub-scene again finds it
// current and loads nothing; a different name destroys the kept root first.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/runtime/Scene.h"

class SceneItem;

class MultiSceneManage : public engine::Behaviour {
  KELVOR_TYPE(MultiSceneManage, engine::Behaviour)

 public:
  // The manager.
  static engine::Ref<MultiSceneManage> single;
  // The last sub-scene requested.
  static std::string nowSceneName;
  // The current sub-scene's root.
  engine::Ref<SceneItem> now_Scene;

  // The manager; on first use creates the persistent object "MultiSceneManage".
  static MultiSceneManage* GetSingle();
  // The current sub-scene's root: now_Scene, or when it is missing the first
  // SceneItem among the loaded objects (null when there is none).
  static SceneItem* nowScene();

  // Loads sceneName additively and asynchronously unless it is the current
  // sub-scene (or its load is already under way): then answers null. The
  // current sub-scene's root is destroyed first.
  static std::shared_ptr<engine::AsyncOperation> LoadScene(std::string_view sceneName);
  // The same with an additive load that completes at the end of this frame;
  // answers whether a load was started.
  static bool LoadSceneWithoutAsync(std::string_view sceneName);
  // Looks the current sub-scene up afresh; destroys it and answers true when
  // its name differs from sceneName, else answers false.
  static bool CheckDestroyScene(std::string_view sceneName);

 private:
  static bool BeginLoad(std::string_view sceneName);
  // The load asked for last, until its scene has been activated.
  static std::string pendingName;
  static int pendingFrame;
  static std::shared_ptr<engine::AsyncOperation> pendingOp;
};

// On the root object of a sub-scene.
class SceneItem : public engine::Behaviour {
  KELVOR_TYPE(SceneItem, engine::Behaviour)

 public:
  bool dontDestoy = true;
  std::string sceneName = "scene1";
  // The sub-scene's route finder (read by the play scene).
  engine::Ref<engine::Behaviour> trafficNavitaion;

  void Awake() override;
  void Start() override;
};

// Loads a scene additively at start.
class LoadLevel : public engine::Behaviour {
  KELVOR_TYPE(LoadLevel, engine::Behaviour)

 public:
  std::string _sceneName;
  void Start() override;
};

// Keeps its object across scene loads.
class DontDestroy : public engine::Behaviour {
  KELVOR_TYPE(DontDestroy, engine::Behaviour)

 public:
  void OnEnable() override;
};
