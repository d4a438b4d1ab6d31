/*
 * Turns objects towards the main camera, sets up an orthographic camera for a target screen size,
 * and edits per-layer cull distances. FaceCamera works every frame and OrthoCameraSetter once in
 * Start. The cull helper runs on request: its data methods fill the arrays, and ApplyConfugration
 * then has to be called to hand the distances to the camera.
 */
#include "machines/Cameras/CameraHelpers.h"

#include "engine/core/Log.h"

// Shared by all setters, so the last one to start decides the value.
glm::vec2 OrthoCameraSetter::screenSize_{0.0f, 0.0f};

KELVOR_REGISTER(FaceCamera) {
  r.Field("offsetY", &FaceCamera::offsetY);
  r.Field("isUseFace", &FaceCamera::isUseFace);
  r.Method("GetCamera", &FaceCamera::GetCamera);
}

KELVOR_REGISTER(OrthoCameraSetter) {
  r.Field("camera", &OrthoCameraSetter::camera);
  r.Field("transform", &OrthoCameraSetter::transform_);
  r.Field("targetWidth", &OrthoCameraSetter::targetWidth);
  r.Field("targetHeight", &OrthoCameraSetter::targetHeight);
}

KELVOR_REGISTER(CameraCullByDistanceWithLayer) {
  r.Field("layerName", &CameraCullByDistanceWithLayer::layerName);
  r.Field("cullDistance", &CameraCullByDistanceWithLayer::cullDistance);
  r.Method("ApplyConfugration", &CameraCullByDistanceWithLayer::ApplyConfugration);
  r.Method("DefaultData", &CameraCullByDistanceWithLayer::DefaultData);
  r.Method("FreashData", &CameraCullByDistanceWithLayer::FreashData);
}

void FaceCamera::Update() {
  if (!isUseFace) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  glm::vec3 c = cam->transform()->position();
  glm::vec3 p = transform()->position();
  // offsetY scales the height difference: 0 keeps the facing level, 1 aims straight at the camera.
  glm::vec3 d{c.x - p.x, offsetY * (c.y - p.y), c.z - p.z};
  float len = glm::length(d);
  if (len <= 1e-5f) return;  // no direction: keep the facing
  transform()->forward(d / len);
}

void OrthoCameraSetter::Start() {
  screenSize_ = {static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
  engine::Camera* cam = gameObject()->GetComponent<engine::Camera>();
  camera = engine::Ref<engine::Camera>(cam);
  transform_ = engine::Ref<engine::Transform>(transform());
  if (!cam) {
    engine::Debug::LogError("OrthoCameraSetter: no Camera on \"" + gameObject()->name() + "\"", this);
  } else {
    cam->orthographic = true;
    cam->farClipPlane = 10000.0f;
    // The orthographic size is half the visible height, so a target height of 720 gives 360.
    cam->orthographicSize = static_cast<float>(targetHeight) / 2.0f;
  }
  // For 1280 by 720 this is (640, 360, -1500), the middle of the target area; it is set even
  // without a camera.
  transform()->position({targetWidth / 2.0f, targetHeight / 2.0f, -1500.0f});
}

engine::Camera* CameraCullByDistanceWithLayer::ownCamera(const char* where) {
  engine::Camera* cam = gameObject()->GetComponent<engine::Camera>();
  if (!cam)
    engine::Debug::LogError(std::string("CameraCullByDistanceWithLayer.") + where + ": no Camera on \"" +
                                gameObject()->name() + "\"",
                            this);
  return cam;
}

void CameraCullByDistanceWithLayer::ApplyConfugration() {
  if (engine::Camera* cam = ownCamera("ApplyConfugration"))
    cam->layerCullDistances.assign(cullDistance.begin(), cullDistance.end());
}

// Overwrites every entry, including distances already tuned.
void CameraCullByDistanceWithLayer::DefaultData() {
  engine::Camera* cam = ownCamera("DefaultData");
  if (!cam) return;
  for (int i = 0; i < kLayers; ++i) {
    layerName[i] = engine::LayerMask::LayerToName(i);
    cullDistance[i] = cam->farClipPlane;
  }
}

void CameraCullByDistanceWithLayer::FreashData() {
  engine::Camera* cam = ownCamera("FreashData");
  if (!cam) return;
  for (int i = 0; i < kLayers; ++i) {
    layerName[i] = engine::LayerMask::LayerToName(i);
    // Keeps positive distances: with a far plane of 1000, entries 50 and 0 become 50 and 1000.
    if (cullDistance[i] <= 0.0f) cullDistance[i] = cam->farClipPlane;
  }
}
