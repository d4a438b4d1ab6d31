#pragma once
// The play-scene controller's calls into the machines: the follow camera, the
// vehicles' cabs and named views, the machine queue and the driving-input
// lock. Each call is a no-op for a missing object.
#include <string>

#include "engine/core/GameObject.h"

class CarParkGameRule;
class FillImage;
class SmoothFollow;

class PlaySceneMachines {
 public:
  static PlaySceneMachines& Get();

  struct Cab {
    FillImage* imageStart = nullptr;
    engine::GameObject* inside = nullptr;
    engine::GameObject* outside = nullptr;
    engine::GameObject* map = nullptr;  // the dashboard map's object
  };

  // The follow camera rig (a SmoothFollow): take a preset; one immediate
  // step onto the preset's pose; follow a new vehicle.
  void CameraPreset(SmoothFollow* rig, const std::string& name, bool smooth);
  void CameraSnap(SmoothFollow* rig);
  void CameraTarget(SmoothFollow* rig, engine::Transform* target);
  Cab CabOf(engine::GameObject* vehicle);
  // The transform of the vehicle's named view with a transform, or null.
  engine::Transform* SpecialView(engine::GameObject* vehicle, const std::string& name);
  // The vehicle's machine action queue becomes the controller's
  // garbageAnimationControl (none without one); skipping it.
  void TakeQueue(CarParkGameRule& rule, engine::GameObject* vehicle);
  void SkipQueue(engine::GameObject* vehicle);
  // The driving-input lock of the direction pads.
  void ToggleControlInput(bool flag, bool resetAllControl);
};
