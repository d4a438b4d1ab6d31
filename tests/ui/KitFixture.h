/*
 * Brings the runtime up before each test and down after it, so the helpers work only between SetUp
 * and TearDown. Rect hangs a new object under the given parent, or under the canvas if there is
 * none, and Img and Txt add their component to what it returns. Frames moves the fixed clock on,
 * so timing does not depend on the machine.
 */
#pragma once
// Shared fixture of the interface-kit tests: a headless runtime on a 10 ms
// clock with a 1920x1080 screen, an event system and a canvas, and helpers
// that make rectangles, images, texts and sprites.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"

namespace kittest {

struct Fixture : ::testing::Test {
  engine::ui::EventSystem* events = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  // Owns what Spr hands out. Growth moves the owning pointers and not the sprites, so earlier
  // results stay valid until the fixture itself is destroyed, after TearDown.
  std::vector<std::unique_ptr<engine::ui::Sprite>> sprites;

  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.clock = std::make_unique<engine::FixedClock>(0.01);
    engine::Runtime::Init(std::move(o));
    engine::Screen::Reset();
    events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    auto* go = engine::GameObject::Create("Canvas", nullptr, true);
    canvas = go->AddComponent<engine::ui::Canvas>();
    canvas->Fit();
  }
  void TearDown() override {
    // The time scale is static, so a value set by one test is put back before the next.
    engine::Time::timeScale(1.0f);
    engine::Tweens::Clear();
    engine::Runtime::Shutdown();
    engine::Screen::Reset();
  }
  engine::GameObject* Rect(const std::string& name, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(name, nullptr, true);
    go->transform()->SetParent(parent ? parent : canvas->transform(), false);
    return go;
  }
  engine::ui::Image* Img(const std::string& name, engine::Transform* parent = nullptr) {
    return Rect(name, parent)->AddComponent<engine::ui::Image>();
  }
  engine::ui::Text* Txt(const std::string& name, engine::Transform* parent = nullptr) {
    return Rect(name, parent)->AddComponent<engine::ui::Text>();
  }
  engine::ui::Sprite* Spr(const std::string& name, float w = 10, float h = 10) {
    sprites.push_back(engine::ui::Sprite::Create(name, {w, h}));
    return sprites.back().get();
  }
  static void Frames(int n) { engine::Runtime::RunFrames(n); }
  // Gives a dash for a null image or one without a sprite, so tests can compare names without
  // testing pointers first.
  static std::string Name(const engine::ui::Image* i) { return i && i->sprite ? i->sprite->name() : "-"; }
};

}  // namespace kittest
