// The object lifecycle driven by the frame: callback order, Start before the
// first Update, OnEnable/OnDisable on activation, deferred destroy and dead
// handles, delayed calls, notifications, messages and finding objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"

namespace {

std::vector<std::string>& Events() {
  static std::vector<std::string> e;
  return e;
}

// Logs every callback as "<object>:<callback>".
class LcProbe : public engine::Behaviour {
  KELVOR_TYPE(LcProbe, engine::Behaviour)

 public:
  std::function<void(LcProbe&)> onStart, onUpdate, onLateUpdate;
  int updates = 0;
  int pings = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    ++updates;
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    Note("LateUpdate");
    if (onLateUpdate) onLateUpdate(*this);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() {
    ++pings;
    Note("Ping");
  }

  engine::Coroutine EveryFrame() {
    for (;;) {
      co_await engine::NextFrame();
      Note("Coroutine");
    }
  }
  engine::Coroutine EveryEndOfFrame() {
    for (;;) {
      co_await engine::WaitForEndOfFrame();
      Note("EndOfFrame");
    }
  }
  void Note(const char* what) { Events().push_back(gameObject()->name() + ":" + what); }
};
KELVOR_REGISTER(LcProbe) { r.Method("Ping", &LcProbe::Ping); }

// Receives messages and notifications by name.
class LcReceiver : public engine::Behaviour {
  KELVOR_TYPE(LcReceiver, engine::Behaviour)

 public:
  int total = 0;
  std::vector<std::string> seen;
  void Hit(int amount) {
    total += amount;
    Events().push_back(gameObject()->name() + ":Hit");
  }
  void Reset() { total = 0; }
  void OnScore(const engine::Notification& n) {
    const int* points = n.Get<int>("points");
    total += points ? *points : -1000;
    seen.push_back(n.name);
    if (onScore) onScore(*this);
  }
  std::function<void(LcReceiver&)> onScore;
};
KELVOR_REGISTER(LcReceiver) {
  r.Method("Hit", &LcReceiver::Hit);
  r.Method("Reset", &LcReceiver::Reset);
  r.Method("OnScore", &LcReceiver::OnScore);
}

// Overrides only Update; its empty FixedUpdate / LateUpdate drop out of the frame.
class LcUpdateOnly : public engine::Behaviour {
  KELVOR_TYPE(LcUpdateOnly, engine::Behaviour)

 public:
  int updates = 0;
  void Update() override { ++updates; }
};
KELVOR_REGISTER(LcUpdateOnly) {}

// Inherits the overrides of LcProbe.
class LcProbeChild : public LcProbe {
  KELVOR_TYPE(LcProbeChild, LcProbe)
};
KELVOR_REGISTER(LcProbeChild) {}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
    Events().clear();
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
    Events().clear();
  }
  static std::vector<std::string> Take() {
    auto e = Events();
    Events().clear();
    return e;
  }
  using V = std::vector<std::string>;
};

TEST_F(Lifecycle, OneFrameRunsEveryStageInOrder) {
  auto* g = engine::GameObject::Create("P");
  auto* p = g->AddComponent<LcProbe>();
  EXPECT_EQ(Take(), (V{"P:Awake", "P:OnEnable"}));  // at once, before any frame

  p->onStart = [](LcProbe& self) {
    self.StartCoroutine(self.EveryFrame());
    self.StartCoroutine(self.EveryEndOfFrame());
  };
  using engine::FrameStage;
  std::vector<int> hooks = {
      engine::AddFrameHook(FrameStage::BeginFrame, [] { Events().push_back("begin"); }),
      engine::AddFrameHook(FrameStage::FixedStep, [](float dt) { Events().push_back(dt == 0.02f ? "fixed" : "fixed?"); }),
      engine::AddFrameHook(FrameStage::Physics, [](float dt) { Events().push_back(dt == 0.02f ? "physics" : "physics?"); }),
      engine::AddFrameHook(FrameStage::AfterUpdate, [] { Events().push_back("tweens"); }),
      engine::AddFrameHook(FrameStage::Render, [] { Events().push_back("render"); }),
      engine::AddFrameHook(FrameStage::EndOfFrame, [] { Events().push_back("endHook"); }),
  };

  // Frame 1 (1/60 s): no fixed step is due yet; a coroutine started in Start
  // waits for the next frame.
  engine::Runtime::Step();
  EXPECT_EQ(Take(), (V{"begin", "P:Start", "P:Update", "tweens", "P:LateUpdate", "render", "P:EndOfFrame", "endHook"}));

  // Frame 2: the fixed step (FixedUpdate, its hooks, physics), Update,
  // coroutines, delayed calls, tweens, LateUpdate, rendering, end-of-frame
  // waits, then the deferred destroy.
  p->Invoke("Ping", 0.0f);
  p->onLateUpdate = [](LcProbe& self) { engine::Object::Destroy(self.gameObject()); };
  engine::Runtime::Step();
  EXPECT_EQ(Take(), (V{"begin", "P:FixedUpdate", "fixed", "physics", "P:Update", "P:Coroutine", "P:Ping", "tweens",
                       "P:LateUpdate", "render", "P:EndOfFrame", "endHook", "P:OnDisable", "P:OnDestroy"}));

  engine::Runtime::Step();  // the object is gone: only the frame's hooks run
  EXPECT_EQ(Take(), (V{"begin", "fixed", "physics", "tweens", "render", "endHook"}));
  for (int h : hooks) engine::RemoveFrameHook(h);
}

