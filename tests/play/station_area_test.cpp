// The Level station area and the small level objects: the backing path
// choice, the door's layer test, the bouncing and the scrolling arrows.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/runtime/Runtime.h"
#include "engine/spline/Spline.h"
#include "machines/PathWalking/PathWalker.h"
#include "machines/LevelTruck/TrashcanWorker.h"
#include "play/Level/StationArea.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

namespace {

// Checks the station's path choice, its door and the two arrows on plain objects built in code,
// with a new runtime for each test. The path and door tests call the component methods directly
// and need no frames, so their results are there when the call returns. The arrow tests run
// frames, because their motion comes from the update. One piece of state outlives a runtime, the
// static arrowMaterialList, and the test that fills it must empty it.
struct StationAreaTest : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
  }
  void TearDown() override { Runtime::Shutdown(); }
  // Linear interpolation makes the path the straight segment from a to b. Refresh comes after the
  // points are added, so the spline is built from both of them.
  static engine::Spline* Path(glm::vec3 a, glm::vec3 b) {
    auto* s = GameObject::Create("Path")->AddComponent<engine::Spline>();
    s->interpolation = engine::SplineInterpolation::Linear;
    s->Add(std::vector<glm::vec3>{a, b});
    s->Refresh();
    return s;
  }
};

TEST_F(StationAreaTest, BackingPathNearestToTheZoneWinsAndTheZoneMovesToItsStart) {
  auto* trigger = GameObject::Create("Station")->AddComponent<TrashFactoryAreaTrigger>();
  engine::Spline* a = Path({0, 0, 0}, {0, 0, 10});
  engine::Spline* b = Path({5, 0, 0}, {10, 0, 10});  // its end as near as a's
  engine::Spline* c = Path({20, 0, 0}, {40, 0, 10});
  // From the zone at (5, 0, 10) the ends of a and b are both 5 away and c's end is 35 away. The
  // list order is c, a, b: c shows that being first is not enough, and a wins the tie because it
  // stands before b.
  for (auto* s : {c, a, b}) trigger->backwardPathList.push_back(Ref<engine::Spline>(s));
  GameObject* zone = GameObject::Create("Zone");
  zone->transform()->position({5, 0, 10});
  EXPECT_EQ(trigger->GetTargetPath(zone->transform()), a);
  EXPECT_NEAR(glm::length(zone->transform()->position()), 0.0f, 1e-4f);  // a's first point
  // A walker driving the other way starts from the path's last point.
  auto* walker = GameObject::Create("Truck")->AddComponent<PathWalker>();
  walker->Forward = false;
  trigger->aiPathControl = Ref<PathWalker>(walker);
  // The first call moved the zone to a's start, so it is put back before the second choice.
  zone->transform()->position({5, 0, 10});
  trigger->GetTargetPath(zone->transform());
  EXPECT_NEAR(zone->transform()->position().z, 10.0f, 1e-4f);
}

TEST_F(StationAreaTest, DoorOpensOnceOnlyForAMaskOfExactlyTheEnteringLayer) {
  GameObject* car = GameObject::Create("Car");
  car->layer(3);
  auto* col = car->AddComponent<engine::BoxCollider>();
  // Masks that hold the car's layer among others, or another layer, or the
  // default (all layers): the door stays shut.
  for (uint32_t mask : {(1u << 3) | (1u << 5), 1u << 4, 0xffffffffu, 0u}) {
    auto* door = GameObject::Create("Door")->AddComponent<CarStationOpenDoor>();
    if (mask != 0xffffffffu) door->triggerLayer = mask;
    // The handler is called by hand, so neither physics nor a trigger box takes part.
    door->OnTriggerEnter(*col);
    EXPECT_FALSE(door->isOpen) << std::hex << mask;
  }
  auto* door = GameObject::Create("Door")->AddComponent<CarStationOpenDoor>();
  door->triggerLayer = 1u << 3;
  door->OnTriggerEnter(*col);
  EXPECT_TRUE(door->isOpen);
  EXPECT_EQ(door->enterobj.size(), 1u);
  door->OnTriggerEnter(*col);  // once only
  EXPECT_EQ(door->enterobj.size(), 1u);
}

TEST_F(StationAreaTest, ConnectArrowBouncesWithItsDefaultEases) {
  auto* arrow = GameObject::Create("Arrow")->AddComponent<ConnectArrow>();
  GameObject* model = GameObject::Create("Model");
  arrow->root = Ref<engine::Transform>(model->transform());
  arrow->tweenTime = 0.5f;
  arrow->tweenOffset = {0, 1, 0};
  float lo = 10.0f, hi = -10.0f;
  // At 60 frames a second, 90 frames are 1.5 s, three tweens of 0.5 s, so the model comes near
  // both ends of its travel from 0 to 1.
  for (int i = 0; i < 90; ++i) {
    Runtime::Step();
    lo = std::min(lo, model->transform()->localPosition().y);
    hi = std::max(hi, model->transform()->localPosition().y);
  }
  EXPECT_LT(lo, 0.2f);
  EXPECT_GT(hi, 0.8f);
}

TEST_F(StationAreaTest, SharedArrowMaterialScrollsOnceAndWraps) {
  auto* mat = GameObject::Create("Mat")->AddComponent<engine::Material>();
  mat->mainTextureOffset = {0.25f, 0.9f};
  auto make = [&](float speed) {
    GameObject* g = GameObject::Create("A");
    // The object stays inactive until arrow and offsetSpeed are set, because the component claims
    // its material when it is activated.
    g->SetActive(false);
    auto* a = g->AddComponent<ArrowControl>();
    a->arrow = Ref<engine::Material>(mat);
    a->offsetSpeed = speed;
    g->SetActive(true);
    return a;
  };
  ArrowControl* first = make(3.0f);
  // The first arrow already moves this material, so the second must not. Its speed of 100 would
  // add about 1.67 a frame and show at once in the offset.
  ArrowControl* second = make(100.0f);
  EXPECT_TRUE(first->moveMaterial);
  EXPECT_FALSE(second->moveMaterial);
  Runtime::Step();  // 0.9 + 3/60 = 0.95
  EXPECT_NEAR(mat->mainTextureOffset.y, 0.95f, 1e-4f);
  Runtime::RunFrames(3);  // reaches 1: wraps to 0 and climbs again
  EXPECT_LT(mat->mainTextureOffset.y, 0.2f);
  // Deactivating the moving arrow puts back the offset the material had at the start, within the
  // call.
  first->gameObject()->SetActive(false);
  EXPECT_NEAR(mat->mainTextureOffset.y, 0.9f, 1e-6f);
  EXPECT_NEAR(mat->mainTextureOffset.x, 0.25f, 1e-6f);
  // The list is static and would carry this material's entry over to later tests.
  ArrowControl::arrowMaterialList.clear();
}

}  // namespace
