// Coroutines on behaviours: waits on scaled and real time (also at time scale
// 0), frames, conditions, nesting, stopping, and failures inside a routine.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Runtime.h"

namespace {

class CoHost : public engine::Behaviour {
  KELVOR_TYPE(CoHost, engine::Behaviour)

 public:
  std::vector<std::string> trace;
  std::function<void(CoHost&)> onLate;
  void LateUpdate() override {
    if (onLate) onLate(*this);
  }
  void Mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }

  engine::Coroutine Scaled(float s, bool* done) {
    co_await engine::WaitForSeconds(s);
    *done = true;
  }
  engine::Coroutine Real(float s, bool* done) {
    co_await engine::WaitForSecondsRealtime(s);
    *done = true;
  }
  engine::Coroutine Inner() {
    Mark("i1");
    co_await engine::NextFrame();
    Mark("i2");
    co_await Innermost();
    Mark("i3");
  }
  engine::Coroutine Innermost() {
    Mark("x1");
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    Mark("x2");
  }
  engine::Coroutine Outer() {
    Mark("o1");
    co_await Inner();
    Mark("o2");
    co_await engine::NextFrame();
    Mark("o3");
  }
  engine::Coroutine Ticker(std::string name) {  // by value: the routine outlives the call
    for (;;) {
      Mark(name);
      co_await engine::NextFrame();
    }
  }
  engine::Coroutine Throwing() {
    co_await engine::NextFrame();
    throw std::runtime_error("boom in routine");
  }
  engine::Coroutine CallsThrowing() {
    Mark("before");
    co_await Throwing();
    Mark("after");  // never reached
  }
};
KELVOR_REGISTER(CoHost) {}

class Coroutines : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
    host = engine::GameObject::Create("Host")->AddComponent<CoHost>();
  }
  void TearDown() override { engine::Runtime::Shutdown(); }
  CoHost* host = nullptr;
};

TEST_F(Coroutines, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
  engine::Time::timeScale(0.0f);
  bool scaled = false, real = false;
  host->StartCoroutine(host->Scaled(0.5f, &scaled));
  host->StartCoroutine(host->Real(0.5f, &real));
  engine::Runtime::RunSeconds(0.45);
  EXPECT_FALSE(real);
  engine::Runtime::RunSeconds(0.1);
  EXPECT_TRUE(real);
  engine::Runtime::RunSeconds(2.0);
  EXPECT_FALSE(scaled);
  EXPECT_EQ(engine::Time::time(), 0.0f);
  EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
  EXPECT_GT(engine::Time::unscaledDeltaTime(), 0.0f);

  engine::Time::timeScale(1.0f);
  engine::Runtime::RunSeconds(0.45);
  EXPECT_FALSE(scaled);
  engine::Runtime::RunSeconds(0.1);
  EXPECT_TRUE(scaled);

  // At half speed a scaled second takes two real ones.
  engine::Time::timeScale(0.5f);
  scaled = false;
  host->StartCoroutine(host->Scaled(1.0f, &scaled));
  engine::Runtime::RunSeconds(1.9);
  EXPECT_FALSE(scaled);
  engine::Runtime::RunSeconds(0.15);
  EXPECT_TRUE(scaled);
}

TEST_F(Coroutines, WaitUntilWithTimeOutRunsOnRealTime) {
  engine::Time::timeScale(0.0f);
  bool flag = false, resumed = false, timedOut = false;
  auto waiter = [](bool* f, bool* r) -> engine::Coroutine {
    co_await engine::WaitUntil([f] { return *f; });
    *r = true;
  };
  auto gate = [](bool* t) -> engine::Coroutine {
    co_await engine::WaitUntil([] { return false; }, 1.0f);
    *t = true;
  };
  host->StartCoroutine(waiter(&flag, &resumed));
  host->StartCoroutine(gate(&timedOut));
  engine::Runtime::RunFrames(30);
  EXPECT_FALSE(resumed);
  flag = true;
  engine::Runtime::Step();
  EXPECT_TRUE(resumed);
  EXPECT_FALSE(timedOut);
  engine::Runtime::RunSeconds(0.6);
  EXPECT_TRUE(timedOut);
}

