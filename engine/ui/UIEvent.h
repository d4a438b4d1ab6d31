#pragma once
// Events of the UI controls (a button's onClick, a toggle's onValueChanged):
// a list of persistent calls set in scene data, each a target object, a
// method name and an optional fixed argument, plus listeners added in code.
//
// Data form (the field of a component):
//   "onClick": [{"target": "id", "method": "OnPlay"},
//               {"target": {"id": "x", "component": "Shop"}, "method": "Buy", "arg": 3},
//               {"target": "id", "method": "SetName", "arg": "car", "argType": "string"},
//               {"target": "id", "method": "Show", "arg": {"object": "panel"}}]
// "arg" is a float (3.5), an int (3), a bool, a string or an object
// reference ({"object": ref} or a reference object with "id"/"asset");
// "argType" ("none", "float", "int", "bool", "string", "object") forces the
// kind, e.g. a float written as 3. A call without "arg" on an event that
// carries a value (a toggle's bool) passes that value when the method takes
// an argument.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine::ui {

enum class CallArgKind : int { None = 0, Float = 1, Int = 2, Bool = 3, String = 4, Object = 5 };

struct PersistentCall {
  Ref<engine::Object> target;  // a GameObject (the first component with the method) or a component
  std::string method;
  CallArgKind kind = CallArgKind::None;
  float floatArg = 0.0f;
  int intArg = 0;
  bool boolArg = false;
  std::string stringArg;
  Ref<engine::Object> objectArg;
  std::string place;  // where it was read, for error lines
};

class UIEventBase {
 public:
  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
  std::string GetPersistentMethodName(int index) const;
  engine::Object* GetPersistentTarget(int index) const;
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
  void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
  void ClearPersistentCalls() { persistent_.clear(); }
  // Number of listeners added in code.
  virtual int listenerCount() const = 0;

  // Reads the data form; false (with errors on ctx) when malformed. Calls
  // that are fine are kept even when others are not.
  bool LoadPersistent(const Json& v, LoadContext& ctx);
  Json SavePersistent(SaveContext& ctx) const;

 protected:
  ~UIEventBase() = default;
  // Runs the persistent calls; `value` is the event's argument (or null).
  void InvokePersistent(const MethodArg* value) const;

 private:
  std::vector<PersistentCall> persistent_;
};

template <class... A>
class UIEvent : public UIEventBase {
 public:
  using Listener = std::function<void(A...)>;

  // Answers an id for RemoveListener.
  int AddListener(Listener fn) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const override { return static_cast<int>(listeners_.size()); }

  // Persistent calls first, then the code listeners (over a snapshot, so a
  // listener may add or remove listeners).
  // Nothing of the event is touched after the first call: a call may
  // destroy the event's owner.
  void Invoke(A... args) const {
    auto snapshot = listeners_;
    if constexpr (sizeof...(A) == 1) {
      MethodArg value(args...);
      InvokePersistent(&value);
    } else {
      InvokePersistent(nullptr);
    }
    for (auto& e : snapshot) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine::ui

namespace engine {
template <class... A>
struct Serializer<ui::UIEvent<A...>> {
  static bool Load(ui::UIEvent<A...>& out, const Json& v, LoadContext& ctx) { return out.LoadPersistent(v, ctx); }
  static Json Save(const ui::UIEvent<A...>& e, SaveContext& ctx) { return e.SavePersistent(ctx); }
};
}  // namespace engine
