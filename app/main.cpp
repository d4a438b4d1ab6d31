// kelvor: starts the game from scene 0 of assets/build.json.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Files.h"
#include "engine/audio/AudioOutput.h"
#include "engine/prefs/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/Graphics.h"
#include "engine/render/Preview.h"
#include "engine/render/Window.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/StartupHooks.h"
#include "engine/ui/Screen.h"
#include "core/SceneFlow/ChangeScene.h"
#include "promotion/ServerConnector.h"

namespace {

// The handler does no more than write this flag, the kind of access the standard allows there.
// shouldStop reads it between steps, so Ctrl+C or a termination request lets the current step
// finish and still goes through SendApplicationQuit and Shutdown.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

void Usage() {
  std::cout << "Usage: kelvor [options]\n"
               "  --headless        no window: virtual 1920x1080 screen, fixed-step clock, no drawing\n"
               "  --size WxH        window size in pixels (default 1280x720)\n"
               "  --fullscreen      start in fullscreen (F11 or Alt+Enter toggles it)\n"
               "  --overlay         show the developer overlay (F3) from the start (development builds)\n"
               "  --screenshot FILE write the last frame as a PNG (without a display: drawn offscreen)\n"
               "  --draw-last N     with --screenshot: play as headless does (fixed-step clock, no drawing,\n"
               "                    1920x1080 unless --size) and draw only the last N frames\n"
               "                    (with --script alone: at most its last second)\n"
               "  --scene NAME      start from this scene instead of scene 0\n"
               "  --show TEMPLATE   look at one template (e.g. Bus/car1) in an empty world\n"
               "  --camera X,Y,Z,TX,TY,TZ  a camera at X,Y,Z looking at TX,TY,TZ (and a sun) when the scene has none\n"
               "  --frames N        stop after N frames\n"
               "  --ads-fill F      share of ad loads that fill, 0..1 (0: every load fails)\n"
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
               "Headless without --frames, --seconds or --script the game stops after 60 s of game time.\n"
               "Without a display the game runs headless, unless --screenshot asks for a picture.\n";
}

// "1280x720" -> (1280, 720); false when malformed or out of 16..16384.
bool ParseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // Both halves are checked as 64-bit values before either output is written, so the casts to int
  // cannot overflow and a rejected text leaves the caller's width and height as they were.
  auto a = engine::ParseInt64(text.substr(0, x)), b = engine::ParseInt64(text.substr(x + 1));
  if (!a || !b || *a < 16 || *b < 16 || *a > 16384 || *b > 16384) return false;
  w = static_cast<int>(*a);
  h = static_cast<int>(*b);
  return true;
}

// Tests only that argv has an entry after i. The callers then read it with argv[++i], which also
// makes the option loop skip over the value.
bool NeedValue(int i, int argc, const char* flag) {
  if (i + 1 >= argc) {
    std::cerr << "kelvor: " << flag << " needs a value\n";
    return false;
  }
  return true;
}

}  // namespace

