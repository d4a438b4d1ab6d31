// Demo components: the composite's output size, the orbit camera's limits, a
// click against a drag, the mover at a road's end, and the route demo on the
// shipped city.
#include "DevTestRuntime.h"
#include "engine/media/Texture2D.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Scene.h"
#include "support/TestSupport.h"
#include "tools/dev/Demos.h"

namespace {

using DemoTest = DevToolTest;

// Each axis takes the larger of mask and map: max(256, 64) is 256 and max(128, 512) is 512. The
// expected 256 by 512 is therefore a size that neither file has.
TEST_F(DemoTest, CompositeOutputTakesTheLargestLayerSizes) {
  testsupport::TempDir assets;
  std::filesystem::create_directories(assets / "textures");
  // Writes real PNG files of the given size under textures, so that a layer can find them by bare
  // name once the asset root points at this folder.
  auto write = [&](const char* name, int w, int h) {
    auto png = engine::Texture2D(w, h).EncodeToPNG();
    testsupport::WriteFile(assets / "textures" / (std::string(name) + ".png"), std::string(png.begin(), png.end()));
  };
  write("mask", 256, 128);
  write("map", 64, 512);
  // The asset root is shared by the whole process, so it is kept here and put back on the last
  // line. A return in between would leave the temporary folder as the root for later tests.
  const auto root = engine::Assets::Root();
  engine::Assets::SetRoot(assets.path());
  CompositeMapLayer layer("mask");
  layer.Map = "map";
  EXPECT_EQ(layer.GetDimensions(), glm::ivec2(256, 512));
  CompositeMapLayer off("mask");
  off.Enabled = false;
  // A layer that is off reports 1 by 1 although its mask file is 256 by 128. Being the smallest
  // size, it can't win the maximum over the layers below.
  EXPECT_EQ(off.GetDimensions(), glm::ivec2(1, 1));
  CompositeMap map;
  EXPECT_EQ(map.GetOutputFileDimensions(), glm::ivec2(1, 1));
  // The switched-off layer and the one whose file does not exist must add nothing, so the result
  // is the size of the third layer alone.
  map.Layers = {off, CompositeMapLayer("missing"), layer};
  EXPECT_EQ(map.GetOutputFileDimensions(), glm::ivec2(256, 512));
  engine::LogCapture log;
  EXPECT_FALSE(map.Render());  // headless: no graphics card to draw on
  EXPECT_TRUE(log.Contains("Hidden/CompositeMap: no renderer"));
  engine::Assets::SetRoot(root);
}

TEST_F(DemoTest, OrbitCameraClampsPitchAndWrapsYaw) {
  auto* cam = Make("Orbit")->AddComponent<CameraRotation>();
  cam->X = 359.9f;
  // Yaw goes to 359.9 + 5 * 0.2 = 360.9 and wraps to 0.9. Pitch would turn by 1000 * 0.2 = 200
  // degrees and stops at the limit of 60.
  cam->Drag({5, 1000});  // 0.2 a pixel
  EXPECT_NEAR(cam->X, 0.9f, 1e-3f);
  EXPECT_FLOAT_EQ(cam->Y, 60.0f);
  cam->Scroll(10);
  // Ten notches give 0.99 to the power of -10, about 1.106, so a positive scroll makes the scale
  // grow by a constant factor a notch rather than by a constant amount.
  EXPECT_NEAR(cam->transform()->localScale().x, std::pow(0.99f, -10.0f), 1e-5f);
}

TEST_F(DemoTest, AClickSelectsButADragDoesNot) {
  auto* demo = Make("Demo")->AddComponent<InGameUsageExample>();
  demo->PointerDown();
  demo->PointerUp();
  EXPECT_EQ(demo->NeedSelect, 2);
  // Cleared between the two gestures, so the 1 expected below must come from the drag and can't be
  // left over from the click, which gave 2.
  demo->NeedSelect = 0;
  demo->PointerDown();
  demo->PointerDrag(3.0f);
  demo->PointerUp();
  EXPECT_EQ(demo->NeedSelect, 1);
}

TEST_F(DemoTest, TheMoverStaysAtARoadEndWithoutACrossing) {
  engine::Application::isPlaying(true);
  auto* road = Make("Road")->AddComponent<engine::Spline>();
  road->interpolation = engine::SplineInterpolation::Linear;
  road->Add({{0, 0, 0}, {10, 0, 0}});
  auto* mover = Make("Mover")->AddComponent<SimpleMoveDemo>();
  // At 30 units a second the 10-unit road takes a third of a second, about 20 steps. The other 40
  // of the 60 steps below check that the mover then stays at the end.
  mover->speed = 30;
  Steps(1);
  mover->SetNearstPointToTarget();
  EXPECT_EQ(mover->transform()->position(), glm::vec3(0, 0, 0));
  EXPECT_EQ(mover->targetPoint->ControlPointIndex(), 1);  // reached, so it went on to the next
  Steps(60);
  EXPECT_EQ(mover->transform()->position(), glm::vec3(10, 0, 0));
  EXPECT_EQ(mover->targetPoint->ControlPointIndex(), 1);  // the end: no crossing marker, it stays
}

// This test has no fixture, so it starts the runtime itself and shuts it down on its last line.
TEST(RouteDemoScene, AsksForARouteOnTheCityAfterFiveSeconds) {
  engine::Debug::SetConsole(false);
  engine::RuntimeOptions o;
  engine::Runtime::Init(std::move(o));
  engine::Application::isPlaying(true);
  engine::SceneManager::LoadScene("RouteDemo");
  // 240 steps are four seconds, when there must be no path yet. The 120 steps further down bring
  // the total to six, which leaves a second of margin on each side of the five.
  for (int i = 0; i < 60 * 4; ++i) engine::Runtime::Step();
  auto* demo = engine::FindObjectOfType<TrafficNavigationDemo>();
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->navigationPath, nullptr);
  for (int i = 0; i < 60 * 2; ++i) engine::Runtime::Step();
  EXPECT_NE(demo->navigationPath, nullptr);
  auto* mover = engine::GameObject::Find("Mover0");
  ASSERT_NE(mover, nullptr);
  EXPECT_TRUE(mover->GetComponent<SimpleMoveDemo>()->targetPoint);  // on the city's roads
  engine::Runtime::Shutdown();
}

}  // namespace

