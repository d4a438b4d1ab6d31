// The coroutine scheduler: started routines, the queues they wait in (next
// frame, game or real seconds, a condition, the end of the frame, the fixed
// step), their steps in the frame and their end.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/detail/FrameParts.h"

namespace engine {

namespace {

// A started coroutine: the routine itself stays on the heap, so its address
// names it for StopCoroutine; its promise keeps the index of this entry.
// Entries are read only to stop, log and free routines: the frame walks the
// wait queues below.
struct CoEntry {
  Ref<Behaviour> owner;
  std::unique_ptr<Coroutine> co;
  bool freeing = false;  // handed to the end-of-pass free
};

using CoHandle = Coroutine::Handle;
using CoPromise = Coroutine::promise_type;

// A routine waiting on scaled or real time or on a condition, with the time
// it waits for (Until: the time-out, negative for none).
struct TimeWait {
  CoHandle h;
  double at;
  WaitKind kind;
};

// Routines checked in the Update pass. Those queued in an earlier frame are
// checked this frame; those queued in this frame (they ran or started in it)
// wait for the next one. That keeps "at most one step a frame" without a
// frame number per routine.
template <class T>
struct FrameQueue {
  std::vector<T> ready;  // queued before frame `freshFrame`
  std::vector<T> fresh;  // queued in frame `freshFrame`
  int freshFrame = -1;
  void Age(int frame) {
    if (freshFrame == frame) return;
    freshFrame = frame;
    if (fresh.empty()) return;
    if (ready.empty()) {
      ready.swap(fresh);
    } else {
      ready.insert(ready.end(), fresh.begin(), fresh.end());
      fresh.clear();
    }
  }
  void Push(const T& v, int frame) {
    Age(frame);
    fresh.push_back(v);
  }
  // The routines due for a check in this frame.
  std::vector<T> Take(int frame) {
    Age(frame);
    return std::exchange(ready, {});
  }
  // Hands back the storage of a walked batch.
  void Give(std::vector<T>&& batch) {
    if (!ready.empty()) return;
    batch.clear();
    ready = std::move(batch);
  }
  void clear() {
    ready.clear();
    fresh.clear();
    freshFrame = -1;
  }
};

struct State {
  std::vector<CoEntry> coroutines;  // every started routine not freed yet
  // Each suspended routine sits in exactly one queue, by what it waits for.
  FrameQueue<CoHandle> frameWaits;  // NextFrame (and unknown awaiters)
  FrameQueue<TimeWait> timeWaits;   // seconds, real seconds, conditions
  std::vector<CoHandle> endOfFrameWaits, fixedWaits;
  // Ended or stopped routines out of every queue: freed at the end of a pass.
  std::vector<CoPromise*> endedRoutines;
  // Owners that started a routine while not enabled (e.g. from OnDestroy):
  // checked at the next pass, in case they died without stopping it.
  std::vector<Ref<Behaviour>> watchedOwners;
  bool stopsPending = false;  // a routine was stopped (the fixed queue may hold it)
};

State& S() {
  static State* s = new State();
  return *s;
}

}  // namespace

namespace {
Behaviour* OwnerOf(State& s, const CoPromise& root) {
  return root.internalSlot < s.coroutines.size() ? s.coroutines[root.internalSlot].owner.get() : nullptr;
}

// Out of every queue and not running: freed at the end of the pass.
void EndRoutine(State& s, CoPromise& root) {
  CoEntry& e = s.coroutines[root.internalSlot];
  if (e.freeing) return;
  e.freeing = true;
  s.endedRoutines.push_back(&root);
}

void LogFailure(State& s, const CoPromise& root, const std::exception_ptr& failure) {
  Behaviour* owner = OwnerOf(s, root);
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& ex) {
    Debug::LogException(Format("{0}.{1}: {2}", TypeNameOf(owner), "Coroutine", ex.what()), owner);
  } catch (...) {
    Debug::LogException(Format("{0}.{1}: unknown exception", TypeNameOf(owner), "Coroutine"), owner);
  }
}

// Files a routine that just ran by what it waits for now.
void Enqueue(State& s, CoHandle h, int frame) {
  CoPromise& root = h.promise();
  if (root.halted()) {
    if (root.failed()) {
      LogFailure(s, root, root.extra->exception);
      root.extra->exception = nullptr;
    }
    EndRoutine(s, root);
    return;
  }
  const CoPromise& w = *root.innermost();
  using K = WaitKind;
  switch (w.kind) {
    case K::ScaledSeconds:
    case K::RealSeconds: s.timeWaits.Push({h, w.extra->until, w.kind}, frame); break;
    case K::Until: s.timeWaits.Push({h, w.extra->timeoutAt, w.kind}, frame); break;
    case K::EndOfFrame: s.endOfFrameWaits.push_back(h); break;
    case K::FixedUpdate: s.fixedWaits.push_back(h); break;
    default: s.frameWaits.Push(h, frame); break;
  }
}

// One step of a routine outside the next-frame path: clears its wait, runs
// it, logs a failure of its body once and files it again.
void StepRoutine(State& s, CoHandle h, int frame) {
  try {
    Coroutine::Resume(h);
  } catch (...) {
    LogFailure(s, h.promise(), std::current_exception());
  }
  Enqueue(s, h, frame);
}

void StopOwnedBy(State& s, uint32_t index, uint32_t generation) {
  for (auto& e : s.coroutines)
    if (e.owner.rawIndex() == index && e.owner.rawGeneration() == generation) {
      e.co->handle().promise().stop();
      s.stopsPending = true;
    }
}
}  // namespace

