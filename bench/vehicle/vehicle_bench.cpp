// The 12 t truck of the driving tests on a flat ground, 10,000 physics steps
// of 0.02 s with the same inputs (full throttle, steering that wavers
// on circles, a brake every 40 s):
//   BM_Controller  the engine layer: VehicleController::Drive, then
//                  engine::Physics::Simulate (transform sync, wheel rays,
//                  the step, write-back, contact tracking);
//   BM_Direct      a plain Bullet world with the same bodies and a
//                  btRaycastVehicle stepped directly (stepSimulation only);
//   BM_Ratio       both alternately in each iteration, so machine load hits
//                  both alike; reports controller_ms, direct_ms and ratio
//                  (controller / direct, target <= 1.2).
#include <benchmark/benchmark.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/vehicle/TruckRig.h"

namespace {

constexpr int kSteps = 10000;
constexpr float kDt = 0.02f;
// BM_Ratio overwrites both after each pair of runs and reports them as counters, so the figures
// describe the last iteration only. 0 is upright and 90 is lying on a side; a truck that tips over
// has different wheel contacts, and its time no longer compares with the other's.
double lastDirectTilt = 0, lastEngineTilt = 0;  // degrees at the end of the last run

struct Inputs {
  float throttle, steer, brake;
};
Inputs At(int step) {
  const float t = step * kDt;
  const bool braking = std::fmod(t, 40.0f) > 36.0f;
  // Steady circles (about 90 m across at speed), so that the truck stays on
  // the ground plane.
  return {braking ? 0.0f : 1.0f, 0.5f + 0.2f * std::sin(t * 0.3f), braking ? 1.0f : 0.0f};
}

// ---- the engine layer
engine::VehicleController* BuildEngine() {
  // Starts the global runtime, so the caller has to call Runtime::Shutdown before the next
  // BuildEngine. The returned controller is used only up to that shutdown.
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  engine::Runtime::Init(std::move(o));
  truckrig::Ground();
  auto* truck = truckrig::Truck();
  auto* vc = truck->GetComponent<engine::VehicleController>();
  engine::Runtime::Step();  // Awake and Start; the steps below call no FixedUpdate
  return vc;
}
void RunEngine(engine::VehicleController* vc) {
  for (int s = 0; s < kSteps; ++s) {
    Inputs in = At(s);
    // Drive comes before Simulate, so the inputs of step s act in step s, as they do in
    // Direct::Run.
    vc->Drive(in.throttle, in.steer, in.brake, kDt);
    engine::Physics::Simulate(kDt);
  }
}

// ---- plain Bullet
struct Direct {
  // Member order matters. The world keeps pointers to the configuration, dispatcher, broadphase
  // and solver, so they are declared first and outlive it. The bodies and the vehicle are declared
  // after the world and are destroyed before it, which is why the destructor takes them out of it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bullet boxes take half extents: this is 3000 x 1 x 3000 m, and with its centre at y = -0.5 its
  // top lies at y = 0.
  btBoxShape groundShape{btVector3(1500, 0.5f, 1500)};
  std::unique_ptr<btRigidBody> ground;
  btBoxShape bodyShape{btVector3(1.2f, 0.9f, 3.5f)};
  btCompoundShape chassisShape;
  std::unique_ptr<btRigidBody> chassis;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;

