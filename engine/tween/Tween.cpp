// The tween handle and the Tweens calls (settings, control, queries by
// target and id), over the manager of engine/tween/detail/TweenManager.h.
#include "engine/tween/Tween.h"

#include "engine/tween/detail/TweenManager.h"

namespace engine {

using namespace tween_detail;

namespace {

// The lambda runs during static initialisation, and the bool exists only to give it a variable to
// initialise. A new enumerator of these types needs its entry here to be known by name.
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

}  // namespace

namespace tween_detail {
// Guards the settings that must be fixed before the start. Null covers two cases, so callers need
// one test: an inactive handle, which stays silent, and a started tween, which logs a warning
// naming the setting.
TweenData* Unstarted(const Tween& h, const char* what) {
  TweenData* t = D(h);
  if (t && t->started) {
    Debug::LogWarning(Format("Tween.{0}: the tween has already started; the setting is ignored", what));
    return nullptr;
  }
  return t;
}
}  // namespace tween_detail

// ---------------------------------------------------------------- Tween settings
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (TweenData* t = D(*this)) {
    if (!IsKnownEase(static_cast<int>(ease))) {
      Debug::LogError(Format("Tween.SetEase: unknown ease {0}; the default ease (OutQuad) is used",
                             static_cast<int>(ease)));
      ease = kDefaultEase;
    }
    if (ease == Ease::Unset) ease = kDefaultEase;
    // INTERNAL_Custom needs a curve or function stored by one of the other overloads. Without one
    // there is nothing to evaluate, so the ease becomes Linear. extra can be null and is tested
    // first.
    if (ease == Ease::INTERNAL_Custom && !(t->extra && (t->extra->hasCurve || t->extra->easeFn))) ease = Ease::Linear;
    t->ease = ease;
    t->overshoot = overshootOrAmplitude;
    t->period = period;
  }
  return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (TweenData* t = D(*this)) {
    // A tween has one custom source at a time: storing a curve drops an earlier function, and the
    // function overload clears hasCurve in turn.
    t->X().curve = curve;
    t->X().hasCurve = true;
    t->X().easeFn = nullptr;
    t->ease = Ease::INTERNAL_Custom;
  }
  return *this;
}
Tween& Tween::SetEase(std::function<float(float)> ease) {
  if (TweenData* t = D(*this)) {
    // Calling an empty std::function throws, so an empty one selects the default ease instead of
    // being stored.
    if (!ease) return SetEase(kDefaultEase);
    t->X().easeFn = std::move(ease);
    t->X().hasCurve = false;
    t->ease = Ease::INTERNAL_Custom;
  }
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  // Negative delays are taken as 0.
  if (TweenData* t = Unstarted(*this, "SetDelay")) t->delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenData* t = Unstarted(*this, "SetLoops")) {
    // A tween inside a sequence keeps the loops it was added with, and the call is ignored without
    // a log. SetLoops therefore has to come before Append, Join or Insert.
    if (t->nested) return *this;
    // Every negative count is stored as -1, and 0 becomes 1: -5 gives -1, 0 gives 1, 3 gives 3.
    // Other code here can then test for endless with loops < 0.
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
// Leaves the choice between frame and physics step as it was; the overload with UpdateType sets
// both.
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
  // The manager call takes only the index, so D must first confirm that the handle is still
  // current. Otherwise a stale handle could change a different tween that now uses the same slot.
  // The other calls by index_ follow the same rule.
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
  // Negative factors become 0, so time does not run backwards. At 0 the tween stands still, yet
  // IsPlaying still answers true because the paused flag is untouched.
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
  // Only the flag changes: the tween keeps its position and stays active, so Play goes on from the
  // same point.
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
  // The handle is resolved again after RewindAt instead of reusing a pointer from before it, so a
  // tween that is gone by then is not written to. Rewind does the same.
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
  // A tween still waiting out its delay counts as playing, since neither flag is set.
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
// The delay is not included. A tween of 0.5 s with 3 loops gives 1.5, or 0.5 without loops; an
// endless one gives -1, and an inactive handle gives 0.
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
  // position runs on across passes, so the finished ones are subtracted: with duration 2, position
  // 5 and 2 completed loops the result is 1. A tween of zero duration answers 0.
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

// ---------------------------------------------------------------- Tweens
Sequence Tweens::CreateSequence() {
  detail::TweenSpec spec;
  spec.kind = TweenKind::Sequence;
  // An ease on a sequence bends its whole timeline, including the tweens on it, so Linear keeps
  // the placed times as given.
  spec.ease = Ease::Linear;
  return Sequence(detail::CreateTween(spec));
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  detail::TweenSpec spec;
  spec.kind = TweenKind::Call;
  // The wait is the tween's duration, not its delay. Duration() therefore reports it, and a
  // SetDelay on the handle adds a further wait in front.
  spec.duration = delay;
  spec.ease = Ease::Linear;
  Tween h = detail::CreateTween(spec);
  // The handle was made just above, so its slot is read directly without a generation check.
  TweenData& t = M().pool[h.rawIndex()];
  t.X().call = std::move(fn);
  t.independent = ignoreTimeScale;
  return h;
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  // Copies of a std::function copy what it captures. The shared pointer keeps one onValue for
  // every copy of the setter, so state held in the callback is not split.
  auto fn = std::make_shared<std::function<void(float)>>(std::move(onValue));
  return detail::CreateValueTween(
      nullptr, 1, [from] { return glm::vec4(from, 0, 0, 0); },
      [fn](const glm::vec4& v) {
        // An empty onValue is allowed: the tween then runs and fires its callbacks without handing
        // out values.
        if (*fn) (*fn)(v.x);
      },
      glm::vec4(to, 0, 0, 0), duration);
}

// The matching tweens are collected first as index and generation pairs and only then killed, so
// the search is finished before any kill changes the set of tweens. Returning true counts the
// tween as affected.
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
    // Skipped and not counted: tweens that belong to a sequence, endless ones, which have no last
    // pass to jump to, and those already complete.
    if (t.nested || t.loops < 0 || t.complete) return false;
    m.CompleteAt(i);
    return true;
  });
}
// Serves both Pause and Play. Tweens already in the wanted state are not counted: with three
// tweens on a target, one of them paused, Pause returns 2 and Play returns 1.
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
    // The generation is saved before the rewind because t may no longer refer to the same tween
    // afterwards. Get then finds the tween only if the slot still holds that generation.
    uint32_t g = t.generation;
    m.RewindAt(i, includeDelay);
    if (TweenData* u = m.Get(i, g)) u->paused = false;
    return true;
  });
}
// With playing false, any tween still alive is enough, even a paused one or a complete one kept by
// SetAutoKill(false). Unlike the list helpers above, this one does not skip tweens inside a
// sequence.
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
  // Uses the same test as Tween::IsPlaying, so tweens waiting out their delay are included.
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
  // Both deltas are passed on because the choice between them is made per tween, by the flag that
  // SetUpdate stores.
  M().Update(type, scaledDelta, unscaledDelta);
}

}  // namespace engine
