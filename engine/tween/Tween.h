#pragma once
// The tween library: values moved over time with an ease, loops, delays and
// callbacks; sequences of tweens; delayed calls.
//
// A tween lives in the tween manager, never in the caller: creating one gives
// a `Tween` handle (an index and a generation, like Ref<T>), so a handle to a
// finished or killed tween is simply inactive and every call on it does
// nothing. Settings are chained on the handle right after creation:
//
//   engine::TweenPosition(tr, {0, 2, 0}, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(0.2f)
//       .OnComplete([] { ... });
//
// Defaults: ease OutQuad (kDefaultEase, also for Ease::Unset), one loop,
// no delay, scaled time, frame update, killed when complete.
//
// Frame: frame tweens advance after Update, coroutines and delayed calls
// (FrameStage::AfterUpdate) by the scaled delta, or by the unscaled delta when
// SetUpdate(true) (so they run at time scale 0); physics-step tweens
// (UpdateType::Fixed) advance in every fixed step by the fixed delta. A tween
// starts (reads its start value, fires OnStart) on its first update after its
// delay; a tween created during the frame moves in the same frame.
//
// Targets: a tween may carry a target object. While the target lives the
// tween runs; once the target is destroyed the tween is killed silently (no
// callback, no log) before it touches anything. Tweens of a target, or of an
// id (a text or an object), are killed, completed, paused and played
// together through `Tweens`. Several tweens may write one property: each
// writes every update, the one created last writes last.
//
// Generic tweens (any property, for any facility): `To` reads the start value
// through a getter at start-up and writes through a setter at each update:
//
//   // A shortcut helper of another facility, bound to its component:
//   inline engine::Tween TweenAlpha(CanvasGroup* g, float end, float duration) {
//     return engine::To(g, [g] { return g->alpha(); }, [g](float a) { g->alpha(a); }, end, duration);
//   }
//
// The getter and setter may capture the target's raw pointer: they only run
// while the target (first argument) is alive. Value types: float, int
// (rounded), glm::vec2, glm::vec3, glm::vec4 (colours).
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"

namespace engine {

// How a tween repeats: from the start again, back and forth, or from where
// the previous pass ended (the change added each pass).
enum class LoopType : int { Restart = 0, Yoyo = 1, Incremental = 2 };

// When a tween advances: in the frame (after Update) or in the physics step.
enum class UpdateType : int { Normal = 0, Fixed = 1 };

// How a rotation tween turns: the shortest way to the end rotation; through
// the Euler angles as given (beyond 360 allowed); or by the given angles
// added about the world (parent) axes or about the object's own axes.
enum class RotateMode : int { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };

class Sequence;

class Tween {
 public:
  Tween() = default;

  // ---- settings (before the tween starts; ease, loops and callbacks any time)
  Tween& SetEase(Ease ease, float overshootOrAmplitude = -1.0f, float period = 0.0f);
  // A custom curve: its value at (elapsed fraction × time of its last key).
  Tween& SetEase(const AnimationCurve& curve);
  // A custom function from elapsed fraction (0..1) to eased fraction.
  Tween& SetEase(std::function<float(float)> ease);
  Tween& SetDelay(float seconds);
  // loops: passes in all (-1 endless, 0 taken as 1).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Values are rounded to whole numbers.
  Tween& SetSnapping(bool snapping = true);
  // Real time (unscaled delta) when isIndependentUpdate.
  Tween& SetUpdate(bool isIndependentUpdate);
  Tween& SetUpdate(UpdateType type, bool isIndependentUpdate = false);
  Tween& SetId(std::string_view id);
  Tween& SetId(const Object* id);
  Tween& SetTarget(const Object* target);
  Tween& SetAutoKill(bool autoKill = true);
  // Speed factor of this tween (1 = normal).
  Tween& SetTimeScale(float scale);

  // ---- callbacks (one of each kind; a new one replaces the old)
  Tween& OnStart(std::function<void()> fn);         // first start, after the delay
  Tween& OnUpdate(std::function<void()> fn);        // every update that moved it
  Tween& OnStepComplete(std::function<void()> fn);  // end of every pass
  Tween& OnComplete(std::function<void()> fn);      // end of the last pass
  Tween& OnKill(std::function<void()> fn);          // killed, completed ones included

  // ---- control
  // complete: jump to the end first, firing OnComplete; else no OnComplete.
  void Kill(bool complete = false);
  // Jumps to the end of the last pass and fires OnComplete (no effect on endless loops).
  void Complete();
  void Pause();
  void Play();
  void TogglePause();
  // Back to the start and playing (the delay again when includeDelay).
  void Restart(bool includeDelay = true);
  // Back to the start and paused.
  void Rewind(bool includeDelay = true);

  // ---- state
  // True from creation (delay included) until killed.
  bool IsActive() const;
  // Active, not paused, not complete.
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsInitialized() const;  // started (start value read)
  float Duration(bool includeLoops = true) const;  // -1 for endless loops with includeLoops
  float Elapsed(bool includeLoops = true) const;   // after the delay
  float Delay() const;
  int CompletedLoops() const;
  int Loops() const;

  explicit operator bool() const { return IsActive(); }
  friend bool operator==(const Tween& a, const Tween& b) {
    return a.index_ == b.index_ && a.generation_ == b.generation_;
  }

  // Internal.
  Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  uint32_t rawIndex() const { return index_; }
  uint32_t rawGeneration() const { return generation_; }

