#pragma once
// Inside the tween manager (engine/tween): the tween slots and their pool,
// and the manager of one world, whose members live in the files of their
// concept: TweenPool.cpp (slots, creation, indexes, kills, the per-world
// manager), TweenKinds.cpp (per-kind start and apply), TweenTimeline.cpp
// (moving a tween in time, complete, rewind), TweenSequence.cpp (sequences),
// TweenUpdate.cpp (the per-frame update).
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenInternal.h"

namespace engine::tween_detail {

using detail::TweenKind;

inline constexpr float kInf = std::numeric_limits<float>::infinity();

// One entry of a sequence's timeline.
struct SeqItem {
  float start = 0.0f;
  float span = 0.0f;  // delay + all passes of the tween
  uint32_t index = 0;
  uint32_t generation = 0;
  bool isCallback = false;
  std::function<void()> callback;
};

// The cold part of a tween: callbacks, generic accessors, curves, shake
// path, sequence timeline. Allocated on first use.
struct Extra {
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill, call;
  std::function<glm::vec4()> getter;
  std::function<void(const glm::vec4&)> setter;
  AnimationCurve curve;
  bool hasCurve = false;
  std::function<float(float)> easeFn;
  std::string stringId;
  bool hasStringId = false;
  // Shake.
  glm::vec3 strength{1.0f};
  int vibrato = 10;
  float randomness = 90.0f;
  bool fadeOut = true;
  std::vector<glm::vec3> path;
  // Look-at.
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  // Sequence.
  std::vector<SeqItem> items;
  float lastStart = 0.0f;
  bool spanStarted = false;
};

// Hot fields first: an update of a running tween reads the first two cache lines only.
struct alignas(64) TweenData {
  uint32_t generation = 1;
  bool alive = false;
  bool started = false;
  bool paused = false;
  bool complete = false;
  bool delayDone = false;
  bool autoKill = true;
  bool relative = false;
  bool snapping = false;
  bool independent = false;
  bool fixed = false;
  bool nested = false;
  bool hasTarget = false;
  TweenKind kind = TweenKind::Value;
  uint8_t axisMask = 0xF;
  uint8_t components = 4;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  int loops = 1;
  int completedLoops = 0;
  uint32_t bornSerial = 0;
  float duration = 0.0f;
  float position = 0.0f;  // time after the delay, over all passes
  float timeScale = 1.0f;
  float overshoot = -1.0f;
  float period = 0.0f;
  Ref<Object> target;
  glm::vec4 start{0.0f}, change{0.0f};
  std::unique_ptr<Extra> extra;
  // Cold.
  float delay = 0.0f;
  float elapsedDelay = 0.0f;
  RotateMode rotateMode = RotateMode::Fast;
  uint64_t targetKey = 0;
  uint64_t idKey = 0;
  uint64_t createdAt = 0;  // creation count at its creation
  glm::vec4 end{0.0f};
  glm::quat qStart{1.0f, 0.0f, 0.0f, 0.0f}, qEnd{1.0f, 0.0f, 0.0f, 0.0f};

  Extra& X() {
    if (!extra) extra = std::make_unique<Extra>();
    return *extra;
  }
};

// Tweens in blocks of fixed size: addresses stay put while callbacks add
// tweens, and an index finds its slot with a shift and a mask.
class Pool {
 public:
  static constexpr uint32_t kShift = 8;
  static constexpr uint32_t kBlock = 1u << kShift;
  uint32_t size() const { return size_; }
  TweenData& operator[](uint32_t i) { return blocks_[i >> kShift][i & (kBlock - 1)]; }
  const TweenData& operator[](uint32_t i) const { return blocks_[i >> kShift][i & (kBlock - 1)]; }
  uint32_t Add() {
    if (size_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<TweenData[]>(kBlock));
    return size_++;
  }
  TweenData* block(size_t b) { return blocks_[b].get(); }
  size_t blockCount() const { return blocks_.size(); }

