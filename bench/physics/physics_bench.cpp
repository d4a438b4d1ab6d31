// 200 dynamic boxes dropped on a ground plane among 50 trigger zones, 1,000
// steps of 0.02 s per iteration, each iteration from a fresh scene:
//   BM_EngineLayer      through engine::Physics::Simulate: transform sync, the
//                       step, write-back, contact tracking and the trigger
//                       callbacks (a counting behaviour on every zone);
//   BM_SameWorldDirect  the same scene's Bullet world stepped directly
//                       (stepSimulation only), the baseline for the ratio;
//   BM_PlainBullet      an equivalent world built by hand with plain Bullet
//                       (box shapes, no-response trigger objects), for scale;
//   BM_Ratio            the first two alternately in each iteration, so that
//                       machine load hits both alike; reports engine_ms,
//                       direct_ms and ratio (engine / direct, target <= 1.1).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"

namespace {

constexpr int kBoxes = 200;
constexpr int kZones = 50;
constexpr int kSteps = 1000;
constexpr float kDt = 0.02f;

// Lays the boxes out in 20 columns and 10 rows, 2 units apart, at heights 1, 2.5 and 4. Box 47 has
// column 7, row 2 and height step 2, so it starts at (-5, 4, -5). The integer division in the last
// term is what selects the row.
glm::vec3 BoxStart(int i) { return {(i % 20) * 2.0f - 19.0f, 1.0f + (i % 3) * 1.5f, (i / 20) * 2.0f - 9.0f}; }
// Small sideways speeds from -2 to 2 in x and -3 to 3 in z. They depend on the index alone, so
// each build of the scene starts identically.
glm::vec3 BoxVelocity(int i) { return {(i % 5) - 2.0f, 0.0f, (i % 7) - 3.0f}; }
// A grid of 10 by 5 zones, 4 units apart: zone 23 is centred at (-6, 1, 0). Being 2 high and
// centred at height 1, a zone reaches from the ground up to 2.
glm::vec3 ZoneCenter(int i) { return {(i % 10) * 4.0f - 18.0f, 1.0f, (i / 10) * 4.0f - 8.0f}; }

class ZoneCounter : public engine::Behaviour {
 public:
  int enters = 0, stays = 0, exits = 0;
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
  void OnTriggerStay(engine::Collider&) override { ++stays; }
  void OnTriggerExit(engine::Collider&) override { ++exits; }
};

// Starts the runtime afresh and fills it with the ground, zones and boxes. The caller must call
// Runtime::Shutdown before building again. The counters belong to their game objects, so the
// pointers must not be used after that shutdown.
void BuildEngineScene(std::vector<ZoneCounter*>& counters) {
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  engine::Runtime::Init(std::move(o));
  auto* ground = engine::GameObject::Create("Ground");
  // The ground is 1 thick and centred at -0.5, which puts its upper face at height 0.
  ground->transform()->position({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->size({100, 1, 100});
  // Drops the pointers of the previous iteration, whose objects went with that runtime.
  counters.clear();
  for (int i = 0; i < kZones; ++i) {
    auto* z = engine::GameObject::Create("Zone");
    z->transform()->position(ZoneCenter(i));
    auto* c = z->AddComponent<engine::BoxCollider>();
    c->size({2.5f, 2.0f, 2.5f});
    c->isTrigger(true);
    counters.push_back(z->AddComponent<ZoneCounter>());
  }
  for (int i = 0; i < kBoxes; ++i) {
    auto* b = engine::GameObject::Create("Box");
    b->transform()->position(BoxStart(i));
    b->AddComponent<engine::BoxCollider>();
    b->AddComponent<engine::Rigidbody>()->velocity(BoxVelocity(i));
  }
  engine::Physics::SyncTransforms();  // builds the Bullet world before timing
}

void BM_EngineLayer(benchmark::State& state) {
  std::vector<ZoneCounter*> counters;
  long events = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BuildEngineScene(counters);
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) engine::Physics::Simulate(kDt);
    state.PauseTiming();
    // Has to come before Shutdown, while the zone components still exist.
    for (auto* c : counters) events += c->enters + c->stays + c->exits;
    engine::Runtime::Shutdown();
    state.ResumeTiming();
  }
  state.counters["trigger_calls_per_run"] = static_cast<double>(events) / state.iterations();
  // kIsRate divides the total number of steps by the measured time, giving steps per second.
  state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(kSteps) * state.iterations(),
                                                     benchmark::Counter::kIsRate);
}

void BM_SameWorldDirect(benchmark::State& state) {
  std::vector<ZoneCounter*> counters;
  for (auto _ : state) {
    state.PauseTiming();
    BuildEngineScene(counters);
    // Fetched again in each iteration because the scene is rebuilt. It relies on the
    // SyncTransforms call at the end of BuildEngineScene having created the world.
    btDiscreteDynamicsWorld* world = engine::Physics::internalWorld();
    state.ResumeTiming();
    // With zero substeps Bullet advances once by exactly the time given, without accumulating or
    // interpolating, so each call is one full 0.02 s step.
    for (int s = 0; s < kSteps; ++s) world->stepSimulation(kDt, 0, kDt);
    state.PauseTiming();
    engine::Runtime::Shutdown();
    state.ResumeTiming();
  }
  state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(kSteps) * state.iterations(),
                                                     benchmark::Counter::kIsRate);
}

