// Scenes, templates and copies: loads at the end of the frame (single,
// additive, asynchronous held at 0.9), persistent objects, malformed scene
// files, Instantiate remapping references, and asset paths kept inside the
// asset root.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "support/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Counts Awake calls of ScProbe and ScHolder together. The static outlives a single test, so Init
// puts it back to 0, and a test that builds its own objects first resets it again before the step
// it wants to measure.
int& Awakes() {
  static int n = 0;
  return n;
}

// Carries the values that a scene file can set, plus a snapshot of what Awake saw. Comparing the
// snapshot with the live fields shows whether they were filled before or after waking, which the
// live fields alone could not tell.
class ScProbe : public engine::Behaviour {
  KELVOR_TYPE(ScProbe, engine::Behaviour)

 public:
  float speed = 1.0f;
  int count = 0;
  std::string label;
  Ref<GameObject> target;
  Ref<ScProbe> peer;
  // No asset here sets a speed of -1, and the default speed is 1, so -1 still standing after a
  // load means that Awake did not run.
  float speedAtAwake = -1.0f;
  bool targetAtAwake = false;
  int updates = 0;
  void Awake() override {
    speedAtAwake = speed;
    // A Ref converts to true while it points at a living object, so this stores whether the
    // reference was already resolved and not just that the file named one.
    targetAtAwake = static_cast<bool>(target);
    ++Awakes();
  }
  void Update() override { ++updates; }
};
// The names here are the keys that the "fields" objects in the JSON use. The snapshot members and
// the update counter are left out on purpose of the format: they record what happened and are not
// settable by these names.
KELVOR_REGISTER(ScProbe) {
  r.Field("speed", &ScProbe::speed)
      .Field("count", &ScProbe::count)
      .Field("label", &ScProbe::label)
      .Field("target", &ScProbe::target)
      .Field("peer", &ScProbe::peer);
}

// Holds a reference of each kind that a copy has to deal with: to an object below, to one outside
// the hierarchy, to the component itself, to another component, to a Transform, and a list that
// mixes them. Tests fill these and compare them with the counterparts in the copy.
class ScHolder : public engine::Behaviour {
  KELVOR_TYPE(ScHolder, engine::Behaviour)

 public:
  Ref<GameObject> inner, outer;
  Ref<ScHolder> self, childHolder;
  Ref<engine::Transform> innerTransform;
  std::vector<Ref<GameObject>> list;
  std::string nameAtAwake;
  bool innerAtAwake = false;
  void Awake() override {
    // The name is stored because it can be assigned late: an instance must already bear its final
    // name, such as "Crate1" or "Root(Clone)", when its Awake runs.
    nameAtAwake = gameObject()->name();
    innerAtAwake = static_cast<bool>(inner);
    ++Awakes();
  }
};
// Copying and loading are tested through these registered fields, so a new reference member needs
// a line here before a test can set it from JSON.
KELVOR_REGISTER(ScHolder) {
  r.Field("inner", &ScHolder::inner)
      .Field("outer", &ScHolder::outer)
      .Field("self", &ScHolder::self)
      .Field("childHolder", &ScHolder::childHolder)
      .Field("innerTransform", &ScHolder::innerTransform)
      .Field("list", &ScHolder::list);
}

// Adds nothing but a distinct type. Since it is also a ScHolder, a lookup by base type matches it
// too, which is the ambiguity the derived and base copy test needs.
class ScHolderSub : public ScHolder {
  KELVOR_TYPE(ScHolderSub, ScHolder)
};
KELVOR_REGISTER(ScHolderSub) {}

// Three ScProbe components on two roots, Car and Keeper, with Wheel below Car. Car refers to
// "wheel" before that record appears, so references can be resolved only once all the objects
// exist. A bare id names an object; the form with "component" picks a component on it.
const char* kSceneA = R"({
  // Comments are allowed in asset files.
  "objects": [
    {"id": "car", "name": "Car", "tag": "Player", "components": [
      {"type": "ScProbe", "fields": {"speed": 3, "count": 2, "label": "red", "target": "wheel",
                                     "peer": {"id": "wheel", "component": "ScProbe"}}}]},
    {"id": "wheel", "name": "Wheel", "parent": "car", "position": [1, 0, 0], "rotation": [0, 90, 0],
     "components": [{"type": "ScProbe", "fields": {"speed": 5}}]},
    {"id": "keeper", "name": "Keeper", "components": [{"type": "ScProbe"}]}
  ]
})";
// Shares no object name with scene A, so finding Bus and not Car tells a single load from an
// additive one.
const char* kSceneB = R"({"objects": [{"id": "bus", "name": "Bus", "components": [{"type": "ScProbe"}]}]})";
// The tree reaches into a template instance with "k/Lid", the id of the placement followed by a
// path below it, and the instance points back at the tree through an override. Each side names the
// other, so neither can be finished before both are built.
const char* kSceneC = R"({"objects": [
  {"id": "tree", "name": "Tree", "components": [{"type": "ScHolder", "fields": {"inner": "k/Lid"}}]},
  {"id": "k", "name": "Crate1", "template": "Items/Crate", "position": [0, 0, 9],
   "overrides": [{"path": "Lid", "active": false}, {"type": "ScHolder", "fields": {"outer": "tree"}}]}
]})";
// One template placed twice, the second instance overridden.
const char* kSceneD = R"({"objects": [
  {"id": "k1", "name": "Crate1", "template": "Items/Crate"},
  {"id": "k2", "name": "Crate2", "template": "Items/Crate", "overrides": [{"path": "Lid", "active": false}]},
  {"id": "tree", "name": "Tree", "components": [{"type": "ScHolder", "fields": {"inner": "k2/Lid"}}]}
]})";
// The root and its lid refer to each other, and the root also to itself. In an instance these must
// lead to that instance's own objects; a reference still leading to the template or to a sibling
// instance would fail the checks.
const char* kCrate = R"({"objects": [
  {"id": "c", "name": "Crate", "components": [
    {"type": "ScHolder", "fields": {"inner": "lid", "self": {"id": "c", "component": "ScHolder"}}}]},
  {"id": "lid", "name": "Lid", "parent": "c", "components": [{"type": "ScHolder", "fields": {"inner": "c"}}]}
]})";

