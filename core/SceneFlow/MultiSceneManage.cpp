/*
 * Keeps one current sub-scene loaded additively beside the base scene. A sub-scene is represented
 * by its SceneItem, which reports itself to the lazily created manager in Awake. Both load calls
 * go through BeginLoad, which refuses a repeated request and destroys the current item's object
 * before the new load begins. The static pending fields cover the gap between a request and the
 * moment the new SceneItem exists.
 */
#include "core/SceneFlow/MultiSceneManage.h"

#include "engine/runtime/Time.h"

engine::Ref<MultiSceneManage> MultiSceneManage::single;
std::string MultiSceneManage::nowSceneName = "scene1";
std::string MultiSceneManage::pendingName;
// Frame of the last synchronous request; -1 matches no frame. Asynchronous requests are tracked by
// pendingOp instead.
int MultiSceneManage::pendingFrame = -1;
std::shared_ptr<engine::AsyncOperation> MultiSceneManage::pendingOp;

KELVOR_REGISTER(MultiSceneManage) { r.Field("now_Scene", &MultiSceneManage::now_Scene); }
KELVOR_REGISTER(SceneItem) {
  r.Field("dontDestoy", &SceneItem::dontDestoy)
      .Field("sceneName", &SceneItem::sceneName)
      .Field("trafficNavitaion", &SceneItem::trafficNavitaion);
}
KELVOR_REGISTER(LoadLevel) { r.Field("_sceneName", &LoadLevel::_sceneName); }
KELVOR_REGISTER(DontDestroy) {}

MultiSceneManage* MultiSceneManage::GetSingle() {
  if (MultiSceneManage* m = single.get()) return m;
  engine::GameObject* go = engine::GameObject::Create("MultiSceneManage");
  engine::Object::DontDestroyOnLoad(go);
  single = go->AddComponent<MultiSceneManage>();
  return single.get();
}

SceneItem* MultiSceneManage::nowScene() {
  MultiSceneManage* m = GetSingle();
  // An object marked for destruction can still be found for the rest of the frame, so marked items
  // are dropped here and skipped in the search below.
  if (m->now_Scene && m->now_Scene->destroyRequested()) m->now_Scene.reset();
  if (!m->now_Scene) {
    for (SceneItem* found : engine::FindObjectsOfType<SceneItem>()) {
      if (found->destroyRequested() || found->gameObject()->destroyRequested()) continue;
      m->now_Scene = found;
      break;
    }
  }
  return m->now_Scene.get();
}

bool MultiSceneManage::BeginLoad(std::string_view sceneName) {
  // A load of the same sub-scene asked for earlier and not yet activated
  // counts as current: two requests in a row load the map once.
  const bool pendingAlive = pendingOp ? !pendingOp->isDone() : pendingFrame == engine::Time::frameCount();
  // Two synchronous requests for "scene2" in frame 120: the first stores 120 and the second is
  // refused here. From frame 121 on, the comparison with the current SceneItem decides.
  if (pendingAlive && pendingName == sceneName) return false;
  SceneItem* cur = nowScene();
  if (cur && cur->sceneName == sceneName) return false;
  if (cur) {
    engine::Object::Destroy(cur->gameObject());
    // `single` is set at this point, because nowScene has just called GetSingle.
    single->now_Scene.reset();
  }
  nowSceneName = std::string(sceneName);
  pendingName = nowSceneName;
  return true;
}

std::shared_ptr<engine::AsyncOperation> MultiSceneManage::LoadScene(std::string_view sceneName) {
  if (!BeginLoad(sceneName)) return nullptr;
  auto op = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
  pendingOp = op;
  pendingFrame = -1;
  // A load that could not start must not leave its name behind as pending.
  if (!op) pendingName.clear();
  return op;
}

bool MultiSceneManage::LoadSceneWithoutAsync(std::string_view sceneName) {
  if (!BeginLoad(sceneName)) return false;
  // A negative index means the name is unknown; it turns into the false result and leaves nothing
  // pending.
  const int before = engine::SceneManager::GetBuildIndexByName(sceneName);
  engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Additive);
  pendingOp.reset();
  pendingFrame = before >= 0 ? engine::Time::frameCount() : -1;
  if (before < 0) pendingName.clear();
  return before >= 0;
}

bool MultiSceneManage::CheckDestroyScene(std::string_view sceneName) {
  MultiSceneManage* m = GetSingle();
  // Dropping the cached item forces a new search, so the answer rests on what is in the scenes
  // now.
  m->now_Scene.reset();
  SceneItem* cur = nowScene();
  if (cur && cur->sceneName != sceneName) {
    engine::Object::Destroy(cur->gameObject());
    m->now_Scene.reset();
    return true;
  }
  return false;
}

// The item that woke last becomes the current one, replacing any earlier entry.
void SceneItem::Awake() { MultiSceneManage::GetSingle()->now_Scene = this; }

void SceneItem::Start() {
  if (dontDestoy) engine::Object::DontDestroyOnLoad(gameObject());
}

void LoadLevel::Start() { engine::SceneManager::LoadScene(_sceneName, engine::LoadSceneMode::Additive); }

void DontDestroy::OnEnable() { engine::Object::DontDestroyOnLoad(gameObject()); }
