// The bus stop: the crowd sent away at start (never more than it holds), the
// boarding one person every 2 s along the vehicle's path through a real park
// in the stop's zone, the stop's end, a vehicle without a path, a person
// already beyond the door's side; the pools of seated people, spots and
// sounds; the music lowered while a door is open.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "play/Level/BusStop.h"
#include "play/ParkArea.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

class BusStopListener : public engine::Behaviour {
  KELVOR_TYPE(BusStopListener, engine::Behaviour)

 public:
  int boarded = 0;
  void BusPeopleGoInOver(const engine::Notification&) { ++boarded; }
};
KELVOR_REGISTER(BusStopListener) { r.Method("BusPeopleGoInOver", &BusStopListener::BusPeopleGoInOver); }

namespace {

struct BusStopTest : ::testing::Test {
  BusStopListener* listener = nullptr;

  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
    listener = GameObject::Create("Listener")->AddComponent<BusStopListener>();
    engine::NotificationCenter::DefaultCenter().AddObserver(listener, "BusPeopleGoInOver");
  }
  void TearDown() override { Runtime::Shutdown(); }

  // A stop of `people` persons standing in a row at x 5, with its zone
  // object under a root.
  BusParkMission* Stop(int people) {
    GameObject* root = GameObject::Create("Stop");
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetParent(root->transform(), false);
    auto* stop = zone->AddComponent<BusParkMission>();
    for (int i = 0; i < people; ++i) {
      GameObject* p = GameObject::Create("Person" + std::to_string(i));
      p->transform()->SetParent(root->transform(), false);
      p->transform()->position({5.0f, 0.0f, static_cast<float>(i)});
      stop->list.emplace_back(p->AddComponent<DancePeople>());
    }
    return stop;
  }
  // A vehicle with a boarding path of two points ending at its door (x 1).
  GameObject* Bus(glm::vec3 at = {0, 0, 0}) {
    GameObject* bus = GameObject::Create("Bus");
    bus->transform()->position(at);
    auto* road = bus->AddComponent<BusRoadInfo>();
    for (glm::vec3 p : {glm::vec3(3, 0, 0), glm::vec3(1, 0, 0)}) {
      GameObject* point = GameObject::Create("BoardPoint");
      point->transform()->SetParent(bus->transform(), false);
      point->transform()->localPosition(p);
      // Turned so that the point's own +x (the side beyond the door) is world -x.
      point->transform()->eulerAngles({0, 180, 0});
      road->list.emplace_back(point->transform());
    }
    return bus;
  }
  static int Walking(const BusParkMission* stop) {
    int n = 0;
    for (auto& p : stop->list) n += p && p->walkToTarget;
    return n;
  }
};

TEST_F(BusStopTest, StartSendsAwayThreeOrFourButNeverMoreThanTheCrowd) {
  struct Case {
    int people;
    uint64_t seed;
  };
  // Seeds that draw both 3 and 4 for each crowd size.
  for (Case c : {Case{6, 1}, Case{6, 2}, Case{6, 3}, Case{6, 4}, Case{4, 1}, Case{4, 2}, Case{4, 3}, Case{3, 1},
                 Case{3, 2}, Case{3, 3}, Case{1, 1}, Case{0, 1}}) {
    engine::Random::InitState(c.seed);
    engine::LogCapture cap;
    BusParkMission* stop = Stop(c.people);
    Runtime::Step();
    const int left = static_cast<int>(stop->list.size());
    const int sent = c.people - left;
    if (c.people >= 4) {
      EXPECT_TRUE(sent == 3 || sent == 4) << c.people << " people, seed " << c.seed << ": " << sent;
      EXPECT_EQ(cap.Count(engine::LogType::Error), 0);
    } else {
      EXPECT_EQ(left, 0) << c.people;
    }
    // Fewer than the smallest draw: always one error naming the shortfall.
    if (c.people < 3) {
      EXPECT_EQ(cap.Count(engine::LogType::Error), 1) << c.people;
      EXPECT_TRUE(cap.Contains(engine::LogType::Error, "fewer than the")) << c.people;
    }
    Runtime::Step();  // the destroys of this frame
    int alive = 0;
    for (auto& p : stop->list) alive += static_cast<bool>(p);
    EXPECT_EQ(alive, left);
    engine::Object::Destroy(stop->transform()->parent()->gameObject());
    Runtime::Step();
  }
}

