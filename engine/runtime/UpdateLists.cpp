// The callback lists of the frame: every enabled behaviour (for the
// application messages), those that may override Update / FixedUpdate /
// LateUpdate in theirs, the behaviours waiting for Start; the application
// messages to all of them.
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
// list as dense as a plain array of pointers. A slot with both flags clear -
// started, and its callback known to be overridden - is the pointer itself,
// called with no decoding; any flag sends it to the slow path. An empty slot
// is kWaiting alone (no behaviour).
struct Entry {
  static constexpr uintptr_t kWaiting = 1;    // Start has not run yet (or an empty slot)
  static constexpr uintptr_t kUnchecked = 2;  // not called since it joined (a default body would show)
  static constexpr uintptr_t kFlags = kWaiting | kUnchecked;
  uintptr_t bits = kWaiting;
  Entry() = default;
  Entry(Behaviour* b, bool started, bool checked)
      : bits(reinterpret_cast<uintptr_t>(b) | (started ? 0 : kWaiting) | (checked ? 0 : kUnchecked)) {}
  Behaviour* b() const { return reinterpret_cast<Behaviour*>(bits & ~kFlags); }
  bool empty() const { return !(bits & ~kFlags); }
  bool started() const { return !(bits & kWaiting); }
  bool checked() const { return !(bits & kUnchecked); }
};
static_assert(alignof(Behaviour) >= 4, "the flags of a list slot live in the low bits of the address");

struct List {
  std::vector<Entry> entries;
  size_t tombstones = 0;
};

struct State {
  // Every enabled behaviour, in the order it was enabled.
  List enabled;
  // Behaviours whose Update / FixedUpdate / LateUpdate may be overridden, in
  // the same order; one found calling the empty default leaves that list.
  List update, fixed, late;
  std::vector<Ref<Behaviour>> pendingStart;
};

State& S() {
  static State* s = new State();
  return *s;
}

void JoinList(List& list, Behaviour* b, int Behaviour::*index, bool started, bool checked) {
  b->*index = static_cast<int>(list.entries.size());
  list.entries.push_back(Entry(b, started, checked));
}

void LeaveList(List& list, int& index) {
  if (index < 0) return;
  list.entries[index] = Entry();
  index = -1;
  ++list.tombstones;
}

void MarkStartedIn(List& list, int index) {
  if (index >= 0) list.entries[index].bits &= ~Entry::kWaiting;
}

}  // namespace

void Runtime::internalRegisterBehaviour(Behaviour* b) {
  auto& s = S();
  if ((b->*Slots::kEnabled) >= 0) return;
  const bool started = b->started();
  const unsigned char defaults = Slots::Defaults(*b);
  JoinList(s.enabled, b, Slots::kEnabled, started, true);
  if (!(defaults & Behaviour::kDefaultUpdate)) JoinList(s.update, b, Slots::kUpdate, started, false);
  if (!(defaults & Behaviour::kDefaultFixedUpdate)) JoinList(s.fixed, b, Slots::kFixed, started, false);
  if (!(defaults & Behaviour::kDefaultLateUpdate)) JoinList(s.late, b, Slots::kLate, started, false);
  if (!started) s.pendingStart.emplace_back(b);
}

static void MarkStarted(Behaviour* b) {
  auto& s = S();
  Slots::MarkStarted(*b);
  MarkStartedIn(s.enabled, b->*Slots::kEnabled);
  MarkStartedIn(s.update, b->*Slots::kUpdate);
  MarkStartedIn(s.fixed, b->*Slots::kFixed);
  MarkStartedIn(s.late, b->*Slots::kLate);
}

void Runtime::internalUnregisterBehaviour(Behaviour* b) {
  auto& s = S();
  if ((b->*Slots::kEnabled) < 0) return;
  LeaveList(s.enabled, b->*Slots::kEnabled);
  LeaveList(s.update, b->*Slots::kUpdate);
  LeaveList(s.fixed, b->*Slots::kFixed);
  LeaveList(s.late, b->*Slots::kLate);
}

int Runtime::internalBehaviourCount() {
  return static_cast<int>(S().enabled.entries.size() - S().enabled.tombstones);
}

static void Compact(List& list, int Behaviour::*index) {
  if (!list.tombstones) return;
  size_t w = 0;
  for (size_t r = 0; r < list.entries.size(); ++r) {
    Entry e = list.entries[r];
    if (e.empty()) continue;
    e.b()->*index = static_cast<int>(w);
    list.entries[w++] = e;
  }
  list.entries.resize(w);
  list.tombstones = 0;
}

