/*
 * Keeps a pointer image over a point by converting it to screen pixels again on every Update after
 * the first placement. SetPosition and SetTarget both end in Show, which stores the position and
 * calls Place; with a target set, Place first refreshes the stored position from it. The two
 * buttons end the guide by destroying its object.
 */
#include "ui/Overlays/TipShow.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

std::function<std::optional<glm::vec2>(const glm::vec3&)> TipShow::worldToScreen;

void TipShow::Awake() {
  engine::Ref<TipShow> self(this);
  if (targetButton)
    targetButton->onClick.AddListener([self] {
      if (self) self->TargetButtonClicked();
    });
  // A forced guide gets no dismiss listener, so its target button is the one wired way out.
  if (!isForceGuide && destroyButton)
    destroyButton->onClick.AddListener([self] {
      if (self) self->DestroyButtonClicked();
    });
  if (guideRootL) guideRootL->gameObject()->SetActive(false);
}

std::optional<glm::vec2> TipShow::ScreenPointOf(const glm::vec3& world) {
  if (worldToScreen) return worldToScreen(world);
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return glm::vec2(world);
  const glm::vec3 s = cam->WorldToScreenPoint(world);
  // The negated test also rejects a depth that is not a number. With a near plane of 0.3, a depth
  // of 0.2 gives no point.
  if (!(s.z > cam->nearClipPlane)) return std::nullopt;  // behind the camera
  return glm::vec2(s);
}

void TipShow::SetPosition(const glm::vec3& position, bool /*isMin*/) {
  // The old target has to go first, or Place would overwrite the new position with the target's.
  target_.reset();
  targetOnScreenCanvas_ = false;
  Show(position);
}

void TipShow::Show(const glm::vec3& position) {
  if (guideRootL)
    guideRootL->gameObject()->SetActive(true);
  else
    engine::Debug::LogError("TipShow.SetPosition: the guide '" + gameObject()->name() + "' has no pointer image", this);
  _position = position;
  placed_ = true;
  Place();
}

void TipShow::SetTarget(engine::Transform* target, bool /*isMin*/) {
  target_ = engine::Ref<engine::Transform>(target);
  const engine::ui::Canvas* c = target ? engine::ui::Canvas::Of(target->gameObject()) : nullptr;
  // The root canvas decides, since the target may sit on a nested one. Without a target or canvas
  // the flag is false and the position is projected.
  targetOnScreenCanvas_ = c && c->rootCanvas()->renderMode != engine::ui::RenderMode::WorldSpace;
  if (!target) engine::Debug::LogError("TipShow.SetTarget: the guide '" + gameObject()->name() + "' has no target", this);
  Show(target ? target->position() : _position);
}

void TipShow::Place() {
  if (!guideRootL) return;
  if (engine::Transform* t = target_.get()) _position = t->position();
  // A target that is gone leaves the pointer where it was last.
  std::optional<glm::vec2> screen =
      targetOnScreenCanvas_ ? std::optional<glm::vec2>(glm::vec2(_position)) : ScreenPointOf(_position);
  // With no screen point the pointer stays visible at its last place and is tried again on the
  // next Update.
  if (!screen) return;
  engine::Transform* t = guideRootL->transform();
  glm::vec3 p = t->position();
  // Only x and y change, so the pointer keeps its own depth.
  t->position(glm::vec3(screen->x, screen->y, p.z));
}

void TipShow::Update() {
  if (placed_) Place();
}

void TipShow::TargetButtonClicked() {
  if (!clickAction) return;
  // The copy keeps the callable alive if the action assigns a new clickAction while it runs.
  // Without an action the click is ignored and the guide stays.
  auto action = clickAction;
  action();
  engine::Object::Destroy(gameObject());
}

void TipShow::DestroyButtonClicked() { engine::Object::Destroy(gameObject()); }

void TipShow::Testpositon() {
  if (imgTestTarget) SetPosition(imgTestTarget->transform()->position());
}

KELVOR_REGISTER(TipShow) {
  using T = TipShow;
  r.Field("targetButton", &T::targetButton)
      .Field("destroyButton", &T::destroyButton)
      .Field("guideRootL", &T::guideRootL)
      .Field("isForceGuide", &T::isForceGuide)
      .Field("_position", &T::_position)
      .Field("imgTestTarget", &T::imgTestTarget)
      .Method("TargetButtonClicked", &T::TargetButtonClicked)
      .Method("DestroyButtonClicked", &T::DestroyButtonClicked)
      .Method("Testpositon", &T::Testpositon);
}
