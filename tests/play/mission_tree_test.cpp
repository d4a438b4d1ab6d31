// Level layouts and mission steps: rebuild order and poses, skipped records
// (and their subtrees), settings triples, the step tree's starts, completions
// and jumps, the step names, and the content root's first step.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "play/EasyPrefabNode.h"
#include "play/MissionNode.h"
#include "play/TrashcanCreator.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

namespace {

// The steps started since the capture began, from their " Mission Start" lines.
std::vector<std::string> Starts(engine::LogCapture& cap) {
  std::vector<std::string> out;
  for (auto& m : cap.Messages(engine::LogType::Log)) {
    auto end = m.find(" Mission Start");
    if (end == std::string::npos) continue;
    out.push_back(m.substr(0, std::min(end, m.find("--"))));
  }
  cap.Clear();
  return out;
}

struct MissionTreeTest : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
    holderObj = GameObject::Create("Level");
    holder = holderObj->AddComponent<EasyPrefabNode>();
    plain = Template("Plain", false);
    step = Template("Step", true);
  }
  void TearDown() override {
    Runtime::Shutdown();
  }
  // A template: an object marked as a layout object, with a step or not.
  GameObject* Template(const std::string& name, bool withStep) {
    auto* g = GameObject::Create(name);
    g->transform()->position({1000, 0, 0});
    g->AddComponent<EasyPrefabNode>()->assetName = name;
    if (withStep) g->AddComponent<MissionNode>();
    return g;
  }
  static EasyPrefabNodeData Rec(const std::string& name, int depth, GameObject* prefab, glm::vec3 pos = glm::vec3(0.0f),
                                std::vector<EasyPrefabsStringData> ex = {}) {
    EasyPrefabNodeData d;
    d.name = name;
    d.depth = depth;
    d.prefab = Ref<GameObject>(prefab);
    d.position = pos;
    d.exData = std::move(ex);
    return d;
  }
  // A built step named by its settings.
  static std::vector<EasyPrefabsStringData> Named(const std::string& name, std::vector<EasyPrefabsStringData> more = {}) {
    more.push_back({"nodeName", "System.String", name});
    return more;
  }
  MissionNode* Built(int i) { return holder->built()[i]->GetComponent<MissionNode>(); }

  GameObject* holderObj = nullptr;
  EasyPrefabNode* holder = nullptr;
  GameObject* plain = nullptr;
  GameObject* step = nullptr;
};

