/*
 * Keeps the loaded scenes, the build list, the queue of requested loads and the listeners in one
 * shared state, SS(). LoadScene and LoadSceneAsync only add to the queue; Runtime::Step later
 * calls internalProcessLoads, which reads the file and hands the entry to Activate to swap scenes,
 * build objects and tell the listeners. UnloadScene acts at once, while UnloadSceneAsync goes
 * through the queue. The persistent scene and the template store stand outside the scene list, so
 * scene changes leave their objects alone. internalReset empties the queue, the scenes and the
 * listeners between worlds.
 */
#include "engine/runtime/Scene.h"

#include <algorithm>
#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/ObjectData.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/detail/ObjectAccess.h"
#include "engine/runtime/detail/SceneAccess.h"

namespace engine {

// Answers a copy, so a caller can destroy or move roots while walking it.
std::vector<GameObject*> Scene::GetRootGameObjects() const { return roots_; }

namespace {
// An entry's position in SceneState::build is its build index; the path is relative to the asset
// root.
struct BuildEntry {
  std::string name;
  std::string path;
};

// One queued load or unload. For an unload buildIndex is -1, and only op and unloadName matter.
struct PendingLoad {
  int buildIndex;
  LoadSceneMode mode;
  std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
  // Kept across frames, since an asynchronous load reads its file on one frame and builds from it
  // on a later one.
  std::optional<Json> doc;
  // Set even when reading fails, so the file is not read again every frame.
  bool parsed = false;
  bool unload = false;
  // A name rather than a pointer, because the scene may be gone before its turn comes.
  std::string unloadName;
};

struct SceneState {
  std::vector<BuildEntry> build;
  // Held by pointer, so a Scene keeps its address when the vector grows.
  std::vector<std::unique_ptr<Scene>> scenes;
  std::unique_ptr<Scene> persistent;
  std::unique_ptr<Scene> templates;
  // Null until GetActiveScene or SetActive chooses a scene.
  Scene* active = nullptr;
  std::deque<PendingLoad> pending;
  std::vector<std::pair<int, SceneManager::LoadedListener>> loaded;
  std::vector<std::pair<int, SceneManager::ActiveChangedListener>> activeChanged;
  // Shared by both listener lists and not reset between worlds, so an old id can't remove a newer
  // listener.
  int nextListener = 1;
  int nextHandle = 1;
};

SceneState& SS() {
  static SceneState* s = new SceneState();
  return *s;
}

void DestroyRoots(Scene& s) {
  // Walks a copy, because code run by a destroy could change the scene's own list.
  auto roots = detail::SceneAccess::Roots(s);
  for (GameObject* g : roots) Object::DestroyImmediate(g);
  detail::SceneAccess::Roots(s).clear();
}

void SetActive(Scene* next) {
  auto& s = SS();
  Scene* prev = s.active;
  // Stored before the listeners run, so GetActiveScene already answers the new scene inside them.
  s.active = next;
  if (prev != next) {
    // Copied so that a listener may add or remove listeners during the round; one removed
    // meanwhile is still called this time.
    auto listeners = s.activeChanged;
    for (auto& entry : listeners) Runtime::Guard(nullptr, "activeSceneChanged", [&] { entry.second(prev, next); });
  }
}
}  // namespace

std::vector<std::unique_ptr<Scene>>& SceneManager::internalScenes() { return SS().scenes; }

// Made on first use and kept out of scenes, so sceneCount doesn't count it and a Single load
// doesn't destroy its objects.
Scene* SceneManager::internalPersistentScene() {
  auto& s = SS();
  if (!s.persistent) {
    s.persistent = std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad", "", -1, s.nextHandle++));
    s.persistent->internalSetLoaded(true);
  }
  return s.persistent.get();
}

Scene* SceneManager::internalTemplateStore() {
  auto& s = SS();
  if (!s.templates) {
    s.templates = std::unique_ptr<Scene>(new Scene("(templates)", "", -1, s.nextHandle++));
    s.templates->internalMarkTemplateStore();
  }
  return s.templates.get();
}

Scene* SceneManager::internalCreateScene(std::string name, std::string path, int buildIndex) {
  auto& s = SS();
  s.scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), std::move(path), buildIndex, s.nextHandle++)));
  Scene* sc = s.scenes.back().get();
  // Marked loaded while still empty; Activate builds the objects afterwards, and their Awake code
  // already finds the scene loaded.
  sc->internalSetLoaded(true);
  return sc;
}

