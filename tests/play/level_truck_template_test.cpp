// The Level-mode truck as the game loads it: the template "Bus/car1" with its
// sequencer, sequences, worker and paths, at the can of the step template
// "Level/Steps/CollectionTrash". The truck stops beside the can, the zone
// hands the can over after its wait, the worker wheels it to the arm, the arm
// empties it into the truck and the worker puts it back; a skip in the middle
// ends the same collect once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/vehicle/VehicleController.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/TrashcanControl.h"
#include "machines/LevelTruck/KelvorCarAnimator.h"
#include "play/Level/MissionInfo.h"
#include "machines/PathWalking/PathWalker.h"
#include "machines/LevelTruck/TrashcanWorker.h"
#include "play/Level/TrashcanConnectInfo.h"
#include "play/CarParkGameRule.h"
#include "play/EasyPrefabNode.h"
#include "play/MissionNode.h"
#include "play/TrashcanCreator.h"

using engine::GameObject;
using engine::Runtime;

// Counts the truck's end-of-action notifications.
class TruckTemplateListener : public engine::Behaviour {
  KELVOR_TYPE(TruckTemplateListener, engine::Behaviour)

 public:
  std::vector<std::string> names;
  // What the play-scene controller does without an arm button: the collect
  // goes on at once.
  void Note(const engine::Notification& n) {
    names.push_back(n.name);
    if (n.name == "ArcShapeAction")
      if (auto* k = dynamic_cast<KelvorBehaviourControl*>(n.sender.get())) k->NextMission();
  }
  int Count(const std::string& s) const { return static_cast<int>(std::count(names.begin(), names.end(), s)); }
};
KELVOR_REGISTER(TruckTemplateListener) {
  for (const char* n : {"CheckKelvorRemainCapacity", "MissionComplete", "ArcShapeAction"})
    r.Method(n, &TruckTemplateListener::Note);
}

