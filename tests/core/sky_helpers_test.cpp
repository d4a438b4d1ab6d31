// Sky helpers: the reflection cube map's frame interval, its format rule and
// its materials; the turning sky's wrap, its stand-still at time scale 0 and
// the shared material left as found.
#include <gtest/gtest.h>

#include <memory>

#include "core/Helpers/SkyHelpers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

using engine::Runtime;

namespace {

// Runs on a clock of 0.01 s a frame, so 100 frames make one second.
struct Sky : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.clock = std::make_unique<engine::FixedClock>(0.01);
    Runtime::Init(std::move(o));
  }
  void TearDown() override {
    engine::Time::timeScale(1.0f);
    // The function set by the second test returns a material that belongs to this runtime, so it
    // is cleared before the runtime ends.
    SkyBoxRotationControl::sceneSkybox = nullptr;
    Runtime::Shutdown();
  }
  // A material is a component here, so it needs an object to sit on.
  static engine::Material* Mat(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Material>();
  }
};

TEST_F(Sky, CubeMapRendersOnEveryThirtiethFrameIntoItsMaterials) {
  auto* probe = engine::GameObject::Create("Probe")->AddComponent<RenderSkyboxCubemap>();
  probe->renderCamera = engine::GameObject::Create("ProbeCamera")->AddComponent<engine::Camera>();
  probe->renderCamera->fieldOfView = 50.0f;
  auto* water = Mat("Water");
  // Materials and property names go together by index. The empty second place checks that a
  // missing material is passed over while the first still gets the cube map.
  probe->targetMaterials = {water, nullptr};
  probe->targetProprotyNames = {"_Cube", "_Cube"};
  probe->useRealtimeReflection = true;
  std::vector<int> frames;
  for (int i = 0; i < 70; ++i) {
    int before = probe->renderCount;
    Runtime::Step();
    // The frame number is noted whenever the counter has moved, so the list shows when it rendered
    // as well as how often: of 70 frames, 30 and 60.
    if (probe->renderCount != before) frames.push_back(engine::Time::frameCount());
  }
  EXPECT_EQ(frames, (std::vector<int>{30, 60}));
  ASSERT_TRUE(probe->cubemap);
  EXPECT_EQ(probe->cubemap->size(), 128);
  EXPECT_EQ(probe->cubemap->face(5)->width(), 128);
  EXPECT_EQ(water->GetTexture("_Cube"), probe->cubemap.get());
  EXPECT_FLOAT_EQ(probe->renderCamera->fieldOfView, 50.0f);  // the camera gets its settings back
  // Rendering borrows the camera, so its field of view and its target must be as before
  // afterwards.
  EXPECT_EQ(probe->renderCamera->targetTexture, nullptr);

  // Another format: a new cube map unless alwayCreatNew is off.
  Cubemap* first = probe->cubemap.get();
  probe->alwayCreatNew = false;
  probe->targetFormat = TextureFormat::ARGB32;
  // With the switch off the old cube map is kept even though the wanted format differs.
  EXPECT_EQ(probe->RenderCubemap(), first);
  probe->alwayCreatNew = true;
  Cubemap* second = probe->RenderCubemap();
  EXPECT_EQ(second->format(), TextureFormat::ARGB32);
  // The material must follow to the new cube map; otherwise it would still point to the one that
  // was replaced.
  EXPECT_EQ(water->GetTexture("_Cube"), second);
}

TEST_F(Sky, SkyTurnsWrapsAndIsLeftAsFound) {
  auto* sky = Mat("Sky");
  // Starts just below a full turn: one second adds 0.5 degrees, 359.9 + 0.5 = 360.4, which wraps
  // to 0.4.
  sky->SetFloat("_Rotation", 359.9f);
  auto* turn = engine::GameObject::Create("SkyTurn")->AddComponent<SkyBoxRotationControl>();
  turn->skybox = sky;
  Runtime::RunSeconds(1.0);
  EXPECT_NEAR(sky->GetFloat("_Rotation"), 0.4f, 0.01f);
  engine::Time::timeScale(0.0f);
  float still = sky->GetFloat("_Rotation");
  Runtime::RunSeconds(1.0);
  EXPECT_FLOAT_EQ(sky->GetFloat("_Rotation"), still);
  engine::Time::timeScale(1.0f);

  // Switching to the scene's sky gives the first one its rotation back.
  auto* night = Mat("Night");
  // A value that the turning can't produce by chance within this test, so the later check proves
  // that it was put back.
  night->SetFloat("_Rotation", 90.0f);
  SkyBoxRotationControl::sceneSkybox = [night] { return night; };
  // From here the sky to turn comes from the function above instead of the skybox field.
  turn->detectRenderSettingSkybox = true;
  Runtime::RunSeconds(0.5);
  // The value from before the turning started, not the wrapped one at which it stopped.
  EXPECT_FLOAT_EQ(sky->GetFloat("_Rotation"), 359.9f);
  EXPECT_GT(night->GetFloat("_Rotation"), 90.0f);
  engine::Object::Destroy(turn->gameObject());
  // Destroy takes effect in the course of a frame, and the sky gets its rotation back then.
  Runtime::Step();
  EXPECT_FLOAT_EQ(night->GetFloat("_Rotation"), 90.0f);
}

}  // namespace
