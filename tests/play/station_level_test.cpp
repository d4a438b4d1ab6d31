// A level with a station unload and the loader's work, played by its steps in
// stepped frames: the truck collects two cans, unloads at the garbage station,
// the loader takes the station's garbage, stops, and dumps it at the landfill;
// then the level is won. Played through once without a skip and once with a
// skip at each automatic action: every run wins exactly once, every step ends
// once, no skip handler outlives its step, the landfill's camera is given back,
// and the loader is hidden after its dump unless the dump was skipped.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GDEDataExtensions.h"
#include "core/Main.h"
#include "core/ModeInfo.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/data/DataTables.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tween.h"
#include "machines/GarbageAnimationControl.h"
#include "play/CarParkGameRule.h"
#include "play/EasyPrefabNode.h"
#include "play/GarbageStation/GarbageStationManager.h"
#include "play/GarbageStation/LandFillManage.h"
#include "play/Level/LoaderSteps.h"
#include "play/Level/TruckSteps.h"
#include "play/MissionNode.h"
#include "play/ParkArea.h"
#include "play/TrashcanCreator.h"
#include "support/TestSupport.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

class StationLevelListener : public engine::Behaviour {
  KELVOR_TYPE(StationLevelListener, engine::Behaviour)

 public:
  int wins = 0;
  void MissionComplete(const engine::Notification&) { ++wins; }
};
KELVOR_REGISTER(StationLevelListener) { r.Method("MissionComplete", &StationLevelListener::MissionComplete); }

namespace {

const glm::vec3 kStation{60, 0, 0};
const glm::vec3 kLandfill{-60, 0, 0};

// Where a run presses the skip button: the step (by its place in the layout)
// and how many frames after its zone's success, or once a phase shows.
enum class When { Frames, UnloadWatch, LandfillWork };
struct SkipAt {
  const char* name;
  int step = -1;  // -1: no skip
  int afterFrames = 0;
  When when = When::Frames;
};

void PrintTo(const SkipAt& s, std::ostream* os) { *os << s.name; }

struct StationLevel : ::testing::Test {
  testsupport::TempDir dir;
  CarParkGameRule* rule = nullptr;
  TrashcanCreator* creator = nullptr;
  StationLevelListener* listener = nullptr;
  GarbageStationManager* station = nullptr;
  LandFillManage* landfill = nullptr;
  GameObject* mainCamera = nullptr;

  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.dataDir = dir.path();
    Runtime::Init(std::move(o));
    engine::DataTables::Reset();
    Main::initDataFlag = true;
    GDEDataExtensions::initDataFlag = true;
    ModeInfo::GetSington()->IsInLevelMode(true);
    // The controller's services without its own level flow: never started.
    GameObject* ruleObj = GameObject::Create("GameRule");
    ruleObj->SetActive(false);
    rule = ruleObj->AddComponent<CarParkGameRule>();
    CarParkGameRule::single = Ref<CarParkGameRule>(rule);
    mainCamera = GameObject::Create("Main Camera");
    mainCamera->tag("MainCamera");
    station = Spawn("Station/GarbageStation", kStation)->GetComponent<GarbageStationManager>();
    landfill = Spawn("Station/LandFill", kLandfill)->GetComponent<LandFillManage>();
    listener = GameObject::Create("Listener")->AddComponent<StationLevelListener>();
    engine::NotificationCenter::DefaultCenter().AddObserver(listener, "MissionComplete");
    BuildLevel();
  }
  void TearDown() override {
    CarParkGameRule::single.reset();
    Runtime::Shutdown();
    engine::DataTables::Reset();
  }

