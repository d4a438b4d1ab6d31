#include "engine/core/Guard.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WorldFacilities.h"
#include "engine/tween/TweenInternal.h"

namespace engine {

using detail::TweenKind;

namespace {

[[maybe_unused]] const bool enumsRegistered = [] {
  RegisterEnum<LoopType>("LoopType",
                         {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
  RegisterEnum<UpdateType>("UpdateType", {{"Normal", UpdateType::Normal}, {"Fixed", UpdateType::Fixed}});
  RegisterEnum<RotateMode>("RotateMode", {{"Fast", RotateMode::Fast},
                                          {"FastBeyond360", RotateMode::FastBeyond360},
                                          {"WorldAxisAdd", RotateMode::WorldAxisAdd},
                                          {"LocalAxisAdd", RotateMode::LocalAxisAdd}});
  return true;
}();

constexpr float kInf = std::numeric_limits<float>::infinity();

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

uint64_t KeyOf(const Object* o) {
  return (static_cast<uint64_t>(o->handleIndex()) << 32) | o->handleGeneration();
}

void Fire(const std::function<void()>& slot, const Object* context, const char* what) {
  if (!slot) return;
  std::function<void()> fn = slot;  // the tween may be killed or changed inside
  Guarded(std::string("Tween.") + what, context, fn);
}

class Manager;
Manager* g_manager = nullptr;     // the current world's (WorldFacilities owns it)
bool g_killOnLoad = false;        // a setting of the program: kept across worlds
uint32_t g_generationFloor = 1;   // the first generation of a new slot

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

  void Settle() {
    graveyard.clear();
    freeList.insert(freeList.end(), pendingFree.begin(), pendingFree.end());
    pendingFree.clear();
  }

  // ---------------------------------------------------------------- slots
  TweenData* Get(uint32_t index, uint32_t generation) {
    if (generation == 0 || index >= pool.size()) return nullptr;
    TweenData& t = pool[index];
    return t.alive && t.generation == generation ? &t : nullptr;
  }
  TweenData* Get(const Tween& h) { return Get(h.rawIndex(), h.rawGeneration()); }
  bool Valid(uint32_t index, uint32_t generation) { return Get(index, generation) != nullptr; }

  void RegisterSceneListener() {
    if (sceneListener >= 0) return;
    sceneListener = SceneManager::AddSceneLoaded([this](Scene&, LoadSceneMode) { KillBefore(loadMark); });
  }

  uint32_t Alloc() {
    uint32_t i;
    if (!freeList.empty()) {
      i = freeList.back();
      freeList.pop_back();
    } else {
      i = pool.Add();
      pool[i].generation = g_generationFloor;
    }
    TweenData& t = pool[i];
    uint32_t gen = t.generation;
    t = TweenData();
    t.generation = gen;
    t.alive = true;
    t.bornSerial = static_cast<uint32_t>(serial);
    t.createdAt = ++creations;
    order.push_back({&t, i, gen});
    return i;
  }

  void Index(uint64_t key, uint32_t i) { byObject[key].push_back(i); }
  void Unindex(uint64_t key, uint32_t i) {
    auto it = byObject.find(key);
    if (it == byObject.end()) return;
    auto& v = it->second;
    auto f = std::find(v.begin(), v.end(), i);
    if (f != v.end()) {
      *f = v.back();
      v.pop_back();
    }
    if (v.empty()) byObject.erase(it);
  }
  void UnindexName(const std::string& name, uint32_t i) {
    auto it = byName.find(name);
    if (it == byName.end()) return;
    auto& v = it->second;
    auto f = std::find(v.begin(), v.end(), i);
    if (f != v.end()) {
      *f = v.back();
      v.pop_back();
    }
    if (v.empty()) byName.erase(it);
  }

  void SetTarget(uint32_t i, const Object* target) {
    TweenData& t = pool[i];
    if (t.targetKey) Unindex(t.targetKey, i);
    t.targetKey = 0;
    t.target = Ref<Object>(const_cast<Object*>(target));
    t.hasTarget = target != nullptr;
    if (target) {
      t.targetKey = KeyOf(target);
      Index(t.targetKey, i);
    }
  }
  void SetObjectId(uint32_t i, const Object* id) {
    TweenData& t = pool[i];
    if (t.idKey) Unindex(t.idKey, i);
    t.idKey = id ? KeyOf(id) : 0;
    if (t.idKey) Index(t.idKey, i);
  }
  void SetStringId(uint32_t i, std::string_view id) {
    TweenData& t = pool[i];
    Extra& x = t.X();
    if (x.hasStringId) UnindexName(x.stringId, i);
    x.stringId = std::string(id);
    x.hasStringId = true;
    byName[x.stringId].push_back(i);
  }

  // Kills one tween (and the tweens of a sequence). fire: OnKill runs, unless
  // the tween's target is gone (then nothing of the tween runs any more).
  void KillAt(uint32_t i, bool fire) {
    TweenData& t = pool[i];
    if (!t.alive) return;
    Busy b(*this);
    t.alive = false;
    t.generation = t.generation + 1 == 0 ? 1 : t.generation + 1;
    if (t.targetKey) Unindex(t.targetKey, i);
    if (t.idKey) Unindex(t.idKey, i);
    std::unique_ptr<Extra> x = std::move(t.extra);
    if (x && x->hasStringId) UnindexName(x->stringId, i);
    Ref<Object> target = t.target;
    bool targetGone = t.hasTarget && !target;
    t.target.reset();
    pendingFree.push_back(i);
    ++orderDead;
    if (!x) return;
    if (t.kind == TweenKind::Sequence)
      for (auto& it : x->items)
        if (!it.isCallback && Valid(it.index, it.generation)) KillAt(it.index, fire);
    if (fire && !targetGone) Fire(x->onKill, target.get(), "OnKill");
    graveyard.push_back(std::move(x));
  }

  void ClearSilently() {
    for (uint32_t i = 0; i < pool.size(); ++i)
      if (pool[i].alive) KillAt(i, false);
    // The slots stay (with their generations), so old handles never match new tweens.
    if (busy == 0) CompactOrder();
    byObject.clear();
    byName.clear();
  }

  // ---------------------------------------------------------------- values
  float EaseAt(const TweenData& t, float frac) const {
    if (t.ease == Ease::INTERNAL_Custom && t.extra) [[unlikely]] {
      if (t.extra->hasCurve) return t.extra->curve.Evaluate(frac * t.extra->curve.lastTime());
      if (t.extra->easeFn) return t.extra->easeFn(Maths::Clamp01(frac));
      return frac;
    }
    return EvaluateEase(t.ease, frac, t.overshoot, t.period);
  }

  static glm::vec3 ShakeAt(const std::vector<glm::vec3>& path, float e) {
    if (path.size() < 2) return glm::vec3(0.0f);
    int n = static_cast<int>(path.size()) - 1;
    float s = Maths::Clamp01(e) * static_cast<float>(n);
    int k = std::min(static_cast<int>(s), n - 1);
    float f = s - static_cast<float>(k);
    return path[k] + (path[k + 1] - path[k]) * f;
  }

  static void BuildShakePath(TweenData& t) {
    Extra& x = t.X();
    int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(x.vibrato) * t.duration)));
    x.path.assign(static_cast<size_t>(n) + 1, glm::vec3(0.0f));
    glm::vec3 mask(x.strength.x != 0.0f ? 1.0f : 0.0f, x.strength.y != 0.0f ? 1.0f : 0.0f,
                   x.strength.z != 0.0f ? 1.0f : 0.0f);
    if (mask == glm::vec3(0.0f)) return;
    auto onAxes = [&](glm::vec3 d) {
      d = Vec::Normalize(d * mask);
      return d == glm::vec3(0.0f) ? Vec::Normalize(mask) : d;
    };
    glm::vec3 dir = onAxes(Random::insideUnitSphere());
    for (int i = 1; i < n; ++i) {
      if (i > 1) {
        glm::vec3 axis = Vec::Normalize(glm::cross(dir, Random::insideUnitSphere()));
        if (axis == glm::vec3(0.0f)) axis = Vec::Normalize(glm::cross(dir, glm::vec3(0.3f, 0.5f, 0.8f)));
        float angle = 180.0f + Random::Range(-x.randomness, x.randomness);
        dir = onAxes(Quat::AngleAxis(angle, axis) * dir);
      }
      float fade = x.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
      x.path[i] = dir * x.strength * fade;
    }
  }

