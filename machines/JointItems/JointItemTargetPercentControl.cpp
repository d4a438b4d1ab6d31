/*
 * Moves a group of joint items together by one shared percentage, each within its own limits. A
 * slider or other code only has to change targetPercentValue; Update notices that it differs from
 * currentPercentValue and sends the new target to the items. SetActionDirection bypasses the
 * percentage and drives the items directly.
 */
#include "machines/JointItems/JointItemTargetPercentControl.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/ui/Selectable.h"

namespace JointItems {

void JointItemTargetPercentControl::Start() {
  float f = std::clamp(targetPercentValue, 0.0f, 100.0f) / 100.0f;
  for (auto& it : itemList) {
    if (!it) continue;
    it->Init();
    // The items are placed at once, whatever immediatelyFlag says. Init has to come first because
    // it may change the limits used here.
    it->SetTargetValue(it->lower() + f * it->Length(), true);
  }
}

void JointItemTargetPercentControl::Update() {
  if (targetPercentValue != currentPercentValue) SetTargetPercentValue(targetPercentValue, immediatelyFlag);
}

void JointItemTargetPercentControl::SetTargetPercentValue(float percent, bool immediately) {
  // Stored unclamped so that Update sees both values as equal. If 120 were stored as 100, the two
  // would differ for good and the target would be sent again every frame.
  currentPercentValue = percent;
  // For an item with limits 20 to 80, 25 percent gives 20 + 0.25 * 60 = 35.
  float f = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  for (auto& it : itemList)
    if (it) it->SetTargetValue(it->lower() + f * it->Length(), immediately);
}

void JointItemTargetPercentControl::SetTargetPercentValue() {
  SetTargetPercentValue(currentPercentValue, immediatelyFlag);
}

// The time is for the full range: a range of 90 in 3 seconds gives a speed of 30, and half the
// range takes half the time. It must not be zero.
void JointItemTargetPercentControl::SetSpeedByTime(float time) {
  for (auto& it : itemList)
    if (it) it->actionSpeed = std::fabs(it->Length() / time);
}

void JointItemTargetPercentControl::OnSliderValueControl(engine::ui::Slider* slider) {
  if (!slider) return;
  // The slider value is taken as a percent. Reversed, a slider with a maximum of 100 standing at
  // 30 gives 70.
  targetPercentValue = reverseSliderValue ? slider->maxValue() - slider->value() : slider->value();
}

void JointItemTargetPercentControl::SetActionDirection(int direction) {
  for (auto& it : itemList) {
    if (!it) continue;
    // A target of plus or minus FLT_MAX lies beyond the limits, so the item runs on until it
    // reaches one, or keeps turning if it is a full-circle rotation. Direction 0 passes the item's
    // own target, which leaves that target unchanged.
    if (direction != 0)
      it->SetActionDirection(direction, static_cast<float>(direction) * FLT_MAX);
    else
      it->SetActionDirection(0, it->targetValue);
  }
}

void JointItemTargetPercentControl::GetJointItems() {
  // The list is rebuilt from the hierarchy, so entries set by hand are lost.
  itemList.clear();
  for (JointItem* it : GetComponentsInChildren<JointItem>()) itemList.emplace_back(it);
}

}  // namespace JointItems

KELVOR_REGISTER_AS(JointItems::JointItemTargetPercentControl, "JointItemTargetPercentControl") {
  using JointItems::JointItemTargetPercentControl;
  r.Field("targetPercentValue", &JointItemTargetPercentControl::targetPercentValue)
      .Field("currentPercentValue", &JointItemTargetPercentControl::currentPercentValue)
      .Field("itemList", &JointItemTargetPercentControl::itemList)
      .Field("immediatelyFlag", &JointItemTargetPercentControl::immediatelyFlag)
      .Field("reverseSliderValue", &JointItemTargetPercentControl::reverseSliderValue);
  r.Method("SetSpeedByTime", &JointItemTargetPercentControl::SetSpeedByTime);
  r.Method("SetActionDirection", &JointItemTargetPercentControl::SetActionDirection);
  r.Method("GetJointItems", &JointItemTargetPercentControl::GetJointItems);
  r.Method("SetTargetPercentValue",
           static_cast<void (JointItemTargetPercentControl::*)()>(&JointItemTargetPercentControl::SetTargetPercentValue));
  r.Method("OnSliderValueControl", &JointItemTargetPercentControl::OnSliderValueControl);
}
