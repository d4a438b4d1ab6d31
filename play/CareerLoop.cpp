#include "play/CareerLoop.h"

KELVOR_REGISTER(CareerManager) {
  r.Field("hasClearCanNum", &CareerManager::hasClearCanNum);
  r.Field("clearGarbageCanReward", &CareerManager::clearGarbageCanReward);
  r.Field("hasClearFillNum", &CareerManager::hasClearFillNum);
  r.Field("clearLoaderReward", &CareerManager::clearLoaderReward);
}

KELVOR_REGISTER(CareerUIManaget) { r.Field("careermanager", &CareerUIManaget::careermanager); }
