#include "ui/Overlays/TipShow.h"

#include "engine/core/Log.h"

std::function<std::optional<glm::vec2>(const glm::vec3&)> TipShow::worldToScreen;

void TipShow::Awake() {
  engine::Ref<TipShow> self(this);
  if (targetButton)
    targetButton->onClick.AddListener([self] {
      if (self) self->TargetButtonClicked();
    });
  if (!isForceGuide && destroyButton)
    destroyButton->onClick.AddListener([self] {
      if (self) self->DestroyButtonClicked();
    });
  if (guideRootL) guideRootL->gameObject()->SetActive(false);
}

void TipShow::SetPosition(const glm::vec3& position, bool /*isMin*/) {
  if (guideRootL)
    guideRootL->gameObject()->SetActive(true);
  else
    engine::Debug::LogError("TipShow.SetPosition: the guide '" + gameObject()->name() + "' has no pointer image", this);
  _position = position;
  placed_ = true;
  Place();
}

void TipShow::Place() {
  if (!guideRootL) return;
  std::optional<glm::vec2> screen = worldToScreen ? worldToScreen(_position) : std::optional<glm::vec2>(glm::vec2(_position));
  if (!screen) return;
  engine::Transform* t = guideRootL->transform();
  glm::vec3 p = t->position();
  t->position(glm::vec3(screen->x, screen->y, p.z));
}

void TipShow::Update() {
  if (placed_) Place();
}

void TipShow::TargetButtonClicked() {
  if (!clickAction) return;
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
