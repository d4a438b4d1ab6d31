#pragma once
// A 2D picture placed in the world (outside any canvas): a sprite with a tint
// colour. Headless, nothing is drawn; the component keeps its state so that
// tweens and effects can tint it.
#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

class SpriteRenderer : public engine::Behaviour {
  KELVOR_TYPE(SpriteRenderer, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Sprite> sprite;
  engine::Color color = engine::Color::white();
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
};
