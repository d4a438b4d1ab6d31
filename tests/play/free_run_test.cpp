// Free Run content: the random checkpoints (shown count through collections
// and top-ups, a pool smaller than the draw), the pick-up by mode and root
// tag, a look drawn from no materials, the mode sets, the checkpoint template.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ModeInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "play/FreeRun.h"
#include "support/TestSupport.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

namespace {

// Each test gets a runtime of its own with Free Run already switched on. The temporary directory
// is a member, so it outlives the runtime that TearDown shuts down. Without a build list the tests
// make their objects in code or from templates.
struct FreeRunTest : ::testing::Test {
  testsupport::TempDir dir;
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.dataDir = dir.path();
    Runtime::Init(std::move(o));
    ModeInfo::GetSington()->IsInFreeMode(true);
  }
  void TearDown() override { Runtime::Shutdown(); }

  // `n` hidden checkpoints under a parent with the random point keeper.
  FreeModeRandomPoint* Pool(int n) {
    // The parent is returned inactive, so a caller can still edit the lists; the first draw comes
    // in the Runtime::Step() after it is activated.
    GameObject* parent = GameObject::Create("Checkpoints");
    parent->SetActive(false);  // the keeper starts once the points are in
    auto* pool = parent->AddComponent<FreeModeRandomPoint>();
    for (int i = 0; i < n; ++i) {
      GameObject* p = GameObject::Create("Point" + std::to_string(i));
      p->transform()->SetParent(parent->transform(), false);
      // Hidden from the start, so Shown() counts only points the keeper has switched on.
      p->SetActive(false);
      pool->points.emplace_back(p);
    }
    return pool;
  }
  static int Shown(const FreeModeRandomPoint* pool) {
    int n = 0;
    for (auto& p : pool->usingPoins) n += p && p->activeSelf();
    return n;
  }
  // A vehicle whose root carries `rootTag`, its probe the tag "Player".
  static GameObject* Vehicle(const char* rootTag) {
    GameObject* v = GameObject::Create("Vehicle");
    v->tag(rootTag);
    // Far from a checkpoint at the origin. A test sets off the pick-up by moving the root to z =
    // 0, and the probe follows as its child.
    v->transform()->position({0, 1, -50});
    v->AddComponent<engine::Rigidbody>()->isKinematic(true);
    GameObject* probe = GameObject::Create("ParkCube");
    probe->tag("Player");
    probe->transform()->SetParent(v->transform(), false);
    auto* box = probe->AddComponent<engine::BoxCollider>();
    box->size({2, 2, 4});
    box->isTrigger(true);
    return v;
  }
};

TEST_F(FreeRunTest, CollectionsShowSevenThenATopUpAddsThreeWithoutTheOneJustTaken) {
  engine::Random::InitState(9);
  FreeModeRandomPoint* pool = Pool(15);
  pool->gameObject()->SetActive(true);
  Runtime::Step();
  EXPECT_EQ(Shown(pool), 10);
  EXPECT_EQ(pool->points.size(), 5u);
  // Each call takes the front point out of usingPoins, so three calls hide three different points:
  // 10 - 3 = 7, with no top-up yet.
  for (int i = 0; i < 3; ++i) pool->removePoint(pool->usingPoins.front().get());
  EXPECT_EQ(Shown(pool), 7);
  GameObject* fourth = pool->usingPoins.front().get();
  pool->removePoint(fourth);
  // The fourth collection brings the top-up: 7 - 1 + 3 = 9.
  EXPECT_EQ(Shown(pool), 9);
  // Four collections leave num at 1, so the count starts over at the top-up.
  EXPECT_EQ(pool->num, 1);
  EXPECT_FALSE(fourth->activeSelf());
  EXPECT_TRUE(std::find(pool->points.begin(), pool->points.end(), Ref<GameObject>(fourth)) != pool->points.end());
  // The same point reported twice goes back into the pool once.
  pool->removePoint(fourth);
  EXPECT_EQ(std::count(pool->points.begin(), pool->points.end(), Ref<GameObject>(fourth)), 1);
}

TEST_F(FreeRunTest, APoolSmallerThanTheDrawShowsWhatItHoldsAndLogsOnce) {
  // All three sizes are below the draw of 10. With 0 there is nothing to collect, so the direct
  // reverseRandomPoint() call below is what asks the empty pool again.
  for (int n : {0, 1, 4}) {
    // A new capture and a new pool for each size, so the single error is counted per pool.
    engine::LogCapture cap;
    FreeModeRandomPoint* pool = Pool(n);
    pool->gameObject()->SetActive(true);
    Runtime::Step();
    EXPECT_EQ(Shown(pool), n);
    EXPECT_TRUE(pool->points.empty());
    // Collect everything shown, again and again: the top-ups find an empty pool.
    for (int round = 0; round < 6; ++round)
      if (!pool->usingPoins.empty()) pool->removePoint(pool->usingPoins.front().get());
    pool->reverseRandomPoint();
    EXPECT_EQ(cap.Count(engine::LogType::Error), 1) << n;
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "the pool holds")) << n;
    engine::Object::Destroy(pool->gameObject());
    Runtime::Step();
  }
}

