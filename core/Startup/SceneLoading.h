#pragma once
// The scene loader of the test and demonstration scenes: loads a scene by
// name or build index, at once or asynchronously behind a progress fill and a
// percent text, reloads the current scene and names the active one. SetScreen
// chooses a screen resolution policy; its policies change nothing here.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class SceneLoadingList : public engine::Behaviour {
  KELVOR_TYPE(SceneLoadingList, engine::Behaviour)

 public:
  std::vector<std::string> sceneList;
};

class SceneLoading : public engine::Behaviour {
  KELVOR_TYPE(SceneLoading, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> loadingProcessInfoRoot;
  engine::Ref<engine::ui::Text> loadingPercentText;
  engine::Ref<engine::ui::Image> loadingSprite;
  std::shared_ptr<engine::AsyncOperation> loadingAsync;
  engine::Ref<SceneLoadingList> sceneListPrefa;
  // Scene switchers: filled with sceneListPrefa's names, the active scene
  // chosen; a pick loads the picked scene (the current one too: a reload).
  std::vector<engine::Ref<engine::ui::Dropdown>> changeButton;

  bool asyncFlag() const { return static_cast<bool>(loadingProcessInfoRoot); }
  static std::string GetCurrentSceneName();
  static void LoadLevel(int buildIndex);
  static void LoadLevel(const std::string& name);
  static std::shared_ptr<engine::AsyncOperation> LoadLevelAsync(int buildIndex);
  static std::shared_ptr<engine::AsyncOperation> LoadLevelAsync(const std::string& name);

  void ApplicationLoadLevel(const std::string& name, bool isAsync);
  void ApplicationLoadLevel(int index, bool isAsync);
  void LoadScene(std::string sceneName);
  // Loads the drop-down's chosen entry; a missing drop-down is logged.
  void LoadScene(engine::ui::Dropdown* dropDown);
  // Fills a switcher with the entries and chooses selectItem (the first
  // entry when it is not among them).
  static void InitDropDown(engine::ui::Dropdown* dropDown, const std::vector<std::string>& targetList,
                           const std::string& selectItem);
  void Reload();
  void QuitGame();
  static void SetActive(engine::GameObject* obj, bool flag);
  static void SetActive(engine::Component* component, bool flag) {
    SetActive(component ? component->gameObject() : nullptr, flag);
  }

  void Start() override;
  void Update() override;

 private:
  void HoldAndRelease();
};

class SetScreen : public engine::Behaviour {
  KELVOR_TYPE(SetScreen, engine::Behaviour)

 public:
  enum class SetScreenType : int { DontSet = 0, SetMobileResolutionScale = 1, SetDesignResolutionScale = 2 };
  SetScreenType setType = SetScreenType::SetMobileResolutionScale;
  int designedWidth = 1280;
  int designedHight = 768;
  bool autoSet = true;
  int scaleWidth = 0;
  int scaleHeight = 0;

  void Awake() override;
  void Set();
  void SetDesignResolutionScale() {}
  void SetMobileResolutionScale() {}
  void OnApplicationPause(bool) override {}
};