Scene* SceneManager::CreateScene(std::string name) { return internalCreateScene(std::move(name), "", -1); }

// Never answers null: with no scene at all it makes an empty "Untitled". This choice is made
// without telling the activeSceneChanged listeners.
Scene* SceneManager::GetActiveScene() {
  auto& s = SS();
  if (!s.active) {
    if (s.scenes.empty()) internalCreateScene("Untitled", "", -1);
    s.active = s.scenes.front().get();
  }
  return s.active;
}

bool SceneManager::SetActiveScene(Scene* sc) {
  auto& s = SS();
  // The pointer is compared before it is followed, so null or a scene no longer in the list just
  // answers false.
  for (auto& p : s.scenes)
    if (p.get() == sc && sc->isLoaded()) {
      SetActive(sc);
      return true;
    }
  return false;
}

int SceneManager::sceneCount() { return static_cast<int>(SS().scenes.size()); }
Scene* SceneManager::GetSceneAt(int i) {
  auto& s = SS().scenes;
  return i >= 0 && i < static_cast<int>(s.size()) ? s[i].get() : nullptr;
}
Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& p : SS().scenes)
    if (p->name() == name) return p.get();
  return nullptr;
}
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(SS().build.size()); }
std::string SceneManager::GetSceneNameByBuildIndex(int i) {
  auto& b = SS().build;
  return i >= 0 && i < static_cast<int>(b.size()) ? b[i].name : std::string();
}
// With duplicate names the first entry wins.
int SceneManager::GetBuildIndexByName(std::string_view name) {
  auto& b = SS().build;
  for (size_t i = 0; i < b.size(); ++i)
    if (b[i].name == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::internalLoadBuildList() {
  auto& s = SS();
  // Cleared before reading, so a missing or malformed build.json leaves an empty list, not the
  // previous one.
  s.build.clear();
  auto doc = Assets::ReadJson("build.json");
  if (!doc) return;
  if (!doc->is_object() || !(*doc)["scenes"].is_array()) {
    Debug::LogError("build.json: needs a \"scenes\" array");
    return;
  }
  for (auto& e : (*doc)["scenes"]) {
    if (e.is_string()) {
      std::string n = e.get<std::string>();
      // A bare name implies its file: "menu" becomes scenes/menu.json.
      s.build.push_back({n, "scenes/" + n + ".json"});
    } else if (e.is_object() && e.contains("name") && e["name"].is_string()) {
#ifdef NDEBUG
      // Development scenes (demos, prototypes) are left out of release builds.
      if (e.value("development", false)) continue;
#endif
      std::string n = e["name"].get<std::string>();
      std::string p = e.contains("path") && e["path"].is_string() ? e["path"].get<std::string>() : "scenes/" + n + ".json";
      s.build.push_back({n, p});
    } else {
      // A bad entry takes no build index: in [a, bad, b], b gets index 1.
      Debug::LogError("build.json: a scene entry must be a name or {\"name\", \"path\"}");
    }
  }
}

static std::shared_ptr<AsyncOperation> Queue(int index, LoadSceneMode mode, bool async) {
  auto& s = SS();
  // The index is checked here because internalProcessLoads and Activate use it unchecked.
  if (index < 0 || index >= static_cast<int>(s.build.size())) {
    Debug::LogError("Scene with build index " + std::to_string(index) +
                    " couldn't be loaded because it is not in the build list");
    return nullptr;
  }
  PendingLoad p{index, mode, async ? std::make_shared<AsyncOperation>() : nullptr};
  s.pending.push_back(std::move(p));
  // Read from the queue, since p has been moved from. A synchronous load has no operation, so null
  // here doesn't mean that it failed.
  return s.pending.back().op;
}

// Only queues the load: the calling code goes on in the old scene, which stays until the loads are
// processed at the end of the frame.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  int i = GetBuildIndexByName(name);
  if (i < 0) {
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it has not been added to the build list");
    return;
  }
  Queue(i, mode, false);
}
void SceneManager::LoadScene(int index, LoadSceneMode mode) { Queue(index, mode, false); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  int i = GetBuildIndexByName(name);
  if (i < 0) {
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it has not been added to the build list");
    return nullptr;
  }
  return Queue(i, mode, true);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index, LoadSceneMode mode) {
  return Queue(index, mode, true);
}

bool SceneManager::UnloadScene(Scene* sc) {
  auto& s = SS();
  auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [sc](auto& p) { return p.get() == sc; });
  if (it == s.scenes.end()) return false;
  // One scene must remain, because the active scene is replaced by the front of the list below.
  if (s.scenes.size() == 1) {
    Debug::LogWarning("Unloading the last loaded scene is not supported");
    return false;
  }
  // Comes before the destroys, so code they run already sees the scene as unloaded.
  sc->internalSetLoaded(false);
  DestroyRoots(*sc);
  bool wasActive = s.active == sc;
  // Keeps the Scene alive until return, so listeners called by SetActive get a valid previous
  // scene.
  std::unique_ptr<Scene> hold = std::move(*it);
  s.scenes.erase(it);
  if (wasActive) SetActive(s.scenes.front().get());
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  auto& s = SS();
  // Reports an unknown name right away; the name is looked up again when the queue reaches the
  // entry.
  if (!GetSceneByName(name)) {
    Debug::LogError("Unload: scene '" + std::string(name) + "' is not loaded");
    return nullptr;
  }
  PendingLoad p{-1, LoadSceneMode::Additive, std::make_shared<AsyncOperation>()};
  p.unload = true;
  p.unloadName = std::string(name);
  s.pending.push_back(std::move(p));
  return s.pending.back().op;
}

