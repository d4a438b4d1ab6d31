#pragma once
// The developer unlock of development builds: the back key pressed
// kUnlockCount times (in any time, counted while the component lives) sets
// the money to 999999999 and unlocks levels 1 to 40, once. Release builds
// (NDEBUG) compile neither the counting nor the unlock: the component is
// there so that scenes holding it still load, and does nothing.
#include "engine/core/GameObject.h"

class UnlockAll : public engine::Behaviour {
  KELVOR_TYPE(UnlockAll, engine::Behaviour)

 public:
  // Well above what ordinary use of the back key reaches in one scene.
  static constexpr int kUnlockCount = 15;
  int currentBackPressCount = 0;

  static void UNlockAllData();
  void Update() override;
  // Whether this build carries the unlock (false in release builds).
  static bool available();
};
