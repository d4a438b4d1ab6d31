// The physics step's cost against the size of the static world: the same 36
// dynamic bodies (car-sized boxes driving along the streets, each probing the
// road below it once a step as the game's vehicles do) in the game's city
// (assets/scenes/scene1.json, a 6x6 grid) and in a 16x16 city made by the
// world generator (its largest), about seven times the static colliders.
// Each repetition builds a city, then times batches of 50 steps
// (Physics::Simulate of 0.02 s and the probes), the bodies put back at their
// start before each batch. After the runs the program prints the median step
// of each city and their ratio (target: the big city at most 1.2 times the
// normal one).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "tools/worldgen/CityGenerator.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBatches = 20;
constexpr int kSteps = 50;
constexpr float kDt = 0.02f;
constexpr double kTarget = 1.2;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "physics_city_bench: %s failed\n", what);
    std::abort();
  }
}

// An asset folder that is the game's own but for its scenes: the game's city
// and the generated big one.
struct CityAssets {
  benchsupport::BenchDir dir{"kelvor-city-bench"};
  fs::path root;
  CityAssets() {
    const fs::path real = KELVOR_ASSET_DIR;
    root = dir.path / "assets";
    fs::create_directories(root / "scenes");
    for (const auto& e : fs::directory_iterator(real)) {
      const std::string name = e.path().filename().string();
      if (name == "sprites") {
        fs::create_directories(root / name);
        // The generator writes the city's map pictures here: a folder of
        // links, so that its writes replace links, never the game's files.
        for (const auto& f : fs::recursive_directory_iterator(e.path())) {
          const fs::path to = root / name / fs::relative(f.path(), e.path());
          if (f.is_directory())
            fs::create_directories(to);
          else
            fs::create_symlink(f.path(), to);
        }
      } else if (name != "scenes" && name != "build.json") {
        fs::create_directory_symlink(e.path(), root / name);
      }
    }
    fs::create_symlink(real / "scenes/scene1.json", root / "scenes/scene1.json");
    std::ifstream in(real / "world/city.json");
    nlohmann::json d = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
    d["scene"] = "city16";
    d["grid"]["columns"] = 16;
    d["grid"]["rows"] = 16;
    // The fence around the bigger grid, as far out as around the game's.
    const double half = d["fence"]["halfSize"].get<double>();
    d["fence"]["halfSize"] = half + 10 * d["grid"]["spacing"].get<double>() / 2;
    std::ofstream(dir.path / "city16.json") << d.dump(1);
    std::vector<std::string> errors;
    Check(CityGenerator::Generate((dir.path / "city16.json").string(), root, errors), "generating the 16x16 city");
    std::ofstream(root / "build.json") << R"({"scenes": ["scene1", "city16"]})";
  }
};
CityAssets& Assets() {
  static CityAssets a;
  return a;
}

struct Body {
  engine::Rigidbody* rb;
  glm::vec3 start, velocity;
};

// Car-sized boxes on the crossings that both cities have (x and z of +-60,
// +-180, +-300), driving along the street.
std::vector<Body> AddBodies() {
  std::vector<Body> bodies;
  const float at[] = {-300, -180, -60, 60, 180, 300};
  int n = 0;
  for (float x : at)
    for (float z : at) {
      auto* g = engine::GameObject::Create("BenchCar");
      const glm::vec3 p(x, 1.0f, z);
      g->transform()->position(p);
      g->AddComponent<engine::BoxCollider>()->size({2.0f, 1.5f, 4.5f});
      auto* rb = g->AddComponent<engine::Rigidbody>();
      rb->mass(1200.0f);
      const glm::vec3 v = (n++ % 2 ? 1.0f : -1.0f) * glm::vec3(0.0f, 0.0f, 8.0f);
      bodies.push_back({rb, p, v});
    }
  return bodies;
}

void Reset(std::vector<Body>& bodies) {
  for (Body& b : bodies) {
    b.rb->transform()->SetPositionAndRotation(b.start, glm::quat(1, 0, 0, 0));
    b.rb->velocity(b.velocity);
    b.rb->angularVelocity(glm::vec3(0.0f));
  }
  engine::Physics::SyncTransforms();
}

void RunSteps(std::vector<Body>& bodies) {
  for (int s = 0; s < kSteps; ++s) {
    engine::Physics::Simulate(kDt);
    for (Body& b : bodies) {
      engine::RaycastHit hit;
      benchmark::DoNotOptimize(
          engine::Physics::Raycast(b.rb->transform()->position(), glm::vec3(0, -1, 0), hit, 3.0f));
    }
  }
}

std::map<std::string, std::vector<double>>& StepTimes() {
  static std::map<std::string, std::vector<double>> t;
  return t;
}
std::map<std::string, int>& StaticCounts() {
  static std::map<std::string, int> c;
  return c;
}

void BM_CityStep(benchmark::State& state, const char* scene) {
  const fs::path& root = Assets().root;
  engine::RuntimeOptions o;
  o.assetRoot = root;
  o.seed = 1;
  engine::Runtime::Init(std::move(o));
  engine::SceneManager::LoadScene(scene);
  engine::Runtime::RunFrames(3);  // the scene starts: meshes and colliders are made
  Check(engine::SceneManager::GetActiveScene()->name() == scene, "loading the city");
  int statics = 0;
  for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>())
    if (!c->attachedRigidbody()) ++statics;
  StaticCounts()[scene] = statics;
  std::vector<Body> bodies = AddBodies();
  for (auto _ : state) {
    for (int batch = 0; batch < kBatches; ++batch) {
      state.PauseTiming();
      Reset(bodies);
      state.ResumeTiming();
      const auto t0 = std::chrono::steady_clock::now();
      RunSteps(bodies);
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      StepTimes()[scene].push_back(s / kSteps);
    }
  }
  state.counters["static_colliders"] = statics;
  engine::Runtime::Shutdown();
}
BENCHMARK_CAPTURE(BM_CityStep, city6x6, "scene1")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK_CAPTURE(BM_CityStep, city16x16, "city16")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::SetConsole(false);
  std::vector<char*> args;
  benchsupport::InterleaveByDefault(argc, argv, args);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  const double normal = Median(StepTimes()["scene1"]), big = Median(StepTimes()["city16"]);
  if (normal > 0 && big > 0) {
    const double ratio = big / normal;
    std::printf(
        "\nper step (median of batches): 6x6 city %.1f us (%d static colliders), 16x16 city %.1f us (%d static "
        "colliders), ratio %.2f (target <= %.1f): %s\n",
        normal * 1e6, StaticCounts()["scene1"], big * 1e6, StaticCounts()["city16"], ratio, kTarget,
        ratio <= kTarget ? "met" : "NOT MET");
  }
  benchmark::Shutdown();
  return 0;
}