TEST_F(BusStopTest, ASixPersonStopBoardsOneEveryTwoSecondsThenRemovesItself) {
  engine::Random::InitState(5);
  engine::LogCapture quiet;
  BusParkMission* stop = Stop(6);
  Ref<GameObject> root(stop->transform()->parent()->gameObject());
  GameObject* bus = Bus({0, 0, 2});
  Runtime::Step();
  const int waiting = static_cast<int>(stop->list.size());
  ASSERT_TRUE(waiting == 2 || waiting == 3);
  stop->ParkOK(bus->transform()->GetChild(0)->gameObject());  // the zone sends the probe's object
  EXPECT_TRUE(stop->detect);
  EXPECT_EQ(stop->transform()->localScale(), glm::vec3(0.0f));
  EXPECT_EQ(Walking(stop), 1);
  EXPECT_EQ(stop->list[0]->animationState, "IdleWalk");
  Runtime::RunSeconds(1.9f);
  EXPECT_EQ(stop->nowindex, 0);
  Runtime::RunSeconds(0.2f);
  EXPECT_EQ(stop->nowindex, 1);
  EXPECT_TRUE(stop->list[1]->walkToTarget);
  ASSERT_TRUE(Runtime::RunUntil([&] { return !root; }, 3000));
  EXPECT_EQ(listener->boarded, 1);
  Runtime::RunSeconds(3.0f);
  EXPECT_EQ(listener->boarded, 1);
}

