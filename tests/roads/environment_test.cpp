// The city's look by level: what each level shows and hides, the scene-change
// handler by mode (additive loads ignored), the upgrade timelines of levels 1,
// 2 (the drop-in, with traffic switched on at its end) and 3, queued
// level-ups, bad lists and missing cameras.
#include <gtest/gtest.h>

#include "core/ModeInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/tween/Tween.h"
#include "roads/CityPlayScene.h"
#include "roads/EnviormentControl.h"
#include "roads/NpcCar.h"
#include "roads/RoadLayers.h"
#include "support/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

// A play scene that records what the sequences do with its HUD.
class FakeHud : public engine::Behaviour, public CityPlayScene {
  KELVOR_TYPE(FakeHud, engine::Behaviour)

 public:
  bool shown = true;
  int buildings = 0;
  bool buildingShown = false;
  void Install() { SetCurrent(this, this); }
  void ToggleDrivingHud(bool show) override { shown = show; }
  void PlayBuildingAnimation(float seconds, std::function<void()> done) override {
    ++buildings;
    buildingShown = true;
    engine::Tweens::DelayedCall(seconds, std::move(done));
  }
  void HideBuildingAnimation() override { buildingShown = false; }
  void OnDestroy() override { ClearCurrent(this); }
};

struct EnvironmentTest : ::testing::Test {
  testsupport::TempDir dir;
  EnviormentControl* env = nullptr;
  FakeHud* hud = nullptr;
  GameObject* driving = nullptr;
  std::map<std::string, GameObject*> obj;

  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.dataDir = dir.path();
    Runtime::Init(std::move(o));
    driving = GameObject::Create("Main Camera");
    driving->tag("MainCamera");
    driving->AddComponent<engine::Camera>();
    hud = GameObject::Create("Hud")->AddComponent<FakeHud>();
    hud->Install();
    auto* g = GameObject::Create("CityEnvironment");
    g->SetActive(false);
    env = g->AddComponent<EnviormentControl>();
    auto one = [&](const std::string& name) {
      obj[name] = GameObject::Create(name);
      return EnviormentControl::ObjectList{Ref<GameObject>(obj[name])};
    };
    env->hideLightsWhileNotInGame = one("Sun");
    env->hideINLevel3 = one("Old3");
    env->showInLevel3 = one("New3");
    env->hideInLevel4 = one("Old4");
    env->showInLevel4 = one("New4");
    env->hideInLevel5 = one("Old5");
    env->showInLevel5 = one("New5");
    env->npcTriggerRoot = Ref<GameObject>(GameObject::Create("NpcTriggers"));
    for (int i = 1; i <= 5; ++i) {
      auto* c = GameObject::Create("UpgradeCamera" + std::to_string(i));
      c->AddComponent<engine::Camera>();
      c->SetActive(false);
      env->cameraList.emplace_back(c);
    }
    auto* to = GameObject::Create("FlyTo1");
    to->transform()->position({0, 50, -100});
    env->targetTransform.emplace_back(to->transform());
    env->durationList = {4, 0, 6, 6, 6};
    env->endTimeList = {2, 2, 2, 2, 2};
    env->changeEase = {engine::Ease::Linear};
    g->SetActive(true);
  }
  void TearDown() override { Runtime::Shutdown(); }

  bool On(const std::string& name) { return obj[name]->activeSelf(); }
  std::string Look() {
    std::string s;
    for (const char* n : {"Old3", "New3", "Old4", "New4", "Old5", "New5"}) s += On(n) ? '1' : '0';
    return s;
  }
  GameObject* Cam(int level) { return env->cameraList[static_cast<size_t>(level - 1)].get(); }
};

TEST_F(EnvironmentTest, EachLevelShowsItsObjectsSkyFogAndTraffic) {
  struct Case {
    int level;
    bool fog, traffic;
    const char* look;  // Old3 New3 Old4 New4 Old5 New5
  } cases[] = {{0, true, false, "101010"}, {1, false, false, "101010"}, {2, false, true, "101010"},
               {3, false, true, "011010"}, {4, false, true, "010110"}, {5, false, true, "010101"},
               {0, true, false, "101010"}};
  for (const Case& c : cases) {
    env->RecovryScene(c.level);
    EXPECT_EQ(engine::RenderSettings::current().fog, c.fog) << c.level;
    EXPECT_EQ(env->npcTriggerRoot->activeSelf(), c.traffic) << c.level;
    EXPECT_EQ(Look(), c.look) << c.level;
  }
  // Level 1 and up take the new sky; going back to 0 keeps it (only fog returns).
  EXPECT_EQ(engine::RenderSettings::current().skyTopColor.b, env->rendingNewSkyBox.skyTopColor.b);
}

