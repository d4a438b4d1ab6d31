// The Level-mode truck: its collect and unload queues (order, skip at every
// step, the arm wait), the truck moves and wheel spin, the worker's path
// walker, the load and mission gauges, the mission arrow, the can pick-up
// zone and the can table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Helpers/RigHelpers.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/NotificationCenter.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "core/ModeInfo.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Graphic.h"
#include "machines/JointItems/JointItemKinds.h"
#include "machines/JointItems/JointItemSequenceAction.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/TrashcanControl.h"
#include "machines/LevelTruck/KelvorCarAnimator.h"
#include "play/Level/ImageSlot.h"
#include "play/Level/MissionArrow.h"
#include "play/Level/MissionInfo.h"
#include "machines/PathWalking/PathWalker.h"
#include "machines/LevelTruck/TrashcanWorker.h"
#include "play/Level/TrashcanConnectInfo.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;
using JointItems::JointItemSequenceAction;

// Counts the truck's notifications.
class LevelTruckListener : public engine::Behaviour {
  // Makes the class known to the engine's type system, so that the registration below can bind its
  // methods to notification names.
  KELVOR_TYPE(LevelTruckListener, engine::Behaviour)

 public:
  std::vector<std::string> names;
  void Note(const engine::Notification& n) { names.push_back(n.name); }
  int Count(const std::string& s) const { return static_cast<int>(std::count(names.begin(), names.end(), s)); }
};
// Binds each notification name to the same method, which records the name it was called for. Fresh
// subscribes to the same list of names, so a name added here has to be added there too.
KELVOR_REGISTER(LevelTruckListener) {
  for (const char* n : {"ArcShapeAction", "CheckKelvorRemainCapacity", "MissionComplete", "KelvorEmptyWarning",
                        "ShowCollier", "HideCollider", "CheckFirstLevelAnimation"})
    r.Method(n, &LevelTruckListener::Note);
}

namespace {

// Builds a small truck by hand: real sequencer and animator, with joint sequences that only slide
// dummy items. The pointers belong to the runtime's objects and go stale when it shuts down. Fresh
// sets them again except for the worker, which needs a new AddWorker call.
struct LevelTruckTest : ::testing::Test {
  KelvorCarAnimator* car = nullptr;
  KelvorBehaviourControl* k = nullptr;
  MissionInfo* info = nullptr;
  TrashcanControl* can = nullptr;
  TrashcanWorker* worker = nullptr;
  LevelTruckListener* listener = nullptr;
  std::vector<std::string> log;  // sequence starts and walks, in order

  void SetUp() override { Fresh(); }
  void TearDown() override { Runtime::Shutdown(); }

  // Also called in the middle of a test to start over with a new truck, which is why a running
  // runtime is shut down first and the log, which outlives the runtime, is cleared.
  void Fresh() {
    if (Runtime::initialized()) Runtime::Shutdown();
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
    log.clear();
    listener = GameObject::Create("Listener")->AddComponent<LevelTruckListener>();
    for (const char* n : {"ArcShapeAction", "CheckKelvorRemainCapacity", "MissionComplete", "KelvorEmptyWarning",
                          "ShowCollier", "HideCollider", "CheckFirstLevelAnimation"})
      engine::NotificationCenter::DefaultCenter().AddObserver(listener, n);
    // Created before the truck, so it is already there when the truck announces itself in the
    // first step. With a capacity of 100 the default can of 7 fits easily.
    info = GameObject::Create("MissionInfo")->AddComponent<MissionInfo>();
    info->kelvorFullCapacityValue = 100.0f;
    BuildTruck();
    can = MakeCan({0.0f, 0.0f, 3.0f}, 7.0f);
    Runtime::Step();  // starts: "RecivedKelvor", Init
  }

  // A joint sequence of one slide that takes 0.5 s; its start is logged and
  // runs `onBegin` (the flag setters and gauge events of the truck data).
  JointItemSequenceAction* Seq(const std::string& name, MoveLocalItem* item, float percent,
                               std::function<void()> onBegin = nullptr) {
    // The sequence starts when the truck's queue reaches it, so the order of names in `log` is the
    // order in which the queue really ran.
    auto* g = GameObject::Create(name);
    g->transform()->SetParent(k->transform(), false);
    auto* s = g->AddComponent<JointItemSequenceAction>();
    JointItems::JointItemConfigure c;
    c.item = item;
    c.targetPercent = percent;
    c.targetTime = 0.5f;
    s->sequenceAction.push_back(c);
    // The name and the callback are captured by value because the listener outlives this call. The
    // fixture itself may be captured by pointer, since the runtime is shut down before the fixture
    // goes away.
    s->begineEvent.AddListener([this, name, onBegin] {
      log.push_back(name);
      if (onBegin) onBegin();
    });
    return s;
  }

