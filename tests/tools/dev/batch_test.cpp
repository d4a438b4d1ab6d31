// Batch tools: the rename and trim rules, the template list, material chains,
// the placeholder swap and the placement copy.
#include "DevTestRuntime.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tools/dev/BatchTools.h"

namespace {

using BatchTest = DevToolTest;

TEST(BatchRules, RenameAndTrimTables) {
  struct Rename {
    const char *name, *oldName, *target;
    bool tail;
    const char* expected;
  };
  // The name "*" stands for the whole name, and any other old name is replaced at each place it
  // occurs, so Cube_Cube becomes Box_Box. With tail set the target is appended, but not twice:
  // Door_L stays Door_L. An empty old name matches nothing and leaves the name alone.
  for (const Rename& c : {Rename{"Cube", "*", "Wall", false, "Wall"}, Rename{"Cube_Cube", "Cube", "Box", false, "Box_Box"},
                          Rename{"Door", "*", "_L", true, "Door_L"}, Rename{"Door_L", "*", "_L", true, "Door_L"},
                          Rename{"Cube", "", "Box", false, "Cube"}})
    EXPECT_EQ(MultipleRename::Renamed(c.name, c.oldName, c.target, c.tail), c.expected) << c.name;
  struct Trim {
    const char *name, *expected;
  };
  // Only a whole number in brackets at the very end counts as a duplicate's trail, with spaces and
  // a minus sign allowed inside. It goes together with the spaces before it, while "(x)" stays
  // because x is no number. Trailing spaces go even without a number.
  for (const Trim& c : {Trim{"Tree (12)", "Tree"}, Trim{"Tree(3)", "Tree"}, Trim{"Tree (x)", "Tree (x)"},
                        Trim{"Tree ( -4 )", "Tree"}, Trim{"Tree   ", "Tree"}, Trim{")12", ")12"}, Trim{"Tree", "Tree"}})
    EXPECT_EQ(MultipleRename::TrimDuplicationTrail(c.name), c.expected) << c.name;
  // The pairs run one after another: A to B then B to C turns A into C.
  std::vector<std::string> slots{"A", "B", "D"};
  MaterialReplace::ReplaceAll(slots, {"A", "B"}, {"B", "C"});
  EXPECT_EQ(slots, (std::vector<std::string>{"C", "C", "D"}));
}

TEST_F(BatchTest, MaterialReplaceWorksOnTheSelectorsResults) {
  auto mat = [&](const char* n) { return Make(n)->AddComponent<engine::Material>(); };
  engine::Material *a = mat("A"), *b = mat("B"), *c = mat("C"), *d = mat("D");
  auto* root = Make("Root");
  auto* wall = Make("Wall", root);
  wall->AddComponent<engine::MeshFilter>();
  auto* r = wall->AddComponent<engine::MeshRenderer>();
  r->materials = {a, b, d};
  auto* tool = Make("Tool");
  auto* sel = tool->AddComponent<GameObjectSelector>();
  auto* cond = tool->AddComponent<SelectorRendererCondition>();
  // The selector is already on the object when either Reset runs, and the test never assigns it to
  // the condition or the replacer by hand.
  cond->Reset();
  auto* rep = tool->AddComponent<MaterialReplace>();
  rep->Reset();
  rep->oldMaterials = {a, b};
  rep->newMaterials = {b, c};
  sel->roots = {root->transform()};
  // Must run before Replace, which works on the selector's results. Wall is the one object under
  // Root with a renderer, hence a single result.
  cond->CullResultWithResearch();
  ASSERT_EQ(sel->results.size(), 1u);
  rep->Replace();
  ASSERT_EQ(r->materials.size(), 3u);
  // Slot 0 passes through both pairs, a to b and then b to c; slot 1 is changed by the second pair
  // alone, and d is in no pair.
  EXPECT_EQ(r->materials[0].get(), c);
  EXPECT_EQ(r->materials[1].get(), c);
  EXPECT_EQ(r->materials[2].get(), d);
}

TEST_F(BatchTest, TemplateListReportsNameConflictsAndFindsTheLaterOne) {
  auto* tool = Make("Props");
  auto* list = tool->AddComponent<SceneObjectPrefabList>();
  auto *lamp1 = Make("Lamp"), *bench = Make("Bench"), *lamp2 = Make("Lamp");
  list->prefabs = {lamp1, engine::Ref<engine::GameObject>(), bench, lamp2};
  engine::LogCapture log;
  // Sorting drops the empty entry and orders the rest by name as Bench, Lamp, Lamp, so the two
  // lamps end up at the indices 1 and 2 that the error names. The message starts with the tool
  // object's name, with no space after it.
  list->SortPrefabList();
  ASSERT_EQ(list->prefabs.size(), 3u);
  EXPECT_EQ(list->prefabs[0]->name(), "Bench");
  EXPECT_EQ(log.Messages(engine::LogType::Error), (std::vector<std::string>{"PropsError name Conflict with element index 1 and 2"}));
  // Of two equal names the lookup answers the later entry, and it is case sensitive: "lamp" finds
  // nothing.
  EXPECT_EQ(list->GetPrefab("Lamp"), list->prefabs[2].get());
  EXPECT_EQ(list->GetPrefab("lamp"), nullptr);
}

TEST_F(BatchTest, PlaceholderSwapsItselfForTheTemplateOnTheGround) {
  engine::Application::isPlaying(true);
  auto* parent = Make("Yard");
  auto* tpl = Make("Bin");
  auto* holder = engine::GameObject::Create("Placeholder");
  holder->transform()->SetParent(parent->transform(), false);
  // The height of 7 is there to be lost: the copy must come down to y = 0 while keeping x = 3 and
  // the 30 degree turn.
  holder->transform()->position({3, 7, 4});
  holder->transform()->eulerAngles({0, 30, 0});
  auto* rep = holder->AddComponent<Replace>();
  rep->replaceObj = tpl;
  engine::LogCapture log;
  rep->ReplaceObject();
  EXPECT_TRUE(log.Contains("xdcfds"));
  // The swap is judged after one full step, when the placeholder must be gone and the copy must be
  // the yard's only child.
  Steps(1);
  EXPECT_FALSE(engine::IsAlive(holder));
  ASSERT_EQ(parent->transform()->childCount(), 1);
  engine::Transform* copy = parent->transform()->GetChild(0);
  EXPECT_EQ(copy->gameObject()->name(), "Bin(Clone)");
  EXPECT_NEAR(copy->position().y, 0.0f, 1e-5f);
  EXPECT_NEAR(copy->position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(copy->eulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(BatchTest, PlacementCopyTakesNameParentSiblingAndPose) {
  auto* parent = Make("Street");
  Make("First", parent);
  auto* source = Make("Lamp_7", parent);
  source->transform()->localPosition({1, 2, 3});
  source->transform()->localScale({2, 2, 2});
  auto* target = Make("LampNew");
  target->transform()->localScale({5, 5, 5});
  // First holds index 0 and the source index 1, so the target, which starts without a parent, has
  // to join Street and take index 1. Its own scale of 5 differs from the source's 2 to show which
  // one survives.
  SceneObjectPrefabReplace::CopyTransformInfo(source->transform(), target->transform(), false, true);
  EXPECT_EQ(target->name(), "Lamp_7");
  EXPECT_EQ(target->transform()->parent(), parent->transform());
  EXPECT_EQ(target->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(target->transform()->localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(target->transform()->localScale(), glm::vec3(5, 5, 5));  // kept with ignoreLocalScale
}

}  // namespace
