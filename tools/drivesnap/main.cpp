// drivesnap [--template Bus/car1] [--seconds S] [--steer X] [--out FILE.png] [--size WxH]
// Drives the template's vehicle with full throttle (and the given steering)
// for S seconds of game time on a flat ground among a few boxes, followed by
// the follow-camera rig, then writes the last frame as a PNG. Without a
// display the picture is drawn offscreen.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Primitives.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/StartupHooks.h"
#include "engine/runtime/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "machines/Cameras/SmoothFollow.h"
#include "tools/snapshot/Snapshot.h"

using engine::GameObject;

namespace {

// Materials are components here, so each call creates an object to carry one. The returned pointer
// belongs to that object and is not the caller's to delete.
engine::Material* MakeMaterial(const glm::vec4& color) {
  auto* m = GameObject::Create("Material")->AddComponent<engine::Material>();
  m->color = color;
  return m;
}

// Mesh and collider get the same size, so what is seen is also what the vehicle hits.
void Block(const glm::vec3& at, const glm::vec3& size, const glm::vec4& color) {
  auto* g = GameObject::Create("Block");
  g->transform()->position(at);
  g->AddComponent<engine::MeshFilter>()->sharedMesh(engine::Primitives::Box(size));
  g->AddComponent<engine::MeshRenderer>()->material = MakeMaterial(color);
  g->AddComponent<engine::BoxCollider>()->size(size);
}

}  // namespace

// Returns 2 for an unknown option and 1 when the window, the template or the picture fails.
int main(int argc, char** argv) {
  std::string templ = "Bus/car1", out = "drivesnap.png";
  double seconds = 6.0;
  float steer = 0.0f;
  int width = 1280, height = 720;
  // Reads name and value in pairs: for "--seconds 3 --out a.png" i is 1, then 3. A name needs a
  // value after it to be read.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--template") templ = v;
    else if (a == "--seconds") seconds = std::atof(v.c_str());
    else if (a == "--steer") steer = static_cast<float>(std::atof(v.c_str()));
    else if (a == "--out") out = v;
    else if (a == "--size") std::sscanf(v.c_str(), "%dx%d", &width, &height);
    else {
      std::cerr << "drivesnap: unknown option " << a << "\n";
      return 2;
    }
  }
  if (!snapshot::OpenWindow("drivesnap", width, height)) return 1;
  snapshot::StartRuntime();

  // The ground, a few boxes, the sun.
  auto* ground = GameObject::Create("Ground");
  ground->AddComponent<engine::MeshFilter>()->sharedMesh(engine::Primitives::Plane(glm::vec2(2000.0f)));
  ground->AddComponent<engine::MeshRenderer>()->material = MakeMaterial({0.42f, 0.47f, 0.42f, 1});
  // The collider has its own object so that it can be lowered without moving the visible plane. A
  // box 1 high centred at y -0.5 has its top at y 0, level with the plane.
  auto* groundBox = GameObject::Create("GroundCollider");
  groundBox->transform()->position({0, -0.5f, 0});
  groundBox->AddComponent<engine::BoxCollider>()->size({2000, 1, 2000});
  // Even boxes stand at x -9 and odd ones at x 9, 14 apart along z: the first at z 12, the last at
  // z 166. They leave a lane around x 0, where the vehicle starts.
  for (int i = 0; i < 12; ++i)
    Block({(i % 2 ? 9.0f : -9.0f), 1.0f, 12.0f + i * 14.0f}, {2, 2, 2}, {0.75f, 0.55f - 0.03f * i, 0.3f, 1});
  auto* sun = GameObject::Create("Sun");
  sun->transform()->forward(glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f)));
  sun->AddComponent<engine::Light>();

  // The vehicle, given to physics as the play scene does.
  GameObject* t = engine::Resources::LoadTemplate(templ);
  if (!t) {
    std::cerr << "drivesnap: no template " << templ << "\n";
    return 1;
  }
  // Starts slightly above the ground, unrotated, and drops onto its wheels during the settling
  // second below.
  GameObject* car = engine::Instantiate(t, glm::vec3(0, 0.3f, 0), glm::quat(1, 0, 0, 0));
  if (auto* rb = car->GetComponent<engine::Rigidbody>()) {
    rb->isKinematic(false);
    rb->useGravity(true);
  }

  // The follow camera: rig, anchor, camera.
  auto* rig = GameObject::Create("CameraRig");
  auto* anchor = GameObject::Create("AnchorPoint");
  // Rig, anchor and camera form a chain, so moving the rig, which carries SmoothFollow, moves the
  // camera too.
  anchor->transform()->SetParent(rig->transform(), false);
  auto* camObj = GameObject::Create("Main Camera");
  camObj->tag("MainCamera");
  camObj->transform()->SetParent(anchor->transform(), false);
  camObj->AddComponent<engine::Camera>()->farClipPlane = 1500.0f;
  auto* follow = rig->AddComponent<SmoothFollow>();
  follow->target = engine::Ref<engine::Transform>(car->transform());
  SmoothFollowData drive;
  drive.name = "Drive";
  drive.distance = 14.0f;
  drive.positionOffset = {0, 4.5f, 0};
  drive.angleOffset = {12, 25, 0};
  drive.rotationVec3Damping = {0, 3, 0};
  follow->cameraList = {drive};
  // Looks the entry up by name, so the list must be filled first and the name must equal
  // drive.name.
  follow->ChangeCameraByName("Drive", false);

  // This second passes before the throttle is held, so it is not part of the driving time.
  engine::Runtime::RunSeconds(1.0);  // settle on the springs
  engine::Input::HoldAxis("Vertical", 1.0f);
  if (steer != 0.0f) engine::Input::HoldAxis("Horizontal", steer);
  auto* vc = car->GetComponent<engine::VehicleController>();
  // The end is taken from the game clock after settling. The loop may pass it by part of a step,
  // and with 0 seconds it runs no step at all.
  const double end = engine::Time::timeAsDouble() + seconds;
  while (engine::Time::timeAsDouble() < end) engine::Runtime::Step();
  const glm::vec3 p = car->transform()->position();
  // An up.y of 1 means upright, 0 on its side and -1 upside down. A vehicle without a controller
  // is reported at 0 km/h.
  std::printf("drivesnap: %s after %.1f s: %.1f km/h at (%.1f, %.2f, %.1f), up.y %.3f\n", templ.c_str(), seconds,
              vc ? vc->speed() : 0.0f, p.x, p.y, p.z, car->transform()->up().y);
  // The picture has to be taken while the runtime and window still exist. The result is kept so
  // that both are closed on failure as well.
  const bool ok = engine::Graphics::SaveScreenshot(out);
  engine::Runtime::Shutdown();
  engine::Window::Close();
  if (!ok) {
    std::cerr << "drivesnap: no picture was written\n";
    return 1;
  }
  std::printf("drivesnap: wrote %s\n", out.c_str());
  return 0;
}
