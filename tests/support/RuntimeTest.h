#pragma once
// The fixture of the tests that need just a headless runtime: no build list,
// no console output; shut down after each test.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace testsupport {

struct RuntimeTest : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
  }
  void TearDown() override { engine::Runtime::Shutdown(); }
};

}  // namespace testsupport
