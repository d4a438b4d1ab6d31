// The garbage station: its trigger and the vehicle's queue, the ambient work
// loop of the clear door, the action step queue (enter, leave, skip) and the
// respawn of its garbage pieces through the pits, on the station template
// with real physics and joint sequences.
#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "play/GarbageStation/GarbageStationManager.h"
#include "station_fixture.h"

using namespace station_test;

namespace {

// Puts the garbage station template and a truck into a real physics scene and checks what the
// station does as time runs. Moving the truck's probe in and out drives the ambient clear door
// loop, while AddEnterAnimation and NextMission drive the queue of floor and door steps. Both
// report through the events list that Record fills, so the tests compare order and counts there.
// The garbage tests instead drop pieces into the pits and call CopyGarbagePrefab to bring them
// back.
struct GarbageStationTest : StationTest {
  void SetUp() override {
    StationTest::SetUp();
    root = Spawn("Station/GarbageStation");
    ASSERT_TRUE(root);
    station = root->GetComponent<GarbageStationManager>();
    ASSERT_TRUE(station);
    // The listeners are attached before the first frame, so no sequence run can be missed.
    Record(root);
    queue = Vehicle("Truck", NowControlCarType::garbagetruck);
    // The places are read before the first Step, because physics moves the pieces from then on.
    for (auto* t : root->transform()->Find("Garbage")->children()) startPlace[t->gameObject()->name()] = t->position();
    engine::Runtime::Step();  // Start: sequences registered, joint items read their poses
  }
  std::vector<std::string> WorkEvents() const {
    std::vector<std::string> out;
    for (auto& e : events)
      if (e.find("ClearDoor") != std::string::npos) out.push_back(e);
    return out;
  }
  static int GarbagePieces() {
    int n = 0;
    // Pooled pieces are inactive but still count, so a total that stays the same means that
    // nothing was created or lost.
    for (auto* g : engine::GameObject::AllObjects(true)) n += g->CompareTag("GarbageAni");
    return n;
  }

  std::map<std::string, glm::vec3> startPlace;  // the garbage pieces before physics moved them
  engine::GameObject* root = nullptr;
  GarbageStationManager* station = nullptr;
  GarbageAnimationControl* queue = nullptr;
};

}  // namespace

TEST_F(GarbageStationTest, StartRegistersOnlyTheDoorAndFloorSequencesForSkip) {
  // The clear door sequences are not in the list, which is why a skip leaves the ambient loop
  // alone. The order is checked by index.
  ASSERT_EQ(station->allSequence.size(), 4u);
  EXPECT_EQ(station->allSequence[0].get(), station->openDoorSequence.get());
  EXPECT_EQ(station->allSequence[1].get(), station->closeDoorSequence.get());
  EXPECT_EQ(station->allSequence[2].get(), station->upFloorSequence.get());
  EXPECT_EQ(station->allSequence[3].get(), station->downFloorSequence.get());
}

TEST_F(GarbageStationTest, VehicleThatEntersAndLeavesAtOnceSeesOpenTwoCyclesAndOneClose) {
  MoveVehicle({0, 1, 0});
  EXPECT_EQ(queue->enterGarbageStation.get(), station);
  EXPECT_TRUE(station->isWorking);
  EXPECT_FALSE(station->isClose);
  MoveVehicle({0, 1, -60});
  EXPECT_FALSE(queue->enterGarbageStation);
  // isWorking drops as soon as the probe leaves, yet the loop still plays out its opening, two
  // cycles and one close.
  EXPECT_FALSE(station->isWorking);

  engine::Runtime::RunSeconds(6.0);
  std::vector<std::string> want = {"+OpenClearDoor", "-OpenClearDoor", "+ClearDoor",      "-ClearDoor",
                                   "+ClearDoor",     "-ClearDoor",     "+CloseClearDoor", "-CloseClearDoor"};
  EXPECT_EQ(WorkEvents(), want);
  EXPECT_TRUE(station->isClose);
  EXPECT_NEAR(Item(root, "ClearDoor")->GetPercentValue(), 0.0f, 0.5f);
  // Other colliders (the body of a car, a garbage piece) do nothing.
  engine::GameObject* other = engine::GameObject::Create("CarBody");
  // This body has the same kinematic set-up and place as the truck, but no ParkCube, so it must
  // not start the loop.
  other->AddComponent<engine::Rigidbody>()->isKinematic(true);
  other->AddComponent<engine::BoxCollider>()->isTrigger(true);
  other->transform()->position({0, 1, 0});
  engine::Runtime::RunFrames(5);
  EXPECT_FALSE(station->isWorking);
  EXPECT_EQ(WorkEvents().size(), want.size());
}

