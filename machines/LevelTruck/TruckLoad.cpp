/*
 * Sends each new value through Set, so the sink also hears the steps of a running change.
 */
#include "machines/LevelTruck/TruckLoad.h"

void TruckLoad::Set(float v) {
  value_ = v;
  if (TruckLoadSink* s = Sink()) s->TruckLoadChanged(value_);
}

void TruckLoad::Change(float add, float duration, float delay) {
  tween_.Kill();
  if (duration + delay <= 0.0f) {
    Set(value_ + add);
    return;
  }
  TruckLoad* self = this;
  // The target is fixed here: from 30, adding 10 runs to 40.
  tween_ = engine::To(
               owner_, [self] { return self->value_; }, [self](float v) { self->Set(v); }, value_ + add, duration)
               .SetEase(engine::Ease::Linear)
               .SetUpdate(true)
               .SetDelay(delay);
}

void TruckLoad::Unload(float duration) {
  // Saved first, because a change without duration has already zeroed value_ when the sink is
  // told.
  const float w = value_;
  Change(-w, duration);
  if (TruckLoadSink* s = Sink()) s->TruckLoadDelivered(w, duration);
}

void TruckLoad::Observe(engine::Object* sinkOwner, TruckLoadSink* sink) {
  sinkOwner_ = engine::Ref<engine::Object>(sinkOwner);
  sink_ = sinkOwner ? sink : nullptr;
}