TEST_F(Coroutines, NestedRoutinesRunInlineAndResumeTheirCaller) {
  engine::Runtime::Step();  // frame 1
  host->StartCoroutine(host->Outer());
  // Started outside a frame: runs at once up to the first wait.
  EXPECT_EQ(host->trace, (std::vector<std::string>{"o1@1", "i1@1"}));
  engine::Runtime::RunFrames(6);
  EXPECT_EQ(host->trace,
            (std::vector<std::string>{"o1@1", "i1@1", "i2@2", "x1@2", "x2@4", "i3@4", "o2@4", "o3@5"}));
}

TEST_F(Coroutines, NextFrameResumesOncePerFrame) {
  engine::Runtime::Step();
  host->StartCoroutine(host->Ticker("t"));
  engine::Runtime::RunFrames(3);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"t@1", "t@2", "t@3", "t@4"}));
}

namespace {
// Marks when the routine holding it is freed.
struct MarkOnFree {
  CoHost* host;
  std::string name;
  ~MarkOnFree() { host->Mark(name + "-freed"); }
};

engine::Coroutine Ticks(CoHost* h, std::string name, int count) {
  MarkOnFree free{h, name};
  for (int i = 0; i < count; ++i) {
    h->Mark(name);
    co_await engine::NextFrame();
  }
}
engine::Coroutine TicksAfterAWait(CoHost* h, std::string name) {
  MarkOnFree free{h, name};
  h->Mark(name);
  co_await engine::WaitForSeconds(0.001f);  // due at the next frame
  for (;;) {
    h->Mark(name);
    co_await engine::NextFrame();
  }
}
engine::Coroutine TicksAroundANestedOne(CoHost* h, std::string name) {
  MarkOnFree free{h, name};
  h->Mark(name);
  co_await Ticks(h, name + "-nested", 2);
  for (;;) {
    h->Mark(name);
    co_await engine::NextFrame();
  }
}
// In frame 3 stops its targets and then itself, inside its own step.
engine::Coroutine Stopper(CoHost* h, std::vector<engine::Coroutine*>* targets) {
  MarkOnFree free{h, "s"};
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  h->Mark("s");
  for (engine::Coroutine* t : *targets) h->StopCoroutine(t);
  co_await engine::NextFrame();
  h->Mark("s-never");
}
}  // namespace

// The next-frame queue keeps its order while routines leave it (an end, a
// timed wait, a stop) and come back (after the wait: at the end), and while
// one runs a nested routine in its place. A routine stopped later in the
// queue than its stopper does not run again; one stopped earlier (or the
// stopper itself) is dropped at the next frame.
TEST_F(Coroutines, FrameOrderHoldsWhileRoutinesLeaveComeBackAndStop) {
  engine::Runtime::Step();  // frame 1
  std::vector<engine::Coroutine*> targets;
  engine::Coroutine* a = host->StartCoroutine(Ticks(host, "a", 100));
  host->StartCoroutine(TicksAfterAWait(host, "b"));
  host->StartCoroutine(Ticks(host, "c", 2));
  engine::Coroutine* s = host->StartCoroutine(Stopper(host, &targets));
  host->StartCoroutine(TicksAroundANestedOne(host, "d"));
  engine::Coroutine* e = host->StartCoroutine(Ticks(host, "e", 100));
  targets = {e, a, s};
  engine::Runtime::RunFrames(4);  // frames 2 to 5
  const std::vector<std::string> want = {
      "a@1", "b@1", "c@1", "d@1", "d-nested@1", "e@1",                           // started in order
      "a@2", "c@2", "d-nested@2", "e@2", "b@2",                                  // b back after its wait
      "a@3", "c-freed@3", "s@3", "d-nested-freed@3", "d@3", "b@3", "e-freed@3",  // e freed after the pass
      "d@4", "b@4", "a-freed@4", "s-freed@4",                                    // dropped a frame later
      "d@5", "b@5"};
  EXPECT_EQ(host->trace, want);
}

