// The route finder on the small grid: routes across it, reuse, the full
// search cadence, ends that move, ends that disappear, and the markers.
#include "roads_fixture.h"

#include "support/TestSupport.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Scene.h"

namespace {

using engine::Ref;

glm::vec3 Last(const std::vector<glm::vec3>& v) { return v.empty() ? glm::vec3(1e9f) : v.back(); }

TEST_F(RoadsTest, ARouteCrossesTheGridAlongItsLanes) {
  BuildGrid();
  Navigation();
  auto* truck = Marker("Truck", {40, 0, -3.5f});  // on lane A->B (right of the centre line)
  auto* goal = Marker("Goal", {243.5f, 0, 60});   // on lane C->F
  TrafficNavigationPath* n = nav->AddNavigation(truck, goal, NavigationOption::None);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(nav->AddNavigation(truck, goal, NavigationOption::Map), n);  // the same ends: reused
  EXPECT_EQ(n->navigationOption, NavigationOption::Map);
  const auto& pts = n->crossPath->worldPathPoints;
  ASSERT_GE(pts.size(), 3u);
  EXPECT_LT(glm::length(pts.front() - glm::vec3(40, 0, -3.5f)), 1.5f);
  EXPECT_LT(glm::length(Last(pts) - glm::vec3(243.5f, 0, 60)), 1.5f);
  // Along the lanes (east to C, then north): no leg longer than a lane's
  // control point spacing or a turn through a crossing.
  float len = n->crossPath->GetWorldPathLength(false);
  EXPECT_GT(len, 240.0f);
  EXPECT_LT(len, 280.0f);
  for (size_t i = 1; i < pts.size(); ++i) {
    EXPECT_LT(glm::length(pts[i] - pts[i - 1]), 22.0f) << "a jump at point " << i << " (" << pts[i].x << ", " << pts[i].z << ") from (" << pts[i-1].x << ", " << pts[i-1].z << ")";
    EXPECT_LT(pts[i].z, 121.0f);
  }
  EXPECT_FALSE(n->CheckPointCrossError());
}

}  // namespace

namespace {

TEST_F(RoadsTest, FullSearchesComeAboutOnceASecondAndTheTuningHoldsFromTheStart) {
  BuildGrid();
  Navigation();
  nav->closeDistanceThreshold = 25.0f;
  nav->Awake();  // the scene's tuning is copied at wake, before any update
  EXPECT_FLOAT_EQ(TrafficNavigation::staticDistanceThreshold, 25.0f);
  nav->closeDistanceThreshold = 10.0f;
  nav->UpdateStaticConfigureValues();
  nav->forceAllCrossTimeLeft = -1.0f;
  EXPECT_TRUE(nav->CheckUseAllCrossList());  // the first frame is a full search
  int full = 0;
  for (int i = 0; i < 130; ++i) {
    engine::Runtime::Step();  // 1/60 s each
    full += nav->CheckUseAllCrossList() ? 1 : 0;
  }
  EXPECT_EQ(full, 2);  // a little over two seconds of game time
}

TEST_F(RoadsTest, MovingEndsRebuildAndSwitchCrossings) {
  BuildGrid();
  Navigation();
  auto* truck = Marker("Truck", {30, 0, -3.5f});
  auto* goal = Marker("Goal", {243.5f, 0, 60});
  TrafficNavigationPath* n = nav->AddNavigation(truck, goal, NavigationOption::None);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->sourcePoint.nearstCross.get(), cross["A"]);
  float before = n->crossPath->GetWorldPathLength(false);
  // Drive along A->B past the middle: B is nearer now.
  truck->position({90, 0, -3.5f});
  nav->UpdateNavigationPath(TrafficCrossSearchOption::NearCross);
  EXPECT_EQ(n->sourcePoint.nearstCross.get(), cross["B"]);
  EXPECT_NEAR(n->crossPath->GetWorldPathLength(true), before - 60.0f, 2.0f);
  EXPECT_FALSE(n->CheckPointCrossError());
  // A small move (under moveOffset) changes nothing.
  auto pts = n->crossPath->worldPathPoints;
  truck->position({90.5f, 0, -3.5f});
  nav->UpdateNavigationPath(TrafficCrossSearchOption::NearCross);
  EXPECT_EQ(n->crossPath->worldPathPoints, pts);
}

