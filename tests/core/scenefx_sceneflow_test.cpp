// Scene changes: the light change, the loading scene, the black fade and the
// sub-scene loader, stepped headless on the fixed 1/60 s clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/SceneFlow/ChangeScene.h"
#include "core/SceneFlow/FadeEffect.h"
#include "core/SceneFlow/Loading.h"
#include "core/SceneFlow/MultiSceneManage.h"
#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Runtime;
using engine::SceneManager;

// Receives the fade's message.
class FadeReceiver : public engine::Behaviour {
  // Ties the class to the engine's type registry; the registration below adds the method under the
  // text name that DoFade is given.
  KELVOR_TYPE(FadeReceiver, engine::Behaviour)
 public:
  // A count rather than a flag, so a message sent twice shows up.
  int calls = 0;
  // Stays at -1 until the message arrives.
  float at = -1.0f;
  void FadeChange() {
    ++calls;
    // Real time, because the fade tests hold the time scale at 0, where scaled time stands still.
    at = engine::Time::realtimeSinceStartup();
  }
};
KELVOR_REGISTER(FadeReceiver) { r.Method("FadeChange", &FadeReceiver::FadeChange); }

namespace {

// One camera and nothing else, for scenes of which a test checks just the name.
const char* kPlainScene = R"({"objects": [{"id": "cam", "name": "Main Camera"}]})";

// Builds the JSON of a sub-scene: for "scene1" the root object is "Map_scene1" and its SceneItem
// carries sceneName "scene1". The name goes in unescaped, so it must hold no quotes or
// backslashes.
std::string SubScene(const std::string& name) {
  return R"({"objects": [{"id": "root", "name": "Map_)" + name +
         R"(", "components": [{"type": "SceneItem", "fields": {"sceneName": ")" + name + R"("}}]}]})";
}

// Each test gets its own asset folder, a fresh runtime and cleared statics, and begins with
// "Cover" as the active scene.
struct SceneFlowTest : ::testing::Test {
  testsupport::TempDir assets;

  // The order matters: the files are written first, then the runtime starts on that folder, then
  // the statics are cleared, and the first scene is loaded last.
  void SetUp() override {
    engine::Debug::SetConsole(false);
    const fs::path real = KELVOR_ASSET_DIR;
    fs::create_directories(assets / "resources");
    fs::create_directories(assets / "sprites/SceneFlow");
    fs::create_directories(assets / "scenes");
    // The real picture, canvas and loading scene are copied, so the tests run the game's own data,
    // while a test that deletes a file touches just the copy.
    for (const char* f : {"resources/changer.json", "resources/FadeCanvas.json", "sprites/SceneFlow/changer.json",
                          "scenes/Loading.json"})
      fs::copy_file(real / f, assets / f);
    // "NoSuchScene" is left out of this list on purpose of the failing-load test; the other
    // targets used by the tests are in it.
    testsupport::WriteFile(assets / "build.json",
                           R"({"scenes": ["Splash", "Cover", "Loading", "Garage", "ingame", "scene1", "scene2"]})");
    for (const char* s : {"Splash", "Cover", "Garage", "ingame"})
      testsupport::WriteFile(assets / (std::string("scenes/") + s + ".json"), kPlainScene);
    testsupport::WriteFile(assets / "scenes/scene1.json", SubScene("scene1"));
    testsupport::WriteFile(assets / "scenes/scene2.json", SubScene("scene2"));

    engine::RuntimeOptions o;
    o.assetRoot = assets.path();
    Runtime::Init(std::move(o));
    // Statics live as long as the test process, so a target or a running fade left by one test
    // would otherwise reach the next.
    ChangeScene::lastSceneName.clear();
    FadeEffect::single.reset();
    FadeEffect::LastSceneName.clear();
    Loading::loadName.clear();
    MultiSceneManage::single.reset();
    // The sub-scene tests start from this name and expect it to become "scene2" when the other
    // sub-scene is asked for.
    MultiSceneManage::nowSceneName = "scene1";
    SceneManager::LoadScene("Cover");
    // One frame lets the load settle, so that Active() gives "Cover" when the test body starts.
    Runtime::Step();
  }
  void TearDown() override {
    Runtime::Shutdown();
    engine::Assets::SetRoot(KELVOR_ASSET_DIR);  // the root outlives the runtime: give it back
  }