TEST_F(Coroutines, StopCoroutineStopsOnlyThatRoutineAndItsNestedOnes) {
  engine::Runtime::Step();
  engine::Coroutine* a = host->StartCoroutine(host->Ticker("a"));
  host->StartCoroutine(host->Ticker("b"));
  engine::Coroutine* nested = host->StartCoroutine(host->Outer());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(nested, nullptr);
  engine::Runtime::Step();
  host->StopCoroutine(a);
  host->StopCoroutine(nested);  // inside Inner: neither Inner nor Outer goes on
  host->trace.clear();
  engine::Runtime::RunFrames(5);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"b@3", "b@4", "b@5", "b@6", "b@7"}));

  host->StopCoroutine(nullptr);  // harmless
  host->StopAllCoroutines();
  host->trace.clear();
  engine::Runtime::RunFrames(2);
  EXPECT_TRUE(host->trace.empty());
}

TEST_F(Coroutines, RoutinesEndWithTheirObject) {
  bool done = false;
  host->StartCoroutine(host->Scaled(0.2f, &done));
  host->StartCoroutine(host->Ticker("t"));
  engine::Object::Destroy(host->gameObject());
  engine::Runtime::RunSeconds(0.5);
  EXPECT_FALSE(done);

  // Starting one on an inactive object is refused with a logged error.
  engine::LogCapture log;
  auto* off = engine::GameObject::Create("Off");
  auto* h = off->AddComponent<CoHost>();
  off->SetActive(false);
  EXPECT_EQ(h->StartCoroutine(h->Ticker("x")), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Off"));
}

TEST_F(Coroutines, AFailureInsideARoutineIsLoggedAndOthersGoOn) {
  engine::LogCapture log;
  engine::Runtime::Step();
  host->StartCoroutine(host->CallsThrowing());
  host->StartCoroutine(host->Ticker("t"));
  engine::Runtime::RunFrames(3);
  EXPECT_TRUE(log.Contains(engine::LogType::Exception, "boom in routine"));
  EXPECT_TRUE(log.Contains(engine::LogType::Exception, "CoHost"));
  EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"before@1", "t@1", "t@2", "t@3", "t@4"}));
}

TEST_F(Coroutines, FixedUpdateAndEndOfFrameWaits) {
  int fixed = 0, eof = 0;
  auto onFixed = [](int* n) -> engine::Coroutine {
    for (;;) {
      co_await engine::WaitForFixedUpdate();
      ++*n;
    }
  };
  auto onEnd = [](int* n) -> engine::Coroutine {
    for (;;) {
      co_await engine::WaitForEndOfFrame();
      ++*n;
    }
  };
  host->StartCoroutine(onFixed(&fixed));
  host->StartCoroutine(onEnd(&eof));
  engine::Runtime::RunSeconds(1.0);  // 60 frames, 50 fixed steps of 0.02 s
  EXPECT_EQ(eof, 60);
  EXPECT_NEAR(fixed, 50, 1);
}

TEST_F(Coroutines, RoutinesStartedFromRoutinesAndConditionsKeepTheirHandles) {
  engine::Runtime::Step();
  std::vector<engine::Coroutine*> children;
  int childSteps = 0;
  auto child = [](int* steps) -> engine::Coroutine {
    for (;;) {
      ++*steps;
      co_await engine::NextFrame();
    }
  };
  // Many starts from inside a running routine (the list of routines grows
  // under it), then one more from inside a wait condition.
  auto parent = [&](CoHost* h) -> engine::Coroutine {
    co_await engine::NextFrame();
    for (int i = 0; i < 100; ++i) children.push_back(h->StartCoroutine(child(&childSteps)));
    h->Mark("spawned");
    co_await engine::WaitUntil([&, h] {
      children.push_back(h->StartCoroutine(child(&childSteps)));
      return true;
    });
    h->Mark("after-condition");
  };
  host->StartCoroutine(parent(host));
  engine::Runtime::RunFrames(2);
  ASSERT_EQ(children.size(), 101u);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"spawned@2", "after-condition@3"}));
  EXPECT_EQ(childSteps, 100 + 100 + 1);  // each started child ran at once, the first 100 again in frame 3
  for (size_t i = 0; i < children.size(); i += 2) host->StopCoroutine(children[i]);
  childSteps = 0;
  engine::Runtime::RunFrames(2);
  EXPECT_EQ(childSteps, 2 * 50);  // the odd ones go on
}