TEST_F(GarbageStationTest, ClearDoorCyclesWhileAVehicleStaysAndClosesOnceAfterItLeaves) {
  MoveVehicle({0, 1, 0});
  engine::Runtime::RunSeconds(6.0);
  // No close may come while the probe stays inside, however many cycles have run.
  EXPECT_GE(Count("-ClearDoor"), 4);
  EXPECT_EQ(Count("+CloseClearDoor"), 0);
  // A second arrival while the loop runs starts it again; one loop goes on.
  MoveVehicle({0, 1, -60});
  MoveVehicle({0, 1, 0});
  engine::Runtime::RunSeconds(4.0);
  EXPECT_EQ(Count("+CloseClearDoor"), 0);
  auto* clear = station->clearDoorSequence.get();
  auto* open = station->openClearDoorSequence.get();
  // If the second arrival had left two loops running, the opening and the cycle could play at the
  // same time.
  EXPECT_FALSE(clear->inSequenceActionState && open->inSequenceActionState);

  MoveVehicle({0, 1, -60});
  engine::Runtime::RunSeconds(4.0);
  EXPECT_EQ(Count("+CloseClearDoor"), 1);
  EXPECT_EQ(events.back(), "-CloseClearDoor");
  EXPECT_TRUE(station->isClose);
  // Two more seconds after the close must add no event, which shows that the loop has really
  // ended.
  size_t done = events.size();
  engine::Runtime::RunSeconds(2.0);
  EXPECT_EQ(events.size(), done);
}

TEST_F(GarbageStationTest, AutoSkipWorkLoopAdvancesOneCycleAFrameInsteadOfRecursing) {
  // With autoSkip a sequence ends as soon as it begins. A loop that started its next cycle
  // straight from the finish callback would never return, so each cycle has to wait for a frame.
  station->autoSkip = true;
  MoveVehicle({0, 1, 0}, 1);
  engine::Runtime::RunFrames(30);
  int cycles = Count("-ClearDoor");
  // 31 frames have run by now, so one cycle a frame gives about 30. The lower bound leaves room
  // for the opening, and the upper one fails if several cycles share a frame.
  EXPECT_GE(cycles, 20);
  EXPECT_LE(cycles, 32);
  MoveVehicle({0, 1, -60}, 5);
  EXPECT_EQ(Count("-CloseClearDoor"), 1);
  EXPECT_TRUE(station->isClose);
}

TEST_F(GarbageStationTest, EnterAnimationRaisesTheFloorThenOpensTheDoorsThenCallsTheOwner) {
  int ended = 0;
  // AddEnterAnimation only fills the queue and NextMission starts it, so the callback is in place
  // before any step can end.
  station->endAnimation = [&] { ++ended; };
  station->AddEnterAnimation();
  station->NextMission();
  engine::Runtime::RunSeconds(1.5);
  EXPECT_EQ(ended, 0);
  // After 1.5 s the lift is still on its way, between 40 and 95 percent, so the doors have not
  // begun. Two more seconds finish both steps.
  EXPECT_GT(Item(root, "Lift")->GetPercentValue(), 40.0f);
  EXPECT_LT(Item(root, "Lift")->GetPercentValue(), 95.0f);
  engine::Runtime::RunSeconds(2.0);
  EXPECT_EQ(ended, 1);
  EXPECT_NEAR(root->transform()->Find("Lift")->localPosition().y, 2.5f, 1e-3f);
  EXPECT_NEAR(Item(root, "Doors/DoorLeft")->GetPercentValue(), 100.0f, 0.5f);
  EXPECT_NEAR(Item(root, "Doors/DoorRight")->GetPercentValue(), 100.0f, 0.5f);
  // The doors begin only after the floor has ended, and each sequence runs once.
  std::vector<std::string> want = {"+UpFloor", "-UpFloor", "+OpenDoor", "-OpenDoor"};
  EXPECT_EQ(events, want);

  // The queue keeps its end callback: an empty queue calls it again.
  station->NextMission();
  EXPECT_EQ(ended, 2);

  // The recovery after the unload closes and lowers without calling the owner.
  station->RecovyAnimationStation();
  // The recovery clears the callback, so ended stays at 2 although the queue runs empty again.
  EXPECT_FALSE(station->endAnimation);
  engine::Runtime::RunSeconds(3.5);
  EXPECT_EQ(ended, 2);
  EXPECT_NEAR(Item(root, "Lift")->GetPercentValue(), 0.0f, 0.5f);
  EXPECT_NEAR(Item(root, "Doors/DoorLeft")->GetPercentValue(), 0.0f, 0.5f);
}