TEST_F(Lifecycle, FixedAndLateCallbacksKeepRunningWhereOverridden) {
  auto* plain = engine::GameObject::Create("U")->AddComponent<LcUpdateOnly>();
  auto* child = engine::GameObject::Create("C")->AddComponent<LcProbeChild>();
  auto count = [](const V& v, const std::string& e) { return std::count(v.begin(), v.end(), e); };
  engine::Runtime::RunFrames(6);  // 0.1 s: 5 fixed steps
  V a = Take();
  EXPECT_EQ(count(a, "C:LateUpdate"), 6);
  EXPECT_EQ(count(a, "C:FixedUpdate"), 5);
  EXPECT_EQ(plain->updates, 6);

  // Across disable / enable and deactivation, for both kinds.
  child->enabled(false);
  plain->enabled(false);
  engine::Runtime::RunFrames(3);
  child->enabled(true);
  plain->enabled(true);
  child->gameObject()->SetActive(false);
  child->gameObject()->SetActive(true);
  Take();
  engine::Runtime::RunFrames(6);
  V b = Take();
  EXPECT_EQ(count(b, "C:LateUpdate"), 6);
  EXPECT_EQ(count(b, "C:FixedUpdate"), 5);
  EXPECT_EQ(count(b, "C:Update"), 6);
  EXPECT_EQ(plain->updates, 12);

  // Destroyed during its own LateUpdate: no use after the free.
  child->onLateUpdate = [](LcProbe& self) { engine::Object::DestroyImmediate(self.gameObject()); };
  engine::Runtime::RunFrames(2);
  EXPECT_EQ(engine::FindObjectOfType<LcProbeChild>(), nullptr);
  EXPECT_EQ(plain->updates, 14);
}

TEST_F(Lifecycle, StartRunsBeforeTheFirstUpdateOfLateComers) {
  engine::Time::fixedDeltaTime(1000.0f);  // keep fixed steps out of the trace
  auto* spawner = engine::GameObject::Create("S")->AddComponent<LcProbe>();
  engine::Runtime::Step();
  Take();

  // A component created during Update wakes at once but gets its Start next
  // frame, before its first Update; it gets no LateUpdate before Start.
  engine::Ref<LcProbe> late;
  spawner->onUpdate = [&](LcProbe& self) {
    if (!late) late = engine::GameObject::Create("L")->AddComponent<LcProbe>();
  };
  engine::Runtime::Step();
  EXPECT_EQ(Take(), (V{"S:Update", "L:Awake", "L:OnEnable", "S:LateUpdate"}));
  engine::Runtime::Step();
  V frame = Take();
  auto at = [&](const std::string& e) { return std::find(frame.begin(), frame.end(), e) - frame.begin(); };
  ASSERT_LT(at("L:Start"), static_cast<long>(frame.size()));
  EXPECT_LT(at("L:Start"), at("S:Update"));  // Start of the frame comes before every Update
  EXPECT_LT(at("L:Start"), at("L:Update"));
  EXPECT_EQ(late->updates, 1);
}

