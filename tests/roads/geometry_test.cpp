// The route finder's utilities and network queries: point lists, lengths by
// the table's rule, the U-turn test, segment projection, box tests, zone
// lookup, near crossings and nearest roads, and the crossing route entries.
#include "roads_fixture.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace {

using N = TrafficNavigation;
using engine::Ref;

TEST_F(RoadsTest, PointListsWalkRoadsBothWaysAndSkipNearDuplicates) {
  BuildGrid();
  engine::Spline* r = lane["AB"];  // 6 control points
  ASSERT_EQ(r->ControlPointCount(), 6);
  struct Case {
    int from, to;
    std::vector<int> want;
  } cases[] = {{3, 0, {3, 2, 1, 0}}, {2, 2, {2}}, {-1, 0, {5, 4, 3, 2, 1, 0}}, {4, -1, {4, 5}}, {9, 12, {}}};
  for (const Case& c : cases) {
    std::vector<Ref<engine::SplineControlPoint>> out;
    N::AddPointToList(out, r, c.from, c.to);
    std::vector<int> got;
    for (auto& cp : out) got.push_back(cp->ControlPointIndex());
    EXPECT_EQ(got, c.want) << c.from << " -> " << c.to;
  }
  std::vector<glm::vec3> pts{{0, 0, 0}};
  N::AddPointToList(pts, {1, 0, 0}, 1.0f);  // exactly the offset: kept
  N::AddPointToList(pts, {1.5f, 0, 0}, 1.0f);
  EXPECT_EQ(pts.size(), 2u);
}

TEST_F(RoadsTest, LengthsAreHorizontalAndFollowTheLaneRule) {
  EXPECT_FLOAT_EQ(N::GetPathLenght(std::vector<glm::vec3>{{0, 0, 0}, {3, 100, 4}}), 5.0f);
  EXPECT_FLOAT_EQ(N::GetPathLenght(std::vector<glm::vec3>{{0, 0, 0}}), 0.0f);
  engine::Application::isPlaying(false);
  TrafficCross* a = cross["a"] = builder->AddCross("a", {0, 0, 0});
  TrafficCross* b = cross["b"] = builder->AddCross("b", {0, 10, 50});
  TrafficCross* c = cross["c"] = builder->AddCross("c", {30, 0, 50});
  builder->AddLane(b, a, {{0, 10, 45}, {0, 0, 5}});  // only b -> a, about 46 long
  Prepare();
  float rule = builder->lanes()[0]->Length();
  EXPECT_FLOAT_EQ(N::GetPathLenght(N::CrossList{a, b}), rule);  // against the lane
  EXPECT_FLOAT_EQ(N::GetPathLenght(N::CrossList{b, c}), 30.0f);  // no lane: horizontal distance
  TrafficCrossPath p(N::CrossList{a, b, c});
  EXPECT_FLOAT_EQ(p.crossPathLength, rule + 30.0f);
  p.crossPathLength = 7.0f;
  EXPECT_FLOAT_EQ(p.GetCrossPathLength(false), 7.0f);  // stored and positive: as is
  EXPECT_FLOAT_EQ(p.GetCrossPathLength(true), rule + 30.0f);
  TrafficCrossPath single(N::CrossList{a});
  EXPECT_FLOAT_EQ(single.GetCrossPathLength(false), 0.0f);
  EXPECT_TRUE(single.CheckTrafficPath(a, a));
  // A length not above 0 counts as not computed: a route that measured 0 and
  // was then written again is measured anew.
  const float ac = std::sqrt(30.0f * 30.0f + 50.0f * 50.0f);  // no lane from a to c
  single.path.emplace_back(c);
  EXPECT_FLOAT_EQ(single.GetCrossPathLength(false), ac);
  single.path.pop_back();
  single.crossPathLength = 0.0f;
  EXPECT_FLOAT_EQ(single.GetCrossPathLength(false), 0.0f);
  single.path.emplace_back(c);
  EXPECT_FLOAT_EQ(single.GetCrossPathLength(false), ac);
  EXPECT_FALSE(TrafficCrossPath().CheckTrafficPath(nullptr, nullptr));
  a->crossIndex = 0, b->crossIndex = 4, c->crossIndex = 7;
  EXPECT_EQ(p.GetCrossPathString(), "0 -->4 -->7 -->");
}

