// The time machine: moving a tween to a time after its delay (passes,
// callbacks), completing and rewinding it.
#include "engine/tween/detail/TweenManager.h"

namespace engine::tween_detail {

// ---------------------------------------------------------------- time
// Moves a tween to `pos` seconds after its delay. fire: callbacks run.
void Manager::GotoPos(uint32_t i, float pos, bool fire) {
  TweenData* tp = &pool[i];
  const uint32_t gen = tp->generation;
  Object* obj = tp->target.get();
  if (tp->hasTarget && !obj) {
    KillAt(i, false);
    return;
  }
  if (!tp->started) {
    // Start values are read on the first move, not at creation, so they reflect the target at that
    // moment. started is set before OnStart, so a move made inside that callback doesn't start the
    // tween twice.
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
    // Without length, a finite tween does all its passes at once, while an endless one adds a pass
    // per call.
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
      // With duration 2 and three loops, pos 5 gives two passes done and p = 1. At 6 the branch
      // above stays on the last pass with p = 2 instead of opening a fourth.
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
  // Fires once for each pass crossed, and not at all when moving back. The tween is looked up
  // again each round because a kill moves extra out of the slot.
  for (int n = prevLoops; n < loopsDone; ++n) {
    if (!Get(i, gen)) return;
    Fire(pool[i].extra->onStepComplete, ctx, "OnStepComplete");
  }
  // A tween that was complete before this move doesn't complete a second time.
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

void Manager::CompleteAt(uint32_t i) {
  TweenData& t = pool[i];
  // An endless tween has no end to go to, and a nested one is moved by its sequence.
  if (t.loops < 0 || t.nested || t.complete) return;
  Busy b(*this);
  t.delayDone = true;
  t.elapsedDelay = t.delay;
  GotoPos(i, TotalDuration(t), true);
}

void Manager::RewindAt(uint32_t i, bool includeDelay) {
  TweenData& t = pool[i];
  if (t.nested) return;
  Busy b(*this);
  // A tween that hasn't started has nothing to restore. started stays set, so a rewound tween
  // replays from the values it first read and OnStart doesn't run again.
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

}  // namespace engine::tween_detail
