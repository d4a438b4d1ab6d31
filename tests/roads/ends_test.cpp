// Navigation ends: the move test, the road the end stands on and the crossing
// at its far end, moving an end onto the reverse lane, and switching the route
// finder off and on.
#include "roads_fixture.h"

namespace {

TEST_F(RoadsTest, EndsTellMovesAndTheirRoadsCrossings) {
  BuildGrid();
  Navigation();
  auto* t = Marker("Truck", {30, 0, -3.5f});
  TrafficNavigationPoint p(t);
  EXPECT_TRUE(p.CheckPositionChange());  // never resolved: counts as moved
  nav->UpdateNavigationPoint(p, nav->specialAreaRoadList, TrafficCrossSearchOption::AllCross);
  p.FreshInfo();
  EXPECT_EQ(p.nearstRoad.get(), lane["AB"]);
  EXPECT_EQ(p.nearstCross.get(), cross["A"]);
  EXPECT_TRUE(p.IsPointInConnect());
  EXPECT_EQ(p.ConnectedCross(), cross["B"]);
  EXPECT_EQ(p.GetInverseConnectedRoad(), lane["BA"]);
  EXPECT_EQ(p.pointIndexBackward(), 1);  // between the points at x 30 and 50
  t->position({31, 0, -3.5f});           // exactly moveOffset: not a move
  EXPECT_FALSE(p.CheckPositionChange());
  t->position({31.01f, 0, -3.5f});
  EXPECT_TRUE(p.CheckPositionChange());
  // Onto the reverse lane: no road change while the road had not changed...
  auto* cp = lane["BA"]->ControlPoint(3);
  p.FreshInverRoadInfo(cp, cp->position(), 0.7f);
  EXPECT_EQ(p.nearstRoad.get(), lane["BA"]);
  EXPECT_FALSE(p.CheckNavigationRoadChange());
  // ...but one already pending stays visible.
  p.nearstRoad = lane["AD"];
  auto* other = lane["BC"]->ControlPoint(1);
  p.FreshInverRoadInfo(other, other->position(), 0.2f);
  EXPECT_TRUE(p.CheckNavigationRoadChange());
  EXPECT_FALSE(TrafficNavigationPoint(nullptr).CheckPositionChange());
}

TEST_F(RoadsTest, SwitchingTheRouteFinderOffClearsMarkersAndKeepsNavigations) {
  BuildGrid();
  Navigation();
  auto* parent = engine::GameObject::Create("Markers")->transform();
  nav->worldNavigationPathConfigure.itemParent = parent;
  nav->worldNavigationPathConfigure.straightItemPrefab = engine::GameObject::Create("Arrow");
  auto* truck = Marker("Truck", {30, 0, -3.5f});
  auto* goal = Marker("Goal", {243.5f, 0, 60});
  TrafficNavigationPath* n = nav->AddNavigation(truck, goal, NavigationOption::World);
  EXPECT_GT(parent->childCount(), 0);
  nav->ToggleNavigation(false);
  engine::Runtime::Step();  // destroyed at the end of the frame
  EXPECT_EQ(parent->childCount(), 0);
  EXPECT_EQ(nav->targetNavigationList.size(), 1u);
  nav->ToggleNavigation(true);
  EXPECT_EQ(nav->GetNavigationPath(truck->transform(), goal->transform()), n);
  nav->DeleteNavigation(goal, truck);  // no navigation has these ends
  EXPECT_EQ(nav->targetNavigationList.size(), 1u);
  nav->DeleteNavigation(truck, goal);
  EXPECT_TRUE(nav->targetNavigationList.empty());
}

}  // namespace
