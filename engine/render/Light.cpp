/*
 * Keeps one shared list of enabled lights: OnEnable adds a light, OnDisable takes it out, and both
 * All() and sun() read that list. The registration block ties the enum and field names to their
 * values and members.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/ui/Registry.h"

namespace engine {

namespace {
ui::detail::WorldList<Light> g_lights;
}  // namespace

const std::vector<Light*>& Light::All() { return g_lights.items(); }

// Walks the list on each call and stops at the first match, so of two enabled directional lights
// the one enabled earlier wins. Callers must handle null.
Light* Light::sun() {
  for (Light* l : g_lights.items())
    if (l->type == LightType::Directional && l->isActiveAndEnabled()) return l;
  return nullptr;
}

void Light::OnEnable() { g_lights.Add(this); }
void Light::OnDisable() { g_lights.Remove(this); }

}  // namespace engine

KELVOR_REGISTER_AS(engine::Light, "Light") {
  engine::RegisterEnum<engine::LightType>(
      "LightType",
      {{"Spot", engine::LightType::Spot}, {"Directional", engine::LightType::Directional}, {"Point", engine::LightType::Point}});
  engine::RegisterEnum<engine::LightShadows>(
      "LightShadows",
      {{"None", engine::LightShadows::None}, {"Hard", engine::LightShadows::Hard}, {"Soft", engine::LightShadows::Soft}});
  r.Field("type", &engine::Light::type)
      .Field("color", &engine::Light::color)
      .Field("intensity", &engine::Light::intensity)
      .Field("range", &engine::Light::range)
      .Field("shadows", &engine::Light::shadows)
      .Field("shadowStrength", &engine::Light::shadowStrength);
}