TEST_F(RoadsTest, ARouteFromTheFarCrossingOfTheRoadIsNoErrorToReRouteFor) {
  BuildGrid();
  Navigation();
  auto* truck = Marker("Truck", {30, 0, -3.5f});
  auto* goal = Marker("Goal", {243.5f, 0, 60});
  TrafficNavigationPath* n = nav->AddNavigation(truck, goal, NavigationOption::None);
  ASSERT_NE(n, nullptr);
  // Whichever candidate won, its first crossing is the truck's nearest (A)
  // or the one its lane leads to (B): no cross error, so no re-route on the
  // next frames while nothing moves.
  TrafficCross* first = n->crossPath->startCross();
  EXPECT_TRUE(first == cross["A"] || first == cross["B"]);
  EXPECT_FALSE(n->CheckPointCrossError());
  TrafficWorldPath* chosen = n->crossPath;
  n->crossPath->path.front() = cross["D"];  // a route that starts elsewhere is an error
  EXPECT_TRUE(n->CheckPointCrossError());
  nav->UpdateNavigationPath(TrafficCrossSearchOption::NearCross);
  EXPECT_FALSE(n->CheckPointCrossError());
  EXPECT_EQ(n->crossPath, n->matchPaths.front().get());
  (void)chosen;
}

TEST_F(RoadsTest, AGoneEndEndsItsNavigationOnce) {
  BuildGrid();
  Navigation();
  auto* truck = Marker("Truck", {30, 0, -3.5f});
  auto* goal = Marker("Goal", {243.5f, 0, 60});
  nav->AddNavigation(truck, goal, NavigationOption::None);
  engine::LogCapture log;
  engine::Object::DestroyImmediate(goal->gameObject());
  for (int i = 0; i < 5; ++i) engine::Runtime::Step();
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Error: Null Navigation Point"));
  EXPECT_TRUE(nav->targetNavigationList.empty());
  EXPECT_EQ(nav->AddNavigation(nullptr, truck, NavigationOption::Map), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Error: Empty Targets "));
}

TEST_F(RoadsTest, AFailingRouteIsLoggedOnceAndRetriedWhenAnEndMoves) {
  BuildGrid();
  Navigation();
  nav->crossPathList.resize(5);  // a table shorter than N x N
  auto* truck = Marker("Truck", {30, 0, -3.5f});
  auto* goal = Marker("Goal", {243.5f, 0, 60});
  engine::LogCapture log;
  TrafficNavigationPath* n = nav->AddNavigation(truck, goal, NavigationOption::None);
  ASSERT_NE(n, nullptr);
  for (int i = 0; i < 5; ++i) engine::Runtime::Step();
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "the crossing path table has 5 entries for 6 crossings"));
  TrafficCrossPathTable::Build(*nav);
  truck->position({40, 0, -3.5f});
  engine::Runtime::Step();
  EXPECT_FALSE(n->internalFailing);
  EXPECT_FALSE(n->crossPath->worldPathPoints.empty());
}

TEST_F(RoadsTest, ASingleSceneLoadEndsTheNavigationsAndAnAdditiveOneKeepsThem) {
  testsupport::TempDir tmp;
  testsupport::WriteFile(tmp / "build.json", R"({"scenes": ["Empty", "City"]})");
  testsupport::WriteFile(tmp / "scenes/Empty.json", R"({"objects": []})");
  testsupport::WriteFile(tmp / "scenes/City.json", R"({"objects": [{"id": "p", "name": "Prop"}]})");
  auto savedRoot = engine::Assets::Root();
  engine::RuntimeOptions o;
  o.assetRoot = tmp.path();
  engine::Runtime::Init(std::move(o));
  crossRoot = engine::GameObject::Create("Crosses")->transform();
  roadRoot = engine::GameObject::Create("Roads")->transform();
  builder = std::make_unique<RoadNetworkBuilder>(crossRoot, roadRoot);
  BuildGrid();
  Navigation();
  for (auto* g : {crossRoot->gameObject(), roadRoot->gameObject(), nav->gameObject()})
    engine::Object::DontDestroyOnLoad(g);
  auto* truck = Marker("Truck", {30, 0, -3.5f});
  auto* goal = Marker("Goal", {243.5f, 0, 60});
  engine::Object::DontDestroyOnLoad(truck->gameObject());
  engine::Object::DontDestroyOnLoad(goal->gameObject());
  auto* tmpl = engine::GameObject::Create("Dot");
  nav->worldNavigationPathConfigure.itemParent = nav->transform();
  nav->worldNavigationPathConfigure.straightItemPrefab = tmpl;
  TrafficNavigationPath* n = nav->AddNavigation(truck, goal, NavigationOption::World);
  ASSERT_NE(n, nullptr);
  EXPECT_FALSE(n->worldNavigation.straightItems.empty());
  engine::SceneManager::LoadScene("City", engine::LoadSceneMode::Additive);
  engine::Runtime::Step();
  EXPECT_EQ(nav->targetNavigationList.size(), 1u);
  engine::SceneManager::LoadScene("Empty", engine::LoadSceneMode::Single);
  engine::Runtime::Step();
  EXPECT_TRUE(nav->targetNavigationList.empty());
  EXPECT_EQ(nav->transform()->childCount(), 0);  // the markers went with the navigation
  engine::Runtime::Shutdown();
  engine::Assets::SetRoot(savedRoot);
}

}  // namespace
