#include "engine/core/Object.h"

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectName.h"
#include "engine/core/detail/ObjectHost.h"

namespace engine {
namespace detail {
Slot* g_slotData = nullptr;
uint32_t g_slotCount = 0;
std::vector<Slot>& Slots() {
  static std::vector<Slot>* slots = new std::vector<Slot>(1);  // index 0 stays empty
  return *slots;
}
namespace {
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t>* f = new std::vector<uint32_t>();
  return *f;
}
// A set of addresses in one open-addressed table (linear probing, no
// tombstones): scenes make and destroy objects by the ten thousand, and a
// node-based set would allocate for each.
class AddressSet {
 public:
  bool contains(const void* p) const {
    if (!p || slots_.empty()) return false;
    for (std::size_t i = Home(p);; i = (i + 1) & mask_) {
      if (slots_[i] == p) return true;
      if (!slots_[i]) return false;
    }
  }
  void insert(const void* p) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    std::size_t i = Home(p);
    while (slots_[i] && slots_[i] != p) i = (i + 1) & mask_;
    if (!slots_[i]) {
      slots_[i] = p;
      ++count_;
    }
  }
  void erase(const void* p) {
    if (!p || slots_.empty()) return;
    std::size_t i = Home(p);
    while (slots_[i] != p) {
      if (!slots_[i]) return;
      i = (i + 1) & mask_;
    }
    // Moves back the entries after the hole that would no longer be found.
    for (std::size_t j = (i + 1) & mask_; slots_[j]; j = (j + 1) & mask_) {
      const std::size_t home = Home(slots_[j]);
      // Does home lie cyclically in (i, j]? Then the entry stays.
      const bool stays = i < j ? (home > i && home <= j) : (home > i || home <= j);
      if (stays) continue;
      slots_[i] = slots_[j];
      i = j;
    }
    slots_[i] = nullptr;
    --count_;
  }

 private:
  std::size_t Home(const void* p) const {
    auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<std::size_t>(x) & mask_;
  }
  void Grow() {
    std::vector<const void*> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, nullptr);
    mask_ = slots_.size() - 1;
    count_ = 0;
    for (const void* p : old)
      if (p) insert(p);
  }
  std::vector<const void*> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

// The addresses of the live objects, for liveness tests of raw pointers.
AddressSet& LiveObjects() {
  static auto* live = new AddressSet();
  return *live;
}
int g_nextInstanceId = 1;
bool g_nameFnSet = false;
}  // namespace
bool IsLiveObject(const Object* o) { return LiveObjects().contains(o); }
}  // namespace detail

Object::Object() : instanceId_(detail::g_nextInstanceId++) {
  if (!detail::g_nameFnSet) {
    detail::g_nameFnSet = true;
    SetObjectNameFn([](const Object* o) { return o->name(); });
  }
  auto& slots = detail::Slots();
  auto& free = detail::FreeSlots();
  if (!free.empty()) {
    index_ = free.back();
    free.pop_back();
  } else {
    index_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
    detail::g_slotData = slots.data();
    detail::g_slotCount = static_cast<uint32_t>(slots.size());
  }
  slots[index_].object = this;
  generation_ = slots[index_].generation;
  detail::LiveObjects().insert(this);
}

Object::~Object() {
  detail::LiveObjects().erase(this);
  auto& slot = detail::Slots()[index_];
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  detail::FreeSlots().push_back(index_);
}

namespace {
ObjectHost* g_host = nullptr;
}
ObjectHost* GetObjectHost() { return g_host; }
void SetObjectHost(ObjectHost* host) { g_host = host; }

void Object::Destroy(Object* obj, float delay) {
  if (!obj) return;
  if (ObjectHost* h = GetObjectHost())
    h->QueueDestroy(*obj, delay);
  else
    DestroyImmediate(obj);
}

void Object::DestroyImmediate(Object* obj) {
  if (!obj || !IsAlive(obj)) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    delete go;  // the destructor unlinks it and destroys its children and components
    return;
  }
  if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c) && c->gameObject()) {
      Debug::LogError("Destroying the Transform of '" + c->gameObject()->name() +
                      "' is not permitted; destroy the object instead.");
      return;
    }
    if (c->gameObject()) {
      c->gameObject()->internalRemoveComponent(c);
    } else {
      delete c;
    }
    return;
  }
  delete obj;  // assets and other plain objects
}

}  // namespace engine
