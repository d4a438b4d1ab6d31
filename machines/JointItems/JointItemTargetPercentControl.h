#pragma once
// Drives a set of joint items to one common percent: from a value, a slider
// or an open-ended direction.
#include <vector>

#include "engine/core/GameObject.h"
#include "machines/JointItems/JointItem.h"

namespace engine::ui {
class Slider;
}

namespace JointItems {

class JointItemTargetPercentControl : public engine::Behaviour {
  KELVOR_TYPE(JointItemTargetPercentControl, engine::Behaviour)

 public:
  float targetPercentValue = 0.0f;
  float currentPercentValue = 0.0f;
  std::vector<engine::Ref<JointItem>> itemList;
  bool immediatelyFlag = false;
  bool reverseSliderValue = false;

  void Start() override;
  void Update() override;

  void SetTargetPercentValue(float percent, bool immediately);
  void SetTargetPercentValue();
  void SetSpeedByTime(float time);
  void OnSliderValueControl(engine::ui::Slider* slider);
  void SetActionDirection(int direction);
  void GetJointItems();
};

}  // namespace JointItems