int SceneManager::AddSceneLoaded(LoadedListener l) {
  auto& s = SS();
  s.loaded.emplace_back(s.nextListener, std::move(l));
  return s.nextListener++;
}
void SceneManager::RemoveSceneLoaded(int id) {
  std::erase_if(SS().loaded, [id](auto& p) { return p.first == id; });
}
int SceneManager::AddActiveSceneChanged(ActiveChangedListener l) {
  auto& s = SS();
  s.activeChanged.emplace_back(s.nextListener, std::move(l));
  return s.nextListener++;
}
void SceneManager::RemoveActiveSceneChanged(int id) {
  std::erase_if(SS().activeChanged, [id](auto& p) { return p.first == id; });
}

// Carries out one load whose file has been read. In Single mode the old scenes go before the new
// one is made; in Additive mode they stay, and so does the active scene.
static void Activate(PendingLoad& p) {
  auto& s = SS();
  const BuildEntry& entry = s.build[p.buildIndex];
  if (p.mode == LoadSceneMode::Single) {
    // Everything but the persistent objects goes.
    auto old = std::move(s.scenes);
    s.scenes.clear();
    // The old scenes are about to be freed, so no pointer to them may remain; a listener told of
    // the change below can get null as the previous scene.
    s.active = nullptr;
    for (auto& sc : old) {
      detail::SceneAccess::SetLoaded(*sc, false);
      DestroyRoots(*sc);
    }
  }
  Scene* scene = detail::SceneAccess::CreateScene(entry.name, entry.path, p.buildIndex);
  // Must precede the build: objects that Awake code creates go to the active scene, which has to
  // be the new one.
  if (p.mode == LoadSceneMode::Single) SetActive(scene);
  // If the file could not be read, the scene still comes up, empty, and the operation and
  // listeners are told as usual.
  if (p.doc) {
    BuildOptions opt;
    opt.file = entry.path;
    opt.scene = scene;
    opt.awake = true;
    BuildObjects(*p.doc, opt);
  }
  if (p.op) {
    detail::SceneAccess::SetProgress(*p.op, 1.0f, true);
    if (p.op->completed) Runtime::Guard(nullptr, "AsyncOperation.completed", [&] { p.op->completed(*p.op); });
  }
  // Told last, when the objects are built and awake. The list is copied because a listener may
  // change it.
  auto listeners = s.loaded;
  for (auto& entry : listeners) Runtime::Guard(nullptr, "sceneLoaded", [&] { entry.second(*scene, p.mode); });
}

