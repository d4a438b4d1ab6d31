/*
 * Builds, activates, messages, searches and tears down the trees of game objects. An object owns
 * its components, with the Transform at index 0 linking it to parent and children; roots are
 * listed by the object host instead. activeInHierarchy_ is a cached result of the object's own
 * flag, its parent's state, its scene and the building flag, so a change to one of these needs a
 * refresh. Callbacks can destroy objects or components, so the activation and message loops walk
 * snapshots of Ref and test each entry before use. The searches walk raw pointers and need a tree
 * that holds still.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Guard.h"
#include "engine/core/detail/ObjectHost.h"

namespace engine {

GameObject::GameObject(std::string n) { Object::name(std::move(n)); }

GameObject* GameObject::Create(std::string name, Scene* scene, bool rect) {
  auto* g = new GameObject(std::move(name));
  if (rect)
    g->internalSetTransform(std::make_unique<RectTransform>());
  else
    g->internalSetTransform(std::make_unique<Transform>());
  ObjectHost* host = GetObjectHost();
  // Without a scene or a host the object stays outside any scene, and so inactive.
  if (!scene && host) scene = host->SceneForNewObject();
  g->internalSetScene(scene);
  if (scene) host->RootsOf(*scene).push_back(g);
  // Set directly rather than through a refresh, so no enable callback runs for the new Transform.
  // Objects in a template store start inactive.
  g->activeInHierarchy_ = scene && !host->IsTemplateStore(*scene);
  return g;
}

GameObject::~GameObject() {
  // Children first, deepest first (each unlinks itself from its parent), one
  // leaf at a time so that a deep tree takes no deep recursion.
  Transform* at = transform_;
  // For A with child B and grandchild C, the walk goes down to C, deletes it, steps back to B,
  // deletes it as a leaf, and ends when A has no children left.
  while (transform_ && !transform_->children().empty()) {
    if (!at) at = transform_;  // a callback destroyed the branch being walked
    if (!at->children().empty()) {
      at = at->children().back();
      continue;
    }
    // Held as a Ref because the callbacks run by the delete may destroy the parent too; the walk
    // then starts again from this object's transform.
    Ref<Transform> up(at->parent());
    delete at->gameObject();
    at = up.get();
  }
  // Disable, then destroy callbacks, for every component (Transform last).
  bool live = activeInHierarchy_;
  // Cleared before the callbacks so that components see an inactive object, while live remembers
  // whether they are owed OnDisable.
  activeInHierarchy_ = false;
  for (size_t i = components_.size(); i-- > 0;) {
    Component* c = components_[i].get();
    if (live) GuardCallback(c, "OnDisable", [c] { c->internalActiveChanged(); });
  }
  // A second pass, so that every component has been through the disable step before the first one
  // is told of its destruction.
  for (size_t i = components_.size(); i-- > 0;) {
    Component* c = components_[i].get();
    GuardCallback(c, "OnDestroy", [c] { c->internalDestroy(); });
  }
  // Unlink from the parent or the scene.
  if (transform_ && transform_->parent()) {
    transform_->parent()->internalRemoveChild(transform_);
  } else if (scene_) {
    // Only an object without a parent is in the scene's root list; a child has been unlinked
    // through its parent instead.
    auto& roots = GetObjectHost()->RootsOf(*scene_);
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  }
  // Components go in reverse order; the Transform (first) last.
  while (!components_.empty()) components_.pop_back();
}

bool GameObject::isTemplate() const { return scene_ && GetObjectHost()->IsTemplateStore(*scene_); }

RectTransform* GameObject::rectTransform() const { return transform_ ? transform_->asRect() : nullptr; }

GameObject* GameObject::parentObject() const {
  return transform_ && transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

// Inserting at the front keeps the Transform at index 0, which the destructor's reverse order
// relies on to release it last.
void GameObject::internalSetTransform(std::unique_ptr<Transform> t) {
  t->attach(this);
  transform_ = t.get();
  components_.insert(components_.begin(), std::move(t));
}

namespace {
// Calls fn on every object of the tree under root, without recursion (trees
// may be deep). fn must not change the tree.
template <class F>
void ForEachInTree(GameObject* root, F&& fn) {
  // Children are pushed in forward order, so the last child is visited first. That suits callers
  // that just set a field; walkDown keeps hierarchy order.
  std::vector<GameObject*> todo{root};
  while (!todo.empty()) {
    GameObject* g = todo.back();
    todo.pop_back();
    fn(g);
    for (Transform* c : g->transform()->children()) todo.push_back(c->gameObject());
  }
}
}  // namespace

// Changes the scene pointer of the whole subtree and nothing else: the root lists and the active
// state are left to the caller.
void GameObject::internalSetScene(Scene* s) {
  ForEachInTree(this, [s](GameObject* g) { g->scene_ = s; });
}

// Under an inactive parent only the object's own flag changes; the refresh then finds the same
// hierarchy state and calls nothing.
void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  internalRefreshActive();
}

// Brings activeInHierarchy up to date for this object and its subtree,
// parents before children, without recursion (trees may be deep).
void GameObject::internalRefreshActive() {
  std::vector<Ref<GameObject>> todo{Ref<GameObject>(this)};
  while (!todo.empty()) {
    Ref<GameObject> ref = todo.back();
    todo.pop_back();
    GameObject* g = ref.get();
    if (!g) continue;  // destroyed by a callback meanwhile
    // Runs callbacks that may destroy this very object, hence the test of the Ref before the
    // children are read.
    g->refreshActiveSelfOnly();
    if (!ref) continue;
    const auto& kids = g->transform_->children();
    // Pushed in reverse so that the first child is popped, and refreshed, first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.emplace_back((*it)->gameObject());
  }
}

void GameObject::refreshActiveSelfOnly() {
  GameObject* p = parentObject();
  // Reads the parent's cached flag, so the parent must be refreshed before its children. An object
  // with its own flag set under an inactive parent gets false; a root depends on its scene
  // instead.
  bool should = activeSelf_ && (p ? p->activeInHierarchy_ : (scene_ && !GetObjectHost()->IsTemplateStore(*scene_)));
  // An object under construction counts as inactive until internalAwakeTree clears the flag.
  if (building_) should = false;
  if (should == activeInHierarchy_) return;
  activeInHierarchy_ = should;
  // Snapshot: callbacks may add or remove components.
  std::vector<Ref<Component>> list;
  list.reserve(components_.size());
  for (auto& c : components_) list.emplace_back(c.get());
  for (auto& r : list) {
    Component* c = r.get();
    // Skips components that are gone or no longer belong here. If a callback flips the object
    // back, the nested refresh has already told the components, so the rest of this round is
    // dropped.
    if (c && c->gameObject() == this && activeInHierarchy_ == should)
      GuardCallback(c, should ? "OnEnable" : "OnDisable", [c] { c->internalActiveChanged(); });
  }
}

void GameObject::clearBuildingTree() {
  ForEachInTree(this, [](GameObject* g) { g->building_ = false; });
}

// The flags are cleared in the whole tree before the refresh; a child still marked as building
// would be held inactive.
void GameObject::internalAwakeTree() {
  clearBuildingTree();
  internalRefreshActive();
}

// A value outside the range is logged and the old layer stays, which keeps every layer usable as a
// bit of a 32-bit mask.
void GameObject::layer(int value) {
  if (value < 0 || value > 31) {
    Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  layer_ = value;
}

// Takes any text; it is not checked against the set kept by Tags.
void GameObject::tag(std::string value) { tag_ = std::move(value); }

// Attached and stored before Awake runs, so that Awake can reach the object and find the component
// on it. On an inactive or building object Awake is not called here, and the component is first
// notified when a refresh turns the object active.
void GameObject::addComponentOwned(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->attach(this);
  components_.push_back(std::move(c));
  if (activeInHierarchy_ && !building_) {
    GuardCallback(raw, "Awake", [raw] { raw->internalAwake(); });
  }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.factory) {
    Debug::LogError("AddComponent: the type '" + type.name + "' cannot be created");
    return nullptr;
  }
  auto c = type.factory();
  Component* raw = c.get();
  // The cast also catches a RectTransform. The rejected component is freed when c goes out of
  // scope.
  if (auto* t = dynamic_cast<Transform*>(raw)) {
    (void)t;
    Debug::LogError("AddComponent: a second Transform cannot be added to '" + name() + "'");
    return nullptr;
  }
  addComponentOwned(std::move(c));
  return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const TypeInfo* t = Registry::Find(typeName);
  if (!t) {
    Debug::LogError("AddComponent: unknown component type '" + std::string(typeName) + "'");
    return nullptr;
  }
  return AddComponent(*t);
}

// An empty name is logged, while an unknown type answers nullptr silently. The first match in
// component order wins, passing over components already marked for destruction.
Component* GameObject::GetComponent(std::string_view typeName) const {
  if (typeName.empty()) {
    Debug::LogError(name() + "is NUll");
    return nullptr;
  }
  const TypeInfo* t = Registry::Find(typeName);
  if (!t) return nullptr;
  for (auto& c : components_) {
    if (c->destroyRequested()) continue;
    const TypeInfo* ct = c->typeInfo();
    if (ct && ct->IsA(*t)) return c.get();
  }
  return nullptr;
}

void GameObject::internalRemoveComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  if (activeInHierarchy_) {
    // Leaving an active object: disable first.
    bool wasActive = activeInHierarchy_;
    // Lowered for this one call, so that the leaving component sees an inactive object; the other
    // components are not notified.
    activeInHierarchy_ = false;
    GuardCallback(c, "OnDisable", [c] { c->internalActiveChanged(); });
    activeInHierarchy_ = wasActive;
  }
  GuardCallback(c, "OnDestroy", [c] { c->internalDestroy(); });
  // Looked up again because the callbacks may have changed components_, which would leave the
  // earlier iterator invalid.
  it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != components_.end()) components_.erase(it);
}

// ---------------------------------------------------------------- messages
void GameObject::sendMessageTo(std::string_view method, const MethodArg* arg, bool& received) {
  // received is only ever set to true, so one flag can gather the result over many objects.
  std::vector<Ref<Component>> list;
  for (auto& c : components_) list.emplace_back(c.get());
  for (auto& r : list) {
    Component* c = r.get();
    if (!c) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) {
      // Disabled behaviours still receive messages, as the game expects.
    }
    if (HasMethod(c, method)) {
      received = true;
      CallMethod(c, method, arg);
    }
  }
}

static void ReportNoReceiver(const GameObject& g, std::string_view method) {
  Debug::LogError("SendMessage " + std::string(method) + " has no receiver! (object '" + g.name() + "')");
}

void GameObject::SendMessage(std::string_view method, bool req) {
  bool got = false;
  sendMessageTo(method, nullptr, got);
  if (!got && req) ReportNoReceiver(*this, method);
}
void GameObject::SendMessage(std::string_view method, const MethodArg& arg, bool req) {
  bool got = false;
  sendMessageTo(method, &arg, got);
  if (!got && req) ReportNoReceiver(*this, method);
}
void GameObject::BroadcastMessage(std::string_view method, bool req) {
  // An empty MethodArg stands for no argument and is passed on as a null pointer.
  BroadcastMessage(method, MethodArg(), req);
}
void GameObject::BroadcastMessage(std::string_view method, const MethodArg& arg, bool req) {
  bool got = false;
  std::vector<Ref<GameObject>> objs;
  // Collected before the first call because a receiver may change the tree. Inactive objects are
  // left out with their subtrees, so a broadcast from an inactive object reaches nobody.
  walkDown(false, [&](const GameObject* g) {
    objs.emplace_back(const_cast<GameObject*>(g));
    return false;
  });
  for (auto& r : objs)
    if (r) r->sendMessageTo(method, arg.empty() ? nullptr : &arg, got);
  if (!got && req) ReportNoReceiver(*this, method);
}
void GameObject::SendMessageUpwards(std::string_view method, bool req) {
  SendMessageUpwards(method, MethodArg(), req);
}
void GameObject::SendMessageUpwards(std::string_view method, const MethodArg& arg, bool req) {
  bool got = false;
  std::vector<Ref<GameObject>> objs;
  // The chain is fixed before the first call, so a receiver that changes parents does not redirect
  // the message. Unlike a broadcast, this includes inactive objects.
  for (GameObject* g = this; g; g = g->parentObject()) objs.emplace_back(g);
  for (auto& r : objs)
    if (r) r->sendMessageTo(method, arg.empty() ? nullptr : &arg, got);
  if (!got && req) ReportNoReceiver(*this, method);
}

// ---------------------------------------------------------------- finding
std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
  std::vector<GameObject*> out;
  ObjectHost* host = GetObjectHost();
  if (!host) return out;
  host->ForEachLoadedScene([&](Scene& s) {
    for (GameObject* root : host->RootsOf(s))
      root->walkDown(includeInactive, [&](const GameObject* g) {
        out.push_back(const_cast<GameObject*>(g));
        return false;
      });
  });
  return out;
}

GameObject* GameObject::FirstObject(bool includeInactive, const std::function<bool(GameObject*)>& fn) {
  ObjectHost* host = GetObjectHost();
  if (!host) return nullptr;
  GameObject* found = nullptr;
  host->ForEachLoadedScene([&](Scene& s) {
    // Returning from the visitor does not end the host's loop over scenes, so later scenes are
    // skipped here.
    if (found) return;
    for (GameObject* root : host->RootsOf(s))
      if (root->walkDown(includeInactive, [&](const GameObject* g) {
            if (!fn(const_cast<GameObject*>(g))) return false;
            found = const_cast<GameObject*>(g);
            return true;
          }))
        return;
  });
  return found;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  bool anchored = nameOrPath.front() == '/';
  if (anchored) nameOrPath.remove_prefix(1);
  size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos)
    return FirstObject(false, [nameOrPath](GameObject* g) { return g->name() == nameOrPath; });
  // "/A/B/C" gives first "A" and rest "B/C", with anchored set.
  std::string_view first = nameOrPath.substr(0, slash);
  std::string_view rest = nameOrPath.substr(slash + 1);
  GameObject* found = nullptr;
  FirstObject(false, [&](GameObject* g) {
    if (g->name() != first) return false;
    if (anchored && g->parentObject()) return false;
    // A failed match below one object does not end the search: another object with the same first
    // name may still hold the path. The target itself must be active too.
    Transform* t = g->transform()->Find(rest);
    if (!t || !t->gameObject()->activeInHierarchy()) return false;
    found = t->gameObject();
    return true;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return FirstObject(false, [tag](GameObject* g) { return g->tag() == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : AllObjects(false))
    if (g->tag() == tag) out.push_back(g);
  return out;
}

// ---------------------------------------------------------------- layers and tags
namespace {
std::array<std::string, 32>& LayerNames() {
  // Built on first use. Slots without a name here, such as 3, stay empty and count as unnamed.
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
std::unordered_set<std::string>& TagSet() {
  static std::unordered_set<std::string> tags{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera",
                                               "Player", "GameController"};
  return tags;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  auto& n = LayerNames();
  // Empty slots are skipped, so an empty name answers -1 instead of the first unnamed layer. With
  // duplicate names the lowest layer wins.
  for (int i = 0; i < 32; ++i)
    if (!n[i].empty() && n[i] == name) return i;
  return -1;
}
std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return LayerNames()[layer];
}
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    // Unknown names add no bit. "Water" and "UI" are layers 4 and 5, giving 16 | 32 = 48.
    if (l >= 0) m |= (1u << l);
  }
  return m;
}
// A layer out of range is ignored; an empty name makes the layer unnamed again.
void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) LayerNames()[layer] = std::move(name);
}
void Tags::Add(std::string tag) { TagSet().insert(std::move(tag)); }
bool Tags::Exists(std::string_view tag) { return TagSet().count(std::string(tag)) > 0; }

}  // namespace engine
