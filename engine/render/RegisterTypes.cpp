// The types of engine_render registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

KELVOR_LIBRARY_TYPES(engine_render) {
  r.Add<engine::Camera>();
  r.Add<engine::Light>();
  r.Add<engine::Material>();
  r.Add<engine::MeshRenderer>();
  r.Add<engine::RenderSettingsData>();
  r.Add<engine::SceneRenderSettings>();
  r.Add<engine::SpriteRenderer>();
}
