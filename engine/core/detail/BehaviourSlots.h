#pragma once
// Engine-internal: a behaviour's places in the runtime's callback lists (all
// enabled behaviours; Update, FixedUpdate, LateUpdate) and the empty
// callbacks it was found not to override. Kept by engine/runtime's update lists only; game code never
// includes a detail/ header (see engine/core/README.md).
#include "engine/core/Component.h"

namespace engine::detail {

struct BehaviourSlots {
  using Slot = int Behaviour::*;
  static constexpr Slot kEnabled = &Behaviour::internalEnabledIndex;
  static constexpr Slot kUpdate = &Behaviour::internalUpdateIndex;
  static constexpr Slot kFixed = &Behaviour::internalFixedIndex;
  static constexpr Slot kLate = &Behaviour::internalLateIndex;
  // -1 when not in that list.
  static int& Of(Behaviour& b, Slot slot) { return b.*slot; }
  // Bits of Behaviour::kDefault*: callbacks that ran the empty default once.
  static unsigned char Defaults(const Behaviour& b) { return b.internalDefaultCallbacks; }
  static void MarkStarted(Behaviour& b) { b.markStarted(); }
};

}  // namespace engine::detail
