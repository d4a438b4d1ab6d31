#pragma once
// Freeze locks of the game's time as the services layer sees them. The game
// core (above this layer) owns the time manager and installs its locks at
// start-up; until then a lock holds the engine's time scale at 0 by itself,
// so the album and the test scenes work without the core too.
#include <functional>

#include "engine/core/GameObject.h"

class ServicesTime {
 public:
  struct Locks {
    std::function<void(engine::GameObject*)> freeze;
    std::function<void(engine::GameObject*)> unFreeze;
    std::function<float()> scale;
    std::function<void(float)> setScale;
  };
  // Takes (or drops) the freeze lock held for the object; null is ignored.
  static void FreezeTime(engine::GameObject* item);
  static void UnFreezeTime(engine::GameObject* item);
  // The game's requested scale (0 while a lock is held).
  static float scale();
  static void scale(float value);
  static void Install(Locks locks);
};
