// The mini map: the shipped corner map follows the player, its zoom is
// clamped, saved per map and read at the next wake, the zoom buttons follow
// the limits; open and close hold and release the time-freeze lock (also
// when the open map is switched off); points register once, leave every map
// when they go, stay on their range circle; blocks take the map's offset
// and zoom; the tracker follows the last match.
#include "roads_fixture.h"

#include "core/TimeManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Selectable.h"
#include "roads/MiniMap.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

struct MapTest : RoadsTest {
  // A map object with a picture and content, under a root named "Canvas".
  MiniMap* MakeMap(const std::string& name = "Map") {
    auto* root = GameObject::Create("Canvas", nullptr, true);
    auto* g = GameObject::Create(name, nullptr, true);
    g->transform()->SetParent(root->transform(), false);
    g->SetActive(false);
    auto* center = GameObject::Create("Center", nullptr, true);
    center->transform()->SetParent(g->transform(), false);
    auto* content = GameObject::Create("Content", nullptr, true);
    content->transform()->SetParent(center->transform(), false);
    auto* picture = GameObject::Create("Picture", nullptr, true);
    picture->transform()->SetParent(content->transform(), false);
    picture->rectTransform()->sizeDelta({1000, 1000});
    auto* m = g->AddComponent<MiniMap>();
    m->center = center->rectTransform();
    m->map = content->rectTransform();
    m->mapImageRoot = picture->rectTransform();
    return m;
  }
  MiniMapPoint* Point(const std::string& name, glm::vec3 at, MiniMapPoint::MiniPointType type) {
    auto* g = GameObject::Create(name);
    g->transform()->position(at);
    auto* p = g->AddComponent<MiniMapPoint>();
    p->type = type;
    return p;
  }
};

TEST_F(MapTest, TheShippedCornerMapKeepsThePlayerInTheMiddle) {
  GameObject* tpl = engine::Resources::LoadTemplate("UIPrefab/MiniMap");
  ASSERT_TRUE(tpl);
  GameObject* g = engine::Instantiate(tpl);
  auto* map = g->GetComponent<MiniMap>();
  ASSERT_TRUE(map && map->map && map->mapImageRoot);
  MiniMapPoint* player = Point("Truck", {100, 0, -40}, MiniMapPoint::MiniPointType::Player);
  player->transform()->rotation(engine::EulerToQuat({0, 90, 0}));
  Runtime::Step();
  Runtime::Step();
  EXPECT_FLOAT_EQ(map->scale, 0.5f);
  EXPECT_NEAR(map->range, 150.0f, 1e-3f);  // RangePoint above the map's centre
  EXPECT_EQ(map->mapImageRoot->localScale(), glm::vec3(0.5f));
  ASSERT_TRUE(player->inMiniMapUI);
  EXPECT_EQ(player->inMiniMapUI->rectTransform()->anchoredPosition(), glm::vec2(50, -20));  // inside the range: not moved
  EXPECT_EQ(map->map->anchoredPosition(), glm::vec2(-50, 20));  // the player in the middle
  EXPECT_NEAR(engine::QuatToEuler(player->inMiniMapUI->transform()->localRotation()).z, 270.0f, 1e-3f);
}

TEST_F(MapTest, ZoomIsClampedSavedPerMapAndReadAtTheNextWake) {
  MiniMap* a = MakeMap("MapA");
  MiniMap* b = MakeMap("MapB");
  auto* in = GameObject::Create("In")->AddComponent<engine::ui::Button>();
  auto* out = GameObject::Create("Out")->AddComponent<engine::ui::Button>();
  a->closeMapScaleZoomConfiguration.zoomInButtons = {Ref<engine::ui::Button>(in)};
  a->closeMapScaleZoomConfiguration.zoomOutButtons = {Ref<engine::ui::Button>(out)};
  a->gameObject()->SetActive(true);
  b->gameObject()->SetActive(true);
  Runtime::Step();
  EXPECT_EQ(a->CloseScaleKey(), "Canvas/MapA-> Close Map Scale");
  a->ZoomCloseMap(1);
  EXPECT_NEAR(a->scale, 0.7f, 1e-6f);
  EXPECT_NEAR(engine::Prefs::GetFloat("Canvas/MapA-> Close Map Scale", 0), 0.7f, 1e-6f);
  EXPECT_FALSE(engine::Prefs::HasKey("Canvas/MapB-> Close Map Scale"));
  a->ZoomBigMap(1);   // the other state: ignored
  a->ZoomCloseMap(0);  // no step: ignored
  EXPECT_NEAR(a->scale, 0.7f, 1e-6f);
  a->ZoomCloseMap(100);
  EXPECT_FLOAT_EQ(a->scale, 2.0f);
  EXPECT_FALSE(in->interactable());
  EXPECT_TRUE(out->interactable());
  a->ZoomCloseMap(-1);
  EXPECT_TRUE(in->interactable());
  a->ZoomCloseMap(-100);
  EXPECT_FLOAT_EQ(a->scale, 0.2f);
  EXPECT_FALSE(out->interactable());
  // A new map at the same place starts at the saved zoom.
  a->ZoomCloseMap(2);
  engine::Object::DestroyImmediate(a->transform()->parent()->gameObject());
  MiniMap* again = MakeMap("MapA");
  again->gameObject()->SetActive(true);
  EXPECT_NEAR(again->scale, 0.6f, 1e-6f);
}

