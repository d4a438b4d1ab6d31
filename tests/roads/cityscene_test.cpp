// The additive city scene and its props: loaded once however many scenes ask
// (with or without delay), a failed load asked for again; the props' colour
// loops, the lamp light that follows its lamp's visibility, the delayed
// removal.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "roads/CityProps.h"
#include "roads/CityScene.h"
#include "support/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Runtime;

struct CitySceneLoadTest : ::testing::Test {
  testsupport::TempDir assets;
  // Init with a folder of its own sets the process's asset root: put the shipped one back after.
  const std::filesystem::path shippedRoot = engine::Assets::Root();
  // The shipped assets, or a folder whose "CityScene" is broken (no CityScene in it).
  void Init(bool shipped) {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    if (!shipped) {
      testsupport::WriteFile(assets / "build.json", R"({"scenes": ["Main", "CityScene"]})");
      testsupport::WriteFile(assets / "scenes/Main.json", R"({"objects": [{"id": "a", "name": "A"}]})");
      testsupport::WriteFile(assets / "scenes/CityScene.json", R"({"objects": [{"id": "a", "name": "Broken",)");
      o.assetRoot = assets.path();
    }
    Runtime::Init(std::move(o));
    if (!shipped) engine::SceneManager::LoadScene("Main");
  }
  void TearDown() override {
    Runtime::Shutdown();
    engine::Assets::SetRoot(shippedRoot);
  }
  static int Loads(const engine::LogCapture& log) {
    int n = 0;
    for (auto& m : log.Messages(engine::LogType::Log)) n += m.rfind("Load City Scene Addition", 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_F(CitySceneLoadTest, TwoScenesAskingLoadTheCityOnce) {
  Init(true);
  engine::LogCapture log;
  GameObject::Create("First")->AddComponent<CitySceneAutoLoad>();
  Runtime::Step();
  EXPECT_FALSE(CityScene::hasLoad());  // the default waits 2 s of real time
  Runtime::RunSeconds(2.1);
  EXPECT_EQ(Loads(log), 1);
  EXPECT_TRUE(log.Contains("Load City Scene Addition2"));  // followed by the game time
  auto* second = GameObject::Create("Second")->AddComponent<CitySceneAutoLoad>();
  second->delayTime = 0.0f;
  Runtime::RunSeconds(0.5);
  EXPECT_EQ(Loads(log), 1);
  ASSERT_NE(engine::SceneManager::GetSceneByName("CityScene"), nullptr);
  // The city's objects outlive a scene change.
  CityScene* city = engine::FindObjectOfType<CityScene>();
  ASSERT_NE(city, nullptr);
  engine::Ref<GameObject> root(city->gameObject());
  engine::SceneManager::LoadScene("Loading");
  Runtime::Step();
  Runtime::Step();
  EXPECT_TRUE(root);
  EXPECT_EQ(Loads(log), 1);
  for (auto& e : log.Messages(engine::LogType::Error)) ADD_FAILURE() << e;
}

TEST_F(CitySceneLoadTest, WithoutDelayTheRequestIsAtStartAndAFailedLoadIsRetried) {
  Init(false);
  Runtime::Step();
  engine::LogCapture log;
  auto* a = GameObject::Create("A")->AddComponent<CitySceneAutoLoad>();
  a->delayTime = 0.0f;
  Runtime::Step();
  EXPECT_EQ(Loads(log), 1);  // in the frame of the start
  Runtime::Step();
  EXPECT_FALSE(CityScene::hasLoad());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "it is asked for again later"));
  a->LoadCitySceneWithoutDelay();
  EXPECT_EQ(Loads(log), 2);
}

struct PropsTest : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
  }
  void TearDown() override { Runtime::Shutdown(); }
  // A prop with a renderer sharing one material.
  GameObject* Prop(engine::Material* shared) {
    auto* g = GameObject::Create("Prop");
    g->AddComponent<engine::MeshFilter>();
    g->AddComponent<engine::MeshRenderer>()->material = shared;
    return g;
  }
};