  MoveLocalItem* Item(const std::string& name) {
    auto* g = GameObject::Create(name);
    g->transform()->SetParent(k->transform(), false);
    auto* it = g->AddComponent<MoveLocalItem>();
    it->itemRoot = g->transform();
    // The slide covers a range of 1 at a speed of 2, which gives 1 / 2 = 0.5 s, the same as the
    // target time in Seq.
    it->actionLimit = {0.0f, 1.0f};
    it->actionSpeed = 2.0f;
    it->Init();
    return it;
  }

  void BuildTruck() {
    GameObject* root = GameObject::Create("Truck");
    car = root->AddComponent<KelvorCarAnimator>();
    car->initOnStart = false;
    GameObject* seq = GameObject::Create("Kelvor");
    seq->transform()->SetParent(root->transform(), false);
    k = seq->AddComponent<KelvorBehaviourControl>();
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetParent(root->transform(), false);
    // The holder at z -2 and the default can at z 3 are 5 apart, exactly the largest connect
    // offset set below. Moving either of them changes whether the can is within that offset.
    holder->transform()->localPosition({0.0f, 0.0f, -2.0f});
    k->connectedTrashcanParentTransform = Ref<engine::Transform>(holder->transform());
    k->adjustTrashCanDuration = 0.3f;
    k->maxTrashcanConnectOffset = 5.0f;
    // Opening and closing share one item and drive it to 100 and 0 percent. The hit has an item of
    // its own, so hitting does not move the clamp.
    MoveLocalItem* clamp = Item("Clamp");
    MoveLocalItem* hit = Item("Hit");
    MoveLocalItem* arm = Item("Arm");
    MoveLocalItem* door = Item("Door");
    // A local copy lets each callback keep the truck it was built for, whatever Fresh later stores
    // in `k`.
    KelvorBehaviourControl* kk = k;
    // The open flags are set by the begin events, not by the end of a slide. A flag therefore
    // already shows the new state while its joint is still moving.
    k->openCapClampSequence = Ref<JointItemSequenceAction>(Seq("openClamp", clamp, 100, [kk] { kk->isOpenCapClampState(true); }));
    k->closeCapClampSequence = Ref<JointItemSequenceAction>(Seq("closeClamp", clamp, 0, [kk] { kk->isOpenCapClampState(false); }));
    k->repeatedlyHitCapClampSequence = Ref<JointItemSequenceAction>(Seq("hitClamp", hit, 100));
    // Besides setting its flag, opening the arm starts the change of the load gauge, with 0.2 s as
    // its argument. A collect whose arm sequence never began would leave the load as it was.
    k->openArcShapedSequence = Ref<JointItemSequenceAction>(Seq("openArm", arm, 100, [kk] {
      kk->isOpenArcShapedState(true);
      kk->FreshCollitionTrashInfo(0.2f);
    }));
    k->closeArcShapedSequence = Ref<JointItemSequenceAction>(Seq("closeArm", arm, 0, [kk] { kk->isOpenArcShapedState(false); }));
    k->openContainerSequence = Ref<JointItemSequenceAction>(Seq("openDoor", door, 100, [kk] {
      kk->isOpenContainerState(true);
      kk->FreshClearTrashInfo(0.2f);
    }));
    k->closeContainerSequence = Ref<JointItemSequenceAction>(Seq("closeDoor", door, 0, [kk] { kk->isOpenContainerState(false); }));
    // The animator and the sequencer call each other, so both references have to be set before the
    // first step.
    car->kelvor = Ref<KelvorBehaviourControl>(k);
    k->carTarget = Ref<KelvorCarAnimator>(car);
  }

  TrashcanControl* MakeCan(glm::vec3 at, float weight) {
    GameObject* g = GameObject::Create("Can");
    g->transform()->position(at);
    auto* c = g->AddComponent<TrashcanControl>();
    c->trashWeight = weight;
    GameObject* trash = GameObject::Create("Trash");
    trash->transform()->SetParent(g->transform(), false);
    c->trashes.push_back(Ref<GameObject>(trash));
    // The can becomes the truck's target at once, so a test can start a collect without a pick-up
    // zone. Tests of the zone itself have to clear this target first.
    k->currentTargetTrashcan = Ref<TrashcanControl>(c);
    return c;
  }