// Settles the options first, then how to draw, then opens the window, starts the runtime, installs
// the hooks, loads a scene and steps until shouldStop says so. The exit code is 2 for bad options,
// settings or scripts, 1 when there is nothing to run or a requested picture is missing, and 0
// otherwise.
int main(int argc, char** argv) {
  bool headless = false, fullscreen = false, overlay = false;
  long drawLast = 0;  // > 0: a headless run that draws only its last frames
  int width = 1280, height = 720;
  // Tells an explicit --size 1280x720 from the default of the same numbers, because --draw-last
  // replaces only the default.
  bool sizeGiven = false;
  std::string screenshot;
  // Negative means no limit, for frames as for seconds. Zero is a real limit: the loop then ends
  // before its first step.
  long frames = -1;
  double seconds = -1;
  std::string script, logFile, assets, promotionConfig, startScene, showTemplate;
  std::vector<float> lookCamera;
  std::vector<std::pair<std::string, std::string>> promotionSettings;
  std::filesystem::path dataDir;
  uint64_t seed = 0;
  // Options are handled from left to right: a second --frames replaces the first, --promotion-set
  // entries add up, and --help returns at once without looking at the rest.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--fullscreen") {
      fullscreen = true;
    } else if (a == "--overlay") {
      overlay = true;
    } else if (a == "--size") {
      if (!NeedValue(i, argc, "--size")) return 2;
      if (!ParseSize(argv[++i], width, height)) {
        std::cerr << "kelvor: --size needs WxH, e.g. 1280x720\n";
        return 2;
      }
      sizeGiven = true;
    } else if (a == "--screenshot") {
      if (!NeedValue(i, argc, "--screenshot")) return 2;
      screenshot = argv[++i];
    } else if (a == "--draw-last") {
      if (!NeedValue(i, argc, "--draw-last")) return 2;
      auto v = engine::ParseInt64(argv[++i]);
      // Zero is refused because drawLast == 0 is the state in which the option is off.
      if (!v || *v < 1) {
        std::cerr << "kelvor: --draw-last needs a whole number of frames, at least 1\n";
        return 2;
      }
      drawLast = static_cast<long>(*v);
    } else if (a == "--scene") {
      if (!NeedValue(i, argc, "--scene")) return 2;
      startScene = argv[++i];
    } else if (a == "--show") {
      if (!NeedValue(i, argc, "--show")) return 2;
      showTemplate = argv[++i];
    } else if (a == "--camera") {
      if (!NeedValue(i, argc, "--camera")) return 2;
      std::stringstream parts(argv[++i]);
      // Reading stops at the first piece that is not a number, so "1,2,x,4,5,6" leaves two values
      // and fails the count of six below.
      for (std::string part; std::getline(parts, part, ',');) {
        auto v = engine::ParseDouble(part);
        if (!v) break;
        lookCamera.push_back(static_cast<float>(*v));
      }
      if (lookCamera.size() != 6) {
        std::cerr << "kelvor: --camera needs X,Y,Z,TX,TY,TZ\n";
        return 2;
      }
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
      // A negative seed wraps around rather than failing: -1 becomes the largest 64-bit value.
      seed = static_cast<uint64_t>(*v);
    } else if (a == "--promotion-config") {
      if (!NeedValue(i, argc, "--promotion-config")) return 2;
      promotionConfig = argv[++i];
    } else if (a == "--promotion-set") {
      if (!NeedValue(i, argc, "--promotion-set")) return 2;
      std::string kv = argv[++i];
      // The first '=' splits the text, so a value may contain more of them: "a=b=c" gives name "a"
      // and value "b=c". An empty value passes, an empty name does not.
      size_t eq = kv.find('=');
      if (eq == std::string::npos || eq == 0) {
        std::cerr << "kelvor: --promotion-set needs NAME=VALUE\n";
        return 2;
      }
      promotionSettings.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
    } else if (a == "--ads-fill") {
      if (!NeedValue(i, argc, "--ads-fill")) return 2;
      auto v = engine::ParseDouble(argv[++i]);
      if (!v || *v < 0 || *v > 1) {
        std::cerr << "kelvor: --ads-fill needs a number from 0 to 1\n";
        return 2;
      }
      // Takes effect right here, before the runtime exists, while the other settings wait in
      // locals until parsing is done.
      engine::ads::Ads::SetFillOverride(*v);
    } else if (a == "--log") {
      if (!NeedValue(i, argc, "--log")) return 2;
      logFile = argv[++i];
    } else {
      std::cerr << "kelvor: unknown option " << a << " (see --help)\n";
      return 2;
    }
  }
  if (headless && !screenshot.empty()) {
    std::cerr << "kelvor: --screenshot needs drawing; --headless draws nothing"
                 " (--draw-last N plays as headless does and draws the last N frames)\n";
    return 2;
  }
  if (drawLast > 0 && screenshot.empty()) {
    std::cerr << "kelvor: --draw-last needs --screenshot FILE\n";
    return 2;
  }
  // With --draw-last 5 alone the window is 1920x1080, the same as the headless screen; adding
  // --size 800x600 keeps 800x600.
  if (drawLast > 0 && !sizeGiven) {
    width = 1920;
    height = 1080;
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  bool offscreen = driver && std::string(driver) == "offscreen";
  // A variable that is set but empty counts as no display, and either an X11 or a Wayland one is
  // enough.
  if (!headless && !(display && *display) && !(wayland && *wayland) && !offscreen) {
    // No display: a picture is still drawn offscreen; otherwise run headless.
    if (!screenshot.empty()) {
      // Has to happen before Window::Open, so that SDL finds the variable when it picks its video
      // driver. The final 1 replaces a value that is already set.
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      offscreen = true;
    } else {
      headless = true;
    }
  }
  if (dataDir.empty()) dataDir = engine::Files::DefaultDataFolder();
  if (!logFile.empty() && !engine::Debug::SetLogFile(logFile)) {
    std::cerr << "kelvor: cannot write the log file " << logFile << "\n";
    return 2;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  if (!headless) {
    engine::WindowOptions wo;
    wo.width = width;
    wo.height = height;
    wo.fullscreen = fullscreen;
    wo.hidden = offscreen || drawLast > 0;
    if (!engine::Window::Open(wo)) {
      std::cout << "No window could be opened: running headless." << std::endl;
      // A failed window does not end the run. If a screenshot was asked for, the game still plays,
      // but shotWritten stays false and the exit code is 1.
      headless = true;
    }
  }
  // --draw-last: the window waits hidden while the game plays as a headless
  // run (its clock, silence, no window events; the screen is the window's,
  // by default headless's 1920x1080, so that what moves on screen is where
  // the picture shows it); drawing starts for the last frames only.
  const bool playHeadless = headless || drawLast > 0;

  engine::RuntimeOptions opt;
  // From here on, headless means that there is no window, and playHeadless that the game runs as
  // if there were none. With --draw-last only the second is true, so tests for window work must
  // use headless.
  opt.headless = playHeadless;
  // Offscreen pictures come from the same game state as a headless run of the same frames.
  if (offscreen && !headless) opt.clock = std::make_unique<engine::FixedClock>();
  opt.dataDir = dataDir;
  opt.seed = seed;
  if (!assets.empty()) opt.assetRoot = assets;
  // The options are moved because they own the clock through a unique_ptr; opt must not be read
  // after this.
  engine::Runtime::Init(std::move(opt));
  std::cout << "Data folder: " << dataDir.string() << std::endl;
  // True once Graphics is attached. It decides whether the loop polls events and swaps buffers,
  // and whether the end of main has anything to detach.
  bool drawing = false;
  // Needs an open window and an initialised runtime, and must run only once: either just below for
  // an ordinary window, or from the loop, which tests drawing first.
  auto startDrawing = [&] {
    drawing = true;
    engine::Graphics::Attach();
    // F3, development builds only; --overlay shows it from the start.
    if (engine::DevOverlay::Install() && overlay) engine::DevOverlay::visible(true);
    // The game's own drawing hook is connected only when drawing begins, so a headless run leaves
    // it as it was. The hook's last argument is not used.
    ChangeScene::drawTexture = [](const engine::ui::Sprite* picture, float x, float y, float w, float h,
                                  const engine::Color& tint, int) {
      engine::Graphics::DrawScreenTexture(picture, x, y, w, h, tint);
    };
  };
  if (!headless) {
    if (drawLast == 0) startDrawing();
    // Asks for the real drawable size, which can differ from the requested one in fullscreen or on
    // a high-density display.
    const glm::ivec2 size = engine::Window::drawableSize();
    std::cout << "Window " << size.x << "x" << size.y << " (" << engine::Window::driver() << ")"
              << (drawLast > 0 ? ", drawing the last frames only" : "") << std::endl;
  }

  // Sounds are heard from the main camera.
  engine::AudioOutput::SetListenerProvider([]() -> engine::Transform* {
    // The camera is looked up on each call instead of being kept, so the listener follows scene
    // changes and no pointer to a destroyed camera is held. The result is null while there is no
    // main camera.
    engine::Camera* c = engine::Camera::main();
    return c ? c->transform() : nullptr;
  });
  // Registered before the first LoadScene below, so that the opening scene can be reported too.
  // The next scene may be null, hence the test.
  engine::SceneManager::AddActiveSceneChanged([](engine::Scene*, engine::Scene* next) {
    if (next) std::cout << "Active scene: " << next->name() << " (build index " << next->buildIndex() << ")" << std::endl;
  });
  // Promotion server settings: the file, then single values from the command line
  // (the values are secrets: never echoed).
  VantorSystem::ServerConnector::LoadServerSettings(promotionConfig);
  // The settings are applied in command-line order, so for a repeated name the later one comes
  // last. The error message gives the name only.
  for (auto& [name, value] : promotionSettings)
    if (!VantorSystem::ServerConnector::OverrideServerSetting(name, value)) {
      std::cerr << "kelvor: unknown or malformed promotion setting " << name << "\n";
      return 2;
    }
  engine::RunStartupHooks();
  // Must come before the loop, whose first shouldStop call already reads
  // InputScript::pendingCount: a count of zero there starts the closing second of a script run.
  if (!script.empty() && !engine::RunScriptHook(script)) return 2;

  // An empty build list ends the run even when --show or --scene was given.
  if (engine::SceneManager::sceneCountInBuildSettings() == 0) {
    engine::Debug::LogError("build.json lists no scenes: nothing to run");
    engine::Runtime::Shutdown();
    return 1;
  }
  // --show wins when --scene is given as well.
  if (!showTemplate.empty()) {
    if (!engine::ShowTemplate(showTemplate)) {
      engine::Runtime::Shutdown();
      return 1;
    }
  } else if (!startScene.empty()) {
    engine::SceneManager::LoadScene(startScene);
  } else {
    engine::SceneManager::LoadScene(0);
  }

  // Headless with no stop condition: 60 s of game time, so a run always ends.
  if (playHeadless && frames < 0 && seconds < 0 && script.empty()) seconds = 60.0;
  // A script alone runs until its last event, then one more second.
  const bool untilScriptEnds = !script.empty() && frames < 0 && seconds < 0;
  // Game time at which shouldStop first saw no script events pending, or -1 before that.
  // inLastFrames reads it too.
  double scriptDoneAt = -1;
  // Number of finished steps, so during a step it is also the zero-based index of that step.
  long frame = 0;
  // The first condition to hold ends the run. A screenshot run calls this twice per frame, which
  // changes nothing: scriptDoneAt is written once and the rest is only read.
  auto shouldStop = [&] {
    if (g_stop || engine::Application::quitRequested()) return true;
    if (frames >= 0 && frame >= frames) return true;
    if (seconds >= 0 && engine::Time::unscaledTimeAsDouble() >= seconds) return true;
    if (untilScriptEnds && engine::InputScript::pendingCount() == 0) {
      // If the last event is gone at 4.5 s, the run stops at the first check at or after 5.5 s.
      if (scriptDoneAt < 0) scriptDoneAt = engine::Time::unscaledTimeAsDouble();
      if (engine::Time::unscaledTimeAsDouble() - scriptDoneAt >= 1.0) return true;
    }
    return false;
  };
  // Whether the next step is one of the last `drawLast`: counted in frames,
  // or in fixed steps of game time to the stop (a script alone ends a second
  // after its last event, so it is known from then on).
  const double step = 1.0 / 60.0;
  auto inLastFrames = [&] {
    // Asked before a step, when frame steps are done. With --frames 100 and --draw-last 5 it turns
    // true at frame 95, which leaves exactly five steps to draw. A drawLast above the frame limit
    // draws from the start.
    if (frames >= 0 && frame + drawLast >= frames) return true;
    const double now = engine::Time::unscaledTimeAsDouble();
    // With --seconds 10 and --draw-last 30 the last 30 steps take 0.5 s, so drawing starts at 9.5
    // s. The small tolerance absorbs rounding in the summed sixtieths, which could otherwise start
    // it a frame late.
    if (seconds >= 0 && now + drawLast * step >= seconds - 1e-6) return true;
    // With the last event gone at 4.5 s and --draw-last 15, drawing starts at 5.25 s. A larger
    // count cannot start it before scriptDoneAt is known, which limits the drawn part to about the
    // closing second.
    if (untilScriptEnds && scriptDoneAt >= 0 && now + drawLast * step >= scriptDoneAt + 1.0 - 1e-6) return true;
    return false;
  };
  bool shotWritten = false;
  // The order matters: shouldStop may set scriptDoneAt, which inLastFrames then reads, and drawing
  // has to start before the step that is to be drawn.
  while (!shouldStop()) {
    if (!headless && !drawing && inLastFrames()) startDrawing();
    if (drawing) engine::Window::PollEvents();
    // A developer's camera for scenes that have none yet (kept across scene changes).
    if (!lookCamera.empty() && !engine::Camera::main()) {
      auto* go = engine::GameObject::Create("Developer Camera");
      // The test above asks Camera::main on each pass, so this camera has to be found by it;
      // otherwise another one would be created every frame.
      go->tag("MainCamera");
      go->transform()->position({lookCamera[0], lookCamera[1], lookCamera[2]});
      go->transform()->LookAt(glm::vec3(lookCamera[3], lookCamera[4], lookCamera[5]));
      go->AddComponent<engine::Camera>()->farClipPlane = 2000.0f;
      engine::Object::DontDestroyOnLoad(go);
      // The light is considered only when the camera is created, so a scene with its own camera
      // gets no extra sun.
      if (!engine::Light::sun()) {
        auto* sun = engine::GameObject::Create("Developer Sun");
        // Points mostly downwards: normalised, the direction is about (0.34, -0.84, 0.42).
        sun->transform()->forward(glm::normalize(glm::vec3(0.4f, -1.0f, 0.5f)));
        sun->AddComponent<engine::Light>();
        engine::Object::DontDestroyOnLoad(sun);
      }
    }
    engine::Runtime::Step();
    // Counted before the screenshot test, so that shouldStop already includes this step: with
    // --frames 1 the count reaches 1 and the first picture is saved.
    ++frame;
    if (drawing) {
      // The picture is the frame after the run's last step, read before it is shown.
      if (!screenshot.empty() && shouldStop()) shotWritten = engine::Graphics::SaveScreenshot(screenshot);
      // The contents of the back buffer are undefined after a swap, so the picture has to be saved
      // before this.
      engine::Window::SwapBuffers();
    }
  }
  // The quit message goes out while the runtime still works. Shutdown then runs before Detach and
  // Close, so whatever it releases still has its graphics and window.
  engine::Runtime::SendApplicationQuit();
  engine::Runtime::Shutdown();
  if (!headless) {
    // Undoes startDrawing in reverse order. A --draw-last run interrupted before its last frames
    // never attached anything, so it only closes the window.
    if (drawing) {
      engine::DevOverlay::Uninstall();
      engine::Graphics::Detach();
    }
    engine::Window::Close();
  }
  std::cout << "Stopped after " << frame << " frames." << std::endl;
  if (!screenshot.empty()) {
    // False when saving failed, when no window could be opened, or when no step was drawn, as with
    // --frames 0. The exit code lets a calling script notice.
    if (!shotWritten) {
      std::cerr << "kelvor: no screenshot was written to " << screenshot << "\n";
      return 1;
    }
    std::cout << "Screenshot: " << screenshot << std::endl;
  }
  return 0;
}
