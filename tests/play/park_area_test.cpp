// Parking zones: the hold time at rest in the centre, the speed and angle
// limits, a side touch breaking the attempt, the station zone's load test,
// the bar and the marking, re-arming; the icon bar; the decorations.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "play/ParkArea.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

// Counts the notifications it observes.
class ParkListener : public engine::Behaviour {
  KELVOR_TYPE(ParkListener, engine::Behaviour)

 public:
  int completes = 0, fails = 0;
  void ParkComplete(const engine::Notification&) { ++completes; }
  void ParkFail(const engine::Notification&) { ++fails; }
};
// Observers are added by method name, so the names registered here must match the strings passed
// to AddObserver in SetUp.
KELVOR_REGISTER(ParkListener) {
  r.Method("ParkComplete", &ParkListener::ParkComplete);
  r.Method("ParkFail", &ParkListener::ParkFail);
}

namespace {
using Listener = ParkListener;

// The car starts inside the zone's centre trigger, so an attempt can begin without driving in.
// Tests then hold a velocity, turn or move the car, and read the zone's fields and the listener's
// counts.
struct ParkTest : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
    listener = GameObject::Create("Listener")->AddComponent<Listener>();
    engine::NotificationCenter::DefaultCenter().AddObserver(listener, "ParkComplete");
    engine::NotificationCenter::DefaultCenter().AddObserver(listener, "ParkFail");
    BuildZone();
    BuildBarTemplate();
    zone->parkinfo = Ref<GameObject>(barTemplate);
    car = GameObject::Create("Car");
    car->transform()->position({0, 1, 0});
    body = car->AddComponent<engine::Rigidbody>();
    // The scene has no ground; with gravity the car would fall out of the triggers.
    body->useGravity(false);
    auto* probe = GameObject::Create("ParkCube");
    probe->transform()->SetParent(car->transform(), false);
    auto* c = probe->AddComponent<engine::BoxCollider>();
    // Around the car at the origin this spans x -1 to 1 and z -2.5 to 2.5. The side triggers begin
    // at 2 across and 4 lengthwise, so the probe starts in the centre alone, with 1 m and 1.5 m to
    // spare.
    c->size({2, 1.5f, 5});
    c->isTrigger(true);
  }
  void TearDown() override {
    Runtime::Shutdown();
  }
  static ParkTriger* Trigger(GameObject* parent, const std::string& name, glm::vec3 at, glm::vec3 size) {
    auto* g = GameObject::Create(name);
    g->transform()->SetParent(parent->transform(), false);
    g->transform()->localPosition(at);
    auto* c = g->AddComponent<engine::BoxCollider>();
    c->size(size);
    c->isTrigger(true);
    return g->AddComponent<ParkTriger>();
  }
  void BuildZone() {
    auto* g = GameObject::Create("Zone");
    zone = g->AddComponent<ParkArea>();
    zone->center = Ref<ParkTriger>(Trigger(g, "Center", {0, 1, 0}, {3, 2, 7}));
    zone->Sides = {Ref<ParkTriger>(Trigger(g, "SideL", {-2.5f, 1, 0}, {1, 2, 9})),
                   Ref<ParkTriger>(Trigger(g, "SideR", {2.5f, 1, 0}, {1, 2, 9})),
                   Ref<ParkTriger>(Trigger(g, "SideF", {0, 1, 4.5f}, {6, 2, 1})),
                   Ref<ParkTriger>(Trigger(g, "SideB", {0, 1, -4.5f}, {6, 2, 1}))};
    marking = GameObject::Create("Marking");
    marking->transform()->SetParent(g->transform(), false);
    zone->parkareashow = Ref<GameObject>(marking);
  }
  void BuildBarTemplate() {
    barTemplate = GameObject::Create("ParkInfoTemplate");
    barTemplate->transform()->position({0, -100, 0});
    auto* info = barTemplate->AddComponent<ParkInfo>();
    auto* rootObj = GameObject::Create("Root");
    rootObj->transform()->SetParent(barTemplate->transform(), false);
    info->root = Ref<engine::Transform>(rootObj->transform());
    auto* fill = GameObject::Create("Fill");
    fill->transform()->SetParent(rootObj->transform(), false);
    info->processImage = Ref<engine::ui::Image>(fill->AddComponent<engine::ui::Image>());
    // List order gives the icon index: ParkingInfo is 0 and EatInfo is 1. PoliceInfo is left out
    // on purpose for the fallback check.
    for (const char* n : {"ParkingInfo", "EatInfo"}) {
      auto* icon = GameObject::Create(n);
      icon->transform()->SetParent(rootObj->transform(), false);
      info->parkTypeImages.emplace_back(icon->AddComponent<engine::ui::Image>());
    }
  }
  // Runs frames holding the car's velocity.
  void Hold(glm::vec3 v, double seconds) {
    const double end = engine::Time::timeAsDouble() + seconds;
    while (engine::Time::timeAsDouble() < end) {
      // Set again before every step so that physics cannot change the speed under test. The last
      // value stays on the body after Hold returns.
      body->velocity(v);
      Runtime::Step();
    }
  }

  Listener* listener = nullptr;
  ParkArea* zone = nullptr;
  GameObject* marking = nullptr;
  GameObject* barTemplate = nullptr;
  GameObject* car = nullptr;
  engine::Rigidbody* body = nullptr;
};

