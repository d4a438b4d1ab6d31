#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Registration.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/WorldFacilities.h"

namespace engine {

void InstallRuntimeHost();  // RuntimeHost.cpp

bool Application::isPlaying_ = false;
bool Application::headless_ = true;
bool Application::quitRequested_ = false;
std::filesystem::path Application::dataPath_;
int Application::targetFrameRate = -1;
bool Application::runInBackground = false;

void Application::Quit() {
  quitRequested_ = true;
  Platform::Quit();
}
bool Application::quitRequested() { return quitRequested_ || Platform::quitRequested(); }
std::string Application::productName() { return Platform::productName(); }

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
  WaitState::Kind kind;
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

struct InvokeEntry {
  Ref<Behaviour> owner;
  std::string method;
  double at = 0;
  float repeat = -1;
  bool cancelled = false;
};

struct TimedDestroy {
  Ref<Object> obj;
  double at;
};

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
  bool initialized = false;
  std::unique_ptr<Clock> clock = std::make_unique<FixedClock>();
  std::vector<Entry> updateList;
  size_t tombstones = 0;
  // Behaviours whose FixedUpdate / LateUpdate may be overridden, in update
  // order; one found calling the empty default leaves its list.
  std::vector<Entry> fixedList, lateList;
  size_t fixedTombstones = 0, lateTombstones = 0;
  std::vector<Ref<Behaviour>> pendingStart;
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
  std::vector<InvokeEntry> invokes;
  std::vector<Ref<Object>> pendingDestroy;
  std::vector<TimedDestroy> timedDestroy;
};

State& S() {
  static State* s = new State();
  return *s;
}

}  // namespace

// ---------------------------------------------------------------- guard
void Runtime::Guard(const Object* context, const char* callback, const std::function<void()>& fn) {
  GuardCallback(context, callback, fn);
}

#define KELVOR_GUARDED(ctx, name, body)                                                                \
  try {                                                                                                \
    body;                                                                                              \
  } catch (const std::exception& e) {                                                                  \
    LogGuarded(Format("{0}.{1}", TypeNameOf(ctx), name), ctx, e.what());                               \
  } catch (...) {                                                                                      \
    LogGuarded(Format("{0}.{1}", TypeNameOf(ctx), name), ctx, nullptr);                                \
  }

// ---------------------------------------------------------------- registries
void Runtime::internalRegisterBehaviour(Behaviour* b) {
  auto& s = S();
  if (b->internalUpdateIndex >= 0) return;
  const bool started = b->started();
  b->internalUpdateIndex = static_cast<int>(s.updateList.size());
  s.updateList.push_back(Entry(b, started, true));
  if (!(b->internalDefaultCallbacks & Behaviour::kDefaultFixedUpdate)) {
    b->internalFixedIndex = static_cast<int>(s.fixedList.size());
    s.fixedList.push_back(Entry(b, started, false));
  }
  if (!(b->internalDefaultCallbacks & Behaviour::kDefaultLateUpdate)) {
    b->internalLateIndex = static_cast<int>(s.lateList.size());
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
  b->markStarted();
  if (b->internalUpdateIndex >= 0) s.updateList[b->internalUpdateIndex].bits |= Entry::kStarted;
  if (b->internalFixedIndex >= 0) s.fixedList[b->internalFixedIndex].bits |= Entry::kStarted;
  if (b->internalLateIndex >= 0) s.lateList[b->internalLateIndex].bits |= Entry::kStarted;
}

void Runtime::internalUnregisterBehaviour(Behaviour* b) {
  auto& s = S();
  if (b->internalUpdateIndex < 0) return;
  LeaveList(s.updateList, b->internalUpdateIndex, s.tombstones);
  LeaveList(s.fixedList, b->internalFixedIndex, s.fixedTombstones);
  LeaveList(s.lateList, b->internalLateIndex, s.lateTombstones);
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

static void CompactUpdateList() {
  auto& s = S();
  Compact(s.updateList, s.tombstones, &Behaviour::internalUpdateIndex);
  Compact(s.fixedList, s.fixedTombstones, &Behaviour::internalFixedIndex);
  Compact(s.lateList, s.lateTombstones, &Behaviour::internalLateIndex);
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
      if (b->internalDefaultCallbacks & defaultFlag) LeaveList(list, b->*index, tombstones);
    }
  }
}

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

