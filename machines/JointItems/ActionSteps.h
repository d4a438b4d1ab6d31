#pragma once
// The pieces every action step queue (the vehicles' machine queue, the
// garbage station, the landfill) is built from: steps bound to their owner
// through a handle, continuations that die with the owner, and a sequence run
// as one step that is passed over, with a logged line, when the machine part
// is missing, so that a queue is never held for good.
#include <functional>

#include "engine/core/GameObject.h"
#include "machines/JointItems/JointItemSequenceAction.h"

namespace JointItems {

using Continuation = std::function<void()>;
using Step = std::function<void(Continuation)>;

// A step calling owner->*step; it does nothing once the owner is destroyed.
template <class T>
Step BindStep(T* owner, void (T::*step)(Continuation)) {
  engine::Ref<T> self(owner);
  return [self, step](Continuation next) {
    if (self) (self.get()->*step)(std::move(next));
  };
}

// A continuation calling owner->*fn while the owner lives.
template <class T>
Continuation ContinueWith(T* owner, void (T::*fn)()) {
  engine::Ref<T> self(owner);
  return [self, fn] {
    if (self) (self.get()->*fn)();
  };
}

// Runs sequence with next as its completion. A missing sequence logs
// "<object>: <field> is not set; the step is passed over" and continues.
void RunSequenceStep(const engine::Ref<JointItemSequenceAction>& sequence, const engine::GameObject& owner,
                     const char* field, Continuation next, bool skip);

}  // namespace JointItems
