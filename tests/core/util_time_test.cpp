// The game-wide time scale and its freeze locks.
#include <gtest/gtest.h>

#include "core/TimeFreezer.h"
#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "support/RuntimeTest.h"

namespace {

using engine::GameObject;
using engine::Time;

struct TimeScaleTest : testsupport::RuntimeTest {
  // Counts the lines the manager logs when it corrects the engine's scale. rfind with position 0
  // is a "starts with" test, so the number that follows the prefix does not matter.
  static int FixLines(const engine::LogCapture& cap) {
    int n = 0;
    for (const auto& m : cap.Messages(engine::LogType::Log))
      if (m.rfind("Fix TimeSale :", 0) == 0) ++n;
    return n;
  }
};

TEST_F(TimeScaleTest, RequestWithoutLockAppliesAtOnce) {
  TimeManager::scale(0.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(TimeManager::scale(), 0.5f);
  EXPECT_FALSE(TimeManager::IsTimeFreeze());
  // A request of 0 counts as frozen even though no object holds a lock.
  TimeManager::scale(0.0f);
  EXPECT_TRUE(TimeManager::IsTimeFreeze());
}

TEST_F(TimeScaleTest, CreationAdoptsTheEngineScaleAndPersists) {
  EXPECT_EQ(TimeManager::UnSafeInstance(), nullptr);
  TimeManager::UnFreezeTime(GameObject::Create("Window"));
  EXPECT_EQ(TimeManager::UnSafeInstance(), nullptr) << "UnFreezeTime must not create the manager";

  // Set before any manager exists. Creating one must take over 0.25 as the current request instead
  // of resetting the game to normal speed.
  Time::timeScale(0.25f);
  // GetInstance creates the manager when there is none, while UnSafeInstance only reports the
  // present one or null. That is why the checks above use the latter.
  TimeManager* m = TimeManager::GetInstance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject()->name(), "TimeManager");
  EXPECT_TRUE(m->initialised);
  EXPECT_FLOAT_EQ(m->preTimeScale, 0.25f);
  ASSERT_NE(m->gameObject()->scene(), nullptr);
  EXPECT_EQ(m->gameObject()->scene()->name(), "DontDestroyOnLoad");
  EXPECT_EQ(TimeManager::Instance(), m);
}

TEST_F(TimeScaleTest, ASceneManagerIsAdoptedAndASecondOneDestroysItself) {
  GameObject* placed = GameObject::Create("Managers");
  // Adding the component is enough to make it the shared instance, and its object is renamed to
  // match.
  TimeManager* first = placed->AddComponent<TimeManager>();
  EXPECT_EQ(TimeManager::UnSafeInstance(), first);
  EXPECT_EQ(placed->name(), "TimeManager");

  GameObject* extra = GameObject::Create("Extra");
  engine::Ref<GameObject> extraRef(extra);
  // The first manager keeps its place. The second marks itself for destruction at once, and the
  // step below takes its whole object away, which extraRef shows.
  TimeManager* second = extra->AddComponent<TimeManager>();
  EXPECT_TRUE(second->WillBeDestroyed());
  EXPECT_EQ(TimeManager::GetInstance(), first);

  // Another component changed the engine's scale: corrected once (only the
  // manager steps), with the log line.
  Time::timeScale(0.3f);
  engine::LogCapture cap;
  engine::Runtime::Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(FixLines(cap), 1);
  EXPECT_TRUE(cap.Contains(engine::LogType::Log, "Fix TimeSale :1"));
  EXPECT_EQ(extraRef, nullptr);
}

TEST_F(TimeScaleTest, LocksHaveNoDuplicatesAndHoldTheRequest) {
  GameObject* window = GameObject::Create("Window");
  TimeManager::FreezeTime(window);
  // A lock is identified by its object, so freezing twice with the same one leaves one lock, and a
  // single UnFreezeTime releases it.
  TimeManager::FreezeTime(window);
  EXPECT_EQ(TimeManager::GetInstance()->lockTimeFreezeItemsCount(), 1);

  // While a lock is held the request is only stored. It neither lifts the freeze nor writes to the
  // engine's scale, and it takes effect after the last lock is gone.
  TimeManager::scale(1.0f);
  EXPECT_FLOAT_EQ(TimeManager::scale(), 0.0f) << "a lock reads 0 whatever was asked for";
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the engine follows at the next step";
  engine::Runtime::Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);

  // Releasing changes what scale() reads at once, but the engine stays at 0 until the manager's
  // next step writes the stored 1 and logs the correction.
  TimeManager::UnFreezeTime(window);
  EXPECT_EQ(TimeManager::GetInstance()->lockTimeFreezeItemsCount(), 0);
  EXPECT_FLOAT_EQ(TimeManager::scale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  engine::LogCapture cap;
  engine::Runtime::Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(cap.Messages(engine::LogType::Log), std::vector<std::string>{"Fix TimeSale :1"});
}

TEST_F(TimeScaleTest, ALockOfADestroyedObjectIsDroppedNextFrameAndTheScaleReturnsAfter) {
  // The second pass relies on the first having ended with no locks and the scale back at 0.5.
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    TimeManager::scale(0.5f);
    GameObject* window = GameObject::Create("Window");
    TimeManager::FreezeTime(window);
    engine::Runtime::Step();
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);