// ---------------------------------------------------------------- coroutines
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
  if (root.halted) {
    if (root.exception) {
      LogFailure(s, root, root.exception);
      root.exception = nullptr;
    }
    EndRoutine(s, root);
    return;
  }
  const WaitState& w = root.innermost->wait;
  using K = WaitState::Kind;
  switch (w.kind) {
    case K::ScaledSeconds:
    case K::RealSeconds: s.timeWaits.Push({h, w.until, w.kind}, frame); break;
    case K::Until: s.timeWaits.Push({h, w.timeoutAt, w.kind}, frame); break;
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
enum class Phase { Update, EndOfFrame, Fixed };

// The hot path: routines waiting one frame. A queued routine is neither
// finished nor running, and its owner lives (a dying or deactivated owner
// stops its routines first), so a step is a resume and a test. Those that
// wait one more frame are packed to the front of the batch, which becomes the
// next frame's queue: no store to shared state per step.
void RunFrameWaits(State& s, std::vector<CoHandle>& batch, int frame) {
  CoHandle* out = batch.data();
  for (CoHandle* in = batch.data(), *end = in + batch.size(); in != end; ++in) {
    const CoHandle h = *in;
    CoPromise& root = h.promise();
    if (root.halted) [[unlikely]] {
      EndRoutine(s, root);
      continue;
    }
    // A next-frame wait holds no condition to clear.
    try {
      CoHandle::from_promise(*root.innermost).resume();
    } catch (...) {
      LogFailure(s, root, std::current_exception());
    }
    // Only a next-frame wait has this kind: an ended routine's is None (its
    // final step clears it) and Enqueue sees to those and the others. One
    // stopped inside this step waits in the queue and is dropped next frame.
    if (root.innermost->wait.kind == WaitState::Kind::Frame) [[likely]] {
      *out++ = h;
      continue;
    }
    Enqueue(s, h, frame);
  }
  batch.resize(static_cast<size_t>(out - batch.data()));
  // Routines queued for the next frame during the pass (started, or back
  // from another wait) go after these.
  auto& fresh = s.frameWaits.fresh;
  if (!fresh.empty()) batch.insert(batch.end(), fresh.begin(), fresh.end());
  fresh.swap(batch);
  batch.clear();
}

void RunTimeWaits(State& s, const std::vector<TimeWait>& batch, int frame) {
  using K = WaitState::Kind;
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
            const WaitState& ws = root.innermost->wait;
            due = !ws.condition || ws.condition();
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

void ResumeCoroutines(Phase phase) {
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

void ClearCoroutines(State& s) {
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

// ---------------------------------------------------------------- invoke
void Behaviour::Invoke(std::string_view method, float delay) {
  S().invokes.push_back({Ref<Behaviour>(this), std::string(method), Time::timeAsDouble() + delay, -1.0f, false});
}
void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
  if (rate <= 0.0f) {
    Debug::LogError("InvokeRepeating: the repeat rate must be positive");
    return;
  }
  S().invokes.push_back({Ref<Behaviour>(this), std::string(method), Time::timeAsDouble() + delay, rate, false});
}
void Behaviour::CancelInvoke() {
  for (auto& i : S().invokes)
    if (i.owner.get() == this) i.cancelled = true;
}
void Behaviour::CancelInvoke(std::string_view method) {
  for (auto& i : S().invokes)
    if (i.owner.get() == this && i.method == method) i.cancelled = true;
}
bool Behaviour::IsInvoking() const {
  for (auto& i : S().invokes)
    if (!i.cancelled && i.owner.get() == this) return true;
  return false;
}
bool Behaviour::IsInvoking(std::string_view method) const {
  for (auto& i : S().invokes)
    if (!i.cancelled && i.owner.get() == this && i.method == method) return true;
  return false;
}

static void RunInvokes() {
  auto& s = S();
  double now = Time::timeAsDouble();
  size_t n = s.invokes.size();
  for (size_t i = 0; i < n; ++i) {
    if (s.invokes[i].cancelled || s.invokes[i].at > now) continue;
    Behaviour* owner = s.invokes[i].owner.get();
    if (!owner) {
      s.invokes[i].cancelled = true;
      continue;
    }
    std::string method = s.invokes[i].method;
    if (s.invokes[i].repeat > 0)
      s.invokes[i].at += s.invokes[i].repeat;
    else
      s.invokes[i].cancelled = true;
    if (!CallMethod(owner, method))
      Debug::LogError(Format("Trying to Invoke method: {0}.{1} couldn't be called.", TypeNameOf(owner), method));
  }
  std::erase_if(s.invokes, [](const InvokeEntry& e) { return e.cancelled || !e.owner; });
}

// ---------------------------------------------------------------- frame
namespace {
uint64_t g_worldId = 1;
}  // namespace

uint64_t Runtime::worldId() { return g_worldId; }
void Runtime::SetClock(std::unique_ptr<Clock> clock) { S().clock = std::move(clock); }
Clock& Runtime::clock() { return *S().clock; }
bool Runtime::initialized() { return S().initialized; }

void Runtime::Step() {
  auto& s = S();
  Application::isPlaying(true);
  Time::internalAdvance(s.clock->NextDelta());
  RunFrameHooks(FrameStage::BeginFrame, Time::deltaTime());

  // 1. Start.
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

  // 2. Physics at the fixed step.
  Time::internalFixedAccumulator += Time::deltaTime();
  const double fixed = Time::fixedDeltaTime();
  int steps = 0;
  while (fixed > 0 && Time::internalFixedAccumulator >= fixed - 1e-9 && steps < 50) {
    Time::internalFixedAccumulator -= fixed;
    ++steps;
    Time::internalFixedStep(true);
    RunList(s.fixedList, s.fixedTombstones, &Behaviour::internalFixedIndex, Behaviour::kDefaultFixedUpdate,
            "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
    RunFrameHooks(FrameStage::FixedStep, static_cast<float>(fixed));
    RunFrameHooks(FrameStage::Physics, static_cast<float>(fixed));
    ResumeCoroutines(Phase::Fixed);
    Time::internalAdvanceFixed();
    Time::internalFixedStep(false);
  }

  // 3. Update, coroutines, delayed calls.
  UpdateAll(s.updateList);
  ResumeCoroutines(Phase::Update);
  RunInvokes();

  // 4. Tweens and other after-update facilities.
  RunFrameHooks(FrameStage::AfterUpdate, Time::deltaTime());

  // 5. LateUpdate.
  RunList(s.lateList, s.lateTombstones, &Behaviour::internalLateIndex, Behaviour::kDefaultLateUpdate, "LateUpdate",
          [](Behaviour* b) { b->LateUpdate(); });

  // 6. Rendering (and OnGUI with it), then end-of-frame waits.
  RunFrameHooks(FrameStage::Render, Time::deltaTime());
  ResumeCoroutines(Phase::EndOfFrame);
  RunFrameHooks(FrameStage::EndOfFrame, Time::deltaTime());

  // 7. Deferred destroys and scene activations.
  internalFlushDestroys();
  SceneManager::internalProcessLoads();
  internalFlushDestroys();
  CompactUpdateList();
}

void Runtime::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

bool Runtime::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    Step();
  }
  return pred();
}

void Runtime::RunSeconds(double seconds) {
  double end = Time::unscaledTimeAsDouble() + seconds - 1e-9;
  while (Time::unscaledTimeAsDouble() < end) Step();
}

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
    if (e.bits && !(e.b()->internalDefaultCallbacks & Behaviour::kDefaultOnGUI)) list.emplace_back(e.b());
  for (auto& r : list)
    if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) KELVOR_GUARDED(b, "OnGUI", b->OnGUI());
}