// Gives each test its own asset tree in a temporary directory and a runtime started on it. The
// tests add or replace files in this tree, then load scenes through the frame as a game would.
class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The asset root is shared by the whole process, so it has to be read before Init replaces it;
    // TearDown puts it back for the tests that follow.
    savedRoot = engine::Assets::Root();
    root = tmp.path() / "assets";
    // The order gives the build indices: A is 0, B is 1, C is 2 and Bad is 3. Bad is listed
    // without a file, and the malformed cases write that file themselves.
    testsupport::WriteFile(root / "build.json", R"({"scenes": ["A", "B", "C", "Bad"]})");
    testsupport::WriteFile(root / "scenes/A.json", kSceneA);
    testsupport::WriteFile(root / "scenes/B.json", kSceneB);
    testsupport::WriteFile(root / "scenes/C.json", kSceneC);
    testsupport::WriteFile(root / "resources/Items/Crate.json", kCrate);
    // Lies beside the asset root, not in it. It is a well-formed asset, so a path that escapes is
    // turned down for where it leads and not because nothing is there.
    testsupport::WriteFile(tmp.path() / "outside.json", R"({"objects": [{"id": "x", "name": "Outside"}]})");
    Init();
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
    engine::Assets::SetRoot(savedRoot);
  }
  // Also called in the middle of a test to start again with a fresh runtime. Files that the start
  // reads, such as build.json, must be written before the call.
  void Init() {
    engine::RuntimeOptions o;
    o.assetRoot = root;
    engine::Runtime::Init(std::move(o));
    Awakes() = 0;
  }
  // LoadScene only queues the load; the step runs the frame at whose end it happens. On return the
  // new objects are awake but have had no Update yet.
  void Load(const char* name, engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
    engine::SceneManager::LoadScene(name, mode);
    engine::Runtime::Step();
  }
  // Gives null both when no active object has the name and when it has no ScProbe, so a null
  // result proves absence only for objects that are known to carry one.
  static ScProbe* Probe(const char* name) {
    GameObject* g = GameObject::Find(name);
    return g ? g->GetComponent<ScProbe>() : nullptr;
  }

  testsupport::TempDir tmp;
  std::filesystem::path root, savedRoot;
};

