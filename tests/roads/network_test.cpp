// The road network model on the small grid: connectivity and reverse lanes,
// lane lists shortest first with the ambiguity flag, the lane sort of an arm,
// the direction checks, broken chains, and bad data (missing lane ends).
#include "roads_fixture.h"

#include "roads/TrafficCross.h"

namespace {

using engine::Ref;
using engine::Spline;

bool Holds(const std::vector<Ref<TrafficCross>>& list, const TrafficCross* c) {
  for (auto& r : list)
    if (r.get() == c) return true;
  return false;
}

TEST_F(RoadsTest, AStreetLinksItsCrossingsBothWays) {
  BuildGrid();
  TrafficCross *A = cross["A"], *B = cross["B"], *E = cross["E"];
  EXPECT_TRUE(Holds(A->nextCrossList, B));
  EXPECT_TRUE(Holds(A->connectCrossList, B));
  EXPECT_FALSE(Holds(A->connectCrossList, E));
  EXPECT_TRUE(A->IsPointInConnect(lane["AB"]));
  EXPECT_FALSE(A->IsPointOutConnect(lane["AB"]));
  EXPECT_TRUE(B->IsPointOutConnect(lane["AB"]));
  EXPECT_EQ(A->ConnectedCross(lane["AB"]), B);
  EXPECT_EQ(B->ConnectedCross(lane["AB"]), A);
  EXPECT_TRUE(A->ConnectedCross(lane["AB"], lane["BA"]));  // one arm holds both
  EXPECT_FALSE(A->ConnectedCross(lane["AB"], lane["AD"]));
  EXPECT_TRUE(A->ConnectedCross(B, lane["AB"]));
  bool ambiguous = true;
  EXPECT_EQ(A->GetInverseConnectedRoad(lane["AB"], ambiguous), lane["BA"]);
  EXPECT_FALSE(ambiguous);
  EXPECT_EQ(B->GetInverseConnectedRoad(lane["AB"]), lane["BA"]);
  EXPECT_EQ(TrafficCross::GetTrafficCross(lane["AB"], true), A);
  EXPECT_EQ(TrafficCross::GetTrafficCross(lane["AB"], false), B);
  // Arms: B has three (west, north, east), each with one lane each way.
  EXPECT_EQ(B->directions.size(), 3u);
  EXPECT_EQ(B->roads.size(), 6u);
  EXPECT_FALSE(B->CheckDirectionsError());
  // Continuations: arriving at B from A goes on east or north, not back.
  auto* in = lane["AB"]->LastVisibleControlPoint()->GetComponent<TrafficCrossPointInfo>();
  ASSERT_EQ(in->nextPoints.size(), 2u);
  for (auto& n : in->nextPoints) EXPECT_NE(n->spline(), lane["BA"]);
}

TEST_F(RoadsTest, ParallelLanesComeShortestFirstAndFlagAmbiguity) {
  engine::Application::isPlaying(false);
  cross["A"] = builder->AddCross("A", {0, 0, 0});
  cross["B"] = builder->AddCross("B", {100, 0, 0});
  // Both leave A eastward; the long one swings south.
  Spline* longLane =
      builder->AddLane(cross["A"], cross["B"], {{10, 0, 3}, {30, 0, 3}, {50, 0, -30}, {70, 0, 3}, {90, 0, 3}});
  Spline* shortLane = builder->AddLane(cross["A"], cross["B"], {{10, 0, 6}, {90, 0, 6}});
  Spline* back = builder->AddLane(cross["B"], cross["A"], {{90, 0, -3}, {10, 0, -3}});
  Prepare();
  bool ambiguous = false;
  auto lanes = cross["A"]->ConnectedRoads(cross["B"], true, ambiguous);
  ASSERT_EQ(lanes.size(), 2u);
  EXPECT_EQ(lanes[0].get(), shortLane);
  EXPECT_EQ(lanes[1].get(), longLane);
  EXPECT_TRUE(ambiguous);
  EXPECT_TRUE(cross["A"]->AmbiguousConnectedCross(cross["B"]) == false);  // one arm lists B
  // Appending to a caller's list re-sorts all of it; the flag counts this
  // call's additions only.
  std::vector<TrafficCross::RoadRef> list{longLane, back, shortLane};
  EXPECT_FALSE(cross["A"]->ConnectedRoads(cross["B"], list, false));  // adds `back` once
  ASSERT_EQ(list.size(), 4u);
  for (size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1]->Length(), list[i]->Length());
  EXPECT_EQ(cross["A"]->GetInverseConnectedRoad(shortLane), back);
  EXPECT_EQ(cross["B"]->GetInverseConnectedRoad(back), shortLane);
}

