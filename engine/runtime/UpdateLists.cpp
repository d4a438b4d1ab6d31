// The callback lists of the frame: every enabled behaviour in the update
// list, those that may override FixedUpdate / LateUpdate in theirs, the
// behaviours waiting for Start; the application messages to all of them.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/detail/FrameParts.h"
#include "engine/core/detail/BehaviourSlots.h"

namespace engine {

namespace {

using Slots = detail::BehaviourSlots;

// One slot of a callback list: the behaviour's address with two flags in its
// low bits (a Behaviour is at least pointer-aligned), so the frame walks a
// list as dense as a plain array of pointers and skips a slot without
// touching the behaviour. An empty slot is 0.
struct Entry {
  static constexpr uintptr_t kStarted = 1;  // Start has run
  static constexpr uintptr_t kChecked = 2;  // called once since it joined (a default body would have shown)
  uintptr_t bits = 0;
  Entry() = default;
  Entry(Behaviour* b, bool started, bool checked)
      : bits(reinterpret_cast<uintptr_t>(b) | (started ? kStarted : 0) | (checked ? kChecked : 0)) {}
  Behaviour* b() const { return reinterpret_cast<Behaviour*>(bits & ~(kStarted | kChecked)); }
  bool started() const { return bits & kStarted; }
  bool checked() const { return bits & kChecked; }
};
static_assert(alignof(Behaviour) >= 4, "the flags of a list slot live in the low bits of the address");

struct State {
  std::vector<Entry> updateList;
  size_t tombstones = 0;
  // Behaviours whose FixedUpdate / LateUpdate may be overridden, in update
  // order; one found calling the empty default leaves its list.
  std::vector<Entry> fixedList, lateList;
  size_t fixedTombstones = 0, lateTombstones = 0;
  std::vector<Ref<Behaviour>> pendingStart;
};

State& S() {
  static State* s = new State();
  return *s;
}

}  // namespace

void Runtime::internalRegisterBehaviour(Behaviour* b) {
  auto& s = S();
  if ((b->*Slots::kUpdate) >= 0) return;
  const bool started = b->started();
  (b->*Slots::kUpdate) = static_cast<int>(s.updateList.size());
  s.updateList.push_back(Entry(b, started, true));
  if (!(Slots::Defaults(*b) & Behaviour::kDefaultFixedUpdate)) {
    (b->*Slots::kFixed) = static_cast<int>(s.fixedList.size());
    s.fixedList.push_back(Entry(b, started, false));
  }
  if (!(Slots::Defaults(*b) & Behaviour::kDefaultLateUpdate)) {
    (b->*Slots::kLate) = static_cast<int>(s.lateList.size());
    s.lateList.push_back(Entry(b, started, false));
  }
  if (!started) s.pendingStart.emplace_back(b);
}

static void LeaveList(std::vector<Entry>& list, int& index, size_t& tombstones) {
  if (index < 0) return;
  list[index] = Entry();
  index = -1;
  ++tombstones;
}

static void MarkStarted(Behaviour* b) {
  auto& s = S();
  Slots::MarkStarted(*b);
  if ((b->*Slots::kUpdate) >= 0) s.updateList[(b->*Slots::kUpdate)].bits |= Entry::kStarted;
  if ((b->*Slots::kFixed) >= 0) s.fixedList[(b->*Slots::kFixed)].bits |= Entry::kStarted;
  if ((b->*Slots::kLate) >= 0) s.lateList[(b->*Slots::kLate)].bits |= Entry::kStarted;
}

void Runtime::internalUnregisterBehaviour(Behaviour* b) {
  auto& s = S();
  if ((b->*Slots::kUpdate) < 0) return;
  LeaveList(s.updateList, (b->*Slots::kUpdate), s.tombstones);
  LeaveList(s.fixedList, (b->*Slots::kFixed), s.fixedTombstones);
  LeaveList(s.lateList, (b->*Slots::kLate), s.lateTombstones);
}

int Runtime::internalBehaviourCount() {
  return static_cast<int>(S().updateList.size() - S().tombstones);
}

static void Compact(std::vector<Entry>& list, size_t& tombstones, int Behaviour::*index) {
  if (!tombstones) return;
  size_t w = 0;
  for (size_t r = 0; r < list.size(); ++r) {
    Entry e = list[r];
    if (!e.bits) continue;
    e.b()->*index = static_cast<int>(w);
    list[w++] = e;
  }
  list.resize(w);
  tombstones = 0;
}

static void CompactAll() {
  auto& s = S();
  Compact(s.updateList, s.tombstones, Slots::kUpdate);
  Compact(s.fixedList, s.fixedTombstones, Slots::kFixed);
  Compact(s.lateList, s.lateTombstones, Slots::kLate);
}

// Update over the update list. The hot loop of the frame: it reads only the
// list and each behaviour's virtual table (no guess at the callee, which
// would cost a compare per call for nothing).
#if defined(__GNUC__) && !defined(__clang__)
#define KELVOR_NO_SPECULATIVE_DEVIRT __attribute__((optimize("no-devirtualize-speculatively")))
#else
#define KELVOR_NO_SPECULATIVE_DEVIRT
#endif
KELVOR_NO_SPECULATIVE_DEVIRT static void UpdateAll(std::vector<Entry>& list) {
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    const Entry en = list[i];
    if (!en.started()) continue;  // also an empty slot
    Behaviour* b = en.b();
    KELVOR_GUARDED(b, "Update", b->Update());
  }
}