  static std::string Active() { return SceneManager::GetActiveScene()->name(); }
  static double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }
  // A freeze lock held by a persistent object: the engine's scale stays 0.
  static void FreezeForGood() {
    GameObject* locker = GameObject::Create("Locker");
    // The lock's holder must outlive the scene changes under test; a holder that went with its
    // scene could not keep time frozen to the end.
    engine::Object::DontDestroyOnLoad(locker);
    TimeManager::FreezeTime(locker);
    // The freeze is checked one frame after it is asked for. ASSERT needs a function that returns
    // void, which this helper is.
    Runtime::Step();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  }
};

// ---------------------------------------------------------------- light change

TEST_F(SceneFlowTest, LightChangeFadesInLoadsAndFadesOutOnRealTimeOneAtATime) {
  // With the time scale at 0 the change can only finish if it counts real time.
  FreezeForGood();
  const double start = Now();
  // The speed is alpha per second: at 2 the picture needs 1 / 2 = 0.5 s to cover the screen and
  // 0.5 s to clear, so the load is due at 0.5 s and the end at 1.0 s.
  ChangeScene::StartChange("Garage", 2.0f);
  ChangeScene::StartChange("ingame", 5.0f);  // ignored: a change runs
  GameObject* changer = GameObject::Find("changer");
  ASSERT_NE(changer, nullptr);
  ChangeScene* c = changer->GetComponent<ChangeScene>();
  // Target and speed are still those of the first call, so the second one changed neither.
  EXPECT_EQ(c->loadName, "Garage");
  EXPECT_FLOAT_EQ(c->addtime, 2.0f);

  // The limit counts frames: 120 frames of 1/60 s are 2 s, well beyond the expected 0.5 s.
  ASSERT_TRUE(Runtime::RunUntil([] { return Active() == "Garage"; }, 120));
  EXPECT_NEAR(Now() - start, 0.5, 0.05);
  EXPECT_EQ(ChangeScene::lastSceneName, "Cover");
  ASSERT_TRUE(GameObject::Find("changer")) << "the picture survives the load";
  // The load happens at full cover, so the swap of scenes can't be seen.
  EXPECT_FLOAT_EQ(GameObject::Find("changer")->GetComponent<ChangeScene>()->nowalpha, 1.0f);

  ASSERT_TRUE(Runtime::RunUntil([] { return GameObject::Find("changer") == nullptr; }, 120));
  EXPECT_NEAR(Now() - start, 1.0, 0.06);
  EXPECT_EQ(Active(), "Garage");
}

// A single 0.6 s frame is longer than the whole 0.5 s fade-in at speed 2. The load must start when
// alpha reaches or passes 1, not when it meets 1 exactly.
TEST_F(SceneFlowTest, LightChangeLoadsOnALateFirstFrame) {
  ChangeScene::StartChange("Garage", 2.0f);
  Runtime::SetClock(std::make_unique<engine::FixedClock>(0.6));
  Runtime::Step();
  EXPECT_EQ(Active(), "Garage");
}

TEST_F(SceneFlowTest, BadSpeedOrTargetIsLoggedAndTheChangeStillEnds) {
  engine::LogCapture cap;
  // At speed 0 alpha would never move and the change would block every later one. The call reports
  // the value, yet the change still loads its scene and removes its picture.
  ChangeScene::StartChange("Garage", 0.0f);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "ChangeScene.StartChange: fade speed (0)"));
  ASSERT_TRUE(Runtime::RunUntil([] { return GameObject::Find("changer") == nullptr; }, 120));
  EXPECT_EQ(Active(), "Garage");

  // An unknown target must not leave the picture on screen: it is logged, the picture goes, and
  // the scene from the first change stays active.
  ChangeScene::StartChange("NoSuchScene", 5.0f);
  ASSERT_TRUE(Runtime::RunUntil([] { return GameObject::Find("changer") == nullptr; }, 120));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "NoSuchScene"));
  EXPECT_EQ(Active(), "Garage");
}

TEST_F(SceneFlowTest, LightChangeKillsTheTweensOfTheOldScene) {
  float v = 0.0f;
  // Ten seconds is far longer than the change, so the tween can't be gone merely because it
  // finished. SetUpdate(true) lets it run regardless of the time scale.
  engine::Tweens::Value(0.0f, 1.0f, 10.0f, [&v](float x) { v = x; }).SetUpdate(true);
  ChangeScene::StartChange("Garage", 2.0f);
  ASSERT_TRUE(Runtime::RunUntil([] { return Active() == "Garage"; }, 120));
  // A count of 0 also means that the change keeps no tween of its own running at this point.
  EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 0);
}

