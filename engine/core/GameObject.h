#pragma once
// A scene object: name, active flag, layer, tag, one Transform and its
// components. The runtime owns every GameObject; game code holds Ref<>s.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class TypeInfo;
struct MethodArg;
namespace detail {
struct GameObjectAccess;
}

class GameObject final : public Object {
 public:
  // Creates an empty active object at the root of the active scene (or of
  // `scene`). With rect set, the object's transform is a RectTransform.
  static GameObject* Create(std::string name = "New Game Object", Scene* scene = nullptr, bool rect = false);
  ~GameObject() override;

  // --- state
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  int layer() const { return layer_; }
  void layer(int value);
  const std::string& tag() const { return tag_; }
  void tag(std::string value);
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  Scene* scene() const { return scene_; }
  bool isTemplate() const;  // part of a loaded template, never in play

  // --- transform and hierarchy
  Transform* transform() const { return transform_; }
  RectTransform* rectTransform() const;

  // --- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    addComponentOwned(std::move(c));
    return raw;
  }
  // By registered type name; nullptr (logged) when unknown.
  Component* AddComponent(std::string_view typeName);
  Component* AddComponent(const TypeInfo& type);

  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get()); p && !p->destroyRequested()) return p;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get()); p && !p->destroyRequested()) out.push_back(p);
    return out;
  }
  // Depth first, this object first. Inactive objects are skipped unless asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    walkDown(includeInactive, [&](const GameObject* g) {
      found = g->GetComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    walkDown(includeInactive, [&](const GameObject* g) {
      for (auto* c : g->GetComponents<T>()) out.push_back(c);
      return false;
    });
    return out;
  }
  // This object first, then its parents.
  template <class T> T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* g = this; g; g = g->parentObject()) {
      if (!includeInactive && !g->activeInHierarchy()) continue;
      if (auto* p = g->GetComponent<T>()) return p;
    }
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const GameObject* g = this; g; g = g->parentObject()) {
      if (!includeInactive && !g->activeInHierarchy()) continue;
      for (auto* c : g->GetComponents<T>()) out.push_back(c);
    }
    return out;
  }
  // By registered type name (base types match too); an empty name logs
  // "<name>is NUll" and answers nullptr.
  Component* GetComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- messages: call a registered method by name on every component.
  // A missing receiver is silent unless requireReceiver is set (then logged).
  void SendMessage(std::string_view method, bool requireReceiver = false);
  void SendMessage(std::string_view method, const MethodArg& arg, bool requireReceiver = false);
  void BroadcastMessage(std::string_view method, bool requireReceiver = false);
  void BroadcastMessage(std::string_view method, const MethodArg& arg, bool requireReceiver = false);
  void SendMessageUpwards(std::string_view method, bool requireReceiver = false);
  void SendMessageUpwards(std::string_view method, const MethodArg& arg, bool requireReceiver = false);

  // --- finding (loaded scenes only, never templates)
  // First active object with this exact name, or a path "A/B/C" (a leading
  // "/" anchors at a root).
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // Every object of the loaded scenes in hierarchy order.
  static std::vector<GameObject*> AllObjects(bool includeInactive);
  // The objects of AllObjects, in its order, until fn answers true; answers
  // the object it stopped at (nullptr when none). fn must not change the tree.
  static GameObject* FirstObject(bool includeInactive, const std::function<bool(GameObject*)>& fn);

  // The parent transform's object, or nullptr for a root.
  GameObject* parentObject() const;

 private:
  explicit GameObject(std::string name);
  friend class ObjectStore;
  // The engine's own: the transform links objects and scenes, Object::
  // DestroyImmediate removes components, loaders and scenes go through
  // detail::GameObjectAccess (engine/core/detail/ObjectAccess.h).
  friend class Transform;
  friend class Object;
  friend struct detail::GameObjectAccess;

  void sendMessageTo(std::string_view method, const MethodArg* arg, bool& received);
  void internalSetScene(Scene* s);
  void internalRefreshActive();  // recompute activeInHierarchy for this subtree
  void internalRemoveComponent(Component* c);
  void internalSetActiveRaw(bool v) { activeSelf_ = v; }
  void addComponentOwned(std::unique_ptr<Component> c);
  void internalSetTransform(std::unique_ptr<Transform> t);
  // Calls Awake/OnEnable for every component that was added while the object
  // was being built (used by loaders once fields are set).
  void internalAwakeTree();
  void clearBuildingTree();
  void refreshActiveSelfOnly();
  bool internalBuilding() const { return building_; }
  void internalSetBuilding(bool b) { building_ = b; }

  template <class F>
  bool walkDown(bool includeInactive, F&& fn) const {
    std::vector<const GameObject*> todo{this};  // no recursion: trees may be deep
    while (!todo.empty()) {
      const GameObject* g = todo.back();
      todo.pop_back();
      if (!includeInactive && !g->activeInHierarchy_) continue;
      if (fn(g)) return true;
      const auto& kids = g->transform_->children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.push_back((*it)->gameObject());
    }
    return false;
  }

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool building_ = false;
};

// --- Component template members that need GameObject.
template <class T> T* Component::GetComponent() const { return gameObject()->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const {
  return gameObject()->GetComponentInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent(bool inc) const {
  return gameObject()->GetComponentInParent<T>(inc);
}
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject()->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return gameObject()->GetComponentsInChildren<T>(inc);
}

// First component of type T on an object of the loaded scenes (active objects
// and enabled state ignored when includeInactive), in hierarchy order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  // Stops at the first match instead of listing every object first.
  T* found = nullptr;
  GameObject::FirstObject(includeInactive, [&found, includeInactive](GameObject* g) {
    T* c = g->GetComponent<T>();
    if (!c) return false;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      if (!includeInactive && !c->enabled()) return false;
    }
    found = c;
    return true;
  });
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* g : GameObject::AllObjects(includeInactive))
    for (T* c : g->GetComponents<T>()) {
      if constexpr (std::is_base_of_v<Behaviour, T>) {
        if (!includeInactive && !c->enabled()) continue;
      }
      out.push_back(c);
    }
  return out;
}

// Layer names (0..31) and masks. Masks are unsigned: layer 31 is bit 31.
class LayerMask {
 public:
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);       // "" when unnamed
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerName(int layer, std::string name);
  static bool Contains(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }
};

class Tags {
 public:
  static void Add(std::string tag);
  static bool Exists(std::string_view tag);
};

}  // namespace engine
