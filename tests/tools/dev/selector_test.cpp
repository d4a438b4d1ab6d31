// The scene object selector: searching overlapping roots, the filters' passes,
// the static helpers and the rename with a child count.
#include "DevTestRuntime.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/Collider.h"
#include "tools/dev/GameObjectSelector.h"

namespace {

using SelectorTest = DevToolTest;

// Tries the object selector and its conditions on small hierarchies. A selector gathers components
// of its target type under its roots into results, and a condition then removes entries from that
// list, either as it stands or, in the WithResearch methods, after a new search. The list carries
// over from step to step, so a step that needs the full set has to search again. The last test
// calls the static helpers without any selector component.
TEST_F(SelectorTest, OverlappingRootsListInnerComponentsTwiceUntilCulled) {
  auto* outer = Make("Outer");
  auto* inner = Make("Inner", outer);
  Make("Leaf", inner);
  auto* tool = Make("Tool");
  auto* sel = tool->AddComponent<GameObjectSelector>();
  // The empty reference at index 1 is reported and skipped, and the search still goes on to the
  // third root.
  sel->roots = {outer->transform(), engine::Ref<engine::Transform>(), inner->transform()};
  engine::LogCapture log;
  sel->SearchType();
  EXPECT_TRUE(log.Contains("Null Root Item Elemnt At Index1"));
  ASSERT_EQ(sel->results.size(), 5u);  // Outer, Inner, Leaf, then Inner, Leaf again
  // This is a copy: duplicates leave list, while sel->results keeps its five entries.
  auto list = sel->results;
  SelectorCondition::CullDuplicateItems(list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->gameObject()->name(), "Outer");
  EXPECT_EQ(list[1]->gameObject()->name(), "Inner");  // the later copy of each stays
  // A missing type name: the search's error, nothing found.
  sel->targetTypeName = "";
  // The five results of the earlier search must not survive a search that fails.
  sel->SearchType();
  EXPECT_TRUE(sel->results.empty());
}

TEST_F(SelectorTest, NameComponentAndTagFiltersCullInPlace) {
  auto* root = Make("Root");
  auto* roads = Make("MainROADS", root);
  auto* street = Make("Street", root);
  Make("Lamp", roads);
  Make("Lamp (2)", street);
  auto* crate = Make("Crate", roads);
  crate->AddComponent<engine::BoxCollider>();
  crate->tag("Player");
  auto* tool = Make("Tool");
  auto* sel = tool->AddComponent<GameObjectSelector>();
  auto* names = tool->AddComponent<SelectorNameCondition>();
  // The condition is never handed sel, yet it works on it, because it picks up the selector on its
  // own object.
  names->Reset();
  sel->roots = {root->transform()};
  // The word is found in MainROADS in any case and as a part, so Lamp and Crate stay. MainROADS
  // itself goes, since its own parent is Root.
  names->parentKeyWords = {"road"};
  names->CullResultWithResearch();
  std::vector<std::string> kept;
  for (auto& c : sel->results) kept.push_back(c->gameObject()->name());
  // Root has no parent (kept); Street's children and Street (under Root) go.
  EXPECT_EQ(kept, (std::vector<std::string>{"Root", "Lamp", "Crate"}));

  names->parentKeyWords.clear();
  // An empty word must exclude nothing. Taken as a plain substring it would be found in every name
  // and empty the list.
  names->selfExceptWords = {"", "lamp"};
  names->selfExpectWords = {""};  // an empty word keeps every entry
  names->CullResultWithResearch();
  EXPECT_EQ(sel->results.size(), 4u);  // Root, MainROADS, Street, Crate

  auto* comps = tool->AddComponent<SelectorComponentCondition>();
  comps->Reset();
  comps->CullResultWithResearch();  // the defaults drop objects with a collider
  for (auto& c : sel->results) EXPECT_NE(c->gameObject()->name(), "Crate");
  // The next call searches anew, so Crate, dropped a moment ago, is back and is now the one entry
  // that has a collider.
  comps->expectComponent = true;
  comps->CullResultWithResearch();
  ASSERT_EQ(sel->results.size(), 1u);

  auto* tags = tool->AddComponent<SelectorTagAndLayerCondition>();
  tags->Reset();
  // CullResult filters the list as it is. That list holds just Crate from the step before, so
  // without this search the check would pass even if no tag were tested.
  sel->SearchType();
  tags->expectTags = {"Play"};  // case-sensitive substring
  tags->CullResult();
  ASSERT_EQ(sel->results.size(), 1u);
  EXPECT_EQ(sel->results[0]->gameObject()->name(), "Crate");
}

TEST_F(SelectorTest, MeshFilterSubMeshFlagsAndTransformCulls) {
  auto* root = Make("Root");
  // Two parts with two submeshes and one with a single submesh, so that each outcome below has its
  // own count: 1 for the single ones, 3 for no filtering.
  for (int subs : {2, 2, 1}) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "M" + std::to_string(subs);
    m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m->subMeshCount(subs);
    auto* g = Make("Part", root);
    g->AddComponent<engine::MeshFilter>()->sharedMesh(m);
  }
  auto* tool = Make("Tool");
  auto* sel = tool->AddComponent<GameObjectSelector>();
  auto* meshes = tool->AddComponent<SelectorMeshFilterCondition>();
  meshes->Reset();
  // Reset also sets the selector's search type. Root has no mesh filter and therefore never enters
  // the counts.
  EXPECT_EQ(sel->targetTypeName, "MeshFilter");
  sel->roots = {root->transform()};
  meshes->requireSingleSubMesh = true;
  meshes->CullResultWithResearch();
  ASSERT_EQ(sel->results.size(), 1u);
  meshes->requireMultiSubMesh = true;  // both: nothing removed
  meshes->CullResultWithResearch();
  EXPECT_EQ(sel->results.size(), 3u);

