#pragma once
// Shared fixture of the window stack, dialog and panel tests: a headless
// runtime on a 10 ms clock with the game's assets, a screen canvas tagged
// "Parent" with the popup layer "FWindow", an event system fed by the input
// (so scripted taps reach the buttons) and the scene's window stack.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputPointerSource.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "ui/Widget/WidgetManager.h"

namespace widgettest {

struct Fixture : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.clock = std::make_unique<engine::FixedClock>(0.01);
    engine::Runtime::Init(std::move(o));
    engine::Screen::Reset();
    engine::Input::Reset();
    engine::InputPointerSource::Install();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    canvas = engine::GameObject::Create("Canvas", nullptr, true);
    canvas->tag("Parent");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
    scaler->uiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920.0f, 1080.0f};
    scaler->matchWidthOrHeight = 0.5f;
    fwindow = Stretched("FWindow", canvas);
    stack = engine::GameObject::Create("WidgetManager")->AddComponent<Tavrin::Widget::WidgetManager>();
    engine::Runtime::Step();
  }
  void TearDown() override {
    engine::InputScript::Clear();
    engine::Time::timeScale(1.0f);
    engine::Tweens::Clear();
    engine::Runtime::Shutdown();
    engine::Screen::Reset();
  }
  static engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent) {
    auto* go = engine::GameObject::Create(name, nullptr, true);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->rectTransform();
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->sizeDelta({0, 0});
    return go;
  }
  static void Seconds(double s) { engine::Runtime::RunSeconds(s); }

  engine::GameObject* canvas = nullptr;
  engine::GameObject* fwindow = nullptr;
  Tavrin::Widget::WidgetManager* stack = nullptr;
};

}  // namespace widgettest