namespace {

// The walking character stands on a platform that moves 0.1 a physics step
// and is carried 0.1 a step with it.
TEST_F(DemoTest, TheHeroRidesAMovingPlatform) {
  engine::Application::isPlaying(true);
  auto* platform = Make("Platform");
  // The box is 1 high and centred at -0.5, so its top face lies at y = 0. The height check on the
  // hero relies on that.
  platform->transform()->position({0, -0.5f, 0});
  platform->AddComponent<engine::BoxCollider>()->size({10, 1, 40});
  // Dividing by the physics step turns 0.1 a step into a speed a second, so the distance a step
  // stays 0.1 whatever the step length is.
  platform->AddComponent<MoveCube>()->speed = 0.1f / engine::Time::fixedDeltaTime();
  auto* hero = Make("Hero");
  hero->AddComponent<engine::CharacterController>();
  auto* h = hero->AddComponent<HeroPlayer>();
  engine::LogCapture log;
  // The first 30 steps let the hero settle on the platform. Both start positions are read after
  // that, so the two distances cover the same steps.
  Steps(30);
  EXPECT_TRUE(h->isGround);
  EXPECT_TRUE(log.Contains("DetectGournd"));
  EXPECT_NEAR(hero->transform()->position().y, 0.0f, 0.05f);  // standing on the top face
  const float z0 = hero->transform()->position().z, p0 = platform->transform()->position().z;
  Steps(30);
  const float carried = hero->transform()->position().z - z0, moved = platform->transform()->position().z - p0;
  // Shows that the platform really moved, by more than ten physics steps of 0.1. Without this, a
  // platform and a hero that both stood still would pass the next check.
  EXPECT_GT(moved, 1.0f);
  EXPECT_NEAR(carried, moved, 0.11f);  // at most one step behind
}

TEST_F(DemoTest, TheCharacterControllerStopsShortOfAWall) {
  auto* ground = Make("Ground");
  ground->transform()->position({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->size({20, 1, 20});
  auto* wall = Make("Wall");
  // The wall is 1 deep around z = 3, so its near face is at 2.5, and it stands on the ground from
  // y = 0 to 2.
  wall->transform()->position({0, 1, 3});
  wall->AddComponent<engine::BoxCollider>()->size({4, 2, 1});
  Steps(1);
  auto* c = Make("Walker")->AddComponent<engine::CharacterController>();
  // One call asks for 10 units, which would end far behind the wall, so the controller has to
  // notice what lies along the way and not just at the end point. The small downward part makes it
  // touch the ground as well.
  const auto flags = c->Move({0, -0.1f, 10});
  EXPECT_TRUE(c->isGrounded());
  EXPECT_NEAR(c->transform()->position().z, 2.5f - 0.5f - 0.02f, 1e-3f);  // radius and skin short of the face
  // The whole set of flags is compared, so a further flag would fail the test just as a lacking
  // one would.
  EXPECT_EQ(static_cast<int>(flags), static_cast<int>(engine::CollisionFlags::Sides) | static_cast<int>(engine::CollisionFlags::Below));
}

}  // namespace