  auto* turned = Make("Turned", root);
  turned->transform()->eulerAngles({0, -90, 0});
  auto* xf = tool->AddComponent<SelectorTransformCondition>();
  xf->targetSelector = sel;
  // Turned has no mesh, so the search goes back to transforms to find it.
  sel->targetTypeName = "Transform";
  sel->SearchType();
  xf->targetValue = 180;
  // Flag 1 keeps values above the target: unturned objects read 0 and go, while 270 stays.
  // Compared as -90, Turned would be dropped too.
  xf->flag = 1;
  xf->CullTranformLocalRotationY();  // -90 reads 270
  ASSERT_EQ(sel->results.size(), 1u);
  EXPECT_EQ(sel->results[0]->gameObject()->name(), "Turned");
  sel->SearchType();
  xf->flag = 2;  // any other flag empties the list
  xf->CullTranformLocalScaleX();
  EXPECT_TRUE(sel->results.empty());
  EXPECT_TRUE(SelectorTransformCondition::CompareFloat(0.5f, 0.5f, 0));
  // Flag 0 asks for equality, and its tolerance must be finer than 0.00001.
  EXPECT_FALSE(SelectorTransformCondition::CompareFloat(0.5f, 0.50001f, 0));
}

TEST_F(SelectorTest, StaticHelpers) {
  using S = GameObjectSelector;
  EXPECT_EQ(S::GetFilterStr(S::AssetType::All), "t:object");
  EXPECT_EQ(S::GetFilterStr(S::AssetType::Texture), "t:Texture");
  // The form that takes a type name drops the part before the dot and ends with a space, unlike
  // the enum form. GameObject is a special case and becomes Prefab.
  EXPECT_EQ(S::GetFilterStr("engine.Mesh"), "t:Mesh ");
  EXPECT_EQ(S::GetFilterStr("TrashCan"), "t:TrashCan ");
  EXPECT_EQ(S::GetFilterStr("engine.GameObject"), "t:Prefab ");
  EXPECT_TRUE(S::IsSubAssetType(S::AssetType::Sprite));
  EXPECT_FALSE(S::IsSubAssetType("engine.Material"));
  EXPECT_TRUE(S::IsSubAssetType("engine.Mesh"));
  struct Case {
    const char* text;
    int at;
  };
  // The result is the index of the last colon if a whole number follows it, else -1. A:1:2 gives
  // 3, "A: -4 " gives 1 because spaces and a sign are accepted, and "Road:" gives -1 as nothing
  // follows.
  for (const Case& c : {Case{"Road:3", 4}, Case{"Road", -1}, Case{"Road:", -1}, Case{"A:1:2", 3}, Case{"A: -4 ", 1},
                        Case{"A:x:2", 3}})
    EXPECT_EQ(S::indexOfCountId(c.text), c.at) << c.text;
  auto* road = Make("Road:3");
  for (int i = 0; i < 12; ++i) Make("Child", road);
  S::RenameWithChildCount(road);
  // The old count is cut off at the colon before the new one is added, so the name is not
  // Road:3:12.
  EXPECT_EQ(road->name(), "Road:12");
  auto* bare = Make("Road");
  S::RenameWithChildCount(bare);
  EXPECT_EQ(bare->name(), "Road:0");
  // The 3 is no child index: the call returns the last of the twelve children, whose sibling index
  // is 11.
  EXPECT_EQ(S::FirstOrLastChildren(road->transform(), 3)->transform()->GetSiblingIndex(), 11);
  EXPECT_EQ(S::FirstOrLastChildren(bare->transform(), 0), nullptr);
  auto* child = road->transform()->GetChild(4);
  EXPECT_EQ(S::GetRootParent(child, road->transform()->GetChild(5)), road->transform());
  EXPECT_TRUE(S::IsParentContain({road->transform()}, child));
}

}  // namespace
