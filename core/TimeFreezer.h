#pragma once
// Takes and releases a freeze lock (see TimeManager) on its own object when
// it is enabled and disabled: always, or only in scenes whose name contains
// one of its keywords.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class TimeFreezer : public engine::Behaviour {
  KELVOR_TYPE(TimeFreezer, engine::Behaviour)

 public:
  // Take the lock whenever the component is enabled.
  bool alwaysFreeze = false;
  // Release the lock whenever the component is disabled.
  bool alwaysUnFreeze = false;
  // When the active scene's name contains one of these (ignoring case) the
  // component both takes and releases its lock.
  std::vector<std::string> freezeTimeSceneKeywords;

  void OnEnable() override;
  void OnDisable() override;

  // The lock of this component's own object, unconditionally (windows that
  // close themselves call UnFreezeTime).
  void FreezeTime();
  void UnFreezeTime();
  // Forward to TimeManager for another object.
  void FreezeTime(engine::GameObject* item);
  void UnFreezeTime(engine::GameObject* item);

  // Whether the active scene's name contains one of the keywords; an empty
  // keyword matches every scene.
  bool IsFreezeTimeScene() const;
};