  static engine::Spline* Path(const std::string& name, glm::vec3 a, glm::vec3 b) {
    auto* s = GameObject::Create(name)->AddComponent<engine::Spline>();
    // With linear interpolation and the middle point exactly halfway, the path is a straight line
    // and positions along it can be checked with plain numbers. Refresh has to follow the last
    // added point, before anyone walks the path.
    s->interpolation = engine::SplineInterpolation::Linear;
    s->Add(std::vector<glm::vec3>{a, (a + b) * 0.5f, b});
    s->Refresh();
    return s;
  }

  // Runs after the truck has already started, so the worker is bound late and the truck is
  // initialised again at the end.
  void AddWorker() {
    GameObject* w = GameObject::Create("Worker");
    worker = w->AddComponent<TrashcanWorker>();
    GameObject* walkerObj = GameObject::Create("Walker");
    auto* walker = walkerObj->AddComponent<PathWalker>();
    // The walker stays off until a walk is started on it, so it does not move while the worker is
    // put together.
    walker->enabled(false);
    walker->Speed = 1.5f;
    walker->maxMoveDelta = 0.05f;
    worker->splineWalker = Ref<PathWalker>(walker);
    // The pivot and the can's hold are children of the walker and travel with it. The person is a
    // separate root object, which lets the worker park it far below the ground between collects;
    // tests check this as a height under -10.
    GameObject* pivot = GameObject::Create("Pivot");
    pivot->transform()->SetParent(walkerObj->transform(), false);
    worker->humanTargetPivot = Ref<engine::Transform>(pivot->transform());
    GameObject* person = GameObject::Create("Person");
    worker->worker = Ref<engine::Transform>(person->transform());
    worker->workerIKControl = Ref<AnimatorIKControl>(person->AddComponent<AnimatorIKControl>());
    GameObject* hold = GameObject::Create("CanHold");
    hold->transform()->SetParent(walkerObj->transform(), false);
    worker->trashcanTargetPostiion = Ref<engine::Transform>(hold->transform());
    struct P { TrashCanPathFlag f; bool can; };
    // The can goes along on the three middle paths and stays where it is on the first and the
    // last. The order matters too: the IK test reaches the arc path as pathList[1].
    for (P p : {P{TrashCanPathFlag::ConnectTrashcanPath, false}, P{TrashCanPathFlag::ArcShapePath, true},
                P{TrashCanPathFlag::DisConnectTrashcanPath, true}, P{TrashCanPathFlag::BackwardTrashcanPath, true},
                P{TrashCanPathFlag::ResetTrashcanPath, false}}) {
      TrashCanPathConfigure c;
      c.pathName = p.f;
      c.withTrashCan = p.can;
      c.initPos = true;
      c.delayFinish = 0.2f;
      // Each path is 1 long, so at a speed of 1.5 a walk takes about 0.67 s, plus the 0.2 s finish
      // delay.
      c.path = Ref<engine::Spline>(Path(engine::EnumName(p.f), {1, 0, 0}, {1, 0, 1}));
      worker->pathList.push_back(c);
    }
    k->Worker = Ref<TrashcanWorker>(worker);
    // The sequencer is initialised a second time because its first initialisation ran before it
    // had a worker.
    k->Init();
    Runtime::Step();
  }

  bool Idle() const { return !k->inActionState(); }
};

// ------------------------------------------------------------ the queues
TEST_F(LevelTruckTest, CollectWithOpenClampAndNoWorkerRunsTheFixedOrderAndEndsOnce) {
  // An open clamp makes the collect close, hit and reopen it before the arm moves. With a closed
  // clamp the first entry would be \"openClamp\", as in the worker test.
  k->isOpenCapClampState(true);
  // A refused request must be forgotten together with its callback; were it queued, `refused`
  // would rise once the first action ends.
  int calls = 0, refused = 0;
  car->CollectionTrash([&] { ++calls; });
  ASSERT_TRUE(k->inActionState());
  car->CollectionTrash([&] { ++refused; });  // dropped: an action runs
  k->ClearTrash([&] { ++refused; }, true);
  ASSERT_TRUE(Runtime::RunUntil([&] { return Idle(); }, 1200));
  // The extra frames give a second ending or a repeated sequence time to show up in the counts.
  Runtime::RunFrames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"closeClamp", "hitClamp", "openClamp", "openArm", "closeArm"}));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(refused, 0);
  EXPECT_TRUE(can->HasClear());
  EXPECT_EQ(can->transform()->parent(), nullptr);  // disconnected again
  EXPECT_FLOAT_EQ(info->kelvorCurrentTrashWeightValue(), 7.0f);
  EXPECT_EQ(listener->Count("CheckKelvorRemainCapacity"), 1);
  EXPECT_FALSE(car->lockIsKinematicFlag);
  // The target is released at the end, so the next collect needs a can handed over again.
  EXPECT_FALSE(k->currentTargetTrashcan);
}

