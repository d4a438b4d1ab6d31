#pragma once
// The play scene's full-screen black fade. PlayBlack plays the fade over a
// time on real time, runs the queued actions at the half-way point and
// switches the black image off at the end, so the truck, the worker or the
// camera can be moved behind it.
//
// Calls that overlap share the queue: every action queued before the first
// half-way point runs there. An action queued while the queue runs (an action
// that calls PlayBlack itself) is kept for the next half-way point instead of
// being dropped, and the image stays on until the last running call has ended.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

class UITween;

class BlackScreen : public engine::Behaviour {
  KELVOR_TYPE(BlackScreen, engine::Behaviour)

 public:
  using Action = std::function<void()>;

  // The fade tween of the scene's black screen; set at start.
  static engine::Ref<UITween> blackanim;
  engine::Ref<engine::ui::Image> blackimage;
  // The actions queued for the next half-way point, in the order added.
  std::vector<Action> playblackevent;

  // Queues the action and plays the black screen of the current scene. A
  // scene without a black screen runs the action at once (logged).
  static void PlayBlack(Action blackevent, float time);
  void PlayBlackStart(Action blackevent, float time);
  void RunBlackEvent();
  void CloseblackAnim();

  void Start() override;

 private:
  unsigned calls_ = 0;  // serial of the last PlayBlackStart
};