// The world keeps pointers to the configuration, dispatcher, broadphase and solver, so these are
// declared before it and destroyed after it. The shapes come ahead of the objects that refer to
// them for the same reason.
struct PlainWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bullet's box shapes take half extents: 50, 0.5, 50 matches the engine scene's ground of 100 by
  // 1 by 100, and 1.25, 1, 1.25 matches its zones.
  btBoxShape groundShape{btVector3(50, 0.5f, 50)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape zoneShape{btVector3(1.25f, 1.0f, 1.25f)};
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  PlainWorld() {
    // Set explicitly, because Bullet's own default is -10.
    world.setGravity(btVector3(0, -9.81f, 0));
    auto ground = std::make_unique<btCollisionObject>();
    ground->setCollisionShape(&groundShape);
    ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    // Puts the ground in the static group and clears that group's bit from its mask, so the ground
    // and the zones are not paired with one another.
    world.addCollisionObject(ground.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Moving the unique_ptr leaves the object at the same address, so the raw pointer given to the
    // world stays valid.
    statics.push_back(std::move(ground));
    for (int i = 0; i < kZones; ++i) {
      auto z = std::make_unique<btCollisionObject>();
      z->setCollisionShape(&zoneShape);
      glm::vec3 c = ZoneCenter(i);
      z->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
      // The flag is added to the existing ones, so boxes overlap a zone without being pushed by
      // it.
      z->setCollisionFlags(z->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(z.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      statics.push_back(std::move(z));
    }
    btVector3 inertia;
    // Computed once, as all boxes share one shape and a mass of 1: each axis gets (1 + 1) / 12,
    // about 0.167. The mass here has to agree with the one passed for each body below.
    boxShape.calculateLocalInertia(1.0f, inertia);
    for (int i = 0; i < kBoxes; ++i) {
      glm::vec3 p = BoxStart(i), v = BoxVelocity(i);
      btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, &boxShape, inertia);
      ci.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
      auto b = std::make_unique<btRigidBody>(ci);
      b->setLinearVelocity(btVector3(v.x, v.y, v.z));
      world.addRigidBody(b.get());
      bodies.push_back(std::move(b));
    }
  }
  // Takes the objects out of the world before the vectors free them, so the world is never left
  // with dangling pointers.
  ~PlainWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& s : statics) world.removeCollisionObject(s.get());
  }
};

void BM_PlainBullet(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Kept on the heap so that building and destroying the world can both be placed in paused
    // time.
    auto w = std::make_unique<PlainWorld>();
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) w->world.stepSimulation(kDt, 0, kDt);
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(kSteps) * state.iterations(),
                                                     benchmark::Counter::kIsRate);
}

// Carry the averages from BM_Ratio to main. They stay 0 when that benchmark is filtered out, and
// main then prints no summary.
double g_engineMs = 0, g_directMs = 0;

void BM_Ratio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  std::vector<ZoneCounter*> counters;
  double engineS = 0, directS = 0;
  for (auto _ : state) {
    BuildEngineScene(counters);
    auto t0 = Clock::now();
    for (int s = 0; s < kSteps; ++s) engine::Physics::Simulate(kDt);
    auto t1 = Clock::now();
    // The first scene must be shut down before the second is built, since BuildEngineScene
    // initialises the runtime again. Both sides therefore start from the same initial state.
    engine::Runtime::Shutdown();
    BuildEngineScene(counters);
    btDiscreteDynamicsWorld* world = engine::Physics::internalWorld();
    auto t2 = Clock::now();
    for (int s = 0; s < kSteps; ++s) world->stepSimulation(kDt, 0, kDt);
    auto t3 = Clock::now();
    engine::Runtime::Shutdown();
    double e = std::chrono::duration<double>(t1 - t0).count();
    double d = std::chrono::duration<double>(t3 - t2).count();
    engineS += e;
    directS += d;
    // The reported time is the engine's share alone; the direct run appears in the counters.
    state.SetIterationTime(e);
  }
  state.counters["engine_ms"] = engineS * 1000.0 / state.iterations();
  state.counters["direct_ms"] = directS * 1000.0 / state.iterations();
  // A ratio of the totals, not a mean of per-iteration ratios: 1100 ms against 1000 ms gives 1.1,
  // which just meets the target. Zero is guarded against.
  state.counters["ratio"] = directS > 0 ? engineS / directS : 0.0;
  g_engineMs = engineS * 1000.0 / state.iterations();
  g_directMs = directS * 1000.0 / state.iterations();
}

}  // namespace

// Manual time is needed because the loop never pauses the timer while it builds and shuts down the
// two scenes.
BENCHMARK(BM_Ratio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_EngineLayer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SameWorldDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainBullet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  if (g_directMs > 0) {
    const double ratio = g_engineMs / g_directMs;
    std::printf("\nengine layer %.1f ms, the same world stepped directly %.1f ms per %d steps: ratio %.2f (target <= 1.1): %s\n",
                g_engineMs, g_directMs, kSteps, ratio, ratio <= 1.1 ? "met" : "NOT MET");
  }
  benchmark::Shutdown();
  return 0;
}
