#pragma once
// What the machines need of the play scene, behind one interface: the play
// scene sits above the machines and implements it (CarParkGameRule), and
// registers itself while it lives. Outside a play scene Current() is null
// and the machines work on their own.
#include <string>
#include <vector>

#include "engine/core/Object.h"

class GarbageAnimationControl;

// Which machine the player drives; layouts store the value's name.
enum class NowControlCarType : int { none = 0, garbagetruck = 1, loader = 2 };

class MachinePlayScene {
 public:
  virtual ~MachinePlayScene() = default;

  // The machine action queue of the vehicle under control (null for none).
  virtual GarbageAnimationControl* CurrentMachineQueue() = 0;
  // Which machine the player drives.
  virtual NowControlCarType CurrentControlType() = 0;
  // The named camera views the scene asks of its vehicles, in order: the
  // clear action view, the collect action view, the connect action view and
  // the first view.
  virtual std::vector<std::string> ActionViewNames() = 0;

  // The live play scene, or null.
  static MachinePlayScene* Current();

 protected:
  // The implementation registers itself (owner: its object, so that a
  // destroyed scene is never answered) and withdraws when it ends.
  static void SetCurrent(engine::Object* owner, MachinePlayScene* scene);
  static void ClearCurrent(const MachinePlayScene* scene);
};
