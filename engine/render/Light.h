#pragma once
// Lights: one directional light (the sun, the first enabled one) with a shadow
// map, and up to four point lights nearest the camera.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"

namespace engine {

enum class LightType : int { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows : int { None = 0, Hard = 1, Soft = 2 };

class Light : public Behaviour {
  KELVOR_TYPE(Light, Behaviour)

 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;  // point lights: no light past this distance
  LightShadows shadows = LightShadows::Hard;
  float shadowStrength = 1.0f;

  // Enabled lights in the order they were enabled.
  static const std::vector<Light*>& All();
  // The first enabled directional light, or null.
  static Light* sun();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
