// The world path builder: ends too close for a route, a short hop along one
// lane, the trimming of a row of crossings and the lanes between the rest.
#include "roads_fixture.h"

namespace {

using N = TrafficNavigation;

struct WorldPathTest : RoadsTest {
  // Ends resolved as the route finder resolves them (a full search).
  std::unique_ptr<TrafficNavigationPath> Ends(const glm::vec3& s, const glm::vec3& t) {
    auto n = std::make_unique<TrafficNavigationPath>(Marker("S", s), Marker("T", t));
    nav->UpdateNavigationPoint(n->sourcePoint, nav->specialAreaRoadList, TrafficCrossSearchOption::AllCross);
    nav->UpdateNavigationPoint(n->targetPoint, nav->specialAreaRoadList, TrafficCrossSearchOption::AllCross);
    return n;
  }
};

TEST_F(WorldPathTest, EndsCloserThanTheCloseDistanceHaveNoPolyline) {
  BuildGrid();
  Navigation();
  auto n = Ends({50, 0, -3.5f}, {59, 0, -3.5f});
  TrafficWorldPath wp(N::CrossList{cross["A"], cross["B"]});
  wp.CaculatePath(*n, true);
  EXPECT_TRUE(wp.worldPathPoints.empty());
  EXPECT_TRUE(wp.startSegmentPath.empty());
  EXPECT_NEAR(wp.GetWorldPathLength(true), lane["AB"]->Length(), 0.01f);  // the crossing route's length
}

TEST_F(WorldPathTest, AShortHopAlongOneLaneGoesStraightFromEndToEnd) {
  BuildGrid();
  Navigation();
  // Nearest road points 8 apart on A->B between its points at x 50 and 70;
  // the ends themselves 12 apart.
  float off = std::sqrt(80.0f);
  auto n = Ends({51, 0, -3.5f - off}, {59, 0, -3.5f});
  ASSERT_EQ(n->sourcePoint.nearstRoad.get(), lane["AB"]);
  ASSERT_EQ(n->targetPoint.nearstRoad.get(), lane["AB"]);
  TrafficWorldPath wp(N::CrossList{cross["A"]});
  wp.CaculatePath(*n, true);
  EXPECT_TRUE(wp.availableCrossList.empty());
  EXPECT_TRUE(wp.startSegmentPath.empty());
  ASSERT_EQ(wp.worldPathPoints.size(), 2u);
  EXPECT_EQ(wp.worldPathPoints[0], n->sourcePoint.navigationPosition());
  EXPECT_EQ(wp.worldPathPoints[1], n->targetPoint.navigationPosition());
}

TEST_F(WorldPathTest, ARowOfCrossingsIsTrimmedToTheLanesBetweenTheEnds) {
  engine::Application::isPlaying(false);
  for (int i = 0; i < 4; ++i) cross[std::string(1, char('A' + i))] = builder->AddCross(std::string(1, char('A' + i)), {i * 120.0f, 0, 0});
  Street("A", "B");
  Lane("C", "B");  // one-way from C to B only
  Street("C", "D");
  Prepare();
  Navigation();
  auto n = Ends({30, 0, -3.5f}, {330, 0, -3.5f});
  for (bool inverse : {false, true}) {
    engine::LogCapture log;
    n->supportInverse = inverse;
    TrafficWorldPath wp(N::CrossList{cross["A"], cross["B"], cross["C"], cross["D"]});
    wp.CaculatePath(*n, true);
    ASSERT_EQ(wp.availableCrossList.size(), 2u);
    EXPECT_EQ(wp.availableCrossList[0].get(), cross["B"]);
    EXPECT_EQ(wp.availableCrossList[1].get(), cross["C"]);
    if (!inverse) {
      EXPECT_TRUE(log.Contains(engine::LogType::Error, " --> Error Cross Direction"));
      EXPECT_TRUE(wp.middleSegmentPath.empty());
    } else {
      EXPECT_FALSE(log.Contains(engine::LogType::Error, "Error Cross Direction"));
      ASSERT_FALSE(wp.middleSegmentPath.empty());
      // C->B driven backwards: from its last point (near B) to its first.
      EXPECT_EQ(wp.middleSegmentPath.front().get(), lane["CB"]->LastVisibleControlPoint());
      EXPECT_EQ(wp.middleSegmentPath.back().get(), lane["CB"]->FirstVisibleControlPoint());
    }
    // The polyline starts at the source's road point and ends at the target's.
    EXPECT_LT(glm::length(wp.worldPathPoints.front() - glm::vec3(30, 0, -3.5f)), 0.01f);
    EXPECT_LT(glm::length(wp.worldPathPoints.back() - glm::vec3(330, 0, -3.5f)), 0.01f);
  }
}

}  // namespace
