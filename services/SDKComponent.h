#pragma once
// The component base of everything that requests rewarded ads or follows the
// ads switches. No fields; the four operations are empty here and answered
// by the subclasses that care.
#include "engine/core/GameObject.h"

class SDKComponent : public engine::Behaviour {
  KELVOR_TYPE(SDKComponent, engine::Behaviour)

 public:
  // The ads switches changed.
  virtual void FreashData() {}
  virtual void TwPostSucceeded() {}
  virtual void FBPostSucceeded() {}
  // The rewarded ad asked for by this component granted its reward.
  virtual void OnRewardAdCompleted() {}
};
