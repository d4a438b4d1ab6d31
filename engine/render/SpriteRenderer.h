#pragma once
// A 2D picture placed in the world (outside any canvas): a sprite with a tint
// colour, drawn as a quad of the sprite's size (pixels / pixelsPerUnit) in the
// object's x-y plane, in the transparent pass (sortingOrder first, then far to
// near). Headless nothing is drawn; the component keeps its state so that
// tweens and effects can tint it.
#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteRenderer : public Behaviour {
  KELVOR_TYPE(SpriteRenderer, Behaviour)

 public:
  Ref<ui::Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;

  // Enabled sprite renderers in the order they were enabled.
  static const std::vector<SpriteRenderer*>& All();
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
