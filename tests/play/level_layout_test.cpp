// Generated level layouts in the city: level 1 rebuilds its steps at the
// city's can spots with the layout's can weights; a layout that names a can
// spot or a template that does not exist, or holds no step, is logged once
// naming the layout and starts nothing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "play/EasyPrefabNode.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/TrashcanControl.h"
#include "play/Level/LevelMissionSteps.h"
#include "play/Level/TrashcanConnectInfo.h"
#include "play/MissionNode.h"
#include "play/ParkArea.h"
#include "play/TrashcanCreator.h"

using engine::GameObject;
using engine::Runtime;

namespace {

struct LevelLayoutTest : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    Runtime::Init({});
    engine::SceneManager::LoadScene("scene1", engine::LoadSceneMode::Additive);
    Runtime::Step();
  }
  void TearDown() override { Runtime::Shutdown(); }

  static TrashcanCreator* Content(const std::string& path) {
    GameObject* t = engine::Resources::LoadTemplate(path);
    if (!t) return nullptr;
    auto* c = engine::Instantiate(t)->GetComponent<TrashcanCreator>();
    c->layoutName = path;
    return c;
  }
  // A layout of one collect step made in code.
  static TrashcanCreator* OneCanLayout(const std::string& spot, const char* templatePath,
                                       std::vector<EasyPrefabsStringData> more = {}) {
    auto* root = GameObject::Create("Broken");
    auto* holder = root->AddComponent<EasyPrefabNode>();
    auto* c = root->AddComponent<TrashcanCreator>();
    c->layoutName = "Level/Broken";
    EasyPrefabNodeData rec;
    rec.name = "CollectionTrash";
    rec.prefab = engine::Ref<GameObject>(engine::Resources::LoadTemplate(templatePath));
    rec.exData = {{"canSpot", "System.String", spot}};
    rec.exData.insert(rec.exData.end(), more.begin(), more.end());
    holder->nodeList.push_back(rec);
    return c;
  }
};

TEST_F(LevelLayoutTest, LevelOneRebuildsItsCansAtTheCitysSpots) {
  engine::LogCapture cap;
  TrashcanCreator* level = Content("Level/Level1");
  ASSERT_NE(level, nullptr);
  level->needsStartStep = true;  // as Level mode loads it
  level->LevelInit();
  Runtime::Step();
  EXPECT_TRUE(level->LayoutError().empty()) << level->LayoutError();
  std::vector<CollectionTrashNode*> cans;
  for (auto& m : level->missionList)
    if (auto* c = dynamic_cast<CollectionTrashNode*>(m.get())) cans.push_back(c);
  ASSERT_EQ(cans.size(), 2u);
  EXPECT_EQ(level->missionList.size(), 3u);  // the truck's start and the two cans
  EXPECT_FLOAT_EQ(level->TrashExitWeight, 20.0f);
  for (CollectionTrashNode* c : cans) {
    GameObject* spot = GameObject::Find("City/CanSpots/" + c->canSpot);
    ASSERT_NE(spot, nullptr) << c->canSpot;
    // The can stands on the spot; the step (where the truck stops) lies on
    // the city's parking bay of the spot, facing along its lane.
    engine::Transform* can = c->targetTrashCan->targetTranscan->transform();
    EXPECT_LT(glm::length(can->position() - spot->transform()->position()), 0.01f) << c->canSpot;
    glm::vec3 stop = c->transform()->position(), bay = spot->transform()->Find("ParkZone")->position();
    EXPECT_LT(glm::length(glm::vec2(stop.x - bay.x, stop.z - bay.z)), 1.0f) << c->canSpot;
    EXPECT_GT(glm::dot(c->transform()->forward(), spot->transform()->forward()), 0.999f) << c->canSpot;
    EXPECT_FLOAT_EQ(c->CanWeight(), 10.0f);
  }
  EXPECT_NE(cans[0]->canSpot, cans[1]->canSpot);
  // The first step (the truck's start) runs half a second later.
  Runtime::RunSeconds(0.6);
  EXPECT_TRUE(level->missionList.front()->isCompleteted());
  EXPECT_TRUE(cans[0]->isActive());
  for (const auto& e : cap.Messages(engine::LogType::Error))
    EXPECT_EQ(e.find("Level layout"), std::string::npos) << e;
}

