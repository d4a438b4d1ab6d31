// The garbage truck's unload step at a station, played through to its end
// and skipped during the watch: the truck ends on the stop point, the step
// completes once, the skip leaves nothing pending.
#include <gtest/gtest.h>

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "machines/GarbageAnimationControl.h"
#include "play/CarParkGameRule.h"
#include "play/GarbageStation/GarbageStationManager.h"
#include "play/Level/LevelMissionSteps.h"
#include "play/Level/TruckSteps.h"
#include "play/ParkArea.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

// Counts the StepAfter notifications it receives, so a test can tell one completion of the step
// from none or from two.
class TruckStepsListener : public engine::Behaviour {
  KELVOR_TYPE(TruckStepsListener, engine::Behaviour)

 public:
  int after = 0;
  void StepAfter(const engine::Notification&) { ++after; }
};
// AddObserver is given the method as a string, so the name registered here must stay the same as
// the one passed in SetUp.
KELVOR_REGISTER(TruckStepsListener) { r.Method("StepAfter", &TruckStepsListener::StepAfter); }

namespace {

// Builds a small scene for each test: a rule object, a truck, a station with its stop point, and a
// parent holding two steps. When a test body begins, the unload step has been started but its park
// area has not yet succeeded, so each test decides for itself when the unload begins.
struct TruckStepsTest : ::testing::Test {
  ClearGarbageNode* node = nullptr;
  ParkArea* park = nullptr;
  GarbageStationManager* station = nullptr;
  GameObject* truck = nullptr;
  CarParkGameRule* rule = nullptr;
  TruckStepsListener* listener = nullptr;

  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
    // The controller's services without its start: an inactive object.
    GameObject* ruleObj = GameObject::Create("GameRule");
    ruleObj->SetActive(false);
    rule = ruleObj->AddComponent<CarParkGameRule>();
    // The static reference stands in the way of a clean next test, so TearDown resets it before
    // the runtime that holds the object shuts down.
    CarParkGameRule::single = Ref<CarParkGameRule>(rule);
    truck = GameObject::Create("Truck");
    truck->transform()->position({0.0f, 0.5f, 0.0f});
    truck->AddComponent<engine::Rigidbody>()->useGravity(false);
    auto* queue = truck->AddComponent<GarbageAnimationControl>();
    rule->car = Ref<GameObject>(truck);
    rule->garbageAnimationControl = Ref<GarbageAnimationControl>(queue);
    GameObject* st = GameObject::Create("Station");
    station = st->AddComponent<GarbageStationManager>();
    GameObject* stop = GameObject::Create("StopPoint");
    // The stop point differs from the truck's start on each axis, (10, 2, 4) against (0, 0.5, 0),
    // so a position check cannot pass on a truck that has not moved.
    stop->transform()->position({10.0f, 2.0f, 4.0f});
    station->stopPoint = Ref<GameObject>(stop);
    station->lift = Ref<GameObject>(GameObject::Create("Lift"));
    station->closeGameobject = Ref<GameObject>(GameObject::Create("Close"));
    queue->enterGarbageStation = Ref<GarbageStationManager>(station);

    listener = GameObject::Create("Listener")->AddComponent<TruckStepsListener>();
    engine::NotificationCenter::DefaultCenter().AddObserver(listener, "StepAfter");
    GameObject* parent = GameObject::Create("Steps");
    GameObject* a = GameObject::Create("Clear");
    a->transform()->SetParent(parent->transform(), false);
    node = a->AddComponent<ClearGarbageNode>();
    node->backTime = 0.5f;
    node->watchTime = 1.0f;
    // This second step sits after Clear under the same parent and posts StepAfter when its turn
    // comes. The listener's count therefore shows how often the sequence moved past the unload
    // step.
    GameObject* b = GameObject::Create("After");
    b->transform()->SetParent(parent->transform(), false);
    b->AddComponent<NotificationNode>()->notificationName = "StepAfter";
    park = GameObject::Create("Park")->AddComponent<ParkArea>();
    node->parkArea = Ref<ParkArea>(park);
    // One frame runs with the whole scene wired up before the mission starts; the collect test
    // keeps the same order for its own step.
    Runtime::Step();
    node->MissionStart();
  }
  void TearDown() override {
    CarParkGameRule::single.reset();
    Runtime::Shutdown();
  }
};