TEST_F(EnvironmentTest, TheActiveSceneAndTheModeDecideTheLook) {
  ModeInfo* mode = ModeInfo::GetSington();
  engine::Prefs::SetInt("NoeLevel", 3);
  struct Case {
    const char* scene;
    int modeIndex;  // Career 0, Free 1, Level 2
    bool lights;
    const char* look;
  } cases[] = {
      {"ingame", 2, true, "010101"},   // Level mode: the full city, whatever the saved level
      {"ingame", 1, true, "011010"},   // Free Run: the saved career level
      {"Garage", 1, false, "011010"},  // outside the play scene only the lights change
      {"ingame", 0, true, "011010"},   // Career restores its own level
  };
  int index = 10;
  for (const Case& c : cases) {
    engine::Prefs::SetInt("NowGameTypeIndex", c.modeIndex);
    env->OnSceneChanged(c.scene, index++);
    EXPECT_EQ(On("Sun"), c.lights) << c.scene << c.modeIndex;
    EXPECT_EQ(Look(), c.look) << c.scene << c.modeIndex;
  }
  EXPECT_TRUE(mode->IsInCareerMode());
  // Each change of the active scene is handled once, at the next frame.
  engine::Prefs::SetInt("NowGameTypeIndex", 2);
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  env->lastIndex = -7;
  Runtime::Step();
  EXPECT_EQ(env->lastIndex, active->buildIndex());
  // A scene made beside the active one (as an additive load) changes nothing.
  env->OnSceneChanged("ingame", active->buildIndex());
  engine::SceneManager::CreateScene("CityScene");
  Runtime::Step();
  EXPECT_TRUE(On("Sun"));
}

TEST_F(EnvironmentTest, OutOfRangeLevelsPlayNothing) {
  for (int level : {0, 6, -1}) {
    env->UpgradeAnimation(level);
    EXPECT_FALSE(env->isUpgrading()) << level;
    EXPECT_TRUE(driving->activeSelf());
    EXPECT_TRUE(hud->shown);
  }
}

TEST_F(EnvironmentTest, LevelOneFliesToTheNewSky) {
  engine::RenderSettings::current().fog = true;
  env->UpgradeAnimation(1);
  EXPECT_FALSE(driving->activeSelf());
  EXPECT_TRUE(Cam(1)->activeSelf());
  EXPECT_FALSE(hud->shown);
  Runtime::RunSeconds(2.0);
  EXPECT_TRUE(engine::RenderSettings::current().fog);  // still flying
  EXPECT_GT(Cam(1)->transform()->position().y, 10.0f);
  Runtime::RunSeconds(2.1);
  EXPECT_FALSE(engine::RenderSettings::current().fog);
  EXPECT_NEAR(Cam(1)->transform()->position().y, 50.0f, 1e-3f);
  Runtime::RunSeconds(1.5);
  EXPECT_TRUE(Cam(1)->activeSelf());  // the final view is held 2 s
  Runtime::RunSeconds(0.6);
  EXPECT_FALSE(Cam(1)->activeSelf());
  EXPECT_TRUE(driving->activeSelf());
  EXPECT_TRUE(hud->shown);
  EXPECT_FALSE(env->isUpgrading());
}

TEST_F(EnvironmentTest, LevelThreeTimeline) {
  env->RecovryScene(5);
  env->UpgradeAnimation(3);
  // The old state is on screen for watchTime (1 s, real time) ...
  EXPECT_TRUE(On("Old3"));
  EXPECT_FALSE(On("New3"));
  EXPECT_TRUE(Cam(3)->activeSelf());
  EXPECT_FALSE(hud->shown);
  Runtime::RunSeconds(3.9);  // ... and until half of durationList[2] (3 s) after it
  EXPECT_TRUE(On("Old3"));
  EXPECT_EQ(hud->buildings, 0);
  Runtime::RunSeconds(0.2);
  EXPECT_FALSE(On("Old3"));
  EXPECT_FALSE(On("New3"));
  EXPECT_EQ(hud->buildings, 1);
  EXPECT_TRUE(hud->buildingShown);
  Runtime::RunSeconds(1.85);  // the new buildings come when the 2 s building animation ends
  EXPECT_FALSE(On("New3"));
  Runtime::RunSeconds(0.1);
  EXPECT_TRUE(On("New3"));
  EXPECT_FALSE(hud->buildingShown);
  Runtime::RunSeconds(2.1);  // then the final view for endTimeList[2]
  EXPECT_FALSE(Cam(3)->activeSelf());
  EXPECT_TRUE(driving->activeSelf());
  EXPECT_TRUE(hud->shown);
}

