#pragma once
// The scene's look: ambient light, fog and the sky's colour gradient. Reset to
// the defaults at every new runtime world; a scene sets them with a
// SceneRenderSettings component (applied when it wakes), code directly.
#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"

namespace engine {

enum class FogMode : int { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettingsData {
  KELVOR_STRUCT(RenderSettingsData)

  Color ambientLight{0.44f, 0.46f, 0.50f, 1.0f};
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.70f, 0.78f, 0.86f, 1.0f};
  float fogDensity = 0.01f;
  float fogStartDistance = 60.0f;
  float fogEndDistance = 400.0f;
  Color skyTopColor{0.25f, 0.47f, 0.80f, 1.0f};
  Color skyHorizonColor{0.72f, 0.82f, 0.92f, 1.0f};
  Color skyBottomColor{0.42f, 0.44f, 0.46f, 1.0f};
  int shadowMapSize = 1024;      // a setting; tests use 512
  float shadowDistance = 80.0f;  // shadows are drawn up to this far from the camera
};

class RenderSettings {
 public:
  // The current world's settings.
  static RenderSettingsData& current();
  static void Reset();
};

// Sets the render settings of its scene when it wakes.
class SceneRenderSettings : public Behaviour {
  KELVOR_TYPE(SceneRenderSettings, Behaviour)

 public:
  RenderSettingsData settings;
  void Awake() override;
};

}  // namespace engine