Coroutine* Behaviour::StartCoroutine(Coroutine&& routine) {
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    Debug::LogError(Format("Coroutine couldn't be started because the the game object '{0}' is inactive!",
                           gameObject() ? gameObject()->name() : std::string()));
    return nullptr;
  }
  if (routine.done()) return nullptr;
  auto& s = S();
  auto co = std::make_unique<Coroutine>(std::move(routine));
  Coroutine* started = co.get();
  const CoHandle h = co->handle();
  h.promise().internalSlot = static_cast<uint32_t>(s.coroutines.size());
  s.coroutines.push_back({Ref<Behaviour>(this), std::move(co)});
  // Not enabled: disabled, or inside OnDestroy after its routines were
  // stopped. The next pass checks that the owner still lives.
  if (!callbacksEnabled()) s.watchedOwners.emplace_back(this);
  KELVOR_GUARDED(this, "StartCoroutine", Coroutine::Resume(h));
  Enqueue(s, h, Time::frameCount());
  return started;
}

void Behaviour::StopCoroutine(Coroutine* routine) {
  if (!routine) return;
  auto& s = S();
  for (auto& e : s.coroutines)
    if (e.co.get() == routine && e.owner.get() == this) {
      e.co->handle().promise().stop();
      s.stopsPending = true;
    }
}

void Behaviour::StopAllCoroutines() {
  auto& s = S();
  if (s.coroutines.empty()) return;
  StopOwnedBy(s, handleIndex(), handleGeneration());
}