TEST_F(LevelTruckTest, CollectWithWorkerWaitsForTheArmButton) {
  AddWorker();
  int calls = 0;
  car->CollectionTrash([&] { ++calls; });
  // At this point the worker has brought the can to the arm, and the queue stops until NextMission
  // is called.
  ASSERT_TRUE(Runtime::RunUntil([&] { return listener->Count("ArcShapeAction") == 1; }, 1200));
  Runtime::RunFrames(120);  // nothing moves on without the button
  EXPECT_TRUE(k->inActionState());
  EXPECT_EQ(log, std::vector<std::string>{"openClamp"});
  // Stands for the arm button. The load is added only after this, when the arm sequence begins.
  k->NextMission();
  ASSERT_TRUE(Runtime::RunUntil([&] { return calls == 1; }, 2400));
  Runtime::RunFrames(60);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(info->kelvorCurrentTrashWeightValue(), 7.0f);
  EXPECT_LT(worker->worker->position().y, -10.0f);  // parked again
  EXPECT_FALSE(worker->inited);
}

// Skip entered at every step of a collect with the worker: the action ends
// once, the can is emptied once and left free, the worker is parked.
TEST_F(LevelTruckTest, CollectSkippedAtEachStepCompletesOnce) {
  // This first run only measures the queue. One frame has already taken the first step off the
  // list, hence the + 1: with 6 entries left, `steps` is 7 and the loop goes from 6 down to 1.
  AddWorker();
  car->CollectionTrash();
  Runtime::Step();
  const int steps = static_cast<int>(k->missionActionList.size()) + 1;
  for (int remaining = steps - 1; remaining >= 1; --remaining) {
    SCOPED_TRACE("steps left " + std::to_string(remaining));
    // Each round needs a truck that has never been skipped. Fresh replaces the truck, so the
    // worker has to be added again as well.
    Fresh();
    AddWorker();
    int calls = 0;
    car->CollectionTrash([&] { ++calls; });
    // The notification is a second way out because the queue holds at the arm wait: without the
    // button, a smaller number of remaining steps would never be reached.
    ASSERT_TRUE(Runtime::RunUntil(
        [&] { return static_cast<int>(k->missionActionList.size()) <= remaining || listener->Count("ArcShapeAction"); },
        2400));
    k->Skip();
    Runtime::Step();
    // A skip can run into the arm wait and stop there. The three conditions together mean that the
    // wait was announced, the action still runs and no ending was reported. The skip state is
    // cleared before the wait is released, and a second skip then carries the action through to
    // its end.
    if (listener->Count("ArcShapeAction") == 1 && k->inActionState() && calls == 0) {
      // What the controller does at the arm wait.
      k->ClearInSkip();
      k->NextMission();
      k->Skip();
    }
    ASSERT_TRUE(Runtime::RunUntil([&] { return calls > 0; }, 2400));
    Runtime::RunFrames(90);
    EXPECT_EQ(calls, 1);
    // A skip may pass the arm step without announcing it, so zero is allowed here, while the end
    // of the collect must be announced exactly once.
    EXPECT_LE(listener->Count("ArcShapeAction"), 1);
    EXPECT_EQ(listener->Count("CheckKelvorRemainCapacity"), 1);
    EXPECT_FLOAT_EQ(info->kelvorCurrentTrashWeightValue(), 7.0f);
    EXPECT_TRUE(can->HasClear());
    EXPECT_EQ(can->transform()->parent(), nullptr);
    EXPECT_LT(worker->worker->position().y, -10.0f);
    EXPECT_FALSE(k->inSkip);
    EXPECT_FALSE(car->lockIsKinematicFlag);
  }
}

TEST_F(LevelTruckTest, SkipWhileIdleDoesNothing) {
  k->Skip();
  // A flag left set while idle would still be on when the next action starts.
  EXPECT_FALSE(k->inSkip);
}

