// The shipped city's life: its environment is wired (lists, cameras, drop-in
// cars, the landfill), each level shows the old houses or the new buildings,
// the level-2 drop-in lands on the shipped roads, and traffic spread over the
// city keeps to the roads for half a minute: never inside a building, on the
// streets and crossings.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "play/GarbageStation/LandFillManage.h"
#include "roads/EasyTrafficSystem.h"
#include "roads/EnviormentControl.h"
#include "roads/NpcCar.h"
#include "roads/RoadLayers.h"

namespace {

using engine::GameObject;
using engine::Runtime;

struct CityLifeTest : ::testing::Test {
  EnviormentControl* env = nullptr;
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.seed = 9;
    Runtime::Init(std::move(o));
    engine::SceneManager::LoadScene("scene1", engine::LoadSceneMode::Additive);
    Runtime::Step();
    env = engine::FindObjectOfType<EnviormentControl>();
  }
  void TearDown() override { Runtime::Shutdown(); }
  static std::vector<GameObject*> Under(const std::string& path) {
    std::vector<GameObject*> out;
    GameObject* g = GameObject::Find(path);
    if (g)
      for (engine::Transform* t : g->transform()->children()) out.push_back(t->gameObject());
    return out;
  }
};

TEST_F(CityLifeTest, TheEnvironmentIsWiredAndEachLevelShowsItsBuildings) {
  ASSERT_NE(env, nullptr);
  EXPECT_NE(dynamic_cast<LandFillManage*>(env->landFillmanageANimation.get()), nullptr);
  ASSERT_EQ(env->npcCar.size(), 4u);
  for (auto& c : env->npcCar) EXPECT_TRUE(c && !c->gameObject()->activeSelf());
  ASSERT_EQ(env->npcStartpoint.size(), 2u);
  EXPECT_EQ(env->cameraList.size(), 5u);
  EXPECT_GE(env->durationList.size(), 5u);
  EXPECT_GE(env->endTimeList.size(), 5u);
  ASSERT_TRUE(env->npcTriggerRoot);
  EXPECT_GT(env->npcTriggerRoot->transform()->childCount(), 1000);
  for (int level = 3; level <= 5; ++level) {
    auto olds = Under("City/Buildings/OldLook" + std::to_string(level));
    auto news = Under("City/Buildings/CityLook" + std::to_string(level));
    ASSERT_FALSE(olds.empty()) << level;
    EXPECT_EQ(olds.size(), news.size()) << level;
    for (int shown = 0; shown <= 5; ++shown) {
      env->RecovryScene(shown);
      for (GameObject* o : olds) EXPECT_EQ(o->activeSelf(), shown < level) << o->name() << " at " << shown;
      for (GameObject* n : news) EXPECT_EQ(n->activeSelf(), shown >= level) << n->name() << " at " << shown;
      EXPECT_EQ(env->npcTriggerRoot->activeSelf(), shown > 1);
    }
  }
}

TEST_F(CityLifeTest, TheDropInLandsOnTheShippedRoads) {
  ASSERT_NE(env, nullptr);
  engine::LogCapture log;
  env->RecovryScene(1);
  env->UpgradeAnimation(2);
  EXPECT_TRUE(env->isUpgrading());
  // Each car drives off for 4 s before the next drops at its point: about 9 s.
  Runtime::RunSeconds(8.0);
  EXPECT_TRUE(env->isUpgrading());
  Runtime::RunSeconds(2.0);
  EXPECT_FALSE(env->isUpgrading());
  EXPECT_TRUE(env->npcTriggerRoot->activeSelf());
  EXPECT_FALSE(log.Contains(engine::LogType::Warning, "touched no ground"));
  for (auto& c : env->npcCar) {
    ASSERT_TRUE(c);
    auto* npc = c->GetComponent<NpcCar>();
    EXPECT_TRUE(npc->enabled());
    EXPECT_EQ(npc->state, NpcCar::NpcCarState::run) << c->gameObject()->name();  // none fell on another
    EXPECT_NEAR(c->transform()->position().y, 0.05f, 0.1f) << c->gameObject()->name();
  }
}

TEST_F(CityLifeTest, TrafficKeepsToTheRoadsAndOutOfBuildings) {
  env->RecovryScene(5);
  // The solid buildings of the full city, as boxes on the ground plan.
  struct Box {
    glm::vec2 lo, hi;
    std::string name;
  };
  std::vector<Box> boxes;
  for (auto* col : engine::FindObjectsOfType<engine::BoxCollider>()) {
    GameObject* g = col->gameObject();
    if (g->name().rfind("Building_", 0) != 0 && g->name().rfind("OldHouse_", 0) != 0) continue;
    glm::vec3 p = g->transform()->position(), h = col->size() * g->transform()->lossyScale() * 0.5f;
    boxes.push_back({{p.x - h.x, p.z - h.z}, {p.x + h.x, p.z + h.z}, g->name()});
  }
  ASSERT_GT(boxes.size(), 50u);
  auto points = engine::FindObjectsOfType<CreatCarTrigger>(true);
  ASSERT_GT(points.size(), 100u);
  std::vector<engine::Ref<GameObject>> cars;
  for (int i = 0; i < 20; ++i) {
    CreatCarTrigger* p = points[static_cast<size_t>(i) * points.size() / 20];
    auto* car = engine::Instantiate(engine::Resources::LoadTemplate(i % 2 ? "Npc/NpcCar3" : "Npc/NpcCar1"),
                                    p->transform()->position(), engine::Quat::LookRotation(p->transform()->forward()));
    car->GetComponent<NpcCar>()->target = p->target;
    cars.emplace_back(car);
  }
  // What the cars stand on, by kind of surface.
  std::map<std::string, int> on;
  int alive = 0;
  for (int second = 0; second < 30; ++second) {
    Runtime::RunSeconds(1.0);
    alive = 0;
    for (auto& r : cars) {
      GameObject* car = r.get();
      if (!car) continue;
      ++alive;
      glm::vec3 p = car->transform()->position();
      for (const Box& b : boxes)
        ASSERT_FALSE(p.x > b.lo.x && p.x < b.hi.x && p.z > b.lo.y && p.z < b.hi.y)
            << car->name() << " inside " << b.name << " at " << second << " s";
      engine::RaycastHit hit;
      std::string kind = "nothing";
      if (engine::Physics::Raycast(p + glm::vec3(0, 2, 0), {0, -1, 0}, hit, 4.0f, 1u << RoadLayers::Ground,
                                   engine::QueryTriggerInteraction::Ignore)) {
        const std::string& n = hit.gameObject()->name();
        kind = n.substr(0, n.find('_'));
      }
      ++on[kind];
    }
  }
  // Nothing ends them without a player's zone: every lane end leads on.
  EXPECT_EQ(alive, 20);
  // On the streets, crossings and yards; a turn cuts a kerb's corner now and then.
  int total = 0;
  for (auto& [kind, n] : on) total += n;
  EXPECT_GE(on["Road"] + on["Surface"], total * 97 / 100);
  EXPECT_EQ(on["nothing"], 0);
}

}  // namespace