// Within a frame's change of the loops (their steps are 0.3 to 0.8 s).
bool Near(const glm::vec4& a, const glm::vec4& b) { return glm::length(a - b) < 0.06f; }

TEST_F(PropsTest, TheColourLoopsRunTheirSequences) {
  auto* shared = GameObject::Create("Shared")->AddComponent<engine::Material>();
  shared->color = {1, 1, 1, 1};
  auto* door = Prop(shared)->AddComponent<ColorDoor>();
  auto* sign = Prop(shared)->AddComponent<Pai>();
  auto* lightObject = GameObject::Create("Disco");
  auto* light = lightObject->AddComponent<engine::Light>();
  lightObject->AddComponent<LightChange>();
  Runtime::Step();
  // Each prop colours its own copy; the shared material stays.
  EXPECT_NE(door->mat.get(), shared);
  const glm::vec4 d1{0.5f, 0, 0, 0.5f}, d2{0, 0.5f, 0, 0.5f};
  struct Check {
    double at;
    bool door;  // the door's colour is checked (at the ends of its steps)
    glm::vec4 doorColor, light;
  } checks[] = {
      {0.3, true, d1, {1, 0.4f, 0.4f, 1}},   // 0.3 of the light's 0.5 s from white to red
      {0.6, true, d2, {0.8f, 0.2f, 0, 1}},   // the door's second step; the light on to green
      {1.2, true, d1, {0, 0.6f, 0.4f, 1}},   // the door starts over; the light on to blue
      {1.5, true, d2, {0, 0, 1, 1}},
      {2.0, false, {}, {0, 1, 0, 1}},        // the light comes back: blue, green, red
      {2.5, false, {}, {1, 0, 0, 1}},
  };
  double now = 0.0;
  for (const Check& c : checks) {
    Runtime::RunSeconds(c.at - now);
    now = c.at;
    if (c.door) EXPECT_TRUE(Near(door->mat->color, c.doorColor)) << c.at;
    glm::vec4 lc(light->color.r, light->color.g, light->color.b, light->color.a);
    EXPECT_TRUE(Near(lc, c.light)) << c.at << " " << lc.r << " " << lc.g << " " << lc.b;
  }
  EXPECT_EQ(shared->color, glm::vec4(1, 1, 1, 1));
  // The sign pulses back and forth over 0.8 s.
  engine::Material* s = sign->mat.get();
  Runtime::RunSeconds(3.2 - now);  // four passes: back at the start
  EXPECT_TRUE(Near(s->color, {1, 1, 1, 1}));
  Runtime::RunSeconds(0.8);
  EXPECT_TRUE(Near(s->color, {0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(PropsTest, ALampLightsOnlyWhileItIsDrawn) {
  auto* lampObject = Prop(nullptr);
  auto* pool = GameObject::Create("LampLight");
  auto* light = pool->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  auto* cull = lampObject->AddComponent<LampCull>();
  cull->light = light;
  Runtime::Step();
  EXPECT_FALSE(light->enabled());
  auto* renderer = lampObject->GetComponent<engine::MeshRenderer>();
  auto drawn = [&](bool visible, int frame) {
    if (visible) renderer->internalMarkVisible(frame);
    engine::MeshRenderer::internalFrameRendered(frame);
    Runtime::Step();
  };
  drawn(true, 100);
  EXPECT_TRUE(light->enabled());
  drawn(true, 101);
  EXPECT_TRUE(light->enabled());
  drawn(false, 103);  // culled (past its distance or off screen)
  EXPECT_FALSE(light->enabled());
}

TEST_F(PropsTest, ADelayedRemovalTakesTenSeconds) {
  auto* g = GameObject::Create("Puff");
  g->AddComponent<DelayDistroy>();
  engine::Ref<GameObject> ref(g);
  Runtime::RunSeconds(9.9);
  EXPECT_TRUE(ref);
  Runtime::RunSeconds(0.2);
  EXPECT_FALSE(ref);
}

}  // namespace