// Follows one load from request to first Update, then replaces the scene by index, and ends with
// requests that must leave the active scene alone.
TEST_F(Scenes, LoadTakesEffectAtTheEndOfTheFrameWithFieldsAndReferencesSet) {
  ASSERT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 4);
  std::vector<std::pair<std::string, engine::LoadSceneMode>> loaded;
  // An ASSERT that fails in this lambda leaves only the lambda, not the test. The size check after
  // the step is what proves that the event ran at all, and ran once.
  engine::SceneManager::AddSceneLoaded([&](engine::Scene& s, engine::LoadSceneMode m) {
    loaded.emplace_back(s.name(), m);
    if (s.name() == "A") {
      ASSERT_NE(Probe("Car"), nullptr);  // objects are awake when the event runs
      EXPECT_EQ(Probe("Car")->speedAtAwake, 3.0f);
    }
  });

  engine::SceneManager::LoadScene("A");
  EXPECT_EQ(GameObject::Find("Car"), nullptr);  // not before the end of the frame
  engine::Runtime::Step();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].first, "A");
  EXPECT_EQ(loaded[0].second, engine::LoadSceneMode::Single);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "A");
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), 0);
  // Car and Keeper. Wheel has a parent and does not count as a root.
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), 2);

  ScProbe* car = Probe("Car");
  ASSERT_NE(car, nullptr);
  GameObject* wheel = GameObject::Find("Car/Wheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(car->speed, 3.0f);
  EXPECT_EQ(car->count, 2);
  EXPECT_EQ(car->label, "red");
  EXPECT_TRUE(car->target == wheel);
  EXPECT_TRUE(car->peer == wheel->GetComponent<ScProbe>());
  EXPECT_EQ(car->speedAtAwake, 3.0f);  // every field is set before Awake
  EXPECT_TRUE(car->targetAtAwake);
  EXPECT_EQ(car->gameObject()->tag(), "Player");
  EXPECT_EQ(wheel->transform()->parent(), car->transform());
  EXPECT_NEAR(wheel->transform()->localPosition().x, 1.0f, 1e-6f);
  EXPECT_NEAR(wheel->transform()->localEulerAngles().y, 90.0f, 1e-3f);
  // One for each ScProbe in the scene: Car, Wheel and Keeper.
  EXPECT_EQ(Awakes(), 3);
  engine::Runtime::Step();
  // The load came after the Update stage of its own frame, so the second step brings the first
  // Update; 2 would mean that the objects had joined the frame that loaded them.
  EXPECT_EQ(car->updates, 1);

  // By index, single: the previous scene's objects are gone.
  Ref<ScProbe> carRef(car);
  // The Ref taken beforehand is what can be tested after the load. The raw car pointer is dead by
  // then and must not be read.
  engine::SceneManager::LoadScene(1);
  engine::Runtime::Step();
  EXPECT_FALSE(carRef);
  EXPECT_NE(Probe("Bus"), nullptr);
  engine::SceneManager::LoadScene(0);
  engine::Runtime::Step();
  EXPECT_EQ(Probe("Bus"), nullptr);
  EXPECT_NE(Probe("Car"), nullptr);

  // Unknown names and indices are logged and change nothing.
  engine::LogCapture log;
  // The synchronous calls have nothing to return, so their failure shows only in the log; the
  // asynchronous one also gives a null operation, which callers have to check.
  engine::SceneManager::LoadScene("Nowhere");
  engine::SceneManager::LoadScene(17);
  EXPECT_EQ(engine::SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  engine::Runtime::Step();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Nowhere"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "17"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "A");
}

// While activation is withheld, the operation waits at 0.9 and the old scene goes on running.
// Releasing it swaps the scenes in the next frame.
TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilReleased) {
  Load("A");
  Ref<GameObject> car(GameObject::Find("Car"));
  int completed = 0;
  auto op = engine::SceneManager::LoadSceneAsync("B");
  ASSERT_NE(op, nullptr);
  // Set before any frame runs; otherwise the load could activate before the hold takes effect.
  op->allowSceneActivation = false;
  op->completed = [&](engine::AsyncOperation& o) {
    ++completed;
    EXPECT_TRUE(o.isDone());
  };
  EXPECT_FALSE(op->isDone());
  // Enough frames for the load to get as far as it can, so that 0.9 is the value it rests at and
  // not one it passes through.
  engine::Runtime::RunFrames(20);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(car);  // the old scene plays on
  EXPECT_EQ(engine::SceneManager::GetSceneByName("B"), nullptr);
  EXPECT_EQ(completed, 0);

  op->allowSceneActivation = true;
  engine::Runtime::Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "B");
  EXPECT_FALSE(car);
  // Further frames show that the completion callback does not fire again.
  engine::Runtime::RunFrames(3);
  EXPECT_EQ(completed, 1);
}

// Moves Keeper and its child out of scene A, adds B beside A, then loads C alone. A and B must go,
// and the moved objects must stay the same objects and keep updating.
TEST_F(Scenes, AdditiveLoadKeepsScenesAndPersistentObjectsSurviveASingleLoad) {
  Load("A");
  GameObject* keeper = GameObject::Find("Keeper");
  auto* kid = GameObject::Create("KeeperChild");
  kid->transform()->SetParent(keeper->transform());
  engine::Object::DontDestroyOnLoad(keeper->GetComponent<ScProbe>());  // a component moves its root
  EXPECT_EQ(keeper->scene()->name(), "DontDestroyOnLoad");
  EXPECT_EQ(kid->scene(), keeper->scene());

  engine::LogCapture log;
  engine::Object::DontDestroyOnLoad(GameObject::Find("Wheel"));  // not a root: refused
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_EQ(GameObject::Find("Wheel")->scene()->name(), "A");

  std::vector<engine::LoadSceneMode> modes;
  engine::SceneManager::AddSceneLoaded([&](engine::Scene&, engine::LoadSceneMode m) { modes.push_back(m); });
  Load("B", engine::LoadSceneMode::Additive);
  // Counts A and B. The scene that holds the persistent objects exists as well but is not
  // included, which is why the count falls to 1 after the single load of C.
  EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "A");  // additive does not take over
  EXPECT_NE(Probe("Car"), nullptr);
  EXPECT_NE(Probe("Bus"), nullptr);
  EXPECT_EQ(Probe("Bus")->gameObject()->scene()->name(), "B");
  ASSERT_EQ(modes.size(), 1u);
  EXPECT_EQ(modes[0], engine::LoadSceneMode::Additive);

  Ref<ScProbe> keep(keeper->GetComponent<ScProbe>());
  Ref<GameObject> kidRef(kid), car(GameObject::Find("Car")), bus(GameObject::Find("Bus"));
  Load("C");
  EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
  EXPECT_FALSE(car);
  EXPECT_FALSE(bus);
  ASSERT_TRUE(keep);
  EXPECT_TRUE(kidRef);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_EQ(GameObject::Find("Keeper/KeeperChild"), kid);
  // Keeper has already updated in earlier frames, so the test measures the gain over two frames
  // instead of an absolute number.
  int before = keep->updates;
  engine::Runtime::RunFrames(2);
  EXPECT_EQ(keep->updates, before + 2);  // still in play
}

