#pragma once
// The look of one machine model (a garage display model or the drivable truck
// or loader of the play scene): the applied paint on the body ("_MainTex"),
// the applied vinyl as the body's detail texture ("_Detail", drawn over the
// paint), the applied wheel's texture on the wheel material and its wheel
// model on the wheels; on a drivable model also the top speed of its
// upgrade level. It follows every "FreashRovelkSurface" the garage posts.
//
// Textures are "CarTex/" + the item's `resouce` (assets/textures/CarTex/).
// The materials are the model's shared ones: every model of the machine
// changes with them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"

namespace engine {
class ImageTexture;
class Material;
}

class Rovelk : public engine::Behaviour {
  KELVOR_TYPE(Rovelk, engine::Behaviour)

 public:
  static constexpr const char* kTexturePath = "CarTex/{0}";
  static constexpr const char* kMainTex = "_MainTex";

  engine::Ref<engine::Material> body;   // null: the model's material "Paint"
  engine::Ref<engine::Material> wheel;  // null: the model's material "Rim"
  std::string CarName = "car1";
  // Wheel models as mesh paths ("Wheels#Wheel2"), and one material each (optional).
  std::vector<std::string> wheelMeshes;
  std::vector<engine::Ref<engine::Material>> wheelMaterial;
  // The wheel objects; empty: the model's parts named "Wheel...".
  std::vector<engine::Ref<engine::GameObject>> wheels;

  void Start() override;
  void OnDestroy() override;
  ~Rovelk() override;
  void FreashRovelkSurface();
  void FreashRovelkSurface(const engine::Notification&) { FreashRovelkSurface(); }
  void SetSpeed();
  void ChangeWheel(int index);
  void ChangeWheelRandom();
  void Sort();

  // The picture path of a texture name ("CarTex/<name>"), and whether it exists.
  static std::string TexturePath(const std::string& resouce);
  static bool TextureExists(const std::string& resouce);
  // The top speed of a machine record at its level (speed + addspeed x level).
  static float TopSpeedOf(const std::string& carKey, bool* found = nullptr);

 private:
  void FindParts();
  bool partsFound_ = false;
  // The body's picture (paint with the vinyl over it), owned while the model lives.
  std::unique_ptr<engine::ImageTexture> composed_;
  std::string composedKey_;
  bool warned_ = false;
};