TEST_F(RoadsTest, LaneSortPutsLeavingEndsFirstThenLargerX) {
  engine::Application::isPlaying(false);
  TrafficCross* A = builder->AddCross("A", {0, 0, 0});
  TrafficCross* B = builder->AddCross("B", {0, 0, 100});
  // Four lanes on A's north arm at x -6, -2 (arriving) and 2, 6 (leaving).
  Spline* r2 = builder->AddLane(B, A, {{-6, 0, 90}, {-6, 0, 10}});
  Spline* l1 = builder->AddLane(A, B, {{2, 0, 10}, {2, 0, 90}});
  Spline* r1 = builder->AddLane(B, A, {{-2, 0, 90}, {-2, 0, 10}});
  Spline* l2 = builder->AddLane(A, B, {{6, 0, 10}, {6, 0, 90}});
  Prepare();
  ASSERT_EQ(A->directions.size(), 1u);
  const auto& ends = A->directions[0].allPoints;
  ASSERT_EQ(ends.size(), 4u);
  // The arm centre is at x 0; in an end's frame (unrotated) its x is minus the
  // end's x, so the end with the smaller x sorts first in each group.
  EXPECT_EQ(ends[0]->road(), l1);
  EXPECT_EQ(ends[1]->road(), l2);
  EXPECT_EQ(ends[2]->road(), r2);
  EXPECT_EQ(ends[3]->road(), r1);
  EXPECT_FALSE(A->CheckDirectionsError());  // a dead end with two in, two out
}

TEST_F(RoadsTest, DirectionChecksReportUnbalancedDeadEnds) {
  engine::Application::isPlaying(false);
  TrafficCross* A = builder->AddCross("DeadEnd", {0, 0, 0});
  TrafficCross* B = builder->AddCross("Other", {0, 0, 100});
  builder->AddLane(A, B, {{2, 0, 10}, {2, 0, 90}});
  builder->AddLane(A, B, {{6, 0, 10}, {6, 0, 90}});
  builder->AddLane(B, A, {{-2, 0, 90}, {-2, 0, 10}});
  TrafficCross* C = builder->AddCross("Two arms", {200, 0, 0});
  builder->AddLane(C, B, {{200, 0, 10}, {10, 0, 100}});
  builder->AddLane(C, B, {{200, 0, -10}, {200, 0, -50}, {-10, 0, 100}});
  Prepare();
  engine::LogCapture log;
  EXPECT_TRUE(A->CheckDirectionsError());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "DeadEnd --> Error At diretion 0"));
  EXPECT_FALSE(C->CheckDirectionsError());  // two arms of leaving lanes only
  EXPECT_EQ(C->directions.size(), 2u);
}

TEST_F(RoadsTest, BrokenChainsAndSingleCrossings) {
  BuildGrid();
  using P = std::vector<Ref<TrafficCross>>;
  EXPECT_FALSE(TrafficCross::ErrorRoad(P{cross["A"]}, true));
  EXPECT_FALSE(TrafficCross::ErrorRoad(P{cross["A"]}, false));
  EXPECT_FALSE(TrafficCross::ErrorRoad(P{cross["A"], cross["B"], cross["E"]}, true));
  EXPECT_TRUE(TrafficCross::ErrorRoad(P{cross["A"], cross["E"]}, true));
  EXPECT_TRUE(TrafficCross::ErrorRoad(P{cross["A"], cross["E"]}, false));
}

TEST_F(RoadsTest, MissingLaneEndsAreReportedAndNeverAddedDuringPlay) {
  BuildGrid();
  engine::LogCapture log;
  Spline* stray = lane["AB"];
  auto* endCp = stray->LastVisibleControlPoint();
  engine::Object::DestroyImmediate(endCp->GetComponent<TrafficCrossPointInfo>());
  EXPECT_EQ(TrafficCross::GetTrafficCross(stray, false), nullptr);
  EXPECT_EQ(endCp->GetComponent<TrafficCrossPointInfo>(), nullptr);  // nothing added
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no lane end at its last point"));
  // Preparation names the road whose other end has no marker.
  auto* first = stray->FirstVisibleControlPoint()->GetComponent<TrafficCrossPointInfo>();
  first->inversePoint_.reset();
  first->GetPointInfos();
  EXPECT_EQ(first->inversePoint(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no lane end at its other end"));
  // A lane end that names no crossing is reported by the preparation.
  lane["BC"]->LastVisibleControlPoint()->GetComponent<TrafficCrossPointInfo>()->targetTrafficCross.reset();
  engine::Application::isPlaying(false);
  cross["B"]->InitTrafficCross();
  engine::Application::isPlaying(true);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "names no crossing"));
  // A crossing without arms is an error of its own.
  engine::Application::isPlaying(false);
  TrafficCross* bare = builder->AddCross("Bare", {500, 0, 500});
  engine::Application::isPlaying(true);
  EXPECT_TRUE(bare->CheckDirectionsError());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Bare --> has no arms"));
}

}  // namespace
