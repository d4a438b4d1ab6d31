// Joint item kinds and the percent control: the start angle a rotation takes
// from its part, a scale that follows the distance to its target, and one
// percent driving a set of items.
#include <cmath>
#include <vector>

#include "engine/ui/Selectable.h"
#include "machines/JointItems/JointItemTargetPercentControl.h"
#include "machines_fixture.h"

using engine::GameObject;
using engine::Runtime;
using JointItems::JointItemTargetPercentControl;
using JointItems::RotateLocalItem;

using JointItemKindsTest = MachinesTest;

TEST_F(JointItemKindsTest, RotationInitTakesThePartsAngleNearestItsLimits) {
  struct Case {
    float lo, hi, euler, expected;
  } cases[] = {
      {-60, 60, 30, 30},     // inside
      {-60, 60, 350, -10},   // 350 is -10 turned once back
      {-60, 60, 300, -60},   // -60 exactly
      {300, 420, 10, 370},   // 10 is 370 turned once on
      {0, 90, 200, 90},      // nearer the upper end unturned: clamped
      {0, 90, 340, 0},       // -20 turned back, clamped to the lower end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.euler);
    auto* g = GameObject::Create("Boom");
    g->transform()->localEulerAngles({0, c.euler, 0});
    auto* it = g->AddComponent<RotateLocalItem>();
    it->itemRoot = g->transform();
    it->yAxis = true;
    it->actionLimit = {c.lo, c.hi};
    it->Init();
    EXPECT_NEAR(it->GetCurrentValue(), c.expected, 1e-3f);
    // The part shows the chosen angle.
    float shown = std::fmod(g->transform()->localEulerAngles().y - c.expected + 720.0f, 360.0f);
    EXPECT_NEAR(std::min(shown, 360.0f - shown), 0.0f, 1e-2f);
    engine::Object::DestroyImmediate(g);
  }
}

TEST_F(JointItemKindsTest, ScaleFollowsTheDistanceToItsTargetInUnits) {
  auto* g = GameObject::Create("Cylinder");
  auto* target = GameObject::Create("CylinderTarget");
  target->transform()->position({0, 0, 2});
  auto* it = g->AddComponent<ScaleLocalItem>();
  it->itemRoot = g->transform();
  it->actionLimit = {0, 10};
  it->AutoFindTarget();
  EXPECT_EQ(it->targetConnect.get(), nullptr);  // only a child or a sibling of that name is found
  it->targetConnect = target->transform();
  it->CaculateUnitLength();
  EXPECT_FLOAT_EQ(it->unitLength, 2.0f);

  target->transform()->position({0, 0, 4});
  it->FreshItem();
  EXPECT_FLOAT_EQ(it->GetCurrentValue(), 2.0f);
  EXPECT_FLOAT_EQ(g->transform()->localScale().z, 2.0f);
  it->FreshItem();  // measured through its own scale: stays
  EXPECT_FLOAT_EQ(it->GetCurrentValue(), 2.0f);

  target->transform()->position({0, 0, 50});  // beyond the limit
  it->FreshItem();
  EXPECT_FLOAT_EQ(it->GetCurrentValue(), 10.0f);

  // No unit to measure in: a zero scale becomes 1 and nothing else moves.
  it->unitLength = 0.0f;
  it->SetCurrentValue(0.0f);
  it->FreshItem();
  EXPECT_FLOAT_EQ(it->GetCurrentValue(), 1.0f);

  // A sibling named "<name>Target" is found.
  auto* parent = GameObject::Create("Arm");
  g->transform()->SetParent(parent->transform(), false);
  target->transform()->SetParent(parent->transform(), false);
  it->targetConnect.reset();
  it->AutoFindTarget();
  EXPECT_EQ(it->targetConnect.get(), target->transform());
}

TEST_F(JointItemKindsTest, PercentControlDrivesEveryItemToOnePercent) {
  MoveLocalItem* a = Slide("A", 0.0f, 4.0f, 1.0f);
  MoveLocalItem* b = Slide("B", -2.0f, 2.0f, 1.0f);
  b->transform()->SetParent(a->transform(), true);
  auto* c = a->gameObject()->AddComponent<JointItemTargetPercentControl>();
  c->GetJointItems();
  ASSERT_EQ(c->itemList.size(), 2u);

  // At start: the target percent at once.
  c->targetPercentValue = 25.0f;
  Runtime::Step();
  EXPECT_FLOAT_EQ(a->GetCurrentValue(), 1.0f);
  EXPECT_FLOAT_EQ(b->GetCurrentValue(), -1.0f);

  // A new target moves them at the speed that takes one second for the whole length.
  c->SetSpeedByTime(1.0f);
  EXPECT_FLOAT_EQ(a->actionSpeed, 4.0f);
  c->targetPercentValue = 150.0f;  // clamped to 100
  Runtime::RunSeconds(0.5);
  EXPECT_GT(a->GetCurrentValue(), 2.0f);
  EXPECT_LT(a->GetCurrentValue(), 4.0f);
  Runtime::RunSeconds(0.5);
  EXPECT_FLOAT_EQ(a->GetCurrentValue(), 4.0f);
  EXPECT_FLOAT_EQ(b->GetCurrentValue(), 2.0f);

  // A slider sets the target, reversed when asked.
  auto* sliderObject = GameObject::Create("Slider", nullptr, true);
  auto* slider = sliderObject->AddComponent<engine::ui::Slider>();
  slider->maxValue(100.0f);
  slider->value(30.0f);
  c->reverseSliderValue = true;
  c->OnSliderValueControl(slider);
  EXPECT_FLOAT_EQ(c->targetPercentValue, 70.0f);
  c->OnSliderValueControl(nullptr);
  EXPECT_FLOAT_EQ(c->targetPercentValue, 70.0f);
  c->immediatelyFlag = true;
  Runtime::Step();
  EXPECT_FLOAT_EQ(a->GetCurrentValue(), 2.8f);

  // An open-ended direction runs to the limit; direction 0 stops where they are.
  c->SetActionDirection(-1);
  Runtime::RunSeconds(0.25);
  c->SetActionDirection(0);
  const float stopped = a->GetCurrentValue();
  EXPECT_LT(stopped, 2.8f);
  EXPECT_GT(stopped, 0.0f);
  Runtime::RunSeconds(0.5);
  EXPECT_FLOAT_EQ(a->GetCurrentValue(), stopped);
  c->SetActionDirection(-1);
  Runtime::RunSeconds(2.0);
  EXPECT_FLOAT_EQ(a->GetCurrentValue(), 0.0f);
  EXPECT_FLOAT_EQ(b->GetCurrentValue(), -2.0f);
}