  static bool IsVectorKind(TweenKind k) {
    switch (k) {
      case TweenKind::Value:
      case TweenKind::Position:
      case TweenKind::LocalPosition:
      case TweenKind::LocalScale:
      case TweenKind::AnchoredPosition:
      case TweenKind::SizeDelta: return true;
      default: return false;
    }
  }

  // Reads the start value; false when the tween had to be killed.
  bool Startup(uint32_t i) {
    TweenData& t = pool[i];
    Object* obj = t.target.get();
    Transform* tr = dynamic_cast<Transform*>(obj);
    auto* rt = dynamic_cast<RectTransform*>(obj);
    switch (t.kind) {
      case TweenKind::Value:
        if (t.extra && t.extra->getter) {
          try {
            t.start = t.extra->getter();
          } catch (const std::exception& e) {
            Debug::LogException(Format("Tween getter: {0}", e.what()), obj);
            KillAt(i, false);
            return false;
          }
        }
        break;
      case TweenKind::Position: t.start = glm::vec4(tr->position(), 0.0f); break;
      case TweenKind::LocalPosition:
      case TweenKind::ShakePosition: t.start = glm::vec4(tr->localPosition(), 0.0f); break;
      case TweenKind::LocalScale: t.start = glm::vec4(tr->localScale(), 0.0f); break;
      case TweenKind::AnchoredPosition: t.start = glm::vec4(rt->anchoredPosition(), 0.0f, 0.0f); break;
      case TweenKind::SizeDelta: t.start = glm::vec4(rt->sizeDelta(), 0.0f, 0.0f); break;
      case TweenKind::Rotation:
      case TweenKind::LocalRotation: {
        glm::quat q = t.kind == TweenKind::Rotation ? tr->rotation() : tr->localRotation();
        t.qStart = q;
        glm::vec3 e = QuatToEuler(q);
        glm::vec3 end(t.end);
        switch (t.rotateMode) {
          case RotateMode::Fast: t.qEnd = EulerToQuat(t.relative ? e + end : end); break;
          case RotateMode::FastBeyond360:
            t.start = glm::vec4(e, 0.0f);
            t.change = glm::vec4(t.relative ? end : end - e, 0.0f);
            break;
          case RotateMode::WorldAxisAdd:
          case RotateMode::LocalAxisAdd: t.change = glm::vec4(end, 0.0f); break;
        }
        return true;
      }
      case TweenKind::RotationQuat:
      case TweenKind::LocalRotationQuat:
        t.qStart = t.kind == TweenKind::RotationQuat ? tr->rotation() : tr->localRotation();
        if (t.relative) t.qEnd = t.qStart * t.qEnd;
        return true;
      case TweenKind::LookAt: {
        t.qStart = tr->rotation();
        glm::vec3 dir = glm::vec3(t.end) - tr->position();
        t.qEnd = glm::length(dir) > 1e-6f ? Quat::LookRotation(dir, t.X().up) : t.qStart;
        return true;
      }
      case TweenKind::Call:
      case TweenKind::Sequence: return true;
    }
    if (t.kind == TweenKind::ShakePosition) {
      BuildShakePath(t);
      return true;
    }
    if (IsVectorKind(t.kind)) {
      t.change = t.relative ? t.end : t.end - t.start;
      for (int c = 0; c < 4; ++c)
        if (!(t.axisMask & (1u << c)) || c >= t.components) t.change[c] = 0.0f;
    }
    return true;
  }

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
  bool Apply(uint32_t i, int loopIdx, float p) {
    TweenData& t = pool[i];
    Object* obj = t.target.get();
    if (t.hasTarget && !obj) {
      KillAt(i, false);
      return false;
    }
    return Apply(t, i, obj, loopIdx, p);
  }
  bool Apply(TweenData& t, uint32_t i, Object* obj, int loopIdx, float p) {
    float frac = t.duration > 0.0f ? p / t.duration : 1.0f;
    if (t.loopType == LoopType::Yoyo && (loopIdx & 1)) frac = 1.0f - frac;
    const float e = EaseAt(t, frac);
    const float k = t.loopType == LoopType::Incremental ? static_cast<float>(loopIdx) : 0.0f;
    glm::vec4 v = t.start + t.change * (k + e);
    if (t.snapping) v = glm::round(v);
    switch (t.kind) {
      case TweenKind::Value:
        if (t.extra && t.extra->setter) {
          try {
            t.extra->setter(v);
          } catch (const std::exception& ex) {
            Debug::LogException(Format("Tween setter: {0}", ex.what()), obj);
            KillAt(i, false);
            return false;
          }
        }
        return true;
      case TweenKind::Position: {
        auto* tr = static_cast<Transform*>(obj);
        tr->position(t.axisMask == 0xF ? glm::vec3(v) : Masked(tr->position(), v, t.axisMask));
        return true;
      }
      case TweenKind::LocalPosition: {
        auto* tr = static_cast<Transform*>(obj);
        tr->localPosition(t.axisMask == 0xF ? glm::vec3(v) : Masked(tr->localPosition(), v, t.axisMask));
        return true;
      }
      case TweenKind::LocalScale: static_cast<Transform*>(obj)->localScale(glm::vec3(v)); return true;
      case TweenKind::AnchoredPosition: {
        auto* rt = static_cast<RectTransform*>(obj);
        rt->anchoredPosition(Masked(rt->anchoredPosition(), v, t.axisMask));
        return true;
      }
      case TweenKind::SizeDelta: static_cast<RectTransform*>(obj)->sizeDelta(glm::vec2(v)); return true;
      case TweenKind::ShakePosition: {
        glm::vec3 pos = glm::vec3(t.start) + ShakeAt(t.extra->path, e);
        if (t.snapping) pos = glm::round(pos);
        static_cast<Transform*>(obj)->localPosition(pos);
        return true;
      }
      case TweenKind::Rotation:
      case TweenKind::LocalRotation:
      case TweenKind::RotationQuat:
      case TweenKind::LocalRotationQuat:
      case TweenKind::LookAt: {
        glm::quat q;
        RotateMode mode = (t.kind == TweenKind::Rotation || t.kind == TweenKind::LocalRotation) ? t.rotateMode
                                                                                                : RotateMode::Fast;
        switch (mode) {
          case RotateMode::Fast: {
            glm::quat from = t.qStart, to = t.qEnd;
            if (k > 0.0f) {
              // Each pass turns on from where the last one ended.
              glm::quat delta = glm::normalize(t.qEnd * glm::inverse(t.qStart));
              if (delta.w < 0.0f) delta = -delta;
              float angle = glm::angle(delta);
              glm::vec3 axis = angle > 1e-6f ? glm::axis(delta) : glm::vec3(0, 1, 0);
              from = glm::angleAxis(angle * k, axis) * t.qStart;
              to = delta * from;
            }
            q = Slerp(from, to, e);
            break;
          }
          case RotateMode::FastBeyond360: q = EulerToQuat(glm::vec3(v)); break;
          case RotateMode::WorldAxisAdd: q = EulerToQuat(glm::vec3(t.change) * (k + e)) * t.qStart; break;
          case RotateMode::LocalAxisAdd: q = t.qStart * EulerToQuat(glm::vec3(t.change) * (k + e)); break;
        }
        auto* tr = static_cast<Transform*>(obj);
        if (t.kind == TweenKind::Rotation || t.kind == TweenKind::RotationQuat || t.kind == TweenKind::LookAt)
          tr->rotation(q);
        else
          tr->localRotation(q);
        return true;
      }
      case TweenKind::Call:
      case TweenKind::Sequence: return true;
    }
    return true;
  }

