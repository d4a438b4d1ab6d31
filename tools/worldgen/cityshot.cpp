// cityshot: a picture of the city scene, to look at what the generator made.
//   cityshot --out FILE [--view top|street|station] [--size WxH] [--level N]
//            [--look X,Y,Z,TX,TY,TZ] [--city-level L] [--traffic SECONDS]
// With --city-level, the city takes the look of city level L (0 to 5; the
// scene as written is level 5). With --traffic, NPC cars start at the spawn
// points within 120 m of the camera and drive for SECONDS first. The city
// scene (lamps, shop fronts) is loaded as in the game.
// With --upgrade L, the play scene is opened in Career at city level L - 1
// (settings in a fresh temporary folder), the fly-by of city level L (1 to 5)
// is started as a level-up does, and the picture is taken SECONDS into it
// (--at, default 2), through the play scene's own cameras and HUD.
// With --level, the layout "Level/Level<N>" is rebuilt in the city and seen
// from above its cans (unless --look places the camera); a tall column marks each can (yellow), the truck's
// start (green) and the station's steps (red) so that they show from afar.
// Draws offscreen when there is no display.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Resources.h"
#include "core/ModeInfo.h"
#include "engine/prefs/Prefs.h"
#include "play/CareerLoop.h"
#include "play/EasyPrefabNode.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "machines/LevelTruck/TrashcanControl.h"
#include "play/Level/LevelMissionSteps.h"
#include "play/Level/TrashcanConnectInfo.h"
#include "play/Level/TruckSteps.h"
#include "play/LevelSteps.h"
#include "play/TrashcanCreator.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "roads/EasyTrafficSystem.h"
#include "roads/EnviormentControl.h"
#include "roads/NpcCar.h"

