#pragma once
// The city's small lively props: a door that cycles its colour (ColorDoor), a
// light that cycles red, green and blue (LightChange), a sign that pulses
// (Pai), a lamp whose light is on only while the lamp is drawn (LampCull:
// the lamps are culled by distance through the driving camera's cull
// distance of their layer), an object that removes itself after a while
// (DelayDistroy) and a marker without behaviour (RandomMaterial). The loops
// start at the component's start and live as long as the object.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {
class Material;
class Light;
class MeshRenderer;
}

// Gives the renderer on `object` (or below it) a material of its own, a copy
// of the shared one, so that a colour loop changes only this prop.
engine::Material* OwnMaterial(engine::GameObject* object);

class ColorDoor : public engine::Behaviour {
  KELVOR_TYPE(ColorDoor, engine::Behaviour)

 public:
  engine::Ref<engine::Material> mat;
  void Start() override;
  engine::Tween loop;
};

class LightChange : public engine::Behaviour {
  KELVOR_TYPE(LightChange, engine::Behaviour)

 public:
  engine::Ref<engine::Light> slight;
  void Start() override;
  engine::Tween loop;
};

class Pai : public engine::Behaviour {
  KELVOR_TYPE(Pai, engine::Behaviour)

 public:
  engine::Ref<engine::Material> mat;
  static bool show;  // the editor marker (a yellow sphere of radius 5)
  void Start() override;
  engine::Tween loop;
};

class LampCull : public engine::Behaviour {
  KELVOR_TYPE(LampCull, engine::Behaviour)

 public:
  engine::Ref<engine::Light> light;  // the lamp's light pool
  void Start() override;
  void Update() override;
  // The renderer becomes visible to a camera or invisible to all of them.
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

 private:
  engine::Ref<engine::MeshRenderer> renderer_;
  bool visible_ = false;
};

class DelayDistroy : public engine::Behaviour {
  KELVOR_TYPE(DelayDistroy, engine::Behaviour)

 public:
  float dalaySecond = 10.0f;
  void Start() override;
};

class RandomMaterial : public engine::Behaviour {
  KELVOR_TYPE(RandomMaterial, engine::Behaviour)
};
