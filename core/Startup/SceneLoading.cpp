/*
 * Loads scenes by name or build index, directly or in the background, and shows the progress of a
 * background load. The LoadScene overloads and Reload end in ApplicationLoadLevel, which stores
 * the running operation in loadingAsync; Update polls that field to fill the bar and the
 * percentage. Start can also fill drop-downs with scene names, so that picking an entry loads it.
 * SetScreen, at the end, is independent of the loading code.
 */
#include "core/Startup/SceneLoading.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"

namespace {
std::string RealTime() { return engine::ToString(engine::Time::realtimeSinceStartup()); }
}  // namespace

std::string SceneLoading::GetCurrentSceneName() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->name() : std::string();
}

void SceneLoading::LoadLevel(int buildIndex) { engine::SceneManager::LoadScene(buildIndex); }
void SceneLoading::LoadLevel(const std::string& name) { engine::SceneManager::LoadScene(name); }
std::shared_ptr<engine::AsyncOperation> SceneLoading::LoadLevelAsync(int buildIndex) {
  return engine::SceneManager::LoadSceneAsync(buildIndex);
}
std::shared_ptr<engine::AsyncOperation> SceneLoading::LoadLevelAsync(const std::string& name) {
  return engine::SceneManager::LoadSceneAsync(name);
}

void SceneLoading::HoldAndRelease() {
  // There may be no operation to hold, and the rest dereferences it.
  if (!loadingAsync) return;
  // Keeps the new scene from activating for at least one second, so that a quick load does not
  // just flash by. A load ready after 0.3 s waits until 1 s; one that takes 3 s is not delayed
  // further.
  loadingAsync->allowSceneActivation = false;
  std::shared_ptr<engine::AsyncOperation> op = loadingAsync;
  // Captures the operation and not this object, so the release still happens if this component is
  // destroyed or loadingAsync is replaced meanwhile. The final true makes the delay ignore the
  // time scale; otherwise a paused game would never release the scene.
  engine::Tweens::DelayedCall(1.0f, [op] { op->allowSceneActivation = true; }, true);
}

void SceneLoading::ApplicationLoadLevel(const std::string& name, bool isAsync) {
  engine::Debug::LogError("ApplicationLoadLevel -> name:" + name + " -> isAsync:" + engine::ToString(isAsync) +
                          "-> Time " + RealTime());
  if (isAsync) {
    loadingAsync = LoadLevelAsync(name);
    HoldAndRelease();
  } else {
    // Drops any earlier background operation, so Update stops showing its progress.
    loadingAsync.reset();
    LoadLevel(name);
  }
}

void SceneLoading::ApplicationLoadLevel(int index, bool isAsync) {
  engine::Debug::LogError("ApplicationLoadLevel -> index" + std::to_string(index) + " -> isAsync" +
                          engine::ToString(isAsync) + " Time " + RealTime());
  if (isAsync) {
    loadingAsync = LoadLevelAsync(index);
    HoldAndRelease();
  } else {
    loadingAsync.reset();
    LoadLevel(index);
  }
}

void SceneLoading::LoadScene(std::string sceneName) {
  // An empty name stands for the first scene in the build, index 0.
  if (sceneName.empty()) ApplicationLoadLevel(0, asyncFlag());
  else ApplicationLoadLevel(sceneName, asyncFlag());
}

void SceneLoading::Reload() { ApplicationLoadLevel(GetCurrentSceneName(), asyncFlag()); }
void SceneLoading::QuitGame() { engine::Platform::Quit(); }

void SceneLoading::SetActive(engine::GameObject* obj, bool flag) {
  // Skipping an unchanged state lets Update call this every frame without switching the object
  // again.
  if (obj && obj->activeSelf() != flag) obj->SetActive(flag);
}

void SceneLoading::InitDropDown(engine::ui::Dropdown* dropDown, const std::vector<std::string>& targetList,
                                const std::string& selectItem) {
  if (!dropDown) return;
  dropDown->ClearOptions();
  dropDown->AddOptions(targetList);
  auto it = std::find(targetList.begin(), targetList.end(), selectItem);
  // Set without notifying, so that preselecting an entry does not count as a pick. For the list A,
  // B, C and the item C the index is 2; an item not in the list selects entry 0.
  dropDown->SetValueWithoutNotify(it == targetList.end() ? 0 : static_cast<int>(it - targetList.begin()));
  dropDown->RefreshShownValue();
}