  // ---------------------------------------------------------------- time
  // Moves a tween to `pos` seconds after its delay. fire: callbacks run.
  void GotoPos(uint32_t i, float pos, bool fire) {
    TweenData* tp = &pool[i];
    const uint32_t gen = tp->generation;
    Object* obj = tp->target.get();
    if (tp->hasTarget && !obj) {
      KillAt(i, false);
      return;
    }
    if (!tp->started) {
      if (!Startup(i)) return;
      tp->started = true;
      if (fire && tp->extra && tp->extra->onStart) {
        Fire(tp->extra->onStart, obj, "OnStart");
        if (!(tp = Get(i, gen))) return;
        obj = tp->target.get();
        if (tp->hasTarget && !obj) {
          KillAt(i, false);
          return;
        }
      }
    }
    if (tp->kind == TweenKind::Sequence) {
      SeqGoto(i, pos, fire);
      return;
    }
    TweenData& t = *tp;
    if (pos < 0.0f) pos = 0.0f;
    const bool endless = t.loops < 0;
    int loopsDone, loopIdx;
    float p;
    bool done;
    if (t.loops == 1 && t.duration > 0.0f) {
      done = pos >= t.duration;
      if (done) pos = t.duration;
      loopsDone = done ? 1 : 0;
      loopIdx = 0;
      p = pos;
    } else if (t.duration <= 0.0f) {
      done = !endless;
      loopsDone = endless ? t.completedLoops + 1 : t.loops;
      loopIdx = loopsDone - 1;
      p = 0.0f;
    } else {
      const float total = endless ? kInf : t.duration * static_cast<float>(t.loops);
      done = !endless && pos >= total;
      if (done) {
        pos = total;
        loopsDone = t.loops;
        loopIdx = t.loops - 1;
        p = t.duration;
      } else {
        loopsDone = static_cast<int>(std::floor(pos / t.duration));
        loopIdx = loopsDone;
        p = pos - static_cast<float>(loopsDone) * t.duration;
      }
    }
    const int prevLoops = t.completedLoops;
    const bool wasComplete = t.complete;
    t.position = pos;
    t.completedLoops = loopsDone;
    t.complete = done;
    if (!Apply(t, i, obj, loopIdx, p)) return;
    if (!fire || !t.extra) {
      if (done && !wasComplete && t.autoKill && !t.nested) KillAt(i, true);
      return;
    }
    const Object* ctx = t.target.get();
    Fire(t.extra->onUpdate, ctx, "OnUpdate");
    for (int n = prevLoops; n < loopsDone; ++n) {
      if (!Get(i, gen)) return;
      Fire(pool[i].extra->onStepComplete, ctx, "OnStepComplete");
    }
    if (!done || wasComplete) return;
    if (!Get(i, gen)) return;
    if (pool[i].kind == TweenKind::Call) {
      Fire(pool[i].extra->call, ctx, "DelayedCall");
      if (!Get(i, gen)) return;
    }
    Fire(pool[i].extra->onComplete, ctx, "OnComplete");
    if (!Get(i, gen)) return;
    if (pool[i].autoKill && !pool[i].nested) KillAt(i, true);
  }

