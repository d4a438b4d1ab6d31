#pragma once
// What the machines need of the play scene, behind one interface: the play
// scene sits above the machines and implements it (CarParkGameRule), and
// registers itself while it lives. Outside a play scene Current() is null
// and the machines work on their own.
//
// Also here: the sink the Level truck's load reports to (TruckLoadSink), which
// the mission values of the HUD implement and install on the truck.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

class GarbageAnimationControl;

// Which machine the player drives; layouts store the value's name.
enum class NowControlCarType : int { none = 0, garbagetruck = 1, loader = 2 };
// The Level truck's automatic actions, with the play scene's action camera views.
enum class ActionFlags : int { None = 0, CollectTrashAction = 1, ClearTrashAction = 2 };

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

  // --- the Level truck
  // A truck action begins (its camera view, the skip control when
  // `skipFlag`, the driving controls hidden) or ends (None: all back).
  virtual void ToggleActionCameraView(ActionFlags flag, bool skipFlag) = 0;
  // The collect waits for the player's arm button: the scene shows it and
  // runs `resume` once when it is pressed (at once without an arm button).
  virtual void WaitForArm(std::function<void()> resume) = 0;
  // The level is won (its content root's mission check).
  virtual bool LevelWon() = 0;
  // The level has cans to collect (its content root's can weight above 0).
  virtual bool LevelHasCans() = 0;

  // The live play scene, or null.
  static MachinePlayScene* Current();

 protected:
  // The implementation registers itself (owner: its object, so that a
  // destroyed scene is never answered) and withdraws when it ends.
  static void SetCurrent(engine::Object* owner, MachinePlayScene* scene);
  static void ClearCurrent(const MachinePlayScene* scene);
};

// Where the Level truck's load changes go (the HUD's load and mission gauges).
class TruckLoadSink {
 public:
  virtual ~TruckLoadSink() = default;
  // Every new value of the load, also each step of a change over time.
  virtual void TruckLoadChanged(float load) = 0;
  // Load emptied at the station goes into the mission's progress over
  // `duration` seconds (0: at once).
  virtual void TruckLoadDelivered(float weight, float duration) = 0;
};