// Calls one of FixedUpdate / LateUpdate over its list; a behaviour that ran
// the empty default leaves the list.
template <class Call>
static void RunList(std::vector<Entry>& list, size_t& tombstones, int Behaviour::*index,
                    unsigned char defaultFlag, const char* name, Call call) {
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    const Entry en = list[i];
    if (!en.started()) continue;  // also an empty slot
    Behaviour* b = en.b();
    KELVOR_GUARDED(b, name, call(b));
    // After the first call the answer is known: the dynamic type never
    // changes. Still in its slot means still alive (a destroyed one has left).
    if (!en.checked() && list[i].b() == b) {
      list[i].bits |= Entry::kChecked;
      if (Slots::Defaults(*b) & defaultFlag) LeaveList(list, b->*index, tombstones);
    }
  }
}

namespace detail {

void RunStarts() {
  auto& s = S();
  if (!s.pendingStart.empty()) {
    auto pending = std::move(s.pendingStart);
    s.pendingStart.clear();
    for (auto& r : pending) {
      Behaviour* b = r.get();
      if (!b || b->started() || !b->callbacksEnabled()) continue;
      MarkStarted(b);
      KELVOR_GUARDED(b, "Start", b->Start());
    }
  }

}

void RunFixedUpdates() {
  auto& s = S();
  RunList(s.fixedList, s.fixedTombstones, Slots::kFixed, Behaviour::kDefaultFixedUpdate,
          "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
}

void RunUpdates() { UpdateAll(S().updateList); }

void RunLateUpdates() {
  auto& s = S();
  RunList(s.lateList, s.lateTombstones, Slots::kLate, Behaviour::kDefaultLateUpdate, "LateUpdate",
          [](Behaviour* b) { b->LateUpdate(); });
}

void CompactLists() { CompactAll(); }

void ClearLists() {
  auto& s = S();
  s.pendingStart.clear();
  s.updateList.clear();
  s.tombstones = 0;
  s.fixedList.clear();
  s.lateList.clear();
  s.fixedTombstones = s.lateTombstones = 0;
}

}  // namespace detail

static void SendToAll(const char* name, const std::function<void(Behaviour*)>& fn) {
  std::vector<Ref<Behaviour>> list;
  for (const Entry& e : S().updateList)
    if (e.bits) list.emplace_back(e.b());
  for (auto& r : list)
    if (Behaviour* b = r.get()) KELVOR_GUARDED(b, name, fn(b));
}

void Runtime::SendApplicationPause(bool p) {
  SendToAll("OnApplicationPause", [p](Behaviour* b) { b->OnApplicationPause(p); });
}
void Runtime::SendApplicationFocus(bool f) {
  SendToAll("OnApplicationFocus", [f](Behaviour* b) { b->OnApplicationFocus(f); });
}
void Runtime::SendOnGUI() {
  std::vector<Ref<Behaviour>> list;
  for (const Entry& e : S().updateList)
    if (e.bits && !(Slots::Defaults(*e.b()) & Behaviour::kDefaultOnGUI)) list.emplace_back(e.b());
  for (auto& r : list)
    if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) KELVOR_GUARDED(b, "OnGUI", b->OnGUI());
}

void Runtime::SendApplicationQuit() {
  SendToAll("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); });
}

}  // namespace engine
