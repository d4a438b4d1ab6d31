#pragma once
// The Level truck's load, its one owner (a member of the truck's sequencer):
// the weight it carries and its capacity for the level. A change runs over a
// duration of real time (linear) or at once; a new change replaces a running
// one from the value reached. The HUD observes it through its sink
// (TruckLoadSink, machines/MachinePlayScene.h): every new value, and the
// weight delivered into the mission's progress at the station.
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "machines/MachinePlayScene.h"

class TruckLoad {
 public:
  // `owner`: the truck's object, which the running change belongs to.
  explicit TruckLoad(engine::Object* owner) : owner_(owner) {}
  TruckLoad(const TruckLoad&) = delete;
  TruckLoad& operator=(const TruckLoad&) = delete;
  ~TruckLoad() { tween_.Kill(); }

  float value() const { return value_; }
  float capacity() const { return capacity_; }
  void capacity(float c) { capacity_ = c; }
  // `weight` more still fits (load + weight at most the capacity).
  bool Fits(float weight) const { return weight + value_ <= capacity_; }
  bool Full() const { return capacity_ <= value_; }

  // The load changes by `add` over `duration` seconds after `delay` (real
  // time), at once when both are 0.
  void Change(float add, float duration = 0.0f, float delay = 0.0f);
  // The whole load leaves the truck into the mission's progress, over
  // `duration` seconds (0: at once).
  void Unload(float duration);
  // The sink that hears the load (one; another replaces it), as long as its
  // owner lives.
  void Observe(engine::Object* sinkOwner, TruckLoadSink* sink);
  void StopChange() { tween_.Kill(); }

 private:
  void Set(float v);
  TruckLoadSink* Sink() const { return sinkOwner_ ? sink_ : nullptr; }

  engine::Object* owner_;
  float value_ = 0.0f;
  float capacity_ = 0.0f;
  engine::Tween tween_;
  engine::Ref<engine::Object> sinkOwner_;
  TruckLoadSink* sink_ = nullptr;
};