TEST_F(SceneFlowTest, MissingChangerResourceIsLoggedAndNothingChanges) {
  // The asset root is the temporary folder, so this removes the copy. The cache is cleared
  // afterwards, so that no picture loaded earlier can stand in for the file.
  fs::remove(assets / "resources/changer.json");
  engine::Resources::internalClear();
  engine::LogCapture cap;
  ChangeScene::StartChange("Garage", 2.0f);
  EXPECT_TRUE(cap.Contains("\"changer\""));
  EXPECT_EQ(GameObject::Find("changer"), nullptr);
  // 60 frames are 1 s, twice the fade-in at speed 2, so a load that had been started would have
  // shown by now.
  Runtime::RunFrames(60);
  EXPECT_EQ(Active(), "Cover");
}

// ---------------------------------------------------------------- loading scene

TEST_F(SceneFlowTest, HeavyChangeGoesThroughTheLoadingSceneEvenUnderAFreezeLock) {
  // The whole path runs with time frozen: the fade to the loading scene, its 1 s wait and the load
  // that follows.
  FreezeForGood();
  engine::LogCapture cap;
  const double start = Now();
  Loading::LoadScene("Garage", "Loading");
  // The final target is stored at once, before the loading scene exists, since the Loading object
  // there is created later and has to find it.
  EXPECT_EQ(Loading::loadName, "Garage");
  ASSERT_TRUE(Runtime::RunUntil([] { return Active() == "Loading"; }, 120));
  EXPECT_NEAR(Now() - start, 0.5, 0.05);
  // The second half is timed from the moment the loading scene becomes active, apart from the 0.5
  // s fade before it.
  const double loadingStart = Now();

  Loading* l = engine::FindObjectOfType<Loading>();
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(l->carTrasnform);
  // The car stays at its start until the load begins 1 s after the scene starts.
  Runtime::RunSeconds(0.9);
  // 0.9 s is just short of the 1 s wait, so neither the flag nor the car may have moved yet.
  EXPECT_FALSE(l->isStart);
  EXPECT_EQ(l->carTrasnform->localPosition(), l->carStartPosition);

  // The Loading object goes away with its scene, so it is watched through a Ref, which turns false
  // then; the plain pointer would dangle. The wait ends on either event, and the assertion after
  // it tells that the start was seen first.
  engine::Ref<Loading> ref(l);
  ASSERT_TRUE(Runtime::RunUntil([&] { return !ref || ref->isStart; }, 60));
  ASSERT_TRUE(ref);
  EXPECT_NEAR(Now() - loadingStart, 1.0, 0.05);
  ASSERT_TRUE(Runtime::RunUntil([] { return Active() != "Loading"; }, 60));
  EXPECT_EQ(Active(), "Garage");
  // Still about 1.0 s: the load itself adds next to nothing, hence the same target with a wider
  // tolerance.
  EXPECT_NEAR(Now() - loadingStart, 1.0, 0.1);
  EXPECT_FLOAT_EQ(TimeManager::scale(), 0.0f) << "the lock is still held: only the waits ignore it";
  // An error logged anywhere on the path fails the test, with the message as its text.
  for (const auto& m : cap.Messages(engine::LogType::Error)) ADD_FAILURE() << m;
}

TEST_F(SceneFlowTest, LoadSceneDuringAChangeToTheLoadingSceneRetargetsIt) {
  Loading::LoadScene("Garage", "Loading");
  // Five frames are about 0.08 s, well inside the 0.5 s fade, so the second call comes while the
  // loading scene is still on its way.
  Runtime::RunFrames(5);
  Loading::LoadScene("ingame", "Loading");
  EXPECT_EQ(Loading::loadName, "ingame");
  ASSERT_TRUE(Runtime::RunUntil([] { return Active() == "Loading"; }, 120));
  // The wait is for leaving the loading scene, not for a given name, so that a wrong target shows
  // in the next check instead of as a timeout.
  ASSERT_TRUE(Runtime::RunUntil([] { return Active() != "Loading"; }, 300));
  EXPECT_EQ(Active(), "ingame");
}

// Unlike a change that leads to the loading scene, a direct change to "Garage" can't be given a
// new target, so the call is refused.
TEST_F(SceneFlowTest, LoadSceneDuringAnotherChangeIsDroppedWithAWarning) {
  ChangeScene::StartChange("Garage", 2.0f);
  engine::LogCapture cap;
  Loading::LoadScene("ingame", "Loading");
  EXPECT_TRUE(cap.Contains("Loading.LoadScene, sceneName:(ingame) dropped"));
  // The refused call must not leave its target behind, or a later loading scene could pick it up.
  EXPECT_EQ(Loading::loadName, "");
  ASSERT_TRUE(Runtime::RunUntil([] { return GameObject::Find("changer") == nullptr; }, 240));
  EXPECT_EQ(Active(), "Garage");
}

