// The per-frame update: every running tween of the world advanced, in the
// order created, with a fast way for the common case.
#include "engine/tween/detail/TweenManager.h"

namespace engine::tween_detail {

namespace {

// The common case in one place: a started one-pass tween of a transform
// vector, mid-way, with no update callback. False: take the general way.
bool FastStep(const Manager& m, TweenData& t, float dt) {
  if (!t.started || !t.delayDone || t.loops != 1 || (t.extra && t.extra->onUpdate)) return false;
  if (t.kind != TweenKind::Position && t.kind != TweenKind::LocalPosition && t.kind != TweenKind::LocalScale)
    return false;
  const float pos = t.position + dt;
  if (!(pos < t.duration)) return false;
  Object* obj = t.target.get();
  if (!obj) return false;
  t.position = pos;
  glm::vec4 v = t.start + t.change * m.EaseAt(t, pos / t.duration);
  if (t.snapping) v = glm::round(v);
  auto* tr = static_cast<Transform*>(obj);
  if (t.kind == TweenKind::Position)
    tr->position(t.axisMask == 0xF ? glm::vec3(v) : Manager::Masked(tr->position(), v, t.axisMask));
  else if (t.kind == TweenKind::LocalPosition)
    tr->localPosition(t.axisMask == 0xF ? glm::vec3(v) : Manager::Masked(tr->localPosition(), v, t.axisMask));
  else
    tr->localScale(glm::vec3(v));
  return true;
}

// A tween that may still wait for its delay, moved on by dt.
void Advance(Manager& m, TweenData& t, uint32_t i, float dt) {
  if (!t.delayDone) {
    if (t.hasTarget && !t.target) {
      m.KillAt(i, false);
      return;
    }
    t.elapsedDelay += dt;
    if (t.elapsedDelay < t.delay) return;
    dt = t.elapsedDelay - t.delay;
    t.elapsedDelay = t.delay;
    t.delayDone = true;
  }
  m.GotoPos(i, t.position + dt, true);
}

}  // namespace

void Manager::Update(UpdateType type, float scaled, float unscaled) {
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
    if (FastStep(*this, t, dt)) continue;
    Advance(*this, t, i, dt);
  }
}

}  // namespace engine::tween_detail