void SceneLoading::LoadScene(engine::ui::Dropdown* dropDown) {
  if (!dropDown) {
    engine::Debug::LogError("SceneLoading.LoadScene: no drop-down given (on \"" + gameObject()->name() + "\")");
    return;
  }
  const int v = dropDown->value();
  // With three options the values 0 to 2 pass. An empty drop-down has no valid value and always
  // ends here.
  if (v < 0 || v >= static_cast<int>(dropDown->options.size())) {
    engine::Debug::LogError("SceneLoading.LoadScene: drop-down \"" + dropDown->gameObject()->name() +
                            "\" has no entry " + std::to_string(v));
    return;
  }
  LoadScene(dropDown->options[v]);
}

void SceneLoading::Start() {
  if (sceneListPrefa) {
    const std::string current = GetCurrentSceneName();
    // A missing drop-down is reported with its index and skipped, so the others still work.
    for (size_t i = 0; i < changeButton.size(); ++i) {
      engine::ui::Dropdown* d = changeButton[i].get();
      if (!d) {
        engine::Debug::LogError("SceneLoading: changeButton[" + std::to_string(i) + "] of \"" + gameObject()->name() +
                                "\" is missing");
        continue;
      }
      // The entries double as scene names: the picked text goes unchanged to LoadScene, so each
      // has to be a name that can be loaded.
      InitDropDown(d, sceneListPrefa->sceneList, current);
      engine::Ref<SceneLoading> self(this);
      engine::Ref<engine::ui::Dropdown> ref(d);
      // The picked index is ignored, because LoadScene reads the value from the drop-down and
      // checks its range. Both refs are tested, since either object may be gone when the event
      // fires.
      d->onPicked.AddListener([self, ref](int) {
        if (self && ref) self->LoadScene(ref.get());
      });
    }
  }
  if (loadingSprite) loadingSprite->fillAmount(0.0f);
}

void SceneLoading::Update() {
  // Without the root neither the bar nor the text is updated, even if they are assigned.
  if (!loadingProcessInfoRoot) return;
  if (loadingAsync && !loadingAsync->isDone()) {
    float p = loadingAsync->progress();
    if (loadingSprite) loadingSprite->fillAmount(p);
    if (loadingPercentText) {
      char buf[32];
      // Progress is a fraction, so 0.5 is shown as "50.00%".
      std::snprintf(buf, sizeof buf, "%.2f%%", p * 100.0f);
      loadingPercentText->text(buf);
    }
    SetActive(loadingProcessInfoRoot->gameObject(), true);
  } else {
    // Also reached when no load was started, so the display is empty and hidden until one begins.
    if (loadingSprite) loadingSprite->fillAmount(0.0f);
    if (loadingPercentText) loadingPercentText->text("");
    SetActive(loadingProcessInfoRoot->gameObject(), false);
  }
}

KELVOR_REGISTER(SceneLoadingList) { r.Field("sceneList", &SceneLoadingList::sceneList); }

KELVOR_REGISTER(SceneLoading) {
  r.Field("loadingProcessInfoRoot", &SceneLoading::loadingProcessInfoRoot)
      .Field("loadingPercentText", &SceneLoading::loadingPercentText)
      .Field("loadingSprite", &SceneLoading::loadingSprite)
      .Field("sceneListPrefa", &SceneLoading::sceneListPrefa)
      .Field("changeButton", &SceneLoading::changeButton);
  // LoadScene is overloaded, so the cast picks the version that takes a name; the drop-down
  // version is not registered.
  r.Method("LoadScene", static_cast<void (SceneLoading::*)(std::string)>(&SceneLoading::LoadScene)).Method("Reload", &SceneLoading::Reload).Method("QuitGame", &SceneLoading::QuitGame);
}

void SetScreen::Awake() {
  // With autoSet off, Set runs only when something calls it, for instance by its registered name.
  if (autoSet) Set();
}

void SetScreen::Set() {
  if (setType == SetScreenType::DontSet) engine::Debug::Log("Don't Set Screen Resolution!");
}

namespace {
// The constant exists for its initialiser: the lambda registers the enum's value names during
// static initialisation, and the value itself is not read.
const bool kSetScreenEnums = [] {
  engine::RegisterEnum<SetScreen::SetScreenType>(
      "SetScreen.SetScreenType", {{"DontSet", SetScreen::SetScreenType::DontSet},
                                  {"SetMobileResolutionScale", SetScreen::SetScreenType::SetMobileResolutionScale},
                                  {"SetDesignResolutionScale", SetScreen::SetScreenType::SetDesignResolutionScale}});
  return true;
}();
}  // namespace

KELVOR_REGISTER(SetScreen) {
  r.Field("setType", &SetScreen::setType)
      .Field("designedWidth", &SetScreen::designedWidth)
      .Field("designedHight", &SetScreen::designedHight)
      .Field("autoSet", &SetScreen::autoSet)
      .Field("scaleWidth", &SetScreen::scaleWidth)
      .Field("scaleHeight", &SetScreen::scaleHeight);
  r.Method("Set", &SetScreen::Set);
}