TEST_F(LevelLayoutTest, ABrokenLayoutIsLoggedOnceNamingItAndStartsNothing) {
  struct Case {
    std::string spot;
    const char* templatePath;
    std::string want;
    std::vector<EasyPrefabsStringData> more = {};
    bool needsStart = false;
  } cases[] = {
      {"CanSpot_999", "Level/Steps/CollectionTrash", "the can spot \"CanSpot_999\" does not exist in \"City/CanSpots\""},
      {"CanSpot_000", "Level/Steps/NoSuchStep", "the record \"CollectionTrash\" has no template"},
      {"CanSpot_000", "Level/Steps/CollectionTrash",
       "record 1 (\"CollectionTrash\"): canWeight \"-1\" is not a weight from 0 to 1000",
       {{"canWeight", "System.Single", "-1"}}},
      {"CanSpot_000", "Level/Steps/CollectionTrash",
       "record 1 (\"CollectionTrash\"): canWeight \"1e30\" is not a weight from 0 to 1000",
       {{"canWeight", "System.Single", "1e30"}}},
      {"CanSpot_000", "Level/Steps/InitKelvor",
       "record 1 (\"CollectionTrash\"): initCarType \"Bus\" is not a car type (GarbageTruck, Loader)",
       {{"initCarType", "CarType", "Bus"}}},
      // Level mode needs the truck's start step.
      {"CanSpot_000", "Level/Steps/CollectionTrash", "it has no start step (\"InitKelvor\"", {}, true},
  };
  for (const Case& c : cases) {
    engine::LogCapture cap;
    TrashcanCreator* level = OneCanLayout(c.spot, c.templatePath, c.more);
    level->needsStartStep = c.needsStart;
    level->LevelInit();
    Runtime::RunSeconds(1.0);
    EXPECT_NE(level->LayoutError().find(c.want), std::string::npos) << level->LayoutError();
    int named = 0;
    for (const auto& e : cap.Messages(engine::LogType::Error)) named += e.find("Level layout \"Level/Broken\"") == 0;
    EXPECT_EQ(named, 1) << c.want;
    for (auto& m : level->missionList) EXPECT_FALSE(m->isActive()) << c.want;
    GameObject::DestroyImmediate(level->gameObject());
  }
  // No step at all.
  engine::LogCapture cap;
  auto* root = GameObject::Create("Empty");
  root->AddComponent<EasyPrefabNode>();
  auto* empty = root->AddComponent<TrashcanCreator>();
  empty->layoutName = "Level/Empty";
  empty->LevelInit();
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Level layout \"Level/Empty\": it has no mission step"));
  EXPECT_FALSE(empty->CheckMissionFinish());
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
}

// Every generated layout names templates and can spots that exist.
TEST_F(LevelLayoutTest, EveryLevelNamesTemplatesAndSpotsThatExist) {
  for (int n = 1; n <= 40; ++n) {
    const std::string path = "Level/Level" + std::to_string(n);
    GameObject* t = engine::Resources::LoadTemplate(path);
    ASSERT_NE(t, nullptr) << path;
    auto* holder = t->GetComponent<EasyPrefabNode>();
    ASSERT_NE(holder, nullptr) << path;
    ASSERT_TRUE(t->GetComponent<TrashcanCreator>()) << path;
    for (const EasyPrefabNodeData& rec : holder->nodeList) {
      EXPECT_TRUE(rec.prefab) << path << ": " << rec.name;
      for (const auto& d : rec.exData)
        if (d.Name == "canSpot") EXPECT_TRUE(GameObject::Find("City/CanSpots/" + d.value)) << path << ": " << d.value;
    }
  }
}

}  // namespace