// Checks references in all three directions after a load: within the instance, from the instance
// out to the scene, and from the scene into the instance.
TEST_F(Scenes, TemplateInstancesInAScene) {
  Load("C");
  GameObject* crate = GameObject::Find("Crate1");
  ASSERT_NE(crate, nullptr);
  auto* holder = crate->GetComponent<ScHolder>();
  ASSERT_NE(holder, nullptr);
  // Looked up through the transform, because GameObject::Find passes over inactive objects and the
  // override has switched the lid off.
  engine::Transform* lid = crate->transform()->Find("Lid");
  ASSERT_NE(lid, nullptr);
  EXPECT_FALSE(lid->gameObject()->activeSelf());  // overridden
  EXPECT_TRUE(holder->inner == lid->gameObject());  // the template's own reference, remapped
  EXPECT_TRUE(holder->self == holder);
  EXPECT_TRUE(holder->outer == GameObject::Find("Tree"));  // overridden field into the scene
  EXPECT_TRUE(GameObject::Find("Tree")->GetComponent<ScHolder>()->inner == lid->gameObject());  // "k/Lid"
  EXPECT_NEAR(crate->transform()->position().z, 9.0f, 1e-6f);
  EXPECT_EQ(holder->nameAtAwake, "Crate1");
}

// Two placements of one template must share nothing: an override on the second may not show in the
// first, nor may a reference in one lead into the other. Later loads must still follow changes
// made to the template.
TEST_F(Scenes, EachPlacementOfATemplateIsItsOwnCopyOfTheTemplateAsItIsThen) {
  auto check = [](const char* name, bool lidActive) {
    SCOPED_TRACE(name);
    GameObject* crate = GameObject::Find(name);
    ASSERT_NE(crate, nullptr);
    auto* holder = crate->GetComponent<ScHolder>();
    engine::Transform* lid = crate->transform()->Find("Lid");
    ASSERT_TRUE(holder && lid);
    EXPECT_TRUE(holder->inner == lid->gameObject());
    EXPECT_TRUE(holder->self == holder);
    // The way back from lid to root. With a lookup by name or by template object, the lid of
    // Crate2 could end up pointing at Crate1 or at the template.
    EXPECT_TRUE(lid->gameObject()->GetComponent<ScHolder>()->inner == crate);
    EXPECT_EQ(lid->gameObject()->activeSelf(), lidActive);
  };
  // Must come before Init, since D has to be in the build list before it can be loaded by name.
  testsupport::WriteFile(root / "build.json", R"({"scenes": ["D"]})");
  testsupport::WriteFile(root / "scenes/D.json", kSceneD);
  Init();
  Load("D");
  check("Crate1", true);
  check("Crate2", false);
  EXPECT_TRUE(GameObject::Find("Tree")->GetComponent<ScHolder>()->inner ==
              GameObject::Find("Crate2")->transform()->Find("Lid")->gameObject());

  // A change to the template shows in the placements of later loads.
  GameObject* tmpl = engine::Resources::LoadTemplate("Items/Crate");
  ASSERT_NE(tmpl, nullptr);
  // Changes the loaded template in memory, not its file, and starts no new runtime. A count of 4
  // in both crates afterwards therefore means that the second load copied this same template
  // object.
  tmpl->AddComponent<ScProbe>()->count = 4;
  Load("D");
  for (const char* name : {"Crate1", "Crate2"}) {
    ScProbe* p = Probe(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_EQ(p->count, 4) << name;
  }
  check("Crate2", false);
}

// ---------------------------------------------------------------- malformed scene files
struct BadCase {
  // Shown by SCOPED_TRACE, so that a failure names its case.
  const char* label;
  const char* json;                        // nullptr: no file at all
  std::vector<const char*> errorMentions;  // the one error line names these
  std::function<void()> check;             // what still loaded
};

// Each case holds one fault and expects three things: exactly one error that names the file and
// the culprit, no exception, and everything around the fault still loaded.
TEST_F(Scenes, MalformedSceneLoadsWhatItCanWithOneClearError) {
  // Looks the object up at each call. The cases are built before any scene is loaded, so a pointer
  // taken here would be null.
  auto carProbe = [] { return Probe("Car"); };
  std::vector<BadCase> cases = {
      {"bad JSON", R"({"objects": [{"id": "a", "name": "Car",)", {"scenes/Bad.json", "malformed JSON"},
       [] { EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), 0); }},
      {"no file", nullptr, {"scenes/Bad.json", "not found"}, [] {}},
      {"unknown component type",
       R"({"objects": [{"id": "c", "name": "Car", "components": [{"type": "Wobbler"},
          {"type": "ScProbe", "fields": {"speed": 3}}]}]})",
       {"scenes/Bad.json", "Car", "Wobbler"},
       [&] {
         // The unknown component comes first in the list, so this also shows that the ones after
         // it are still added.
         ASSERT_NE(carProbe(), nullptr);
         EXPECT_EQ(carProbe()->speed, 3.0f);
       }},
      {"unknown field", R"({"objects": [{"id": "c", "name": "Car", "components": [
          {"type": "ScProbe", "fields": {"speed": 3, "sped": 4}}]}]})",
       {"scenes/Bad.json", "Car", "sped"},
       [&] {
         ASSERT_NE(carProbe(), nullptr);
         EXPECT_EQ(carProbe()->speed, 3.0f);
       }},
      {"wrong field type", R"({"objects": [{"id": "c", "name": "Car", "components": [
          {"type": "ScProbe", "fields": {"speed": "fast", "count": 2}}]}]})",
       {"scenes/Bad.json", "Car", "speed"},
       [&] {
         ASSERT_NE(carProbe(), nullptr);
         // The field keeps its initial value of 1 when the text does not convert, while count, the
         // next field, is still set to 2.
         EXPECT_EQ(carProbe()->speed, 1.0f);
         EXPECT_EQ(carProbe()->count, 2);
       }},
      {"integer out of range", R"({"objects": [{"id": "c", "name": "Car", "components": [
          {"type": "ScProbe", "fields": {"count": 1e300, "speed": 2}}]}]})",
       {"scenes/Bad.json", "Car", "count"},
       [&] {
         ASSERT_NE(carProbe(), nullptr);
         // 1e300 does not fit an int. The field must stay at 0, not take a clamped or converted
         // number.
         EXPECT_EQ(carProbe()->count, 0);
         EXPECT_EQ(carProbe()->speed, 2.0f);
       }},
      {"huge unsigned integer", R"({"objects": [{"id": "c", "name": "Car", "components": [
          {"type": "ScProbe", "fields": {"count": 18446744073709551615}}]}]})",
       {"scenes/Bad.json", "Car", "count"},
       [&] {
         ASSERT_NE(carProbe(), nullptr);
         // The value is 2^64 - 1, which plain narrowing to a 32-bit int would turn into -1; the
         // untouched 0 shows that it was dropped as a whole.
         EXPECT_EQ(carProbe()->count, 0);
       }},
      {"float out of range", R"({"objects": [{"id": "c", "name": "Car", "components": [
          {"type": "ScProbe", "fields": {"speed": 1e300}}]}]})",
       {"scenes/Bad.json", "Car", "speed"},
       [&] {
         ASSERT_NE(carProbe(), nullptr);
         // The largest float is about 3.4e38, so a bare conversion of 1e300 could not hold the
         // value. The default of 1 stays instead.
         EXPECT_EQ(carProbe()->speed, 1.0f);
       }},
      {"reference to a missing id", R"({"objects": [{"id": "c", "name": "Car", "components": [
          {"type": "ScProbe", "fields": {"target": "ghost", "count": 2}}]}]})",
       {"scenes/Bad.json", "Car", "target", "ghost"},
       [&] {
         ASSERT_NE(carProbe(), nullptr);
         EXPECT_FALSE(carProbe()->target);
         EXPECT_EQ(carProbe()->count, 2);
       }},
      {"reference of the wrong kind", R"({"objects": [
          {"id": "c", "name": "Car", "components": [{"type": "ScProbe", "fields": {"peer": "plain", "count": 2}}]},
          {"id": "plain", "name": "Plain"}]})",
       {"scenes/Bad.json", "Car", "peer"},
       [&] {
         ASSERT_NE(carProbe(), nullptr);
         // The id exists, but Plain has no ScProbe to point at. The reference stays null and both
         // objects load.
         EXPECT_FALSE(carProbe()->peer);
         EXPECT_EQ(carProbe()->count, 2);
         EXPECT_NE(GameObject::Find("Plain"), nullptr);
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    Init();
    // Removes the file left by the previous case; without this the case with no JSON would load
    // that one again.
    std::filesystem::remove(root / "scenes/Bad.json");
    if (c.json) testsupport::WriteFile(root / "scenes/Bad.json", c.json);
    // Starts after Init, so only messages of this load and the frames after it are counted.
    engine::LogCapture log;
    Load("Bad");
    // Holds even with a missing or unreadable file: the load still makes an active scene with that
    // name, only without objects.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Bad");
    auto errors = log.Messages(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? std::string() : errors[0] + " | " + errors.back());
    for (const char* m : c.errorMentions) EXPECT_NE(errors[0].find(m), std::string::npos) << errors[0];
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
    c.check();
    engine::Runtime::RunFrames(2);  // and it plays on
  }
}