  // Time inside one pass of a sequence, mirrored on the way back and eased.
  float SeqEff(const TweenData& t, int loop, float local) const {
    const float d = t.duration;
    if (d <= 0.0f) return 0.0f;
    float frac = Maths::Clamp01(local / d);
    if (t.loopType == LoopType::Yoyo && (loop & 1)) frac = 1.0f - frac;
    if (t.ease == Ease::Linear) return frac * d;
    return EaseAt(t, frac) * d;
  }

  void ChildGoto(const SeqItem& it, float local, bool fire) {
    TweenData* c = Get(it.index, it.generation);
    if (!c) return;
    if (c->hasTarget && !c->target) {
      KillAt(it.index, false);
      return;
    }
    float pos = local - c->delay;
    if (pos < 0.0f) {
      if (!c->started) return;
      pos = 0.0f;
    }
    GotoPos(it.index, pos, fire);
  }

  // Drives the items of a sequence from one pass time to another.
  bool RunSpan(uint32_t i, float from, float to, bool fire, bool inclusive) {
    const uint32_t gen = pool[i].generation;
    const Object* ctx = pool[i].target.get();
    Extra* x = pool[i].extra.get();
    if (!x) return true;
    const auto& items = x->items;  // fixed once the sequence started
    if (to >= from) {
      for (size_t k = 0; k < items.size(); ++k) {
        const SeqItem& it = items[k];
        if (it.isCallback) {
          if (fire && (it.start > from || (inclusive && it.start == from)) && it.start <= to) {
            Fire(it.callback, ctx, "SequenceCallback");
            if (!Valid(i, gen)) return false;
          }
          continue;
        }
        const float s = it.start, e = s + it.span;
        if (to >= s && from <= e) {
          ChildGoto(it, std::clamp(to - s, 0.0f, it.span), fire);
          if (!Valid(i, gen)) return false;
        }
      }
    } else {
      for (size_t k = items.size(); k-- > 0;) {
        const SeqItem& it = items[k];
        if (it.isCallback) {
          if (fire && it.start < from && it.start >= to) {
            Fire(it.callback, ctx, "SequenceCallback");
            if (!Valid(i, gen)) return false;
          }
          continue;
        }
        const float s = it.start, e = s + it.span;
        if (from >= s && to <= e) {
          ChildGoto(it, std::clamp(to - s, 0.0f, it.span), fire);
          if (!Valid(i, gen)) return false;
        }
      }
    }
    return true;
  }

  void RewindChildren(uint32_t i) {
    Extra* x = pool[i].extra.get();
    if (!x) return;
    for (size_t k = x->items.size(); k-- > 0;) {
      const SeqItem& it = x->items[k];
      if (it.isCallback) continue;
      TweenData* c = Get(it.index, it.generation);
      if (!c || !c->started) continue;
      if (c->kind == TweenKind::Sequence) RewindChildren(it.index);
      c->position = 0.0f;
      c->completedLoops = 0;
      c->complete = false;
      if (c->kind != TweenKind::Sequence) Apply(it.index, 0, 0.0f);
      if (c->extra) c->extra->spanStarted = false;
    }
  }

  void SeqGoto(uint32_t i, float pos, bool fire) {
    const uint32_t gen = pool[i].generation;
    TweenData& t = pool[i];
    Extra& x = t.X();
    const float d = t.duration;
    const bool endless = t.loops < 0;
    const float total = endless ? kInf : d * static_cast<float>(t.loops);
    if (pos > total) pos = total;
    if (pos < 0.0f) pos = 0.0f;
    if (pos < t.position) {
      // Backwards (a parent's way back, a rewind): to the new time in its pass.
      int loop = d > 0.0f ? static_cast<int>(std::floor(pos / d)) : 0;
      if (!endless) loop = std::min(loop, std::max(t.loops - 1, 0));
      float from = loop == t.completedLoops ? SeqEff(t, loop, t.position - loop * d) : SeqEff(t, loop, d);
      float to = SeqEff(t, loop, pos - loop * d);
      t.position = pos;
      t.completedLoops = loop;
      t.complete = false;
      x.spanStarted = true;
      RunSpan(i, from, to, fire, false);
      return;
    }
    const Object* ctx = t.target.get();
    for (int guard = 0; guard < 100000; ++guard) {
      TweenData& s = pool[i];
      const int loop = s.completedLoops;
      const float loopStart = static_cast<float>(loop) * d, loopEnd = loopStart + d;
      const float target = std::min(pos, loopEnd);
      const bool back = s.loopType == LoopType::Yoyo && (loop & 1);
      // Callbacks at the very start fire when a pass starts there; after a way
      // back they fired at its end already.
      const bool inclusive = !x.spanStarted && !back && (loop == 0 || s.loopType != LoopType::Yoyo);
      x.spanStarted = true;
      if (!RunSpan(i, SeqEff(s, loop, s.position - loopStart), SeqEff(s, loop, target - loopStart), fire, inclusive))
        return;
      s.position = target;
      if (target < loopEnd) break;
      // The pass ended.
      s.completedLoops = loop + 1;
      x.spanStarted = false;
      if (fire) {
        Fire(x.onStepComplete, ctx, "OnStepComplete");
        if (!Valid(i, gen)) return;
      }
      if (!endless && s.completedLoops >= s.loops) {
        s.complete = true;
        if (fire) {
          Fire(x.onUpdate, ctx, "OnUpdate");
          if (!Valid(i, gen)) return;
          Fire(x.onComplete, ctx, "OnComplete");
          if (!Valid(i, gen)) return;
        }
        if (pool[i].autoKill && !pool[i].nested) KillAt(i, fire);
        return;
      }
      if (s.loopType != LoopType::Yoyo) RewindChildren(i);
      if (d <= 0.0f || target >= pos) break;
    }
    if (fire) Fire(x.onUpdate, ctx, "OnUpdate");
  }

