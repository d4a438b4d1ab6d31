// The landfill: the excavator work under the special camera, its end
// callback, the trigger and the loader's queue, the NPC excavator's loop and
// the loader's skip, on the landfill template.
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/runtime/Scene.h"
#include "play/GarbageStation/LandFillManage.h"
#include "station_fixture.h"

using namespace station_test;

namespace {

// Spawns the landfill template and a loader, records what the landfill's sequences do, then lets
// each test start the work, move the loader or press a skip. The tests judge the outcome by the
// recorded order of begun and ended sequences, together with the landfill's flags and the percent
// values of its moving parts.
struct LandFillTest : StationTest {
  void SetUp() override {
    StationTest::SetUp();
    root = Spawn("Station/LandFill");
    ASSERT_TRUE(root);
    landfill = root->GetComponent<LandFillManage>();
    ASSERT_TRUE(landfill);
    Record(root);
    queue = Vehicle("Loader", NowControlCarType::loader);
    engine::Runtime::Step();
  }
  // Keeps the entries marked '+', drops the mark and splits them by whether the name contains
  // "Npc": "+DumpWork" comes back as "DumpWork" from Begins(false), "+ExvactorNpcOne" only from
  // Begins(true). Order and repeats are kept, so a test can compare the whole run.
  std::vector<std::string> Begins(bool npc) const {
    std::vector<std::string> out;
    for (auto& e : events)
      if (e[0] == '+' && (e.find("Npc") != std::string::npos) == npc) out.push_back(e.substr(1));
    return out;
  }

  engine::GameObject* root = nullptr;
  LandFillManage* landfill = nullptr;
  GarbageAnimationControl* queue = nullptr;
};

}  // namespace

TEST_F(LandFillTest, StartRegistersEverySequenceForSkip) {
  ASSERT_EQ(landfill->allSequence.size(), 7u);
  EXPECT_EQ(landfill->allSequence[4].get(), landfill->recovyPlaneSequence.get());
  EXPECT_EQ(landfill->allSequence[5].get(), landfill->exvactorNpcOneSequence.get());
}

TEST_F(LandFillTest, WorkRunsTheFiveStepsInOrderUnderTheSpecialCameraThenCallsTheOwner) {
  engine::GameObject* mainCamera = engine::GameObject::Create("Main Camera");
  mainCamera->tag("MainCamera");
  int ended = 0;
  landfill->endAnimation = [&] { ++ended; };
  landfill->PlayAnimation();
  EXPECT_EQ(landfill->mainCamera.get(), mainCamera);
  EXPECT_FALSE(mainCamera->activeSelf());
  EXPECT_TRUE(landfill->speciviewCamera->activeSelf());
  // The two waits bracket the length of the work: the callback must come after 8 seconds and by
  // 16.
  engine::Runtime::RunSeconds(8.0);
  EXPECT_EQ(ended, 0);
  engine::Runtime::RunSeconds(8.0);
  EXPECT_EQ(ended, 1);
  std::vector<std::string> want = {"ExvactorOneStepWork", "ExvactorGiveStepWork", "ExvactorTwoStepWork",
                                   "ExvactorGiveStepWork", "DumpWork"};
  EXPECT_EQ(Begins(false), want);
  EXPECT_NEAR(Item(root, "GarbagePlane")->GetPercentValue(), 100.0f, 0.5f);  // raised by the dump

  // A second work while the main camera is still hidden keeps the one
  // remembered; with no end callback the work runs through silently.
  landfill->endAnimation = nullptr;
  landfill->PlayAnimation();
  EXPECT_EQ(landfill->mainCamera.get(), mainCamera);
  engine::Runtime::RunSeconds(16.0);
  // The record is not cleared between runs, so the first work's five begins and the second's five
  // make ten.
  EXPECT_EQ(Begins(false).size(), 10u);
  EXPECT_EQ(ended, 1);

  landfill->Recovy();
  engine::Runtime::RunSeconds(1.0);
  EXPECT_NEAR(Item(root, "GarbagePlane")->GetPercentValue(), 0.0f, 0.5f);
}

TEST_F(LandFillTest, SkipDuringTheWorkEndsItAtOnce) {
  int ended = 0;
  landfill->endAnimation = [&] { ++ended; };
  landfill->PlayAnimation();
  engine::Runtime::RunSeconds(1.0);
  // No frame is stepped between the skip and the checks, so the callback must run inside Skip()
  // itself. The five begins show that steps not yet reached are still begun on the way to the end.
  landfill->Skip();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Begins(false).size(), 5u);
  EXPECT_NEAR(Item(root, "Dumper/DumperBedMount/DumperBed")->GetPercentValue(), 0.0f, 0.01f);
}

TEST_F(LandFillTest, LoaderDrivingThroughSetsAndClearsItsLandfillAndTheNpcFinishesItsPair) {
  MoveVehicle({0, 1, 0});
  EXPECT_EQ(queue->enterLandFill.get(), landfill);
  EXPECT_TRUE(landfill->isWorking);
  // This place is outside the trigger. Leaving clears isWorking at once, but the pair under way
  // still runs to its end and no third movement follows in the 8 seconds.
  MoveVehicle({0, 1, -60});
  EXPECT_FALSE(queue->enterLandFill);
  EXPECT_FALSE(landfill->isWorking);
  engine::Runtime::RunSeconds(8.0);
  std::vector<std::string> want = {"ExvactorNpcOne", "ExvactorNpcTwo"};
  EXPECT_EQ(Begins(true), want);
  EXPECT_EQ(Count("-ExvactorNpcTwo"), 1);
  EXPECT_NEAR(Item(root, "NpcExcavatorBase")->GetPercentValue(), 0.0f, 0.5f);
}

