#pragma once
// A guide pointer kept over a world position, with a button that runs an
// action and removes the guide, and (unless forced) a button that only
// removes it.
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class TipShow : public engine::Behaviour {
  KELVOR_TYPE(TipShow, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Button> targetButton;
  engine::Ref<engine::ui::Button> destroyButton;
  std::function<void()> clickAction;
  engine::Ref<engine::ui::Image> guideRootL;
  bool isForceGuide = true;
  glm::vec3 _position{0.0f};
  engine::Ref<engine::ui::Image> imgTestTarget;

  // World position -> screen point (pixels, origin bottom-left); nullopt when
  // the point is not in view. Unset, the main camera projects it (without a
  // main camera world x/y are taken as pixels). A scene may install its own.
  static std::function<std::optional<glm::vec2>(const glm::vec3&)> worldToScreen;
  static std::optional<glm::vec2> ScreenPointOf(const glm::vec3& world);

  // The pointer stays on a world position (projected to the screen).
  void SetPosition(const glm::vec3& position, bool isMin = false);
  // The pointer follows an object: a UI element on a screen canvas, whose
  // world x/y are screen pixels already, or an object of the 3D world.
  void SetTarget(engine::Transform* target, bool isMin = false);
  void TargetButtonClicked();
  void DestroyButtonClicked();
  void Testpositon();

  void Awake() override;
  void Update() override;

 private:
  void Show(const glm::vec3& position);
  void Place();
  bool placed_ = false;
  engine::Ref<engine::Transform> target_;
  bool targetOnScreenCanvas_ = false;
};
