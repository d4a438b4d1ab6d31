// The steps that wait for the player: a guide point passed by the vehicle's
// probe only (its view, reward, look and red copy), a door at once or by its
// triggers' layer and name rules, a tip over a frozen game that ignores the
// first second's taps, a tutorial already seen or shown again.
#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "play/FreeRun.h"
#include "play/Level/PlayerSteps.h"
#include "support/TestSupport.h"

using engine::GameObject;
using engine::Input;
using engine::Ref;
using engine::Runtime;

namespace {

// Runs the steps that wait for the player, each test on a fresh headless runtime. Step builds a
// step object at the origin and Mover builds a kinematic body that starts far away. A test fills
// the public fields first, runs one frame so that the step settles into its waiting state, and
// then calls MissionStart. After that it moves a body in or taps, and reads isActive or
// isCompleteted. Fields set after that first frame would miss the state it prepares.
struct PlayerStepsTest : ::testing::Test {
  testsupport::TempDir dir;
  // dir is a member, so its path is valid here and the directory goes away only after TearDown has
  // shut the runtime down.
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.dataDir = dir.path();
    Runtime::Init(std::move(o));
  }
  void TearDown() override {
    // Input is driven through static calls and belongs to no test object, so its state is cleared
    // here and not left to the next test.
    Input::Reset();
    Runtime::Shutdown();
  }
  // A step object under a parent (so that it can jump), with a trigger box.
  template <class T>
  static T* Step(const char* name, bool trigger = true) {
    GameObject* parent = GameObject::Create("Steps");
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent->transform(), false);
    if (trigger) {
      auto* box = g->AddComponent<engine::BoxCollider>();
      box->size({4, 3, 4});
      box->isTrigger(true);
    }
    return g->AddComponent<T>();
  }
  // A kinematic body with a trigger child named `probe` on `layer`, far away.
  static GameObject* Mover(const char* probe, int layer = 0) {
    GameObject* v = GameObject::Create("Vehicle");
    // The probe is 4 long, so it starts between z -52 and -48, clear of a step box that ends at z
    // -2. Moving the body to z 0 carries the child probe into that box.
    v->transform()->position({0, 1, -50});
    v->AddComponent<engine::Rigidbody>()->isKinematic(true);
    GameObject* p = GameObject::Create(probe);
    p->layer(layer);
    p->transform()->SetParent(v->transform(), false);
    auto* box = p->AddComponent<engine::BoxCollider>();
    box->size({2, 2, 4});
    box->isTrigger(true);
    return v;
  }
  static engine::Material* NewMaterial(const char* name) {
    return GameObject::Create(name)->AddComponent<engine::Material>();
  }
  // The press and the release each get a frame of their own, so the step sees the button go down
  // and the next Tap counts as a new press.
  static void Tap() {
    Input::PressMouseButton(0);
    Runtime::Step();
    Input::ReleaseMouseButton(0);
    Runtime::Step();
  }
};