    if (immediate) {
      engine::Object::DestroyImmediate(window);
    } else {
      engine::Object::Destroy(window);
      engine::Runtime::Step();  // still alive during this frame; gone at its end
    }
    EXPECT_FLOAT_EQ(TimeManager::scale(), 0.0f) << "the dead lock counts until the manager's step";

    engine::LogCapture cap;
    // The dead lock is found and removed in this step, yet 0 is still held for the frame. The
    // engine's scale already is 0, so there is nothing to correct and no line is logged.
    engine::Runtime::Step();  // drops the lock, holds 0 for this frame
    EXPECT_EQ(TimeManager::GetInstance()->lockTimeFreezeItemsCount(), 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(FixLines(cap), 0);

    // The return takes a second step: the lock went in the one before, and only now does the
    // stored 0.5 reach the engine.
    engine::Runtime::Step();  // restores the request
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "Fix TimeSale :0.5"));
  }
}

// ---------------------------------------------------------------- TimeFreezer

TimeFreezer* AddFreezer(GameObject* go, bool alwaysFreeze, bool alwaysUnFreeze, std::vector<std::string> keywords) {
  // On an active object AddComponent would run OnEnable right away, and the freezer would decide
  // on a lock with its default fields instead of the ones set below.
  go->SetActive(false);  // fields first, then OnEnable
  auto* f = go->AddComponent<TimeFreezer>();
  f->alwaysFreeze = alwaysFreeze;
  f->alwaysUnFreeze = alwaysUnFreeze;
  f->freezeTimeSceneKeywords = std::move(keywords);
  go->SetActive(true);
  return f;
}

// Asks through UnSafeInstance so that counting does not create a manager. No manager means no
// locks.
int Locks() {
  TimeManager* m = TimeManager::UnSafeInstance();
  return m ? m->lockTimeFreezeItemsCount() : 0;
}

TEST_F(TimeScaleTest, FreezerLocksOnEnableAndUnlocksOnDisableByItsRules) {
  // A freezer locks on enable if alwaysFreeze is set or if one keyword occurs in the scene's name,
  // ignoring case: "INGAME" matches "InGame_2". On disable a keyword lock is released, but an
  // alwaysFreeze lock only when alwaysUnFreeze is set too. alwaysUnFreeze alone takes no lock.
  struct Case {
    const char* scene;
    bool alwaysFreeze, alwaysUnFreeze;
    std::vector<std::string> keywords;
    int locksWhenEnabled, locksAfterDisable;
  };
  const Case cases[] = {
      {"ingame", false, false, {"ingame"}, 1, 0},
      {"InGame_2", false, false, {"Garage", "INGAME"}, 1, 0},
      {"Garage", false, false, {"ingame"}, 0, 0},
      {"Garage", false, false, {""}, 1, 0},  // an empty keyword matches every scene
      {"Garage", true, false, {}, 1, 1},     // the lock outlives the disabled freezer
      {"Garage", true, true, {}, 1, 0},
      {"Garage", false, true, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene + std::string(" ") + (c.keywords.empty() ? "-" : c.keywords.back()));
    engine::Scene* scene = engine::SceneManager::CreateScene(c.scene);
    // The scene is made active before the panel is enabled, because the keywords are matched at
    // that moment.
    engine::SceneManager::SetActiveScene(scene);
    GameObject* go = GameObject::Create("Panel", scene);
    TimeFreezer* f = AddFreezer(go, c.alwaysFreeze, c.alwaysUnFreeze, c.keywords);
    EXPECT_EQ(Locks(), c.locksWhenEnabled);
    f->enabled(false);
    EXPECT_EQ(Locks(), c.locksAfterDisable);
    // An explicit call releases even the lock that disabling kept, so the next case starts from
    // zero.
    f->UnFreezeTime();  // what a window that closes itself calls
    EXPECT_EQ(Locks(), 0);
    engine::Object::DestroyImmediate(go);
  }
}

TEST_F(TimeScaleTest, AFreezerThatKeepsItsLockReleasesItWhenDestroyed) {
  GameObject* go = GameObject::Create("Tutorial");
  AddFreezer(go, true, false, {});
  // Deactivating does not release the lock, since alwaysUnFreeze is false.
  go->SetActive(false);
  EXPECT_EQ(Locks(), 1);
  engine::Object::Destroy(go);
  // The destroy takes effect at the end of the first frame, and a dead lock is dropped in the
  // manager's step of the second. The scale follows one step later, hence the extra Step below.
  engine::Runtime::RunFrames(2);
  EXPECT_EQ(Locks(), 0);
  engine::Runtime::Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