namespace {

struct TruckTemplateTest : ::testing::Test {
  GameObject* truck = nullptr;
  GameObject* step = nullptr;
  KelvorBehaviourControl* k = nullptr;
  KelvorCarAnimator* animator = nullptr;
  TrashcanControl* can = nullptr;
  MissionInfo* info = nullptr;
  TruckTemplateListener* listener = nullptr;
  glm::vec3 canSpot{0.0f};
  std::unique_ptr<engine::LogCapture> logs;

  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
    logs = std::make_unique<engine::LogCapture>();
    listener = GameObject::Create("Listener")->AddComponent<TruckTemplateListener>();
    for (const char* n : {"CheckKelvorRemainCapacity", "MissionComplete", "ArcShapeAction"})
      engine::NotificationCenter::DefaultCenter().AddObserver(listener, n);
    info = GameObject::Create("MissionInfo")->AddComponent<MissionInfo>();
    info->kelvorFullCapacityValue = 50.0f;
  }
  // The truck comes after the level content (as the play scene spawns it), far
  // from the cans: nothing starts while it drives up.
  void SpawnTruck() {
    GameObject* truckTemplate = engine::Resources::LoadTemplate("Bus/car1");
    ASSERT_TRUE(truckTemplate);
    truck = engine::Instantiate(truckTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    k = truck->GetComponentInChildren<KelvorBehaviourControl>();
    animator = truck->GetComponent<KelvorCarAnimator>();
    ASSERT_TRUE(k && animator);
    Runtime::RunFrames(5);
  }
  void TearDown() override {
    logs.reset();
    Runtime::Shutdown();
  }

  std::string Dump() const {
    std::string out;
    if (PathWalker* w = k->Worker->splineWalker.get())
      out += engine::Format("walker enabled {0} tf {1} pos {2},{3},{4} target {5},{6},{7} spline {8}\n", w->enabled(), w->mTF,
                            w->transform()->position().x, w->transform()->position().y, w->transform()->position().z,
                            w->targetPosition.x, w->targetPosition.y, w->targetPosition.z,
                            w->Spline ? w->Spline->gameObject()->name() : std::string("none"));
    for (const auto& e : logs->Entries()) out += e.message + "\n";
    return out;
  }
  // Error lines other than the sequencer's own reports and the missing black
  // screen of a scene without one.
  std::string Errors() const {
    std::string out;
    for (const std::string& m : logs->Messages(engine::LogType::Error))
      if (m.find("cap clamp") == std::string::npos && m.find("BlackScreen") == std::string::npos &&
          m.find("isOpenCapClampState") == std::string::npos)
        out += m + "\n";
    return out;
  }

  // One can step on its own (no level around it).
  void PlaceOneCan() {
    GameObject* stepTemplate = engine::Resources::LoadTemplate("Level/Steps/CollectionTrash");
    ASSERT_TRUE(stepTemplate);
    step = engine::Instantiate(stepTemplate, glm::vec3(40.0f, 0.0f, 0.0f), glm::quat(1, 0, 0, 0));
    can = step->GetComponentInChildren<TrashcanControl>();
    ASSERT_TRUE(can);
    canSpot = can->transform()->position();
  }
  // The truck stops where a step says (the can on its right).
  void ParkAt(GameObject* at) {
    truck->transform()->position(at->transform()->position() + glm::vec3(0.0f, 0.0f, 0.5f));
    Runtime::RunFrames(2);
  }
  void ParkAtTheCan() { ParkAt(step); }
  TrashcanWorker* Worker() const { return k->Worker.get(); }
  bool Ended() const { return listener->Count("CheckKelvorRemainCapacity") > 0 && !k->inActionState(); }
};

TEST_F(TruckTemplateTest, TemplateWiresTheSequencerToItsPartsAndAnnouncesTheTruck) {
  SpawnTruck();
  EXPECT_EQ(info->carTarget.get(), k) << "the HUD took the truck from \"RecivedKelvor\"";
  EXPECT_EQ(k->carTarget.get(), animator);
  EXPECT_EQ(k->allSequence.size(), 7u);
  for (auto& s : k->allSequence) EXPECT_TRUE(s) << "every sequence is bound";
  ASSERT_TRUE(Worker());
  EXPECT_EQ(Worker()->kelvor.get(), k);
  EXPECT_EQ(Worker()->pathList.size(), 5u);
  for (auto& p : Worker()->pathList) EXPECT_TRUE(p.path) << engine::EnumName(p.pathName);
  EXPECT_LT(Worker()->worker->position().y, -10.0f) << "the worker is parked between collects";
  EXPECT_TRUE(animator->targetCar && animator->carRigidbody && animator->kelvorRoot);
  EXPECT_FALSE(k->inActionState());
  EXPECT_EQ(Errors(), "");
}

TEST_F(TruckTemplateTest, CollectAtTheCanEmptiesItIntoTheTruckAndPutsItBack) {
  PlaceOneCan();
  SpawnTruck();
  Runtime::RunFrames(120);
  EXPECT_FALSE(k->inActionState()) << "no collect from afar";
  ParkAtTheCan();
  const glm::vec3 parked = truck->transform()->position();
  ASSERT_TRUE(Runtime::RunUntil([&] { return k->inActionState(); }, 180)) << "the zone hands the can over";
  EXPECT_EQ(k->currentTargetTrashcan.get(), can);
  EXPECT_FALSE(truck->GetComponent<engine::VehicleController>()->canControl) << "locked while collecting";
  bool workerOut = false, canOnTheArm = false;
  ASSERT_TRUE(Runtime::RunUntil([&] {
    workerOut |= Worker()->worker->position().y > -10.0f;
    canOnTheArm |= can->transform()->position().y > 2.0f;
    return Ended();
  }, 60 * 60)) << "the collect ends within a minute" << Dump();
  Runtime::RunFrames(90);
  EXPECT_TRUE(workerOut) << "the worker walked";
  EXPECT_TRUE(canOnTheArm) << "the arm lifted the can";
  EXPECT_TRUE(can->HasClear());
  EXPECT_FLOAT_EQ(info->kelvorCurrentTrashWeightValue(), 10.0f);
  EXPECT_EQ(listener->Count("CheckKelvorRemainCapacity"), 1);
  EXPECT_EQ(listener->Count("MissionComplete"), 0);
  EXPECT_LT(Worker()->worker->position().y, -10.0f) << "parked again";
  EXPECT_EQ(can->transform()->parent(), nullptr);
  EXPECT_LT(glm::distance(can->transform()->position(), canSpot), 0.05f) << "the can is back on its spot";
  EXPECT_TRUE(k->isOpenCapClampState()) << "the clamp stays open for the next can";
  EXPECT_FALSE(k->isOpenArcShapedState());
  EXPECT_TRUE(truck->GetComponent<engine::VehicleController>()->canControl);
  EXPECT_LT(glm::distance(truck->transform()->position(), parked), 0.01f) << "the truck stood still";
  // The emptied can never starts another collect.
  Runtime::RunFrames(240);
  EXPECT_FALSE(k->inActionState());
  EXPECT_EQ(Errors(), "");
}

// A skip in the middle (the arm up) ends the same collect once: the load is
// added once, the can is left emptied on its spot and the worker parked.
TEST_F(TruckTemplateTest, CollectSkippedInTheMiddleEndsOnce) {
  PlaceOneCan();
  SpawnTruck();
  ParkAtTheCan();
  ASSERT_TRUE(Runtime::RunUntil([&] { return k->inActionState(); }, 180));
  ASSERT_TRUE(Runtime::RunUntil([&] { return can->transform()->position().y > 1.0f; }, 60 * 40));
  k->Skip();
  ASSERT_TRUE(Runtime::RunUntil([&] { return Ended(); }, 60 * 10));
  Runtime::RunFrames(120);
  EXPECT_EQ(listener->Count("CheckKelvorRemainCapacity"), 1);
  EXPECT_FLOAT_EQ(info->kelvorCurrentTrashWeightValue(), 10.0f);
  EXPECT_TRUE(can->HasClear());
  EXPECT_FALSE(k->inSkip);
  EXPECT_FALSE(animator->lockIsKinematicFlag);
  EXPECT_LT(Worker()->worker->position().y, -10.0f);
  EXPECT_LT(glm::distance(can->transform()->position(), canSpot), 0.05f);
  EXPECT_EQ(Errors(), "");
}

// Two cans of a level, the second collected first (its zone works before its
// step runs). The layout's "canWeight" grades the second can. The first
// collect leaves the level open; the second step, finished by parking at its
// emptied can, wins the level (no collect is left to do it).
TEST_F(TruckTemplateTest, CanEmptiedBeforeItsStepRanWinsWhenItsStepFinishesTheLevel) {
  GameObject* ruleObj = GameObject::Create("GameRule");
  ruleObj->SetActive(false);  // its services only, no level flow of its own
  CarParkGameRule::single = engine::Ref<CarParkGameRule>(ruleObj->AddComponent<CarParkGameRule>());
  GameObject* root = GameObject::Create("Level");
  auto* holder = root->AddComponent<EasyPrefabNode>();
  auto* creator = root->AddComponent<TrashcanCreator>();
  CarParkGameRule::single->levelTrashcanCreator = engine::Ref<TrashcanCreator>(creator);
  CarParkGameRule::single->levelMissionInfo = engine::Ref<MissionInfo>(info);  // the truck's room
  auto node = [](glm::vec3 at, std::vector<EasyPrefabsStringData> ex) {
    EasyPrefabNodeData d;
    d.name = "CollectionTrash";
    d.position = at;
    d.prefab = engine::Ref<GameObject>(engine::Resources::LoadTemplate("Level/Steps/CollectionTrash"));
    d.exData = std::move(ex);
    return d;
  };
  holder->nodeList = {node({40, 0, 0}, {}), node({40, 0, 60}, {{"canWeight", "System.Single", "7"}})};
  creator->LevelInit();
  ASSERT_EQ(creator->missionList.size(), 2u);
  EXPECT_FLOAT_EQ(creator->TrashExitWeight, 17.0f) << "10 from the template, 7 from the layout";
  SpawnTruck();
  Runtime::RunFrames(60);
  GameObject* first = creator->missionList[0]->gameObject();
  GameObject* second = creator->missionList[1]->gameObject();
  ParkAt(second);
  ASSERT_TRUE(Runtime::RunUntil([&] { return Ended(); }, 60 * 60));
  EXPECT_FLOAT_EQ(info->kelvorCurrentTrashWeightValue(), 7.0f);
  EXPECT_FALSE(creator->missionList[1]->isCompleteted()) << "its step has not run yet";
  ParkAt(first);
  ASSERT_TRUE(Runtime::RunUntil([&] { return listener->Count("CheckKelvorRemainCapacity") == 2 && !k->inActionState(); },
                                60 * 60));
  EXPECT_TRUE(creator->missionList[0]->isCompleteted());
  EXPECT_EQ(listener->Count("MissionComplete"), 0) << "the second step is still to do";
  ParkAt(second);
  ASSERT_TRUE(Runtime::RunUntil([&] { return creator->missionList[1]->isCompleteted(); }, 60 * 5));
  Runtime::RunFrames(30);
  EXPECT_EQ(listener->Count("MissionComplete"), 1);
  EXPECT_FALSE(k->inActionState()) << "the emptied can starts no collect";
  CarParkGameRule::single.reset();
}

}  // namespace