  // The common case in one place: a started one-pass tween of a transform
  // vector, mid-way, with no update callback. False: take the general way.
  bool FastStep(TweenData& t, float dt) {
    if (!t.started || !t.delayDone || t.loops != 1 || (t.extra && t.extra->onUpdate)) return false;
    if (t.kind != TweenKind::Position && t.kind != TweenKind::LocalPosition && t.kind != TweenKind::LocalScale)
      return false;
    const float pos = t.position + dt;
    if (!(pos < t.duration)) return false;
    Object* obj = t.target.get();
    if (!obj) return false;
    t.position = pos;
    glm::vec4 v = t.start + t.change * EaseAt(t, pos / t.duration);
    if (t.snapping) v = glm::round(v);
    auto* tr = static_cast<Transform*>(obj);
    if (t.kind == TweenKind::Position)
      tr->position(t.axisMask == 0xF ? glm::vec3(v) : Masked(tr->position(), v, t.axisMask));
    else if (t.kind == TweenKind::LocalPosition)
      tr->localPosition(t.axisMask == 0xF ? glm::vec3(v) : Masked(tr->localPosition(), v, t.axisMask));
    else
      tr->localScale(glm::vec3(v));
    return true;
  }

  void Advance(TweenData& t, uint32_t i, float dt) {
    if (!t.delayDone) {
      if (t.hasTarget && !t.target) {
        KillAt(i, false);
        return;
      }
      t.elapsedDelay += dt;
      if (t.elapsedDelay < t.delay) return;
      dt = t.elapsedDelay - t.delay;
      t.elapsedDelay = t.delay;
      t.delayDone = true;
    }
    GotoPos(i, t.position + dt, true);
  }

  void CompactOrder() {
    std::erase_if(order, [](const OrderEntry& e) { return !e.data->alive || e.data->generation != e.generation; });
    orderDead = 0;
  }

  void Update(UpdateType type, float scaled, float unscaled) {
    if (busy == 0 && orderDead > 64 && orderDead * 2 > order.size()) CompactOrder();
    Busy b(*this);
    const uint32_t s = ++serial;
    const bool fixed = type == UpdateType::Fixed;
    // Tweens added meanwhile land after n, or carry this serial.
    const size_t n = order.size();
    for (size_t k = 0; k < n; ++k) {
      const OrderEntry e = order[k];
      TweenData& t = *e.data;
      const uint32_t i = e.index;
      if (t.generation != e.generation || !t.alive || t.nested || t.paused || t.complete || t.fixed != fixed ||
          t.bornSerial == s)
        continue;
      const float dt = (t.independent ? unscaled : scaled) * t.timeScale;
      if (FastStep(t, dt)) continue;
      Advance(t, i, dt);
    }
  }

  // ---------------------------------------------------------------- control
  float TotalDuration(const TweenData& t) const {
    return t.loops < 0 ? kInf : t.duration * static_cast<float>(std::max(t.loops, 1));
  }

  void CompleteAt(uint32_t i) {
    TweenData& t = pool[i];
    if (t.loops < 0 || t.nested || t.complete) return;
    Busy b(*this);
    t.delayDone = true;
    t.elapsedDelay = t.delay;
    GotoPos(i, TotalDuration(t), true);
  }

  void KillOrComplete(uint32_t i, bool complete) {
    const uint32_t gen = pool[i].generation;
    Busy b(*this);
    if (complete && !pool[i].nested) CompleteAt(i);
    if (Valid(i, gen)) KillAt(i, true);
  }

  void RewindAt(uint32_t i, bool includeDelay) {
    TweenData& t = pool[i];
    if (t.nested) return;
    Busy b(*this);
    if (t.started) {
      if (t.kind == TweenKind::Sequence) {
        RewindChildren(i);
      } else {
        t.position = 0.0f;
        t.completedLoops = 0;
        if (t.hasTarget && !t.target) {
          KillAt(i, false);
          return;
        }
        if (!Apply(i, 0, 0.0f)) return;
      }
    }
    TweenData& u = pool[i];
    u.position = 0.0f;
    u.completedLoops = 0;
    u.complete = false;
    if (u.extra) u.extra->spanStarted = false;
    if (includeDelay) {
      u.elapsedDelay = 0.0f;
      u.delayDone = false;
    }
  }

  // Live (index, generation) pairs of a key, copied: the operation may change the lists.
  std::vector<std::pair<uint32_t, uint32_t>> Collect(const std::vector<uint32_t>* list) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    if (!list) return out;
    for (uint32_t i : *list) {
      std::pair<uint32_t, uint32_t> e{i, pool[i].generation};
      if (pool[i].alive && std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
    }
    return out;
  }
  std::vector<std::pair<uint32_t, uint32_t>> CollectObject(const Object* o) {
    if (!o) return {};
    auto it = byObject.find(KeyOf(o));
    return Collect(it == byObject.end() ? nullptr : &it->second);
  }
  std::vector<std::pair<uint32_t, uint32_t>> CollectName(std::string_view id) {
    auto it = byName.find(std::string(id));
    return Collect(it == byName.end() ? nullptr : &it->second);
  }
  std::vector<std::pair<uint32_t, uint32_t>> CollectAll() {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (uint32_t i = 0; i < pool.size(); ++i)
      if (pool[i].alive && !pool[i].nested) out.emplace_back(i, pool[i].generation);
    return out;
  }

  template <class Fn>
  int ForEach(const std::vector<std::pair<uint32_t, uint32_t>>& list, Fn fn) {
    Busy b(*this);
    int n = 0;
    for (auto [i, g] : list)
      if (TweenData* t = Get(i, g)) n += fn(i, *t) ? 1 : 0;
    return n;
  }

  // Kills the tweens created up to a creation count (not completing them).
  int KillBefore(uint64_t mark) {
    std::vector<std::pair<uint32_t, uint32_t>> list;
    for (auto e : CollectAll())
      if (pool[e.first].createdAt <= mark) list.push_back(e);
    return ForEach(list, [&](uint32_t i, TweenData&) {
      KillOrComplete(i, false);
      return true;
    });
  }

  // Kill and complete callbacks may start new tweens; those are killed too, so
  // that nothing is left running afterwards. A callback that starts a tween on
  // every kill would never end, so the passes are bounded and the rest logged.
  int KillAll(bool complete) {
    int killed = 0;
    for (int pass = 0; pass < kKillAllPasses; ++pass) {
      auto all = CollectAll();
      if (all.empty()) return killed;
      killed += ForEach(all, [&](uint32_t i, TweenData&) {
        KillOrComplete(i, complete);
        return true;
      });
    }
    if (size_t left = CollectAll().size())
      Debug::LogError(Format("Tweens.KillAll: kill callbacks keep starting tweens; {0} left running", left));
    return killed;
  }
  static constexpr int kKillAllPasses = 16;
};

