#pragma once
// The play-scene controller: a minimal stand-in holding what the machines use
// of it (the current vehicle's queue and which machine the player drives,
// answered through MachinePlayScene). The full controller replaces this file.
#include "engine/core/GameObject.h"
#include "machines/MachinePlayScene.h"

class CarParkGameRule : public engine::Behaviour, public MachinePlayScene {
  KELVOR_TYPE(CarParkGameRule, engine::Behaviour)

 public:
  static engine::Ref<CarParkGameRule> single;

  // The machine action queue of the current vehicle (set on every spawn).
  engine::Ref<GarbageAnimationControl> garbageAnimationControl;
  NowControlCarType nowControlType = NowControlCarType::none;

  void Awake() override;
  void OnDestroy() override;

  // MachinePlayScene
  GarbageAnimationControl* CurrentMachineQueue() override;
  NowControlCarType CurrentControlType() override { return nowControlType; }
};