// Unloads and synchronous loads run one after another in a single call, but an asynchronous load
// needs at least two. With asynchronous A ahead of synchronous B, the first call reads A and stops
// at 0.9, the second activates A and stops, and the third loads B.
void SceneManager::internalProcessLoads() {
  auto& s = SS();
  // Loads complete in the order they were asked for; a held-back one blocks
  // those behind it.
  while (!s.pending.empty()) {
    PendingLoad& p = s.pending.front();
    if (p.unload) {
      // The scene may have gone since the request; the operation completes either way.
      if (Scene* sc = GetSceneByName(p.unloadName)) UnloadScene(sc);
      p.op->internalSet(1.0f, true);
      if (p.op->completed) p.op->completed(*p.op);
      s.pending.pop_front();
      continue;
    }
    if (!p.parsed) {
      p.parsed = true;
      p.doc = Assets::ReadJson(s.build[p.buildIndex].path);
      if (p.op) {
        // The file is read; activation is the last tenth.
        p.op->internalSet(0.9f, false);
        break;  // an asynchronous load activates on a later frame
      }
    }
    // Tested again on each call, so the load waits at 0.9 until the game allows activation.
    if (p.op && !p.op->allowSceneActivation) break;
    // Taken off the queue before Activate runs scene code, so a load requested from Awake queues
    // up behind the others and this entry can't run twice.
    PendingLoad done = std::move(p);
    s.pending.pop_front();
    Activate(done);
    if (done.op) break;  // one asynchronous activation per frame
  }
}

// Destroys the objects of every scene and forgets pending loads without completing their
// operations. The build list stays; internalLoadBuildList replaces it.
void SceneManager::internalReset() {
  auto& s = SS();
  s.pending.clear();
  auto old = std::move(s.scenes);
  s.scenes.clear();
  // Set directly rather than through SetActive, so no listener hears of it.
  s.active = nullptr;
  for (auto& sc : old) {
    sc->internalSetLoaded(false);
    DestroyRoots(*sc);
  }
  // These two scenes are emptied but not freed, so pointers to them stay valid in the next world.
  if (s.persistent) DestroyRoots(*s.persistent);
  if (s.templates) DestroyRoots(*s.templates);
  // Cleared after the destroys, whose code may still remove its own listeners.
  s.loaded.clear();
  s.activeChanged.clear();
}

void Object::DontDestroyOnLoad(Object* obj) {
  GameObject* g = dynamic_cast<GameObject*>(obj);
  // A component stands for the object it sits on.
  if (!g)
    if (auto* c = dynamic_cast<Component*>(obj)) g = c->gameObject();
  if (!g) return;
  // A child would still go with its parent when the parent's scene is destroyed, so only roots can
  // move.
  if (g->transform()->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  Scene* from = g->scene();
  Scene* to = detail::SceneAccess::PersistentScene();
  // An object that already persists would otherwise be listed twice, and a template has to stay in
  // its store.
  if (from == to || g->isTemplate()) return;
  if (from) {
    // Must leave the old list, or DestroyRoots would destroy the object with its former scene.
    auto& r = detail::SceneAccess::Roots(*from);
    r.erase(std::remove(r.begin(), r.end(), g), r.end());
  }
  detail::SceneAccess::Roots(*to).push_back(g);
  // The object's own scene has to agree with the root list that now holds it.
  detail::GameObjectAccess::SetScene(*g, to);
}

}  // namespace engine