TEST_F(MissionTreeTest, RebuildPlacesEachRecordUnderItsParent) {
  holderObj->transform()->position({10, 0, 0});
  auto b = Rec("B", 1, plain, {0, 1, 0});
  b.scale = {2, 2, 2};
  b.angle = {0, 90, 0};
  holder->nodeList = {Rec("A", 0, plain, {1, 0, 0}), b, Rec("C", 1, plain, {0, 2, 0}), Rec("D", 0, plain, {3, 0, 0})};
  holder->LoadAsset();
  ASSERT_EQ(holder->built().size(), 4u);
  auto* A = holder->built()[0].get();
  EXPECT_EQ(A->transform()->parent(), holderObj->transform());
  EXPECT_EQ(holder->built()[1]->transform()->parent(), A->transform());
  EXPECT_EQ(holder->built()[2]->transform()->parent(), A->transform());
  EXPECT_EQ(holder->built()[3]->transform()->parent(), holderObj->transform());
  auto* B = holder->built()[1]->transform();
  EXPECT_NEAR(glm::length(B->localPosition() - glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(B->localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_NEAR(B->localScale().x, 2.0f, 1e-5f);
  EXPECT_NEAR(glm::length(A->transform()->position() - glm::vec3(11, 0, 0)), 0.0f, 1e-4f);
  // The pivot is left without a parent.
  EXPECT_EQ(EasyPrefabNode::assetTargetPivot()->transform()->parent(), nullptr);

  // A second rebuild leaves one set; children without the marker survive.
  auto* keep = GameObject::Create("Keep");
  keep->transform()->SetParent(holderObj->transform(), false);
  holder->LoadAsset();
  Runtime::Step();
  int marked = 0;
  for (int i = 0; i < holderObj->transform()->childCount(); ++i)
    marked += holderObj->transform()->GetChild(i)->gameObject()->GetComponent<EasyPrefabNode>() != nullptr;
  EXPECT_EQ(marked, 2);
  EXPECT_EQ(keep->transform()->parent(), holderObj->transform());
}

TEST_F(MissionTreeTest, MissingTemplateIsLoggedAndSkippedWithItsSubtree) {
  engine::LogCapture cap;
  holder->nodeList = {Rec("A", 0, plain), Rec("Lost", 0, nullptr), Rec("LostChild", 1, plain), Rec("LostGrandchild", 2, plain),
                      Rec("C", 0, plain), Rec("Stray", 3, plain)};
  holder->LoadAsset();
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Prafab :Lost is null"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "record 'Stray' at depth 3 has no parent"));
  ASSERT_EQ(holder->built().size(), 2u);  // A and C; the lost record's children are not hung elsewhere
  EXPECT_EQ(holder->built()[1]->transform()->parent(), holderObj->transform());
}

TEST_F(MissionTreeTest, SettingsTriples) {
  engine::LogCapture cap;
  holder->nodeList = {Rec("S", 0, step, {}, {{"isParent", "System.Boolean", "True"},
                                             {"JumpTo", "System.Int32", "2"},
                                             {"jumpType", "MissionNode+JumpType", "JUMP"}})};
  holder->LoadAsset();
  MissionNode* m = Built(0);
  EXPECT_TRUE(m->isParent);
  EXPECT_EQ(m->JumpTo, 2);
  EXPECT_EQ(m->jumpType, MissionNode::JumpType::JUMP);
  EXPECT_EQ(cap.Entries().size(), 0u);

  m->SetExData({{"JumpTo", "System.Int32", "two"},
                {"isParallel", "System.Boolean", "true"},
                {"nope", "System.Single", "1.5"},
                {"jumpType", "MissionNode+JumpType", "SIDEWAYS"},
                {"nodeName", "System.String", ""}});
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, ": the field \"JumpTo\" cannot be set to \"two\" (System.Int32)"));
  EXPECT_TRUE(cap.Contains(" didn't have a field :nope"));
  EXPECT_EQ(m->JumpTo, 2);
  EXPECT_TRUE(m->isParallel);  // the triples after the bad one still apply
  EXPECT_EQ(m->jumpType, MissionNode::JumpType::JUMP);

  // Capture writes the same encodings back.
  m->isAutoComplete = true;
  m->GetExData();
  ASSERT_EQ(m->dataList.size(), 7u);
  EXPECT_EQ(m->dataList[0].type, "MissionNode+JumpType");
  EXPECT_EQ(m->dataList[0].value, "JUMP");
  EXPECT_EQ(m->dataList[4].value, "True");
  EXPECT_EQ(EasyPrefabExData::ValueText(0.1f), "0.1");
}

TEST_F(MissionTreeTest, StepsStartCompleteAndJump) {
  engine::LogCapture cap;
  // Root: P (parallel parent of X, Y, Z), then Q. R is a sequential parent.
  holder->nodeList = {
      Rec("P", 0, step, {}, Named("P", {{"isParent", "System.Boolean", "True"}, {"isParallel", "System.Boolean", "True"}})),
      Rec("X", 1, step, {}, Named("X")),
      Rec("Y", 1, step, {}, Named("Y", {{"isCompleteParent", "System.Boolean", "True"}})),
      Rec("Z", 1, step, {}, Named("Z")),
      Rec("Q", 0, step, {}, Named("Q", {{"isAutoComplete", "System.Boolean", "True"}})),
      Rec("R", 0, step, {}, Named("R", {{"isParent", "System.Boolean", "True"}, {"jumpType", "MissionNode+JumpType", "JUMP"},
                                        {"JumpTo", "System.Int32", "3"}})),
      Rec("R1", 1, step, {}, Named("R1")),
      Rec("R2", 1, step, {}, Named("R2"))};
  holder->LoadAsset();
  Runtime::Step();  // start: Inited
  EXPECT_EQ(Built(0)->gameObject()->name(), "P--Inited");
  cap.Clear();
  Built(0)->MissionStart();
  EXPECT_EQ((std::vector<std::string>{"P", "X", "Y", "Z"}), Starts(cap));
  EXPECT_EQ(Built(0)->gameObject()->name(), "P--Running");
  // Y completes its parent first: P's next sibling Q starts (and completes at
  // once, starting R), then Y's own next sibling Z.
  Built(2)->MissionComplete();
  EXPECT_EQ((std::vector<std::string>{"Q", "R", "R1", "Z"}), Starts(cap));
  EXPECT_TRUE(Built(4)->isCompleteted());
  EXPECT_EQ(Built(4)->gameObject()->name(), "Q--Done");
  EXPECT_TRUE(Built(5)->isActive());
  Built(5)->JumpTo = 3;  // as many as the root's children: nothing starts
  Built(5)->MissionComplete();
  EXPECT_TRUE(Starts(cap).empty());
  Built(5)->JumpTo = -1;
  Built(5)->MissionComplete();
  EXPECT_TRUE(Starts(cap).empty());
  Built(5)->JumpTo = 1;
  Built(5)->MissionComplete();
  EXPECT_EQ((std::vector<std::string>{"Q", "R", "R1"}), Starts(cap));  // Q again, auto-completing into R
}

TEST_F(MissionTreeTest, ContentRootStartsTheFirstStepAndTellsTheEnd) {
  auto* creator = holderObj->AddComponent<TrashcanCreator>();
  holder->nodeList = {Rec("First", 0, step, {}, Named("First")), Rec("Last", 0, step, {}, Named("Last"))};
  creator->LevelInit();
  ASSERT_EQ(creator->missionList.size(), 2u);
  Runtime::RunSeconds(0.45);
  EXPECT_FALSE(creator->missionList[0]->isActive());
  Runtime::RunSeconds(0.1);
  EXPECT_TRUE(creator->missionList[0]->isActive());
  EXPECT_EQ(creator->nowMissionNode.get(), creator->missionList[0].get());
  EXPECT_FALSE(creator->CheckMissionFinish());
  creator->missionList[0]->MissionComplete();
  EXPECT_EQ(creator->nowMissionNode.get(), creator->missionList[1].get());
  creator->missionList[1]->MissionComplete();
  EXPECT_TRUE(creator->CheckMissionFinish());
}

}  // namespace
