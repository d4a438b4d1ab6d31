// Route markers: pooled straight and dot markers in the world and on a map,
// hidden and reused as a route shrinks, recreated when destroyed elsewhere,
// and destroyed with a navigation that leaves the route finder's list.
#include "roads_fixture.h"

#include "roads/MiniMap.h"

namespace {

using N = TrafficNavigation;
using engine::GameObject;
using engine::Ref;

std::vector<glm::vec3> Line(int n) {
  std::vector<glm::vec3> v;
  for (int i = 0; i < n; ++i) v.push_back({i * 10.0f, 0, 0});
  return v;
}
int Active(const std::vector<Ref<GameObject>>& pool) {
  int n = 0;
  for (auto& g : pool) n += g && g->activeSelf() ? 1 : 0;
  return n;
}

TEST_F(RoadsTest, WorldMarkersArePooledHiddenAndRecreated) {
  auto* parent = GameObject::Create("Markers")->transform();
  auto* tpl = GameObject::Create("Arrow");
  tpl->transform()->localScale({2, 1, 1});
  std::vector<Ref<GameObject>> straight, dots;
  N::DrawNavigationPathItems(Line(20), parent, straight, tpl, 10.0f, true);
  N::DrawNavigationPathItems(Line(20), parent, dots, tpl, 10.0f, false);
  EXPECT_EQ(straight.size(), 19u);
  EXPECT_EQ(dots.size(), 20u);
  EXPECT_EQ(straight[3]->transform()->localScale(), glm::vec3(2, 1, 1));  // 10 long at unit 10
  N::DrawNavigationPathItems(Line(5), parent, straight, tpl, 10.0f, true);
  N::DrawNavigationPathItems(Line(5), parent, dots, tpl, 10.0f, false);
  EXPECT_EQ(straight.size(), 19u);  // kept for later
  EXPECT_EQ(Active(straight), 4);
  EXPECT_EQ(Active(dots), 5);
  // One point: a dot and no straight marker; none: everything hidden.
  N::DrawNavigationPathItems(Line(1), parent, straight, tpl, 10.0f, true);
  N::DrawNavigationPathItems(Line(1), parent, dots, tpl, 10.0f, false);
  EXPECT_EQ(Active(straight), 0);
  EXPECT_EQ(Active(dots), 1);
  // A marker destroyed from outside comes back at its index.
  engine::Object::DestroyImmediate(dots[0].get());
  N::DrawNavigationPathItems(Line(3), parent, dots, tpl, 10.0f, false);
  ASSERT_TRUE(dots[0]);
  EXPECT_EQ(Active(dots), 3);
  EXPECT_EQ(dots[0]->transform()->parent(), parent);
}

TEST_F(RoadsTest, MapMarkersFollowTheZoomInLengthAndOptionallyInWidth) {
  auto* mapObj = GameObject::Create("Map", nullptr, true);
  auto* map = mapObj->AddComponent<MiniMap>();
  map->scale = 2.0f;
  auto* tpl = GameObject::Create("Line", nullptr, true);
  tpl->AddComponent<engine::ui::Image>();
  std::vector<Ref<engine::ui::Image>> pool;
  N::DrawNavigationPathItems(Line(3), map, false, pool, tpl, 10.0f, true);
  ASSERT_EQ(pool.size(), 2u);
  EXPECT_EQ(pool[0]->transform()->parent(), map->NavigationItemParent());
  EXPECT_EQ(map->NavigationItemParent()->gameObject()->name(), "NavigationItemGroup");
  EXPECT_EQ(pool[1]->transform()->localScale(), glm::vec3(1, 2, 1));  // length x zoom, width as the template
  EXPECT_EQ(pool[1]->rectTransform()->anchoredPosition(), glm::vec2(20, 0));
  N::DrawNavigationPathItems(Line(3), map, true, pool, tpl, 10.0f, true);
  EXPECT_EQ(pool[1]->transform()->localScale(), glm::vec3(2, 2, 2));
}

TEST_F(RoadsTest, ANavigationDrawsByItsOptionAndLeavesNoMarkersBehind) {
  BuildGrid();
  Navigation();
  auto* worldParent = GameObject::Create("WorldMarkers")->transform();
  auto* arrow = GameObject::Create("Arrow");
  auto* mapObj = GameObject::Create("Map", nullptr, true);
  auto* map = mapObj->AddComponent<MiniMap>();
  auto* line = GameObject::Create("Line", nullptr, true);
  line->AddComponent<engine::ui::Image>();
  nav->worldNavigationPathConfigure.itemParent = worldParent;
  nav->worldNavigationPathConfigure.straightItemPrefab = arrow;
  nav->mapNavigationPathConfigure.map = map;
  nav->mapNavigationPathConfigure.dotItemPrefab = line;  // no straight template: nothing on the map
  auto* truck = Marker("Truck", {30, 0, -3.5f});
  auto* goal = Marker("Goal", {243.5f, 0, 60});
  TrafficNavigationPath* n = nav->AddNavigation(truck, goal, NavigationOption::Map);
  EXPECT_TRUE(n->mapNavigation.dotItems.empty());
  EXPECT_TRUE(n->worldNavigation.straightItems.empty());
  n = nav->AddNavigation(truck, goal, NavigationOption::World);
  size_t points = n->crossPath->worldPathPoints.size();
  EXPECT_EQ(n->worldNavigation.straightItems.size(), points - 1);
  EXPECT_EQ(worldParent->childCount(), static_cast<int>(points - 1));
  // The play scene empties the list for a new target: the old markers go.
  nav->targetNavigationList.clear();
  engine::Runtime::Step();
  engine::Runtime::Step();
  EXPECT_EQ(worldParent->childCount(), 0);
}

}  // namespace
