#pragma once
// Draws offscreen (SDL's offscreen driver on Mesa's software EGL) at a small
// size. When no GL context can be made at all, the test is skipped with the
// reason.
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "engine/runtime/Runtime.h"

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;
  bool loadBuildList_ = false;  // true: the game's scenes from assets/build.json

  void SetUp() override {
    if (!std::getenv("KELVOR_TEST_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Tests run side by side: a few rasteriser threads each are plenty at this size.
    setenv("LP_NUM_THREADS", "2", 0);
    engine::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    engine::LogCapture cap;
    if (!engine::Window::Open(o)) {
      auto lines = cap.Messages(engine::LogType::Error);
      GTEST_SKIP() << "no GL context can be made here: " << (lines.empty() ? "" : lines.back());
    }
    engine::RuntimeOptions ro;
    ro.headless = false;
    ro.clock = std::make_unique<engine::FixedClock>();
    ro.loadBuildList = loadBuildList_;
    engine::Runtime::Init(std::move(ro));
    engine::RenderSettings::current().shadowMapSize = 512;
    ASSERT_TRUE(engine::Graphics::Attach());
  }

  void TearDown() override {
    if (!engine::Window::isOpen()) return;
    engine::Runtime::Shutdown();
    engine::Graphics::Detach();
    engine::Window::Close();
  }

  static engine::Material* MakeMaterial(const char* name, glm::vec4 color) {
    auto* go = engine::GameObject::Create(name);
    auto* m = go->AddComponent<engine::Material>();
    m->color = color;
    return m;
  }

  static engine::GameObject* MakeBox(const char* name, glm::vec3 pos, glm::vec3 size, engine::Material* m) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->position(pos);
    go->AddComponent<engine::MeshFilter>()->sharedMesh(engine::Primitives::Box(size));
    go->AddComponent<engine::MeshRenderer>()->material = m;
    return go;
  }

  static engine::Camera* MakeCamera(glm::vec3 pos, glm::vec3 lookAt) {
    auto* go = engine::GameObject::Create("Main Camera");
    go->tag("MainCamera");
    go->transform()->position(pos);
    go->transform()->LookAt(lookAt);
    return go->AddComponent<engine::Camera>();
  }

  // One frame drawn, then the screen's pixels.
  static engine::Texture2D Frame() {
    engine::Runtime::Step();
    auto img = engine::Graphics::ReadScreen();
    EXPECT_TRUE(img.has_value());
    // KELVOR_TEST_SHOTS=<folder> keeps each test's last frame as a PNG to look at.
    if (const char* dir = std::getenv("KELVOR_TEST_SHOTS"); dir && img) {
      auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      engine::Graphics::SaveScreenshot(std::string(dir) + "/" + info->name() + ".png");
    }
    return img ? std::move(*img) : engine::Texture2D();
  }

  static glm::vec3 Rgb(const engine::Texture2D& t, int x, int y) { return glm::vec3(t.GetPixel(x, y)); }
  static glm::vec3 Rgb(const engine::Texture2D& t, glm::vec3 screen) {
    return Rgb(t, static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
};

