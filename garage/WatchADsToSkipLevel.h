#pragma once
// The skip-level offer of the play scene's fail and pause panels: a rewarded
// video on its ad button unlocks the next level and plays it (the offer shows
// only while that level is still locked, NextLevelIsUnlock).
#include "engine/core/GameObject.h"

class RewardWatchAdButton;

class WatchADsToSkipLevel : public engine::Behaviour {
  KELVOR_TYPE(WatchADsToSkipLevel, engine::Behaviour)

 public:
  engine::Ref<RewardWatchAdButton> watchADToSkipLevel;

  // The ad button's click while a video is ready: the video, for that button.
  static void OnClickWatchVideo(RewardWatchAdButton* button);
  // The video's reward: the next level unlocked and played, or the title when
  // there is none.
  static void SuccessSkipLevel();
  void Start() override;
};