 protected:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0: null handle
};

// A tween made of tweens placed on a timeline, plus intervals and callbacks.
// A tween added to a sequence belongs to it: it no longer runs by itself and
// its start value is read when the sequence reaches it. A sequence can only
// be changed before it starts. Default ease of a sequence: Linear.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(Tween t) : Tween(t) {}

  Sequence& Append(Tween t);                 // at the end
  Sequence& Join(Tween t);                   // at the start of the last added tween
  Sequence& Insert(float at, Tween t);       // at a time
  Sequence& Prepend(Tween t);                // at 0, the rest moved later
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& PrependCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);
};

// The manager's operations on groups of tweens. Counts answer how many
// tweens were affected.
class Tweens {
 public:
  static Sequence CreateSequence();
  // Calls fn after delay seconds (real time when ignoreTimeScale). Kill it by
  // the handle, or give it an id (SetId) or a target (SetTarget(component):
  // then it also dies, silently, with the component).
  static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);
  // A float from `from` to `to` handed to onValue at every update.
  static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

  // Tweens whose target or object id is exactly targetOrId (the tweens of a
  // transform are not those of its game object).
  static int Kill(const Object* targetOrId, bool complete = false);
  static int Kill(std::string_view id, bool complete = false);
  template <class U>
  static int Kill(const Ref<U>& targetOrId, bool complete = false) {
    return Kill(static_cast<const Object*>(targetOrId.get()), complete);
  }
  static int KillAll(bool complete = false);
  static int Complete(const Object* targetOrId);
  static int Complete(std::string_view id);
  static int CompleteAll();
  static int Pause(const Object* targetOrId);
  static int Pause(std::string_view id);
  static int PauseAll();
  static int Play(const Object* targetOrId);
  static int Play(std::string_view id);
  static int PlayAll();
  static int Restart(const Object* targetOrId, bool includeDelay = true);
  static int Restart(std::string_view id, bool includeDelay = true);
  static bool IsTweening(const Object* targetOrId, bool alsoCheckIfIsPlaying = false);
  static bool IsTweening(std::string_view id, bool alsoCheckIfIsPlaying = false);
  static int TotalActiveTweens();
  static int TotalPlayingTweens();

  // When on, every scene load (single or additive) kills all tweens (without
  // completing) that were made before the load; those that the loaded
  // scene's objects make while they wake up stay. Off by default; the game
  // turns it on.
  static void KillAllOnSceneLoad(bool on);
  static bool killAllOnSceneLoad();

  // Drops every tween silently (no callbacks). A new runtime world (Runtime::Init)
  // does this by itself; tests may call it in their tear-down.
  static void Clear();

  // Advances the tweens of one kind by hand (the frame and the fixed step call these).
  static void internalUpdate(UpdateType type, float scaledDelta, float unscaledDelta);
};

// ---------------------------------------------------------------- generic tweens
namespace detail {
// Converts the value types of generic tweens to and from the manager's vec4.
template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
  static constexpr int components = 1;
  static glm::vec4 To(float v) { return {v, 0, 0, 0}; }
  static float From(const glm::vec4& v) { return v.x; }
};
template <>
struct TweenValue<int> {
  static constexpr int components = 1;
  static glm::vec4 To(int v) { return {static_cast<float>(v), 0, 0, 0}; }
  static int From(const glm::vec4& v) { return static_cast<int>(std::lround(v.x)); }
};
template <>
struct TweenValue<glm::vec2> {
  static constexpr int components = 2;
  static glm::vec4 To(const glm::vec2& v) { return {v, 0, 0}; }
  static glm::vec2 From(const glm::vec4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValue<glm::vec3> {
  static constexpr int components = 3;
  static glm::vec4 To(const glm::vec3& v) { return {v, 0}; }
  static glm::vec3 From(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValue<glm::vec4> {
  static constexpr int components = 4;
  static glm::vec4 To(const glm::vec4& v) { return v; }
  static glm::vec4 From(const glm::vec4& v) { return v; }
};

Tween CreateValueTween(const Object* target, int components, std::function<glm::vec4()> getter,
                       std::function<void(const glm::vec4&)> setter, const glm::vec4& end, float duration);
}  // namespace detail

// A tween of any value through a getter and a setter, bound to a target
// object (may be null: then nothing checks liveness, and the getter and
// setter must stay valid on their own). The value type is the getter's
// return type; `end` is converted to it.
template <class G, class S, class E>
Tween To(const Object* target, G getter, S setter, const E& end, float duration) {
  using T = std::decay_t<std::invoke_result_t<G&>>;
  using V = detail::TweenValue<T>;
  return detail::CreateValueTween(
      target, V::components, [g = std::move(getter)]() mutable { return V::To(static_cast<T>(g())); },
      [s = std::move(setter)](const glm::vec4& v) mutable { s(V::From(v)); }, V::To(static_cast<T>(end)), duration);
}
template <class U, class G, class S, class E>
Tween To(const Ref<U>& target, G getter, S setter, const E& end, float duration) {
  return To(static_cast<const Object*>(target.get()), std::move(getter), std::move(setter), end, duration);
}
template <class G, class S, class E>
Tween To(G getter, S setter, const E& end, float duration) {
  return To(static_cast<const Object*>(nullptr), std::move(getter), std::move(setter), end, duration);
}

}  // namespace engine