  static GameObject* Spawn(const char* path, glm::vec3 at) {
    GameObject* t = engine::Resources::LoadTemplate(path);
    EXPECT_TRUE(t) << path;
    GameObject* g = engine::Instantiate(t);
    g->transform()->position(at);
    return g;
  }
  static EasyPrefabNodeData Node(const char* step, glm::vec3 at, std::vector<EasyPrefabsStringData> exData = {}) {
    EasyPrefabNodeData d;
    d.name = step;
    d.position = at;
    d.prefab = Ref<GameObject>(engine::Resources::LoadTemplate(std::string("Level/Steps/") + step));
    EXPECT_TRUE(d.prefab) << step;
    d.exData = std::move(exData);
    return d;
  }
  void BuildLevel() {
    GameObject* root = GameObject::Create("LevelStation");
    auto* holder = root->AddComponent<EasyPrefabNode>();
    creator = root->AddComponent<TrashcanCreator>();
    using D = EasyPrefabsStringData;
    holder->nodeList = {
        Node("InitKelvor", {0, 0, 0}, {D{"initCarType", "CarType", "GarbageTruck"}, D{"offsetY", "System.Single", "0.5"}}),
        Node("CollectionGarbage", {0, 0, 30}, {D{"garbageCanType", "GarbageCanType", "Recycle"}}),
        Node("CollectionGarbage", {20, 0, 30}),
        Node("ClearGarbage", kStation, {D{"backTime", "System.Single", "1.5"}}),
        Node("InitKelvor", kStation + glm::vec3(6, 0, -14),
             {D{"initCarType", "CarType", "Loader"}, D{"offsetY", "System.Single", "0.5"}}),
        Node("LoaderCollectGarbage", kStation),
        Node("LoaderStop", {0, 0, -30}),
        Node("LoaderClearGarbage", kLandfill),
        Node("Success", {0, 0, 0}),
    };
  }
  MissionNode* StepAt(int index) const {
    return index < static_cast<int>(creator->missionList.size()) ? creator->missionList[index].get() : nullptr;
  }
  static ParkArea* Zone(MissionNode* step) { return step ? step->GetComponentInChildren<ParkArea>(true) : nullptr; }

  // Drives the vehicle into the zone of the running step (once per step), as
  // a player would; vehicles float (no gravity) so that the test moves them.
  void Drive(std::vector<Ref<MissionNode>>& driven) {
    MissionNode* now = creator->nowMissionNode.get();
    GameObject* car = rule->car.get();
    if (!now || !now->isActive() || !car) return;
    if (auto* rb = car->GetComponent<engine::Rigidbody>()) rb->useGravity(false);
    ParkArea* zone = Zone(now);
    if (!zone || !zone->gameObject()->activeInHierarchy()) return;
    for (auto& d : driven)
      if (d.get() == now) return;
    driven.emplace_back(now);
    glm::vec3 p = zone->transform()->position();
    p.y = car->transform()->position().y;
    car->transform()->SetPositionAndRotation(p, zone->transform()->rotation());
    if (auto* rb = car->GetComponent<engine::Rigidbody>()) {
      rb->position(p);
      rb->rotation(zone->transform()->rotation());
      rb->velocity(glm::vec3(0.0f));
      rb->angularVelocity(glm::vec3(0.0f));
    }
  }

  struct Run {
    bool won = false;
    int frames = 0;
    std::vector<Ref<GameObject>> dropCopies;  // every heap the loader's fill placed
    bool bucketLoadAfterFill = false;
    bool skipped = false;
    int skipFrame = -1;
    int doneFrame = -1;  // when the skipped step completed
  };
  Run Play(const SkipAt& skip) {
    Run run;
    std::vector<Ref<MissionNode>> driven;
    int successFrame = -1;
    creator->LevelInit();
    for (run.frames = 0; run.frames < 20000 && listener->wins == 0; ++run.frames) {
      Runtime::Step();
      Drive(driven);
      if (GarbageAnimationControl* q = rule->garbageAnimationControl.get()) {
        for (auto& c : q->copyAllDropGroups)
          if (c && std::find(run.dropCopies.begin(), run.dropCopies.end(), c) == run.dropCopies.end())
            run.dropCopies.push_back(c);
        if (MissionNode* fill = StepAt(5); fill && fill->isCompleteted() && !run.bucketLoadAfterFill)
          run.bucketLoadAfterFill = static_cast<bool>(q->copyGarbage);
      }
      if (run.skipped && run.doneFrame < 0 && StepAt(skip.step)->isCompleteted()) run.doneFrame = run.frames;
      if (skip.step < 0 || run.skipped) continue;
      MissionNode* target = StepAt(skip.step);
      if (!target || !target->isActive()) continue;
      const bool handled = [&] {
        if (auto* c = dynamic_cast<CollectionGarbageNode*>(target)) return c->stopUpdate;
        if (auto* c = dynamic_cast<ClearGarbageNode*>(target)) return c->stopUpdate;
        if (auto* c = dynamic_cast<LoaderCollectGarbageNode*>(target)) return c->stopUpdate;
        if (auto* c = dynamic_cast<LoaderClearGarbageNode*>(target)) return c->stopUpdate;
        return false;
      }();
      if (!handled) continue;
      if (successFrame < 0) successFrame = run.frames;
      bool now = run.frames - successFrame >= skip.afterFrames;
      if (skip.when == When::UnloadWatch) now = engine::Tweens::IsTweening("complete");
      if (skip.when == When::LandfillWork) now = landfill->speciviewCamera->activeSelf();
      if (!now) continue;
      run.skipped = true;
      run.skipFrame = run.frames;
      rule->OnSkipKelvorAnimation();
    }

    run.won = listener->wins > 0;
    return run;
  }
};

