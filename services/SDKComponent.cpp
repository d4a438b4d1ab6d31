/*
 * Registers four virtual callbacks by name; calling through these member pointers still reaches a
 * subclass's override.
 */
#include "services/SDKComponent.h"

KELVOR_REGISTER(SDKComponent) {
  r.Method("FreashData", &SDKComponent::FreashData)
      .Method("TwPostSucceeded", &SDKComponent::TwPostSucceeded)
      .Method("FBPostSucceeded", &SDKComponent::FBPostSucceeded)
      .Method("OnRewardAdCompleted", &SDKComponent::OnRewardAdCompleted);
}