// Puts one broken record after a good one in the same file. Whatever is wrong with the second, the
// first must load in full and the frames after it must run.
TEST_F(Scenes, BrokenStructureNeverCrashesTheLoad) {
  // Templates that place themselves, directly or by way of each other: a leads to b and b back to
  // a. Expanding them must come to an end with an error.
  testsupport::WriteFile(root / "resources/Loop/self.json", R"({"objects": [{"id": "r", "template": "Loop/self"}]})");
  testsupport::WriteFile(root / "resources/Loop/a.json", R"({"objects": [{"id": "r", "template": "Loop/b"}]})");
  testsupport::WriteFile(root / "resources/Loop/b.json", R"({"objects": [{"id": "r", "template": "Loop/a"}]})");
  const char* good = R"({"id": "good", "name": "Good", "components": [{"type": "ScProbe", "fields": {"count": 7}}]})";
  // Each entry is pasted into the "objects" array as it stands, so an entry may hold two records,
  // as the pair does in which x and y are each other's parent. The entry with the id "good"
  // repeats an id already taken, and the first holder must keep its count of 7.
  std::vector<std::string> records = {
      R"(7)",
      R"({"id": "x", "name": 5})",
      R"({"id": "x", "active": "yes"})",
      R"({"id": "x", "layer": "NoSuchLayer"})",
      R"({"id": "x", "layer": 99})",
      R"({"id": "x", "tag": []})",
      R"({"id": "x", "components": {"type": "ScProbe"}})",
      R"({"id": "x", "components": [{"fields": {}}, 3, {"type": 4}]})",
      R"({"id": "x", "components": [{"type": "ScProbe", "fields": [1]}]})",
      R"({"id": "x", "position": "up", "rotation": [1, 2], "scale": [1, "a", 3]})",
      R"({"id": "x", "rect": 3})",
      R"({"id": "x", "rect": {"pivot": "middle", "anchorMin": [0]}})",
      R"({"id": "x", "parent": "nobody"})",
      R"({"id": "x", "parent": "x"})",
      R"({"id": "x", "parent": "y"}, {"id": "y", "parent": "x"})",
      R"({"id": "good", "name": "Twin"})",
      R"({"id": "x", "template": "Nope/none"})",
      R"({"id": "x", "template": 12})",
      R"({"id": "x", "template": "../outside"})",
      R"({"id": "x", "template": "Loop/self"})",
      R"({"id": "x", "template": "Loop/a"})",
      R"({"id": "x", "template": "Items/Crate", "overrides": [{"path": "NoChild"}, 5, {"type": "Nope"}]})",
      R"({"id": "x", "template": "Items/Crate", "overrides": {"path": "Lid"}})",
      R"({"id": "x", "components": [{"type": "ScProbe", "fields": {"target": {"foo": 1}}}]})",
      R"({"id": "x", "components": [{"type": "ScProbe", "fields": {"target": {"id": "good", "component": "Nope"}}}]})",
      R"({"id": "x", "components": [{"type": "ScProbe", "fields": {"target": [1, 2], "peer": {"asset": 3}}}]})",
      R"({"id": "x", "components": [{"type": "ScProbe", "fields": {"target": {"asset": "../../etc/passwd"}}}]})",
      R"({"id": "x", "components": [{"type": "ScProbe", "fields": {"label": {"a": 1}, "count": [], "speed": null}}]})",
  };
  for (auto& rec : records) {
    SCOPED_TRACE(rec);
    Init();
    testsupport::WriteFile(root / "scenes/Bad.json", std::string(R"({"objects": [)") + good + ", " + rec + "]}");
    engine::LogCapture log;
    Load("Bad");
    // A lower bound, unlike the single error in the previous test, because some records hold
    // several faults, such as a bad position, rotation and scale together.
    EXPECT_GE(log.Count(engine::LogType::Error), 1);
    // The fault may be reported against the scene file or against the template it places, so
    // either path is accepted.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Bad.json") || log.Contains(engine::LogType::Error, "resources/"));
    ASSERT_NE(Probe("Good"), nullptr);
    EXPECT_EQ(Probe("Good")->count, 7);
    engine::Runtime::RunFrames(2);
  }
  // Here the document itself has the wrong shape, so there is no good record to save, and one
  // error about the file is all that may appear.
  for (const char* doc : {"[1, 2]", R"({"objects": 5})", "{}", "null", ""}) {
    SCOPED_TRACE(doc);
    Init();
    testsupport::WriteFile(root / "scenes/Bad.json", doc);
    engine::LogCapture log;
    Load("Bad");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "scenes/Bad.json"));
  }
}