TEST_F(GarbageStationTest, TruckSkipInsideTheStationEndsTheLiftAndDoorsAtOnce) {
  MoveVehicle({0, 1, 0});
  // Idle: a skip changes nothing.
  queue->Skip();
  // The skip reaches the station because the truck's probe stands inside it, and the flag is set
  // even with no step running.
  EXPECT_TRUE(station->inskip);
  EXPECT_NEAR(Item(root, "Lift")->GetPercentValue(), 0.0f, 0.01f);
  // Both flags are still set from the idle skip, so they are cleared to let the next one start
  // from a fresh state.
  station->inskip = false;
  queue->inskip = false;

  int ended = 0;
  station->endAnimation = [&] { ++ended; };
  station->AddEnterAnimation();
  station->NextMission();
  engine::Runtime::RunSeconds(0.5);
  ASSERT_EQ(ended, 0);
  queue->Skip();  // the truck under control stands in the station
  // No frame runs between the skip and this check: the lift, the doors and the callback all finish
  // inside the call, and the callback comes once.
  EXPECT_EQ(ended, 1);
  EXPECT_NEAR(Item(root, "Lift")->GetPercentValue(), 100.0f, 0.01f);
  EXPECT_NEAR(Item(root, "Doors/DoorLeft")->GetPercentValue(), 100.0f, 0.01f);
  EXPECT_NEAR(Item(root, "Doors/DoorRight")->GetPercentValue(), 100.0f, 0.01f);
  // The ambient clear door is not among the skipped sequences.
  EXPECT_TRUE(station->openClearDoorSequence->inSequenceActionState ||
              station->clearDoorSequence->inSequenceActionState);

  // The loader under control does not skip the station.
  station->inskip = false;
  CarParkGameRule::single->nowControlType = NowControlCarType::loader;
  station->RecovyAnimationStation();
  // After 0.3 s of the recovery the lift is still high. A skip that reached the station would put
  // it at 0, so a value above 50 shows that it did not.
  engine::Runtime::RunSeconds(0.3);
  queue->Skip();
  EXPECT_FALSE(station->inskip);
  EXPECT_GT(Item(root, "Lift")->GetPercentValue(), 50.0f);
}

TEST_F(GarbageStationTest, MissingSequenceLogsAndPassesTheStepSoTheOwnerStillEnds) {
  station->upFloorSequence.reset();
  int ended = 0;
  station->endAnimation = [&] { ++ended; };
  // The capture must begin before the queue is filled and started, as the message may come from
  // either call.
  engine::LogCapture cap;
  station->AddEnterAnimation();
  station->NextMission();
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "GarbageStation(Clone): upFloorSequence is not set"));
  engine::Runtime::RunSeconds(1.5);
  // The failed floor step is passed over and only the doors still have to run, so 1.5 s is enough
  // for the callback.
  EXPECT_EQ(ended, 1);
}