TEST_F(PlayerStepsTest, AGuidePointCompletesOnlyWhenTheVehicleProbeDrivesThrough) {
  auto* node = Step<GuidePointNode>("Guide");
  auto* reward = node->gameObject()->AddComponent<GuideNodeReward>();
  reward->eatSound.clear();
  GameObject* view = GameObject::Create("View");
  view->transform()->SetParent(node->transform(), false);
  auto* renderer = view->AddComponent<engine::MeshRenderer>();
  engine::Material* shared = NewMaterial("Shared");
  renderer->material = Ref<engine::Material>(shared);
  node->view = Ref<GameObject>(view);
  node->isOther = true;  // red: on a copy, the shared material stays
  engine::Material* look = NewMaterial("Look");
  node->materials = {Ref<engine::Material>(look)};
  auto* can = GameObject::Create("Can")->AddComponent<engine::MeshRenderer>();
  node->garbageCanMesh = {Ref<engine::MeshRenderer>(can)};
  // View, colour flag and materials must be set before this frame: once it has run, the view is
  // hidden, the reward is off and the renderer holds its red copy.
  Runtime::Step();
  EXPECT_NE(renderer->material.get(), shared);
  EXPECT_EQ(renderer->material->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(shared->color, glm::vec4(1.0f));
  EXPECT_FALSE(view->activeSelf());
  EXPECT_FALSE(reward->enabled());

  // The two bodies differ only in the name of their probe, so the name alone decides which one
  // completes the point.
  GameObject* other = Mover("Bumper");
  GameObject* car = Mover("ParkCube");
  node->MissionStart();
  EXPECT_TRUE(view->activeSelf());
  EXPECT_TRUE(reward->enabled());
  EXPECT_EQ(can->material.get(), look);
  other->transform()->position({0, 1, 0});
  // A position set by hand is noticed only when physics runs, so a few frames pass before the
  // result is read.
  Runtime::RunFrames(3);
  EXPECT_TRUE(node->isActive());
  car->transform()->position({0, 1, 0});
  Runtime::RunFrames(3);
  EXPECT_TRUE(node->isCompleteted());
  EXPECT_FALSE(view->activeSelf());
}

TEST_F(PlayerStepsTest, ADoorWithoutTriggersActsOnStartAndOneWithTriggersWaitsForTheRightEntry) {
  auto* atOnce = Step<DoorNode>("DoorAtOnce", false);
  atOnce->doorSoundName.clear();
  Runtime::Step();
  // With triggerColliders empty, the step completes inside this call; no frame runs before the
  // check.
  atOnce->MissionStart();
  EXPECT_TRUE(atOnce->isCompleteted());

  auto* door = Step<DoorNode>("Door");
  door->doorSoundName.clear();
  door->triggerColliders = {Ref<engine::Collider>(door->GetComponent<engine::BoxCollider>())};
  // Bit 8 alone, value 256: a probe on layer 3 gives bit value 8 and fails the test.
  door->triggerLayers = 1u << 8;
  door->specialKeyWord = "Truck";
  GameObject* view = GameObject::Create("DoorView");
  door->view = Ref<GameObject>(view);
  Runtime::Step();
  EXPECT_FALSE(view->activeSelf());
  // Until the mission starts the collider is off, so a vehicle that passes early cannot open the
  // door.
  EXPECT_FALSE(door->triggerColliders[0]->enabled());
  door->MissionStart();
  EXPECT_TRUE(door->triggerColliders[0]->enabled());
  struct Entry {
    const char* name;
    int layer;
    bool opens;
  };
  // Right name on the wrong layer, wrong name on the right layer, then both right. The entry that
  // opens must come last, because the door stays completed after it.
  for (Entry e : {Entry{"TruckProbe", 3, false}, Entry{"CarProbe", 8, false}, Entry{"TruckProbe", 8, true}}) {
    SCOPED_TRACE(std::string(e.name) + " on layer " + std::to_string(e.layer));
    GameObject* m = Mover(e.name, e.layer);
    m->transform()->position({0, 1, 0});
    Runtime::RunFrames(3);
    EXPECT_EQ(door->isCompleteted(), e.opens);
    // The body is removed and two frames run, so the next probe enters an empty trigger.
    engine::Object::Destroy(m);
    Runtime::RunFrames(2);
  }
  EXPECT_FALSE(door->triggerColliders[0]->enabled());
  EXPECT_FALSE(view->activeSelf());
}

TEST_F(PlayerStepsTest, ATipFreezesTheGameAndIgnoresTapsInItsFirstSecond) {
  auto* node = Step<TipNode>("Tip", false);
  GameObject* tip = GameObject::Create("TipPanel");
  tip->transform()->SetParent(node->transform(), false);
  node->tip = Ref<GameObject>(tip);
  node->delayTime = 0.5f;
  Runtime::Step();
  EXPECT_FALSE(tip->activeSelf());
  node->MissionStart();
  // The delay is 0.5 s, so after 0.6 s the tip has been up for about 0.1 s and the tap below still
  // falls in its first second.
  Runtime::RunSeconds(0.6);
  EXPECT_TRUE(tip->activeSelf());
  // The tip leaves its parent while it is shown and goes back under the step when it closes.
  EXPECT_EQ(tip->transform()->parent(), nullptr);
  Runtime::Step();
  EXPECT_EQ(TimeManager::scale(), 0.0f);
  Tap();  // inside the first real second: ignored
  EXPECT_TRUE(node->isActive());
  // This wait must count real time, as the game scale is 0. With the 0.1 s and the few frames
  // before it, the tip is now past its first second.
  Runtime::RunSeconds(1.0);
  EXPECT_EQ(TimeManager::scale(), 0.0f);
  Tap();
  EXPECT_TRUE(node->isCompleteted());
  EXPECT_FALSE(tip->activeSelf());
  EXPECT_EQ(tip->transform()->parent(), node->transform());
  EXPECT_EQ(TimeManager::scale(), 1.0f);
}

TEST_F(PlayerStepsTest, ATutorialAlreadySeenEndsAtOnceUnlessShownEveryTime) {
  using Target = InGameTutorial::TutorialTarget;
  // The seen marks are static and not part of a step, so they are cleared before the one this test
  // needs is set.
  InGameTutorial::ResetTutorialTrigger();
  InGameTutorial::SetTutorialTrigger(Target::Gas);  // seen
  for (bool everyTime : {false, true}) {
    SCOPED_TRACE(everyTime);
    auto* node = Step<TutorialNode>("Tutorial", false);
    node->target = Target::Gas;
    node->allShowTutorialEveryTime = everyTime;
    node->delayTime = 0.5f;
    Runtime::Step();
    engine::LogCapture quiet;
    node->MissionStart();
    // A seen target completes inside MissionStart; with allShowTutorialEveryTime the step stays
    // open and needs the 0.5 s delay to pass.
    EXPECT_EQ(node->isCompleteted(), !everyTime);
    EXPECT_EQ(node->hasStartTutorial, everyTime);
    // No tutorial page in this scene: the tutorial closes at once after the delay.
    Runtime::RunSeconds(0.6);
    EXPECT_TRUE(node->isCompleteted());
  }
}

TEST_F(PlayerStepsTest, TheGuidePointTemplateLoadsAndWaitsHidden) {
  // The capture begins before the template is loaded, so errors from loading, instantiating and
  // the first frame all count.
  engine::LogCapture cap;
  GameObject* t = engine::Resources::LoadTemplate("Level/Steps/GuidePoint");
  ASSERT_TRUE(t);
  GameObject* parent = GameObject::Create("Steps");
  GameObject* g = engine::Instantiate(t, parent->transform(), false);
  Runtime::Step();
  EXPECT_EQ(cap.Count(engine::LogType::Error), 0);
  auto* node = g->GetComponent<GuidePointNode>();
  // Stops the test here if the component or its view reference did not come through the template,
  // since both are dereferenced below.
  ASSERT_TRUE(node && node->view);
  EXPECT_FALSE(node->view->activeSelf());
  EXPECT_FALSE(g->GetComponent<GuideNodeReward>()->enabled());
}

}  // namespace