// ---------------------------------------------------------------- Instantiate
TEST_F(Scenes, InstantiateRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
  // Builds Root with Arm and Hook in a chain below it, and Outside on its own. The line between
  // what is remapped and what is kept runs around Root's hierarchy.
  GameObject* rootObj = GameObject::Create("Root");
  GameObject* arm = GameObject::Create("Arm");
  GameObject* hook = GameObject::Create("Hook");
  GameObject* outside = GameObject::Create("Outside");
  arm->transform()->SetParent(rootObj->transform());
  hook->transform()->SetParent(arm->transform());
  rootObj->transform()->position({1, 2, 3});
  rootObj->transform()->eulerAngles({0, 90, 0});
  auto* rh = rootObj->AddComponent<ScHolder>();
  auto* ah = arm->AddComponent<ScHolder>();
  rh->inner = hook;
  rh->outer = outside;
  rh->self = rh;
  rh->childHolder = ah;
  rh->innerTransform = arm->transform();
  rh->list = {arm, outside, rootObj};
  ah->inner = rootObj;
  ah->enabled(false);
  // Adding the two holders has already woken them, so the count is cleared to measure only the
  // copy.
  Awakes() = 0;

  GameObject* clone = engine::Instantiate(rootObj);
  ASSERT_NE(clone, nullptr);
  ASSERT_NE(clone, rootObj);
  EXPECT_EQ(clone->name(), "Root(Clone)");
  engine::Transform* cArm = clone->transform()->Find("Arm");
  ASSERT_NE(cArm, nullptr);
  engine::Transform* cHook = clone->transform()->Find("Arm/Hook");
  ASSERT_NE(cHook, nullptr);
  EXPECT_NE(cArm->gameObject(), arm);

  auto* ch = clone->GetComponent<ScHolder>();
  auto* cah = cArm->gameObject()->GetComponent<ScHolder>();
  ASSERT_NE(ch, nullptr);
  ASSERT_NE(cah, nullptr);
  EXPECT_TRUE(ch->inner == cHook->gameObject());
  EXPECT_TRUE(ch->outer == outside);  // outside the copied hierarchy: unchanged
  EXPECT_TRUE(ch->self == ch);
  EXPECT_TRUE(ch->childHolder == cah);
  EXPECT_TRUE(ch->innerTransform == cArm);
  ASSERT_EQ(ch->list.size(), 3u);
  EXPECT_TRUE(ch->list[0] == cArm->gameObject());
  EXPECT_TRUE(ch->list[1] == outside);
  EXPECT_TRUE(ch->list[2] == clone);
  EXPECT_TRUE(cah->inner == clone);
  EXPECT_FALSE(cah->enabled());
  EXPECT_EQ(ch->nameAtAwake, "Root(Clone)");
  EXPECT_TRUE(ch->innerAtAwake);
  // One each for the copies on Root and Arm. The one on Arm is disabled, which holds back OnEnable
  // and Start but not Awake.
  EXPECT_EQ(Awakes(), 2);
  // The original is untouched.
  EXPECT_TRUE(rh->inner == hook);
  EXPECT_TRUE(rh->self == rh);

  // World pose kept; under a parent (local pose kept); at a given pose.
  EXPECT_NEAR(glm::distance(clone->transform()->position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
  EXPECT_NEAR(clone->transform()->eulerAngles().y, 90.0f, 1e-3f);
  GameObject* holderParent = GameObject::Create("Parent");
  holderParent->transform()->position({10, 0, 0});
  // The local position (1, 2, 3) is kept and now counts from the parent at (10, 0, 0), which puts
  // the copy at (11, 2, 3) in the world.
  GameObject* under = engine::Instantiate(rootObj, holderParent->transform());
  EXPECT_EQ(under->transform()->parent(), holderParent->transform());
  EXPECT_NEAR(glm::distance(under->transform()->position(), glm::vec3(11, 2, 3)), 0.0f, 1e-5f);
  // glm::quat takes w first, so this is the identity rotation.
  GameObject* placed = engine::Instantiate(rootObj, glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0));
  EXPECT_NEAR(glm::distance(placed->transform()->position(), glm::vec3(0, 5, 0)), 0.0f, 1e-5f);
  // Given a component, Instantiate copies its whole object and returns the matching component of
  // the copy. Only Arm and what is below it are copied this time, so Root now lies outside and the
  // reference to it is kept.
  ScHolder* typed = engine::Instantiate(ah);
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->gameObject()->name(), "Arm(Clone)");
  EXPECT_TRUE(typed->inner == rootObj);  // the root is outside a copy of the arm

  // A copy of a destroyed object is refused.
  engine::LogCapture log;
  // The Ref is made while the object lives. After the destroy its get() can be called without
  // touching the freed object, which the raw pointer would not allow.
  Ref<GameObject> gone(outside);
  engine::Object::DestroyImmediate(outside);
  EXPECT_EQ(engine::Instantiate(gone.get()), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Instantiate"));
  // The first copy shared this reference with its original, so destroying the target empties it
  // there too.
  EXPECT_FALSE(ch->outer);
}

// Both components answer to ScHolder, so finding a counterpart by the first match of that type
// would lead both references to the derived one. The copy has to pair the components one to one.
TEST_F(Scenes, InstantiateTellsApartComponentsOfADerivedAndABaseType) {
  GameObject* x = GameObject::Create("X");
  auto* sub = x->AddComponent<ScHolderSub>();
  auto* plain = x->AddComponent<ScHolder>();
  sub->childHolder = plain;
  plain->childHolder = sub;
  GameObject* copy = engine::Instantiate(x);
  ASSERT_EQ(copy->components().size(), 3u);
  // Index 0 is the Transform that every object has; the others follow in the order they were
  // added.
  auto* csub = dynamic_cast<ScHolderSub*>(copy->components()[1].get());
  auto* cplain = dynamic_cast<ScHolder*>(copy->components()[2].get());
  ASSERT_NE(csub, nullptr);
  ASSERT_NE(cplain, nullptr);
  // The cast to ScHolder above also accepts the derived type, so this check is needed to show that
  // the second component is a plain ScHolder.
  EXPECT_EQ(dynamic_cast<ScHolderSub*>(cplain), nullptr);
  EXPECT_TRUE(csub->childHolder == cplain);
  EXPECT_TRUE(cplain->childHolder == csub);
}

// A loaded template is a real object with components, yet it is inactive, cannot be found by name
// and has not been woken. Its copies are ordinary active objects.
TEST_F(Scenes, TemplatesStayOutOfPlayAndCopiesAreIndependent) {
  GameObject* tmpl = engine::Resources::LoadTemplate("Items/Crate");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_TRUE(tmpl->isTemplate());
  EXPECT_FALSE(tmpl->activeInHierarchy());
  EXPECT_EQ(engine::Resources::LoadTemplate("Items/Crate"), tmpl);  // cached
  EXPECT_EQ(engine::Resources::Load("Items/Crate"), tmpl);
  EXPECT_EQ(GameObject::Find("Crate"), nullptr);
  EXPECT_EQ(Awakes(), 0);

  GameObject* a = engine::Instantiate(tmpl);
  GameObject* b = engine::Instantiate(tmpl);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->name(), "Crate(Clone)");
  // Two holders in each crate, on the root and on the lid, times two copies.
  EXPECT_EQ(Awakes(), 4);
  auto* ha = a->GetComponent<ScHolder>();
  auto* hb = b->GetComponent<ScHolder>();
  EXPECT_TRUE(ha->inner == a->transform()->Find("Lid")->gameObject());
  EXPECT_TRUE(hb->inner == b->transform()->Find("Lid")->gameObject());
  EXPECT_TRUE(ha->self == ha);
  // A reference to the template's root points at the copy's root.
  EXPECT_TRUE(a->transform()->Find("Lid")->gameObject()->GetComponent<ScHolder>()->inner == a);
  EXPECT_TRUE(a->activeInHierarchy());
  // Clears the reference in one copy only; the template must still have its own, or the next copy
  // would start out without it.
  ha->inner = nullptr;
  EXPECT_TRUE(tmpl->GetComponent<ScHolder>()->inner);
  engine::Runtime::Step();
  // Both copies have this name, and the one made first is found.
  EXPECT_EQ(GameObject::Find("Crate(Clone)"), a);
}