TEST_F(RoadsTest, UTurnsAndSegmentProjection) {
  const float w = 3.5f, cull = 30.0f;
  // Straight on, the middle point beyond the lane width: no U-turn.
  EXPECT_FALSE(N::IsInversePoint({0, 0, 0}, {10, 0, 0}, {20, 0, 0}, w, cull, true));
  // Turning back at 60 degrees.
  glm::vec3 back(10 - 10 * std::cos(glm::radians(60.0f)), 0, 10 * std::sin(glm::radians(60.0f)));
  EXPECT_TRUE(N::IsInversePoint({0, 0, 0}, {10, 0, 0}, back, w, cull, false));
  // A 100-degree bend with short legs is judged by the later rules only when
  // asked: the 135-degree rule makes it a U-turn.
  glm::vec3 bend(10 + 8 * std::cos(glm::radians(80.0f)), 0, 8 * std::sin(glm::radians(80.0f)));
  EXPECT_TRUE(N::IsInversePoint({0, 0, 0}, {10, 0, 0}, bend, w, cull, true));
  EXPECT_FALSE(N::IsInversePoint({0, 0, 0}, {10, 0, 0}, bend, w, cull, false));
  // Projection: beside the middle, and beyond an end.
  glm::vec3 foot = N::GetNearstSegmentPoint({5, 0, 4}, {0, 0, 0}, {10, 0, 0});
  EXPECT_NEAR(foot.x, 5.0f, 1e-4f);
  EXPECT_NEAR(foot.z, 0.0f, 1e-4f);
  glm::vec3 end = N::GetNearstSegmentPoint({14, 0, 3}, {0, 0, 0}, {10, 0, 0});
  EXPECT_EQ(end, glm::vec3(10, 0, 0));
  // The cull takes out a doubling-back second point.
  std::vector<glm::vec3> pts{{0, 0, 0}, {-2, 0, 0}, {20, 0, 0}, {40, 0, 0}};
  N::CullInversePoint(pts, w, cull, false, {1, 0, 0}, {40, 0, 0});
  EXPECT_EQ(pts.size(), 3u);
}

TEST_F(RoadsTest, BoxTestsAndZoneLookup) {
  EXPECT_TRUE(N::CheckInRange(glm::vec3(1, 0, 0), glm::vec3(0), glm::vec3(2, 2, 2), false));  // on a face
  EXPECT_FALSE(N::CheckInRange(glm::vec3(0, 5, 0), glm::vec3(0), glm::vec3(2, 2, 2), false));
  EXPECT_TRUE(N::CheckInRange(glm::vec3(0, 500, 0), glm::vec3(0), glm::vec3(2, 2, 2), true));
  EXPECT_FALSE(N::CheckInRange(glm::vec3(0, -1.5f, 0), glm::vec3(0), glm::vec3(2, 2, 2), true));
  EXPECT_FALSE(N::CheckInRange(nullptr, glm::vec3(0), false));
  // Two stacked areas: ground floor 0..4 and upper floor 10..14.
  auto zone = [](const char* name, float y) {
    auto* g = engine::GameObject::Create(name);
    g->transform()->position({0, y, 0});
    auto* z = g->AddComponent<TrafficNavigationSpecialArea>();
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->center({0, 2, 0});
    box->size({10, 4, 10});
    z->areaRangeList.push_back(box);
    return z;
  };
  auto* low = zone("Low", 0.0f);
  auto* high = zone("High", 10.0f);
  std::vector<Ref<TrafficNavigationSpecialArea>> list{low, high};
  EXPECT_EQ(N::CheckSpeicalAreaRange(list, {0, 12, 0}), high);  // inside the upper box
  EXPECT_EQ(N::CheckSpeicalAreaRange(list, {0, 30, 0}), high);  // above both
  EXPECT_EQ(N::CheckSpeicalAreaRange(list, {0, 7, 0}), low);    // between, below the upper zone's height
  EXPECT_EQ(N::CheckSpeicalAreaRange(list, {50, 0, 0}), nullptr);
  EXPECT_TRUE(N::cacheInRangeAreas.empty());
}

