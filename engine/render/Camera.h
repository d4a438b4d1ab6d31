#pragma once
// A camera: perspective or orthographic, drawing the layers of its culling
// mask into its viewport rectangle of the screen or into a render texture.
// Cameras draw in depth order (lower first). Camera::main() is the first
// enabled camera tagged "MainCamera". Coordinates are the engine's: the camera
// looks along its forward (+z), y up.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Texture.h"
#include "engine/ui/Color.h"

namespace engine {

enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
  KELVOR_TYPE(Camera, Behaviour)

 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  float depth = 0.0f;
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport: x, y, width, height as parts of the target
  int cullingMask = -1;                    // bit n draws layer n
  // Per layer: objects farther than this are not drawn (0: the far plane).
  std::vector<float> layerCullDistances;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  Ref<RenderTexture> targetTexture;  // null: the screen

  static Camera* main();
  // Enabled cameras in depth order.
  static std::vector<Camera*> allCameras();

  // Size of what the camera draws into, in pixels.
  glm::ivec2 targetSize() const;
  // The viewport in target pixels: x, y, width, height.
  glm::ivec4 pixelRect() const;
  int pixelWidth() const { return pixelRect().z; }
  int pixelHeight() const { return pixelRect().w; }
  float aspect() const;

  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;
  // Screen points are pixels of the target (origin bottom-left); z is the
  // distance along the view direction.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

  // Draws this camera now (a window must exist; headless it does nothing).
  void Render();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