TEST_F(Lifecycle, DisabledBehaviourWakesButStartsOnlyOnceEnabled) {
  auto* g = engine::GameObject::Create("D");
  g->SetActive(false);
  auto* p = g->AddComponent<LcProbe>();
  EXPECT_EQ(Take(), (V{}));  // nothing wakes on an inactive object
  p->enabled(false);
  g->SetActive(true);
  EXPECT_EQ(Take(), (V{"D:Awake"}));
  engine::Runtime::RunFrames(3);
  EXPECT_EQ(Take(), (V{}));
  p->enabled(true);
  EXPECT_EQ(Take(), (V{"D:OnEnable"}));
  engine::Runtime::Step();
  V frame = Take();
  ASSERT_FALSE(frame.empty());
  EXPECT_EQ(frame.front(), "D:Start");
  EXPECT_EQ(p->updates, 1);
}

TEST_F(Lifecycle, SetActiveSendsEnableAndDisableThroughTheHierarchy) {
  auto* parent = engine::GameObject::Create("Parent");
  auto* child = engine::GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  auto* pp = parent->AddComponent<LcProbe>();
  auto* cp = child->AddComponent<LcProbe>();
  engine::Runtime::Step();
  Take();

  parent->SetActive(false);
  EXPECT_EQ(Take(), (V{"Parent:OnDisable", "Child:OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(false);  // unchanged: no callback
  child->SetActive(false);   // already inactive in the hierarchy: no callback
  engine::Runtime::Step();
  EXPECT_EQ(Take(), (V{}));  // inactive objects get no Update

  parent->SetActive(true);
  EXPECT_EQ(Take(), (V{"Parent:OnEnable"}));  // the child stays off by itself
  child->SetActive(true);
  EXPECT_EQ(Take(), (V{"Child:OnEnable"}));
  engine::Runtime::Step();
  EXPECT_EQ(pp->updates, 2);
  EXPECT_EQ(cp->updates, 2);
  for (auto& e : Take()) EXPECT_EQ(e.find("Start"), std::string::npos) << e;  // Start only once

  // Coroutines stop when their object is deactivated.
  int steps = 0;
  auto counter = [&]() -> engine::Coroutine {
    for (;;) {
      ++steps;
      co_await engine::NextFrame();
    }
  };
  cp->StartCoroutine(counter());
  engine::Runtime::RunFrames(2);
  EXPECT_EQ(steps, 3);
  child->SetActive(false);
  child->SetActive(true);
  engine::Runtime::RunFrames(3);
  EXPECT_EQ(steps, 3);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameThenHandlesReadNull) {
  auto* root = engine::GameObject::Create("Root");
  auto* kid = engine::GameObject::Create("Kid");
  kid->transform()->SetParent(root->transform());
  engine::Ref<engine::GameObject> rootRef(root);
  engine::Ref<LcProbe> kidProbe(kid->AddComponent<LcProbe>());
  engine::Ref<engine::Behaviour> asBase = kidProbe;
  engine::Runtime::Step();
  Take();

  // Destroyed from another object's Update: the victim still runs this frame.
  auto* killer = engine::GameObject::Create("Killer")->AddComponent<LcProbe>();
  killer->onUpdate = [&](LcProbe&) {
    if (rootRef) engine::Object::Destroy(rootRef.get());
  };
  engine::Runtime::Step();
  V frame = Take();
  EXPECT_NE(std::find(frame.begin(), frame.end(), "Kid:LateUpdate"), frame.end());
  ASSERT_GE(frame.size(), 2u);
  EXPECT_EQ(frame[frame.size() - 2], "Kid:OnDisable");
  EXPECT_EQ(frame.back(), "Kid:OnDestroy");

  EXPECT_TRUE(rootRef == nullptr);
  EXPECT_FALSE(rootRef);
  EXPECT_TRUE(kidProbe == nullptr);
  EXPECT_TRUE(asBase == nullptr);
  EXPECT_THROW(rootRef->name(), engine::MissingReference);
  EXPECT_EQ(engine::GameObject::Find("Kid"), nullptr);

  // A handle made from a fresh object never aliases the dead one's slot.
  auto* fresh = engine::GameObject::Create("Fresh");
  EXPECT_TRUE(rootRef == nullptr);
  EXPECT_TRUE(engine::Ref<engine::GameObject>(fresh));
}

// A chain 40,000 objects deep (far past what files may build, deep enough
// to overflow the stack of a walk that recurses per level) is switched off
// and on, searched and destroyed; raw pointers to its objects then test dead
// without being read.
TEST_F(Lifecycle, DeepChainsAreWalkedWithoutRecursion) {
  constexpr int kDepth = 40000;
  auto* root = engine::GameObject::Create("Root");
  engine::GameObject* leaf = root;
  for (int i = 1; i < kDepth; ++i) {
    auto* g = engine::GameObject::Create("N");
    g->transform()->SetParent(leaf->transform(), false);
    leaf = g;
  }
  auto* probe = leaf->AddComponent<LcProbe>();
  engine::Runtime::Step();
  Take();
  root->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_EQ(Take(), (V{"N:OnDisable"}));
  root->SetActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_EQ(root->GetComponentInChildren<LcProbe>(), probe);
  engine::Object::DestroyImmediate(root);
  EXPECT_EQ(Take(), (V{"N:OnEnable", "N:OnDisable", "N:OnDestroy"}));
  EXPECT_FALSE(engine::IsAlive(leaf));
  EXPECT_FALSE(engine::IsAlive(probe));
  EXPECT_FALSE(engine::IsAlive(root));
}

TEST_F(Lifecycle, DestroyingAComponentHidesItAtOnceAndKeepsTheObject) {
  auto* g = engine::GameObject::Create("G");
  engine::Ref<LcProbe> p(g->AddComponent<LcProbe>());
  engine::Object::Destroy(p.get());
  EXPECT_TRUE(p);                               // alive until the end of the frame
  EXPECT_EQ(g->GetComponent<LcProbe>(), nullptr);  // but no longer found
  engine::Runtime::Step();
  EXPECT_TRUE(p == nullptr);
  EXPECT_TRUE(engine::IsAlive(g));
  EXPECT_NE(g->transform(), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForScaledTime) {
  engine::Ref<engine::GameObject> g(engine::GameObject::Create("Timed"));
  engine::Object::Destroy(g.get(), 0.5f);
  engine::Runtime::RunSeconds(0.4);
  EXPECT_TRUE(g);
  engine::Runtime::RunSeconds(0.15);
  EXPECT_FALSE(g);
}

TEST_F(Lifecycle, InvokeRunsOnGameTimeAndDiesWithItsObject) {
  engine::LogCapture log;
  auto* g = engine::GameObject::Create("I");
  auto* p = g->AddComponent<LcProbe>();
  p->Invoke("Ping", 0.5f);
  EXPECT_TRUE(p->IsInvoking("Ping"));
  engine::Runtime::RunSeconds(0.45);
  EXPECT_EQ(p->pings, 0);
  engine::Runtime::RunSeconds(0.1);
  EXPECT_EQ(p->pings, 1);
  EXPECT_FALSE(p->IsInvoking());

  // Repeating: at 0.1, 0.35, 0.6 and 0.85 s.
  p->InvokeRepeating("Ping", 0.1f, 0.25f);
  engine::Runtime::RunSeconds(1.0);
  EXPECT_EQ(p->pings, 5);
  p->CancelInvoke("Ping");
  engine::Runtime::RunSeconds(1.0);
  EXPECT_EQ(p->pings, 5);

  // Game time: nothing is due while the time scale is 0.
  engine::Time::timeScale(0.0f);
  p->Invoke("Ping", 0.1f);
  engine::Runtime::RunSeconds(1.0);
  EXPECT_EQ(p->pings, 5);
  engine::Time::timeScale(1.0f);
  engine::Runtime::RunSeconds(0.2);
  EXPECT_EQ(p->pings, 6);

  // Cancelled with its object, silently.
  p->Invoke("Ping", 0.2f);
  p->InvokeRepeating("Ping", 0.1f, 0.1f);
  engine::Object::Destroy(g);
  engine::Runtime::RunSeconds(1.0);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  EXPECT_EQ(log.Count(engine::LogType::Exception), 0);

  // An unknown method is reported when due.
  auto* q = engine::GameObject::Create("Q")->AddComponent<LcProbe>();
  q->Invoke("NoSuchMethod", 0.0f);
  engine::Runtime::Step();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "NoSuchMethod"));
}

TEST_F(Lifecycle, NotificationsSkipDeadObserversAndKeepOrder) {
  auto& nc = engine::NotificationCenter::DefaultCenter();
  auto* a = engine::GameObject::Create("A")->AddComponent<LcReceiver>();
  auto* b = engine::GameObject::Create("B")->AddComponent<LcReceiver>();
  auto* c = engine::GameObject::Create("C")->AddComponent<LcReceiver>();
  nc.AddObserver(a, "OnScore");
  nc.AddObserver(b, "OnScore");
  nc.AddObserver(c, "OnScore");
  nc.AddObserver(a, "OnScore");  // a second registration is ignored
  EXPECT_EQ(nc.ObserverCount("OnScore"), 3);

  engine::Ref<LcReceiver> bRef(b), cRef(c);
  engine::Object::Destroy(b->gameObject());
  engine::Runtime::Step();
  ASSERT_FALSE(bRef);
  EXPECT_EQ(nc.ObserverCount("OnScore"), 2);

  engine::LogCapture log;
  auto data = std::make_shared<engine::Hashtable>();
  (*data)["points"] = 5;
  Events().clear();
  // An observer that kills a later one during the post: the later one is skipped.
  a->onScore = [&](LcReceiver&) { engine::Object::DestroyImmediate(cRef->gameObject()); };
  nc.PostNotification(a, "OnScore", data);
  EXPECT_EQ(a->total, 5);
  EXPECT_FALSE(cRef);
  EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
  EXPECT_EQ(nc.ObserverCount("OnScore"), 1);

  a->onScore = nullptr;
  nc.PostNotification(nullptr, "OnScore");  // no table: the receiver sees no points
  EXPECT_EQ(a->total, 5 - 1000);
  nc.RemoveObserver(a, "OnScore");
  nc.PostNotification(nullptr, "OnScore", data);
  EXPECT_EQ(a->total, 5 - 1000);
}

class LcMessages : public Lifecycle {
 protected:
  void SetUp() override {
    Lifecycle::SetUp();
    root = engine::GameObject::Create("Root");
    mid = engine::GameObject::Create("Mid");
    leaf = engine::GameObject::Create("Leaf");
    off = engine::GameObject::Create("Off");
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    off->transform()->SetParent(mid->transform());
    off->SetActive(false);
    for (auto* g : {root, mid, leaf, off}) g->AddComponent<LcReceiver>();
    Events().clear();
  }
  engine::GameObject *root, *mid, *leaf, *off;
};

TEST_F(LcMessages, SendBroadcastAndUpwardsReachTheRightObjects) {
  mid->SendMessage("Hit", engine::MethodArg(1));
  EXPECT_EQ(Take(), (V{"Mid:Hit"}));
  root->BroadcastMessage("Hit", engine::MethodArg(2));
  EXPECT_EQ(Take(), (V{"Root:Hit", "Mid:Hit", "Leaf:Hit"}));  // inactive "Off" is skipped
  leaf->SendMessageUpwards("Hit", engine::MethodArg(3.0f));     // a float converts to the int parameter
  EXPECT_EQ(Take(), (V{"Leaf:Hit", "Mid:Hit", "Root:Hit"}));
  EXPECT_EQ(mid->GetComponent<LcReceiver>()->total, 6);
  EXPECT_EQ(leaf->GetComponent<LcReceiver>()->total, 5);

  // Via a component, and to disabled behaviours too.
  leaf->GetComponent<LcReceiver>()->enabled(false);
  leaf->GetComponent<LcReceiver>()->SendMessage("Reset");
  EXPECT_EQ(leaf->GetComponent<LcReceiver>()->total, 0);
}

TEST_F(LcMessages, MissingReceiverIsSilentUnlessRequired) {
  engine::LogCapture log;
  root->SendMessage("Nobody");
  root->BroadcastMessage("Nobody");
  leaf->SendMessageUpwards("Nobody", engine::MethodArg(1));
  EXPECT_EQ(log.Entries().size(), 0u);
  root->SendMessage("Nobody", true);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Nobody"));
  log.Clear();
  mid->SendMessage("Hit", engine::MethodArg(std::string("many")));  // not convertible
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_EQ(mid->GetComponent<LcReceiver>()->total, 0);
}

TEST_F(LcMessages, FindByNamePathTagAndType) {
  using engine::GameObject;
  EXPECT_EQ(GameObject::Find("Leaf"), leaf);
  EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), leaf);
  EXPECT_EQ(GameObject::Find("Mid/Leaf"), leaf);
  EXPECT_EQ(GameObject::Find("/Root/Mid"), mid);
  EXPECT_EQ(GameObject::Find("/Mid/Leaf"), nullptr);  // "/" anchors at a root
  EXPECT_EQ(GameObject::Find("Off"), nullptr);        // inactive
  EXPECT_EQ(GameObject::Find("Root/Mid/Off"), nullptr);
  EXPECT_EQ(GameObject::Find("Nope"), nullptr);
  EXPECT_EQ(GameObject::Find(""), nullptr);
  EXPECT_EQ(root->transform()->Find("Mid/Off")->gameObject(), off);  // the transform finds inactive children
  EXPECT_EQ(mid->transform()->GetPath(), "Root/Mid");

  leaf->tag("Player");
  off->tag("Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), leaf);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{leaf}));
  EXPECT_EQ(GameObject::FindWithTag("Finish"), nullptr);

  EXPECT_EQ(engine::FindObjectOfType<LcReceiver>(), root->GetComponent<LcReceiver>());
  EXPECT_EQ(engine::FindObjectsOfType<LcReceiver>().size(), 3u);
  EXPECT_EQ(engine::FindObjectsOfType<LcReceiver>(true).size(), 4u);
  root->GetComponent<LcReceiver>()->enabled(false);
  EXPECT_EQ(engine::FindObjectOfType<LcReceiver>(), mid->GetComponent<LcReceiver>());
  EXPECT_EQ(engine::FindObjectOfType<LcProbe>(), nullptr);

  EXPECT_EQ(root->GetComponentInChildren<LcReceiver>(), root->GetComponent<LcReceiver>());
  EXPECT_EQ(leaf->GetComponentInParent<engine::Transform>(), leaf->transform());
  EXPECT_EQ(root->GetComponentsInChildren<LcReceiver>().size(), 3u);
  EXPECT_EQ(root->GetComponentsInChildren<LcReceiver>(true).size(), 4u);
}

// The searches stop at the first match: candidates that fail a later check
// (the rest of a path, an inactive child, a disabled behaviour) are passed
// over, and the hierarchy order across roots decides.
TEST_F(LcMessages, SearchesGoOnPastCandidatesThatFailAndKeepHierarchyOrder) {
  using engine::GameObject;
  auto* root2 = GameObject::Create("Root2");
  auto* mid2 = GameObject::Create("Mid");  // a second "Mid", with a "Tail" below
  auto* tail = GameObject::Create("Tail");
  mid2->transform()->SetParent(root2->transform());
  tail->transform()->SetParent(mid2->transform());
  auto* r2 = root2->AddComponent<LcReceiver>();
  EXPECT_EQ(GameObject::Find("Mid/Tail"), tail);  // the first "Mid" has no "Tail"
  EXPECT_EQ(GameObject::Find("Mid"), mid);        // first in hierarchy order
  tail->tag("Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), tail);
  off->tag("Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), tail);  // the inactive one is skipped
  for (auto* g : {root, mid, leaf}) g->GetComponent<LcReceiver>()->enabled(false);
  EXPECT_EQ(engine::FindObjectOfType<LcReceiver>(), r2);  // past the disabled ones and the inactive "Off"
  EXPECT_EQ(engine::FindObjectOfType<LcReceiver>(true), root->GetComponent<LcReceiver>());
  root->SetActive(false);
  EXPECT_EQ(engine::FindObjectOfType<LcReceiver>(), r2);
  EXPECT_EQ(engine::FindObjectOfType<LcReceiver>(true), root->GetComponent<LcReceiver>());
  EXPECT_EQ(GameObject::Find("Mid"), mid2);
}

TEST_F(LcMessages, GetComponentByTypeName) {
  auto* r = mid->GetComponent<LcReceiver>();
  EXPECT_EQ(mid->GetComponent("LcReceiver"), r);
  EXPECT_EQ(mid->GetComponent("Behaviour"), r);  // base types match
  EXPECT_EQ(mid->GetComponent("Transform"), mid->transform());
  EXPECT_EQ(mid->GetComponent("LcProbe"), nullptr);
  EXPECT_EQ(mid->GetComponent("NoSuchType"), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(mid->GetComponent(""), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Midis NUll"));

  auto* added = leaf->AddComponent("LcProbe");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(leaf->GetComponent<LcProbe>(), added);
  EXPECT_EQ(leaf->AddComponent("NoSuchType"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "NoSuchType"));
}

}  // namespace