TEST_F(ParkTest, SlowEnoughInTheCentreSucceedsAfterTheHoldTime) {
  // At 0.09 the car creeps about 0.19 m over both holds, so it never nears a side. The hold time
  // must end between 1.0 and 2.1 s.
  Hold({0, 0, 0.09f}, 1.0);
  EXPECT_FALSE(zone->succeed);
  ASSERT_TRUE(zone->bar);
  EXPECT_GT(zone->bar->processImage->fillAmount(), 0.3f);
  const float lastProgress = zone->progress;
  Hold({0, 0, 0.09f}, 1.1);
  EXPECT_TRUE(zone->succeed);
  EXPECT_GE(zone->progress, lastProgress);
  // The time stops exactly at completeTime, without the part of a frame that would overshoot it.
  EXPECT_FLOAT_EQ(zone->time, zone->completeTime);
  EXPECT_EQ(listener->completes, 1);
  EXPECT_EQ(listener->fails, 0);
  EXPECT_FALSE(zone->bar);  // removed on success
  EXPECT_FALSE(marking->activeSelf());
  // Still succeeded while the car stands there; the marking comes back after 5 s.
  Hold({0, 0, 0}, 5.0);
  EXPECT_TRUE(zone->succeed);
  EXPECT_EQ(listener->completes, 1);
  EXPECT_TRUE(marking->activeSelf());
  // Leaving every trigger re-arms the zone.
  car->transform()->position({0, 1, 50});
  // The move is a teleport; these frames let the triggers notice that the car has gone.
  Hold({0, 0, 0}, 0.2);
  EXPECT_FALSE(zone->succeed);
}

TEST_F(ParkTest, SpeedLimitCountsOnlyHorizontalSpeed) {
  // In 3 s the car drifts 0.3 m, which puts the probe's edge at 1.3, still short of the side at 2.
  // Only the speed can stop the attempt, so 0.1 is already too fast while 0.09 passes.
  Hold({0.1f, 0, 0}, 3.0);
  EXPECT_FALSE(zone->succeed);
  EXPECT_EQ(zone->time, 0.0f);
  car->transform()->position({0, 1, 0});
  Hold({0, 3.0f, 0}, 0.05);  // rising fast, but at rest over the ground
  // Hold leaves its last velocity on the body, so it is cleared before the car is put back.
  body->velocity({0, 0, 0});
  car->transform()->position({0, 1, 0});
  Hold({0, 0.05f, 0}, 2.2);
  EXPECT_TRUE(zone->succeed);
}

TEST_F(ParkTest, FacingTheWrongWayCountsOnlyWithInverseParking) {
  zone->supportInverseParking = false;
  // The probe is centred on the car, so a half turn leaves it in the same place and only the angle
  // can refuse the attempt.
  car->transform()->eulerAngles({0, 180, 0});
  Hold({0, 0, 0}, 3.0);
  EXPECT_FALSE(zone->succeed);
  EXPECT_NEAR(zone->angle, 180.0f, 0.01f);
  // The flag takes effect while the car stands there; it need not leave and enter again.
  zone->supportInverseParking = true;
  Hold({0, 0, 0}, 2.1);
  EXPECT_TRUE(zone->succeed);
}

