/*
 * Keeps the list of enabled cameras and does the maths between world space, view space and target
 * pixels. The conversions build on one another: the target's size gives the pixel rectangle, that
 * gives the aspect ratio, and the projection and both point conversions use it. Nothing is cached,
 * so a changed field or a resized target counts at the next call. Drawing itself is handed to
 * Graphics, and the last block registers the fields by name.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Graphics.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Registry.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
// The order of this list settles ties: between several tagged cameras in main(), and between equal
// depths in allCameras().
ui::detail::WorldList<Camera> g_cameras;
}  // namespace

void Camera::OnEnable() { g_cameras.Add(this); }
void Camera::OnDisable() { g_cameras.Remove(this); }

Camera* Camera::main() {
  for (Camera* c : g_cameras.items())
    if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : g_cameras.items())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // The sort is stable so that cameras of equal depth keep their list order and do not swap from
  // one call to the next.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

glm::ivec2 Camera::targetSize() const {
  if (RenderTexture* t = targetTexture.get()) return {t->width(), t->height()};
  return {Screen::width(), Screen::height()};
}

// Rounds the edges, not the width, so that viewports sharing an edge leave no gap and do not
// overlap. On a target 101 pixels wide, the halves x 0 to 0.5 and 0.5 to 1 meet at pixel 51 and
// are 51 and 50 wide.
glm::ivec4 Camera::pixelRect() const {
  glm::vec2 size = glm::vec2(targetSize());
  glm::vec4 r = glm::clamp(rect, glm::vec4(0.0f), glm::vec4(1.0f));
  float x0 = std::round(r.x * size.x), y0 = std::round(r.y * size.y);
  float x1 = std::round(std::min(1.0f, r.x + r.z) * size.x), y1 = std::round(std::min(1.0f, r.y + r.w) * size.y);
  return {static_cast<int>(x0), static_cast<int>(y0), std::max(0, static_cast<int>(x1 - x0)),
          std::max(0, static_cast<int>(y1 - y0))};
}

float Camera::aspect() const {
  glm::ivec4 r = pixelRect();
  // A viewport without height answers 1, which avoids a division by zero.
  return r.w > 0 ? static_cast<float>(r.z) / static_cast<float>(r.w) : 1.0f;
}

// Built from position and rotation alone, so the transform's scale does not alter the view.
glm::mat4 Camera::worldToCameraMatrix() const {
  Transform* t = transform();
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
  return glm::inverse(m);
}

glm::mat4 Camera::projectionMatrix() const {
  // Keeps near above zero and far beyond near; the perspective matrix divides by their difference.
  float n = std::max(1e-4f, nearClipPlane), f = std::max(n + 1e-3f, farClipPlane);
  float a = aspect();
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * a;
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), a, n, f);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = projectionMatrix() * view;
  // A point in the camera's own plane has w = 0 under perspective; it lands at the viewport's
  // centre instead of dividing by zero.
  glm::vec2 ndc = std::abs(clip.w) > 1e-12f ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
  // z is the view distance, not the projected depth, which is what ScreenToWorldPoint expects
  // back. It is negative behind the camera, where perspective also mirrors x and y, so callers
  // must check it.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  glm::ivec4 r = pixelRect();
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  glm::ivec4 r = pixelRect();
  glm::vec2 ndc{r.z > 0 ? (screen.x - r.x) / r.z * 2.0f - 1.0f : 0.0f,
                r.w > 0 ? (screen.y - r.y) / r.w * 2.0f - 1.0f : 0.0f};
  // Half the view's height at the given distance. With a 60 degree field of view and z = 10 it is
  // 10 * tan(30°), about 5.77; in orthographic mode the distance does not matter.
  float halfH = orthographic ? orthographicSize : screen.z * std::tan(glm::radians(fieldOfView) * 0.5f);
  glm::vec3 view{ndc.x * halfH * aspect(), ndc.y * halfH, screen.z};
  return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(view, 1.0f));
}

// Unprojects the pixel at both clip planes and joins the two points, which serves both projections
// without a branch. The ray starts on the near plane, not at the camera's position. If the points
// coincide, the camera's forward replaces a direction that cannot be normalized.
Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  glm::vec3 a = ScreenToWorldPoint({screen, nearClipPlane});
  glm::vec3 b = ScreenToWorldPoint({screen, farClipPlane});
  glm::vec3 d = b - a;
  float l = glm::length(d);
  return Ray(a, l > 1e-12f ? d / l : transform()->forward());
}

void Camera::Render() { Graphics::RenderCamera(*this); }

}  // namespace engine

KELVOR_REGISTER_AS(engine::Camera, "Camera") {
  engine::RegisterEnum<engine::CameraClearFlags>("CameraClearFlags",
                                                 {{"Skybox", engine::CameraClearFlags::Skybox},
                                                  {"SolidColor", engine::CameraClearFlags::SolidColor},
                                                  {"Depth", engine::CameraClearFlags::Depth},
                                                  {"Nothing", engine::CameraClearFlags::Nothing}});
  // The strings are independent of the C++ names, so renaming a member does not change its
  // registered name; a new member needs its own entry here.
  r.Field("fieldOfView", &engine::Camera::fieldOfView)
      .Field("nearClipPlane", &engine::Camera::nearClipPlane)
      .Field("farClipPlane", &engine::Camera::farClipPlane)
      .Field("orthographic", &engine::Camera::orthographic)
      .Field("orthographicSize", &engine::Camera::orthographicSize)
      .Field("depth", &engine::Camera::depth)
      .Field("rect", &engine::Camera::rect)
      .Field("cullingMask", &engine::Camera::cullingMask)
      .Field("layerCullDistances", &engine::Camera::layerCullDistances)
      .Field("clearFlags", &engine::Camera::clearFlags)
      .Field("backgroundColor", &engine::Camera::backgroundColor)
      .Field("targetTexture", &engine::Camera::targetTexture);
}
