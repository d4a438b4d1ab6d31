// Level mission steps around the Level truck: the level's can total, a
// collect step done by its parking zone, the station step, the notification
// step.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "play/EasyPrefabNode.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/TrashcanControl.h"
#include "play/Level/LevelMissionSteps.h"
#include "play/Level/TrashcanConnectInfo.h"
#include "play/ParkArea.h"
#include "play/TrashcanCreator.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

namespace {

// Gives each test its own runtime, started without the build list, so a test works with the
// objects it creates by hand.
struct LevelStepsTest : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    Runtime::Init(std::move(o));
  }
  void TearDown() override { Runtime::Shutdown(); }

  // A collect step with its can (weight w) and its parking zone.
  template <class Node>
  static Node* Collect(float w) {
    // The returned step has not run a frame yet, so a test can still bind more references before
    // its first Runtime::Step initialises it. The can carries the pick-up zone itself, while the
    // parking zone is a separate child that can be switched off without hiding the can.
    GameObject* g = GameObject::Create("Collect");
    auto* node = g->AddComponent<Node>();
    GameObject* canObj = GameObject::Create("Can");
    canObj->transform()->SetParent(g->transform(), false);
    auto* can = canObj->AddComponent<TrashcanControl>();
    can->trashWeight = w;
    auto* zone = canObj->AddComponent<TrashcanConnectInfo>();
    zone->targetTranscan = Ref<TrashcanControl>(can);
    node->targetTrashCan = Ref<TrashcanConnectInfo>(zone);
    GameObject* parkObj = GameObject::Create("Park");
    parkObj->transform()->SetParent(g->transform(), false);
    auto* park = parkObj->AddComponent<ParkArea>();
    // Set on the zone so that a test can see the step take the message over at its start.
    park->ParkCompleteSendMessge = "CollectParked";
    node->parkArea = Ref<ParkArea>(park);
    return node;
  }
};

TEST_F(LevelStepsTest, LevelTotalCountsOnlyTheCountingCollects) {
  GameObject* root = GameObject::Create("Level");
  auto* holder = root->AddComponent<EasyPrefabNode>();
  auto* creator = root->AddComponent<TrashcanCreator>();
  // The starting weight is part of the target but not of the collectable total: the counting steps
  // give 2 + 3 = 5, the target is 1 + 5 = 6, and the 4 of the NewCollectionTrashNode enters
  // neither.
  creator->trashInitWeight = 1.0f;
  for (GameObject* tmpl : {Collect<CollectionTrashNode>(2.0f)->gameObject(), Collect<CollectionTrashNode>(3.0f)->gameObject(),
                           Collect<NewCollectionTrashNode>(4.0f)->gameObject()}) {
    EasyPrefabNodeData rec;
    rec.name = tmpl->name();
    rec.prefab = Ref<GameObject>(tmpl);
    holder->nodeList.push_back(rec);
  }
  creator->LevelInit();
  EXPECT_FLOAT_EQ(creator->TrashExitWeight, 5.0f);
  EXPECT_FLOAT_EQ(creator->targetTrashWeight(), 6.0f);
}

TEST_F(LevelStepsTest, CollectIsDoneWhenItsZoneParksAndHandsTheCanOver) {
  auto* node = Collect<CollectionTrashNode>(2.0f);
  GameObject* truck = GameObject::Create("Kelvor");
  auto* k = truck->AddComponent<KelvorBehaviourControl>();
  // Bound by hand before the first frame; this is the truck that must receive the can when the
  // step completes.
  node->targetTrashCan->kelvor = Ref<KelvorBehaviourControl>(k);
  Runtime::Step();  // init: the zone is off and posts nothing itself
  ParkArea* park = node->parkArea.get();
  EXPECT_FALSE(park->gameObject()->activeSelf());
  EXPECT_TRUE(park->ParkCompleteSendMessge.empty());
  EXPECT_EQ(node->ParkCompleteSendMessge, "CollectParked");
  node->MissionStart();
  EXPECT_TRUE(park->gameObject()->activeSelf());
  // Set by hand in place of a parked truck. The step picks the flag up in the next frame,
  // completes and switches the zone off.
  park->succeed = true;
  Runtime::Step();
  EXPECT_TRUE(node->isCompleteted());
  EXPECT_FALSE(park->gameObject()->activeSelf());
  EXPECT_EQ(k->currentTargetTrashcan.get(), node->targetTrashCan->targetTranscan.get());
}

TEST_F(LevelStepsTest, StationStepCompletesOnceWhenItsZoneSucceeds) {
  GameObject* g = GameObject::Create("Clear");
  auto* node = g->AddComponent<ClearTrashNode>();
  auto* park = GameObject::Create("StationPark")->AddComponent<ParkArea>();
  node->parkArea = Ref<ParkArea>(park);
  Runtime::Step();
  EXPECT_FALSE(park->gameObject()->activeSelf());
  node->MissionStart();
  EXPECT_TRUE(park->gameObject()->activeSelf());
  // Frames alone must not finish the step: it waits for the zone's success flag, and it has no
  // can.
  Runtime::RunFrames(3);
  EXPECT_FALSE(node->isCompleteted());
  park->succeed = true;
  Runtime::RunFrames(3);
  EXPECT_TRUE(node->isCompleteted());
  EXPECT_FALSE(park->gameObject()->activeSelf());
}

}  // namespace
