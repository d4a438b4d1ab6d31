// The machine action queue on the truck and loader templates: the collect
// order, skip mode, the station and landfill skip and the loader drop.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/runtime/Resources.h"
#include "machines/GarbageAnimationControl.h"
#include "machines_fixture.h"
#include "play/CarParkGameRule.h"
#include "play/GarbageStation/GarbageStationManager.h"
#include "play/GarbageStation/LandFillManage.h"
#include "core/ModeInfo.h"

using engine::GameObject;
using engine::Runtime;

namespace {

struct GarbageAnimationTest : MachinesTest {
  GarbageAnimationControl* Spawn(const char* path) {
    engine::LogCapture cap;
    GameObject* tpl = engine::Resources::LoadTemplate(path);
    EXPECT_NE(tpl, nullptr) << path;
    if (!tpl) return nullptr;
    GameObject* car = engine::Instantiate(tpl);
    EXPECT_EQ(cap.Count(engine::LogType::Error), 0) << path;
    Runtime::Step();  // Start: the sequences are registered
    return car->GetComponent<GarbageAnimationControl>();
  }

  // A can with one garbage model, a top collider and the Level-mode garbage.
  GarbagecanControl* MakeCan() {
    GameObject* can = GameObject::Create("Can");
    can->transform()->position({0.4f, 0.0f, 5.0f});
    auto* c = can->AddComponent<GarbagecanControl>();
    auto child = [&](const char* n) {
      GameObject* g = GameObject::Create(n);
      g->transform()->SetParent(can->transform(), false);
      return g;
    };
    c->garbageGroup.push_back(child("Garbage"));
    c->topCollider = child("Top");
    c->garbageShowInLevel = child("LevelGarbage");
    return c;
  }

  static void SetMode(ModeInfo::ModeType m) { ModeInfo::GetSington()->NowModeInfo(m); }
};

}  // namespace

TEST_F(GarbageAnimationTest, CollectRunsInOrderOnTheTruck) {
  SetMode(ModeInfo::ModeType::Free);
  GarbageAnimationControl* q = Spawn("Bus/car1");
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->allSequence.size(), 8u);
  // The copy's steps drive the copy's own parts, not the template's.
  for (auto& s : q->allSequence)
    for (auto& step : s->sequenceAction) EXPECT_TRUE(step.item->transform()->IsChildOf(q->transform()));
  GarbagecanControl* can = MakeCan();
  engine::Transform* canT = can->transform();
  engine::Transform* garbage = can->garbageGroup[0]->transform();
  engine::Transform* holder = q->connectParent->transform();
  engine::Transform* tank = q->garbageTank->transform();

  // Each sequence's begin notes the sequence and where the can and its
  // garbage are at that moment.
  std::vector<std::string> trace;
  auto where = [&](engine::Transform* t) {
    return t->parent() == holder ? "holder" : t->parent() == tank ? "tank" : t->parent() ? "can" : "free";
  };
  for (auto& s : q->allSequence) {
    std::string n = s->gameObject()->name();
    s->begineEvent.AddListener([&, n] { trace.push_back(n + " can:" + where(canT) + " garbage:" + where(garbage)); });
  }
  int ends = 0;
  q->currentTargetTrashcan = can;
  q->endAnimation = [&] { ++ends; };
  q->AddCollectAnimation();
  ASSERT_EQ(q->missionActionList.size(), 8u);
  float start = engine::Time::time();
  q->NextMission();
  EXPECT_TRUE(Runtime::RunUntil([&] { return ends > 0; }, 60 * 10));
  float took = engine::Time::time() - start;
  EXPECT_GT(took, 2.5f);
  EXPECT_LT(took, 6.0f);

  EXPECT_EQ(trace, (std::vector<std::string>{
                       "OpenCapClamp can:free garbage:can",
                       "GetGarbage can:holder garbage:can",
                       "RepeatedlyHitCapClamp can:holder garbage:can",
                       "GiveGarbageCan can:holder garbage:tank",
                       "CloseCapClamp can:free garbage:tank",
                   }));
  // The can is set down where it stood; it leaves the holder in the put-down's
  // completion, which runs before the arm's last step is applied.
  EXPECT_NEAR(canT->position().y, 0.0f, 0.02f);
  EXPECT_FALSE(can->topCollider->activeSelf());
  EXPECT_EQ(q->currentTargetTrashcan, nullptr);  // cleared by the clamp-close hook
  EXPECT_EQ(ends, 1);
  // The arm is back down, the clamp closed.
  EXPECT_FLOAT_EQ(q->getGarbageSequence->sequenceAction[0].item->GetPercentValue(), 0.0f);
  EXPECT_FLOAT_EQ(q->openCapClampSequence->sequenceAction[0].item->GetPercentValue(), 0.0f);

  // The queue never clears its end callback: an empty queue calls it again.
  q->NextMission();
  EXPECT_EQ(ends, 2);
}

