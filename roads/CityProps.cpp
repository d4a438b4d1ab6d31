/*
 * The props do their set-up in Start. The colour props hand their material or light to an endless
 * tween, which writes the colour through captured accessors, so they need no Update; without a
 * material or light they start no loop. LampCull instead polls its renderer in Update and switches
 * its light when the visibility changes.
 */
#include "roads/CityProps.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using engine::Color;
using engine::Ref;

namespace {
engine::MeshRenderer* RendererOn(engine::GameObject* g) {
  if (auto* r = g->GetComponent<engine::MeshRenderer>()) return r;
  auto all = g->GetComponentsInChildren<engine::MeshRenderer>(true);
  return all.empty() ? nullptr : all.front();
}

// A looping colour sequence through `colors`, `step` seconds each.
engine::Tween ColorLoop(engine::Object* target, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                        std::initializer_list<glm::vec4> colors, float step, engine::LoopType type) {
  engine::Sequence s = engine::Tweens::CreateSequence();
  // The steps run one after another, so three colours at 0.3 s make a pass of 0.9 s; the loop
  // count of -1 below repeats it without end.
  for (const glm::vec4& c : colors) s.Append(engine::To(target, get, set, c, step).SetEase(engine::Ease::Linear));
  s.SetLoops(-1, type).SetTarget(target);
  return s;
}
}  // namespace

engine::Material* OwnMaterial(engine::GameObject* object) {
  engine::MeshRenderer* r = RendererOn(object);
  if (!r) return nullptr;
  engine::Material* shared = r->material.get();
  // The copy is added to `object` even when the renderer sits on a child. Each call adds another
  // material, so callers ask just once, when they have none. Without a shared material the new one
  // keeps its defaults.
  auto* own = object->AddComponent<engine::Material>();
  if (shared) {
    own->color = shared->color;
    own->mainTexture = shared->mainTexture;
    own->lit = shared->lit;
    own->transparent = shared->transparent;
    own->doubleSided = shared->doubleSided;
  }
  r->material = Ref<engine::Material>(own);
  return own;
}

void ColorDoor::Start() {
  // An assigned material is animated directly, so anything else that uses it changes colour as
  // well.
  if (!mat) mat = Ref<engine::Material>(OwnMaterial(gameObject()));
  engine::Material* m = mat.get();
  if (!m) return;
  // Restart jumps from the last colour back to the beginning of the pass instead of fading back.
  loop = ColorLoop(m, [m] { return m->color; }, [m](glm::vec4 c) { m->color = c; },
                   {{0.5f, 0, 0, 0.5f}, {0, 0.5f, 0, 0.5f}, {0.5f, 0.46078432f, 0.007843138f, 0.5f}}, 0.3f,
                   engine::LoopType::Restart);
}

void LightChange::Start() {
  if (!slight) slight = Ref<engine::Light>(GetComponent<engine::Light>());
  engine::Light* l = slight.get();
  if (!l) return;
  // Yoyo plays the pass backwards after each forward run, so blue fades through green to red
  // without a jump; one direction takes 1.5 s.
  loop = ColorLoop(l, [l] { return glm::vec4(l->color.r, l->color.g, l->color.b, l->color.a); },
                   [l](glm::vec4 c) { l->color = Color(c.r, c.g, c.b, c.a); },
                   {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}, 0.5f, engine::LoopType::Yoyo);
}

bool Pai::show = true;

void Pai::Start() {
  if (!mat) mat = Ref<engine::Material>(OwnMaterial(gameObject()));
  engine::Material* m = mat.get();
  if (!m) return;
  // Swings between the material's initial colour and 0.5 in all four channels, alpha included: 0.8
  // s each way, 1.6 s for a full pulse.
  loop = engine::To(m, [m] { return m->color; }, [m](glm::vec4 c) { m->color = c; }, glm::vec4(0.5f), 0.8f)
             .SetEase(engine::Ease::InOutSine)
             .SetLoops(-1, engine::LoopType::Yoyo);
}

void LampCull::Start() {
  if (engine::MeshRenderer* r = RendererOn(gameObject())) renderer_ = Ref<engine::MeshRenderer>(r);
  // The light and visible_ start out off together, so the first Update that finds the renderer
  // visible switches the light on. A lamp without a renderer stays dark.
  if (engine::Light* l = light.get()) l->enabled(false);
  visible_ = false;
}

// The engine reports a renderer's visibility as a state of the last drawn
// frame; the lamp turns it into the two events.
void LampCull::Update() {
  engine::MeshRenderer* r = renderer_.get();
  bool now = r && r->isVisible();
  // Acting on changes alone keeps the light from being set again every frame.
  if (now == visible_) return;
  if (now)
    OnBecameVisible();
  else
    OnBecameInvisible();
}

void LampCull::OnBecameVisible() {
  visible_ = true;
  if (engine::Light* l = light.get()) l->enabled(true);
}

void LampCull::OnBecameInvisible() {
  visible_ = false;
  if (engine::Light* l = light.get()) l->enabled(false);
}

void DelayDistroy::Start() { engine::Object::Destroy(gameObject(), dalaySecond); }

KELVOR_REGISTER(ColorDoor) { r.Field("mat", &ColorDoor::mat); }
KELVOR_REGISTER(LightChange) { r.Field("slight", &LightChange::slight); }
KELVOR_REGISTER(Pai) { r.Field("mat", &Pai::mat); }
KELVOR_REGISTER(LampCull) { r.Field("light", &LampCull::light); }
KELVOR_REGISTER(DelayDistroy) { r.Field("dalaySecond", &DelayDistroy::dalaySecond); }
KELVOR_REGISTER(RandomMaterial) {}