namespace {

// A tall column of a colour at a place, drawn unlit.
void Column(const glm::vec3& at, const glm::vec4& colour, float width, float height) {
  auto* g = engine::GameObject::Create("LevelMark");
  g->transform()->position(at + glm::vec3(0, height / 2.0f, 0));
  g->AddComponent<engine::MeshFilter>()->sharedMesh(engine::Primitives::Box({width, height, width}));
  auto* m = g->AddComponent<engine::Material>();
  m->color = colour;
  m->lit = false;
  g->AddComponent<engine::MeshRenderer>()->material = engine::Ref<engine::Material>(m);
}

// Rebuilds the level's layout in the city, marks its places and puts the
// camera above them.
bool LookAtLevel(int level, engine::GameObject& cam, bool marks) {
  const std::string path = "Level/Level" + std::to_string(level);
  engine::GameObject* t = engine::Resources::LoadTemplate(path);
  if (!t) {
    std::fprintf(stderr, "cityshot: no layout \"%s\"\n", path.c_str());
    return false;
  }
  auto* creator = engine::Instantiate(t)->GetComponent<TrashcanCreator>();
  if (!creator) return false;
  creator->layoutName = path;
  creator->LevelInit();  // its first step would start 0.5 s later: the picture is taken before
  glm::vec3 lo(1e9f), hi(-1e9f);
  std::vector<std::pair<glm::vec3, glm::vec4>> spots;
  for (auto& m : creator->missionList) {
    MissionNode* step = m.get();
    if (!step) continue;
    glm::vec3 p = step->transform()->position();
    glm::vec4 colour{1, 0.1f, 0.1f, 1};  // the station's and the landfill's steps
    if (auto* can = dynamic_cast<CollectionTrashNode*>(step)) {
      colour = {1, 0.85f, 0.1f, 1};
      if (can->targetTrashCan && can->targetTrashCan->targetTranscan)
        p = can->targetTrashCan->targetTranscan->transform()->position();
    } else if (auto* start = dynamic_cast<InitKelvorNode*>(step); start && start->initCarType == CarType::GarbageTruck) {
      colour = {0.1f, 0.9f, 0.2f, 1};
    }
    spots.emplace_back(p, colour);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Columns that show at the picture's scale.
  const float span = std::max({hi.x - lo.x, hi.z - lo.z, 60.0f});
  if (marks)
    for (auto& [p, colour] : spots) Column(p, colour, std::max(3.0f, span * 0.012f), std::max(25.0f, span * 0.06f));
  const glm::vec3 mid = (lo + hi) * 0.5f;
  const float extent = std::max({hi.x - lo.x, hi.z - lo.z, 60.0f});
  cam.transform()->position(mid + glm::vec3(0, extent * 1.1f + 60.0f, -extent * 0.35f));
  cam.transform()->LookAt(mid);
  std::printf("cityshot: %s, %zu steps\n", path.c_str(), creator->missionList.size());
  return true;
}

// Career's play scene at city level `level` - 1, then that level's fly-by,
// stepped `seconds` in.
bool PlayUpgrade(int level, float seconds) {
  ModeInfo::GetSington()->IsInCareerMode(true);
  engine::Prefs::SetInt("NoeLevel", level - 1);
  engine::SceneManager::LoadScene("ingame");
  CareerManager* career = nullptr;
  for (int i = 0; i < 600 && !career; ++i) {
    engine::Runtime::Step();
    career = engine::FindObjectOfType<CareerManager>();
  }
  auto* env = engine::FindObjectOfType<EnviormentControl>();
  if (!career || !env) {
    std::fprintf(stderr, "cityshot: the Career play scene did not open\n");
    return false;
  }
  double until = engine::Time::unscaledTimeAsDouble() + 2.0;
  while (engine::Time::unscaledTimeAsDouble() < until) engine::Runtime::Step();
  env->UpgradeAnimation(level);
  until = engine::Time::unscaledTimeAsDouble() + seconds;
  while (engine::Time::unscaledTimeAsDouble() < until) engine::Runtime::Step();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, view = "top";
  int level = 0, cityLevel = 5, upgrade = 0;
  float trafficSeconds = 0.0f, upgradeAt = 2.0f;
  float look[6];
  bool hasLook = false;
  int w = 1280, h = 720;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--out") out = argv[i + 1];
    else if (a == "--view") view = argv[i + 1];
    else if (a == "--size") std::sscanf(argv[i + 1], "%dx%d", &w, &h);
    else if (a == "--level") level = std::atoi(argv[i + 1]);
    else if (a == "--city-level") cityLevel = std::atoi(argv[i + 1]);
    else if (a == "--traffic") trafficSeconds = static_cast<float>(std::atof(argv[i + 1]));
    else if (a == "--upgrade") upgrade = std::atoi(argv[i + 1]);
    else if (a == "--at") upgradeAt = static_cast<float>(std::atof(argv[i + 1]));
    else if (a == "--look")
      hasLook = std::sscanf(argv[i + 1], "%f,%f,%f,%f,%f,%f", &look[0], &look[1], &look[2], &look[3], &look[4],
                            &look[5]) == 6;
  }
  if (out.empty()) {
    std::fprintf(stderr,
                 "usage: cityshot --out FILE [--view top|street|station] [--size WxH] [--level N] [--look X,Y,Z,TX,TY,TZ]\n"
                 "                [--city-level L] [--traffic SECONDS] [--upgrade L [--at SECONDS]]\n");
    return 2;
  }
  const char* display = std::getenv("DISPLAY");
  if (!(display && *display)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::WindowOptions wo;
  wo.width = w;
  wo.height = h;
  wo.hidden = true;
  if (!engine::Window::Open(wo)) return 1;
  engine::RuntimeOptions o;
  o.headless = false;
  o.clock = std::make_unique<engine::FixedClock>();
  std::filesystem::path settings;
  if (upgrade > 0) {
    char tmpl[] = "/tmp/cityshot-XXXXXX";
    if (const char* d = mkdtemp(tmpl)) settings = d;
    o.dataDir = settings;
    o.seed = 1;
  }
  engine::Runtime::Init(std::move(o));
  engine::Graphics::Attach();
  if (upgrade > 0) {
    bool ok = PlayUpgrade(upgrade, upgradeAt) && engine::Graphics::SaveScreenshot(out);
    engine::Runtime::Shutdown();
    engine::Graphics::Detach();
    engine::Window::Close();
    std::error_code ec;
    if (!settings.empty()) std::filesystem::remove_all(settings, ec);
    std::printf("cityshot: %s %s\n", out.c_str(), ok ? "written" : "NOT written");
    return ok ? 0 : 1;
  }
  engine::SceneManager::LoadScene("scene1");
  engine::Runtime::Step();
  auto* cam = engine::GameObject::Create("ShotCamera");
  cam->tag("MainCamera");
  auto* c = cam->AddComponent<engine::Camera>();
  c->farClipPlane = 3000.0f;
  if (view == "street") {
    cam->transform()->position({-240, 3.5f, -63.5f});
    cam->transform()->eulerAngles({5, 60, 0});
  } else if (view == "station") {
    cam->transform()->position({330, 40, 0});
    cam->transform()->eulerAngles({35, 60, 0});
  } else {
    c->nearClipPlane = 20.0f;
    cam->transform()->position({0, 900, -700});
    cam->transform()->eulerAngles({52, 0, 0});
  }
  if (level > 0 && !LookAtLevel(level, *cam, !hasLook)) {
    engine::Runtime::Shutdown();
    engine::Graphics::Detach();
    engine::Window::Close();
    return 1;
  }
  if (hasLook) {  // a camera of one's own, after the level's
    c->nearClipPlane = 0.3f;
    cam->transform()->position({look[0], look[1], look[2]});
    cam->transform()->LookAt({look[3], look[4], look[5]});
  }
  // The city scene with the lamps, as the city asks for it (2 s in).
  while (engine::Time::unscaledTime() < 2.5f) engine::Runtime::Step();
  if (auto* env = engine::FindObjectOfType<EnviormentControl>()) {
    env->RecovryScene(cityLevel);
    // Outside "ingame" the city's sun is off (the scene showing the city has its own).
    for (auto& l : env->hideLightsWhileNotInGame)
      if (l) l->SetActive(true);
  }
  if (trafficSeconds > 0.0f) {
    if (auto* s = engine::FindObjectOfType<EasyTrafficSystem>()) s->enabled(false);
    const char* cars[] = {"Npc/NpcCar1", "Npc/NpcCar2", "Npc/NpcCar3", "Npc/NpcCar4", "Npc/NpcCar5"};
    int n = 0;
    glm::vec3 eye = cam->transform()->position();
    for (CreatCarTrigger* p : engine::FindObjectsOfType<CreatCarTrigger>(true)) {
      glm::vec3 at = p->transform()->position();
      if (glm::length(glm::vec2(at.x - eye.x, at.z - eye.z)) > 120.0f || (n++ % 3)) continue;
      auto* car = engine::Instantiate(engine::Resources::LoadTemplate(cars[n % 5]), at,
                                      engine::Quat::LookRotation(p->transform()->forward()));
      car->GetComponent<NpcCar>()->target = p->target;
    }
    double until = engine::Time::unscaledTimeAsDouble() + trafficSeconds;
    while (engine::Time::unscaledTimeAsDouble() < until) engine::Runtime::Step();
    std::printf("cityshot: %d NPC cars\n", static_cast<int>(engine::FindObjectsOfType<NpcCar>().size()));
  }
  for (int i = 0; i < 3; ++i) engine::Runtime::Step();
  bool ok = engine::Graphics::SaveScreenshot(out);
  engine::Runtime::Shutdown();
  engine::Graphics::Detach();
  engine::Window::Close();
  std::printf("cityshot: %s %s\n", out.c_str(), ok ? "written" : "NOT written");
  return ok ? 0 : 1;
}