TEST_F(LevelTruckTest, UnloadMovesTheLoadToTheMissionAndReopensTheClamp) {
  k->isOpenCapClampState(true);
  // Gives the truck something to unload: 40 has to leave the truck's gauge and arrive in the
  // mission's, which starts at 0.
  info->SetTrashCurrentWeightChange(40.0f);
  int calls = 0;
  car->ClearTrash([&] { ++calls; });
  // Waits for the notification rather than for the idle state, because the test also checks what
  // follows the door: closing it, reopening the clamp and driving forward.
  ASSERT_TRUE(Runtime::RunUntil([&] { return listener->Count("CheckFirstLevelAnimation") == 1; }, 2400));
  Runtime::RunFrames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"closeClamp", "openDoor", "closeDoor", "openClamp"}));
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(info->kelvorCurrentTrashWeightValue(), 0.0f);
  EXPECT_FLOAT_EQ(info->missionCurrentValue, 40.0f);
  EXPECT_EQ(listener->Count("HideCollider"), 1);
  EXPECT_EQ(listener->Count("KelvorEmptyWarning"), 1);
  EXPECT_EQ(listener->Count("ShowCollier"), 1);
  EXPECT_TRUE(k->isOpenCapClampState());
  EXPECT_FALSE(car->lockIsKinematicFlag);
  // Backed 3 along its own axis (no pivot) and came forward 3 again.
  EXPECT_NEAR(glm::length(car->transform()->position()), 0.0f, 1e-3f);
}