TEST_F(GarbageAnimationTest, SkipRunsTheRestOfTheCollectInsideTheCall) {
  SetMode(ModeInfo::ModeType::Level);
  GarbageAnimationControl* q = Spawn("Bus/car1");
  ASSERT_NE(q, nullptr);
  GarbagecanControl* can = MakeCan();
  int ends = 0;
  q->currentTargetTrashcan = can;
  q->endAnimation = [&] { ++ends; };
  q->AddCollectAnimation();
  q->NextMission();
  Runtime::RunSeconds(0.5);  // the lift is under way
  EXPECT_EQ(ends, 0);
  q->Skip();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(q->missionActionList.empty());
  // Under skip mode the garbage is hidden instead of moved into the tank.
  EXPECT_FALSE(can->garbageGroup[0]->activeSelf());
  EXPECT_EQ(can->garbageGroup[0]->transform()->parent(), can->transform());
  EXPECT_FALSE(can->garbageShowInLevel->activeSelf());  // Level mode: the hook hides it
  EXPECT_EQ(q->currentTargetTrashcan, nullptr);
  Runtime::RunFrames(120);
  EXPECT_EQ(ends, 1);

  // The instant form: no end callback, fill, NextMission, Skip: all within the call.
  q->endAnimation = nullptr;
  q->ClearTankGarbageAnimation();
  q->NextMission();
  q->Skip();
  EXPECT_TRUE(q->missionActionList.empty());
  for (auto& s : q->allSequence) EXPECT_FALSE(s->inSequenceActionState) << s->gameObject()->name();
}

TEST_F(GarbageAnimationTest, SkipReachesTheStationOrTheLandfillOfTheDrivenMachine) {
  GarbageAnimationControl* truck = Spawn("Bus/car1");
  ASSERT_NE(truck, nullptr);
  auto* rule = GameObject::Create("Rule")->AddComponent<CarParkGameRule>();
  auto* station = GameObject::Create("Station")->AddComponent<GarbageStationManager>();
  auto* landfill = GameObject::Create("Landfill")->AddComponent<LandFillManage>();
  rule->garbageAnimationControl = truck;
  // As their trigger zones do when the vehicle drives in.
  truck->LinkSkipGroup(*station, NowControlCarType::garbagetruck);
  truck->LinkSkipGroup(*landfill, NowControlCarType::loader);

  struct Case {
    NowControlCarType driving;
    bool station, landfill;
  };
  for (Case c : {Case{NowControlCarType::garbagetruck, true, false}, Case{NowControlCarType::loader, false, true},
                 Case{NowControlCarType::none, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.driving));
    station->inskip = landfill->inskip = truck->inskip = false;
    rule->nowControlType = c.driving;
    truck->Skip();
    EXPECT_TRUE(truck->inskip);
    EXPECT_EQ(station->inskip, c.station);
    EXPECT_EQ(landfill->inskip, c.landfill);
  }
  // A site that is gone, or that the vehicle left, is not reached.
  truck->UnlinkSkipGroup(*landfill);
  engine::Object::DestroyImmediate(station->gameObject());
  station = nullptr;
  landfill->inskip = false;
  rule->nowControlType = NowControlCarType::loader;
  truck->Skip();
  EXPECT_FALSE(landfill->inskip);
  rule->nowControlType = NowControlCarType::garbagetruck;
  truck->Skip();  // the destroyed station's link is passed over
}

