#pragma once
// The headless runtime for the development tool tests: authoring mode by
// default, as the tools run by hand; Play() switches to play mode.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "support/RuntimeTest.h"

struct DevToolTest : testsupport::RuntimeTest {
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Step();
  }
  static void Press(engine::KeyCode key) {
    engine::Input::PressKey(key);
    engine::Runtime::Step();
    engine::Input::ReleaseKey(key);
    engine::Runtime::Step();
  }
  static engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr, bool rect = false) {
    auto* g = engine::GameObject::Create(name, nullptr, rect);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    return g;
  }
};