  Direct() {
    // Mass 0 makes the body static.
    ground = std::make_unique<btRigidBody>(0.0f, nullptr, &groundShape);
    ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(ground.get());
    // Bullet takes a body's origin as its centre of mass, so shape and wheel positions given from
    // the truck's origin are shifted by com. The box centre at 1.5 becomes 0.6, and a wheel mount
    // at 0.75 becomes -0.15. Leaving out one of the shifts would move that part against the rest.
    const btVector3 com(0, 0.9f, 0);
    chassisShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.5f, 0) - com), &bodyShape);
    btVector3 inertia;
    chassisShape.calculateLocalInertia(12000.0f, inertia);
    chassis = std::make_unique<btRigidBody>(12000.0f, nullptr, &chassisShape, inertia);
    // The truck's origin starts 0.2 m above the ground, which puts the body's origin at y = 1.1.
    chassis->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.2f, 0) + com));
    chassis->setDamping(0.0f, 0.05f);
    // Keeps Bullet from putting the body to sleep, which would end the work being measured.
    chassis->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(chassis.get());
    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), raycaster.get());
    // Axis indices for right, up and forward: x, y and z.
    vehicle->setCoordinateSystem(0, 1, 2);
    // As an action of the world the vehicle is updated inside stepSimulation, so Run makes no
    // update call of its own.
    world.addAction(vehicle.get());
    // The front axle has to come first: Run takes wheels 0 and 1 as the steered ones and 2 to 5 as
    // the driven ones.
    const float zs[3] = {2.6f, -1.3f, -2.6f};
    for (float z : zs)
      for (float x : {-1.05f, 1.05f}) {
        btWheelInfo& w = vehicle->addWheel(btVector3(x, 0.75f, z) - com, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f,
                                           0.5f, tuning, z > 0);
        // Bullet multiplies the suspension force by the chassis mass, so stiffness and damping are
        // divided by the 12000 kg here: 200000 becomes about 16.7 and 20000 about 1.67.
        w.m_suspensionStiffness = 200000.0f / 12000.0f;
        w.m_wheelsDampingCompression = w.m_wheelsDampingRelaxation = 20000.0f / 12000.0f;
        // In centimetres: 30 equals the rest length of 0.3 m passed to addWheel.
        w.m_maxSuspensionTravelCm = 30.0f;
        w.m_maxSuspensionForce = 1e12f;
        w.m_rollInfluence = 0.3f;
        w.m_frictionSlip = 1.0f;
      }
  }
  ~Direct() {
    world.removeAction(vehicle.get());
    world.removeRigidBody(chassis.get());
    world.removeRigidBody(ground.get());
  }
  void Run() {
    for (int s = 0; s < kSteps; ++s) {
      Inputs in = At(s);
      for (int i = 0; i < vehicle->getNumWheels(); ++i) {
        const bool front = i < 2;
        vehicle->setSteeringValue(front ? in.steer * 0.1f : 0.0f, i);
        // Full throttle gives 17000 / 4 / 0.5 = 8500 N on each of the four rear wheels; 0.5 is
        // also the wheel radius.
        vehicle->applyEngineForce(front ? 0.0f : in.throttle * 17000.0f / 4.0f / 0.5f, i);
        // Bullet takes the brake as an impulse per step, not a force, hence the factor kDt: 9000 /
        // 0.5 * 0.02 = 360 per wheel at full brake. A change of step length has to reach this line
        // too.
        vehicle->setBrake(in.brake * 9000.0f / 0.5f * kDt, i);
      }
      // With 0 substeps Bullet advances once by exactly kDt, without gathering time or
      // interpolating, so one call is one physics step.
      world.stepSimulation(kDt, 0, kDt);
    }
  }
};

void BM_Controller(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto* vc = BuildEngine();
    state.ResumeTiming();
    RunEngine(vc);
    state.PauseTiming();
    engine::Runtime::Shutdown();
    state.ResumeTiming();
  }
}

void BM_Direct(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<Direct>();
    state.ResumeTiming();
    d->Run();
  }
}

void BM_Ratio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double engineS = 0, directS = 0;
  for (auto _ : state) {
    // Each side is built outside its own pair of time stamps, and the engine is shut down before
    // the plain world is made, so the two don't exist side by side.
    auto* vc = BuildEngine();
    auto t0 = Clock::now();
    RunEngine(vc);
    auto t1 = Clock::now();
    // The y part of the up vector is the cosine of the tilt. Rounding can push it just past 1,
    // where acos gives NaN, hence the clamp.
    lastEngineTilt = glm::degrees(std::acos(std::clamp(vc->transform()->up().y, -1.0f, 1.0f)));
    engine::Runtime::Shutdown();
    auto d = std::make_unique<Direct>();
    auto t2 = Clock::now();
    d->Run();
    auto t3 = Clock::now();
    // Column 1 of the basis is the chassis's own y axis in world space, the counterpart of up()
    // above.
    lastDirectTilt = glm::degrees(std::acos(std::clamp(
        static_cast<float>(d->chassis->getWorldTransform().getBasis().getColumn(1).y()), -1.0f, 1.0f)));
    const double e = std::chrono::duration<double>(t1 - t0).count();
    engineS += e;
    directS += std::chrono::duration<double>(t3 - t2).count();
    // The time shown for this benchmark is the engine half alone; the plain half appears only in
    // the counters.
    state.SetIterationTime(e);
  }
  // Means per iteration. Over 5 iterations, 6 s against 5 s give 1200 ms, 1000 ms and a ratio of
  // 1.2; the ratio is taken from the sums, so a long iteration weighs more.
  state.counters["controller_ms"] = engineS * 1000.0 / state.iterations();
  state.counters["direct_ms"] = directS * 1000.0 / state.iterations();
  state.counters["ratio"] = directS > 0 ? engineS / directS : 0.0;
  state.counters["direct_tilt"] = lastDirectTilt;
  state.counters["engine_tilt"] = lastEngineTilt;
}

}  // namespace

// UseManualTime belongs with SetIterationTime in BM_Ratio; without it the benchmark would report
// the building and both runs as its time.
BENCHMARK(BM_Ratio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Controller)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Direct)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) { return benchsupport::RunAll(argc, argv); }
