#pragma once
// Shared fixture of the UI framework tests: a headless runtime on a 10 ms
// clock, helpers that build tweened rectangles, and a receiver that counts
// the interface sound messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

// Counts "VUNOUIShow" and "VUNOUIHide" sent to its object.
class UiSoundProbe : public engine::Behaviour {
  KELVOR_TYPE(UiSoundProbe, engine::Behaviour)
 public:
  int shows = 0;
  int hides = 0;
  void VUNOUIShow() { ++shows; }
  void VUNOUIHide() { ++hides; }
};

namespace uitweentest {

struct Fixture : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.clock = std::make_unique<engine::FixedClock>(0.01);
    engine::Runtime::Init(std::move(o));
  }
  void TearDown() override {
    engine::Time::timeScale(1.0f);
    engine::Tweens::Clear();
    engine::Runtime::Shutdown();
  }
  static engine::GameObject* Rect(const std::string& name) { return engine::GameObject::Create(name, nullptr, true); }
  static double Now() { return engine::Time::unscaledTimeAsDouble(); }
};

}  // namespace uitweentest
