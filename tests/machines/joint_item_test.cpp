// Joint items: percent addressing, moves, completion and sub-items.
#include <cmath>
#include <vector>

#include "machines_fixture.h"

using engine::Runtime;
using JointItems::JointItem;

using JointItemTest = MachinesTest;

TEST_F(JointItemTest, PercentTargetsAndLimits) {
  MoveLocalItem* it = Slide("Slide", -1.0f, 3.0f, 2.0f);
  struct Case {
    float percent, value;
  };
  // Percents outside 0..100 are clamped.
  for (Case c : std::vector<Case>{{0, -1}, {25, 0}, {50, 1}, {100, 3}, {150, 3}, {-10, -1}})
    EXPECT_FLOAT_EQ(it->GetValueFromPercent(c.percent), c.value) << c.percent;
  // Values outside the limits read as 0 or 100; the percent is truncated to
  // two decimals, never rounded up.
  for (Case c : std::vector<Case>{{0, -1}, {50, 1}, {100, 3}, {100, 5}, {0, -3}, {99.99f, 2.99996f}, {12.5f, -0.5f}})
    EXPECT_FLOAT_EQ(it->GetPercentFromValue(c.value), c.percent) << c.value;

  // SetCurrentValue clamps into the limits and moves the part.
  it->SetCurrentValue(7.0f);
  EXPECT_FLOAT_EQ(it->GetCurrentValue(), 3.0f);
  EXPECT_FLOAT_EQ(it->transform()->localPosition().z, 3.0f);

  // At 100 % a direction toward the upper end is refused; at 0 % toward the
  // lower end; a negative speed swaps the ends.
  it->SetActionDirection(1, 5.0f);
  EXPECT_EQ(it->actionDirection, 0);
  it->SetActionDirection(-1, -1.0f);
  EXPECT_EQ(it->actionDirection, -1);
  it->SetActionDirection(0);
  it->actionSpeed = -2.0f;
  it->SetActionDirection(-1, -1.0f);
  EXPECT_EQ(it->actionDirection, 0);
}

TEST_F(JointItemTest, MoveCompletesOnceWithTheCallbackBeforeTheFinalValue) {
  MoveLocalItem* it = Slide("Slide", -1.0f, 3.0f, 2.0f, -1.0f);
  int calls = 0;
  float seenInCallback = 0.0f;
  it->BeginAction(50.0f, [&](engine::GameObject* o) {
    ++calls;
    EXPECT_EQ(o, it->gameObject());
    seenInCallback = it->GetCurrentValue();
  });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(it->actionDirection, 1);
  EXPECT_TRUE(Runtime::RunUntil([&] { return calls > 0; }, 200));
  // Two units at 2 units/s: about one second.
  EXPECT_NEAR(engine::Time::time(), 1.0f, 0.05f);
  EXPECT_LT(seenInCallback, 1.0f);  // still the previous step's value
  EXPECT_FLOAT_EQ(it->GetCurrentValue(), 1.0f);
  EXPECT_EQ(it->actionDirection, 0);
  Runtime::RunFrames(30);
  it->Skip();  // idle: nothing
  EXPECT_EQ(calls, 1);

  // Already at the target: completion inside the call.
  it->BeginAction(50.0f, [&](engine::GameObject*) { ++calls; });
  EXPECT_EQ(calls, 2);

  // A new move replaces a callback that has not fired yet.
  int first = 0, second = 0;
  it->BeginAction(100.0f, [&](engine::GameObject*) { ++first; });
  Runtime::RunFrames(5);
  it->BeginAction(0.0f, [&](engine::GameObject*) { ++second; });
  EXPECT_TRUE(Runtime::RunUntil([&] { return second > 0; }, 400));
  Runtime::RunFrames(10);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FLOAT_EQ(it->GetCurrentValue(), -1.0f);
}