Manager::Manager() {
  g_manager = this;
  hooks[0] = AddFrameHook(FrameStage::AfterUpdate, [this] { Update(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime()); });
  hooks[1] = AddFrameHook(FrameStage::FixedStep, [this](float dt) { Update(UpdateType::Fixed, dt, dt); });
  // Scene activations come after this stage: what the new scene's objects
  // create while they wake up is not killed by the load.
  hooks[2] = AddFrameHook(FrameStage::EndOfFrame, [this] { loadMark = creations; });
  if (g_killOnLoad) RegisterSceneListener();
}

Manager::~Manager() {
  for (int h : hooks) RemoveFrameHook(h);
  if (sceneListener >= 0) SceneManager::RemoveSceneLoaded(sceneListener);
  // Handles of this world's tweens never match a tween of a later world.
  for (uint32_t i = 0; i < pool.size(); ++i)
    g_generationFloor = std::max(g_generationFloor, pool[i].generation + 1);
  if (g_generationFloor == 0) g_generationFloor = 1;
  if (g_manager == this) g_manager = nullptr;
}

// The tween manager of the current world.
Manager& M() {
  if (!g_manager) [[unlikely]]
    WorldFacilities::Get<Manager>();
  return *g_manager;
}

// The handle's data, or null for a dead handle.
TweenData* D(const Tween& h) { return M().Get(h); }

// Settings that only make sense before the start.
TweenData* Unstarted(const Tween& h, const char* what) {
  TweenData* t = D(h);
  if (t && t->started) {
    Debug::LogWarning(Format("Tween.{0}: the tween has already started; the setting is ignored", what));
    return nullptr;
  }
  return t;
}

Tween HandleOf(uint32_t i) { return Tween(i, M().pool[i].generation); }

}  // namespace

// ---------------------------------------------------------------- Tween settings
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (TweenData* t = D(*this)) {
    if (!IsKnownEase(static_cast<int>(ease))) {
      Debug::LogError(Format("Tween.SetEase: unknown ease {0}; the default ease (OutQuad) is used",
                             static_cast<int>(ease)));
      ease = kDefaultEase;
    }
    if (ease == Ease::Unset) ease = kDefaultEase;
    if (ease == Ease::INTERNAL_Custom && !(t->extra && (t->extra->hasCurve || t->extra->easeFn))) ease = Ease::Linear;
    t->ease = ease;
    t->overshoot = overshootOrAmplitude;
    t->period = period;
  }
  return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (TweenData* t = D(*this)) {
    t->X().curve = curve;
    t->X().hasCurve = true;
    t->X().easeFn = nullptr;
    t->ease = Ease::INTERNAL_Custom;
  }
  return *this;
}
Tween& Tween::SetEase(std::function<float(float)> ease) {
  if (TweenData* t = D(*this)) {
    if (!ease) return SetEase(kDefaultEase);
    t->X().easeFn = std::move(ease);
    t->X().hasCurve = false;
    t->ease = Ease::INTERNAL_Custom;
  }
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (TweenData* t = Unstarted(*this, "SetDelay")) t->delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenData* t = Unstarted(*this, "SetLoops")) {
    if (t->nested) return *this;
    t->loops = loops < 0 ? -1 : std::max(loops, 1);
    t->loopType = type;
  }
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (TweenData* t = Unstarted(*this, "SetRelative")) t->relative = relative;
  return *this;
}
Tween& Tween::SetSnapping(bool snapping) {
  if (TweenData* t = D(*this)) t->snapping = snapping;
  return *this;
}
Tween& Tween::SetUpdate(bool isIndependentUpdate) {
  if (TweenData* t = D(*this)) t->independent = isIndependentUpdate;
  return *this;
}
Tween& Tween::SetUpdate(UpdateType type, bool isIndependentUpdate) {
  if (TweenData* t = D(*this)) {
    t->fixed = type == UpdateType::Fixed;
    t->independent = isIndependentUpdate;
  }
  return *this;
}
Tween& Tween::SetId(std::string_view id) {
  if (D(*this)) M().SetStringId(index_, id);
  return *this;
}
Tween& Tween::SetId(const Object* id) {
  if (D(*this)) M().SetObjectId(index_, id);
  return *this;
}
Tween& Tween::SetTarget(const Object* target) {
  if (D(*this)) M().SetTarget(index_, target);
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenData* t = D(*this)) t->autoKill = autoKill;
  return *this;
}
Tween& Tween::SetTimeScale(float scale) {
  if (TweenData* t = D(*this)) t->timeScale = std::max(0.0f, scale);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (TweenData* t = D(*this)) t->X().onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (TweenData* t = D(*this)) t->X().onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (TweenData* t = D(*this)) t->X().onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (TweenData* t = D(*this)) t->X().onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  if (TweenData* t = D(*this)) t->X().onKill = std::move(fn);
  return *this;
}

// ---------------------------------------------------------------- Tween control
void Tween::Kill(bool complete) {
  if (D(*this)) M().KillOrComplete(index_, complete);
}
void Tween::Complete() {
  if (D(*this)) M().CompleteAt(index_);
}
void Tween::Pause() {
  if (TweenData* t = D(*this)) t->paused = true;
}
void Tween::Play() {
  if (TweenData* t = D(*this)) t->paused = false;
}
void Tween::TogglePause() {
  if (TweenData* t = D(*this)) t->paused = !t->paused;
}
void Tween::Restart(bool includeDelay) {
  if (!D(*this)) return;
  M().RewindAt(index_, includeDelay);
  if (TweenData* t = D(*this)) t->paused = false;
}
void Tween::Rewind(bool includeDelay) {
  if (!D(*this)) return;
  M().RewindAt(index_, includeDelay);
  if (TweenData* t = D(*this)) t->paused = true;
}

