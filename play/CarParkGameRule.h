#pragma once
// The play-scene controller: only what the machine action queue uses (the
// current vehicle's queue and which machine the player drives). Small
// stand-in: the full controller replaces this file.
#include "engine/core/GameObject.h"

class GarbageAnimationControl;

// Which machine the player drives.
enum class NowControlCarType : int { none = 0, garbagetruck = 1, loader = 2 };

class CarParkGameRule : public engine::Behaviour {
  KELVOR_TYPE(CarParkGameRule, engine::Behaviour)

 public:
  static engine::Ref<CarParkGameRule> single;

  // The machine action queue of the current vehicle (set on every spawn).
  engine::Ref<GarbageAnimationControl> garbageAnimationControl;
  NowControlCarType nowControlType = NowControlCarType::none;

  void Awake() override;
  void OnDestroy() override;
};
