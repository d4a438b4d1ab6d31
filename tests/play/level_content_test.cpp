// The shipped Level content the play scene loads: the parking bar's icons, the street can, the closing view, the Free Run
// content, and the help scene reached from the title.
#include <gtest/gtest.h>

#include <set>

#include "core/ModeInfo.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "play/FreeRun.h"
#include "play/Level/TrashcanConnectInfo.h"
#include "play/Level/TruckSteps.h"
#include "play/MissionNode.h"
#include "play/ParkArea.h"
#include "support/TestSupport.h"

using engine::GameObject;
using engine::Input;
using engine::Ref;
using engine::Runtime;

namespace {

// Each test starts a runtime of its own and leaves loadBuildList at its default. Input is reset
// after Init and again before Shutdown, so no input state passes from one test to the next.
struct LevelContentTest : ::testing::Test {
  testsupport::TempDir dir;
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.dataDir = dir.path();
    Runtime::Init(std::move(o));
    Input::Reset();
  }
  void TearDown() override {
    Input::Reset();
    Runtime::Shutdown();
  }
  template <class T>
  static int Count() {
    int n = 0;
    for (T* t : engine::FindObjectsOfType<T>()) n += t != nullptr;
    return n;
  }
};

TEST_F(LevelContentTest, TheParkingBarHasAnIconForEveryParkTypeAndFills) {
  GameObject* bar = engine::Instantiate(engine::Resources::LoadTemplate("ParkInfo"));
  auto* info = bar->GetComponent<ParkInfo>();
  ASSERT_NE(info, nullptr);
  Runtime::Step();
  // Walks the enum by value from 0 to HospitalInfo, so it counts on gapless values; a type placed
  // after HospitalInfo would not be visited.
  for (int t = 0; t <= static_cast<int>(ParkInfo::ParkType::HospitalInfo); ++t) {
    const auto type = static_cast<ParkInfo::ParkType>(t);
    EXPECT_GE(info->GetTypeIndex(type), 0) << t;
    engine::LogCapture cap;
    info->SetType(type);
    EXPECT_EQ(info->targetParkType, type);
    EXPECT_EQ(cap.Count(engine::LogType::Error), 0) << t;
    int shown = 0;
    for (auto& img : info->parkTypeImages) shown += img->gameObject()->activeSelf();
    // One bar serves all rounds, so a count of 1 also shows that SetType() hid the icon of the
    // type before.
    EXPECT_EQ(shown, 1) << t;
  }
  // Hidden first, so that SetBar() has to bring the bar back: shown, at full scale and filled to
  // 0.4, with no frame run in between.
  info->Hide();
  info->SetBar(0.4f);
  EXPECT_TRUE(info->inShowState);
  EXPECT_FLOAT_EQ(info->processImage->fillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(info->root->localScale().x, 1.0f);
}

TEST_F(LevelContentTest, AStreetCanKeepsOneLoadOfThreeWithItsLidOpen) {
  std::set<std::string> seen;
  for (int i = 0; i < 12; ++i) {
    GameObject* can = engine::Instantiate(engine::Resources::LoadTemplate("Props/TrashcanBarrier"));
    auto* barrier = can->GetComponent<TrashcanBarrier>();
    ASSERT_NE(barrier, nullptr);
    const glm::vec3 open = barrier->openCanCapRotation;
    Runtime::Step();
    Runtime::Step();  // the destroys take effect
    int loads = 0;
    for (const char* n : {"Paper", "Bag", "Scrap"})
      if (engine::Transform* t = can->transform()->Find(n)) {
        ++loads;
        EXPECT_TRUE(t->gameObject()->activeSelf());
        seen.insert(n);
      }
    // Exactly one of the three named children may be left; the other two are destroyed, not just
    // hidden, so Find() no longer returns them.
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(barrier->trashes.empty());
    engine::Transform* ref = GameObject::Create("OpenLid")->transform();
    ref->localEulerAngles(open);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(barrier->canCap->localRotation(), ref->localRotation())), 1.0f, 1e-4f);
  }
  // No seed is set here. If the loads are equally likely, 12 cans all keep the same one with a
  // chance of 3 / 3^12, about 1 in 177,000.
  EXPECT_GT(seen.size(), 1u);  // drawn, not always the same
}