namespace {
using Phase = detail::CoroutinePhase;

// After a step that did not simply wait one frame again: whether the routine
// keeps its place in the next-frame queue (it waits a frame inside a nested
// routine, or was stopped inside the step and is dropped next frame); if not,
// Enqueue files it by its new wait or ends it (an ended routine's kind is None:
// its final step clears it).
[[gnu::noinline]] bool KeepsFrameWait(State& s, CoHandle h, int frame) {
  CoPromise& root = h.promise();
  if ((root.nested ? *root.innermost() : root).kind == WaitKind::Frame) return true;
  Enqueue(s, h, frame);
  return false;
}

// A queued routine that is not plainly ready: ended or stopped (dropped), or
// running a nested routine (that one is resumed).
[[gnu::noinline]] bool StepOddFrameWait(State& s, CoHandle h, int frame) {
  CoPromise& root = h.promise();
  if (root.halted()) {
    EndRoutine(s, root);
    return false;
  }
  // A next-frame wait holds no condition to clear.
  try {
    CoHandle::from_promise(*root.innermost()).resume();
  } catch (...) {
    LogFailure(s, root, std::current_exception());
  }
  return root.stateWord() == Coroutine::FrameReadyWord() || KeepsFrameWait(s, h, frame);
}

// The hot path: routines waiting one frame. A queued routine is neither
// finished nor running, and its owner lives (a dying or deactivated owner
// stops its routines first), so a step is a resume and a test: a step that
// waits one frame again stores nothing in its promise (the next-frame wait is
// the default), so its whole state word is read at once. The batch becomes
// the next frame's queue as it is; the slots of the few routines that leave
// it are cleared and closed up after the walk (no store per step).
void RunFrameWaits(State& s, std::vector<CoHandle>& batch, int frame) {
  const uint32_t ready = Coroutine::FrameReadyWord();
  bool left = false;
  for (CoHandle *in = batch.data(), *end = in + batch.size(); in != end; ++in) {
    const CoHandle h = *in;
    CoPromise& root = h.promise();
    bool stays;
    if (root.stateWord() == ready) [[likely]] {
      try {
        h.resume();
      } catch (...) {
        LogFailure(s, root, std::current_exception());
      }
      stays = root.stateWord() == ready || KeepsFrameWait(s, h, frame);
    } else {
      stays = StepOddFrameWait(s, h, frame);
    }
    if (!stays) [[unlikely]] {
      *in = CoHandle();
      left = true;
    }
  }
  if (left) std::erase(batch, CoHandle());
  // Routines queued for the next frame during the pass (started, or back
  // from another wait) go after these.
  auto& fresh = s.frameWaits.fresh;
  if (!fresh.empty()) batch.insert(batch.end(), fresh.begin(), fresh.end());
  fresh.swap(batch);
  batch.clear();
}

void RunTimeWaits(State& s, const std::vector<TimeWait>& batch, int frame) {
  using K = WaitKind;
  for (const TimeWait& w : batch) {
    CoPromise& root = w.h.promise();
    if (root.stopped) {
      EndRoutine(s, root);
      continue;
    }
    bool due = false;
    switch (w.kind) {
      case K::ScaledSeconds: due = Time::timeAsDouble() >= w.at; break;
      case K::RealSeconds: due = Time::unscaledTimeAsDouble() >= w.at; break;
      default: {
        if (w.at >= 0 && Time::unscaledTimeAsDouble() >= w.at) {
          due = true;
          break;
        }
        Behaviour* owner = OwnerOf(s, root);
        if (!owner) root.stop();
        if (!root.stopped) {
          KELVOR_GUARDED(owner, "Coroutine", {
            const Coroutine::Extra* ws = root.innermost()->extra;
            due = !ws || !ws->condition || (*ws->condition)();
          });
        }
        // The condition may have stopped its routine.
        if (root.stopped) {
          EndRoutine(s, root);
          continue;
        }
      }
    }
    if (!due) {
      s.timeWaits.Push(w, frame);
      continue;
    }
    StepRoutine(s, w.h, frame);
  }
}

// End-of-frame and fixed-step waits: every routine queued when the pass
// starts runs once.
void RunPhaseWaits(State& s, std::vector<CoHandle>& queue) {
  std::vector<CoHandle> batch;
  batch.swap(queue);
  const int frame = Time::frameCount();
  for (const CoHandle h : batch) {
    if (h.promise().stopped) {
      EndRoutine(s, h.promise());
      continue;
    }
    StepRoutine(s, h, frame);
  }
  if (queue.empty()) {
    batch.clear();
    queue.swap(batch);
  }
}

// Frees the routines that ended or were stopped. Freeing a routine may run
// game code (its locals' destructors), which may start or stop others.
void FreeEnded(State& s) {
  while (!s.endedRoutines.empty()) {
    std::vector<CoPromise*> list;
    list.swap(s.endedRoutines);
    for (CoPromise* p : list) {
      const uint32_t i = p->internalSlot;
      std::unique_ptr<Coroutine> dying = std::move(s.coroutines[i].co);
      if (i + 1 != s.coroutines.size()) {
        s.coroutines[i] = std::move(s.coroutines.back());
        s.coroutines[i].co->handle().promise().internalSlot = i;
      }
      s.coroutines.pop_back();
      dying.reset();
    }
  }
}

void ResumeAll(Phase phase) {
  auto& s = S();
  if (!s.watchedOwners.empty()) {
    auto owners = std::move(s.watchedOwners);
    s.watchedOwners.clear();
    for (auto& r : owners)
      if (!r.get()) StopOwnedBy(s, r.rawIndex(), r.rawGeneration());
  }
  switch (phase) {
    case Phase::Update: {
      const int frame = Time::frameCount();
      std::vector<CoHandle> frameBatch = s.frameWaits.Take(frame);
      std::vector<TimeWait> timeBatch = s.timeWaits.Take(frame);
      RunFrameWaits(s, frameBatch, frame);
      s.frameWaits.Give(std::move(frameBatch));
      RunTimeWaits(s, timeBatch, frame);
      s.timeWaits.Give(std::move(timeBatch));
      // A stopped routine waiting for a fixed step would wait for one
      // (none come at time scale 0): take it out now.
      if (s.stopsPending) {
        s.stopsPending = false;
        std::erase_if(s.fixedWaits, [&](CoHandle h) {
          if (!h.promise().stopped) return false;
          EndRoutine(s, h.promise());
          return true;
        });
      }
      break;
    }
    case Phase::EndOfFrame:
      if (!s.endOfFrameWaits.empty()) RunPhaseWaits(s, s.endOfFrameWaits);
      break;
    case Phase::Fixed:
      if (!s.fixedWaits.empty()) RunPhaseWaits(s, s.fixedWaits);
      break;
  }
  if (!s.endedRoutines.empty()) FreeEnded(s);
}

void ClearAll(State& s) {
  // Freeing a routine may start others (its destructors run game code).
  while (!s.coroutines.empty()) {
    auto routines = std::move(s.coroutines);
    s.coroutines.clear();
    routines.clear();
  }
  s.frameWaits.clear();
  s.timeWaits.clear();
  s.endOfFrameWaits.clear();
  s.fixedWaits.clear();
  s.endedRoutines.clear();
  s.watchedOwners.clear();
  s.stopsPending = false;
}
}  // namespace


namespace detail {
void ResumeCoroutines(CoroutinePhase phase) { ResumeAll(phase); }
void ClearCoroutines() { ClearAll(S()); }
}  // namespace detail

}  // namespace engine
