// cityshot: a picture of the city scene, to look at what the generator made.
//   cityshot --out FILE [--view top|street|station] [--size WxH]
// Draws offscreen when there is no display.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"

int main(int argc, char** argv) {
  std::string out, view = "top";
  int w = 1280, h = 720;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--out") out = argv[i + 1];
    else if (a == "--view") view = argv[i + 1];
    else if (a == "--size") std::sscanf(argv[i + 1], "%dx%d", &w, &h);
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: cityshot --out FILE [--view top|street|station] [--size WxH]\n");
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
  engine::Runtime::Init(std::move(o));
  engine::Graphics::Attach();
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
  for (int i = 0; i < 3; ++i) engine::Runtime::Step();
  bool ok = engine::Graphics::SaveScreenshot(out);
  engine::Runtime::Shutdown();
  engine::Graphics::Detach();
  engine::Window::Close();
  std::printf("cityshot: %s %s\n", out.c_str(), ok ? "written" : "NOT written");
  return ok ? 0 : 1;
}
