#pragma once
// A headless world with a small street grid built in code: crossings A B C in
// a row along +x and D E F 120 m north of them, each street carrying one lane
// each way 3.5 m right of its centre line (right of +x is -z), control points about every 20 m.
//
//   D ---- E ---- F        z 120
//   |      |      |
//   A ---- B ---- C        z 0
//   x 0    x 120  x 240
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "roads/RoadNetworkBuilder.h"
#include "roads/TrafficCrossPathTable.h"
#include "roads/TrafficNavigation.h"

struct RoadsTest : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
    crossRoot = engine::GameObject::Create("Crosses")->transform();
    roadRoot = engine::GameObject::Create("Roads")->transform();
    builder = std::make_unique<RoadNetworkBuilder>(crossRoot, roadRoot);
  }
  void TearDown() override {
    builder.reset();
    engine::Runtime::Shutdown();
  }

  // The lane from p to q, 3.5 m right of the street's centre line, starting
  // and ending 10 m from the crossings.
  engine::Spline* Lane(const std::string& p, const std::string& q) {
    TrafficCross* a = cross[p];
    TrafficCross* b = cross[q];
    glm::vec3 pa = a->transform()->position(), pb = b->transform()->position();
    glm::vec3 d = glm::normalize(pb - pa);
    glm::vec3 right(d.z, 0.0f, -d.x);
    auto* s = builder->AddLane(a, b, RoadNetworkBuilder::Straight(pa + d * 10.0f + right * 3.5f,
                                                                  pb - d * 10.0f + right * 3.5f, 20.0f));
    lane[p + q] = s;
    return s;
  }
  void Street(const std::string& p, const std::string& q) {
    Lane(p, q);
    Lane(q, p);
  }
  // Builds the grid (authoring mode) and prepares every crossing.
  void BuildGrid() {
    engine::Application::isPlaying(false);
    const std::pair<const char*, glm::vec3> at[] = {{"A", {0, 0, 0}},   {"B", {120, 0, 0}}, {"C", {240, 0, 0}},
                                                    {"D", {0, 0, 120}}, {"E", {120, 0, 120}}, {"F", {240, 0, 120}}};
    for (auto& [n, p] : at) cross[n] = builder->AddCross(n, p);
    for (auto [p, q] : {std::pair{"A", "B"}, {"B", "C"}, {"D", "E"}, {"E", "F"}, {"A", "D"}, {"B", "E"}, {"C", "F"}})
      Street(p, q);
    Prepare();
  }
  void Prepare() {
    engine::Application::isPlaying(false);
    builder->Finish();
    for (TrafficCross* c : builder->crosses()) c->InitTrafficCross();
    engine::Application::isPlaying(true);
  }

  // The route finder over the built network: set up, numbered and with its
  // crossing path table, as the world generator prepares it.
  TrafficNavigation* Navigation() {
    engine::Application::isPlaying(false);
    auto* g = engine::GameObject::Create("TrafficNavigation");
    nav = g->AddComponent<TrafficNavigation>();
    nav->roadParent = roadRoot;
    nav->crossParent = crossRoot;
    nav->GetRoadsAndCross();
    nav->InitTraffic();
    TrafficCrossPathTable::Build(*nav);
    engine::Application::isPlaying(true);
    return nav;
  }
  // An object to navigate from or to.
  static engine::Transform* Marker(const std::string& name, const glm::vec3& at) {
    auto* g = engine::GameObject::Create(name);
    g->transform()->position(at);
    return g->transform();
  }

  TrafficNavigation* nav = nullptr;
  engine::Transform* crossRoot = nullptr;
  engine::Transform* roadRoot = nullptr;
  std::unique_ptr<RoadNetworkBuilder> builder;
  std::map<std::string, TrafficCross*> cross;
  std::map<std::string, engine::Spline*> lane;
};