TEST_F(FreeRunTest, ThePickUpFiresByModeAndOnlyForARootTaggedPlayer) {
  // firesAgain is what doOnce must hold after the collection: true in Free Run, where the
  // checkpoint can be collected again, false in the other modes.
  struct Case {
    const char* mode;
    bool firesAgain;
  };
  for (Case c : {Case{"free", true}, Case{"level", false}, Case{"career", false}}) {
    SCOPED_TRACE(c.mode);
    std::string m = c.mode;
    if (m == "free") ModeInfo::GetSington()->IsInFreeMode(true);
    if (m == "level") ModeInfo::GetSington()->IsInLevelMode(true);
    if (m == "career") ModeInfo::GetSington()->IsInCareerMode(true);
    engine::LogCapture quiet;
    FreeModeRandomPoint* pool = Pool(0);
    GameObject* cp = engine::Instantiate(engine::Resources::LoadTemplate("Props/Checkpoint"));
    cp->transform()->SetParent(pool->transform(), false);
    cp->SetActive(true);
    // Entered by hand as a point in use. The pool has 0 points to draw from, so this checkpoint
    // stays the only one; the shortage error this causes is not checked.
    pool->usingPoins.emplace_back(cp);
    pool->gameObject()->SetActive(true);
    auto* reward = cp->GetComponent<GuideNodeReward>();
    ASSERT_TRUE(reward);
    // The two vehicles differ only in the root's tag; both probes are tagged "Player", so the root
    // alone decides the outcome.
    GameObject* untagged = Vehicle("Untagged");
    GameObject* player = Vehicle("Player");
    Runtime::Step();
    // Own tag "Player" under an untagged root: nothing.
    untagged->transform()->position({0, 1, 0});
    Runtime::RunFrames(3);
    EXPECT_TRUE(reward->doOnce);
    EXPECT_TRUE(cp->activeSelf());
    // The untagged vehicle leaves first, so the checks that follow see only the player's vehicle.
    untagged->transform()->position({0, 1, -50});
    Runtime::RunFrames(3);
    // The player's vehicle collects it.
    player->transform()->position({0, 1, 0});
    Runtime::RunFrames(3);
    EXPECT_EQ(reward->doOnce, c.firesAgain);
    EXPECT_EQ(cp->activeSelf(), m != "free");  // Free Run hides it into the pool
    // Level mode disables the component and leaves the object shown; of the three values checked
    // here, career changes doOnce alone.
    EXPECT_EQ(reward->enabled(), m != "level");
    engine::Object::Destroy(pool->gameObject());
    engine::Object::Destroy(untagged);
    engine::Object::Destroy(player);
    Runtime::Step();
  }
}

TEST_F(FreeRunTest, LooksComeFromTheMaterialsAndNoMaterialsKeepTheLook) {
  engine::Random::InitState(4);
  GameObject* cp = engine::Instantiate(engine::Resources::LoadTemplate("Props/Checkpoint"));
  auto* reward = cp->GetComponent<GuideNodeReward>();
  reward->SetGarbageType();
  auto* can = reward->garbageCanMesh[0].get();
  auto* lid = reward->garbageCanMesh[1].get();
  // One draw serves both meshes, so can and lid must hold the very same material object.
  EXPECT_EQ(can->material.get(), lid->material.get());
  EXPECT_TRUE(std::find(reward->materials.begin(), reward->materials.end(), can->material) != reward->materials.end());
  engine::Material* before = can->material.get();
  reward->materials.clear();
  engine::LogCapture cap;
  reward->SetGarbageType();
  EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
  EXPECT_EQ(can->material.get(), before);
}

TEST_F(FreeRunTest, TheModeSetsSwitchAtStart) {
  for (bool free : {true, false}) {
    ModeInfo::GetSington()->IsInFreeMode(free);
    if (!free) ModeInfo::GetSington()->IsInLevelMode(true);
    GameObject* normal = GameObject::Create("Normal");
    GameObject* freeOnly = GameObject::Create("FreeOnly");
    // Both objects start in the normal arrangement: the free round must flip both, the level round
    // must leave both as they are.
    freeOnly->SetActive(false);
    auto* sets = GameObject::Create("Sets")->AddComponent<EnterFreeModeManager>();
    sets->inNormalMode.emplace_back(normal);
    sets->inFreeMode.emplace_back(freeOnly);
    Runtime::Step();
    EXPECT_EQ(normal->activeSelf(), !free);
    EXPECT_EQ(freeOnly->activeSelf(), free);
  }
}

}  // namespace
