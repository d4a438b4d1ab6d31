#pragma once
// Shared fixture of the UI tests: a headless runtime with a 1920x1080
// screen, an event system, and helpers that build rectangles on a canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/ObjectData.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"

namespace uitest {

struct UiFixture : ::testing::Test {
  engine::ui::EventSystem* events = nullptr;

  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Customize(o);
    engine::Runtime::Init(std::move(o));
    engine::Screen::Reset();
    events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
    engine::Screen::Reset();
  }
  virtual void Customize(engine::RuntimeOptions&) {}

  // A screen-space canvas covering the screen.
  static engine::ui::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto* go = engine::GameObject::Create(name, nullptr, true);
    auto* c = go->AddComponent<engine::ui::Canvas>();
    c->sortingOrder = sortingOrder;
    c->Fit();
    return c;
  }
  // A rectangle with bottom-left corner at (x, y) of its parent (anchored
  // bottom-left), of size w x h.
  static engine::GameObject* MakeRect(engine::Transform* parent, const std::string& name, float x, float y, float w,
                                      float h) {
    auto* go = engine::GameObject::Create(name, nullptr, true);
    go->transform()->SetParent(parent, false);
    auto* rt = go->rectTransform();
    rt->anchorMin({0, 0});
    rt->anchorMax({0, 0});
    rt->pivot({0, 0});
    rt->sizeDelta({w, h});
    rt->anchoredPosition({x, y});
    return go;
  }
  static engine::GameObject* MakeImage(engine::Transform* parent, const std::string& name, float x, float y, float w,
                                       float h) {
    auto* go = MakeRect(parent, name, x, y, w, h);
    go->AddComponent<engine::ui::Image>();
    return go;
  }

  void Tap(glm::vec2 p, int id = 0) {
    events->ProcessPointer(id, p, engine::ui::PointerPhase::Down);
    events->ProcessPointer(id, p, engine::ui::PointerPhase::Up);
  }

  static std::vector<engine::GameObject*> Build(const std::string& json) {
    engine::BuildOptions b;
    b.file = "test-scene";
    return engine::BuildObjects(engine::Json::parse(json), b);
  }
};

}  // namespace uitest
