#pragma once
// The shipped garage with the wall clock set an hour before a year end (UTC)
// and the ads back end filling nothing unless a test says so; a video is
// played to its end to pay.
#include <cstdlib>
#include <ctime>

#include "GarageFixture.h"

#include "engine/ads/Ads.h"
#include "engine/runtime/WallClock.h"
#include "services/OrvaneAdsManagers.h"
#include "services/SDKManager.h"

namespace economytest {

using engine::WallClock;

constexpr double kNewYearsEve = 1798758000.0;  // 2026-12-31 23:00:00 UTC

class EconomyTest : public GarageFixture {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    WallClock::Set(kNewYearsEve);
    GarageFixture::SetUp();
    // No ad ever fills unless a test says so.
    engine::ads::Ads::Reset();
    engine::ads::Ads::SetFillOverride(0.0);
    OrvaneAdsManagers::ResetStatics();
    SDKManager::ResetStatics();
  }
  void TearDown() override {
    GarageFixture::TearDown();
    engine::ads::Ads::SetFillOverride(-1.0);
    engine::ads::Ads::Reset();
    WallClock::UseSystem();
  }
  static void VideosFill() {
    engine::ads::Ads::SetFillOverride(1.0);
    engine::ads::Ads::Init("test", {engine::ads::AdUnit::RewardedVideo});
    engine::Runtime::RunSeconds(0.6);
    ASSERT_TRUE(SDKManager::IsRewardAdReady());
  }
  // Plays the shown video to its end (its reward comes at the end only).
  static void PlayVideoToItsEnd() {
    ASSERT_NE(engine::ads::Ads::showing(), nullptr);
    engine::Runtime::RunSeconds(engine::ads::Ads::settings().showSeconds + 0.2);
    engine::Runtime::RunUntil([] { return SDKManager::IsRewardAdReady(); }, 600);  // the next video loads
  }
};

}  // namespace economytest

using economytest::EconomyTest;
using economytest::kNewYearsEve;
