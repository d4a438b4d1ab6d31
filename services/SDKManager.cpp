#include "services/SDKManager.h"

#include "engine/core/Log.h"

int SDKManager::lastInterstitial = 0;
int SDKManager::interstitialCount = 0;
bool SDKManager::rewardAdReady = false;
engine::Ref<SDKComponent> SDKManager::watching_;

void SDKManager::ShowInterstitialAdByCheckAllAdTypes(int adPosition, bool) {
  lastInterstitial = adPosition;
  ++interstitialCount;
}

bool SDKManager::IsRewardAdReady() { return rewardAdReady; }

void SDKManager::WatchRewardAd(SDKComponent* target) {
  if (!IsRewardAdReady()) {
    engine::Debug::Log("ignore WatchRewardAd action while reward ad didn't ready yet.");
    return;
  }
  watching_ = engine::Ref<SDKComponent>(target);
}

void SDKManager::GrantReward() {
  engine::Ref<SDKComponent> t = watching_;
  watching_.reset();
  if (SDKComponent* c = t.get()) c->OnRewardAdCompleted();
}