TEST_F(GarbageAnimationTest, LoaderDropsItsHeapsHalfASecondApart) {
  for (bool skipAfterFirst : {false, true}) {
    SCOPED_TRACE(skipAfterFirst ? "skip after the first heap" : "plain");
    GarbageAnimationControl* loader = Spawn("Bus/loader1");
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(loader->dropGroups.size(), 3u);
    auto* station = GameObject::Create("Station")->AddComponent<GarbageStationManager>();
    station->dropPoint = GameObject::Create("DropPoint");
    station->dropPoint->transform()->position({10, 0, 10});
    loader->stationDropPoint = station->dropPoint;
    loader->inskip = false;

    float t0 = engine::Time::time();
    std::vector<float> shown(3, -1.0f);
    float ended = -1.0f;
    auto note = [&] {
      for (size_t i = 0; i < loader->copyAllDropGroups.size(); ++i)
        if (shown[i] < 0 && loader->copyAllDropGroups[i]->activeSelf()) shown[i] = engine::Time::time() - t0;
    };
    loader->PlayLoaderAnimation([&] {
      if (ended < 0) ended = engine::Time::time() - t0;
    });
    ASSERT_EQ(loader->copyAllDropGroups.size(), 3u);
    EXPECT_FALSE(loader->topCollider->activeSelf());
    note();
    EXPECT_EQ(loader->copyAllDropGroups[0]->transform()->position(), glm::vec3(10, 0, 10));
    if (skipAfterFirst) loader->inskip = true;  // as Skip would, between two delayed calls
    Runtime::RunUntil(
        [&] {
          note();
          return ended >= 0;
        },
        600);
    const float frame = 1.0f / 60.0f + 1e-4f;
    EXPECT_NEAR(shown[0], 0.0f, frame);
    if (!skipAfterFirst) {
      EXPECT_NEAR(shown[1], 0.5f, frame);
      EXPECT_NEAR(shown[2], 1.0f, frame);
      EXPECT_NEAR(ended, 1.5f, frame);
    } else {
      // The skip takes effect at the next delayed call, which ends the drop.
      EXPECT_LT(shown[1], 0.0f);
      EXPECT_LT(shown[2], 0.0f);
      EXPECT_NEAR(ended, 0.5f, frame);
    }
    loader->CloseDropGarbage(true);
    loader->gameObject()->SetActive(false);
  }
}

TEST_F(GarbageAnimationTest, BrokenVehicleAndCloseTankEndTheirQueue) {
  // A vehicle without machine sequences: each step is passed over, logged.
  GameObject* bare = GameObject::Create("Bare");
  auto* q = bare->AddComponent<GarbageAnimationControl>();
  int ends = 0;
  q->endAnimation = [&] { ++ends; };
  engine::LogCapture cap;
  q->AddCollectAnimation();
  q->NextMission();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Bare: getGarbageSequence is not set; the step is passed over"));

  // CloseTankAnimation closes the tank.
  GarbageAnimationControl* truck = Spawn("Bus/car1");
  ASSERT_NE(truck, nullptr);
  truck->openTankSequence->BeginSequenceAction(nullptr, true);
  auto* door = truck->closeTankSequence->sequenceAction[0].item.get();
  EXPECT_FLOAT_EQ(door->GetPercentValue(), 100.0f);
  int closed = 0;
  truck->endAnimation = [&] { ++closed; };
  truck->CloseTankAnimation();
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "close garbage"));
  truck->NextMission();
  EXPECT_TRUE(Runtime::RunUntil([&] { return closed > 0; }, 300));
  EXPECT_FLOAT_EQ(door->GetPercentValue(), 0.0f);
}

