#pragma once
// Shared set-up for the station, landfill and trash can tests: a headless
// runtime with physics, the templates, a vehicle with a kinematic body and a
// "ParkCube" probe, a play-scene controller that drives it, and a recorder of
// the begin and end of every joint sequence under an object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "machines/GarbageAnimationControl.h"
#include "machines/JointItems/JointItem.h"
#include "machines/JointItems/JointItemSequenceAction.h"
#include "play/CarParkGameRule.h"
#include "support/TestSupport.h"

namespace station_test {

using JointItems::JointItem;
using JointItems::JointItemSequenceAction;

struct StationTest : ::testing::Test {
  testsupport::TempDir dir;
  std::vector<std::string> events;  // "+Name" when a sequence run begins, "-Name" when it ends

  void SetUp() override {
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.dataDir = dir.path();
    o.seed = 7;
    engine::Runtime::Init(std::move(o));
  }
  void TearDown() override { engine::Runtime::Shutdown(); }

  static engine::GameObject* Spawn(const char* path, glm::vec3 position = glm::vec3(0.0f)) {
    engine::LogCapture cap;
    engine::GameObject* t = engine::Resources::LoadTemplate(path);
    EXPECT_TRUE(t) << path;
    if (!t) return nullptr;
    engine::GameObject* g = engine::Instantiate(t);
    EXPECT_EQ(cap.Count(engine::LogType::Error), 0) << path << " loads with errors";
    g->transform()->position(position);
    return g;
  }

  // Records the runs of every sequence under root.
  void Record(engine::GameObject* root) {
    for (auto* s : root->GetComponentsInChildren<JointItemSequenceAction>(true)) {
      std::string name = s->gameObject()->name();
      s->begineEvent.AddListener([this, name] { events.push_back("+" + name); });
      s->finishEvent.AddListener([this, name] { events.push_back("-" + name); });
    }
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (auto& e : events) n += e == event;
    return n;
  }

  // A vehicle far from everything: a kinematic body with a "ParkCube" probe
  // and its machine action queue, made the vehicle under control.
  GarbageAnimationControl* Vehicle(const char* name, NowControlCarType type) {
    vehicle = engine::GameObject::Create(name);
    vehicle->transform()->position({0, 1, -60});
    vehicle->AddComponent<engine::Rigidbody>()->isKinematic(true);
    engine::GameObject* cube = engine::GameObject::Create("ParkCube");
    cube->transform()->SetParent(vehicle->transform(), false);
    auto* box = cube->AddComponent<engine::BoxCollider>();
    box->size({2, 2, 4});
    box->isTrigger(true);
    auto* queue = vehicle->AddComponent<GarbageAnimationControl>();
    // The controller only as the holder of the driven machine: switched off,
    // so that it does not start a mission of its own.
    if (!CarParkGameRule::single)
      engine::GameObject::Create("CarParkGameRule")->AddComponent<CarParkGameRule>()->enabled(false);
    CarParkGameRule::single->garbageAnimationControl = queue;
    CarParkGameRule::single->nowControlType = type;
    return queue;
  }
  void MoveVehicle(glm::vec3 p, int frames = 3) {
    vehicle->transform()->position(p);
    engine::Runtime::RunFrames(frames);
  }

  static JointItem* Item(engine::GameObject* root, const char* path) {
    engine::Transform* t = root->transform()->Find(path);
    EXPECT_TRUE(t) << path;
    return t ? t->gameObject()->GetComponent<JointItem>() : nullptr;
  }
  static JointItemSequenceAction* Sequence(engine::GameObject* root, const char* name) {
    engine::Transform* t = root->transform()->Find(std::string("Sequences/") + name);
    EXPECT_TRUE(t) << name;
    return t ? t->gameObject()->GetComponent<JointItemSequenceAction>() : nullptr;
  }

  engine::GameObject* vehicle = nullptr;
};

}  // namespace station_test
