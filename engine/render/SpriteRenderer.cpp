/*
 * Keeps the enabled sprite renderers in one shared list: enabling adds a component, disabling
 * takes it out, and All() hands out that list by reference, so its contents change as components
 * are switched on and off.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/ui/Registry.h"

namespace engine {

namespace {
ui::detail::WorldList<SpriteRenderer> g_sprites;
}  // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return g_sprites.items(); }
void SpriteRenderer::OnEnable() { g_sprites.Add(this); }
void SpriteRenderer::OnDisable() { g_sprites.Remove(this); }

}  // namespace engine

KELVOR_REGISTER_AS(engine::SpriteRenderer, "SpriteRenderer") {
  r.Field("sprite", &engine::SpriteRenderer::sprite)
      .Field("color", &engine::SpriteRenderer::color)
      .Field("flipX", &engine::SpriteRenderer::flipX)
      .Field("flipY", &engine::SpriteRenderer::flipY)
      .Field("sortingOrder", &engine::SpriteRenderer::sortingOrder);
}
