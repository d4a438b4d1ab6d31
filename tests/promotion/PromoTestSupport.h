/*
 * Gives each promotion test a newly started runtime, settings that point at this machine, and a
 * check that neither the key nor the secret was logged. SetUp starts the runtime first, then
 * clears the statics and applies the settings, and begins the log capture last, so the capture
 * holds what the test itself causes. TearDown reads that log before releasing it and shutting the
 * runtime down. RunUntilReal serves tests that wait for work outside the frame loop, such as
 * network replies.
 */
#pragma once
// Shared set-up of the promotion tests: a fresh runtime with its data folder
// in a temporary folder, the library's statics reset, and a log capture.
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScreenRotation.h"
#include "engine/runtime/Runtime.h"
#include "promotion/ServerConnector.h"
#include "promotion/VantorCache.h"
#include "promotion/VantorPlatform.h"
#include "promotion/VantorPlayerPrefs.h"
#include "promotion/VantorSystemManagers.h"
#include "support/TestSupport.h"

namespace promotest {

inline const char* kAppKey = "fedcba9876543210fedcba9876543210";
inline const char* kSecret = "0123456789abcdef0123456789abcdef";

struct PromoTest : ::testing::Test {
  testsupport::TempDir dir;
  std::unique_ptr<engine::LogCapture> log;

  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.dataDir = dir.path();
    o.seed = 7;
    engine::Runtime::Init(std::move(o));
    engine::Platform::Reload();
    engine::Platform::SetRecordLinksOnly(true);
    engine::Platform::ClearOpenedURLs();
    VantorSystem::VantorCache::ResetCachesDir();
    VantorSystem::VantorPlayerPrefs::ResetHeldLists();
    VantorSystem::VantorPlatform::cacheInstalledInfos.clear();
    VantorSystem::VantorPlatform::VantorUrlKeys::urlKeys.clear();
    // Statics outlive a runtime, so without these resets a request or list left by one test would
    // show up in the next one run in the same process.
    VantorSystem::ServerConnector::inActioning = false;
    engine::ScreenRotation::Reset();
    VantorSystem::VantorSystemManagers::ResetStatics();
    VantorSystem::ServerConnector::sha1Function = nullptr;
    VantorSystem::VantorServerSettings s;
    s.host = "127.0.0.1";
    s.appKey = kAppKey;
    s.appSecretId = kSecret;
    s.androidStoreHost = "store.example.com";
    s.iosStoreHost = "apps.example.com";
    VantorSystem::ServerConnector::SetServerSettings(s);
    log = std::make_unique<engine::LogCapture>();
  }
  void TearDown() override {
    // The settings' secrets never reach the log.
    for (const auto& e : log->Entries()) {
      EXPECT_EQ(e.message.find(kAppKey), std::string::npos) << e.message;
      EXPECT_EQ(e.message.find(kSecret), std::string::npos) << e.message;
    }
    log.reset();
    engine::Runtime::Shutdown();
  }
};

// Steps frames until pred holds or seconds of real time pass.
inline bool RunUntilReal(const std::function<bool()>& pred, double seconds = 10.0) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the deadline, so one that already holds returns true without a
  // frame, and one met by the last frame still counts.
  while (!pred()) {
    if (std::chrono::steady_clock::now() > until) return false;
    engine::Runtime::Step();
    // The short sleep gives other threads time to work and keeps the loop from spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace promotest
