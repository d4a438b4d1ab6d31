// Hints and tutorial pages: the frozen game, the one-second guard, chained
// hints (the shipped level hints too), the first page of a target, the saved
// keys.
#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "play/InGameTutorial.h"

using engine::GameObject;
using engine::Input;
using engine::Runtime;
using Target = InGameTutorial::TutorialTarget;

namespace {

// Drives hints and tutorial pages through stepped frames and simulated taps, reading
// TimeManager::scale() to see the game freeze at 0 and run again at 1. Each test gets its own
// runtime, and input is reset on both sides so that no held button reaches the next test.
struct TipsTest : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
    Input::Reset();
  }
  void TearDown() override {
    Input::Reset();
    Runtime::Shutdown();
  }
  // Press and release each get a frame of their own, so a tap advances the game by two frames.
  static void Tap() {
    Input::PressMouseButton(0);
    Runtime::Step();
    Input::ReleaseMouseButton(0);
    Runtime::Step();
  }
  static int Hints() { return static_cast<int>(engine::FindObjectsOfType<Tip>().size()); }
};

TEST_F(TipsTest, HintFreezesIgnoresEarlyTouchesAndChains) {
  auto* first = GameObject::Create("FirstHint")->AddComponent<Tip>();
  Runtime::Step();
  EXPECT_EQ(TimeManager::scale(), 0.0f);
  Tap();  // inside the first second
  EXPECT_TRUE(engine::IsAlive(first));
  Runtime::RunSeconds(1.0);
  // Set by the passing of time alone, before the tap that closes the hint.
  EXPECT_TRUE(first->readOver);
  // The next hint is a resource path; without one the chain logs and ends.
  first->nextTip = "NoSuchHint";
  engine::LogCapture cap;
  Tap();
  EXPECT_FALSE(engine::IsAlive(first));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "no hint template \"NoSuchHint\""));
  Runtime::Step();
  EXPECT_EQ(TimeManager::scale(), 1.0f);
}

TEST_F(TipsTest, EveryHintFreezesTheGameAndTheFirstLevelsHintChainsToTheDrivingHint) {
  for (const char* name : {"TipLevel1", "TipLevel2", "TipLevel2_2", "TipLevel3", "TipLevel3_2"}) {
    GameObject* t = engine::Resources::LoadTemplate(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_NE(t->GetComponent<Tip>(), nullptr) << name;
  }
  engine::Instantiate(engine::Resources::LoadTemplate("TipLevel3"));
  Runtime::Step();
  EXPECT_EQ(TimeManager::scale(), 0.0f);
  Tap();  // within its first second
  // The early tap neither closed the hint nor chained to the next one.
  EXPECT_EQ(Hints(), 1);
  Runtime::RunSeconds(1.0);
  Tap();
  Runtime::Step();
  ASSERT_EQ(Hints(), 1);
  // rfind from position 0 is a starts-with test, so text added after the template's name does not
  // matter.
  EXPECT_EQ(engine::FindObjectOfType<Tip>()->gameObject()->name().rfind("TipLevel1", 0), 0u);
  EXPECT_EQ(TimeManager::scale(), 0.0f);
  Runtime::RunSeconds(1.0);
  Tap();
  Runtime::Step();
  EXPECT_EQ(Hints(), 0);
  EXPECT_EQ(TimeManager::scale(), 1.0f);
}

TEST_F(TipsTest, FirstComponentWithThePageShowsItOnce) {
  // Clears the saved keys first, since a Gas page marked as shown would fail the check below.
  InGameTutorial::ResetTutorialTrigger();
  auto* a = GameObject::Create("TutorialA")->AddComponent<InGameTutorial>();
  auto* b = GameObject::Create("TutorialB")->AddComponent<InGameTutorial>();
  int shownA = 0, shownB = 0, done = 0;
  for (auto [t, counter] : {std::pair{a, &shownA}, std::pair{b, &shownB}}) {
    InGameTutorial::TutorialItems page;
    page.target = Target::Gas;
    // Copies the counter's pointer into the listener, which outlives this loop pass, so each
    // component counts its own shows.
    page.showEvent.AddListener([c = counter] { ++*c; });
    t->items.push_back(std::move(page));
  }
  EXPECT_TRUE(InGameTutorial::CheckTutorialTrigger(Target::Gas));
  InGameTutorial* shown = InGameTutorial::ShowTutorial(Target::Gas, [&] { ++done; });
  EXPECT_EQ(shown, a);
  EXPECT_EQ(shownA, 1);
  EXPECT_EQ(shownB, 0);
  // The key is saved as soon as the page shows, not when it is finished; the callback waits for
  // OnFinishTutorial().
  EXPECT_EQ(engine::Prefs::GetInt("InGameTutorialGas"), 1);
  EXPECT_FALSE(InGameTutorial::CheckTutorialTrigger(Target::Gas));
  EXPECT_EQ(TimeManager::scale(), 0.0f);
  EXPECT_EQ(done, 0);
  a->OnFinishTutorial();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(TimeManager::scale(), 1.0f);
  a->OnFinishTutorial();  // nothing on show: nothing happens
  EXPECT_EQ(done, 1);

  // No page (None, or a destroyed component): the callback runs at once.
  EXPECT_EQ(InGameTutorial::ShowTutorial(Target::None, [&] { ++done; }), nullptr);
  EXPECT_EQ(done, 2);
  engine::Object::DestroyImmediate(a->gameObject());
  // The Gas key is still saved here, yet b shows its page: ShowTutorial() does not consult the
  // key, so a caller wanting a page only once must ask CheckTutorialTrigger() first. A null
  // callback is accepted.
  EXPECT_EQ(InGameTutorial::ShowTutorial(Target::Gas, nullptr), b);
  EXPECT_EQ(InGameTutorial::ShowTutorial(Target::Parking, [&] { ++done; }), nullptr);
  EXPECT_EQ(done, 3);
  EXPECT_TRUE(InGameTutorial::CheckTutorialTrigger(Target::Parking));  // nothing shown, nothing saved
  InGameTutorial::ResetTutorialTrigger();
  EXPECT_TRUE(InGameTutorial::CheckTutorialTrigger(Target::Gas));
}

}  // namespace
