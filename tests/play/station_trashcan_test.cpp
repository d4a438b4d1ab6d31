// The trash can model on its template: type materials, the chosen garbage
// group, the working copy and the hand-over of the garbage to the truck.
#include "engine/core/Log.h"
#include "machines/GarbagecanControl.h"
#include "core/ModeInfo.h"
#include "station_fixture.h"

using namespace station_test;

namespace {

struct TrashCanTest : StationTest {
  void SetUp() override {
    StationTest::SetUp();
    root = Spawn("Props/TrashCan", {3, 0, 4});
    ASSERT_TRUE(root);
    can = root->GetComponent<GarbagecanControl>();
    ASSERT_TRUE(can);
    ASSERT_EQ(can->garbageGroup.size(), 4u);
    engine::Runtime::Step();
  }
  engine::GameObject* Group(int i) const { return can->garbageGroup[i].get(); }
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    for (auto& g : can->garbageGroup) out.push_back(g->activeSelf());
    return out;
  }
  static int Objects() { return static_cast<int>(engine::GameObject::AllObjects(true).size()); }

  engine::GameObject* root = nullptr;
  GarbagecanControl* can = nullptr;
};

}  // namespace

TEST_F(TrashCanTest, TypeGivesEveryBodyMeshTheTypesMaterial) {
  can->SetGarbageType(GarbageCanType::Kichen);
  ASSERT_EQ(can->garbageCanMesh.size(), 2u);
  for (auto& mesh : can->garbageCanMesh) EXPECT_EQ(mesh->material.get(), can->materials[2].get());
  EXPECT_EQ(can->materials[2]->mainTexture, "TrashCan_Kichen");

  can->SetRangeMaterial();
  engine::Material* drawn = can->garbageCanMesh[0]->material.get();
  EXPECT_EQ(can->garbageCanMesh[1]->material.get(), drawn);

  engine::LogCapture cap;
  can->SetGarbageType(static_cast<GarbageCanType>(9));  // a template fault: logged, nothing changes
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "has no materials entry for 9"));
  EXPECT_EQ(can->garbageCanMesh[0]->material.get(), drawn);
}

TEST_F(TrashCanTest, SetGarbageShowsOnlyTheTypesGroup) {
  can->SetGarbage(GarbageCanType::Recycle);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(can->garbageShowInLevel.get(), Group(1));
  can->SetGarbage(GarbageCanType::Other);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(can->garbageShowInLevel.get(), Group(3));
  can->SetGarbage(static_cast<GarbageCanType>(5));  // outside: all hidden, the last choice kept
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(can->garbageShowInLevel.get(), Group(3));

  can->ToggleGarbageCanActive(false);
  EXPECT_FALSE(root->activeSelf());
  can->ToggleGarbageCanActive(true);
  EXPECT_TRUE(root->activeSelf());
}

TEST_F(TrashCanTest, CopyIsMadeOnceAtItsGroupsPlaceAndToggleGarbageDestroysIt) {
  can->Copygarbage(GarbageCanType::Harmful);
  engine::GameObject* copy = can->copyGarbage.get();
  ASSERT_TRUE(copy);
  engine::Ref<engine::GameObject> copyRef(copy);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_FALSE(Group(0)->activeSelf());  // the group itself is not changed
  EXPECT_EQ(copy->transform()->parent(), Group(0)->transform()->parent());
  EXPECT_LT(glm::distance(copy->transform()->position(), Group(0)->transform()->position()), 1e-4f);
  EXPECT_EQ(copy->transform()->childCount(), 2);
  can->Copygarbage(GarbageCanType::Other);  // a copy exists: nothing happens
  EXPECT_EQ(can->copyGarbage.get(), copy);

  can->ToggleGarbage(true);  // shows every group, keeps the copy
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true}));
  EXPECT_TRUE(can->copyGarbage);
  can->ToggleGarbage(false);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(can->copyGarbage);
  engine::Runtime::Step();
  EXPECT_FALSE(copyRef);

  // Many show/collect rounds leave no objects behind.
  int objects = Objects();
  for (int i = 0; i < 20; ++i) {
    can->Copygarbage(static_cast<GarbageCanType>(i % 4));
    engine::Runtime::Step();
    can->ToggleGarbage(false);
    engine::Runtime::Step();
  }
  EXPECT_EQ(Objects(), objects);
}

TEST_F(TrashCanTest, GarbageGoesToTheTankByMode) {
  engine::GameObject* tank = engine::GameObject::Create("GarbageTank");
  tank->transform()->position({10, 2, 0});
  ModeInfo* mode = ModeInfo::GetSington();

  // Career: only the copy moves, keeping its world place.
  mode->IsInCareerMode(true);
  can->SetGarbage(GarbageCanType::Kichen);
  can->Copygarbage(GarbageCanType::Kichen);
  glm::vec3 at = can->copyGarbage->transform()->position();
  can->ResetGarbageTransform(tank->transform());
  EXPECT_EQ(can->copyGarbage->transform()->parent(), tank->transform());
  EXPECT_LT(glm::distance(can->copyGarbage->transform()->position(), at), 1e-4f);
  EXPECT_EQ(Group(2)->transform()->parent()->gameObject()->name(), "Garbage");

  // Level: the groups active in the hierarchy move, the copy stays.
  mode->IsInLevelMode(true);
  can->ResetGarbageTransform(tank->transform());
  EXPECT_EQ(Group(2)->transform()->parent(), tank->transform());
  EXPECT_EQ(Group(0)->transform()->parent()->gameObject()->name(), "Garbage");
  EXPECT_EQ(tank->transform()->childCount(), 2);  // the copy and the Kichen group

  // A hidden can hands over nothing: its groups are inactive in the hierarchy.
  can->SetGarbage(GarbageCanType::Harmful);
  can->ToggleGarbageCanActive(false);
  can->ResetGarbageTransform(tank->transform());
  EXPECT_EQ(tank->transform()->childCount(), 2);
}