TEST_F(LandFillTest, NpcAlternatesWhileTheLoaderStaysAndTheLoadersSkipJumpsItsMovement) {
  MoveVehicle({0, 1, 0});
  engine::Runtime::RunSeconds(9.0);
  EXPECT_GE(Count("-ExvactorNpcOne"), 2);
  EXPECT_GE(Count("-ExvactorNpcTwo"), 2);
  auto npc = Begins(true);
  for (size_t i = 0; i < npc.size(); ++i) EXPECT_EQ(npc[i], i % 2 ? "ExvactorNpcTwo" : "ExvactorNpcOne");

  // Mid-movement, the loader's skip reaches the NPC sequences too.
  while (!landfill->exvactorNpcOneSequence->inSequenceActionState) engine::Runtime::Step();
  engine::Runtime::RunSeconds(0.3);
  // Counted right before the skip, with no frame between, so the one extra end can only come from
  // Skip().
  int before = Count("-ExvactorNpcOne");
  queue->Skip();
  EXPECT_TRUE(landfill->inskip);
  EXPECT_EQ(Count("-ExvactorNpcOne"), before + 1);
  // The loop carries on with its next movements.
  landfill->inskip = false;
  int begun = static_cast<int>(Begins(true).size());
  engine::Runtime::RunSeconds(3.0);
  EXPECT_GT(static_cast<int>(Begins(true).size()), begun);

  // The truck under control does not skip the landfill.
  landfill->inskip = false;
  // The loader still stands in the trigger and inskip was just cleared, so the control type is the
  // only thing that can hold this skip back.
  CarParkGameRule::single->nowControlType = NowControlCarType::garbagetruck;
  queue->Skip();
  EXPECT_FALSE(landfill->inskip);
}

TEST_F(LandFillTest, OutsideAPlaySceneTheTriggerOnlyRunsTheNpc) {
  // Destroying the rule's object empties CarParkGameRule::single. The trigger must then still
  // switch isWorking, while the loader gets no landfill.
  engine::Object::DestroyImmediate(CarParkGameRule::single->gameObject());
  ASSERT_FALSE(CarParkGameRule::single);
  MoveVehicle({0, 1, 0});
  EXPECT_TRUE(landfill->isWorking);
  EXPECT_FALSE(queue->enterLandFill);
  MoveVehicle({0, 1, -60});
  EXPECT_FALSE(landfill->isWorking);
}

// Runs without the fixture because it needs a runtime started on its own asset root; Spawn and
// Item are borrowed as static helpers.
TEST(LandFillSceneLoad, GarbagePlaneIsResetAfterEverySceneLoad) {
  // A small asset folder: the landfill template, its model and one empty scene.
  testsupport::TempDir assets;
  std::filesystem::create_directories(assets / "resources/Station");
  std::filesystem::create_directories(assets / "scenes");
  testsupport::WriteFile(assets / "resources/Station/LandFill.json",
                         testsupport::ReadFile(std::filesystem::path(KELVOR_ASSET_DIR) / "resources/Station/LandFill.json"));
  std::filesystem::create_directories(assets / "models");
  std::filesystem::copy_file(std::filesystem::path(KELVOR_ASSET_DIR) / "models/LandFill.glb", assets / "models/LandFill.glb");
  testsupport::WriteFile(assets / "build.json", R"({"scenes": ["Empty"]})");
  testsupport::WriteFile(assets / "scenes/Empty.json", R"({"objects": []})");
  // The asset root outlives the runtime: put the build's one back afterwards.
  struct RestoreRoot {
    // Read when restore is constructed, before Init switches to the temporary folder.
    std::filesystem::path saved = engine::Assets::Root();
    // Runs on a failed ASSERT too. Since restore is declared after assets, it is destroyed first,
    // so the runtime shuts down before the temporary folder object goes.
    ~RestoreRoot() {
      engine::Runtime::Shutdown();
      engine::Assets::SetRoot(saved);
    }
  } restore;
  engine::RuntimeOptions o;
  o.assetRoot = assets.path();
  engine::Runtime::Init(std::move(o));

  engine::GameObject* root = StationTest::Spawn("Station/LandFill");
  ASSERT_TRUE(root);
  engine::Runtime::Step();
  JointItem* plane = StationTest::Item(root, "GarbagePlane");
  // Starts from fully raised, so that a reading near 0 can only come from the reset.
  plane->SetPercentValue(100.0f, true);
  // Additive loading leaves the landfill in place, so the plane pointer can still be read
  // afterwards.
  engine::SceneManager::LoadScene("Empty", engine::LoadSceneMode::Additive);
  engine::Runtime::RunSeconds(1.0);
  EXPECT_NEAR(plane->GetPercentValue(), 0.0f, 0.5f);

  // Once the landfill is gone, a load reaches nothing of it.
  engine::Object::DestroyImmediate(root);
  engine::SceneManager::LoadScene("Empty", engine::LoadSceneMode::Additive);
  // There is nothing to compare here: the test passes if the load and two frames run without
  // touching the destroyed landfill.
  engine::Runtime::RunFrames(2);
}
