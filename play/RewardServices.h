#pragma once
// The garage-side services the play scene uses, in their least form until
// the garage and economy screens exist: the "+N" reward feedback and the rate
// prompt's level record.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

// The "+N" feedback; callers credit the reward after animTime (real time).
class GetRewardAnim : public engine::Behaviour {
  KELVOR_TYPE(GetRewardAnim, engine::Behaviour)

 public:
  float animTime = 2.0f;
  int played = 0;
  // Shows the feedback's object for animTime seconds of real time.
  void PlayAnim();
};

// The rate prompt's record of completed levels. No prompt is shown yet: the
// close callback runs at once.
class RatemeLevelHandler {
 public:
  static RatemeLevelHandler& GetInstance();
  // Records the id among the distinct completed levels (saved under
  // "RatemeCompletedLevels", ids separated by ','), then runs the callback.
  void CompleteLevel(const std::string& levelId, const std::function<void()>& closeCallback);
  int completedCount() const;
};