TEST_F(ParkTest, ATouchOfASideBreaksTheAttemptOnce) {
  Hold({0, 0, 0}, 1.0);
  ASSERT_GT(zone->time, 0.5f);
  // Filling the list by hand acts as a side contact without moving the car out of the centre.
  zone->Sides[1]->triggerInList.emplace_back(car->transform());  // one frame on the side
  Runtime::Step();
  // The side counts as untouched again, so the next frame reports the one fail and starts timing a
  // new attempt.
  zone->Sides[1]->hitCount(0);
  EXPECT_EQ(zone->time, 0.0f);
  Runtime::Step();
  EXPECT_EQ(listener->fails, 1);
  EXPECT_GT(zone->time, 0.0f);
}

TEST_F(ParkTest, StationZoneNeedsALoadedTruck) {
  zone->clearTrashParkArea = true;
  auto* truck = GameObject::Create("Truck")->AddComponent<KelvorBehaviourControl>();
  // The zone takes the sender of this notification as the truck whose load it tests.
  engine::NotificationCenter::DefaultCenter().PostNotification(truck, "RecivedKelvor");
  EXPECT_EQ(zone->kelvorTarget.get(), truck);
  // An empty truck gets neither success nor a bar, though 3 s is longer than the hold time.
  Hold({0, 0, 0}, 3.0);
  EXPECT_FALSE(zone->succeed);
  EXPECT_FALSE(zone->bar);
  // The load is the only thing that changes, so it alone lets the second hold succeed.
  truck->load.Change(2.5f);
  Hold({0, 0, 0}, 2.1);
  EXPECT_TRUE(zone->succeed);
}

TEST_F(ParkTest, IconBarFallsBackToTheParkingIcon) {
  // A copy is used, so the template and the zone's own bar stay out of this test.
  auto* g = engine::Instantiate(barTemplate);
  auto* info = g->GetComponent<ParkInfo>();
  info->SetType(ParkInfo::ParkType::EatInfo);
  EXPECT_EQ(info->GetTypeIndex(ParkInfo::ParkType::EatInfo), 1);
  EXPECT_TRUE(info->parkTypeImages[1]->gameObject()->activeSelf());
  EXPECT_FALSE(info->parkTypeImages[0]->gameObject()->activeSelf());
  engine::LogCapture cap;
  info->SetType(ParkInfo::ParkType::PoliceInfo);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                           "Didn't find target Parktype info PoliceInfo -- Set to Default type :ParkingInfo"));
  // The fallback replaces the requested type itself, not just the icon shown.
  EXPECT_EQ(info->targetParkType, ParkInfo::ParkType::ParkingInfo);
  EXPECT_TRUE(info->parkTypeImages[0]->gameObject()->activeSelf());
  info->Hide();
  EXPECT_EQ(info->root->localScale(), glm::vec3(0.0f));
  // Setting the bar also brings a hidden one back into its show state, with no separate call to
  // show it.
  info->SetBar(0.4f);
  EXPECT_TRUE(info->inShowState);
  EXPECT_FLOAT_EQ(info->processImage->fillAmount(), 0.4f);
}

TEST_F(ParkTest, MarkerTextureWrapsAndPartScalesWithTheZone) {
  auto* g = GameObject::Create("Marker");
  auto* mat = g->AddComponent<engine::Material>();
  g->AddComponent<engine::MeshRenderer>()->material = Ref<engine::Material>(mat);
  auto* tex = g->AddComponent<ParkTextrues>();
  // The offset gains about 1 a second, so it stands just below 1 here and the next two frames
  // carry it over.
  Runtime::RunSeconds(1.0);
  EXPECT_GT(mat->GetTextureOffset("_MainTex").x, 0.95f);
  Runtime::Step();
  Runtime::Step();
  EXPECT_LT(tex->vec.x, 0.1f);  // passed 1 and wrapped

  auto* part = GameObject::Create("Part");
  auto* tm = part->AddComponent<TransferMatrix>();
  tm->tempMatrix = Ref<engine::Transform>(part->transform());
  tm->normalScale = glm::vec3(1.0f);
  tm->targetScale = glm::vec3(2.0f);
  tm->targetParkArea = Ref<ParkArea>(zone);
  // 5 matches neither scale, so the checks below prove that the component wrote the value.
  part->transform()->localScale(glm::vec3(5.0f));
  // The fixture's car has stood in the centre for only a little over 1 s, less than the hold time,
  // so the zone has not succeeded by itself.
  Runtime::Step();
  EXPECT_EQ(part->transform()->localScale(), glm::vec3(1.0f));  // first frame: not succeeded
  zone->succeed = true;
  Runtime::Step();
  EXPECT_EQ(part->transform()->localScale(), glm::vec3(2.0f));
}

}  // namespace