// Tries the same rule through each entry point: templates, generic loads, text, existence checks
// and the path resolver itself. Climbing out with "..", also from within a subfolder, and absolute
// paths all have to fail.
TEST_F(Scenes, AssetPathsLeavingTheRootAreRefused) {
  engine::LogCapture log;
  // "../outside.json" exists next to the root: still refused.
  EXPECT_EQ(engine::Resources::LoadTemplate("../../outside"), nullptr);
  EXPECT_EQ(engine::Resources::Load("Items/../../outside"), nullptr);
  EXPECT_EQ(engine::Resources::LoadText("../outside"), nullptr);
  EXPECT_FALSE(engine::Resources::Exists("../outside"));
  EXPECT_FALSE(engine::Assets::ReadText("../outside.json").has_value());
  EXPECT_FALSE(engine::Assets::Resolve("/etc/passwd").has_value());
  EXPECT_FALSE(engine::Assets::Resolve(".").has_value());  // names the root itself, no asset
  EXPECT_EQ(GameObject::Find("Outside"), nullptr);
  // Seven calls above are turned down, but the bound is five, so not each of them has to log an
  // error of its own.
  EXPECT_GE(log.Count(engine::LogType::Error), 5);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "refused"));
  // A safe path still works.
  EXPECT_NE(engine::Resources::LoadTemplate("Items/Crate"), nullptr);
}

}  // namespace