TEST_F(JointItemTest, SubItemsAreWaitedForAndSkipReachesThem) {
  MoveLocalItem* arm = Slide("Arm", 0.0f, 1.0f, 1.0f);
  MoveLocalItem* piston = Slide("Piston", 0.0f, 1.0f, 1.0f);
  arm->subJointItem.push_back(Step(piston, 100.0f, 2.0f));  // takes 2 s, the arm 1 s
  int calls = 0;
  arm->BeginAction(100.0f, [&](engine::GameObject*) { ++calls; });
  Runtime::RunSeconds(1.3);
  EXPECT_FLOAT_EQ(arm->GetCurrentValue(), 1.0f);
  EXPECT_EQ(calls, 0);  // the piston is still moving
  // The arm is idle now: its Skip does not reach the moving sub-item.
  arm->Skip();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Runtime::RunUntil([&] { return calls > 0; }, 200));
  EXPECT_NEAR(engine::Time::time(), 2.0f, 0.05f);
  EXPECT_FLOAT_EQ(piston->GetCurrentValue(), 1.0f);

  // Skip while the item moves: its sub-items and itself jump, one callback.
  MoveLocalItem* boom = Slide("Boom", 0.0f, 1.0f, 1.0f);
  MoveLocalItem* ram = Slide("Ram", 0.0f, 1.0f, 1.0f);
  boom->subJointItem.push_back(Step(ram, 100.0f, 5.0f));
  int boomCalls = 0;
  boom->BeginAction(100.0f, [&](engine::GameObject*) { ++boomCalls; });
  Runtime::RunFrames(3);
  boom->Skip();
  EXPECT_EQ(boomCalls, 1);
  EXPECT_FLOAT_EQ(boom->GetCurrentValue(), 1.0f);
  EXPECT_FLOAT_EQ(ram->GetCurrentValue(), 1.0f);
  Runtime::RunFrames(10);
  EXPECT_EQ(boomCalls, 1);
}

TEST_F(JointItemTest, ConnectedAndWatchedItemsFollow) {
  // A length item sets its connected item to the same fraction of its range.
  auto* g = engine::GameObject::Create("Line");
  auto* line = g->AddComponent<JointItems::LineItem>();
  line->itemRoot = g->transform();
  MoveLocalItem* rod = Slide("Rod", 0.0f, 2.0f, 1.0f);
  line->connectedItems.push_back(rod);
  line->initLength = 1.0f;
  line->Init();  // limits 1..3 from the connected range
  EXPECT_FLOAT_EQ(line->lower(), 1.0f);
  EXPECT_FLOAT_EQ(line->upper(), 3.0f);
  line->SetCurrentValue(2.5f);
  EXPECT_FLOAT_EQ(rod->GetCurrentValue(), 1.5f);

  // A watching item never moves by speed; it refreshes when a watched value changes.
  auto* w = engine::GameObject::Create("Support");
  auto* support = w->AddComponent<JointItems::TowardSupportItem>();
  support->itemRoot = w->transform();
  support->actionLimit = {0, 1};
  support->actionSpeed = 1;
  support->checkFreshRelativeList.push_back(rod);
  support->connectedItems.push_back(rod);
  EXPECT_TRUE(support->CheckNeedFreshItem());  // the first check always counts
  EXPECT_FALSE(support->CheckNeedFreshItem());
  support->SetActionDirection(1, 1.0f);
  Runtime::RunFrames(30);
  EXPECT_FLOAT_EQ(support->GetCurrentValue(), 0.0f);
}

TEST_F(JointItemTest, FullTurnWithOpenEndedDirectionNeverStops) {
  auto* g = engine::GameObject::Create("Drum");
  auto* drum = g->AddComponent<JointItems::RotateLocalItem>();
  drum->itemRoot = g->transform();
  drum->yAxis = true;
  drum->actionLimit = {0, 360};
  drum->actionSpeed = 360;
  drum->SetActionDirection(1, 3.4028235e38f);
  EXPECT_TRUE(drum->unlimit);
  Runtime::RunSeconds(2.5);
  EXPECT_EQ(drum->actionDirection, 1);
  EXPECT_GE(drum->GetCurrentValue(), 0.0f);
  EXPECT_LT(drum->GetCurrentValue(), 360.0f);
}