TEST_F(MapTest, OpenAndCloseHoldTheFreezeLockOnceAndASwitchedOffMapLetsGo) {
  MiniMap* m = MakeMap();
  m->setTimeScale = true;
  m->gameObject()->SetActive(true);
  Runtime::Step();
  m->OpenBigMap();
  EXPECT_TRUE(m->isInTweening());
  EXPECT_TRUE(TimeManager::IsTimeFreeze());
  m->OpenBigMap();  // during the tween: nothing
  for (int i = 0; i < 40; ++i) Runtime::Step();
  EXPECT_FALSE(m->isInTweening());
  EXPECT_TRUE(m->IsInOpen());
  EXPECT_FLOAT_EQ(m->scale, m->openMapScale);
  EXPECT_FALSE(m->followPlayer);
  EXPECT_EQ(TimeManager::Instance()->lockTimeFreezeItemsCount(), 1);
  m->CloseBigMap();
  for (int i = 0; i < 40; ++i) Runtime::Step();
  EXPECT_FALSE(TimeManager::IsTimeFreeze());
  EXPECT_FLOAT_EQ(m->scale, m->closeMapScale);
  // Open, then the map is switched off (a camera change): no lock is left.
  m->OpenBigMap();
  for (int i = 0; i < 40; ++i) Runtime::Step();
  ASSERT_TRUE(TimeManager::IsTimeFreeze());
  m->gameObject()->SetActive(false);
  EXPECT_FALSE(TimeManager::IsTimeFreeze());
}

TEST_F(MapTest, PointsRegisterOnceAndLeaveEveryMap) {
  MiniMap* hud = MakeMap("Hud");
  MiniMap* cab = MakeMap("Cab");
  hud->gameObject()->SetActive(true);
  MiniMapPoint* can = Point("Can", {10, 0, 10}, MiniMapPoint::MiniPointType::Item);
  Runtime::Step();
  hud->AddPoint(can);  // a second registration
  EXPECT_EQ(hud->points.size(), 1u);
  Runtime::Step();
  EXPECT_EQ(hud->map->childCount(), 2);  // the picture and one icon
  // The cab map becomes the current one and the point follows it there.
  cab->gameObject()->SetActive(true);
  EXPECT_EQ(MiniMap::single.get(), cab);
  engine::NotificationCenter::DefaultCenter().PostNotification(nullptr, "AddToAnotherMap");
  EXPECT_EQ(cab->points.size(), 1u);
  // The point goes: neither map keeps it.
  can->gameObject()->SetActive(false);
  EXPECT_TRUE(hud->points.empty());
  EXPECT_TRUE(cab->points.empty());
  Runtime::Step();
  hud->FreashPoints();  // no entry with a dead icon to trip on
}

TEST_F(MapTest, AFarPointStaysOnTheRangeCircleInItsDirection) {
  MiniMap* m = MakeMap();
  m->useRange = true;
  m->range = 100.0f;
  m->gameObject()->SetActive(true);
  MiniMapPoint* far = Point("Station", {3000, 0, 4000}, MiniMapPoint::MiniPointType::Other);
  Runtime::Step();
  m->FreashPoints();
  glm::vec3 d = far->inMiniMapUI->transform()->position() - m->center->position();
  EXPECT_NEAR(glm::length(d), 100.0f, 1e-3f);
  EXPECT_NEAR(d.x / d.y, 0.75f, 1e-4f);
}

TEST_F(MapTest, BlocksTakeTheOffsetAndTheZoom) {
  MiniMap* m = MakeMap();
  m->centeroffset = {10, 20};
  m->gameObject()->SetActive(true);
  Runtime::Step();
  auto* g = GameObject::Create("Park");
  g->transform()->position({30, 0, 40});
  auto* block = g->AddComponent<MiniMapKuai>();
  Runtime::Step();
  ASSERT_TRUE(block->inMiniMapUI);
  auto* rt = block->inMiniMapUI->rectTransform();
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(20, 30));  // (30 + 10, 40 + 20) x 0.5
  EXPECT_EQ(rt->sizeDelta(), glm::vec2(65, 65));
  m->ZoomCloseMap(5);
  m->FreashPoints();
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(60, 90));  // at 1.5
}

TEST_F(MapTest, TheTrackerFollowsTheLastMatchingPoint) {
  MiniMap* m = MakeMap();
  m->gameObject()->SetActive(true);
  Point("CanA", {0, 0, 0}, MiniMapPoint::MiniPointType::Item);
  MiniMapPoint* last = Point("CanB", {100, 0, 0}, MiniMapPoint::MiniPointType::Item);
  Point("Truck", {0, 0, 0}, MiniMapPoint::MiniPointType::Player);
  auto* tracker = GameObject::Create("Tracker", nullptr, true)->AddComponent<MiniMapPointTrack>();
  tracker->keyWord = "Can";
  tracker->targetMapType = MiniMapPoint::MiniPointType::Item;
  tracker->sceneMiniMap = m;
  tracker->currentTransform = tracker->gameObject()->rectTransform();
  Runtime::Step();
  m->FreashPoints();
  tracker->Track();
  EXPECT_EQ(tracker->targetMiniMapPoint.get(), last);
  EXPECT_FLOAT_EQ(tracker->currentTransform->position().x, last->inMiniMapUI->transform()->position().x);
}

}  // namespace