struct StationLevelTest : StationLevel, ::testing::WithParamInterface<SkipAt> {};

TEST_P(StationLevelTest, PlayedThroughOrSkippedTheLevelIsWonOnce) {
  const SkipAt& c = GetParam();
  {
    engine::LogCapture quiet;
    Run run = Play(c);
    ASSERT_TRUE(run.won) << "after " << run.frames << " frames; running: "
                         << (creator->nowMissionNode ? creator->nowMissionNode->gameObject()->name() : "none");
    EXPECT_EQ(run.skipped, c.step >= 0);
    // A skip ends its action at once; a fill waits for the drop under way.
    if (run.skipped) EXPECT_LE(run.doneFrame - run.skipFrame, c.step == 5 ? 40 : 2);
    // Every step ended but the winning one, which stays running.
    const size_t last = creator->missionList.size() - 1;
    for (size_t i = 0; i < last; ++i) EXPECT_TRUE(creator->missionList[i]->isCompleteted()) << i;
    EXPECT_TRUE(creator->missionList[last]->isActive());
    Runtime::RunSeconds(8.0);  // every pending wait of the skips and the watch
    EXPECT_EQ(listener->wins, 1);
    EXPECT_FALSE(rule->specialSkipAction);
    // The landfill's work showed under its camera and gave the main one back.
    EXPECT_TRUE(mainCamera->activeSelf());
    EXPECT_FALSE(landfill->speciviewCamera->activeSelf());
    GameObject* loader = rule->loader.get();
    ASSERT_TRUE(loader);
    const bool dumpSkipped = c.step == 7;
    EXPECT_EQ(loader->activeSelf(), dumpSkipped);
    GarbageAnimationControl* q = loader->GetComponent<GarbageAnimationControl>();
    EXPECT_FALSE(q->inskip);
    EXPECT_FALSE(q->copyGarbage);  // the bucket's load went to the landfill
    EXPECT_FALSE(landfill->inskip);
    // The fill left no heap behind and gave the bucket one fresh load.
    EXPECT_FALSE(run.dropCopies.empty());
    for (auto& heap : run.dropCopies) EXPECT_FALSE(heap);
    EXPECT_TRUE(run.bucketLoadAfterFill);
    // The truck stood at the station's stop point after its unload.
    GameObject* truck = rule->garbageTruck.get();
    ASSERT_TRUE(truck);
    glm::vec3 stop = station->stopPoint->transform()->position();
    EXPECT_NEAR(truck->transform()->position().x, stop.x, 0.5f);
    EXPECT_NEAR(truck->transform()->position().z, stop.z, 0.5f);
    EXPECT_FALSE(truck->GetComponent<GarbageAnimationControl>()->inskip);
  }
}

INSTANTIATE_TEST_SUITE_P(Skips, StationLevelTest,
                         ::testing::Values(SkipAt{"none"}, SkipAt{"collect", 1, 20}, SkipAt{"collectAtOnce", 2, 0},
                                           SkipAt{"liftRide", 3, 10}, SkipAt{"unloadWatch", 3, 0, When::UnloadWatch},
                                           SkipAt{"loaderFill", 5, 5}, SkipAt{"bucketDump", 7, 10},
                                           SkipAt{"landfillWork", 7, 0, When::LandfillWork}),
                         [](const ::testing::TestParamInfo<SkipAt>& info) { return std::string(info.param.name); });

TEST_F(StationLevel, TheLoaderStopChangesNothingButThePlace) {
  engine::LogCapture quiet;
  creator->LevelInit();
  std::vector<Ref<MissionNode>> driven;
  auto* stop = dynamic_cast<LoaderStopNode*>(StepAt(6));
  ASSERT_TRUE(stop);
  ASSERT_TRUE(Runtime::RunUntil(
      [&] {
        Drive(driven);
        return stop->isActive() && stop->doonce;
      },
      20000));
  EXPECT_FALSE(rule->specialSkipAction);
  ASSERT_TRUE(Runtime::RunUntil([&] { return stop->isCompleteted(); }, 400));
  EXPECT_FALSE(rule->specialSkipAction);
  auto* rb = rule->car->GetComponent<engine::Rigidbody>();
  EXPECT_FALSE(rb->isKinematic());
  // At rest on the step's end position.
  glm::vec3 end = stop->endPosition1->transform()->position();
  EXPECT_NEAR(rule->car->transform()->position().x, end.x, 0.05f);
  EXPECT_NEAR(rule->car->transform()->position().z, end.z, 0.05f);
}

}  // namespace
