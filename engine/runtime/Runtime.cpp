#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Format.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Scene.h"

namespace engine {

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

// A live coroutine. Entries sit side by side in one list (the frame walks
// them in order); the routine itself stays on the heap, so its address names
// it for StopCoroutine and survives the list growing while it runs.
struct CoEntry {
  Ref<Behaviour> owner;
  int lastFrame = -1;
  // A copy of what the innermost routine waits for, refreshed after each
  // step, so the frame checks most waits without touching the routine.
  WaitState::Kind kind = WaitState::Kind::None;
  int frame = 0;
  double until = 0.0;
  bool dead = false;
  bool running = false;
  Coroutine::Handle handle;  // of co, read without reaching co
  std::unique_ptr<Coroutine> co;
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
  std::vector<CoEntry> coroutines;
  // Upper bounds of the routines waiting for a fixed step / the end of the
  // frame (a pass over none is skipped), and whether one has ended.
  size_t waitFixed = 0, waitEndOfFrame = 0;
  bool coroutineEnded = false;
  std::vector<InvokeEntry> invokes;
  std::vector<Ref<Object>> pendingDestroy;
  std::vector<TimedDestroy> timedDestroy;
  std::function<void(float)> physicsStep;
  std::function<void()> render;
};

State& S() {
  static State* s = new State();
  return *s;
}

const char* TypeNameOf(const Object* o) {
  if (!o) return "";
  const TypeInfo* t = o->typeInfo();
  return t ? t->name.c_str() : "Object";
}

}  // namespace

// ---------------------------------------------------------------- guard
void Runtime::Guard(const Object* context, const char* callback, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogException(Format("{0}.{1}: {2}", TypeNameOf(context), callback, e.what()), context);
  } catch (...) {
    Debug::LogException(Format("{0}.{1}: unknown exception", TypeNameOf(context), callback), context);
  }
}

