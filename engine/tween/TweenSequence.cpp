// Sequences: the timeline of their items, driving it forwards and back, and
// the Sequence building calls.
#include "engine/tween/detail/TweenManager.h"

namespace engine::tween_detail {

// Time inside one pass of a sequence, mirrored on the way back and eased.
float Manager::SeqEff(const TweenData& t, int loop, float local) const {
  const float d = t.duration;
  if (d <= 0.0f) return 0.0f;
  float frac = Maths::Clamp01(local / d);
  // With d = 4 and local = 1 on the second Yoyo pass, 0.25 becomes 0.75, which a linear ease
  // returns as 3.
  if (t.loopType == LoopType::Yoyo && (loop & 1)) frac = 1.0f - frac;
  if (t.ease == Ease::Linear) return frac * d;
  return EaseAt(t, frac) * d;
}

void Manager::ChildGoto(const SeqItem& it, float local, bool fire) {
  TweenData* c = Get(it.index, it.generation);
  if (!c) return;
  if (c->hasTarget && !c->target) {
    KillAt(it.index, false);
    return;
  }
  float pos = local - c->delay;
  // Inside the child's delay. One not yet started is left alone, so its start value isn't read too
  // early; a started one, met on the way back, is held at its beginning.
  if (pos < 0.0f) {
    if (!c->started) return;
    pos = 0.0f;
  }
  GotoPos(it.index, pos, fire);
}

// Drives the items of a sequence from one pass time to another.
bool Manager::RunSpan(uint32_t i, float from, float to, bool fire, bool inclusive) {
  // Callbacks and children may kill this sequence. The generation shows it, and a false result
  // tells the caller to stop.
  const uint32_t gen = pool[i].generation;
  const Object* ctx = pool[i].target.get();
  Extra* x = pool[i].extra.get();
  if (!x) return true;
  const auto& items = x->items;  // fixed once the sequence started
  if (to >= from) {
    for (size_t k = 0; k < items.size(); ++k) {
      const SeqItem& it = items[k];
      if (it.isCallback) {
        // The window is open at from and closed at to, so steps from 0 to 1 and 1 to 2 fire a
        // callback at 1 once. inclusive adds from itself.
        if (fire && (it.start > from || (inclusive && it.start == from)) && it.start <= to) {
          Fire(it.callback, ctx, "SequenceCallback");
          if (!Valid(i, gen)) return false;
        }
        continue;
      }
      const float s = it.start, e = s + it.span;
      if (to >= s && from <= e) {
        // A big step still brings an item it crosses to its end: for an item from 1 to 2, a step
        // from 0 to 5 gives clamp(4, 0, 1) = 1.
        ChildGoto(it, std::clamp(to - s, 0.0f, it.span), fire);
        if (!Valid(i, gen)) return false;
      }
    }
  } else {
    // Last to first, so where two items write the same value the earlier one writes last and its
    // state is what remains.
    for (size_t k = items.size(); k-- > 0;) {
      const SeqItem& it = items[k];
      if (it.isCallback) {
        // Here from is left out and to counts: a callback that fired on arriving at 1 doesn't fire
        // again when time turns back from 1.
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

// Puts started children back to their start values without running callbacks such as OnUpdate.
// They stay marked as started, so the next pass uses the values first read instead of reading new
// ones.
void Manager::RewindChildren(uint32_t i) {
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

void Manager::SeqGoto(uint32_t i, float pos, bool fire) {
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
    // With d = 2 and a linear ease, going from 5 back to 3 enters loop 1 from loop 2, so the items
    // run from that pass's end, 2, to 1. Under Yoyo the same move is mirrored to 0 and 1, which
    // RunSpan plays forwards.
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
  // Each round plays at most one pass: with d = 2 and three loops, going from 1 to 5 runs 1 to 2,
  // 0 to 2 and 0 to 1. The limit bounds the passes of a single call.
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
      // A nested sequence outlives its end, since its parent may still run it backwards.
      if (pool[i].autoKill && !pool[i].nested) KillAt(i, fire);
      return;
    }
    // A Yoyo pass begins where the last one ended; the other loop types need the children back at
    // their start first.
    if (s.loopType != LoopType::Yoyo) RewindChildren(i);
    // Passes without length never bring the time forward, so a call plays just one of them, even
    // when the sequence is endless.
    if (d <= 0.0f || target >= pos) break;
  }
  if (fire) Fire(x.onUpdate, ctx, "OnUpdate");
}

}  // namespace engine::tween_detail

namespace engine {

using namespace tween_detail;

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
  // From here on the parent drives the tween: CompleteAt and RewindAt skip nested tweens, and
  // reaching the end doesn't kill them.
  c.nested = true;
  c.paused = false;
  SeqItem it;
  it.start = at;
  // A delay of 0.5 and two passes of 1 s make a span of 2.5. It is computed once, so a nested
  // sequence must not grow later; CheckAdd refuses to add to one.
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

// Leaves lastStart alone, so a Join after a callback still lines up with the last tween placed.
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

// lastStart moves along with the items, so a later Join still meets the same tween.
void ShiftAll(TweenData& s, float by) {
  for (auto& it : s.X().items) it.start += by;
  s.X().lastStart += by;
  s.duration += by;
}
}  // namespace

Sequence& Sequence::Append(Tween t) {
  TweenData *s, *c;
  // The start is the whole duration so far, which includes trailing intervals and callbacks, not
  // just the end of the last tween.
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
    // Worked out before Place, as the other items must make room first; an endless child counts as
    // the single pass Place will cut it to.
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
  // Shifts nothing: the callback goes to time 0, behind items that already start there.
  if (s && s->kind == TweenKind::Sequence && !s->nested) PlaceCallback(*s, 0.0f, std::move(fn));
  return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  TweenData* s = Unstarted(*this, "InsertCallback");
  // A negative time becomes 0, and one past the end lengthens the sequence.
  if (s && s->kind == TweenKind::Sequence && !s->nested) PlaceCallback(*s, std::max(0.0f, at), std::move(fn));
  return *this;
}

}  // namespace engine
