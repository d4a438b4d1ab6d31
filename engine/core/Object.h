#pragma once
// Base of every engine object, and the weak handles that refer to them.
//
// Every Object owns a slot in one table: an index plus a generation. A Ref<T>
// stores that pair, so a handle to a destroyed object finds a newer
// generation in the slot and compares equal to null instead of dangling.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class TypeInfo;

// Thrown when a dead handle is dereferenced.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// The slot table. Index 0 is never used, so a zero handle is null.
std::vector<Slot>& Slots();
// The table's storage, kept current by Object so that a handle resolves
// without a call.
extern Slot* g_slotData;
extern uint32_t g_slotCount;
inline Object* Resolve(uint32_t index, uint32_t generation) {
  if (index == 0 || index >= g_slotCount) return nullptr;
  const Slot& slot = g_slotData[index];
  return slot.generation == generation ? slot.object : nullptr;
}
// True while an object lives at that address (the address is not read).
bool IsLiveObject(const Object* o);
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  virtual void name(std::string value) { name_ = std::move(value); }
  // Unique for this run; never reused.
  int GetInstanceID() const { return instanceId_; }

  uint32_t handleIndex() const { return index_; }
  uint32_t handleGeneration() const { return generation_; }

  // True once Destroy was asked for (the object still works until the end of
  // the frame).
  bool destroyRequested() const { return destroyRequested_; }
  void markDestroyRequested() { destroyRequested_ = true; }

  // The registered type of this object (nullptr for unregistered types).
  virtual const TypeInfo* typeInfo() const { return nullptr; }

  // Deferred destroy (end of frame) during play; immediate otherwise.
  static void Destroy(Object* obj, float delaySeconds = 0.0f);
  static void DestroyImmediate(Object* obj);
  static void DontDestroyOnLoad(Object* obj);

 private:
  std::string name_;
  int instanceId_;
  uint32_t index_;
  uint32_t generation_;
  bool destroyRequested_ = false;
};

// A weak, generation-checked handle. Converts to bool (false when null or
// destroyed), compares equal to nullptr once its object is gone, and throws
// MissingReference when a dead handle is dereferenced.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {
    if (p) {
      const Object* o = p;
      index_ = o->handleIndex();
      generation_ = o->handleGeneration();
    }
  }
  Ref(T& p) : Ref(&p) {}
  template <class U, std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>, int> = 0>
  Ref(const Ref<U>& other) : index_(other.rawIndex()), generation_(other.rawGeneration()) {}

  T* get() const {
    Object* o = detail::Resolve(index_, generation_);
    if constexpr (std::is_same_v<T, Object>) {
      return o;
    } else {
      return static_cast<T*>(o);
    }
  }
  T* operator->() const {
    T* p = get();
    if (!p) throw MissingReference(index_ ? "The object of this handle has been destroyed" : "The handle is empty");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool isNull() const { return get() == nullptr; }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) {
    T* pa = a.get();
    T* pb = b.get();
    return pa == pb;
  }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  // Dynamic down-cast; an empty handle when the object is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  uint32_t rawIndex() const { return index_; }
  uint32_t rawGeneration() const { return generation_; }
  void reset() { index_ = 0, generation_ = 0; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// Removes the handles whose objects are gone.
template <class T>
void RemoveDead(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace engine