TEST_F(SceneFlowTest, NonAsyncLoadingCountsDownThenFadesToTheTarget) {
  FreezeForGood();
  // The component is made by hand inside "Cover" and Loading::LoadScene isn't called, so the
  // target has to be set directly.
  Loading::loadName = "Garage";
  GameObject* go = GameObject::Create("Loading");
  Loading* l = go->AddComponent<Loading>();
  // Both fields must be set before the next Step, which runs Start; there keepTime is taken over
  // into totleTime.
  l->isAsync = false;
  l->keepTime = 3.0f;
  Runtime::Step();  // Start
  EXPECT_FLOAT_EQ(l->totleTime, 3.0f);
  const double start = Now();
  Runtime::RunSeconds(1.5);
  // The value is the share of the wait that has passed: 1.5 s of 3 s gives 0.5.
  EXPECT_NEAR(l->value, 0.5f, 0.02f);
  // The appearance of the fade marks the end of the countdown.
  ASSERT_TRUE(Runtime::RunUntil([] { return bool(FadeEffect::single); }, 240));
  EXPECT_NEAR(Now() - start, 3.0, 0.05);
  EXPECT_NEAR(l->value, 1.0f, 0.01f);
  ASSERT_TRUE(Runtime::RunUntil([] { return Active() == "Garage"; }, 120));
  // 3.0 s of countdown plus 0.5 s to full black; the scene changes there.
  EXPECT_NEAR(Now() - start, 3.5, 0.06);
  ASSERT_TRUE(Runtime::RunUntil([] { return !FadeEffect::single; }, 120));
  // The last 0.7 s fit a 0.2 s hold and 0.5 s back to clear, the same 1.2 s in all as in the
  // message fade below.
  EXPECT_NEAR(Now() - start, 4.2, 0.08);
  // The hand-made object lived in "Cover", so that is the scene the fade left.
  EXPECT_EQ(FadeEffect::LastSceneName, "Cover");
}

// ---------------------------------------------------------------- black fade

TEST_F(SceneFlowTest, MessageFadeSendsAtFullBlackAndEndsClear) {
  FreezeForGood();
  GameObject* target = GameObject::Create("Cam");
  auto* rcv = target->AddComponent<FadeReceiver>();
  const float start = engine::Time::realtimeSinceStartup();
  // 0.5 s to black, 0.2 s of hold and 0.5 s back: the message is due at 0.5 s and the end at 1.2
  // s.
  FadeEffect::DoFade(0.5f, target, "FadeChange", 0.2f);
  ASSERT_TRUE(FadeEffect::single);
  // The address identifies the running fade; a second call that replaced it would change the
  // pointer.
  FadeEffect* first = FadeEffect::single.get();
  FadeEffect::DoFade(0.1f, target, "FadeChange", 0.0f);  // ignored while one runs
  EXPECT_EQ(FadeEffect::single.get(), first);
  engine::Ref<engine::ui::Image> fader = first->fader;
  ASSERT_TRUE(fader);

  ASSERT_TRUE(Runtime::RunUntil([&] { return rcv->calls > 0; }, 120));
  EXPECT_NEAR(rcv->at - start, 0.5f, 0.04f);
  // The message comes while the screen is fully covered, so the receiver can change the view
  // unseen.
  EXPECT_FLOAT_EQ(fader->color().a, 1.0f);
  ASSERT_TRUE(Runtime::RunUntil([] { return !FadeEffect::single; }, 120));
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - start, 1.2f, 0.06f);
  // Checked after the fade has ended, so a repeat on the way back to clear would be counted as
  // well.
  EXPECT_EQ(rcv->calls, 1);
}

TEST_F(SceneFlowTest, MessageFadeWithReceiverDestroyedStillEnds) {
  GameObject* target = GameObject::Create("Cam");
  target->AddComponent<FadeReceiver>();
  FadeEffect::DoFade(0.5f, target, "FadeChange", 0.2f);
  // 0.2 s is inside the 0.5 s fade-in, so the target is gone before its message is due. The fade
  // must still end, since a fade that stays blocks new ones.
  Runtime::RunSeconds(0.2);
  engine::Object::Destroy(target);
  ASSERT_TRUE(Runtime::RunUntil([] { return !FadeEffect::single; }, 240));
}