 private:
  std::vector<std::unique_ptr<TweenData[]>> blocks_;
  uint32_t size_ = 0;
};

inline uint64_t KeyOf(const Object* o) {
  return (static_cast<uint64_t>(o->handleIndex()) << 32) | o->handleGeneration();
}

// Runs a tween callback inside the guard ("Tween.<what>: ...").
void Fire(const std::function<void()>& slot, const Object* context, const char* what);

class Manager {
 public:
  Pool pool;  // stable addresses: callbacks may add tweens
  std::vector<uint32_t> freeList;
  // Slots in creation order (with the generation they had): updates walk
  // this, so that of two tweens on one property the newer writes last even
  // when it reuses an older slot. Dead entries are dropped now and then.
  struct OrderEntry {
    TweenData* data;  // slots never move
    uint32_t index;
    uint32_t generation;
  };
  std::vector<OrderEntry> order;
  size_t orderDead = 0;
  std::vector<uint32_t> pendingFree;              // killed while user code runs
  std::vector<std::unique_ptr<Extra>> graveyard;  // ditto: callbacks may still be running
  std::unordered_map<uint64_t, std::vector<uint32_t>> byObject;
  std::unordered_map<std::string, std::vector<uint32_t>> byName;
  uint32_t serial = 0;
  uint64_t creations = 0;
  uint64_t loadMark = 0;  // creations before this frame's scene activations
  int busy = 0;
  int sceneListener = -1;
  int hooks[3] = {0, 0, 0};

  // One per runtime world (WorldFacilities): made with its frame hooks when
  // the world first uses tweens, destroyed with them at the world's end.
  Manager();
  ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  struct Busy {
    Manager& m;
    explicit Busy(Manager& mm) : m(mm) { ++m.busy; }
    ~Busy() {
      if (--m.busy == 0) m.Settle();
    }
  };

  void Settle();

  // ---------------------------------------------------------------- slots
  TweenData* Get(uint32_t index, uint32_t generation) {
    if (generation == 0 || index >= pool.size()) return nullptr;
    TweenData& t = pool[index];
    return t.alive && t.generation == generation ? &t : nullptr;
  }
  TweenData* Get(const Tween& h) { return Get(h.rawIndex(), h.rawGeneration()); }
  bool Valid(uint32_t index, uint32_t generation) { return Get(index, generation) != nullptr; }

  void RegisterSceneListener();

  uint32_t Alloc();

  void Index(uint64_t key, uint32_t i) { byObject[key].push_back(i); }
  void Unindex(uint64_t key, uint32_t i);
  void UnindexName(const std::string& name, uint32_t i);

  void SetTarget(uint32_t i, const Object* target);
  void SetObjectId(uint32_t i, const Object* id);
  void SetStringId(uint32_t i, std::string_view id);

  // Kills one tween (and the tweens of a sequence). fire: OnKill runs, unless
  // the tween's target is gone (then nothing of the tween runs any more).
  void KillAt(uint32_t i, bool fire);

  void ClearSilently();

  // ---------------------------------------------------------------- values
  float EaseAt(const TweenData& t, float frac) const {
    if (t.ease == Ease::INTERNAL_Custom && t.extra) [[unlikely]] {
      if (t.extra->hasCurve) return t.extra->curve.Evaluate(frac * t.extra->curve.lastTime());
      if (t.extra->easeFn) return t.extra->easeFn(Maths::Clamp01(frac));
      return frac;
    }
    return EvaluateEase(t.ease, frac, t.overshoot, t.period);
  }

  static glm::vec3 ShakeAt(const std::vector<glm::vec3>& path, float e);

  static void BuildShakePath(TweenData& t);

  static bool IsVectorKind(TweenKind k);

  // Reads the start value; false when the tween had to be killed.
  bool Startup(uint32_t i);

  static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float e) { return glm::slerp(a, b, e); }