// Authoring a zone: its boxes and visual aids are collected, and the aids
// hide when the zone starts. The set-up refills only the lists whose parent is
// set, so hand-listed zones stay.
TEST_F(RoadsTest, ZoneSetUpCollectsItsAidsAndKeepsHandListedZones) {
  BuildGrid();
  engine::Application::isPlaying(false);
  auto* g = engine::GameObject::Create("Yard");
  auto* zone = g->AddComponent<TrafficNavigationSpecialArea>();
  auto* aid = engine::GameObject::Create("Aid");
  aid->transform()->SetParent(g->transform(), false);
  aid->AddComponent<engine::BoxCollider>();
  auto* shape = aid->AddComponent<engine::MeshRenderer>();
  zone->GetAreaRangeList();
  EXPECT_EQ(zone->areaRangeList.size(), 1u);
  ASSERT_EQ(zone->renderList.size(), 1u);
  EXPECT_EQ(zone->renderList[0].get(), shape);
  zone->ToggleGizmoItems(false);
  EXPECT_FALSE(shape->enabled());

  nav = engine::GameObject::Create("TrafficNavigation")->AddComponent<TrafficNavigation>();
  nav->specialNavigationAreaList.emplace_back(zone);  // listed by hand, no parent
  nav->crossList.emplace_back(cross["A"]);            // stale: its parent is set below
  nav->roadParent = roadRoot;
  nav->crossParent = crossRoot;
  nav->GetRoadsAndCross();
  EXPECT_EQ(nav->crossList.size(), 6u);
  EXPECT_EQ(nav->trafficRoads.size(), 14u);
  ASSERT_EQ(nav->specialNavigationAreaList.size(), 1u);
  EXPECT_EQ(nav->specialNavigationAreaList[0].get(), zone);
  engine::Application::isPlaying(true);
}

TEST_F(RoadsTest, NearCrossingsAndNearestRoads) {
  BuildGrid();
  Navigation();
  N::CrossList all = nav->crossList, near;
  N::GetNearstCross(near, all, {10, 0, 10}, 3);
  ASSERT_EQ(near.size(), 3u);
  EXPECT_EQ(near[0].get(), cross["A"]);
  EXPECT_EQ(near[1].get(), cross["B"]);  // B and D tie at 120: candidate order (B first)
  EXPECT_EQ(near[2].get(), cross["D"]);
  N::GetNearstCross(near, all, {0, 0, 0}, 50);
  EXPECT_EQ(near.size(), all.size());
  // At A, heading toward the position: the lane leaving toward it wins.
  glm::vec3 p;
  float tf = -1.0f;
  EXPECT_EQ(N::GetNearstRoad(cross["A"], {60, 0, 0}, p, tf, true), lane["AB"]);
  EXPECT_NEAR(p.x, 60.0f, 0.01f);
  EXPECT_NEAR(tf, 0.5f, 0.01f);
  // Nothing at A heads south-west: the nearest road of A all the same.
  EXPECT_NE(N::GetNearstRoad(cross["A"], {-50, 0, -50}, p, tf, true), nullptr);
  // The whole network, and a respawn onto it.
  engine::SplineControlPoint* cp = nav->GetNearstPoint({170, 0, -10}, p, tf);
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->spline(), lane["BC"]);
  auto* truck = Marker("Truck", {170, 5, -10});
  ASSERT_TRUE(nav->SetToNavigationPosition(truck->position(), truck, true));
  EXPECT_NEAR(truck->position().y, 0.5f, 1e-4f);
  EXPECT_NEAR(truck->eulerAngles().y, 90.0f, 0.1f);  // along +x
}

TEST_F(RoadsTest, WithoutRoadsTheRespawnAnswersNoneAndMovesNothing) {
  engine::Application::isPlaying(false);
  auto* g = engine::GameObject::Create("TrafficNavigation");
  nav = g->AddComponent<TrafficNavigation>();
  engine::Application::isPlaying(true);
  engine::LogCapture log;
  glm::vec3 p(5.0f);
  float tf = 3.0f;
  EXPECT_EQ(N::GetNearstPointTraffic({1, 2, 3}, p, tf), nullptr);
  auto* truck = Marker("Truck", {7, 8, 9});
  EXPECT_FALSE(nav->SetToNavigationPosition({7, 8, 9}, truck, true));
  EXPECT_EQ(truck->position(), glm::vec3(7, 8, 9));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no road near"));
}

