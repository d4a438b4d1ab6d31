#include "engine/core/Object.h"

#include <unordered_set>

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
// The addresses of the live objects, for liveness tests of raw pointers.
std::unordered_set<const Object*>& LiveObjects() {
  static auto* live = new std::unordered_set<const Object*>();
  return *live;
}
int g_nextInstanceId = 1;
bool g_nameFnSet = false;
}  // namespace
bool IsLiveObject(const Object* o) { return LiveObjects().count(o) != 0; }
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
