// Destroys asked for during play: at the end of the frame, or after a delay.
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/detail/FrameParts.h"

namespace engine {

namespace {

struct TimedDestroy {
  Ref<Object> obj;
  double at;
};

struct State {
  std::vector<Ref<Object>> pendingDestroy;
  std::vector<TimedDestroy> timedDestroy;
};

State& S() {
  static State* s = new State();
  return *s;
}

}  // namespace

void Runtime::internalQueueDestroy(Object* o, float delay) {
  auto& s = S();
  if (delay > 0.0f) {
    s.timedDestroy.push_back({Ref<Object>(o), Time::timeAsDouble() + delay});
    return;
  }
  if (o->destroyRequested()) return;
  o->markDestroyRequested();
  s.pendingDestroy.emplace_back(o);
}

void Runtime::internalFlushDestroys() {
  auto& s = S();
  double now = Time::timeAsDouble();
  for (auto it = s.timedDestroy.begin(); it != s.timedDestroy.end();) {
    if (!it->obj) {
      it = s.timedDestroy.erase(it);
    } else if (it->at <= now) {
      Object* o = it->obj.get();
      it = s.timedDestroy.erase(it);
      internalQueueDestroy(o, 0.0f);
    } else {
      ++it;
    }
  }
  // Destroys can request more destroys (OnDestroy); loop until none are left.
  while (!s.pendingDestroy.empty()) {
    auto batch = std::move(s.pendingDestroy);
    s.pendingDestroy.clear();
    for (auto& r : batch)
      if (Object* o = r.get()) Object::DestroyImmediate(o);
  }
}

namespace detail {
void ClearDestroys() {
  S().pendingDestroy.clear();
  S().timedDestroy.clear();
}
}  // namespace detail

}  // namespace engine
