/*
 * Registers the component's fields by name, which is all the code it needs.
 */
#include "ui/Tween/SpriteRenderer.h"

KELVOR_REGISTER(SpriteRenderer) {
  r.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}