bool Tween::IsActive() const { return D(*this) != nullptr; }
bool Tween::IsPlaying() const {
  TweenData* t = D(*this);
  return t && !t->paused && !t->complete;
}
bool Tween::IsComplete() const {
  TweenData* t = D(*this);
  return t && t->complete;
}
bool Tween::IsInitialized() const {
  TweenData* t = D(*this);
  return t && t->started;
}
float Tween::Duration(bool includeLoops) const {
  TweenData* t = D(*this);
  if (!t) return 0.0f;
  if (!includeLoops) return t->duration;
  return t->loops < 0 ? -1.0f : t->duration * static_cast<float>(t->loops);
}
float Tween::Elapsed(bool includeLoops) const {
  TweenData* t = D(*this);
  if (!t) return 0.0f;
  if (includeLoops) return t->position;
  return t->duration > 0.0f ? t->position - static_cast<float>(t->completedLoops) * t->duration : 0.0f;
}
float Tween::Delay() const {
  TweenData* t = D(*this);
  return t ? t->delay : 0.0f;
}
int Tween::CompletedLoops() const {
  TweenData* t = D(*this);
  return t ? t->completedLoops : 0;
}
int Tween::Loops() const {
  TweenData* t = D(*this);
  return t ? t->loops : 0;
}

// ---------------------------------------------------------------- Sequence
namespace {
// The sequence and the tween to add, when both may be used.
bool CheckAdd(const Tween& seq, const Tween& child, const char* what, TweenData*& s, TweenData*& c) {
  s = D(seq);
  c = D(child);
  if (!s || s->kind != TweenKind::Sequence) return false;
  if (s->started || s->nested) {
    Debug::LogWarning(Format("Sequence.{0}: the sequence has already started or is nested; nothing is added", what));
    return false;
  }
  if (!c) {
    Debug::LogWarning(Format("Sequence.{0}: the tween is not active; nothing is added", what));
    return false;
  }
  if (c == s || c->started || c->nested) {
    Debug::LogWarning(
        Format("Sequence.{0}: a tween that has started or is in a sequence can't be added; nothing is added", what));
    return false;
  }
  return true;
}

void Place(TweenData& s, uint32_t childIndex, TweenData& c, float at) {
  if (c.loops < 0) {
    Debug::LogWarning("Sequence: an endless tween in a sequence plays one pass");
    c.loops = 1;
  }
  c.nested = true;
  c.paused = false;
  SeqItem it;
  it.start = at;
  it.span = c.delay + c.duration * static_cast<float>(c.loops);
  it.index = childIndex;
  it.generation = c.generation;
  Extra& x = s.X();
  // Keep the timeline ordered by start; equal starts keep their order.
  auto pos = std::upper_bound(x.items.begin(), x.items.end(), at,
                              [](float a, const SeqItem& e) { return a < e.start; });
  x.items.insert(pos, std::move(it));
  x.lastStart = at;
  s.duration = std::max(s.duration, at + c.delay + c.duration * static_cast<float>(c.loops));
}

void PlaceCallback(TweenData& s, float at, std::function<void()> fn) {
  SeqItem it;
  it.start = at;
  it.isCallback = true;
  it.callback = std::move(fn);
  Extra& x = s.X();
  auto pos = std::upper_bound(x.items.begin(), x.items.end(), at,
                              [](float a, const SeqItem& e) { return a < e.start; });
  x.items.insert(pos, std::move(it));
  s.duration = std::max(s.duration, at);
}

void ShiftAll(TweenData& s, float by) {
  for (auto& it : s.X().items) it.start += by;
  s.X().lastStart += by;
  s.duration += by;
}
}  // namespace

Sequence& Sequence::Append(Tween t) {
  TweenData *s, *c;
  if (CheckAdd(*this, t, "Append", s, c)) Place(*s, t.rawIndex(), *c, s->duration);
  return *this;
}
Sequence& Sequence::Join(Tween t) {
  TweenData *s, *c;
  if (CheckAdd(*this, t, "Join", s, c)) Place(*s, t.rawIndex(), *c, s->X().lastStart);
  return *this;
}
Sequence& Sequence::Insert(float at, Tween t) {
  TweenData *s, *c;
  if (CheckAdd(*this, t, "Insert", s, c)) Place(*s, t.rawIndex(), *c, std::max(0.0f, at));
  return *this;
}
Sequence& Sequence::Prepend(Tween t) {
  TweenData *s, *c;
  if (CheckAdd(*this, t, "Prepend", s, c)) {
    float span = c->delay + c->duration * static_cast<float>(c->loops < 0 ? 1 : c->loops);
    ShiftAll(*s, span);
    Place(*s, t.rawIndex(), *c, 0.0f);
  }
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  TweenData* s = Unstarted(*this, "AppendInterval");
  if (s && s->kind == TweenKind::Sequence && !s->nested) s->duration += std::max(0.0f, seconds);
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  TweenData* s = Unstarted(*this, "PrependInterval");
  if (s && s->kind == TweenKind::Sequence && !s->nested) ShiftAll(*s, std::max(0.0f, seconds));
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  TweenData* s = Unstarted(*this, "AppendCallback");
  if (s && s->kind == TweenKind::Sequence && !s->nested) PlaceCallback(*s, s->duration, std::move(fn));
  return *this;
}
Sequence& Sequence::PrependCallback(std::function<void()> fn) {
  TweenData* s = Unstarted(*this, "PrependCallback");
  if (s && s->kind == TweenKind::Sequence && !s->nested) PlaceCallback(*s, 0.0f, std::move(fn));
  return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  TweenData* s = Unstarted(*this, "InsertCallback");
  if (s && s->kind == TweenKind::Sequence && !s->nested) PlaceCallback(*s, std::max(0.0f, at), std::move(fn));
  return *this;
}

