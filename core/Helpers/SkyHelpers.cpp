/*
 * Renders a cube map by turning one camera through six directions, and advances a sky material's
 * rotation over time. RenderSkyboxCubemap first makes sure a cube map exists in the wanted format,
 * then fills its faces, then hands it to the materials, either on request or every few frames.
 * SkyBoxRotationControl borrows a material: it remembers the angle it found, writes new angles on
 * each update, and puts the old one back when the material changes or the component is destroyed.
 * The registrations at the end expose fields and methods by name.
 */
#include "core/Helpers/SkyHelpers.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

using engine::Debug;

// ---------------------------------------------------------------- cube map

Cubemap::Cubemap(int size, TextureFormat format, bool mipmap) : size_(std::clamp(size, 1, 8192)), format_(format), mipmap_(mipmap) {
  // Uses the clamped size_, not the argument, so a request for 0 gives faces of 1 by 1 and one for
  // 20000 gives 8192 by 8192.
  for (auto& f : faces_) f = std::make_unique<engine::RenderTexture>(size_, size_, 24);
}

glm::vec3 Cubemap::FaceForward(int i) {
  static const glm::vec3 f[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // An index outside the table is pulled to the nearest end: -1 gives +X and 6 gives -Z.
  return f[std::clamp(i, 0, 5)];
}

glm::vec3 Cubemap::FaceUp(int i) {
  // The +Y and -Y faces use a Z axis as up, because an up vector parallel to the view direction
  // would leave the camera's roll undefined.
  static const glm::vec3 u[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
  return u[std::clamp(i, 0, 5)];
}

// ---------------------------------------------------------------- reflection cube map

Cubemap* RenderSkyboxCubemap::RenderCubemap() {
  // A format change takes effect only with alwayCreatNew on; otherwise the existing cube map is
  // kept and drawn into again. The reference is cleared before its owner is reset, so it never
  // points at a destroyed object.
  if (cubemap && cubemap->format() != targetFormat && alwayCreatNew) {
    cubemap = nullptr;
    owned_.reset();
  }
  if (!cubemap) {
    owned_ = std::make_unique<Cubemap>(textureSize, targetFormat, false);
    cubemap = owned_.get();
  }
  if (renderCamera) {
    // The camera looks down each axis with a square 90-degree view, then
    // gets its own settings back.
    engine::Camera* cam = renderCamera.get();
    engine::Ref<engine::RenderTexture> target = cam->targetTexture;
    float fov = cam->fieldOfView;
    glm::vec4 rect = cam->rect;
    glm::quat rotation = cam->transform()->rotation();
    // Six square views of 90 degrees meet edge to edge and cover the whole sphere; another angle
    // would leave gaps or overlaps.
    cam->fieldOfView = 90.0f;
    cam->rect = {0, 0, 1, 1};
    for (int i = 0; i < 6; ++i) {  // every face (face mask 63)
      cam->targetTexture = cubemap->face(i);
      cam->transform()->rotation(glm::quatLookAtLH(Cubemap::FaceForward(i), Cubemap::FaceUp(i)));
      cam->Render();
    }
    cam->targetTexture = target;
    cam->fieldOfView = fov;
    cam->rect = rect;
    cam->transform()->rotation(rotation);
  } else if (!warnedCamera_) {
    // The flag limits this error to one per component, since realtime mode would otherwise repeat
    // it at each interval.
    warnedCamera_ = true;
    Debug::LogError("RenderSkyboxCubemap on " + gameObject()->name() + ": no camera to render the cube map", this);
  }
  // Materials and property names pair up by index. With three materials and two names, the third
  // is reported and skipped, while an empty material slot is passed over silently.
  for (size_t i = 0; i < targetMaterials.size(); ++i) {
    if (!targetMaterials[i]) continue;
    if (i >= targetProprotyNames.size()) {
      Debug::LogError("RenderSkyboxCubemap on " + gameObject()->name() + ": material " + std::to_string(i) +
                          " has no property name",
                      this);
      continue;
    }
    targetMaterials[i]->SetTexture(targetProprotyNames[i], cubemap);
  }
  ++renderCount;
  return cubemap.get();
}

void RenderSkyboxCubemap::Update() {
  if (!useRealtimeReflection) return;
  // An interval of 30 renders on frames 0, 30, 60 and so on. Zero or less renders every frame, and
  // testing it first also avoids a modulo by zero.
  if (frameCountInterval > 0 && engine::Time::frameCount() % frameCountInterval != 0) return;
  RenderCubemap();
}

// ---------------------------------------------------------------- turning sky

std::function<engine::Material*()> SkyBoxRotationControl::sceneSkybox;

void SkyBoxRotationControl::ChangeSkyBox(engine::Material* target) {
  // Update may pass the same material every frame; without this return the angle would be restored
  // and read again each time, and the sky would never get beyond one step.
  if (target == skybox.get()) return;
  // The held material gets the rotation it had back (when it was read).
  if (skybox && oldValue >= 0.0f) skybox->SetFloat("_Rotation", oldValue);
  // Marks the new material's angle as unread, so the next rotation step starts from its own value
  // instead of the previous material's.
  oldValue = -1.0f;
  skybox = target;
}

void SkyBoxRotationControl::UpdateSkypboxRotation() {
  if (!skybox) return;
  if (oldValue < 0.0f) {
    oldValue = skybox->GetFloat("_Rotation");
    currentValue = oldValue;
  }
  float value = currentValue + speed * engine::Time::deltaTime();
  // Wraps in both directions: 360.25 becomes 0.25, and with a negative speed -0.25 becomes 359.75,
  // because floor rounds down to -1.
  value = value - std::floor(value / 360.0f) * 360.0f;
  value = std::clamp(value, 0.0f, 360.0f);
  currentValue = value;
  skybox->SetFloat("_Rotation", value);
}

void SkyBoxRotationControl::Update() {
  // With detection on, the scene's material replaces whatever skybox held, and an unset
  // sceneSkybox clears it.
  if (detectRenderSettingSkybox) ChangeSkyBox(sceneSkybox ? sceneSkybox() : nullptr);
  UpdateSkypboxRotation();
}

void SkyBoxRotationControl::OnDestroy() {
  // The sky material is a shared asset: it is left as it was found.
  if (skybox && oldValue >= 0.0f) skybox->SetFloat("_Rotation", oldValue);
}

// ---------------------------------------------------------------- registration

namespace {
// The constant exists only so that its initializer registers the enum names during static
// initialization.
[[maybe_unused]] const bool kSkyEnums = [] {
  engine::RegisterEnum<TextureFormat>("TextureFormat", {{"Alpha8", TextureFormat::Alpha8},
                                                        {"RGB24", TextureFormat::RGB24},
                                                        {"RGBA32", TextureFormat::RGBA32},
                                                        {"ARGB32", TextureFormat::ARGB32},
                                                        {"RGB565", TextureFormat::RGB565},
                                                        {"RGBAHalf", TextureFormat::RGBAHalf},
                                                        {"RGBAFloat", TextureFormat::RGBAFloat}});
  return true;
}();
}  // namespace

KELVOR_REGISTER(RenderSkyboxCubemap) {
  using T = RenderSkyboxCubemap;
  r.Field("useRealtimeReflection", &T::useRealtimeReflection)
      .Field("frameCountInterval", &T::frameCountInterval)
      .Field("textureSize", &T::textureSize)
      .Field("renderCamera", &T::renderCamera)
      .Field("alwayCreatNew", &T::alwayCreatNew)
      .Field("targetFormat", &T::targetFormat)
      .Field("targetMaterials", &T::targetMaterials)
      .Field("targetProprotyNames", &T::targetProprotyNames);
  // The wrapper drops the returned pointer and reports true whether or not a camera was present.
  r.MethodFn("RenderCubemap", [](T& t, const engine::MethodArg*) {
    t.RenderCubemap();
    return true;
  }, false);
}

KELVOR_REGISTER(SkyBoxRotationControl) {
  using T = SkyBoxRotationControl;
  r.Field("detectRenderSettingSkybox", &T::detectRenderSettingSkybox)
      .Field("speed", &T::speed)
      .Field("skybox", &T::skybox)
      .Field("oldValue", &T::oldValue)
      .Field("currentValue", &T::currentValue);
  r.Method("UpdateSkypboxRotation", &T::UpdateSkypboxRotation);
}