  static glm::vec3 Masked(const glm::vec3& live, const glm::vec4& v, uint8_t mask) {
    if (mask == 0xF) return glm::vec3(v);
    return glm::vec3(mask & 1 ? v.x : live.x, mask & 2 ? v.y : live.y, mask & 4 ? v.z : live.z);
  }
  static glm::vec2 Masked(const glm::vec2& live, const glm::vec4& v, uint8_t mask) {
    if (mask == 0xF) return glm::vec2(v);
    return glm::vec2(mask & 1 ? v.x : live.x, mask & 2 ? v.y : live.y);
  }

  // Writes the value at time p of pass loopIdx. False when the tween was killed.
  bool Apply(uint32_t i, int loopIdx, float p);
  bool Apply(TweenData& t, uint32_t i, Object* obj, int loopIdx, float p);

  // ---------------------------------------------------------------- time
  // Moves a tween to `pos` seconds after its delay. fire: callbacks run.
  void GotoPos(uint32_t i, float pos, bool fire);

  // Time inside one pass of a sequence, mirrored on the way back and eased.
  float SeqEff(const TweenData& t, int loop, float local) const;

  void ChildGoto(const SeqItem& it, float local, bool fire);

  // Drives the items of a sequence from one pass time to another.
  bool RunSpan(uint32_t i, float from, float to, bool fire, bool inclusive);

  void RewindChildren(uint32_t i);

  void SeqGoto(uint32_t i, float pos, bool fire);

  void CompactOrder();

  void Update(UpdateType type, float scaled, float unscaled);

  // ---------------------------------------------------------------- control
  float TotalDuration(const TweenData& t) const {
    return t.loops < 0 ? kInf : t.duration * static_cast<float>(std::max(t.loops, 1));
  }

  void CompleteAt(uint32_t i);

  void KillOrComplete(uint32_t i, bool complete);

  void RewindAt(uint32_t i, bool includeDelay);

  // Live (index, generation) pairs of a key, copied: the operation may change the lists.
  std::vector<std::pair<uint32_t, uint32_t>> Collect(const std::vector<uint32_t>* list);
  std::vector<std::pair<uint32_t, uint32_t>> CollectObject(const Object* o);
  std::vector<std::pair<uint32_t, uint32_t>> CollectName(std::string_view id);
  std::vector<std::pair<uint32_t, uint32_t>> CollectAll();

  template <class Fn>
  int ForEach(const std::vector<std::pair<uint32_t, uint32_t>>& list, Fn fn) {
    Busy b(*this);
    int n = 0;
    for (auto [i, g] : list)
      if (TweenData* t = Get(i, g)) n += fn(i, *t) ? 1 : 0;
    return n;
  }

  // Kills the tweens created up to a creation count (not completing them).
  int KillBefore(uint64_t mark);

  // Kill and complete callbacks may start new tweens; those are killed too, so
  // that nothing is left running afterwards. A callback that starts a tween on
  // every kill would never end, so the passes are bounded and the rest logged.
  int KillAll(bool complete);
  static constexpr int kKillAllPasses = 16;
};

extern Manager* g_manager;         // the current world's (WorldFacilities owns it)
extern bool g_killOnLoad;          // a setting of the program: kept across worlds
extern uint32_t g_generationFloor;  // the first generation of a new slot

// Makes the current world's manager (TweenPool.cpp).
Manager& MakeManager();

// The tween manager of the current world.
inline Manager& M() {
  if (!g_manager) [[unlikely]]
    return MakeManager();
  return *g_manager;
}

// The handle's data, or null for a dead handle.
inline TweenData* D(const Tween& h) { return M().Get(h); }

// Settings that only make sense before the start: the data, or null (logged)
// when the tween has started (Tween.cpp).
TweenData* Unstarted(const Tween& h, const char* what);

inline Tween HandleOf(uint32_t i) { return Tween(i, M().pool[i].generation); }

}  // namespace engine::tween_detail
