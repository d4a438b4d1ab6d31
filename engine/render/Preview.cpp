/*
 * Builds a small scene around one template so that it can be looked at. A template with a rect
 * transform goes under a scaled canvas before a plain background, and the function ends there. Any
 * other template is instantiated in the world, its renderers are measured, and the ground, camera
 * position and far plane are all derived from that box.
 */
#include "engine/render/Preview.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Objects are created only after the template has loaded, so a failed call adds nothing to the
// scene.
bool ShowTemplate(std::string_view path) {
  GameObject* templ = Resources::LoadTemplate(path);
  if (!templ) {
    Debug::LogError("Preview: no template " + std::string(path));
    return false;
  }
  auto* camGo = GameObject::Create("Preview Camera");
  camGo->tag("MainCamera");
  auto* cam = camGo->AddComponent<Camera>();
  if (templ->rectTransform()) {
    auto* cgo = GameObject::Create("Preview Canvas", nullptr, true);
    cgo->AddComponent<ui::Canvas>();
    auto* scaler = cgo->AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    Instantiate(templ, cgo->transform(), false);
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.25f, 0.27f, 0.3f, 1);
    return true;
  }
  GameObject* obj = Instantiate(templ);
  auto* sun = GameObject::Create("Preview Sun");
  // From the camera's left and behind the object, so that shadows fall into view.
  sun->transform()->forward(glm::normalize(glm::vec3(0.3f, -1.0f, -0.8f)));
  // A new Light is directional by default, so it serves as the sun without further setup.
  sun->AddComponent<Light>();
  // Frame the drawn parts (or a 10 m box when nothing is drawn yet).
  Bounds b{obj->transform()->position(), glm::vec3(0.0f)};
  bool any = false;
  for (MeshRenderer* r : obj->GetComponentsInChildren<MeshRenderer>()) {
    Bounds wb = r->worldBounds();
    // The first box replaces the starting one, so an object whose pivot lies far from its meshes
    // is not framed with empty space around the pivot.
    if (!any) b = wb;
    b.Encapsulate(wb.min());
    b.Encapsulate(wb.max());
    any = true;
  }
  // The length test also catches renderers without a mesh, whose bounds are a single point; a zero
  // size would put the camera almost on top of the object.
  if (!any || glm::length(b.extents) < 0.01f) b.extents = glm::vec3(5.0f);
  auto* ground = GameObject::Create("Preview Ground");
  // The small drop keeps the ground from coinciding with a flat underside, where the two surfaces
  // would flicker.
  ground->transform()->position({b.center.x, b.min().y - 0.01f, b.center.z});
  ground->AddComponent<MeshFilter>()->sharedMesh(Primitives::Plane(glm::vec2(400.0f)));
  auto* gm = GameObject::Create("Preview Ground Material")->AddComponent<Material>();
  gm->color = glm::vec4(0.45f, 0.5f, 0.45f, 1.0f);
  ground->AddComponent<MeshRenderer>()->material = gm;
  if (int g = LayerMask::NameToLayer("Ground"); g >= 0) ground->layer(g);
  const float r = glm::length(b.extents);
  // The distance grows with the size of the box: the fallback extents of 5 give r = 8.66 and a
  // camera about 23.5 m from the centre.
  const glm::vec3 eye = b.center + glm::normalize(glm::vec3(-0.9f, 0.6f, -1.0f)) * (r * 2.6f + 1.0f);
  camGo->transform()->position(eye);
  camGo->transform()->LookAt(b.center);
  // The far plane leaves its minimum of 1000 only once r exceeds 50.
  cam->farClipPlane = std::max(1000.0f, r * 20.0f);
  Debug::Log("Preview: " + std::string(path) + (any ? "" : " (nothing to draw yet: no meshes)"));
  return true;
}

}  // namespace engine