void Runtime::SendApplicationQuit() {
  SendToAll("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); });
}

// ---------------------------------------------------------------- set-up
void Runtime::Init(RuntimeOptions options) {
  if (S().initialized) Shutdown();
  InstallRuntimeHost();  // the object model's frame, scenes and time are this runtime's
  RegisterLibraries();    // every loaded library's types, once
  auto& s = S();
  s.initialized = true;
  ++g_worldId;
  Application::internalSetHeadless(options.headless);
  Application::internalClearQuit();
  Platform::ClearQuitRequest();
  Application::isPlaying(true);
  Time::internalReset();
  if (options.clock)
    s.clock = std::move(options.clock);
  else if (options.headless)
    s.clock = std::make_unique<FixedClock>();
  else
    s.clock = std::make_unique<RealClock>();
  Random::InitState(options.seed ? options.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  if (!options.assetRoot.empty()) Assets::SetRoot(options.assetRoot);
  Application::internalSetDataPath(options.dataDir);
  Files::SetAssetFolder(Assets::Root().string());
  if (!options.dataDir.empty()) Files::SetDataFolder(options.dataDir.string());
  if (!options.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    Prefs::Open(options.dataDir);
  }
  SceneManager::internalReset();
  // After the objects of any earlier world are gone: they may use its states.
  WorldFacilities::internalBegin();
  if (options.loadBuildList) SceneManager::internalLoadBuildList();
}

void Runtime::Shutdown() {
  auto& s = S();
  ++g_worldId;
  SceneManager::internalReset();  // destroys every object of every scene
  Resources::internalClear();
  ClearCoroutines(s);
  s.invokes.clear();
  s.pendingDestroy.clear();
  s.timedDestroy.clear();
  s.pendingStart.clear();
  s.updateList.clear();
  s.tombstones = 0;
  s.fixedList.clear();
  s.lateList.clear();
  s.fixedTombstones = s.lateTombstones = 0;
  NotificationCenter::DefaultCenter().Clear();
  // Every object is gone: the facilities' per-world states go now.
  WorldFacilities::internalEnd();
  if (Prefs::IsOpen()) Prefs::Close();
  s.initialized = false;
  Application::isPlaying(false);
}

}  // namespace engine
