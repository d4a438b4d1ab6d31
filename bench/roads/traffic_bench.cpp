// NPC traffic on the generated city, one headless frame at a time (the whole
// runtime step: physics, updates, tweens), reported as a ratio within one run:
// - 30 NPC cars of the shipped templates driving the lanes on their own
//   (NpcCar: steering, the ground and obstacle rays, the lane ends);
// - the same 30 cars moved along precomputed polylines (their lanes' chains of
//   control points, taken in advance), their driving switched off.
// Counters: microseconds per frame of each ("npc_us", "polyline_us"), their
// ratio ("ratio", target at most 1.5) and the cars alive at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "roads/EasyTrafficSystem.h"
#include "roads/NpcCar.h"

namespace {

constexpr int kCars = 30;
constexpr int kFrames = 600;

struct City {
  std::vector<CreatCarTrigger*> points;
  City() {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.headless = true;
    o.seed = 1;
    engine::Runtime::Init(std::move(o));
    engine::SceneManager::LoadScene("scene1", engine::LoadSceneMode::Additive);
    engine::Runtime::Step();
    // No spawning of its own: the benchmark places the cars.
    if (auto* s = engine::FindObjectOfType<EasyTrafficSystem>()) s->enabled(false);
    points = engine::FindObjectsOfType<CreatCarTrigger>(true);
  }
  ~City() { engine::Runtime::Shutdown(); }

  // 30 cars spread over the city, each at a spawn point heading for its target.
  std::vector<engine::GameObject*> Cars() {
    std::vector<engine::GameObject*> cars;
    const char* templates[] = {"Npc/NpcCar1", "Npc/NpcCar2", "Npc/NpcCar3", "Npc/NpcCar4", "Npc/NpcCar5"};
    for (int i = 0; i < kCars && !points.empty(); ++i) {
      CreatCarTrigger* p = points[static_cast<size_t>(i) * points.size() / kCars];
      engine::GameObject* t = engine::Resources::LoadTemplate(templates[i % 5]);
      engine::Transform* at = p->transform();
      auto* car = engine::Instantiate(t, at->position(), engine::Quat::LookRotation(at->forward()));
      car->GetComponent<NpcCar>()->target = p->target;
      cars.push_back(car);
    }
    return cars;
  }
};

// The way a car would drive from its target on: the chain of control points
// through random continuations, about 1.5 km.
std::vector<glm::vec3> Polyline(engine::SplineControlPoint* from) {
  std::vector<glm::vec3> out;
  float length = 0.0f;
  for (engine::SplineControlPoint* cp = from; cp && length < 1500.0f; cp = NpcCar::NextTarget(cp)) {
    if (!out.empty()) length += glm::length(cp->position() - out.back());
    out.push_back(cp->position());
  }
  return out;
}

double FrameMicros(const std::function<void()>& frame) {
  auto t0 = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) frame();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / kFrames;
}

void BM_Traffic30Cars_NpcAgainstPolylines(benchmark::State& state) {
  double npc = 0.0, poly = 0.0;
  int alive = 0;
  for (auto _ : state) {
    {
      City c;
      auto cars = c.Cars();
      npc += FrameMicros([] { engine::Runtime::Step(); });
      alive = 0;
      for (auto* npcCar : engine::FindObjectsOfType<NpcCar>()) alive += npcCar->enabled() ? 1 : 0;
    }
    {
      City c;
      auto cars = c.Cars();
      struct Mover {
        engine::Transform* t;
        std::vector<glm::vec3> line;
        size_t leg = 0;
        float along = 0.0f;
      };
      std::vector<Mover> movers;
      for (auto* car : cars) {
        auto* n = car->GetComponent<NpcCar>();
        n->enabled(false);
        movers.push_back({car->transform(), Polyline(n->target.get())});
      }
      poly += FrameMicros([&movers] {
        const float step = 5.0f / 60.0f;
        for (Mover& m : movers) {
          if (m.line.size() < 2) continue;
          m.along += step;
          float len = glm::length(m.line[m.leg + 1] - m.line[m.leg]);
          while (m.along > len && m.leg + 2 < m.line.size()) {
            m.along -= len;
            ++m.leg;
            len = glm::length(m.line[m.leg + 1] - m.line[m.leg]);
          }
          glm::vec3 a = m.line[m.leg], b = m.line[m.leg + 1];
          m.t->position(a + (b - a) * (len > 0.0f ? std::min(m.along / len, 1.0f) : 0.0f));
          if (len > 0.0f) m.t->forward(b - a);
        }
        engine::Runtime::Step();
      });
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["npc_us"] = npc / n;
  state.counters["polyline_us"] = poly / n;
  state.counters["ratio"] = poly > 0.0 ? npc / poly : 0.0;
  state.counters["cars_alive"] = alive;
}
BENCHMARK(BM_Traffic30Cars_NpcAgainstPolylines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