TEST_F(Coroutines, WaitsChangingKindOrStartedLateInTheFrameStillRun) {
  auto mixed = [](CoHost* h) -> engine::Coroutine {
    for (int i = 0; i < 3; ++i) {
      co_await engine::NextFrame();
      h->Mark("frame");
      co_await engine::WaitForEndOfFrame();
      h->Mark("eof");
      co_await engine::WaitForFixedUpdate();
      h->Mark("fixed");
    }
  };
  auto lateEof = [](CoHost* h) -> engine::Coroutine {
    co_await engine::WaitForEndOfFrame();
    h->Mark("late-eof");
  };
  host->StartCoroutine(mixed(host));
  host->onLate = [&](CoHost& h) {
    if (engine::Time::frameCount() == 2) h.StartCoroutine(lateEof(&h));
  };
  engine::Runtime::RunFrames(8);
  // Fixed steps fall in frames 2 to 6 (1/60 s frames, 0.02 s steps); one
  // step per frame at most, so a routine resumed in a fixed step waits for
  // the next frame's Update.
  EXPECT_EQ(host->trace, (std::vector<std::string>{"frame@1", "eof@1", "fixed@2", "late-eof@2", "frame@3", "eof@3",
                                                   "fixed@4", "frame@5", "eof@5", "fixed@6"}));
}

}  // namespace

namespace {
// Starts a routine from its own OnDestroy (the component is removed from a
// live object), and waits on conditions that hold shared state.
class CoDying : public engine::Behaviour {
  KELVOR_TYPE(CoDying, engine::Behaviour)

 public:
  int* steps = nullptr;
  engine::Coroutine Tick() {
    for (;;) {
      ++*steps;
      co_await engine::NextFrame();
    }
  }
  engine::Coroutine HoldShared(std::shared_ptr<int> shared) {
    // The condition lives in a named variable: it holds a shared pointer.
    std::function<bool()> never = [shared] { return *shared < 0; };
    co_await engine::WaitUntil(never);
  }
  engine::Coroutine HoldPointer(int* value) { co_await engine::WaitUntil([value] { return *value < 0; }, 100.0f); }
  void OnDestroy() override {
    if (steps) StartCoroutine(Tick());
  }
};
KELVOR_REGISTER(CoDying) {}
}  // namespace

TEST_F(Coroutines, ARoutineStartedInOnDestroyNeverOutlivesItsOwner) {
  int steps = 0;
  auto* go = engine::GameObject::Create("G");
  auto* c = go->AddComponent<CoDying>();
  c->steps = &steps;
  engine::Runtime::Step();
  engine::Object::DestroyImmediate(c);  // the component only: the object stays active
  EXPECT_EQ(steps, 1);                  // its first step ran inside OnDestroy
  engine::Runtime::RunFrames(3);
  EXPECT_EQ(steps, 1);
}

TEST_F(Coroutines, RoutinesDestroyedWhileWaitingOnConditionsFreeThemOnce) {
  auto shared = std::make_shared<int>(1);
  int value = 1;
  auto* go = engine::GameObject::Create("G");
  auto* c = go->AddComponent<CoDying>();
  c->StartCoroutine(c->HoldShared(shared));
  c->StartCoroutine(c->HoldPointer(&value));
  engine::Runtime::RunFrames(2);
  EXPECT_GT(shared.use_count(), 1);  // held by the routine and its waiting condition
  engine::Object::Destroy(go);
  engine::Runtime::RunFrames(2);
  EXPECT_EQ(shared.use_count(), 1);  // freed with the routine, exactly once
}