TEST_F(BusStopTest, APersonBeyondTheDoorsSideStartsFromTheLastButOnePoint) {
  GameObject* bus = Bus();
  auto* road = bus->GetComponent<BusRoadInfo>();
  GameObject* g = GameObject::Create("Person");
  auto* person = g->AddComponent<DancePeople>();
  Runtime::Step();
  // Beyond: at x 0.5, past the door point at x 1 (its +x faces world -x).
  g->transform()->position({0.5f, 0.0f, 0.4f});
  person->WalkToTarget(road->list);
  EXPECT_EQ(person->nowPoint, 0);  // count - 2 of two points
  EXPECT_NEAR(g->transform()->position().x, 0.5f, 1e-5f);
  // Not beyond: it is placed at the first point's x and z.
  g->transform()->position({8.0f, 0.0f, 3.0f});
  person->WalkToTarget(road->list);
  EXPECT_NEAR(g->transform()->position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(g->transform()->position().z, 0.0f, 1e-4f);
  ASSERT_TRUE(Runtime::RunUntil([&] { return !g->activeSelf(); }, 1000));
  EXPECT_FALSE(person->walkToTarget);
  EXPECT_EQ(person->animationState, "UphillWalk");
  EXPECT_GT(g->transform()->position().y, 0.0f);  // climbed on the last leg
}

TEST_F(BusStopTest, AVehicleWithoutAPathBoardsNobodyAndTheStopWaits) {
  engine::Random::InitState(3);
  BusParkMission* stop = Stop(6);
  Runtime::Step();
  engine::LogCapture cap;
  stop->ParkOK(GameObject::Create("Car"));
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(cap.Contains("no boarding path"));
  EXPECT_FALSE(stop->detect);
  EXPECT_EQ(Walking(stop), 0);
  Runtime::RunSeconds(5.0f);
  EXPECT_TRUE(static_cast<bool>(Ref<BusParkMission>(stop)));
  EXPECT_EQ(listener->boarded, 0);
}

TEST_F(BusStopTest, AStopLeftWithNobodyEndsAtTheParkWithoutAnyWalk) {
  engine::LogCapture quiet;
  BusParkMission* stop = Stop(3);
  Ref<GameObject> root(stop->transform()->parent()->gameObject());
  GameObject* bus = Bus();
  Runtime::Step();
  ASSERT_TRUE(stop->list.empty());
  stop->ParkOK(bus);
  ASSERT_TRUE(Runtime::RunUntil([&] { return !root; }, 10));
  EXPECT_EQ(listener->boarded, 1);
}

TEST_F(BusStopTest, TheStopsTemplateBoardsAVehicleThatParksInItsZone) {
  engine::Random::InitState(11);
  engine::LogCapture cap;
  GameObject* stopTemplate = engine::Resources::LoadTemplate("Props/BusStop");
  ASSERT_TRUE(stopTemplate);
  Ref<GameObject> stop(engine::Instantiate(stopTemplate));
  // The vehicle: a body at rest with a "ParkCube" probe, facing the zone's way.
  GameObject* bus = Bus({0, 0, 0});
  bus->AddComponent<engine::Rigidbody>()->isKinematic(true);
  GameObject* probe = GameObject::Create("ParkCube");
  probe->transform()->SetParent(bus->transform(), false);
  probe->transform()->localPosition({0, 1, 0});
  auto* box = probe->AddComponent<engine::BoxCollider>();
  box->size({2, 1.5f, 8});
  box->isTrigger(true);
  auto* mission = stop->GetComponentInChildren<BusParkMission>();
  ASSERT_TRUE(mission);
  ASSERT_TRUE(Runtime::RunUntil([&] { return mission->detect; }, 400));
  ASSERT_TRUE(Runtime::RunUntil([&] { return !stop; }, 4000));
  EXPECT_EQ(listener->boarded, 1);
  for (const auto& e : cap.Entries())
    if (e.type == engine::LogType::Error) EXPECT_NE(e.message.find("ParkInfo"), std::string::npos) << e.message;
}

TEST_F(BusStopTest, PoolsGiveNothingWhenEmptyAndEveryEntryOnceBeforeARepeat) {
  // Seated people.
  BusContainer* container = BusContainer::GetSington();
  ASSERT_TRUE(container);
  EXPECT_EQ(container->gameObject()->name(), "BusContainerSington");
  EXPECT_EQ(BusContainer::GetSington(), container);
  EXPECT_TRUE(container->peoplePrefabLoader);
  EXPECT_EQ(container->GetRandomInBusPerson(), nullptr);
  auto* seated = GameObject::Create("Seated")->AddComponent<DancePeople>();
  container->inbusPersons.emplace_back(seated);
  EXPECT_EQ(container->GetRandomInBusPerson(), seated);
  EXPECT_EQ(container->GetRandomInBusPerson(), nullptr);

  // Spots: hidden at start, each taken once, then none.
  auto* spots = GameObject::Create("Spots")->AddComponent<PeoplePositions>();
  for (int i = 0; i < 3; ++i) spots->emptyGetInPosition.emplace_back(GameObject::Create("In")->transform());
  Runtime::Step();
  EXPECT_FALSE(spots->emptyGetInPosition[0]->gameObject()->activeSelf());
  std::set<engine::Transform*> taken;
  for (int i = 0; i < 3; ++i) taken.insert(spots->RandomGetInPosition());
  EXPECT_EQ(taken.size(), 3u);
  EXPECT_FALSE(taken.count(nullptr));
  EXPECT_EQ(spots->RandomGetInPosition(), nullptr);
  EXPECT_EQ(spots->RandomGetOffPosition(), nullptr);
  EXPECT_EQ(spots->usedGetInPositionList.size(), 3u);

  // Sounds: three plays of three sounds use each once; then the list refills.
  SoundsStmosphere::SourceList free, used;
  EXPECT_NO_FATAL_FAILURE(SoundsStmosphere::PlayRandomSoundInList(free, used));
  for (int i = 0; i < 3; ++i) {
    auto* s = GameObject::Create("Sound")->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    free.emplace_back(s);
  }
  std::set<engine::AudioSource*> played;
  for (int i = 0; i < 3; ++i) {
    SoundsStmosphere::PlayRandomSoundInList(free, used);
    played.insert(used.back().get());
  }
  EXPECT_EQ(played.size(), 3u);
  EXPECT_TRUE(free.empty());
  SoundsStmosphere::PlayRandomSoundInList(free, used);
  EXPECT_EQ(free.size(), 2u);
  EXPECT_EQ(used.size(), 1u);
}

TEST_F(BusStopTest, AnOpenDoorLowersTheMusicAndClosingItRestoresIt) {
  auto* sounds = GameObject::Create("Atmosphere")->AddComponent<SoundsStmosphere>();
  sounds->soundVolumeLerpSpeed = 2.0f;
  EXPECT_EQ(SoundsStmosphere::Instance.get(), sounds);
  Runtime::Step();
  engine::AudioManager::PlaylistMasterVolume(0.8f);
  sounds->OpenBusDoor();
  EXPECT_FLOAT_EQ(sounds->fadeOutMusicOldVolume, 0.8f);
  Runtime::RunSeconds(10.0f);
  EXPECT_NEAR(engine::AudioManager::PlaylistMasterVolume(), 0.2f, 1e-3f);
  sounds->CloseBusDoor();
  EXPECT_FLOAT_EQ(engine::AudioManager::PlaylistMasterVolume(), 0.8f);
  Runtime::Step();
  const float next = engine::AudioManager::PlaylistMasterVolume();
  EXPECT_LT(next, 0.3f);  // from the lowered value ...
  EXPECT_GT(next, 0.2f);  // ... moving back up
  Runtime::RunSeconds(10.0f);
  EXPECT_NEAR(engine::AudioManager::PlaylistMasterVolume(), 0.8f, 1e-3f);

  // The boarding sounds of one opening start once.
  engine::LogCapture cap;
  sounds->PlayRandomGetOnSounds();
  sounds->PlayRandomGetOnSounds();
  int lines = 0;
  for (const auto& m : cap.Messages(engine::LogType::Log)) lines += m.rfind("PlayRandomGetOnSounds", 0) == 0;
  EXPECT_EQ(lines, 1);
}

}  // namespace