#define KELVOR_GUARDED(ctx, name, body)                                                                \
  try {                                                                                                \
    body;                                                                                              \
  } catch (const std::exception& e) {                                                                  \
    Debug::LogException(Format("{0}.{1}: {2}", TypeNameOf(ctx), name, e.what()), ctx);                 \
  } catch (...) {                                                                                      \
    Debug::LogException(Format("{0}.{1}: unknown exception", TypeNameOf(ctx), name), ctx);             \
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
// The wait of the innermost routine running under h.
const WaitState& WaitOf(Coroutine::Handle h) {
  auto& root = h.promise();
  return root.innermost ? root.innermost->wait : root.wait;
}

// Copies the routine's wait into its entry (and counts the phase waits).
void CacheWait(State& s, CoEntry& e) {
  if (!e.handle || e.handle.promise().finished) {
    e.dead = true;
    s.coroutineEnded = true;
    return;
  }
  const WaitState& w = WaitOf(e.handle);
  e.kind = w.kind;
  e.frame = w.frame;
  e.until = w.until;
  if (w.kind == WaitState::Kind::FixedUpdate) ++s.waitFixed;
  if (w.kind == WaitState::Kind::EndOfFrame) ++s.waitEndOfFrame;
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
  CoEntry e;
  e.owner = Ref<Behaviour>(this);
  e.co = std::make_unique<Coroutine>(std::move(routine));
  e.handle = e.co->handle();
  e.lastFrame = Time::frameCount();
  e.running = true;
  Coroutine* co = e.co.get();
  const size_t index = s.coroutines.size();
  s.coroutines.push_back(std::move(e));
  KELVOR_GUARDED(this, "StartCoroutine", co->resume());
  // By index: routines started inside may have moved the list.
  CoEntry& started = s.coroutines[index];
  started.running = false;
  if (!started.dead) CacheWait(s, started);
  return co;
}

void Behaviour::StopCoroutine(Coroutine* routine) {
  if (!routine) return;
  auto& s = S();
  for (auto& e : s.coroutines)
    if (e.co.get() == routine && e.owner.get() == this) e.dead = s.coroutineEnded = true;
}

void Behaviour::StopAllCoroutines() {
  auto& s = S();
  if (s.coroutines.empty()) return;
  const Ref<Behaviour> self(this);
  for (auto& e : s.coroutines)
    if (e.owner.rawIndex() == self.rawIndex() && e.owner.rawGeneration() == self.rawGeneration())
      e.dead = s.coroutineEnded = true;
}

namespace {
enum class Phase { Update, EndOfFrame, Fixed };

// May run a condition of game code: the caller re-reads its entry after.
bool Due(const CoEntry& e, Phase phase) {
  using K = WaitState::Kind;
  switch (phase) {
    case Phase::EndOfFrame: return e.kind == K::EndOfFrame;
    case Phase::Fixed: return e.kind == K::FixedUpdate;
    case Phase::Update: break;
  }
  if (e.lastFrame == Time::frameCount()) return false;  // at most one step a frame
  switch (e.kind) {
    case K::None:
    case K::Frame: return Time::frameCount() > e.frame;
    case K::ScaledSeconds: return Time::timeAsDouble() >= e.until;
    case K::RealSeconds: return Time::unscaledTimeAsDouble() >= e.until;
    case K::Until: {
      const WaitState& w = WaitOf(e.handle);
      if (w.timeoutAt >= 0 && Time::unscaledTimeAsDouble() >= w.timeoutAt) return true;
      return !w.condition || w.condition();
    }
    default: return false;
  }
}

void ResumeCoroutines(Phase phase) {
  auto& s = S();
  if (phase == Phase::Fixed && s.waitFixed == 0) return;
  if (phase == Phase::EndOfFrame && s.waitEndOfFrame == 0) return;
  // Every live routine is visited below, so the phase counts start afresh.
  s.waitFixed = s.waitEndOfFrame = 0;
  const size_t n = s.coroutines.size();
  const int frame = Time::frameCount();
  for (size_t i = 0; i < n; ++i) {
    CoEntry* e = &s.coroutines[i];
    if (e->dead || e->running) continue;
    bool due;
    if (phase == Phase::Update && (e->kind == WaitState::Kind::Frame || e->kind == WaitState::Kind::None)) {
      // The common wait, checked without a call.
      due = e->lastFrame != frame && frame > e->frame;
      if (!due) continue;
    } else {
      Behaviour* owner = e->owner.get();
      if (!owner) {
        e->dead = s.coroutineEnded = true;
        continue;
      }
      due = false;
      KELVOR_GUARDED(owner, "Coroutine", due = Due(*e, phase));
      // Game code may have run (a condition): the list may have moved.
      e = &s.coroutines[i];
      if (!due || e->dead) {
        if (e->dead) continue;
        if (e->kind == WaitState::Kind::FixedUpdate) ++s.waitFixed;
        if (e->kind == WaitState::Kind::EndOfFrame) ++s.waitEndOfFrame;
        continue;
      }
    }
    // A dead owner has marked its routines dead already (Behaviour destroy
    // and deactivation stop them), so a live entry has a live owner.
    e->lastFrame = frame;
    e->running = true;
    const Coroutine::Handle h = e->handle;
    try {
      Coroutine::Resume(h);
    } catch (const std::exception& ex) {
      Behaviour* owner = s.coroutines[i].owner.get();
      Debug::LogException(Format("{0}.{1}: {2}", TypeNameOf(owner), "Coroutine", ex.what()), owner);
    } catch (...) {
      Behaviour* owner = s.coroutines[i].owner.get();
      Debug::LogException(Format("{0}.{1}: unknown exception", TypeNameOf(owner), "Coroutine"), owner);
    }
    CoEntry& after = s.coroutines[i];
    after.running = false;
    if (!after.dead) CacheWait(s, after);
  }
  // Routines started during the pass were counted when they started.
  if (s.coroutineEnded) {
    s.coroutineEnded = false;
    std::erase_if(s.coroutines, [&](const CoEntry& e) {
      if (e.dead && e.running) s.coroutineEnded = true;  // still on the stack: next pass
      return e.dead && !e.running;
    });
  }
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
void Runtime::SetPhysicsStep(std::function<void(float)> step) { S().physicsStep = std::move(step); }
void Runtime::SetRenderHook(std::function<void()> render) { S().render = std::move(render); }

namespace {
struct FixedHook {
  int id;
  std::function<void(float)> fn;
};
std::vector<FixedHook>& FixedHooks() {
  static std::vector<FixedHook>* h = new std::vector<FixedHook>();
  return *h;
}
int g_nextFixedHook = 1;
uint64_t g_worldId = 1;
}  // namespace

int Runtime::AddFixedStepHook(std::function<void(float)> hook) {
  int id = g_nextFixedHook++;
  FixedHooks().push_back({id, std::move(hook)});
  return id;
}
void Runtime::RemoveFixedStepHook(int id) {
  std::erase_if(FixedHooks(), [id](const FixedHook& h) { return h.id == id; });
}
uint64_t Runtime::worldId() { return g_worldId; }
void Runtime::SetClock(std::unique_ptr<Clock> clock) { S().clock = std::move(clock); }
Clock& Runtime::clock() { return *S().clock; }
bool Runtime::initialized() { return S().initialized; }

void Runtime::Step() {
  auto& s = S();
  Application::isPlaying(true);
  Time::internalAdvance(s.clock->NextDelta());
  RunFrameHooks(FrameStage::BeginFrame);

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
    if (!FixedHooks().empty()) {
      auto hooks = FixedHooks();  // a hook may add or remove hooks
      for (auto& h : hooks) KELVOR_GUARDED(nullptr, "FixedStepHook", h.fn(static_cast<float>(fixed)));
    }
    if (s.physicsStep) KELVOR_GUARDED(nullptr, "PhysicsStep", s.physicsStep(static_cast<float>(fixed)));
    ResumeCoroutines(Phase::Fixed);
    Time::internalAdvanceFixed();
    Time::internalFixedStep(false);
  }

  // 3. Update, coroutines, delayed calls.
  UpdateAll(s.updateList);
  ResumeCoroutines(Phase::Update);
  RunInvokes();

  // 4. Tweens and other after-update facilities.
  RunFrameHooks(FrameStage::AfterUpdate);

  // 5. LateUpdate.
  RunList(s.lateList, s.lateTombstones, &Behaviour::internalLateIndex, Behaviour::kDefaultLateUpdate, "LateUpdate",
          [](Behaviour* b) { b->LateUpdate(); });

  // 6. Rendering (and OnGUI with it), then end-of-frame waits.
  if (s.render) KELVOR_GUARDED(nullptr, "Render", s.render());
  ResumeCoroutines(Phase::EndOfFrame);
  RunFrameHooks(FrameStage::EndOfFrame);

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
void Runtime::SendApplicationQuit() {
  SendToAll("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); });
}

// ---------------------------------------------------------------- set-up
void Runtime::Init(RuntimeOptions options) {
  if (S().initialized) Shutdown();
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
  if (options.loadBuildList) SceneManager::internalLoadBuildList();
}

void Runtime::Shutdown() {
  auto& s = S();
  ++g_worldId;
  SceneManager::internalReset();  // destroys every object of every scene
  Resources::internalClear();
  s.coroutines.clear();
  s.waitFixed = s.waitEndOfFrame = 0;
  s.coroutineEnded = false;
  s.invokes.clear();
  s.pendingDestroy.clear();
  s.timedDestroy.clear();
  s.pendingStart.clear();
  s.updateList.clear();
  s.tombstones = 0;
  s.fixedList.clear();
  s.lateList.clear();
  s.fixedTombstones = s.lateTombstones = 0;
  s.physicsStep = nullptr;
  s.render = nullptr;
  NotificationCenter::DefaultCenter().Clear();
  if (Prefs::IsOpen()) Prefs::Close();
  s.initialized = false;
  Application::isPlaying(false);
}

}  // namespace engine
