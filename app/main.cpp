// kelvor: starts the game from scene 0 of assets/build.json.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/StartupHooks.h"
#include "promotion/ServerConnector.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

void Usage() {
  std::cout << "Usage: kelvor [options]\n"
               "  --headless        no window: virtual 1920x1080 screen, fixed-step clock\n"
               "  --frames N        stop after N frames\n"
               "  --seconds S       stop after S seconds of game time\n"
               "  --script FILE     timed input (taps, keys, axes, tilt)\n"
               "  --data-dir DIR    where the settings and saved files live\n"
               "                    (default $XDG_DATA_HOME/kelvor or ~/.local/share/kelvor)\n"
               "  --assets DIR      the asset folder (default: the one the game was built with)\n"
               "  --seed N          seed of the random source\n"
               "  --promotion-config FILE   promotion server settings (default <data folder>/vantor_server.json)\n"
               "  --promotion-set NAME=VALUE  one promotion server setting (host, port, appKey, appSecretId, ...)\n"
               "  --log FILE        also write the log to FILE\n"
               "  --help            this text\n"
               "Headless without --frames, --seconds or --script the game stops after 60 s of game time.\n";
}

std::filesystem::path DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "kelvor";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/kelvor";
  return std::filesystem::current_path() / "kelvor-data";
}

bool NeedValue(int i, int argc, const char* flag) {
  if (i + 1 >= argc) {
    std::cerr << "kelvor: " << flag << " needs a value\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  long frames = -1;
  double seconds = -1;
  std::string script, logFile, assets, promotionConfig;
  std::vector<std::pair<std::string, std::string>> promotionSettings;
  std::filesystem::path dataDir;
  uint64_t seed = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--frames") {
      if (!NeedValue(i, argc, "--frames")) return 2;
      auto v = engine::ParseInt64(argv[++i]);
      if (!v || *v < 0) {
        std::cerr << "kelvor: --frames needs a whole number\n";
        return 2;
      }
      frames = static_cast<long>(*v);
    } else if (a == "--seconds") {
      if (!NeedValue(i, argc, "--seconds")) return 2;
      auto v = engine::ParseDouble(argv[++i]);
      if (!v || *v < 0) {
        std::cerr << "kelvor: --seconds needs a number\n";
        return 2;
      }
      seconds = *v;
    } else if (a == "--script") {
      if (!NeedValue(i, argc, "--script")) return 2;
      script = argv[++i];
    } else if (a == "--data-dir") {
      if (!NeedValue(i, argc, "--data-dir")) return 2;
      dataDir = argv[++i];
    } else if (a == "--assets") {
      if (!NeedValue(i, argc, "--assets")) return 2;
      assets = argv[++i];
    } else if (a == "--seed") {
      if (!NeedValue(i, argc, "--seed")) return 2;
      auto v = engine::ParseInt64(argv[++i]);
      if (!v) {
        std::cerr << "kelvor: --seed needs a whole number\n";
        return 2;
      }
      seed = static_cast<uint64_t>(*v);
    } else if (a == "--promotion-config") {
      if (!NeedValue(i, argc, "--promotion-config")) return 2;
      promotionConfig = argv[++i];
    } else if (a == "--promotion-set") {
      if (!NeedValue(i, argc, "--promotion-set")) return 2;
      std::string kv = argv[++i];
      size_t eq = kv.find('=');
      if (eq == std::string::npos || eq == 0) {
        std::cerr << "kelvor: --promotion-set needs NAME=VALUE\n";
        return 2;
      }
      promotionSettings.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
    } else if (a == "--log") {
      if (!NeedValue(i, argc, "--log")) return 2;
      logFile = argv[++i];
    } else {
      std::cerr << "kelvor: unknown option " << a << " (see --help)\n";
      return 2;
    }
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!(display && *display) && !(wayland && *wayland)) headless = true;
  if (dataDir.empty()) dataDir = DefaultDataDir();
  if (!logFile.empty() && !engine::Debug::SetLogFile(logFile)) {
    std::cerr << "kelvor: cannot write the log file " << logFile << "\n";
    return 2;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::RuntimeOptions opt;
  opt.headless = headless;
  opt.dataDir = dataDir;
  opt.seed = seed;
  if (!assets.empty()) opt.assetRoot = assets;
  engine::Runtime::Init(std::move(opt));
  std::cout << "Data folder: " << dataDir.string() << std::endl;
  if (!headless) std::cout << "No window front end yet: running headless on the real clock." << std::endl;

  engine::SceneManager::AddActiveSceneChanged([](engine::Scene*, engine::Scene* next) {
    if (next) std::cout << "Active scene: " << next->name() << " (build index " << next->buildIndex() << ")" << std::endl;
  });
  // Promotion server settings: the file, then single values from the command line
  // (the values are secrets: never echoed).
  VantorSystem::ServerConnector::LoadServerSettings(promotionConfig);
  for (auto& [name, value] : promotionSettings)
    if (!VantorSystem::ServerConnector::OverrideServerSetting(name, value)) {
      std::cerr << "kelvor: unknown or malformed promotion setting " << name << "\n";
      return 2;
    }
  engine::RunStartupHooks();
  if (!script.empty() && !engine::RunScriptHook(script)) return 2;

  if (engine::SceneManager::sceneCountInBuildSettings() == 0) {
    engine::Debug::LogError("build.json lists no scenes: nothing to run");
    engine::Runtime::Shutdown();
    return 1;
  }
  engine::SceneManager::LoadScene(0);

  // Headless with no stop condition: 60 s of game time, so a run always ends.
  if (headless && frames < 0 && seconds < 0 && script.empty()) seconds = 60.0;
  // A script alone runs until its last event, then one more second.
  const bool untilScriptEnds = !script.empty() && frames < 0 && seconds < 0;
  double scriptDoneAt = -1;
  long frame = 0;
  while (!g_stop && !engine::Application::quitRequested()) {
    if (frames >= 0 && frame >= frames) break;
    if (seconds >= 0 && engine::Time::unscaledTimeAsDouble() >= seconds) break;
    if (untilScriptEnds && engine::InputScript::pendingCount() == 0) {
      if (scriptDoneAt < 0) scriptDoneAt = engine::Time::unscaledTimeAsDouble();
      if (engine::Time::unscaledTimeAsDouble() - scriptDoneAt >= 1.0) break;
    }
    engine::Runtime::Step();
    ++frame;
  }
  engine::Runtime::SendApplicationQuit();
  engine::Runtime::Shutdown();
  std::cout << "Stopped after " << frame << " frames." << std::endl;
  return 0;
}