TEST_F(GarbageStationTest, CaughtPiecesAreReusedWithoutLeakingObjects) {
  auto* pit = root->transform()->Find("GarbagePit");
  auto* pitRandom = root->transform()->Find("GarbagePitRandom");
  auto* garbage = root->transform()->Find("Garbage");
  ASSERT_TRUE(pit && pitRandom && garbage);
  engine::GameObject* paper = garbage->Find("Paper")->gameObject();
  engine::GameObject* plastic = garbage->Find("Plastic")->gameObject();
  engine::GameObject* scrap = garbage->Find("Scrap")->gameObject();
  engine::GameObject* bag = garbage->Find("RandomBag")->gameObject();
  engine::GameObject* crate = garbage->Find("RandomCrate")->gameObject();
  const glm::vec3 paperPlace = startPlace["Paper"];
  const glm::vec3 bagPlace = startPlace["RandomBag"];
  // The three looks are read now because CopyGarbagePrefab hands the materials round; read later,
  // they would no longer belong to these pieces.
  engine::Material* paperLook = paper->GetComponent<engine::MeshRenderer>()->material.get();
  engine::Material* plasticLook = plastic->GetComponent<engine::MeshRenderer>()->material.get();
  engine::Material* scrapLook = scrap->GetComponent<engine::MeshRenderer>()->material.get();
  const int pieces = GarbagePieces();
  ASSERT_EQ(pieces, 5);

  // Drops every active piece into its pit: fixed ones (the names of the
  // fixed templates) left, the rest right. Scrap first, so that it comes back
  // at Paper's place.
  auto dropAll = [&] {
    // The active pieces are collected first, because catching a piece deactivates it while the
    // loop runs.
    std::vector<engine::GameObject*> active;
    for (auto* t : garbage->children())
      if (t->gameObject()->activeSelf()) active.push_back(t->gameObject());
    // True only when a is the scrap and b is not, so the scrap comes first and the order of the
    // others is left open.
    std::sort(active.begin(), active.end(), [&](auto* a, auto* b) { return (a == scrap) > (b == scrap); });
    for (auto* g : active) {
      bool fixed = g == paper || g == plastic || g == scrap;
      g->transform()->position((fixed ? pit : pitRandom)->position());
      // Each piece gets two frames to be caught before the next one moves, so the pool fills in
      // the order of the drops and the scrap lands at index 0.
      engine::Runtime::RunFrames(2);
    }
  };

  dropAll();
  EXPECT_FALSE(paper->activeSelf());
  ASSERT_EQ(station->destroyList.size(), 3u);
  ASSERT_EQ(station->randLists.size(), 2u);
  EXPECT_EQ(station->destroyList[0]->gameObject(), scrap);

  station->CopyGarbagePrefab();
  // Scrap fills Paper's place and takes Paper's material; Paper takes Plastic's
  // and Plastic takes Scrap's (the templates' looks at start, not as moved since).
  EXPECT_TRUE(scrap->activeSelf());
  EXPECT_LT(glm::distance(scrap->transform()->position(), paperPlace), 1e-3f);
  EXPECT_EQ(scrap->GetComponent<engine::MeshRenderer>()->material.get(), paperLook);
  EXPECT_EQ(paper->GetComponent<engine::MeshRenderer>()->material.get(), plasticLook);
  EXPECT_EQ(plastic->GetComponent<engine::MeshRenderer>()->material.get(), scrapLook);
  // The body is reused, so the speed of its fall must be gone or the piece would shoot away from
  // its place.
  EXPECT_EQ(glm::length(scrap->GetComponent<engine::Rigidbody>()->velocity()), 0.0f);
  // One random piece back, at the first random template's place and scale.
  ASSERT_EQ(station->randLists.size(), 1u);
  // Either random piece may be drawn from the pool, so the test takes whichever is active. The
  // place and scale do not depend on the draw.
  engine::GameObject* back = bag->activeSelf() ? bag : crate;
  EXPECT_LT(glm::distance(back->transform()->position(), bagPlace), 1e-3f);
  EXPECT_EQ(back->transform()->localScale(), glm::vec3(1.2f, 0.8f, 1.2f));
  EXPECT_EQ(GarbagePieces(), pieces);

  // Each cycle drops three fixed pieces and one random one. The random pool goes from 1 to 2 and
  // back to 1, so growth over 15 rounds would show in the total of 5.
  for (int cycle = 0; cycle < 15; ++cycle) {
    dropAll();
    station->CopyGarbagePrefab();
    engine::Runtime::RunFrames(2);
  }
  EXPECT_EQ(GarbagePieces(), pieces);
  EXPECT_EQ(station->destroyList.size(), 0u);
  EXPECT_EQ(station->randLists.size(), 1u);
  EXPECT_EQ(paper->GetComponent<engine::MeshRenderer>()->material.get() == nullptr, false);
}

