// The light scene change draws its picture over the screen through the hook
// the executable installs, fading in, loading the scene, and fading out.
#include <gtest/gtest.h>

#include "core/SceneFlow/ChangeScene.h"
#include "engine/render/RenderFixture.h"
#include "engine/runtime/Scene.h"

// Mesa's own allocations outlive the process under the address sanitizer (see
// tests/engine/render): no leak check for this program.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "detect_leaks=0";
}

namespace {

struct SceneChangeDrawing : RenderTest {
  void SetUp() override {
    loadBuildList_ = true;
    RenderTest::SetUp();
    if (IsSkipped()) return;
    engine::SceneManager::LoadScene("Cover");
    engine::Runtime::Step();
    ChangeScene::drawTexture = [](const engine::ui::Sprite* picture, float x, float y, float w, float h,
                                  const engine::Color& tint, int) {
      engine::Graphics::DrawScreenTexture(picture, x, y, w, h, tint);
    };
  }
  void TearDown() override {
    ChangeScene::drawTexture = nullptr;
    RenderTest::TearDown();
  }
};

TEST_F(SceneChangeDrawing, PictureFadesInOverTheSceneAndOutInTheNextOne) {
  const float skyBefore = Frame().GetPixel(80, 110).r;
  ChangeScene::StartChange("Loading", 5.0f);
  Frame();
  bool brighter = false;
  for (int i = 0; i < 6; ++i) {
    float r = Frame().GetPixel(80, 110).r;
    brighter |= r > skyBefore + 0.2f;
  }
  EXPECT_TRUE(brighter) << "the white picture covers the sky as it fades in";
  ASSERT_TRUE(engine::Runtime::RunUntil([] { return engine::SceneManager::GetActiveScene()->name() == "Loading"; }, 120));
  engine::Runtime::RunUntil([] { return !engine::GameObject::Find("changer"); }, 240);
  EXPECT_FALSE(engine::GameObject::Find("changer"));
  // Faded out: the loading scene's own background shows.
  glm::vec4 c = Frame().GetPixel(5, 5);
  EXPECT_NEAR(c.r, 0.10f, 0.03f);
  EXPECT_NEAR(c.b, 0.16f, 0.03f);
}

}  // namespace
