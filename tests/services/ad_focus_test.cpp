// A shown ad covers the game as another app's screen does on a phone: the
// game hears it lose its focus and pause, gets no game time and reads no
// input until the ad closes (by its close button or at its end), while the
// ad's own page still takes the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

using engine::Runtime;
using engine::ads::Ads;
using engine::ads::AdUnit;

namespace {

// Writes down the application callbacks it gets and the game time it sees.
class FocusRecorder : public engine::Behaviour {
  KELVOR_TYPE(FocusRecorder, engine::Behaviour)

 public:
  std::vector<std::string> events;
  float gameTime = 0.0f;
  void OnApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
  void OnApplicationFocus(bool f) override { events.push_back(f ? "focus" : "blur"); }
  void Update() override { gameTime += engine::Time::deltaTime(); }
};
KELVOR_REGISTER(FocusRecorder) {}

struct AdFocusTest : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    Ads::Reset();
    Runtime::Init(engine::RuntimeOptions{});
    engine::Input::Reset();
    Ads::SetSettings({1.0, 0.5f, 5.0f, 3.0f});
    Ads::Init("test", {AdUnit::Interstitial, AdUnit::RewardedVideo});
    Ads::LoadInterstitial();
    Runtime::RunSeconds(0.6);
    rec = engine::GameObject::Create("Recorder")->AddComponent<FocusRecorder>();
  }
  void TearDown() override {
    engine::Input::Reset();
    Runtime::Shutdown();
    Ads::Reset();
  }
  FocusRecorder* rec = nullptr;
};

TEST_F(AdFocusTest, AnInterstitialStopsGameTimeAndInputUntilItsCloseButton) {
  ASSERT_TRUE(Ads::IsInterstitialReady());
  engine::Input::HoldAxis("Vertical", 1.0f);
  engine::Input::PressKey(engine::KeyCode::W);
  Runtime::Step();
  ASSERT_FLOAT_EQ(engine::Input::GetAxis("Vertical"), 1.0f);
  const float before = rec->gameTime;
  const double fixedBefore = engine::Time::fixedTime();

  Ads::ShowInterstitial();
  EXPECT_TRUE(engine::Application::gameCovered());
  EXPECT_EQ(rec->events, (std::vector<std::string>{"blur", "pause"}));
  Runtime::RunSeconds(3.5);  // past the countdown, the close button shows
  EXPECT_FLOAT_EQ(rec->gameTime, before);
  EXPECT_EQ(engine::Time::fixedTime(), fixedBefore) << "no physics steps either";
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Vertical"), 0.0f);
  EXPECT_FLOAT_EQ(engine::VirtualInput::GetDrivingAxis("Vertical"), 0.0f);
  EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::W));
  {
    engine::Input::RawScope raw;  // the UI's pointer source still sees the input
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::W));
  }

  ASSERT_TRUE(Ads::CloseShowing());
  EXPECT_FALSE(engine::Application::gameCovered());
  EXPECT_EQ(rec->events, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  Runtime::RunSeconds(1.0);
  EXPECT_NEAR(rec->gameTime - before, 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Vertical"), 1.0f);
  EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::W));
}

TEST_F(AdFocusTest, AVideoThatEndsByItselfGivesTheFocusBackAndAFailedShowNeverTakesIt) {
  ASSERT_TRUE(Ads::IsRewardedVideoAvailable());
  Ads::ShowRewardedVideo();
  ASSERT_TRUE(engine::Application::gameCovered());
  Runtime::RunSeconds(Ads::settings().showSeconds + 1.0);  // played to its end, closed by itself
  EXPECT_EQ(Ads::showing(), nullptr);
  EXPECT_FALSE(engine::Application::gameCovered());
  EXPECT_EQ(rec->events, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

  rec->events.clear();
  Ads::ShowRewardedVideo();  // the next video has not loaded yet: the show fails
  EXPECT_EQ(Ads::showing(), nullptr);
  EXPECT_FALSE(engine::Application::gameCovered());
  EXPECT_TRUE(rec->events.empty());
}

}  // namespace
