#pragma once
// Components: the parts of a GameObject. Behaviour adds the enabled flag and
// the lifecycle callbacks that the frame calls.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;
class Coroutine;
struct MethodArg;
namespace detail {
struct BehaviourSlots;
}

class Component : public Object {
  KELVOR_TYPE(Component, void)

 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;
  // The component's name is its object's name.
  using Object::name;
  void name(std::string value) override;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Calls the named method on every component of this object.
  void SendMessage(std::string_view method, bool requireReceiver = false) const;
  void SendMessage(std::string_view method, const MethodArg& arg, bool requireReceiver = false) const;
  void BroadcastMessage(std::string_view method, bool requireReceiver = false) const;
  void BroadcastMessage(std::string_view method, const MethodArg& arg, bool requireReceiver = false) const;
  void SendMessageUpwards(std::string_view method, bool requireReceiver = false) const;
  void SendMessageUpwards(std::string_view method, const MethodArg& arg, bool requireReceiver = false) const;

  // Internal: set by GameObject when the component is attached.
  void attach(GameObject* go) { gameObject_ = go; }
  // Called by the object when its active-in-hierarchy state may have changed.
  virtual void internalActiveChanged() {}
  // Called once after the component's fields were set (from data or code) and
  // before Awake. Components with derived state override it.
  virtual void internalAwake() {}
  virtual void internalDestroy() {}

 private:
  GameObject* gameObject_ = nullptr;
};

class Behaviour : public Component {
  KELVOR_TYPE(Behaviour, Component)

 public:
  Behaviour();
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void enabled(bool value);
  bool isActiveAndEnabled() const;

  // Lifecycle, called by the frame; all empty here.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The empty Update, FixedUpdate and LateUpdate mark themselves as not
  // overridden, and the frame stops calling them on this behaviour. An
  // override must not call these (there is nothing in them): the frame would
  // drop it too.
  virtual void Update() { internalDefaultCallbacks |= kDefaultUpdate; }
  virtual void FixedUpdate() { internalDefaultCallbacks |= kDefaultFixedUpdate; }
  virtual void LateUpdate() { internalDefaultCallbacks |= kDefaultLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The GUI pass of a drawing front end; the empty one marks itself as not
  // overridden like FixedUpdate.
  virtual void OnGUI() { internalDefaultCallbacks |= kDefaultOnGUI; }
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnAnimatorIK(int layerIndex) {}
  virtual void OnDrawGizmos() {}

  // Coroutines run while the behaviour's object is active; they stop with it.
  Coroutine* StartCoroutine(Coroutine&& routine);
  void StopCoroutine(Coroutine* routine);
  void StopAllCoroutines();

  // Calls by method name on game time; cancelled when the object dies.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

  // Internal lifecycle state, driven by the runtime.
  void internalActiveChanged() override;
  void internalAwake() override;
  void internalDestroy() override;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool callbacksEnabled() const { return callbacksEnabled_; }
  static constexpr unsigned char kDefaultFixedUpdate = 1, kDefaultLateUpdate = 2, kDefaultOnGUI = 4, kDefaultUpdate = 8;

 private:
  // The runtime's update lists keep these (detail/BehaviourSlots.h).
  friend struct detail::BehaviourSlots;
  void markStarted() { started_ = true; }
  int internalEnabledIndex = -1;  // slot in the runtime's list of enabled behaviours
  int internalUpdateIndex = -1;  // slot in the Update list
  int internalFixedIndex = -1;   // slot in the FixedUpdate list
  int internalLateIndex = -1;    // slot in the LateUpdate list
  unsigned char internalDefaultCallbacks = 0;  // empty callbacks found not overridden

  void refreshEnabledState();
  bool destroyRequestedForCallbacks() const { return false; }
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool callbacksEnabled_ = false;  // OnEnable was called and OnDisable not since
};

// Null test for raw pointers to objects: null or destroyed. The pointer is
// looked up among the live objects, never read (it may point at freed memory).
inline bool IsAlive(const Object* o) { return o && detail::IsLiveObject(o); }

}  // namespace engine
