// Two worlds in one process, as a host that plays the game more than once
// runs them (the level-play benchmark): the second start makes its own
// managers and loads its own data exactly as the first did, with no reset of
// any class between the two.
#include <gtest/gtest.h>

#include <string>

#include "core/Main.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "promotion/ServerConnector.h"
#include "promotion/VantorOrientation.h"
#include "promotion/VantorSystemManagers.h"
#include "services/AnalyticsEvent.h"
#include "support/TestSupport.h"

namespace {

using engine::Runtime;

std::string Active() {
  auto* s = engine::SceneManager::GetActiveScene();
  return s ? s->name() : "";
}

TEST(TwoWorlds, EachStartMakesItsOwnManagersAndFlushesItsHeldEvents) {
  engine::Debug::SetConsole(false);
  for (int world = 1; world <= 2; ++world) {
    SCOPED_TRACE("world " + std::to_string(world));
    testsupport::TempDir data;
    engine::RuntimeOptions o;
    o.dataDir = data.path();
    Runtime::Init(std::move(o));
    VantorSystem::ServerConnector::LoadServerSettings("");
    engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(Runtime::RunUntil([] { return Active() == "Cover"; }, 3000));
    EXPECT_NE(VantorSystem::VantorSystemManagers::Existing(), nullptr);
    EXPECT_NE(engine::GameObject::Find("VantorSystemManagers"), nullptr);
    EXPECT_NE(engine::GameObject::Find("VantorOrientationManager"), nullptr);
    EXPECT_NE(engine::GameObject::Find("SDKManager"), nullptr);
    EXPECT_NE(engine::GameObject::Find("OrvaneAdsManagers"), nullptr);
    EXPECT_NE(Main::Sington()->GetUserData()->Key(), "") << "the game data is loaded";
    if (world == 2) {
      // The first world ended before its held analytics events were due; the
      // second holds its own and sends them at its own time.
      Runtime::RunSeconds(12.0 - engine::Time::realtimeSinceStartupAsDouble());
      EXPECT_EQ(AnalyticsEvent::heldBackCount(), 0u);
    } else {
      EXPECT_GT(AnalyticsEvent::heldBackCount(), 0u) << "start-up events are held for the first seconds";
    }
    Runtime::SendApplicationQuit();
    Runtime::Shutdown();
  }
}

}  // namespace
