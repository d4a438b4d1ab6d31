// The generated city: the committed scene is what the generator makes from
// the committed description; faulty descriptions are refused with the file,
// field and reason and write nothing; the scene loads without an error, its
// network checks out (its straight lanes thinned to their ends), its surfaces
// carry a truck, and a route runs across it between two can spots.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "roads/RoadLayers.h"
#include "roads/TrafficNavigation.h"
#include "support/TestSupport.h"
#include "tools/worldgen/CityGenerator.h"

namespace {

namespace fs = std::filesystem;
const std::string kDescription = std::string(KELVOR_ASSET_DIR) + "/world/city.json";

TEST(CityGeneratorTest, TheCommittedSceneIsWhatTheGeneratorMakes) {
  engine::Debug::SetConsole(false);
  testsupport::TempDir tmp;
  std::vector<std::string> errors;
  ASSERT_TRUE(CityGenerator::Generate(kDescription, tmp.path(), errors)) << (errors.empty() ? "" : errors.front());
  for (const char* scene : {"scenes/scene1.json", "scenes/CityScene.json", "sprites/Map/CityMap.png",
                            "sprites/Map/Arrow.png", "sprites/Map/Can.png", "sprites/Map/CanOff.png", "sprites/Map/Dot.png"}) {
    std::string made = testsupport::ReadFile(tmp / scene);
    std::string committed = testsupport::ReadFile(fs::path(KELVOR_ASSET_DIR) / scene);
    ASSERT_FALSE(made.empty()) << scene;
    EXPECT_TRUE(made == committed) << "assets/" << scene << " is out of date: run `make world` and commit it";
  }
}

TEST(CityGeneratorTest, AFaultyDescriptionIsRefusedAndNothingIsWritten) {
  engine::Debug::SetConsole(false);
  std::string good = testsupport::ReadFile(kDescription);
  struct Case {
    std::string from, to, want;
  } cases[] = {
      {"\"columns\": 6", "\"columns\": 1", "grid.columns: must lie in 2 .. 16"},
      {"\"spacing\": 120", "\"spacing\": \"far\"", "grid.spacing: not a number"},
      {"\"cross\": [300, 60]", "\"cross\": [310, 60]", "landmarks.station.cross: is not a crossing of the grid"},
      {"\"direction\": [-1, 1]", "\"direction\": [0, 0]", "landmarks.landfill.direction: must not be the zero vector"},
      {"\"Station/LandFill\"", "\"Station/Nowhere\"", "the template \"Station/Nowhere\" does not exist"},
      {"\"scene\": \"scene1\"", "\"scene\": \"../x\"", "scene: must be a plain scene name"},
      {"{", "[", "malformed JSON"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir tmp;
    std::string text = good;
    size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    testsupport::WriteFile(tmp / "city.json", text);
    std::vector<std::string> errors;
    EXPECT_FALSE(CityGenerator::Generate((tmp / "city.json").string(), tmp.path(), errors));
    std::string all;
    for (auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find(c.want), std::string::npos) << all;
    EXPECT_NE(all.find("city.json"), std::string::npos) << all;
    EXPECT_FALSE(fs::exists(tmp / "scenes")) << c.want;
  }
}

struct CitySceneTest : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::Runtime::Init({});
  }
  void TearDown() override { engine::Runtime::Shutdown(); }
};

TEST_F(CitySceneTest, TheCityLoadsChecksOutAndCarriesARouteBetweenCanSpots) {
  engine::LogCapture log;
  engine::SceneManager::LoadScene("scene1", engine::LoadSceneMode::Additive);
  engine::Runtime::Step();
  engine::Runtime::Step();
  for (const auto& e : log.Messages(engine::LogType::Error)) ADD_FAILURE() << e;
  TrafficNavigation* nav = TrafficNavigation::GetInstance();
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->crossList.size(), 38u);
  EXPECT_EQ(nav->crossPathList.size(), 38u * 38u);
  for (auto& c : nav->crossList) EXPECT_FALSE(c->CheckDirectionsError());
  // Every can spot has its parking zone; there are about a hundred.
  engine::GameObject* spots = engine::GameObject::Find("City/CanSpots");
  ASSERT_NE(spots, nullptr);
  EXPECT_GE(spots->transform()->childCount(), 100);
  // The road surfaces were made at start and are solid from above.
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({-240, 5, -63.5f}, {0, -1, 0}, hit, 10.0f, engine::Physics::DefaultRaycastLayers,
                                       engine::QueryTriggerInteraction::Ignore));  // past the traffic's spawn points
  EXPECT_EQ(hit.gameObject()->layer(), RoadLayers::Ground);
  EXPECT_NEAR(hit.point.y, 0.05f, 1e-3f);
  EXPECT_EQ(hit.gameObject()->name().rfind("Road_", 0), 0u);
  // A body dropped onto a street, a crossing and a pavement comes to rest on it.
  struct Drop {
    glm::vec3 at;
    float top;
  } drops[] = {{{-240, 2, -63.5f}, 0.05f}, {{-180, 2, -180}, 0.05f}, {{-240, 2, -67.5f}, 0.15f}};
  std::vector<engine::GameObject*> boxes;
  for (const Drop& d : drops) {
    auto* g = engine::GameObject::Create("Crate");
    g->transform()->position(d.at);
    g->AddComponent<engine::BoxCollider>()->size({1, 1, 1});
    g->AddComponent<engine::Rigidbody>()->mass(100.0f);
    boxes.push_back(g);
  }
  engine::Runtime::RunSeconds(2.0);
  for (size_t i = 0; i < boxes.size(); ++i)
    EXPECT_NEAR(boxes[i]->transform()->position().y, drops[i].top + 0.5f, 0.03f) << i;
  // A route from the first can spot to the last, across the city.
  engine::Transform* from = spots->transform()->GetChild(0);
  engine::Transform* to = spots->transform()->GetChild(spots->transform()->childCount() - 1);
  TrafficNavigationPath* n = nav->AddNavigation(from, to, NavigationOption::Map);
  ASSERT_NE(n, nullptr);
  const auto& pts = n->crossPath->worldPathPoints;
  ASSERT_GE(pts.size(), 10u);
  float straight = glm::length(glm::vec2(to->position().x - from->position().x, to->position().z - from->position().z));
  float len = n->crossPath->GetWorldPathLength(false);
  EXPECT_GT(len, straight);
  EXPECT_LT(len, straight * 1.6f);
  // The lanes are straight: thinned to their two ends, so the route has one
  // leg per lane instead of one every few metres.
  for (auto& r : nav->trafficRoads) EXPECT_EQ(r->ControlPointCount(), 2) << r->gameObject()->name();
  EXPECT_LE(pts.size(), 40u);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
