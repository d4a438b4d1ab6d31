#pragma once
// Small camera pieces of the play scene: a billboard that turns to the main
// camera (FaceCamera), a fixed orthographic camera sized to a target
// resolution (OrthoCameraSetter) and per-layer cull distances
// (CameraCullByDistanceWithLayer).
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

// Every frame while isUseFace: the object's forward axis points at the main
// camera, the height difference weighted by offsetY. With the camera on the
// object (no direction) the previous facing stays.
class FaceCamera : public engine::Behaviour {
  KELVOR_TYPE(FaceCamera, engine::Behaviour)

 public:
  float offsetY = 0.5f;
  bool isUseFace = true;
  void Update() override;
  void GetCamera() {}
};

// At start: the camera on the object becomes orthographic, far plane 10000,
// size targetHeight / 2, placed at (targetWidth / 2, targetHeight / 2, -1500).
class OrthoCameraSetter : public engine::Behaviour {
  KELVOR_TYPE(OrthoCameraSetter, engine::Behaviour)

 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Transform> transform_;
  int targetWidth = 1024;
  int targetHeight = 768;
  // Shared by all instances: the last target size applied.
  static glm::vec2 screenSize_;
  static glm::vec2 screenSize() { return screenSize_; }
  void Start() override;
};

// At start the camera on the object gets cullDistance[i] for layer i.
class CameraCullByDistanceWithLayer : public engine::Behaviour {
  KELVOR_TYPE(CameraCullByDistanceWithLayer, engine::Behaviour)

 public:
  static constexpr int kLayers = 32;
  std::array<std::string, kLayers> layerName{};
  std::array<float, kLayers> cullDistance{};
  void Start() override { ApplyConfugration(); }
  void ApplyConfugration();
  // Editing tools: every entry (DefaultData) or every entry of 0 or less
  // (FreashData) becomes the camera's far clip distance; both refresh the
  // layer names.
  void DefaultData();
  void FreashData();

 private:
  engine::Camera* ownCamera(const char* where);
};
