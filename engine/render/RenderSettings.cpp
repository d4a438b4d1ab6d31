/*
 * Holds one set of render settings per runtime world, reached through RenderSettings::current(). A
 * SceneRenderSettings component copies its own set over the current one when it wakes. The shadow
 * map size goes another way: it passes from world to world through a global.
 */
#include "engine/render/RenderSettings.h"

#include "engine/runtime/WorldFacilities.h"

namespace engine {

namespace {
int g_shadowMapSize = RenderSettingsData{}.shadowMapSize;  // a setting of the program, not of the world

// The settings of one runtime world; each world starts from the defaults.
struct WorldRenderSettings {
  RenderSettingsData data;
  // The destructor stores the size and the next constructor picks it up, so a size of 512 set in
  // one world holds in a world created after that one is gone.
  WorldRenderSettings() { data.shadowMapSize = g_shadowMapSize; }
  ~WorldRenderSettings() { g_shadowMapSize = data.shadowMapSize; }
};
}  // namespace

RenderSettingsData& RenderSettings::current() { return WorldFacilities::Get<WorldRenderSettings>().data; }

void RenderSettings::Reset() { current() = RenderSettingsData{}; }

void SceneRenderSettings::Awake() {
  // The size must be read before the assignment, which overwrites every setting. With 512 in use
  // and the default 1024 in the component, 512 stays.
  int size = RenderSettings::current().shadowMapSize;
  RenderSettings::current() = settings;
  RenderSettings::current().shadowMapSize = size;
}

}  // namespace engine

KELVOR_REGISTER_STRUCT(engine::RenderSettingsData) {
  engine::RegisterEnum<engine::FogMode>("FogMode", {{"Linear", engine::FogMode::Linear},
                                                    {"Exponential", engine::FogMode::Exponential},
                                                    {"ExponentialSquared", engine::FogMode::ExponentialSquared}});
  using D = engine::RenderSettingsData;
  // shadowMapSize is not registered here, in keeping with its being a setting of the program and
  // not of a scene.
  r.Field("ambientLight", &D::ambientLight)
      .Field("fog", &D::fog)
      .Field("fogMode", &D::fogMode)
      .Field("fogColor", &D::fogColor)
      .Field("fogDensity", &D::fogDensity)
      .Field("fogStartDistance", &D::fogStartDistance)
      .Field("fogEndDistance", &D::fogEndDistance)
      .Field("skyTopColor", &D::skyTopColor)
      .Field("skyHorizonColor", &D::skyHorizonColor)
      .Field("skyBottomColor", &D::skyBottomColor)
      .Field("shadowDistance", &D::shadowDistance);
}

KELVOR_REGISTER_AS(engine::SceneRenderSettings, "SceneRenderSettings") {
  r.Field("settings", &engine::SceneRenderSettings::settings);
}