TEST_F(TruckStepsTest, UnloadBacksToTheStopPointAndCompletesOnce) {
  engine::LogCapture quiet;
  park->succeed = true;
  Runtime::RunFrames(2);
  // The skip is on offer while the step is running, and the check after completion shows that it
  // is withdrawn.
  EXPECT_TRUE(static_cast<bool>(rule->specialSkipAction));
  ASSERT_TRUE(Runtime::RunUntil([&] { return node->isCompleteted(); }, 600));
  EXPECT_NEAR(truck->transform()->position().x, 10.0f, 1e-3f);
  EXPECT_NEAR(truck->transform()->position().z, 4.0f, 1e-3f);
  // The truck must end without a parent, so nothing that carried it during the step can still move
  // it.
  EXPECT_EQ(truck->transform()->parent(), nullptr);
  EXPECT_FALSE(rule->specialSkipAction);
  // These extra frames give a late tween or delayed call the chance to complete the step a second
  // time; the count must still be 1.
  Runtime::RunFrames(600);
  EXPECT_EQ(listener->after, 1);
}

TEST_F(TruckStepsTest, TheUnloadPlaysItsPlaylistForTheTankClearAndStopsIt) {
  engine::LogCapture quiet;
  park->succeed = true;
  ASSERT_TRUE(Runtime::RunUntil([&] { return node->isCompleteted(); }, 600));
  EXPECT_GE(engine::AudioRecorder::Count(engine::AudioRecordKind::Play, node->audiString), 1);
  // No frame is run between the completion and this check, so the playlist has to be stopped by
  // the time the step reports itself complete.
  EXPECT_FALSE(engine::AudioManager::PlaylistIsPlaying());
}

TEST_F(TruckStepsTest, SkipDuringTheWatchCompletesAtOnceOnTheStopPointsOwnHeight) {
  engine::LogCapture quiet;
  park->succeed = true;
  // Into the watch: the truck has backed out and the tank is being emptied.
  ASSERT_TRUE(Runtime::RunUntil([&] { return engine::Tweens::IsTweening("complete"); }, 600));
  // The copy keeps the call independent of the rule's field, which is expected to be empty once
  // the step is over.
  auto skip = rule->specialSkipAction;
  ASSERT_TRUE(static_cast<bool>(skip));
  skip();
  // No frame runs between the skip and these checks, so both the completion and the final position
  // must come from the skip call itself.
  EXPECT_TRUE(node->isCompleteted());
  // The truck started at height 0.5, so 2.0 shows that it took the height of the stop point and
  // did not keep its own.
  EXPECT_NEAR(truck->transform()->position().y, 2.0f, 1e-3f);
  EXPECT_NEAR(truck->transform()->position().x, 10.0f, 1e-3f);
  Runtime::RunFrames(400);  // the watch's call and the 5 s recovery pass
  EXPECT_EQ(listener->after, 1);
  EXPECT_FALSE(rule->specialSkipAction);
}

TEST_F(TruckStepsTest, TheCollectPlaysItsPlaylistUntilTheQueueEnds) {
  engine::LogCapture quiet;
  // This step stands alone with its own zone. The fixture's park is left unsucceeded here, so the
  // unload step does not go ahead and the playlist checked below belongs to the collect step.
  GameObject* g = GameObject::Create("Collect");
  auto* collect = g->AddComponent<CollectionGarbageNode>();
  auto* zone = GameObject::Create("CanZone")->AddComponent<ParkArea>();
  collect->parkArea = Ref<ParkArea>(zone);
  Runtime::Step();
  collect->MissionStart();
  zone->succeed = true;
  ASSERT_TRUE(Runtime::RunUntil([&] { return collect->isCompleteted(); }, 600));
  EXPECT_GE(engine::AudioRecorder::Count(engine::AudioRecordKind::Play, collect->audioString), 1);
  EXPECT_FALSE(engine::AudioManager::PlaylistIsPlaying());
}

TEST_F(TruckStepsTest, SkipJustAfterTheParkEndsTheUnloadOnce) {
  engine::LogCapture quiet;
  park->succeed = true;
  // Just one frame passes after the park, so the skip arrives near the start of the unload, where
  // the earlier skip test waits for the tween of the watch.
  Runtime::Step();
  rule->specialSkipAction();
  EXPECT_TRUE(node->isCompleteted());
  Runtime::RunFrames(600);
  // Exactly 1 covers both failures: a skip that does not let the sequence go on would give 0, and
  // a leftover call that completes the step again would give 2.
  EXPECT_EQ(listener->after, 1);
  EXPECT_EQ(truck->transform()->parent(), nullptr);
}

}  // namespace