TEST_F(EnvironmentTest, QuickLevelUpsPlayOneAfterTheOther) {
  env->RecovryScene(2);
  env->UpgradeAnimation(3);
  env->UpgradeAnimation(4);
  EXPECT_EQ(env->queuedUpgrades(), 1u);
  EXPECT_FALSE(Cam(4)->activeSelf());
  Runtime::RunSeconds(9.2);  // level 3 takes 1 + 3 + 2 + 2 s
  EXPECT_FALSE(Cam(3)->activeSelf());
  EXPECT_TRUE(Cam(4)->activeSelf());
  EXPECT_FALSE(driving->activeSelf());
  EXPECT_TRUE(On("New3"));
  Runtime::RunSeconds(9.0);
  EXPECT_TRUE(On("New4"));
  EXPECT_FALSE(On("Old4"));
  EXPECT_FALSE(env->isUpgrading());
  EXPECT_TRUE(driving->activeSelf());
  EXPECT_TRUE(hud->shown);
}

TEST_F(EnvironmentTest, LevelTwoDropsFourCarsAndStartsTraffic) {
  auto* ground = GameObject::Create("Road");
  ground->tag("Ground");
  ground->layer(RoadLayers::Ground);
  ground->AddComponent<engine::BoxCollider>()->size({200, 1, 200});
  ground->transform()->position({0, -0.5f, 0});
  // Two lanes' points to drop at.
  for (float z : {0.0f, 20.0f}) {
    auto* lane = GameObject::Create("Lane")->AddComponent<engine::Spline>();
    lane->Add({{0, 0, z}, {90, 0, z}});  // long enough to drive on through the sequence
    env->npcStartpoint.emplace_back(lane->ControlPoint(0));
  }
  for (int k = 0; k < 4; ++k) {
    auto* car = GameObject::Create("DropCar" + std::to_string(k));
    car->layer(RoadLayers::NpcCar);
    car->AddComponent<engine::Rigidbody>()->mass(1200);
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->center({0, 0.95f, 0});
    box->size({1.8f, 1.4f, 4.2f});
    auto* npc = car->AddComponent<NpcCar>();
    npc->groundLayer = 1u << RoadLayers::Ground;
    auto* drop = car->AddComponent<NpcIntial>();
    drop->enabled(false);  // as the traffic templates carry it
    drop->delayTime = 4.0f;  // as the city's drop-in cars: time to drive clear of the point
    car->SetActive(false);
    env->npcCar.emplace_back(drop);
  }
  env->npcTriggerRoot->SetActive(false);
  env->UpgradeAnimation(2);
  EXPECT_TRUE(Cam(2)->activeSelf());
  EXPECT_FALSE(hud->shown);
  EXPECT_TRUE(env->npcCar[0]->gameObject()->activeSelf());
  EXPECT_FALSE(env->npcCar[1]->gameObject()->activeSelf());
  EXPECT_TRUE(env->npcCar[2]->gameObject()->activeSelf());
  Runtime::RunSeconds(3.0);
  EXPECT_FALSE(env->npcCar[1]->gameObject()->activeSelf());
  Runtime::RunSeconds(2.0);  // landed after ~0.5 s, the next car 4 s later
  EXPECT_TRUE(env->npcCar[1]->gameObject()->activeSelf());
  EXPECT_TRUE(env->npcCar[3]->gameObject()->activeSelf());
  EXPECT_TRUE(env->npcCar[0]->GetComponent<NpcCar>()->enabled());
  EXPECT_TRUE(env->isUpgrading());
  EXPECT_FALSE(env->npcTriggerRoot->activeSelf());
  Runtime::RunSeconds(4.5);
  EXPECT_FALSE(env->isUpgrading());
  for (auto& c : env->npcCar) EXPECT_EQ(c->GetComponent<NpcCar>()->state, NpcCar::NpcCarState::run);
  EXPECT_TRUE(driving->activeSelf());
  EXPECT_FALSE(Cam(2)->activeSelf());
  EXPECT_TRUE(hud->shown);
  EXPECT_TRUE(env->npcTriggerRoot->activeSelf());  // traffic from now on, not from the next load
}

TEST_F(EnvironmentTest, MissingPartsAreLoggedAndTheSequenceStillEnds) {
  engine::LogCapture log;
  // A list naming a destroyed object: one error, the rest applied.
  engine::Object::DestroyImmediate(obj["Old3"]);
  obj.erase("Old3");
  env->RecovryScene(0);
  env->RecovryScene(1);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains("hideINLevel3[0] names a missing object"));
  EXPECT_TRUE(On("Old4"));
  // Level 2 without cars: the drop-ins are skipped and the sequence ends at once.
  env->UpgradeAnimation(2);
  EXPECT_FALSE(env->isUpgrading());
  EXPECT_TRUE(driving->activeSelf());
  EXPECT_TRUE(hud->shown);
  EXPECT_TRUE(env->npcTriggerRoot->activeSelf());
  // A level without its camera gets its look at once.
  env->cameraList.resize(3);
  log.Clear();
  env->UpgradeAnimation(5);
  EXPECT_TRUE(On("New5"));
  EXPECT_FALSE(On("Old5"));
  EXPECT_TRUE(log.Contains("no fly-by camera for level 5"));
  EXPECT_TRUE(driving->activeSelf());
}

}  // namespace

KELVOR_REGISTER(FakeHud) {}
