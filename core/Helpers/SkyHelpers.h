#pragma once
// Sky and reflection helpers placed by scenes: a cube map rendered from a
// camera at run time and handed to materials (RenderSkyboxCubemap, into a
// Cubemap of six square render textures), and a sky material turned slowly
// about the vertical (SkyBoxRotationControl, through its "_Rotation" float).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

// Pixel layouts a cube map may be made in.
enum class TextureFormat : int { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, RGB565 = 7, RGBAHalf = 17, RGBAFloat = 20 };

// Six square faces, in the order +X, -X, +Y, -Y, +Z, -Z.
class Cubemap final : public engine::Object {
 public:
  Cubemap(int size, TextureFormat format, bool mipmap);
  int size() const { return size_; }
  TextureFormat format() const { return format_; }
  bool mipmap() const { return mipmap_; }
  engine::RenderTexture* face(int i) const { return faces_[static_cast<size_t>(i)].get(); }
  // The direction and up of each face, as a camera looks to render it.
  static glm::vec3 FaceForward(int i);
  static glm::vec3 FaceUp(int i);

 private:
  int size_;
  TextureFormat format_;
  bool mipmap_;
  std::array<std::unique_ptr<engine::RenderTexture>, 6> faces_;
};

class RenderSkyboxCubemap : public engine::Behaviour {
  KELVOR_TYPE(RenderSkyboxCubemap, engine::Behaviour)

 public:
  bool useRealtimeReflection = false;
  int frameCountInterval = 30;
  int textureSize = 128;
  engine::Ref<engine::Camera> renderCamera;
  bool alwayCreatNew = true;
  engine::Ref<Cubemap> cubemap;
  TextureFormat targetFormat = TextureFormat::RGB24;
  std::vector<engine::Ref<engine::Material>> targetMaterials;
  std::vector<std::string> targetProprotyNames;
  int renderCount = 0;  // cube maps rendered since start

  Cubemap* RenderCubemap();
  void Update() override;

 private:
  std::unique_ptr<Cubemap> owned_;
  bool warnedCamera_ = false;
};

class SkyBoxRotationControl : public engine::Behaviour {
  KELVOR_TYPE(SkyBoxRotationControl, engine::Behaviour)

 public:
  // The scene's sky material, for detectRenderSettingSkybox; set by whatever
  // draws the sky. Unset: the scene has no sky material.
  static std::function<engine::Material*()> sceneSkybox;

  bool detectRenderSettingSkybox = false;
  float speed = 0.5f;  // degrees per second
  engine::Ref<engine::Material> skybox;
  float oldValue = -1.0f;  // the rotation found, -1 before it was read
  float currentValue = 0.0f;

  void ChangeSkyBox(engine::Material* targetSkyBox);
  void UpdateSkypboxRotation();
  void Update() override;
  void OnDestroy() override;
};