TEST_F(RoadsTest, TheTableIsIndexedBySourceTimesCountPlusTarget) {
  BuildGrid();
  Navigation();
  ASSERT_EQ(nav->crossPathList.size(), 36u);
  for (auto& s : nav->crossList)
    for (auto& t : nav->crossList) {
      TrafficCrossPath* e = nav->GetNearstCrossPath(s.get(), t.get());
      EXPECT_EQ(e, &nav->crossPathList[static_cast<size_t>(s->crossIndex * 6 + t->crossIndex)]);
      EXPECT_TRUE(e->CheckTrafficPath(s.get(), t.get()));
      EXPECT_FALSE(TrafficCross::ErrorRoad(e->path, true)) << e->GetCrossPathString();
    }
  // A to F: three lanes of about 100 m.
  TrafficCrossPath* af = nav->GetNearstCrossPath(cross["A"], cross["F"]);
  EXPECT_EQ(af->path.size(), 4u);
  EXPECT_NEAR(af->GetCrossPathLength(false), 300.0f, 1.0f);
}

TEST_F(RoadsTest, SpecialRoadZonesTakeTheirCrossingsAndLanes) {
  BuildGrid();
  Navigation();
  auto* g = engine::GameObject::Create("Yard");
  auto* zone = g->AddComponent<TrafficNavigationSpecialRoads>();
  for (const char* name : {"CROSSPOINT_1", "crosspoint", "myCrossPoint"}) {
    auto* c = engine::GameObject::Create(name);
    c->transform()->SetParent(g->transform(), false);
  }
  zone->GetCrossPointList();
  ASSERT_EQ(zone->crossPointList.size(), 2u);
  zone->crossPointList[0]->position({5, 0, 5});    // by A
  zone->crossPointList[1]->position({110, 0, 4});  // by B
  zone->Init(nav->crossList);
  ASSERT_EQ(zone->connectCrossList.size(), 2u);
  EXPECT_EQ(zone->connectCrossList[0].get(), cross["A"]);
  EXPECT_EQ(zone->crossPointList[1]->position(), cross["B"]->transform()->position());
  EXPECT_EQ(zone->connectRoads.size(), 2u);  // A->B and B->A
  glm::vec3 p;
  float tf = 0.0f;
  EXPECT_EQ(zone->GetNearstRoad({50, 0, 3}, p, tf), lane["BA"]);
}

TEST_F(RoadsTest, TheShortestCandidateWinsAndEqualLengthsKeepTheLowerNumber) {
  std::vector<std::unique_ptr<TrafficWorldPath>> list;
  for (float len : {300.0f, 200.0f, 200.0f, 250.0f}) {
    list.push_back(std::make_unique<TrafficWorldPath>());
    list.back()->pathLength = len;
  }
  EXPECT_EQ(N::GetNearstPathIndex(list), 1);
  EXPECT_EQ(N::GetNearstPath(list), list[1].get());
  std::vector<std::unique_ptr<TrafficWorldPath>> none;
  EXPECT_EQ(N::GetNearstPathIndex(none), -1);
  // A separate list moves over its shortest entries, at most matchPathCount.
  BuildGrid();
  Navigation();
  TrafficNavigationPath n(Marker("S", {30, 0, -3.5f}), Marker("T", {243.5f, 0, 60}));
  nav->UpdateNavigationPoint(n.sourcePoint, nav->specialAreaRoadList, TrafficCrossSearchOption::AllCross);
  nav->UpdateNavigationPoint(n.targetPoint, nav->specialAreaRoadList, TrafficCrossSearchOption::AllCross);
  std::vector<std::unique_ptr<TrafficWorldPath>> routes;
  for (auto [s, t] : {std::pair{"A", "F"}, std::pair{"B", "F"}, std::pair{"D", "F"}}) {
    routes.push_back(std::make_unique<TrafficWorldPath>());
    routes.back()->ResetToPresetPath(*nav->GetNearstCrossPath(cross[s], cross[t]));
  }
  n.matchPathCount = 2;
  N::GetNearstWorldPath(n, routes, true);
  ASSERT_EQ(n.matchPaths.size(), 2u);
  EXPECT_EQ(routes.size(), 1u);
  EXPECT_LE(n.matchPaths[0]->pathLength, n.matchPaths[1]->pathLength);
  EXPECT_EQ(n.crossPath, n.matchPaths[0].get());
}

}  // namespace