// The shared queue's continuations: each runs the next step once, and none
// of an operation that was replaced or whose owner is gone.
TEST_F(GarbageAnimationTest, AContinuationAdvancesItsOwnOperationOnce) {
  GameObject* g = GameObject::Create("Queue");
  auto* q = g->AddComponent<GarbageAnimationControl>();
  std::vector<std::string> ran;
  std::function<void()> held;
  auto keep = [&](const char* name) {
    return [&, name](std::function<void()> next) {
      ran.push_back(name);
      held = std::move(next);
    };
  };
  int ends = 0;
  q->endAnimation = [&] { ++ends; };
  q->ReplaceQueue({keep("a1"), keep("a2")});
  q->NextMission();
  std::function<void()> first = held;
  first();
  first();  // a second call of the same continuation does nothing
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a2"}));
  std::function<void()> late = held;  // a2's continuation, never called in time
  q->ReplaceQueue({keep("b1"), keep("b2")});
  q->NextMission();
  late();  // belongs to the replaced operation
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a2", "b1"}));
  held();
  held();
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a2", "b1", "b2"}));
  held();  // b2's continuation: the queue is empty
  EXPECT_EQ(ends, 1);
  q->NextMission();  // from outside: the end callback again
  EXPECT_EQ(ends, 2);
  std::function<void()> orphan = held;
  q->ReplaceQueue({keep("c1"), keep("c2")});
  q->NextMission();
  orphan = held;
  engine::Object::DestroyImmediate(g);
  orphan();  // the owner is gone
  EXPECT_EQ(ran.back(), "c1");
}

TEST_F(GarbageAnimationTest, WorkLightsTakeTurns) {
  GarbageAnimationControl* q = Spawn("Bus/car1");
  ASSERT_NE(q, nullptr);
  q->ToggleLightBool(true);
  auto lights = [&] {
    return std::string(q->workLight1->activeSelf() ? "1" : "-") + (q->workLight2->activeSelf() ? "2" : "-") +
           (q->workOftenLight->activeSelf() ? "o" : "-");
  };
  std::vector<std::string> seen;
  for (double t : {0.5, 1.5, 1.5, 1.5}) {  // samples at 0.5, 2.0, 3.5 and 5.0 s
    Runtime::RunSeconds(t);
    seen.push_back(lights());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1-o", "-2o", "1-o", "-2o"}));
  q->ToogleLight();
  Runtime::Step();
  EXPECT_EQ(lights(), "---");
  EXPECT_EQ(q->timer, 0.0f);
}

TEST_F(GarbageAnimationTest, TheTrucksParkCubeEntersTheStation) {
  GarbageAnimationControl* truck = Spawn("Bus/car1");
  ASSERT_NE(truck, nullptr);
  auto* rule = GameObject::Create("Rule")->AddComponent<CarParkGameRule>();
  rule->garbageAnimationControl = truck;
  rule->nowControlType = NowControlCarType::garbagetruck;
  GameObject* zone = GameObject::Create("Station");
  zone->transform()->position({0, 0, 40});
  zone->transform()->localScale({8, 4, 10});
  zone->AddComponent<engine::BoxCollider>()->isTrigger(true);
  auto* station = zone->AddComponent<GarbageStationManager>();
  Runtime::RunFrames(5);
  EXPECT_EQ(truck->enterGarbageStation, nullptr);
  truck->transform()->position({0, 0, 40});  // drives in
  Runtime::RunFrames(5);
  EXPECT_EQ(truck->enterGarbageStation.get(), station);
  EXPECT_TRUE(truck->IsSkipGroupLinked(*station));
  truck->transform()->position({0, 0, 0});  // and out again
  Runtime::RunFrames(5);
  EXPECT_EQ(truck->enterGarbageStation, nullptr);
  EXPECT_FALSE(truck->IsSkipGroupLinked(*station));
}