TEST_F(LevelTruckTest, OpenClampWhenAlreadyOpenCallsBackAtOnceAndLocksNothing) {
  k->isOpenCapClampState(true);
  // The count is checked without running a frame, so the callback has to come from inside the call
  // itself. A caller must therefore be ready for it before OpenCapClampAction returns.
  int calls = 0;
  car->OpenCapClampAction([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(car->lockIsKinematicFlag);
  EXPECT_FALSE(k->inActionState());
}

// ------------------------------------------------------------ truck moves
TEST_F(LevelTruckTest, BackwardMoveIgnoresAFarPivotAndSkipLandsOnItsTarget) {
  // The pivot lies 6 to the side and is turned by 90 degrees. Had the move followed it, x and the
  // rotation would change; instead the truck goes straight back by 3.
  GameObject* pivot = GameObject::Create("Pivot");
  pivot->transform()->position({6.0f, 0.0f, 0.0f});
  pivot->transform()->rotation(engine::Quat::Euler(0, 90, 0));
  car->backwardPivotTransform = Ref<engine::Transform>(pivot->transform());
  int done = 0;
  car->CarBackward([&] { ++done; });
  EXPECT_TRUE(car->carInBackward);
  Runtime::RunFrames(20);
  // The skip puts the truck on the end of the move and calls back before it returns, so no frame
  // is needed before the checks.
  car->SkipCarBackward();
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(car->transform()->position().z, -3.0f, 1e-4f);
  EXPECT_NEAR(car->transform()->position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(engine::Quat::Angle(car->transform()->rotation(), engine::Quat::identity()), 0.0f, 1e-2f);
  car->SkipCarBackward();  // nothing runs: no second call
  EXPECT_EQ(done, 1);
}

TEST_F(LevelTruckTest, ForwardSkipInMidMoveStopsAtTheMovesEnd) {
  int done = 0;
  car->CarForward([&] { ++done; });
  Runtime::RunFrames(30);  // half way
  // Shows that the move was really under way before the skip. The skip must then land on 3,
  // neither stopping at the halfway point nor adding a full move to it.
  EXPECT_GT(car->transform()->position().z, 0.5f);
  car->SkipCarForward();
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(car->transform()->position().z, 3.0f, 1e-4f);
}

TEST_F(LevelTruckTest, WheelSpinFollowsTheRolledDistance) {
  auto* wheel = GameObject::Create("Wheel")->AddComponent<WheelRotationAdjust>();
  auto* collider = GameObject::Create("Col")->AddComponent<engine::WheelCollider>();
  collider->radius = 0.5f;
  wheel->CorrespondingCollider = Ref<engine::WheelCollider>(collider);
  // Rolling 3 in 1 s on a radius of 0.5 turns the wheel by 3 / 0.5 = 6 radians, which is 343.77
  // degrees per second.
  wheel->AdjustRotation(3.0f, 1.0f);
  EXPECT_NEAR(wheel->rotationAdjustSpeed, 343.77f, 0.01f);
  wheel->AdjustRotation(3.0f, 0.0f);  // no time: no spin rather than infinity
  EXPECT_EQ(wheel->rotationAdjustSpeed, 0.0f);
}

// ------------------------------------------------------------ path walker
struct WalkerTest : LevelTruckTest {
  PathWalker* walker = nullptr;
  engine::Spline* path = nullptr;
  int ends = 0;
  // The base set-up comes first because objects can only be created in a running runtime. At a
  // speed of 1 and 60 frames a second a step is about 0.017, well below the limit of 0.05, and the
  // path of 2 takes about 2 s.
  void SetUp() override {
    LevelTruckTest::SetUp();
    walker = GameObject::Create("W")->AddComponent<PathWalker>();
    walker->enabled(false);
    walker->Speed = 1.0f;
    walker->maxMoveDelta = 0.05f;
    path = Path("P", {0, 0, 0}, {0, 0, 2});
  }
};

TEST_F(WalkerTest, ForwardWalkStartsOnTheFirstPointAndEndsOnce) {
  walker->WalkToPath(path, true, 0.0f, [&] { ++ends; }, true);
  // Checked before any frame runs: the call itself places the walker on the start of the path and
  // turns it along the path.
  EXPECT_NEAR(glm::length(walker->transform()->position()), 0.0f, 1e-4f);
  EXPECT_GT((walker->transform()->rotation() * glm::vec3(0, 0, 1)).z, 0.99f);
  float maxStep = 0.0f;
  glm::vec3 last = walker->transform()->position();
  for (int i = 0; i < 600 && ends == 0; ++i) {
    Runtime::Step();
    // Keeps the largest move of a single frame, so a jump anywhere on the path is caught, not just
    // a wrong end position.
    maxStep = std::max(maxStep, glm::length(walker->transform()->position() - last));
    last = walker->transform()->position();
  }
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(walker->transform()->position().z, 2.0f, 0.05f);
  EXPECT_LE(maxStep, 0.05f + 1e-4f);
  EXPECT_FALSE(walker->walking());
}

TEST_F(WalkerTest, BackwardWalkRunsFromTheEndAndSkipEndsOnce) {
  walker->WalkToPath(path, false, 0.0f, [&] { ++ends; }, true);
  // The path position runs from 0 at the first point to 1 at the last, so a backward walk starts
  // at 1, here z = 2, and ends at 0.
  EXPECT_FLOAT_EQ(walker->mTF, 1.0f);
  EXPECT_NEAR(walker->transform()->position().z, 2.0f, 1e-4f);
  Runtime::RunFrames(10);
  walker->Skip();
  walker->Skip();
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(walker->transform()->position().z, 0.0f, 1e-4f);
  // An advance of 1.5 is longer than the whole path. The position is held at the end the walker is
  // heading for: 0 when going backward, 1 when going forward.
  walker->process(1.5f);
  EXPECT_FLOAT_EQ(walker->mTF, 0.0f);
  walker->Forward = true;
  walker->process(1.5f);
  EXPECT_FLOAT_EQ(walker->mTF, 1.0f);
}

TEST_F(WalkerTest, WithoutSplineTheWalkerNeverEnds) {
  // The walker never calls back without a path, so a caller that waits for the end has to deal
  // with a missing curve itself, as SetWalkPath of the worker does.
  walker->WalkToPath(nullptr, true, 0.0f, [&] { ++ends; }, false);
  Runtime::RunFrames(60);
  EXPECT_EQ(ends, 0);
}

TEST_F(LevelTruckTest, WorkerPathWithoutCurveContinuesAtOnceAndIkFadesByPathName) {
  AddWorker();
  engine::LogCapture cap;
  // A path entry without a curve is reported as an error, yet the callback still runs, so a queue
  // waiting for this walk can go on.
  TrashCanPathConfigure broken;
  broken.pathName = TrashCanPathFlag::DriveForwardPath;
  broken.delayFinish = 0.0f;
  int calls = 0;
  worker->SetWalkPath(&broken, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
  worker->SetWalkPath(TrashCanPathFlag::None, [&] { ++calls; });  // no such path: at once
  EXPECT_EQ(calls, 2);

  auto target = [](const char* n) { return Ref<engine::Transform>(GameObject::Create(n)->transform()); };
  auto& goals = worker->workerIKControl->iKConfigures;
  goals.resize(2);
  // The target's name decides which goal is used. This one contains the name of the arc path and
  // fades in; the other does not and fades out.
  goals[0].targetTransform = target("HandArcShapePath");
  goals[1].targetTransform = target("FootOther");
  // The weights start at opposite ends, so after 0.25 s at 2 per second both meet at 0.5, one from
  // below and one from above.
  goals[0].weight = 0.0f;
  goals[1].weight = 1.0f;
  // Index 1 is the arc path in the order AddWorker fills the list. IK handling is switched on for
  // this path alone.
  worker->pathList[1].processIk = true;
  worker->Init(can);
  worker->WalkToArcShapePoint(nullptr);
  Runtime::RunFrames(15);  // 0.25 s at 2 per second
  EXPECT_TRUE(goals[0].ikActive);
  EXPECT_FALSE(goals[1].ikActive);
  EXPECT_NEAR(goals[0].weight, 0.5f, 0.05f);
  EXPECT_NEAR(goals[1].weight, 0.5f, 0.05f);
  worker->ResetInit();
  EXPECT_FALSE(worker->NeedFlashBlackToResetInit());
}

// ------------------------------------------------------------ gauges
TEST_F(LevelTruckTest, GaugeShowsValueAgainstTargetAndTheLoadGaugeIsFed) {
  auto* slot = GameObject::Create("Slot")->AddComponent<ImageSlot>();
  auto* text = GameObject::Create("T")->AddComponent<engine::ui::Text>();
  auto* fill = GameObject::Create("F")->AddComponent<engine::ui::Image>();
  auto* targetFill = GameObject::Create("TF")->AddComponent<engine::ui::Image>();
  slot->text = Ref<engine::ui::Text>(text);
  slot->currentImage = Ref<engine::ui::Image>(fill);
  slot->targetImage = Ref<engine::ui::Image>(targetFill);
  // The current value starts at 0 whatever the range, so the text reads 0 of 12, while the target
  // bar is full at 12 / 12.
  slot->Init(12.0f, 12.0f);
  EXPECT_EQ(text->text(), "0/12t");
  EXPECT_FLOAT_EQ(targetFill->fillAmount(), 1.0f);
  slot->FreshInfo(3.0f);
  EXPECT_EQ(text->text(), "3/12t");
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
  // Only the text changes in this mode. The value of 30 exceeds the range of 12, so the fill is
  // held at 1 instead of 30 / 12 = 2.5.
  slot->onlyShowTotal = true;
  slot->FreshInfo(30.0f);
  EXPECT_EQ(text->text(), "12t");
  EXPECT_FLOAT_EQ(slot->currentPercent, 1.0f);
  slot->Init(0.0f, 0.0f);  // no range: no NaN fill
  EXPECT_FLOAT_EQ(slot->currentPercent, 0.0f);

  slot->onlyShowTotal = false;
  info->kelvorImageSlot = Ref<ImageSlot>(slot);
  // Has to follow the binding of the slot, which then takes the truck's capacity of 100 as its
  // range.
  info->Init();
  info->SetTrashCurrentWeightChange(25.0f, 1.0f, 0.0f);
  engine::Time::timeScale(0.0f);  // the change runs on real time
  // 70 frames are about 1.17 s, just past the 1 s that the change takes.
  Runtime::RunFrames(70);
  EXPECT_FLOAT_EQ(info->kelvorCurrentTrashWeightValue(), 25.0f);
  EXPECT_EQ(text->text(), "25/100t");
  engine::Time::timeScale(1.0f);
}

TEST_F(LevelTruckTest, ArrowOutsideLevelModeWithoutAnchorHidesInsteadOfCrashing) {
  // The mode is held by a shared object, so it has to be set before the arrow runs its first
  // frame.
  ModeInfo::GetSington()->IsInCareerMode(true);
  auto* arrow = GameObject::Create("Arrow")->AddComponent<MissionArrow>();
  GameObject* model = GameObject::Create("Model");
  arrow->arrow = Ref<GameObject>(model);
  arrow->missionTarget = Ref<GameObject>(GameObject::Create("Target"));
  Runtime::RunFrames(2);
  EXPECT_FALSE(model->activeSelf());
  // With an anchor to measure from, the arrow shows up again. A target straight to the side puts
  // the full 20 into z and nothing into x.
  arrow->target = Ref<engine::Transform>(GameObject::Create("Vehicle")->transform());
  arrow->missionTarget->transform()->position({50.0f, 0.0f, 0.0f});  // straight to the side
  Runtime::RunFrames(3);
  EXPECT_TRUE(model->activeSelf());
  EXPECT_NEAR(arrow->angleOffset.x, 0.0f, 1e-3f);
  EXPECT_NEAR(arrow->angleOffset.z, 20.0f, 1e-3f);
  EXPECT_FLOAT_EQ(arrow->transform()->localScale().x, 1.0f);
  arrow->missionTarget->transform()->position({5.0f, 0.0f, 0.0f});  // nearer than 10
  Runtime::RunFrames(1);
  // A near target hides the arrow through its scale.
  EXPECT_FLOAT_EQ(arrow->transform()->localScale().x, 0.0f);
}

// ------------------------------------------------------------ pick-up zone
TEST_F(LevelTruckTest, ZoneHandsItsCanOverOnceAfterTheWaitAndNeverMidAction) {
  auto* zone = can->gameObject()->AddComponent<TrashcanConnectInfo>();
  zone->targetTranscan = Ref<TrashcanControl>(can);
  zone->kelvor = Ref<KelvorBehaviourControl>(k);
  can->trashcanConnectInfo = Ref<TrashcanConnectInfo>(zone);
  info->ObserveTruck(k);
  // MakeCan has already made this can the target; it is cleared so that only the zone can set it
  // again.
  k->currentTargetTrashcan = Ref<TrashcanControl>();
  // Another action runs: the zone waits and does not touch the target.
  k->isOpenCapClampState(false);
  // The clamp was marked closed just above because opening an open clamp ends at once and would
  // leave no action for the zone to wait for.
  car->OpenCapClampAction();
  // Set by hand in place of a truck standing in the zone.
  zone->isStay = true;
  Runtime::RunFrames(20);
  EXPECT_FALSE(k->currentTargetTrashcan);
  ASSERT_TRUE(Runtime::RunUntil([&] { return !k->inActionState(); }, 600));
  ASSERT_TRUE(Runtime::RunUntil([&] { return k->inActionState(); }, 120));  // 1 s of waiting in reach
  EXPECT_EQ(k->currentTargetTrashcan.get(), can);
  // Cleared by the hand-over, so the same stay cannot start a second collect.
  EXPECT_FALSE(zone->isStay);
  ASSERT_TRUE(Runtime::RunUntil([&] { return !k->inActionState(); }, 2400));
  EXPECT_FLOAT_EQ(info->kelvorCurrentTrashWeightValue(), 7.0f);
  EXPECT_EQ(listener->Count("CheckKelvorRemainCapacity"), 1);
}

TEST_F(LevelTruckTest, TooHeavyCanShowsNoArrowAndNeverStarts) {
  auto* zone = can->gameObject()->AddComponent<TrashcanConnectInfo>();
  auto* arrowObj = GameObject::Create("ArrowObj");
  // Any behaviour will do as the arrow here; the test only looks at whether its object is active.
  zone->trashcanConnectArrow = Ref<engine::Behaviour>(arrowObj->AddComponent<WheelsControl>());
  zone->targetTranscan = Ref<TrashcanControl>(can);
  zone->kelvor = Ref<KelvorBehaviourControl>(k);
  info->ObserveTruck(k);
  // 95 + 7 = 102 is more than the capacity of 100, so the can does not fit.
  k->load.Change(95.0f);
  zone->isStay = true;
  // Two seconds, twice the zone's usual wait. The timer must stay at 0 rather than count up and
  // then be refused.
  Runtime::RunFrames(120);
  EXPECT_FALSE(arrowObj->activeSelf());
  EXPECT_FALSE(k->inActionState());
  EXPECT_FLOAT_EQ(zone->currentTime, 0.0f);
}

TEST_F(LevelTruckTest, CanTableSortsByTheWholeWeight) {
  auto* loader = GameObject::Create("Loader")->AddComponent<TrashcanLoader>();
  // Unsorted on purpose, with 3.7 ahead of 3.2: the two share the same integer part, so only a
  // comparison that includes the fraction puts them in the right order.
  for (float w : {3.7f, 3.2f, 2.0f, 5.0f}) {
    auto* z = GameObject::Create("Z")->AddComponent<TrashcanConnectInfo>();
    auto* c = z->gameObject()->AddComponent<TrashcanControl>();
    c->trashWeight = w;
    z->targetTranscan = Ref<TrashcanControl>(c);
    loader->trashcanConnectInfoPrefabList.push_back(Ref<TrashcanConnectInfo>(z));
  }
  EXPECT_FLOAT_EQ(loader->GetMaximunTrashWeight(), 5.0f);
  EXPECT_FLOAT_EQ(loader->GetMinimumTrashWeight(), 2.0f);
  // The index refers to the sorted list 2, 3.2, 3.7, 5 and names the heaviest can within the
  // limit. A limit below the lightest can gives -1, and the random pick then returns null.
  EXPECT_EQ(loader->GetMaxTrashcanPrefabIndex(4.0f), 2);  // 2, 3.2, 3.7 fit
  EXPECT_EQ(loader->GetMaxTrashcanPrefabIndex(1.0f), -1);
  EXPECT_EQ(loader->GetRandomTrashcanPrefab(1.0f), nullptr);
  // The queries above have sorted the list itself, so the last entry is now the 5 and the heaviest
  // can left is 3.7.
  loader->trashcanConnectInfoPrefabList.pop_back();
  EXPECT_FLOAT_EQ(loader->GetMaximunTrashWeight(), 3.7f);
  EXPECT_EQ(loader->GetMaxTrashcanPrefabIndex(100.0f), 2);
}

}  // namespace
