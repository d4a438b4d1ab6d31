#pragma once
// Shared set-up for the physics tests: a headless runtime, scene helpers and a
// behaviour that records the physics callbacks it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace physics_test {

struct Heard {
  std::string kind;   // "TriggerEnter", "CollisionExit", ...
  std::string other;  // the other collider's object name
  engine::Collision collision;
};

// Records every physics callback of its object.
class Recorder : public engine::Behaviour {
 public:
  std::vector<Heard> heard;
  int Count(const std::string& kind) const {
    int n = 0;
    for (auto& h : heard) n += h.kind == kind;
    return n;
  }
  const Heard* First(const std::string& kind) const {
    for (auto& h : heard)
      if (h.kind == kind) return &h;
    return nullptr;
  }
  void OnTriggerEnter(engine::Collider& c) override { heard.push_back({"TriggerEnter", c.gameObject()->name(), {}}); }
  void OnTriggerStay(engine::Collider& c) override { heard.push_back({"TriggerStay", c.gameObject()->name(), {}}); }
  void OnTriggerExit(engine::Collider& c) override { heard.push_back({"TriggerExit", c.gameObject()->name(), {}}); }
  void OnCollisionEnter(const engine::Collision& c) override {
    heard.push_back({"CollisionEnter", c.collider()->gameObject()->name(), c});
  }
  void OnCollisionStay(const engine::Collision& c) override {
    heard.push_back({"CollisionStay", c.collider()->gameObject()->name(), c});
  }
  void OnCollisionExit(const engine::Collision& c) override {
    heard.push_back({"CollisionExit", c.collider()->gameObject()->name(), c});
  }
};

// Counts physics steps (FixedUpdate runs once per step, just before it).
class StepCounter : public engine::Behaviour {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

struct PhysicsTest : ::testing::Test {
  void SetUp() override {
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
    auto* g = engine::GameObject::Create("StepCounter");
    counter = g->AddComponent<StepCounter>();
    engine::Runtime::Step();  // starts the counter
  }
  void TearDown() override { engine::Runtime::Shutdown(); }

  // Runs frames until `n` more physics steps have happened.
  void Steps(int n) {
    int target = counter->steps + n;
    engine::Runtime::RunUntil([&] { return counter->steps >= target; }, n * 4 + 4);
  }

  static engine::GameObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false) {
    auto* g = engine::GameObject::Create(name);
    g->transform()->position(pos);
    auto* c = g->AddComponent<engine::BoxCollider>();
    c->size(size);
    c->isTrigger(trigger);
    return g;
  }
  static engine::GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
  // A dynamic unit box.
  static engine::GameObject* Body(const std::string& name, glm::vec3 pos, bool gravity = true) {
    auto* g = Box(name, pos, {1, 1, 1});
    auto* rb = g->AddComponent<engine::Rigidbody>();
    rb->useGravity(gravity);
    return g;
  }

  StepCounter* counter = nullptr;
};

}  // namespace physics_test