static void CompactAll() {
  auto& s = S();
  Compact(s.enabled, Slots::kEnabled);
  Compact(s.update, Slots::kUpdate);
  Compact(s.fixed, Slots::kFixed);
  Compact(s.late, Slots::kLate);
}

// A slot with a flag: not started (or empty) is skipped; a first call tells
// whether the behaviour runs the empty default, which then leaves the list.
template <class Call>
static void RunFlagged(List& list, size_t i, Entry en, int Behaviour::*index, unsigned char defaultFlag,
                       const char* name, Call call) {
  if (!en.started()) return;  // also an empty slot
  Behaviour* b = en.b();
  KELVOR_GUARDED(b, name, call(b));
  // The dynamic type never changes, so one call tells. Still in its slot
  // means still alive (a destroyed one has left).
  if (list.entries[i].b() == b) {
    list.entries[i].bits &= ~Entry::kUnchecked;
    if (Slots::Defaults(*b) & defaultFlag) LeaveList(list, b->*index);
  }
}

// Calls one of Update / FixedUpdate / LateUpdate over its list. The hot loop
// of the frame: a started, checked slot is called straight from the list
// (no guess at the callee either, which would cost a compare per call for
// nothing).
#if defined(__GNUC__) && !defined(__clang__)
#define KELVOR_NO_SPECULATIVE_DEVIRT __attribute__((optimize("no-devirtualize-speculatively")))
#else
#define KELVOR_NO_SPECULATIVE_DEVIRT
#endif
template <class Call>
KELVOR_NO_SPECULATIVE_DEVIRT static void RunList(List& list, int Behaviour::*index, unsigned char defaultFlag,
                                                 const char* name, Call call) {
  const size_t n = list.entries.size();
  for (size_t i = 0; i < n; ++i) {
    const Entry en = list.entries[i];
    if (en.bits & Entry::kFlags) [[unlikely]] {
      RunFlagged(list, i, en, index, defaultFlag, name, call);
      continue;
    }
    Behaviour* b = reinterpret_cast<Behaviour*>(en.bits);
    KELVOR_GUARDED(b, name, call(b));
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
  RunList(S().fixed, Slots::kFixed, Behaviour::kDefaultFixedUpdate, "FixedUpdate",
          [](Behaviour* b) { b->FixedUpdate(); });
}

void RunUpdates() {
  RunList(S().update, Slots::kUpdate, Behaviour::kDefaultUpdate, "Update", [](Behaviour* b) { b->Update(); });
}

void RunLateUpdates() {
  RunList(S().late, Slots::kLate, Behaviour::kDefaultLateUpdate, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
}

void CompactLists() { CompactAll(); }

void ClearLists() {
  auto& s = S();
  s.pendingStart.clear();
  for (List* l : {&s.enabled, &s.update, &s.fixed, &s.late}) {
    l->entries.clear();
    l->tombstones = 0;
  }
}

}  // namespace detail

static void SendToAll(const char* name, const std::function<void(Behaviour*)>& fn) {
  std::vector<Ref<Behaviour>> list;
  for (const Entry& e : S().enabled.entries)
    if (!e.empty()) list.emplace_back(e.b());
  for (auto& r : list)
    if (Behaviour* b = r.get()) KELVOR_GUARDED(b, name, fn(b));
}

void Runtime::SendApplicationPause(bool p) {
  SendToAll("OnApplicationPause", [p](Behaviour* b) { b->OnApplicationPause(p); });
}
void Runtime::SendApplicationFocus(bool f) {
  SendToAll("OnApplicationFocus", [f](Behaviour* b) { b->OnApplicationFocus(f); });
}

void Application::CoverGame(bool covered) {
  if (gameCovered_ == covered) return;
  gameCovered_ = covered;
  if (covered) {
    Runtime::SendApplicationFocus(false);
    Runtime::SendApplicationPause(true);
  } else {
    Runtime::SendApplicationPause(false);
    Runtime::SendApplicationFocus(true);
  }
}
void Runtime::SendOnGUI() {
  std::vector<Ref<Behaviour>> list;
  for (const Entry& e : S().enabled.entries)
    if (!e.empty() && !(Slots::Defaults(*e.b()) & Behaviour::kDefaultOnGUI)) list.emplace_back(e.b());
  for (auto& r : list)
    if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) KELVOR_GUARDED(b, "OnGUI", b->OnGUI());
}

void Runtime::SendApplicationQuit() {
  SendToAll("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); });
}

}  // namespace engine