TEST_F(SceneFlowTest, SceneFadeSurvivesTheLoadAndGoesBack) {
  // The game kills tweens at every scene load: the fade back must not depend
  // on a tween made before the load.
  engine::Tweens::KillAllOnSceneLoad(true);
  engine::LogCapture cap;
  FadeEffect::DoChangeScene("Garage", 0.3f, 0.0f);
  // The scene being left is noted at the call, not at the load, so it is already readable here
  // while "Cover" is still active.
  EXPECT_EQ(FadeEffect::LastSceneName, "Cover");
  ASSERT_TRUE(Runtime::RunUntil([] { return Active() == "Garage"; }, 120));
  ASSERT_TRUE(FadeEffect::single) << "the canvas lives on in the new scene";
  engine::Ref<engine::ui::Image> fader = FadeEffect::single->fader;
  ASSERT_TRUE(Runtime::RunUntil([] { return !FadeEffect::single; }, 120));
  Runtime::Step();

  // Going back swaps the two names: the fade heads for the remembered "Cover" and remembers
  // "Garage", the scene it leaves.
  FadeEffect::BackLastScene(0.3f, 0.0f);
  EXPECT_EQ(FadeEffect::LastSceneName, "Garage");
  ASSERT_TRUE(Runtime::RunUntil([] { return Active() == "Cover"; }, 120));
  ASSERT_TRUE(Runtime::RunUntil([] { return !FadeEffect::single; }, 120));
  // The switch is global and would otherwise carry over into later tests.
  engine::Tweens::KillAllOnSceneLoad(false);
  for (const auto& m : cap.Messages(engine::LogType::Error)) ADD_FAILURE() << m;
}

// ---------------------------------------------------------------- sub-scene

TEST_F(SceneFlowTest, SubSceneLoadsOnceAndIsKeptAcrossSceneChanges) {
  // The result is the running load, or empty when the call is refused; the checks below rely on
  // that difference.
  auto op = MultiSceneManage::LoadScene("scene1");
  ASSERT_TRUE(op);
  EXPECT_FALSE(MultiSceneManage::LoadScene("scene1")) << "the first load is still under way";
  ASSERT_TRUE(Runtime::RunUntil([&] { return op->isDone(); }, 60));
  // The item is looked up one frame after the load is done, which gives the new objects a frame to
  // start.
  Runtime::Step();
  SceneItem* item = MultiSceneManage::nowScene();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->sceneName, "scene1");
  GameObject* persistent = GameObject::Find("MultiSceneManage");
  ASSERT_NE(persistent, nullptr);

  // An ordinary scene load replaces the old scene's objects. Comparing the item's address
  // afterwards proves that the same root survived, not that an equal one was loaded again.
  SceneManager::LoadScene("Garage");
  Runtime::RunFrames(2);
  ASSERT_EQ(MultiSceneManage::nowScene(), item) << "the root kept itself";
  EXPECT_FALSE(MultiSceneManage::LoadScene("scene1"));
  // False while the sub-scene is the current one; it becomes true for "scene1" at the end, once
  // "scene2" has taken its place.
  EXPECT_FALSE(MultiSceneManage::CheckDestroyScene("scene1"));

  // The Ref shows the destruction of the old root, which the plain item pointer could not do
  // without being read after its end.
  engine::Ref<GameObject> oldRoot(item->gameObject());
  auto op2 = MultiSceneManage::LoadScene("scene2");
  ASSERT_TRUE(op2);
  // The current name changes with the request, before the load is done.
  EXPECT_EQ(MultiSceneManage::nowSceneName, "scene2");
  ASSERT_TRUE(Runtime::RunUntil([&] { return op2->isDone(); }, 60));
  Runtime::Step();
  EXPECT_FALSE(oldRoot);
  ASSERT_NE(MultiSceneManage::nowScene(), nullptr);
  EXPECT_EQ(MultiSceneManage::nowScene()->sceneName, "scene2");
  EXPECT_TRUE(MultiSceneManage::CheckDestroyScene("scene1"));
}

TEST_F(SceneFlowTest, SubSceneWithoutAsyncLoadsOnce) {
  EXPECT_TRUE(MultiSceneManage::LoadSceneWithoutAsync("scene1"));
  // Repeated before any frame has run, so the refusal can't wait for the item to start. The call
  // after the Step covers the settled case.
  EXPECT_FALSE(MultiSceneManage::LoadSceneWithoutAsync("scene1"));
  Runtime::Step();
  ASSERT_NE(MultiSceneManage::nowScene(), nullptr);
  EXPECT_FALSE(MultiSceneManage::LoadSceneWithoutAsync("scene1"));
  // Counts the items in the world, which would reveal a second copy even if the return values were
  // right.
  EXPECT_EQ(engine::FindObjectsOfType<SceneItem>().size(), 1u);
}

}  // namespace