// ---------------------------------------------------------------- creation
namespace detail {

Tween CreateTween(const TweenSpec& spec) {
  Manager& m = M();
  uint32_t i = m.Alloc();
  TweenData& t = m.pool[i];
  t.kind = spec.kind;
  t.duration = std::max(0.0f, spec.duration);
  t.end = spec.end;
  t.qEnd = spec.qEnd;
  t.axisMask = spec.axisMask;
  t.components = static_cast<uint8_t>(spec.components);
  t.rotateMode = spec.rotateMode;
  t.snapping = spec.snapping;
  t.ease = spec.ease == Ease::Unset ? kDefaultEase : spec.ease;
  if (spec.kind == TweenKind::ShakePosition) {
    Extra& x = t.X();
    x.strength = spec.strength;
    x.vibrato = std::max(1, spec.vibrato);
    x.randomness = std::clamp(spec.randomness, 0.0f, 180.0f);
    x.fadeOut = spec.fadeOut;
  }
  if (spec.kind == TweenKind::LookAt) t.X().up = spec.strength;
  if (spec.target) m.SetTarget(i, spec.target);
  return HandleOf(i);
}

Tween CreateValueTween(const Object* target, int components, std::function<glm::vec4()> getter,
                       std::function<void(const glm::vec4&)> setter, const glm::vec4& end, float duration) {
  TweenSpec spec;
  spec.kind = TweenKind::Value;
  spec.target = target;
  spec.end = end;
  spec.duration = duration;
  spec.components = components;
  Tween h = CreateTween(spec);
  Extra& x = M().pool[h.rawIndex()].X();
  x.getter = std::move(getter);
  x.setter = std::move(setter);
  return h;
}

}  // namespace detail

// ---------------------------------------------------------------- Tweens
Sequence Tweens::CreateSequence() {
  detail::TweenSpec spec;
  spec.kind = TweenKind::Sequence;
  spec.ease = Ease::Linear;
  return Sequence(detail::CreateTween(spec));
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  detail::TweenSpec spec;
  spec.kind = TweenKind::Call;
  spec.duration = delay;
  spec.ease = Ease::Linear;
  Tween h = detail::CreateTween(spec);
  TweenData& t = M().pool[h.rawIndex()];
  t.X().call = std::move(fn);
  t.independent = ignoreTimeScale;
  return h;
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  auto fn = std::make_shared<std::function<void(float)>>(std::move(onValue));
  return detail::CreateValueTween(
      nullptr, 1, [from] { return glm::vec4(from, 0, 0, 0); },
      [fn](const glm::vec4& v) {
        if (*fn) (*fn)(v.x);
      },
      glm::vec4(to, 0, 0, 0), duration);
}

int Tweens::Kill(const Object* targetOrId, bool complete) {
  Manager& m = M();
  return m.ForEach(m.CollectObject(targetOrId), [&](uint32_t i, TweenData&) {
    m.KillOrComplete(i, complete);
    return true;
  });
}
int Tweens::Kill(std::string_view id, bool complete) {
  Manager& m = M();
  return m.ForEach(m.CollectName(id), [&](uint32_t i, TweenData&) {
    m.KillOrComplete(i, complete);
    return true;
  });
}
int Tweens::KillAll(bool complete) { return M().KillAll(complete); }

namespace {
int CompleteList(const std::vector<std::pair<uint32_t, uint32_t>>& list) {
  Manager& m = M();
  return m.ForEach(list, [&](uint32_t i, TweenData& t) {
    if (t.nested || t.loops < 0 || t.complete) return false;
    m.CompleteAt(i);
    return true;
  });
}
int PauseList(const std::vector<std::pair<uint32_t, uint32_t>>& list, bool pause) {
  return M().ForEach(list, [&](uint32_t, TweenData& t) {
    if (t.nested || t.paused == pause) return false;
    t.paused = pause;
    return true;
  });
}
int RestartList(const std::vector<std::pair<uint32_t, uint32_t>>& list, bool includeDelay) {
  Manager& m = M();
  return m.ForEach(list, [&](uint32_t i, TweenData& t) {
    if (t.nested) return false;
    uint32_t g = t.generation;
    m.RewindAt(i, includeDelay);
    if (TweenData* u = m.Get(i, g)) u->paused = false;
    return true;
  });
}
bool AnyOf(const std::vector<std::pair<uint32_t, uint32_t>>& list, bool playing) {
  for (auto [i, g] : list)
    if (TweenData* t = M().Get(i, g))
      if (!playing || (!t->paused && !t->complete)) return true;
  return false;
}
}  // namespace

int Tweens::Complete(const Object* targetOrId) { return CompleteList(M().CollectObject(targetOrId)); }
int Tweens::Complete(std::string_view id) { return CompleteList(M().CollectName(id)); }
int Tweens::CompleteAll() { return CompleteList(M().CollectAll()); }
int Tweens::Pause(const Object* targetOrId) { return PauseList(M().CollectObject(targetOrId), true); }
int Tweens::Pause(std::string_view id) { return PauseList(M().CollectName(id), true); }
int Tweens::PauseAll() { return PauseList(M().CollectAll(), true); }
int Tweens::Play(const Object* targetOrId) { return PauseList(M().CollectObject(targetOrId), false); }
int Tweens::Play(std::string_view id) { return PauseList(M().CollectName(id), false); }
int Tweens::PlayAll() { return PauseList(M().CollectAll(), false); }
int Tweens::Restart(const Object* targetOrId, bool includeDelay) {
  return RestartList(M().CollectObject(targetOrId), includeDelay);
}
int Tweens::Restart(std::string_view id, bool includeDelay) { return RestartList(M().CollectName(id), includeDelay); }
bool Tweens::IsTweening(const Object* targetOrId, bool alsoCheckIfIsPlaying) {
  return AnyOf(M().CollectObject(targetOrId), alsoCheckIfIsPlaying);
}
bool Tweens::IsTweening(std::string_view id, bool alsoCheckIfIsPlaying) {
  return AnyOf(M().CollectName(id), alsoCheckIfIsPlaying);
}
int Tweens::TotalActiveTweens() { return static_cast<int>(M().CollectAll().size()); }
int Tweens::TotalPlayingTweens() {
  int n = 0;
  for (auto [i, g] : M().CollectAll())
    if (TweenData* t = M().Get(i, g))
      if (!t->paused && !t->complete) ++n;
  return n;
}

void Tweens::KillAllOnSceneLoad(bool on) {
  Manager& m = M();
  g_killOnLoad = on;
  if (on) {
    m.RegisterSceneListener();
  } else if (m.sceneListener >= 0) {
    SceneManager::RemoveSceneLoaded(m.sceneListener);
    m.sceneListener = -1;
  }
}
bool Tweens::killAllOnSceneLoad() { return g_killOnLoad; }

void Tweens::Clear() { M().ClearSilently(); }

void Tweens::internalUpdate(UpdateType type, float scaledDelta, float unscaledDelta) {
  M().Update(type, scaledDelta, unscaledDelta);
}

}  // namespace engine