TEST_F(LevelContentTest, TheClosingViewShowsItsCameraForFiveSecondsThenGivesTheViewBackAndGoesOn) {
  GameObject* mainCam = GameObject::Create("Main Camera");
  mainCam->tag("MainCamera");
  mainCam->AddComponent<engine::Camera>();
  GameObject* steps = GameObject::Create("Steps");
  GameObject* closing = engine::Instantiate(engine::Resources::LoadTemplate("Level/Steps/FinishAnimation"));
  // The closing step and the win step become siblings in this order, and the win step is expected
  // to start when the closing one completes.
  closing->transform()->SetParent(steps->transform(), false);
  GameObject* win = engine::Instantiate(engine::Resources::LoadTemplate("Level/Steps/Success"));
  win->transform()->SetParent(steps->transform(), false);
  auto* node = closing->GetComponent<FinishAnimatioonNode>();
  ASSERT_NE(node, nullptr);
  Runtime::Step();
  ASSERT_TRUE(node->camera);
  EXPECT_FALSE(node->camera->activeSelf());
  node->MissionStart();
  EXPECT_FALSE(mainCam->activeSelf());
  EXPECT_TRUE(node->camera->activeSelf());
  EXPECT_EQ(engine::Camera::main()->gameObject(), node->camera.get());
  // 4.5 s and then 5.5 s in total bracket the five seconds with half a second to spare on each
  // side.
  Runtime::RunSeconds(4.5);
  EXPECT_FALSE(node->isCompleteted());
  Runtime::RunSeconds(1.0);
  EXPECT_TRUE(node->isCompleteted());
  EXPECT_TRUE(mainCam->activeSelf());
  EXPECT_FALSE(node->camera->activeSelf());
  // Compared with >= because the win step may already have moved past Running by the time the 5.5
  // s are over.
  EXPECT_GE(static_cast<int>(win->GetComponent<MissionNode>()->missionState),
            static_cast<int>(MissionNode::MissionState::Running));  // the win step has started
}

TEST_F(LevelContentTest, FreeRunContentShowsTenCheckpointsAndFillsTheStreetsWithCans) {
  ModeInfo::GetSington()->IsInFreeMode(true);
  GameObject* tmpl = engine::Resources::LoadTemplate("Level/FreeMode");
  ASSERT_NE(tmpl, nullptr);
  GameObject* content = engine::Instantiate(tmpl);
  Runtime::Step();
  Runtime::Step();
  auto* pool = content->GetComponentInChildren<FreeModeRandomPoint>();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->usingPoins.size(), 10u);
  EXPECT_GE(pool->points.size(), 10u);  // enough for every top-up
  int shown = 0;
  // A used point counts only if it is switched on and carries its reward component, so 10 means
  // every used point is complete.
  for (auto& p : pool->usingPoins) shown += p->activeSelf() && p->GetComponent<GuideNodeReward>() != nullptr;
  EXPECT_EQ(shown, 10);
  EXPECT_GT(Count<TrashcanBarrier>(), 0);
  // Its start step is built from the layout (it places the truck in the play scene).
  EXPECT_EQ(content->GetComponentsInChildren<MissionNode>().size(), 1u);
}

TEST_F(LevelContentTest, TheTitlesHelpButtonOpensHelpWhoseButtonsLeadBackToTheTitleAndToTheGarage) {
  auto active = [] { return engine::SceneManager::GetActiveScene()->name(); };
  // Invokes the button's callback directly, without pointer input. ASSERT_NE leaves only this
  // lambda, so after a missing button the test goes on to the RunUntil() that follows.
  auto click = [](const char* path) {
    GameObject* g = GameObject::Find(path);
    ASSERT_NE(g, nullptr) << path;
    g->GetComponent<engine::ui::Button>()->onClick.Invoke();
  };
  engine::LogCapture quiet;
  engine::SceneManager::LoadScene("Cover");
  Runtime::RunSeconds(1.0);  // the fade-in ends
  click("Canvas/HelpButton");
  ASSERT_TRUE(Runtime::RunUntil([&] { return active() == "Help"; }, 600));
  Runtime::RunSeconds(1.0);  // the fade-in ends
  click("Canvas/BackButton");
  ASSERT_TRUE(Runtime::RunUntil([&] { return active() == "Cover"; }, 600));
  Runtime::RunSeconds(1.0);  // the fade-in ends
  // Each help button leaves the scene, so Help is opened a second time to try the other one.
  click("Canvas/HelpButton");
  ASSERT_TRUE(Runtime::RunUntil([&] { return active() == "Help"; }, 600));
  Runtime::RunSeconds(1.0);  // the fade-in ends
  click("Canvas/GarageButton");
  EXPECT_TRUE(Runtime::RunUntil([&] { return active() == "Garage"; }, 1200));
}

}  // namespace
