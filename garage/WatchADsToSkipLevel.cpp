/*
 * Wires the ad button to the video and, as its reward, moves the player on to the next level. The
 * level number in the profile is written before the scene loads again, since the scene's name
 * stays the same.
 */
#include "garage/WatchADsToSkipLevel.h"

#include <algorithm>
#include <string>

#include "core/Data/GDERecords.h"
#include "core/Main.h"
#include "core/SceneFlow/Loading.h"
#include "core/TimeManager.h"
#include "engine/runtime/Scene.h"
#include "garage/RewardAds.h"
#include "services/SDKManager.h"

KELVOR_REGISTER(WatchADsToSkipLevel) {
  r.Field("watchADToSkipLevel", &WatchADsToSkipLevel::watchADToSkipLevel);
}

void WatchADsToSkipLevel::Start() {
  RewardWatchAdButton* b = watchADToSkipLevel.get();
  if (!b) return;
  b->finishWatchAdAction = &WatchADsToSkipLevel::SuccessSkipLevel;
  b->availableActionButton = &WatchADsToSkipLevel::OnClickWatchVideo;
}

void WatchADsToSkipLevel::OnClickWatchVideo(RewardWatchAdButton* button) { SDKManager::WatchRewardAd(button); }

void WatchADsToSkipLevel::SuccessSkipLevel() {
  Main* m = Main::Sington();
  auto profile = m->GetUserData();
  const int next = profile->nowlevel() + 1;
  const auto* keys = m->GetKeysBySchema(Main::SchemaNameOfClass("GDELevelData"));
  // Levels are found by key: with nowlevel 4 the key is "level5". If the data has no such level,
  // the profile stays unchanged and "Cover" loads.
  const std::string key = "level" + std::to_string(next);
  if (!keys || std::find(keys->begin(), keys->end(), key) == keys->end()) {
    Loading::LoadScene("Cover", "Loading");
    return;
  }
  m->GetNowLevelData(next)->isunlcok(true);
  profile->nowlevel(next);
  // Keeps the time scale of the panel from carrying over into the level.
  TimeManager::scale(1.0f);
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  Loading::LoadScene(s ? s->name() : std::string("ingame"), "Loading");
}
