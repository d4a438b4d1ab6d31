#pragma once
// Switches screen parts between an available and an unavailable look while
// certain windows are on top of the window stack (or anywhere in it).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "ui/Widget/WidgetName.h"

class WidgetConflictDetect : public engine::Behaviour {
  KELVOR_TYPE(WidgetConflictDetect, engine::Behaviour)

 public:
  bool stateFlag = false;
  bool preStateFlag = true;
  std::vector<engine::Ref<engine::GameObject>> setActiveItems;
  std::vector<engine::Ref<engine::GameObject>> setInverseActiveItems;
  std::vector<engine::Ref<engine::RectTransform>> scaleItems;
  glm::vec3 availableStateScale{1.0f}, unAvailableStateScale{1.0f};
  std::vector<engine::Ref<engine::RectTransform>> positionItems;
  glm::vec3 availableStatePosition{0.0f}, unAvailableStatePosition{0.0f};
  bool requireTopWidget = true;
  std::vector<Tavrin::Widget::WidgetName> conflictWidgets;

  // No conflicting window.
  bool CheckAvailable() const;
  void CheckState();
  void SetState() { SetState(stateFlag); }
  void SetState(bool flag);
  void SetScale(const glm::vec3& scale);
  void SetPosition(const glm::vec3& position);
  static bool CheckWidgetContainInList(const std::vector<Tavrin::Widget::WidgetName>& ids, bool requireTopWidget);
  static bool CheckIsTargetWidgetState(Tavrin::Widget::WidgetName id, bool requireTopWidget);

  void Start() override;
  void Update() override { CheckState(); }
};
