#pragma once
// The garage-side services the play scene uses, in their least form until
// the garage and economy screens exist: the rate prompt's level record. The
// "+N" reward feedback is play/RewardFeedback.h.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "play/RewardFeedback.h"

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