TEST_F(GarbageStationTest, EmptyPoolsMakeNewPiecesAtTheirTemplatesPlaces) {
  station->CopyGarbagePrefab();  // checked before physics pushes the new pieces off their templates
  auto* garbage = root->transform()->Find("Garbage");
  int clones = 0;
  for (auto* t : garbage->children()) {
    const std::string& n = t->gameObject()->name();
    if (n.find("(Clone)") == std::string::npos) continue;
    ++clones;
    // Paper(Clone) gives Paper, which finds the template that still lies beside its clone.
    std::string base = n.substr(0, n.find("(Clone)"));
    engine::Transform* templ = garbage->Find(base);
    ASSERT_TRUE(templ) << n;
    // The recorded place is used and not the template's current one, since the first frame may
    // already have moved the template.
    EXPECT_LT(glm::distance(t->position(), startPlace[base]), 1e-3f) << n;
    EXPECT_TRUE(t->gameObject()->activeSelf());
    bool random = base == "RandomBag" || base == "RandomCrate";
    // A new random piece keeps its template's scale, while a fixed one is set to scale 1.
    EXPECT_EQ(t->localScale(), random ? templ->localScale() : glm::vec3(1.0f)) << n;
  }
  EXPECT_EQ(clones, 4);  // three fixed pieces and one random one
}

// withStation, tag and renderer set up the piece; pooled and destroyed are the expected results.
// Both false means that the piece is left as it was, and both are never true together.
struct DeadCase {
  const char* name;
  bool withStation;
  const char* tag;
  bool renderer;
  bool pooled;
  bool destroyed;
};

class GarbageDeadTest : public GarbageStationTest, public ::testing::WithParamInterface<DeadCase> {};

TEST_P(GarbageDeadTest, CatchesOnlyGarbagePieces) {
  const DeadCase& c = GetParam();
  auto* deadObject = root->transform()->Find("GarbagePit")->gameObject();
  auto* dead = deadObject->GetComponent<GarbageDead>();
  if (!c.withStation) dead->garbageStationManager.reset();
  engine::GameObject* piece = engine::GameObject::Create("Piece");
  piece->tag(c.tag);
  // The piece first spends two frames away from the pit, so the later move is a real entry.
  // Without gravity it stays where it is put.
  piece->transform()->position({0, 30, 30});
  piece->AddComponent<engine::Rigidbody>()->useGravity(false);
  piece->AddComponent<engine::BoxCollider>()->size({0.4f, 0.4f, 0.4f});
  if (c.renderer) piece->AddComponent<engine::MeshRenderer>();
  engine::Runtime::RunFrames(2);
  engine::Ref<engine::GameObject> ref(piece);
  engine::LogCapture cap;
  piece->transform()->position(deadObject->transform()->position());
  engine::Runtime::RunFrames(3);
  // The Ref reads as empty once the object is destroyed. The raw pointer must not be followed
  // then, so the pooled check below uses it only for a piece that still exists.
  EXPECT_EQ(!ref, c.destroyed);
  EXPECT_EQ(station->destroyList.size(), c.pooled ? 1u : 0u);
  if (c.pooled) EXPECT_FALSE(piece->activeSelf());
  // The error belongs to one combination: a station, the right tag and no renderer. Without a
  // station the piece is destroyed before any pooling.
  if (!c.renderer && c.withStation && std::string(c.tag) == "GarbageAni")
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "has no MeshRenderer to pool"));
}

// The last argument turns each row's name into the test's suffix, so the names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GarbageDeadTest,
    ::testing::Values(DeadCase{"Pooled", true, "GarbageAni", true, true, false},
                      DeadCase{"OtherTagIgnored", true, "Untagged", true, false, false},
                      DeadCase{"NoStationDestroys", false, "GarbageAni", true, false, true},
                      DeadCase{"NoRendererDestroyedWithError", true, "GarbageAni", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });
